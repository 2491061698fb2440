/*
 * Runs the whole program inside the test process and checks how it starts, refuses to start,
 * closes and answers its menus. Apart from the settings dialog test, the tests build a
 * Kelvaro2Program from the fixture's environment, call start() and then read back what the fakes
 * recorded: messages in the notifier, launches in the launcher, written settings in the file
 * store. Order matters: knowDatabase() and prepared settings files have to come before start(),
 * because start() already acts on them. Programs that follow one another in one test live in their
 * own scope, since a second one beside a living one is refused.
 */
#include "app/kelvaro2program.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGuiApplication>
#include <QScreen>
#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QSpinBox>
#include <QTimer>
#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/gui/gradientpanel.h"
#include "base/messages.h"
#include "platform/text/cp932.h"
#include "app/menubuttonbar.h"
#include "app/menucustomisedialog.h"
#include "platform/gui/stringgrid.h"
#include "app/settingsdialog.h"
#include "platform/jvlink/folderjvlink.h"
#include "support/qtapplication.h"
#include "support/sessionworld.h"

using namespace kv::app;
using namespace kv::shell;
namespace msg = kv::base::msg;
using kv::base::MessageTitle;
namespace fs = std::filesystem;

namespace {

// Protected inheritance makes the world's members, such as files, notifier and launcher, usable by
// plain name in the tests. GoogleTest builds a new fixture object for each test, so no recorded
// message or file carries over.
class StartupTest : public ::testing::Test, protected kv::testsupport::SessionWorld {
protected:
    StartupTest() : SessionWorld("kv_startup_")
    {
        // Qt needs a QApplication before any widget is constructed, so it is requested here, ahead
        // of the test bodies that build windows and dialogs.
        kv::testsupport::TestApplication();
        fs::create_directories(base / "Feed");
    }

    // Two environments from one fixture share the same folders and the same services() source.
    // That is what lets SecondInstanceIsRefused set two programs against each other.
    ProgramEnvironment environment()
    {
        // The lambda captures a copy of the path by value, so the factory stays usable without
        // referring to the fixture object.
        fs::path product = base;
        return {services(), base, root / "bin", root / "run",
                [product] { return std::make_unique<kv::jvlink::FolderJVLink>(product); }};
    }
};

} // namespace

TEST_F(StartupTest, MainWindowOpensWithItsMenusCaptionAndMinimumSize)
{
    // Without this call start() takes the first-start path and shows the InitialSetup message, and
    // the check for no messages below would fail.
    knowDatabase();
    Kelvaro2Program program(environment());
    ASSERT_TRUE(program.start());
    MainWindow *w = program.window();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("ケルバ Ver 2.33a"));
    EXPECT_EQ(w->windowIconText(), QStringLiteral("ケルバ２"));
    EXPECT_EQ(w->minimumSize(), QSize(800, 600));
    EXPECT_TRUE(notifier.messages.empty());
    for (const char *id : {"MI_Download", "MI_Sokuhou", "MI_SokuhouAuto", "MI_Exit", "MI_Nittei", "MI_Konshuu",
                           "MI_Senshuu", "MI_Kensaku", "MI_Course", "MI_Kishu", "MI_Choukyoushi", "MI_Favorit",
                           "MI_Memo", "MI_Baken", "MI_Option", "MI_MenuCustom", "MI_ForceQuit", "MI_Manual"})
        EXPECT_NE(w->action(id), nullptr) << id;
    EXPECT_TRUE(w->action("MI_SokuhouAuto")->isChecked()) << "Option.dat line 17 defaults to on";
    // Counts the entries of the menu bar itself; the commands looked up by id above sit in the
    // menus below them.
    EXPECT_EQ(w->menuBar()->actions().size(), 6);
    EXPECT_TRUE(w->menuPanel()->isVisible());
    EXPECT_FALSE(w->progressPanel()->isVisible());
}

