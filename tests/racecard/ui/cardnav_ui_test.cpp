// The card's own commands in the running window: the bars' mouse steps, moving between races,
// the links of the big card, the memo box and the simulated replay.
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <gtest/gtest.h>

#include "cardwindowworld.h"
#include "platform/gui/stringgrid.h"
#include "platform/gui/uitext.h"
#include "platform/system/linefile.h"
#include "platform/text/cp932.h"
#include "racecard/ui/cardbars.h"
#include "racecard/ui/racecardwindow.h"
#include "records/jv_ra.h"
#include "support/racelines.h"

using namespace kv::shell;
using kv::gui::StringGrid;
using kv::racecard::RaceCardWindow;
using kv::text::sj;

namespace {

// Drives an open race card window over a fixture database and checks what each gesture leaves
// behind: bar state, links, message texts and files. The tests share one order: add the race
// lines, write the tree, then open the race through the dispatcher with "DE"; the window can be
// looked up only after that. Bar gestures are emitted as signals on the bar grids, popup commands
// are triggered as actions, and the horse cell gets real mouse events. Links requested through the
// context land in `links`, which tests clear before the gesture they measure.
class CardNavWindowTest : public ::testing::Test, protected kv::racecard::test::CardWindowWorld {
protected:
    CardNavWindowTest() : CardWindowWorld("kv_cardnav_")
    {
        // Only "DE" is passed on, so a request for another race really moves the card; the other
        // kinds are recorded and open no screen.
        context.openLink = [this](std::string_view kind, std::string_view key) {
            links.emplace_back(kind, key);
            if (kind == "DE")
                dispatcher.OpenLink(kind, key);
        };
    }

    // A race with `runners` runners, each with one past run, at the key's meeting.
    void addRace(const std::string &key, int runners, const char *division = "2")
    {
        tree.add(kv::testsupport::RaceBuilder(key, division)
                     .set("registeredCount", runners).set("trackCode", 17).set("distance", 2000)
                     .set("raceTypeCode", 13).set("condition", 999, 4).set("shortName3", sj("テス"))
                     .localLine());
        for (int i = 1; i <= runners; ++i) {
            // The id is ten characters: "2016", two characters of the meeting, then a number from
            // the runner and the last digit of the race. Runner 2 of 2020011206010111 gets 1000 +
            // 14 + 1, so 2016061015. The step of 7 keeps the horses of races 1 to 3 at one meeting
            // apart.
            const std::string id = "2016" + key.substr(8, 2) + std::to_string(1000 + i * 7 + key[15] - '0');
            // Integer division puts two runners in a bracket: 1 and 2 in bracket 1, 3 and 4 in
            // bracket 2.
            tree.add(kv::testsupport::RunnerBuilder(key, id, i, division).set("bracket", (i + 1) / 2)
                         .set("trainerCode", "T0001").set("jockeyCode", "J0001").localLine());
            tree.add(kv::testsupport::HorseBuilder(id).set("horseName", sj("テストホース")).localLine());
            // The past run has the same race key for each horse; its horse number and the two
            // corner positions follow the runner number.
            tree.add(kv::testsupport::RunBuilder(id, "2019120806010211", i).set("starterCount", 16)
                         .set("cornerPosition", i, 0).set("cornerPosition", i, 3).localLine());
        }
    }

    // The card must be open and the object name must exist, since the lookup result is
    // dereferenced at once.
    StringGrid &bar(const char *name) { return *card()->findChild<StringGrid *>(QString::fromLatin1(name)); }
    // An empty string stands for a card that holds no race, so a comparison with a key fails
    // without touching CardRace.
    std::string shownRace() { return card()->card().holdsRace() ? card()->card().CardRace->raceKey : std::string(); }

    // The middle of button `column` of a bar, in the grid's coordinates.
    static QPoint on(int column, int width) { return {column * width + width / 2, 11}; }
    static void press(StringGrid &grid, QPoint at)
    {
        // The move has to come first: a press takes the button that is hot at that moment, and
        // with none hot it counts as a press on no button.
        emit grid.mouseMoved(Qt::NoButton, Qt::NoModifier, at);
        emit grid.mousePressed(Qt::LeftButton, Qt::NoModifier, at);
    }
    static void release(StringGrid &grid, QPoint at) { emit grid.mouseReleased(Qt::LeftButton, Qt::NoModifier, at); }
    void click(const char *name, int column, int width)
    {
        StringGrid &grid = bar(name);
        press(grid, on(column, width));
        release(grid, on(column, width));
    }

