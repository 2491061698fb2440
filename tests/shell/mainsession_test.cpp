/*
 * Runs MainSession from its start to its exit against a faked world: user files, messages,
 * launches and the process list are recorded in memory, while folders and the downloader's lock
 * are real ones on disk. A session test sets the scene, makes the session, calls Start, then reads
 * the session's state and the messages it posted. What Start should find must be in place before
 * it runs. Messages pile up until a test clears them, so their count also shows which calls stayed
 * silent. One further test checks the empty past run record without a session.
 */
#include "shell/mainsession.h"

#include <chrono>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <unistd.h>

#include "base/messages.h"
#include "platform/text/cp932.h"
#include "support/sessionworld.h"

using namespace kv::shell;
namespace fs = std::filesystem;

namespace {

// The world is a protected base, so test bodies, which derive from this fixture, can reach its
// fakes directly. A new fixture is built for each test, so nothing recorded in memory carries
// over.
class MainSessionTest : public ::testing::Test, protected kv::testsupport::SessionWorld {
protected:
    MainSessionTest() : SessionWorld("kv_session_") {}

    // Called in the test body instead of the constructor, so that files and the database can be
    // set up first. The second folder is where the downloader is expected to lie.
    MainSession makeSession() { return MainSession(services(), base, root / "bin"); }
};

} // namespace

TEST_F(MainSessionTest, FirstStartWithoutDatabase)
{
    MainSession s = makeSession();
    ASSERT_TRUE(s.Start());
    // ASSERT, since the next lines index the list and must not run on an empty one.
    ASSERT_EQ(notifier.messages.size(), 1u);
    EXPECT_EQ(notifier.messages[0].text, kv::base::msg::InitialSetup());
    EXPECT_EQ(notifier.messages[0].icon, kv::MessageIcon::Information);
    EXPECT_TRUE(s.State().FirstRun);
    EXPECT_FALSE(s.State().RestartPending) << "nothing was migrated";
    EXPECT_TRUE(s.Folders().dataFolder.empty());
    EXPECT_EQ(s.OptionLines().size(), 20u);
    EXPECT_EQ(s.State().ReferenceDate, "20200104");
    // Without a Menu.dat 12 buttons show; a file with every flag set gives 16.
    EXPECT_EQ(ShownMenuButtonCodes(s.MenuButtons()).size(), 12u);
    EXPECT_FALSE(s.Placement());

    // The first activation runs the downloader beside the program with "/2".
    EXPECT_EQ(s.TakeActivation(), ActivationAction::RunDownloader);
    // TakeActivation only tells the caller what to do. The single recorded launch below comes from
    // this call.
    ASSERT_TRUE(s.RunDownloader());
    ASSERT_EQ(launcher.calls.size(), 1u);
    EXPECT_EQ(launcher.calls[0].program, root / "bin" / "KlvFetch");
    EXPECT_EQ(launcher.calls[0].arguments, std::vector<std::string>{"/2"});
    // The next one opens the start windows.
    EXPECT_EQ(s.TakeActivation(), ActivationAction::OpenStartWindows);
    // An activation is used up when taken, so returning to the window later does not open the
    // start windows again.
    EXPECT_EQ(s.TakeActivation(), ActivationAction::None);

    // Once the downloader has written the path, the guard finds the database.
    knowDatabase();
    // More than a query: Start left dataFolder empty, and this call looks for the database again
    // and fills in the folders.
    EXPECT_FALSE(s.DataAccessBlocked());
    // The trailing "" makes the path end in a separator. Paths compare by element, so the same
    // folder without it would not be equal.
    EXPECT_EQ(s.Folders().dataFolder, root / "db" / "Kelvaro2EX_Data" / "");
    EXPECT_EQ(s.Folders().realtimeFolder, root / "db" / "Kelvaro2EX_Data" / "RT" / "");
}

