#pragma once

#include <cstddef>
#include <string_view>

// The layout of the replay file qel.dat as Qel reads it: Shift-JIS lines ended by CR LF, left in the ex-temp
// folder by Kelvaro2. Line 1 names the creator, line 2 is the race line, then one runner line per
// runner in horse-number order. Positions below are 0-based byte offsets and widths.
namespace kv::replay {

inline constexpr std::string_view kReplayFileName = "qel.dat";

// A field of a fixed-layout line.
struct FieldSpan {
    std::size_t offset;
    std::size_t width;
};

// ---- Line 2: the race ---------------------------------------------------------------------------
inline constexpr std::size_t kRaceLineLength = 144;
namespace race_line {
inline constexpr FieldSpan kRaceKey{0, 16};
inline constexpr FieldSpan kTitle{16, 40};       // edition, name and grade mark, blank-padded
inline constexpr FieldSpan kWeightRule{56, 1};
inline constexpr FieldSpan kDistance{57, 4};     // metres; blank- or zero-padded
inline constexpr FieldSpan kTrackCode{61, 2};
inline constexpr FieldSpan kRunnerCount{63, 2};
inline constexpr FieldSpan kGoing{65, 1};
inline constexpr FieldSpan kWeather{66, 1};
inline constexpr FieldSpan kLaps{67, 75};        // 25 lap times of 3 digits (tenths of a second)
inline constexpr std::size_t kLapCount = 25;
inline constexpr FieldSpan kClassDigit{142, 1};  // colour row of the number cloths
inline constexpr FieldSpan kMode{143, 1};        // kReplayMode or kSimulationMode
} // namespace race_line
inline constexpr char kReplayMode = '0';        // the replay of a result
inline constexpr char kSimulationMode = '1';    // the race card's simulation

// ---- Runner lines ------------------------------------------------------------------------------
inline constexpr std::size_t kReplayRunnerLength = 84;
inline constexpr std::size_t kSimulationRunnerLength = 72;
// Lines of this length carry a silks text; Kelvaro2 never writes them.
inline constexpr std::size_t kSilksTextRunnerLength = 111;

// The first 35 bytes, the same in both layouts.
namespace runner_head {
inline constexpr FieldSpan kHorseNumber{0, 2};
inline constexpr FieldSpan kBracket{2, 1};
inline constexpr FieldSpan kHorseName{3, 18};
inline constexpr FieldSpan kSex{21, 1};
inline constexpr FieldSpan kWeightCarried{22, 3};
inline constexpr FieldSpan kBlinkers{25, 1};
inline constexpr FieldSpan kJockey{26, 8};
inline constexpr FieldSpan kApprentice{34, 1};
} // namespace runner_head

namespace replay_runner {
inline constexpr FieldSpan kAbnormal{35, 1};
inline constexpr FieldSpan kCorners{36, 8};       // places at corners 1-4, two digits each
inline constexpr FieldSpan kLastThreeF{44, 3};
inline constexpr FieldSpan kTime{47, 4};
inline constexpr FieldSpan kMargin{51, 3};
inline constexpr FieldSpan kArrivalOrder{54, 2};
inline constexpr FieldSpan kFinalPlace{56, 2};
inline constexpr FieldSpan kPopularity{58, 2};
inline constexpr FieldSpan kWinOdds{60, 4};
inline constexpr FieldSpan kAge{64, 2};
inline constexpr FieldSpan kCoatColour{66, 2};
inline constexpr FieldSpan kHorseMark{68, 2};
inline constexpr FieldSpan kSilksCode{72, 12};    // after "0,"
} // namespace replay_runner

namespace simulation_runner {
inline constexpr FieldSpan kScratched{35, 1};
inline constexpr FieldSpan kRanges{36, 12};       // six bounds of two digits
inline constexpr FieldSpan kPopularity{48, 2};
inline constexpr FieldSpan kAge{50, 2};
inline constexpr FieldSpan kCoatColour{52, 2};
inline constexpr FieldSpan kHorseMark{54, 2};
inline constexpr FieldSpan kSilksCode{56, 12};
inline constexpr FieldSpan kWinOdds{68, 4};
} // namespace simulation_runner

// The field's bytes; empty or short when the line is shorter.
[[nodiscard]] std::string_view FieldOf(std::string_view line, FieldSpan field);

} // namespace kv::replay
