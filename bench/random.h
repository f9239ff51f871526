// The generator's random numbers: a fixed algorithm (splitmix64) and our own
// range reductions, so that one seed gives the same data on every compiler and
// standard library; the standard distributions are not portable.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

namespace chimelog::bench {

class Random {
public:
    explicit Random(std::uint64_t seed) : m_state(seed) {}

    std::uint64_t Next() {
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // 0 to n - 1; n must not be 0. The bias of the multiply-shift is below 2^-32 for
    // the ranges used here.
    std::uint32_t Below(std::uint32_t n) {
        return static_cast<std::uint32_t>(((Next() >> 32) * static_cast<std::uint64_t>(n)) >> 32);
    }
    // lo to hi, both included.
    std::int32_t Between(std::int32_t lo, std::int32_t hi) {
        return lo + static_cast<std::int32_t>(Below(static_cast<std::uint32_t>(hi - lo + 1)));
    }
    // In [0, 1).
    double Unit() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
    bool Chance(double p) { return Unit() < p; }
    template <class T, class A>
    const T& Pick(const std::vector<T, A>& items) {
        return items[Below(static_cast<std::uint32_t>(items.size()))];
    }
    template <std::size_t N>
    std::string_view Pick(const std::string_view (&items)[N]) {
        return items[Below(static_cast<std::uint32_t>(N))];
    }

private:
    std::uint64_t m_state;
};

// Ranks 0 to n - 1 drawn with weight 1 / (rank + offset): a few towers, methods and
// ringers take most of the peals, as in real records; a larger offset flattens it.
// Only correctly rounded operations, so the table is the same everywhere.
class ZipfSampler {
public:
    explicit ZipfSampler(std::uint32_t n, double offset = 1.0) : m_cdf(n) {
        double sum = 0;
        for (std::uint32_t i = 0; i < n; ++i) m_cdf[i] = (sum += 1.0 / (i + offset));
        for (double& c : m_cdf) c /= sum;
    }
    std::uint32_t operator()(Random& random) const {
        auto it = std::upper_bound(m_cdf.begin(), m_cdf.end(), random.Unit());
        return static_cast<std::uint32_t>(
            std::min<std::size_t>(static_cast<std::size_t>(it - m_cdf.begin()), m_cdf.size() - 1));
    }

private:
    std::vector<double> m_cdf;
};

}  // namespace chimelog::bench
