/*
 * Opens the prediction check window through the link dispatcher, as the search window does, and
 * reads the results back from its grid. World writes the race files, registers a window factory
 * with the MDI host and replaces the prediction with a callback that places fixed bets and logs
 * the race keys. A request stores the hand-over lines in the session state and then opens the link
 * "YS"; the check has finished when OpenLink returns. The second test registers its own factory so
 * that its callback can cancel the walk.
 */
#include "lists/ui/predictioncheckwindow.h"

#include <string>
#include <vector>

#include <QCheckBox>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <gtest/gtest.h>

#include "app/mdiscreenhost.h"
#include "lists/predictioncheckfixture.h"
#include "lists/racecheckcontext.h"
#include "platform/gui/stringgrid.h"
#include "platform/text/cp932.h"
#include "race/currentrace.h"
#include "records/jv_ra.h"
#include "records/recordcache.h"
#include "records/recordreaders.h"
#include "shell/linkdispatcher.h"
#include "shell/mainsession.h"
#include "shell/screencontext.h"
#include "support/qtapplication.h"
#include "support/sessionworld.h"

namespace {

using namespace kv::lists;
using kv::lists::testing::AddCheckRace;
using kv::shell::ScreenKind;
using kv::text::sj;

struct NoDownload : kv::shell::RealtimeDownload {
    int DownloadRealtimeData() override { return 1; }
};

// As World's first base it creates the Qt application before the QMdiArea member is built; Qt
// aborts when a widget is constructed without one.
struct WithApplication {
    WithApplication() { kv::testsupport::TestApplication(); }
};

// A main session over four races (three at Tokyo, one at Nakayama) with the check registered in
// an MDI area; each race gets single 1 and the pair 1-2, which the fixture's payouts pay.
struct World : private WithApplication, kv::testsupport::SessionWorld {
    // The link lambda names dispatcher, the last member to be built, so it may run only after
    // construction is complete.
    World()
        : SessionWorld("yosou"), session(services(), base, root / "bin"), readers(tree.folders(), cache),
          context{session.State(), notifier, tree.folders(), session.Settings(), clock, launcher, readers, cache,
                  currentRace, [this](std::string_view kind, std::string_view key) { dispatcher.OpenLink(kind, key); },
                  {}, {}, {}, {}, {}},
          host(&area), dispatcher({session, host, readers, cache, currentRace, download, {}, {}, {}})
    {
        host.registerFactory(ScreenKind::Yosou, [this](QWidget *parent) -> QWidget * {
            auto *window = new PredictionCheckWindow(context, parent);
            window->setPrediction([this](const RaceCheckContext &race, kv::prediction::TYosouArray &,
                                         std::array<std::int32_t, 38> &bets) {
                // Logging the key here records both which races the walk reached and in what
                // order.
                checked.push_back(race.race->raceKey);
                bets[30] = bets[36] = 1;
                bets[0] = 1;
                bets[1] = 2;
                return true;
            });
            return window;
        });
        area.resize(1000, 700);
        area.show();
        for (const char *key : {"2020010505010101", "2020010505010102", "2019120105050101", "2019120106050101"})
            AddCheckRace(tree, {key});
        // The files must be on disk before the first request, since the readers look in the tree's
        // folders.
        tree.write();
    }

    // Gives null when the screen is not open or has another type, so a test can assert on it
    // before using the grid.
    PredictionCheckWindow *window() { return dynamic_cast<PredictionCheckWindow *>(host.FindScreen(ScreenKind::Yosou)); }

    // What the search window's 予想 leaves before it opens the check.
    void request(std::vector<std::string> lines)
    {
        lines.insert(lines.begin(), sj("新規000"));
        // The lines must be in place before the link opens, because the check runs inside
        // OpenLink.
        session.State().handOver = kv::shell::handover::Key{std::string(), std::move(lines)};
        dispatcher.OpenLink("YS", "");
    }

