/*
 * Drives the profile window and the list window for jockeys and trainers against a fixture
 * database of three jockeys and one trainer. Each test builds a World, puts a record line or a
 * list request into the shared state, activates the window and compares its captions, grid cells
 * and recorded links with values worked out from the fixture. FormActivate is where a window picks
 * up what is pending, so the state has to be set before that call. The World is declared before
 * the window because the window works on its context and must be destroyed first.
 */
#include "horses/ui/personprofilewindow.h"
#include "horses/ui/personlistwindow.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QScrollBar>
#include <QImage>
#include <QPainter>
#include <QSpinBox>

#include <gtest/gtest.h>

#include "horses/personlines.h"
#include "horses/personstats.h"
#include "platform/gui/borderedgradientpanel.h"
#include "platform/gui/canvas.h"
#include "platform/gui/stringgrid.h"
#include "platform/gui/uitext.h"
#include "platform/text/cp932.h"
#include "support/qtapplication.h"
#include "support/recordlines.h"
#include "support/screenworld.h"

namespace {

using namespace kv::horses;
using kv::testsupport::LocalLine;
using kv::text::sj;

// The six counts in flat are the finishes from first to fifth and, last, the unplaced rides. They
// add up to the number of rides, so {30, 10, 10, 10, 10, 30} is 100 rides with a win rate of
// 30.00.
std::string Jockey(const char *code, const char *name, int affiliation, std::array<int, 6> flat)
{
    // Repeated fields take their index as the third value. The same counts go into flat blocks 0
    // and 2 because the career panel does not read block 0: the trainer below has only that block
    // and his panel shows zeros. A graded win starts with the 16-character race key, and the
    // spaces keep the race name and the grade letter at their fixed places.
    return LocalLine("KS", {{"jockeyCode", code},
                            {"personName", sj(name)},
                            {"personShortName", sj(name)},
                            {"personNameKana", sj("ｷｼｭ")},
                            {"affiliationCode", affiliation},
                            {"ridingQualification", 1},
                            {"trainerCode", "01050"},
                            {"trainerShortName", sj("調教")},
                            {"birthDate", "19900512"},
                            {"createdDate", 20240901},
                            {"statsYear", 2024, 0},
                            {"statsYear", 2023, 1},
                            {"flatFinishes", Finishes(flat), 0},
                            {"turfFinishesByCourse", Finishes(flat), 4},
                            {"flatFinishes", Finishes(flat), 2},
                            {"firstRide.raceKey", "2010030605010203", 0},
                            {"firstRide.horseId", "2007100001", 0},
                            {"firstRide.horseName", sj("ハジメテ"), 0},
                            {"firstRide.finish", 2, 0},
                            {"recentGradedWins", "2024052605020111" + std::string(60, ' ') + sj("東京優駿") +
                                                     std::string(12 + 18, ' ') + "A18",
                             0}});
}

// The jockeys differ in just the values the tests tell apart: the first wins 10 of 100 rides, the
// second 30 of 100, and the third has no rides, so that the list has someone to leave out.
struct World : kv::testsupport::ScreenWorld {
    World() : ScreenWorld({2024, 10, 6, 12, 0, 0})
    {
        // Qt needs its application object before the first widget is constructed, and each test
        // creates its World before its window.
        kv::testsupport::TestApplication();
        tree.add(Jockey("01001", "騎手一", 1, {10, 5, 5, 5, 5, 70}))
            .add(Jockey("01002", "騎手二", 2, {30, 10, 10, 10, 10, 30}))
            .add(Jockey("01003", "騎手三", 2, {0, 0, 0, 0, 0, 0}))
            .add(LocalLine("CH", {{"trainerCode", "01050"}, {"personName", sj("調教師五")},
                                  {"personShortName", sj("調教")}, {"affiliationCode", 2},
                                  {"statsYear", 2024, 0}, {"flatFinishes", Finishes({4, 0, 0, 0, 0, 4}), 0}}));
        tree.write();
    }
    // The line and the pending flag belong together: the line is the content, the flag tells the
    // next FormActivate to take it.
    void handOver(const std::string &line)
    {
        state.handOver = kv::shell::handover::Record{line};
        state.SetPending(kv::shell::ScreenKind::KCData);
    }
};

QString Caption(QWidget &window, const char *panel)
{
    auto *p = window.findChild<kv::gui::BorderedGradientPanel *>(QString::fromLatin1(panel));
    return p ? p->Caption() : QStringLiteral("<none>");
}

TEST(PersonProfileWindow, ShowsJockeyAndStatistics)
{
    World w;
    PersonProfileWindow window(w.context);
    window.FormActivate(); // nothing handed over: nothing shown
    EXPECT_FALSE(window.grid()->isVisible());
    w.handOver(w.readers.ReadRecordLine("KS", "01002"));
    // isVisible() is true only when the parents are visible too, so the window must be shown
    // before the grid's visibility can be expected.
    window.show();
    window.FormActivate();
    EXPECT_TRUE(window.showsJockey());
    EXPECT_TRUE(window.windowTitle().startsWith(QStringLiteral("騎手：騎手二")));
    EXPECT_EQ(Caption(window, "GP_Name"), QStringLiteral("騎手二 (ｷｼｭ)"));
    // Affiliation code 2 gives the first half of the caption, the trainer's short name the second.
    EXPECT_EQ(Caption(window, "GP_Shozoku"), QStringLiteral("栗東・調教厩舎"));
    // Born on 12 May 1990 and seen on 6 October 2024, the jockey has had this year's birthday:
    // 2024 - 1990 = 34.
    EXPECT_EQ(Caption(window, "GP_Nenrei"), QStringLiteral("1990/ 5/12生（34歳） "));
    EXPECT_EQ(Caption(window, "GP_Hirachi"), QStringLiteral("   30-   10-   10-   10-   10-   30 計   100回"));
    // The date, course and race number come out of the race key: 2010 0306 05 01 02 03 is 6 March
    // 2010, Tokyo, race 3. The horse name is padded to a fixed width, hence the spaces before the
    // finish.
    EXPECT_EQ(Caption(window, "GP_Hatukijou"), QStringLiteral("2010/ 3/ 6　東京 3Ｒ　ハジメテ          　２着"));
    EXPECT_EQ(window.menuBar().Enabled, "1011");
    EXPECT_TRUE(window.grid()->isVisible());
    EXPECT_EQ(window.grid()->rowCount(), 21);
    EXPECT_EQ(window.grid()->cellText(0, 7), QStringLiteral("東京競馬場"));
    // Column 8 is the win rate. The Tokyo row shows 30 wins in 100 rides because the fixture fills
    // the turf block of that course with the same counts.
    EXPECT_EQ(window.grid()->cellText(8, 7), QStringLiteral(" 30.00"));

    // The graded wins, and a press on one opens its race.
    window.yearBox()->setCurrentIndex(kGradedWinsItem);
    // The handler is called directly after the index is set, so the refilled grid does not depend
    // on a signal.
    window.CB_YearChange();
    // One heading row and the single graded win. The assertion stops the test here because row 1
    // is read next.
    ASSERT_EQ(window.grid()->rowCount(), 2);
    EXPECT_EQ(window.grid()->cellText(2, 1), QStringLiteral("東京優駿(ＧⅠ)"));
    window.grid()->setCurrentCell(0, 1);
    // The race is taken from the grid's current cell, so the cell is set first. The link key is
    // the first 16 characters of the win entry.
    window.openSelectedRace();
    ASSERT_EQ(w.links.size(), 1u);
    EXPECT_EQ(w.links.back(), (std::pair<std::string, std::string>{"RA", "2024052605020111"}));
    EXPECT_TRUE(w.state.MarkHorses);

    // The trainer behind the affiliation, and the first ride with its horse marked.
    window.GP_ShozokuClick(window.findChild<QWidget *>(QStringLiteral("GP_Shozoku")));
    EXPECT_EQ(w.links.back(), (std::pair<std::string, std::string>{"CH", "01050"}));
    window.GP_ShozokuClick(window.findChild<QWidget *>(QStringLiteral("GP_Hatukijou")));
    EXPECT_EQ(w.links.back(), (std::pair<std::string, std::string>{"RA", "2010030605010203"}));
    EXPECT_EQ(w.state.MarkedHorseIds, "*2007100001");

    // A race search for the person.
    window.runCommand(sj("レース検索"));
    EXPECT_EQ(w.links.back().first, "RL");
    // The search conditions travel in the shared state and not in the link, as a Key that takes
    // the place of the Record handed over earlier.
    const auto *request = w.state.HandOverAs<kv::shell::handover::Key>();
    ASSERT_NE(request, nullptr);
    ASSERT_EQ(request->lines.size(), 3u);
    // The label is filled up with wide spaces to a fixed width, followed by one space and the
    // person's code.
    EXPECT_EQ(request->lines[2], sj("騎手名　　 01002"));
}

// Every column of the statistics shows whole: none hides behind a horizontal scroll bar, and
// each is wide enough for its texts in the grid's font.
TEST(PersonProfileWindow, StatisticsShowEveryColumnWhole)
{
    World w;
    PersonProfileWindow window(w.context);
    w.handOver(w.readers.ReadRecordLine("KS", "01002"));
    window.show();
    window.FormActivate();
    const QFontMetrics metrics(kv::gui::CanvasFont(kv::gui::GothicFamily(), 9, false));
    // The two choices give the grid different columns, so both layouts are measured.
    for (int item : {0, kGradedWinsItem}) {
        SCOPED_TRACE(item);
        window.yearBox()->setCurrentIndex(item);
        window.CB_YearChange();
        // Lets Qt deliver pending layout events, as scroll bar visibility and cell rectangles are
        // settled only after them.
        QCoreApplication::processEvents();
        kv::gui::StringGrid &grid = *window.grid();
        EXPECT_FALSE(grid.horizontalScrollBar()->isVisible());
        const int last = grid.colCount() - 1;
        EXPECT_LE(grid.cellRect(last, 0).right(), grid.viewport()->width());
        // Column 0 is left out of the text check for the graded wins, and row 0, the headings, for
        // both layouts.
        for (int col = item == kGradedWinsItem ? 1 : 0; col <= last; ++col) {
            for (int row = 1; row < grid.rowCount(); ++row) {
                EXPECT_LE(3 + metrics.horizontalAdvance(grid.cellText(col, row)), grid.colWidth(col))
                    << col << "," << row;
            }
        }
    }
}

TEST(PersonProfileWindow, TrainerInTheSameWindow)
{
    World w;
    PersonProfileWindow window(w.context);
    w.handOver(w.readers.ReadRecordLine("KS", "01001"));
    window.FormActivate();
    // A period other than the first is chosen while the jockey is shown, so that a reset by the
    // trainer's activation would be noticed.
    window.yearBox()->setCurrentIndex(3);
    w.handOver(w.readers.ReadRecordLine("CH", "01050"));
    window.FormActivate();
    EXPECT_FALSE(window.showsJockey());
    EXPECT_TRUE(window.windowTitle().startsWith(QStringLiteral("調教師：調教師五")));
    EXPECT_EQ(window.yearBox()->currentIndex(), 3); // the period stays
    EXPECT_EQ(window.menuBar().Enabled, "1111");
    EXPECT_EQ(Caption(window, "GP_Shoukin"), QString()); // no prize money in the career block
    // Career block of this trainer is empty.
    EXPECT_EQ(Caption(window, "GP_Hirachi"), QStringLiteral("    0-    0-    0-    0-    0-    0 計     0回"));
    window.runCommand(sj("競走馬検索"));
    EXPECT_EQ(w.links.back(), (std::pair<std::string, std::string>{"HL", ""}));
    // Nothing happens for a trainer's affiliation panel.
    const std::size_t links = w.links.size();
    window.GP_ShozokuClick(window.findChild<QWidget *>(QStringLiteral("GP_Shozoku")));
    EXPECT_EQ(w.links.size(), links);
}

TEST(PersonListWindow, ListsSortsAndOpens)
{
    World w;
    PersonListWindow window(w.context);
    // OpenMode selects the kind of person: 1 lists jockeys, 0 trainers. It must be set before the
    // activation that reads it.
    w.state.OpenMode = 1;
    w.state.SetPending(kv::shell::ScreenKind::KCList);
    window.show();
    window.FormActivate();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("騎手リスト"));
    kv::gui::StringGrid &grid = *window.grid();
    ASSERT_EQ(grid.rowCount(), 3); // the jockey without counts is left out
    // Only the first three characters are compared, since the cell may hold more than the name.
    EXPECT_EQ(grid.cellText(0, 1).left(3), QStringLiteral("騎手二"));
    EXPECT_EQ(grid.cellText(10, 1), QStringLiteral(" 30.00"));
    EXPECT_EQ(grid.cellText(10, 2), QStringLiteral(" 10.00"));

