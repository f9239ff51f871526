#include "analysis/analysis_thresholds.h"

namespace chimelog {

void AnalysisThresholds::SpreadHighStages() {
    for (unsigned s = 15; s <= 25; ++s) T[s] = T[s - 2];
}

void AnalysisThresholds::Propose() {
    for (unsigned s = 25; s >= 15; --s) T[s - 2] += T[s];
    // Stages 4 to 14: a method is named when it has this share of its stage's peals.
    static constexpr std::uint32_t kDivisors[] = {10, 30, 20, 10, 150, 10, 50, 10, 20, 10, 10};
    for (unsigned s = 4; s <= 14; ++s) {
        T[s] /= kDivisors[s - 4];
        if (T[s] < 2) T[s] = 2;
    }
    SpreadHighStages();
    Set = true;
}

}  // namespace chimelog
