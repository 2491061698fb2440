/*
 * Runs the horse window over a small database of three horses and four runs. A test puts a horse
 * record and a pending flag into the shared state, calls FormActivate, and reads the result from
 * grid cells, captions, the date list and rendered pixels. Links the window opens are collected in
 * a list, and a link to a horse also hands that horse over, so the window can reload itself. The
 * Busy flag in the same state is what the refusal checks switch on and off.
 */
#include "horses/ui/horsewindow.h"

#include <QComboBox>
#include <QCloseEvent>
#include <QImage>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include "shell/optionsettings.h"
#include "shell/screencontext.h"
#include "horses/ui/statstabs.h"
#include "platform/gui/borderedgradientpanel.h"
#include "platform/gui/uitext.h"
#include "platform/system/clock.h"
#include "platform/text/cp932.h"
#include "race/currentrace.h"
#include "records/recordcache.h"
#include "records/recordreaders.h"
#include "support/fixturetree.h"
#include "support/qtapplication.h"
#include "support/racelines.h"
#include "support/recordinglauncher.h"
#include "support/recordingnotifier.h"

namespace {

using kv::horses::HorseWindow;
using kv::text::sj;

// These three differ in their runs: kHorse has three, kRival one and kUnraced none. The first four
// digits serve as the birth year when the records are built.
constexpr const char *kHorse = "2019100001";
constexpr const char *kRival = "2018100002";
constexpr const char *kUnraced = "2022100003";

// Every run gets the same track, distance and time, so the distance statistics fold into a single
// row, and each names kRival as the first horse, which is what the rival link follows.
std::string Run(const char *horse, const char *raceKey, int place)
{
    auto b = kv::testsupport::RunBuilder(horse, raceKey, place);
    b.set("trackCode", 11).set("distance", 1600).set("timeText", "1341").set("firstHorseId", kRival)
        .set("firstHorseName", sj("ライバル")).set("jockeyCode", "01126").set("jockeyShortName", sj("騎手"))
        .set("winOddsText", "0035").set("popularity", 1).set("starterCount", 10).set("horseNumber", place);
    return b.localLine();
}

// Members are initialised in the order they are declared: readers needs tree and cache, and
// context takes references to nearly everything above it. Moving context up would bind it to
// objects that do not exist yet.
struct World {
    kv::testsupport::FixtureTree tree;
    kv::shell::AppState state;
    kv::testsupport::RecordingNotifier notifier;
    kv::shell::OptionSettings settings;
    kv::FixedClock clock{{2024, 10, 6, 12, 0, 0}};
    kv::testsupport::RecordingLauncher launcher;
    kv::records::RecordCache cache;
    kv::records::RecordReaders readers{tree.folders(), cache};
    kv::race::CurrentRace currentRace;
    std::vector<std::pair<std::string, std::string>> links;
    // The dispatcher's side of a horse link: the line handed over and the flag set.
    kv::shell::ScreenContext context{state, notifier, tree.folders(), settings, clock, launcher, readers, cache, currentRace,
                                   [this](std::string_view kind, std::string_view key) {
                                       links.emplace_back(std::string(kind), std::string(key));
                                       if (kind == "UM")
                                           handOver(key);
                                   },
                                   {}, {}, {}, {}, {}};

    World()
    {
        kv::testsupport::TestApplication();
        for (const char *id : {kHorse, kRival, kUnraced}) {
            auto um = kv::testsupport::HorseBuilder(id);
            // Wrapping kHorse in a std::string makes this compare characters instead of pointers.
            // Any id but kHorse gets the name ライバル, kUnraced included.
            um.set("horseName", sj(id == std::string(kHorse) ? "テストホース" : "ライバル")).set("sexCode", 1)
                .set("birthDate", std::string(id, 4) + "0401");
            tree.add(um.localLine());
        }
        tree.add(Run(kHorse, "2024010605010101", 3))
            .add(Run(kHorse, "2024030605020101", 1))
            .add(Run(kHorse, "2024060605030101", 5))
            .add(Run(kRival, "2024060605030101", 1));
        tree.write();
    }

