/*
 * Drives PrintOdds with a fake odds tab and checks the page through a recording printer and
 * notifier. A test builds the race with makeRace, puts the fake on a kind and calls print. The
 * fake writes the kind and both numbers into its cells, so a printed text tells which grid and
 * cell it came from, while its logs show how the print switched the tab. The colour rules need
 * none of this and are called as plain functions.
 */
#include <gtest/gtest.h>

#include <set>

#include "cardworld.h"
#include "platform/text/cp932.h"
#include "racecard/oddsprint.h"
#include "recordingcanvas.h"
#include "support/recordingnotifier.h"

using namespace kv::racecard;
using namespace kv::racecard::test;
using kv::look::Rgb;
using kv::text::Cp932ToUtf8;
using kv::text::sj;

namespace {

// The odds tab as a table of kinds: each kind's grid holds "k:a-b" in cell (a, b).
class FakeOddsSource : public OddsPrintSource {
public:
    explicit FakeOddsSource(int runners) : m_runners(runners)
    {
        list.reset(6, runners + 1);
        // These add up to 332, while the printed table is 336 wide because the print puts 4 more
        // before the last column.
        list.colWidths = {18, 18, 114, 58, 66, 58};
        list.row0Height = 18;
        list.defaultRowHeight = 18;
        for (int r = 1; r <= runners; ++r)
            list.set(3, r, " 12.3( 1)");
    }
    int shownKind() const override { return kind; }
    bool oddsGridShown() const override { return gridShown; }
    bool allPrint() const override { return all; }
    void setOnScreen(bool on) override { onScreen.push_back(on); }
    // Logs the request before it can fail. A missing kind still becomes the shown kind, so a print
    // that meets one has to switch back to the user's kind itself.
    bool showKind(int k) override
    {
        kind = k;
        shown.push_back(k);
        // Emptied before the missing check: a refused kind leaves a blank grid, not the cells of
        // the kind shown before.
        grid.reset(m_runners + 1, m_runners + 1);
        if (missing.count(k))
            return false;
        // Fills the diagonal and both halves, so the counts in the tests measure which cells the
        // print picks.
        for (int a = 1; a <= m_runners; ++a)
            for (int b = 1; b <= m_runners; ++b)
                grid.set(a, b, std::to_string(k) + ":" + std::to_string(a) + "-" + std::to_string(b));
        return true;
    }
    // The tab as the user left it.
    void start(int k)
    {
        showKind(k);
        // Forgets the switch made here, so that shown holds just the switches of the print.
        shown.clear();
    }
    const CardGridModel &runnerList() const override { return list; }
    const CardGridModel &oddsGrid() const override { return grid; }
    std::string oddsTime() const override { return sj("確定オッズ"); }
    OddsSales sales() const override { return salesOf; }

    int kind = 1;
    bool gridShown = true;
    bool all = false;
    OddsSales salesOf{true, true, true, true};
    std::set<int> missing;
    std::vector<int> shown;
    std::vector<bool> onScreen;
    CardGridModel list;
    CardGridModel grid;

private:
    int m_runners;
};

class OddsPrintTest : public ::testing::Test {
protected:
    // Must return void, because ASSERT_TRUE leaves the function with a plain return.
    void makeRace(int runners)
    {
        w.race(runners, "2").set("year", 2015);
        // Integer division spreads the runners: of 18, runners 0 to 2 get bracket 1 and runner 17
        // gets 1 + 136 / 18 = 8. Brackets 1 and 5 hold three horses, the others two.
        for (int i = 0; i < runners; ++i)
            w.runner(i).set("bracket", std::min(8, 1 + i * 8 / runners));
        ASSERT_TRUE(w.activate());
    }
    bool print(FakeOddsSource &source, CardPrintSettings settings = oldRoute())
    {
        return PrintOdds(w.card, source, settings, {}, printer, notifier);
    }
    // Scale 1, so items stand at their base units.
    static CardPrintSettings oldRoute()
    {
        CardPrintSettings s;
        s.oldMethod = true;
        return s;
    }
    // The text items that hold odds of a kind ("k:").
    std::vector<const PrintItem *> oddsOf(int kind) const
    {
        std::vector<const PrintItem *> out;
        for (const PrintItem *t : printer.canvas.ofKind(PrintItem::Text))
            if (t->text.rfind(std::to_string(kind) + ":", 0) == 0)
                out.push_back(t);
        return out;
    }
    const PrintItem *odds(int kind, int a, int b) const
    {
        return printer.canvas.findText(std::to_string(kind) + ":" + std::to_string(a) + "-" + std::to_string(b));
    }

