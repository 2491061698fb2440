#include "racecard/ui/racecardwindow.h"

#include <map>

#include <QApplication>
#include <QMouseEvent>
#include <QFile>
#include <QMdiArea>
#include <QRegularExpression>
#include <QMdiSubWindow>
#include <QTabBar>
#include <gtest/gtest.h>

#include "platform/gui/stringgrid.h"
#include "platform/gui/uitext.h"
#include "platform/text/cp932.h"
#include "racecard/ui/cardwindowworld.h"
#include "support/racelines.h"

using namespace kv::shell;
using kv::racecard::RaceCardWindow;
using kv::text::sj;

namespace {

constexpr const char *kRace = "2020011206010111";   // Nakayama, 12 January 2020, race 11

class DenmaWindowTest : public ::testing::Test, protected kv::racecard::test::CardWindowWorld {
protected:
    DenmaWindowTest() : CardWindowWorld("kv_denma_") {}

    void addRace(const char *key, int runners)
    {
        tree.add(kv::testsupport::RaceBuilder(key, "7")
                     .set("registeredCount", runners).set("trackCode", 17).set("distance", 2000)
                     .set("raceTypeCode", 13).set("condition", 999, 4).set("weightRuleCode", 2)
                     .set("raceName", sj("テスト記念")).set("shortName10", sj("テスト記念"))
                     .set("shortName3", sj("テス")).set("startHour", 15).set("startMinute", 45)
                     .localLine());
        for (int i = 1; i <= runners; ++i) {
            const std::string id = HorseId(i);
            tree.add(Runner(key, i, "7")
                         .set("horseName", sj("テストホース") + std::to_string(i)).set("finalPlace", i)
                         .set("weightCarried", "570").localLine());
            tree.add(kv::testsupport::HorseBuilder(id).set("horseName", sj("テストホース")).localLine());
            tree.add(kv::testsupport::RunBuilder(id, "2019120806010211", i).set("starterCount", 16)
                         .set("trackCode", 17).set("distance", 2000).set("cornerPosition", i, 3).localLine());
        }
    }
};

TEST_F(DenmaWindowTest, OpensThroughTheLinkAndShowsTheRace)
{
    addRace(kRace, 8);
    tree.write();
    dispatcher.OpenLink("DE", kRace);
    RaceCardWindow *window = card();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(session.State().Busy);
    EXPECT_TRUE(window->windowTitle().startsWith(QString::fromUtf8("出馬表：中山11R テスト記念")));
    EXPECT_EQ(window->card().RunnerCount, 8);
    // The banner: dark green under the text, white where a line is drawn.
    const QImage &banner = window->banner();
    ASSERT_EQ(banner.size(), QSize(600, 72));
    EXPECT_EQ(banner.pixelColor(599, 71), QColor(0x45, 0x6D, 0x43));
    bool white = false;
    for (int x = 4; x < 200 && !white; ++x)
        for (int y = 16; y < 40 && !white; ++y)
            white = banner.pixelColor(x, y) == QColor(255, 255, 255);
    EXPECT_TRUE(white);
    // The big card: one row per runner under the header, a column per past run and summaries.
    kv::gui::StringGrid &grid = window->cardGrid();
    EXPECT_EQ(grid.rowCount(), 9);
    EXPECT_EQ(grid.colCount(), 8);
    EXPECT_EQ(grid.cell(0, 1), sj("１１"));
    EXPECT_EQ(grid.cell(5, 1).substr(0, 2), sj("１"));
}

TEST_F(DenmaWindowTest, TabsSwitchAndRefuse)
{
    addRace(kRace, 8);
    tree.write();
    dispatcher.OpenLink("DE", kRace);
    RaceCardWindow *window = card();
    ASSERT_NE(window, nullptr);
    window->selectTab(1);
    EXPECT_EQ(window->activeTab(), 1);
    EXPECT_EQ(window->cardGrid().colCount(), 8);   // 7 + one past run
    EXPECT_EQ(window->cardGrid().cell(2, 1).substr(0, 12), sj("テストホース"));
    window->selectTab(5);
    EXPECT_EQ(window->cardGrid().colCount(), 6);
    EXPECT_EQ(window->cardGrid().cell(3, 1), sj("芝"));
    window->selectTab(7);
    EXPECT_EQ(window->cardGrid().colCount(), 4);
    // The race has the short name of a special race: the past results tab opens (and finds no
    // earlier running in this world); a race without one refuses and goes back to the card.
    notifier.messages.clear();
    window->selectTab(4);
    EXPECT_EQ(window->activeTab(), 4);
    ASSERT_EQ(notifier.messages.size(), 1u);
    EXPECT_EQ(notifier.messages[0].text, sj("過去成績データは、ありません。"));
}

TEST_F(DenmaWindowTest, CloseIsRefusedWhileBusy)
{
    addRace(kRace, 6);
    tree.write();
    dispatcher.OpenLink("DE", kRace);
    QPointer<RaceCardWindow> window = card();
    ASSERT_FALSE(window.isNull());
    QMdiSubWindow *frame = host.frameOf(*window);
    ASSERT_NE(frame, nullptr);
    session.State().Busy = true;
    EXPECT_FALSE(frame->close());
    QCoreApplication::processEvents();
    EXPECT_FALSE(window.isNull());
    session.State().Busy = false;
    EXPECT_TRUE(frame->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    // The next link makes a fresh card on tab 0.
    dispatcher.OpenLink("DE", kRace);
    ASSERT_NE(card(), nullptr);
    EXPECT_EQ(card()->activeTab(), 0);
}

// A left press in the middle of a cell of the grid, as the mouse gives it.
void PressCell(kv::gui::StringGrid &grid, int col, int row)
{
    const QPointF at = grid.cellRect(col, row).center();
    QMouseEvent press(QEvent::MouseButtonPress, at, grid.viewport()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(grid.viewport(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, grid.viewport()->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(grid.viewport(), &release);
}

TEST_F(DenmaWindowTest, FirstClickAfterANewRaceOnlySwitchesTheHighlightOn)
{
    addRace(kRace, 8);
    tree.write();
    session.Settings().GridClickMode = false;
    dispatcher.OpenLink("DE", kRace);
    RaceCardWindow *window = card();
    ASSERT_NE(window, nullptr);
    window->selectTab(1);
    kv::gui::StringGrid &grid = window->cardGrid();
    const int col = grid.col();
    const int row = grid.row();
    EXPECT_FALSE(window->card().SelectionHighlight);
    PressCell(grid, col, row + 2);
    EXPECT_EQ(grid.row(), row);
    EXPECT_EQ(grid.col(), col);
    EXPECT_TRUE(window->card().SelectionHighlight);
    PressCell(grid, col, row + 2);
    EXPECT_EQ(grid.row(), row + 2);
    // The next race starts over.
    dispatcher.OpenLink("DE", kRace);
    EXPECT_FALSE(window->card().SelectionHighlight);
    PressCell(grid, col, row + 3);
    EXPECT_NE(grid.row(), row + 3);
    EXPECT_TRUE(window->card().SelectionHighlight);
    // Where the current cell follows the mouse the click lands where the mouse moved it.
    session.Settings().GridClickMode = true;
    dispatcher.OpenLink("DE", kRace);
    grid.setCurrentCell(col, row + 1);
    PressCell(grid, col, row + 1);
    EXPECT_EQ(grid.row(), row + 1);
    EXPECT_TRUE(window->card().SelectionHighlight);
}

} // namespace

// The print command on the big and the small card writes one page; KV_PRINT_PDF names a file to
// keep the big card's page for a look.
TEST_F(DenmaWindowTest, PrintsTheCardToOnePdfPage)
{
    addRace(kRace, 8);
    tree.write();
    dispatcher.OpenLink("DE", kRace);
    RaceCardWindow *window = card();
    ASSERT_NE(window, nullptr);
    for (int tab : {0, 1}) {
        SCOPED_TRACE(tab);
        window->selectTab(tab);
        const QByteArray keep = qgetenv("KV_PRINT_PDF");
        const std::filesystem::path file = tab == 0 && !keep.isEmpty() ? std::filesystem::path(keep.toStdString())
                                                                       : tree.root() / ("card" + std::to_string(tab) + ".pdf");
        window->setPrintTarget({QString::fromStdString(file.string()), nullptr});
        window->printCommand();
        QFile pdf(QString::fromStdString(file.string()));
        ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
        const QString text = QString::fromLatin1(pdf.readAll());
        EXPECT_TRUE(text.startsWith(QStringLiteral("%PDF")));
        EXPECT_EQ(text.count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))), 1);
        // "印刷" is off after a print.
        EXPECT_EQ(window->card().Bars[kv::racecard::BarMenu3].Enabled.substr(4, 1), "0");
        EXPECT_TRUE(notifier.messages.empty());
    }
}

namespace {

// Where every shown control of the window stands, keyed by its name (or its class) under its
// named ancestors, so that two windows built alike compare control by control.
std::map<std::string, QRect> ShownGeometry(const QWidget &window)
{
    std::map<std::string, QRect> out;
    for (const QWidget *w : window.findChildren<QWidget *>()) {
        if (!w->isVisibleTo(&window) || w->isWindow())
            continue;
        std::string key = (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                                     : w->objectName()).toStdString();
        for (const QWidget *up = w->parentWidget(); up && up != &window; up = up->parentWidget())
            if (!up->objectName().isEmpty())
                key = up->objectName().toStdString() + "/" + key;
        std::string unique = key;
        for (int n = 2; out.contains(unique); ++n)
            unique = key + "#" + std::to_string(n);
        out[unique] = QRect(w->mapTo(&window, QPoint(0, 0)), w->size());
    }
    return out;
}

std::string Str(const QRect &r)
{
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
           std::to_string(r.height());
}

// The differences, "" when none.
std::string Differences(const std::map<std::string, QRect> &expected, const std::map<std::string, QRect> &seen)
{
    std::string out;
    for (const auto &[name, rect] : expected) {
        auto it = seen.find(name);
        if (it == seen.end())
            out += name + " hidden; ";
        else if (it->second != rect)
            out += name + " at " + Str(it->second) + " instead of " + Str(rect) + "; ";
    }
    for (const auto &[name, rect] : seen)
        if (!expected.contains(name))
            out += name + " shown at " + Str(rect) + "; ";
    return out;
}

} // namespace

// Every tab looks as on its first visit whatever tab was shown before it: the odds tab borrows
// the runner grid and must give it back to its place beside the graph, and no tab may leave a
// control of its own behind.
TEST_F(DenmaWindowTest, EveryTabKeepsItsLayoutWhateverTabCameBefore)
{
    addRace(kRace, 8);
    tree.write();
    auto show = [&](int tab) {
        card()->selectTab(tab);
        QCoreApplication::processEvents();
        return ShownGeometry(*card());
    };
    auto freshCard = [&] {
        if (RaceCardWindow *old = card()) {
            host.frameOf(*old)->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        dispatcher.OpenLink("DE", kRace);
        EXPECT_EQ(card()->activeTab(), 0);
    };
    const int tabs = kv::racecard::kTabCount;
    std::vector<std::map<std::string, QRect>> first;
    std::vector<int> landed;   // a refused tab falls back to another
    for (int tab = 0; tab < tabs; ++tab) {
        freshCard();
        first.push_back(show(tab));
        landed.push_back(card()->activeTab());
    }
    freshCard();
    for (int before = 0; before < tabs; ++before) {
        for (int tab = 0; tab < tabs; ++tab) {
            if (tab == before)
                continue;
            SCOPED_TRACE("tab " + std::to_string(tab) + " after tab " + std::to_string(before));
            show(before);
            const auto seen = show(tab);
            EXPECT_EQ(card()->activeTab(), landed[static_cast<std::size_t>(tab)]);
            EXPECT_EQ(Differences(first[static_cast<std::size_t>(tab)], seen), "");
        }
    }
    // The next race keeps the card grid where the first race had it.
    show(2);
    dispatcher.OpenLink("DE", kRace);
    EXPECT_EQ(Differences(first[0], show(0)), "");
}

// Without reference races the card falls back to the small card after the message: the same
// cells and widths as the small card opened by its own tab.
TEST_F(DenmaWindowTest, NoReferenceRacesFallsBackToTheSmallCard)
{
    addRace(kRace, 8);
    tree.write();
    dispatcher.OpenLink("DE", kRace);
    RaceCardWindow *window = card();
    ASSERT_NE(window, nullptr);
    kv::gui::StringGrid &grid = window->cardGrid();
    auto cells = [&grid] {
        std::vector<std::string> out;
        for (int c = 0; c < grid.colCount(); ++c) {
            out.push_back("width " + std::to_string(grid.colWidth(c)));
            for (int r = 0; r < grid.rowCount(); ++r)
                out.push_back(grid.cell(c, r));
        }
        return out;
    };
    window->selectTab(1);
    const std::vector<std::string> small = cells();
    window->selectTab(0);
    notifier.messages.clear();
    window->selectTab(3);
    ASSERT_EQ(notifier.messages.size(), 1u);
    EXPECT_EQ(notifier.messages[0].text, sj("参考レースはありません。"));
    EXPECT_EQ(window->activeTab(), 1);
    EXPECT_EQ(cells(), small);
    EXPECT_FALSE(window->findChild<QTabBar *>(QStringLiteral("Tab_Graph"))->isVisible());
}
