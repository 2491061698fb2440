/*
 * Builds the grid rows of the trainer and jockey analyses as plain text and reads the keys back
 * out of that text when a cell is opened. The row builders pad the shown part to a fixed width and
 * append the key; HorseGridLink and RunGridLink cut the key out by position, counted from 1, and
 * ShownLength gives the width to display. Nothing else ties the three together, so a changed width
 * or column order has to be carried through all of them.
 */
#include "analysis/analysisrows.h"

#include <cstdio>

#include "platform/text/cp932.h"
#include "records/codetables.h"
#include "records/field.h"
#include "records/textutil.h"

namespace kv::analysis {

namespace {

using records::PadText;
using text::sj;

std::string Printf3(const char *format, int a)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, format, a);
    return buffer;
}

// The widths are minimums: 5, 12, 3 and 40 give " 5-12- 3- 40", while a count too long for its
// place widens the text.
std::string Counts(int first, int second, int third, int rest)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%2d-%2d-%2d-%3d", first, second, third, rest);
    return buffer;
}

// Finish counts of groups of the horse record added: 1st, 2nd, 3rd and the rest.
std::string GroupCounts(const records::JV_UM &h, std::initializer_list<int> groups)
{
    int c[4] = {};
    for (int g : groups) {
        const auto &f = h.finishCounts[static_cast<std::size_t>(g)];
        c[0] += f[0];
        c[1] += f[1];
        c[2] += f[2];
        c[3] += f[3] + f[4] + f[5];
    }
    return Counts(c[0], c[1], c[2], c[3]);
}

// Padding the name to 20 puts the id at position 21, where the link functions and RaceLink read
// ten characters.
std::string NameAndId(std::string_view name, std::string_view horseId)
{
    return PadText(false, 20, name) + std::string(horseId);
}

// The first four characters of a horse id are taken as the birth year, so ages here are plain
// differences of calendar years.
int BirthYear(std::string_view horseId)
{
    return records::TextToIntDef(records::FieldView(horseId, 1, 4));
}

// The whole race key follows the date, beginning at position 11. RunGridLink reads 16 characters
// there for the race and the first 8 of them for the date.
std::string DateCell(std::string_view raceKey)
{
    return records::FormatDateKey(raceKey.substr(0, std::min<std::size_t>(8, raceKey.size()))) + std::string(raceKey);
}

// Only a name of exactly three full-width spaces counts as blank and gives way to the race type;
// an empty string is returned as it is.
std::string ShortRaceName(std::string_view shortName, int raceTypeCode)
{
    static const std::string kBlank = sj("　　　");
    if (shortName == kBlank)
        return PadText(false, 6, records::RaceTypeText(raceTypeCode, false));
    return std::string(shortName);
}

std::string ClassCell(int condition, std::string_view grade, std::string_view raceKey)
{
    return text::CutToWidth(records::RaceClassText(condition, grade, true, records::FieldView(raceKey, 1, 8)), 4);
}

std::string DistanceCell(int trackCode, int distance)
{
    return records::SurfaceText(trackCode) + PadText(true, 4, std::to_string(distance));
}

// Both conditions are needed for a blank: a scratched horse with popularity 5 still shows " 5",
// and a started one with 0 shows " 0".
std::string PopularityCell(int popularity, int abnormal)
{
    if (NotStarted(abnormal) && popularity == 0)
        return " ";
    return PadText(true, 2, std::to_string(popularity));
}

// Codes 1 to 3 override the place, but code 4 shows its mark only when the place is 0.
// PreviousRunCell differs: there code 4 replaces the place in every case.
std::string PlaceCell(int place, int abnormal)
{
    static const std::string kScratched = sj("消"), kExcluded = sj("除"), kStopped = sj("止");
    if (abnormal == 1)
        return kScratched;
    if (abnormal == 2 || abnormal == 3)
        return kExcluded;
    if (place == 0)
        return abnormal == 4 ? kStopped : std::string(" ");
    return PadText(true, 2, std::to_string(place));
}

// The horse id comes from column 0 of the same row, so the opened race can mark this runner. The
// row must not be empty; RunGridLink checks its size first.
CellLink RaceLink(const GridRow &row, std::string key)
{
    CellLink l;
    l.kind = "RA";
    l.key = std::move(key);
    l.markHorseId = std::string(records::FieldView(row[0], 21, 10));
    return l;
}

} // namespace

