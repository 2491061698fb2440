/*
 * Checks the small text, number, date and file helpers, mostly through exact expected strings,
 * because widths are counted in CP932 bytes and one blank too many is an error. Japanese literals
 * pass through sj before they are compared. The date helpers share one day number, which
 * DateKeyToDateTime makes from a yyyymmdd key and which DaysBetween and FileDate also work with.
 * The file tests create what they need in a temporary folder.
 */
#include "records/textutil.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/text/cp932.h"
#include "support/tempfolder.h"

using namespace kv::records;
using kv::text::sj;

namespace {

// Fixes the folder's name prefix for these tests. The stream in touch is a temporary, so the file
// is written and closed when the statement ends. It does not create folders, so a name with a
// subfolder needs that folder first.
struct TempFolder : kv::testsupport::TempFolder {
    TempFolder() : kv::testsupport::TempFolder("kv_textutil") {}
    void touch(const std::string &name) const { std::ofstream(path() / name) << "x"; }
};

} // namespace

TEST(TextUtil, DigitToFullWidth)
{
    EXPECT_EQ(DigitToFullWidth(0), sj("０"));
    EXPECT_EQ(DigitToFullWidth(7), sj("７"));
    // Only a single digit has a full-width form; 10 and -1 come back as ordinary decimal text.
    EXPECT_EQ(DigitToFullWidth(10), "10");
    EXPECT_EQ(DigitToFullWidth(-1), "-1");
}

TEST(TextUtil, SpacesInNamesAreHandledInBytePairs)
{
    // A horse name field: full-width characters padded with full-width spaces.
    const std::string name = sj("　ディープ　インパクト　　");
    // The leading space is dropped, while each later one becomes two blanks, so the remaining text
    // keeps its byte length.
    EXPECT_EQ(FullWidthSpacesToHalf(name), sj("ディープ  インパクト    "));
    EXPECT_EQ(RemoveSpaces(name), sj("ディープインパクト"));
    // Two half-width blanks are a pair too; a blank that pairs with a letter stays.
    EXPECT_EQ(RemoveSpaces("ab  cd e"), "abcd e");
    EXPECT_EQ(RemoveSpaces("abc"), "abc");
    // Leading tabs and blanks go as well, even though "\t " is not a pair of blanks.
    EXPECT_EQ(FullWidthSpacesToHalf("\t  x"), "x");
    // The field is read in pairs from its start: a space out of step is no space; an odd last
    // byte stays.
    EXPECT_EQ(FullWidthSpacesToHalf("a\x81\x40"), "a\x81\x40");
    EXPECT_EQ(FullWidthSpacesToHalf("ab\x81\x40" "c"), "ab  c");
    EXPECT_EQ(TrimRight(sj("東京  \r\n")), sj("東京"));
}

TEST(TextUtil, PadTextAlignsAndCutsInBytes)
{
    // The first argument chooses right alignment and the second is the width in bytes. The result
    // has exactly that width, so a longer text is cut.
    EXPECT_EQ(PadText(true, 6, "33.33"), " 33.33");
    EXPECT_EQ(PadText(false, 6, "ab"), "ab    ");
    EXPECT_EQ(PadText(false, 3, "abcdef"), "abc");
    EXPECT_EQ(PadText(true, 6, "abcdef"), "abcdef");
    EXPECT_EQ(PadText(false, 0, "abc"), "");
    // A cut never splits a double-byte character: a blank takes the last byte.
    EXPECT_EQ(PadText(false, 5, sj("サクラ")), sj("サク") + " ");
    // Three characters take 6 bytes, which leaves two blanks in front.
    EXPECT_EQ(PadText(true, 8, sj("サクラ")), "  " + sj("サクラ"));
}

