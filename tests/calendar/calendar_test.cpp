/*
 * Writes a small tree of race, registration, index and schedule files and checks the month grid
 * and the day's race list built from it. BuildMonthGrid makes the rows, row() finds one by its
 * date, and Select() turns it into the selection that BuildDayRaces and MeetingKeysOfDay take. The
 * tree has to be written before anything reads it, and again after a test adds lines. One record
 * cache serves a whole test, so a file read for the grid need not be read again for the day.
 */
#include "calendar/calendarcommands.h"
#include "calendar/dayraces.h"
#include "calendar/monthgrid.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/text/cp932.h"
#include "records/recordbuilder.h"
#include "records/recordcache.h"
#include "records/textutil.h"
#include "support/fixturetree.h"
#include "support/racelines.h"

namespace {

using namespace kv::calendar;
using kv::records::RecordBuilder;
using kv::testsupport::FixtureTree;
using kv::testsupport::RaceBuilder;
using kv::text::sj;

struct RaceSpec {
    // Sixteen digits: date, course, meeting, day of the meeting and race. 2024010606010112 is 6
    // January 2024, course 06 (Nakayama), first meeting, first day, race 12.
    const char *key;
    // "7" marks a final race and "2" one still open; "A" and "B" are used for the local and the
    // overseas race.
    const char *division;
    const char *title;
    int hour = 10;
    int minute = 0;
    int track = 11;
    int distance = 1600;
};

std::string RaceLine(const RaceSpec &r)
{
    // The title goes into two of the name fields while the six-character one gets a fixed other
    // text, so a cell filled from the wrong field would show it.
    auto b = RaceBuilder(r.key, r.division);
    b.set("raceName", sj(r.title)).set("shortName10", sj(r.title)).set("shortName6", sj("ﾀｲﾄﾙ")).set("startHour", r.hour).set("startMinute", r.minute);
    b.set("trackCode", r.track).set("distance", r.distance).set("registeredCount", 16).set("condition", 999, 4);
    // EXPECT and not ASSERT, because GoogleTest's ASSERT macros work only in functions that return
    // void.
    EXPECT_TRUE(b.ok()) << b.error();
    return b.localLine();
}

// A registration record. It has no start time or number of runners here, unlike a race line.
std::string TkLine(const char *key, const char *shortName, const char *title)
{
    RecordBuilder b("TK");
    b.set("raceKey", key).set("dataDivision", "1").set("createdDate", 20240101).set("shortName3", sj(shortName));
    b.set("raceName", sj(title)).set("shortName10", sj(title)).set("trackCode", 11).set("distance", 2000).set("condition", 999, 4);
    EXPECT_TRUE(b.ok()) << b.error();
    return b.localLine();
}

// January 2024: the 6th (Nakayama, no results yet; race 12 at 15:25 is the main race), the 7th
// (Nakayama, race 1 final, race 12 at 16:00 is not the main race), the 13th with four meetings,
// the 20th with registrations merged into it, the 27th known only from registrations.
class CalendarFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        tree.add(RaceLine({"2024010606010101", "2", "一般"}))
            .add(RaceLine({"2024010606010111", "2", "ＡＡステークス", 15, 40}))
            .add(RaceLine({"2024010606010112", "2", "ＢＢステークス", 15, 25}))
            .add(RaceLine({"2024010706010201", "7", "一般"}))
            .add(RaceLine({"2024010706010211", "2", "ＣＣステークス", 15, 40}))
            .add(RaceLine({"2024010706010212", "2", "ＤＤステークス", 16, 0}))
            .add(RaceLine({"2024010708010201", "2", "京都一般"}))
            .add(RaceLine({"2024011305010101", "7", "東京"}))
            .add(RaceLine({"2024012005010201", "2", "東京二"}))
            .add(TkLine("2024010708010211", "ＥＥ", "ＥＥ特別"))
            .add(TkLine("2024012008010211", "ＦＦ", "ＦＦ特別"))
            .add(TkLine("2024012706010511", "ＧＧ", "ＧＧ記念"))
            .add(TkLine("2024012709010511", "ＨＨ", "ＨＨ記念"));
        tree.write();
        // The index names more than the race lines do: on the 13th it has courses 01, 03, 05 and
        // 08, of which just 05 has a race record. The last date in it, the 20th, is the day from
        // which registrations are merged.
        FixtureTree::WriteLines(tree.folders().dataFolder / "RA" / "RA2024.idx",
                                {"2024010606010101      ", "2024010706010201      ", "2024010708010201      ",
                                 "2024011301010101      ", "2024011303010101      ", "2024011305010101      ",
                                 "2024011308010101      ", "2024012005010201      "});
        // A year-zero file with a key from 1985: neither may turn up in the list of years.
        FixtureTree::WriteLines(tree.folders().dataFolder / "RA" / "RA0000.idx", {"1985010606010101      "});
        // An empty line is enough: the file's presence makes 2025 a year to choose, though its
        // grid has no data.
        FixtureTree::WriteLines(tree.folders().dataFolder / "YS" / "YS2025.dat", {""});
    }

    // The last argument is the day taken as today. 7 July is far from the January rows, so no row
    // is picked as today's.
    MonthGrid grid(int filter = 0) { return BuildMonthGrid(tree.folders(), cache, "2024", CalendarView::Jra, filter, "20240707"); }
    const MonthGridRow *row(const MonthGrid &g, const char *dateCellStart)
    {
        // rfind with position 0 can match only at the start, so this is a prefix test; the marker
        // digit after the date does not matter.
        for (const auto &r : g.rows)
            if (r[0].rfind(sj(dateCellStart), 0) == 0)
                return &r;
        // Null when no row has that date. A found pointer points into g, so the grid has to
        // outlive it.
        return nullptr;
    }

    FixtureTree tree;
    kv::records::RecordCache cache;
};