const std::vector<GridColumn> &HorseColumns()
{
    static const std::vector<GridColumn> columns = {
        {"馬名", 128}, {"齢性", 30}, {"更新日", 64}, {"戦", 22}, {"勝", 22}, {"全成績", 84}, {"芝成績", 84},
        {"ダート成績", 84}, {"父馬名", 116}, {"母馬名", 116}, {"馬主名", 116}, {"本賞金", 42}, {"収得金", 42}, {"消", 16},
    };
    return columns;
}

// Columns 0 to 8 hold the same kind of content for both subjects, which lets RunGridLink treat
// them alike; from column 9 on the subject decides.
const std::vector<GridColumn> &RunColumns(AnalysisSubject subject)
{
    static const std::vector<GridColumn> trainer = {
        {"馬名", 128}, {"馬齢", 30}, {"日付", 66}, {"場", 30}, {"ﾚｰｽ名", 40}, {"条件", 30},
        {"距離", 42}, {"人", 18}, {"着", 18}, {"騎手", 54}, {"前走", 150}, {"２走前", 150},
    };
    static const std::vector<GridColumn> jockey = {
        {"馬名", 128}, {"齢性", 30}, {"日付", 66}, {"場", 30}, {"ﾚｰｽ名", 40}, {"条件", 30},
        {"距離", 42}, {"人", 18}, {"着", 18}, {"調教師", 54}, {"馬主名", 54},
    };
    return subject == AnalysisSubject::Trainer ? trainer : jockey;
}

bool NotStarted(int abnormalCode)
{
    return abnormalCode >= 1 && abnormalCode <= 3;
}

GridRow HorseRow(const records::JV_UM &h, int currentYear)
{
    GridRow row(kHorseColumns);
    row[0] = NameAndId(h.horseName, h.horseId);
    row[1] = PadText(true, 2, std::to_string(currentYear - BirthYear(h.horseId))) + records::SexText(h.sexCode);
    row[2] = records::FormatDateKey(std::to_string(h.createdDate));
    const auto &all = h.finishCounts[0];
    row[3] = Printf3("%3d", all[0] + all[1] + all[2] + all[3] + all[4] + all[5]);
    row[4] = Printf3("%3d", all[0]);
    row[5] = GroupCounts(h, {0});
    // Three groups of the horse's finish counts are added into each of these two cells, 2 to 4
    // here and 5 to 7 in the next.
    row[6] = GroupCounts(h, {2, 3, 4});
    row[7] = GroupCounts(h, {5, 6, 7});
    // The parents and the owner are padded to 18, so their numbers begin at position 19, where
    // HorseGridLink reads them.
    row[8] = records::LatinToHalfWidthPadded(h.ancestorName[0], 18) + h.ancestorNumber[0];
    row[9] = records::LatinToHalfWidthPadded(h.ancestorName[1], 18) + h.ancestorNumber[1];
    row[10] = records::LatinToHalfWidthPadded(records::RemoveSpaces(records::FullWidthSpacesToHalf(h.ownerName)), 18)
              + h.ownerCode;
    // Widened before the addition so that two large prizes cannot overflow an int. The sum is
    // divided afterwards: 812300 + 45900 is 858200 and shows as "   858".
    const long long mainPrize = static_cast<long long>(h.prize[0]) + h.prize[1];
    row[11] = mainPrize > 0 ? Printf3("%6d", static_cast<int>(mainPrize / 1000)) : std::string("     0");
    row[12] = h.prize[4] > 0 ? Printf3("%6d", h.prize[4] / 100) : std::string("     0");
    static const std::string kDeregistered = sj("消");
    row[13] = h.deregistered ? kDeregistered : std::string(" ");
    return row;
}

