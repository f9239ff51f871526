#include "analysis/entry_list_save.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <random>
#include <system_error>

#include "framework/file.h"
#include "framework/file_exception.h"
#include "refdb/reference_lists.h"

namespace chimelog {

namespace {

namespace fs = std::filesystem;

// Follows the name refused.
constexpr const char* kReferenceListName =
    " is the name of a reference list: an analysis cannot be saved under it.";

// Puts the entries (sorted) into the list middle first, so that the list's tree comes
// out balanced however many there are.
void InsertBalanced(KeyedList& list, const std::vector<const ListItem*>& sorted, std::size_t lo,
                    std::size_t hi, const EntryCopier& copy) {
    while (lo < hi) {
        std::size_t mid = lo + (hi - lo) / 2;
        list.PutItem(copy(*sorted[mid]), sorted[mid]->Key);
        InsertBalanced(list, sorted, lo, mid, copy);
        lo = mid + 1;
    }
}

// A fresh folder beside the target for the pair while it is written.
fs::path MakeWorkFolder(const fs::path& dir) {
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        fs::path work = dir / (".analysis-list-" + std::to_string(random()));
        std::error_code ec;
        if (fs::create_directory(work, ec)) return work;
        if (ec) return {};
    }
    return {};
}

}  // namespace

std::string EntryListBasePath(const std::string& path) {
    std::size_t dot = path.rfind('.');
    std::size_t slash = path.find_last_of("/\\");
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path;
    return path.substr(0, dot);
}

std::optional<std::string> EntryListRefusal(const std::string& basePath) {
    const std::string name = fs::path(basePath).filename().string();
    auto same = [](std::string_view a, std::string_view b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
            return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
        });
    };
    // Any folder may be a data folder: its lists must never be replaced by an analysis.
    for (int i = 0; i < kListCount; ++i)
        if (same(name, ListBaseName(static_cast<ListId>(i)))) return name + kReferenceListName;
    return std::nullopt;
}

std::optional<std::string> EntryListReplaced(const std::string& basePath) {
    const std::string data = basePath + ".da3", index = basePath + ".id3";
    const std::string& existing = fw::File::Exists(data) ? data : index;
    if (!fw::File::Exists(existing)) return std::nullopt;
    return existing;
}

bool SaveEntryList(const std::string& basePath, std::vector<const ListItem*> entries,
                   const ListMaker& makeList, const EntryCopier& copy) {
    const fs::path base(basePath);
    const fs::path dir = base.has_parent_path() ? base.parent_path() : fs::path(".");
    const std::string name = base.filename().string();
    if (name.empty()) return false;
    const fs::path work = MakeWorkFolder(dir);
    if (work.empty()) return false;

    bool written = false;
    try {
        std::sort(entries.begin(), entries.end(), [](const ListItem* a, const ListItem* b) {
            int r = a->CompareItems(b);
            return r != 0 ? r < 0 : a->Key < b->Key;
        });
        {
            std::unique_ptr<KeyedList> list = makeList(name, work.string() + "/");
            list->Open();
            InsertBalanced(*list, entries, 0, entries.size(), copy);
            list->FlushList();
        }
        // The new pair, whole and on disk, takes the old one's place by the steps of a
        // full save of a list: the data file arrives as N.new, then the index as N.ndx,
        // then N.da3 and N.id3 go to N.old and N.odx and the new pair into their place.
        // Opening a list finishes or undoes those steps wherever they were cut, so a
        // kill leaves the old pair or the new one, never one file of each.
        auto at = [&](const char* ext) { return dir / (name + ext); };
        std::error_code ignored;
        fs::remove(at(".new"), ignored);
        fs::remove(at(".ndx"), ignored);
        fs::rename(work / (name + ".da3"), at(".new"));
        fs::rename(work / (name + ".id3"), at(".ndx"));
        fs::remove(at(".old"), ignored);
        fs::remove(at(".odx"), ignored);
        if (fs::exists(at(".da3"))) fs::rename(at(".da3"), at(".old"));
        if (fs::exists(at(".id3"))) fs::rename(at(".id3"), at(".odx"));
        fs::rename(at(".new"), at(".da3"));
        fs::rename(at(".ndx"), at(".id3"));
        // The replaced pair stays as N.old and N.odx, the previous generation.
        written = true;
    } catch (const fw::FileException&) {
    } catch (const fs::filesystem_error&) {
    }
    std::error_code ec;
    fs::remove_all(work, ec);
    return written;
}

}  // namespace chimelog
