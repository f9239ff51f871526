// The performance XML reader's two paths over any bytes: the scanner (with expat
// taking over from the file's start where it declines) and expat alone must hand over
// the same performances and end with the same error. The file comes in chunks of a
// size the input's first byte picks, so that every construct is split at every place.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "formats/xml_reader.h"
#include "support/xml_element_dump.h"

using namespace chimelog;

namespace {

struct Reading {
    std::vector<std::string> performances;
    std::string error;
};

Reading Read(const char* data, std::size_t size, std::size_t chunk, bool rewindable) {
    std::size_t at = 0;
    PerformanceXmlReader reader(
        [&](char* buffer, std::size_t n) {
            const std::size_t k = std::min({n, chunk, size - at});
            std::copy(data + at, data + at + k, buffer);
            at += k;
            return k;
        },
        rewindable ? PerformanceXmlReader::Rewind([&] { at = 0; }) : PerformanceXmlReader::Rewind());
    Reading reading;
    XmlElement performance;
    while (reader.Next(performance))
        test::AppendElementDump(performance, reading.performances.emplace_back());
    reading.error = reader.Error();
    return reading;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    if (size == 0) return 0;
    const std::size_t chunk = 1 + bytes[0] % 67;
    const char* data = reinterpret_cast<const char*>(bytes + 1);
    // Expat's messages depend on how the file came in chunks: both read it alike.
    const Reading expat = Read(data, size - 1, chunk, false);
    const Reading scanned = Read(data, size - 1, chunk, true);
    if (scanned.performances != expat.performances || scanned.error != expat.error) {
        std::fprintf(stderr,
                     "expat: %zu performances, error \"%s\"\nscanner: %zu performances, error \"%s\"\n",
                     expat.performances.size(), expat.error.c_str(), scanned.performances.size(),
                     scanned.error.c_str());
        for (std::size_t i = 0; i < std::max(expat.performances.size(), scanned.performances.size()); ++i) {
            const std::string none = "(none)";
            const std::string& a = i < expat.performances.size() ? expat.performances[i] : none;
            const std::string& b = i < scanned.performances.size() ? scanned.performances[i] : none;
            if (a != b)
                std::fprintf(stderr, "performance %zu\nexpat:   %s\nscanner: %s\n", i, a.c_str(), b.c_str());
        }
        __builtin_trap();
    }
    return 0;
}
