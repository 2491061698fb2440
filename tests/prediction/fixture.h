#pragma once

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "prediction/pastruns.h"
#include "prediction/predictrace.h"

// A race built field by field, for the prediction tests: no lines, only the values the engine reads.
namespace kv::prediction::test {

struct RaceFixture {
    records::JV_RA race;
    std::vector<std::unique_ptr<records::JV_SE>> runners;
    std::vector<std::unique_ptr<records::JV_UM>> horses;
    std::array<std::optional<records::HistoryList>, 50> histories;
    records::JV_KRS emptyRun;
    TYosouArray yosou;
    BetSuggestion bets;
    JockeyTiers tiers;

    // A turf 1600 m race at Tokyo on 2015-06-13 for three-year-olds and up, condition 5 (class
    // level 1), with `count` runners without past runs, ridden by jockeys "10001", "10002", ...
    explicit RaceFixture(int count)
    {
        race.raceKey = "2015061305030411";
        race.courseCode = "05";
        race.year = 2015;
        race.month = 6;
        race.day = 13;
        race.trackCode = 11;
        race.distance = 1600;
        race.raceTypeCode = 13;
        race.condition[4] = 5;
        race.runnerCount = static_cast<std::uint16_t>(count);
        emptyRun.timeIndex = -1;
        emptyRun.paceClass = -1;
        for (int u = 0; u < count; ++u) {
            auto se = std::make_unique<records::JV_SE>();
            se->horseId = "20120000" + std::to_string(10 + u);
            se->jockeyCode = std::to_string(10001 + u);
            se->weightCarried = "560";
            se->horseNumber = static_cast<std::uint16_t>(u + 1);
            auto um = std::make_unique<records::JV_UM>();
            um->horseId = se->horseId;
            runners.push_back(std::move(se));
            horses.push_back(std::move(um));
        }
    }

    // Adds a past run (newest first, so add the latest first) and returns it for more settings.
    records::JV_KRS &addRun(int u, const std::string &raceKey, int arrival, int timeIndex)
    {
        auto run = std::make_unique<records::JV_KRS>();
        run->raceKey = raceKey;
        run->courseCode = raceKey.substr(8, 2);
        run->year = static_cast<std::uint16_t>(std::stoi(raceKey.substr(0, 4)));
        run->month = static_cast<std::uint8_t>(std::stoi(raceKey.substr(4, 2)));
        run->day = static_cast<std::uint8_t>(std::stoi(raceKey.substr(6, 2)));
        run->arrivalOrder = static_cast<std::uint8_t>(arrival);
        run->finalPlace = static_cast<std::uint8_t>(arrival);
        run->timeIndex = static_cast<std::int16_t>(timeIndex);
        run->paceClass = -1;
        run->trackCode = 11;
        run->distance = 1600;
        run->starterCount = 16;
        run->timeDiffText = "+005";
        if (!histories[u])
            histories[u].emplace();
        histories[u]->push_back(std::move(run));
        return *histories[u]->back();
    }

    // Rides runner u's jockey at `tier` (0-3) at the main racecourses; 4 takes it out of the lists.
    void setTier(int u, int tier)
    {
        std::vector<std::vector<std::string>> lists(4);
        if (tier < 4)
            lists[static_cast<std::size_t>(tier)].push_back(runners[static_cast<std::size_t>(u)]->jockeyCode);
        tiers.setLists(0, lists);
    }

    PredictionOptions options(const ScoringBranch *branch = nullptr) const
    {
        PredictionOptions o;
        o.tiers = &tiers;
        o.branch = branch;
        o.emptyRun = &emptyRun;
        return o;
    }

    bool predict(const ScoringBranch *branch = nullptr)
    {
        return PredictRace(race, runners, horses, histories, yosou, bets, false, options(branch));
    }
};

// A run of runner 0 at Tokyo over 1600 m of turf in a race for three-year-olds and up, at today's
// weight, with its condition, popularity and margin text.
inline records::JV_KRS &AddConditionRun(RaceFixture &f, const char *key, int finish, int popularity,
                                        const char *margin, int timeIndex, int condition)
{
    records::JV_KRS &run = f.addRun(0, key, finish, timeIndex);
    run.condition = static_cast<std::uint16_t>(condition);
    run.popularity = static_cast<std::uint8_t>(popularity);
    run.timeDiffText = margin;
    run.weightCarried = f.runners[0]->weightCarried;
    run.raceTypeCode = 13;
    return run;
}

// Runner u of the fixture through the phases before the scoring, as PredictRace runs them, and
// then `branch`. The field's best time index is taken over every runner of the fixture.
struct ScoredRunner {
    RaceConditions race;
    RunnerFeatures runner;
    BranchScores scores;
};

inline ScoredRunner ScoreRunner(RaceFixture &f, int u, const ScoringBranch &branch)
{
    ScoredRunner out;
    out.race = MakeRaceConditions(f.race);
    std::array<RunnerFeatures, 18> field;
    for (int v = 0; v < f.race.runnerCount; ++v) {
        RunnerFeatures &r = field[v];
        r.index = v;
        r.entry = f.runners[v].get();
        r.horse = f.horses[v].get();
        const records::HistoryList *history = f.histories[v] ? &*f.histories[v] : nullptr;
        ReadLatestRuns(r, history, f.emptyRun, f.race);
        TYosou y;
        y.firstCornerPct.fill(-1);
        y.fourthCornerPct.fill(-1);
        WriteRunningStyle(r, out.race, y);
        for (int k = 0; k < kFeatureRuns; ++k)
            out.race.fieldBestIndex = std::max(out.race.fieldBestIndex, r.timeIndex[k]);
    }
    RunnerFeatures &r = field[u];
    r.jockeyTier = f.tiers.Tier(f.race.courseCode, r.entry->jockeyCode);
    r.lastJockeyTier = f.tiers.Tier(f.race.courseCode, r.run[0]->jockeyCode);
    ScanRunner(r, f.histories[u] ? &*f.histories[u] : nullptr, out.race);
    out.runner = r;
    out.scores = branch.Score(out.race, out.runner);
    return out;
}

// Scores given per runner index, for the tests of the stages after the scoring.
class FixedScores final : public ScoringBranch {
public:
    std::array<BranchScores, 18> scores{};
    [[nodiscard]] BranchScores Score(const RaceConditions &, const RunnerFeatures &runner) const override
    {
        return scores[static_cast<std::size_t>(runner.index)];
    }
};

} // namespace kv::prediction::test
