/*
 * Feeds hand-made runs into PersonTallies and checks the tables and cell pictures that come out.
 * Runs go in through addJockeyRun or addTrainerRun, BuildTallyTable turns the counters into rows
 * of fixed-width text, and TallyCellPictureOf reads that text back to place the bars and labels of
 * a cell. The widths in the expected strings are therefore part of the contract between the last
 * two steps, and spaces in them matter.
 */
#include "analysis/persontallies.h"

#include <gtest/gtest.h>

#include "platform/text/cp932.h"

namespace kv::analysis {
namespace {

using text::sj;

// Table positions as BuildTallyTable takes them. They depend on the subject: 2 is the going table
// for a jockey but the jockey pair table for a trainer, so a constant fits only tallies of its own
// subject.
constexpr int kJockeyTrainer = 0, kJockeyClass = 1, kJockeyGoing = 2, kJockeyDistance = 4, kJockeyOwner = 6;
constexpr int kTrainerJockey = 0, kTrainerChange = 1, kTrainerPair = 2, kTrainerInterval = 3, kTrainerLayoff = 4,
              kTrainerGoing = 6, kTrainerCourse = 7, kTrainerAge = 11, kTrainerWeight = 12, kTrainerOwner = 13;

records::JV_RA Race(int track = 10, int distance = 1600, int condition = 5, const char *grade = " ", const char *course = "05")
{
    records::JV_RA race;
    race.Valid = true;
    race.trackCode = static_cast<std::uint8_t>(track);
    race.distance = static_cast<std::uint16_t>(distance);
    // The class cases set this one entry of condition and leave the others at their defaults, so
    // the class row has to come from here or from the grade and track.
    race.condition[4] = static_cast<std::int16_t>(condition);
    race.gradeCode = grade;
    race.courseCode = course;
    return race;
}

records::JV_SE Runner(int place, int horseNumber = 3, const char *trainer = "01001", const char *owner = "OWNER A")
{
    records::JV_SE se;
    se.Valid = true;
    se.finalPlace = static_cast<std::uint8_t>(place);
    se.horseNumber = static_cast<std::uint16_t>(horseNumber);
    se.popularity = 1;
    se.trainerCode = trainer;
    // The short name is the same for each trainer code. Rows of two trainers thus share a caption
    // and are kept apart by code alone.
    se.trainerShortName = sj("調教");
    se.ownerName = owner;
    return se;
}

records::JV_HR Payouts(int horse, int win, int place)
{
    records::JV_HR hr;
    hr.Valid = true;
    hr.payout[0].combination[0] = static_cast<std::uint8_t>(horse);
    hr.payout[0].amount = win;
    // The first place entry belongs to another horse on purpose. A lookup that took the first
    // entry instead of searching for the horse number would return 500 here.
    hr.payout[3].combination[0] = 9;
    hr.payout[3].amount = 500;
    hr.payout[4].combination[0] = static_cast<std::uint8_t>(horse);
    hr.payout[4].amount = place;
    return hr;
}

// A jockey with 2 wins (one paying 230), 1 second and 7 other results in 10 runs.
PersonTallies TenRuns()
{
    PersonTallies t(AnalysisSubject::Jockey);
    const records::JV_RA race = Race();
    const records::JV_HR paid = Payouts(3, 230, 120);
    t.addJockeyRun(Runner(1), race, &paid);
    t.addJockeyRun(Runner(1), race, nullptr);
    t.addJockeyRun(Runner(2), race, nullptr);
    // Four of these runs finish fifth and three have place 0; all seven land in the fourth
    // counter. They belong to a second trainer and owner, which gives the keyed tables two rows to
    // sort.
    for (int i = 0; i < 7; ++i)
        t.addJockeyRun(Runner(i % 2 ? 0 : 5, 3, "01002", "OWNER B"), race, nullptr);
    return t;
}

TEST(PersonTallies, PayoutsOfTheRunsHorseOnly)
{
    const records::JV_HR hr = Payouts(3, 230, 120);
    EXPECT_EQ(PayoutsOf(&hr, 3).win, 230);
    EXPECT_EQ(PayoutsOf(&hr, 3).place, 120);
    // Horse 9 has a place payout but no win payout, so the two are looked up independently. No
    // payout record at all gives 0 rather than a failure.
    EXPECT_EQ(PayoutsOf(&hr, 9).win, 0);
    EXPECT_EQ(PayoutsOf(&hr, 9).place, 500);
    EXPECT_EQ(PayoutsOf(nullptr, 3).win, 0);
}

TEST(PersonTallies, FixedRowsCountRatesAndReturns)
{
    const PersonTallies t = TenRuns();
    const TallyTable table = BuildTallyTable(t, kJockeyGoing, WinRate, false);
    // Row 0 is the header, so data rows start at 1. A fixed table keeps its rows even when nothing
    // was counted, as the dirt row shows.
    ASSERT_EQ(table.rows.size(), 5u);
    EXPECT_FALSE(table.keyed);
    EXPECT_EQ(table.rows[0].caption, "");
    EXPECT_EQ(table.rows[1].caption, sj("全成績"));
    // Counts, then the win return (230 yen over 10 runs: 23 %) and the place return.
    EXPECT_EQ(table.rows[1].figures, "    2-    1-    0-    7 23 12");
    EXPECT_EQ(table.rows[2].figures, "    2-    1-    0-    7 23 12");  // turf
    EXPECT_EQ(table.rows[3].figures, "    0-    0-    0-    0  0  0");  // dirt
    // The run count of the fullest row. The cell pictures take it as the scale for their bars.
    EXPECT_EQ(table.tallyMax, 10);
    EXPECT_EQ(t.totals().counts, (std::array<int, 4>{2, 1, 0, 7}));
}

TEST(PersonTallies, KeyedRowsCarryTheirSortKey)
{
    const PersonTallies t = TenRuns();
    const TallyTable rates = BuildTallyTable(t, kJockeyTrainer, WinRate, false);
    ASSERT_EQ(rates.rows.size(), 3u);
    EXPECT_EQ(rates.rows[0].caption, sj("調教師"));
    EXPECT_EQ(rates.rows[0].figures, sj("調教師"));
    EXPECT_EQ(rates.rows[1].caption, sj("調教") + "      ");
    // The first trainer has 3 of the ten runs: 2 wins of 3 give 66, 230 / 3 gives 76 and 120 / 3
    // gives 40. Runs without a payout record still count in the divisor.
    EXPECT_EQ(rates.rows[1].figures, "   66    2-    1-    0-    0 76 40");
    // A rate of zero is written as five blanks in the sort key, while the returns keep their
    // zeros. The row sorts below the one with 66.
    EXPECT_EQ(rates.rows[2].figures, std::string(5, ' ') + "    0-    0-    0-    7  0  0");

    const TallyTable topTwo = BuildTallyTable(t, kJockeyTrainer, TopTwoRate, false);
    EXPECT_EQ(topTwo.rows[1].figures.substr(0, 5), "  100");
    const TallyTable counts = BuildTallyTable(t, kJockeyTrainer, TopThreeRate, true);
    // With counts asked for, the key is the number of hits, here 2 wins and 1 second, and the text
    // ends after the four counters without any returns.
    EXPECT_EQ(counts.rows[1].figures, "    3    2-    1-    0-    0");

    const TallyTable owners = BuildTallyTable(t, kJockeyOwner, WinRate, false);
    ASSERT_EQ(owners.rows.size(), 3u);
    EXPECT_EQ(owners.rows[0].caption, sj("馬主名"));
    EXPECT_EQ(owners.rows[1].caption, "OWNER A             ");
}

TEST(PersonTallies, CellPictureOfTenRuns)
{
    const PersonTallies t = TenRuns();
    const TallyTable table = BuildTallyTable(t, kJockeyGoing, WinRate, false);
    // 206 pixels wide: 20 pixels a run.
    const TallyCellPicture win = TallyCellPictureOf(table.rows[1].figures, false, WinRate, false, 10, 206);
    EXPECT_EQ(win.total, 10);
    EXPECT_EQ(win.hits, 2);
    EXPECT_EQ(win.lead, " 20%");
    EXPECT_EQ(win.countsOffset, 32);
    EXPECT_EQ(win.counts, "    2-    1-    0-    7");
    // Ten runs of 20 pixels end at 200 plus an inset of 3. The hit bar has an inset of 2: two wins
    // end at 42, and three top-two finishes at 62 below.
    EXPECT_EQ(win.runBarRight, 203);
    EXPECT_EQ(win.hitBarRight, 42);
    EXPECT_EQ(win.rateBand, 1);
    EXPECT_EQ(win.winReturn, " 23");
    EXPECT_EQ(win.winBand, 0);

    const TallyCellPicture topTwo = TallyCellPictureOf(table.rows[1].figures, false, TopTwoRate, false, 10, 206);
    EXPECT_EQ(topTwo.lead, " 30%");
    EXPECT_EQ(topTwo.hitBarRight, 62);

    const TallyCellPicture counted = TallyCellPictureOf(table.rows[1].figures, false, WinRate, true, 10, 206);
    EXPECT_EQ(counted.lead, "    2" + sj("回"));
    // The lead is longer as a count than as a percentage, so the counters start further right, at
    // 48 instead of 32.
    EXPECT_EQ(counted.countsOffset, 48);

    const TallyCellPicture empty = TallyCellPictureOf(table.rows[3].figures, false, WinRate, false, 10, 206);
    // A row without runs gives a rate of 0 instead of dividing by zero, and its bars end at 0
    // without the inset.
    EXPECT_EQ(empty.lead, "  0%");
    EXPECT_EQ(empty.runBarRight, 0);
    EXPECT_EQ(empty.hitBarRight, 0);
}

TEST(PersonTallies, ReturnBands)
{
    PersonTallies t(AnalysisSubject::Jockey);
    // One run each, so the payout in yen is the return in per cent. 80 falls in band 1 and 100 in
    // band 2, against band 0 for the 23 of the ten-run test.
    const records::JV_HR even = Payouts(3, 100, 80), big = Payouts(3, 25000, 1000);
    t.addJockeyRun(Runner(1), Race(10), &even);
    t.addJockeyRun(Runner(1), Race(24), &big);
    const TallyTable table = BuildTallyTable(t, kJockeyGoing, WinRate, false);
    const TallyCellPicture turf = TallyCellPictureOf(table.rows[2].figures, false, WinRate, false, 1, 100);
    EXPECT_EQ(turf.winReturn, "100");
    EXPECT_EQ(turf.winBand, 2);
    EXPECT_EQ(turf.placeReturn, " 80");
    EXPECT_EQ(turf.placeBand, 1);
    const TallyCellPicture dirt = TallyCellPictureOf(table.rows[3].figures, false, WinRate, false, 1, 100);
    // 25000 is capped at 999, since the figures have three characters for a return and a longer
    // number would shift what follows.
    EXPECT_EQ(dirt.winReturn, "999");
}

TEST(PersonTallies, JockeyClassAndDistanceBuckets)
{
    struct Case {
        int track, distance, condition;
        const char *grade;
        int classRow;     // 1-based table row
        int distanceRow;  // the distance's own row
    };
    // Grade and track take precedence over the condition: 999 is open in row 5, but with grade A
    // it goes to row 8 and on a jump track to row 11. Jump races share distance row 35 whatever
    // their length.
    const Case cases[] = {
        {10, 1000, 703, " ", 1, 7},     // maiden, turf 1000
        {10, 3600, 5, " ", 2, 22},      // 1勝, turf above 3200
        {24, 1150, 10, " ", 3, 24},     // 2勝, dirt 1150
        {24, 2500, 999, " ", 5, 34},    // open, dirt above 2400
        {10, 2400, 999, "A", 8, 17},    // ＧⅠ
        {10, 2000, 999, "B", 7, 14},    // ＧⅡ
        {10, 1600, 999, "C", 6, 11},    // ＧⅢ
        {51, 3000, 703, " ", 9, 35},    // jump maiden
        {51, 3000, 999, " ", 11, 35},   // jump open
        {51, 4250, 999, "F", 14, 35},   // ＪＧⅠ
        {10, 1600, 0, " ", 15, 11},     // no class
    };
    for (const Case &c : cases) {
        PersonTallies t(AnalysisSubject::Jockey);
        t.addJockeyRun(Runner(1), Race(c.track, c.distance, c.condition, c.grade), nullptr);
        const TallyTable classes = BuildTallyTable(t, kJockeyClass, WinRate, false);
        ASSERT_EQ(classes.rows.size(), 16u);
        // Each row is compared, not just the expected one, so a run counted in two classes fails
        // too. This also means the class table has no totals row.
        for (std::size_t r = 1; r < classes.rows.size(); ++r)
            EXPECT_EQ(classes.rows[r].figures.substr(0, 5), static_cast<int>(r) == c.classRow ? "    1" : "    0")
                << c.condition << c.grade << " row " << r;
        const TallyTable distances = BuildTallyTable(t, kJockeyDistance, WinRate, false);
        ASSERT_EQ(distances.rows.size(), 36u);
        EXPECT_EQ(distances.rows[static_cast<std::size_t>(c.distanceRow)].figures.substr(0, 5), "    1") << c.distance;
    }
    // The tallies are a temporary that is gone after this statement, so the table has to own its
    // captions.
    const TallyTable distances = BuildTallyTable(PersonTallies(AnalysisSubject::Jockey), kJockeyDistance, WinRate, false);
    EXPECT_EQ(distances.rows[33].caption, sj("　2400m"));
    EXPECT_EQ(distances.rows[34].caption, sj("　2500m～"));
    EXPECT_EQ(distances.rows[35].caption, sj("障害"));
}

// A trainer's run: track, course, place, jockey, body weight.
records::JV_KRS PastRun(const char *date, int track, const char *course, int place, const char *jockey, int weight)
{
    records::JV_KRS r;
    r.Valid = true;
    // Date, course and six fixed digits make the 16-character race key. Two runs on the same day
    // and course would get the same key.
    r.raceKey = std::string(date) + course + "010101";
    r.courseCode = course;
    // The year counts towards the age: a run in 2023 with birth year 2020 is one at three years.
    r.year = static_cast<std::uint16_t>(std::stoi(std::string(date).substr(0, 4)));
    r.trackCode = static_cast<std::uint8_t>(track);
    r.distance = 1600;
    r.condition = 5;
    r.gradeCode = " ";
    r.finalPlace = static_cast<std::uint8_t>(place);
    r.popularity = 2;
    r.jockeyCode = jockey;
    r.jockeyShortName = std::string("J") + jockey;
    r.ownerCode = "000123";
    r.bodyWeight = static_cast<std::int16_t>(weight);
    return r;
}

// Lists the data rows that counted something, numbered from 0 without the header, so an entry n
// means table.rows[n + 1]. The comparison covers the 23 characters of the four counters, which
// start the text only in tables without a sort key; use it for fixed tables alone.
std::vector<int> CountedRows(const TallyTable &table)
{
    std::vector<int> rows;
    for (std::size_t r = 1; r < table.rows.size(); ++r)
        if (table.rows[r].figures.substr(0, 23) != "    0-    0-    0-    0")
            rows.push_back(static_cast<int>(r) - 1);
    return rows;
}

TEST(PersonTallies, TrainerRunAgainstItsPreviousRun)
{
    // A dirt run at a local course 20 days after a 12th place on turf at Tokyo, which came after a
    // layoff of 120 days; a new jockey; 6 kg heavier.
    const records::JV_KRS older = PastRun("20230801", 10, "05", 3, "00001", 470);
    const records::JV_KRS prev = PastRun("20231201", 10, "05", 12, "00001", 470);
    const records::JV_KRS run = PastRun("20231221", 24, "01", 1, "00002", 476);
    PreviousRuns previous;
    // Newest first, with null and 0 where there is no further run. The first interval is from the
    // run back to prev, the second from prev back to older: 1 August to 1 December is 122 days.
    // The pointers refer to the locals above, which have to live through the call.
    previous.runs = {&prev, &older, nullptr};
    previous.intervals = {20, 122, 0};
    PersonTallies t(AnalysisSubject::Trainer);
    t.addTrainerRun(run, previous, 2020, nullptr);

    EXPECT_EQ(CountedRows(BuildTallyTable(t, kTrainerInterval, WinRate, false)), (std::vector<int>{2}));  // 中２週
    // ２走, and after a bad run, a bad run on turf before dirt.
    EXPECT_EQ(CountedRows(BuildTallyTable(t, kTrainerLayoff, WinRate, false)), (std::vector<int>{2, 5, 6}));
    EXPECT_EQ(CountedRows(BuildTallyTable(t, kTrainerGoing, WinRate, false)), (std::vector<int>{0, 2, 4, 5}));
    EXPECT_EQ(CountedRows(BuildTallyTable(t, kTrainerCourse, WinRate, false)), (std::vector<int>{0, 11, 12}));
    EXPECT_EQ(CountedRows(BuildTallyTable(t, kTrainerAge, WinRate, false)), (std::vector<int>{1}));  // ３歳
    // Rows step by 2 kg from the ± 0 row at entry 11, so 476 against 470 lands three further, at
    // 14.
    EXPECT_EQ(CountedRows(BuildTallyTable(t, kTrainerWeight, WinRate, false)), (std::vector<int>{14}));  // ＋ 6ｷﾛ

    const TallyTable pair = BuildTallyTable(t, kTrainerPair, WinRate, false);
    ASSERT_EQ(pair.rows.size(), 2u);
    // The jockey of this run comes first and the one of the previous run after the arrow, each
    // padded to ten characters.
    EXPECT_EQ(pair.rows[1].caption, "J00002    <-J00001    ");
    EXPECT_EQ(BuildTallyTable(t, kTrainerChange, WinRate, false).rows.size(), 2u);
    EXPECT_EQ(BuildTallyTable(t, kTrainerJockey, WinRate, false).rows[1].caption, "J00002    ");
}

TEST(PersonTallies, TrainerDebutAndSameJockey)
{
    const records::JV_KRS debut = PastRun("20231201", 10, "05", 1, "00001", 470);
    PersonTallies t(AnalysisSubject::Trainer);
    t.addTrainerRun(debut, PreviousRuns{}, 2021, nullptr);
    // Without a previous run the interval goes to the last row, entry 17 of 18, and the weight
    // table counts nothing since there is no weight to compare with.
    EXPECT_EQ(CountedRows(BuildTallyTable(t, kTrainerInterval, WinRate, false)), (std::vector<int>{17}));
    EXPECT_EQ(CountedRows(BuildTallyTable(t, kTrainerLayoff, WinRate, false)), (std::vector<int>{1}));
    EXPECT_TRUE(CountedRows(BuildTallyTable(t, kTrainerWeight, WinRate, false)).empty());
    EXPECT_EQ(BuildTallyTable(t, kTrainerChange, WinRate, false).rows.size(), 1u);  // header alone
}

TEST(PersonTallies, WeightAndIntervalCaptions)
{
    const TallyTable weights = BuildTallyTable(PersonTallies(AnalysisSubject::Trainer), kTrainerWeight, WinRate, false);
    // The header and 22 steps. The losing side has one row more than the gaining side: 11 rows lie
    // before ± 0 and 10 after it.
    ASSERT_EQ(weights.rows.size(), 23u);
    EXPECT_EQ(weights.rows[1].caption, sj("－21ｷﾛ～"));
    EXPECT_EQ(weights.rows[11].caption, sj("－ 2ｷﾛ"));
    EXPECT_EQ(weights.rows[12].caption, sj("± 0ｷﾛ"));
    EXPECT_EQ(weights.rows[22].caption, sj("＋20ｷﾛ～"));
    const TallyTable intervals = BuildTallyTable(PersonTallies(AnalysisSubject::Trainer), kTrainerInterval, WinRate, false);
    ASSERT_EQ(intervals.rows.size(), 19u);
    EXPECT_EQ(intervals.rows[2].caption, sj("中１週"));
    EXPECT_EQ(intervals.rows[14].caption, sj("～10ヶ月"));
}

TEST(PersonTallies, OwnersGetTheirNamesWithHalfWidthSpaces)
{
    PersonTallies t(AnalysisSubject::Trainer);
    t.addTrainerRun(PastRun("20231201", 10, "05", 1, "00001", 470), PreviousRuns{}, 2021, nullptr);
    // The runs carry only the owner's code. The caller collects the codes after the runs are
    // added, looks the names up and hands them back before the table is built.
    EXPECT_EQ(t.ownerCodes(), (std::vector<std::string>{"000123"}));
    t.nameOwners({{"000123", sj("　ケルバ　ファーム")}});
    const TallyTable owners = BuildTallyTable(t, kTrainerOwner, WinRate, false);
    ASSERT_EQ(owners.rows.size(), 2u);
    // The leading full-width space is dropped and the inner one becomes two half-width spaces,
    // which keeps the byte count. 16 bytes of name and 4 of padding fill the 20-byte column.
    EXPECT_EQ(owners.rows[1].caption, sj("ケルバ  ファーム") + "    ");
}

} // namespace
} // namespace kv::analysis
