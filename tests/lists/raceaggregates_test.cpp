/*
 * Checks the totals gathered over listed races and runs, and the tables made from them.
 * ResetAggregates has to come first, since it sets the best times to their starting mark;
 * AddToAggregates then adds one race with its runners and payouts, and BuildRaceAggregateTable
 * turns a tab of the totals into captions and cells. The Reaggregate tests go the longer way, from
 * row keys through the record readers to the same totals. Captions are CP932 and are converted to
 * UTF-8 for comparison.
 */
#include "lists/raceaggregates.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "lists/raceresultlistfixture.h"
#include "platform/system/linefile.h"
#include "platform/text/cp932.h"
#include "records/jv_hr.h"
#include "records/jv_ra.h"
#include "records/jv_se.h"
#include "records/recordcache.h"
#include "records/recordreaders.h"

namespace {

using kv::lists::RaceAggregates;
using kv::records::JV_HR;
using kv::records::JV_RA;
using kv::records::JV_SE;
using kv::records::TicketKind;
using kv::text::sj;

JV_RA Race(int distance, int track)
{
    JV_RA r;
    r.Valid = true;
    r.raceKey = "2024060105030411";
    r.courseCode = "05";
    r.year = 2024;
    r.month = 6;
    r.distance = static_cast<std::uint16_t>(distance);
    r.trackCode = static_cast<std::uint8_t>(track);
    r.condition[4] = 16;
    return r;
}

// The number also serves as bracket and popularity, so a runner with number 0 lacks all three. A
// place of 0 stands for no finish, and the time is in tenths of a second, 1200 being 2.00.0.
std::unique_ptr<JV_SE> Runner(int number, int place, int time)
{
    auto se = std::make_unique<JV_SE>();
    se->Valid = true;
    // The id begins with the year of birth: born in 2021 and run in 2024, the horse is three,
    // which is age[1] below, as the ages start at two.
    se->horseId = "2021104567";
    se->horseNumber = static_cast<std::uint16_t>(number);
    se->bracket = static_cast<std::uint8_t>(number);
    se->popularity = static_cast<std::uint8_t>(number);
    se->finalPlace = static_cast<std::uint8_t>(place);
    se->arrivalOrder = static_cast<std::uint8_t>(place);
    se->time = static_cast<std::int16_t>(time);
    se->weightCarried = "550";
    se->bodyWeight = 480;
    se->weightChangeText = "+004";
    // The first entry is 0 and is passed over, so the first corner taken is at position 5 and
    // counts in firstCorner[4].
    se->cornerPosition = {0, 5, 4, 3};
    return se;
}

// The caption and total of row i of a tab.
std::pair<std::string, int> Row(const RaceAggregates &a, int tab, std::size_t i)
{
    // at() throws for a row that does not exist, so a table that is too short fails the test
    // instead of reading past its end.
    const kv::lists::RaceAggregateTable t = kv::lists::BuildRaceAggregateTable(a, tab);
    return {kv::text::Cp932ToUtf8(t.rows.at(i).caption), t.rows.at(i).total};
}

TEST(RaceAggregates, RunnersByTable)
{
    RaceAggregates a;
    kv::lists::ResetAggregates(a);
    // 5999 tenths, or 9.59.9, means no best time yet; any real time below it replaces it.
    EXPECT_EQ(a.turfDistance[0].bestTime, 5999);
    JV_RA race = Race(3200, 11);
    kv::records::RaceHorseList runners;
    runners.push_back(Runner(1, 1, 1200));
    runners.push_back(Runner(2, 0, 0)); // scratched
    runners[1]->abnormalCode = 1;
    runners.push_back(Runner(3, 0, 0)); // did not finish
    runners[2]->abnormalCode = 4;
    runners.push_back(Runner(0, 5, 1210)); // no bracket, number or popularity
    runners[3]->bodyWeight = 550;
    runners[3]->weightChangeText = "+000";
    race.runnerCount = 4;
    JV_HR hr;
    hr.Valid = true;
    // A payout holds the horses, the amount in yen and the popularity. Entry 0 is a win and entry
    // 3 a place, both for number 1, the winner here.
    hr.payout[0] = {{1, 0, 0}, 480, 1};
    hr.payout[3] = {{1, 0, 0}, 150, 1};
    // The -1 takes the whole field, and 3 is the pace class that pace[3] is checked for below.
    kv::lists::AddToAggregates(a, race, runners, -1, &hr, 3, true);

    // The four counts are first, second, third and the rest. The winner is the 1; the horse that
    // did not finish and the fifth make the 2, and the scratched one is in none of them. The sums
    // are the winner's win and place returns.
    EXPECT_EQ(a.surface[0].counts, (std::array<int, 4>{1, 0, 0, 2}));
    EXPECT_EQ(a.surface[0].sums, (std::array<int, 2>{480, 150}));
    EXPECT_EQ(a.surface[1].total(), 3);
    // 3200 m counts in its band but keeps no best time.
    EXPECT_EQ(a.turfDistance[14].total(), 3);
    EXPECT_EQ(a.turfDistance[14].bestTime, 5999);
    // Numbers 1 and 3 are counted; the runner with number 0 falls in no bracket and no popularity,
    // though it counts in the tables above.
    EXPECT_EQ(a.bracket[0].total() + a.bracket[2].total(), 2);
    EXPECT_EQ(a.popularity[0].total() + a.popularity[2].total(), 2);
    EXPECT_EQ(a.runCount, 2.0);
    EXPECT_EQ(a.pace[3].total(), 3);
    EXPECT_EQ(a.firstCorner[4].total(), 3);
    EXPECT_EQ(a.weightCarried[7].total(), 3);
    EXPECT_EQ(a.age[1].total(), 3);
    // The runner of 550 kg is seven bands above those of 480 kg, one band for each 10 kg.
    EXPECT_EQ(a.bodyWeight[16].total(), 1);
    EXPECT_EQ(a.bodyWeight[9].total(), 2);
    // Row 1 is -20 kg and each row adds two, so no change is row 11 and +20 kg is row 21. Rows 0
    // and 21 are open-ended.
    EXPECT_EQ(a.weightChange[11].total(), 1);
    EXPECT_EQ(Row(a, 28, 11), (std::pair<std::string, int>{"± 0ｷﾛ", 1}));
    EXPECT_EQ(Row(a, 28, 0).first, "－21ｷﾛ～");
    EXPECT_EQ(Row(a, 28, 1).first, "－20ｷﾛ");
    EXPECT_EQ(Row(a, 28, 21).first, "＋20ｷﾛ～");
    EXPECT_EQ(a.bets[0].count, 1);
    // The sum is kept in tens of yen: a payout of 480 adds 48.0.
    EXPECT_EQ(a.bets[0].sum, 48.0);
    EXPECT_EQ(a.bets[1].bands[0], 1);

    // A 3600 m race keeps the best time of the band above 3200 m; a time of 0 never does.
    race.distance = 3600;
    // Without a payout record the bet totals stay as they were, so the win count below is still 1.
    kv::lists::AddToAggregates(a, race, runners, 0, nullptr, -1, false);
    EXPECT_EQ(a.turfDistance[15].bestTime, 1200);
    EXPECT_EQ(a.bets[0].count, 1);
    kv::lists::ResetAggregates(a);
    EXPECT_EQ(a.bodyWeight[16].total(), 0);
    EXPECT_EQ(a.turfDistance[15].bestTime, 5999);
}

TEST(RaceAggregates, PayoutBandsAndPopularity)
{
    RaceAggregates a;
    kv::lists::ResetAggregates(a);
    JV_RA race = Race(1600, 11);
    // With no runners the run tables stay empty, and the payouts alone are tested.
    kv::records::RaceHorseList none;
    JV_HR hr;
    hr.Valid = true;
    // Trifecta entries at 30..35: popularity 9, 10 and 4896; 1,000,000 yen in the top band.
    hr.payout[30] = {{1, 2, 3}, 9990, 9};
    hr.payout[31] = {{1, 2, 4}, 10000, 10};
    hr.payout[32] = {{1, 2, 5}, 1500000, 4896};
    hr.payout[0] = {{1, 0, 0}, 10000, 1}; // win: the open band
    kv::lists::AddToAggregates(a, race, none, -1, &hr, -1, true);
    const kv::lists::BetKindTotals &tri = a.bets[7];
    // Popularity goes in groups of ten, the first one short: 9 falls in group 0 and 10 in group 1.
    // 4896 would be group 489 and is held at the last one, 399.
    EXPECT_EQ(tri.popularity[0], 1);
    EXPECT_EQ(tri.popularity[1], 1);
    EXPECT_EQ(tri.popularity[399], 1);
    // 9990 and 10000 yen fall on either side of a band edge, in bands 9 and 10. From there the
    // bands widen: band 10 runs up to 11990.
    EXPECT_EQ(tri.bands[9], 1);
    EXPECT_EQ(tri.bands[10], 1);
    EXPECT_EQ(tri.bands[48], 1);
    EXPECT_EQ(a.bets[0].bands[20], 1);

    const kv::lists::RaceAggregateTable win = kv::lists::BuildRaceAggregateTable(a, 0);
    // Win bands are 500 yen wide, so twenty reach 9990 and one open band takes the rest. Two
    // closing rows make 23, the last of them holding the average payout.
    ASSERT_EQ(win.rows.size(), 23u);
    EXPECT_EQ(kv::text::Cp932ToUtf8(win.rows[0].caption), "～  490円");
    EXPECT_EQ(kv::text::Cp932ToUtf8(win.rows[19].caption), "～ 9990円");
    EXPECT_EQ(kv::text::Cp932ToUtf8(win.rows[20].caption), "  10000円～");
    // The count 1 and the share 100.00 stand side by side without a blank, because the share fills
    // its column.
    EXPECT_EQ(win.rows[20].cell, "              1100.00");
    EXPECT_EQ(kv::text::Cp932ToUtf8(win.rows[22].cell), "          10000.00円");
    const kv::lists::RaceAggregateTable triBands = kv::lists::BuildRaceAggregateTable(a, 12);
    ASSERT_EQ(triBands.rows.size(), 51u);
    EXPECT_EQ(kv::text::Cp932ToUtf8(triBands.rows[10].caption), "～ 11990円");
    EXPECT_EQ(kv::text::Cp932ToUtf8(triBands.rows[48].caption), "1000000円～");
    const kv::lists::RaceAggregateTable triPop = kv::lists::BuildRaceAggregateTable(a, 13);
    EXPECT_EQ(kv::text::Cp932ToUtf8(triPop.rows[0].caption), "1～ 9番人気");
    EXPECT_EQ(kv::text::Cp932ToUtf8(triPop.rows[1].caption), "10～  19番人気");
    EXPECT_EQ(triPop.maxTotal, 1);
}

TEST(RaceAggregates, RowTexts)
{
    RaceAggregates a;
    kv::lists::ResetAggregates(a);
    // Ten runs with sums of 1230 and 4560 give returns of 123 and 456 per run. Each takes three
    // columns, so the cell ends in the total 10 and both returns run together: 10123456.
    a.surface[0].counts = {3, 1, 0, 6};
    a.surface[0].sums = {1230, 4560};
    a.turfDistance[4].counts = {1, 0, 0, 0};
    // 935 tenths are 93.5 seconds, shown as 1.33.5.
    a.turfDistance[4].bestTime = 935;
    const kv::lists::RaceAggregateTable all = kv::lists::BuildRaceAggregateTable(a, kv::lists::kOverallTab);
    ASSERT_EQ(all.rows.size(), 4u);
    EXPECT_EQ(all.rows[0].cell, "     3-     1-     0-     6      10123456");
    EXPECT_EQ(all.rows[1].cell, "     0-     0-     0-     0       0  0  0");
    EXPECT_EQ(all.maxTotal, 10);
    const kv::lists::RaceAggregateTable distance = kv::lists::BuildRaceAggregateTable(a, kv::lists::kDistanceTab);
    // Sixteen turf distances fill rows 0 to 15 and their total is row 16; the second block closes
    // with its own total in row 29.
    ASSERT_EQ(distance.rows.size(), 30u);
    EXPECT_EQ(kv::text::Cp932ToUtf8(distance.rows[4].caption), "芝1600m");
    EXPECT_EQ(distance.rows[4].cell, "     1-     0-     0-     0       1  0  0 (1.33.5)");
    EXPECT_EQ(kv::text::Cp932ToUtf8(distance.rows[16].caption), "  計");
    EXPECT_EQ(distance.rows[16].total, 1);
    EXPECT_EQ(kv::text::Cp932ToUtf8(distance.rows[29].caption), "  計");
    EXPECT_EQ(kv::lists::BuildRaceAggregateTable(a, 16).rows.size(), 33u);

    const kv::lists::RateBar wins = kv::lists::RateBarOf(a.surface[0].counts, 0);
    EXPECT_EQ(wins.hits, 3);
    EXPECT_EQ(wins.wholePercent, 30);
    // The rate index adds up places: 0 counts the 3 wins, while 2 counts first to third, 3 + 1 + 0
    // = 4.
    EXPECT_EQ(kv::lists::RateBarOf(a.surface[0].counts, 2).hits, 4);
    // 30% is between the marks of a race-unit list and below those of a horse-unit list.
    EXPECT_EQ(kv::lists::RateBarColours(30, false).first, (kv::look::Rgb{255, 208, 224}));
    EXPECT_EQ(kv::lists::RateBarColours(30, true).first, (kv::look::Rgb{208, 255, 224}));
    EXPECT_EQ(kv::lists::RateBarColours(75, true).first, (kv::look::Rgb{208, 224, 255}));
}

struct World {
    kv::lists::testing::FixtureTree tree;
    kv::records::RecordCache cache;
    kv::records::RecordReaders readers{tree.folders(), cache};
    World() { kv::lists::testing::AddTestRaces(tree); }

