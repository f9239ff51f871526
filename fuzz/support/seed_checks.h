// The check of a list whose index is gone, rebuilt from the previous generation N.old when
// it is opened (the associations and towers lists are): N.old holds any bytes. The list
// must come out sound and sorted, and what its flush writes must read back from the files.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "support/list_checks.h"

namespace chimelog::fuzz {

// Input: the bytes of N.old; a data file N.da3 of three zero bytes lies beside it.
template <class List>
void CheckSeededList(const char* baseName, const std::uint8_t* data, std::size_t size) {
    const std::string& dir = FreshScratchFolder();
    const std::string base = dir + baseName;
    WriteBytes(base + ".old", std::string_view(reinterpret_cast<const char*>(data), size));
    WriteBytes(base + ".da3", std::string_view("\0\0\0", 3));
    auto open = [&] {
        auto list = std::make_unique<List>(baseName, dir);
        list->SetSeedFromOld(true);
        return list;
    };
    std::unique_ptr<KeyedList> list = open();
    list->Open();
    Walk seeded = WalkList(*list);
    if (!seeded.sound) Fail("the order of a list seeded from N.old");
    CheckSorted(*list, seeded);
    list->FlushList();
    CheckReopened(open, WalkList(*list));
}

}  // namespace chimelog::fuzz
