// The performance XML import from any file: the streaming reader in small chunks
// under the peal mapping. Every peal read must survive a save into a peal file, and
// what it writes back as performance XML must be well-formed XML.
#include <cstdint>
#include <cstdio>

#include "formats/performance_xml.h"
#include "support/import_checks.h"

using namespace chimelog;
using namespace chimelog::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    MemoryFile file(data, size, "import.xml");
    // Small chunks, so that a performance is often split between two of them.
    PerformanceXmlReader reader([&file](char* buffer, std::size_t n) { return file.Read(buffer, n < 61 ? n : 61); });
    RunImport(
        [&](std::ostream& log, CPeal& peal) {
            XmlElement performance;
            if (!reader.Next(performance)) return 0;
            ReadPerformance(performance, &log, peal);
            const std::string text = PerformanceXmlText(peal);
            if (!IsWellFormedElement(text)) {
                std::fprintf(stderr, "%s\n", text.c_str());
                Fail("a peal read from performance XML is written back as well-formed XML");
            }
            return 1;
        },
        size + 1);
    return 0;
}
