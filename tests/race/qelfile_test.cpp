#include "race/qelfile.h"

#include <gtest/gtest.h>

#include "platform/text/cp932.h"
#include "records/jv_ra.h"
#include "records/jv_se.h"
#include "records/textutil.h"

namespace {

using kv::race::QelClassDigit;
using kv::text::sj;

TEST(QelCreatorLine, NamesKelvaroAndItsVersion)
{
    EXPECT_EQ(kv::race::QelCreatorLine("2.33a"), sj("ケルバ　　　　　　　Ver2.33a"));
}

TEST(QelClassDigit, TheDerbyThenTheGrade)
{
    struct Case {
        const char *title;
        const char *grade;
        char digit;
    };
    const Case cases[] = {
        {"第８８回東京優駿(G1)", "A", '0'},  // the Derby before its grade
        {"第８８回東京優駿", "C", '0'},
        {"第８１回桜花賞(G1)", "A", '5'},
        {"第８２回優駿牝馬(G1)", "A", '5'},
        {"第８１回皐月賞(G1)", "A", '5'},
        {"第８２回菊花賞(G1)", "A", '5'},
        {"第７１回安田記念(G1)", "A", '2'},
        {"第６９回毎日王冠(G2)", "B", '3'},
        {"第５８回京成杯(G3)", "C", '4'},
        {"障害オープン", "E", '1'},
        {"３歳以上１勝クラス", " ", '0'},
        {"リステッド", "L", '0'},
        {"", "", '0'},
        {"第８１回桜花賞(G1)", "B", '3'},  // a classic name decides only among grade A races
    };
    for (const Case &c : cases) {
        std::string line = "2021053005020811" + sj(c.title);
        EXPECT_EQ(QelClassDigit(line, c.grade), c.digit) << c.title;
    }
}

TEST(QelClassDigit, IgnoresMatchesAcrossCharacters)
{
    // The bytes of 桜花賞 preceded by a lone lead byte would be the trail byte of that character:
    // a byte search that accepts such a match would call any grade A race a classic.
    std::string line = "\x88" + sj("桜花賞");
    EXPECT_EQ(QelClassDigit(line, "A"), '2');
}

TEST(QelPaths, QelBesideKelvaroAndTheFileInTheExTempFolder)
{
    kv::records::Folders folders;
    folders.programFolder = "/opt/kelvaro";
    folders.exTempFolder = "/home/u/.local/share/Kelvaro/KelvaroEX/Tmp";
    EXPECT_EQ(kv::race::QelProgramPath(folders), std::filesystem::path("/opt/kelvaro/Qel"));
    EXPECT_EQ(kv::race::QelFilePath(folders),
              std::filesystem::path("/home/u/.local/share/Kelvaro/KelvaroEX/Tmp/qel.dat"));
}

kv::records::JV_RA Race(const std::string &name)
{
    kv::records::JV_RA race;
    race.Valid = true;
    race.raceKey = "2021052305020811";
    race.raceDate = 20210523;
    race.raceName[0] = name + std::string(60 - name.size(), ' ');
    race.gradeCode = " ";
    race.raceSymbolCode = "000";
    race.weightRuleCode = 2;
    race.distance = 1000;
    race.trackCode = 24;
    race.runnerCount = 9;
    race.turfGoing = 1;
    race.dirtGoing = 3;
    race.weatherCode = 2;
    return race;
}

TEST(QelRaceLine, CutsALongTitleBeforeADoubleByteCharacter)
{
    // 41 bytes: a half-width letter and twenty full-width ones. Byte 40 is the first byte of the
    // last character: the title is cut before it and a blank fills its byte.
    std::string name = "A" + sj("アイウエオカキクケコサシスセソタチツテト");
    kv::records::JV_RA race = Race(name);
    std::string line = kv::race::QelReplayRaceLine(race);
    ASSERT_EQ(line.size(), kv::race::kQelRaceLineLength);
    EXPECT_EQ(line.substr(16, 40), name.substr(0, 39) + " ");
    // Dirt: the dirt going; the distance right-aligned; laps as held (blank here).
    EXPECT_EQ(line.substr(56, 11), "2100024093" "2");
    EXPECT_EQ(line.substr(67, 75), std::string(75, ' '));
    EXPECT_EQ(line.substr(142), "00");

    race.trackCode = 22;
    EXPECT_EQ(kv::race::QelReplayRaceLine(race).substr(65, 1), "1");  // turf going up to 22
}

TEST(QelRaceLine, SimulationLayout)
{
    kv::records::JV_RA race = Race(sj("東京優駿"));
    race.gradeCode = "A";
    race.gradedRaceCount = 88;
    race.distance = 2400;
    race.trackCode = 11;
    std::string line = kv::race::QelSimulationRaceLine(race, 16);
    ASSERT_EQ(line.size(), kv::race::kQelRaceLineLength);
    EXPECT_EQ(line.substr(16, 40), kv::records::PadText(false, 40, sj("第88回東京優駿(G1)")));
    EXPECT_EQ(line.substr(56, 11), "22400111611");
    EXPECT_EQ(line.substr(67, 75), std::string(75, ' '));
    EXPECT_EQ(line.substr(142), "01");  // the Derby's class digit, simulation mode
}

kv::records::JV_SE Runner()
{
    kv::records::JV_SE se;
    se.Valid = true;
    se.horseNumber = 7;
    se.bracket = 4;
    se.horseId = "2018104567";
    se.horseName = sj("エフフォーリア") + std::string(22, ' ');
    se.sexCode = 1;
    se.weightCarried = "570";
    se.blinkers = true;
    se.jockeyShortName = sj("横山武史");
    se.apprenticeCode = 0;
    se.coatColourCode = 3;
    se.horseMarkCode = 0;
    return se;
}

TEST(QelRunnerLine, SimulationLayout)
{
    kv::records::JV_SE se = Runner();
    kv::race::QelSimulationRunner r{se, true, {10, 20, 5, 15, 0, 30}, 1, "030201030201", ""};
    std::string line = kv::race::QelSimulationRunnerLine(r, 2021);
    ASSERT_EQ(line.size(), kv::race::kQelSimulationRunnerLength);
    EXPECT_EQ(line.substr(0, 35), "074" + kv::records::PadText(false, 18, sj("エフフォーリア")) + "15701" +
                                      sj("横山武史") + "0");
    EXPECT_EQ(line.substr(35), "1102005150030010303000302010302010000");
    r.scratched = false;
    r.winOddsText = "0017";
    EXPECT_EQ(kv::race::QelSimulationRunnerLine(r, 2021).substr(35, 1), "0");
    EXPECT_EQ(kv::race::QelSimulationRunnerLine(r, 2021).substr(68), "0017");
}

TEST(QelRunnerLine, ReplayLayoutKeepsItsLengthWhateverTheRecordHolds)
{
    kv::records::JV_SE se = Runner();
    se.horseName = "";  // fields shorter than their width are padded
    se.timeText = "";
    se.lastThreeF = 345;
    se.silksText = "";
    auto line = kv::race::QelReplayRunnerLine(se, 2021);
    ASSERT_TRUE(line.has_value());
    EXPECT_EQ(line->size(), kv::race::kQelReplayRunnerLength);
    EXPECT_EQ(line->substr(64, 8), "0303000,");
    EXPECT_EQ(line->substr(72), std::string(12, ' '));
    se.lastThreeF = 0;
    EXPECT_FALSE(kv::race::QelReplayRunnerLine(se, 2021).has_value());
    se.abnormalCode = 6;  // remounted or the like: written without its last 3F
    line = kv::race::QelReplayRunnerLine(se, 2021);
    ASSERT_TRUE(line.has_value());
    EXPECT_EQ(line->substr(35, 12), "600000000000");
}

} // namespace
