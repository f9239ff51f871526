// Checks of a reference list after a reader has filled it: its order is sound, and
// what a flush or save wrote reads back, entry by entry, from the files. For the
// targets that link the reference lists (header only: the support library sits on the
// framework alone).
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "refdb/keyed_list.h"
#include "support/fuzz_input.h"
#include "support/memory_file.h"

namespace chimelog::fuzz {

// The record the entry would be written as.
inline std::string Stored(const ListItem& item) {
    fw::test::MemoryFile sink;
    fw::Archive ar(sink, fw::Archive::store, 64);
    item.WriteFields(ar);
    ar.Close();
    return sink.bytes;
}

// A record as it reads back: what a reopened list makes of the bytes written.
inline std::string ReadBack(const KeyedList& list, const std::string& record) {
    fw::test::MemoryInput file(reinterpret_cast<const std::uint8_t*>(record.data()), record.size());
    fw::Archive ar(file, fw::Archive::load, 64);
    auto item = list.NewItem();
    item->Key = item->ReadFields(ar);
    return Stored(*item);
}

inline std::string Hex(const std::string& bytes) {
    std::string out;
    char b[4];
    for (char c : bytes) std::snprintf(b, sizeof b, "%02x", static_cast<unsigned char>(c)), out += b;
    return out;
}

[[noreturn]] inline void Fail(const char* what) {
    std::fprintf(stderr, "check failed: %s\n", what);
    std::abort();
}

// The entries in list order, by key, as their records would be written. A walk that
// does not end within the key places, or meets a key twice, is a damaged order.
struct Walk {
    std::vector<ItemKey> order;
    std::map<ItemKey, std::string> records;
    bool sound = true;
};

inline Walk WalkList(KeyedList& list) {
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
            (void)item->DisplayName(false);
            w.records[k] = Stored(*item);
        }
        k = list.NextKey(k);
    }
    return w;
}

inline void CheckSorted(KeyedList& list, const Walk& w) {
    for (std::size_t i = 1; i < w.order.size(); ++i) {
        ListItem* a = list.GetItem(w.order[i - 1]);
        ListItem* b = list.GetItem(w.order[i]);
        // Towers of one place sort one without a county or dedication after the other
        // whichever way round they are compared: a pair is out of order only when the
        // second sorts before the first.
        if (a && b && a->CompareItems(b) > 0 && b->CompareItems(a) < 0) {
            std::fprintf(stderr, "keys %u and %u out of order\n", w.order[i - 1], w.order[i]);
            Fail("the list's order after a full save");
        }
    }
}

// Every entry that the walk met is on disk, whole, under its key: the list opened
// again from its files (by open) holds it as it was written.
inline void CheckReopened(const std::function<std::unique_ptr<KeyedList>()>& open, const Walk& before) {
    std::unique_ptr<KeyedList> again = open();
    again->Open();
    Walk after = WalkList(*again);
    if (!after.sound) Fail("the order of the list opened again");
    for (const auto& [key, record] : before.records) {
        auto it = after.records.find(key);
        if (it == after.records.end() || it->second != ReadBack(*again, record)) {
            std::fprintf(stderr, "entry %u held %s, reopened %s\n", key, Hex(record).c_str(),
                         it == after.records.end() ? "missing" : Hex(it->second).c_str());
            Fail("an entry written is read back whole");
        }
    }
}

}  // namespace chimelog::fuzz
