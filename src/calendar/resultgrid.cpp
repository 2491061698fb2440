/*
 * Turns a race result into the texts, colours and links of its result table. BuildResultGrid
 * settles the row order and the two fastest closing times first, because the index cell of a
 * runner depends on both, and then makes one row per slot. Places inside a ResultRow are fixed:
 * the styles, the links and the "R" test go by column number, and the links cut ids out of padded
 * cells by byte position. A change to a column or a pad width therefore has to be made in all of
 * them.
 */
#include "calendar/resultgrid.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/look/bracketcolours.h"
#include "platform/text/cp932.h"
#include "race/timeindex.h"
#include "records/codetables.h"
#include "records/field.h"
#include "records/textutil.h"

namespace kv::calendar {

namespace {

using records::DigitToFullWidth;
using records::Field;
using records::PadText;

// Zero means that no value is known and gives an empty cell instead of a printed 0.
std::string NumberText(int n)
{
    return n == 0 ? std::string() : DigitToFullWidth(n);
}

// Right-aligned like "%*d": a wider number is never cut.
std::string Padded(int width, long value)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%*ld", width, value);
    return buf;
}

// True when slot a's runner goes above slot b's.
bool Before(const records::JV_SE *a, const records::JV_SE *b)
{
    // With an empty slot involved, a goes first only if it is the filled one. Two empty slots give
    // false both ways, so neither is swapped past the other on their account.
    if (!a || !b)
        return a && !b;
    // Place 0 means unplaced. Compared as a plain number it would come before place 1, so placed
    // against unplaced is settled before the places themselves.
    if ((a->finalPlace != 0) != (b->finalPlace != 0))
        return a->finalPlace != 0;
    if (a->finalPlace != b->finalPlace)
        return a->finalPlace < b->finalPlace;
    return a->horseNumber < b->horseNumber;
}

} // namespace

// Pixel widths in the column order of ResultRow, 640 in total. An entry left out would compile and
// give the last column width 0.
std::array<int, kResultColumns> ResultColumnWidths()
{
    return {18, 18, 18, 130, 28, 82, 40, 52, 28, 94, 58, 52, 22};
}

ResultRow ResultHeader(const records::JV_RA &race)
{
    const char *captions[] = {"着", "枠", "馬", "馬名", "性齢", "騎手", "ﾀｲﾑ", "着差", "３Ｆ", "通過順", "人気", "体重", "指"};
    ResultRow h;
    for (int c = 0; c < kResultColumns; ++c)
        h[c] = text::sj(captions[c]);
    // From track code 51 on, column 8 is headed as an average instead of a last three furlongs
    // time. The cell text itself is built the same way for both.
    if (race.trackCode >= 51)
        h[8] = text::sj("平均");
    return h;
}

std::vector<int> ResultRowOrder(const RaceResult &result)
{
    const int n = result.runnerCount();
    std::vector<int> order(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        order[i] = i;
    // Exchange sort over slot numbers: after pass i, order[i] holds the first of the remaining
    // slots. The slots themselves stay where they are, so callers can still look runners up by
    // slot.
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j)
            if (Before(result.slot(order[j]), result.slot(order[i])))
                std::swap(order[i], order[j]);
    bool anyEmpty = false;
    for (int i = 0; i < n; ++i)
        anyEmpty = anyEmpty || !result.slot(i);
    if (anyEmpty) {
        // Where runners are missing, places and rows line up.
        for (int r = 0; r < n; ++r) {
            const records::JV_SE *se = result.slot(order[r]);
            // A place no greater than its row number needs no shift, and that includes unplaced
            // runners with 0. Example: with places 1, 3 and one empty slot, row 2 holds place 3,
            // so the empty slot moves to row 2 and place 3 lands on row 3.
            if (!se || se->finalPlace <= r + 1)
                continue;
            // The empty row moves up and the rows between move down one, keeping their order.
            for (int e = r + 1; e < n; ++e) {
                if (!result.slot(order[e])) {
                    std::rotate(order.begin() + r, order.begin() + e, order.begin() + e + 1);
                    break;
                }
            }
        }
    }
    return order;
}