    // The record travels in the state and the flag tells the window to take it. FormActivate
    // clears the flag, so a further activation without a new call here keeps the horse already
    // shown.
    void handOver(std::string_view id)
    {
        state.handOver = kv::shell::handover::Record{readers.ReadRecordLine("UM", id)};
        state.SetPending(kv::shell::ScreenKind::Uma);
    }
};

// The events go to the viewport because a scroll area receives its mouse input there. sendEvent
// delivers them before it returns, so a test can check the outcome on the next line. The release
// reports no button held, as Qt does once the button is up.
void Press(kv::gui::StringGrid &grid, QPoint at)
{
    QMouseEvent press(QEvent::MouseButtonPress, at, grid.viewport()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(grid.viewport(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, grid.viewport()->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(grid.viewport(), &release);
}

TEST(HorseWindow, LoadsTheHandedOverHorseOnce)
{
    World w;
    HorseWindow window(w.context);
    window.FormActivate();
    EXPECT_EQ(window.horseRecord(), nullptr);

    w.handOver(kHorse);
    window.FormActivate();
    EXPECT_FALSE(w.state.IsPending(kv::shell::ScreenKind::Uma));
    // A load that left Busy set would make the window refuse the presses that follow.
    EXPECT_FALSE(w.state.Busy);
    ASSERT_NE(window.horseRecord(), nullptr);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("競走馬：テストホース"));
    auto *grid = window.historyGrid();
    // One header row and three runs, newest first.
    ASSERT_EQ(grid->rowCount(), 4);
    EXPECT_TRUE(grid->isEnabled());
    EXPECT_EQ(grid->cell(0, 0), sj("日付"));
    // The date text is 10 characters and two spaces follow, so the race key starts at position 12.
    // The link test cuts the key out at that offset.
    EXPECT_EQ(grid->cell(0, 1), "2024/ 6/ 6  2024060605030101");
    // Row 3 is the oldest run, in which the horse came third.
    EXPECT_EQ(grid->cell(5, 3), " 3");
    // Entry 0 stands for no date and shows all the runs; the three runs follow, newest first.
    EXPECT_EQ(window.dateList()->count(), 4);
    EXPECT_EQ(window.dateList()->currentIndex(), 0);
    EXPECT_FALSE(window.statsTabs()->isHidden());
    // Places 3, 1 and 5 count as one first, no second, one third and one other.
    EXPECT_EQ(window.panel(HorseWindow::Panel::Turf)->Caption(), QStringLiteral("芝  3戦  1- 0- 1-  1"));
    EXPECT_EQ(window.panel(HorseWindow::Panel::Name)->toolTip(), QStringLiteral("2019100001:テストホース"));

    // The load went through once: a second activation keeps the horse and its sort.
    window.sortByHeaderAt(10);
    window.FormActivate();
    EXPECT_EQ(window.sortColumn(), 0);

    // In the single-click mode a press on a row opens the race of the grid's current cell (the
    // first row, which the date sort made the oldest run: the press itself only armed the grid),
    // the header sorts instead, and nothing runs while a data job does.
    ASSERT_TRUE(w.settings.GridClickMode);
    Press(*grid, grid->cellRect(3, 2).center());
    ASSERT_EQ(w.links.size(), 1u);
    EXPECT_EQ(w.links[0], (std::pair<std::string, std::string>{"RA", "2024010605010101"}));
    Press(*grid, grid->cellRect(3, 0).center());
    EXPECT_EQ(window.sortColumn(), 3);
    EXPECT_EQ(w.links.size(), 1u);
    w.state.Busy = true;
    Press(*grid, grid->cellRect(3, 2).center());
    EXPECT_EQ(w.links.size(), 1u);
    w.state.Busy = false;

    // While a data job runs the window stays open.
    w.state.Busy = true;
    // A close event starts out accepted, so finding it not accepted proves that the window refused
    // it.
    QCloseEvent close;
    QCoreApplication::sendEvent(&window, &close);
    EXPECT_FALSE(close.isAccepted());
    w.state.Busy = false;
}

TEST(HorseWindow, SortsLinksAndReloadsInPlace)
{
    World w;
    // With this mode off a press does not open anything, so the test calls OpenGridLink itself.
    w.settings.GridClickMode = false;
    HorseWindow window(w.context);
    w.handOver(kHorse);
    window.FormActivate();
    auto *grid = window.historyGrid();

    // The time index sorts best first, every other column ascending first.
    int indexLeft = 0;
    // Adding up the widths to the left finds the index column even if a width changes; the 2 added
    // below lands just inside it.
    for (int c = 0; c < kv::horses::kIndexColumn; ++c)
        indexLeft += grid->colWidth(c);
    window.sortByHeaderAt(indexLeft + 2);
    EXPECT_EQ(window.sortColumn(), kv::horses::kIndexColumn);
    window.sortByHeaderAt(indexLeft + 2 + 2000); // beyond the last column
    EXPECT_EQ(window.sortColumn(), kv::horses::kIndexColumn);
    // The sum is 190 pixels, which falls in column 5, the finishing place. The first click sorts
    // upwards and puts the win on top, the second turns the order round and puts fifth there.
    window.sortByHeaderAt(66 + 30 + 40 + 30 + 18 + 6); // 着
    EXPECT_EQ(grid->cell(5, 1), " 1");
    window.sortByHeaderAt(66 + 30 + 40 + 30 + 18 + 6);
    EXPECT_EQ(grid->cell(5, 1), " 5");

    // The first touch only arms the grid; the next one selects.
    const QPoint rowTwo = grid->cellRect(3, 2).center();
    Press(*grid, rowTwo);
    EXPECT_TRUE(window.gridTouched());
    EXPECT_NE(grid->row(), 2);
    Press(*grid, rowTwo);
    EXPECT_EQ(grid->row(), 2);
    window.OpenGridLink();
    ASSERT_EQ(w.links.size(), 1u);
    EXPECT_EQ(w.links[0].first, "RA");
    // Sorted by place from the highest number down, the rows read 5, 3, 1, so row 2 is the January
    // run.
    EXPECT_EQ(w.links[0].second, grid->cell(0, 2).substr(12));
    EXPECT_EQ(w.state.SelectHorseId, kHorse);
    EXPECT_TRUE(w.state.SelectHorsePending);

    // The rival of a run replaces the horse in this window, with all its runs.
    w.state.SelectRaceDate = "20240306";
    // The column is given first, as in cell and cellRect. Column 19 holds the rival of the run.
    grid->setCurrentCell(19, 1);
    window.OpenGridLink();
    EXPECT_EQ(w.links.back(), (std::pair<std::string, std::string>{"UM", kRival}));
    // The test does not activate the window here: the link callback hands the rival over and the
    // window picks it up on its own.
    EXPECT_EQ(window.horseRecord()->horseId, kRival);
    // The run date set above does not carry over to the rival; entry 0 lists all its runs.
    EXPECT_EQ(window.dateList()->currentIndex(), 0);
    // -1 means unsorted. The sort and the armed state of the grid belong to the horse that was
    // left.
    EXPECT_EQ(window.sortColumn(), -1);
    EXPECT_FALSE(window.gridTouched());
    EXPECT_EQ(window.historyGrid()->rowCount(), 2);
}

// A selected race date limits the window to runs before that day, leaving out the run of the day
// itself. For 20240306 that keeps only the January run, a third place, so the caption counts
// 0-0-1-0.
TEST(HorseWindow, ARunDateShowsTheHorseBeforeIt)
{
    World w;
    HorseWindow window(w.context);
    w.state.SelectRaceDate = "20240306";
    w.handOver(kHorse);
    window.FormActivate();
    EXPECT_EQ(window.dateList()->currentIndex(), 2);
    EXPECT_EQ(window.historyGrid()->rowCount(), 2);
    EXPECT_EQ(window.panel(HorseWindow::Panel::All)->Caption(), QStringLiteral("全  1戦  0- 0- 1-  0"));

    w.state.SelectRaceDate = "20240106";
    w.handOver(kHorse);
    window.FormActivate();
    // No run comes before the first one, so the grid is disabled and shows the text for an unraced
    // horse, although this horse has runs.
    EXPECT_FALSE(window.historyGrid()->isEnabled());
    EXPECT_EQ(window.historyGrid()->cell(0, 1), sj("未出走"));
    EXPECT_EQ(window.panel(HorseWindow::Panel::Taijyu)->Caption(), QString());

    w.handOver(kUnraced);
    window.FormActivate();
    ASSERT_EQ(window.dateList()->count(), 1);
    EXPECT_EQ(window.dateList()->itemText(0), QStringLiteral("未出走"));
    // The list holds its single text entry without selecting it, so no run date is chosen.
    EXPECT_EQ(window.dateList()->currentIndex(), -1);
    EXPECT_FALSE(window.dateList()->isEnabled());
    EXPECT_EQ(window.historyGrid()->cell(0, 1), sj("未出走"));
    EXPECT_EQ(window.panel(HorseWindow::Panel::All)->Caption(), QStringLiteral("全  0戦  0- 0- 0-  0"));
}

TEST(HorseWindow, PaintsRowsByPlace)
{
    World w;
    HorseWindow window(w.context);
    w.handOver(kHorse);
    window.FormActivate();
    window.resize(751, 463);
    QImage image(window.size(), QImage::Format_RGB32);
    window.render(&image);
    auto *grid = window.historyGrid();
    // Maps a point near the bottom right corner of a cell from viewport to window coordinates,
    // since the image covers the whole window. That corner is meant to show the row colour rather
    // than text.
    auto pixel = [&](int col, int row) {
        const QRect cell = grid->cellRect(col, row);
        return image.pixelColor(grid->viewport()->mapTo(&window, QPoint(cell.right() - 1, cell.bottom() - 1)));
    };
    // Rows are still newest first: row 2 is the March win and row 1 the June run.
    EXPECT_EQ(pixel(1, 2), QColor(216, 248, 255)); // the win
    EXPECT_EQ(pixel(1, 1), QColor(255, 255, 255)); // fifth
}

TEST(HorseWindow, StatisticsTabsFollowTheListedRuns)
{
    World w;
    HorseWindow window(w.context);
    w.handOver(kHorse);
    window.FormActivate();
    auto *graph = window.statsGrid();
    ASSERT_EQ(graph->rowCount(), 26);
    EXPECT_TRUE(graph->isEnabled());
    // Unlike the history grid, this one has no header row; the totals stand in row 0.
    EXPECT_EQ(graph->cell(0, 0), sj("全"));
    EXPECT_EQ(graph->cell(1, 0), "  1-  0-  1-  1");

    window.statsTabs()->setCurrentIndex(1);
    ASSERT_EQ(graph->rowCount(), 1);
    EXPECT_EQ(graph->cell(0, 0), sj("芝1600m"));
    // The best time comes from the stored text 1341, shown as 1.34.1.
    EXPECT_EQ(graph->cell(1, 0), "  1-  0-  1-  1 (1.34.1)");

    // The runs bar of the only row spans the cell but for its margins.
    window.resize(751, 463);
    QImage image(window.size(), QImage::Format_RGB32);
    window.render(&image);
    const QRect cell = graph->cellRect(1, 0);
    auto at = [&](int x, int y) { return image.pixelColor(graph->viewport()->mapTo(&window, QPoint(x, y))); };
    EXPECT_EQ(at(cell.right() - 10, cell.top() + 8), QColor(255, 255, 0));

    // Tab 12 is the memo, which takes the place of the grid.
    window.statsTabs()->setCurrentIndex(12);
    EXPECT_TRUE(graph->isHidden());
    EXPECT_FALSE(window.memoPage()->isHidden());

    // With no horse handed over the page stays; a new load rebuilds the tab shown.
    w.handOver(kUnraced);
    window.statsTabs()->setCurrentIndex(2);
    EXPECT_FALSE(graph->isHidden());
    window.FormActivate();
    EXPECT_EQ(window.statsTabs()->currentIndex(), 2);
    // The horse has no runs, so the grid is disabled but keeps the rows of the tab.
    EXPECT_FALSE(graph->isEnabled());
    EXPECT_EQ(graph->rowCount(), 2);
}

} // namespace
