/*
 * Formats a race or one of its runners as a row of text cells, and reads keys back out of such
 * cells. FormatResultRow fills the cells both layouts share, then adds either the runner's cells
 * or the winner, lap and payout cells of the race. A runner's gaps come from the text
 * ReferenceText builds out of RaceReferenceOf. Several cells carry a key or code behind their
 * shown part at a fixed position, so the widths used here, in ResultCutLength and in
 * ResultCellLink must change together.
 */
#include "lists/resultrows.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/text/cp932.h"
#include "race/pacecorrection.h"
#include "race/racepace.h"
#include "race/timeindex.h"
#include "records/codetables.h"
#include "records/field.h"
#include "records/jv_hr.h"
#include "records/racetitle.h"
#include "records/textutil.h"

namespace kv::lists {

namespace {

using records::FieldInt;
using records::FieldView;
using records::PadText;
using text::sj;

std::string Num(long long n)
{
    return std::to_string(n);
}

std::string Right(int width, long long n)
{
    return PadText(true, width, Num(n));
}

std::string Printf2d(const char *format, int n)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, format, n);
    return buf;
}

// Tenths of a 4-character time: minute digit, then seconds and tenths.
int TenthsOfTime(std::string_view time)
{
    // "1345" is 1 minute 34.5 seconds: 600 + 345 = 945.
    return FieldInt(time, 1, 1) * 600 + FieldInt(time, 2, 3);
}

// m.ss.t of a 4-character time.
std::string ShownTime(std::string_view time)
{
    return std::string(FieldView(time, 1, 1)) + "." + std::string(FieldView(time, 2, 2)) + "." +
           std::string(FieldView(time, 4, 1));
}

// A difference in tenths, at most 9.9 s, as "d.d".
std::string ShownGap(int tenths)
{
    tenths = std::clamp(tenths, 0, 99);
    return Num(tenths / 10) + "." + Num(tenths % 10);
}

// 3 characters of tenths as "dd.d".
std::string ShownThreeF(std::string_view text)
{
    return std::string(FieldView(text, 1, 2)) + "." + std::string(FieldView(text, 3, 1));
}

int GoingOf(const records::JV_RA &race)
{
    return race.trackCode < 23 || race.trackCode > 50 ? race.turfGoing : race.dirtGoing;
}

std::string PaceCode(std::string_view pace)
{
    static const char *const kCodes[] = {"HA", "HB", "HC", "MA", "MB", "MC", "SA", "SB", "SC"};
    const char c = pace.empty() ? ' ' : pace[0];
    if (c >= '0' && c <= '8')
        return kCodes[c - '0'];
    return " ?";
}

// The index cell of a run: "+nn" with a pace correction, else three characters, "  ?" unrated.
std::string IndexCell(const records::JV_RA &race, const records::JV_SE &se, int behind, std::string_view pace,
                      bool capCorrection, const TimeIndexFunction &timeIndex)
{
    // -1 marks a run without an index; a float holds it exactly, so the equality test below works.
    float index = -1.0f;
    if (se.dataDivision == "7" && timeIndex) {
        // The margin goes in with three digits: 7 becomes "007", and the clamp keeps a negative or
        // longer number from changing that width.
        const std::string key = race::MakeTimeIndexKey(race.raceKey, race.distance, race.trackCode, GoingOf(race),
                                                       se.timeText, Printf2d("%.3d", std::clamp(behind, 0, 999)),
                                                       se.arrivalOrder, se.finalPlace);
        index = timeIndex(key, race.trackCode > 49);
    }
    const int paceClass = !pace.empty() && pace[0] >= '0' && pace[0] <= '8' ? pace[0] - '0' : -1;
    // v decides just the plus sign; the number shown is index as it stands after this call. Race
    // rows pass 10 and runner rows -1 as the last argument.
    const int v = race::AddPaceCorrection(index,
                                          {se.lastThreeF, race.trackCode, race.raceTypeCode, race.distance,
                                           race.condition[4], race.courseCode, paceClass},
                                          pace, capCorrection ? 10 : -1);
    const long whole = static_cast<long>(std::trunc(index));
    if (v != 0)
        return "+" + PadText(true, 2, Num(whole));
    if (index == -1.0f)
        return "  ?";
    return PadText(true, 3, Num(whole));
}