TEST_F(MainSessionTest, LaterStartOpensOnTheDatabaseWithSavedSettings)
{
    knowDatabase();
    // Too short to be used: the whole file is dropped, so the 2000 does not survive as the bet
    // amount. The six-line file in FinishWritesSettingsBack is kept and filled up instead.
    files.lines[user("Option.dat")] = {"2000", "*1112"};
    files.bytes[user("NWindow.dat")] = WindowPlacementBytes({5, 6, 900, 700, true});
    // One byte for each of 19 flags, all set, yet only 16 buttons show: some slots have no button,
    // whatever their flag says.
    files.bytes[user("Menu.dat")] = std::string(19, '\x01');
    files.lines[user("TextPath.dat")] = {"/srv/out/", "0"};
    MainSession s = makeSession();
    ASSERT_TRUE(s.Start());
    EXPECT_TRUE(notifier.messages.empty());
    EXPECT_FALSE(s.State().FirstRun);
    EXPECT_EQ(s.Settings().BetAmount, 1000) << "a file of 2 lines is replaced by the defaults";
    EXPECT_EQ(s.Placement(), (WindowPlacement{5, 6, 900, 700, true}));
    EXPECT_EQ(ShownMenuButtonCodes(s.MenuButtons()).size(), 16u);
    EXPECT_EQ(s.Folders().textFolder, fs::path("/srv/out/"));
    EXPECT_FALSE(s.TextPath().OpenTextFolder);
    // With a database found at the start, the downloader step is skipped and the windows come
    // first.
    EXPECT_EQ(s.TakeActivation(), ActivationAction::OpenStartWindows);
}

TEST_F(MainSessionTest, DeletedDatabaseRootCountsAsNoDatabase)
{
    // The path file still names root/db, but its database folder was deleted.
    knowDatabase();
    fs::remove_all(root / "db" / "Kelvaro2EX_Data");
    // Guards the setup: were root/db gone as well, the test would pass without trying the case it
    // is meant for.
    ASSERT_TRUE(fs::is_directory(root / "db"));
    MainSession s = makeSession();
    ASSERT_TRUE(s.Start());
    ASSERT_EQ(notifier.messages.size(), 1u);
    EXPECT_EQ(notifier.messages[0].text, kv::base::msg::InitialSetup());
    EXPECT_TRUE(s.State().FirstRun);
    EXPECT_TRUE(s.Folders().dataFolder.empty());
    EXPECT_EQ(s.TakeActivation(), ActivationAction::RunDownloader);
    // Not found again until the downloader has built it.
    EXPECT_FALSE(s.DataAccessBlocked());
    EXPECT_TRUE(s.Folders().dataFolder.empty());
    fs::create_directories(root / "db" / "Kelvaro2EX_Data");
    // The search is repeated while no folder is known, and an empty directory of the right name is
    // enough to end it.
    EXPECT_FALSE(s.DataAccessBlocked());
    EXPECT_EQ(s.Folders().dataFolder, root / "db" / "Kelvaro2EX_Data" / "");
}

TEST_F(MainSessionTest, MigrationAsksForARestart)
{
    MainSession s = makeSession();
    // Must be set before Start, which calls it. Its result of 3 is what leads to the second
    // message and to RestartPending.
    s.setUserDataMigration([](const kv::records::Folders &) { return 3; });
    ASSERT_TRUE(s.Start());
    // No database was set up either, so the initial setup message comes first and the migration
    // message has index 1.
    ASSERT_EQ(notifier.messages.size(), 2u);
    EXPECT_EQ(notifier.messages[1].text, kv::base::msg::MigrationDone());
    EXPECT_TRUE(s.State().RestartPending);

    notifier.messages.clear();
    EXPECT_TRUE(s.DataAccessBlocked());
    ASSERT_EQ(notifier.messages.size(), 1u);
    EXPECT_EQ(notifier.messages[0].text, kv::base::msg::RestartNeeded());
    // Closing and the download are not refused for a due restart.
    EXPECT_TRUE(s.CanClose());
    EXPECT_TRUE(s.RunDownloader());
    // Still the one message from DataAccessBlocked, so the two calls above passed silently.
    EXPECT_EQ(notifier.messages.size(), 1u);

    // The migrated files must survive: Option.dat and NWindow.dat are not written, TextPath.dat is.
    s.Finish({0, 0, 800, 600, false});
    // The test never put these files there, so finding one would mean that Finish wrote it.
    EXPECT_FALSE(files.lines.count(user("Option.dat")));
    EXPECT_FALSE(files.bytes.count(user("NWindow.dat")));
    EXPECT_TRUE(files.lines.count(user("TextPath.dat")));
}

