#include "lists/ui/raceresultlistwindow.h"

#include <gtest/gtest.h>

#include "lists/raceresultlistfixture.h"
#include "platform/gui/stringgrid.h"
#include "platform/gui/uitext.h"
#include "support/screenworld.h"

namespace {

using namespace kv::lists::testing;
using kv::shell::ScreenKind;

struct World : kv::testsupport::ScreenWorld {
    World() : ScreenWorld({2024, 10, 7, 12, 0, 0}) { AddTestRaces(tree); }

    // What the horse record leaves before it opens the list.
    void request(kv::lists::RaceResultListWindow &window, std::vector<std::string> lines)
    {
        state.handOver = kv::shell::handover::Key{std::string(), std::move(lines)};
        state.SetPending(ScreenKind::RList);
        window.FormActivate();
    }
};

TEST(RaceResultListWindow, ListsTheRacesOfAHorse)
{
    World w;
    kv::lists::RaceResultListWindow window(w.context);
    w.request(window, {sj("新規成績"), kRace, kDirt});
    EXPECT_FALSE(w.state.IsPending(ScreenKind::RList));
    EXPECT_FALSE(w.state.Busy);
    const kv::gui::StringGrid &grid = *window.grid();
    ASSERT_EQ(grid.rowCount(), 2);
    EXPECT_EQ(grid.colCount(), 25);
    EXPECT_EQ(grid.cell(3, 1), sj("テスト特別"));
    EXPECT_EQ(window.resultCaption(), QStringLiteral("検索終了（1Ｒ）"));

    // An appending request of the same unit keeps the old rows.
    w.request(window, {sj("追加成績"), kRace});
    EXPECT_EQ(grid.rowCount(), 3);
    EXPECT_EQ(window.resultCaption(), QStringLiteral("検索終了（2Ｒ）"));

    // A horse's runs start a list of the other unit, in finishing order, unsorted.
    w.request(window, {sj("新規競走馬"), kRace});
    EXPECT_TRUE(window.horseUnit());
    EXPECT_EQ(grid.rowCount(), 5);
    EXPECT_EQ(grid.cell(12, 1), " 1");
    EXPECT_EQ(grid.cell(12, 4), " 4");
    EXPECT_EQ(window.resultCaption(), QStringLiteral("検索終了（4頭）"));
    EXPECT_TRUE(w.notifier.messages.empty());
}

TEST(RaceResultListWindow, NothingFoundSaysSo)
{
    World w;
    kv::lists::RaceResultListWindow window(w.context);
    w.request(window, {sj("新規成績"), kDirt});
    ASSERT_EQ(w.notifier.messages.size(), 1u);
    EXPECT_EQ(w.notifier.messages[0].text, sj("該当するレースはありません。"));
    EXPECT_FALSE(window.grid()->isVisibleTo(&window));
}

TEST(RaceResultListWindow, HeaderSortsBothWaysAndCellsLink)
{
    World w;
    kv::lists::RaceResultListWindow window(w.context);
    window.resize(1200, 600);
    w.request(window, {sj("新規競走馬"), kRace});
    kv::gui::StringGrid &grid = *window.grid();
    // 着 sorts ascending first, then descending; 調教師名 starts descending.
    window.sortByColumn(12);
    EXPECT_EQ(grid.cell(12, 1), " 1");
    window.sortByColumn(12);
    EXPECT_EQ(grid.cell(12, 1), " 4");
    EXPECT_EQ(window.sortColumn(), 12);

    w.settings.GridClickMode = false;
    grid.setCurrentCell(13, 1);
    window.OpenLinkOfCell();
    grid.setCurrentCell(4, 1);
    window.OpenLinkOfCell();
    ASSERT_EQ(w.links.size(), 2u);
    EXPECT_EQ(w.links[0], (kv::testsupport::ScreenWorld::Link{"KS", "01126"}));
    EXPECT_EQ(w.links[1], (kv::testsupport::ScreenWorld::Link{"RA", kRace}));
    // The result window selects and marks the row's horse.
    EXPECT_EQ(w.state.SelectHorseId, "2021100004");
    EXPECT_TRUE(w.state.SelectHorsePending);
    EXPECT_EQ(w.state.MarkedHorseIds, "*2021100004");
}
} // namespace

namespace {

TEST(RaceResultListWindow, MarksTakeTheLowestFreeNumber)
{
    World w;
    kv::lists::RaceResultListWindow window(w.context);
    w.request(window, {sj("新規成績"), kRace});
    // Three copies of the race make three rows to mark.
    w.request(window, {sj("追加成績"), kRace});
    w.request(window, {sj("追加成績"), kRace});
    kv::gui::StringGrid &grid = *window.grid();
    ASSERT_EQ(grid.rowCount(), 4);
    // The first selection after a search is refused and marks nothing.
    EXPECT_FALSE(window.SG_KensakuSelectCell(0, 1));
    EXPECT_EQ(grid.cell(0, 1), "99");
    for (int row = 1; row <= 3; ++row)
        EXPECT_TRUE(window.SG_KensakuSelectCell(0, row));
    EXPECT_EQ(grid.cell(0, 2), " 2");
    EXPECT_EQ(window.markCount(), 3);
    grid.setCurrentCell(1, 2);
    window.SG_KensakuKeyDown(Qt::Key_Delete);
    EXPECT_EQ(grid.rowCount(), 3);
    EXPECT_EQ(window.markCount(), 2);
    EXPECT_EQ(window.resultCaption(), QStringLiteral("検索終了（2Ｒ）"));
    // Unmark row 1 (mark 1), then mark it again: the freed numbers come back lowest first.
    EXPECT_TRUE(window.SG_KensakuSelectCell(0, 1));
    EXPECT_EQ(grid.cell(0, 1), "99");
    EXPECT_TRUE(window.SG_KensakuSelectCell(0, 1));
    EXPECT_EQ(grid.cell(0, 1), " 1");
    EXPECT_EQ(grid.cell(0, 2), " 3");
    EXPECT_TRUE(w.notifier.messages.empty());
}
} // namespace