// Sum of laps as "dd.d".
std::string LapSum(int tenths)
{
    // Padding to three characters fixes the place of the point: 359 gives "35.9" and 95 gives "
    // 9.5".
    const std::string t = Right(3, tenths);
    return t.substr(0, 2) + "." + t.substr(2, 1);
}

void FillFrontAndBack(const records::JV_RA &race, ResultRow &row)
{
    row[11] = " ";
    row[12] = " ";
    std::vector<int> laps;
    for (const std::string &lap : race.lapTime)
        laps.push_back(text::TextToIntDef(lap, 0));
    // Without a first lap there is nothing to sum, and both cells keep the blanks set above.
    if (race.trackCode >= 50 || laps.empty() || laps[0] == 0)
        return;
    int front = laps[0] + laps[1] + laps[2];
    // At a distance such as 1100 m the first lap covers 100 m, so three laps reach 500 m and half
    // of the fourth brings the sum to 600 m. Laps of 70, 110, 115 and 120 give 295 + 60 = 355,
    // shown as "35.5".
    if (race.distance % 200 == 100)
        front += laps[3] / 2;
    int back = 0;
    int taken = 0;
    // Unused lap slots at the end are 0, so the walk from the back skips them until three real
    // laps are taken: 120, 118, 121, 0, 0 gives 359.
    for (auto it = laps.rbegin(); it != laps.rend() && taken < 3; ++it) {
        if (*it != 0) {
            back += *it;
            ++taken;
        }
    }
    row[11] = LapSum(front);
    row[12] = LapSum(back);
}

void FillPayouts(const records::JV_HR *payout, ResultRow &row)
{
    if (!payout) {
        for (int c = 16; c <= 24; ++c)
            row[static_cast<std::size_t>(c)] = " ";
        return;
    }
    auto amount = [&](records::TicketKind kind, std::size_t i, int width) {
        const auto entries = payout->payouts(kind);
        // A ticket kind with fewer entries than asked for counts as 0 and shows a dash, the same
        // as a zero amount.
        const int yen = i < entries.size() ? entries[i].amount : 0;
        return yen == 0 ? std::string("     -") : Right(width, yen);
    };
    using records::TicketKind;
    row[16] = amount(TicketKind::Win, 0, 6);
    row[17] = amount(TicketKind::BracketQuinella, 0, 6);
    row[18] = amount(TicketKind::Quinella, 0, 6);
    for (std::size_t i = 0; i < 3; ++i)
        row[19 + i] = amount(TicketKind::Wide, i, 6);
    row[22] = amount(TicketKind::Exacta, 0, 7);
    row[23] = amount(TicketKind::Trio, 0, 7);
    row[24] = amount(TicketKind::Trifecta, 0, 8);
}

std::string AbnormalOrPlace(const records::JV_SE &se)
{
    switch (se.abnormalCode) {
    case 1: return sj("消");
    case 2:
    case 3: return sj("除");
    case 4: return sj("止");
    case 5: return sj("失");
    default: return Right(2, se.finalPlace);
    }
}

