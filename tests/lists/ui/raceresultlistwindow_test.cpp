#include "lists/ui/raceresultlistwindow.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>

#include <gtest/gtest.h>

#include "lists/raceresultlistfixture.h"
#include "lists/ui/aggregatetabbar.h"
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

// The text of row r of the aggregate table, caption and cell, as UTF-8.
std::string AggregateRowText(kv::lists::RaceResultListWindow &window, int r)
{
    return kv::text::Cp932ToUtf8(window.aggregateGrid()->cell(0, r) + "|" + window.aggregateGrid()->cell(1, r));
}

TEST(RaceResultListWindow, AggregatesTheListedRaces)
{
    World w;
    kv::lists::RaceResultListWindow window(w.context);
    window.resize(1000, 700);
    w.request(window, {sj("新規成績"), kRace});
    EXPECT_FALSE(window.aggregatePanel()->isVisibleTo(&window));
    window.runCommand(sj("集計"));
    EXPECT_TRUE(w.notifier.messages.empty());
    EXPECT_FALSE(w.state.Busy);
    ASSERT_TRUE(window.aggregatePanel()->isVisibleTo(&window));
    kv::lists::AggregateTabBar &tabs = *window.aggregateTabs();
    tabs.setCurrentIndex(kv::lists::kOverallTab);
    // Four runners: one of each place; the winner (horse 2) paid 350 yen.
    EXPECT_EQ(AggregateRowText(window, 0), "全|     1-     1-     1-     1       4 87  0");
    tabs.setCurrentIndex(0);
    EXPECT_EQ(AggregateRowText(window, 0), "～  490円|              1100.00");
    EXPECT_EQ(AggregateRowText(window, 22), "　　平均|            350.00円");

    // The rate bar rebuilds the table from the aggregates alone.
    tabs.setCurrentIndex(kv::lists::kOverallTab);
    const auto reads = w.cache.fileReads();
    window.selectRate(2);
    EXPECT_EQ(window.rateMode(), 2);
    EXPECT_EQ(w.cache.fileReads(), reads);

    // Again: the question first; No keeps the table.
    window.runCommand(sj("集計"));
    ASSERT_EQ(w.notifier.messages.size(), 1u);
    EXPECT_EQ(w.notifier.messages[0].text, sj("再集計を行います。"));
    EXPECT_TRUE(w.notifier.messages[0].question);
    w.notifier.answers.push_back(true);
    window.runCommand(sj("集計"));
    EXPECT_EQ(AggregateRowText(window, 0), "全|     1-     1-     1-     1       4 87  0");
}

TEST(RaceResultListWindow, HorseUnitAggregatesRunsWithoutPayoutTabs)
{
    World w;
    kv::lists::RaceResultListWindow window(w.context);
    window.resize(1000, 700);
    w.state.AggregationMode = 2;
    // Two runs of one race, each counted once, with their own returns.
    w.request(window, {sj("新規") + "200", sj("日付、曜日 2024～2024年：10～10月： 1～31日(土)(日)(他)"),
                       sj("着順　　　  1～ 2着")});
    ASSERT_TRUE(window.horseUnit());
    EXPECT_EQ(window.grid()->rowCount(), 3);
    ASSERT_TRUE(window.aggregatePanel()->isVisibleTo(&window));
    EXPECT_EQ(window.aggregateTabs()->currentIndex(), kv::lists::kOverallTab);
    EXPECT_EQ(AggregateRowText(window, 0), "全|     1-     1-     0-     0       2175  0");
    EXPECT_EQ(window.aggregates().bets[0].count, 0);

    // 枠連 is a payout tab: back to 全成績 with the message.
    window.aggregateTabs()->setCurrentIndex(2);
    EXPECT_EQ(window.aggregateTabs()->currentIndex(), kv::lists::kOverallTab);
    ASSERT_EQ(w.notifier.messages.size(), 1u);
    EXPECT_EQ(w.notifier.messages[0].text, sj("競走馬単位の集計では、配当の集計結果は表示できません。\n"
                                              "レース単位のリストで、集計を行って下さい。"));
    EXPECT_EQ(AggregateRowText(window, 0), "全|     1-     1-     0-     0       2175  0");

    // 集計 over the same rows gives the same table.
    w.notifier.answers.push_back(true);
    window.runCommand(sj("集計"));
    EXPECT_EQ(AggregateRowText(window, 0), "全|     1-     1-     0-     0       2175  0");
    window.aggregateTabs()->setCurrentIndex(28);
    EXPECT_EQ(AggregateRowText(window, 11), "± 0ｷﾛ|     0-     0-     0-     0       0  0  0");
}

TEST(RaceResultListWindow, AggregateOnlyShowsNoRows)
{
    World w;
    kv::lists::RaceResultListWindow window(w.context);
    window.resize(1000, 700);
    w.state.AggregationMode = 1;
    w.request(window, {sj("新規") + "100", sj("日付、曜日 2024～2024年：10～10月： 1～31日(土)(日)(他)")});
    EXPECT_EQ(window.resultCaption(), QStringLiteral("集計終了（1Ｒ）"));
    EXPECT_FALSE(window.grid()->isVisibleTo(&window));
    EXPECT_FALSE(window.lapPicture()->isVisibleTo(&window));
    ASSERT_TRUE(window.aggregatePanel()->isVisibleTo(&window));
    window.aggregateTabs()->setCurrentIndex(kv::lists::kOverallTab);
    EXPECT_EQ(AggregateRowText(window, 1), "芝|     1-     1-     1-     1       4 87  0");
}

TEST(RaceResultListWindow, KeylessRowsLeaveTheTable)
{
    World w;
    kv::lists::RaceResultListWindow window(w.context);
    window.resize(1000, 700);
    w.request(window, {sj("新規成績"), kRace});
    window.runCommand(sj("集計"));
    // A row whose key names no race: nothing is read, nothing changes.
    window.grid()->setCell(1, 1, "2024/10/06" + std::string("2024100605040599"));
    w.notifier.answers.push_back(true);
    window.runCommand(sj("集計"));
    EXPECT_FALSE(w.state.Busy);
    EXPECT_EQ(window.aggregates().surface[0].total(), 4);
}

TEST(RaceResultListWindow, NothingFoundBringsTheSearchBack)
{
    World w;
    // The main window's search command, as the window finds it.
    QWidget mainWindow;
    auto *search = new QAction(&mainWindow);
    search->setObjectName(QStringLiteral("MI_Kensaku"));
    int searches = 0;
    QObject::connect(search, &QAction::triggered, &mainWindow, [&searches] { ++searches; });
    auto *window = new kv::lists::RaceResultListWindow(w.context, &mainWindow);
    w.request(*window, {sj("新規") + "000", sj("日付、曜日 2023～2023年： 1～12月： 1～31日(土)(日)(他)")});
    EXPECT_EQ(w.notifier.texts(), std::vector<std::string>{sj("該当するレースはありません。")});
    // The command runs once the request has been handled.
    EXPECT_EQ(searches, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(searches, 1);
}

} // namespace