TEST_F(StartupTest, DebugModeComesFromTheEnvironment)
{
    // The value has to be exactly "1": "11" is refused, so neither a prefix nor a non-zero number
    // is enough, and an unset variable, which getenv reports as null, means off.
    EXPECT_TRUE(MainWindow::debugModeRequested("1"));
    for (const char *value : {"0", "", "yes", "11"})
        EXPECT_FALSE(MainWindow::debugModeRequested(value)) << value;
    EXPECT_FALSE(MainWindow::debugModeRequested(nullptr));
    knowDatabase();
    ::setenv("KELVARO2_DEBUG", "1", 1);
    Kelvaro2Program program(environment());
    // The result is kept and the variable removed before the ASSERT, because a failed ASSERT
    // leaves the function at once and would leave debug mode set for the later tests of this
    // process. The title is read after the removal, so the mode must have been taken by the end of
    // start().
    const bool started = program.start();
    ::unsetenv("KELVARO2_DEBUG");
    ASSERT_TRUE(started);
    EXPECT_EQ(program.window()->windowTitle(), QStringLiteral("ケルバ Ver 2.33a(mode-debug)"));
}

TEST_F(StartupTest, SecondInstanceIsRefused)
{
    knowDatabase();
    // The first program has to stay alive until the end of the test: it is its running that makes
    // the second start fail.
    Kelvaro2Program first(environment());
    ASSERT_TRUE(first.start());
    Kelvaro2Program second(environment());
    EXPECT_FALSE(second.start());
    EXPECT_EQ(second.exitCode(), -1);
    // A refused start leaves no window behind, so a caller has to look at the result of start()
    // before using window().
    EXPECT_EQ(second.window(), nullptr);
    ASSERT_EQ(notifier.messages.size(), 1u);
    EXPECT_EQ(notifier.messages[0].text, msg::AlreadyRunning());
    EXPECT_EQ(notifier.messages[0].title, MessageTitle());
    EXPECT_EQ(notifier.messages[0].icon, kv::MessageIcon::Exclamation);
}

TEST_F(StartupTest, JVLinkVersionDecidesTheStart)
{
    knowDatabase();
    // The two values stand on either side of the limit: 0489 is refused and 0490 starts, so the
    // lowest accepted version itself is included.
    for (const char *version : {"0489", "0490"}) {
        // The unnamed stream is destroyed at the end of the statement, which flushes and closes
        // the file before the program reads it.
        std::ofstream(base / "Feed" / "control.txt") << "version " << version << "\n";
        notifier.messages.clear();
        // Declared inside the loop so that it is gone before the next round; a program still alive
        // would turn the next start into a second instance.
        Kelvaro2Program program(environment());
        bool started = program.start();
        EXPECT_EQ(started, std::string(version) == "0490") << version;
        if (!started) {
            EXPECT_EQ(program.exitCode(), -1);
            EXPECT_EQ(texts(), std::vector<std::string>{msg::JVLinkTooOld()});
        }
    }
}

TEST_F(StartupTest, MissingJVLinkStopsTheProgram)
{
    ProgramEnvironment env = environment();
    // A factory that returns a null pointer stands for a JV-Link that is not installed. The
    // database is not made known here either, yet JVLinkMissing is the single message, so this
    // check ends the start before the set-up message is reached.
    env.jvlink = [] { return std::unique_ptr<kv::jvlink::JVLink>(); };
    Kelvaro2Program program(std::move(env));
    EXPECT_FALSE(program.start());
    EXPECT_EQ(texts(), std::vector<std::string>{msg::JVLinkMissing()});
}

TEST_F(StartupTest, FirstStartShowsTheSetUpMessageAndStartsTheDownloader)
{
    // knowDatabase() is left out on purpose: the unknown database is what makes this a first
    // start.
    Kelvaro2Program program(environment());
    ASSERT_TRUE(program.start());
    EXPECT_EQ(texts(), std::vector<std::string>{msg::InitialSetup()});
    program.window()->FormActivate();
    ASSERT_EQ(launcher.calls.size(), 1u);
    // The downloader's path is formed from the bin folder handed over in environment(), not from a
    // search path, and "/2" is its single argument.
    EXPECT_EQ(launcher.calls[0].program, root / "bin" / "KlvFetch");
    EXPECT_EQ(launcher.calls[0].arguments, std::vector<std::string>{"/2"});
    program.window()->FormActivate();
    EXPECT_EQ(launcher.calls.size(), 1u) << "only the first activation starts it";
}