TEST(TextUtil, PadTextFullWidthNeverCutsTheText)
{
    EXPECT_EQ(PadTextFullWidth(false, 10, sj("馬名")), sj("馬名　　　"));
    // The name takes 4 of 9 bytes, and the 5 left hold two full-width spaces and one blank.
    // Aligned right, as in the next line, the odd blank comes first.
    EXPECT_EQ(PadTextFullWidth(false, 9, sj("馬名")), sj("馬名　　") + " ");
    EXPECT_EQ(PadTextFullWidth(true, 7, "ab"), " " + sj("　　") + "ab");
    // Width 2 has room for a single character of the name.
    EXPECT_EQ(PadTextFullWidth(false, 2, sj("馬名")), sj("馬"));
}

TEST(TextUtil, IntToZeroPadded)
{
    EXPECT_EQ(IntToZeroPadded(true, 3, 7), "007");
    // Aligned left, the zeros follow the number, so the text no longer reads as the same value.
    EXPECT_EQ(IntToZeroPadded(false, 4, 12), "1200");
    // A number that is too long keeps its first digits, not its last.
    EXPECT_EQ(IntToZeroPadded(true, 2, 123), "12");
    EXPECT_EQ(IntToZeroPadded(true, 2, 12), "12");
}

TEST(TextUtil, NumberTextIsPrintfsPaddedDecimal)
{
    // printf supplies the expected text, including its rule that a width never cuts: 123 in width
    // 2 stays "123". The widths go up to 6, so 32 bytes are plenty.
    for (const auto &[value, width] : std::vector<std::pair<long long, int>>{
             {7, 3}, {-7, 3}, {123, 2}, {0, 0}, {-12345, 6}, {2147483647, 6}, {0, 4}}) {
        char printed[32];
        std::snprintf(printed, sizeof printed, "%*lld", width, value);
        EXPECT_EQ(NumberText(value, width), printed) << value << " " << width;
    }
    std::string date = "x";
    AppendNumber(date, 2024, 4);
    EXPECT_EQ(date, "x2024");
    // Month and day are padded to two places with a blank, not a zero.
    EXPECT_EQ(FormatDateKey("20240106"), "2024/ 1/ 6");
}

TEST(TextUtil, SwapSpacesAndZerosChangesOnlyTheLeadingRun)
{
    EXPECT_EQ(SwapSpacesAndZeros(true, "  1 5"), "001 5");
    // true turns leading blanks into zeros, false turns leading zeros into blanks. The zero in the
    // middle of 0105 stays because the run ends at the 1.
    EXPECT_EQ(SwapSpacesAndZeros(false, "0105"), " 105");
    EXPECT_EQ(SwapSpacesAndZeros(false, "0005"), "   5");
    EXPECT_EQ(SwapSpacesAndZeros(true, "12"), "12");
}

TEST(TextUtil, LatinToHalfWidthMapsOnlyTextsThatBeginWithAFullWidthLetter)
{
    EXPECT_EQ(LatinToHalfWidthPadded(sj("ＳＵＮＤＡＹ　ＲＡＣＩＮＧ"), 16), "SUNDAY RACING   ");
    // A full-width apostrophe at the start also switches the conversion on.
    EXPECT_EQ(LatinToHalfWidthPadded(sj("’９８ＦＵＮ"), 8), "'98FUN  ");
    // The width counts after conversion: "abc(" takes 4 bytes and the kanji 2, so the closing
    // bracket no longer fits.
    EXPECT_EQ(LatinToHalfWidthPadded(sj("ａｂｃ（株）"), 6), "abc(" + sj("株"));
    // Katakana become half-width kana, voiced marks as a second character; kanji stay.
    EXPECT_EQ(LatinToHalfWidthPadded(sj("Ｇ１レーシング・パーク東"), 20), sj("G1ﾚｰｼﾝｸﾞ･ﾊﾟｰｸ東") + "     ");
    // A text that begins otherwise is only padded.
    EXPECT_EQ(LatinToHalfWidthPadded(sj("カナＡＢ"), 10), sj("カナＡＢ") + "  ");
    EXPECT_EQ(LatinToHalfWidthPadded("", 3), "   ");
}

