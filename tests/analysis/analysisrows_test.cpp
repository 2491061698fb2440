/*
 * Checks the text cells of the trainer and jockey run grids and the links read back out of such
 * cells. Records are filled by hand, or parsed from blank lines with named fields overwritten,
 * then passed to the row builders. Expected cells are compared byte for byte in CP932, where a
 * full-width character takes two bytes. Many cells carry a key behind their shown text, so
 * builders and link functions must agree on the byte where it starts. Where a run can be read from
 * lines or from records, both paths must give equal results.
 */
#include "analysis/analysisrows.h"

#include <initializer_list>
#include <tuple>
#include <utility>

#include <gtest/gtest.h>

#include "platform/text/cp932.h"
#include "records/jv_hr.h"
#include "records/linefield.h"
#include "records/recordfields.h"

namespace kv::analysis {
namespace {

using text::sj;

// The race key and jockey name stay fixed, so every cell built from this record ends in the same
// bytes and a case only has to spell out its beginning. The casts narrow plain ints to the
// record's field sizes.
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
    // Bytes of a cell: days (3), surface letter, distance in hundreds (2), class (2), result (2).
    // Track 10, 1600 m, condition 5, first place, 14 days give " 14", "T", "16", " 5", "１". 1000
    // days are held at 999 to keep the width. A grade wins over the condition, and a nonzero
    // abnormal code wins over the place: place 5 with code 5 shows 失.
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
        // The name is padded to 8 bytes (two characters take 4, then 4 blanks), so the race key
        // starts at byte 18 of the cell. The link test below places its previous-run key at that
        // same byte.
        EXPECT_EQ(cell.substr(10), sj("騎手") + "    2023120105010101");
    }
    // No previous run gives an empty string, not a padded blank cell; the number of days is then
    // of no interest.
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
    // Three full-width blanks count as no short name, so cell 4 falls back to the age text for
    // race type 12, padded to the 6 bytes of a three-character name.
    run.shortName3 = sj("　　　");
    run.raceTypeCode = 12;
    run.jockeyCode = "00666";
    const GridRow scratched = TrainerRunRow(horse, run, {});
    // The name fills 20 bytes: four characters take 8 and 12 blanks follow, so the horse id starts
    // at byte 20.
    EXPECT_EQ(scratched[0], sj("アルファ") + std::string(12, ' ') + "2020100001");
    // Age 3 is the race year 2023 less the 2020 that opens the horse id. Trainer rows put the sex
    // first, jockey rows the age first, as ride[1] shows further down.
    EXPECT_EQ(scratched[1], sj("牝") + " 3");
    EXPECT_EQ(scratched[4], sj("３歳") + "  ");
    EXPECT_EQ(scratched[6], sj("芝") + "1600");
    EXPECT_EQ(scratched[7], " ");
    EXPECT_EQ(scratched[8], sj("消"));
    EXPECT_EQ(scratched[9], sj("騎手") + "    00666");
    EXPECT_EQ(scratched[10], "");

    // Reusing the same record checks that code 4, unlike a horse that never ran, shows its
    // popularity beside the 止 mark.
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
    // The owner name is cut to 8 bytes, four of its seven characters, and the code follows with no
    // gap. A longer cut would push the code away from its fixed byte.
    EXPECT_EQ(ride[10], sj("ケルバフ") + "000123");
}

// A line of the kind's length with the named fields written at their places (texts padded).
std::string LineWith(const records::RecordLayout &layout, std::initializer_list<std::pair<const char *, std::string>> fields,
                     std::size_t index = 0)
{
    std::string line(layout.length(), ' ');
    for (const auto &[name, text] : fields) {
        // Layout positions count from 1, hence pos - 1. Padding and then cutting the text to the
        // field's width keeps the line length, so no later field moves. The cut counts bytes, so a
        // long double-byte text could be split inside a character.
        const records::LineField f = records::LayoutField(layout, name, index);
        line.replace(f.pos - 1, f.width, (text + std::string(f.width, ' ')).substr(0, f.width));
    }
    return line;
}

