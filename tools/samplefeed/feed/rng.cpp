/*
 * Turns a 64-bit seed into a stream of raw numbers and shapes it into integers, fractions,
 * bell-shaped values and weighted picks. Draws go through next(), which advances four shared words
 * of state, so adding, dropping or reordering a draw shifts the later values of that generator.
 * FixedExp holds no state.
 */
#include "samplefeed/feed/rng.h"

#include <algorithm>
#include <cmath>

namespace kv::samplefeed {

namespace {

std::uint64_t SplitMix(std::uint64_t &x)
{
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

__extension__ typedef unsigned __int128 Wide;

} // namespace

Rng::Rng(std::uint64_t seed)
{
    for (auto &s : m_s)
        s = SplitMix(seed);
}

Rng Rng::For(std::uint64_t seed, std::string_view name, std::uint64_t n)
{
    // FNV-1a over the name, mixed with the seed and the number.
    std::uint64_t h = 0xcbf29ce484222325ULL;
    for (char c : name)
        h = (h ^ static_cast<unsigned char>(c)) * 0x100000001b3ULL;
    // Multiplying by an odd constant keeps different n distinct, so under one seed and name no two
    // numbers give the same x.
    std::uint64_t x = seed ^ Rotl(h, 17) ^ (n * 0x9e3779b97f4a7c15ULL);
    return Rng(SplitMix(x));
}

std::uint64_t Rng::next()
{
    std::uint64_t result = Rotl(m_s[1] * 5, 7) * 9;
    std::uint64_t t = m_s[1] << 17;
    m_s[2] ^= m_s[0];
    m_s[3] ^= m_s[1];
    m_s[1] ^= m_s[2];
    m_s[0] ^= m_s[3];
    m_s[2] ^= t;
    m_s[3] = Rotl(m_s[3], 45);
    return result;
}

int Rng::below(int n)
{
    // Returns without a draw, so the generator does not advance here.
    if (n <= 1)
        return 0;
    // The high half of the 128-bit product scales the draw to n: with n = 6, a draw of 2^63 gives
    // 3 and the largest draw gives 5.
    return static_cast<int>((static_cast<Wide>(next()) * static_cast<unsigned>(n)) >> 64);
}

double Rng::uniform()
{
    // Keeps the top 53 bits, which a double holds exactly, so the largest result is 1 - 2^-53 and
    // not 1.
    return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0);
}

double Rng::normal()
{
    double sum = 0;
    for (int i = 0; i < 12; ++i)
        sum += uniform();
    return sum - 6.0;
}

int Rng::weighted(const std::vector<double> &weights)
{
    double total = 0;
    for (double w : weights)
        total += w;
    if (weights.empty())
        return 0;
    double r = uniform() * total;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        // With weights {1, 3} and a uniform of 0.5, r starts at 2, fails against 1, drops to 1 and
        // passes against 3: index 1. The strict comparison keeps a zero weight from being picked
        // here.
        if (r < weights[i])
            return static_cast<int>(i);
        r -= weights[i];
    }
    return static_cast<int>(weights.size()) - 1;
}

WeightedTable::WeightedTable(const std::vector<double> &weights)
{
    double total = 0;
    m_sums.reserve(weights.size());
    for (double w : weights)
        m_sums.push_back(total += w);
}

int WeightedTable::pick(Rng &rng) const
{
    if (m_sums.empty())
        return 0;
    double r = rng.uniform() * m_sums.back();
    auto it = std::upper_bound(m_sums.begin(), m_sums.end(), r);
    // Reached when the weights are all zero, as no sum then exceeds r; the last index is returned,
    // as in weighted().
    if (it == m_sums.end())
        --it;
    return static_cast<int>(it - m_sums.begin());
}

double FixedExp(double x)
{
    if (x < -700)
        return 0;
    if (x > 700)
        x = 700;
    // x = k ln2 + r, |r| <= ln2 / 2; exp(r) by its Taylor series to the 13th power.
    constexpr double ln2 = 0.6931471805599453;
    double kf = x / ln2;
    // The cast truncates toward zero, so the half added or taken away first rounds to the nearest
    // integer. For x = 1, kf is about 1.44, k is 1 and r about 0.307.
    long k = static_cast<long>(kf < 0 ? kf - 0.5 : kf + 0.5);
    double r = x - static_cast<double>(k) * ln2;
    double term = 1, sum = 1;
    for (int i = 1; i <= 13; ++i) {
        term = term * r / i;
        sum += term;
    }
    return std::ldexp(sum, static_cast<int>(k));
}

} // namespace kv::samplefeed
