// Opening a reference list from any set of its files: the index and data pair, the
// older pair that is converted on first use, and the files a full save leaves behind
// when it is cut short. The list is then walked, searched, audited, added to, flushed
// and saved in full; after each save the list opened again from its files must hold
// the same entries, and after the full save they must lie in sorted order.
//
// Input: a control part, then one part per file in the order of kFiles (see
// fuzz_input.h for the separator). Control byte 0: bit i set means file i exists;
// the rest of the control part is a search text.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "methods/method_list.h"
#include "refdb/keyed_list.h"
#include "support/fuzz_input.h"

using namespace chimelog;

namespace {

const char* const kFiles[] = {"id3", "da3", "idx", "dat", "new", "ndx", "old", "odx"};
constexpr std::size_t kFileCount = sizeof kFiles / sizeof kFiles[0];

std::string Stored(const ListItem& item) {
    fuzz::MemorySink sink;
    fw::Archive ar(sink, fw::Archive::store, 64);
    item.WriteFields(ar);
    ar.Close();
    return sink.Bytes();
}

// The entries in list order, by key, as their records would be written. A walk that
// does not end within the key places, or meets a key twice, is a damaged order.
struct Walk {
    std::vector<ItemKey> order;
    std::map<ItemKey, std::string> records;
    bool sound = true;
};

Walk WalkList(KeyedList& list) {
    Walk w;
    std::vector<char> seen(list.KeyPlaceCount() + 1, 0);
    ItemKey k = list.FirstKey();
    for (ItemKey steps = 0; k != 0; ++steps) {
        if (steps > list.KeyPlaceCount() || k >= seen.size() || seen[k]) {
            w.sound = false;
            break;
        }
        seen[k] = 1;
        w.order.push_back(k);
        if (ListItem* item = list.GetItem(k)) {
            (void)item->DisplayName(true);
            w.records[k] = Stored(*item);
        }
        k = list.NextKey(k);
    }
    return w;
}

void CheckSorted(KeyedList& list, const Walk& w) {
    for (std::size_t i = 1; i < w.order.size(); ++i) {
        ListItem* a = list.GetItem(w.order[i - 1]);
        ListItem* b = list.GetItem(w.order[i]);
        if (a && b && a->CompareItems(b) > 0) std::abort();
    }
}

std::string Hex(const std::string& bytes) {
    std::string out;
    char b[4];
    for (unsigned char c : bytes) std::snprintf(b, sizeof b, "%02x", c), out += b;
    return out;
}

// A record as it reads back: what a reopened list makes of the bytes written.
std::string ReadBack(KeyedList& list, const std::string& record) {
    fuzz::MemoryFile file(reinterpret_cast<const std::uint8_t*>(record.data()), record.size());
    fw::Archive ar(file, fw::Archive::load, 64);
    auto item = list.NewItem();
    item->Key = item->ReadFields(ar);
    return Stored(*item);
}

// Every entry that the list held is on disk, whole, under its key.
void CheckReopened(const std::string& dir, const Walk& before) {
    MethodList again("methods", dir);
    again.Open();
    Walk after = WalkList(again);
    if (!after.sound) std::abort();
    for (const auto& [key, record] : before.records) {
        auto it = after.records.find(key);
        if (it == after.records.end() || it->second != ReadBack(again, record)) {
            std::fprintf(stderr, "entry %u held %s, reopened %s\n", key, Hex(record).c_str(),
                         it == after.records.end() ? "missing" : Hex(it->second).c_str());
            std::abort();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto parts = fuzz::SplitParts(data, size, kFileCount + 1);
    if (parts[0].empty()) return 0;
    const std::string& dir = fuzz::FreshScratchFolder();
    auto present = static_cast<std::uint8_t>(parts[0][0]);
    std::string search(parts[0].substr(1));
    for (std::size_t i = 0; i < kFileCount; ++i)
        if (present & (1u << i)) fuzz::WriteBytes(dir + "methods." + kFiles[i], parts[i + 1]);

    MethodList list("methods", dir);
    list.Open();
    WalkList(list);
    list.FindText(search, 0);
    list.FindText(search, 1);

    list.AuditIndex();
    Walk audited = WalkList(list);
    if (!audited.sound) std::abort();

    auto added = list.NewItem();
    static_cast<CMethod&>(*added).Name = search;
    list.InsertItem(added.release(), 0, false);
    list.FlushList();
    Walk flushed = WalkList(list);
    if (!flushed.sound) std::abort();
    CheckReopened(dir, flushed);

    if (!list.FirstKey()) return 0;
    list.DeleteEntry(list.FirstKey());
    list.SaveList();
    Walk saved = WalkList(list);
    if (!saved.sound) std::abort();
    CheckSorted(list, saved);
    CheckReopened(dir, saved);
    return 0;
}
