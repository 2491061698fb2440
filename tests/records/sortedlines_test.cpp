/*
 * Checks lookup, insertion, replacement and sorting of fixed-column text lines, where columns
 * count from 1 and a key is named by its position and length. FindFirstByKey searches a sorted
 * list and gives the first line of a run of equal keys, FindFirstByKeyFrom must give the same
 * answer from a starting hint, and InsertSortedByKey keeps the order that both depend on.
 * CompareRaceKeys decides whether a received line replaces a stored one with the same key. The
 * comparers each read one column or file key and are handed to StableSortLines.
 */
#include "records/sortedlines.h"

#include <gtest/gtest.h>

#include "platform/text/cp932.h"

using namespace kv::records;
using kv::text::sj;

namespace {

// A line of the kind prefix "XX", a key at 3 and a payload.
std::string line(const std::string &key, const std::string &payload = "")
{
    // The two prefix bytes fill columns 1 and 2, which is why the tests pass 3 as the key
    // position.
    return "XX" + key + payload;
}

// An SE-like line: race key at 3, horse id at 19, horse number at 29, name at 69.
std::string seLine(const std::string &race, const std::string &id, const std::string &number,
                   const std::string &name = "")
{
    // With a race key of 16 characters and an id of 10, the id starts at column 3 + 16 = 19 and
    // the number at 29. The resize to 68 fills up with blanks so that the name starts at column 69
    // even when the number is empty.
    std::string s = "SE" + race + id + number;
    s.resize(68, ' ');
    s += name;
    s.resize(581, ' ');
    return s;
}

} // namespace

TEST(SortedLines, FindFirstByKeyOnSmallLists)
{
    // An empty list has nothing to compare, and the result is the same -1 as for a missing key.
    const std::vector<std::string> none;
    EXPECT_EQ(FindFirstByKey(none, "0001", 3), -1);

    const std::vector<std::string> one{line("0005")};
    EXPECT_EQ(FindFirstByKey(one, "0005", 3), 0);   // found by the final exact test
    EXPECT_EQ(FindFirstByKey(one, "0004", 3), -1);

    const std::vector<std::string> some{line("0001"), line("0003"), line("0005")};
    // An empty key matches every line, so the first one is returned.
    EXPECT_EQ(FindFirstByKey(some, "", 3), 0);
    EXPECT_EQ(FindFirstByKey(some, "0001", 3), 0);
    EXPECT_EQ(FindFirstByKey(some, "0005", 3), 2);
    // The two misses fall on different sides: 0002 lies between two lines, 0009 behind the last.
    EXPECT_EQ(FindFirstByKey(some, "0002", 3), -1);
    EXPECT_EQ(FindFirstByKey(some, "0009", 3), -1);
    EXPECT_EQ(FindFirstByKey(some, "00051", 3), -1);   // longer than every column
}

TEST(SortedLines, FindFirstByKeyWalksBackOverARunOfEqualKeys)
{
    // Wherever the search lands in the run, the first line of the run comes back.
    for (int before = 0; before < 6; ++before) {
        // The run of three equal keys is pushed through lists of 3 to 13 lines, so the halving
        // meets it at its start, middle and end. The expected index is simply the number of
        // smaller keys in front.
        for (int after = 0; after < 6; ++after) {
            std::vector<std::string> lines;
            for (int i = 0; i < before; ++i)
                lines.push_back(line("000" + std::to_string(i)));
            for (int i = 0; i < 3; ++i)
                lines.push_back(line("0007", std::to_string(i)));
            for (int i = 0; i < after; ++i)
                lines.push_back(line("001" + std::to_string(i)));
            EXPECT_EQ(FindFirstByKey(lines, "0007", 3), before) << before << " " << after;
        }
    }
}

