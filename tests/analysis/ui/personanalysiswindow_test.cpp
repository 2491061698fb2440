/*
 * Runs the jockey and the trainer analysis window over a small fixture database and checks what
 * their grids, panels and boxes hold afterwards. A test puts a person's master line into the
 * shared screen state, sets the pending flag of that screen and calls FormActivate, which does the
 * analysis and fills the window. Later clicks and selections work on that filled state, so their
 * order within a test matters. World is declared before the window, so it outlives the window that
 * is built on its context.
 */
#include "analysis/ui/traineranalysiswindow.h"
#include "analysis/ui/jockeyanalysiswindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>

#include <gtest/gtest.h>

#include "analysis/analysisfixture.h"
#include "platform/gui/commandbar.h"
#include "platform/gui/borderedgradientpanel.h"
#include "platform/gui/stringgrid.h"
#include "platform/gui/uitext.h"
#include "platform/text/cp932.h"
#include "support/screenworld.h"

namespace kv::analysis {
namespace {

using text::sj;

// Both dates name 15 January 2024, which is later than the newest race the tests expect, that of 6
// January. The periods and the rate choice are set here too, because the expected figures depend
// on them.
struct World : testsupport::ScreenWorld {
    World() : ScreenWorld({2024, 1, 15, 10, 0, 0})
    {
        testsupport::WriteAnalysisWorld(tree);
        state.ReferenceDate = "20240115";
        settings.JockeyPeriod = 1;
        settings.TrainerPeriod = 1;
        settings.RateChoice = 0;
    }

    // What the dispatcher does for "KSData" / "CHData": the master line handed over, the flag set.
    void handOver(shell::ScreenKind kind, std::string line)
    {
        // The line is taken by value and moved on, so a caller can pass a temporary or one of the
        // const lines below. The flag is needed as well: without it FormActivate does not analyse.
        state.handOver = shell::handover::Record{std::move(line)};
        state.SetPending(kind);
    }

