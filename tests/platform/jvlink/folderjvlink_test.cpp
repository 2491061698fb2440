/*
 * Runs the folder-backed link against feeds written to a temporary directory, where stored files
 * lie under a spec and real-time files under a spec and a key. A session goes from JVInit to
 * JVOpen or JVRTOpen, then to JVRead until it gives 0, then to JVClose; calls out of that order
 * give negative codes. The settings file in the product folder tells the link where the feed is. A
 * control.txt in the feed can force results, and a log in the link shows the calls as they were
 * made.
 */
#include "platform/jvlink/folderjvlink.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

namespace fs = std::filesystem;
using kv::jvlink::FeedControl;
using kv::jvlink::FolderJVLink;
using kv::jvlink::FolderJVLinkSettings;
using kv::jvlink::OpenCounts;

namespace {

// A product folder with a settings file that points at a feed folder beside it.
class FeedFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id and the test name keep test processes that run side by side out of each
        // other's folders.
        root = fs::temp_directory_path() /
               ("kv_jvlink_" + std::to_string(getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // An aborted run may have left a folder of the same name, and its files would be served as
        // part of the feed.
        fs::remove_all(root);
        product = root / "product";
        feed = root / "feed";
        fs::create_directories(feed);
        // Has to be saved before a test builds its link, which gets only the product folder and
        // finds the feed through these settings.
        ASSERT_TRUE(FolderJVLink::SaveSettings(product, {feed, ""}));
    }
    void TearDown() override { fs::remove_all(root); }

    // Takes a path relative to the feed and creates the folders it needs. Binary mode keeps the
    // line ends as given, and the temporary stream is closed when the statement ends, so the file
    // is complete on return.
    void write(const fs::path &relative, const std::string &text)
    {
        fs::create_directories((feed / relative).parent_path());
        std::ofstream(feed / relative, std::ios::binary) << text;
    }

    struct Read {
        int result;
        std::string buffer;
        std::string file;
    };
    static Read read(FolderJVLink &link)
    {
        Read r;
        // 84000 is far above the length of the records here, so none is cut.
        r.result = link.JVRead(r.buffer, 84000, r.file);
        return r;
    }

    fs::path root, product, feed;
};

TEST_F(FeedFixture, StoredOpenServesNewerFilesRecordByRecordWithMinusOneBetweenFiles)
{
    write("stored/RACE/20240106180000RA.jvd", "RA7first\r\nRA7second\r\n");
    // Records come back with CR LF whatever the file uses, so this one counts 8 + 2 = 10 bytes;
    // the empty line gives no record.
    write("stored/RACE/20240107180000SE.jvd", "SE7third\n\n");   // LF only, an empty line
    write("stored/RACE/20231230180000RA.jvd", "RA7old\r\n");     // not newer than from-time
    write("stored/DIFF/20240102000000UM.jvd", "UM1horse\r\n");
    write("stored/BLOD/20240102000000HN.jvd", "HN1dam\r\n");     // spec not asked for

    FolderJVLink link(product);
    ASSERT_EQ(link.JVInit("SA000000/SD000000/Test"), 0);
    OpenCounts counts;
    // The first argument joins two specs of four letters, RACE and DIFF. Two files of the first
    // and one of the second are newer than the from-time.
    ASSERT_EQ(link.JVOpen("RACEDIFF", "20240101000000", 1, counts), 0);
    EXPECT_EQ(counts.readCount, 3);
    EXPECT_EQ(counts.downloadCount, 0);
    // This is the newest stamp of the files served, not the stamp of the file read last, which is
    // 20240102000000.
    EXPECT_EQ(counts.lastFileTimestamp, "20240107180000");

    // Files follow the order of the specs, so the DIFF file comes last in spite of its earlier
    // stamp. A read of -1 ends a file and still names it. After the last file there is no -1 but
    // 0, which repeats on further reads.
    const std::vector<Read> expected = {
        {10, "RA7first\r\n", "20240106180000RA.jvd"},
        {11, "RA7second\r\n", "20240106180000RA.jvd"},
        {-1, "", "20240106180000RA.jvd"},
        {10, "SE7third\r\n", "20240107180000SE.jvd"},
        {-1, "", "20240107180000SE.jvd"},
        {10, "UM1horse\r\n", "20240102000000UM.jvd"},
        {0, "", ""},
        {0, "", ""},
    };
    for (std::size_t i = 0; i < expected.size(); ++i) {
        Read r = read(link);
        EXPECT_EQ(r.result, expected[i].result) << "read " << i;
        EXPECT_EQ(r.buffer, expected[i].buffer) << "read " << i;
        EXPECT_EQ(r.file, expected[i].file) << "read " << i;
    }
    EXPECT_EQ(link.JVClose(), 0);

    // A range ends at its second stamp; an open without matching files has no data.
    ASSERT_EQ(link.JVOpen("RACE", "20231201000000-20240106180000", 2, counts), 0);
    // The files of 20231230180000 and 20240106180000 count, so the end stamp itself belongs to the
    // range; the file of 20240107180000 is outside it.
    EXPECT_EQ(counts.readCount, 2);
    EXPECT_EQ(counts.lastFileTimestamp, "20240106180000");
    EXPECT_EQ(read(link).buffer, "RA7old\r\n");
    EXPECT_EQ(link.JVClose(), 0);
    EXPECT_EQ(link.JVOpen("RACE", "20240201000000", 1, counts), -1);
    EXPECT_EQ(counts.readCount, 0);
    std::string buffer, file;
    // The open without data left nothing open, so the read is refused even though JVClose was not
    // called in between.
    EXPECT_EQ(link.JVRead(buffer, 84000, file), -203);
}

TEST_F(FeedFixture, FileWithoutStampIsServedByEveryOpen)
{
    write("stored/YSCH/schedule.txt", "YS1line\r\n");
    FolderJVLink link(product);
    ASSERT_EQ(link.JVInit("SID"), 0);
    OpenCounts counts;
    ASSERT_EQ(link.JVOpen("YSCH", "29991231235959", 4, counts), 0);
    EXPECT_EQ(counts.readCount, 1);
    // With no stamp in the name there is nothing to compare, so even a from-time in 2999 lets the
    // file through, and that from-time is reported back as the last stamp.
    EXPECT_EQ(counts.lastFileTimestamp, "29991231235959");
    EXPECT_EQ(read(link).file, "schedule.txt");
}

// A real-time download as the program runs it, with the service's trouble forced on it.
TEST_F(FeedFixture, RealtimeReadWithForcedResultsKeepsTheCallOrderInTheLog)
{
    write("realtime/0B12/20240106/a.jvd", "RA1one\r\nSE1two\r\nSE1three\r\n");
    write("realtime/0B12/20240106/b.jvd", "SE1four\r\n");
    write("realtime/0B30/2024010606010101/O1.jvd", "O11odds\r\n");
    write("realtime/0B30/2024010606010102/O1.jvd", "O11odds\r\n");
    // A rule gives the call, the spec, the key, for JVRead also the number of the read since the
    // open, and the result to force. An asterisk matches any key.
    write("control.txt",
          "# forced results\r\n"
          "JVRTOpen 0B12 20240107 -1\r\n"
          "JVRead 0B12 20240106 2 -2\r\n"
          "JVRead 0B12 20240106 5 -402\r\n"
          "JVRead 0B30 2024010606010101 1 -3\r\n"
          "JVRead 0B30 2024010606010102 2 -503\r\n"
          "JVRTOpen 0B11 * -504\r\n");

    FolderJVLink link(product);
    ASSERT_EQ(link.JVInit("SA914762/SD847153/Kelvaro/Ver2.33a"), 0);

    // A date with no data: -1, closed, next key.
    EXPECT_EQ(link.JVRTOpen("0B12", "20240107"), -1);
    EXPECT_EQ(link.JVClose(), 0);

    ASSERT_EQ(link.JVRTOpen("0B12", "20240106"), 0);
    EXPECT_EQ(read(link).buffer, "RA1one\r\n");
    Read forced = read(link);
    EXPECT_EQ(forced.result, -2);                // a forced result takes no record
    EXPECT_EQ(forced.file, "a.jvd");
    EXPECT_EQ(read(link).buffer, "SE1two\r\n");
    EXPECT_EQ(read(link).buffer, "SE1three\r\n");
    // This is the fifth read since the open, because the forced second one counts too. All three
    // records of a.jvd are out by now, yet the result still names that file.
    Read damaged = read(link);
    ASSERT_EQ(damaged.result, -402);
    EXPECT_EQ(link.JVFiledelete(damaged.file), 0);
    // Closing is accepted with b.jvd still unread.
    EXPECT_EQ(link.JVClose(), 0);

    ASSERT_EQ(link.JVRTOpen("0B30", "2024010606010101"), 0);
    EXPECT_EQ(read(link).result, -3);
    EXPECT_EQ(link.JVClose(), 0);
    ASSERT_EQ(link.JVRTOpen("0B30", "2024010606010102"), 0);
    EXPECT_EQ(read(link).result, 9);
    EXPECT_EQ(read(link).result, -503);
    // The first read took the only record, so the read after the forced error reaches the end.
    EXPECT_EQ(read(link).result, 0);
    EXPECT_EQ(link.JVClose(), 0);

    // The asterisk rule applies to this key. JVClose still gives 0 after an open that failed.
    EXPECT_EQ(link.JVRTOpen("0B11", "20240106"), -504);
    EXPECT_EQ(link.JVClose(), 0);

    // Successful reads of one file in a row share one log entry with their count, and another
    // result ends the run: a.jvd shows 1 record, then -2, then 2 records.
    const std::vector<std::string> expected = {
        "JVInit(SA914762/SD847153/Kelvaro/Ver2.33a)=0",
        "JVRTOpen(0B12,20240107)=-1",
        "JVClose()=0",
        "JVRTOpen(0B12,20240106)=0",
        "JVRead(a.jvd)=1 records",
        "JVRead(a.jvd)=-2",
        "JVRead(a.jvd)=2 records",
        "JVRead(a.jvd)=-402",
        "JVFiledelete(a.jvd)=0",
        "JVClose()=0",
        "JVRTOpen(0B30,2024010606010101)=0",
        "JVRead(O1.jvd)=-3",
        "JVClose()=0",
        "JVRTOpen(0B30,2024010606010102)=0",
        "JVRead(O1.jvd)=1 records",
        "JVRead(O1.jvd)=-503",
        "JVRead()=0",
        "JVClose()=0",
        "JVRTOpen(0B11,20240106)=-504",
        "JVClose()=0",
    };
    EXPECT_EQ(link.callLogTexts(), expected);
}

TEST_F(FeedFixture, CallsOutOfOrderAndBadArgumentsGiveTheServiceCodes)
{
    write("realtime/0B12/20240106/a.jvd", "RA1one\r\n");
    FolderJVLink link(product);
    OpenCounts counts;
    std::string buffer, file;
    // Without JVInit these four calls give -201, before it matters whether there is any data for
    // them.
    EXPECT_EQ(link.JVRTOpen("0B12", "20240106"), -201);
    EXPECT_EQ(link.JVOpen("RACE", "20240101000000", 1, counts), -201);
    EXPECT_EQ(link.JVRead(buffer, 84000, file), -201);
    EXPECT_EQ(link.JVFiledelete("a.jvd"), -201);

    struct Case {
        std::string sid;
        int result;
    };
    // 64 characters are the longest id taken, and bytes outside ASCII are refused. The valid id
    // comes last because the rest of the test needs the session it starts.
    for (const Case &c : {Case{"", -101}, Case{std::string(65, 'A'), -102},
                          Case{"SID\x82\xa0", -103}, Case{std::string(64, 'A'), 0}})
        EXPECT_EQ(link.JVInit(c.sid), c.result) << c.sid;

    // Initialised but not open gives -203, where the same read gave -201 before JVInit.
    EXPECT_EQ(link.JVRead(buffer, 84000, file), -203);
    // Bad arguments are told apart by code: a spec that is not four characters long gives -111, a
    // wrong real-time key -114, a wrong from-time or a range without its end -112, and option 5
    // gives -115.
    EXPECT_EQ(link.JVRTOpen("0B1", "20240106"), -111);
    EXPECT_EQ(link.JVRTOpen("0B12", "2024010"), -114);
    EXPECT_EQ(link.JVRTOpen("0B12", "2024010A"), -114);
    EXPECT_EQ(link.JVOpen("RAC", "20240101000000", 1, counts), -111);
    EXPECT_EQ(link.JVOpen("RACE", "2024010100000", 1, counts), -112);
    EXPECT_EQ(link.JVOpen("RACE", "20240101000000-", 1, counts), -112);
    EXPECT_EQ(link.JVOpen("RACE", "20240101000000", 5, counts), -115);
    ASSERT_EQ(link.JVRTOpen("0B12", "20240106"), 0);
    // A second open without JVClose is refused, whether it is real-time or stored.
    EXPECT_EQ(link.JVRTOpen("0B12", "20240106"), -202);
    EXPECT_EQ(link.JVOpen("RACE", "20240101000000", 1, counts), -202);
    EXPECT_EQ(link.JVClose(), 0);
    // A record longer than the buffer is cut to its size; the result is the record's length.
    ASSERT_EQ(link.JVRTOpen("0B12", "20240106"), 0);
    EXPECT_GT(link.JVRead(buffer, 4, file), 4);
    EXPECT_EQ(buffer, "RA1o");
}

TEST_F(FeedFixture, ControlFileForcesVersionInitCloseAndSettingsResults)
{
    FolderJVLink link(product);
    EXPECT_EQ(link.versionText(), "0490");
    // Written after the link was built and still obeyed by the calls below, so the rules are not
    // fixed at construction. The read rule with x for its number and the nonsense line do not
    // disturb the others.
    write("control.txt", "version 0489 test build\nJVInit -102\nJVClose -1\n"
                         "JVSetUIProperties -100\nJVRead 0B12 * x -3\nnonsense line\n");
    EXPECT_EQ(link.versionText(), "0489 test build");
    EXPECT_EQ(link.JVInit("SID"), -102);
    EXPECT_EQ(link.JVRTOpen("0B12", "20240106"), -201);   // the failed init left no session
    EXPECT_EQ(link.JVClose(), -1);
    int calls = 0;
    // The comma operator counts the call and then returns true, so calls shows whether the dialog
    // ran. A forced result must keep it from running.
    link.setSettingsDialog([&](FolderJVLinkSettings &) { return ++calls, true; });
    EXPECT_EQ(link.JVSetUIProperties(), -100);
    EXPECT_EQ(calls, 0);
}

TEST(FeedControl, ParsesEveryRuleAndPassesOverTheRest)
{
    FeedControl c = FeedControl::Parse("JVOpen RACE * -1\r\n"
                                       "JVOpen RACE 20240101000000 -2\r\n"
                                       "JVRTOpen 0B30 2024010606010101 -411\r\n"
                                       "JVRead RACE * 3 -502\r\n"
                                       "JVRead RACE * three -502\r\n"
                                       "JVInit\r\n"
                                       "JVClose 0x1\r\n");
    EXPECT_EQ(c.openResult(false, "RACE", "20240101000000"), -1);   // the first rule counts
    // The first argument tells a real-time open from a stored one, so the JVOpen rules for RACE do
    // not apply here.
    EXPECT_EQ(c.openResult(true, "RACE", "20240101000000"), std::nullopt);
    EXPECT_EQ(c.openResult(true, "0B30", "2024010606010101"), -411);
    EXPECT_EQ(c.openResult(true, "0B30", "2024010606010102"), std::nullopt);
    EXPECT_EQ(c.readResult("RACE", "any", 3), -502);
    EXPECT_EQ(c.readResult("RACE", "any", 2), std::nullopt);
    // Of the two JVRead lines only the one with a numeric read number is kept.
    EXPECT_EQ(c.reads.size(), 1u);
    // A rule without a result, or with one that is not a plain decimal number such as 0x1, leaves
    // its value unset.
    EXPECT_FALSE(c.initResult);
    EXPECT_FALSE(c.closeResult);
    EXPECT_FALSE(c.version);
}

TEST_F(FeedFixture, SettingsDialogChangesTheFeedFolderAndJVInitKeepsTheSoftwareId)
{
    fs::path other = root / "other";
    fs::create_directories(other / "realtime/0B12/20240106");
    std::ofstream(other / "realtime/0B12/20240106/a.jvd", std::ios::binary) << "RA1x\r\n";

    FolderJVLink link(product);
    EXPECT_EQ(link.JVSetUIProperties(), -100);   // no dialog installed
    link.setSettingsDialog([](FolderJVLinkSettings &) { return false; });
    EXPECT_EQ(link.JVSetUIProperties(), 0);      // cancelled: nothing changes
    EXPECT_EQ(link.settings().feedFolder, feed);
    // The callback edits the settings in place, and returning true makes the change take effect.
    link.setSettingsDialog([&](FolderJVLinkSettings &s) {
        s.feedFolder = other;
        return true;
    });
    EXPECT_EQ(link.JVSetUIProperties(), 0);
    EXPECT_EQ(link.settings().feedFolder, other);
    ASSERT_EQ(link.JVInit("SA1/SD2/Kelvaro/Ver2.33a"), 0);
    // This key exists only under the other folder, so an open that finds data shows that the link
    // reads from there.
    EXPECT_EQ(link.JVRTOpen("0B12", "20240106"), 0);

    // Loaded from disk again, so both the folder from the dialog and the id given to JVInit must
    // have been saved.
    FolderJVLinkSettings saved = FolderJVLink::LoadSettings(product);
    EXPECT_EQ(saved.feedFolder, other);
    EXPECT_EQ(saved.softwareId, "SA1/SD2/Kelvaro/Ver2.33a");

    // Without a settings file the feed lies in the product folder.
    EXPECT_EQ(FolderJVLink::LoadSettings(root / "none").feedFolder, root / "none" / "Feed");
}

TEST(FolderJVLinkFolders, ProductFolderFollowsTheDataHome)
{
    const char *old = std::getenv("XDG_DATA_HOME");
    // Copied at once, because setenv may invalidate the pointer from getenv. Later on old only
    // tells whether the variable was set.
    std::string saved = old ? old : "";
    setenv("XDG_DATA_HOME", "/tmp/kv_data_home", 1);
    EXPECT_EQ(FolderJVLink::DefaultProductFolder(), fs::path("/tmp/kv_data_home/Kelvaro"));
    setenv("XDG_DATA_HOME", "relative", 1);   // not absolute: ignored
    EXPECT_EQ(FolderJVLink::DefaultProductFolder().filename(), "Kelvaro");
    EXPECT_NE(FolderJVLink::DefaultProductFolder(), fs::path("relative/Kelvaro"));
    // Put back because the environment belongs to the whole process, and tests that run later
    // would see the change.
    if (old)
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
}

} // namespace
