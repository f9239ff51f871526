// The memory a reader takes, measured while it runs: the bytes allocated and not yet freed
// at their highest since the measure began. A reader that stays bounded takes a small
// multiple of its input; a bomb (a key that sizes an array, a count that is believed)
// takes far more long before the fuzzer's limit on the whole process would notice.
#pragma once

#include <cstddef>
#include <cstdint>

namespace chimelog::fuzz {

class MemoryPeak {
public:
    // Starts measuring from the bytes live now.
    MemoryPeak();
    // The highest number of bytes live at once since, beyond those live at the start.
    std::size_t Peak() const;

private:
    std::int64_t m_start;
};

// Fails the input when the peak is above multiple bytes per input byte, plus slack.
void CheckWithin(const MemoryPeak& peak, std::size_t inputSize, std::size_t multiple, std::size_t slack,
                 const char* what);

}  // namespace chimelog::fuzz
