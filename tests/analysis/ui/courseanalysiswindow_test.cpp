/*
 * Drives the course analysis window against a small record tree and checks its grids, saved
 * conditions, messages, links and painted pixels. Each test builds a World, constructs the window
 * on its context and opens it with a key: an empty one waits for the search button, a course key
 * searches at once. The settings string has to be in place before the window opens, since the
 * conditions come from it.
 */
#include "analysis/ui/courseanalysiswindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>

#include <gtest/gtest.h>

#include "analysis/coursetestlines.h"
#include "platform/gui/commandbar.h"
#include "platform/gui/stringgrid.h"
#include "support/screenworld.h"

namespace {

using namespace kv::analysis;
using namespace kv::testsupport::course;

// Spells out the saved conditions as one string without separators, so each part has to keep its
// width. The goings are one character per flag in order: clearing goings[3] turns 1111 into 1110.
std::string Saved(const char *goings, const char *racecourse)
{
    return std::string("0") + "2023" + "12" + "01" + "2024" + "12" + "01" + goings + "0" + "01" + racecourse + "0" + "1000"
        + "4000" + "01" + "18";
}

struct World : kv::testsupport::ScreenWorld {
    World() : ScreenWorld({2024, 12, 1, 10, 0, 0})
    {
        // Both races lie at the same racecourse and distance and differ in track, 11 for turf and
        // 23 for dirt. That lets a test see whether the surface was filtered. Only the turf race
        // gets payouts.
        tree.add(RaceLine(kKey, 11, 1600, 3));
        tree.add(PayoutLine(kKey, {{0, 1, 350}, {3, 1, 150}, {4, 2, 120}, {5, 3, 300}}));
        tree.add(RaceLine("2024060205030405", 23, 1600, 3));
        for (const Runner &r : ThreeRunners()) {
            tree.add(RunnerLine(kKey, r));
            tree.add(RunnerLine("2024060205030405", r));
        }
        tree.write();
        // 過去１年, all goings, 着順 1, 東京, 芝・ダ, 1000-4000 m, 1-18 runners.
        settings.CourseConditions = Saved("1111", "05");
    }

    void open(CourseAnalysisWindow &window, const std::string &key)
    {
        // The pending screen and the key have to be set before FormActivate, which picks them up.
        // The call is made directly, so the tests do not depend on the window system activating
        // the window.
        state.SetPending(kv::shell::ScreenKind::Course);
        state.handOver = kv::shell::handover::Key{key, {}};
        window.show();
        window.FormActivate();
    }
};

TEST(CourseAnalysisWindow, FromTheMenuItWaitsForTheSearchAndSavesItsConditions)
{
    World w;
    CourseAnalysisWindow window(w.context);
    w.open(window, "");
    EXPECT_TRUE(window.raceGrid().isHidden());
    EXPECT_EQ(window.conditions().racecourse, 5);

    CourseConditions c = window.conditions();
    // Both races still match afterwards, as their goings are 1 and 2, so the change shows in the
    // saved string and not in the number of rows.
    c.goings[3] = false;
    window.setConditions(c);
    window.SB_SearchClick();
    EXPECT_EQ(w.settings.CourseConditions, Saved("1110", "05"));
    ASSERT_FALSE(window.raceGrid().isHidden());
    // Row counts include the header, so 3 means two races.
    EXPECT_EQ(window.raceGrid().rowCount(), 3);
    EXPECT_EQ(window.raceGrid().cell(0, 1).substr(10), kKey);
    EXPECT_EQ(window.runnerGrid().rowCount(), 3);   // the two winners
    EXPECT_FALSE(window.tallyPanel().isHidden());
    EXPECT_FALSE(w.state.Busy);
    EXPECT_TRUE(w.notifier.messages.empty());

    // A second menu command only brings the window forward.
    w.state.SetPending(kv::shell::ScreenKind::Course, false);
    window.FormActivate();
    EXPECT_EQ(window.raceGrid().rowCount(), 3);
}

TEST(CourseAnalysisWindow, ACourseKeySearchesItsCourseAtOnceWithoutSaving)
{
    World w;
    CourseAnalysisWindow window(w.context);
    // Date and racecourse, then the distance and the track code. It has 16 characters like a race
    // key, but the last six mean something else.
    w.open(window, "2024060105" "1600" "11");
    const CourseConditions c = window.conditions();
    EXPECT_EQ(c.period, kPeriodGiven);
    EXPECT_EQ(c.surface, 1);
    EXPECT_EQ(c.fromYear, 2023);
    EXPECT_EQ(window.raceGrid().rowCount(), 2);   // the turf race only
    EXPECT_EQ(w.settings.CourseConditions, Saved("1111", "05"));

    // Another category and the rate bar rebuild the table from the counters.
    window.categoryBox().setCurrentIndex(1);   // 馬番
    // The header and one row for each horse number from 1 to 18, with or without runs.
    EXPECT_EQ(window.tallyGrid().rowCount(), 19);
    // Horse 1 won its only race, which gives 100.0, and the returns 350 and 150 are its payouts
    // from the world's payout line. Cells are addressed by column, then row.
    EXPECT_EQ(window.tallyGrid().cell(1, 1), "*100.0    1-    0-    0-    0350150 1.0");
    window.rateBar().click(2);
    // Horse 2 finished second, so it has no win and reaches 100.0 only under the third choice of
    // the bar.
    EXPECT_EQ(window.tallyGrid().cell(1, 2).substr(0, 6), "*100.0");   // 2nd counts in 複勝
    window.categoryBox().setCurrentIndex(8);   // 単勝
    EXPECT_FALSE(window.countsBox().isEnabled());
    EXPECT_EQ(window.tallyGrid().cell(1, 0), kv::text::sj("平均配当"));

    // Column 0 of the tally is painted dark green.
    window.categoryBox().setCurrentIndex(0);
    const QImage image = window.tallyGrid().viewport()->grab().toImage();
    const QRect cell = window.tallyGrid().cellRect(0, 1);
    // Two pixels below the top edge the sample hits the background rather than the text.
    EXPECT_EQ(image.pixelColor(cell.left() + 60, cell.top() + 2), QColor(0x45, 0x6D, 0x43));
}

TEST(CourseAnalysisWindow, TallyBarsNeverCrossATextAndTheCountsBoxShows)
{
    World w;
    CourseAnalysisWindow window(w.context);
    // The size is set before opening so that the grab below shows tally rows; rows that reach past
    // the image end the loop.
    window.resize(1000, 700);
    w.open(window, "2024060105" "1600" "11");
    ASSERT_GE(window.tallyGrid().rowCount(), 2);
    const QImage image = window.tallyGrid().viewport()->grab().toImage();
    const QColor frame(0xFF, 0x80, 0x40);   // the bars' orange frame
    int framePixels = 0, textPixels = 0;
    for (int row = 1; row < window.tallyGrid().rowCount(); ++row) {
        const QRect cell = window.tallyGrid().cellRect(1, row);
        if (cell.bottom() >= image.height())
            break;
        const QRect band = TallyBarBand(cell);
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= std::min(cell.right(), image.width() - 1); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (c == frame) {
                    ++framePixels;
                    // A frame pixel lies in the bars' band, below every text of the cell.
                    EXPECT_TRUE(band.contains(x, y)) << row << " " << x << "," << y;
                } else if (y < band.top() && c.red() < 100 && c.green() < 100 && c.blue() < 100) {
                    ++textPixels;
                }
            }
    }
    // Without these two checks the test would pass on an empty picture, where no pixel is ever
    // compared.
    EXPECT_GT(framePixels, 0);
    EXPECT_GT(textPixels, 0);