TEST_F(CalendarFixture, YearsComeFromTheIndexAndTheScheduleButNeverFromYearZero)
{
    EXPECT_EQ(CalendarYears(tree.folders().dataFolder), (std::vector<std::string>{"2024", "2025"}));
    EXPECT_EQ(DefaultYearIndex({"2024", "2025"}, "2024"), 0);
    // A year that is not in the list falls back to the last entry, here index 1 for 2025.
    EXPECT_EQ(DefaultYearIndex({"2024", "2025"}, "2030"), 1);
    auto scheduleOnly = BuildMonthGrid(tree.folders(), cache, "2025", CalendarView::Jra, 0, "20250101");
    ASSERT_TRUE(scheduleOnly.noData);
    // Even without data there is a row 0, which carries the notice in its third column.
    EXPECT_EQ(scheduleOnly.rows[0][2], sj("ﾃﾞｰﾀがありません。"));
}

TEST_F(CalendarFixture, MarkersMainRacesAndPlacement)
{
    auto g = grid();
    ASSERT_FALSE(g.noData);
    const MonthGridRow *sixth = row(g, " 1月 6日");
    ASSERT_TRUE(sixth);
    EXPECT_EQ((*sixth)[0], sj(" 1月 6日 2"));
    EXPECT_EQ((*sixth)[1], sj("中山１回１日"));
    // Race 12 at 15:25 starts before race 11 at 15:40 and is still the main race; on the 7th it
    // starts at 16:00 and race 11 is taken.
    EXPECT_EQ((*sixth)[2], kv::records::PadText(false, 18, sj("ＢＢステークス")));   // 12 at 15:25
    EXPECT_EQ((*sixth)[3], sj("ＯＰ"));

    // A final race that opens a new group marks that group, not the one before.
    const MonthGridRow *seventh = row(g, " 1月 7日");
    ASSERT_TRUE(seventh);
    EXPECT_EQ((*seventh)[0], sj(" 1月 7日 7"));
    EXPECT_EQ((*seventh)[2], kv::records::PadText(false, 18, sj("ＣＣステークス")));   // 12 at 16:00 is not
    // A row has the date and then groups of three columns, meeting, main race and class, so the
    // second group begins at column 4 and the third at 7.
    EXPECT_EQ((*seventh)[4], sj("京都１回２日"));

    // Four meetings: the first three in key order; 03 takes the group left empty.
    const MonthGridRow *thirteenth = row(g, " 1月13日");
    ASSERT_TRUE(thirteenth);
    EXPECT_EQ((*thirteenth)[1], sj("東京１回１日"));
    // CP932 uses two bytes for each of these characters, so replacing 4 bytes swaps the course
    // name and keeps the rest: 福島１回１日.
    EXPECT_EQ((*thirteenth)[4], sj("中山１回１日").replace(0, 4, sj("福島")));
    EXPECT_EQ((*thirteenth)[7], sj("札幌１回１日"));
    EXPECT_EQ((*thirteenth)[0], sj(" 1月13日 7"));
}

