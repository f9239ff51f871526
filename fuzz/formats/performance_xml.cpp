// The performance XML import from any file: the streaming reader in small chunks
// under the peal mapping. Every peal read must survive a save into a peal file, what
// it writes back as performance XML must be well-formed, and that XML must read back
// into a peal that is written the same.
#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "formats/performance_xml.h"
#include "support/import_checks.h"

using namespace chimelog;
using namespace chimelog::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Small chunks, so that a performance is often split between two of them.
    std::size_t read = 0;
    PerformanceXmlReader reader(
        [&](char* buffer, std::size_t n) {
            const std::size_t k = std::min({n, std::size_t{61}, size - read});
            std::copy(data + read, data + read + k, buffer);
            read += k;
            return k;
        },
        [&read] { read = 0; });
    ImportRun run(Lists());
    RunImport(
        [&](std::ostream& log, CPeal& peal) {
            XmlElement performance;
            if (!reader.Next(performance)) return 0;
            ReadPerformance(run, performance, &log, peal);
            const std::string text = PerformanceXmlText(Lists(), peal);
            if (!IsWellFormedElement(text)) {
                std::fprintf(stderr, "%s\n", text.c_str());
                Fail("a peal read from performance XML is written back as well-formed XML");
            }
            // What the export wrote reads back into a peal that the export writes the same.
            const std::string file = PerformanceXmlHeader() + text + PerformanceXmlFooter();
            std::size_t at = 0;
            PerformanceXmlReader again([&](char* buffer, std::size_t n) {
                std::size_t k = std::min(n, file.size() - at);
                file.copy(buffer, k, at);
                at += k;
                return k;
            });
            XmlElement written;
            if (!again.Next(written)) Fail("the export of a peal reads back as a performance");
            CPeal back;
            ReadPerformance(run, written, nullptr, back);
            if (PerformanceXmlText(Lists(), back) != text) {
                std::fprintf(stderr, "wrote %s\nthen  %s\n", text.c_str(),
                             PerformanceXmlText(Lists(), back).c_str());
                Fail("a peal's performance XML, read back, is written the same");
            }
            return 1;
        },
        size + 1);
    return 0;
}