TEST(TextUtil, LatinToHalfWidthCoversEveryKatakana)
{
    const std::string full = sj("ァアィイゥウェエォオカガキギクグケゲコゴサザシジスズセゼソゾタダチヂッツヅテデトド"
                                "ナニヌネノハバパヒビピフブプヘベペホボポマミムメモャヤュユョヨラリルレロワヲンヴ");
    const std::string half = sj("ｧｱｨｲｩｳｪｴｫｵｶｶﾞｷｷﾞｸｸﾞｹｹﾞｺｺﾞｻｻﾞｼｼﾞｽｽﾞｾｾﾞｿｿﾞﾀﾀﾞﾁﾁﾞｯﾂﾂﾞﾃﾃﾞﾄﾄﾞ"
                                "ﾅﾆﾇﾈﾉﾊﾊﾞﾊﾟﾋﾋﾞﾋﾟﾌﾌﾞﾌﾟﾍﾍﾞﾍﾟﾎﾎﾞﾎﾟﾏﾐﾑﾒﾓｬﾔｭﾕｮﾖﾗﾘﾙﾚﾛﾜｦﾝｳﾞ");
    // The leading letter is needed to switch the conversion on. The width leaves no room for
    // padding, so the texts agree only if each kana gives exactly its expected bytes.
    const std::string lead = sj("Ａ");
    EXPECT_EQ(LatinToHalfWidthPadded(lead + full, static_cast<int>(half.size()) + 1), "A" + half);
}

TEST(TextUtil, IndexOfKeyCountsEntries)
{
    const std::string index = "2019100001*2019100002*";
    EXPECT_EQ(IndexOfKey(index, "2019100001*"), 0);
    // An entry is as long as the key, separator included: the match at offset 11 divided by 11
    // gives 1.
    EXPECT_EQ(IndexOfKey(index, "2019100002*"), 1);
    EXPECT_EQ(IndexOfKey(index, "2019100003*"), -1);
    EXPECT_EQ(IndexOfKey(index, ""), -1);
    // A match across two entries is no entry.
    EXPECT_EQ(IndexOfKey(index, "01*2019100"), -1);
    // "ab*" is found at offsets 1 and 6. Offset 1 is not a multiple of 3 and is passed over, 6 / 3
    // gives entry 2.
    EXPECT_EQ(IndexOfKey("cab*abab*", "ab*"), 2);
}

TEST(TextUtil, SetFlagCharKeepsTheLength)
{
    std::string flags = "0000";
    // Positions count from 1, so 2 changes the second character. Positions 0 and 5 lie outside the
    // four flags and change nothing, so the text does not grow.
    SetFlagChar(flags, 2, true);
    EXPECT_EQ(flags, "0100");
    SetFlagChar(flags, 2, false);
    SetFlagChar(flags, 5, true);
    SetFlagChar(flags, 0, true);
    EXPECT_EQ(flags, "0000");
    EXPECT_EQ(ByteToText(1), "1");
    EXPECT_EQ(ByteToText(255), "255");
}

TEST(TextUtil, FormatTimeCode)
{
    // 9999 gives three blanks whether or not a sign is wanted.
    EXPECT_EQ(FormatTimeCode("9999", true), "   ");
    EXPECT_EQ(FormatTimeCode("9999", false), "   ");
    // The text is a sign, two digits of seconds and one of tenths: +012 is 1.2 seconds. The second
    // argument says whether the sign is shown.
    EXPECT_EQ(FormatTimeCode("+012", true), "+1.2");
    EXPECT_EQ(FormatTimeCode("+012", false), "1.2");
    EXPECT_EQ(FormatTimeCode("-003", true), "-0.3");
    // The screens cap the seconds at 9: 15.2 seconds behind shows as 9.2.
    EXPECT_EQ(FormatTimeCode("+152", true), "+9.2");
    // Seconds that are no number count as 0, and the tenths are still used.
    EXPECT_EQ(FormatTimeCode(" ab3", false), "0.3");
}

