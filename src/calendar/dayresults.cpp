/*
 * Turns a meeting day's race, runner and payout lines into text rows for a grid, and reads those
 * rows back to style cells and find the record behind them. DayRacesFrom matches the lines, and
 * BuildDayResultRows lays each race out as a block of six rows. The style and link functions get
 * no DayRace: they tell a race row from a runner row by the row number modulo six, and the link
 * cuts its key from fixed byte positions. The cell widths, the drawn lengths and the key offsets
 * therefore have to change together.
 */
#include "calendar/dayresults.h"

#include <algorithm>
#include <cstdio>

#include "calendar/resultpicture.h"
#include "platform/look/gridcell.h"
#include "platform/look/placecolours.h"
#include "platform/text/cp932.h"
#include "records/codetables.h"
#include "records/field.h"
#include "records/indexedlines.h"
#include "records/racetitle.h"
#include "records/recordreaders.h"
#include "records/sortedlines.h"
#include "records/textutil.h"

namespace kv::calendar {

namespace {

using records::DigitToFullWidth;
using records::PadText;
using records::TicketKind;

std::string Number(int width, long long value)
{
    return PadText(true, width, std::to_string(value));
}

std::string Amount(const char *format, int value)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, format, value);
    return buf;
}

// "%2d-%2d%7d" and the like: the combination and the payout.
std::string Paid(const records::PayoutEntry &e, int horses)
{
    return PayoutCombinationText(e, horses) + Amount("%7d", e.amount);
}

const std::string &NotSold()
{
    static const std::string s = PadText(true, 12, text::sj("発売なし"));
    return s;
}

DayResultRow RaceRow(const DayRace &day)
{
    const records::JV_RA &race = day.race;
    DayResultRow row;
    row[0] = records::RacecourseName(race.courseCode) + Number(2, race.raceNumber) + "R  "
        + text::CutToWidth(records::RaceTitleText(race, true, true, true), 18);
    row[2] = records::SurfaceText(race.trackCode) + std::to_string(race.distance);
    // A cancelled race stops before the race key is added. Its cell ends after four bytes, so
    // DayResultCellLink finds nothing at byte 5 and gives no link.
    if (race.dataDivision == "9") {
        row[3] = text::sj("中止");
        return row;
    }
    // Two digits and one double-byte character make four bytes, which puts the race key at byte 5.
    row[3] = Number(2, race.runnerCount) + text::sj("頭") + race.raceKey;
    // Jump races (50 and up) take the turf going; only track codes 23 to 49 take the dirt going.
    const int going = race.trackCode < 23 || race.trackCode >= 50 ? race.turfGoing : race.dirtGoing;
    row[5] = records::WeatherText(race.weatherCode) + text::sj("・") + records::GoingText(going);
    return row;
}

