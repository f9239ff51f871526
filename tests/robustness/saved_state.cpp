/*
 * Takes a snapshot of a data folder as bytes and tells whether a later snapshot mixes states.
 * ReadSavedState reads the book and its equivalences raw, then opens the shared lists over the
 * folder, writes each entry back to bytes and drops the lists, so a caller must not be using them.
 * NeitherOldNorNew compares such a snapshot with two others and returns a line for each part that
 * matches neither.
 */
#include "robustness/saved_state.h"

#include <fstream>
#include <iterator>
#include <memory>

#include "framework/archive.h"
#include "framework/file.h"
#include "items/equivalences.h"
#include "peals/peal_file.h"
#include "refdb/reference_lists.h"
#include "support/memory_file.h"

namespace chimelog::robustness {

namespace {

using fw::test::MemoryFile;

std::string Record(const ListItem& item) {
    MemoryFile file;
    fw::Archive ar(file, fw::Archive::store, 256);
    item.WriteFields(ar);
    // Closing the archive writes out what it still buffers, so the bytes are complete only after
    // this.
    ar.Close();
    return file.bytes;
}

std::string ReadWhole(const std::string& path) {
    // A file that cannot be opened reads as an empty string, the same as an empty file.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

SavedState ReadSavedState(const std::string& dir, const std::string& bookName) {
    SavedState s;
    const std::string book = dir + "/" + bookName;
    s.book = ReadWhole(book);
    if (fw::File::Exists(book)) {
        fw::File file(book, fw::File::modeRead);
        fw::Archive ar(file, fw::Archive::load);
        s.peals = ReadPealFile(ar, false, [](std::unique_ptr<CPeal>) {});
    }
    s.equivalences = ReadWhole(EquivalenceBasePath(book) + ".eq3");
    Lists().Open(dir);
    for (int i = 0; i < kListCount; ++i) {
        KeyedList* list = Lists().Find(static_cast<ListId>(i));
        if (!list) continue;
        auto& entries = s.lists[list->BaseName()];
        ItemKey k = list->FirstKey();
        for (ItemKey steps = 0; k != 0; ++steps, k = list->NextKey(k)) {
            // Damaged links must not hang the walk: with 1 > 2 > 1, key 1 is already in entries
            // when it comes round again, so the walk reports it and stops.
            ListItem* item = steps <= list->KeyPlaceCount() && !entries.count(k) ? list->GetItem(k) : nullptr;
            if (!item) {
                s.problems.push_back(list->BaseName() + ": the order is broken at key " + std::to_string(k));
                break;
            }
            entries[k] = Record(*item);
        }
    }
    Lists().Drop();
    return s;
}

std::vector<std::string> NeitherOldNorNew(const SavedState& s, const SavedState& a, const SavedState& b) {
    std::vector<std::string> out = s.problems;
    // Each part is judged by itself, so an old book beside a new list passes.
    if (s.book != a.book && s.book != b.book)
        out.push_back("the book (" + std::to_string(s.book.size()) + " bytes, " + std::to_string(s.peals) +
                      " peals)");
    if (s.equivalences != a.equivalences && s.equivalences != b.equivalences)
        out.push_back("the equivalences");
    for (const auto& [name, entries] : s.lists) {
        auto inA = a.lists.find(name), inB = b.lists.find(name);
        bool isA = inA != a.lists.end() && inA->second == entries;
        bool isB = inB != b.lists.end() && inB->second == entries;
        if (!isA && !isB)
            out.push_back("the list " + name + " (" + std::to_string(entries.size()) + " entries)");
    }
    return out;
}

}  // namespace chimelog::robustness