TEST(TextUtil, FormatTenths)
{
    // 1234 tenths are 123.4 seconds, that is 2 minutes and 3.4 seconds, with the seconds always in
    // two digits.
    EXPECT_EQ(FormatTenths(1234, false), "2.03.4");
    EXPECT_EQ(FormatTenths(599, false), "0.59.9");
    EXPECT_EQ(FormatTenths(6000, false), "10.00.0");
    // With true, a time of 0 shows as 9.99.9. A negative time gives a single blank.
    EXPECT_EQ(FormatTenths(0, true), "9.99.9");
    EXPECT_EQ(FormatTenths(-5, false), " ");
}

TEST(TextUtil, PercentText)
{
    // A zero on either side gives a plain 0 without decimals, so a share of nothing never divides
    // by zero.
    EXPECT_EQ(PercentText(0, 5), "     0");
    EXPECT_EQ(PercentText(5, 0), "     0");
    EXPECT_EQ(PercentText(1, 3), " 33.33");
    EXPECT_EQ(PercentText(2, 3), " 66.67");
    EXPECT_EQ(PercentText(1, 1), "100.00");
    // 1000 percent does not fit into 6 bytes and is held at 999.99. The wide form has 8 bytes and
    // stops at 99999.99.
    EXPECT_EQ(PercentText(10, 1), "999.99");
    EXPECT_EQ(PercentText(1, 8), " 12.50");
    // Halves round away from zero on the value's decimal digits, exact in binary or not.
    EXPECT_EQ(PercentText(1, 800), "  0.13");
    EXPECT_EQ(PercentText(5, 800), "  0.63");
    EXPECT_EQ(PercentText(9, 800), "  1.13");
    // 2469 / 20000 is 12.345 percent, which has no exact binary form; rounding the stored double
    // could just as well give 12.34.
    EXPECT_EQ(PercentText(2469, 20000), " 12.35");
    EXPECT_EQ(PercentText(1, 2000), "  0.05");
    EXPECT_EQ(PercentText(1, 20000), "  0.01");
    EXPECT_EQ(PercentText(1, 30000), "  0.00");
    EXPECT_EQ(PercentTextWide(1, 800), "    0.13");
    // Between 999.995 and 1000 the value rounds to 1000.00 and the 6-byte field keeps "1000.0".
    EXPECT_EQ(PercentText(999996, 100000), "1000.0");
    EXPECT_EQ(PercentText(999994, 100000), "999.99");
    EXPECT_EQ(PercentTextWide(0, 1), "       0");
    EXPECT_EQ(PercentTextWide(1, 3), "   33.33");
    EXPECT_EQ(PercentTextWide(2000, 1), "99999.99");
    EXPECT_EQ(PercentTextWide(999, 1), "99900.00");
}