TEST_F(MainSessionTest, DownloaderRunningBlocksDataCloseAndDownload)
{
    knowDatabase();
    MainSession s = makeSession();
    ASSERT_TRUE(s.Start());
    // Taken after Start: the lock is looked at on each call, not remembered from the start.
    holdDownloaderLock();
    EXPECT_TRUE(s.DataAccessBlocked());
    EXPECT_FALSE(s.CanClose());
    EXPECT_FALSE(s.RunDownloader());
    EXPECT_TRUE(launcher.calls.empty());
    // One message for each of the three refusals. The launcher stayed unused, so RunDownloader
    // refuses before it starts anything.
    ASSERT_EQ(notifier.messages.size(), 3u);
    for (const auto &m : notifier.messages) {
        EXPECT_EQ(m.text, kv::base::msg::DownloaderRunning());
        EXPECT_EQ(m.title, kv::base::MessageTitle());
        EXPECT_EQ(m.icon, kv::MessageIcon::Information);
    }
    releaseDownloaderLock();
    EXPECT_FALSE(s.DataAccessBlocked());
    EXPECT_TRUE(s.CanClose());
}

TEST_F(MainSessionTest, OnlyTheDownloaderOfThisProductFolderCounts)
{
    knowDatabase();
    MainSession s = makeSession();
    ASSERT_TRUE(s.Start());
    // Another product folder beside this one, with its downloader at work; and a program named
    // like the downloader elsewhere on the machine.
    const fs::path other = root / "OtherKelvaro";
    fs::create_directories(other);
    // Held until the end of the test, so the other folder's downloader counts as running through
    // all the checks below.
    kv::FileLock othersLock(other / kv::base::kDownloaderLockFileName);
    ASSERT_TRUE(othersLock.locked());
    // The name alone must not block while this folder's own lock can be read. The entry stays in
    // the list for the last part of the test.
    processes.running.insert("KlvFetch");
    EXPECT_FALSE(s.DataAccessBlocked());
    EXPECT_TRUE(s.CanClose()) << "強制終了 and the close are free too";
    EXPECT_TRUE(notifier.messages.empty());

    // This folder's downloader holds its lock: blocked. A second one cannot take it.
    holdDownloaderLock();
    EXPECT_FALSE(kv::FileLock(base / kv::base::kDownloaderLockFileName).locked());
    EXPECT_TRUE(s.DataAccessBlocked());
    releaseDownloaderLock();
    EXPECT_FALSE(s.DataAccessBlocked()) << "the lock goes with its holder, the file stays";
    EXPECT_TRUE(fs::exists(base / kv::base::kDownloaderLockFileName));

    // Where the lock cannot be read, the process list decides.
    fs::remove(base / kv::base::kDownloaderLockFileName);
    // A link to itself cannot be opened, whatever the user's rights, so the lock gives no answer.
    // The real file has to be removed first, because a link cannot be created over it. KlvFetch is
    // still in the process list, hence blocked until the list is cleared.
    fs::create_symlink(base / kv::base::kDownloaderLockFileName, base / kv::base::kDownloaderLockFileName);
    EXPECT_TRUE(s.DataAccessBlocked());
    processes.running.clear();
    EXPECT_FALSE(s.DataAccessBlocked());
    // One refusal came from the lock and one from the process list; the free calls added nothing.
    ASSERT_EQ(notifier.messages.size(), 2u);
    EXPECT_EQ(notifier.messages[1].text, kv::base::msg::DownloaderRunning());
}

TEST_F(MainSessionTest, BusyRefusesCloseAndDownload)
{
    knowDatabase();
    MainSession s = makeSession();
    ASSERT_TRUE(s.Start());
    for (bool download : {false, true}) {
        notifier.messages.clear();
        // Exactly one flag is set in each round, Busy first and DownloadBusy second, so each is
        // shown to refuse on its own. The last round leaves Busy false, which is why only
        // DownloadBusy is reset after the loop.
        s.State().Busy = !download;
        s.State().DownloadBusy = download;
        EXPECT_FALSE(s.CanClose());
        ASSERT_EQ(notifier.messages.size(), 1u);
        EXPECT_EQ(notifier.messages[0].text, kv::base::msg::StillWorking());
        EXPECT_FALSE(s.RunDownloader());
    }
    EXPECT_TRUE(launcher.calls.empty());
    s.State().DownloadBusy = false;
    // Nothing is in the way now, but the launch itself fails: the caller gets false and the user a
    // warning.
    launcher.result = false;
    notifier.messages.clear();
    EXPECT_FALSE(s.RunDownloader());
    ASSERT_EQ(notifier.messages.size(), 1u);
    EXPECT_EQ(notifier.messages[0].icon, kv::MessageIcon::Exclamation);
}

