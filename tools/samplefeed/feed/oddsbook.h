#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "samplefeed/feed/world.h"

namespace kv::samplefeed {

// The betting of one race: votes on every combination of every kind, from the market's win
// chances (Harville's formula for the places), and the odds and payouts they give. Horse numbers
// run from 1; combinations are listed as the odds records list them, over 18 horses.
class OddsBook {
public:
    enum Kind { Win, Place, Bracket, Quinella, Wide, Exacta, Trio, Trifecta, KindCount };

    // `out` marks horse numbers that do not run (scratched before the race). `drift` moves the
    // market a little for earlier snapshots (0 for the final odds).
    OddsBook(const World &world, const Race &race, const std::vector<bool> &out, std::uint64_t seed,
             double drift);

    int runners() const { return m_n; }
    int starters() const { return m_starters; }
    bool out(int horse) const { return horse < 1 || horse > m_n || m_out[static_cast<std::size_t>(horse - 1)]; }
    bool bracketSold() const { return m_starters >= 9; }
    long long pool(Kind k) const { return m_pool[k]; }

    // Odds in tenths (0 when nobody voted for it), popularity from 1.
    int winOdds(int h) const;
    int winPopularity(int h) const;
    void placeOdds(int h, int &low, int &high) const;
    int placePopularity(int h) const;
    int bracketOdds(int a, int b) const;
    int bracketPopularity(int a, int b) const;
    int pairOdds(Kind k, int a, int b) const;        // Quinella (a < b), Exacta (ordered)
    int pairPopularity(Kind k, int a, int b) const;
    void wideOdds(int a, int b, int &low, int &high) const;
    int widePopularity(int a, int b) const;
    int trioOdds(int a, int b, int c) const;         // a < b < c
    int trioPopularity(int a, int b, int c) const;
    int trifectaOdds(int a, int b, int c) const;
    int trifectaPopularity(int a, int b, int c) const;

    // Yen paid on a 100-yen ticket of each winning combination when the pool is shared among
    // `winners` combinations with the given votes (a share never pays less than 100 yen).
    static std::vector<long long> Shares(long long pool, int rateMille, const std::vector<long long> &votes);

    long long votes(Kind k, int a, int b = 0, int c = 0) const;
    static int RateMille(Kind k);

private:
    int index2(int a, int b) const { return (a - 1) * 18 + (b - 1); }
    int index3(int a, int b, int c) const { return ((a - 1) * 18 + (b - 1)) * 18 + (c - 1); }
    static std::vector<int> Ranks(const std::vector<long long> &votes);

    int m_n = 0;
    int m_starters = 0;
    std::vector<bool> m_out;
    std::vector<int> m_bracketOf;
    std::array<long long, KindCount> m_pool{};
    std::vector<int> m_winOdds, m_winPop;
    std::vector<long long> m_winVotes, m_placeVotes;
    std::vector<long long> m_bracketVotes;   // 8 x 8, a <= b
    std::vector<long long> m_quinella, m_wide, m_exacta;   // 18 x 18
    std::vector<long long> m_trio, m_trifecta;             // 18 x 18 x 18
    std::vector<int> m_placePop, m_bracketPop, m_quinellaPop, m_widePop, m_exactaPop, m_trioPop,
        m_trifectaPop;
};

} // namespace kv::samplefeed