TEST_F(StartupTest, CloseRulesAndWriteBack)
{
    knowDatabase();
    // Has to be in the store before start(), which places the window from it. The check below
    // reads the same five values back from the living window.
    files.bytes[user("NWindow.dat")] = WindowPlacementBytes({40, 30, 800, 600, false});
    Kelvaro2Program program(environment());
    ASSERT_TRUE(program.start());
    MainWindow *w = program.window();
    EXPECT_EQ(w->currentPlacement(), (WindowPlacement{40, 30, 800, 600, false}));

    // The two reasons to refuse a close are tried one after the other, with Busy cleared before
    // the lock is taken, so that each message can come from its own cause alone.
    w->state().Busy = true;
    EXPECT_FALSE(w->close());
    EXPECT_EQ(texts(), std::vector<std::string>{msg::StillWorking()});
    w->state().Busy = false;

    holdDownloaderLock();
    EXPECT_FALSE(w->close());
    EXPECT_EQ(notifier.messages.back().text, msg::DownloaderRunning());
    releaseDownloaderLock();

    // Changed from its default of on, so that the "0" read below proves the close wrote the menu's
    // present state and not the value loaded at the start.
    w->action("MI_SokuhouAuto")->setChecked(false);
    EXPECT_TRUE(w->close());
    const auto &option = files.lines.at(user("Option.dat"));
    // An ASSERT, because index 17 is read next and a shorter list would be read past its end.
    ASSERT_EQ(option.size(), 20u);
    EXPECT_EQ(option[17], "0");
    EXPECT_EQ(files.bytes.at(user("NWindow.dat")).size(), 20u);
    EXPECT_TRUE(files.lines.count(user("TextPath.dat")));
}

TEST_F(StartupTest, AnEndFromOutsideSavesEvenWhileBusy)
{
    // The desktop session's save request and an end signal: nothing asks or refuses, the
    // settings are written as a quit writes them.
    knowDatabase();
    Kelvaro2Program program(environment());
    ASSERT_TRUE(program.start());
    MainWindow *w = program.window();
    // Busy makes close() refuse, as the test above shows; saveForSession() has to write in spite
    // of it and without a message.
    w->state().Busy = true;
    w->action("MI_SokuhouAuto")->setChecked(false);
    w->saveForSession();
    EXPECT_TRUE(notifier.messages.empty());
    ASSERT_EQ(files.lines.at(user("Option.dat")).size(), 20u);
    EXPECT_EQ(files.lines.at(user("Option.dat"))[17], "0");
    EXPECT_EQ(files.bytes.at(user("NWindow.dat")).size(), 20u);
    EXPECT_TRUE(files.lines.count(user("TextPath.dat")));

    // A session whose end was cancelled goes on; its next end saves the newer settings again.
    files.lines.clear();
    // With the recorded files emptied, the checks below can pass only if the second call writes
    // everything afresh.
    files.bytes.clear();
    w->action("MI_SokuhouAuto")->setChecked(true);
    w->saveForSession();
    EXPECT_TRUE(notifier.messages.empty());
    EXPECT_EQ(files.lines.at(user("Option.dat"))[17], "1");
    EXPECT_EQ(files.bytes.at(user("NWindow.dat")).size(), 20u);
    w->state().Busy = false;
}

