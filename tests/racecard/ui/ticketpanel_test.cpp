/*
 * Drives the ticket panel of an opened race card with synthetic mouse events and checks what comes
 * out: the lines of the ticket book, the odds grid and the messages shown. The fixture writes the
 * race data to disk, opens the card through a link and turns to the odds tab. A test then picks a
 * box type, calls its change handler, clicks runners in the rows and finally a command in the box
 * bar. Messages gather in the notifier over a whole test, so later expectations include the
 * earlier texts.
 */
#include "racecard/ui/ticketpanel.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <gtest/gtest.h>

#include "platform/gui/stringgrid.h"
#include "platform/system/linefile.h"
#include "platform/text/cp932.h"
#include "racecard/ui/cardwindowworld.h"
#include "racecard/ui/oddstab.h"
#include "support/racelines.h"

using namespace kv::shell;
using kv::racecard::RaceCardWindow;
using kv::racecard::TicketPanelWidget;
using kv::text::sj;

namespace {

constexpr const char *kRace = "2020011206010111";   // Nakayama, 12 January 2020, race 11

// A card of eight runners (two to a bracket) opened through the link, on its odds tab.
class TicketPanelTest : public ::testing::Test, protected kv::racecard::test::CardWindowWorld {
protected:
    TicketPanelTest() : CardWindowWorld("kv_tickets_")
    {
        tree.add(kv::testsupport::RaceBuilder(kRace, "2").set("registeredCount", 8).set("trackCode", 17)
                     .set("distance", 2000).set("raceName", sj("テスト記念")).localLine());
        // Runners are numbered from 1, while bar cells and States positions count from 0: runner 1
        // is cell 0.
        for (int i = 1; i <= 8; ++i) {
            const std::string id = HorseId(i);
            tree.add(Runner(kRace, i, "2").localLine());
            tree.add(kv::testsupport::HorseBuilder(id).localLine());
        }
        auto o2 = kv::testsupport::RaceKeyedBuilder("O2", kRace, "2").set("voteTotal", "00000012345");
        // One text for each display case: a price, dashes for a scratched runner and zeros for no
        // votes. The odds test reads them back as 12.3, ﾄﾘｹｼ and 無投票.
        const char *odds[] = {"000123", "------", "000000"};
        const int pairs[][2] = {{1, 2}, {1, 3}, {2, 3}};
        for (std::size_t i = 0; i < 3; ++i)
            o2.set("quinellaOdds.first", pairs[i][0], i).set("quinellaOdds.second", pairs[i][1], i)
                .set("quinellaOdds.oddsText", odds[i], i);
        tree.addRealtime(o2.localLine());   // a card-stage race reads the real-time odds
        // The files must be on disk before OpenLink, because the card is built from them.
        tree.write();
        std::filesystem::create_directories(tree.folders().userFolder);
        dispatcher.OpenLink("DE", kRace);
        window = card();
        if (window)
            window->selectTab(kv::racecard::TabOdds);
    }

