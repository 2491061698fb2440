// The race result list as a user reaches it: a search request through the link dispatcher ("RL"),
// two races marked for the lap picture, 集計, a walk over the tabs and the rate bar.

#include <string>
#include <vector>

#include <QImage>
#include <QLabel>
#include <QMdiArea>
#include <QPixmap>

#include <gtest/gtest.h>

#include "app/mdiscreenhost.h"
#include "lists/raceresultlistfixture.h"
#include "lists/ui/aggregatetabbar.h"
#include "lists/ui/raceresultlistwindow.h"
#include "platform/gui/stringgrid.h"
#include "platform/text/cp932.h"
#include "race/currentrace.h"
#include "records/recordcache.h"
#include "records/recordreaders.h"
#include "shell/linkdispatcher.h"
#include "shell/mainsession.h"
#include "shell/screencontext.h"
#include "support/qtapplication.h"
#include "support/racelines.h"
#include "support/sessionworld.h"

namespace {

using namespace kv::lists::testing;
using kv::shell::ScreenKind;

struct NoDownload : kv::shell::RealtimeDownload {
    int DownloadRealtimeData() override { return 1; }
};

struct WithApplication {
    WithApplication() { kv::testsupport::TestApplication(); }
};

constexpr const char *kMile = "2024100605040510"; // Tokyo, race 10, 1600 m turf

struct World : private WithApplication, kv::testsupport::SessionWorld {
    World()
        : SessionWorld("rlist"), session(services(), base, root / "bin"), readers(tree.folders(), cache),
          context{session.State(), notifier, tree.folders(), session.Settings(), clock, launcher, readers, cache,
                  currentRace, [this](std::string_view kind, std::string_view key) { dispatcher.OpenLink(kind, key); },
                  {}, {}, {}, {}, {}},
          host(&area), dispatcher({session, host, readers, cache, currentRace, download, {}, {}, {}})
    {
        host.registerScreen<kv::lists::RaceResultListWindow>(ScreenKind::RList, context);
        area.resize(1200, 800);
        area.show();
        AddRace(tree, kMile, "7", 1600, 11,
                {{1, 1, "1335", 340, 500, "+002", nullptr},
                 {2, 2, "1336", 345, 470, "-004", nullptr},
                 {3, 3, "1340", 350, 460, "+000", nullptr}});
        auto hr = kv::testsupport::RaceKeyedBuilder("HR", kMile, "7");
        hr.set("payout.combination[0]", 1, 0).set("payout.amount", 180, 0);
        tree.add(hr.localLine());
        AddTestRaces(tree);
    }

    kv::lists::RaceResultListWindow *window()
    {
        return dynamic_cast<kv::lists::RaceResultListWindow *>(host.FindScreen(ScreenKind::RList));
    }

    // What the search window leaves: the header with the mode digit, then the condition lines.
    void search(int mode, std::vector<std::string> lines)
    {
        session.State().AggregationMode = mode;
        lines.insert(lines.begin(), sj("新規") + std::to_string(mode) + "00");
        session.State().handOver = kv::shell::handover::Key{std::string(), std::move(lines)};
        dispatcher.OpenLink("RL", "");
    }

