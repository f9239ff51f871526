// The SGML element reader over any bytes, with the push-back that the parsers use
// after reading the first element of the next record.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "support/fuzz_input.h"
#include "support/memory_file.h"
#include "text/element_reader.h"

using namespace chimelog;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fw::test::MemoryInput file(data, size);
    fw::Archive ar(file, fw::Archive::load, 64);
    ElementReader reader(ar);
    std::string tag, text;
    std::size_t elements = 0;
    while (reader.ReadElement(tag, text)) {
        if (tag.size() > ElementReader::kMaxTag) std::abort();
        if (!text.empty() && (text.front() == ' ' || text.back() == ' ')) std::abort();
        for (char c : text)
            if (static_cast<unsigned char>(c) < 0x20) std::abort();
        // Push back after every third element: the same element must come again.
        if (++elements % 3 == 0) {
            std::string againTag, againText;
            reader.PushBack();
            if (!reader.ReadElement(againTag, againText) || againTag != tag || againText != text)
                std::abort();
        }
    }
    if (!tag.empty() || !text.empty()) std::abort();
    return 0;
}
