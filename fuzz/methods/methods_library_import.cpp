// The methods library's XML reader and import, over any bytes, into a list that holds a
// few entries. The reader must hand over the same methods whether the file comes in
// one piece or in two, and stop at the same fault; the import must leave the list
// sound, sorted and readable from its files after its full save.
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "methods/method_list.h"
#include "methods/methods_library_import.h"
#include "support/fuzz_input.h"
#include "support/list_checks.h"
#include "support/method_entries.h"

using namespace chimelog;
using namespace chimelog::fuzz;

namespace {

struct ReadOut {
    std::vector<std::string> methods;
    bool failed = false;
    unsigned long line = 0, column = 0;
};

ReadOut ReadInParts(const std::uint8_t* data, std::size_t size, std::size_t cut) {
    ReadOut out;
    MethodsLibraryReader reader([&](const LibraryMethod& m) {
        out.methods.push_back(m.Id + '\n' + m.Title + '\n' + m.Name + '\n' + m.StageText + '\n' +
                              m.Classification.Text + '\n' + m.FirstTowerbellPeal.Date + '\n' +
                              m.FirstHandbellPeal.Date + '\n' + std::to_string(m.Line));
    });
    const char* bytes = reinterpret_cast<const char*>(data);
    if (reader.Feed(bytes, cut, false)) reader.Feed(bytes + cut, size - cut, true);
    out.failed = reader.Failed();
    out.line = reader.ErrorLine();
    out.column = reader.ErrorColumn();
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ReadOut whole = ReadInParts(data, size, size);
    ReadOut split = ReadInParts(data, size, size / 2);
    if (whole.methods != split.methods || whole.failed != split.failed ||
        (whole.failed && (whole.line != split.line || whole.column != split.column)))
        Fail("the methods read do not depend on how the file is cut");

    const std::string& dir = FreshScratchFolder();
    const std::string path = dir + "library.xml";
    WriteBytes(path, std::string_view(reinterpret_cast<const char*>(data), size));
    auto reopen = [&] { return std::make_unique<MethodList>("methods", dir); };
    MethodList list("methods", dir);
    list.Open();
    AddMethod(list, "Cambridge", 4, 8, 1);
    AddMethod(list, "Plain", 2, 6, 1);
    AddMethod(list, "", 4, 8, 8);
    AddMethod(list, "Erin", 0, 7, 1);

    std::ostringstream log;
    LibraryImportResult result = ImportMethodsLibrary(list, path, log);
    if (!result.Opened) Fail("the library file written is opened");
    if (result.Methods != whole.methods.size()) Fail("the import places what the reader reads");
    if (result.Added + result.NotPlaced > result.Methods) Fail("more entries than methods");

    Walk saved = WalkList(list);
    if (!saved.sound) Fail("the order after the import");
    CheckSorted(list, saved);
    CheckReopened(reopen, saved);
    return 0;
}