TEST_F(StartupTest, WindowPlacementFromNWindowDat)
{
    knowDatabase();
    // Saved while maximised: the bounds come back, then the window is maximised.
    files.bytes[user("NWindow.dat")] = WindowPlacementBytes({40, 30, 800, 600, true});
    {
        // The block ends this program before the next is built, which would otherwise be refused
        // as a second instance.
        Kelvaro2Program program(environment());
        ASSERT_TRUE(program.start());
        EXPECT_TRUE(program.window()->isMaximized());
        // For a maximised window the placement still reports the bounds to go back to, 40, 30, 800
        // x 600, with the flag beside them, not the size of the full screen.
        EXPECT_EQ(program.window()->currentPlacement(), (WindowPlacement{40, 30, 800, 600, true}));
    }
    // A damaged file and a window saved on a screen that is gone: inside the screen's free area.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // 2147483647 is the largest 32-bit int, so adding even 1 to such a width overflows; code that
    // fits the window has to limit the size before it adds a position to it.
    for (WindowPlacement saved : {WindowPlacement{0, 0, 2147483647, 2147483647, false},
                                  WindowPlacement{3000, 2000, 800, 600, false}}) {
        files.bytes[user("NWindow.dat")] = WindowPlacementBytes(saved);
        Kelvaro2Program program(environment());
        ASSERT_TRUE(program.start());
        // The size may not exceed the free area and the corner has to lie in it: the first case
        // tests the size, the second a corner at 3000, 2000.
        const WindowPlacement p = program.window()->currentPlacement();
        // The client area: the platform may still add its frame around it.
        EXPECT_TRUE(area.contains(QPoint(p.left, p.top)) && p.width <= area.width() && p.height <= area.height()) << saved.left << "," << saved.width << " -> " << p.left << "," << p.top << " " << p.width << "x" << p.height << " on " << area.width() << "x" << area.height();
    }
    // Bounds left of every screen: the screen-based placement, still maximised as the file says.
    files.bytes[user("NWindow.dat")] = WindowPlacementBytes({-2000, 30, 1000, 700, true});
    {
        // With left -2000 and width 1000 the window ends at about -1000, so nothing of it reaches
        // x = 0. The bounds are dropped but the maximised flag is kept.
        Kelvaro2Program program(environment());
        ASSERT_TRUE(program.start());
        EXPECT_TRUE(program.window()->isMaximized());
        EXPECT_GE(program.window()->currentPlacement().left, 0);
    }
    // A file of the wrong size: the screen-based placement, not maximised.
    files.bytes[user("NWindow.dat")] = WindowPlacementBytes({40, 30, 1000, 700, true}).substr(0, 19);
    // The full record has 20 bytes and one is cut off here, so the file is refused as a whole, its
    // maximised flag included.
    Kelvaro2Program program(environment());
    ASSERT_TRUE(program.start());
    EXPECT_FALSE(program.window()->isMaximized());
    // Compared with the flag set to false, as the window is not maximised: the difference then has
    // to lie in the bounds, and a window that took 40, 30, 1000 x 700 from the short file would
    // fail.
    EXPECT_NE(program.window()->currentPlacement(), (WindowPlacement{40, 30, 1000, 700, false}));
}

TEST_F(StartupTest, MenuCommandsPassTheGuard)
{
    knowDatabase();
    Kelvaro2Program program(environment());
    ASSERT_TRUE(program.start());
    MainWindow *w = program.window();
    // Message texts are held as CP932 bytes, so the UTF-8 literal goes through sj() before it is
    // compared with them.
    const std::string noWeek = kv::text::sj("該当するデータがありません。\n（馬番確定前のレースは、表示できません。）");

    // This week's races reach the dispatcher, which finds no schedule in an empty database.
    w->action("MI_Konshuu")->trigger();
    EXPECT_EQ(texts(), std::vector<std::string>{noWeek});

    // A restart pending refuses the data commands, not the download.
    w->state().RestartPending = true;
    w->action("MI_Konshuu")->trigger();
    EXPECT_EQ(notifier.messages.back().text, msg::RestartNeeded());
    w->action("MI_Download")->trigger();
    EXPECT_EQ(launcher.calls.size(), 1u);

    // The settings and the menu customisation are commands like the others: a pending restart
    // refuses them (their files must not overwrite the migrated ones).
    QTimer::singleShot(0, [] {
        // Guards against a hang: if a command did open its modal dialog, that dialog's event loop
        // would run this timer and close it, and the test would fail on the message count instead
        // of waiting for a user.
        if (QWidget *modal = QApplication::activeModalWidget())
            modal->close();
    });
    for (const char *id : {"MI_Option", "MI_MenuCustom"}) {
        // Counted afresh for each command, because both give the same text and back() alone could
        // not tell a new message from the one before.
        std::size_t before = notifier.messages.size();
        w->action(id)->trigger();
        ASSERT_EQ(notifier.messages.size(), before + 1) << id;
        EXPECT_EQ(notifier.messages.back().text, msg::RestartNeeded()) << id;
    }

    // Busy: nothing runs and nothing is said.
    w->state().RestartPending = false;
    w->state().Busy = true;
    // Both counts have to stay as they are: the single launch is the one from the restart part
    // above.
    std::size_t said = notifier.messages.size();
    w->action("MI_Konshuu")->trigger();
    w->action("MI_Download")->trigger();
    EXPECT_EQ(launcher.calls.size(), 1u);
    EXPECT_EQ(notifier.messages.size(), said);
    w->state().Busy = false;

    // The jockey and trainer commands hand their mode over to the list, which takes it.
    w->action("MI_Kishu")->trigger();
    // No longer pending means the list has already taken the request. OpenMode keeps what was
    // handed over, 1 for jockeys and 0 for trainers.
    EXPECT_FALSE(w->state().IsPending(ScreenKind::KCList));
    EXPECT_EQ(w->state().OpenMode, 1);
    w->action("MI_Choukyoushi")->trigger();
    EXPECT_EQ(w->state().OpenMode, 0);
    // The two commands before may have opened windows of their own, so the course analysis is
    // measured as one more than now.
    const auto open = w->mdiArea()->subWindowList().size();
    // The course command opens the course analysis, which waits for its search; Busy stays clear.
    w->action("MI_Course")->trigger();
    EXPECT_EQ(w->mdiArea()->subWindowList().size(), open + 1);
    EXPECT_FALSE(w->state().Busy);
}