// The three payout columns of the runner in place i (0-4) of the finishing order.
void PayoutCells(const records::JV_HR &hr, const records::JV_SE &se, int i, DayResultRow &row)
{
    const auto win = hr.payouts(TicketKind::Win);
    const auto bracket = hr.payouts(TicketKind::BracketQuinella);
    const auto quinella = hr.payouts(TicketKind::Quinella);
    const auto wide = hr.payouts(TicketKind::Wide);
    const auto exacta = hr.payouts(TicketKind::Exacta);
    const auto trio = hr.payouts(TicketKind::Trio);
    const auto trifecta = hr.payouts(TicketKind::Trifecta);

    // Three bets share column 5, one in each of the first three rows. The win has a single horse,
    // so three blanks stand in for the "-%2d" of a pair. A win or bracket without a payout leaves
    // its cell blank, while a quinella without one is marked as not sold.
    if (i == 0 && win[0].amount != 0)
        row[5] = "   " + Paid(win[0], 1);
    else if (i == 1 && bracket[0].amount != 0)
        row[5] = Paid(bracket[0], 2);
    else if (i == 2)
        row[5] = quinella[0].amount != 0 ? Paid(quinella[0], 2) : NotSold();

    // The first wide entry decides for the whole column: without an amount there, only the top row
    // gets the not-sold mark. Otherwise row i shows entry i.
    if (wide[0].amount == 0) {
        if (i == 0)
            row[6] = NotSold();
    } else if (static_cast<std::size_t>(i) < wide.size() && wide[static_cast<std::size_t>(i)].amount != 0) {
        row[6] = Paid(wide[static_cast<std::size_t>(i)], 2);
    }

    // Column 7 holds the exacta in row 0, the trio in rows 1 and 2 and the trifecta in rows 3 and
    // 4. The last two need two rows each, the combination above its amount.
    if (exacta[0].amount == 0 && trio[0].amount == 0) {
        if (i == 0)
            row[7] = NotSold();
    } else {
        if (i == 0 && exacta[0].amount != 0)
            row[7] = Paid(exacta[0], 2);
        if (trio[0].amount != 0) {
            if (i == 1)
                row[7] = PayoutCombinationText(trio[0], 3);
            else if (i == 2)
                row[7] = Amount("     %7d", trio[0].amount);
        }
    }
    if (trifecta[0].amount != 0) {
        if (i == 3)
            row[7] = PayoutCombinationText(trifecta[0], 3);
        else if (i == 4)
            row[7] = Amount("    %8d", trifecta[0].amount);
    }

    // The place payout is looked up by horse number, so it lands beside its horse whatever the
    // order of the entries. A runner without an entry keeps an empty cell.
    for (const auto &place : hr.payouts(TicketKind::Place)) {
        if (place.combination[0] == se.horseNumber) {
            row[8] = Amount("%5d", place.amount);
            break;
        }
    }
}

DayResultRow RunnerRow(const DayRace &day, const records::JV_SE &se, int i)
{
    DayResultRow row;
    // The horse id has to begin at byte 31: the place, mark, number and blank take 8 bytes and the
    // name field 22. Cutting the name to 20 first leaves at least two blanks before the id, and
    // the 28 bytes drawn end with the name.
    row[0] = DigitToFullWidth(se.finalPlace) + text::sj("着 ") + DigitToFullWidth(se.horseNumber) + " "
        + text::FitToWidth(text::CutToWidth(se.horseName, 20), 22) + se.horseId;
    row[1] = records::SexText(se.sexCode)
        + Number(2, records::HorseAge(day.race.year, records::TextToIntDef(records::Field(se.horseId, 1, 4))));
    row[2] = WeightCarriedText(se.weightCarried) + text::FitToWidth(se.jockeyShortName, 6) + se.jockeyCode;
    // Each runner with place 1 gets the time, so both winners of a dead heat show it: "1345"
    // becomes "1.34.5". The others show their first margin code.
    if (se.finalPlace == 1) {
        const std::string &t = se.timeText;
        row[3] = records::Field(t, 1, 1) + "." + records::Field(t, 2, 2) + "." + records::Field(t, 4, 1);
    } else {
        row[3] = PadText(true, 6, records::MarginText(se.marginCode[0]));
    }
    row[4] = Number(2, se.popularity) + text::sj("人");
    if (day.payout)
        PayoutCells(*day.payout, se, i, row);
    std::string corners;
    for (const auto c : se.cornerPosition) {
        if (c == 0)
            continue;
        if (!corners.empty())
            corners += "-";
        corners += Number(2, c);
    }
    row[9] = corners;
    return row;
}

} // namespace

std::vector<const records::JV_SE *> DayRace::runners() const
{
    std::vector<const records::JV_SE *> out;
    for (const auto &s : runnerSlots)
        if (s)
            out.push_back(s.get());
    return out;
}

