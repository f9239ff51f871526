/*
 * Places a method in one of the categories 0 to 19, which callers use as array indexes: spliced is
 * tested first, then low stages with an empty or bracketed name, then class.
 */
#include "analysis/method_categories.h"

namespace chimelog {

namespace {
constexpr std::uint16_t kTrebleBob = 3;
constexpr std::uint16_t kSurprise = 4;
constexpr std::uint16_t kDelight = 5;
}  // namespace

int MethodCategory(const CMethod& method, bool detail) {
    const unsigned n = method.MethodCount;
    const bool surprise = method.Class == kSurprise;
    if (method.Spliced) {
        if (!surprise) return method.Class == kTrebleBob ? 13 : 14;
        if (!detail || method.Stage != 8) return 1;
        if (n < 8) return 2;
        if (n == 8) return 3;
        if (n <= 22) return 4;
        return n == 23 ? 5 : 6;
    }
    // Only the low five bits of Stage count here, but the next test takes it whole: 0x26 passes as
    // 6, then gets 7 or 15 even with detail.
    if ((method.Stage & 0x1F) < 7 && (method.Name.empty() || method.Name[0] == '(')) {
        if (!detail || method.Stage != 6) return surprise ? 7 : 15;
        if (n < 7) return surprise ? 8 : 16;
        if (n == 7) return surprise ? 9 : 17;
        return surprise ? 10 : 18;
    }
    if (surprise) return 0;
    if (method.Class == kDelight) return 11;
    return method.Class == kTrebleBob ? 12 : 19;
}

}  // namespace chimelog
