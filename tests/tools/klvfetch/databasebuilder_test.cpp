/*
 * Runs the build from a small feed to a finished database and compares the files with lines worked
 * out from the same records. The BuildTest fixture supplies the feed, data and product folders,
 * runs a build, and reads back single files or the whole tree. Most tests build once for a known
 * state, change the feed, the control file or the data folder, build again, and judge the summary
 * together with the files. Two entries in the data folder carry state between runs:
 * KlvFetch.pending lists record files whose derived files are still to be made, and KlvFetch.stage
 * holds spilled records. A run that completes leaves neither behind.
 */
#include "base/datapath.h"
#include "klvfetch/lib/databasebuilder.h"

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "klvfetch/lib/databaserecord.h"
#include "klvfetch/lib/feedreader.h"
#include "klvfetch/lib/krsline.h"
#include "smallfeed.h"
#include "platform/jvlink/folderjvlink.h"
#include "race/racepace.h"
#include "race/timeindex.h"
#include "records/jv_ra.h"
#include "records/linefile.h"

namespace kv::klvfetch {
namespace {

using test::BuildTest;
using test::kRaceA;
using test::kRaceB;
using test::kRaceC;
using test::kRaceL;
using test::Line;
using test::Race;
using test::Runner;
using test::Tree;
namespace fs = std::filesystem;

TEST_F(BuildTest, WritesEveryFileSortedNamedAndWithItsDerivedFiles)
{
    FetchSummary s = build();
    ASSERT_TRUE(s.ok) << s.error;
    EXPECT_EQ(s.writeFailures.count, 0);
    // Two of the 23 records are refused, one for its kind and one for its length. A refusal is
    // counted and described, but the run stays ok.
    EXPECT_EQ(s.recordsRead, 23);
    EXPECT_EQ(s.unknownKind.count, 1);
    EXPECT_EQ(s.wrongLength.count, 1);
    ASSERT_EQ(s.wrongLength.examples.size(), 1u);
    EXPECT_EQ(s.wrongLength.examples[0], "\"RA\", 900 bytes, in 20050610180000RA.jvd line 5");

    const Tree t = tree();
    std::vector<std::string> names;
    for (const auto &[name, bytes] : t)
        names.push_back(name);
    // The comparison is of whole lists, so an extra file fails it as well as a missing one. The
    // tree yields its names in sorted order, and the expected list has to be kept in that order
    // too.
    EXPECT_EQ(names, (std::vector<std::string>{
                         "HN/HN11.dat", "HN/HN11.idx", "HN/HN22.dat", "HN/HN22.idx", "KRS/KRS20020.dat",
                         "KS/KS.idx", "KS/KS10.dat", "RA/RA2005.idx", "RA/RA200506a.dat", "RA/RA200506b.dat",
                         "SE/SE200506a.dat", "SE/SE200506b.dat", "SE/SEnn.dat", "Time/P2005.dat", "Time/T2005.dat",
                         "UM/UM2002.idx", "UM/UM20020.dat"}));
    // The size is checked first because substr with a start before the beginning would wrap around
    // and throw on a file shorter than two bytes.
    for (const auto &[name, bytes] : t)
        EXPECT_TRUE(bytes.size() >= 2 && bytes.substr(bytes.size() - 2) == "\r\n") << name;

    // The results replaced the card; the local race went to the "b" file.
    const auto ra = lines("RA/RA200506a.dat");
    ASSERT_EQ(ra.size(), 3u);
    EXPECT_EQ(ra[0], Line(Race(kRaceA, "7", "20050613")));
    EXPECT_EQ(ra[1], Line(Race(kRaceB, "7", "20050613")));
    EXPECT_EQ(ra[2], Line(Race(kRaceC, "1", "20050613")));
    // The horse number 0 marks a runner entered before the draw. Such a runner waits in SEnn.dat
    // and moves to the file of its half month's racecourses once it is drawn.
    EXPECT_EQ(lines("SE/SEnn.dat"), std::vector<std::string>{Line(Runner(kRaceC, "2002100011", 0, "1", "20050613"))});

    // One run per finished runner, as its race and runner give it, in key order.
    const auto krs = lines("KRS/KRS20020.dat");
    // The feed's sixth runner, the undrawn one in SEnn.dat, has no run yet, so five lines are
    // right. A line starts with a 26-byte key, the 10-digit horse and then the 16-digit race.
    ASSERT_EQ(krs.size(), 5u);
    EXPECT_EQ(krs[0], MakeKRSLine(ra[0], Line(Runner(kRaceA, "2002100011", 1, "7", "20050613", 1, "1340", 340))));
    EXPECT_EQ(krs[4].substr(0, 26), std::string("2002100055") + kRaceL);

    // One index covers both race files of the year in key order, so the local race from the "b"
    // file stands between races B and C. A line is 16 bytes of race key, 4 of special race number
    // and 6 of short name.
    EXPECT_EQ(lines("RA/RA2005.idx"),
              (std::vector<std::string>{std::string(kRaceA) + "0000" + text::sj("ＡＢＣ"),
                                        std::string(kRaceB) + "0000" + text::sj("ＡＢＣ"),
                                        std::string(kRaceL) + "0000" + text::sj("ＡＢＣ"),
                                        std::string(kRaceC) + "0000" + text::sj("ＡＢＣ")}));
    const auto um = lines("UM/UM2002.idx");
    ASSERT_EQ(um.size(), 5u);
    // The 20 bytes at offset 28 are two 10-digit parent numbers side by side, 1110000001 for the
    // sire and 1120000002 for the dam.
    EXPECT_EQ(um[0].size(), 99u);
    EXPECT_EQ(um[0].substr(0, 10), "2002100011");
    EXPECT_EQ(um[0].substr(28, 20), "11100000011120000002");
    // Number, birth year and name padded to 36 bytes make a line of 10 + 4 + 36 = 50 bytes.
    EXPECT_EQ(lines("HN/HN22.idx"), std::vector<std::string>{"1120000002" + std::string("1995") +
                                                             text::FitToWidth(text::sj("ハハ"), 36)});
    EXPECT_EQ(lines("KS/KS.idx")[0].substr(0, 5), "01001");

    // The time files are read as the time index and the pace readers read them.
    const auto pace = lines("Time/P2005.dat");
    ASSERT_EQ(pace.size(), 1u);
    EXPECT_EQ(pace[0].size(), 3u * 91);
    // Race C has not been run, so the reader gives seven blanks for it instead of failing.
    EXPECT_EQ(race::PaceRecordFromPaceLine(pace[0], kRaceC), "       ");
    records::JV_RA race(ra[0], true);
    EXPECT_EQ(race::PaceRecordFromPaceLine(pace[0], kRaceA).substr(1), "340341");
    const auto variants = lines("Time/T2005.dat");
    ASSERT_EQ(variants.size(), 1u);
    // Two entries of 11 bytes, a 7-byte key and a 4-digit value: T061205 with 1000, then T061209
    // with 1000. The reader below finds the first by its key.
    EXPECT_EQ(variants[0], "T0612051000T0612091000");
    EXPECT_EQ(race::TrackVariantFromLine(variants[0], "T061205"), 1000);
}

TEST_F(BuildTest, TheSameFeedAgainChangesNoByteAndWritesNoFile)
{
    ASSERT_TRUE(build().ok);
    const Tree first = tree();
    // The whole feed is read again, yet a file whose bytes would come out the same is left alone
    // and not listed as written.
    FetchSummary again = build();
    ASSERT_TRUE(again.ok) << again.error;
    EXPECT_TRUE(again.written.empty());
    EXPECT_EQ(tree(), first);
    EXPECT_FALSE(fs::exists(data / "KlvFetch.pending"));
    EXPECT_FALSE(fs::exists(data / "KlvFetch.stage"));
}

TEST_F(BuildTest, ASpillingRunGivesTheSameDatabase)
{
    ASSERT_TRUE(build().ok);
    const Tree roomy = tree();
    // The data folder is emptied so that the second run has to make the files itself. Otherwise
    // the first run's files would still be there to compare equal.
    fs::remove_all(data);
    FetchSummary s = build(2000);
    ASSERT_TRUE(s.ok) << s.error;
    EXPECT_EQ(tree(), roomy);
}

TEST_F(BuildTest, AnotherWeekRewritesOnlyWhatItTouches)
{
    ASSERT_TRUE(build().ok);
    // Next week's race is run: its runners are drawn and finish.
    writeFeedFile("RACE", "20050620180000RA.jvd",
                  {Race(kRaceC, "7", "20050620").jvData(),
                   Runner(kRaceC, "2002100011", 3, "7", "20050620", 1, "1338", 339).jvData()});
    FetchSummary s = build();
    ASSERT_TRUE(s.ok) << s.error;
    // SEnn.dat counts as written although the next check finds it gone: its only runner was drawn
    // and moved to SE200506a.dat, and a file left without lines is removed. RA2005.idx is not
    // listed, because the result changes neither the race's key nor its short name.
    EXPECT_EQ(s.written, (std::vector<std::string>{"RA/RA200506a.dat", "SE/SE200506a.dat", "SE/SEnn.dat",
                                                   "KRS/KRS20020.dat", "Time/T2005.dat", "Time/P2005.dat"}));
    EXPECT_FALSE(fs::exists(base::DatabaseRoot(data) / "SE/SEnn.dat"));
    EXPECT_EQ(lines("KRS/KRS20020.dat").size(), 6u);
}

TEST_F(BuildTest, ARaceDeletedByItsRaceRecordLeavesTheHorsesHistories)
{
    ASSERT_TRUE(build().ok);
    const auto before = lines("KRS/KRS20020.dat");
    std::size_t ofRaceA = 0;
    // Offset 10 skips the horse number, and the 16 bytes after it are the race key. Each match
    // adds 1 to the count.
    for (const auto &line : before)
        ofRaceA += line.substr(10, 16) == kRaceA;
    // Without a run of race A to begin with, the checks below would pass with nothing deleted.
    ASSERT_GT(ofRaceA, 0u);
    // The service deletes a race with an RA record of division 0 alone; its runner lines stay.
    writeFeedFile("RACE", "20050621180000RA.jvd", {Race(kRaceA, "0", "20050621").jvData()});
    FetchSummary s = build();
    ASSERT_TRUE(s.ok) << s.error;
    const auto after = lines("KRS/KRS20020.dat");
    EXPECT_EQ(after.size(), before.size() - ofRaceA);
    for (const auto &line : after)
        EXPECT_NE(line.substr(10, 16), kRaceA);
}

TEST_F(BuildTest, AReadToBeRepeatedOrAFileStillComingLosesNoRecord)
{
    // The last number of a control line is the code the folder link answers with. The total of 23
    // is that of an undisturbed run, so the interrupted reads neither drop a record nor count one
    // twice.
    std::ofstream(feed / "control.txt") << "JVRead RACE * 3 -2\nJVRead DIFF * 1 -3\nJVRead BLOD * 2 -2\n";
    FetchSummary s = build();
    ASSERT_TRUE(s.ok) << s.error;
    EXPECT_EQ(s.recordsRead, 23);
    EXPECT_EQ(s.damagedFiles, 0);
}

TEST_F(BuildTest, EveryOpenIsClosedAlsoWhenItFindsNothingOrFails)
{
    std::ofstream(feed / "control.txt") << "JVOpen YSCH * -1\nJVOpen TOKU * -1\n";
    // The link is made here directly and not by build(), so the settings that lead it to the feed
    // have to be saved first.
    ASSERT_TRUE(jvlink::FolderJVLink::SaveSettings(product, {feed, "KlvFetch"}));
    jvlink::FolderJVLink link(product);
    const FeedReadResult r = ReadStoredData(link, {"TOKU", "BLOD", "YSCH"}, "00000000000000", [](auto, auto &, auto) {});
    EXPECT_TRUE(r.ok) << r.message;
    EXPECT_EQ(r.records, 2);
    // An open that answers -1 found nothing: it is closed without a read, and the next data kind
    // follows. JVInit is called once for the whole list.
    EXPECT_EQ(link.callLogTexts(), (std::vector<std::string>{
                                       "JVInit(KlvFetch)=0", "JVOpen(TOKU,00000000000000,4)=-1", "JVClose()=0",
                                       "JVOpen(BLOD,00000000000000,4)=0", "JVRead(20050613190000HN.jvd)=2 records",
                                       "JVRead()=0", "JVClose()=0", "JVOpen(YSCH,00000000000000,4)=-1", "JVClose()=0"}));

    // The control file is replaced while the link lives, and the next open already answers by it.
    // Clearing the log makes the second list start at its own JVInit.
    std::ofstream(feed / "control.txt") << "JVOpen BLOD * -504\n";
    link.clearCallLog();
    const FeedReadResult failed = ReadStoredData(link, {"BLOD", "YSCH"}, "00000000000000", [](auto, auto &, auto) {});
    EXPECT_FALSE(failed.ok);
    // An answer of -504 ends the read, so YSCH is not opened, but the failed open still gets its
    // JVClose.
    EXPECT_EQ(link.callLogTexts(), (std::vector<std::string>{"JVInit(KlvFetch)=0", "JVOpen(BLOD,00000000000000,4)=-504",
                                                             "JVClose()=0"}));
}

TEST_F(BuildTest, AFailedReadWritesNothing)
{
    // The -502 costs one file, counted as damaged, and the run reads on. The -999 ends the run,
    // and as records are written only after the reading, not even the database folder exists.
    std::ofstream(feed / "control.txt") << "JVRead RACE * 4 -502\nJVRead DIFF * 2 -999\n";
    FetchSummary s = build();
    EXPECT_FALSE(s.ok);
    EXPECT_EQ(s.damagedFiles, 1);
    EXPECT_NE(s.error.find("JVRead(DIFF) returned -999"), std::string::npos) << s.error;
    EXPECT_FALSE(fs::exists(base::DatabaseRoot(data)));
    EXPECT_FALSE(fs::exists(data / "KlvFetch.pending"));
}

TEST_F(BuildTest, ARunCutOffBeforeItsDerivedFilesHasThemMadeByTheNext)
{
    ASSERT_TRUE(build().ok);
    const Tree whole = tree();
    // As if the last run had written the race files and stopped.
    const fs::path db = base::DatabaseRoot(data);
    // One derived file of three sorts is taken away: runs, index and pace. The record files stay
    // whole, so only the pending list can tell the next run that there is work left.
    fs::remove(db / "KRS/KRS20020.dat");
    fs::remove(db / "RA/RA2005.idx");
    fs::remove(db / "Time/P2005.dat");
    ASSERT_TRUE(records::SaveLineFile(data / "KlvFetch.pending", {"RA/RA200506a.dat", "SE/SE200506b.dat"}).ok);
    // and with a spill file of its own left behind, which must not mix into the next run.
    fs::create_directories(data / "KlvFetch.stage/records/RA");
    // This race line has a date that is not in the feed, so it would show in the comparison with
    // the whole tree if it replaced the real one.
    ASSERT_TRUE(records::SaveLineFile(data / "KlvFetch.stage/records/RA/RA200506a.dat.stage",
                                      {Line(Race(kRaceA, "7", "20991231"))}).ok);
    // The limit that makes a run spill is used on purpose, so that this run works in the very
    // folder where the old spill file lies.
    FetchSummary s = build(2000);
    ASSERT_TRUE(s.ok) << s.error;
    EXPECT_EQ(tree(), whole);
    EXPECT_FALSE(fs::exists(data / "KlvFetch.pending"));
}

TEST_F(BuildTest, RefusesRecordsTooLongOrWithTextThatIsNotText)
{
    std::string nul = Runner(kRaceB, "2002100066", 2, "7", "20050613").jvData();
    // 41 is the field's 1-based position in the delivered record; less 1 for the index and plus 2
    // into the name, the NUL lands at index 42. The record keeps its length, so only the check of
    // its text can refuse it.
    nul[41 - 1 + 2] = '\0';   // inside the horse's name
    std::string stray = test::Horse("2002100077", "20050613", "ウマ").jvData();
    stray[47 - 1] = '\x80';   // the name's first byte starts no character
    writeFeedFile("RACE", "20050614180000RA.jvd", {std::string(200000, 'R'), nul});
    writeFeedFile("DIFF", "20050614190000UM.jvd", {stray});
    FetchSummary s = build();
    ASSERT_TRUE(s.ok) << s.error;
    // The record longer than the read buffer is told with its own length.
    ASSERT_EQ(s.wrongLength.count, 2);
    EXPECT_EQ(s.wrongLength.examples[1], "\"RR\", 200000 bytes, in 20050614180000RA.jvd line 1");
    ASSERT_EQ(s.badText.count, 2);
    // The positions told, 69 here and 57 for the horse, are not the 41 and 47 of the delivered
    // records where the bytes were damaged.
    EXPECT_EQ(s.badText.examples[0], "\"SE\", 553 bytes, in 20050614180000RA.jvd line 2: a NUL byte in horseName at 69");
    EXPECT_EQ(s.badText.examples[1],
              "\"UM\", 1607 bytes, in 20050614190000UM.jvd line 1: a byte that is not CP932 text in horseName at 57");
    // 1 of unknown kind + 2 of wrong length + 2 of bad text = 5.
    EXPECT_EQ(s.refused(), 5);
    // Neither reached the database.
    for (const auto &line : lines("UM/UM20020.dat"))
        EXPECT_NE(line.substr(2, 10), "2002100077");
    // The horse number follows the two kind letters and the 16-digit race key, hence offset 18; in
    // a horse's own line it follows the kind letters alone, hence 2.
    for (const auto &line : lines("SE/SE200506a.dat"))
        EXPECT_NE(line.substr(18, 10), "2002100066");
}

TEST_F(BuildTest, AFailedWriteSaysWhyAndMakesNothingFromTheLinesItLost)
{
    ASSERT_TRUE(build().ok);
    const fs::path db = base::DatabaseRoot(data);
    const auto runs = lines("KRS/KRS20020.dat");
    // The runners' folder cannot be made: a file stands in its place.
    fs::remove_all(db / "SE");
    std::ofstream(db / "SE") << "in the way";
    writeFeedFile("RACE", "20050620180000RA.jvd",
                  {Race(kRaceC, "7", "20050620").jvData(),
                   Runner(kRaceC, "2002100011", 3, "7", "20050620", 1, "1338", 339).jvData()});
    FetchSummary s = build();
    // A failed write does not make the run fail as a whole. It is told in writeFailures, so a
    // caller has to look at both.
    ASSERT_TRUE(s.ok) << s.error;
    EXPECT_EQ(s.writeFailures.count, 3);   // both halves of the month and the entries before the draw
    // Three files failed for the same reason, which is listed once.
    ASSERT_EQ(s.failureReasons.size(), 1u);
    EXPECT_EQ(s.failureReasons[0].rfind("cannot make the folder: ", 0), 0u) << s.failureReasons[0];
    EXPECT_NE(s.writeFailures.examples[0].find(s.failureReasons[0]), std::string::npos);
    // No run was made from the runners that were not saved, and the next run makes them.
    EXPECT_EQ(lines("KRS/KRS20020.dat"), runs);
    EXPECT_TRUE(fs::exists(data / "KlvFetch.pending"));
    fs::remove(db / "SE");
    FetchSummary again = build();
    ASSERT_TRUE(again.ok) << again.error;
    EXPECT_EQ(again.writeFailures.count, 0);
    // The five old runs and the one that had to wait for its runner line.
    EXPECT_EQ(lines("KRS/KRS20020.dat").size(), 6u);
    EXPECT_FALSE(fs::exists(data / "KlvFetch.pending"));
}

TEST_F(BuildTest, TheNextRunRemovesWhatAKilledRunLeft)
{
    ASSERT_TRUE(build().ok);
    const Tree whole = tree();
    const fs::path db = base::DatabaseRoot(data);
    fs::create_directories(db / "HR");
    // A temporary is named with a dot, the final file name, another dot and six characters. The HR
    // folder is cleaned although this feed makes no HR file.
    std::ofstream(db / "HR" / ".HR200506.dat.a1B2c3") << "half written";
    std::ofstream(db / "RA" / ".RA200506a.dat.Zz9Yy8") << "half written";
    std::ofstream(data / ".KlvFetch.pending.q1w2e3") << "half written";
    // What is not a temporary of this program's files stays.
    fs::create_directories(db / "RT");
    std::ofstream(db / "RT" / ".RA20050612.dat.a1B2c3") << "the real-time download's";
    std::ofstream(db / "RA" / ".notes") << "the user's";
    FetchSummary s = build();
    ASSERT_TRUE(s.ok) << s.error;
    // Two in the database folder and one beside it in the data folder.
    EXPECT_EQ(s.leftoversRemoved, 3);
    EXPECT_FALSE(fs::exists(db / "HR" / ".HR200506.dat.a1B2c3"));
    EXPECT_FALSE(fs::exists(db / "RA" / ".RA200506a.dat.Zz9Yy8"));
    EXPECT_FALSE(fs::exists(data / ".KlvFetch.pending.q1w2e3"));
    EXPECT_TRUE(fs::exists(db / "RT" / ".RA20050612.dat.a1B2c3"));
    EXPECT_TRUE(fs::exists(db / "RA" / ".notes"));
}

} // namespace
} // namespace kv::klvfetch
