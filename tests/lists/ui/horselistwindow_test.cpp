/*
 * Drives the horse list window directly, without the link dispatcher. A request places the search
 * lines in the shared state, marks the screen pending and activates the window, which then
 * searches and fills its grid. The tests read the outcome from the grid, the caption, the state
 * flags and the recorded messages. They cover new and added searches, sorting, deleting a row, and
 * the return to the search command when a new search finds nothing.
 */
#include "lists/ui/horselistwindow.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QMdiSubWindow>

#include "platform/gui/stringgrid.h"
#include "platform/text/cp932.h"
#include "support/racelines.h"
#include "support/screenworld.h"

namespace {

using kv::shell::ScreenKind;
using kv::text::sj;

struct World : kv::testsupport::ScreenWorld {
    World() : ScreenWorld({2024, 10, 7, 12, 0, 0})
    {
        auto horse = [this](const char *id, int sex, const char *trainer, const char *name) {
            auto b = kv::testsupport::HorseBuilder(id);
            b.set("sexCode", sex).set("trainerCode", trainer).set("birthDate", std::string(id, 4) + "0401");
            b.set("horseName", sj(name));
            tree.add(b.localLine());
        };
        // Names run against the ids: C, B, A for rising numbers. A list left in file order would
        // therefore fail the name checks.
        horse("2020100001", 1, "01111", "ウマC");
        horse("2021100002", 2, "01111", "ウマB");
        horse("2021100003", 1, "02222", "ウマA");
        tree.write();
    }

    void request(kv::lists::HorseListWindow &window, std::vector<std::string> lines)
    {
        state.handOver = kv::shell::handover::Key{std::string(), std::move(lines)};
        // Both the hand-over and the pending mark must be in place before activation, which is
        // what starts the search; the window clears the mark itself.
        state.SetPending(ScreenKind::HList);
        window.FormActivate();
    }
};

TEST(HorseListWindow, SearchesAddsSortsAndDeletes)
{
    World w;
    kv::lists::HorseListWindow window(w.context);
    w.request(window, {sj("新規00"), sj("調教師名　 01111")});
    EXPECT_FALSE(w.state.IsPending(ScreenKind::HList));
    EXPECT_FALSE(w.state.Busy);
    kv::gui::StringGrid &grid = *window.grid();
    ASSERT_EQ(grid.rowCount(), 3);
    // By name, not in the order of the files.
    EXPECT_EQ(grid.cell(15, 1), "2021100002");
    EXPECT_EQ(grid.cell(15, 2), "2020100001");
    EXPECT_EQ(window.resultCaption(), QStringLiteral("検索終了（2頭）"));

    // 追加 keeps the old rows and sorts the whole list by name again.
    w.request(window, {sj("追加000"), sj("調教師名　 02222")});
    ASSERT_EQ(grid.rowCount(), 4);
    EXPECT_EQ(grid.cell(15, 1), "2021100003");
    EXPECT_EQ(grid.cell(15, 2), "2021100002");
    EXPECT_EQ(grid.cell(15, 3), "2020100001");
    // One that finds nothing keeps the list and says nothing.
    w.request(window, {sj("追加000"), sj("調教師名　 09999")});
    // The header plus three horses. An empty 新規 search gives a message instead, as the next test
    // shows.
    EXPECT_EQ(grid.rowCount(), 4);
    EXPECT_EQ(window.resultCaption(), QStringLiteral("検索終了（3頭）"));

    window.sortByColumn(15);
    EXPECT_EQ(grid.cell(15, 1), "2020100001");
    window.sortByColumn(15);
    // The second press on the same column reverses it, so row 1 is now 2021100003, the row deleted
    // next.
    EXPECT_EQ(grid.cell(15, 1), "2021100003");

    grid.setCurrentCell(1, 1);
    window.SG_KensakuKeyDown(Qt::Key_Delete);
    EXPECT_EQ(grid.rowCount(), 3);
    EXPECT_EQ(window.resultCaption(), QStringLiteral("検索終了（2頭）"));
    EXPECT_TRUE(w.notifier.messages.empty());
}

TEST(HorseListWindow, NothingFoundBringsTheSearchWindowBack)
{
    World w;
    // The main window's search command, as the window finds it.
    QWidget mainWindow;
    auto *search = new QAction(&mainWindow);
    // The window finds the command by this object name, so the name must match exactly.
    search->setObjectName(QStringLiteral("MI_Kensaku"));
    int searches = 0;
    QObject::connect(search, &QAction::triggered, &mainWindow, [&searches] { ++searches; });
    // Inside an MDI frame, as in the program: the frame is a window of its own.
    auto *frame = new QMdiSubWindow(&mainWindow);
    // The frame owns the window and mainWindow owns the frame, so neither is deleted here. The
    // world is declared first and so outlives them.
    auto *window = new kv::lists::HorseListWindow(w.context, frame);
    frame->setWidget(window);
    w.request(*window, {sj("新規00"), sj("調教師名　 09999")});
    // Lets queued events run before the triggers are counted.
    QCoreApplication::processEvents();
    ASSERT_EQ(w.notifier.messages.size(), 1u);
    EXPECT_EQ(w.notifier.messages[0].text, sj("該当する競走馬はいません。"));
    EXPECT_EQ(searches, 1);
    EXPECT_FALSE(window->grid()->isVisibleTo(window));
    EXPECT_FALSE(w.state.Busy);

    w.request(*window, {sj("新規00"), sj("調教師名　 01111")});
    QCoreApplication::processEvents();
    // Still 1: a search with results must not trigger the command again.
    EXPECT_EQ(searches, 1);
    EXPECT_EQ(window->grid()->rowCount(), 3);
}

} // namespace
