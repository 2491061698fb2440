#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "lists/resultrows.h"
#include "records/recordreaders.h"

namespace kv::records {
class JV_HR;
class JV_RA;
} // namespace kv::records

// The race-level test of the race result list's month search and of the prediction check.
namespace kv::lists {

// Where the prediction check's race test differs from the race result list's.
struct RaceTestRules {
    // The check's sex words of an entry line ("出走条件"): a line without any of 牡, 牝, ｾﾝ refuses
    // every race, and a race without a named sex restriction passes a line with them. In the list
    // a line without sex words tests no sex, and a line with them passes only restricted races.
    bool checkSexWords = false;
    // The list tests the lap-time, winner's-index, pace and trifecta-payout lines; the check
    // ignores them.
    bool timeLines = true;
    // A search tests the lines of the race alone before it reads the race's runners and payouts,
    // then the payout, winner's-index and pace lines with them: each stage leaves the other's
    // lines out.
    bool raceLines = true;
    bool runnerLines = true;
};

// The two stages of a search's race test.
[[nodiscard]] inline RaceTestRules RaceLinesOnly(RaceTestRules rules = {})
{
    rules.runnerLines = false;
    return rules;
}
[[nodiscard]] inline RaceTestRules RunnerLinesOnly(RaceTestRules rules = {})
{
    rules.raceLines = false;
    return rules;
}

// The prediction check's rules.
[[nodiscard]] inline RaceTestRules PredictionCheckRules() { return {true, false}; }

// Whether a race meets every race condition of the lines: race name, weekday, post time,
// meeting, distance and track, class, age and breed, weight rule, entry and sex restriction,
// runner count, going, payouts (none: `payout` null passes), lap time, the winner's index (from
// `timeIndex`; none rates no winner) and pace. A line is known
// by the first label word it holds anywhere; lines of other kinds pass. The date range and the
// racecourse slots are applied by the search before a race is read, not here. `rules` say where
// the prediction check tests differently.
[[nodiscard]] bool RaceMeetsConditions(const std::vector<std::string> &lines, const records::JV_RA &race,
                                       const records::JV_HR *payout, const records::RaceHorseList &runners,
                                       const TimeIndexFunction &timeIndex, const RaceTestRules &rules = {});

// Whether every distance line of the lines (known by its label as RaceMeetsConditions knows its
// lines) passes a race of this distance and track code: the part of the race test a search makes
// on the race's columns before it parses the race. The other lines pass here.
[[nodiscard]] bool DistanceLinesPass(const std::vector<std::string> &lines, int distance, int trackCode);

// The race conditions of a request with the label of each line found once, for a search that
// tests many races against the same lines: passes() is RaceMeetsConditions, distancePasses()
// DistanceLinesPass. The lines are copied; the object may be shared by several threads.
class RaceLines {
public:
    explicit RaceLines(const std::vector<std::string> &lines);
    ~RaceLines();
    [[nodiscard]] bool passes(const records::JV_RA &race, const records::JV_HR *payout,
                              const records::RaceHorseList &runners, const TimeIndexFunction &timeIndex,
                              const RaceTestRules &rules = {}) const;
    [[nodiscard]] bool distancePasses(int distance, int trackCode) const;

private:
    struct Line {
        std::string text;
        std::size_t label; // the line's label, by its place in the table of labels
    };
    std::vector<Line> m_lines; // lines of no label left out
};

// A distance line ("距離"): the distance in its range, the surface ticked and, for a track with a
// direction, that direction ticked.
[[nodiscard]] bool DistanceLinePasses(std::string_view line, int distance, int trackCode);

// An age line ("馬齢条件"): the race type's age slot ticked and its breed word present.
[[nodiscard]] bool AgeLinePasses(std::string_view line, int raceTypeCode);

// The runner-level test of the race result list: what the runner loop of the month search asks of
// each runner of a race that met the race conditions.
struct RunnerTest {
    const records::JV_RA &race;
    const records::RaceHorseList &runners;
    const RaceReference &reference;  // RaceReferenceOf(runners)
    std::string_view pace;           // RacePaceText of the race
    std::array<bool, 3> affiliations{true, true, true}; // 関東馬, 関西馬, 招待馬 allowed
    const TimeIndexFunction &timeIndex;
};

// Whether runners[r] meets every runner condition of the lines, tried in this order by the first
// label word a line holds: 馬名 (the label itself; prefix, suffix, part or whole name), 性別 (age
// range and sex), 調教師名, 騎手名, 負担重量 (range; in a handicap ﾄｯﾌﾟﾊﾝﾃﾞ and 最軽量 admit the top
// and the lightest weight), 枠番, 馬番, 着順, 人気, ブリンカー, 単勝ｵｯｽﾞ, 馬体重 (the label itself),
// 増減, コーナー, 走破タイム, 上がり３Ｆ, タイム差, 上がり差, 指数 (a line that begins with it: the
// winner's index line is a race condition only) and 東西. Lines of other kinds pass.
[[nodiscard]] bool RunnerMeetsConditions(const std::vector<std::string> &lines, const RunnerTest &test, std::size_t r);

// The runner conditions of a request with the kind of each line found once, for a search that
// tests many runners against the same lines.
class RunnerLines {
public:
    explicit RunnerLines(const std::vector<std::string> &lines);
    [[nodiscard]] bool passes(const RunnerTest &test, std::size_t r) const;
    // Whether some line tests the runner's own numbers (枠番, 馬番, 着順, 人気, 馬体重, 増減), which
    // mayPass reads straight from a runner's SE line as it lies in the file: false when one of
    // those lines refuses the runner, so a race none of whose lines may pass needs no parse.
    [[nodiscard]] bool screens() const;
    [[nodiscard]] bool mayPass(std::string_view seLine) const;

private:
    struct Line {
        std::string text;
        int kind;
        std::pair<int, int> ownRange; // the range of a line of the runner's own numbers
    };
    std::vector<Line> m_lines; // lines of no kind left out
};

} // namespace kv::lists