// A listed run read straight from its lines gives the row, tallies and payouts of its parsed
// records: a damaged runner line and a race condition of the 500s included.
TEST(AnalysisRows, JockeyRunFromLinesAsFromRecords)
{
    const std::string race = LineWith(records::RaLayout(), {{"raceKey", "2023120105010101"}, {"year", "2023"},
        {"courseCode", "05"}, {"shortName3", sj("ケルバ")}, {"gradeCode", "A"}, {"raceTypeCode", "13"},
        {"distance", "1400"}, {"trackCode", "24"}});
    // Only the condition at index 4 differs from the first race line. The text must be exactly as
    // wide as the field, because a replace with another length would shift everything behind it.
    std::string youngest = race;
    const records::LineField condition = records::LayoutField(records::RaLayout(), "condition", 4);
    youngest.replace(condition.pos - 1, condition.width, "512");
    const std::string runner = LineWith(records::SeLayout(), {{"raceKey", "2023120105010101"}, {"horseId", "2020100001"},
        {"horseName", sj("アルファ")}, {"sexCode", "2"}, {"horseNumber", "07"}, {"finalPlace", "03"}, {"popularity", "02"},
        {"abnormalCode", "0"}, {"trainerCode", "01001"}, {"trainerShortName", sj("調教")}, {"ownerCode", "000123"},
        {"ownerName", sj("ケルバファーム")}});
    const std::string noTrainer = LineWith(records::SeLayout(), {{"raceKey", "2023120105010101"}, {"horseNumber", "15"},
        {"abnormalCode", "4"}, {"trainerCode", "00000"}});
    // Two race lines with three runner lines make six pairs. Dropping the first byte of the runner
    // line moves each field one place to the left and leaves the line a byte short; both ways of
    // reading must agree on that as well.
    for (const std::string &raceLine : {race, youngest})
        for (const std::string &runnerLine : {runner, noTrainer, runner.substr(1)}) {
            const records::JV_SE se(runnerLine, true);
            const records::JV_RA ra(raceLine, true);
            const JockeyRun run = JockeyRunOfLines(runnerLine, raceLine);
            EXPECT_EQ(JockeyRunRow(run), JockeyRunRow(se, ra));
            const JockeyRunTally a = JockeyRunTallyOf(run, {120, 340});
            // No payout record goes in here while the other tally is handed 120 and 340, so the
            // payouts stay out of the tied comparison and are checked on their own.
            const JockeyRunTally b = JockeyRunTallyOf(se, ra, nullptr);
            EXPECT_EQ(std::tie(a.finishIndex, a.trackCode, a.distance, a.popularity, a.conditionCode, a.gradeCode,
                               a.courseCode, a.trainerKey, a.ownerKey),
                      std::tie(b.finishIndex, b.trackCode, b.distance, b.popularity, b.conditionCode, b.gradeCode,
                               b.courseCode, b.trainerKey, b.ownerKey));
            EXPECT_EQ(a.pay.win, 120);
        }

    // The win entries 3 and 7 and the place entries 7, 3, 1: each horse's own entry read.
    std::string payouts(records::HrLayout().length(), ' ');
    // The entry index runs through one flat list of payouts, with win entries from 0 and place
    // entries from 3. Both texts must have the full field width, so amounts are given as 9
    // characters with leading blanks.
    auto put = [&](std::size_t entry, const char *horse, const char *amount) {
        const records::LineField h = records::LayoutField(records::HrLayout(), "payout.combination[0]", entry);
        const records::LineField a = records::LayoutField(records::HrLayout(), "payout.amount", entry);
        payouts.replace(h.pos - 1, h.width, horse);
        payouts.replace(a.pos - 1, a.width, amount);
    };
    put(0, "03", "      230");
    put(1, "07", "     1100");
    put(3, "07", "      340");
    put(4, "03", "      120");
    put(5, "01", "      180");
    const records::JV_HR hr(payouts, true);
    for (const std::string &line : {payouts, payouts.substr(1)})
        for (int horse = -1; horse <= 18; ++horse) {
            const records::JV_HR parsed(line, true);
            const RunPayouts a = PayoutsOfLine(line, horse), b = PayoutsOf(&parsed, horse);
            EXPECT_EQ(std::pair(a.win, a.place), std::pair(b.win, b.place)) << horse;
        }
    EXPECT_EQ(PayoutsOfLine(payouts, 7).win, 1100);
    EXPECT_EQ(PayoutsOfLine(payouts, 7).place, 340);
    // Horse 1 has a place entry only, so its win payout is 0 and not the amount of some other
    // entry.
    EXPECT_EQ(PayoutsOfLine(payouts, 1).win, 0);
}

TEST(AnalysisRows, LinksOfCells)
{
    GridRow run(kTrainerRunColumns);
    run[0] = std::string(20, ' ') + "2020100001";
    // Ten bytes of date, its day padded with a blank, stand before the 16-digit race key.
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
        // The jockey grid has its own column count, so the row is brought to that size first.
        // Column 9 then opens a CH record, where the trainer grid opens KS from the same cell.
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
    // Column 3 was left empty, so the link falls back on the horse id held in column 0.
    EXPECT_EQ(HorseGridLink(horse, 3).key, "2020100001");
}

TEST(AnalysisRows, HeaderTexts)
{
    // A full-width blank inside the name becomes two plain blanks, and trailing ones are dropped.
    EXPECT_EQ(AnalysisCaption(AnalysisSubject::Jockey, sj("騎手　一郎　　")), sj("騎手成績分析：騎手  一郎"));
    EXPECT_EQ(NamePanelText(AnalysisSubject::Trainer, 1, "", sj("調教　師")), sj("美浦 調教  師"));
    EXPECT_EQ(NamePanelText(AnalysisSubject::Trainer, 0, sj("香港"), sj("調教師")), sj("香港 調教師"));
    // 17 bytes: a cut through a double-byte character falls before it.
    EXPECT_EQ(NamePanelText(AnalysisSubject::Trainer, 0, "ABC", sj("ながいながい名前")), "ABC " + sj("ながいながい") + " ");
}

} // namespace
} // namespace kv::analysis