    // The first press on "名前" sorts ascending, on a count descending; again reverses.
    window.sortByColumn(0);
    EXPECT_EQ(grid.cellText(0, 1).left(3), QStringLiteral("騎手一"));
    window.sortByColumn(3);
    EXPECT_EQ(grid.cellText(0, 1).left(3), QStringLiteral("騎手二"));
    // After this reversal the first jockey is in row 1 and the second in row 2, which the row
    // press below relies on.
    window.sortByColumn(3);
    EXPECT_EQ(grid.cellText(0, 1).left(3), QStringLiteral("騎手一"));
    EXPECT_EQ(window.sortedColumn(), 3);

    // A row press opens the profile.
    grid.setCurrentCell(0, 2);
    window.SG_JockeyMouseDown(grid.cellRect(0, 2).center());
    ASSERT_FALSE(w.links.empty());
    EXPECT_EQ(w.links.back(), (std::pair<std::string, std::string>{"KS", "01002"}));

    // Both switches off turns both on again.
    window.switchBar().States = "00";
    window.runCommand(sj("障害"));
    EXPECT_EQ(window.switchBar().States, "11");
    // Filling the list again drops the sort, and -1 stands for no sorted column.
    EXPECT_EQ(window.sortedColumn(), -1);

    // The trainer list through the same window.
    w.state.OpenMode = 0;
    w.state.SetPending(kv::shell::ScreenKind::KCList);
    window.FormActivate();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("調教師リスト"));
    EXPECT_EQ(w.state.HelpTopicIndex, 1);
    // The heading row and the one trainer, who has eight rides and therefore is not left out.
    ASSERT_EQ(grid.rowCount(), 2);
    grid.setCurrentCell(0, 1);
    window.SG_JockeyMouseDown(grid.cellRect(0, 1).center());
    EXPECT_EQ(w.links.back(), (std::pair<std::string, std::string>{"CH", "01050"}));

    // Nothing to list: the message, and the grid stays as it was.
    window.affiliationBox()->setCurrentIndex(4);
    window.CB_YearChange();
    ASSERT_EQ(w.notifier.messages.size(), 1u);
    EXPECT_EQ(w.notifier.messages[0].text, sj("調教師データがありません。"));
}

