#include "analysis/analysisrows.h"

#include <gtest/gtest.h>

#include "platform/text/cp932.h"

namespace kv::analysis {
namespace {

using text::sj;

records::JV_KRS PastRun(int track, int distance, const char *grade, int condition, int place, int abnormal)
{
    records::JV_KRS r;
    r.Valid = true;
    r.raceKey = "2023120105010101";
    r.trackCode = static_cast<std::uint8_t>(track);
    r.distance = static_cast<std::uint16_t>(distance);
    r.gradeCode = grade;
    r.condition = static_cast<std::uint16_t>(condition);
    r.finalPlace = static_cast<std::uint8_t>(place);
    r.abnormalCode = static_cast<std::uint8_t>(abnormal);
    r.jockeyShortName = sj("騎手");
    return r;
}

TEST(AnalysisRows, PreviousRunCells)
{
    struct Case {
        int track, distance;
        const char *grade;
        int condition, place, abnormal, days;
        std::string shown;  // the first 10 bytes
    };
    const Case cases[] = {
        {10, 1600, " ", 5, 1, 0, 14, " 14T16 5" + sj("１")},
        {24, 1000, " ", 0, 12, 0, 89, " 89D10  12"},
        {51, 3000, "F", 999, 3, 0, 1000, "999J30G1" + sj("３")},
        {10, 2000, "B", 999, 0, 4, 90, " 90T20G2" + sj("止")},
        {10, 2000, " ", 703, 5, 5, 7, "  7T20" + sj("未") + sj("失")},
        {10, 2000, " ", 999, 0, 2, 7, "  7T20OP" + sj("除")},
    };
    for (const Case &c : cases) {
        const records::JV_KRS run = PastRun(c.track, c.distance, c.grade, c.condition, c.place, c.abnormal);
        const std::string cell = PreviousRunCell(&run, c.days);
        EXPECT_EQ(cell.substr(0, 10), c.shown) << c.days;
        EXPECT_EQ(cell.substr(10), sj("騎手") + "    2023120105010101");
    }
    EXPECT_EQ(PreviousRunCell(nullptr, 0), "");
}

TEST(AnalysisRows, RunRowsPlacesAndAgeSexOrder)
{
    records::JV_UM horse;
    horse.horseId = "2020100001";
    horse.horseName = sj("アルファ");
    horse.sexCode = 2;
    records::JV_KRS run = PastRun(10, 1600, " ", 5, 0, 1);
    run.year = 2023;
    run.courseCode = "05";
    run.shortName3 = sj("　　　");
    run.raceTypeCode = 12;
    run.jockeyCode = "00666";
    const GridRow scratched = TrainerRunRow(horse, run, {});
    EXPECT_EQ(scratched[0], sj("アルファ") + std::string(12, ' ') + "2020100001");
    EXPECT_EQ(scratched[1], sj("牝") + " 3");
    EXPECT_EQ(scratched[4], sj("３歳") + "  ");
    EXPECT_EQ(scratched[6], sj("芝") + "1600");
    EXPECT_EQ(scratched[7], " ");
    EXPECT_EQ(scratched[8], sj("消"));
    EXPECT_EQ(scratched[9], sj("騎手") + "    00666");
    EXPECT_EQ(scratched[10], "");

    run.abnormalCode = 4;
    run.popularity = 7;
    EXPECT_EQ(TrainerRunRow(horse, run, {})[8], sj("止"));
    EXPECT_EQ(TrainerRunRow(horse, run, {})[7], " 7");

    records::JV_SE runner;
    runner.horseId = "2020100001";
    runner.horseName = sj("アルファ");
    runner.sexCode = 1;
    runner.finalPlace = 3;
    runner.popularity = 2;
    runner.trainerCode = "01001";
    runner.trainerShortName = sj("調教");
    runner.ownerCode = "000123";
    runner.ownerName = sj("ケルバファーム");
    records::JV_RA race;
    race.raceKey = "2023120105010101";
    race.year = 2023;
    race.courseCode = "05";
    race.shortName3 = sj("ケルバ");
    race.trackCode = 24;
    race.distance = 1400;
    race.condition[4] = 999;
    race.gradeCode = "A";
    const GridRow ride = JockeyRunRow(runner, race);
    EXPECT_EQ(ride[1], " 3" + sj("牡"));
    EXPECT_EQ(ride[5], sj("ＧⅠ"));
    EXPECT_EQ(ride[8], " 3");
    EXPECT_EQ(ride[9], sj("調教") + "    01001");
    EXPECT_EQ(ride[10], sj("ケルバフ") + "000123");
}

TEST(AnalysisRows, LinksOfCells)
{
    GridRow run(kTrainerRunColumns);
    run[0] = std::string(20, ' ') + "2020100001";
    run[2] = "2023/12/ 12023120105010101";
    run[9] = "KISHU   00666";
    run[10] = std::string(18, ' ') + "2023110105010101";
    struct Case {
        AnalysisSubject subject;
        int col;
        const char *kind;
        const char *key;
    };
    const Case cases[] = {
        {AnalysisSubject::Trainer, 0, "UM", "2020100001"}, {AnalysisSubject::Trainer, 5, "RA", "2023120105010101"},
        {AnalysisSubject::Trainer, 9, "KS", "00666"},      {AnalysisSubject::Trainer, 10, "RA", "2023110105010101"},
        {AnalysisSubject::Jockey, 9, "CH", "00666"},
    };
    for (const Case &c : cases) {
        GridRow row = run;
        if (c.subject == AnalysisSubject::Jockey)
            row.resize(kJockeyRunColumns);
        const CellLink link = RunGridLink(c.subject, row, c.col);
        EXPECT_EQ(link.kind, c.kind) << c.col;
        EXPECT_EQ(link.key, c.key) << c.col;
    }
    EXPECT_EQ(RunGridLink(AnalysisSubject::Trainer, run, 1).horseStatsDate, "20231201");
    EXPECT_EQ(RunGridLink(AnalysisSubject::Trainer, run, 3).markHorseId, "2020100001");
    // A missing previous run opens nothing: the no-race message instead.
    const CellLink none = RunGridLink(AnalysisSubject::Trainer, run, 11);
    EXPECT_TRUE(none.noData);
    EXPECT_TRUE(none.kind.empty());

    GridRow horse(kHorseColumns);
    horse[0] = std::string(20, ' ') + "2020100001";
    horse[8] = std::string(18, ' ') + "1111111111";
    horse[10] = std::string(18, ' ') + "000123";
    EXPECT_EQ(HorseGridLink(horse, 8).key, "11111111111");
    EXPECT_EQ(HorseGridLink(horse, 10).kind, "BN");
    EXPECT_EQ(HorseGridLink(horse, 10).key, "000123");
    EXPECT_EQ(HorseGridLink(horse, 3).key, "2020100001");
}

TEST(AnalysisRows, HeaderTexts)
{
    EXPECT_EQ(AnalysisCaption(AnalysisSubject::Jockey, sj("騎手　一郎　　")), sj("騎手成績分析：騎手  一郎"));
    EXPECT_EQ(NamePanelText(AnalysisSubject::Trainer, 1, "", sj("調教　師")), sj("美浦 調教  師"));
    EXPECT_EQ(NamePanelText(AnalysisSubject::Trainer, 0, sj("香港"), sj("調教師")), sj("香港 調教師"));
    // 17 bytes: a cut through a double-byte character falls before it.
    EXPECT_EQ(NamePanelText(AnalysisSubject::Trainer, 0, "ABC", sj("ながいながい名前")), "ABC " + sj("ながいながい") + " ");
}

} // namespace
} // namespace kv::analysis
