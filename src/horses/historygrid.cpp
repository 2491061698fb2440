/*
 * Builds the cells of a horse's race history grid and tells how each is painted and where it
 * links. The history is held oldest first, so the date list and FillHistory walk it from the end,
 * and date-list item k stands for history[size - k]. FillHistory makes each row through
 * HistoryRowOf and adds the run to the caller's statistics in the same pass. The style and link
 * functions see only the finished row texts, so the byte layouts and column numbers set in
 * HistoryRowOf bind them too.
 */
#include "horses/historygrid.h"

#include <cstdio>

#include "horses/runhistory.h"
#include "platform/look/placecolours.h"
#include "platform/text/cp932.h"
#include "race/racepace.h"
#include "records/codetables.h"
#include "records/field.h"
#include "records/jv_krs.h"
#include "records/textutil.h"

namespace kv::horses {

namespace {

using records::PadText;
using text::sj;

constexpr look::Rgb kBlue{0, 0, 255};
constexpr look::Rgb kRed{255, 0, 0};
constexpr look::Rgb kDarkGreen{0, 80, 0};
constexpr look::Rgb kDarkGrey{51, 51, 51};
constexpr look::Rgb kGrey{128, 128, 128};

std::string Right2(int value)
{
    return PadText(true, 2, std::to_string(value));
}

// A fixed-width field of the run, blank-filled when the line was short.
std::string Digits(const std::string &text, std::size_t width)
{
    // resize also cuts a longer text, so callers can index and take substrings up to `width`
    // without a length check.
    std::string out = text;
    out.resize(width, ' ');
    return out;
}

std::string WeightCarriedText(const records::JV_KRS &run)
{
    const std::string w = Digits(run.weightCarried, 3);
    // The third digit holds tenths: "555" gives "55.5" without an apprentice mark, while "560"
    // gives "56" followed by the mark.
    if (w[2] == '5')
        return w.substr(0, 2) + ".5";
    return w.substr(0, 2) + records::ApprenticeMark(run.apprenticeCode);
}

std::string OddsText(const records::JV_KRS &run)
{
    if (run.winOdds == 0)
        return " ";
    // Leading zeros become blanks, so "0035" shows as "  3.5". HistoryCellStyleOf relies on the
    // blank in the tens to find odds below 10.
    const std::string odds = records::SwapSpacesAndZeros(false, Digits(run.winOddsText, 4));
    return odds.substr(0, 3) + "." + odds.substr(3, 1);
}

std::string TimeText(const records::JV_KRS &run)
{
    // One digit of minutes, two of seconds and one of tenths: "1345" gives "1.34.5".
    const std::string t = Digits(run.timeText, 4);
    return t.substr(0, 1) + "." + t.substr(1, 2) + "." + t.substr(3, 1);
}

std::string LastThreeFText(const records::JV_KRS &run)
{
    // Both 999 and 0 show as a blank; any other value is in tenths, so "345" gives "34.5".
    if (run.lastThreeFText == "999" || run.lastThreeF == 0)
        return " ";
    const std::string t = Digits(run.lastThreeFText, 3);
    return t.substr(0, 2) + "." + t.substr(2, 1);
}

std::string IndexText(const records::JV_KRS &run)
{
    // Only a negative index is blank; 0 is shown as a value. A corrected index gives its first
    // place to the plus sign: 85 shows as "+85" instead of " 85".
    if (run.timeIndex < 0)
        return " ";
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, run.indexCorrection ? "+%2d" : "%3d", static_cast<int>(run.timeIndex));
    return buffer;
}

bool StartsWith(std::string_view text, std::string_view prefix)
{
    return text.substr(0, prefix.size()) == prefix;
}

} // namespace

const HistoryRow &HistoryHeaders()
{
    // Converted to Shift-JIS once, on the first call. The order must match the cells filled in
    // HistoryRowOf and the widths below.
    static const HistoryRow headers = [] {
        const char *const names[kHistoryColumns] = {"日付", "場", "ﾚｰｽ名", "条件", "人", "着", "頭", "番",
                                                    "騎手", "斤量", "B", "ｵｯｽﾞ", "距離", "状", "ﾀｲﾑ", "P",
                                                    "差", "3F", "位置", "1(2)着馬", "体", "指"};
        HistoryRow row;
        for (int c = 0; c < kHistoryColumns; ++c)
            row[static_cast<std::size_t>(c)] = sj(names[c]);
        return row;
    }();
    return headers;
}

