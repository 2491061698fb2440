#include "racecard/ui/oddstab.h"

#include <fstream>
#include <sstream>

#include <QAbstractButton>
#include <QLabel>
#include <QMouseEvent>
#include <QSpinBox>
#include <gtest/gtest.h>

#include "cardwindowworld.h"
#include "platform/gui/stringgrid.h"
#include "platform/text/cp932.h"
#include "racecard/ui/racecardwindow.h"
#include "support/racelines.h"

using namespace kv::shell;
using kv::racecard::RaceCardWindow;
using kv::racecard::OddsTab;
using kv::text::sj;

namespace {

constexpr const char *kRace = "2020011206010111";

// A finished race of eight runners with win, place, bracket and quinella odds on the database.
class OddsTabTest : public ::testing::Test, protected kv::racecard::test::CardWindowWorld {
protected:
    OddsTabTest() : CardWindowWorld("kv_oddstab_")
    {
        session.Settings().BetAmount = 100;

        tree.add(kv::testsupport::RaceBuilder(kRace, "7").set("registeredCount", 8).set("trackCode", 17)
                     .set("distance", 2000).set("raceTypeCode", 13).set("condition", 999, 4)
                     .set("shortName3", sj("テス")).localLine());
        const char *win[] = {"0012", "0056", "0250", "0450", "0800", "1234", "0034", "0099"};
        const int popularity[] = {1, 4, 5, 6, 7, 8, 2, 3};
        auto o1 = kv::testsupport::RaceKeyedBuilder("O1", kRace, "4");
        for (int i = 1; i <= 8; ++i) {
            const std::string id = HorseId(i);
            tree.add(Runner(kRace, i, "7")
                         .set("horseName", sj("オッズホース") + std::to_string(i)).set("finalPlace", i)
                         .set("winOddsText", win[i - 1]).set("popularity", popularity[i - 1]).localLine());
            tree.add(kv::testsupport::HorseBuilder(id).localLine());
            const auto e = static_cast<std::size_t>(i - 1);
            o1.set("winOdds.horseNumber", i, e).set("winOdds.oddsText", win[i - 1], e);
            o1.set("placeOdds.minOddsText", "0011", e).set("placeOdds.maxOddsText", "0020", e);
        }
        // Bracket pairs a <= b in record order: 1-1, 1-2, ...
        o1.set("bracketOdds.oddsText", "00056", 1).set("bracketOdds.oddsText", "00250", 2);
        o1.set("bracketOdds.oddsText", "-----", 3).set("announceTime", "01121530");
        o1.set("voteTotal", "00000012345", 2);
        tree.add(o1.localLine());
        auto o2 = kv::testsupport::RaceKeyedBuilder("O2", kRace, "4");
        o2.set("quinellaOdds.oddsText", "000045", 0);    // 1-2
        o2.set("quinellaOdds.oddsText", "000250", 1);    // 1-3
        o2.set("quinellaOdds.oddsText", "000450", 2);    // 1-4
        o2.set("quinellaOdds.oddsText", "012345", 3);    // 1-5
        o2.set("quinellaOdds.oddsText", "------", 4);    // 1-6
        o2.set("sold", 7).set("announceTime", "01121530");
        tree.add(o2.localLine());
        tree.write();
        dispatcher.OpenLink("DE", kRace);
    }

    // The cell as painted: the grid's viewport drawn into an image.
    static QImage Paint(kv::gui::StringGrid &grid)
    {
        QImage image(grid.viewport()->size(), QImage::Format_RGB32);
        grid.viewport()->render(&image);
        return image;
    }