    // The check box shows its box: a white square with a dark frame on the green panel.
    QCheckBox &box = window.countsBox();
    const QImage boxImage = box.grab().toImage();
    int white = 0;
    for (int y = 0; y < boxImage.height(); ++y)
        for (int x = 0; x < std::min(24, boxImage.width()); ++x)
            white += boxImage.pixelColor(x, y) == QColor(Qt::white) ? 1 : 0;
    EXPECT_GT(white, 40);
}

TEST(CourseAnalysisWindow, NoMatchingRaceSaysSo)
{
    World w;
    w.settings.CourseConditions = Saved("1111", "08");   // 京都
    CourseAnalysisWindow window(w.context);
    w.open(window, "");
    // Opening with an empty key does not search, so the single message comes from this click.
    window.SB_SearchClick();
    ASSERT_EQ(w.notifier.messages.size(), 1u);
    EXPECT_EQ(w.notifier.messages[0].text, kv::text::sj("指定条件に該当するレースデータがありません。"));
    EXPECT_TRUE(window.raceGrid().isHidden());
    EXPECT_TRUE(window.tallyPanel().isHidden());
}

TEST(CourseAnalysisWindow, ARunnerCellOpensTheResultWithTheRunnerMarked)
{
    World w;
    CourseAnalysisWindow window(w.context);
    w.open(window, "2024060105" "1600" "11");
    // Column 8 leads to the race and column 14 to the jockey, both in the row of the winner,
    // runner 1.
    window.runnerGrid().setCurrentCell(8, 1);
    window.openLinkOfCell(window.runnerGrid());
    window.runnerGrid().setCurrentCell(14, 1);
    window.openLinkOfCell(window.runnerGrid());
    ASSERT_EQ(w.links.size(), 2u);
    EXPECT_EQ(w.links[0], (kv::testsupport::ScreenWorld::Link{"RA", kKey}));
    EXPECT_EQ(w.links[1], (kv::testsupport::ScreenWorld::Link{"KS", "01001"}));
    // Checked after both clicks, so the jockey link has to leave the mark of the race link
    // standing.
    EXPECT_EQ(w.state.MarkedHorseIds, "*2020010001");
    EXPECT_TRUE(w.state.SelectHorsePending);
}

} // namespace