    // Members are built in declaration order: readers need tree and cache, context needs session
    // and readers, host needs area, and dispatcher needs host and download. Moving one above what
    // it uses would hand over an unbuilt object.
    kv::testsupport::FixtureTree tree;
    kv::shell::MainSession session;
    kv::records::RecordCache cache;
    kv::records::RecordReaders readers;
    kv::race::CurrentRace currentRace;
    std::vector<std::string> checked;
    kv::shell::ScreenContext context;
    QMdiArea area;
    kv::app::MdiScreenHost host;
    NoDownload download;
    kv::shell::LinkDispatcher dispatcher;
};

// Cells are compared as raw CP932 bytes with their padding, so the blanks in the expected strings
// count.
std::vector<std::string> Row(const kv::gui::StringGrid &grid, int row)
{
    std::vector<std::string> cells;
    for (int c = 0; c < grid.colCount(); ++c)
        cells.push_back(grid.cell(c, row));
    return cells;
}

TEST(PredictionCheckWindow, ChecksTheRequestedRacesAndShowsTheTable)
{
    World w;
    w.request({});
    PredictionCheckWindow *window = w.window();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->objectName(), QStringLiteral("YosouForm"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("予想検証"));
    EXPECT_FALSE(w.session.State().IsPending(ScreenKind::Yosou));
    EXPECT_FALSE(w.session.State().Busy);
    // The later year is walked first, and the keys ascend within a year.
    EXPECT_EQ(w.checked, (std::vector<std::string>{"2020010505010101", "2020010505010102", "2019120105050101",
                                                   "2019120106050101"}));
    const kv::gui::StringGrid &grid = *window->grid();
    // One header row plus 73 categories of six rows: 1 + 73 * 6 = 439. Category c therefore starts
    // at row c * 6 + 1.
    ASSERT_EQ(grid.rowCount(), 439);
    ASSERT_EQ(grid.colCount(), 10);
    EXPECT_EQ(grid.cell(6, 0), sj("的中点率(連対率)       "));
    // Four races at 100 yen make 400 staked; 1000 returned over 400 is 250.00%.
    EXPECT_EQ(Row(grid, 1), (std::vector<std::string>{sj("全レース　単勝"), "     4", "     4", "100.00%", "     4",
                                                      "     4", "100.00%(    4 100.00%)", "     1000", "      400",
                                                      "250.00%"}));
    // 4920 over 400 would be 1230%, but the rate is capped at 999.99%.
    EXPECT_EQ(Row(grid, 3), (std::vector<std::string>{sj("全レース　馬連"), "     4", "     4", "100.00%", "     4",
                                                      "     4", "100.00%", "     4920", "      400", "999.99%"}));
    // With nothing staked the rates read 0% instead of dividing by zero.
    EXPECT_EQ(Row(grid, 6), (std::vector<std::string>{sj("全レース　３連"), "     0", "     0", "     0%", "     0",
                                                      "     0", "     0%", "        0", "        0", "     0%"}));
    // Tokyo, category 25: three of the four races.
    EXPECT_EQ(Row(grid, 25 * 6 + 1), (std::vector<std::string>{sj("東京      単勝"), "     3", "     3", "100.00%",
                                                               "     3", "     3", "100.00%(    3 100.00%)",
                                                               "      750", "      300", "250.00%"}));
    EXPECT_EQ(grid.cell(1, 26 * 6 + 2), "     1");   // 中山 複勝
    EXPECT_FALSE(window->findChild<QWidget *>(QStringLiteral("GP_Progress"))->isVisible());

    // A row without races is drawn silver.
    QImage image(window->size(), QImage::Format_RGB32);
    window->render(&image);
    const QRect rect = grid.cellRect(2, 6);
    ASSERT_FALSE(rect.isEmpty());
    // The point is mapped from the viewport to the window because the image covers the whole
    // window.
    EXPECT_EQ(image.pixelColor(grid.viewport()->mapTo(window, QPoint(rect.right() - 2, rect.bottom() - 2))),
              QColor(192, 192, 192));

    // A second request, sent from another window as the search window sends it, starts again
    // from a cleared table: only the 2019 races.
    QMdiSubWindow *search = w.area.addSubWindow(new QWidget);
    search->show();
    // The MDI area reports an activation only when the active subwindow changes, so another one
    // has to be active before the check is requested again.
    w.area.setActiveSubWindow(search);
    w.checked.clear();
    w.request({sj("日付、曜日 2019～2019年　01～12月　01～31日 (土)(日)(他)")});
    EXPECT_EQ(w.checked.size(), 2u);
    // Added to the first request's counts this would read 6.
    EXPECT_EQ(grid.cell(2, 1), "     2");
    EXPECT_EQ(window->progressCaption(), QStringLiteral(" 2019年検証中...(    0Ｒ)"));
}

TEST(PredictionCheckWindow, CancelKeepsTheRacesSoFar)
{
    World w;
    // This has to precede the first request, which creates the window through the registered
    // factory.
    w.host.registerFactory(ScreenKind::Yosou, [&w](QWidget *parent) -> QWidget * {
        auto *window = new PredictionCheckWindow(w.context, parent);
        window->setPrediction([window](const RaceCheckContext &, kv::prediction::TYosouArray &,
                                       std::array<std::int32_t, 38> &bets) {
            bets[30] = bets[36] = 1;
            // 中止 ticked during the first race: the file's next race is still checked (the box is
            // read before every tenth line), then the walk stops before the next file.
            window->cancelBox()->setChecked(true);
            return true;
        });
        return window;
    });
    w.request({});
    const kv::gui::StringGrid &grid = *w.window()->grid();
    // The two 2020 races are counted; a full walk gives 4 here, as in the test above.
    EXPECT_EQ(grid.cell(2, 1), "     2");
    EXPECT_FALSE(w.session.State().Busy);

    // While a job runs the window refuses to close.
    w.session.State().Busy = true;
    EXPECT_FALSE(w.host.frameOf(*w.window())->close());
    // Left set, Busy would make the next close fail as well.
    w.session.State().Busy = false;
    EXPECT_TRUE(w.host.frameOf(*w.window())->close());
}

} // namespace
