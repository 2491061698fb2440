#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "race/prizemoney.h"
#include "records/jv_hr.h"
#include "records/jv_o1.h"
#include "records/jv_o2.h"
#include "records/jv_o3.h"
#include "records/jv_o4.h"
#include "records/jv_o5.h"
#include "records/jv_o6.h"
#include "records/jv_rc.h"
#include "records/jv_um.h"
#include "records/recordreaders.h"

namespace kv {
class Notifier;
}


namespace kv::race {

inline constexpr int kMaxCardRunners = 50;

// Finish counts of one runner's past runs. Every row holds six counters: 1st, 2nd, 3rd, 4th, 5th,
// and 6th or lower.
struct RunnerFinishCounts {
    static constexpr int kAll = 0;             // all counted runs
    static constexpr int kJraCourses = 6;      // runs at racecourses 01 to 10
    static constexpr int kTurfStraight = 12;   // then right-handed 18, left-handed 24
    static constexpr int kDirtStraight = 30;   // then right-handed 36, left-handed 42
    static constexpr int kJump = 48;
    static constexpr int kTurfGoing = 54;      // four rows, going 1 to 4
    static constexpr int kDirtGoing = 78;
    static constexpr int kJumpGoing = 102;
    static constexpr int kTurfDistance = 126;  // up to 1600 m, 1601-2200 m, over 2200 m
    static constexpr int kDirtDistance = 144;
    static constexpr int kRunningStyle = 162;  // runs with running style 1 to 4, not by finish
    static constexpr int kCount = 166;

    std::array<std::int32_t, kCount> counters{};

    friend bool operator==(const RunnerFinishCounts &, const RunnerFinishCounts &) = default;
};

// The one race the main window keeps in memory for the race card: the race, its runners with
// their horse records and past runs, the course record, odds and payouts, the real-time changes
// applied, and per-runner counters and prize money. Slot i of every per-runner array belongs to
// runner i in card order. A missing record is an empty slot.
struct CurrentRace {
    std::unique_ptr<records::JV_RA> race;
    std::array<std::unique_ptr<records::JV_SE>, kMaxCardRunners> runners;
    std::array<std::unique_ptr<records::JV_UM>, kMaxCardRunners> horses;
    // Past runs before the race date, newest first; an empty list for a horse without runs.
    std::array<std::optional<records::HistoryList>, kMaxCardRunners> histories;
    std::unique_ptr<records::JV_RC> courseRecord;   // kept even when it did not parse
    std::unique_ptr<records::JV_O1> odds1;
    std::unique_ptr<records::JV_O2> odds2;
    std::unique_ptr<records::JV_O3> odds3;
    std::unique_ptr<records::JV_O4> odds4;
    std::unique_ptr<records::JV_O5> odds5;
    std::unique_ptr<records::JV_O6> odds6;
    std::unique_ptr<records::JV_HR> payouts;
    // The empty past run screens show beyond a runner's history; owned by the main window.
    const records::JV_KRS *emptyRun = nullptr;

    std::array<RunnerFinishCounts, kMaxCardRunners> finishCounts{};
    std::array<EarnedPrize, kMaxCardRunners> earnedPrize{};

    CurrentRace();
    ~CurrentRace();
    CurrentRace(const CurrentRace &) = delete;
    CurrentRace &operator=(const CurrentRace &) = delete;
};

// Whether the race can be shown as a race card: a race of division "T" or "1" to "7" with at most
// 50 runners. Each refusal is told through `notifier` when one is given.
[[nodiscard]] bool CanShowRaceCard(const records::JV_RA *race, kv::Notifier *notifier);

// Loads `race` and the runners of `runners` (card order, at most 50 taken) into `cache`, which the
// caller has emptied with FreeCurrentRace. The cache takes the race and every runner it stores
// (their places in `runners` are left empty); `pumpEvents`, when given, runs once per runner while
// the counters are filled. Missing or extra horse records and damaged past runs are told through
// `notifier` and give false; what was stored until then stays for FreeCurrentRace.
[[nodiscard]] bool LoadCurrentRace(CurrentRace &cache, std::unique_ptr<records::JV_RA> race,
                                   records::RaceHorseList &runners,
                                   const records::RecordReaders &readers, kv::Notifier &notifier,
                                   const std::function<void()> &pumpEvents = {});

// Drops every record of the cache. The empty run, the counters and the prize blocks stay.
void FreeCurrentRace(CurrentRace &cache);

// Replaces lists[index] by the past runs of `lines` (KRS lines of one horse), newest first, fully
// parsed. The lines are sorted in place by race key.
void MakeHistoryList(std::span<std::optional<records::HistoryList>> lists, std::size_t index,
                     std::vector<std::string> &lines);
// The same from views of the lines (which need to live only during the call).
void MakeHistoryList(std::span<std::optional<records::HistoryList>> lists, std::size_t index,
                     std::vector<std::string_view> &lines);

// Gives runners 0 to count - 1 their past runs dated before raceDate (yyyymmdd, or a race key),
// newest first, fully parsed; a horse without such runs gets an empty list. `horseIds` are the
// runners' horse ids, sorted by the call. False when a past-run line has not the KRS length or
// belongs to none of the runners; the lists made until then stay.
[[nodiscard]] bool LoadRunnerHistories(std::span<const std::unique_ptr<records::JV_SE>> runners, int count,
                                       std::string_view raceDate, const records::RecordReaders &readers,
                                       records::StringList &horseIds,
                                       std::span<std::optional<records::HistoryList>> histories);

// The same from the runners' KRS lines already read, grouped by horse (as ReadHistoryViewsOfHorses
// gives them); the lines need to live only during the call.
[[nodiscard]] bool TakeRunnerHistories(std::span<const std::unique_ptr<records::JV_SE>> runners, int count,
                                       std::string_view raceDate, std::span<const std::string_view> lines,
                                       std::span<std::optional<records::HistoryList>> histories);

// Fills `counts` from the past runs of one runner.
void FillRunnerFinishCounts(const records::HistoryList &history, RunnerFinishCounts &counts);

} // namespace kv::race