const std::array<int, kHistoryColumns> &HistoryColumnWidths()
{
    static const std::array<int, kHistoryColumns> widths = {66, 30, 40, 30, 18, 18, 18, 18, 54, 28, 12,
                                                            36, 42, 18, 42, 18, 30, 30, 72, 66, 24, 24};
    return widths;
}

std::array<bool, kHistoryColumns> InitialSortAscending()
{
    std::array<bool, kHistoryColumns> ascending{};
    ascending.fill(true);
    ascending[kIndexColumn] = false;
    return ascending;
}

std::vector<std::string> DateListItems(const records::HistoryList &history)
{
    if (history.empty())
        return {sj("未出走")};
    std::vector<std::string> items{sj("全データ")};
    // The test comes before the decrement, so the unsigned i runs from size - 1 down to 0 and
    // never wraps inside the body.
    for (std::size_t i = history.size(); i-- > 0;)
        items.push_back(records::FormatDateKey(records::FieldView(history[i]->raceKey, 1, 8)));
    return items;
}

int DateListSelection(const records::HistoryList &history, std::string_view selectRaceDate)
{
    if (history.empty())
        return -1;
    if (selectRaceDate.empty())
        return 0;
    // Item 0 is "全データ", so the newest run is item 1. Of two runs on the same date the newer one is
    // found first; a date that is not in the list falls back to 0.
    int item = 1;
    for (std::size_t i = history.size(); i-- > 0; ++item)
        if (records::FieldView(history[i]->raceKey, 1, 8) == selectRaceDate)
            return item;
    return 0;
}

std::string AsOfDate(const std::vector<std::string> &items, int selection, std::string_view today)
{
    // Covers -1 and 0 as well as a selection beyond the list, so the index below is valid.
    if (selection <= 0 || static_cast<std::size_t>(selection) >= items.size())
        return std::string(today);
    const std::string &item = items[static_cast<std::size_t>(selection)];
    // The slashes are skipped and blanks become zeros: "2023/ 5/ 7" gives "20230507".
    return records::Field(item, 1, 4) + records::SwapSpacesAndZeros(true, records::Field(item, 6, 2))
           + records::SwapSpacesAndZeros(true, records::Field(item, 9, 2));
}

std::string CornerText(const records::JV_KRS &run)
{
    std::string text;
    for (std::size_t k = 0; k < run.cornerPosition.size(); ++k) {
        // The separator stays blank while no corner is known yet. Positions 0, 0, 3, 5 give six
        // blanks and then " 3- 5"; an unknown corner after a known one still gets its "-" and two
        // blanks, so the width stays the same.
        if (k > 0)
            text += text::TrimmedAscii(text).empty() ? " " : "-";
        const int corner = run.cornerPosition[k];
        text += corner ? Right2(corner) : "  ";
    }
    return text;
}

HistoryRow HistoryRowOf(const records::JV_KRS &run)
{
    HistoryRow row;
    const std::string date(records::FieldView(run.raceKey, 1, 8));
    // Ten bytes of date and two blanks put the race key at byte 13, where HistoryCellLink reads
    // it.
    row[0] = records::FormatDateKey(date) + "  " + run.raceKey;
    row[1] = records::RacecourseName(run.courseCode);
    // A short name of three full-width blanks counts as no name; the race type then fills the same
    // six bytes.
    row[2] = run.shortName3 == sj("　　　") ? PadText(false, 6, records::RaceTypeText(run.raceTypeCode, false))
                                           : run.shortName3;
    row[3] = text::CutToWidth(records::RaceClassText(run.condition, run.gradeCode, false, date), 4);
    row[4] = run.popularity ? Right2(run.popularity) : "";
    row[5] = run.finalPlace ? Right2(run.finalPlace) : " ";
    row[6] = run.starterCount ? Right2(run.starterCount) : "";
    row[7] = run.horseNumber ? Right2(run.horseNumber) : "";
    // The padding fixes where the jockey code begins. The rival's id in column 19 depends on its
    // 10-byte padding in the same way.
    row[8] = PadText(false, 8, run.jockeyShortName) + run.jockeyCode;
    row[9] = WeightCarriedText(run);
    row[10] = run.blinkers ? "B" : " ";
    row[11] = OddsText(run);
    row[12] = records::SurfaceText(run.trackCode) + PadText(true, 4, std::to_string(run.distance));
    row[13] = records::GoingText(run.going);
    row[14] = TimeText(run);
    row[15] = race::PaceClassText(run.paceClass);
    row[16] = run.time != 0 ? records::FormatTimeCode(run.timeDiffText, true) : " ";
    row[17] = LastThreeFText(run);
    row[18] = CornerText(run);
    const std::string abnormal = records::AbnormalResultText(run.arrivalOrder, run.abnormalCode, false);
    // An abnormal result takes the place of the corner positions.
    if (abnormal != " ")
        row[18] = abnormal;
    row[19] = PadText(false, 10, run.firstHorseName) + run.firstHorseId;
    row[20] = run.bodyWeight == 999 ? "  ?" : std::to_string(run.bodyWeight);
    row[21] = IndexText(run);
    // Must follow the filling above, since it blanks cells already written. The corner cell takes
    // the abnormal text even when that is blank, so no positions remain for a run that was not
    // started.
    if (!RunWasStarted(run)) {
        for (int c : {4, 5, 11, 14, 16, 17, 20})
            row[static_cast<std::size_t>(c)] = " ";
        row[18] = abnormal;
    }
    return row;
}