// Fills columns 0, 1 and 9 to 26; FormatResultRow has already set 2 to 8. The reference must be
// ReferenceText of the same race.
void FillRunner(const records::JV_RA &race, std::string_view reference, const records::JV_SE &se,
                std::string_view pace, const TimeIndexFunction &timeIndex, ResultRow &row)
{
    row[0] = PadText(false, 20, se.horseName);
    row[1] = Right(2, records::HorseAge(race.year, FieldInt(se.horseId, 1, 4))) + records::SexText(se.sexCode);
    row[9] = records::DigitToFullWidth(se.bracket);
    row[10] = Right(2, se.horseNumber);
    if (se.popularity != 0)
        row[11] = Right(2, se.popularity);
    row[12] = AbnormalOrPlace(se);
    // The name is padded to 8 so that the jockey code starts at character 9, where ResultCellLink
    // reads it.
    row[13] = PadText(false, 8, se.jockeyShortName) + se.jockeyCode;
    row[14] = std::string(FieldView(se.weightCarried, 1, 2)) + "." + std::string(FieldView(se.weightCarried, 3, 1));
    row[15] = se.blinkers ? "B" : " ";
    // Affiliation and dot take 6 bytes and the name 8, so the trainer code starts at position 15
    // for ResultCellLink.
    row[16] = records::AffiliationText(se.affiliationCode) + sj("・") + PadText(false, 8, se.trainerShortName) +
              se.trainerCode;
    row[17] = PaceCode(pace);

    if (se.time != 0) {
        row[18] = ShownTime(se.timeText);
        int behind = 0;
        // The winner is measured against the runner-up, the others against the winner: times of
        // 945 and 948 show "-0.3" for the first and "+0.3" for the second.
        if (se.arrivalOrder == 1) {
            behind = TenthsOfTime(FieldView(reference, 5, 4)) - se.time;
            row[20] = "-" + ShownGap(behind);
        } else {
            behind = se.time - TenthsOfTime(FieldView(reference, 1, 4));
            row[20] = "+" + ShownGap(behind);
        }
        row[19] = IndexCell(race, se, behind, pace, false, timeIndex);
        if (se.lastThreeF == 0) {
            row[21] = " ";
            row[22] = " ";
        } else if (!se.marginCode[0].empty() && se.marginCode[0][0] == 'T' && se.lastThreeF < 340) {
            // A runner beaten far has no real last three furlongs.
            row[21] = "59.9";
            row[22] = "-9.9";
        } else {
            row[21] = ShownThreeF(se.lastThreeFText);
            const int best = FieldInt(reference, 9, 3);
            // The holder of the best last three furlongs is compared with the second best. With
            // 345 and 348 the holder shows "-0.3" and a runner with 351 "+0.6"; when two share the
            // best, both show "+0.0".
            const int against = se.lastThreeF == best ? FieldInt(reference, 12, 3) : best;
            const int gap = se.lastThreeF - against;
            row[22] = (gap < 0 ? "-" : "+") + ShownGap(std::abs(gap));
        }
    } else {
        for (std::size_t c = 18; c <= 22; ++c)
            row[c] = " ";
    }

    if (se.bodyWeight == 0)
        row[23] = " ";
    else if (se.bodyWeight == 999)
        row[23] = "  ?";
    else
        row[23] = Num(se.bodyWeight);
    // A change needs a known weight. One without a sign leaves the cell empty, and 100 or more
    // shows as 99 to keep two digits.
    if (se.bodyWeight != 0 && se.bodyWeight != 999) {
        const int change = std::abs(se.weightChange);
        const std::string_view sign = FieldView(se.weightChangeText, 1, 1);
        if (change == 0)
            row[24] = sj("±0");
        else if (!sign.empty() && sign != " ")
            row[24] = std::string(sign) + (change >= 100 ? std::string("99") : Right(2, change));
    }
    row[25] = se.winOdds != 0 ? Right(3, FieldInt(se.winOddsText, 1, 3)) + "." + std::string(FieldView(se.winOddsText, 4, 1))
                              : std::string(" ");
    std::string corners;
    for (std::size_t k = 0; k < 4; ++k) {
        // A corner takes 3 characters and a separator 1, so four corners fill 15 whichever are
        // missing. The separator turns into a dash once a position has been written: 0, 0, 3, 5
        // ends in "  3-  5" after blanks.
        corners += se.cornerPosition[k] != 0 ? Right(3, se.cornerPosition[k]) : std::string("   ");
        if (k < 3)
            corners += text::TrimmedAscii(corners).empty() ? " " : "-";
    }
    // After 15 characters of corners and 4 spaces the horse id starts at character 20, where
    // ResultCellLink reads it.
    row[26] = corners + "    " + se.horseId;
}

} // namespace

