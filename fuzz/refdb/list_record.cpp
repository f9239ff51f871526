// The tagged-field record reader over any bytes: records are read one after another
// until the file ends, as a list's data file or the Steeplex tower file is read.
#include <cstdint>
#include <cstdlib>

#include "refdb/tagged_field.h"
#include "support/fuzz_input.h"

using namespace chimelog;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::MemoryFile file(data, size);
    fw::Archive ar(file, fw::Archive::load, 64);
    try {
        Field field;
        while (true) {
            while (ReadField(ar, field)) {
                if (field.Text.size() > kMaxFieldText) std::abort();
                if (field.Type >= 4 && field.Count > 255) std::abort();
                for (char c : field.Text)
                    if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x80) std::abort();
            }
        }
    } catch (const fw::EndOfFileException&) {
    }
    return 0;
}
