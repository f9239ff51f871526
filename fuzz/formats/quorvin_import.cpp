// The Quorvin import from any file. Every peal read must survive a save into a peal
// file, and what the import added to the reference lists must be on disk once they
// are flushed.
#include <cstdint>

#include "formats/quorvin_import.h"
#include "support/import_checks.h"
#include "support/memory_file.h"

using namespace chimelog;
using namespace chimelog::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fw::test::MemoryInput file(data, size, "peals.plf");
    fw::Archive ar(file, fw::Archive::load, 64);
    ImportRun run(Lists());
    RunImport([&](std::ostream& log, CPeal& peal) { return ReadQuorvinPeal(run, ar, &log, peal); }, size + 1);
    return 0;
}
