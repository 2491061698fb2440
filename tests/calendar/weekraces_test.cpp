/*
 * Checks how a week's meetings and races become list items and grid cells, and how the nine
 * keyword lines are loaded and saved. The meeting tests work on plain strings of ten-character
 * keys, eight for the date and two for the racecourse. The race list test writes stored and
 * real-time records into a fixture tree and builds the grid from those files through a record
 * cache. The keyword test works on real files in the tree's user folder.
 */
#include "calendar/weekraces.h"

#include <gtest/gtest.h>

#include "platform/text/cp932.h"
#include "records/linefile.h"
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

TEST(MeetingDays, OneItemPerDayZerosBlankedAndTheNextDayChosen)
{
    // Two meetings on 5 October, one on 6 October.
    auto days = MeetingDayItems("20241005052024100508202410060520241006082024101308", "20241006");
    // Keys that share a date fold into one item, so five keys give three. A zero at the end is
    // blanked too, so October reads "1 " and the 5th " 5"; DateOfDayItem turns the blanks back
    // into zeros to get 20241005.
    ASSERT_EQ(days.items, (std::vector<std::string>{sj("2024年1 月 5日"), sj("2024年1 月 6日"), sj("2024年1 月13日")}));
    EXPECT_EQ(days.chosen, 1);
    EXPECT_EQ(DateOfDayItem(days.items[0]), "20241005");
    EXPECT_EQ(MeetingDayItems("20241005052024100605", "20241020").chosen, 0);   // none today or later
    EXPECT_EQ(MeetingDayItems("", "20241020").chosen, -1);
}

TEST(MeetingDays, GroupsPutEastFirstAndWestSecond)
{
    EXPECT_EQ(WeekGroups("2024100508", "20241005"), (std::array<std::string, 3>{"", "2024100508", ""}));
    EXPECT_EQ(WeekGroups("202410050320241005082024100505", "20241005"),
              (std::array<std::string, 3>{"2024100505", "2024100508", "2024100503"}));
    // Racecourse 10 takes the second group. With no 05 on that day, 01 moves up into the first and
    // 02 goes third; the last key is dropped because its date differs.
    EXPECT_EQ(WeekGroups("2024100501202410050220241005102024100601", "20241005"),
              (std::array<std::string, 3>{"2024100501", "2024100510", "2024100502"}));
}

std::string Race(const char *key, const char *division, int hour, int minute)
{
    auto b = RaceBuilder(key, division);
    b.set("raceName", sj("秋華賞")).set("shortName10", sj("秋華賞")).set("trackCode", 17).set("distance", 2000)
        .set("registeredCount", 18).set("condition", 999, 4).set("startHour", hour).set("startMinute", minute)
        .set("meetingNumber", 4).set("meetingDay", 2);
    // ASSERT macros need a function that returns void, so a bad field is reported here without
    // stopping the test.
    EXPECT_TRUE(b.ok()) << b.error();
    return b.localLine();
}

TEST(WeekRaceList, AWesternMeetingKeepsTheEmptyEasternColumnsAndTakesTheChanges)
{
    FixtureTree tree;
    tree.add(Race("2024101308040201", "2", 10, 5)).add(Race("2024101308040211", "2", 15, 40))
        .add(Race("2024101308040212", "9", 16, 10));
    auto tc = kv::testsupport::RaceKeyedBuilder("TC", "2024101308040201", "1");
    tc.set("startHour", 10).set("startMinute", 25);
    auto cc = kv::testsupport::RaceKeyedBuilder("CC", "2024101308040211", "1");
    cc.set("distance", 1800).set("trackCode", 24).set("prevDistance", 2000).set("prevTrackCode", 17);
    RecordBuilder we("WE");
    // The key joins the meeting, the month, day, hour and minute of the notice, and one more
    // digit. The 09:30 notice gives the weather and the 12:00 one only the goings, so the expected
    // text must combine both.
    we.set("key", "20241013080402" "10130930" "1").set("dataDivision", "1").set("weatherCode", 1).set("turfGoing", 1)
        .set("dirtGoing", 2);
    RecordBuilder we2("WE");
    we2.set("key", "20241013080402" "10131200" "3").set("dataDivision", "1").set("turfGoing", 2).set("prevTurfGoing", 1)
        .set("dirtGoing", 2).set("prevDirtGoing", 2);
    ASSERT_TRUE(we.ok() && we2.ok()) << we.error() << we2.error();
    tree.addRealtime(tc.localLine()).addRealtime(cc.localLine()).addRealtime(we.localLine()).addRealtime(we2.localLine());
    tree.write();
    kv::records::RecordCache cache;

    auto list = BuildWeekRaceList(tree.folders(), cache, "2024101308", "20241013");
    // One leading column, then six for each group, so the second group starts at column 1 + 6 = 7.
    // Row 0 holds the meeting titles and row n holds race n.
    ASSERT_EQ(list.columnWidths, (std::vector<int>{32, 84, 32, 52, 18, 38, 18, 84, 32, 52, 18, 38, 18}));
    EXPECT_FALSE(list.groupHasRaces[0]);
    EXPECT_TRUE(list.groupHasRaces[1]);
    EXPECT_EQ(list.cells[0][1], "");
    EXPECT_EQ(list.cells[0][7], sj("４回京都２日"));
    EXPECT_EQ(list.cells[1][0], sj(" 1Ｒ"));
    EXPECT_EQ(list.cells[1][7], kv::records::PadText(false, 12, sj("秋華賞")) + "2024101308040201");
    EXPECT_EQ(list.cells[1][11], "10:25");              // the announced post time
    EXPECT_EQ(list.cells[11][9], sj("ダ") + "1800" + sj("右"));   // the announced course
    // Division 9 puts this word in place of the 16:10 start.
    EXPECT_EQ(list.cells[12][11], sj("中止"));
    EXPECT_EQ(list.cells[12][10], sj("18"));
    EXPECT_EQ(list.cells[1][12], sj("◎"));
    EXPECT_EQ(list.weatherTexts[0], "");
    EXPECT_EQ(list.weatherTexts[1], sj("晴　芝・良→稍　ダ・稍 (12:00)"));
}

TEST(Kensaku, AShortFileIsPaddedToNineLines)
{
    FixtureTree tree;
    std::filesystem::create_directories(tree.folders().userFolder);
    FixtureTree::WriteLines(tree.folders().userFolder / "Kensaku.dat", {"a", "b"});
    auto lines = LoadKensakuLines(tree.folders().userFolder);
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[1], "b");
    EXPECT_EQ(lines[8], "");
    // A folder that does not exist yields nine lines too, so a caller can index them all.
    EXPECT_EQ(LoadKensakuLines(tree.folders().userFolder / "missing").size(), 9u);
    lines[8] = "z";
    ASSERT_TRUE(SaveKensakuLines(tree.folders().userFolder, lines));
    EXPECT_EQ(kv::records::LoadLineFile(tree.folders().userFolder / "Kensaku.dat")->size(), 9u);
    EXPECT_FALSE(SaveKensakuLines(tree.folders().userFolder / "Kensaku.dat", lines));   // a file, not a folder
    EXPECT_EQ(KensakuSaveFailedMessage(), sj("検索キーワード（Kensaku.dat）を保存できませんでした。"));
}

} // namespace