TEST(SortedLines, FindFirstByKeyFindsAPrefixAndOtherColumns)
{
    // Only as many bytes as the key has are compared, so a race key finds lines that go on with id
    // and number. The second and third line share the race, and the second is the answer.
    const std::vector<std::string> se{
        seLine("2005061205030110", "2002100001", "03"), seLine("2005061205030111", "2002100002", "01"),
        seLine("2005061205030111", "2002100003", "02"), seLine("2005061205030112", "2002100004", "01"),
    };
    EXPECT_EQ(FindFirstByKey(se, "2005061205030111", 3), 1);   // first runner of the race

    // These lines have no kind prefix and start with the horse id, hence position 1.
    const std::vector<std::string> krs{"2002100001" "2005010105010101", "2002100001" "2005020105010101",
                                       "2002100002" "2005010105010101"};
    EXPECT_EQ(FindFirstByKey(krs, "2002100001", 1), 0);   // a horse's first run
    EXPECT_EQ(FindFirstByKey(krs, "2002100002", 1), 2);
    // The search ignores the case of letters; the last test of a failed search is exact.
    const std::vector<std::string> codes{line("A001"), line("B002"), line("C003")};
    // The middle line is met during the search, which ignores case. "c003" is left to the final
    // exact test and fails there against "C003".
    EXPECT_EQ(FindFirstByKey(codes, "b002", 3), 1);
    EXPECT_EQ(FindFirstByKey(codes, "c003", 3), -1);
}

TEST(SortedLines, InsertSortedByKey)
{
    // The arguments after the line are key length and key position. -1 reports that the line was
    // inserted, an index of 0 or more names the line that already has the key, and -2 says the
    // line is too short.
    std::vector<std::string> lines;
    EXPECT_EQ(InsertSortedByKey(lines, line("0005", "a"), 4, 3), -1);   // empty list: appended
    EXPECT_EQ(InsertSortedByKey(lines, line("0001", "b"), 4, 3), -1);   // before the first
    EXPECT_EQ(InsertSortedByKey(lines, line("0009", "c"), 4, 3), -1);   // after the last
    EXPECT_EQ(InsertSortedByKey(lines, line("0003", "d"), 4, 3), -1);
    EXPECT_EQ(InsertSortedByKey(lines, line("0007", "e"), 4, 3), -1);
    EXPECT_EQ(InsertSortedByKey(lines, line("0004", "f"), 4, 3), -1);
    EXPECT_EQ(lines, (std::vector<std::string>{line("0001", "b"), line("0003", "d"), line("0004", "f"),
                                               line("0005", "a"), line("0007", "e"), line("0009", "c")}));

    const auto before = lines;
    // A known key is not stored again. The caller gets the index of the existing line, here first,
    // last and two in the middle, and the list stays as it was.
    EXPECT_EQ(InsertSortedByKey(lines, line("0001", "x"), 4, 3), 0);
    EXPECT_EQ(InsertSortedByKey(lines, line("0009", "x"), 4, 3), 5);
    EXPECT_EQ(InsertSortedByKey(lines, line("0005", "x"), 4, 3), 3);
    EXPECT_EQ(InsertSortedByKey(lines, line("0004", "x"), 4, 3), 2);
    // A key of 16 from column 3 needs 18 bytes and this line has 10.
    EXPECT_EQ(InsertSortedByKey(lines, "XX34567890", 16, 3), -2);   // too short for the key
    EXPECT_EQ(lines, before);
}

TEST(SortedLines, AnInsertBesideAKeyThatDiffersOnlyInLetterCase)
{
    // The search ends on "000B" without meeting it on the way: still the same key.
    std::vector<std::string> lines = {line("0001"), line("000B"), line("000C"), line("000E"), line("000F")};
    const auto before = lines;
    // Each of these returns the index of the line that differs only in case, so a caller may not
    // assume that the line found has the same bytes.
    EXPECT_EQ(InsertSortedByKey(lines, line("000b", "x"), 4, 3), 1);
    EXPECT_EQ(InsertSortedByKey(lines, line("000c", "x"), 4, 3), 2);
    EXPECT_EQ(InsertSortedByKey(lines, line("000f", "x"), 4, 3), 4);
    EXPECT_EQ(InsertSortedByKey(lines, line("0001", "x"), 4, 3), 0);
    EXPECT_EQ(lines, before);
    // Trail bytes are never folded: ア (83 41) and its neighbour 83 61 are different keys.
    std::vector<std::string> kana = {line("00\x83\x41"), line("00\x83\x62")};
    // Folding would turn 61 into 41 and report the first line as a duplicate. Compared as plain
    // bytes, 41 < 61 < 62 puts the new line in the middle.
    EXPECT_EQ(InsertSortedByKey(kana, line("00\x83\x61"), 4, 3), -1);
    EXPECT_EQ(kana, (std::vector<std::string>{line("00\x83\x41"), line("00\x83\x61"), line("00\x83\x62")}));
}

