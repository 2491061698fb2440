/*
 * Checks the texts and lists the race card hands on when it opens other windows: a course key,
 * lists of races or horses, and the vote totals. The request lists start with a heading line that
 * names their content, followed by keys or whole record lines. The horse list needs record files
 * on disk, so its test builds a small tree and reads it through RecordReaders.
 */
#include "racecard/cardlinklists.h"

#include <gtest/gtest.h>

#include "platform/text/cp932.h"
#include "records/recordcache.h"
#include "records/recordreaders.h"
#include "support/fixturetree.h"
#include "support/racelines.h"

namespace kv::racecard {
namespace {

using text::sj;

TEST(CardLinkLists, CourseKeyIsDateCourseDistanceAndTrack)
{
    records::JV_RA race;
    race.raceKey = "2020011206010111";
    // The key takes date and course, the first ten characters of the race key, then the distance
    // in four digits and the track code in two: 2020011206 + 1200 + 23. A distance of 800 is
    // padded to 0800 to keep 16 characters.
    race.distance = 1200;
    race.trackCode = 23;
    EXPECT_EQ(CourseLinkKey(race), "2020011206120023");
    race.distance = 800;
    race.trackCode = 10;
    EXPECT_EQ(CourseLinkKey(race), "2020011206080010");
}

TEST(CardLinkLists, RaceKeysComeFromTheFirstRowOfEachRace)
{
    std::vector<std::string> column{"ﾚｰｽ情報"};
    const char *keys[] = {"2019011306010111", "2018011406010111"};
    for (const char *key : keys) {
        // The key starts at character 7 in each row. Only a race's first row has text before it,
        // the other four have blanks, so five rows give one key.
        column.push_back(std::string("NKYM11R") + key);
        for (int r = 1; r < 5; ++r)
            column.push_back(std::string("       ") + key);
    }
    EXPECT_EQ(KakoRaceKeys(column), (std::vector<std::string>{keys[0], keys[1]}));
    EXPECT_EQ(RaceResultListRequest({keys[0]}), (std::vector<std::string>{sj("新規成績"), keys[0]}));
    EXPECT_TRUE(KakoRaceKeys({"header"}).empty());
}

TEST(CardLinkLists, HorseListTakesEveryStarterOnce)
{
    testsupport::FixtureTree tree;
    records::RecordCache cache;
    records::RecordReaders readers(tree.folders(), cache);
    const char *race1 = "2019011306010111";
    const char *race2 = "2018011406010111";
    tree.add(testsupport::RaceBuilder(race1, "7").set("registeredCount", 3).localLine());
    tree.add(testsupport::RaceBuilder(race2, "7").set("registeredCount", 2).localLine());
    // 2015100002 ran in both races; 2015100003 was scratched (no popularity).
    tree.add(testsupport::RunnerBuilder(race1, "2015100001", 1, "7").set("popularity", 2).localLine());
    tree.add(testsupport::RunnerBuilder(race1, "2015100002", 2, "7").set("popularity", 1).localLine());
    tree.add(testsupport::RunnerBuilder(race1, "2015100003", 3, "7").set("popularity", 0).localLine());
    tree.add(testsupport::RunnerBuilder(race2, "2015100002", 1, "7").set("popularity", 1).localLine());
    tree.add(testsupport::RunnerBuilder(race2, "2014100009", 2, "7").set("popularity", 2).localLine());
    // The scratched horse gets a record too, so that only its popularity of 0 can keep it out of
    // the list.
    for (const char *id : {"2015100001", "2015100002", "2015100003", "2014100009"})
        tree.add(testsupport::HorseBuilder(id).localLine());
    tree.write();

    const std::vector<std::string> lines = HorseListRequest(readers, {race1, race2});
    // The heading and three horses. They are sorted by id, not by race: 2014100009 was added last
    // among the runners but comes first.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], sj("新規馬"));
    EXPECT_EQ(lines[1], testsupport::HorseBuilder("2014100009").localLine());
    EXPECT_EQ(lines[2], testsupport::HorseBuilder("2015100001").localLine());
    EXPECT_EQ(lines[3], testsupport::HorseBuilder("2015100002").localLine());
    // Races whose RA lines are missing give nothing to open.
    EXPECT_TRUE(HorseListRequest(readers, {"2017011506010111"}).empty());
}

TEST(CardLinkLists, VoteTotalsListOnlyThePoolsSold)
{
    std::vector<std::string> totals(kVotePools);
    EXPECT_EQ(VoteTotalsText(totals), "");
    // Eleven digits per pool, in pool order. The text drops the leading zeros but keeps the width,
    // and a pool with an empty string gets no line; with no pool sold even the heading is left
    // out.
    totals[0] = "00001234567";
    totals[4] = "00000000890";
    EXPECT_EQ(VoteTotalsText(totals), sj("[ 合計票数 ]\n\n単勝　　    1234567票　\nワイド　        890票　\n"));
}

} // namespace
} // namespace kv::racecard