TEST_F(MainSessionTest, FinishWritesSettingsBack)
{
    knowDatabase();
    // Six lines are enough to be kept. They are completed to 20, with "500" still at index 0 after
    // the save.
    files.lines[user("Option.dat")] = {"500", "*1112", " 099110", " 299110", "x", "y"};
    MainSession s = makeSession();
    ASSERT_TRUE(s.Start());
    s.Settings().AutoRealtime = false;
    // Copied after the direct change, so the dialog's settings carry AutoRealtime = false along
    // with the new count.
    OptionSettings dialog = s.Settings();
    dialog.PastRunCount = 8;
    s.ApplySettings(dialog);
    s.Finish({-4, 10, 1000, 750, false});
    const auto &saved = files.lines.at(user("Option.dat"));
    ASSERT_EQ(saved.size(), 20u);
    EXPECT_EQ(saved[0], "500");
    EXPECT_EQ(saved[4], "") << "mended completion: line 4 stays where it was, then is emptied at exit";
    EXPECT_EQ(saved[8], "10000");
    EXPECT_EQ(saved[16], "1108");
    EXPECT_EQ(saved[17], "0");
    EXPECT_EQ(files.bytes.at(user("NWindow.dat")), WindowPlacementBytes({-4, 10, 1000, 750, false}));
    EXPECT_TRUE(files.lines.count(user("TextPath.dat")));
    EXPECT_TRUE(notifier.messages.empty());

    // A file that cannot be written is reported.
    files.failSaves.insert(user("Option.dat"));
    s.Finish({0, 0, 800, 600, false});
    // Finish writes several files, but only the one that failed is reported.
    ASSERT_EQ(notifier.messages.size(), 1u);
    EXPECT_NE(notifier.messages[0].text.find("\nOption.dat: No space left on device"), std::string::npos)
        << "the file and the reason";
    EXPECT_EQ(files.lines.at(user("Option.dat")), saved) << "the old file stays whole";
}

TEST_F(MainSessionTest, MenuButtonsSavedByTheDialog)
{
    knowDatabase();
    MainSession s = makeSession();
    ASSERT_TRUE(s.Start());
    MenuButtonFlags flags{};
    // Flag 6 is set on purpose: it has no button, so only codes 0 and 17 show.
    flags[0] = flags[17] = flags[6] = true;
    ASSERT_TRUE(s.SaveMenuButtons(flags));
    EXPECT_EQ(files.bytes.at(user("Menu.dat")).size(), 19u);
    EXPECT_EQ(ShownMenuButtonCodes(s.MenuButtons()), (std::vector<int>{0, 17}));
    files.failSaves.insert(user("Menu.dat"));
    EXPECT_FALSE(s.SaveMenuButtons(DefaultMenuButtons()));
    ASSERT_EQ(notifier.messages.size(), 1u);
    EXPECT_NE(notifier.messages[0].text.find("\nMenu.dat: No space left on device"), std::string::npos);
    // The failed save leaves the session on the earlier flags, so the menu keeps matching the
    // file.
    EXPECT_EQ(ShownMenuButtonCodes(s.MenuButtons()), (std::vector<int>{0, 17}));
}

TEST_F(MainSessionTest, OwnFoldersThatCannotBeMadeStopTheStart)
{
    fs::create_directories(root);
    // A plain file takes the name, so no folder can be made there, even by a user with full
    // rights. The root is created first because a stream does not make missing parents.
    std::ofstream(root / "Kelvaro") << "a file";
    MainSession s = makeSession();
    EXPECT_FALSE(s.Start());
    // Only the warning: the start ends before the initial setup message, though no database is
    // known here.
    ASSERT_EQ(notifier.messages.size(), 1u);
    EXPECT_EQ(notifier.messages[0].icon, kv::MessageIcon::Exclamation);
}