// The parts before the race key take 3 + 1 + 2 + 2 + 2 + 8 = 18 bytes, which puts the key at
// position 19 for RunGridLink. Each branch below must therefore append exactly its own width; a
// kanji mark counts as two bytes in Shift-JIS.
std::string PreviousRunCell(const records::JV_KRS *run, int days)
{
    if (!run)
        return {};
    std::string cell = days >= 1000 ? std::string("999") : PadText(true, 3, std::to_string(days));
    // Track codes up to 22 give T, 23 to 49 give D and higher ones J.
    cell += run->trackCode <= 22 ? "T" : run->trackCode <= 49 ? "D" : "J";
    cell += records::IntToZeroPadded(true, 4, run->distance).substr(0, 2);
    // The grade is tested before the condition, so a run with grade "A" and condition 999 is
    // marked "G1", not "OP".
    const std::string &g = run->gradeCode;
    if (g == "A" || g == "F")
        cell += "G1";
    else if (g == "B" || g == "G")
        cell += "G2";
    else if (g == "C" || g == "H")
        cell += "G3";
    else if (run->condition == 0)
        cell += "  ";
    else if (run->condition == 701)
        cell += sj("新");
    else if (run->condition == 702)
        cell += sj("出");
    else if (run->condition == 703)
        cell += sj("未");
    else if (run->condition == 999)
        cell += "OP";
    else
        cell += PadText(true, 2, std::to_string(run->condition));
    switch (run->abnormalCode) {
    case 1: cell += sj("消"); break;
    case 2:
    case 3: cell += sj("除"); break;
    case 4: cell += sj("止"); break;
    case 5: cell += sj("失"); break;
    default: cell += PadText(false, 2, records::DigitToFullWidth(run->finalPlace)); break;
    }
    cell += PadText(false, 8, run->jockeyShortName);
    cell += run->raceKey;
    return cell;
}

// The age is that of the run's year, not of today: a horse born in 2022 shows 3 for a run in 2025.
// Sex comes before age here, the reverse of HorseRow and JockeyRunRow.
GridRow TrainerRunRow(const records::JV_UM &horse, const records::JV_KRS &run, const PreviousRuns &previous)
{
    GridRow row(kTrainerRunColumns);
    row[0] = NameAndId(horse.horseName, horse.horseId);
    row[1] = records::SexText(horse.sexCode) + PadText(true, 2, std::to_string(static_cast<int>(run.year) - BirthYear(horse.horseId)));
    row[2] = DateCell(run.raceKey);
    row[3] = records::RacecourseName(run.courseCode);
    row[4] = ShortRaceName(run.shortName3, run.raceTypeCode);
    row[5] = ClassCell(run.condition, run.gradeCode, run.raceKey);
    row[6] = DistanceCell(run.trackCode, run.distance);
    row[7] = PopularityCell(run.popularity, run.abnormalCode);
    row[8] = PlaceCell(run.finalPlace, run.abnormalCode);
    row[9] = PadText(false, 8, run.jockeyShortName) + run.jockeyCode;
    // A null previous run is allowed and leaves the cell empty, which RunGridLink later reports as
    // noData.
    row[10] = PreviousRunCell(previous.runs[0], previous.intervals[0]);
    row[11] = PreviousRunCell(previous.runs[1], previous.intervals[1]);
    return row;
}

// Goes through JockeyRun so that both overloads build the row in one place.
GridRow JockeyRunRow(const records::JV_SE &runner, const records::JV_RA &race)
{
    return JockeyRunRow(JockeyRunOf(runner, race));
}

GridRow JockeyRunRow(const JockeyRun &run)
{
    GridRow row(kJockeyRunColumns);
    row[0] = NameAndId(run.horseName, run.horseId);
    row[1] = PadText(true, 2, std::to_string(static_cast<int>(run.year) - BirthYear(run.horseId)))
             + records::SexText(run.sexCode);
    row[2] = DateCell(run.raceRaceKey);
    row[3] = records::RacecourseName(run.courseCode);
    row[4] = ShortRaceName(run.shortName3, run.raceTypeCode);
    row[5] = ClassCell(run.condition, run.gradeCode, run.raceRaceKey);
    row[6] = DistanceCell(run.trackCode, run.distance);
    row[7] = PopularityCell(run.popularity, run.abnormalCode);
    row[8] = PlaceCell(run.finalPlace, run.abnormalCode);
    // Both codes start at position 9 behind a name padded to 8; RunGridLink takes 5 characters for
    // the trainer and 6 for the owner.
    row[9] = PadText(false, 8, run.trainerShortName).append(run.trainerCode);
    row[10] = PadText(false, 8, run.ownerName).append(run.ownerCode);
    return row;
}