std::vector<DayRace> DayRacesFrom(const records::IndexedLines &raLines, const records::IndexedLines &seLines,
                                  const records::IndexedLines *hrLines, std::string_view meetingKey)
{
    std::vector<DayRace> races;
    for (const std::string_view raLine : records::FindRunByKey(raLines, meetingKey, 3)) {
        DayRace day;
        day.race = records::JV_RA(raLine, true);
        if (!day.race.Valid || DivisionNumber(day.race.dataDivision) < 3)
            continue;
        const std::string &key = day.race.raceKey;
        int count = 0;
        for (const std::string_view seLine : records::FindRunByKey(seLines, key, 3)) {
            records::JV_SE head(seLine, false);
            if (!head.Valid)
                continue;
            if (head.raceKey != key)
                break;
            // The slot index is the number less one, so 0 and numbers past the last slot must be
            // dropped before it is used.
            if (head.horseNumber == 0 || head.horseNumber > kRunnerSlots)
                continue;
            auto &slot = day.runnerSlots[head.horseNumber - 1u];
            // A second line of one horse number would count a runner twice: the first stays.
            if (slot)
                continue;
            slot = std::make_unique<records::JV_SE>(seLine, true);
            if (++count == kRunnerSlots)
                break;
        }
        // Only distinct, usable horse numbers were counted, so a single lost or invalid runner
        // line drops the whole race rather than giving an incomplete finishing order.
        if (count != day.race.runnerCount)
            continue;
        // Payouts are optional: with no list, no line or an invalid first line the race stays in
        // with a null payout, which users of the race have to test.
        if (hrLines) {
            const auto hr = records::FindRunByKey(*hrLines, key, 3);
            if (!hr.empty()) {
                auto payout = std::make_unique<records::JV_HR>(hr.front(), true);
                if (payout->Valid)
                    day.payout = std::move(payout);
            }
        }
        races.push_back(std::move(day));
    }
    return races;
}

std::optional<std::vector<DayRace>> LoadDayRaces(const records::RecordReaders &readers, std::string_view meetingKey)
{
    records::SharedLines ra, hr, se;
    if (!readers.LoadRaceDay(meetingKey, ra, &hr, se))
        return std::nullopt;
    return DayRacesFrom(*ra, *se, hr.get(), meetingKey);
}

std::string NoDayResultsMessage()
{
    return text::sj("成績データが見つかりません。\nレースが確定している場合は、データをダウンロードしてください。");
}

std::string MeetingDayItem(std::string_view meetingKey)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%4d%s%2d%s%2d%s", records::FieldInt(meetingKey, 1, 4), text::sj("年").c_str(),
                  records::FieldInt(meetingKey, 5, 2), text::sj("月").c_str(), records::FieldInt(meetingKey, 7, 2),
                  text::sj("日　").c_str());
    return buf + records::RacecourseName(records::Field(meetingKey, 9, 2));
}

bool SurfaceCellPasses(std::string_view surfaceCell, int filter)
{
    static const std::string marks[] = {"", text::sj("芝"), text::sj("ダ"), text::sj("障")};
    if (filter <= 0 || filter >= kSurfaceFilters)
        return true;
    // The surface letter leads the cell, so a search from its start never lands on a trail byte.
    return surfaceCell.substr(0, 2) == marks[filter];
}

bool TrackPasses(int trackCode, int filter)
{
    switch (filter) {
    case 1: return trackCode < 23;
    case 2: return trackCode >= 23 && trackCode <= 49;
    case 3: return trackCode >= 50;
    default: return true;
    }
}

std::array<int, kDayResultColumns> DayResultColumnWidths()
{
    return {182, 32, 68, 44, 32, 78, 78, 78, 36, 74};
}

DayResultRow DayResultHeader()
{
    const char *captions[] = {"馬名", "性齢", "騎手", "タイム", "人気", "単勝・連勝", "ワイド", "馬単・３連", "複勝", "通過順"};
    DayResultRow row;
    for (int c = 0; c < kDayResultColumns; ++c)
        row[static_cast<std::size_t>(c)] = text::sj(captions[c]);
    return row;
}