    kv::testsupport::FixtureTree tree;
    kv::shell::MainSession session;
    kv::records::RecordCache cache;
    kv::records::RecordReaders readers;
    kv::race::CurrentRace currentRace;
    kv::shell::ScreenContext context;
    QMdiArea area;
    kv::app::MdiScreenHost host;
    NoDownload download;
    kv::shell::LinkDispatcher dispatcher;
};

std::string Cell(kv::gui::StringGrid &grid, int col, int row)
{
    return kv::text::Cp932ToUtf8(grid.cell(col, row));
}

TEST(RaceResultListFlow, SearchMarkLapsAggregateAndTabs)
{
    World w;
    w.search(0, {sj("日付、曜日 2024～2024年：10～10月： 1～31日(土)(日)(他)")});
    kv::lists::RaceResultListWindow *window = w.window();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(w.session.State().IsPending(ScreenKind::RList));
    EXPECT_EQ(window->resultCaption(), QStringLiteral("検索終了（2Ｒ）"));
    kv::gui::StringGrid &grid = *window->grid();
    ASSERT_EQ(grid.rowCount(), 3);
    // Newest first: race 11 then race 10 of the same day; the list alone, no aggregates yet.
    EXPECT_EQ(Cell(grid, 2, 1), "東京11R");
    EXPECT_EQ(Cell(grid, 2, 2), "東京10R");
    EXPECT_TRUE(window->aggregatePanel()->isHidden());

    // Two races marked, then the lap picture shown: two curves in the mark colours.
    window->SG_KensakuSelectCell(0, 1);
    EXPECT_TRUE(window->SG_KensakuSelectCell(0, 1));
    EXPECT_TRUE(window->SG_KensakuSelectCell(0, 2));
    EXPECT_EQ(grid.cell(0, 1), " 1");
    EXPECT_EQ(grid.cell(0, 2), " 2");
    // The "ラップ" toggle, pressed as the mouse does it.
    auto *lapBar = window->findChild<kv::gui::StringGrid *>(QStringLiteral("SG_MenuBtn2"));
    ASSERT_NE(lapBar, nullptr);
    emit lapBar->mouseMoved(Qt::NoButton, {}, QPoint(10, 10));
    emit lapBar->mousePressed(Qt::LeftButton, {}, QPoint(10, 10));
    emit lapBar->mouseReleased(Qt::LeftButton, {}, QPoint(10, 10));
    ASSERT_FALSE(window->lapPicture()->isHidden());
    const QImage laps = window->lapPicture()->pixmap().toImage();
    ASSERT_FALSE(laps.isNull());
    auto holds = [&laps](auto near) {
        for (int y = 0; y < laps.height(); ++y)
            for (int x = 0; x < laps.width(); ++x)
                if (near(laps.pixelColor(x, y)))
                    return true;
        return false;
    };
    // Mark 1 in red, mark 2 in blue.
    EXPECT_TRUE(holds([](QColor c) { return c.red() > 200 && c.green() < 80 && c.blue() < 80; }));
    EXPECT_TRUE(holds([](QColor c) { return c.blue() > 150 && c.red() < 80 && c.green() < 80; }));

    // 集計: the panel opens below the list with the listed races' seven runners.
    window->runCommand(sj("集計"));
    ASSERT_FALSE(window->aggregatePanel()->isHidden());
    EXPECT_TRUE(w.notifier.messages.empty());
    kv::lists::AggregateTabBar &tabs = *window->aggregateTabs();
    kv::gui::StringGrid &table = *window->aggregateGrid();
    tabs.setCurrentIndex(kv::lists::kOverallTab);
    EXPECT_EQ(Cell(table, 0, 0), "全");
    EXPECT_EQ(Cell(table, 1, 0), "     2-     2-     2-     1       7 75  0");
    tabs.setCurrentIndex(kv::lists::kDistanceTab);
    EXPECT_EQ(Cell(table, 0, 3), "芝1500m");
    EXPECT_EQ(Cell(table, 1, 3), "     1-     1-     1-     1       4 87  0 (1.29.9)");
    EXPECT_EQ(Cell(table, 1, 4), "     1-     1-     1-     0       3 60  0 (1.33.5)");
    tabs.setCurrentIndex(0);
    // Both races paid below 500 yen.
    EXPECT_EQ(Cell(table, 1, 0), "              2100.00");
    EXPECT_EQ(Cell(table, 0, 21), "　　合計");
    EXPECT_EQ(Cell(table, 1, 21), "              2回");
    tabs.setCurrentIndex(28);
    EXPECT_EQ(Cell(table, 0, 11), "± 0ｷﾛ");
    EXPECT_EQ(Cell(table, 1, 11), "     0-     0-     1-     0       1  0  0");
    // The rate bar redraws the same table without reading a file.
    const auto reads = w.cache.fileReads();
    window->selectRate(0);
    window->selectRate(2);
    EXPECT_EQ(w.cache.fileReads(), reads);
    EXPECT_EQ(Cell(table, 1, 11), "     0-     0-     1-     0       1  0  0");

    // The window paints its table: a bar in the cell of the row with runs.
    QImage image(window->size(), QImage::Format_RGB32);
    window->render(&image);
    const QRect cell = table.cellRect(1, 11);
    const QPoint barPoint = table.viewport()->mapTo(window, QPoint(cell.left() + 6, cell.center().y()));
    EXPECT_NE(image.pixelColor(barPoint), QColor(255, 248, 232));
    // The tabs are drawn above the table, the selected one in its warm gradient.
    ASSERT_GT(tabs.height(), 0);
    const QRect tab = tabs.tabRect(28);
    const QColor selected = image.pixelColor(tabs.mapTo(window, QPoint(tab.left() + 2, tab.top() + 2)));
    EXPECT_GT(selected.red(), 200);
    EXPECT_LT(selected.blue(), 120);
    EXPECT_LT(tabs.geometry().bottom(), table.geometry().top());

    // A new search clears the marks, and aggregates again by itself in 検索・集計.
    w.search(2, {sj("日付、曜日 2024～2024年：10～10月： 1～31日(土)(日)(他)"), sj("距離　　　 1600～1600ｍ芝　　 　　 　　 　　 左内 ")});
    EXPECT_EQ(window->resultCaption(), QStringLiteral("検索終了（1Ｒ）"));
    EXPECT_EQ(window->markCount(), 0);
    EXPECT_EQ(grid.cell(0, 1), "99");
    // No race marked: the picture shows no curve of the races the list no longer holds.
    const QImage cleared = window->lapPicture()->pixmap().toImage();
    for (int y = 0; y < cleared.height(); y += 3)
        for (int x = 0; x < cleared.width(); x += 3)
            ASSERT_NE(cleared.pixelColor(x, y), QColor(255, 0, 0));
    ASSERT_FALSE(window->aggregatePanel()->isHidden());
    EXPECT_EQ(Cell(table, 1, 11), "     0-     0-     1-     0       1  0  0");
    tabs.setCurrentIndex(kv::lists::kOverallTab);
    EXPECT_EQ(Cell(table, 1, 0), "     1-     1-     1-     0       3 60  0");
}

} // namespace
