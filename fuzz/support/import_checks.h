// What the import targets share: the reference lists opened afresh over the scratch
// folder for each input, the check that every peal an import yields survives a save
// into a peal file, and the check that the entries an import added to the lists are
// on disk, whole, once the lists are flushed.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "formats/merge_peal.h"
#include "items/register_item_lists.h"
#include "peals/peal_file.h"
#include "refdb/reference_lists.h"
#include "support/list_checks.h"
#include "support/memory_file.h"

namespace chimelog::fuzz {

// The peal as a peal file holds it, and read back.
inline void CheckSurvivesSave(CPeal& peal) {
    fw::test::MemoryFile sink;
    {
        fw::Archive ar(sink, fw::Archive::store, 64);
        peal.Exchange(ar, false);
        ar.Close();
    }
    const std::string& bytes = sink.bytes;
    fw::test::MemoryInput file(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    fw::Archive ar(file, fw::Archive::load, 64);
    std::size_t count = 0;
    std::string again;
    ReadPealFile(ar, false, [&](std::unique_ptr<CPeal> read) {
        ++count;
        fw::test::MemoryFile second;
        fw::Archive out(second, fw::Archive::store, 64);
        read->Exchange(out, false);
        out.Close();
        again = second.bytes;
    });
    if (count != 1) Fail("an imported peal written to a peal file reads back as one peal");
    if (again != bytes) {
        std::fprintf(stderr, "wrote %s\nthen  %s\n", Hex(bytes).c_str(), Hex(again).c_str());
        Fail("an imported peal written to a peal file reads back unchanged");
    }
}

// Runs an import over fresh reference lists: reader is called until it returns 0 (at
// most limit times), each peal is checked against a save and merged with the one
// before it as a re-import would; then the lists are flushed and opened again.
inline void RunImport(const std::function<int(std::ostream& log, CPeal& peal)>& reader, std::size_t limit) {
    static const bool registered = (RegisterItemLists(), true);
    (void)registered;
    const std::string& dir = FreshScratchFolder();
    Lists().Open(dir);
    std::ostringstream log;
    std::unique_ptr<CPeal> previous;
    std::size_t peals = 0;
    for (;;) {
        auto peal = std::make_unique<CPeal>();
        if (reader(log, *peal) == 0) break;
        if (++peals > limit) Fail("the reader does not come to the end of its file");
        CheckSurvivesSave(*peal);
        if (previous) {
            CPeal merged = *peal;
            MergeImportedPeal(*previous, merged);
            CheckSurvivesSave(merged);
        }
        previous = std::move(peal);
    }
    Lists().FlushAll();
    Walk before[kListCount];
    for (int i = 0; i < kListCount; ++i)
        if (KeyedList* list = Lists().Find(static_cast<ListId>(i))) {
            before[i] = WalkList(*list);
            if (!before[i].sound) Fail("a list's order after an import");
        }
    Lists().Close();
    Lists().Open(dir);
    for (int i = 0; i < kListCount; ++i)
        if (KeyedList* list = Lists().Find(static_cast<ListId>(i))) {
            Walk after = WalkList(*list);
            if (!after.sound) Fail("a list's order opened again after an import");
            for (const auto& [key, record] : before[i].records) {
                auto it = after.records.find(key);
                if (it == after.records.end() || it->second != ReadBack(*list, record)) {
                    std::fprintf(stderr, "%s entry %u held %s, reopened %s\n", list->BaseName().c_str(), key,
                                 Hex(record).c_str(),
                                 it == after.records.end() ? "missing" : Hex(it->second).c_str());
                    Fail("an entry an import added is on disk whole");
                }
            }
        }
    Lists().Close();
}

}  // namespace chimelog::fuzz