TEST(PersonListWindow, PaintsRatesInTheirColours)
{
    World w;
    PersonListWindow window(w.context);
    w.state.OpenMode = 1;
    w.state.SetPending(kv::shell::ScreenKind::KCList);
    window.resize(793, 300);
    window.show();
    window.FormActivate();
    window.racesEdit()->setValue(0);
    window.runCommand(sj("表示"));
    // The image has the viewport's size, so a cell rectangle, given in viewport coordinates,
    // addresses the same pixels in the image.
    QImage image(window.grid()->viewport()->size(), QImage::Format_RGB32);
    // A new QImage has undefined contents. White also cannot be taken for blue, as its red and
    // green are 255.
    image.fill(Qt::white);
    window.grid()->viewport()->render(&image);
    auto hasBlue = [&](int col, int row) {
        const QRect cell = window.grid()->cellRect(col, row);
        // QRect's right() and bottom() are the last pixels inside the rectangle, so both loops
        // include them.
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (c.blue() > 200 && c.red() < 80 && c.green() < 80) // anti-aliased text is never pure
                    return true;
            }
        return false;
    };
    // Row 1 wins 30 %: its win rate is blue; its counts are black.
    EXPECT_TRUE(hasBlue(10, 1));
    EXPECT_FALSE(hasBlue(3, 1));
}

} // namespace