TEST_F(MainSessionTest, MenuBarCommandsPassTheGuard)
{
    using kv::text::sj;
    knowDatabase();
    MainSession s = makeSession();
    ASSERT_TRUE(s.Start());
    EXPECT_EQ(MenuCommandOfWord(sj("終了")), MenuCommand::Exit);
    EXPECT_EQ(MenuCommandOfWord(sj("調教師")), MenuCommand::Choukyoushi);
    // Goes from a button's caption to its menu word and on to the command, so button and menu bar
    // must agree on code 17.
    EXPECT_EQ(MenuCommandOfWord(MenuCommandWord(MenuButtonCaption(17))), MenuCommand::Option);
    EXPECT_EQ(MenuCommandOfWord("x"), std::nullopt);
    EXPECT_EQ(MenuCommandOfCode(6), std::nullopt);

    const MenuCommand others[] = {MenuCommand::Sokuhou, MenuCommand::Nittei, MenuCommand::Kensaku,
                                  MenuCommand::Konshuu, MenuCommand::Baken, MenuCommand::Option};
    // Nothing pending: every command but "作成" runs.
    EXPECT_TRUE(s.MenuBarAllows(MenuCommand::Exit));
    EXPECT_TRUE(s.MenuBarAllows(MenuCommand::Download));
    for (MenuCommand c : others)
        EXPECT_TRUE(s.MenuBarAllows(c));
    // Refused without a message, as the empty list below shows, unlike the refusals for a restart
    // or a running downloader.
    EXPECT_FALSE(s.MenuBarAllows(MenuCommand::Sakusei));
    EXPECT_TRUE(notifier.messages.empty());

    // Only a restart pending: "終了" and "ダウン" still work, the others are refused.
    s.State().RestartPending = true;
    EXPECT_TRUE(s.MenuBarAllows(MenuCommand::Exit));
    EXPECT_TRUE(s.MenuBarAllows(MenuCommand::Download));
    for (MenuCommand c : others)
        EXPECT_FALSE(s.MenuBarAllows(c));
    EXPECT_EQ(notifier.messages.size(), std::size(others));

    // The downloader running: all refused with its message.
    s.State().RestartPending = false;
    holdDownloaderLock();
    notifier.messages.clear();
    EXPECT_FALSE(s.MenuBarAllows(MenuCommand::Exit));
    EXPECT_FALSE(s.MenuBarAllows(MenuCommand::Download));
    EXPECT_FALSE(s.MenuBarAllows(MenuCommand::Nittei));
    ASSERT_EQ(notifier.messages.size(), 3u);
    EXPECT_EQ(notifier.messages[0].text, kv::base::msg::DownloaderRunning());
}

TEST(EmptyPastRun, ZeroKeyAndUnknownIndex)
{
    kv::records::JV_KRS run = kv::race::MakeEmptyPastRun();
    // Filled with the character '0', not zero bytes, and as long as horse id and race key
    // together: 10 + 16 = 26.
    EXPECT_EQ(run.key, std::string(26, '0'));
    EXPECT_EQ(run.horseId, std::string(10, '0'));
    EXPECT_EQ(run.raceKey, std::string(16, '0'));
    EXPECT_EQ(run.year, 0);
    EXPECT_EQ(run.finalPlace, 0);
    // Unknown is -1 here, whereas year and place use 0.
    EXPECT_EQ(run.timeIndex, -1);
    EXPECT_EQ(run.paceClass, -1);
    EXPECT_FALSE(run.Valid);
}

TEST_F(MainSessionTest, StartRemovesTheLeftoversOfCutSaves)
{
    const fs::path userFolder = base / "Kelvaro2EX" / "User";
    const fs::path memoFolder = base / "Kelvaro2EX" / "Memo";
    fs::create_directories(userFolder);
    fs::create_directories(memoFolder);
    // The stream is a temporary and closes within its own statement. The time is set back after
    // that, since a later write would make the file look new again.
    const auto make = [](const fs::path &file, bool old) {
        std::ofstream(file) << "x";
        if (old)
            fs::last_write_time(file, fs::file_time_type::clock::now() - std::chrono::minutes(2));
    };
    // The pattern is a leading dot, the file's name, then a dot and six characters. Two minutes is
    // old enough to be removed.
    make(userFolder / ".Option.dat.Ab12Cd", true);
    make(memoFolder / ".MM2019.dat.x9Y8z7", true);
    make(userFolder / ".List.dat.Qw34Er", false);  // a save going on now
    // Old as well, but without the leading dot: age alone must not get a user's file deleted.
    make(userFolder / "List.dat.Qw34Er", true);    // not our pattern
    MainSession s = makeSession();
    ASSERT_TRUE(s.Start());
    EXPECT_FALSE(fs::exists(userFolder / ".Option.dat.Ab12Cd"));
    EXPECT_FALSE(fs::exists(memoFolder / ".MM2019.dat.x9Y8z7"));
    EXPECT_TRUE(fs::exists(userFolder / ".List.dat.Qw34Er"));
    EXPECT_TRUE(fs::exists(userFolder / "List.dat.Qw34Er"));
}