    CardWorld w;
    RecordingPrinter printer;
    kv::testsupport::RecordingNotifier notifier;
};

TEST_F(OddsPrintTest, Refusals)
{
    EXPECT_EQ(Cp932ToUtf8(NoOddsToPrintText()), "オッズデータがありません。");
    EXPECT_EQ(Cp932ToUtf8(NoTrioPrintText()), "３連オッズの印刷は行えません。");
    EXPECT_EQ(Cp932ToUtf8(MissingOddsKindText(2)), "ワイドのオッズデータがないため、ワイドの表は印刷していません。");
    makeRace(8);
    FakeOddsSource source(8);
    source.gridShown = false;
    EXPECT_FALSE(print(source));
    source.gridShown = true;
    source.kind = 4;
    EXPECT_FALSE(print(source));
    ASSERT_EQ(notifier.messages.size(), 2u);
    EXPECT_EQ(notifier.messages[0].text, NoOddsToPrintText());
    EXPECT_EQ(notifier.messages[1].text, NoTrioPrintText());
    // A refusal comes before the tab is touched: no kind switched, nothing taken off screen and no
    // print begun.
    EXPECT_TRUE(source.shown.empty());
    EXPECT_TRUE(source.onScreen.empty());
    EXPECT_EQ(printer.begun, 0);
}

TEST_F(OddsPrintTest, BracketBlockOfEighteenRunners)
{
    makeRace(18);
    FakeOddsSource source(18);
    source.start(0);
    ASSERT_TRUE(print(source));
    EXPECT_EQ(printer.width, 672);
    EXPECT_EQ(printer.height, 360);
    // The table is 18 + 18 + 114 + 58 + 66 + 4 + 58 wide; the block starts 12 to its right.
    const int x0 = 336 + 12;
    const PrintItem *first = odds(0, 1, 1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->rect.left, x0 + 20);
    EXPECT_EQ(first->rect.top, 16 + 16 + 2);
    // Bracket 5 under bracket 4's five rows; 8 stands at x0, 16 lower than 7.
    EXPECT_EQ(odds(0, 5, 5)->rect.left, x0 + 186 + 20);
    EXPECT_EQ(odds(0, 5, 5)->rect.top, 112 + 16 + 2);
    EXPECT_EQ(odds(0, 8, 8)->rect.left, x0 + 20);
    // Bracket 1 has a heading and eight rows, so it ends at 16 + 16 + 8 * 16 = 160, where bracket
    // 8 begins under it.
    EXPECT_EQ(odds(0, 8, 8)->rect.top, 160 + 16 + 2);
    int bottom = 0;
    for (const PrintItem *r : printer.canvas.ofKind(PrintItem::Rectangle))
        if (r->rect.left >= x0)
            bottom = std::max(bottom, r->rect.bottom);
    EXPECT_EQ(bottom, 191) << "the last box ends one above 192";
    // Pairs of the eight brackets, a bracket with itself included: 8 * 9 / 2 = 36, though the fake
    // fills 18 by 18 cells.
    EXPECT_EQ(oddsOf(0).size(), 36u);
    // The odds time under the block; only bracket odds on a 枠連 page without all.
    const PrintItem *time = printer.canvas.findText(sj("確定オッズ"));
    ASSERT_NE(time, nullptr);
    EXPECT_EQ(time->rect.left, 400);
    EXPECT_EQ(time->rect.top, 196);
    EXPECT_TRUE(oddsOf(1).empty());
    EXPECT_EQ(source.kind, 0);
}

TEST_F(OddsPrintTest, AllKindsRestoreTheUsersKind)
{
    makeRace(18);
    FakeOddsSource source(18);
    source.start(1);
    source.all = true;
    ASSERT_TRUE(print(source));
    EXPECT_EQ(printer.width, 1344);
    EXPECT_EQ(printer.height, 700);
    // 枠連 first, then 馬連 and ワイド below the table, then the user's 馬連 again, on screen.
    EXPECT_EQ(source.shown, (std::vector<int>{0, 1, 2, 1}));
    // The tab goes off screen once and comes back once, not once per kind.
    EXPECT_EQ(source.onScreen, (std::vector<bool>{false, true}));
    EXPECT_EQ(source.kind, 1);
    EXPECT_EQ(oddsOf(0).size(), 36u);
    // Pairs of different horses: 18 * 17 / 2 = 153.
    EXPECT_EQ(oddsOf(1).size(), 153u);
    EXPECT_EQ(oddsOf(2).size(), 153u);
    // The quinella block starts 16 below the table (358, lower than the bracket block's 212); wide
    // odds 68 into each box row.
    const PrintItem *q = odds(1, 1, 2);
    const PrintItem *wide = odds(2, 1, 2);
    ASSERT_NE(q, nullptr);
    ASSERT_NE(wide, nullptr);
    // The table starts at 16 and has 19 rows of 18, a heading and 18 runners, which gives 358.
    EXPECT_EQ(q->rect.top, 358 + 16 + 16 + 16 + 2);
    EXPECT_EQ(q->rect.left, 20);
    EXPECT_EQ(wide->rect.left, 68);
    EXPECT_EQ(wide->rect.top, q->rect.top);
    // Column 10 stands under column 9 (h = 8), column 11 one width left, 16 lower.
    EXPECT_EQ(odds(1, 10, 11)->rect.left, 8 * 146 + 20);
    EXPECT_EQ(odds(1, 11, 12)->rect.left, 7 * 146 + 20);
    // Horse 8 has ten rows (9 to 18) and horse 9 has nine, so the column under 8 begins one row
    // lower.
    EXPECT_EQ(odds(1, 11, 12)->rect.top, odds(1, 10, 11)->rect.top + 16);
    EXPECT_TRUE(notifier.messages.empty());
}

TEST_F(OddsPrintTest, MissingKindPrintsNoOtherKindsCells)
{
    makeRace(10);
    FakeOddsSource source(10);
    source.start(0);
    source.all = true;
    // Wide itself is available here, yet its odds stand in the quinella's boxes and so drop out
    // with them.
    source.missing = {1};
    ASSERT_TRUE(print(source));
    // The quinella record is missing: no block under its heading, no wide odds either, and the
    // user is told; the bracket odds stay.
    EXPECT_TRUE(oddsOf(1).empty());
    EXPECT_TRUE(oddsOf(2).empty());
    // Ten runners still fill the eight brackets, so the count is the same as for 18.
    EXPECT_EQ(oddsOf(0).size(), 36u);
    ASSERT_EQ(notifier.messages.size(), 1u);
    EXPECT_EQ(notifier.messages[0].text, MissingOddsKindText(1));
    EXPECT_EQ(source.kind, 0);
}

TEST_F(OddsPrintTest, ExactaBlockListsEveryHorse)
{
    makeRace(6);
    FakeOddsSource source(6);
    source.start(3);
    ASSERT_TRUE(print(source));
    EXPECT_EQ(printer.width, 1344);
    // The order of the two horses matters here, so this is a full 6 by 6 square and not a half.
    EXPECT_EQ(oddsOf(3).size(), 36u) << "the first horse itself included";
    EXPECT_EQ(odds(3, 2, 2)->rect.left, 70 + 20);
    // The box heading starts at 16 and the row for horse 1 at 32, so the row for horse 2 starts at
    // 48.
    EXPECT_EQ(odds(3, 2, 2)->rect.top, 16 + 32 + 2);
    EXPECT_NE(printer.canvas.findText(CaptionAfter(w.card.Controls.caption, false) + sj(" 馬単　確定オッズ")), nullptr);
}

TEST(OddsColourTest, Rules)
{
    struct Case {
        const char *name;
        Rgb (*rule)(std::string_view, bool);
        const char *cell;
        Rgb expected;
    } cases[] = {
        {"win under 5", WinOddsColour, "  4.9( 1)", {0, 64, 255}},
        {"win 5-9", WinOddsColour, "  9.9( 2)", {255, 0, 0}},
        {"win 10-29", WinOddsColour, " 29.9( 3)", {0, 128, 0}},
        {"win 30", WinOddsColour, " 30.0( 4)", {0, 0, 0}},
        {"bracket scratched", BracketOddsColour, "ﾄﾘｹｼ", {192, 192, 192}},
        {"bracket under 10", BracketOddsColour, "   9.9", {0, 64, 255}},
        {"bracket 29", BracketOddsColour, "  29.9", {255, 0, 0}},
        {"bracket 50", BracketOddsColour, "  50.0", {0, 0, 0}},
        {"pair under 10", PairOddsColour, "    9.9", {0, 0, 255}},
        {"pair 29", PairOddsColour, "   29.9", {255, 0, 0}},
        {"pair 49", PairOddsColour, "   49.9", {0, 128, 0}},
        {"pair 250", PairOddsColour, "  250.0", {1, 1, 1}},
        {"wide under 100", WideOddsColour, "  9.9～ 12.0", {0, 0, 255}},
        {"wide 45", WideOddsColour, " 45.0～ 60.0", {0, 128, 0}},
        {"wide 50", WideOddsColour, " 50.0～ 60.0", {1, 1, 1}},
    };
    // For wide the lower end of the range decides: 45.0 and 50.0 get different colours with the
    // same upper end. The highest band of pair odds is {1, 1, 1}, which tells it apart from the
    // {0, 0, 0} given without colour.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.rule(sj(c.cell), true), c.expected);
    }
    // Without colour all black but the bracket's scratched silver.
    EXPECT_EQ(WinOddsColour(sj("  4.9"), false), (Rgb{0, 0, 0}));
    EXPECT_EQ(PairOddsColour(sj("  250.0"), false), (Rgb{0, 0, 0}));
    EXPECT_EQ(BracketOddsColour(sj("ﾄﾘｹｼ"), false), (Rgb{192, 192, 192}));
}

} // namespace
