// The methods list's import of first-rung dates from any SGML-style file, into a list
// that already holds a few entries. Each dated record finds or adds its entry; the
// list must stay sound and sorted, and what its flush and full save write must read
// back from the files.
#include <cstdint>
#include <memory>
#include <string>

#include "methods/method_list.h"
#include "support/list_checks.h"
#include "support/memory_file.h"
#include "support/method_entries.h"
#include "text/element_reader.h"

using namespace chimelog;
using namespace chimelog::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& dir = FreshScratchFolder();
    auto reopen = [&] { return std::make_unique<MethodList>("methods", dir); };
    MethodList list("methods", dir);
    list.Open();
    AddMethod(list, "Cambridge", 4, 8, 1);
    AddMethod(list, "Plain", 2, 6, 1);
    AddMethod(list, "", 4, 8, 8);
    AddMethod(list, "Grandsire", 0, 7, 1);

    fw::test::MemoryInput file(data, size, "import.sgm");
    fw::Archive ar(file, fw::Archive::load, 64);
    ElementReader reader(ar);
    list.ImportSgml(reader);

    Walk imported = WalkList(list);
    if (!imported.sound) Fail("the order after the import");
    CheckSorted(list, imported);
    list.FlushList();
    CheckReopened(reopen, WalkList(list));
    list.SaveList();
    Walk saved = WalkList(list);
    CheckSorted(list, saved);
    CheckReopened(reopen, saved);
    return 0;
}
