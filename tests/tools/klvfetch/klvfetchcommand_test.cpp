/*
 * Drives RunKlvFetch as a command line would, with argument lists and two string streams for its
 * output, and judges the exit status, the messages and the files left behind. A download locks the
 * product folder, reads the feed, writes the database under the data folder, and names that folder
 * in the product's data path file. The tests hold it to that order from the failing side: a run
 * that ends in an error must not point the product at a new database. Status 0 means complete,
 * kExitRefused means complete but for refused records, and 1 means failed, cancelled or, for a
 * check, faults found.
 */
#include "base/datapath.h"
#include "klvfetch/lib/klvfetchcommand.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "klvfetch/lib/datapathfile.h"
#include "platform/jvlink/folderjvlink.h"
#include "platform/system/filelock.h"
#include "platform/text/cp932.h"
#include "smallfeed.h"

namespace kv::klvfetch {
namespace {

namespace fs = std::filesystem;
using Mode = CommandLine::Mode;

TEST(ParseCommandLine, ReadsTheModesAndTheirFolders)
{
    struct Case {
        std::vector<std::string> args;
        Mode mode;
        std::string error;
    };
    // An empty argument list is a plain request for help, while a bad one falls back to Help with
    // an error text.
    const Case cases[] = {
        {{"/2"}, Mode::Download, ""},
        {{"--feed", "f", "--data", "d", "--product", "p"}, Mode::Download, ""},
        {{"--check", "db"}, Mode::Check, ""},
        {{"--laps", "--data", "d", "--program", "prog"}, Mode::LapTables, ""},
        {{}, Mode::Help, ""},
        {{"--help"}, Mode::Help, ""},
        {{"--feed"}, Mode::Help, "--feed needs a folder"},
        {{"/3"}, Mode::Help, "unknown argument /3"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        const CommandLine cmd = ParseCommandLine(c.args);
        EXPECT_EQ(cmd.error, c.error);
        // For a bad command line the error text is what counts, so its mode is not compared.
        if (c.error.empty()) {
            EXPECT_EQ(cmd.mode, c.mode);
        }
    }
    const CommandLine cmd = ParseCommandLine({"--feed", "f", "--data", "d", "--product", "p"});
    EXPECT_EQ(cmd.feedFolder, "f");
    EXPECT_EQ(cmd.dataFolder, "d");
    EXPECT_EQ(cmd.productFolder, "p");
    // Without --data the database goes into the product folder.
    EXPECT_EQ(ParseCommandLine({"--product", "p"}).dataFolder, "p");
}

class CommandTest : public test::BuildTest {};

TEST_F(CommandTest, DownloadsNamesTheDatabaseAndChecksIt)
{
    std::ostringstream out, err;
    // The feed holds two damaged records: the database is made without them, and the status and
    // the last word say so.
    ASSERT_EQ(RunKlvFetch({"--feed", feed.string(), "--data", data.string(), "--product", product.string()}, out, err),
              kExitRefused)
        << err.str();
    EXPECT_NE(out.str().find("read 23 records"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("refused, wrong length: 1"), std::string::npos) << out.str();
    // The 2 is the sum of one record of unknown kind and one of wrong length.
    EXPECT_EQ(err.str(), "KlvFetch: 2 records were refused (listed above); the rest is in the database\n");
    // The path is stored in CP932, so a folder name outside ASCII has other bytes in the file than
    // on the command line.
    EXPECT_EQ(readFile(product / base::kDataPathFileName), "[Data]" + text::Utf8ToCp932(data.string()) + "\r\n");
    // The user's own JV-Link settings were not touched.
    EXPECT_FALSE(fs::exists(product / "JVLink.dat"));

    std::ostringstream checkOut, checkErr;
    // The check is given the data folder here and the database folder inside it further down. Both
    // have to lead to the same database.
    EXPECT_EQ(RunKlvFetch({"--check", data.string()}, checkOut, checkErr), 0) << checkOut.str();
    EXPECT_NE(checkOut.str().find("no faults"), std::string::npos);
    // A missing index counts as one that differs from its records, and any fault turns the status
    // to 1.
    fs::remove(base::DatabaseRoot(data) / "RA/RA2005.idx");
    std::ostringstream again;
    EXPECT_EQ(RunKlvFetch({"--check", base::DatabaseRoot(data).string()}, again, checkErr), 1);
    EXPECT_NE(again.str().find("index files unlike their records: 1"), std::string::npos) << again.str();
    std::ostringstream none, noneErr;
    EXPECT_EQ(RunKlvFetch({"--check", (root / "nowhere").string()}, none, noneErr), 1);
    EXPECT_NE(noneErr.str().find("no database at"), std::string::npos);
}

TEST_F(CommandTest, AFailedReadEndsWithAnErrorAndLeavesTheDataPathFileAlone)
{
    // The answer -201 to the open fails the run before a record is read, and the message names
    // both the data kind and the code.
    std::ofstream(feed / "control.txt") << "JVOpen RACE * -201\n";
    std::ostringstream out, err;
    EXPECT_EQ(RunKlvFetch({"--feed", feed.string(), "--data", data.string(), "--product", product.string()}, out, err), 1);
    EXPECT_NE(err.str().find("JVOpen(RACE) returned -201"), std::string::npos) << err.str();
    EXPECT_FALSE(fs::exists(product / base::kDataPathFileName));
}

TEST_F(CommandTest, AMissingFeedIsAnErrorAndLeavesTheDataPathFileAlone)
{
    fs::create_directories(product);
    // The file from an earlier run has to survive byte for byte, so that the product goes on using
    // the database it had.
    std::ofstream(product / base::kDataPathFileName) << "[Data]/before\r\n";
    std::ostringstream out, err;
    EXPECT_EQ(RunKlvFetch({"--feed", (root / "nowhere").string(), "--data", data.string(), "--product",
                           product.string()},
                          out, err),
              1);
    EXPECT_NE(err.str().find("the feed folder " + (root / "nowhere").string() + " does not exist"), std::string::npos)
        << err.str();
    EXPECT_EQ(readFile(product / base::kDataPathFileName), "[Data]/before\r\n");
    EXPECT_FALSE(fs::exists(base::DatabaseRoot(data)));
}

TEST_F(CommandTest, AnEmptyFeedOrAFeedFolderOfTheSettingsThatIsMissingIsAnError)
{
    // A folder that exists but holds nothing is told apart from one that is missing, and either
    // ends the run before the database folder is made.
    const fs::path empty = root / "empty";
    fs::create_directories(empty);
    std::ostringstream out, err;
    EXPECT_EQ(RunKlvFetch({"--feed", empty.string(), "--data", data.string(), "--product", product.string()}, out, err), 1);
    EXPECT_EQ(err.str(), "KlvFetch: the feed folder " + empty.string() + " is empty; nothing was written\n");
    // Without --feed the settings of the product folder name the feed.
    ASSERT_TRUE(jvlink::FolderJVLink::SaveSettings(product, {root / "gone", "KlvFetch"}));
    std::ostringstream out2, err2;
    EXPECT_EQ(RunKlvFetch({"--data", data.string(), "--product", product.string()}, out2, err2), 1);
    EXPECT_EQ(err2.str(), "KlvFetch: the feed folder " + (root / "gone").string() + " does not exist; nothing was written\n");
    EXPECT_FALSE(fs::exists(product / base::kDataPathFileName));
    EXPECT_FALSE(fs::exists(base::DatabaseRoot(data)));
}

TEST_F(CommandTest, OneDownloaderAtATimeOnAProductFolder)
{
    fs::create_directories(product);
    std::ostringstream out, err;
    {
        // The test holds the lock itself, in the same process as the run, so the lock must also
        // keep out a second holder within one process. The block's end releases it for the next
        // run.
        FileLock running(product / base::kDownloaderLockFileName);
        ASSERT_TRUE(running.locked());
        EXPECT_EQ(RunKlvFetch({"--feed", feed.string(), "--data", data.string(), "--product", product.string()}, out, err),
                  1);
        EXPECT_EQ(err.str(), "KlvFetch: another KlvFetch is working on " + product.string() + "; nothing was written\n");
        EXPECT_FALSE(fs::exists(base::DatabaseRoot(data)));
    }
    // Another product folder is another downloader's business; and the lock is free again after a run.
    std::ostringstream out2, err2;
    // This lock stays held during the run but lies in the root folder, not in the product folder,
    // so it must not stop anything.
    FileLock elsewhere(root / base::kDownloaderLockFileName);
    EXPECT_EQ(RunKlvFetch({"--feed", feed.string(), "--data", data.string(), "--product", product.string()}, out2, err2),
              kExitRefused)
        << err2.str();
    // The run ended with kExitRefused, and the lock has to be given back on that way out too.
    EXPECT_EQ(FileLock::Test(product / base::kDownloaderLockFileName), FileLock::State::Free);
}

TEST_F(CommandTest, AWindowFollowsTheRunAndCanCancelItWhileTheFeedIsRead)
{
    std::vector<std::string> phases;
    int finished = 0;
    DownloadHooks hooks;
    // Progress comes many times within a phase, so only a change of phase is kept.
    hooks.progress = [&](const BuildProgress &p) {
        if (phases.empty() || phases.back() != p.phase)
            phases.push_back(p.phase);
    };
    hooks.finished = [&](const FetchSummary &s) {
        ++finished;
        EXPECT_EQ(s.recordsRead, 23);
    };
    std::ostringstream out, err;
    EXPECT_EQ(RunKlvFetch({"--feed", feed.string(), "--data", data.string(), "--product", product.string()}, out, err,
                          hooks),
              kExitRefused);
    // The summary is handed over once per run, and by then it holds the full count of records.
    EXPECT_EQ(finished, 1);
    ASSERT_FALSE(phases.empty());
    EXPECT_EQ(phases.front().substr(0, 8), "reading ");
    EXPECT_NE(std::find(phases.begin(), phases.end(), "merging"), phases.end());

    // A cancel while the feed is read stops the run before anything is written.
    const fs::path other = root / "other-data";
    int asked = 0;
    DownloadHooks cancel;
    // True from the first question on. That asked stays at 1 shows that the run stops at once and
    // does not ask again.
    cancel.cancelled = [&] { return ++asked >= 1; };
    cancel.finished = [&](const FetchSummary &s) { EXPECT_TRUE(s.cancelled); };
    std::ostringstream out2, err2;
    EXPECT_EQ(RunKlvFetch({"--feed", feed.string(), "--data", other.string(), "--product", (root / "p2").string()}, out2,
                          err2, cancel),
              1);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(err2.str(), "KlvFetch: cancelled; nothing was written\n");
    // Neither the database nor the data path file exists after the cancel. The run had data and
    // product folders of its own, so nothing from the run before can hide a write.
    EXPECT_FALSE(fs::exists(base::DatabaseRoot(other)));
    EXPECT_FALSE(fs::exists(root / "p2" / base::kDataPathFileName));
}

TEST_F(CommandTest, AFailedWriteEndsWithItsReasonAndStatusOne)
{
    // Building first leaves the new horse as the only change. Its number has 0 as 8th digit like
    // the other horses', so they share UM20020.dat and just one file fails.
    ASSERT_TRUE(build().ok);
    const fs::path db = base::DatabaseRoot(data);
    fs::remove_all(db / "UM");
    std::ofstream(db / "UM") << "in the way";
    writeFeedFile("DIFF", "20050614190000UM.jvd", {test::Horse("2002100077", "20050614", "ウマ").jvData()});
    std::ostringstream out, err;
    // A failed write outranks the refused records, which are in this feed as well: the status is 1
    // and not kExitRefused.
    EXPECT_EQ(RunKlvFetch({"--feed", feed.string(), "--data", data.string(), "--product", product.string()}, out, err), 1);
    const std::string said = err.str();
    EXPECT_EQ(said.rfind("KlvFetch: 1 file could not be written: cannot make the folder: ", 0), 0u) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1);   // the reason once
    EXPECT_FALSE(fs::exists(product / base::kDataPathFileName));
}

TEST_F(CommandTest, ADownloadRemovesTheSessionFoldersOfKilledRuns)
{
    // 999999999 is above any process number Linux gives out, so the folder's owner cannot be
    // running. The second name ends in a word instead of a number and belongs to no run.
    const fs::path dead = fs::temp_directory_path() / "KlvFetch-999999999";
    const fs::path notOurs = fs::temp_directory_path() / "KlvFetch-notes";
    fs::create_directories(dead / "inside");
    fs::create_directories(notOurs);
    std::ostringstream out, err;
    (void)RunKlvFetch({"--feed", feed.string(), "--data", data.string(), "--product", product.string()}, out, err);
    EXPECT_FALSE(fs::exists(dead));
    EXPECT_TRUE(fs::exists(notOurs));
    // The test calls the run in its own process, so a session folder of this run would carry this
    // process number. It has to be gone as well.
    EXPECT_FALSE(fs::exists(fs::temp_directory_path() / ("KlvFetch-" + std::to_string(::getpid()))));
    // These folders lie in the shared temporary folder and not under the fixture's root, so the
    // test has to remove the one that was meant to stay.
    fs::remove_all(notOurs);
}

TEST_F(CommandTest, BuildsTheLapTablesIntoTheProgramFolder)
{
    // The lap tables are made from the database and not from the feed, so it has to be built
    // first.
    ASSERT_TRUE(build().ok);
    std::ostringstream out, err;
    const fs::path program = root / "program";
    ASSERT_EQ(RunKlvFetch({"--laps", "--data", data.string(), "--program", program.string()}, out, err), 0) << err.str();
    // There is one table per racecourse, 05 and 09 here. The program folder did not exist before,
    // so the command also has to make it and its SysData folder.
    EXPECT_TRUE(fs::exists(program / "SysData" / "Lap05.dat"));
    EXPECT_TRUE(fs::exists(program / "SysData" / "Lap09.dat"));
    EXPECT_NE(out.str().find("lap tables from 2 races, 2 files written"), std::string::npos) << out.str();
}

} // namespace
} // namespace kv::klvfetch
