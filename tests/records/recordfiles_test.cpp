/*
 * Checks the tables of record and key lengths and the functions that turn a record kind and key
 * into a file path. The paths are only compared, never opened, so the folders need not exist. An
 * empty path means that the kind has no such file or that the key cannot name one. The last test
 * ties SameRaceFiles to DataFilePath, because the two must agree on where one file ends and the
 * next begins.
 */
#include "records/recordfiles.h"

#include <gtest/gtest.h>

using namespace kv::records;

namespace {
const std::filesystem::path kData = "/db/Kelvaro2EX_Data";
// Built from kData, so it must stay below it: objects in one file are initialised in the order of
// their definition.
const std::filesystem::path kRealtime = kData / "RT";
} // namespace

TEST(RecordFiles, LengthsOfKinds)
{
    // These are lengths of local lines, key included: RA is 1270 + 16. Unknown kinds give 0, and
    // kinds are case-sensitive.
    EXPECT_EQ(RecordLength("RA"), 1286);
    EXPECT_EQ(RecordLength("SE"), 581);
    EXPECT_EQ(RecordLength("O6"), 83299);
    EXPECT_EQ(RecordLength("TK"), 21671);
    EXPECT_EQ(RecordLength("KRS"), 203);
    EXPECT_EQ(RecordLength("XX"), 0);
    EXPECT_EQ(RecordLength("ra"), 0);

    // The flag asks for the time series key, 8 characters longer for O1. O6 has no such series and
    // stays at 16.
    EXPECT_EQ(KeyLength("O1", true), 24);
    EXPECT_EQ(KeyLength("O1", false), 16);
    EXPECT_EQ(KeyLength("O6", true), 16);
    EXPECT_EQ(KeyLength("SE", false), 28);
    EXPECT_EQ(KeyLength("WF", false), 8);
    EXPECT_EQ(KeyLength("WE", false), 23);
    EXPECT_EQ(KeyLength("AV", false), 18);
    EXPECT_EQ(KeyLength("JC", false), 26);
    // -1 marks a kind without a real-time key, since 0 would read as a length.
    EXPECT_EQ(KeyLength("UM", false), -1);
    EXPECT_EQ(KeyLength("KRS", false), -1);
}

// Each kind picks its own characters of the key. RA and SE use year, month and the racecourse in
// characters 9-10: 01 to 10 go to file a, anything else to b. HR and O4 have a file a month, O5
// and O6 a file a day, YS and WF a file a year.
TEST(RecordFiles, DataFilePathByKindAndKey)
{
    struct Case {
        const char *kind;
        const char *key;
        const char *path;   // under the database root; "" for none
    };
    // UM and KRS join the year and the 8th character: 1998100523 gives 19985, and years before
    // 1977 share 00000. SK splits on the tenth character, where 4 goes to file 0 and 5 to file 5.
    // HN joins the first and the eleventh, KS and CH take characters 2-3, BN and BR the first. RC
    // has one character before the race key, so its racecourse is in characters 10-11.
    const Case cases[] = {
        {"RA", "2005061205030111", "RA/RA200506a.dat"},
        {"RA", "2005061244030111", "RA/RA200506b.dat"},
        {"RA", "1985123105050512", "RA/RA000000a.dat"},   // up to 1985 one pair of files
        {"RA", "1985123144050512", "RA/RA000000b.dat"},
        {"RA", "1986010505010101", "RA/RA198601a.dat"},
        {"SE", "2005061210030111", "SE/SE200506a.dat"},   // racecourse 10 is JRA
        {"SE", "2005061211030111", "SE/SE200506b.dat"},
        {"SE", "20050612A5030111", "SE/SE200506b.dat"},   // a racecourse that is no number
        {"RA", "20050601", "RA/RA200506b.dat"},           // too short: no racecourse counts as 11
        {"RA", "2005060101", "RA/RA200506a.dat"},         // the month's file of the JRA courses
        {"HR", "2005061205030111", "HR/HR200506.dat"},
        {"O4", "2005061205030111", "O4/O4200506.dat"},
        {"O5", "2005061205030111", "O5/O520050612.dat"},
        {"O6", "2005061205030111", "O6/O620050612.dat"},
        {"UM", "1998100523", "UM/UM19985.dat"},
        {"KRS", "1998100523", "KRS/KRS19985.dat"},
        {"UM", "1976100001", "UM/UM00000.dat"},
        {"UM", "1977100001", "UM/UM19770.dat"},
        {"KRS", "1976100001", "KRS/KRS00000.dat"},
        {"KRS", "1977100001", "KRS/KRS19770.dat"},
        {"SK", "2015100004", "SK/SK20150.dat"},
        {"SK", "2015100005", "SK/SK20155.dat"},
        {"HN", "11234567893", "HN/HN13.dat"},
        {"HN", "21234567897", "HN/HN27.dat"},
        {"KS", "01126", "KS/KS11.dat"},
        {"CH", "01070", "CH/CH10.dat"},
        {"BN", "123456", "BN/BN1.dat"},
        {"BR", "87654321", "BR/BR8.dat"},
        {"RC", "12005061205030111", "RC/RC05.dat"},
        {"YS", "20050612", "YS/YS2005.dat"},
        {"WF", "20050612", "WF/WF2005.dat"},
        {"TK", "2005061205030111", "TK/TK.dat"},
        {"WH", "2005061205030111", ""},
        {"AV", "2005061205030111", ""},
        {"ra", "2005061205030111", ""},
        {"", "2005061205030111", ""},
    };
    for (const Case &c : cases) {
        // "" must become an empty path here: kData / "" would be the folder itself with a slash at
        // the end.
        const std::filesystem::path expected = *c.path ? kData / c.path : std::filesystem::path();
        EXPECT_EQ(DataFilePath(kData, c.kind, c.key), expected) << c.kind << " " << c.key;
    }
}