TEST_F(StartupTest, SettingsDialogWritesItsLines)
{
    // Needs no program, just the QApplication from the fixture. The dialog is filled from s, and
    // its settings() gives a new value to compare with it.
    OptionSettings s;
    SettingsDialog dialog(s);
    // Fits a 1366 x 768 screen below the title bar and above a panel.
    EXPECT_LE(dialog.sizeHint().height(), 700);
    EXPECT_LE(dialog.sizeHint().width(), 1300);
    dialog.findChild<QSpinBox *>(QStringLiteral("SE_BetAmount"))->setValue(300);
    dialog.findChild<QComboBox *>(QStringLiteral("CB_StartWindow"))->setCurrentIndex(2);
    QComboBox *trainer = dialog.findChild<QComboBox *>(QStringLiteral("CB_TrainerPeriod"));
    QComboBox *jockey = dialog.findChild<QComboBox *>(QStringLiteral("CB_JockeyPeriod"));
    // The dialog's controls are found by object name, and findChild gives null for an unknown one;
    // the ASSERT stops the test before the pointers are used.
    ASSERT_NE(trainer, nullptr);
    ASSERT_NE(jockey, nullptr);
    EXPECT_EQ(trainer->count(), 7);
    EXPECT_EQ(trainer->currentIndex(), 1) << "Option.dat line 1 character 2 defaults to 1";
    trainer->setCurrentIndex(6);
    jockey->setCurrentIndex(0);
    dialog.findChild<QCheckBox *>(QStringLiteral("CB_Message5"))->setChecked(false);
    dialog.findChild<QCheckBox *>(QStringLiteral("CB_UseTimeSeries"))->setChecked(true);
    dialog.findChild<QComboBox *>(QStringLiteral("CB_PaperSize"))->setCurrentIndex(4);
    dialog.findChild<QSpinBox *>(QStringLiteral("SE_PastRuns"))->setValue(3);
    OptionSettings out = dialog.settings();
    EXPECT_EQ(out.BetAmount, 300);
    EXPECT_EQ(out.StartWindow, StartWindowKind::ThisWeek);
    EXPECT_EQ(out.TrainerPeriod, 6);
    EXPECT_EQ(out.JockeyPeriod, 0);
    std::vector<std::string> lines(kOptionLineCount);
    WriteDialogOptionLines(lines, out);
    // The second character is the 6 chosen for the trainer period, where the default would have
    // left a 1.
    EXPECT_EQ(lines[1], "16012*");
    // The box names count from 1 and the flags from 0, so CB_Message5 is MessageFlags[4].
    EXPECT_FALSE(out.MessageFlags[4]);
    EXPECT_TRUE(out.UseTimeSeriesOdds);
    EXPECT_EQ(out.PrintPaperSize, 4);
    EXPECT_EQ(out.PastRunCount, 3);
    EXPECT_EQ(out.AutoRealtime, s.AutoRealtime) << "values the dialog does not show pass through";

    MenuButtonFlags flags = DefaultMenuButtons();
    MenuCustomiseDialog menu(flags);
    // Not every menu code has a box: box(6) gives null, so a caller going through the codes has to
    // test the pointer.
    EXPECT_EQ(menu.box(6), nullptr);
    ASSERT_NE(menu.box(17), nullptr);
    EXPECT_EQ(menu.box(17)->text(), QStringLiteral("設定"));
    menu.box(17)->setChecked(true);
    menu.box(0)->setChecked(false);
    MenuButtonFlags changed = menu.flags();
    EXPECT_TRUE(changed[17]);
    EXPECT_FALSE(changed[0]);
    EXPECT_EQ(ShownMenuButtonCodes(changed).size(), 12u);
}

