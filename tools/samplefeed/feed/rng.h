#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace kv::samplefeed {

// A small generator whose every output is fixed by its seed on every machine and library:
// xoshiro256** seeded through splitmix64. Distributions are built here from integer arithmetic
// and plain IEEE operations only, never from the standard library's distributions.
class Rng {
public:
    explicit Rng(std::uint64_t seed = 0);
    // A generator for one named part of the world (a race, a horse), independent of the order in
    // which the parts are made.
    [[nodiscard]] static Rng For(std::uint64_t seed, std::string_view name, std::uint64_t n = 0);

    std::uint64_t next();
    // Uniform integer in [0, n); n > 0.
    int below(int n);
    // Uniform integer in [lo, hi].
    int range(int lo, int hi) { return lo + below(hi - lo + 1); }
    // Uniform in [0, 1).
    double uniform();
    bool chance(double p) { return uniform() < p; }
    // Approximately normal (sum of twelve uniforms), mean 0, deviation 1, within ±6.
    double normal();
    // An index drawn with the given non-negative weights (the last index when all are 0).
    int weighted(const std::vector<double> &weights);

private:
    std::uint64_t m_s[4];
};

// Drawing often from the same weights: prefix sums and a binary search.
class WeightedTable {
public:
    explicit WeightedTable(const std::vector<double> &weights);
    int pick(Rng &rng) const;

private:
    std::vector<double> m_sums;
};

// exp(x) by range reduction and a fixed polynomial: the same bits everywhere.
double FixedExp(double x);

} // namespace kv::samplefeed
