/*
 * Checks how JVDataToLocalLine turns a JV-Data record into a local line: the kind, a key gathered
 * from the record's own columns, then the record again from its third character on. The test
 * records carry a letter pattern that depends on position, so comparing column ranges shows that a
 * key came from the right place and not just that it has the right length. A refused record comes
 * back as an empty string.
 */
#include "records/jvconvert.h"

#include <gtest/gtest.h>

#include "records/recordfiles.h"

using namespace kv::records;

namespace {

// A JV-Data record: kind, data division, creation date, then a byte pattern that shows where
// every character went.
std::string record(const std::string &kind, char division, std::size_t length)
{
    // With a two-letter kind this fills characters 1 to 11, so the pattern starts at character 12
    // (index 11) with 'L'.
    std::string r = kind + division + "20050611";
    while (r.size() < length)
        r += static_cast<char>('A' + r.size() % 26);
    return r;
}

// Takes a range the way record layouts count it, from 1 with both ends included: at(s, 3, 18) is
// substr(2, 16).
std::string at(const std::string &s, std::size_t from, std::size_t to)
{
    return s.substr(from - 1, to - from + 1);
}

} // namespace

TEST(JVConvert, RaceRecords)
{
    const std::string ra = record("RA", '7', 1270);
    const std::string line = JVDataToLocalLine("RA", ra, false);
    // 1270 characters and a 16-character key: kind 2, key 16, division 1, remaining record 1267.
    ASSERT_EQ(line.size(), 1286u);
    EXPECT_EQ(at(line, 1, 2), "RA");
    EXPECT_EQ(at(line, 3, 18), at(ra, 12, 27));
    EXPECT_EQ(line[18], '6');   // final results come into the real-time files as "6"
    EXPECT_EQ(line.substr(19), ra.substr(3));
    EXPECT_EQ(JVDataToLocalLine("RA", record("RA", '5', 1270), false)[18], '5');
    EXPECT_EQ(JVDataToLocalLine("RA", ra + "\r\n", false), "");   // CR LF not dropped
}

TEST(JVConvert, RunnerKeyIsRaceHorseIdAndNumber)
{
    const std::string se = record("SE", '7', 553);
    const std::string line = JVDataToLocalLine("SE", se, false);
    ASSERT_EQ(line.size(), 581u);
    // The key is not in record order: characters 31-40 come before 29-30. Its 28 characters take
    // 553 to 581 and put the division at index 30.
    EXPECT_EQ(at(line, 3, 30), at(se, 12, 27) + at(se, 31, 40) + at(se, 29, 30));
    EXPECT_EQ(line[30], '6');
    EXPECT_EQ(line.substr(31), se.substr(3));
}

TEST(JVConvert, OddsWithAndWithoutTheAnnouncementTime)
{
    const std::string o1 = record("O1", '1', 960);
    const std::string series = JVDataToLocalLine("O1", o1, true);
    // With the flag the key runs over characters 12-35 instead of 12-27: 960 + 24 = 984 against
    // 960 + 16 = 976.
    ASSERT_EQ(series.size(), 984u);
    EXPECT_EQ(at(series, 3, 26), at(o1, 12, 35));
    const std::string plain = JVDataToLocalLine("O1", o1, false);
    ASSERT_EQ(plain.size(), 976u);
    EXPECT_EQ(at(plain, 3, 18), at(o1, 12, 27));
    EXPECT_EQ(JVDataToLocalLine("O2", record("O2", '1', 2040), true).size(), 2064u);
    EXPECT_EQ(JVDataToLocalLine("O3", record("O3", '1', 2652), true).size(), 2668u);   // no time series
}

TEST(JVConvert, OtherKindsKeepTheirDivision)
{
    const std::string hr = JVDataToLocalLine("HR", record("HR", '7', 717), false);
    ASSERT_EQ(hr.size(), 733u);
    // RA and SE turn '7' into '6'; HR must not.
    EXPECT_EQ(hr[18], '7');
    const std::string av = record("AV", '2', 76);
    const std::string line = JVDataToLocalLine("AV", av, false);
    ASSERT_EQ(line.size(), 94u);
    EXPECT_EQ(at(line, 3, 20), at(av, 12, 27) + at(av, 36, 37));
    EXPECT_EQ(line[20], '2');
}

TEST(JVConvert, EveryKindGivesALineOfItsLength)
{
    struct Case {
        const char *kind;
        std::size_t length;
    };
    const Case cases[] = {{"RA", 1270}, {"SE", 553},    {"HR", 717},   {"O1", 960},  {"O2", 2040}, {"O3", 2652},
                          {"O4", 4029}, {"O5", 12291},  {"O6", 83283}, {"WF", 7213}, {"WH", 845},  {"WE", 40},
                          {"AV", 76},   {"JC", 159},    {"TC", 43},    {"CC", 48}};
    for (const Case &c : cases) {
        // Division '1' passes unchanged for all these kinds, so the record can be compared whole
        // from character 3; a '7' would differ for RA and SE.
        const std::string r = record(c.kind, '1', c.length);
        const std::string line = JVDataToLocalLine(c.kind, r, false);
        EXPECT_EQ(static_cast<int>(line.size()), RecordLength(c.kind)) << c.kind;
        // Every key begins with the record's date part; the record follows it from character 3.
        const auto k = static_cast<std::size_t>(KeyLength(c.kind, false));
        EXPECT_EQ(at(line, 3, 10), at(r, 12, 19)) << c.kind;
        EXPECT_EQ(line.substr(2 + k), r.substr(2)) << c.kind;
        EXPECT_EQ(JVDataToLocalLine(c.kind, r.substr(1), false), "") << c.kind;
    }
}

TEST(JVConvert, RefusedKinds)
{
    EXPECT_EQ(JVDataToLocalLine("ra", record("RA", '7', 1270), false), "");
    EXPECT_EQ(JVDataToLocalLine("UM", record("UM", '1', 1577), false), "");
    EXPECT_EQ(JVDataToLocalLine("", "", false), "");
}
