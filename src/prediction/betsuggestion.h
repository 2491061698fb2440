#pragma once

#include <array>
#include <cstdint>

namespace kv::prediction {

// The bet block PredictRace fills: 38 signed integers, -1 wherever no bet stands. Horse numbers
// are runner index + 1.
struct BetSuggestion {
    struct Triple {
        std::int32_t first = -1;  // the lower horse number of a pair
        std::int32_t second = -1;
        std::int32_t third = -1;  // always -1: the pairs are quinellas
    };
    std::array<Triple, 10> pairs{};        // ints 0-29; pairs 0-5 may be filled
    std::int32_t winPick = -1;             // int 30
    std::array<std::int32_t, 5> winPicks{-1, -1, -1, -1, -1}; // ints 31-35: always -1
    std::int32_t winPickCopy = -1;         // int 36: winPick as the bet stage left it
    std::int32_t paceCode = -1;            // int 37: 0-8 ("HA" .. "SC"), -1 none

    // The 38 integers in their order (int 0 first).
    [[nodiscard]] std::array<std::int32_t, 38> Ints() const;
};

static_assert(sizeof(BetSuggestion) == 38 * 4);

inline std::array<std::int32_t, 38> BetSuggestion::Ints() const
{
    std::array<std::int32_t, 38> out{};
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        out[3 * i] = pairs[i].first;
        out[3 * i + 1] = pairs[i].second;
        out[3 * i + 2] = pairs[i].third;
    }
    out[30] = winPick;
    for (std::size_t i = 0; i < winPicks.size(); ++i)
        out[31 + i] = winPicks[i];
    out[36] = winPickCopy;
    out[37] = paceCode;
    return out;
}

} // namespace kv::prediction
