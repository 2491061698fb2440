/*
 * Drives tabs 3 and 4 of the race card window against a small race database that each test builds
 * for itself. A test adds its races first, then open() writes them out and follows the link, so
 * all data has to be in the tree before that call. The tests then select a tab, send clicks or
 * emit signals, and check the grids, the card's state and the messages collected by the notifier.
 */
#include <QApplication>
#include <QComboBox>
#include <QMouseEvent>
#include <gtest/gtest.h>

#include "cardwindowworld.h"
#include "platform/gui/stringgrid.h"
#include "platform/gui/uitext.h"
#include "platform/text/cp932.h"
#include "racecard/ui/racecardwindow.h"
#include "racecard/ui/pastresultstab.h"
#include "racecard/ui/referencetab.h"
#include "records/textutil.h"
#include "support/racelines.h"

using namespace kv::shell;
using kv::racecard::RaceCardWindow;
using kv::text::Cp932ToUtf8;
using kv::text::sj;

namespace {

// In these keys the first eight digits are the date and the last two the race number.
constexpr const char *kRace = "2020011206010111";      // Nakayama, 12 January 2020, race 11
constexpr const char *kEarlier = "2019120806010211";   // where the runners met before
constexpr const char *kLastYear = "2019011306010111";  // last year's running of the race

// A race whose runners met in one earlier race, and last year's running of it.
class ReferenceTabsTest : public ::testing::Test, protected kv::racecard::test::CardWindowWorld {
protected:
    ReferenceTabsTest() : CardWindowWorld("kv_reftabs_") {}

    // Runner i has the id HorseId(i) in whatever race is added, and that ties the races together.
    // With withRuns set, each horse also gets a run record pointing at this race, which makes the
    // race part of its past.
    void race(const char *key, int runners, bool withRuns)
    {
        auto ra = kv::testsupport::RaceBuilder(key, "7");
        ra.set("registeredCount", runners).set("trackCode", 17).set("distance", 2000).set("raceTypeCode", 13);
        // The number 77 and the short name set below are repeated in the index line of the past
        // results test, so change them together.
        ra.set("condition", 999, 4).set("weightRuleCode", 2).set("specialRaceNumber", 77);
        ra.set("shortName3", sj("テス")).set("turfGoing", 1).set("weatherCode", 1);
        for (int lap = 0; lap < 10; ++lap)
            ra.set("lapTime", lap == 0 ? 128 : 118 + lap, static_cast<std::size_t>(lap));
        tree.add(ra.localLine());
        // Only the first payout is filled: combination 1 paying 320. The past results test expects
        // exactly that, and a no-sale text in a row left without one.
        tree.add(kv::testsupport::RaceKeyedBuilder("HR", key, "7").set("payout.combination[0]", 1, 0)
                     .set("payout.amount", 320, 0).localLine());
        for (int i = 1; i <= runners; ++i) {
            // Place, arrival order and popularity all equal the runner's number, so expected
            // results can be read off it: runner 2 came second.
            tree.add(Runner(key, i, "7")
                         .set("horseName", sj("テストホース") + std::to_string(i)).set("finalPlace", i)
                         .set("arrivalOrder", i).set("popularity", i).set("timeText", "2013")
                         .set("weightCarried", "570").localLine());
            // The ids repeat from race to race, so the horse records are added with one race only
            // and stay single when a test adds two. The std::string makes this compare the text,
            // not the pointers.
            if (std::string(key) == kRace)
                tree.add(kv::testsupport::HorseBuilder(HorseId(i)).set("horseName", sj("テストホース")).localLine());
            if (withRuns)
                tree.add(kv::testsupport::RunBuilder(HorseId(i), key, i).set("starterCount", runners)
                             .set("trackCode", 17).set("distance", 2000).set("timeText", "2013").set("condition", 999)
                             .localLine());
        }
    }

    RaceCardWindow *open()
    {
        tree.write();
        dispatcher.OpenLink("DE", kRace);
        return card();
    }
};

// The match is exact, so a pixel blended with its background does not count.
bool HasColour(const QImage &image, QColor colour)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == colour)
                return true;
    return false;
}

