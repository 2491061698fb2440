/*
 * Checks the steps of a standard lap lookup separately: the group of a race, the ten-character
 * key, the data file for a course and date, and the search for a key in the file's lines. The
 * inputs are plain values and lines held in memory, so no lap file is read.
 */
#include "race/standardlaps.h"

#include <gtest/gtest.h>

namespace {

using kv::race::StandardLapFile;
using kv::race::StandardLapGroup;
using kv::race::StandardLapKey;

TEST(StandardLapGroup, ByRaceTypeConditionGradeAndLevel)
{
    struct Case {
        int type;
        int condition;
        const char *grade;
        int level;
        int group;
    };
    // A group of -1 means the race has none. Grade splits the groups only in the rows with
    // condition 999: types 13, 14 and 17 share one set, where A, B and C give 17, 16 and 15 and
    // other races there give 14. Type 12 puts B and C together in 9.
    const Case cases[] = {
        {11, 701, " ", 0, 0},  {11, 703, " ", 0, 1},  {11, 702, " ", 0, -1}, {11, 5, " ", 1, 2},
        {11, 999, "A", 4, 4},  {11, 999, " ", 4, 3},  {11, 10, " ", 2, -1},
        {12, 701, " ", 0, 5},  {12, 702, " ", 0, 5},  {12, 703, " ", 0, 6},  {12, 5, " ", 1, 7},
        {12, 999, "C", 4, 9},  {12, 999, "B", 4, 9},  {12, 999, "A", 4, 10}, {12, 10, " ", 2, 8},
        {12, 16, " ", 3, 8},   {12, 999, " ", 4, 8},
        {13, 5, " ", 1, 11},   {14, 10, " ", 2, 12},  {17, 16, " ", 3, 13},  {13, 999, "C", 4, 15},
        {13, 999, "B", 4, 16}, {13, 999, "A", 4, 17}, {13, 999, "L", 4, 14}, {13, 703, " ", 0, -1},
        {10, 5, " ", 1, -1},   {18, 5, " ", 1, -1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(StandardLapGroup(c.type, c.condition, c.grade, c.level), c.group)
            << c.type << " " << c.condition << " " << c.grade;
}

// The key is T or D, four digits of distance, two digits for the third argument, a digit from the
// track code, a digit for the flag and an asterisk. So 24, 1200, 5 and false give D, 1200, 05, 0,
// 0 and the asterisk.
TEST(StandardLapKey, LayoutAndSpecialDigits)
{
    EXPECT_EQ(StandardLapKey(17, 1600, 12, false), "T16001200*");
    EXPECT_EQ(StandardLapKey(18, 1600, 12, false), "T16001210*");
    EXPECT_EQ(StandardLapKey(10, 1000, 11, false), "T10001120*");
    EXPECT_EQ(StandardLapKey(29, 1000, 11, false), "D10001120*");
    EXPECT_EQ(StandardLapKey(24, 1200, 5, false), "D12000500*");
    EXPECT_EQ(StandardLapKey(11, 2400, 10, true), "T24001001*");
    for (int code : {12, 13, 16, 19, 22})
        EXPECT_EQ(StandardLapKey(code, 2000, 13, false)[7], '1') << code;
    for (int code : {11, 14, 15, 17, 20, 21, 23})
        EXPECT_EQ(StandardLapKey(code, 2000, 13, false)[7], '0') << code;
}

TEST(StandardLapFile, RebuiltCoursesHaveTheirOwnFiles)
{
    const std::filesystem::path program = "/opt/kelvaro";
    EXPECT_EQ(StandardLapFile(program, "09", 2006, 11), program / "SysData" / "Lap09.dat");
    EXPECT_EQ(StandardLapFile(program, "09", 2006, 12), program / "SysData" / "Lap19.dat");
    // January 2007 shows that year and month count together; testing for month 12 or later alone
    // would go back to Lap09.
    EXPECT_EQ(StandardLapFile(program, "09", 2007, 1), program / "SysData" / "Lap19.dat");
    EXPECT_EQ(StandardLapFile(program, "07", 2011, 12), program / "SysData" / "Lap07.dat");
    EXPECT_EQ(StandardLapFile(program, "07", 2012, 1), program / "SysData" / "Lap17.dat");
    EXPECT_EQ(StandardLapFile(program, "05", 2020, 5), program / "SysData" / "Lap05.dat");
}

// The position of a key in the index line selects its data line: the second key, T16001200*, leads
// to lines[2]. That line must begin with the same key, which is cut off the result.
TEST(StandardLapsFromLines, IndexThenDataLine)
{
    const std::vector<std::string> lines = {
        "T12001100*T16001200*D18001300*",
        "T12001100*120105110115118121",
        "T16001200*125110115120118119117121",
        "D99999999*125",  // a data line that does not hold its key
    };
    EXPECT_EQ(kv::race::StandardLapsFromLines(lines, "T12001100*"), "120105110115118121");
    EXPECT_EQ(kv::race::StandardLapsFromLines(lines, "T16001200*"), "125110115120118119117121");
    EXPECT_EQ(kv::race::StandardLapsFromLines(lines, "D18001300*"), "");
    EXPECT_EQ(kv::race::StandardLapsFromLines(lines, "T20001200*"), "");
    // Entry 3 of the index without its data line.
    const std::vector<std::string> shortFile = {"T12001100*T16001200*", "T12001100*120"};
    // The second key points to a third line, past the end of this list, and the result is empty.
    EXPECT_EQ(kv::race::StandardLapsFromLines(shortFile, "T16001200*"), "");
    EXPECT_EQ(kv::race::StandardLapsFromLines({}, "T12001100*"), "");
}

} // namespace