BestLastThreeF BestLastThreeFTimes(const RaceResult &result)
{
    BestLastThreeF b;
    for (int i = 0; i < result.runnerCount(); ++i) {
        const records::JV_SE *se = result.slot(i);
        if (!se || se->lastThreeF == 0)
            continue;
        // A time of 340 or less is left out when the runner's first margin code starts with "T",
        // so it can become neither best nor second.
        if (!se->marginCode[0].empty() && se->marginCode[0][0] == 'T' && se->lastThreeF <= 340)
            continue;
        // The old best drops to second. A time equal to the best falls through to the next test
        // and becomes second, so 345, 338, 338 ends as 338 and 338, a gap of 0.
        if (se->lastThreeF < b.best) {
            b.second = b.best;
            b.best = se->lastThreeF;
        } else if (se->lastThreeF < b.second) {
            b.second = se->lastThreeF;
        }
    }
    return b;
}

std::string TimeIndexCell(const RaceResult &result, const records::JV_SE &se, int winnerTime,
                          const BestLastThreeF &best, int paceClass, const TimeIndexSource &index)
{
    const records::JV_RA &race = result.race;
    if (race.dataDivision != "7")
        return {};
    // 9999 marks a missing winner time. It puts three blanks in the key, where a known difference
    // is written with three digits, such as "005" for 5; the remainder by 1000 keeps it within
    // them.
    const int diff = winnerTime <= 0 ? 9999 : std::abs(se.time - winnerTime);
    char diffText[8];
    if (diff == 9999)
        std::snprintf(diffText, sizeof diffText, "   ");
    else
        std::snprintf(diffText, sizeof diffText, "%.3d", diff % 1000);
    const bool turf = race.trackCode <= 22;
    const int going = turf ? race.turfGoing : race.dirtGoing;
    std::string key = race::MakeTimeIndexKey(race.raceKey, race.distance, race.trackCode, going, se.timeText,
                                             diffText, se.arrivalOrder, se.finalPlace);
    // The two sources are optional. An unset one counts as not rated, since calling an empty
    // std::function would throw.
    float value = race.trackCode >= 50 ? (index.jump ? index.jump(key) : -1.0f)
                                       : (index.flat ? index.flat(key) : -1.0f);
    // The exact comparison works because -1 is a marker handed through unchanged, not a calculated
    // value.
    if (value == -1.0f)
        return {};
    int bonus = 0;
    const int limit = turf ? 360 : 380;
    // A bonus is considered only for the runner or runners holding the best closing time, and only
    // when that time is under 360 on turf or 380 otherwise.
    if (se.lastThreeF != 0 && se.lastThreeF < limit && race.trackCode != 10 && race.raceTypeCode < 13
        && se.lastThreeF == best.best && best.second != 0) {
        const int gap = best.second - best.best;
        bool applies = false;
        // Pace class 8 adds twice the gap, capped at 10: a gap of 7 adds 14. With a time under 340
        // outside course "04", the last step adds another 14, making 28.
        if (paceClass == 8 && (turf || race.distance >= 1600)) {
            bonus = std::min(gap, 10);
            value += 2.0f * static_cast<float>(bonus);
            // The gap is halved in whole numbers here: a gap of 13 gives a bonus of 6 and adds 6,
            // or 18 in total when the last step applies too.
            applies = true;
        } else if (paceClass >= 5 && race.condition[4] == 701 && turf && race.distance <= 1600 && gap >= 10) {
            bonus = gap / 2;
            value += static_cast<float>(bonus);
            applies = true;
        }
        if (applies && se.lastThreeF < 340 && race.courseCode != "04")
            value += 2.0f * static_cast<float>(bonus);
    }
    // The fraction is cut off, not rounded: 87.9 shows as 87. A bonus of 0, as after a dead heat
    // for the best time, shows no "+".
    const long whole = static_cast<long>(std::trunc(value));
    if (bonus != 0)
        return "+" + Padded(2, whole);
    return Padded(3, whole);
}

