#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace kv::prediction {

// The prediction of one runner. The callers keep an array of 18 and set the text, the odds, the
// popularity and `excluded`; PredictRace writes the rest. The fields follow the record's 32
// four-byte words (the word numbers the callers use stand beside them), then four flag bytes.
struct TYosou {
    std::string text;                            // word 0: the caller's, never touched
    std::int32_t winOdds10 = 0;                  // word 1: set by the caller, not read
    std::int32_t popularity = 0;                 // word 2: set by the caller, not read
    std::array<std::int32_t, 5> firstCornerClass{};  // words 3-7, per past run (0 the latest)
    std::array<std::int32_t, 5> fourthCornerClass{}; // words 8-12
    std::int32_t styleClass = -1;                // word 13: 0 逃, 1 先, 2 差, 3 追, -1 none
    std::int32_t lateStyleClass = -1;            // word 14
    std::array<std::int32_t, 5> firstCornerPct{};    // words 15-19
    std::array<std::int32_t, 5> fourthCornerPct{};   // words 20-24
    std::int32_t bestFirstCornerValue = -1;      // word 25
    std::int32_t bestFourthCornerValue = -1;     // word 26
    float firstScore = 0.0f;                     // word 27
    float secondScore = 0.0f;                    // word 28
    float fairOdds = 0.0f;                       // word 29
    float firstShare = 0.0f;                     // word 30: percent of the field's first scores
    float secondShare = 0.0f;                    // word 31
    bool excluded = false;                       // byte 128: set by the caller (scratched)
    bool spare = false;                          // byte 129
    bool noUsablePastRun = false;                // byte 130
    std::uint8_t reserved = 0;                   // byte 131: never touched
};

// Words 1 to 31 and the flag bytes lie packed in their order.
static_assert(offsetof(TYosou, secondShare) - offsetof(TYosou, winOdds10) == 30 * 4);
static_assert(offsetof(TYosou, excluded) - offsetof(TYosou, winOdds10) == 31 * 4);

inline constexpr int kMaxPredictedRunners = 18;

using TYosouArray = std::array<TYosou, kMaxPredictedRunners>;

} // namespace kv::prediction
