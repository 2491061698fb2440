/*
 * Checks the text of the change report built from real-time records: scratches, post times,
 * jockeys and courses. Small helpers make a record and the text expected for it, a fixture tree
 * writes the records to disk, and Report builds the result from that folder. The tests cover how
 * entries are divided over the two text boxes, which day is reported and how each kind of change
 * is worded.
 */
#include "realtime/changereport.h"

#include <string>

#include <gtest/gtest.h>

#include "platform/text/cp932.h"
#include "records/recordcache.h"
#include "support/fixturetree.h"
#include "support/recordlines.h"

using kv::realtime::BuildChangeReport;
using kv::realtime::ChangeReport;
using kv::testsupport::FixtureTree;
using kv::testsupport::LocalLine;
using kv::text::sj;

namespace {

std::string Scratch(int race, int horse, const char *division)
{
    // The race number must fill two digits to keep the key at 16 characters: race 5 gives
    // "2026010306010105".
    std::string key = "20260103060101" + std::string(race < 10 ? "0" : "") + std::to_string(race);
    return LocalLine("AV", {{"raceKey", key}, {"horseNumber", horse}, {"dataDivision", division},
                            {"createdDate", 20260103}, {"horseName", sj("テストホース")}});
}

std::string PostTime(int race)
{
    std::string key = "20260103060101" + std::string(race < 10 ? "0" : "") + std::to_string(race);
    return LocalLine("TC", {{"raceKey", key}, {"dataDivision", "1"}, {"createdDate", 20260103},
                            {"prevStartHour", 12}, {"prevStartMinute", 10}, {"startHour", 12}, {"startMinute", 25}});
}

std::string ScratchText(int race, int horse)
{
    char buffer[32];
    // Both numbers are padded to two places, so race 1 and horse 1 give " 1R  1".
    std::snprintf(buffer, sizeof buffer, "%2dR %2d", race, horse);
    // The name takes 12 bytes in CP932 and the six blanks fill it up to 18.
    return sj("出走取消：2026/ 1/ 3 中山") + buffer + sj("テストホース") + "      " + sj("　\n");
}

std::string PostTimeText(int race)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%2dR ", race);
    return sj("発走時刻変更：2026/ 1/ 3 中山") + buffer + sj("12:10 → 12:25\n");
}

ChangeReport Report(FixtureTree &tree, int today = 20260103, const char *dates = "20260103")
{
    // A fresh cache for each call keeps records read for one tree out of the next report.
    kv::records::RecordCache cache;
    return BuildChangeReport(tree.folders().realtimeFolder, cache, dates, today, {});
}

TEST(ChangeReport, FewerThanTwelveEntriesShareOneBox)
{
    FixtureTree tree;
    std::string scratches, times;
    for (int i = 1; i <= 5; ++i) {
        tree.addRealtime(Scratch(i, i, "1"));
        scratches += ScratchText(i, i);
    }
    // Five scratches and six post times make 11 entries, one below the limit at which the second
    // box comes into use.
    for (int i = 1; i <= 6; ++i) {
        tree.addRealtime(PostTime(i));
        times += PostTimeText(i);
    }
    tree.write();
    ChangeReport r = Report(tree);
    // Entries are grouped by kind, scratches before post times, not mixed by race number.
    EXPECT_EQ(r.first, scratches + times);
    EXPECT_EQ(r.second, "");
    // The heading takes 14 bytes in CP932; the other 2 of the 16 are the first character of the
    // report.
    EXPECT_EQ(kv::realtime::ChangeReportHeading(r.first).substr(0, 16), sj("[ 変更情報 ]\n\n") + r.first.substr(0, 2));
}

TEST(ChangeReport, TwelveEntriesTakeTwoBoxesAndPostTimesAloneTakeTheFirst)
{
    FixtureTree tree;
    std::string scratches, times;
    for (int i = 1; i <= 8; ++i) {
        tree.addRealtime(Scratch(i, 3, i == 8 ? "2" : "1"));
        // Division "2" changes the label to 競走除外. Both labels are four double-byte characters, so
        // replacing 8 bytes swaps exactly the label.
        scratches += i == 8 ? ScratchText(i, 3).replace(0, 8, sj("競走除外")) : ScratchText(i, 3);
    }
    for (int i = 1; i <= 4; ++i) {
        tree.addRealtime(PostTime(i));
        times += PostTimeText(i);
    }
    tree.write();
    ChangeReport r = Report(tree);
    // 8 scratches and 4 post times reach 12 entries, so the kinds part: scratches in the first
    // box, post times in the second.
    EXPECT_EQ(r.first, scratches);
    EXPECT_EQ(r.second, times);

    FixtureTree only;
    only.addRealtime(PostTime(5)).write();
    r = Report(only);
    EXPECT_EQ(r.first, PostTimeText(5));
    EXPECT_EQ(r.second, "");
    // A day before today is downloaded but never reported.
    EXPECT_EQ(Report(only, 20260104).first, "");
}

TEST(ChangeReport, JockeyAndCourseChanges)
{
    FixtureTree tree;
    // The two calls differ in horse and weight: "000" leaves the new weight out of the text, "560"
    // is printed as 56.0.
    auto jockey = [](int horse, const char *weight) {
        return LocalLine("JC", {{"raceKey", "2026010306010111"}, {"announceTime", "01031200"}, {"horseNumber", horse},
                                {"dataDivision", "1"}, {"createdDate", 20260103}, {"horseName", sj("テストホース")},
                                {"weightCarried", weight}, {"jockeyName", sj("ルメール")}, {"apprenticeCode", 1},
                                {"prevWeightCarried", "570"}, {"prevJockeyName", sj("武　豊")}, {"prevApprenticeCode", 0}});
    };
    tree.addRealtime(jockey(7, "000")).addRealtime(jockey(8, "560"));
    tree.addRealtime(LocalLine("CC", {{"raceKey", "2026010306010105"}, {"dataDivision", "1"}, {"createdDate", 20260103},
                                      {"prevTrackCode", 11}, {"prevDistance", 1600}, {"trackCode", 23}, {"distance", 1800}}));
    tree.write();
    const std::string head = sj("騎手変更：2026/ 1/ 3 中山11R ");
    // The full-width blank in the previous jockey's name comes out as two half-width ones. The
    // mark ☆ comes from apprentice code 1; the previous code 0 leaves a blank.
    const std::string middle = sj("テストホース") + "      " + sj("　\n　　　　　武  豊 　57.0 → ルメール ☆");
    // Course changes follow the jockey changes, although race 5 comes before race 11. Track code
    // 11 is worded 芝 and 23 ダ.
    EXPECT_EQ(Report(tree).first, head + " 7" + middle + "\n" + head + " 8" + middle + sj("56.0　") + "\n" +
                                      sj("コース変更：2026/ 1/ 3 中山 5R  芝1600m → ダ1800m\n"));
}

} // namespace