    std::vector<std::pair<std::string, std::string>> links;
};

// Button widths in pixels, to be paired with the right bar: column 3 at width 46 is hit at x = 3 *
// 46 + 23 = 161.
constexpr int kMenu3Width = 46;
constexpr int kMenu2Width = 40;

TEST_F(CardNavWindowTest, PushBarsFireOnReleaseOnlyWhenThePressStayedOnTheBar)
{
    addRace("2020011206010111", 6, "7");   // with results: 成績 is enabled
    tree.write();
    dispatcher.OpenLink("DE", "2020011206010111");
    ASSERT_NE(card(), nullptr);
    std::vector<std::string> ran;
    // The handlers hold a reference to the local `ran`, so they must not run once this test body
    // has ended.
    auto record = [&ran](const char *what) {
        return [&ran, what](const kv::racecard::CardClick &) { ran.emplace_back(what); };
    };
    card()->commands().on(kv::racecard::CardCommand::Seiseki, record("seiseki"));
    card()->commands().on(kv::racecard::CardCommand::Course, record("course"));
    StringGrid &menu3 = bar("SG_MenuBtn3");

    // Press, leave the bar, release: nothing runs and nothing stays pressed.
    press(menu3, on(0, kMenu3Width));
    // y = 40 lies below the bar while x = 10 is still within the first button's column, so only
    // the height makes this a leave.
    emit menu3.mouseMoved(Qt::LeftButton, Qt::NoModifier, QPoint(10, 40));
    release(menu3, QPoint(10, 40));
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(card()->card().Bars[kv::racecard::BarMenu3].Down, 0);
    // -2 is the resting value, distinct from the -1 that a press on no button leaves further down.
    EXPECT_EQ(card()->card().Bars[kv::racecard::BarMenu3].Pressed, -2);

    // Press on 成績, move over コース without leaving the bar, release there: 成績 runs.
    press(menu3, on(0, kMenu3Width));
    emit menu3.mouseMoved(Qt::LeftButton, Qt::NoModifier, on(3, kMenu3Width));
    release(menu3, on(3, kMenu3Width));
    EXPECT_EQ(ran, (std::vector<std::string>{"seiseki"}));

    // A press where no button is hot freezes the hover until the release, which runs nothing.
    emit menu3.mouseMoved(Qt::NoButton, Qt::NoModifier, QPoint(10, 1));
    // x = 10 is inside column 0, but at y = 1 no button is hot, so the bar is pressed without a
    // command to run.
    emit menu3.mousePressed(Qt::LeftButton, Qt::NoModifier, QPoint(10, 1));
    EXPECT_EQ(card()->card().Bars[kv::racecard::BarMenu3].Pressed, -1);
    emit menu3.mouseMoved(Qt::LeftButton, Qt::NoModifier, on(3, kMenu3Width));
    release(menu3, on(3, kMenu3Width));
    EXPECT_EQ(ran.size(), 1u);

    // Busy and the data-access guard refuse the click.
    session.State().Busy = true;
    // The refusal shows only in the count checked after the guard's turn: `ran` must still hold
    // the single entry from before.
    click("SG_MenuBtn3", 3, kMenu3Width);
    session.State().Busy = false;
    int asked = 0;
    // The guard counts its calls and blocks by returning true. A click is a move, a press and a
    // release, yet it may ask only once.
    context.dataAccessBlocked = [&asked] { return ++asked, true; };
    click("SG_MenuBtn3", 3, kMenu3Width);
    EXPECT_EQ(asked, 1);
    // With the guard emptied nothing blocks any longer, so the same click now runs its command.
    context.dataAccessBlocked = {};
    EXPECT_EQ(ran.size(), 1u);
    click("SG_MenuBtn3", 3, kMenu3Width);
    EXPECT_EQ(ran, (std::vector<std::string>{"seiseki", "course"}));

    // The hover of one top bar clears the other's; the mouse over the card clears both and the main
    // window's menu bar.
    emit bar("SG_MenuBtn2").mouseMoved(Qt::NoButton, Qt::NoModifier, on(1, kMenu2Width));
    EXPECT_EQ(card()->card().Bars[kv::racecard::BarMenu2].Hot, 1);
    emit menu3.mouseMoved(Qt::NoButton, Qt::NoModifier, on(3, kMenu3Width));
    EXPECT_EQ(card()->card().Bars[kv::racecard::BarMenu2].Hot, -1);
    EXPECT_EQ(card()->card().Bars[kv::racecard::BarMenu3].Hot, 3);
    int menuCleared = 0;
    context.clearMenuHover = [&menuCleared] { ++menuCleared; };
    emit bar("SG_Denma").mouseMoved(Qt::NoButton, Qt::NoModifier, QPoint(5, 30));
    // Reset because the lambda refers to a local counter, while the context lives on until the
    // fixture is torn down.
    context.clearMenuHover = {};
    EXPECT_EQ(card()->card().Bars[kv::racecard::BarMenu3].Hot, -1);
    EXPECT_EQ(menuCleared, 1);
}

TEST_F(CardNavWindowTest, NavigationButtonsMoveTheCard)
{
    // Two meetings of three races on one day are enough to wrap around within a meeting and to
    // step to the other one and back.
    for (const char *meeting : {"06010", "07010"})
        for (int r = 1; r <= 3; ++r)
            addRace("20200112" + std::string(meeting) + "1" + "0" + std::to_string(r), 5);
    tree.write();
    dispatcher.OpenLink("DE", "2020011206010101");
    ASSERT_EQ(shownRace(), "2020011206010101");
    click("SG_MenuBtn2", 0, kMenu2Width);   // ↑前 wraps to the last race
    EXPECT_EQ(shownRace(), "2020011206010103");
    click("SG_MenuBtn2", 1, kMenu2Width);   // ↓次 wraps back
    EXPECT_EQ(shownRace(), "2020011206010101");
    click("SG_MenuBtn2", 3, kMenu2Width);   // →別
    EXPECT_EQ(shownRace(), "2020011207010101");
    click("SG_MenuBtn2", 2, kMenu2Width);   // ←別
    EXPECT_EQ(shownRace(), "2020011206010101");

    // A card without results has 成績 disabled: its click runs nothing.
    links.clear();
    // These races were added with the default division "2"; the first test needs "7" to have the
    // same button enabled.
    click("SG_MenuBtn3", 0, kMenu3Width);
    EXPECT_TRUE(links.empty());
}

TEST_F(CardNavWindowTest, ThePressInTheHorseCellPicksTheLink)
{
    addRace("2020011206010111", 6);
    tree.write();
    session.Settings().GridClickMode = true;
    dispatcher.OpenLink("DE", "2020011206010111");
    ASSERT_NE(card(), nullptr);
    StringGrid &grid = card()->cardGrid();
    links.clear();
    // Where the cell of runner 2's horse starts, counted as the card counts: widths and heights
    // of the cells before it.
    int left = 0;
    for (int c = 0; c < 1; ++c)
        left += grid.colWidth(c);
    int top = 0;
    // Rows 0 and 1 are the header and runner 1, so the sum is the top edge of runner 2, who is
    // CardRunners[1].
    for (int r = 0; r < 2; ++r)
        top += grid.rowHeight(r);
    // The summed widths and heights give the cell's position only while the grid is not scrolled,
    // which these two checks make sure of.
    ASSERT_EQ(grid.leftCol(), grid.fixedCols());
    ASSERT_EQ(grid.topRow(), 1);
    const QPoint horse(left, top);
    auto pressAt = [&grid](QPoint at, Qt::MouseButton button) {
        // The events go through the viewport instead of being emitted as grid signals, so the
        // grid's own handling of a mouse position is tested too.
        QMouseEvent event(QEvent::MouseButtonPress, QPointF(at), grid.viewport()->mapToGlobal(QPointF(at)), button,
                          button, Qt::NoModifier);
        QApplication::sendEvent(grid.viewport(), &event);
        QMouseEvent up(QEvent::MouseButtonRelease, QPointF(at), grid.viewport()->mapToGlobal(QPointF(at)), button,
                       Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(grid.viewport(), &up);
    };
    // The offset inside the cell decides the link: (82, 12) gives the trainer, "CH", and (5, 30)
    // the horse, "UM".
    pressAt(horse + QPoint(82, 12), Qt::LeftButton);
    pressAt(horse + QPoint(5, 30), Qt::LeftButton);
    // The right button never links: it opens the popup.
    pressAt(horse + QPoint(5, 30), Qt::RightButton);
    const std::string id = card()->card().CardRunners[1]->horseId;
    EXPECT_EQ(links, (std::vector<std::pair<std::string, std::string>>{{"CH", "T0001"}, {"UM", id}}));
}

TEST_F(CardNavWindowTest, TheMemoBoxWritesTheMonthFile)
{
    addRace("2020011206010111", 6);
    tree.write();
    dispatcher.OpenLink("DE", "2020011206010111");
    ASSERT_NE(card(), nullptr);
    card()->selectTab(kv::racecard::TabMemo);
    QLineEdit &memo = card()->memoBox();
    EXPECT_TRUE(memo.isVisibleTo(card()));
    // The month in the file name is the first six digits of the race key: 2020011206010111 goes to
    // RM202001.
    const std::filesystem::path file = tree.folders().memoFolder / "RM202001.dat";
    // Setting the text is enough to write the file; there is no separate save step.
    memo.setText(QString::fromUtf8("先行有利"));
    ASSERT_TRUE(std::filesystem::exists(file));
    // The entry is the race key, the short race name padded to six bytes, and the note. The two
    // kana take four bytes in CP932, so two spaces follow.
    EXPECT_EQ(kv::LoadLineFile(file)->at(1), "2020011206010111" + sj("テス  ") + sj("先行有利"));
    EXPECT_TRUE(session.State().IsPending(ScreenKind::Memo));
    // Back on the tab, the box shows the note again; emptied, the file goes.
    card()->selectTab(0);
    card()->selectTab(kv::racecard::TabMemo);
    EXPECT_EQ(memo.text(), QString::fromUtf8("先行有利"));
    memo.clear();
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(CardNavWindowTest, TheRaceButtonWritesTheSimulationAndStartsQel)
{
    addRace("2020011206010111", 6);
    tree.write();
    dispatcher.OpenLink("DE", "2020011206010111");
    ASSERT_NE(card(), nullptr);
    // The stub reports success without filling its output. It can be set only on an existing
    // window, so the race is opened once before it and again after it to make the prediction run.
    card()->setPredict([](const kv::racecard::PredictionInput &, kv::prediction::TYosouArray &, auto &) { return true; });
    dispatcher.OpenLink("DE", "2020011206010111");
    ASSERT_TRUE(card()->card().Predicted);
    std::filesystem::create_directories(tree.folders().programFolder);
    // The temporary stream closes at the end of the statement, so the file is on disk before the
    // click looks for the program.
    std::ofstream(tree.folders().programFolder / "Qel") << "qel";
    click("SG_MenuBtn3", 2, kMenu3Width);
    ASSERT_EQ(launcher.calls.size(), 1u);
    EXPECT_EQ(launcher.calls[0].program, tree.folders().programFolder / "Qel");
    const auto lines = kv::LoadLineFile(tree.folders().exTempFolder / "qel.dat");
    ASSERT_TRUE(lines);
    EXPECT_EQ(lines->size(), 8u);
    EXPECT_EQ(lines->at(1).back(), '1');
}

} // namespace

namespace {

// Compares the whole caption, including the "&" of the shortcut, and returns null when no action
// matches; callers assert on that before triggering.
QAction *PopupItem(RaceCardWindow &window, const char *caption)
{
    for (QAction *action : window.findChildren<QAction *>()) {
        if (action->text() == QString::fromUtf8(caption))
            return action;
    }
    return nullptr;
}

TEST_F(CardNavWindowTest, FavouritesFromThePopup)
{
    addRace("2020011206010111", 6);
    tree.write();
    dispatcher.OpenLink("DE", "2020011206010111");
    ASSERT_NE(card(), nullptr);
    QAction *add = PopupItem(*card(), "お気に入り馬に追加(&F)");
    ASSERT_NE(add, nullptr);
    session.Settings().MessageFlags[4] = true;   // tell when done
    const std::filesystem::path list = tree.folders().userFolder / "List.dat";
    std::filesystem::create_directories(tree.folders().userFolder);
    const std::string id = card()->card().CardRunners[1]->horseId;

    // The column comes first, then the row. Row 0 is the header, so row 2 is CardRunners[1], whose
    // id was taken above.
    card()->cardGrid().setCurrentCell(1, 2);
    add->trigger();
    auto lines = kv::LoadLineFile(list);
    ASSERT_TRUE(lines);
    ASSERT_EQ(lines->size(), 2u);
    // The first line indexes the list as ids each followed by "*"; after it comes one line per
    // horse that starts with the ten-character id.
    EXPECT_EQ(lines->at(0), id + "*");
    EXPECT_EQ(lines->at(1).substr(0, 10), id);
    EXPECT_EQ(texts().back(), sj("テストホースを、登録しました。"));
    // Taking the pending mark also clears it, which lets the check after the refused second
    // attempt show that no new one was set.
    EXPECT_TRUE(session.State().TakePending(ScreenKind::Favorit));

    // The same horse again is refused and the file stays as it is.
    add->trigger();
    EXPECT_EQ(*kv::LoadLineFile(list), *lines);
    EXPECT_EQ(texts().back(), sj("テストホースは、既に登録されています。"));
    EXPECT_FALSE(session.State().IsPending(ScreenKind::Favorit));

    // With 1000 horses listed the next one is refused.
    std::vector<std::string> full{""};
    for (int h = 0; h < 1000; ++h) {
        // The ids run from 2000100000 to 2000100999 and never equal the runner's 2016 id, so the
        // refusal comes from the count and not from a duplicate.
        const std::string other = "2000" + std::to_string(100000 + h);
        full[0] += other + "*";
        full.push_back(other + "line");
    }
    ASSERT_TRUE(kv::SaveLineFile(list, full).ok);
    add->trigger();
    EXPECT_EQ(*kv::LoadLineFile(list), full);
    EXPECT_EQ(texts().back(), sj("お気に入り馬への登録頭数は、1000頭までです。\n新たに登録する場合は、登録馬を削除する必要があります。"));
}

TEST_F(CardNavWindowTest, TheRaceInformationTickKeepsEachTabsHeaderHeight)
{
    addRace("2020011206010111", 6);
    tree.write();
    dispatcher.OpenLink("DE", "2020011206010111");
    ASSERT_NE(card(), nullptr);
    QAction *info = PopupItem(*card(), "レース情報の表示/非表示(I)");
    ASSERT_NE(info, nullptr);
    StringGrid &grid = card()->cardGrid();
    ASSERT_EQ(grid.rowHeight(0), 72);
    info->trigger();
    EXPECT_EQ(grid.rowHeight(0), 0);
    EXPECT_FALSE(session.Settings().RaceInfoChecked);
    card()->selectTab(kv::racecard::TabDenmaMini);
    // The height this tab was built with is only remembered, not fixed to a number: the tick must
    // leave it alone here.
    const int built = grid.rowHeight(0);
    // The setting still flips although this header does not move. It was off, so it is on again,
    // and the big card comes back at 72 before the next two ticks give 0 and 72.
    info->trigger();
    EXPECT_EQ(grid.rowHeight(0), built);
    card()->selectTab(kv::racecard::TabDenma);
    EXPECT_EQ(grid.rowHeight(0), 72);
    info->trigger();
    EXPECT_EQ(grid.rowHeight(0), 0);
    info->trigger();
    EXPECT_EQ(grid.rowHeight(0), 72);
}

TEST_F(CardNavWindowTest, TheRateBarSelectsOnThePress)
{
    addRace("2020011206010111", 6);
    tree.write();
    dispatcher.OpenLink("DE", "2020011206010111");
    ASSERT_NE(card(), nullptr);
    StringGrid &rate = bar("SG_RituBtn");
    EXPECT_FALSE(rate.isVisibleTo(card()));
    card()->selectTab(kv::racecard::TabGaitou);
    EXPECT_TRUE(rate.isVisibleTo(card()));
    int rebuilt = 0;
    card()->commands().on(kv::racecard::CardCommand::Rate, [&rebuilt](const kv::racecard::CardClick &c) {
        EXPECT_EQ(c.column, 2);
        ++rebuilt;
    });
    // A one-of-three bar acts on the press; the release does nothing more.
    emit rate.mousePressed(Qt::LeftButton, Qt::NoModifier, on(2, 60));
    emit rate.mouseReleased(Qt::LeftButton, Qt::NoModifier, on(2, 60));
    EXPECT_EQ(rebuilt, 1);
    EXPECT_EQ(card()->card().Bars[kv::racecard::BarRitu].Hot, 2);
}

TEST_F(CardNavWindowTest, PastRacesGoToTheRaceResultList)
{
    addRace("2020011206010111", 6);
    tree.write();
    dispatcher.OpenLink("DE", "2020011206010111");
    ASSERT_NE(card(), nullptr);
    QAction *add = PopupItem(*card(), "レース成績リストに追加(&L)");
    ASSERT_NE(add, nullptr);
    card()->cardGrid().setCurrentCell(1, 3);
    links.clear();
    add->trigger();
    // The link carries an empty key because the races travel in the session's hand-over: a title
    // line first, then the race keys.
    EXPECT_EQ(links, (std::vector<std::pair<std::string, std::string>>{{"RL", ""}}));
    const auto *request = session.State().HandOverAs<handover::Key>();
    ASSERT_NE(request, nullptr);
    EXPECT_EQ(request->lines, (std::vector<std::string>{sj("追加成績"), "2019120806010211"}));
    // A runner without past runs: the no-data message for races, no list.
    currentRace.histories[4]->clear();
    // Row 5 is the runner at index 4, whose history was just emptied.
    card()->cardGrid().setCurrentCell(1, 5);
    links.clear();
    add->trigger();
    EXPECT_TRUE(links.empty());
    EXPECT_EQ(texts().back(), sj("レースデータが見つかりません。"));
}

} // namespace