    // A press and release at the middle of cell `col` of a one-row bar grid.
    static void Click(kv::gui::StringGrid &grid, int col, int width)
    {
        // The middle keeps the point off the cell borders: cell 3 of width 55 gives x = 3 * 55 +
        // 27 = 192.
        const QPointF at(col * width + width / 2, 11);
        const QPointF global = grid.viewport()->mapToGlobal(at);
        QMouseEvent move(QEvent::MouseMove, at, global, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        // The button that changed is still the left one, but the set of buttons held is already
        // empty, as Qt reports a real release.
        QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        // sendEvent delivers at once and takes no ownership, so events on the stack are fine and
        // the effect can be checked as soon as Click returns.
        for (QMouseEvent *e : {&move, &press, &release})
            QApplication::sendEvent(grid.viewport(), e);
    }
    std::vector<std::string> book() const
    {
        // A missing file reads as an empty book, so a test can ask for the book before anything
        // has been written.
        return kv::LoadLineFile(tree.folders().userFolder / "Blst2020.dat").value_or(std::vector<std::string>{});
    }

    // Stays null when the link opens no card, hence the ASSERT_NE that starts each test.
    RaceCardWindow *window = nullptr;
};

TEST_F(TicketPanelTest, ABoxIsBookedAfterTheConfirmation)
{
    ASSERT_NE(window, nullptr);
    TicketPanelWidget &panel = window->ticketPanel();
    ASSERT_TRUE(panel.isVisibleTo(window));
    ASSERT_EQ(panel.boxTypes().count(), 3);   // 馬連: ボックス, 流し, ﾌｫｰﾒｰｼｮﾝ
    panel.boxTypes().setCurrentIndex(0);
    // Called directly because setCurrentIndex emits no change signal when the index is already the
    // current one.
    panel.BX_BoxTypeChange();
    for (int cell : {0, 1, 2})
        Click(panel.row(0), cell, 20);
    EXPECT_EQ(window->card().Bars[kv::racecard::BarJiku].States, "11100000");
    // The answers are used in order, one for each confirmation: the first click is refused, the
    // second accepted.
    notifier.answers = {false, true};
    Click(panel.boxBar(), 0, 55);   // 決定, answered No: nothing is written
    EXPECT_TRUE(book().empty());
    Click(panel.boxBar(), 0, 55);   // 決定, Yes
    // The refused confirmation counts too, so the accepted one is message 1.
    ASSERT_EQ(notifier.messages.size(), 2u);
    EXPECT_EQ(notifier.messages[1].title, sj("確認"));
    // Three runners in a box make 3 * 2 / 2 = 3 pairs, and 3 tickets of 1000 yen come to 3000.
    EXPECT_EQ(notifier.messages[1].text, sj("以下を馬券帳に記録します。\n\n馬連 ボックス\n1、2、3\n\n3点　各1000円　計3000円"));
    const std::string blank(11, ' ');
    // One booking is one line: the 16-character race key, then 23 characters for each ticket (8,
    // the 4-digit pair and 11 blanks).
    EXPECT_EQ(book(), (std::vector<std::string>{std::string(kRace) + "   10003" + "0102" + blank + "   10003" + "0103" +
                                                blank + "   10003" + "0203" + blank}));
    // Booking leaves the ticket book screen marked as pending.
    EXPECT_TRUE(session.State().TakePending(ScreenKind::Baken));
    EXPECT_FALSE(session.State().Busy);
}

TEST_F(TicketPanelTest, OddsListTheTicketsAndTheDateLabelTheVotes)
{
    ASSERT_NE(window, nullptr);
    TicketPanelWidget &panel = window->ticketPanel();
    panel.boxTypes().setCurrentIndex(0);
    panel.BX_BoxTypeChange();
    for (int cell : {0, 1, 2, 3})
        Click(panel.row(0), cell, 20);
    Click(panel.boxBar(), 3, 55);   // オッズ
    kv::gui::StringGrid &ninki = window->oddsTab().ninkiGrid();
    ASSERT_NE(window->card().CardOdds2, nullptr);
    // Four runners make six pairs, but the record has odds for three. Pairs with runner 4 are left
    // out of both the rows and the count, which leaves the BOX heading and three rows.
    ASSERT_EQ(ninki.rowCount(), 4) << texts().size();
    const char *cells[][2] = {{"BOX", "3通り"}, {" 1- 2", "   12.3"}, {" 1- 3", "ﾄﾘｹｼ"}, {" 2- 3", "無投票"}};
    for (int r = 0; r < 4; ++r) {
        EXPECT_EQ(ninki.cell(0, r), sj(cells[r][0])) << r;
        EXPECT_EQ(ninki.cell(1, r), sj(cells[r][1])) << r;
    }
    EXPECT_EQ(window->card().Odds.NinkiSortColumn, 0);
    // A press on the header sorts the list by that column.
    Click(ninki, 1, ninki.colWidth(0));
    EXPECT_EQ(window->card().Odds.NinkiSortColumn, 1);
    // After the sort the pair with a price still leads the other two, and the BOX heading keeps
    // row 0.
    EXPECT_EQ(ninki.cell(0, 1), " 1- 2");
    EXPECT_EQ(ninki.cell(0, 0), "BOX");
    EXPECT_TRUE(texts().empty());

    // One click on the odds time: one message.
    const QPointF at(5, 5);
    QLabel &date = window->oddsTab().dateLabel();
    QMouseEvent press(QEvent::MouseButtonPress, at, date.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, date.mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(&date, &press);
    QApplication::sendEvent(&date, &release);
    // The total loses its leading zeros: "00000012345" is shown as 12345.
    EXPECT_EQ(texts(), (std::vector<std::string>{sj("[ 合計票数 ]\n\n馬連　　      12345票　\n")}));
}

TEST_F(TicketPanelTest, CommandsWithoutTicketsOrOddsAreRefused)
{
    ASSERT_NE(window, nullptr);
    TicketPanelWidget &panel = window->ticketPanel();
    panel.boxTypes().setCurrentIndex(1);   // 馬連 流し without an axis
    panel.BX_BoxTypeChange();
    Click(panel.boxBar(), 0, 55);
    EXPECT_EQ(texts(), (std::vector<std::string>{sj("番号が正しく選択されていません。")}));
    EXPECT_TRUE(book().empty());
    // クリア empties the rows; 総流し marks every opponent but the axis.
    Click(panel.boxBar(), 1, 55);
    EXPECT_EQ(window->card().Bars[kv::racecard::BarAite].States, "00000000");
    Click(panel.row(0), 0, 20);
    Click(panel.boxBar(), 2, 55);
    // Runner 1 is the axis, so its own position stays 0 and the other seven are set.
    EXPECT_EQ(window->card().Bars[kv::racecard::BarAite].States, "01111111");
    // 枠連 reads the O1 record, which this race has not.
    window->oddsTab().setKind(kv::racecard::OddsBracket);
    window->selectTab(kv::racecard::TabDenma);
    window->selectTab(kv::racecard::TabOdds);
    panel.boxTypes().setCurrentIndex(0);
    panel.BX_BoxTypeChange();
    Click(panel.row(0), 0, 20);
    Click(panel.row(0), 1, 20);
    Click(panel.boxBar(), 3, 55);
    // The first text is left from the refused booking above; only the second comes from the odds
    // command.
    EXPECT_EQ(texts(), (std::vector<std::string>{sj("番号が正しく選択されていません。"), sj("オッズデータがありません。")}));
}

} // namespace
