// A list whose index is gone, rebuilt from the previous generation N.old when it is
// opened, as the associations and towers lists are: N.old holds any bytes. The list
// must come out sound and sorted, and what its flush writes must read back from the
// files.
//
// Input: the bytes of N.old; a data file N.da3 of three zero bytes lies beside it.
#include <cstdint>
#include <memory>
#include <string>

#include "methods/method_list.h"
#include "support/list_checks.h"

using namespace chimelog;
using namespace chimelog::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& dir = FreshScratchFolder();
    WriteBytes(dir + "methods.old", std::string_view(reinterpret_cast<const char*>(data), size));
    WriteBytes(dir + "methods.da3", std::string_view("\0\0\0", 3));
    auto open = [&] {
        auto list = std::make_unique<MethodList>("methods", dir);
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
    return 0;
}