TEST(TextUtil, DecimalTextRoundsHalvesUp)
{
    struct Case {
        long double x;
        int decimals;
        const char *text;
    };
    // 10.35 is not exact in binary either and must still give 10.4, both as a literal and as the
    // quotient 207 / 20. Negative halves move away from zero, 9.96 carries into the whole part,
    // and with no decimals the point is left out.
    const Case cases[] = {
        {11.25L, 1, "11.3"}, {10.35L, 1, "10.4"}, {207.0L / 20, 1, "10.4"},
        {11.24L, 1, "11.2"}, {2.0L, 1, "2.0"},    {0.05L, 1, "0.1"},   {0.04L, 1, "0.0"},
        {-1.25L, 1, "-1.3"}, {9.96L, 1, "10.0"},  {0.125L, 2, "0.13"}, {2.5L, 0, "3"},
        {1.0L / 3, 3, "0.333"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DecimalText(c.x, c.decimals), c.text) << static_cast<double>(c.x) << " " << c.decimals;
    EXPECT_EQ(DecimalText(0.125L, 2), TwoDecimalsText(0.125L));
}

TEST(TextUtil, RaceClassLevel)
{
    struct Case {
        int condition;
        const char *grade;
        bool gradedAsFive;
        int level;
    };
    // Conditions 701 and 703 give 0 before the grade is looked at, so 701 with grade A is still 0.
    // Otherwise a grade such as C gives 4, or 5 when the flag is set. Grade F counts only with the
    // flag: 16 with F is 3 without it. Condition 98 is still level 3, while 99 is no class here.
    const Case cases[] = {
        {5, "", false, 1},   {10, "", false, 2},   {16, "", false, 3},  {999, "", false, 4},
        {703, "", false, 0}, {500, "", false, -1}, {0, "E", false, -1}, {0, "C", false, 4},
        {16, "B", true, 5},  {16, "F", false, 3},  {999, "F", true, 5}, {701, "A", false, 0},
        {98, " ", false, 3}, {99, "", false, -1},  {7, "", false, 1},   {8, "", false, 2},
    };
    for (const Case &c : cases)
        EXPECT_EQ(RaceClassLevel(c.condition, c.grade, c.gradedAsFive), c.level)
            << c.condition << " " << c.grade << " " << c.gradedAsFive;
}

TEST(TextUtil, RoundHalfEven)
{
    EXPECT_EQ(RoundHalfEven(0.0f), 0);
    EXPECT_EQ(RoundHalfEven(2.5f), 2);
    EXPECT_EQ(RoundHalfEven(3.5f), 4);
    EXPECT_EQ(RoundHalfEven(13.5f), 14);
    EXPECT_EQ(RoundHalfEven(22.5f), 22);
    // A fraction this close to one half is still treated as a half and goes to the even 2. An
    // excess of 0.00011 is enough to round up.
    EXPECT_EQ(RoundHalfEven(2.50001f), 2);
    EXPECT_EQ(RoundHalfEven(2.50011f), 3);
    EXPECT_EQ(RoundHalfEven(2.4f), 2);
    // Both negative values lose their fraction: -2.7 gives -2.
    EXPECT_EQ(RoundHalfEven(-2.7f), -2);
    EXPECT_EQ(RoundHalfEven(-4.5f), -4);
}

TEST(TextUtil, DatesFromKeys)
{
    EXPECT_EQ(FormatDateKey("20190601"), "2019/ 6/ 1");
    // Letters in the month count as 0 and the rest of the key is still formatted.
    // DateKeyToDateTime rejects the same key.
    EXPECT_EQ(FormatDateKey("2019ab01"), "2019/ 0/ 1");

    const DateKeyDate d = DateKeyToDateTime("20190601");
    ASSERT_TRUE(d.valid);
    // The day number counts from 30 December 1899, which is day 0. An invalid date also gives 0.0,
    // so callers have to look at valid to tell the two apart.
    EXPECT_EQ(d.dateTime, 43617.0);
    EXPECT_EQ(d.year, 2019);
    EXPECT_EQ(d.month, 6);
    EXPECT_EQ(d.day, 1);
    EXPECT_EQ(DateKeyToDateTime("18991230").dateTime, 0.0);
    EXPECT_TRUE(DateKeyToDateTime("20200229").valid);

    // No date of the calendar: an invalid result, never an exception.
    for (const char *bad : {"20190230", "20190001", "2019ab01", "", "00000000", "20191301"}) {
        const DateKeyDate r = DateKeyToDateTime(bad);
        EXPECT_FALSE(r.valid) << bad;
        EXPECT_EQ(r.dateTime, 0.0) << bad;
    }
}

TEST(TextUtil, DaysBetweenTruncatesTowardZero)
{
    const double a = DateKeyToDateTime("20190601").dateTime;
    const double b = DateKeyToDateTime("20190501").dateTime;
    // The first argument is the later day: June 1 less May 1 is 31, and swapped it is -31.
    EXPECT_EQ(DaysBetween(a, b), 31);
    EXPECT_EQ(DaysBetween(b, a), -31);
    EXPECT_EQ(DaysBetween(10.9, 10.0), 0);
    // 10.0 - 11.5 is -1.5. Cutting the fraction gives -1, where rounding down would give -2.
    EXPECT_EQ(DaysBetween(10.0, 11.5), -1);
    EXPECT_EQ(HorseAge(2019, 2016), 3);
}

TEST(TextUtil, ListFileNamesMatchesTheMaskInNameOrder)
{
    TempFolder t;
    for (const char *name : {"RA2006.idx", "RA0000.idx", "ra2005.IDX", "RA2005a.dat", "notes.txt"})
        t.touch(name);
    // A folder whose name matches is listed like a file.
    std::filesystem::create_directory(t.path() / "RA1999.idx");
    // Mask and order both ignore case: in plain byte order "ra2005.IDX" would come last. The
    // results are bare names without the folder.
    EXPECT_EQ(ListFileNames(t.path() / "RA*.idx"),
              (std::vector<std::string>{"RA0000.idx", "RA1999.idx", "ra2005.IDX", "RA2006.idx"}));
    EXPECT_EQ(ListFileNames(t.path() / "RA????.idx").size(), 4u);
    EXPECT_TRUE(ListFileNames(t.path() / "*.xyz").empty());
    // A missing folder gives an empty list and no exception.
    EXPECT_TRUE(ListFileNames(t.path() / "missing" / "*.*").empty());
}

TEST(TextUtil, ListFilesRecursiveAppendsFullPaths)
{
    TempFolder t;
    // The folders must exist before touch writes into them.
    std::filesystem::create_directories(t.path() / "KS1" / "deep");
    std::filesystem::create_directories(t.path() / "other");
    t.touch("KS01.dat");
    t.touch("KS1/KS02.dat");
    t.touch("KS1/deep/KS03.dat");
    t.touch("other/KS04.dat");

    // The entry already in the list shows that results are appended, so a caller who wants a fresh
    // list clears it first.
    std::vector<std::filesystem::path> list{"kept"};
    ListFilesRecursive(list, t.path(), "KS*", false);
    EXPECT_EQ(list, (std::vector<std::filesystem::path>{"kept", t.path() / "KS01.dat"}));

    // Only subfolders whose own names match the mask are searched.
    list.clear();
    ListFilesRecursive(list, t.path(), "KS*", true);
    // KS03.dat and KS04.dat match the mask themselves but lie in "deep" and "other", which do not.
    // KS1 matches and is searched, yet is not listed itself.
    EXPECT_EQ(list, (std::vector<std::filesystem::path>{t.path() / "KS01.dat", t.path() / "KS1" / "KS02.dat"}));

    ListFilesRecursive(list, t.path() / "missing", "*", true);
    EXPECT_EQ(list.size(), 2u);
}

TEST(TextUtil, FileDateIsTheLocalWriteTime)
{
    TempFolder t;
    t.touch("a.dat");
    const auto now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local {};
    // The key is built from local time, because FileDate is expected to give the local day; with
    // UTC the two could be a day apart.
    localtime_r(&now, &local);
    char key[16];
    std::strftime(key, sizeof key, "%Y%m%d", &local);
    const double today = DateKeyToDateTime(key).dateTime;
    const double stamp = FileDate(t.path() / "a.dat");
    EXPECT_GE(stamp, today);
    // The stamp may carry the time of day as a fraction, so the whole of today is accepted, with a
    // tiny margin for floating-point error at its end.
    EXPECT_LT(stamp, today + 1.0 + 1e-9);
    EXPECT_EQ(FileDate(t.path() / "none.dat"), 0.0);
}
