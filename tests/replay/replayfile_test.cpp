// The checks of qel.dat and the course table behind the last one.

#include <fstream>

#include <gtest/gtest.h>

#include "platform/text/cp932.h"
#include "replay/coursesetup.h"
#include "replay/replayfile.h"
#include "replayfixture.h"
#include "support/tempfolder.h"

namespace kv::replay {
namespace {

using test::File;
using test::RaceLine;
using test::RunnerLine;
using Outcome = ReplayFile::Outcome;

// Numbers the lines from 1 to n and leaves the other runner fields at their defaults, so a case's
// outcome hangs on the line count and lengths alone.
std::vector<std::string> runners(int n)
{
    std::vector<std::string> lines;
    for (int i = 1; i <= n; ++i)
        lines.push_back(RunnerLine({i}));
    return lines;
}

// Starts from a sound race line for three runners and bends it case by case. The boundaries are
// tested from both sides: a race line must have 144 bytes, so 143 and 145 are refused, and 18
// runners pass while 19 do not, although all 19 lines are there.
TEST(ReplayFileCheck, RefusesEachFaultAndAcceptsTheRest)
{
    const std::string race = RaceLine("20240505", "05", 11, 3);
    auto three = runners(3);
    // One file may mix the line kinds: a 72-byte simulation line, the 84-byte replay line and a
    // replay line padded by 27 spaces to 111 bytes. The two size checks below guard the fixture,
    // since a wrong length there would make the case test something else.
    std::vector<std::string> mixed{RunnerLine({1}), test::SimulationLine(2, "102030405060", 2),
                                   RunnerLine({3}) + std::string(27, ' ')};
    ASSERT_EQ(mixed[1].size(), 72u);
    ASSERT_EQ(mixed[2].size(), 111u);
    // The runner count sits at bytes 63 and 64 of the race line, after 16 bytes of key, 40 of
    // title, 1 digit, 4 of distance and 2 of track code. That is why the case with a bad count
    // replaces two bytes at 63.
    struct Case {
        const char *what;
        std::vector<std::string> lines;
        Outcome outcome;
    } cases[] = {
        {"sound", File(race, three), Outcome::Accepted},
        {"72, 84 and 111 bytes mixed", File(race, mixed), Outcome::Accepted},
        {"two lines", {"creator", race}, Outcome::Rejected},
        {"race line of 143", File(race.substr(0, 143), three), Outcome::Rejected},
        {"race line of 145", File(race + "0", three), Outcome::Rejected},
        {"a runner line missing", File(race, runners(2)), Outcome::Rejected},
        {"a runner line of 83", File(race, {three[0], three[1], three[2].substr(0, 83)}), Outcome::Rejected},
        {"no runners", File(RaceLine("20240505", "05", 11, 0), three), Outcome::Rejected},
        {"count not a number", File(RaceLine("20240505", "05", 11, 3).replace(63, 2, "x3"), three), Outcome::Rejected},
        {"19 runners", File(RaceLine("20240505", "05", 11, 19), runners(19)), Outcome::Rejected},
        {"18 runners", File(RaceLine("20240505", "05", 11, 18), runners(18)), Outcome::Accepted},
        {"unknown racecourse", File(RaceLine("20240505", "11", 11, 3), three), Outcome::Rejected},
        {"extra lines after the runners", File(race, runners(5)), Outcome::Accepted},
    };
    for (const Case &c : cases) {
        const ReplayFile f = CheckReplayLines(c.lines);
        EXPECT_EQ(f.outcome, c.outcome) << c.what;
        // Only an accepted file promises that lines and count agree. With five runner lines and a
        // count of 3, three lines must be kept and the surplus dropped.
        if (f.outcome == Outcome::Accepted) {
            EXPECT_EQ(static_cast<int>(f.runnerLines.size()), f.runnerCount) << c.what;
        }
    }
}

// The colour switch comes from the first line and must survive a refusal: the race line is cut to
// 100 bytes, yet the flag is set. The fixture's usual first line leaves it off.
TEST(ReplayFileCheck, ExColoursSwitchEvenWhenRefused)
{
    auto lines = File(RaceLine("20240505", "05", 11, 3).substr(0, 100), runners(3));
    lines[0] = text::sj("作成：ケルバEX 3.0");
    const ReplayFile f = CheckReplayLines(lines);
    EXPECT_EQ(f.outcome, Outcome::Rejected);
    EXPECT_TRUE(f.exColours);
    EXPECT_FALSE(CheckReplayLines(File(RaceLine("20240505", "05", 11, 3), runners(3))).exColours);
}

TEST(ReplayFileCheck, ReadsTheFileOrSaysItIsMissing)
{
    testsupport::TempFolder folder("qel_file");
    const auto path = folder.path() / "qel.dat";
    EXPECT_EQ(ReadReplayFile(path).outcome, Outcome::Missing);
    {
        // Binary mode keeps the written CR LF pairs as they are on any platform, and the inner
        // block closes the stream before the file is read.
        std::ofstream out(path, std::ios::binary);
        for (const auto &l : File(RaceLine("20240505", "05", 11, 2), runners(2)))
            out << l << "\r\n";
    }
    const ReplayFile f = ReadReplayFile(path);
    ASSERT_EQ(f.outcome, Outcome::Accepted);
    // Equality with the bare fixture line shows that the line ends are stripped and that the index
    // starts at 0, so runner 2 is at 1.
    EXPECT_EQ(f.runnerLines[1], RunnerLine({2}));
    {
        std::ofstream out(path, std::ios::binary);
        // One byte above the limit. Reopening the stream truncates the earlier, accepted content.
        out << std::string(kReplayFileMaxBytes + 1, '\n');
    }
    EXPECT_EQ(ReadReplayFile(path).outcome, Outcome::Rejected);
    std::filesystem::remove(path);
    // A path that exists but is a directory counts as Rejected; Missing is kept for a path with
    // nothing there.
    std::filesystem::create_directory(path);
    EXPECT_EQ(ReadReplayFile(path).outcome, Outcome::Rejected);
}

// The straight's length depends on date, racecourse and track code together. The two distances
// follow from it within the last 600 metres: a straight of 267 gives 600 - 267 = 333 to its start
// and 267 to the finish, while one of 659 is capped to 0 and 600. An unknown racecourse gives
// zeros and known = false.
TEST(CourseTable, DateSurfaceAndCourseRules)
{
    struct Case {
        const char *date, *course;
        int track;
        int length;
        float toStraight, toFinish;
    } cases[] = {
        {"20040905", "03", 23, 267, 333, 267},   // Fukushima dirt before the rebuild
        {"20041005", "03", 24, 295, 305, 295},
        {"20061105", "09", 17, 353, 247, 353},   // Hanshin turf to 2006-11
        {"20061205", "09", 17, 356, 244, 356},
        {"20061205", "09", 18, 474, 126, 474},   // the new outer course
        {"20010505", "04", 12, 659, 0, 600},     // Niigata outer: all in the straight
        {"20000505", "04", 12, 427, 173, 427},
        {"20000505", "04", 11, 327, 273, 327},
        {"20010505", "04", 11, 359, 241, 359},
        {"20020505", "05", 11, 500, 100, 500},
        {"20030505", "05", 11, 525, 75, 525},
        {"20030505", "05", 23, 501, 99, 501},
        {"20020505", "05", 24, 467, 133, 467},
        {"20240505", "08", 12, 404, 196, 404},   // Kyoto outer and inner
        {"20240505", "08", 11, 328, 272, 328},
        {"20240505", "10", 23, 291, 309, 291},
        {"20240505", "11", 11, 0, 0, 0},
        {"20240505", "00", 11, 0, 0, 0},
    };
    for (const Case &c : cases) {
        const CourseSetup s = SetupCourse(RaceLine(c.date, c.course, c.track, 3));
        EXPECT_EQ(s.straightLength, c.length) << c.date << " " << c.course << " " << c.track;
        EXPECT_EQ(s.known, c.length != 0);
        EXPECT_EQ(s.metresToStraight, c.toStraight) << c.date << " " << c.course;
        EXPECT_EQ(s.metresToFinish, c.toFinish) << c.date << " " << c.course;
    }
}

// Checks the values that place the map and scenery. They vary by racecourse, by surface and by
// date: Niigata's map direction is +1 in 2024 but -1 in 2000 for the same track code.
TEST(CourseTable, DirectionMarkerAndScenery)
{
    const CourseSetup tokyo = SetupCourse(RaceLine("20240505", "05", 11, 3));
    EXPECT_TRUE(tokyo.startsLeftward);
    EXPECT_EQ(tokyo.mapDirection, +1);
    EXPECT_EQ(tokyo.mapX, 4);
    EXPECT_EQ(tokyo.mapY, 52);
    EXPECT_EQ(tokyo.mapStopX, 68);
    EXPECT_FLOAT_EQ(tokyo.mapRate, 0.07f);
    EXPECT_FLOAT_EQ(tokyo.mapRateStraight, 0.107f);
    EXPECT_EQ(tokyo.cellC, 1);
    EXPECT_TRUE(tokyo.twoRails);
    EXPECT_TRUE(SetupCourse(RaceLine("20240505", "07", 23, 3)).startsLeftward);

    const CourseSetup niigata = SetupCourse(RaceLine("20240505", "04", 11, 3));
    EXPECT_FALSE(niigata.startsLeftward);
    EXPECT_TRUE(niigata.mapEastFirst);
    EXPECT_EQ(niigata.mapDirection, +1);
    EXPECT_EQ(niigata.miniMapX, 600);
    EXPECT_EQ(SetupCourse(RaceLine("20000505", "04", 11, 3)).mapDirection, -1);

    const CourseSetup sapporoDirt = SetupCourse(RaceLine("20240505", "01", 23, 3));
    EXPECT_FALSE(sapporoDirt.startsLeftward);
    EXPECT_FALSE(sapporoDirt.mapEastFirst);
    EXPECT_EQ(sapporoDirt.cellC, -1);
    EXPECT_EQ(sapporoDirt.cellD, -1);
    EXPECT_FALSE(sapporoDirt.twoRails);
    EXPECT_EQ(sapporoDirt.plateY, 168);
    const CourseSetup kyotoDirt = SetupCourse(RaceLine("20240505", "08", 23, 3));
    EXPECT_EQ(kyotoDirt.cellD, 8);
    EXPECT_EQ(kyotoDirt.cellE, 10);
    EXPECT_EQ(kyotoDirt.plateX, 7 * 122);
    EXPECT_EQ(kyotoDirt.miniMapX, 3 * 120);
    EXPECT_EQ(kyotoDirt.miniMapY, 80);
}

} // namespace
} // namespace kv::replay