HistoryFill FillHistory(const records::HistoryList &history, int selection, records::ResultStats &stats)
{
    HistoryFill fill;
    if (selection < 0 || history.empty())
        return fill;
    // With five runs, item 2 stands for history[3] and `first` is 5 - 2 - 1 = 2, so runs 2, 1 and
    // 0 are listed. The item of the oldest run gives -1 and no rows, which is why the index is
    // signed.
    const long long first = static_cast<long long>(history.size()) - selection - 1;
    for (long long i = first; i >= 0; --i) {
        const std::size_t index = static_cast<std::size_t>(i);
        const records::JV_KRS &run = *history[index];
        ++stats.runCounters[0];
        ++stats.runCounters[1];
        // Index 0 is the oldest run, so the flag can be set only when the listing reaches the
        // horse's first race.
        if (index == 0 && run.trackCode > 50)
            fill.debutWasJump = true;
        fill.rows.push_back(HistoryRowOf(run));
        // RunInterval is given the full history, so `index` must be the position there and not the
        // row number in the grid.
        records::AccumulateResultStats(run, stats, "", run.paceClass, RunInterval(history, index));
    }
    return fill;
}

HistoryCellStyle HistoryCellStyleOf(const HistoryRow &row, int col, bool gridTouched)
{
    HistoryCellStyle style;
    if (col < 0 || col >= kHistoryColumns)
        return style;
    const std::string &cell = row[static_cast<std::size_t>(col)];
    switch (col) {
    case 2:
    case 3: {
        // The race name is coloured by the class cell too, so both columns change together.
        const std::string &grade = row[3];
        style.font = grade.find("G1") != std::string::npos   ? kBlue
                     : grade.find("G2") != std::string::npos ? kRed
                     : grade.find("G3") != std::string::npos ? kDarkGreen
                                                             : kDarkGrey;
        break;
    }
    case 10:
        if (cell == "B") {
            style.font = kBlue;
            style.bold = true;
        }
        break;
    case 11:
        // Odds below 10: a blank in the tens and a digit in the units.
        if (cell.size() >= 3 && cell[1] == ' ' && cell[2] != ' ')
            style.font = kRed;
        break;
    case 12:
    case 14:
    case 17: {
        // The distance cell begins with its surface letter.
        const std::string &distance = row[12];
        // The time and last-3F columns take the surface colour from the distance cell, so a change
        // to that cell's first character recolours all three.
        static const std::string turf = sj("芝"), dirt = sj("ダ"), jump = sj("障");
        style.font = StartsWith(distance, turf)   ? kDarkGreen
                     : StartsWith(distance, dirt) ? kBlue
                     : StartsWith(distance, jump) ? kRed
                                                  : look::kBlack;
        break;
    }
    case 15:
        style.font = cell.find('H') != std::string::npos   ? kBlue
                     : cell.find('M') != std::string::npos ? kRed
                     : cell.find('S') != std::string::npos ? kDarkGreen
                                                           : kGrey;
        break;
    default:
        break;
    }
    // The place colours the background of every column in the row. The range test also keeps the
    // index within the first three colours.
    const int place = records::TextToIntDef(row[5]);
    style.background = place >= 1 && place <= 3 ? look::kPlaceColours[place - 1] : look::kWhite;
    style.hot = gridTouched && !text::TrimmedAscii(cell).empty();
    // Drawing stops before the jockey code or horse id that follows the name in the same cell.
    style.textLength = col == 8 ? 8 : col == 19 ? 10 : -1;
    return style;
}

HistoryLink HistoryCellLink(const HistoryRow &row, int col)
{
    if (col == 8)
        return {"KS", records::Field(row[8], 9, 5)};
    if (col == 19)
        return {"UM", records::Field(row[19], 11, 10)};
    return {"RA", records::Field(row[0], 13, 16)};
}

} // namespace kv::horses
