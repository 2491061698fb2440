#include "race/racepace.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "records/jv_ra.h"
#include "records/jv_se.h"

namespace {

using kv::race::HalfTimes;
using kv::race::HalfTimesFromLaps;
using kv::race::PaceClassForDelta;
using kv::race::PaceClassOfHalves;
using kv::race::PaceRecord;
using kv::race::PaceRunner;

TEST(HalfTimes, SplitsTheHalfWayLap)
{
    const std::vector<int> thousand = {120, 105, 110, 115, 120};
    HalfTimes h = HalfTimesFromLaps(1000, thousand);
    EXPECT_EQ(h.first, 280);
    EXPECT_EQ(h.second, 290);

    // At 1300 m the fourth lap splits 3/4 to 1/4 in truncated hundredths: 921 + 307, not 1230.
    const std::vector<int> l1300 = {70, 110, 115, 123, 120, 118, 121};
    h = HalfTimesFromLaps(1300, l1300);
    EXPECT_EQ(h.first, (700 + 1100 + 1150 + 921) / 10);
    EXPECT_EQ(h.second, (307 + 1200 + 1180 + 1210) / 10);

    // 1150 m: 1/8 and 7/8 of the fourth lap.
    const std::vector<int> l1150 = {95, 110, 115, 121, 120, 125};
    h = HalfTimesFromLaps(1150, l1150);
    EXPECT_EQ(h.first, (950 + 1100 + 1150 + 151) / 10);
    EXPECT_EQ(h.second, (151 * 7 + 1200 + 1250) / 10);

    // 1500 m: 1/4 of the fifth lap to the first half, 3/4 to the second.
    const std::vector<int> l1500 = {70, 110, 115, 120, 123, 120, 118, 121};
    h = HalfTimesFromLaps(1500, l1500);
    EXPECT_EQ(h.first, (700 + 1100 + 1150 + 1200 + 307) / 10);
    EXPECT_EQ(h.second, (921 + 1200 + 1180 + 1210) / 10);

    // Whole laps only at 1600 m and 3600 m.
    const std::vector<int> mile = {125, 110, 115, 120, 118, 119, 117, 121};
    h = HalfTimesFromLaps(1600, mile);
    EXPECT_EQ(h.first, 470);
    EXPECT_EQ(h.second, 475);
    std::vector<int> stayers(18, 120);
    stayers[9] = 130;
    h = HalfTimesFromLaps(3600, stayers);
    EXPECT_EQ(h.first, 1080);
    EXPECT_EQ(h.second, 1090);
}

TEST(HalfTimes, NoRuleOrMissingLaps)
{
    const std::vector<int> laps(25, 120);
    HalfTimes h = HalfTimesFromLaps(3400, laps);
    EXPECT_EQ(h.first, 0);
    EXPECT_EQ(h.second, 0);
    h = HalfTimesFromLaps(2000, std::vector<int>{120, 120, 120});  // laps missing count as 0
    EXPECT_EQ(h.first, 360);
    EXPECT_EQ(h.second, 0);
}

TEST(PaceClass, BandEdgesBelongToTheMiddle)
{
    struct Case {
        float delta;
        char expected;
    };
    const Case cases[] = {
        {-5.26f, '0'}, {-5.25f, '1'}, {-3.76f, '1'}, {-3.75f, '2'}, {-2.26f, '2'}, {-2.25f, '3'},
        {-0.76f, '3'}, {-0.75f, '4'}, {0.0f, '4'},   {0.75f, '4'},  {0.76f, '5'},  {2.25f, '5'},
        {2.26f, '6'},  {3.75f, '6'},  {3.76f, '7'},  {5.25f, '7'},  {5.26f, '8'},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PaceClassForDelta(c.delta), c.expected) << c.delta;
}

TEST(PaceClass, FromTheHalvesInSinglePrecision)
{
    // 280 / 290 x 100 = 96.55173 against 97.30639: d = -0.75466, just outside the middle band.
    EXPECT_EQ(PaceClassOfHalves({280, 290}, 1000, 17), '3');
    EXPECT_EQ(PaceClassOfHalves({600, 600}, 2000, 11), '4');
    // Halves that land on a band edge against the 2000 m turf standard (100.0): the ratio is
    // rounded to single precision once, so 403 / 400 is 100.75 exactly and stays in the middle
    // band (a float quotient times 100 would come out at 100.750008 and fall into "5").
    EXPECT_EQ(PaceClassOfHalves({403, 400}, 2000, 11), '4');
    EXPECT_EQ(PaceClassOfHalves({397, 400}, 2000, 11), '4');
    EXPECT_EQ(PaceClassOfHalves({391, 400}, 2000, 11), '3');
    EXPECT_EQ(PaceClassOfHalves({409, 400}, 2000, 11), '5');
    EXPECT_EQ(PaceClassOfHalves({600, 600}, 2000, 24), ' ');  // no dirt standard at 2000 m
    EXPECT_EQ(PaceClassOfHalves({600, 600}, 1900, 24), ' ');
    EXPECT_EQ(PaceClassOfHalves({600, 600}, 1300, 17), ' ');  // no turf standard at 1300 m
    EXPECT_EQ(PaceClassOfHalves({0, 600}, 2000, 11), ' ');
    EXPECT_EQ(PaceClassOfHalves({600, 0}, 2000, 11), ' ');
    // A fast first half on dirt 1200 m (standard 92.87598): 330/370 gives 89.189 -> d = -3.69.
    EXPECT_EQ(PaceClassOfHalves({330, 370}, 1200, 24), '2');
    EXPECT_EQ(PaceClassOfHalves({380, 340}, 1200, 24), '8');
}

TEST(PaceRecord, BestAndSecondLastThreeFurlongs)
{
    struct Case {
        const char *what;
        std::vector<PaceRunner> runners;
        const char *expected;
    };
    const Case cases[] = {
        {"equal times fill both places", {{351, ""}, {345, ""}, {345, ""}}, "4345345"},
        {"one runner", {{352, ""}}, "4352   "},
        {"no runner with a time", {{0, ""}, {0, ""}}, "4      "},
        {"nobody", {}, "4      "},
        {"a T margin at 33.8 is left out", {{338, "T  "}, {350, ""}, {355, ""}}, "4350355"},
        {"a T margin at 34.1 counts", {{341, "T  "}, {350, ""}}, "4341350"},
        {"a T margin at exactly 34.0 is left out", {{340, "T  "}, {350, ""}}, "4350   "},
        {"999 is no time", {{999, ""}, {360, ""}}, "4360   "},
        // A time below 10 s still takes its place but is written as blanks.
        {"below 10 s is written blank", {{95, ""}, {360, ""}}, "4   360"},
        {"second kept when a slower one comes", {{340, ""}, {350, ""}, {360, ""}}, "4340350"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PaceRecord('4', c.runners), c.expected) << c.what;
    EXPECT_EQ(PaceRecord(' ', std::vector<PaceRunner>{{345, ""}}), " 345   ");
}

// One meeting block: "*" + mmdd + racecourse + twelve pace records.
std::string Block(const char *mmdd, const char *course)
{
    std::string b = std::string("*") + mmdd + course;
    for (int r = 1; r <= 12; ++r)
        b += std::to_string(r % 9) + std::to_string(330 + r) + std::to_string(340 + r);
    return b;
}

TEST(PaceRecordFromPaceLine, FindsTheMeetingAndTheRace)
{
    std::string line = Block("0105", "06") + Block("0105", "08") + Block("0106", "06");
    ASSERT_EQ(line.size(), 3u * 91);
    EXPECT_EQ(kv::race::PaceRecordFromPaceLine(line, "2020010506010101"), "1331341");
    EXPECT_EQ(kv::race::PaceRecordFromPaceLine(line, "2020010508010112"), "3342352");  // characters 78-84
    EXPECT_EQ(kv::race::PaceRecordFromPaceLine(line, "2020010606010205"), "5335345");
    EXPECT_EQ(kv::race::PaceRecordFromPaceLine(line, "2020010709010101"), "");         // no such meeting
    EXPECT_EQ(kv::race::PaceRecordFromPaceLine(line, "2020010506010113"), "");         // beyond the block
    EXPECT_EQ(kv::race::PaceRecordFromPaceLine(line, "20200105060101  "), "");
    EXPECT_EQ(kv::race::PaceRecordFromPaceLine("", "2020010506010101"), "");
    // A block cut short gives what is left of it.
    EXPECT_EQ(kv::race::PaceRecordFromPaceLine(Block("0105", "06").substr(0, 7 + 7 * 11 + 4), "2020010506010112"),
              "3342");
}

std::unique_ptr<kv::records::JV_SE> Runner(const char *lastThreeF, const char *margin = "   ")
{
    auto se = std::make_unique<kv::records::JV_SE>();
    se->Valid = true;
    se->lastThreeFText = lastThreeF;
    se->marginCode[0] = margin;
    return se;
}

TEST(RacePaceText, FromTheRaceAndItsRunnerSlots)
{
    kv::records::JV_RA race;
    race.Valid = true;
    race.distance = 1000;
    race.trackCode = 10;
    const char *laps[] = {"120", "105", "110", "115", "120"};
    for (std::size_t i = 0; i < 5; ++i)
        race.lapTime[i] = laps[i];
    race.runnerCount = 6;
    kv::race::HalfTimes h = kv::race::RaceHalfTimes(race);
    EXPECT_EQ(h.first, 280);
    EXPECT_EQ(h.second, 290);

    // Fewer slots than runners, one of them empty: the list's end stops the walk.
    std::vector<std::unique_ptr<kv::records::JV_SE>> runners;
    runners.push_back(Runner("351"));
    runners.push_back(nullptr);
    runners.push_back(Runner("338", "T  "));
    runners.push_back(Runner("345"));
    EXPECT_EQ(kv::race::RacePaceText(race, runners), "3345351");

    // Entries beyond the runner count are not read.
    race.runnerCount = 2;
    EXPECT_EQ(kv::race::RacePaceText(race, runners), "3351   ");

    // No laps: the blank class, the times still filled.
    kv::records::JV_RA noLaps = race;
    noLaps.lapTime = {};
    noLaps.runnerCount = 4;
    const kv::records::JV_SE *plain[] = {runners[0].get(), nullptr, runners[3].get()};
    EXPECT_EQ(kv::race::RacePaceText(noLaps, plain), " 345351");
}

} // namespace