    // The callback gets the number of the race about to be done, counted from 1, and returning
    // false cancels. The default stopAt of 0 therefore never matches.
    bool run(bool horseUnit, const std::vector<kv::lists::ListedRun> &runs, RaceAggregates &a, int stopAt = 0)
    {
        const kv::lists::Reaggregation job{readers, cache, tree.folders().dataFolder, horseUnit,
                                           [stopAt](int i, int) { return i != stopAt; }};
        return kv::lists::Reaggregate(job, runs, a);
    }
};

TEST(Reaggregate, EachRaceAndRunOnce)
{
    using kv::lists::testing::kDirt;
    using kv::lists::testing::kRace;
    World w;
    RaceAggregates a;
    kv::lists::ResetAggregates(a);
    // A race listed twice counts once, with its payouts.
    ASSERT_TRUE(w.run(false, {{kRace, ""}, {kRace, ""}}, a));
    EXPECT_EQ(a.surface[0].counts, (std::array<int, 4>{1, 1, 1, 1}));
    EXPECT_EQ(a.surface[0].sums[0], 350);
    EXPECT_EQ(a.bets[0].count, 1);
    // Two runs of one race: each once, with its own returns, and no bet-kind totals.
    ASSERT_TRUE(w.run(true, {{kRace, "2021100001"}, {kRace, "2021100002"}, {kRace, "2021100002"}}, a));
    EXPECT_EQ(a.surface[0].counts, (std::array<int, 4>{1, 1, 0, 0}));
    EXPECT_EQ(a.surface[0].sums[0], 350);
    EXPECT_EQ(a.bets[0].count, 0);
    // Rows without a race key change nothing.
    EXPECT_FALSE(w.run(false, {{"0000000000000000", ""}, {"", ""}, {"2024100605040599", ""}}, a));
    EXPECT_EQ(a.surface[0].total(), 2);
    // A cancel keeps the races done: the dirt race comes first in key order.
    ASSERT_TRUE(w.run(false, {{kRace, ""}, {kDirt, ""}}, a, 2));
    EXPECT_EQ(a.surface[0].total(), 1);
    EXPECT_EQ(a.surface[2].total(), 1);
}

// A damaged runner file can hold one horse twice in a race: the line first in runner order (by
// horse number) counts, wherever it lies in the file. A row whose key is too long to be one the
// list makes leaves the order of the others, and so their sums, as they were.
TEST(Reaggregate, AHorseTwiceInARaceAndAKeyOutOfShape)
{
    using kv::lists::testing::kRace;
    constexpr const char *kTwice = "2024100605040512";
    constexpr const char *kHorse = "2021100077";
    kv::testsupport::FixtureTree tree;
    // The race is added without runners, as the two lines for the same horse are built by hand
    // below.
    kv::lists::testing::AddRace(tree, kTwice, "7", 1600, 11, {}, 2);
    // Number 2 won, number 1 came fifth.
    for (const auto &[number, place] : {std::pair{2, 1}, std::pair{1, 5}}) {
        auto se = kv::testsupport::RunnerBuilder(kTwice, kHorse, number, "7");
        se.set("horseName", sj("テストホース")).set("sexCode", 1).set("finalPlace", place).set("arrivalOrder", place)
            .set("timeText", "1350").set("lastThreeFText", "345").set("bodyWeight", 480).set("weightChangeText", "+000")
            .set("weightCarried", "570").set("winOddsText", "0123").set("popularity", number).set("bracket", number)
            .set("affiliationCode", 1);
        ASSERT_TRUE(se.ok()) << se.error();
        tree.add(se.localLine());
    }
    tree.write();
    // The tree writes a file sorted, number 1 first: put the lines back in the damaged order.
    for (const auto &entry : std::filesystem::recursive_directory_iterator(tree.root())) {
        const auto lines = kv::LoadLineFile(entry.path());
        // The runner file is known by its two lines and the horse id in the first; directories and
        // other files are passed over.
        if (!entry.is_regular_file() || !lines || lines->size() != 2 || lines->front().find(kHorse) == std::string::npos)
            continue;
        kv::testsupport::FixtureTree::WriteLines(entry.path(), {lines->back(), lines->front()});
    }
    kv::records::RecordCache cache;
    const kv::records::RecordReaders readers{tree.folders(), cache};
    // EXPECT is used inside because this lambda returns a value, and a fatal ASSERT works only in
    // functions that return void.
    auto sumsOf = [&](const std::vector<kv::lists::ListedRun> &runs) {
        RaceAggregates a;
        kv::lists::ResetAggregates(a);
        const kv::lists::Reaggregation job{readers, cache, tree.folders().dataFolder, true, [](int, int) { return true; }};
        EXPECT_TRUE(kv::lists::Reaggregate(job, runs, a));
        return a.surface[0].counts;
    };
    // Number 1 comes first in runner order and finished fifth, so the run counts among the rest.
    // Taking number 2 would give a win instead, {1, 0, 0, 0}.
    EXPECT_EQ(sumsOf({{kTwice, kHorse}}), (std::array<int, 4>{0, 0, 0, 1}));
    // One digit too many makes this race key 17 characters long. The row adds nothing, and the
    // good row beside it gives the same counts as alone.
    EXPECT_EQ(sumsOf({{std::string(kRace) + "0", kHorse}, {kTwice, kHorse}}), (std::array<int, 4>{0, 0, 0, 1}));
    EXPECT_EQ(sumsOf({{kTwice, std::string(kHorse) + "12"}, {kTwice, kHorse}}), (std::array<int, 4>{0, 0, 0, 1}));
}

TEST(Reaggregate, RowsGiveTheirKeys)
{
    std::vector<std::string> race(25, " ");
    // The key follows a date of ten characters in the same column, so it is read from behind the
    // date.
    race[1] = "2024/10/06" + std::string(kv::lists::testing::kRace);
    EXPECT_EQ(kv::lists::ListedRunOf(false, race).raceKey, kv::lists::testing::kRace);
    std::vector<std::string> run(27, " ");
    run[2] = race[1];
    // A run's row has the date and key one column further on, in column 2, and its last column
    // ends in the horse id.
    run[26] = "  1-  2-  3-  4    2021100003";
    const kv::lists::ListedRun r = kv::lists::ListedRunOf(true, run);
    EXPECT_EQ(r.raceKey, kv::lists::testing::kRace);
    EXPECT_EQ(r.horseId, "2021100003");
}

} // namespace
