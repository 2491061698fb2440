#pragma once

#include <array>
#include <cstdint>

#include "records/jv_krs.h"
#include "records/jv_se.h"
#include "records/jv_um.h"

namespace kv::prediction {

inline constexpr int kFeatureRuns = 5; // the latest five past runs, 0 the latest

// Finish tallies over a runner's whole past-run list: six buckets (1st .. 5th, 6th or lower).
struct FinishTallies {
    using Buckets = std::array<int, 6>;
    Buckets all{};
    Buckets jra{};                  // runs at racecourses 01 to 10
    std::array<Buckets, 2> turfByDirection{}; // right-handed, left-handed
    std::array<Buckets, 3> turfByDistance{};  // up to 1600 m, up to 2200 m, longer
    std::array<Buckets, 2> dirtByDirection{};
    std::array<Buckets, 3> dirtByDistance{};
};

// Runs, wins and the percentages of one category of runs; the percentages are 0 with no run.
struct RunRecord {
    int runs = 0;
    int wins = 0;
    float winRate = 0.0f;
    float top2Rate = 0.0f;
    float top3Rate = 0.0f;
};

// Everything the scoring rules read of one runner: its entry, its five latest runs and what was
// worked out from them and from its whole record. A missing run is the empty past run: its numbers
// read 0 (time index -1, class levels -1) and it lies on no surface.
struct RunnerFeatures {
    int index = 0; // runner index in race order
    const records::JV_SE *entry = nullptr; // may be null
    const records::JV_UM *horse = nullptr; // may be null
    std::array<const records::JV_KRS *, kFeatureRuns> run{}; // never null

    // Per run k.
    std::array<bool, kFeatureRuns> hasRun{};        // the run has a year
    std::array<int, kFeatureRuns> timeIndex{};      // -1 none
    std::array<int, kFeatureRuns> runPaceClass{};   // -1 none
    std::array<bool, kFeatureRuns> runPaceAdjusted{};
    std::array<bool, kFeatureRuns> runOffMainCourse{}; // not Tokyo, Nakayama, Kyoto or Hanshin
    std::array<int, kFeatureRuns> runSurface{};     // 0 turf, 1 dirt, 2 other; 0 for no run
    std::array<bool, kFeatureRuns> sameSurface{};   // false for no run
    std::array<int, kFeatureRuns> finish{};         // arrival order; -1 abroad without one
    std::array<int, kFeatureRuns> popularity{};
    std::array<int, kFeatureRuns> runClass{};       // -1 for no run
    std::array<int, kFeatureRuns> runGradeClass{};  // -1 for no run; 6 for a G1
    std::array<int, kFeatureRuns> margin{};         // tenths behind the winner; a winner's lead negative
    std::array<int, kFeatureRuns> distanceGap{};    // race distance minus run distance
    std::array<int, kFeatureRuns> runMeetingGroup{};
    std::array<int, kFeatureRuns> runCondition{};
    std::array<int, kFeatureRuns> runDistance{};
    std::array<int, kFeatureRuns> runLast3F{};      // tenths
    std::array<int, kFeatureRuns> runCourse{};      // racecourse code as a number
    std::array<int, kFeatureRuns> runWeight{};      // carried weight, tenths of a kilogram

    int latestRealRun = -1; // first run with a finish or a popularity, -1 none
    int age = 0;
    int restDays = 0;
    bool longRest = false;
    int campaignRuns = 1;
    int jockeyTier = 4;
    int lastJockeyTier = 4;
    int carriedWeight = 0;  // today's, tenths of a kilogram
    int styleClass = -1;    // as in the runner's TYosou
    int lateStyleClass = -1;

    FinishTallies tallies;
    RunRecord all;
    RunRecord turf;
    RunRecord dirt;
    RunRecord onSurface;    // turf or dirt as the race is run
    RunRecord jra;
};

} // namespace kv::prediction
