#pragma once

#include <array>
#include <string>
#include <vector>

#include "replay/coursesetup.h"
#include "replay/qelsettings.h"
#include "replay/randomsource.h"
#include "replay/replayfile.h"

// A race as the viewer plays it: the replay file (or a demo race) turned into the start values
// of its runners. Positions are gaps behind a reference point in tenths of a second (1.6 to a
// length; one unit is 1.2004801920768307861 metres of track and 60.024 screen pixels).
namespace kv::replay {

inline constexpr int kMaxRunners = 18;
// Metres of track per gap unit.
inline constexpr double kMetresPerGap = 1.2004801920768307861;

// One runner (18 records, in runner-line order).
struct TRunnerState {
    // The 84-byte replay layout (simulation lines are rebuilt into it, 111-byte lines kept).
    std::string Line;
    int GaitFrame = 0;          // 0..7
    double Gap = 999.0;         // behind the leader at the 600-metre point; 9999 when not running
    double GapRate = 0.0;       // change of Gap per metre of the reference point
    double MetresToGo = 600.0;
    double FinishGap = 0.0;     // behind the winner at the post
    std::array<bool, 12> SegmentDone{};  // one per 50-metre segment of the last 600 m
    bool NotRunning = false;
    bool Named = false;         // the commentary has named it
    bool Selected = false;      // marked in the replay file (position 71)
    bool Flag1 = false, Flag2 = false;   // the commentary's
    int Lane = 0;               // 0 next to the rail
    int GapPixels = 0;
};

enum class QelRunKind { Replay, Simulation, Demo };

struct QelRace {
    QelRunKind kind = QelRunKind::Demo;
    bool closeRequested = false;     // the file was refused: the window closes at once
    bool exColours = false;          // "ケルバEX" colours
    std::string creatorLine;
    std::string raceLine;
    int runnerCount = 0;             // records in use, 1..18
    bool simulationMode = true;
    CourseSetup course;
    std::array<TRunnerState, kMaxRunners> runners{};
    std::array<int, kMaxRunners> runningOrder{};   // by Gap, the leader first
    std::array<int, kMaxRunners> finalOrder{};     // by final place
    std::array<int, kMaxRunners> drawOrder{};      // 0, 1, 2, ...
    int favourite = -1;              // the runner with popularity 1
    int leaderIndex = 0;
    int subjectIndex = 0;
    std::string caption;                   // CP932
    std::vector<std::string> focusItems;   // "自動" then one per runner, CP932
    int focusIndex = 0;
};

// Builds the race from the replay file: an accepted file is played as a replay (mode "0") or a
// simulation; a missing or refused file gives a demo race picked with the random source (refused:
// with closeRequested). `random` is drawn in the order the start-up draws: demo choice and
// numbers, gait frames, positions (simulation), the straight entry.
[[nodiscard]] QelRace LoadQelRace(const ReplayFile &file, const QelSettings &settings, RandomSource &random);

// The runner's line rebuilt from a simulation line with the values drawn for it, as the replay
// layout (83 bytes, the silks code at 72-83). Exposed for the tests of the draw.
struct DrawnPlaces {
    int rankA = 0, rankB = 0, rankC = 0;
    int gapA = 0, gapC = 0;      // A - smallest A, C - smallest C
};
[[nodiscard]] std::string RebuildSimulationLine(const std::string &line, bool running, const DrawnPlaces &p);

// A value drawn from a range as the start-up draws it: low + draw % (high - low), or low when the
// two bounds are equal.
[[nodiscard]] int DrawFromRange(int low, int high, RandomSource &random);

// The finish gap added by a margin code (positions 52-54), in gap units: its first character (a
// digit n: n lengths of 1.6; "A" 0.16; "H" 0.08; "K" 0.32; "Z" ten lengths, 16; "T" the time
// between the two runners; any other 0) and its fraction ("12" half a length, "34" three
// quarters; any other nothing).
[[nodiscard]] double MarginGap(std::string_view margin, double timeBehindPrevious);

} // namespace kv::replay