std::vector<int> FinishingOrder(const DayRace &day)
{
    std::vector<int> order;
    for (int i = 0; i < kRunnerSlots; ++i)
        if (day.runnerSlots[static_cast<std::size_t>(i)])
            order.push_back(i);
    // Runners without a place (0) go after every placed one; slots are in horse-number order
    // already, so a stable sort keeps equal places by horse number.
    std::stable_sort(order.begin(), order.end(), [&day](int a, int b) {
        // 1000 replaces place 0 so that it sorts last: places 3, 0, 1 in slots 0 to 2 give the
        // order 2, 0, 1.
        const int pa = day.runnerSlots[static_cast<std::size_t>(a)]->finalPlace;
        const int pb = day.runnerSlots[static_cast<std::size_t>(b)]->finalPlace;
        return (pa == 0 ? 1000 : pa) < (pb == 0 ? 1000 : pb);
    });
    return order;
}

std::vector<DayResultRow> BuildDayResultRows(const std::vector<DayRace> &races)
{
    std::vector<DayResultRow> rows;
    for (const DayRace &day : races) {
        // Each race gets all six rows, used or not, so race rows stay at grid rows 1, 7, 13 and so
        // on. If a cancelled or small race shortened its block, the rows after it would be styled
        // and linked as the wrong kind.
        const std::size_t first = rows.size();
        rows.resize(first + kDayRaceBlockRows);
        rows[first] = RaceRow(day);
        if (day.race.dataDivision == "9")
            continue;
        const std::vector<int> order = FinishingOrder(day);
        for (std::size_t i = 0; i < order.size() && i < kDayRaceBlockRows - 1; ++i)
            rows[first + 1 + i] = RunnerRow(day, *day.runnerSlots[static_cast<std::size_t>(order[i])], static_cast<int>(i));
    }
    return rows;
}

// The result keeps four bytes for either ending; with the six-byte jockey name after it, the
// jockey code starts at byte 11.
std::string WeightCarriedText(std::string_view tenths)
{
    const std::string whole = records::Field(tenths, 1, 2);
    return records::Field(tenths, 3, 1) == "5" ? whole + ".5" : whole + "  ";
}

DayResultCellStyle DayResultCellStyleOf(int col, int row, std::string_view text, bool passes)
{
    DayResultCellStyle s;
    if (row <= 0)
        return s;
    // With the header at grid row 0, a remainder of 1 is the race row, 2 to 5 are the first four
    // runners and 0 is the fifth: row 12 is the fifth runner of the second race.
    const int within = row % kDayRaceBlockRows;
    if (within == 1) {
        s.kind = DayCellKind::Race;
        s.background = passes ? look::Rgb{0x45, 0x6D, 0x43} : look::Rgb{0x80, 0x80, 0x80};
        s.text = look::kWhite;
        s.textLength = col == 3 ? 4 : -1;
        return s;
    }
    s.kind = DayCellKind::Runner;
    // Remainder 0 must be caught before the subtraction, which would give index -2. The colour
    // follows the row within the block, so the second of two dead-heat winners gets the second
    // colour.
    s.background = within == 0 ? look::kWhite : look::kPlaceColours[within - 2];
    if (col == 1) {
        if (text.find(text::sj("牡")) == 0)
            s.text = {0, 0, 255};
        else if (text.find(text::sj("牝")) == 0)
            s.text = {255, 0, 0};
        else if (text.find(text::sj("ｾﾝ")) == 0)
            s.text = {0, 128, 0};
    }
    s.textLength = col == 0 ? 28 : col == 1 ? 4 : col == 2 ? 10 : -1;
    return s;
}

ResultLink DayResultCellLink(const std::vector<DayResultRow> &rows, int col, int row)
{
    if (row < 1 || static_cast<std::size_t>(row) > rows.size() || col < 0 || col >= kDayResultColumns)
        return {};
    const DayResultRow &cells = rows[static_cast<std::size_t>(row - 1)];
    std::string key;
    std::string kind;
    if (row % kDayRaceBlockRows == 1) {
        kind = "RA";
        key = records::Field(cells[3], 5, 16);
    } else if (col == 2) {
        kind = "KS";
        key = records::Field(cells[2], 11, 5);
    } else {
        kind = "UM";
        key = records::Field(cells[0], 31, 10);
    }
    // Cancelled races and the unused rows of a block end here, because their cells hold no key.
    if (records::TrimRight(key).empty())
        return {};
    return {kind, key};
}

} // namespace kv::calendar