TEST_F(StartupTest, HoverSelectionFollowsTheGridClickMode)
{
    knowDatabase();
    Kelvaro2Program program(environment());
    ASSERT_TRUE(program.start());
    MainWindow *w = program.window();
    kv::gui::StringGrid grid;
    grid.setColCount(3);
    grid.setRowCount(3);
    grid.setDefaultColWidth(50);
    grid.setDefaultRowHeight(20);
    grid.setGridLineWidth(0);
    grid.resize(200, 100);
    grid.setCell(2, 2, "x");
    grid.setCurrentCell(1, 1);
    // With columns 50 wide, rows 20 high and no grid lines, x 120 / 50 is column 2 and y 50 / 20
    // is row 2. The other point, x 70, falls in column 1 of the same row, which has no text.
    const QPoint overCell22(120, 50);
    const QPoint overBlank12(70, 50);

    w->SelectCellUnderMouse(grid, overBlank12, 1, 1);
    EXPECT_EQ(grid.col(), 1) << "a blank cell is never selected";
    // The same point is tried with the mode off and then on, so the setting alone makes the
    // difference.
    w->session().Settings().GridClickMode = false;
    w->SelectCellUnderMouse(grid, overCell22, 1, 1);
    EXPECT_EQ(grid.col(), 1) << "only in the moving-selects click mode";
    w->session().Settings().GridClickMode = true;
    w->SelectCellUnderMouse(grid, overCell22, 1, 1);
    EXPECT_EQ(grid.col(), 2);
    EXPECT_EQ(grid.row(), 2);
}

TEST_F(StartupTest, MenuBarFollowsMenuDatAndTheGuard)
{
    knowDatabase();
    // One byte for each menu code, here all switched on. Sixteen columns come of the 19 bytes,
    // since some codes have no button, and 16 columns of 60 give the width of 960.
    files.bytes[user("Menu.dat")] = std::string(19, '\x01');
    Kelvaro2Program program(environment());
    ASSERT_TRUE(program.start());
    MainWindow *w = program.window();
    MenuButtonBar *bar = w->menuButtonBar();
    EXPECT_EQ(bar->grid()->colCount(), 16);
    EXPECT_EQ(bar->grid()->width(), 960);
    // Only a restart pending: "ダウン" and "終了" work, the others are refused.
    w->state().RestartPending = true;
    w->menuBarCommand(MenuCommand::Konshuu);
    ASSERT_EQ(notifier.messages.size(), 1u);
    EXPECT_EQ(notifier.messages.back().text, msg::RestartNeeded());
    w->menuBarCommand(MenuCommand::Download);
    EXPECT_EQ(launcher.calls.size(), 1u);

    // The downloader running: "ダウン" and "終了" are refused with its message.
    holdDownloaderLock();
    // RestartPending is still set here, yet the message is the downloader's, so for these two
    // commands the lock decides. The launch count stays at the 1 from before.
    w->menuBarCommand(MenuCommand::Download);
    w->menuBarCommand(MenuCommand::Exit);
    EXPECT_EQ(launcher.calls.size(), 1u);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(notifier.messages.back().text, msg::DownloaderRunning());
    releaseDownloaderLock();

    // The same command now closes the window: the lock is gone, and a pending restart does not
    // hold back an exit.
    w->menuBarCommand(MenuCommand::Exit);
    EXPECT_FALSE(w->isVisible());
}
