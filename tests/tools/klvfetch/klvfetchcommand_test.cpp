#include "base/datapath.h"
#include "klvfetch/lib/klvfetchcommand.h"

#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "klvfetch/lib/datapathfile.h"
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
    ASSERT_EQ(RunKlvFetch({"--feed", feed.string(), "--data", data.string(), "--product", product.string()}, out, err), 0)
        << err.str();
    EXPECT_NE(out.str().find("read 23 records"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("refused, wrong length: 1"), std::string::npos) << out.str();
    EXPECT_EQ(readFile(product / base::kDataPathFileName), "[Data]" + text::Utf8ToCp932(data.string()) + "\r\n");
    // The user's own JV-Link settings were not touched.
    EXPECT_FALSE(fs::exists(product / "JVLink.dat"));

    std::ostringstream checkOut, checkErr;
    EXPECT_EQ(RunKlvFetch({"--check", data.string()}, checkOut, checkErr), 0) << checkOut.str();
    EXPECT_NE(checkOut.str().find("no faults"), std::string::npos);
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
    std::ofstream(feed / "control.txt") << "JVOpen RACE * -201\n";
    std::ostringstream out, err;
    EXPECT_EQ(RunKlvFetch({"--feed", feed.string(), "--data", data.string(), "--product", product.string()}, out, err), 1);
    EXPECT_NE(err.str().find("JVOpen(RACE) returned -201"), std::string::npos) << err.str();
    EXPECT_FALSE(fs::exists(product / base::kDataPathFileName));
}

TEST_F(CommandTest, BuildsTheLapTablesIntoTheProgramFolder)
{
    ASSERT_TRUE(build().ok);
    std::ostringstream out, err;
    const fs::path program = root / "program";
    ASSERT_EQ(RunKlvFetch({"--laps", "--data", data.string(), "--program", program.string()}, out, err), 0) << err.str();
    EXPECT_TRUE(fs::exists(program / "SysData" / "Lap05.dat"));
    EXPECT_TRUE(fs::exists(program / "SysData" / "Lap09.dat"));
    EXPECT_NE(out.str().find("lap tables from 2 races, 2 files written"), std::string::npos) << out.str();
}

} // namespace
} // namespace kv::klvfetch