// The order of the captions is the column numbering the other functions use, and ResultCellLookOf
// also tests caption words, so a changed caption can change colours.
ResultRow ResultHeaders(bool horseUnit)
{
    static const char *const kRace[kRaceColumns] = {
        "No", "日付", "開催", "レース名", "距離", "条件", "頭", "状", "P", "ﾀｲﾑ", "指", "前", "後",
        "１着馬", "２着馬", "３着馬", "単勝", "枠連", "馬連", "ﾜｲﾄﾞ", " ", " ", "馬単", "３連複", "３連単"};
    static const char *const kHorse[kHorseColumns] = {
        "馬名", "性齢", "日付", "開催", "レース名", "距離", "条件", "頭", "状", "枠", "番", "人", "着", "騎手",
        "斤量", "B", "調教師名", "P", "ﾀｲﾑ", "指", "差", "3F", "差", "重", "±", "ｵｯｽﾞ", "通過順"};
    ResultRow row;
    if (horseUnit)
        for (const char *h : kHorse)
            row.push_back(sj(h));
    else
        for (const char *h : kRace)
            row.push_back(sj(h));
    return row;
}

std::vector<int> ResultColumnWidths(bool horseUnit)
{
    if (horseUnit)
        return {128, 30, 64, 52, 92, 70, 32, 18, 18, 18, 18, 18, 18, 56, 30, 12, 92, 16, 40, 22, 28, 28, 28, 24, 24, 36, 96};
    return {18, 64, 52, 92, 70, 32, 18, 18, 16, 40, 22, 28, 28, 102, 102, 102, 40, 40, 40, 40, 40, 40, 46, 46, 52};
}

bool RunnersListable(const records::JV_RA &race, const records::RaceHorseList &runners)
{
    return RunnersListable(race.dataDivision, race.runnerCount, runners.size());
}

bool RunnersListable(std::string_view dataDivision, std::size_t runnerCount, std::size_t runners)
{
    if (runners == 0 || runners > 27)
        return false;
    // Divisions A and B pass whatever runner count the race line gives; the others need exactly as
    // many runners as it states.
    if (dataDivision == "A" || dataDivision == "B")
        return true;
    return runners == runnerCount;
}

// Gives indexes into runners, leaving out null entries. A place of 0 sorts last as 1000 and equal
// places go by horse number: places 0, 2, 1 give 2, 1, 0.
std::vector<int> RunnersByPlace(const records::RaceHorseList &runners)
{
    std::vector<int> order;
    for (std::size_t i = 0; i < runners.size(); ++i)
        if (runners[i])
            order.push_back(static_cast<int>(i));
    std::stable_sort(order.begin(), order.end(), [&](int ia, int ib) {
        const records::JV_SE &a = *runners[static_cast<std::size_t>(ia)];
        const records::JV_SE &b = *runners[static_cast<std::size_t>(ib)];
        const int pa = a.finalPlace == 0 ? 1000 : a.finalPlace;
        const int pb = b.finalPlace == 0 ? 1000 : b.finalPlace;
        if (pa != pb)
            return pa < pb;
        return a.horseNumber < b.horseNumber;
    });
    return order;
}