ResultRow ResultRunnerRow(const records::JV_SE *se, const std::string &indexCell)
{
    ResultRow row;
    if (!se) {
        row[3] = " ";
        return row;
    }
    row[0] = NumberText(se->finalPlace);
    row[1] = NumberText(se->bracket);
    row[2] = NumberText(se->horseNumber);
    std::string name = PadText(false, 18, se->horseName);
    if (se->blinkers)
        name += "[B]";
    // The name with its blinker mark fills 24 bytes, so the id starts at byte 25, where
    // ResultCellLink reads it.
    row[3] = PadText(false, 24, name) + PadText(false, 10, se->horseId);
    if (se->age != 0) {
        row[4] = records::SexText(se->sexCode) + Padded(2, se->age);
        std::string weight = Field(se->weightCarried, 1, 3);
        // Name 8, blank 1 and weight 4 make the 13 bytes before the jockey code. "555" becomes
        // "55.5" and uses all four weight bytes; "560" becomes "56" and leaves room for the
        // apprentice mark.
        std::string jockey = PadText(false, 8, se->jockeyShortName) + " ";
        if (weight.size() == 3 && weight[2] == '5')
            jockey += weight.substr(0, 2) + ".5";
        else
            jockey += PadText(false, 2, weight.substr(0, 2)) + records::ApprenticeMark(se->apprenticeCode);
        row[5] = PadText(false, 13, jockey) + PadText(false, 5, se->jockeyCode);
    }
    const std::string t = Field(se->timeText, 1, 4);
    // "1345" becomes "1.34.5"; a time of zeros leaves the cell empty.
    if (t.size() == 4 && records::TextToIntDef(t) != 0)
        row[6] = t.substr(0, 1) + "." + t.substr(1, 2) + "." + t.substr(3, 1);
    // An abnormal result takes precedence over the record mark and the margin. The bare "R" is
    // what ResultCellStyleOf looks for to colour the cell red.
    if (se->abnormalCode != 0)
        row[7] = records::AbnormalResultText(se->arrivalOrder, se->abnormalCode, false);
    else if (se->finalPlace == 1 && se->recordUpdateCode == 2)
        row[7] = "R";
    else
        row[7] = PadText(true, 8, records::MarginText(se->marginCode[0]));
    const std::string l3 = Field(se->lastThreeFText, 1, 3);
    if (se->abnormalCode == 0 && se->lastThreeF != 0 && l3.size() == 3)
        row[8] = l3.substr(0, 2) + "." + l3.substr(2, 1);
    std::string corners;
    bool any = false;
    for (int c = 0; c < 4; ++c) {
        // Each corner takes three characters, so the positions line up from row to row. A dash
        // appears only once an earlier corner has a position: 0, 0, 5, 4 gives blanks, then "  5-
        // 4".
        if (c > 0)
            corners += any ? "-" : " ";
        if (se->cornerPosition[c] != 0) {
            corners += Padded(3, se->cornerPosition[c]);
            any = true;
        } else {
            corners += "   ";
        }
    }
    row[9] = corners;
    if (se->popularity != 0 && se->popularity != 99)
        row[10] = DigitToFullWidth(se->popularity);
    const std::string odds = Field(se->winOddsText, 1, 4);
    // The last of the four digits is the decimal: "0123" is split into "012" and "3".
    if (se->winOdds != 0 && odds.size() == 4)
        row[10] += "(" + records::SwapSpacesAndZeros(false, odds.substr(0, 3)) + "." + odds.substr(3, 1) + ")";
    if (se->bodyWeight != 0 && se->bodyWeight != 999) {
        row[11] = std::to_string(se->bodyWeight);
        const std::string change = Field(se->weightChangeText, 1, 4);
        const std::string digits = Field(change, 2, 3);
        // The change text is a sign and three digits. Blank digits or "999" mean no known change,
        // and the weight then stands alone.
        if (!records::TrimRight(digits).empty() && digits != "999") {
            const std::string sign = change.substr(0, 1);
            const int amount = std::abs(static_cast<int>(se->weightChange));
            if (amount == 0)
                row[11] += text::sj("(±0)");
            else if (amount > 99)
                row[11] += "(" + sign + "99)";
            else
                row[11] += "(" + sign + Padded(2, amount) + ")";
        }
    }
    row[12] = indexCell;
    return row;
}

