/*
 * Builds race, runner and payout record lines for tests through the record builders, so that a
 * test names just the values it cares about. The race key goes into the lines of all three kinds;
 * a world whose runners and payouts belong to one race has to pass the same key to each function.
 */
#pragma once

#include <array>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/text/cp932.h"
#include "support/racelines.h"

// The lines of the course analysis's races: a Tokyo race with its runners and payouts.
namespace kv::testsupport::course {

using kv::text::sj;

inline const char *kKey = "2024060105030411";

struct Runner {
    int number;
    int place;
    int popularity;
    const char *odds;
    int l3f;
    const char *diff;
    int abnormal = 0;
    const char *time = "1345";
};

inline std::string RaceLine(const std::string &key, int track, int distance, int runners,
                     std::initializer_list<const char *> laps = {"123", "110", "115", "120", "118", "117", "116", "119"},
                     const char *division = "7")
{
    auto b = kv::testsupport::RaceBuilder(key, division);
    b.set("trackCode", track).set("distance", distance).set("registeredCount", runners).set("turfGoing", 1)
        .set("dirtGoing", 2).set("condition", 5, 4).set("raceTypeCode", 13).set("shortName3", sj("　　　"))
        .set("courseDivision", "A ");
    // The default holds eight laps, one per 200 m of a 1600 m race. It does not follow the
    // distance argument, so a test that reads laps at another distance passes its own list.
    std::size_t n = 0;
    for (const char *lap : laps)
        b.set("lapTime", lap, n++);
    return b.localLine();
}

inline std::string RunnerLine(const std::string &raceKey, const Runner &r)
{
    // Adding 10000 pads the number to five digits: runner 1 gives 10001 and so the id 2020010001,
    // which a window test expects as the marked horse.
    const std::string id = "20200" + std::to_string(10000 + r.number).substr(0, 5);
    auto b = kv::testsupport::RunnerBuilder(raceKey, id, r.number, "7");
    // Integer division pairs the numbers into brackets: 1 and 2 give 1, 3 gives 2. Runner 1 gets
    // jockey code 01001, equal to the fixed trainer code, so the code alone does not tell the two
    // apart.
    b.set("bracket", (r.number + 1) / 2).set("horseName", sj("コースホース")).set("sexCode", 2)
        .set("finalPlace", r.place).set("arrivalOrder", r.place).set("popularity", r.popularity)
        .set("winOddsText", r.odds).set("lastThreeFText", r.l3f).set("timeDiffText", r.diff)
        .set("abnormalCode", r.abnormal).set("timeText", r.time).set("jockeyCode", "0" + std::to_string(1000 + r.number))
        .set("jockeyShortName", sj("騎手") + std::to_string(r.number)).set("trainerCode", "01001")
        .set("trainerShortName", sj("調教師")).set("weightCarried", "550").set("runningStyle", r.number % 4 + 1)
        .set("cornerPosition", r.number, 2).set("cornerPosition", r.number, 3);
    return b.localLine();
}

// Payout entries as (entry index, horse number, yen).
inline std::string PayoutLine(const std::string &raceKey, std::initializer_list<std::array<int, 3>> entries)
{
    auto b = kv::testsupport::RaceKeyedBuilder("HR", raceKey, "2");
    for (const auto &[index, horse, amount] : entries) {
        b.set("payout.amount", amount, static_cast<std::size_t>(index));
        b.set("payout.combination[0]", horse, static_cast<std::size_t>(index));
    }
    return b.localLine();
}

inline std::vector<Runner> ThreeRunners()
{
    // The winner's odds text 0035 matches the win payout of 350 yen that the window tests add for
    // horse 1; change them together.
    return {{1, 1, 2, "0035", 335, "-003"}, {2, 2, 1, "0021", 340, "+003"}, {3, 3, 3, "0150", 345, "+120"}};
}

} // namespace kv::testsupport::course