// Columns other than the parents and the owner open the horse itself, and a negative column does
// the same. A row with too few cells gives an empty link.
CellLink HorseGridLink(const GridRow &row, int col)
{
    CellLink l;
    if (row.size() < kHorseColumns)
        return l;
    const std::string &cell = row[static_cast<std::size_t>(std::max(col, 0))];
    if (col == 8 || col == 9) {
        l.kind = "HN";
        // The leading digit tells the two parents apart: "1" for column 8, "2" for column 9.
        l.key = (col == 8 ? "1" : "2") + std::string(records::FieldView(cell, 19, 10));
    } else if (col == 10) {
        l.kind = "BN";
        l.key = std::string(records::FieldView(cell, 19, 6));
    } else {
        l.kind = "UM";
        l.key = std::string(records::FieldView(row[0], 21, 10));
    }
    return l;
}

// The tests run from left to right, each relying on the earlier ones having taken the lower
// columns, so the last branch is reached only by a trainer's previous-run cells.
CellLink RunGridLink(AnalysisSubject subject, const GridRow &row, int col)
{
    CellLink l;
    if (row.size() < static_cast<std::size_t>(subject == AnalysisSubject::Trainer ? kTrainerRunColumns : kJockeyRunColumns)
        || col < 0)
        return l;
    const std::string &cell = row[static_cast<std::size_t>(col)];
    if (col <= 1) {
        l.kind = "UM";
        l.key = std::string(records::FieldView(row[0], 21, 10));
        l.horseStatsDate = std::string(records::FieldView(row[2], 11, 8));
    } else if (col <= 8) {
        l = RaceLink(row, std::string(records::FieldView(row[2], 11, 16)));
    } else if (col == 9) {
        l.kind = subject == AnalysisSubject::Trainer ? "KS" : "CH";
        l.key = std::string(records::FieldView(cell, 9, 5));
    } else if (subject == AnalysisSubject::Jockey) {
        l.kind = "BN";
        l.key = std::string(records::FieldView(cell, 9, 6));
    } else {
        const std::string key(records::FieldView(cell, 19, 16));
        // No key behind the text means there was no previous run: noData is set and kind stays
        // empty.
        if (text::TrimmedAscii(key).empty())
            l.noData = true;
        else
            l = RaceLink(row, key);
    }
    return l;
}

// Without these limits the key behind the padded text would show. The previous-run cells and the
// jockey's owner column return -1, so their full text counts as shown.
int ShownLength(bool horseGrid, int col)
{
    if (col == 0)
        return 20;
    if (horseGrid)
        return col >= 8 && col <= 10 ? 18 : -1;
    if (col == 2)
        return 10;
    if (col == 9)
        return 8;
    return -1;
}

std::string FiguresText(int starts, const FinishTally &t)
{
    return PadText(true, 5, std::to_string(starts)) + sj("戦　") + PadText(true, 4, std::to_string(t.counts[0])) + "-"
           + PadText(true, 4, std::to_string(t.counts[1])) + "-" + PadText(true, 4, std::to_string(t.counts[2])) + "-"
           + PadText(true, 5, std::to_string(t.counts[3]));
}

std::string AnalysisCaption(AnalysisSubject subject, std::string_view name)
{
    return sj(subject == AnalysisSubject::Trainer ? "調教師成績分析：" : "騎手成績分析：") + records::ShownName(name);
}

// The cut applies to the joined text, so the place uses up part of the limit: "美浦" and the space
// take 5 bytes, leaving 12 for a trainer's name and 20 for a jockey's.
std::string NamePanelText(AnalysisSubject subject, int affiliationCode, std::string_view invitedFrom, std::string_view name)
{
    std::string place;
    if (affiliationCode == 1)
        place = sj("美浦");
    else if (affiliationCode == 2)
        place = sj("栗東");
    else
        place = text::TrimmedAscii(invitedFrom);
    const std::string text = place + " " + records::ShownName(name);
    return text::CutToWidth(text, subject == AnalysisSubject::Trainer ? 17 : 25);
}

} // namespace kv::analysis