// The record cache keys files by their path's text, so the path is written exactly as the
// operator / writes it, whatever the folder looks like.
TEST(RecordFiles, DataFilePathTextMatchesThePathOperator)
{
    for (const char *folder : {"", "/", "db", "db/", "/work/db", "/work//db/", "./db/."}) {
        const std::filesystem::path root(folder);
        // Compared as text, because path's own == works by element and would take "db//KRS" for
        // "db/KRS".
        EXPECT_EQ(DataFilePath(root, "KRS", "2012104321").native(), (root / "KRS" / "KRS20123.dat").native())
            << '"' << folder << '"';
        EXPECT_EQ(DataFilePath(root, "RA", "2005061205030111").native(), (root / "RA" / "RA200506a.dat").native())
            << '"' << folder << '"';
    }
}

TEST(RecordFiles, RealtimeFilePath)
{
    // The first eight characters of the key name the day's folder, and the kind alone names the
    // file.
    EXPECT_EQ(RealtimeFilePath(kRealtime, "RA", false, "2005061205030111"), kRealtime / "20050612" / "RA.dat");
    EXPECT_EQ(RealtimeFilePath(kRealtime, "WE", false, "20050612050301061215003"),
              kRealtime / "20050612" / "WE.dat");
    // A time series has a file for each race: the date, then characters 9-10 (05) and 15-16 (11)
    // of the key.
    EXPECT_EQ(RealtimeFilePath(kRealtime, "O1", true, "200506120503011106121432"),
              kRealtime / "Jikei" / "20050612" / "O1200506120511.dat");
    EXPECT_EQ(RealtimeFilePath(kRealtime, "UM", false, "1998105123"), std::filesystem::path());
    EXPECT_EQ(RealtimeFilePath(kRealtime, "KRS", false, "1998105123"), std::filesystem::path());
}

