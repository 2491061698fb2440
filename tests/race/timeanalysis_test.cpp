/*
 * Runs TimeAnalysis against small year and lap files that each test writes before the first call
 * that reads them. Track variants from the T files feed the flat and jump indexes; SetRunTimeIndex
 * builds its key from a past run, picks one of the two and may add a point from the race's pace
 * record, the kind of record ReadRacePace takes from the P files. Standard laps come from a
 * separate set of files in the program folder. Expected indexes are spelled out as 100 - (time per
 * 100 m - correction - standard) x 10.
 */
#include "race/timeanalysis.h"

#include <gtest/gtest.h>

#include "race/timeindex.h"
#include "records/jv_krs.h"
#include "records/jv_ra.h"
#include "support/fixturetree.h"

namespace {

using kv::race::MakeTimeIndexKey;
using kv::race::TimeAnalysis;
using kv::testsupport::FixtureTree;

class TimeFiles : public ::testing::Test {
protected:
    void writeData(const std::string &relative, const std::vector<std::string> &lines)
    {
        FixtureTree::WriteLines(tree.folders().dataFolder / relative, lines);
    }
    void writeProgram(const std::string &relative, const std::vector<std::string> &lines)
    {
        FixtureTree::WriteLines(tree.folders().programFolder / relative, lines);
    }

