/*
 * Small stateless helpers that turn pieces of imported text into values a peal can hold, and pass
 * report lines to the import log.
 */
#include "formats/import_fields.h"

#include <algorithm>

namespace chimelog {

// "12a3" gives 123, and a text without digits gives 0. A number too large for 32 bits wraps
// around.
std::uint32_t ReadLongNumber(std::string_view text) {
    std::uint32_t value = 0;
    for (char ch : text) {
        auto c = static_cast<unsigned char>(ch);
        if (c >= 0x80) break;  // as ReadNumber: a byte of 128 or above ends the number
        if (c >= '0' && c <= '9') value = value * 10 + (c - '0');
    }
    return value;
}

// The test is needed because substr throws for a position beyond the end.
std::string_view TextFrom(std::string_view text, std::size_t i) {
    return i < text.size() ? text.substr(i) : std::string_view();
}

std::string_view TextPart(std::string_view text, std::size_t i, std::size_t n) {
    return i < text.size() ? text.substr(i, n) : std::string_view();
}

std::uint16_t PealTenor(std::uint32_t value) {
    // Limited before the cast: 65537 becomes 32767, where a bare cast would give 1.
    return static_cast<std::uint16_t>(std::min<std::uint32_t>(value, 0x7FFF));
}

std::uint8_t PealDaySeq(std::uint32_t value) {
    // 300 is kept as 44; 461 has the low byte 205 and so becomes 0.
    auto seq = static_cast<std::uint8_t>(value);
    return seq == kNoDaySeq ? 0 : seq;
}

void AddTaggedExtra(CPeal& peal, std::string_view tag, std::string_view text) {
    std::string extra(tag);
    extra += ':';
    extra += text;
    peal.m_texts[Extra].push_back(std::move(extra));
}

MethodReport LogReport(std::ostream* log) {
    if (!log) return {};
    // The function returned keeps the pointer, so the log must outlive it.
    return [log](const std::string& line) { *log << line; };
}

}  // namespace chimelog
