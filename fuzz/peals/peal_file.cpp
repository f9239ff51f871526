// The peal file reader over any bytes, in both layouts. Besides surviving the input,
// every peal it yields must survive a save: what is written of a peal once read reads
// back as the same peal, and writes the same bytes again.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "peals/peal_file.h"
#include "support/fuzz_input.h"
#include "support/memory_bound.h"
#include "support/memory_file.h"

using namespace chimelog;

namespace {

std::string Write(std::vector<std::unique_ptr<CPeal>>& peals, bool oldLayout) {
    fw::test::MemoryFile sink;
    fw::Archive ar(sink, fw::Archive::store, 64);
    for (auto& peal : peals) peal->Exchange(ar, oldLayout);
    ar.Close();
    return sink.bytes;
}

std::vector<std::unique_ptr<CPeal>> Read(const std::string& bytes, bool oldLayout) {
    fw::test::MemoryInput file(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    fw::Archive ar(file, fw::Archive::load, 64);
    std::vector<std::unique_ptr<CPeal>> peals;
    ReadPealFile(ar, oldLayout, [&](std::unique_ptr<CPeal> peal) { peals.push_back(std::move(peal)); });
    return peals;
}

// The peals a record of a few bytes gives (a peal, its notes' arrays, their slots) take a
// bounded number of bytes each: the reader takes at most this many per input byte, and
// its buffers besides.
constexpr std::size_t kReaderBytesPerInputByte = 128;
constexpr std::size_t kReaderSlack = 64 << 10;

void Check(const std::uint8_t* data, std::size_t size, bool oldLayout) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    fuzz::MemoryPeak peak;
    auto first = Read(input, oldLayout);
    fuzz::CheckWithin(peak, size, kReaderBytesPerInputByte, kReaderSlack, "the peal file reader");
    std::string saved = Write(first, oldLayout);
    auto second = Read(saved, oldLayout);
    std::string savedAgain = Write(second, oldLayout);
    auto third = Read(savedAgain, oldLayout);
    if (second.size() != first.size() || third.size() != second.size()) std::abort();
    for (std::size_t i = 0; i < second.size(); ++i)
        if (!(*second[i] == *third[i])) std::abort();
    if (savedAgain != saved) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Check(data, size, false);
    Check(data, size, true);
    return 0;
}