// Finds the leaders in one pass: a new best pushes the old one down to second. Arrival orders 3,
// 1, 2 make the second entry the winner, with the first as runner-up until the third replaces it.
RaceReference RaceReferenceOf(const records::RaceHorseList &runners)
{
    RaceReference ref;
    int winnerOrder = 28;
    int runnerUpOrder = 28;
    int best = 999;
    int second = 999;
    for (std::size_t i = 0; i < runners.size(); ++i) {
        if (!runners[i])
            continue;
        const records::JV_SE &se = *runners[i];
        if (se.arrivalOrder != 0) {
            // Equality counts, so in a dead heat for first the later runner becomes the winner and
            // the earlier one the runner-up.
            if (se.arrivalOrder <= winnerOrder) {
                ref.runnerUp = ref.winner;
                runnerUpOrder = winnerOrder;
                ref.winner = i;
                winnerOrder = se.arrivalOrder;
            } else if (se.arrivalOrder < runnerUpOrder) {
                ref.runnerUp = i;
                runnerUpOrder = se.arrivalOrder;
            }
        }
        const bool farBehind = !se.marginCode[0].empty() && se.marginCode[0][0] == 'T';
        // A runner marked T with 34.0 or less is kept out, as it could otherwise stand as the best
        // and distort the gaps of the others.
        if (se.lastThreeF != 0 && !(farBehind && se.lastThreeF <= 340)) {
            if (se.lastThreeF <= best) {
                ref.secondThreeF = ref.bestThreeF;
                second = best;
                ref.bestThreeF = i;
                best = se.lastThreeF;
            } else if (se.lastThreeF <= second) {
                ref.secondThreeF = i;
                second = se.lastThreeF;
            }
        }
        const int weight = text::TextToIntDef(se.weightCarried, 0);
        ref.topWeight = std::max(ref.topWeight, weight);
        ref.lightestWeight = std::min(ref.lightestWeight, weight);
    }
    return ref;
}

// Characters 1-4 are the winner's time, 5-8 the runner-up's, 9-11 the best and 12-14 the
// second-best last three furlongs; FillRunner reads by these positions.
std::string ReferenceText(const records::RaceHorseList &runners)
{
    if (runners.empty())
        return std::string(14, ' ');
    const RaceReference ref = RaceReferenceOf(runners);
    auto part = [&](std::size_t i, bool time, std::size_t width) {
        // An index outside the list or a null entry gives blanks, so the later parts keep their
        // positions.
        const records::JV_SE *se = i < runners.size() ? runners[i].get() : nullptr;
        return text::FitToWidth(se ? std::string_view(time ? se->timeText : se->lastThreeFText) : std::string_view(),
                                width);
    };
    return part(ref.winner, true, 4) + part(ref.runnerUp, true, 4) + part(ref.bestThreeF, false, 3) +
           part(ref.secondThreeF, false, 3);
}

