// The SGML peal import from any file: the element reader under the new-dialect and
// the old-dialect peal parsers and the tenor check, each over the whole file. Every
// peal read must survive a save into a peal file, and what the import added to the
// reference lists must be on disk once they are flushed.
#include <cstdint>
#include <sstream>

#include "formats/sgml_import.h"
#include "support/import_checks.h"
#include "support/memory_file.h"

using namespace chimelog;
using namespace chimelog::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using Parser = int (*)(ImportRun&, ElementReader&, std::ostream*, CPeal&);
    for (Parser parse : {Parser(ParseNewSgmlPeal), Parser(ParseOldSgmlPeal)}) {
        fw::test::MemoryInput file(data, size, "import.sgm");
        fw::Archive ar(file, fw::Archive::load, 64);
        ElementReader reader(ar);
        ImportRun run(Lists());
        RunImport([&](std::ostream& log, CPeal& peal) { return parse(run, reader, &log, peal); }, size + 1);
    }
    fw::test::MemoryInput file(data, size, "check.pea");
    fw::Archive ar(file, fw::Archive::load, 64);
    ElementReader reader(ar);
    std::ostringstream log;
    RunImport([&](std::ostream&, CPeal&) { return CheckSgmlTenor(Lists(), reader, &log); }, size + 1);
    return 0;
}