    // The order matters: members are built as declared and destroyed in reverse, so the folders
    // and the cache exist before analysis is built from them and outlast it.
    FixtureTree tree;
    kv::records::RecordCache cache;
    TimeAnalysis analysis{tree.folders(), cache};
};

// Sapporo turf 1200 m (standard 56.666), 1:08.0: 680 / 12 per 100 m.
constexpr double kRun = 680.0 / 12;

TEST_F(TimeFiles, TrackVariantOfTheDayCourseAndSurface)
{
    // An entry is eleven characters: surface, month and day, racecourse, four-digit variant, as in
    // T 0726 01 0950. The second line offers 9999 for the same search, so the 950 below shows that
    // the first line's entry wins.
    writeData("Time/T2010.dat", {"T0725011000D0725010900T0726010950D0726010820", "T0726019999"});
    const std::string turf = MakeTimeIndexKey("2010072601", 1200, 17, 1, "1080", "000", 1, 1);
    EXPECT_EQ(analysis.ReadTrackVariant(2010, "T072601"), 950);
    EXPECT_NEAR(analysis.FlatTimeIndex(turf), 100 - (kRun + 0.9 - 56.666f) * 10, 1e-3);
    // Dirt reads the dirt entry: 820 x 1.08.
    const std::string dirt = MakeTimeIndexKey("2010072601", 1700, 24, 1, "1424", "000", 1, 1);
    // 820 x 1.08 = 885.6 corrects by (860 - 885.6) x 0.01 = -0.256, which gives about 97.4. The
    // turf entry's 950 would give about 91.
    EXPECT_NEAR(analysis.FlatTimeIndex(dirt), 100 - (1024.0 / 17 - (860 - 820 * 1.08) * 0.01 - 60.235f) * 10, 1e-3);
    // No entry for the day, or no file for the year: the neutral 1000.
    const std::string otherDay = MakeTimeIndexKey("2010080101", 1200, 17, 1, "1080", "000", 1, 1);
    EXPECT_NEAR(analysis.FlatTimeIndex(otherDay), 100 - (kRun + 1.4 - 56.666f) * 10, 1e-3);
    const std::string otherYear = MakeTimeIndexKey("2011072601", 1200, 17, 1, "1080", "000", 1, 1);
    EXPECT_NEAR(analysis.FlatTimeIndex(otherYear), 100 - (kRun + 1.4 - 56.666f) * 10, 1e-3);
    // The reader reports a missing file as 0; the neutral 1000 comes in only when the index is
    // computed.
    EXPECT_EQ(analysis.ReadTrackVariant(2011, "T072601"), 0);
}

TEST_F(TimeFiles, JumpRunsSearchDirtOnlyOnTheTurfToDirtCourse)
{
    // The two surfaces differ enough to show which entry was read. For the turf-to-dirt run 870 x
    // 1.04 = 904.8 corrects by -0.448 and gives about 95.4, while the turf entry's 980 would give
    // about 87.9.
    writeData("Time/T2010.dat", {"T0502050980D0502050870"});
    const std::string turfToDirt = MakeTimeIndexKey("2010050205", 3000, 52, 1, "3164", "000", 1, 1);
    EXPECT_NEAR(analysis.JumpTimeIndex(turfToDirt),
                100 - (1964.0 / 300 * 10 - (860 - 870 * 1.04) * 0.01 - 65.452f) * 10, 1e-3);
    const std::string turf = MakeTimeIndexKey("2010050205", 3300, 54, 1, "3330", "000", 1, 1);
    EXPECT_NEAR(analysis.JumpTimeIndex(turf), 100 - (2130.0 / 330 * 10 - (860 - 980) * 0.01 - 65.475f) * 10, 1e-3);
    EXPECT_EQ(analysis.FlatTimeIndex(turf), -1.0f);
    EXPECT_EQ(analysis.JumpTimeIndex(MakeTimeIndexKey("2010050205", 1200, 17, 1, "1080", "000", 1, 1)), -1.0f);
}

// A past run at Sapporo: turf 1800 m (59.166), 1:46.5, two-year-olds, 34.5 last 3 furlongs.
kv::records::JV_KRS SapporoRun()
{
    // Meets every condition of the pace correction when paired with the record "8345350", so a
    // test can break one condition at a time and put any change in the result down to it.
    kv::records::JV_KRS krs;
    krs.Valid = true;
    krs.raceKey = "2010072601020305";
    krs.distance = 1800;
    krs.trackCode = 17;
    krs.going = 1;
    krs.timeText = "1465";
    krs.timeDiffText = "-002";
    krs.arrivalOrder = 1;
    krs.finalPlace = 1;
    krs.lastThreeF = 345;
    krs.lastThreeFText = "345";
    krs.raceTypeCode = 11;
    krs.condition = 703;
    krs.paceClass = 8;
    return krs;
}

TEST_F(TimeFiles, SetRunTimeIndexBuildsTheKeyFromTheRun)
{
    // No variant file is written in this test, so the neutral correction of 1.4 applies. The index
    // is cut, not rounded, to a whole number.
    const int base = static_cast<int>(100 - (1065.0 / 18 + 1.4 - 59.166f) * 10);  // 85.99 -> 85
    kv::records::JV_KRS krs = SapporoRun();
    krs.paceClass = -1;
    analysis.SetRunTimeIndex("", krs);
    EXPECT_EQ(krs.timeIndex, base);
    EXPECT_EQ(krs.indexCorrection, 0);

    // Beaten 10.5 s: the difference's three digits count.
    krs.timeDiffText = "+105";
    krs.arrivalOrder = 12;
    krs.finalPlace = 12;
    analysis.SetRunTimeIndex("", krs);
    // 10 off for being 1.5 s or more behind, then the arrival order 12 as well because the horse
    // was tenth or worse: 85.99 - 22 = 63.99, stored as 63.
    EXPECT_EQ(krs.timeIndex, static_cast<int>(100 - (1065.0 / 18 + 1.4 - 59.166f) * 10 - 10 - 12));

    // No difference known ("9999" reads as blanks).
    krs.timeDiffText = "    ";
    // Arrival order and place are still 12, so the return to the base shows that neither costs
    // anything without a known difference.
    analysis.SetRunTimeIndex("", krs);
    EXPECT_EQ(krs.timeIndex, base);

    // A jump run goes to the jump index.
    kv::records::JV_KRS jump = SapporoRun();
    jump.raceKey = "2010041203010108";
    jump.distance = 2750;
    jump.trackCode = 54;
    jump.timeText = "3000";
    analysis.SetRunTimeIndex("", jump);
    EXPECT_EQ(jump.timeIndex, static_cast<int>(100 - (1800.0 / 275 * 10 + 1.4 - 64.1f) * 10));

    // Nothing to rate.
    kv::records::JV_KRS unrated = SapporoRun();
    // There is no standard for 1100 m. The pace record would otherwise earn the point, so this
    // also shows that an unrated run stays at -1 and is not corrected to 0.
    unrated.distance = 1100;
    analysis.SetRunTimeIndex("8345350", unrated);
    EXPECT_EQ(unrated.timeIndex, -1);
    EXPECT_EQ(unrated.indexCorrection, 0);
}

TEST_F(TimeFiles, PaceCorrectionBranches)
{
    kv::records::JV_KRS plain = SapporoRun();
    plain.paceClass = -1;
    analysis.SetRunTimeIndex("", plain);
    const int base = plain.timeIndex;

    struct Case {
        const char *what;
        void (*change)(kv::records::JV_KRS &);
        const char *pace;
        int point;
    };
    // A pace record is the class digit, the race's best last 3 furlongs and the second best, in
    // tenths: 8, 34.5, 35.0. The run gains its point only if its own 34.5 equals the best and the
    // second is slower. The class is taken from the run's paceClass, not from the record: with -1
    // there, the leading 8 earns nothing.
    const Case cases[] = {
        {"slow pace, best and faster than the second", [](kv::records::JV_KRS &) {}, "8345350", 1},
        {"slow pace, the second equally fast", [](kv::records::JV_KRS &) {}, "8345345", 0},
        {"not the race's best", [](kv::records::JV_KRS &) {}, "8344350", 0},
        {"no second best", [](kv::records::JV_KRS &) {}, "8345   ", 0},
        {"no pace record", [](kv::records::JV_KRS &) {}, "", 0},
        {"pace class not known", [](kv::records::JV_KRS &k) { k.paceClass = -1; }, "8345350", 0},
        {"36.0 on turf is too slow", [](kv::records::JV_KRS &k) { k.lastThreeF = 360; }, "8360370", 0},
        {"older horses", [](kv::records::JV_KRS &k) { k.raceTypeCode = 13; }, "8345350", 0},
        {"class 7 needs the newcomer rule", [](kv::records::JV_KRS &k) { k.paceClass = 7; }, "7345355", 0},
        {"newcomer at 1800 m", [](kv::records::JV_KRS &k) { k.paceClass = 7; k.condition = 701; }, "7345355", 0},
    };
    for (const Case &c : cases) {
        kv::records::JV_KRS krs = SapporoRun();
        c.change(krs);
        analysis.SetRunTimeIndex(c.pace, krs);
        EXPECT_EQ(krs.indexCorrection, c.point) << c.what;
        EXPECT_EQ(krs.timeIndex, base + c.point) << c.what;
    }

    // Newcomers on turf up to 1600 m after a pace of class 5 or slower: a second clear of the next.
    auto newcomer = [] {
        kv::records::JV_KRS krs = SapporoRun();
        krs.raceKey = "2010072601020301";
        krs.distance = 1200;
        krs.timeText = "1080";
        krs.condition = 701;
        krs.paceClass = 5;
        return krs;
    };
    kv::records::JV_KRS plainNewcomer = newcomer();
    plainNewcomer.paceClass = -1;
    analysis.SetRunTimeIndex("", plainNewcomer);
    kv::records::JV_KRS k = newcomer();
    // 35.5 - 34.5 is exactly ten tenths, the least lead that counts; the next record, with 35.4,
    // is one tenth short.
    analysis.SetRunTimeIndex("5345355", k);
    EXPECT_EQ(k.indexCorrection, 1);
    EXPECT_EQ(k.timeIndex, plainNewcomer.timeIndex + 1);
    k = newcomer();
    analysis.SetRunTimeIndex("5345354", k);
    EXPECT_EQ(k.indexCorrection, 0);
    k = newcomer();
    k.paceClass = 4;
    analysis.SetRunTimeIndex("4345355", k);
    EXPECT_EQ(k.indexCorrection, 0);

    // Dirt: class 8 only from 1600 m; 37.9 is still fast enough there.
    kv::records::JV_KRS dirt = SapporoRun();
    dirt.distance = 1700;
    dirt.trackCode = 24;
    dirt.timeText = "1424";
    dirt.lastThreeF = 379;
    // Only the numeric lastThreeF was changed; the text still says 345. The point is earned
    // because the number matches the record's 379.
    analysis.SetRunTimeIndex("8379385", dirt);
    EXPECT_EQ(dirt.indexCorrection, 1);
    kv::records::JV_KRS shortDirt = SapporoRun();
    shortDirt.raceKey = "2010080104010101";
    shortDirt.distance = 1200;
    shortDirt.trackCode = 23;
    shortDirt.timeText = "1098";
    analysis.SetRunTimeIndex("8345350", shortDirt);
    // Shows that the run was rated, so the zero correction below comes from the distance and not
    // from a failed index.
    EXPECT_NE(shortDirt.timeIndex, -1);
    EXPECT_EQ(shortDirt.indexCorrection, 0);
    // Niigata's straight course is never corrected.
    kv::records::JV_KRS straight = SapporoRun();
    straight.raceKey = "2010080104010101";
    straight.distance = 1000;
    straight.trackCode = 10;
    straight.timeText = "0533";
    analysis.SetRunTimeIndex("8345350", straight);
    EXPECT_NE(straight.timeIndex, -1);
    EXPECT_EQ(straight.indexCorrection, 0);

    // A second call does not add the point twice.
    kv::records::JV_KRS twice = SapporoRun();
    analysis.SetRunTimeIndex("8345350", twice);
    analysis.SetRunTimeIndex("8345350", twice);
    EXPECT_EQ(twice.timeIndex, base + 1);
}

TEST_F(TimeFiles, ReadRacePace)
{
    // One meeting's block is a 7-character head (star, month and day, racecourse) and twelve
    // 7-character records, 91 in all. Race 12 gets 12 % 9 = 3, then 342 and blanks, as in a race
    // with no second best.
    std::string block = "*072601";
    for (int r = 1; r <= 12; ++r)
        block += std::to_string(r % 9) + std::to_string(330 + r) + (r == 12 ? std::string("   ") : std::to_string(340 + r));
    writeData("Time/P2010.dat", {block, "ignored"});
    EXPECT_EQ(analysis.ReadRacePace("2010072601020301"), "1331341");
    EXPECT_EQ(analysis.ReadRacePace("2010072601020312"), "3342   ");
    EXPECT_EQ(analysis.ReadRacePace("2010072701020301"), "");
    EXPECT_EQ(analysis.ReadRacePace("2011072601020301"), "");  // no file for the year

    // Racecourses from 11 up are never looked up.
    writeData("Time/P2009.dat", {"*072611" + block.substr(7)});
    // The new cache starts its count at zero, and the file does hold a block for racecourse 11. An
    // empty answer with no file read therefore shows that the racecourse is refused before the
    // file is opened.
    kv::records::RecordCache fresh;
    TimeAnalysis counting(tree.folders(), fresh);
    EXPECT_EQ(counting.ReadRacePace("2009072611020301"), "");
    EXPECT_EQ(counting.ReadRacePace("20090726A5020301"), "");
    EXPECT_EQ(fresh.fileReads(), 0u);

    // An empty file counts as none.
    writeData("Time/P2008.dat", {});
    EXPECT_EQ(analysis.ReadRacePace("2008072601020301"), "");
}

kv::records::JV_RA LapRace(const char *course, int year, int month)
{
    kv::records::JV_RA race;
    race.Valid = true;
    race.courseCode = course;
    race.year = static_cast<std::uint16_t>(year);
    race.month = static_cast<std::uint8_t>(month);
    race.trackCode = 17;
    race.distance = 1600;
    race.raceTypeCode = 13;
    race.condition[4] = 10;  // level 2: group 12
    race.gradeCode = " ";
    race.raceSymbolCode = "000";
    return race;
}

TEST_F(TimeFiles, ReadStandardLapsChoosesTheFileAndTheKey)
{
    // The first line lists the keys and the rows below carry the laps in the same order, three
    // digits for each 200 m. Only the T16001200 row differs between files, so the laps returned
    // for that key tell which file was read.
    auto lapFile = [&](const char *name, const char *laps) {
        writeProgram(std::string("SysData/") + name,
                     {"T16001200*T16001210*T24001001*T24001000*",
                      std::string("T16001200*") + laps,
                      "T16001210*125111114117117116118124",
                      "T24001001*130118120121122123120119118117115116",
                      "T24001000*131119121122123124121120119118116117"});
    };
    lapFile("Lap09.dat", "124110113116116115117123");
    lapFile("Lap19.dat", "123109112115115114116122");
    lapFile("Lap07.dat", "126112115118118117119125");
    lapFile("Lap17.dat", "127113116119119118120126");
    lapFile("Lap05.dat", "125111114117117116118124");

    std::string laps;
    // Both sides of each change of file are tried: racecourse 09 moves from Lap09 to Lap19 with
    // December 2006, and 07 from Lap07 to Lap17 with January 2012.
    analysis.ReadStandardLaps(laps, LapRace("09", 2006, 11));
    EXPECT_EQ(laps, "124110113116116115117123");
    analysis.ReadStandardLaps(laps, LapRace("09", 2006, 12));
    EXPECT_EQ(laps, "123109112115115114116122");
    analysis.ReadStandardLaps(laps, LapRace("07", 2011, 12));
    EXPECT_EQ(laps, "126112115118118117119125");
    analysis.ReadStandardLaps(laps, LapRace("07", 2012, 1));
    EXPECT_EQ(laps, "127113116119119118120126");

    // The outer course's layout digit.
    kv::records::JV_RA outer = LapRace("05", 2015, 5);
    outer.trackCode = 18;
    analysis.ReadStandardLaps(laps, outer);
    EXPECT_EQ(laps, "125111114117117116118124");

    // The fillies' classic at Tokyo 2400 m has laps of its own; the Derby the plain key.
    kv::records::JV_RA oaks = LapRace("05", 2015, 5);
    // These fields lead to T24001001: 2400 m, group 10, layout 0 and a final 1. The derby below is
    // a copy with only the race symbol changed, so 020 alone turns that last digit from 0 to 1.
    oaks.distance = 2400;
    oaks.raceTypeCode = 12;
    oaks.condition[4] = 999;
    oaks.gradeCode = "A";
    oaks.raceSymbolCode = "020";
    analysis.ReadStandardLaps(laps, oaks);
    EXPECT_EQ(laps, "130118120121122123120119118117115116");
    kv::records::JV_RA derby = oaks;
    derby.raceSymbolCode = "000";
    analysis.ReadStandardLaps(laps, derby);
    EXPECT_EQ(laps, "131119121122123124121120119118116117");
}

TEST_F(TimeFiles, ReadStandardLapsRefusals)
{
    writeProgram("SysData/Lap05.dat", {"T16001200*", "T16001200*125111114117117116118124"});
    struct Case {
        const char *what;
        void (*change)(kv::records::JV_RA &);
        const char *result;
    };
    // Refusals come in two kinds: jump races and races without a condition leave the caller's
    // string as it was, the others empty it. The last row changes nothing and finds its laps, so
    // each refusal above is due to its own change.
    const Case cases[] = {
        {"jump track: untouched", [](kv::records::JV_RA &r) { r.trackCode = 54; }, "kept"},
        {"jump race type: untouched", [](kv::records::JV_RA &r) { r.raceTypeCode = 18; }, "kept"},
        {"no condition: untouched", [](kv::records::JV_RA &r) { r.condition[4] = 0; }, "kept"},
        {"before 2000", [](kv::records::JV_RA &r) { r.year = 1999; }, ""},
        {"not a central racecourse", [](kv::records::JV_RA &r) { r.courseCode = "11"; }, ""},
        {"no lap file", [](kv::records::JV_RA &r) { r.courseCode = "06"; }, ""},
        {"key not in the index", [](kv::records::JV_RA &r) { r.distance = 1800; }, ""},
        {"two-year-old race without a group", [](kv::records::JV_RA &r) { r.raceTypeCode = 11; r.condition[4] = 702; }, ""},
        {"the race itself", [](kv::records::JV_RA &) {}, "125111114117117116118124"},
    };
    for (const Case &c : cases) {
        kv::records::JV_RA race = LapRace("05", 2015, 5);
        c.change(race);
        std::string laps = "kept";
        analysis.ReadStandardLaps(laps, race);
        EXPECT_EQ(laps, c.result) << c.what;
    }
}

} // namespace