TEST_F(CalendarFixture, RegistrationsFromTheLastIndexDayOnAreMerged)
{
    auto g = grid();
    const MonthGridRow *twentieth = row(g, " 1月20日");
    ASSERT_TRUE(twentieth);
    EXPECT_EQ((*twentieth)[1], sj("東京１回２日"));
    EXPECT_EQ((*twentieth)[4], sj("京都１回２日"));
    // Race 11 at course 08 exists just as a registration, so both the meeting and its title come
    // from there.
    EXPECT_EQ((*twentieth)[5], kv::records::PadText(false, 18, sj("ＦＦ特別")));
    const MonthGridRow *later = row(g, " 1月27日");
    ASSERT_TRUE(later);
    EXPECT_EQ((*later)[1], sj("中山１回５日"));
    EXPECT_EQ((*later)[4], sj("阪神１回５日"));
    // The registration of the 7th lies before the index's last day: Kyoto has no main race.
    const MonthGridRow *seventh = row(g, " 1月 7日");
    // A missing title is 18 spaces and not an empty string, the same width as a padded one.
    EXPECT_EQ((*seventh)[5], std::string(18, ' '));
}

TEST_F(CalendarFixture, CourseFilterAndTodayRow)
{
    // Course 8 is Kyoto. On the 13th it is the fourth meeting, which the unfiltered grid leaves
    // out, so the filter has to apply before the meetings are cut to three.
    auto g = grid(8);
    ASSERT_EQ(g.rows.size(), 3u);   // the 7th, 13th and 20th
    for (const auto &r : g.rows) {
        EXPECT_EQ(r[1].substr(0, 4), sj("京都"));
        // The one meeting left moves to the first group, and the others hold a single space.
        EXPECT_EQ(r[4], " ");
    }
    auto today = BuildMonthGrid(tree.folders(), cache, "2024", CalendarView::Jra, 0, "20240113");
    // The row index is checked first, because it is used as a subscript in the next line.
    ASSERT_GE(today.selectedRow, 0);
    EXPECT_EQ(today.rows[today.selectedRow][0].substr(0, 8), sj(" 1月13日"));
}

// Columns 1, 4 and 7 are the meeting names of the three groups. The date cell has no year, so it
// is given separately.
DaySelection Select(const MonthGridRow &r)
{
    return {"2024", r[0], {r[1], r[4], r[7]}, CalendarView::Jra, 0};
}

TEST_F(CalendarFixture, RacesOfAnOpenDayTakeTheRealtimeChanges)
{
    // Three kinds of change: a whole new race record for race 1, a start time for race 11, and a
    // distance and track for race 12.
    auto rt = RaceBuilder("2024010606010101", "2");
    rt.set("raceName", sj("速報名")).set("shortName10", sj("速報名")).set("shortName6", sj("ﾀｲﾄﾙ")).set("trackCode", 11).set("distance", 1600);
    auto tc = kv::testsupport::RaceKeyedBuilder("TC", "2024010606010111", "1");
    tc.set("startHour", 15).set("startMinute", 50);
    auto cc = kv::testsupport::RaceKeyedBuilder("CC", "2024010606010112", "1");
    cc.set("distance", 1800).set("trackCode", 23);
    tree.addRealtime(rt.localLine()).addRealtime(tc.localLine()).addRealtime(cc.localLine());
    tree.write();

    auto g = grid();
    auto races = BuildDayRaces(tree.folders(), cache, Select(*row(g, " 1月 6日")));
    ASSERT_TRUE(races.shown);
    // Row 0 is the heading and column 1 the first meeting; below it the row number is the race
    // number.
    EXPECT_EQ(races.cells[0][1].text, kv::records::PadText(false, 18, sj("１回中山１日")) + sj("距離  頭"));
    EXPECT_EQ(races.cells[1][0].text, "1" + sj("Ｒ"));
    const std::string &first = races.cells[1][1].text;
    EXPECT_EQ(first.substr(0, 16), kv::records::PadText(false, 16, sj("速報名")));
    // The cell text has fixed places: 16 bytes of name, 12 of track, distance and runners, then
    // the race key from byte 28, which RaceKeyOfCell reads back.
    EXPECT_EQ(first.substr(28), "2024010606010101");
    EXPECT_EQ(RaceKeyOfCell(first), "2024010606010101");
    EXPECT_EQ(races.cells[1][1].linkKind, "DE");
    // Track code 23 is shown as ダ and 1800 replaces the 1600 of the stored record; race 11 keeps
    // its 芝 and 1600.
    EXPECT_EQ(races.cells[12][1].text.substr(16, 6), sj("ダ") + "1800");
    EXPECT_EQ(races.cells[11][1].text.substr(16, 12), sj("芝") + "1600  16  ");
}

TEST_F(CalendarFixture, AFinalDayReadsNoRealtimeFiles)
{
    auto rt = RaceBuilder("2024011305010101", "2");
    rt.set("raceName", sj("速報名")).set("shortName10", sj("速報名")).set("shortName6", sj("ﾀｲﾄﾙ"));
    tree.addRealtime(rt.localLine());
    tree.write();
    auto g = grid();
    // Counted after the grid is built, so that its own file reads are left out.
    const auto readsBefore = cache.fileReads();
    auto races = BuildDayRaces(tree.folders(), cache, Select(*row(g, " 1月13日")));
    EXPECT_EQ(cache.fileReads(), readsBefore);   // the month's race file is held already
    ASSERT_TRUE(races.shown);
    EXPECT_EQ(races.cells[1][1].text.substr(0, 4), sj("東京"));
    // The mark of a final race fills the last four bytes before the key at byte 28.
    EXPECT_EQ(races.cells[1][1].text.substr(24, 4), sj("[確]"));
    EXPECT_EQ(races.cells[1][1].linkKind, "RA");
}