    // Whether the text of the cell is drawn in the colour: its glyphs are smoothed into the white
    // fill, so the darkest pixel is taken and must be nearer that colour than any other band's.
    static bool TextIn(const QImage &image, const QRect &rect, const QColor &colour)
    {
        QColor darkest(255, 255, 255);
        for (int x = rect.left(); x <= rect.right(); ++x)
            for (int y = rect.top(); y <= rect.bottom(); ++y)
                if (image.pixelColor(x, y).lightness() < darkest.lightness())
                    darkest = image.pixelColor(x, y);
        auto distance = [&](const QColor &c) {
            const int r = darkest.red() - c.red(), g = darkest.green() - c.green(), b = darkest.blue() - c.blue();
            return r * r + g * g + b * b;
        };
        for (const QColor &other : {QColor(0, 0, 255), QColor(255, 0, 0), QColor(0, 128, 0), QColor(0, 0, 0)})
            if (other != colour && distance(other) <= distance(colour))
                return false;
        return true;
    }
};

TEST_F(OddsTabTest, ShowsTheOddsOfTheRaceWithTheirColourBands)
{
    RaceCardWindow *window = card();
    ASSERT_NE(window, nullptr);
    window->selectTab(2);
    ASSERT_EQ(window->activeTab(), 2);
    OddsTab &tab = window->oddsTab();
    EXPECT_EQ(tab.kind(), 1);

    kv::gui::StringGrid &runners = window->cardGrid();
    EXPECT_EQ(runners.colCount(), 6);
    EXPECT_EQ(runners.cell(3, 1), "  1.2( 1)");
    EXPECT_EQ(runners.cell(3, 6), "123.4( 8)");
    EXPECT_EQ(runners.cell(4, 1), sj(" 1.1～ 2.0"));

    kv::gui::StringGrid &matrix = tab.oddsGrid();
    ASSERT_TRUE(matrix.isVisible());
    EXPECT_EQ(matrix.rowCount(), 9);
    EXPECT_EQ(matrix.cell(2, 1), "    4.5");
    EXPECT_EQ(matrix.cell(6, 1), sj("ﾄﾘｹｼ"));
    kv::gui::StringGrid &list = tab.ninkiGrid();
    ASSERT_TRUE(list.isVisible());
    EXPECT_EQ(list.cell(1, 0), sj("4通り"));
    EXPECT_EQ(list.cell(0, 1), " 1- 2");
    EXPECT_EQ(list.cell(0, 4), " 1- 5");
    EXPECT_EQ(tab.dateLabel().text(), QString::fromUtf8(" 確定オッズ"));
    // The vote totals of the odds shown, on a press on the odds time.
    notifier.messages.clear();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(&tab.dateLabel(), &press);
    ASSERT_EQ(notifier.messages.size(), 1u);
    EXPECT_EQ(notifier.messages[0].text, sj("[ 合計票数 ]\n\n枠連　　      12345票　\n"));

    // The mask greys what lies outside 1.0 to no top; all data cells sit inside, so the bands
    // show: blue text below 10.0, red below 30.0, green below 50.0, black from there.
    const QImage m = Paint(matrix);
    const auto inner = [&](int col, int row) { return matrix.cellRect(col, row).adjusted(2, 2, -2, -2); };
    EXPECT_EQ(m.pixelColor(inner(2, 1).topLeft()), QColor(255, 255, 255));
    EXPECT_TRUE(TextIn(m, inner(2, 1), QColor(0, 0, 255)));
    EXPECT_TRUE(TextIn(m, inner(3, 1), QColor(255, 0, 0)));
    EXPECT_TRUE(TextIn(m, inner(4, 1), QColor(0, 128, 0)));
    EXPECT_TRUE(TextIn(m, inner(5, 1), QColor(0, 0, 0)));
    EXPECT_EQ(m.pixelColor(inner(6, 1).topLeft()), QColor(192, 192, 192));   // scratched
    EXPECT_EQ(m.pixelColor(inner(3, 2).topLeft()), QColor(192, 192, 192));   // no odds
    EXPECT_EQ(m.pixelColor(inner(5, 0).topLeft()), QColor(255, 0, 0));       // horse 5: bracket 3
    EXPECT_EQ(m.pixelColor(inner(3, 0).topLeft()), QColor(0, 0, 0));         // horse 3: bracket 2
    EXPECT_EQ(m.pixelColor(inner(0, 0).topLeft()), QColor(69, 109, 67));
    const QImage l = Paint(list);
    EXPECT_EQ(l.pixelColor(list.cellRect(0, 2).adjusted(2, 2, -2, -2).topLeft()), QColor(216, 248, 255));

    // A narrower range greys the odds above it out.
    tab.findChild<QSpinBox *>(QStringLiteral("SE_Odds2"))->setValue(100);
    const QImage masked = Paint(matrix);
    EXPECT_EQ(masked.pixelColor(inner(3, 1).topLeft()), QColor(192, 192, 192));
    EXPECT_EQ(masked.pixelColor(inner(2, 1).topLeft()), QColor(255, 255, 255));
    // "ｵｯｽﾞﾏｽｸ" off: the range greys nothing.
    emit tab.maskBar().mousePressed(Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    emit tab.maskBar().mouseReleased(Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    EXPECT_EQ(window->card().Bars[kv::racecard::BarOdds2].States, "0");
    EXPECT_EQ(Paint(matrix).pixelColor(inner(3, 1).topLeft()), QColor(255, 255, 255));

    // Another kind: the bracket matrix, one row and column per bracket of four.
    tab.findChild<QAbstractButton *>(QStringLiteral("RG_Odds0"))->click();
    EXPECT_EQ(tab.kind(), 0);
    EXPECT_EQ(matrix.rowCount(), 9);
    EXPECT_EQ(matrix.cell(2, 1), "   5.6");
    EXPECT_EQ(matrix.cell(4, 1), sj("ﾄﾘｹｼ"));

    // Leaving the tab gives the card grid back to the card.
    window->selectTab(0);
    EXPECT_NE(runners.parentWidget(), tab.findChild<QWidget *>(QStringLiteral("P_Odds")));
    EXPECT_TRUE(runners.isVisible());
}

TEST_F(OddsTabTest, BooksFromTheListAndTheRunnerList)
{
    RaceCardWindow *window = card();
    ASSERT_NE(window, nullptr);
    window->selectTab(2);
    OddsTab &tab = window->oddsTab();
    kv::gui::StringGrid &list = tab.ninkiGrid();
    list.setCurrentCell(0, 1);
    std::filesystem::create_directories(tree.folders().userFolder);
    notifier.answers = {true, true, false};
    tab.bookCombination(true);
    tab.bookCombination(true);
    ASSERT_EQ(notifier.messages.size(), 2u);
    EXPECT_EQ(notifier.messages[0].text, sj("以下を馬券帳に記録します。\n\n馬連　１－２　100円"));
    EXPECT_TRUE(session.State().IsPending(ScreenKind::Baken));
    EXPECT_FALSE(session.State().Busy);

    window->cardGrid().setCurrentCell(4, 2);
    tab.bookWinOrPlace();   // answered No
    std::ifstream in(tree.folders().userFolder / "Blst2020.dat", std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    EXPECT_EQ(bytes.str(), std::string(kRace) + "    2003" "0102" "       " "0045" "\r\n");
    EXPECT_NE(notifier.messages.back().text.find(sj("複勝　２")), std::string::npos);
}

TEST_F(OddsTabTest, PrintsTheOddsPageAndShowsTheKindAgain)
{
    RaceCardWindow *window = card();
    ASSERT_NE(window, nullptr);
    window->selectTab(2);
    OddsTab &tab = window->oddsTab();
    const std::filesystem::path file = tree.root() / "odds.pdf";
    window->setPrintTarget({QString::fromStdString(file.string()), nullptr});
    notifier.messages.clear();
    window->printCommand();
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_GT(std::filesystem::file_size(file), 0u);
    // The page went through 枠連 and 馬連 out of sight and shows the user's kind again.
    EXPECT_EQ(tab.kind(), 1);
    EXPECT_TRUE(tab.oddsGrid().isVisible());
    EXPECT_EQ(tab.oddsGrid().cell(2, 1), "    4.5");
    EXPECT_TRUE(window->card().Odds.OddsOnScreen);
    // The wide and exacta odds are missing: said once each after the page, never as the odds tab's fallback.
    for (const auto &m : notifier.messages)
        EXPECT_EQ(m.text.find(sj("オッズデータがダウンロードされていない")), std::string::npos);
}

TEST_F(OddsTabTest, ADoubleClickOnTheRunnersOddsBooks)
{
    RaceCardWindow *window = card();
    ASSERT_NE(window, nullptr);
    window->selectTab(2);
    kv::gui::StringGrid &runners = window->cardGrid();
    notifier.messages.clear();
    runners.setCurrentCell(3, 1);   // win odds: answered No
    emit runners.cellDoubleClicked(3, 1);
    ASSERT_EQ(notifier.messages.size(), 1u);
    EXPECT_NE(notifier.messages.back().text.find(sj("単勝　１")), std::string::npos);
    runners.setCurrentCell(4, 2);   // place odds
    emit runners.cellDoubleClicked(4, 2);
    ASSERT_EQ(notifier.messages.size(), 2u);
    EXPECT_NE(notifier.messages.back().text.find(sj("複勝　２")), std::string::npos);
    runners.setCurrentCell(2, 2);   // the horse's name books nothing
    emit runners.cellDoubleClicked(2, 2);
    EXPECT_EQ(notifier.messages.size(), 2u);
}

} // namespace

