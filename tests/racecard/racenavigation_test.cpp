/*
 * Checks which race a navigation step leads to, by indexing race lines built in memory and asking
 * NavigateTarget for the key it reaches. Day makes the race keys and MonthFile turns them into the
 * indexed lines that the tests search. A key is sixteen digits long: the date, a six-digit meeting
 * code and a two-digit race number, so 20240106, 050501 and 01 together are race 1 of that
 * meeting. An empty result means that no move is made. The last test covers a separate question,
 * whether a race already has a result.
 */
#include "racecard/racenavigation.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/text/cp932.h"
#include "records/indexedlines.h"
#include "records/jv_ra.h"
#include "support/racelines.h"

namespace kv::racecard {
namespace {

// A month file of race lines for the given keys, in key order as the database keeps them.
records::IndexedLines MonthFile(const std::vector<std::string> &keys)
{
    std::string bytes;
    for (const std::string &key : keys)
        bytes += testsupport::RaceBuilder(key, "2").localLine() + "\r\n";
    return records::IndexedLines::FromBytes(std::move(bytes));
}

// Race keys of one date: meeting codes (course, meeting number, day) and race numbers.
std::vector<std::string> Day(const std::string &date, const std::vector<std::string> &meetings,
                             const std::vector<int> &races)
{
    std::vector<std::string> keys;
    // Meetings run in the outer loop and races in the inner one, so lists given in ascending order
    // yield keys already sorted, as MonthFile expects them.
    for (const std::string &m : meetings) {
        for (int r : races) {
            // Room for two digits and the terminating NUL, enough for race numbers up to 99. Race
            // 5 becomes "05", which keeps the key at sixteen characters.
            char n[3];
            std::snprintf(n, sizeof n, "%.2d", r);
            keys.push_back(date + m + n);
        }
    }
    return keys;
}

// One move and its expected target. The same `races` are created for each of the `meetings`, and
// the test puts them all on 20240106, whatever date `from` carries.
struct NavCase {
    const char *name;
    std::vector<std::string> meetings;
    std::vector<int> races;
    const char *from;
    int direction;
    const char *to;   // "" : nothing happens
};

// Up and down change the race number inside a meeting and wrap at its ends. Left and right keep
// the number and change the meeting: race 07 at 09 goes right to race 07 at 05. Where wrapping
// could only lead back to the starting race, the expected result is empty.
TEST(RaceNavigation, MovesBetweenRacesAndMeetings)
{
    const std::vector<int> twelve{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    const std::vector<std::string> three{"050501", "060301", "090201"};
    const NavCase cases[] = {
        {"up from race 1 wraps to the last", three, twelve, "2024010605050101", NavUp, "2024010605050112"},
        {"down from the last wraps to race 1", three, twelve, "2024010605050112", NavDown, "2024010605050101"},
        {"down steps one race", three, twelve, "2024010606030105", NavDown, "2024010606030106"},
        {"right from 09 wraps to 05", three, twelve, "2024010609020107", NavRight, "2024010605050107"},
        {"left from 05 wraps to 09", three, twelve, "2024010605050107", NavLeft, "2024010609020107"},
        {"right from 05 to 06", three, twelve, "2024010605050107", NavRight, "2024010606030107"},
        {"left from 06 to 05", three, twelve, "2024010606030107", NavLeft, "2024010605050107"},
        {"a skipped number is stepped over", {"050501"}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12}, "2024010605050110",
         NavDown, "2024010605050112"},
        {"and back", {"050501"}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12}, "2024010605050112", NavUp, "2024010605050110"},
        {"one meeting: left goes nowhere", {"050501"}, twelve, "2024010605050103", NavLeft, ""},
        {"one meeting: right goes nowhere", {"050501"}, twelve, "2024010605050103", NavRight, ""},
        {"a one-race meeting goes nowhere", {"050501"}, {11}, "2024010605050111", NavDown, ""},
        {"no direction stays", three, twelve, "2024010605050103", -1, ""},
        {"another date is not in the file", three, twelve, "2024010705050103", NavDown, ""},
        {"a race the file lacks goes to race 1", three, {1, 2, 3}, "2024010605050109", NavDown, "2024010605050101"},
    };
    for (const NavCase &c : cases) {
        const records::IndexedLines lines = MonthFile(Day("20240106", c.meetings, c.races));
        EXPECT_EQ(NavigateTarget(lines, c.from, c.direction), c.to) << c.name;
    }
}

TEST(RaceNavigation, FourMeetingsReachOnlyTheFirstThree)
{
    const records::IndexedLines lines =
        MonthFile(Day("20240106", {"050501", "060301", "080101", "090201"}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    // Left and right wrap within 05, 06 and 08, so right from 08 gives 05 instead of 09, and left
    // from 05 gives 08.
    EXPECT_EQ(NavigateTarget(lines, "2024010608010104", NavRight), "2024010605050104");
    EXPECT_EQ(NavigateTarget(lines, "2024010605050104", NavLeft), "2024010608010104");
    // The fourth meeting is not among the day's slots: no move either way.
    EXPECT_EQ(NavigateTarget(lines, "2024010609020104", NavRight), "");
    EXPECT_EQ(NavigateTarget(lines, "2024010609020104", NavLeft), "");
    // Up and down still work at the fourth meeting.
    EXPECT_EQ(NavigateTarget(lines, "2024010609020104", NavDown), "2024010609020105");
}

TEST(RaceNavigation, OtherDatesAndDamagedLinesAreSkipped)
{
    std::vector<std::string> keys = Day("20240106", {"060301"}, {1, 2, 3});
    for (const std::string &k : Day("20240107", {"050502"}, {1, 2}))
        keys.push_back(k);
    std::string bytes;
    for (const std::string &key : keys) {
        bytes += testsupport::RaceBuilder(key, "2").localLine() + "\r\n";
        // The damaged line sits directly after race 2 and repeats its key but breaks off soon
        // after, so a step down from race 2 has to pass over it to reach race 3.
        if (key == "2024010606030102")
            bytes += "RA2024010606030102damaged\r\n";
    }
    const records::IndexedLines lines = records::IndexedLines::FromBytes(std::move(bytes));
    // The next day's meeting is not another meeting of this day.
    EXPECT_EQ(NavigateTarget(lines, "2024010606030102", NavRight), "");
    EXPECT_EQ(NavigateTarget(lines, "2024010606030102", NavDown), "2024010606030103");
    EXPECT_EQ(NavigateTarget(lines, "2024010606030103", NavDown), "2024010606030101");
    // This day has two races, so up from race 1 wraps to race 2 of the same day and does not run
    // back into the races of the day before.
    EXPECT_EQ(NavigateTarget(lines, "2024010705050201", NavUp), "2024010705050202");
}

// The letters count as no result although 'A' and 'T' both rank above '3' as characters, so a bare
// character comparison would fail here.
TEST(RaceNavigation, ResultNeedsDivisionThreeOrMore)
{
    const struct {
        const char *division;
        bool result;
    } cases[] = {{"1", false}, {"2", false}, {"T", false}, {"3", true}, {"7", true}, {"A", false}};
    for (const auto &c : cases) {
        const records::JV_RA race(testsupport::RaceBuilder("2024010605050101", c.division).localLine(), true);
        EXPECT_EQ(RaceHasResult(race), c.result) << c.division;
    }
    EXPECT_EQ(NoResultMessage(),
              text::sj("成績データが見つかりません。\nレースが確定している場合は、データをダウンロードしてください。"));
}

} // namespace
} // namespace kv::racecard