ResultGrid BuildResultGrid(const RaceResult &result, std::string_view paceRecord, const TimeIndexSource &index)
{
    ResultGrid g;
    g.order = ResultRowOrder(result);
    g.best = BestLastThreeFTimes(result);
    // The winner is whoever stands on the first row. If an empty slot was moved there, the winner
    // time is 0 and the index keys carry blanks for the difference.
    const records::JV_SE *winner = g.order.empty() ? nullptr : result.slot(g.order.front());
    const int winnerTime = winner ? winner->time : 0;
    // The pace class is the first character of the record when that is a digit. Anything else
    // gives -1, which meets neither bonus condition.
    const int paceClass = !paceRecord.empty() && paceRecord[0] >= '0' && paceRecord[0] <= '9' ? paceRecord[0] - '0' : -1;
    for (int slot : g.order) {
        const records::JV_SE *se = result.slot(slot);
        std::string indexCell = se ? TimeIndexCell(result, *se, winnerTime, g.best, paceClass, index) : std::string();
        g.rows.push_back(ResultRunnerRow(se, indexCell));
    }
    return g;
}

ResultCellStyle ResultCellStyleOf(const records::JV_SE *se, int column, int row, bool selected,
                                  bool selectionEnabled, bool marked, std::string_view text)
{
    ResultCellStyle s;
    // Empty cells and the single blank of an empty slot keep the default black on white.
    if (!se || text.empty() || text == " ")
        return s;
    s.bold = column <= 2;
    if (column == 0) {
        if (se->finalPlace != 0) {
            // The green darkens down the grid: row 1 gives b = 14 and (28, 223, 112), and from row
            // 14 on b stays 1 and gives (2, 15, 8). The limits keep each part within a byte.
            int b = std::max(15 - row, 1);
            s.background = {static_cast<std::uint8_t>(b * 2), static_cast<std::uint8_t>(b * 16 - 1),
                            static_cast<std::uint8_t>(b * 8)};
        } else {
            s.background = look::Rgb::FromColorValue(8421504);
        }
        s.text = look::kWhite;
        s.outlined = true;
    } else if (column == 1) {
        const int bracket = se->bracket <= 8 ? se->bracket : 0;
        s.background = look::BracketColour(bracket);
        // Brackets 1 and 5, and 0 for a number out of range, get plain black digits; the others
        // get outlined white ones.
        const bool whiteDigit = bracket != 1 && bracket != 5 && bracket != 0;
        s.text = whiteDigit ? look::kWhite : look::kBlack;
        s.outlined = whiteDigit;
    } else if (column >= 3 && selected && selectionEnabled) {
        s.background = look::Rgb::FromColorValue(16764911);
    } else if (column == 3 && marked) {
        s.background = look::Rgb::FromColorValue(13631487);
    }
    if (column == 4) {
        if (se->sexCode == 1)
            s.text = {0, 0, 255};
        else if (se->sexCode == 2)
            s.text = {255, 0, 0};
        else if (se->sexCode == 3)
            s.text = {0, 128, 0};
    } else if (column == 7 && text == "R") {
        s.text = {255, 0, 0};
    } else if (column == 10 && se->finalPlace != 0 && se->popularity != 0) {
        if (se->finalPlace < se->popularity)
            s.text = {0, 0, 255};
        else if (se->finalPlace > se->popularity)
            s.text = {255, 0, 0};
        else
            s.text = {0, 128, 0};
    }
    return s;
}

ResultLink ResultCellLink(const ResultRow &row, int column)
{
    if (column == 5) {
        std::string code = Field(row[5], 14, 5);
        // A jockey cell without a usable code gives no link at all; it does not fall back to the
        // horse.
        if (records::TextToIntDef(code) > 0)
            return {"KS", code};
        return {};
    }
    std::string id = Field(row[3], 25, 10);
    if (records::TextToIntDef(Field(id, 1, 4)) != 0)
        return {"UM", id};
    return {};
}

std::string ResultGridHint(const records::JV_RA &race)
{
    // Full-width blanks are converted before trimming, so a name padded with them counts as empty
    // and loses its blank or brackets.
    auto clean = [](std::string_view s) { return records::TrimRight(records::FullWidthSpacesToHalf(s)); };
    std::string hint;
    std::string sub = clean(race.raceName[1]);
    if (!sub.empty())
        hint += sub + " ";
    hint += clean(race.raceName[0]);
    std::string bracket = clean(race.raceName[2]);
    if (!bracket.empty())
        hint += "(" + bracket + ")";
    return hint;
}

} // namespace kv::calendar