    // Affiliation code 2 must come out as 栗東 in the jockey's name panel, and the trainer's code 1
    // as 美浦.
    const std::string jockey = records::RecordBuilder("KS").set("jockeyCode", testsupport::kJockey)
                                   .set("personName", sj("騎手　一郎")).set("affiliationCode", 2).localLine();
    const std::string trainer = records::RecordBuilder("CH").set("trainerCode", testsupport::kTrainer)
                                    .set("personName", sj("調教　師")).set("affiliationCode", 1).localLine();
};

// Starts at row 1, because row 0 is the header: a grid of 5 rows gives 4 cells.
std::vector<std::string> Column(const gui::StringGrid &grid, int col)
{
    return grid.columnCells(col, 1);
}

TEST(PersonAnalysisWindow, JockeyAnalysisListsAndTallies)
{
    World w;
    JockeyAnalysisWindow window(w.context);
    w.handOver(shell::ScreenKind::KData, w.jockey);
    window.FormActivate();

    EXPECT_FALSE(w.state.Busy);
    EXPECT_TRUE(w.notifier.messages.empty());
    // The full-width space of the stored name is shown as two half-width ones, the same two bytes
    // wide in CP932.
    EXPECT_EQ(window.windowTitle(), gui::ToQString(sj("騎手成績分析：騎手  一郎")));
    EXPECT_EQ(window.namePanel().Caption(), gui::ToQString(sj("栗東 騎手  一郎")));
    // The four places add up to the number of runs, 2 + 1 + 0 + 0 = 3, although the grid below
    // lists four runs.
    EXPECT_EQ(window.figuresPanel().Caption(), gui::ToQString(sj("    3戦　   2-   1-   0-    0")));
    const gui::StringGrid &runs = window.runsGrid();
    EXPECT_FALSE(runs.isHidden());
    ASSERT_EQ(runs.rowCount(), 5);
    std::vector<std::string> keys;
    // The race key follows the first ten bytes of the cell and begins with the date. A shorter
    // cell would make substr throw, which fails the test.
    for (const std::string &cell : Column(runs, 2))
        keys.push_back(cell.substr(10));
    // Newest race first.
    EXPECT_EQ(keys, (std::vector<std::string>{"2024010606010104", "2024010606010103", "2024010606010101",
                                              "2023122006010101"}));

    // The trainers in store order after an analysis.
    const gui::StringGrid &tally = window.tallyGrid();
    ASSERT_EQ(tally.rowCount(), 3);
    EXPECT_EQ(tally.cell(0, 0), sj("調教師"));
    // The leading number is the share of wins: one in two runs gives 50, one in one gives 100. The
    // two rows together hold the 3 runs of the figures panel.
    EXPECT_EQ(tally.cell(1, 1), "   50    1-    1-    0-    0115 70");
    EXPECT_EQ(tally.cell(1, 2), "  100    1-    0-    0-    0  0  0");
    // The counts box and the category box sort a keyed table by count or rate, highest first,
    // equal keys in store order.
    window.countsBox().click();
    // The leading number is now the count of wins. Both trainers have 1, so store order decides
    // and the one with two runs stays first.
    EXPECT_EQ(tally.cell(1, 1), "    1    1-    1-    0-    0");
    window.countsBox().click();
    // The second click returns to the rate, now sorted: 100 comes before 50, while the table began
    // with 50 right after the analysis.
    EXPECT_EQ(tally.cell(1, 1), "  100    1-    0-    0-    0  0  0");
    window.categoryBox().setCurrentIndex(2);  // 馬場
    ASSERT_EQ(tally.rowCount(), 5);
    EXPECT_EQ(tally.cell(0, 2), sj("芝"));
    // The rate bar rebuilds without sorting.
    window.rateBar().setLatched(1);  // the press selects the button, then runs its command
    window.rateBar().click(1);
    EXPECT_EQ(window.rateBar().bar().Hot, 1);
    EXPECT_EQ(tally.rowCount(), 5);
    EXPECT_FALSE(window.tallyPanel().isHidden());
}

TEST(PersonAnalysisWindow, TallyBarsArePainted)
{
    World w;
    JockeyAnalysisWindow window(w.context);
    window.resize(900, 600);
    w.handOver(shell::ScreenKind::KData, w.jockey);
    window.FormActivate();
    window.categoryBox().setCurrentIndex(2);
    gui::StringGrid &tally = window.tallyGrid();
    tally.resize(400, 200);
    // This format has no transparency, so the pixels read back are opaque and compare equal to a
    // plain QColor.
    QImage image(tally.size(), QImage::Format_RGB32);
    tally.render(&image);
    const QRect cell = tally.cellRect(1, 1);
    // With an empty rectangle the scan below would look at no pixel and blame the colour for a
    // missing cell.
    ASSERT_FALSE(cell.isEmpty());
    // The run bar's yellow fill behind the full row of 3 runs.
    bool yellow = false;
    // One yellow pixel on the cell's middle line is enough, so digits drawn over the bar do no
    // harm.
    for (int x = cell.left(); x < cell.right(); ++x)
        yellow = yellow || image.pixelColor(x, cell.center().y()) == QColor(255, 255, 0);
    EXPECT_TRUE(yellow);
}

TEST(PersonAnalysisWindow, TrainerAnalysisShowsTheStable)
{
    World w;
    TrainerAnalysisWindow window(w.context);
    w.handOver(shell::ScreenKind::CData, w.trainer);
    window.FormActivate();

    ASSERT_NE(window.horseGrid(), nullptr);
    const gui::StringGrid &horses = *window.horseGrid();
    EXPECT_FALSE(horses.isHidden());
    // The header and two horses, the same two that the name panel counts as 2頭.
    ASSERT_EQ(horses.rowCount(), 3);
    EXPECT_EQ(window.namePanel().Caption(), gui::ToQString(sj("美浦 調教  師(  2頭)")));
    ASSERT_EQ(window.runsGrid().rowCount(), 2);
    EXPECT_EQ(window.runsGrid().cell(0, 1).substr(20), testsupport::kHorseA);
    EXPECT_EQ(window.figuresPanel().Caption(), gui::ToQString(sj("    1戦　   1-   0-   0-    0")));
    EXPECT_EQ(window.categoryBox().count(), 14);
    EXPECT_EQ(window.tallyGrid().cell(0, 0), sj("騎手名"));
}

// The fixture has no runs for jockey 09999, so the analysis ends with a message and hidden grids,
// and must still release Busy.
TEST(PersonAnalysisWindow, NothingFoundAndUnreadablePerson)
{
    World w;
    JockeyAnalysisWindow window(w.context);
    w.handOver(shell::ScreenKind::KData, records::RecordBuilder("KS").set("jockeyCode", "09999").localLine());
    window.FormActivate();
    ASSERT_EQ(w.notifier.messages.size(), 1u);
    EXPECT_EQ(w.notifier.messages[0].text, sj("成績データがありません。"));
    EXPECT_EQ(w.notifier.messages[0].title, sj("ケルバ"));
    EXPECT_TRUE(window.runsGrid().isHidden());
    EXPECT_TRUE(window.tallyPanel().isHidden());
    EXPECT_FALSE(w.state.Busy);

    // The jockey's master line is not in the database: another period changes nothing.
    window.periodBox().setCurrentIndex(6);
    window.CB_BunsekiChange();
    // Still the one message from the activation, and no new request is left pending.
    EXPECT_EQ(w.notifier.messages.size(), 1u);
    EXPECT_FALSE(w.state.IsPending(shell::ScreenKind::KData));

    // Without the pending flag an activation repeats nothing.
    window.FormActivate();
    EXPECT_EQ(w.notifier.messages.size(), 1u);
}

TEST(PersonAnalysisWindow, RunLinksHandTheHorseOver)
{
    World w;
    w.settings.GridClickMode = false;
    JockeyAnalysisWindow window(w.context);
    w.handOver(shell::ScreenKind::KData, w.jockey);
    window.FormActivate();
    gui::StringGrid &runs = window.runsGrid();
    // Column first, then row: row 4 is the oldest run, so the link must carry 2023122006010101.
    runs.setCurrentCell(3, 4);
    window.OpenLinkOfCell(runs);
    ASSERT_EQ(w.links.size(), 1u);
    EXPECT_EQ(w.links[0], (testsupport::ScreenWorld::Link{"RA", "2023122006010101"}));
    // Opening the race also leaves the run's horse in the shared state, as a star followed by its
    // id, together with the flag to select it.
    EXPECT_EQ(w.state.MarkedHorseIds, std::string("*") + testsupport::kHorseA);
    EXPECT_TRUE(w.state.SelectHorsePending);
    // Column 9 of the same run leads to the trainer instead, by the code 02002.
    runs.setCurrentCell(9, 4);
    window.OpenLinkOfCell(runs);
    EXPECT_EQ(w.links[1], (testsupport::ScreenWorld::Link{"CH", "02002"}));
}

} // namespace
} // namespace kv::analysis