ResultRow FormatResultRow(const records::JV_RA &race, std::string_view reference, int runner,
                          const records::JV_HR *payout, const records::RaceHorseList &runners,
                          const TimeIndexFunction &timeIndex)
{
    const bool runnerRow = runner >= 0;
    ResultRow row(runnerRow ? kHorseColumns : kRaceColumns);
    // Runner rows have the sex and age column in front, so the race's cells sit one column further
    // right.
    const std::size_t o = runnerRow ? 1 : 0;
    if (!runnerRow)
        row[0] = "99";
    // The date takes 10 characters and the race key starts at 11; RaceKeyOfDateCell and
    // ResultCellLink rely on that.
    row[o + 1] = records::FormatDateKey(FieldView(race.raceKey, 1, 8)) + race.raceKey;
    row[o + 2] = records::RacecourseName(race.courseCode) + Printf2d("%2dR", race.raceNumber);
    row[o + 3] = text::CutToWidth(records::RaceTitleText(race, false, false, false), 14);
    if (race.trackCode > 22)
        row[o + 4] = records::SurfaceText(race.trackCode) + Printf2d("%4d", race.distance);
    else
        row[o + 4] = records::SurfaceText(race.trackCode) + Printf2d("%4d(", race.distance) +
                     records::InnerOuterText(race.trackCode) + ")" + std::string(FieldView(race.courseDivision, 1, 1));
    row[o + 5] = text::CutToWidth(
        records::RaceClassText(race.condition[4], race.gradeCode, true, FieldView(race.raceKey, 1, 8)), 4);
    row[o + 6] = Printf2d("%2d", race.runnerCount);
    row[o + 7] = records::GoingText(GoingOf(race));
    const std::string pace = race::RacePaceText(race, runners);

    if (runnerRow) {
        if (static_cast<std::size_t>(runner) < runners.size() && runners[static_cast<std::size_t>(runner)]) {
            FillRunner(race, reference, *runners[static_cast<std::size_t>(runner)], pace, timeIndex, row);
        } else {
            for (std::size_t c = 9; c < kHorseColumns; ++c)
                row[c] = " ";
        }
        return row;
    }

    row[8] = PaceCode(pace);
    const std::vector<int> order = RunnersByPlace(runners);
    auto ranked = [&](std::size_t i) -> const records::JV_SE & { return *runners[static_cast<std::size_t>(order[i])]; };
    if (!order.empty()) {
        // This is the first by final place, whereas RaceReferenceOf picks its winner by arrival
        // order.
        row[9] = ShownTime(ranked(0).timeText);
        row[10] = IndexCell(race, ranked(0), 0, pace, true, timeIndex);
    }
    FillFrontAndBack(race, row);
    for (std::size_t i = 0; i < 3 && i < order.size(); ++i) {
        const records::JV_SE &se = ranked(i);
        // Number 2, name 14 and sex 2 put the horse id at position 19. ResultCutLength stops at
        // 16, so the sex is cut from view but still colours the cell in ResultCellLookOf.
        row[13 + i] = Right(2, se.horseNumber) + PadText(false, 14, se.horseName) + records::SexText(se.sexCode) +
                      se.horseId;
    }
    FillPayouts(payout, row);
    return row;
}

std::string RaceKeyOfDateCell(std::string_view cell)
{
    return std::string(FieldView(cell, 11, 16));
}

} // namespace kv::lists

namespace kv::lists {

// Gives the length of a cell's shown part where more text follows it, or -1 for a cell that is not
// cut.
int ResultCutLength(bool horseUnit, int col, std::string_view header)
{
    if (header == sj("日付"))
        return 10;
    if (horseUnit) {
        switch (col) {
        case 13: return 8;
        case 16: return 14;
        case 26: return 15;
        default: return -1;
        }
    }
    return col >= 13 && col <= 15 ? 16 : -1;
}

ResultLink ResultCellLink(bool horseUnit, const ResultRow &row, int col, bool nameColumnPressed)
{
    auto cell = [&](int c) -> std::string_view {
        return c >= 0 && static_cast<std::size_t>(c) < row.size() ? std::string_view(row[static_cast<std::size_t>(c)])
                                                                   : std::string_view();
    };
    auto part = [&](int c, std::size_t pos, std::size_t len) { return std::string(FieldView(cell(c), pos, len)); };
    if (horseUnit) {
        if (col == 13 && !nameColumnPressed)
            return {"KS", part(13, 9, 5)};
        if (col == 16 && !nameColumnPressed)
            return {"CH", part(16, 15, 5)};
        // Must come after the jockey and trainer tests, as col >= 10 covers columns 13 and 16 too.
        if (nameColumnPressed || col == 0 || col == 1 || col >= 10)
            return {"UM", part(26, 20, 10)};
        if (col >= 2 && col <= 9)
            return {"RA", part(2, 11, 16)};
        return {};
    }
    if (col >= 13 && col <= 15)
        return {"UM", part(col, 19, 10)};
    // The columns left, apart from column 0, lead to the race, whose key lies behind the date in
    // column 1.
    if ((col >= 1 && col <= 12) || (col >= 16 && col <= 24))
        return {"RA", part(1, 11, 16)};
    return {};
}

} // namespace kv::lists