TEST_F(CalendarFixture, LocalAndOverseasRacesOpenTheirResult)
{
    // The service sends a local or overseas race with only its JRA runners and no card: a
    // double-click opens its result.
    tree.add(RaceLine({"2024011444010111", "A", "東京大賞典"})).add(RaceLine({"2024011456010111", "B", "凱旋門賞"}));
    tree.write();
    auto g = BuildMonthGrid(tree.folders(), cache, "2024", CalendarView::LocalOverseas, 0, "20240707");
    const MonthGridRow *day = row(g, " 1月14日");
    ASSERT_TRUE(day);
    auto races = BuildDayRaces(tree.folders(), cache, {"2024", (*day)[0], {(*day)[1], (*day)[4], (*day)[7]},
                                                       CalendarView::LocalOverseas, 0});
    ASSERT_TRUE(races.shown);
    // The heading and two races. Both are race 11, yet they stand in rows 1 and 2, so in this view
    // the row is not the race number.
    ASSERT_EQ(races.rowCount, 3);
    for (int r = 1; r <= 2; ++r)
        EXPECT_EQ(races.cells[r][1].linkKind, "RA") << r;
}

TEST_F(CalendarFixture, ADayKnownOnlyFromRegistrations)
{
    auto g = grid();
    auto races = BuildDayRaces(tree.folders(), cache, Select(*row(g, " 1月27日")));
    ASSERT_TRUE(races.shown);
    EXPECT_EQ(races.cells[11][1].text.substr(0, 8), sj("ＧＧ記念"));
    EXPECT_EQ(RaceKeyOfCell(races.cells[11][1].text), "2024012706010511");
    EXPECT_EQ(RaceKeyOfCell(races.cells[11][2].text), "2024012709010511");
    // Race 1 is not registered, so its row is there but stays empty.
    EXPECT_FALSE(races.cells[1][1].text.size());
}

TEST_F(CalendarFixture, DayCommandsSendWholeMeetingKeys)
{
    auto g = grid();
    const MonthGridRow *thirteenth = row(g, " 1月13日");
    // The cells hold names, so the course codes are worked out again: 05, 03 and 01 in the order
    // of the groups, each behind 20240113 and without a separator.
    std::string keys = MeetingKeysOfDay(Select(*thirteenth));
    // Three meetings, cut by the dispatcher into 10-character pieces.
    ASSERT_EQ(keys, "202401130520240113032024011301");
    // One final race is enough: just course 05 has a record here, with division 7, while the 6th
    // has open races alone.
    EXPECT_TRUE(DayHasResults(tree.folders(), cache, keys));
    EXPECT_FALSE(DayHasResults(tree.folders(), cache, MeetingKeysOfDay(Select(*row(g, " 1月 6日")))));
    EXPECT_EQ(NoResultsOfDayMessage(),
              sj("成績データが見つかりません。\nレースが確定している場合は、データをダウンロードしてください。"));
    EXPECT_EQ(CommandBarMask(CalendarView::LocalOverseas), "00101");
}

TEST(MonthGridStyle, ClassColours)
{
    MonthGridRow r;
    r[0] = sj(" 1月 6日 2");
    r[1] = sj("中山");
    r[3] = sj("ＧⅡ");
    r[4] = " ";
    r[6] = sj("ＯＰ");
    r[9] = sj("3勝");
    EXPECT_EQ(MonthGridCellStyle(r, 3, false).background, (kv::look::Rgb{255, 0, 0}));
    // The course name takes its text colour from the class of its own group, so column 1 turns red
    // through the ＧⅡ in column 3.
    EXPECT_EQ(MonthGridCellStyle(r, 1, false).text, (kv::look::Rgb{255, 0, 0}));
    EXPECT_EQ(MonthGridCellStyle(r, 6, false).background, kv::look::kBlack);
    EXPECT_EQ(MonthGridCellStyle(r, 9, false).background, (kv::look::Rgb{128, 128, 128}));
    EXPECT_EQ(MonthGridCellStyle(r, 4, false).text, kv::look::kWhite);
    EXPECT_EQ(MonthGridCellStyle(r, 0, false).background, (kv::look::Rgb{48, 112, 48}));
}

} // namespace