TEST(SortedLines, InsertedLinesStaySearchable)
{
    std::vector<std::string> lines;
    // The numbers run from 105 to 160 after adding 100, so every key has three digits and text
    // order equals number order.
    for (int i : {50, 10, 30, 20, 40, 60, 5, 45, 25, 35, 15, 55})
        ASSERT_EQ(InsertSortedByKey(lines, line(std::to_string(100 + i)), 3, 3), -1);
    // Strictly smaller, not just sorted: a duplicate key would fail here as well.
    for (std::size_t i = 1; i < lines.size(); ++i)
        EXPECT_LT(lines[i - 1], lines[i]);
    // Column 3 is offset 2 in substr, which counts from 0.
    for (std::size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(FindFirstByKey(lines, lines[i].substr(2, 3), 3), static_cast<int>(i));
}

TEST(SortedLines, CompareRaceKeys)
{
    // Key length 16: division at 19, creation date at 20-27.
    const auto rt = [](char division, const std::string &date, const std::string &rest = "") {
        return std::string("RA2005061205030111") + division + date + rest;
    };
    struct Case {
        std::string stored;
        std::string received;
        bool replace;
    };
    // The creation date is compared first, so division 1 of a later day replaces division 7. On
    // equal dates a higher division replaces a lower one, and equal divisions replace when the
    // rest of the line differs. In the last row both dates count 0, so division 2 against 5
    // decides and the stored line stays.
    const Case cases[] = {
        {rt('7', "20050610"), rt('1', "20050611"), true},    // a later creation date wins
        {rt('2', "20050611"), rt('7', "20050610"), false},
        {rt('2', "20050611", "x"), rt('2', "20050611", "y"), true},
        {rt('2', "20050611", "x"), rt('2', "20050611", "x"), false},   // identical
        {rt('0', "20050611"), rt('2', "20050611"), true},
        {rt('3', "20050611"), rt('0', "20050611"), false},
        {rt('5', "20050611"), rt('A', "20050611"), true},
        {rt('5', "20050611"), rt('B', "20050611"), true},
        {rt('2', "20050611"), rt('5', "20050611"), true},
        {rt('5', "20050611"), rt('2', "20050611"), false},
        {rt('A', "20050611"), rt('5', "20050611"), true},    // "A" counts 0 against 5
        {rt('5', "2005061x"), rt('2', "00000000"), false},    // a date that is no number counts 0
    };
    for (const Case &c : cases)
        EXPECT_EQ(CompareRaceKeys(16, c.stored, c.received), c.replace) << c.stored << " / " << c.received;
}

TEST(SortedLines, StableSortKeepsTheOrderOfEqualColumns)
{
    // The two equal names come with id 5 before id 3, so a sort that broke ties by id would be
    // noticed.
    std::vector<std::string> runners{
        seLine("2005061205030111", "2002100005", "00", sj("ボ")), seLine("2005061205030111", "2002100001", "00", sj("ア")),
        seLine("2005061205030111", "2002100003", "00", sj("ボ")), seLine("2005061205030111", "2002100002", "00", sj("カ")),
    };
    StableSortLines(runners, CompareSEHorseName);
    EXPECT_EQ(runners[0].substr(18, 10), "2002100001");
    EXPECT_EQ(runners[1].substr(18, 10), "2002100002");
    EXPECT_EQ(runners[2].substr(18, 10), "2002100005");   // equal names keep their order
    EXPECT_EQ(runners[3].substr(18, 10), "2002100003");
    // Sorting the same list again by another column shows that the earlier order has no hold where
    // the ids differ.
    StableSortLines(runners, CompareSEHorseId);
    EXPECT_EQ(runners[0].substr(18, 10), "2002100001");
    EXPECT_EQ(runners[3].substr(18, 10), "2002100005");
}

TEST(SortedLines, CompositeComparersSortByFile)
{
    // 2001100091 stands before 2001100011 and has to stay there: both belong to the same file, and
    // the comparer reports them as equal.
    std::vector<std::string> ids{"2001100091", "2000100001", "2001100011", "2001100151", "2000100051"};
    StableSortLines(ids, CompareHorseIdKRSFile);
    // Files KRS20000, KRS20010, KRS20011: the year, then the 8th digit; one file keeps its order.
    EXPECT_EQ(ids, (std::vector<std::string>{"2000100001", "2000100051", "2001100091", "2001100011",
                                             "2001100151"}));

    // Here lines with the same first digit do change places: 10000000022 came before 10000000001
    // and ends up behind it.
    std::vector<std::string> hn{"20000000013", "10000000022", "10000000001", "20000000002"};
    StableSortLines(hn, CompareHNKeyFile);
    EXPECT_EQ(hn, (std::vector<std::string>{"10000000001", "10000000022", "20000000002", "20000000013"}));
}

TEST(SortedLines, ComparersReadTheirColumns)
{
    struct Case {
        LineComparer compare;
        int pos;
        int width;
    };
    // Position and width of the column each comparer must read. The largest reach is column 325 +
    // 5 - 1 = 329, well inside the 400-byte lines used below.
    const Case cases[] = {
        {CompareSEHorseNumber, 29, 2},   {CompareSEHorseName, 69, 18},     {CompareSEHorseId, 19, 10},
        {CompareSEJockeyCode, 325, 5},   {CompareSETrainerCode, 114, 5},   {CompareKRSRaceKey, 11, 16},
        {CompareKSKanaName, 115, 30},    {CompareCHKanaName, 81, 30},      {CompareBRKanaName, 172, 30},
        {CompareBRLatinName, 244, 30},   {CompareBNKanaName, 152, 30},     {CompareBNLatinName, 202, 30},
        {CompareSKSire, 77, 10},         {CompareSKDam, 87, 10},           {CompareSKBreeder, 49, 8},
        {CompareUMIndexName, 11, 18},    {CompareUMIndexSire, 29, 10},     {CompareUMIndexDam, 39, 10},
        {CompareUMIndexBreeder, 84, 8},  {CompareUMIndexOwner, 92, 6},     {CompareHNIndexName, 15, 36},
        {CompareRAIndexSpecialNumber, 17, 4}, {CompareRAIndexShortName, 21, 6},
        {CompareTrainerColumn, 114, 5},  {CompareJockeyColumn, 325, 5},    {CompareBySpecialNumber, 17, 4},
        {CompareByShortName, 21, 6},
    };
    for (const Case &c : cases) {
        // Two lines that differ in the column's last byte and, in the opposite order, just outside it.
        std::string a(400, '5');
        std::string b(400, '5');
        // For position 29 and width 2 the column is offsets 28 and 29, so the last byte is 29 + 2
        // - 2 = 29. A comparer that stops one byte early sees only fives and gives 0.
        a[static_cast<std::size_t>(c.pos + c.width - 2)] = '1';
        b[static_cast<std::size_t>(c.pos + c.width - 2)] = '2';
        a[static_cast<std::size_t>(c.pos + c.width - 1)] = '9';
        // The byte just before the column is smaller in b. A comparer that starts one byte too
        // early would meet it first and put b in front, which turns the sign round.
        b[static_cast<std::size_t>(c.pos - 2)] = '0';
        EXPECT_LT(c.compare(a, b), 0) << c.pos;
        EXPECT_GT(c.compare(b, a), 0) << c.pos;
        EXPECT_EQ(c.compare(a, a), 0) << c.pos;
    }
    // Compared byte by byte, "ab" would come after "AC", since small letters have the higher
    // codes. The result below zero shows that case is folded.
    EXPECT_LT(CompareLineText("ab", "AC"), 0);
}

TEST(FindFirstByKeyFrom, FindsWhatTheBinarySearchFindsFromAnyHint)
{
    // Keys at column 3 with runs of equal keys, a gap and a long stretch past the walk.
    std::string bytes;
    std::vector<std::string> keys;
    for (int k = 0; k < 120; ++k) {
        // The first ten lines give 1000, 1001 and 1002 three times each and 1003 once. From there
        // k + 5 goes on with 1015, which leaves 1004 to 1014 unused.
        const std::string key = std::to_string(1000 + (k < 10 ? k / 3 : k + 5));
        bytes += "SE" + key + "x\r\n";
        keys.push_back(key);
    }
    const kv::records::IndexedLines lines = kv::records::IndexedLines::FromBytes(bytes);
    // Adds a key before the first line, one in the gap and one behind the last line. 1003 is
    // already in the list and ends the run of small keys.
    keys.insert(keys.end(), {"0999", "1004", "9999", "1003"});
    for (const std::string &key : keys) {
        const int expected = kv::records::FindFirstByKey(lines, key, 3);
        // The hints start at -1 and end at the number of lines, so both values just outside the
        // list are tried. ASSERT_EQ stops at the first mismatch instead of reporting thousands.
        for (int hint = -1; hint <= static_cast<int>(lines.size()); ++hint)
            ASSERT_EQ(kv::records::FindFirstByKeyFrom(lines, key, 3, hint), expected) << key << " from " << hint;
    }
}
