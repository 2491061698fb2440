/*
 * Checks which days and races are picked for a real-time download, given a schedule, race records
 * and odds already fetched. ChooseRealtimeRaces is asked with a date and an hour and answers with
 * race keys, a string of dates and two flags. ChooseAutoDownloadDates answers with dates alone.
 * The Choice fixture lays out one schedule whose meetings sit on both sides of each limit, so
 * changing a date or division there can move a case across its limit.
 */
#include "realtime/realtimechoice.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "records/recordcache.h"
#include "support/fixturetree.h"
#include "support/recordlines.h"

using kv::realtime::ChooseAutoDownloadDates;
using kv::realtime::ChooseRealtimeRaces;
using kv::realtime::RealtimeChoice;
using kv::testsupport::FixtureTree;
using kv::testsupport::LocalLine;

namespace {

// The key starts with the meeting's date as eight digits, which is what the day limits are
// measured against.
std::string Meeting(const char *key, const char *division)
{
    return LocalLine("YS", {{"key", key}, {"dataDivision", division}, {"createdDate", 20260101}});
}

std::string Race(const char *key, const char *division, const char *grade = "E")
{
    return LocalLine("RA", {{"raceKey", key}, {"dataDivision", division}, {"createdDate", 20260101},
                            {"gradeCode", grade}});
}

std::string WinOdds(const char *key, const char *division)
{
    return LocalLine("O1", {{"key", key}, {"dataDivision", division}, {"createdDate", 20260103}});
}

// A schedule around Saturday 3 January 2026 and the races of its meetings.
class Choice : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The order of these lines matters: the meeting of 10 January ends the scan, so the one of
        // 11 January after it is not reached, though its division is "2".
        tree.addTo("YS/YS2026.dat", Meeting("20251228060501", "3"))   // finished: passed over
            .addTo("YS/YS2026.dat", Meeting("20251230060507", "2"))   // 4 days before
            .addTo("YS/YS2026.dat", Meeting("20251231060508", "2"))   // 3 days before, no races
            .addTo("YS/YS2026.dat", Meeting("20260103060101", "2"))
            .addTo("YS/YS2026.dat", Meeting("20260104060102", "2"))
            .addTo("YS/YS2026.dat", Meeting("20260106080101", "2"))   // 3 days after
            .addTo("YS/YS2026.dat", Meeting("20260107060103", "2"))   // 4 days after
            .addTo("YS/YS2026.dat", Meeting("20260110060104", "1"))   // names only: the scan ends
            .addTo("YS/YS2026.dat", Meeting("20260111060105", "2"));
        tree.add(Race("2026010306010101", "2"))
            .add(Race("2026010306010102", "7"))          // final
            .add(Race("2026010306010103", "2"))          // its odds are closed
            .add(Race("2026010306010104", "2"))
            .add(Race("2026010406010201", "2"))          // tomorrow
            .add(Race("2026010406010211", "2", "A"))     // tomorrow, a G1
            .add(Race("2026010608010101", "2"))
            .add(Race("2026010706010301", "2"));
        // Odds of division "4" close race 3, while "3" leaves race 4 open. Races 1 and 4 are thus
        // the ones left for today.
        tree.addRealtime(WinOdds("2026010306010103", "4")).addRealtime(WinOdds("2026010306010104", "3"));
        tree.write();
    }

    FixtureTree tree;
    kv::records::RecordCache cache;
};

TEST_F(Choice, TakesTheMeetingsAroundTodayAndTheRacesStillOpen)
{
    RealtimeChoice evening = ChooseRealtimeRaces(tree.folders(), cache, 20260103, 19);
    EXPECT_TRUE(evening.needed);
    // At 19 o'clock tomorrow gives only its grade "A" race. The race of 6 January is left out even
    // though its day is among the dates below.
    EXPECT_EQ(evening.linkList, (std::vector<std::string>{"2026010306010101", "2026010306010104", "2026010406010211"}));
    // Days are joined as eight digits each without a separator: 3, 4 and 6 January. 31 December is
    // within three days too, but has no races and is left out.
    EXPECT_EQ(evening.dates, "202601032026010420260106");

    RealtimeChoice late = ChooseRealtimeRaces(tree.folders(), cache, 20260103, 20);
    // From 20 o'clock tomorrow's ordinary race 2026010406010201 joins the list; today's races stay
    // the same.
    EXPECT_EQ(late.linkList, (std::vector<std::string>{"2026010306010101", "2026010306010104", "2026010406010201",
                                                       "2026010406010211"}));
}

TEST_F(Choice, NothingToFetchAndAllFinal)
{
    // No meeting within three days.
    RealtimeChoice none = ChooseRealtimeRaces(tree.folders(), cache, 20260120, 12);
    // A schedule that offers nothing for the day differs from having no schedule at all, which the
    // last check of this test covers.
    EXPECT_TRUE(none.scheduleFound);
    EXPECT_FALSE(none.needed);
    EXPECT_TRUE(none.dates.empty());

    // A meeting day whose races are all final: no race key, but the day is fetched.
    FixtureTree finals;
    finals.addTo("YS/YS2026.dat", Meeting("20260103060101", "2")).add(Race("2026010306010101", "7")).write();
    RealtimeChoice day = ChooseRealtimeRaces(finals.folders(), cache, 20260103, 12);
    EXPECT_TRUE(day.needed);
    EXPECT_TRUE(day.linkList.empty());
    // The date is given although the list of races is empty, so needed must not be judged by
    // linkList alone.
    EXPECT_EQ(day.dates, "20260103");

    FixtureTree empty;
    EXPECT_FALSE(ChooseRealtimeRaces(empty.folders(), cache, 20260103, 12).scheduleFound);
}

TEST(AutoDownload, OnlyOnAMeetingDayAndOnlyDaysWithResultsMissing)
{
    FixtureTree tree;
    tree.addTo("YS/YS2026.dat", Meeting("20251229060507", "2"))   // more than 4 days before: the scan stops
        .addTo("YS/YS2026.dat", Meeting("20260103060101", "2"))
        .addTo("YS/YS2026.dat", Meeting("20260104060102", "2"));
    tree.add(Race("2026010306010101", "2")).add(Race("2026010406010201", "2")).add(Race("2026010406010202", "2"));
    // Division "6" in the real-time folder counts as a result. 3 January has its only race
    // covered, while race 2 of 4 January still lacks one.
    tree.addRealtime(Race("2026010306010101", "6")).addRealtime(Race("2026010406010201", "6"));
    tree.write();
    kv::records::RecordCache cache;
    // Only 4 January is returned: one race without a result is enough to ask for the whole day.
    EXPECT_EQ(ChooseAutoDownloadDates(tree.folders(), cache, 20260104), "20260104");
    EXPECT_EQ(ChooseAutoDownloadDates(tree.folders(), cache, 20260105), "");   // no meeting today
    tree.addRealtime(Race("2026010306010101", "6")).addRealtime(Race("2026010406010201", "6"))
        .addRealtime(Race("2026010406010202", "6"));
    tree.write();
    // With the third result written no day is left. The same cache served the earlier calls, so
    // this also needs the rewritten file to be noticed.
    EXPECT_EQ(ChooseAutoDownloadDates(tree.folders(), cache, 20260104), "");
}

} // namespace
