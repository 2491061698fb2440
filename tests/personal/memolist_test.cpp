/*
 * Tests the memo list: its ranges, the cutting of text to a drawn width, the rows built from a
 * folder's memo files, the link behind a double click and the deletion of a row's memo. The caller
 * supplies the function that measures text, so six pixels a byte stand in for a font and results
 * can be worked out by hand. The row tests write small files, load rows from them and hand those
 * rows back, as a row's first cell carries the key that the double click and the delete need.
 */
#include "personal/memolist.h"

#include <gtest/gtest.h>

#include "platform/text/cp932.h"
#include "records/linefile.h"
#include "support/tempfolder.h"

namespace kv::personal {
namespace {

using testsupport::TempFolder;
using text::sj;

// Six pixels a byte: a full-width character is twelve.
int Pixels(std::string_view s)
{
    return static_cast<int>(s.size()) * 6;
}

std::string HorseMemo(const char *date, const char *id, const std::string &name, const std::string &text)
{
    // FitToWidth keeps the name at 18 bytes, so the text begins at byte 38; a name of another
    // length would shift the flag and the text.
    return std::string(date) + id + "1" + text::FitToWidth(name, 18) + "0" + text;
}

TEST(MemoList, RangesAreResetToTheirBounds)
{
    // Each bound is treated by itself: a missing one takes the limit, and so does one beyond it.
    // Races run from 1986 to the year passed in, horses from age 0 to 99.
    struct Case {
        MemoView view;
        std::optional<int> a, b;
        int first, last;
    } cases[] = {
        {MemoView::Races, std::nullopt, std::nullopt, 1986, 2024},
        {MemoView::Races, 1985, 2025, 1986, 2024},
        {MemoView::Races, 2000, 2010, 2000, 2010},
        {MemoView::Horses, -1, 100, 0, 99},
        {MemoView::Horses, 3, std::nullopt, 3, 99},
    };
    for (const Case &c : cases) {
        MemoRange r = ResetMemoRange(c.view, c.a, c.b, 2024);
        EXPECT_EQ(r.first, c.first);
        EXPECT_EQ(r.last, c.last);
    }
}

TEST(MemoList, CutNeverSplitsADoubleByteCharacter)
{
    const std::string wide = sj("あいうえお");  // 60 pixels
    EXPECT_EQ(CutToDrawnWidth(wide, 60, Pixels), wide);
    EXPECT_EQ(CutToDrawnWidth(wide, 59, Pixels), sj("あいうえ"));
    // A third character would need 36 pixels, so two are kept and 6 pixels stay unused.
    EXPECT_EQ(CutToDrawnWidth(wide, 30, Pixels), sj("あい"));
    // The a takes 6 pixels and the first wide character 12, together 18; the next one would reach
    // 30.
    EXPECT_EQ(CutToDrawnWidth("a" + wide, 20, Pixels), "a" + sj("あ"));
    // "ソ" ends in the byte of a backslash; it still goes as a whole.
    EXPECT_EQ(CutToDrawnWidth(sj("ソソ"), 13, Pixels), sj("ソ"));
}

TEST(MemoList, CutOfALongMemoMeasuresLittle)
{
    // A mix of one- and two-byte characters, long enough that measuring the whole text over and
    // over would take minutes.
    std::string memo;
    // Each round adds 4 bytes or 24 pixels, so the memo ends at 4,000,000 bytes and 24,000,000
    // pixels.
    while (memo.size() < 4'000'000)
        memo += "ab" + sj("あ");
    std::size_t calls = 0;
    std::size_t measured = 0;
    // Counts calls and bytes, because a few calls on huge pieces can cost as much as many calls on
    // small ones.
    const TextWidth counting = [&](std::string_view s) {
        ++calls;
        measured += s.size();
        return Pixels(s);
    };
    // At 5 not even one letter fits and the cut is empty. At 23 it stops after "ab", as the wide
    // character would end at 24.
    for (int width : {0, 5, 6, 23, 24, 400, 401, 4000}) {
        calls = measured = 0;
        const std::string cut = CutToDrawnWidth(memo, width, counting);
        // The longest start of whole characters that fits: one character more would not.
        const std::size_t next = cut.size() + (text::IsLeadByte(static_cast<unsigned char>(memo[cut.size()])) ? 2 : 1);
        EXPECT_LE(Pixels(cut), width);
        EXPECT_GT(Pixels(memo.substr(0, next)), width) << width;
        EXPECT_EQ(memo.compare(0, cut.size(), cut), 0);
        EXPECT_LT(calls, 40u) << width;
        EXPECT_LT(measured, 40'000u) << width;
    }
    calls = 0;
    // 1 << 30 is 1,073,741,824 pixels, more than the whole memo, so nothing is cut; even then the
    // calls must stay few.
    EXPECT_EQ(CutToDrawnWidth(memo, 1 << 30, counting), memo);
    EXPECT_LT(calls, 40u);
}

TEST(MemoList, HorseAndRaceRows)
{
    TempFolder dir;
    ASSERT_TRUE(records::SaveLineFile(dir / "MM2020.dat", {"2020100001*2020100002*",
                                                           HorseMemo("20240101", "2020100001", sj("ベータ"), sj("長い") + "\\n" + sj("メモです")),
                                                           HorseMemo("20240301", "2020100002", sj("アルファ"), "ok")}).ok);
    ASSERT_TRUE(records::SaveLineFile(dir / "MM2010.dat", {"2010100001*", HorseMemo("20240401", "2010100001", "OLD", "x")}).ok);
    // Not a memo file of this system: the name differs in case.
    ASSERT_TRUE(records::SaveLineFile(dir / "mm2020.dat", {"2020100003*", HorseMemo("20240501", "2020100003", "LOW", "y")}).ok);
    ASSERT_TRUE(records::SaveLineFile(dir / "RM202405.dat", {"202405040511*", std::string("2024050405020311") + sj("天皇賞") + "race"}).ok);
    ASSERT_TRUE(records::SaveLineFile(dir / "RM198501.dat", {"198501010511*", std::string("1985010105020311") + "      old"}).ok);

    // A horse of 2010 is 14 in 2024, past the bound of 10, so OLD is left out; those of 2020 are
    // 4.
    std::vector<MemoRow> horses = LoadMemoRows(dir.path(), MemoView::Horses, {0, 10}, 2024, 48, Pixels);
    ASSERT_EQ(horses.size(), 2u);
    // The row with the later memo date comes first, although its memo stands second in the file.
    EXPECT_EQ(horses[0][0], text::FitToWidth(sj("アルファ"), 18) + "1" + "2020100002" + "0");
    EXPECT_EQ(horses[0][1], sj("牡") + " 4");
    EXPECT_EQ(horses[0][2], "2024/03/01");
    EXPECT_EQ(horses[1][3], sj("長いメモ"));  // 48 pixels: four characters, the break gone

    std::vector<MemoRow> races = LoadMemoRows(dir.path(), MemoView::Races, {1986, 2024}, 2024, 100, Pixels);
    // The memo of 1985 lies before the range. The index key 202405040511 has just date, racecourse
    // and race number; the cell shows the full 16 digits of the record.
    ASSERT_EQ(races.size(), 1u);
    EXPECT_EQ(races[0][0], "2024/05/042024050405020311");
    EXPECT_EQ(races[0][1], sj("東京") + "11R");
    EXPECT_EQ(races[0][2], sj("天皇賞"));
    EXPECT_EQ(races[0][3], "race");
    // The last argument is the current day: after the race day the link is RA, on the day itself
    // DE.
    EXPECT_EQ(MemoDoubleClick(MemoView::Races, races[0], "20240601").kind, "RA");
    EXPECT_EQ(MemoDoubleClick(MemoView::Races, races[0], "20240504").kind, "DE");
    MemoLink horse = MemoDoubleClick(MemoView::Horses, horses[0], "20240601");
    EXPECT_EQ(horse.kind, "UM");
    EXPECT_EQ(horse.key, "2020100002");
}

TEST(MemoList, DeleteWritesTheUpperCaseFileAndRemovesAnEmptyOne)
{
    TempFolder dir;
    ASSERT_TRUE(records::SaveLineFile(dir / "MM2020.dat", {"2020100001*2020100002*",
                                                           HorseMemo("20240101", "2020100001", "A", "a"),
                                                           HorseMemo("20240301", "2020100002", "B", "b")}).ok);
    ASSERT_TRUE(records::SaveLineFile(dir / "RM202405.dat", {"202405040511*", std::string("2024050405020311") + "      r"}).ok);
    std::vector<MemoRow> horses = LoadMemoRows(dir.path(), MemoView::Horses, {0, 99}, 2024, 100, Pixels);
    ASSERT_EQ(horses.size(), 2u);
    // horses[0] is B, the later memo, so the index line and A are left.
    ASSERT_TRUE(DeleteMemoOfRow(dir.path(), MemoView::Horses, horses[0]));
    EXPECT_FALSE(std::filesystem::exists(dir / "mm2020.dat"));
    std::vector<std::string> left = *records::LoadLineFile(dir / "MM2020.dat");
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[0], "2020100001*");
    // The row is stale now: its key is no longer in the file, and the delete returns false.
    EXPECT_FALSE(DeleteMemoOfRow(dir.path(), MemoView::Horses, horses[0]));

    std::vector<MemoRow> races = LoadMemoRows(dir.path(), MemoView::Races, {1986, 2024}, 2024, 100, Pixels);
    ASSERT_EQ(races.size(), 1u);
    ASSERT_TRUE(DeleteMemoOfRow(dir.path(), MemoView::Races, races[0]));
    EXPECT_FALSE(std::filesystem::exists(dir / "RM202405.dat"));
}

} // namespace
} // namespace kv::personal
