/*
 * Builds race, runner and payout lines with known values, so that tests can state exact cells and
 * counts. AddRace turns one race and a table of runners into record lines; AddTestRaces calls it
 * for the two standard races, adds the payout and writes the tree. Tests that call AddRace
 * themselves must write the tree before they search.
 */
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/text/cp932.h"
#include "support/fixturetree.h"
#include "support/racelines.h"

// Two races of one day for the race result list's tests: a 1500 m turf race with four runners
// (the last one's line not final) and its win payout, and a dirt race whose results are not final.
namespace kv::lists::testing {

using kv::testsupport::FixtureTree;
using kv::text::sj;

inline constexpr const char *kRace = "2024100605040511";   // Tokyo, race 11, 1500 m turf
inline constexpr const char *kDirt = "2024100605040503";   // Tokyo, race 3, not final ("2")

// Times are digits of minute, seconds and tenths ("1299" is 1:29.9), lastThreeF is in tenths of a
// second (338 is 33.8). A body weight of 999 is shown as unknown. A null division takes that of
// the race.
struct Runner {
    int number;
    int place;
    const char *time;
    int lastThreeF;
    int bodyWeight;
    const char *change;
    const char *division;
};

// A headCount of 0 registers as many horses as there are runner lines; another value makes a race
// that has more starters than lines.
inline void AddRace(FixtureTree &tree, const char *key, const char *division, int distance, int track,
             const std::vector<Runner> &runners, int headCount = 0)
{
    auto ra = kv::testsupport::RaceBuilder(key, division);
    ra.set("raceName", sj("テスト特別")).set("trackCode", track).set("distance", distance)
        .set("registeredCount", headCount ? headCount : static_cast<long long>(runners.size())).set("condition", 999, 4).set("turfGoing", 1)
        .set("dirtGoing", 3).set("raceTypeCode", 13);
    // 1500 m: a short first lap of 100 m.
    const int laps[] = {70, 110, 115, 120, 121, 119, 118, 117};
    // Laps are three-digit tenths, so 70 becomes "070". Eight laps fit 1500 m: 100 m and seven
    // times 200 m. Every race gets them, whatever its distance.
    for (std::size_t i = 0; i < 8; ++i)
        ra.set("lapTime", std::to_string(laps[i]).insert(0, laps[i] < 100 ? "0" : ""), i);
    ASSERT_TRUE(ra.ok()) << ra.error();
    tree.add(ra.localLine());
    for (const Runner &u : runners) {
        char id[16];
        // The id follows from the horse number: number 2 is "2021100002", in every race.
        std::snprintf(id, sizeof id, "20211000%02d", u.number);
        auto se = kv::testsupport::RunnerBuilder(key, id, u.number, u.division ? u.division : division);
        se.set("horseName", sj("テストホース") + std::to_string(u.number)).set("sexCode", 1)
            .set("finalPlace", u.place).set("arrivalOrder", u.place).set("timeText", u.time)
            .set("lastThreeFText", std::to_string(u.lastThreeF)).set("bodyWeight", u.bodyWeight)
            .set("weightChangeText", u.change).set("jockeyShortName", sj("騎手")).set("jockeyCode", "01126")
            .set("trainerShortName", sj("調教")).set("trainerCode", "01001").set("affiliationCode", 1)
            .set("weightCarried", "570").set("winOddsText", "0123").set("popularity", u.number)
            .set("bracket", u.number).set("cornerPosition", u.number, 2).set("cornerPosition", u.place, 3);
        ASSERT_TRUE(se.ok()) << se.error();
        tree.add(se.localLine());
    }
}

inline void AddTestRaces(FixtureTree &tree)
{
    AddRace(tree, kRace, "7", 1500, 11,
            {{1, 2, "1301", 345, 480, "+004", nullptr},
             {2, 1, "1299", 338, 502, "-012", nullptr},
             {3, 3, "1301", 360, 999, "    ", nullptr},
             {4, 4, "1411", 400, 470, "+120", "2"}});
    AddRace(tree, kDirt, "2", 1200, 23, {{1, 1, "1123", 360, 480, "+000", nullptr}});
    auto hr = kv::testsupport::RaceKeyedBuilder("HR", kRace, "7");
    // Combination 2 is the number of the winner. Only this one payout is set, so the other bet
    // types stay empty.
    hr.set("payout.combination[0]", 2, 0).set("payout.amount", 350, 0);
    tree.add(hr.localLine());
    tree.write();
}

} // namespace kv::lists::testing
