#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "race/keynumber.h"

// The time index rates one finished run as a number around 100: its time per 100 m against the
// standard time of the course, surface and distance, corrected by the day's track variant and the
// going, less small deductions for runs beaten far.
//
// A run is described by a 28-character key (1-based positions):
//   1-10 race key characters 1-10 (yyyymmdd and racecourse), 11-14 distance, 15-16 track code,
//   17 going code 1-4, 18-21 time (minute digit and three digits of seconds and tenths),
//   22-24 time behind the winner in tenths, 25-26 arrival order, 27-28 final place.
// Every number that does not parse counts as 0.
namespace kv::race {

class TimeFileBlocks;

// The key of a run from its parts, in a buffer of its own: the card builds one for every past run
// of every runner. Every part is cut or padded to its width, so the positions hold whatever the
// parts are.
class TimeIndexKey {
public:
    static constexpr std::size_t kLength = 28;

    TimeIndexKey(std::string_view raceKey, int distance, int trackCode, int going, std::string_view timeText,
                 std::string_view timeBehind, int arrivalOrder, int finalPlace);

    [[nodiscard]] std::string_view view() const { return {m_text.data(), m_text.size()}; }

private:
    std::array<char, kLength> m_text{};
};

// The same key as a text.
[[nodiscard]] std::string MakeTimeIndexKey(std::string_view raceKey, int distance, int trackCode, int going,
                                           std::string_view timeText, std::string_view timeBehind,
                                           int arrivalOrder, int finalPlace);

// The day's track variant as the variant file holds it (0 = none, which counts as the neutral
// 1000), asked for by its search text: the surface letter ("T" or "D") + key positions 5-10. Only
// asked when the run can be rated. A plain reference to the caller's function, which must outlive
// the call: no std::function on the path every past run of a card takes.
class TrackVariantLookup {
public:
    template <typename Function>
    TrackVariantLookup(const Function &function) // not explicit: callers pass their lambda as it is
        : m_function(&function), m_call([](const void *f, std::string_view search) {
              return (*static_cast<const Function *>(f))(search);
          })
    {
    }

    int operator()(std::string_view search) const { return m_call(m_function, search); }

private:
    const void *m_function;
    int (*m_call)(const void *function, std::string_view search);
};

// The index of a flat run (track code below 50). -1 when the run cannot be rated: no time, not a
// flat track, no standard for its course and distance. Never below 0 otherwise.
[[nodiscard]] float FlatTimeIndexWith(std::string_view key, const TrackVariantLookup &variant);

// The same for a jump run (track code above 50); its variant is searched as dirt only on the
// turf-to-dirt course (52).
[[nodiscard]] float JumpTimeIndexWith(std::string_view key, const TrackVariantLookup &variant);

// The same with one variant for every day.
[[nodiscard]] inline float FlatTimeIndexForVariant(std::string_view key, int variant)
{
    return FlatTimeIndexWith(key, [variant](std::string_view) { return variant; });
}
[[nodiscard]] inline float JumpTimeIndexForVariant(std::string_view key, int variant)
{
    return JumpTimeIndexWith(key, [variant](std::string_view) { return variant; });
}

// The track variant of one racing day, racecourse and surface from line 1 of the year's variant
// file: a run of 11-character entries, surface "T" or "D", mmdd, racecourse code, and the variant
// (1000 = none). `search` is the surface letter + mmdd + racecourse code. 0 when there is no such
// entry or its variant is not a number.
[[nodiscard]] int TrackVariantFromLine(std::string_view line, std::string_view search);
// The same from the line's block index.
[[nodiscard]] int TrackVariantFromBlocks(const TimeFileBlocks &blocks, std::string_view search);

} // namespace kv::race
