// The thresholds of the method categories: per stage, how often a single method must
// have been rung to be listed by name rather than summed into its category.
#pragma once

#include <array>
#include <cstdint>

namespace chimelog {

class AnalysisThresholds {
public:
    // Indexed by number of bells, 0 to 25.
    std::array<std::uint32_t, 26> T{};
    bool Set = false;

    // From the peals of each stage in T: the odd stages from 13 up gathered into 13
    // (Sextuples+) and the even ones from 14 into 14 (Fourteen+), each divided by its
    // stage's share, at least 2, and the stages above 14 taking those two values.
    void Propose();
    // Stages 15 to 25 take the value of Sextuples+ or Fourteen+.
    void SpreadHighStages();
    // Whether a single method rung total times at the stage is listed by name.
    bool Reached(unsigned stage, std::uint32_t total) const { return stage < T.size() && total >= T[stage]; }
};

}  // namespace chimelog