TEST_F(ReferenceTabsTest, ReferenceRacesFillOnTheFirstVisitAndStay)
{
    // The runs belong to the earlier race alone; they are what makes it a reference race for the
    // runners of kRace.
    race(kEarlier, 6, true);
    race(kRace, 6, false);
    RaceCardWindow *window = open();
    ASSERT_NE(window, nullptr);
    window->selectTab(3);
    EXPECT_EQ(window->activeTab(), 3);
    kv::racecard::ReferenceTab &tab = window->referenceTab();
    kv::gui::StringGrid &sankou = tab.sankouGrid();
    ASSERT_EQ(sankou.rowCount(), 2);
    EXPECT_EQ(sankou.cell(0, 1), " 1");
    EXPECT_EQ(sankou.cell(13, 1), " 6");
    // Four characters stand before the race key in this cell.
    EXPECT_EQ(sankou.cell(4, 1).substr(4), kEarlier);
    EXPECT_TRUE(window->card().ReferenceTabBuilt);
    EXPECT_EQ(Cp932ToUtf8(kv::gui::ToSjis(tab.kyoriBox().currentText())), "芝2000");
    EXPECT_EQ(tab.kyoriGrid().rowCount(), 7);   // the six runners' runs there
    EXPECT_TRUE(HasColour(tab.lapImage(), QColor(0xFF, 0x00, 0x00)));   // race number 1 in red

    // A click on the number gives it back and empties the graph (the first click after the card
    // took the race also switches the selection colour on); a second visit keeps what the tab shows.
    auto click = [&sankou](int col, int row) {
        const QPointF at = QRectF(sankou.cellRect(col, row)).center();
        QMouseEvent press(QEvent::MouseButtonPress, at, sankou.viewport()->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(sankou.viewport(), &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, sankou.viewport()->mapToGlobal(at), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(sankou.viewport(), &release);
    };
    // Each click flips the number: " 1" to "99", back to " 1", then to "99" again.
    click(0, 1);
    EXPECT_EQ(sankou.cell(0, 1), "99");
    EXPECT_TRUE(window->card().SelectionHighlight);
    click(0, 1);
    EXPECT_EQ(sankou.cell(0, 1), " 1");
    click(0, 1);
    EXPECT_EQ(sankou.cell(0, 1), "99");
    EXPECT_FALSE(HasColour(tab.lapImage(), QColor(0xFF, 0x00, 0x00)));
    // The list is left at "99" on purpose: a refill on the second visit would bring back " 1".
    window->selectTab(0);
    window->selectTab(3);
    EXPECT_EQ(tab.sankouGrid().cell(0, 1), "99");

    // "全" by the mouse lists the same race; "平均" flips on its press; the by-horse choice renames the
    // runner's item.
    auto on = [](int column) { return QPoint(column * 40 + 20, 11); };
    kv::gui::StringGrid &choice = tab.choiceBar();
    // on(2) is the point (100, 11), the middle of the third column at 40 pixels each.
    emit choice.mouseMoved(Qt::NoButton, Qt::NoModifier, on(2));
    emit choice.mousePressed(Qt::LeftButton, Qt::NoModifier, on(2));
    emit choice.mouseReleased(Qt::LeftButton, Qt::NoModifier, on(2));
    EXPECT_EQ(tab.state().mode, kv::racecard::ReferenceAll);
    EXPECT_EQ(tab.sankouGrid().cell(13, 1), " 6");
    emit tab.averageBar().mousePressed(Qt::LeftButton, Qt::NoModifier, on(0));
    EXPECT_EQ(window->card().Bars[kv::racecard::BarSankou2].States, "0");
    // Item 0 is the caption, so index 2 is runner 2. It finished second of six in the earlier
    // race, behind one runner and ahead of four, hence 4 wins and 1 loss below.
    tab.horseBox().setCurrentIndex(2);
    tab.SB_SankouAutoClick("CB_SankouHorse");
    const std::string item = Cp932ToUtf8(kv::gui::ToSjis(tab.horseBox().itemText(2)));
    EXPECT_EQ(item.find("テストホース2"), 0u);
    EXPECT_NE(item.find("( 4勝 1敗)"), std::string::npos);

    // The bars run through the card's command table: "消去" empties the list.
    const std::string clear = sj("消去");
    window->commands().run({kv::racecard::BarSankou1, clear, 3});
    EXPECT_EQ(tab.sankouGrid().cell(4, 1), "");
    EXPECT_FALSE(tab.sankouGrid().isEnabled());

    // The race taken again: the runner box lists the plain names with its caption chosen.
    dispatcher.OpenLink("DE", kRace);
    // The tab reference from before the link is still used here, so the test relies on the open
    // card being reused.
    EXPECT_EQ(tab.horseBox().currentIndex(), 0);
    EXPECT_EQ(Cp932ToUtf8(kv::gui::ToSjis(tab.horseBox().itemText(2))).find('('), std::string::npos);
}

TEST_F(ReferenceTabsTest, ARaceWithoutReferenceRacesFallsBackToTheSmallCard)
{
    // No horse has a run record here, so there is no earlier race to find.
    race(kRace, 6, false);
    RaceCardWindow *window = open();
    ASSERT_NE(window, nullptr);
    // Cleared after opening, so the count of one covers the tab change alone.
    notifier.messages.clear();
    window->selectTab(3);
    ASSERT_EQ(notifier.messages.size(), 1u);
    EXPECT_EQ(Cp932ToUtf8(notifier.messages[0].text), "参考レースはありません。");
    EXPECT_EQ(window->activeTab(), 1);
    EXPECT_FALSE(window->card().ReferenceTabBuilt);
}

TEST_F(ReferenceTabsTest, PastResultsListLastYearsRunning)
{
    race(kLastYear, 6, true);
    // The line holds the key, the special race number as four digits and the short name, in the
    // index of the key's year.
    tree.addTo("RA/RA2019.idx", std::string(kLastYear) + "0077" + sj("テス"));
    race(kRace, 6, false);
    RaceCardWindow *window = open();
    ASSERT_NE(window, nullptr);
    notifier.messages.clear();
    window->selectTab(4);
    EXPECT_EQ(window->activeTab(), 4);
    EXPECT_TRUE(notifier.messages.empty());
    kv::gui::StringGrid &kako = window->pastResultsTab().kakoGrid();
    EXPECT_TRUE(kako.isVisible());
    ASSERT_EQ(kako.rowCount(), 6);
    // From the key's 20190113, with the month padded by a space.
    EXPECT_EQ(kako.cell(0, 1).substr(0, 12), "2019/ 1/13  ");
    // The horse id follows the padded name in the same cell.
    EXPECT_EQ(kako.cell(2, 1), sj("１着 １ ") + kv::records::PadText(false, 18, sj("テストホース1")) + HorseId(1));
    EXPECT_EQ(kako.cell(9, 1), "    1    320");
    EXPECT_EQ(Cp932ToUtf8(kako.cell(9, 3)), "発売なし");
}

} // namespace