TEST(RecordFiles, AKeyOutsideItsFormatGivesNoPath)
{
    // Whatever lies in the characters a file name is made of: a key that could leave the folder
    // names no file.
    const std::string withNul("2005\0" "61205030111", 16);
    // The literals are split after \0 and \xA0 because the digits that follow would be read as
    // part of the escape. withNul needs its length of 16, or the string would end at the NUL.
    const std::string hostile[] = {"/etc/xx05010101", "../../../../etc/", withNul, "2005/./1205030111",
                                   "20 50612 5030111", "2005\\61205030111", "2005\x82\xA0" "1205030111"};
    for (const std::string &key : hostile) {
        for (const char *kind : {"RA", "SE", "HR", "O1", "O5"})
            EXPECT_EQ(DataFilePath(kData, kind, key), std::filesystem::path()) << kind << " " << key;
        // WH has no data file but does have a real-time one, so it is tested here and not above.
        for (const char *kind : {"RA", "SE", "WH", "O1"}) {
            EXPECT_EQ(RealtimeFilePath(kRealtime, kind, false, key), std::filesystem::path()) << kind << " " << key;
            EXPECT_EQ(RealtimeFilePath(kRealtime, kind, true, key), std::filesystem::path()) << kind << " " << key;
        }
        EXPECT_EQ(IndexFilePath(kData, "RA", key), std::filesystem::path()) << key;
    }
    EXPECT_EQ(RealtimeFilePath(kRealtime, "RA", false, "/etc/xx05010101"), std::filesystem::path());
    EXPECT_EQ(DataFilePath(kData, "UM", "2012/..10"), std::filesystem::path());     // the 8th character
    EXPECT_EQ(DataFilePath(kData, "RC", "120050612/.030111"), std::filesystem::path());
    EXPECT_EQ(DataFilePath(kData, "KS", "0/.26"), std::filesystem::path());
    EXPECT_EQ(DataFilePath(kData, "YS", "..//"), std::filesystem::path());
    // Only the characters that make the name count: callers pass a whole line from its key on.
    EXPECT_EQ(DataFilePath(kData, "RA", "2005061205030111" + std::string(" *\0/..", 6)), kData / "RA/RA200506a.dat");
}

TEST(RecordFiles, IndexFilePath)
{
    // An index covers a whole year. UM puts years before 1977 into 0000, RA those before 1986; KS
    // and CH have a single index and ignore the year.
    EXPECT_EQ(IndexFilePath(kData, "UM", "1976"), kData / "UM" / "UM0000.idx");
    EXPECT_EQ(IndexFilePath(kData, "UM", "1977"), kData / "UM" / "UM1977.idx");
    EXPECT_EQ(IndexFilePath(kData, "RA", "1985"), kData / "RA" / "RA0000.idx");
    EXPECT_EQ(IndexFilePath(kData, "RA", "1986"), kData / "RA" / "RA1986.idx");
    EXPECT_EQ(IndexFilePath(kData, "SE", "2005"), kData / "SE" / "SE2005.idx");
    EXPECT_EQ(IndexFilePath(kData, "KS", ""), kData / "KS" / "KS.idx");
    EXPECT_EQ(IndexFilePath(kData, "CH", "2005"), kData / "CH" / "CH.idx");
    // Letters count as a year before the first one with its own file, unlike the keys with
    // separators above, which give no path.
    EXPECT_EQ(IndexFilePath(kData, "UM", "abcd"), kData / "UM" / "UM0000.idx");
    EXPECT_EQ(IndexFilePath(kData, "HN", "2005"), std::filesystem::path());
}

TEST(RecordFiles, SameRaceFilesAsTheirPaths)
{
    using kv::records::DataFilePath;
    const std::filesystem::path data = "/db";
    // Months, halves (JRA 01-10 against local and overseas) and the one pair of files before 1986.
    const char *keys[] = {"2024100605040511", "2024100605040512", "2024103108010201", "2024100644010101",
                          "2024110105040511", "1985060105030411", "1984120105030411", "1986010105030411",
                          "1985060155030411"};
    // Every pair is tried in both orders, and each key with itself. The first three keys share
    // SE202410a, racecourse 44 goes to SE202410b, and 1984 and 1985 with racecourse 05 both fall
    // into SE000000a. A change to the file split in DataFilePath has to be made in SameRaceFiles
    // too.
    for (const char *a : keys)
        for (const char *b : keys)
            EXPECT_EQ(kv::records::SameRaceFiles(a, b), DataFilePath(data, "SE", a) == DataFilePath(data, "SE", b))
                << a << " " << b;
}
