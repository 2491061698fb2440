/*
 * Fills the race card's grid, either with the big card's wide cells or with the small card's short
 * ones. BuildCardGrid first settles how many past-run columns there are, then sizes the grid and
 * writes runner i into row i + 1 from the cell functions, which read CardState and return text.
 * The big cells are strings of fields padded to fixed CP932 byte widths, so one field of another
 * width shifts what follows it. Past runs are numbered from the newest, k = 0. The card's
 * PastColumnCount and GridReady are written here too.
 */
#include "racecard/cardgrid.h"

#include <algorithm>
#include <cstdio>

#include "platform/text/cp932.h"
#include "race/racepace.h"
#include "racecard/racekeydate.h"
#include "records/codetables.h"
#include "records/field.h"
#include "records/jv_krs.h"
#include "records/jv_ra.h"
#include "records/jv_se.h"
#include "records/jv_um.h"
#include "records/textutil.h"

namespace kv::racecard {

namespace {

using records::DigitToFullWidth;
using records::FieldView;
using records::PadText;
using records::TextToIntDef;
using text::sj;

std::string FW(int n)
{
    return DigitToFullWidth(n);
}

std::string L(std::string_view text, int width)
{
    return PadText(false, width, text);
}

std::string R(std::string_view text, int width)
{
    return PadText(true, width, text);
}

std::string R(long long n, int width)
{
    return PadText(true, width, std::to_string(n));
}

std::string Printf(const char *format, int n)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, format, n);
    return buffer;
}

// The first eight characters are year, month and day, so comparing them as text orders them by
// date, as with "20190601" below.
std::string DateKeyOf(const records::JV_KRS &run)
{
    return std::string(FieldView(run.raceKey, 1, 8));
}

double DateOf(const records::JV_KRS &run)
{
    return RaceKeyDate(run.raceKey);
}

double RaceDate(const CardState &card)
{
    return RaceKeyDate(card.CardRace->raceKey);
}

const records::JV_SE *Runner(const CardState &card, int i)
{
    return i >= 0 && i < kCardRunners ? card.CardRunners[static_cast<std::size_t>(i)] : nullptr;
}

const records::JV_UM *Horse(const CardState &card, int i)
{
    return i >= 0 && i < kCardRunners ? card.CardHorses[static_cast<std::size_t>(i)] : nullptr;
}

bool FixedOn(const CardState &card)
{
    return !card.Bars[BarMenu1].States.empty() && card.Bars[BarMenu1].States[0] == '1';
}

// Full-width blanks turn half-width first so that trailing ones go as well; a field of blanks ends
// empty, which JockeyCell tests for.
std::string Trimmed(std::string_view text)
{
    return records::TrimRight(records::FullWidthSpacesToHalf(text));
}

// Weight carried from its 3-digit text in tenths: "55.5", or two full-width digits.
std::string WeightDigits(std::string_view text, bool fullWidth)
{
    std::string w(text);
    w.resize(3, ' ');
    if (w[2] == '5')
        return w.substr(0, 2) + ".5";
    if (!fullWidth)
        return w.substr(0, 2);
    // Digit by digit, because FW(56) would give two bytes; two full-width digits take four, like
    // "55.5".
    return FW(w[0] - '0') + FW(w[1] - '0');
}

// -1 marks an unknown index, and a correction shows as a plus. The long form is four bytes: 85
// gives "  85", or " +85" when corrected; the short form drops the first blank before a known
// index.
std::string IndexText(const records::JV_KRS &run, bool shortForm)
{
    if (run.timeIndex == -1)
        return "   ?";
    if (run.indexCorrection != 0)
        return (shortForm ? "+" : " +") + R(run.timeIndex, 2);
    return (shortForm ? "" : " ") + R(run.timeIndex, 3);
}

std::string ShortRaceName(const records::JV_KRS &run)
{
    if (run.shortName3.size() >= 6 && run.shortName3 != sj("　　　"))
        return run.shortName3.substr(0, 6);
    const int c = run.condition;
    const bool from2019 = DateKeyOf(run) >= "20190601";
    if (run.trackCode > 50) {
        if (c == 0)
            return sj("　　　");
        if (c == 703)
            return sj("障未勝");
        if (c == 999)
            return sj("障ＯＰ");
        return sj("障") + R(c * 100LL, 4);
    }
    switch (c) {
    case 0: return sj("　　　");
    case 701: return sj("新馬　");
    case 702: return sj("未出走");
    case 703: return sj("未勝利");
    case 999: return sj("ｵｰﾌﾟﾝ ");
    default: break;
    }
    // Comes after the switch because 701 to 703 and 999 lie above 499 too; other codes up there
    // have no amount to show.
    if (c > 499)
        return sj("　　　");
    if (from2019) {
        if (c == 5)
            return sj(" 1勝　");
        if (c == 10)
            return sj(" 2勝　");
        if (c == 16)
            return sj(" 3勝　");
    }
    return R(c * 100LL, 4) + sj("万");
}

// A corner is two bytes, and its dash depends on that corner alone, so the text stays 11 bytes: 0,
// 0, 5, 12 gives six blanks and "５-12".
std::string CornerTexts(const records::JV_KRS &run)
{
    std::string out;
    for (int c = 0; c < 4; ++c) {
        const int pos = run.cornerPosition[static_cast<std::size_t>(c)];
        out += pos != 0 ? FW(pos) : "  ";
        if (c < 3)
            out += pos != 0 ? "-" : " ";
    }
    return out;
}

using Counters = std::array<std::int32_t, race::RunnerFinishCounts::kCount>;

// A group is six counters in a row: first, second, third and three more that are summed as the
// rest. Groups are added position by position; 1, 2, 0, 1, 0, 3 becomes 1, 2, 0 and 4.
std::string GroupsLine(const Counters &c, std::initializer_list<int> groups)
{
    int n[6] = {};
    for (int g : groups)
        for (int p = 0; p < 6; ++p)
            n[p] += c[static_cast<std::size_t>(g + p)];
    return SummaryLine(n[0], n[1], n[2], n[3] + n[4] + n[5]);
}

} // namespace

// Drops the old texts and widths. Row heights, fixed columns and the scroll position are left
// alone, so BuildCardGrid sets them after it.
void CardGridModel::reset(int cols, int rows)
{
    colCount = cols;
    rowCount = rows;
    colWidths.assign(static_cast<std::size_t>(std::max(cols, 0)), 64);
    cells.assign(static_cast<std::size_t>(std::max(rows, 0)),
                 std::vector<std::string>(static_cast<std::size_t>(std::max(cols, 0))));
}

void CardGridModel::set(int col, int row, std::string text)
{
    if (row >= 0 && row < rowCount && col >= 0 && col < colCount)
        cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] = std::move(text);
}

const std::string &CardGridModel::at(int col, int row) const
{
    static const std::string none;
    if (row < 0 || row >= rowCount || col < 0 || col >= colCount)
        return none;
    return cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
}

// Finds the newest run the horse really started in: codes 1 to 3 (取消, 除外) are passed over, 4 and
// above count. -1 means none among the first count runs.
int LastRunIndex(const CardState &card, int i, int count)
{
    for (int k = 0; k < count; ++k) {
        const records::JV_KRS &run = card.GetPastRace(i, k);
        if (run.year != 0 && (run.abnormalCode == 0 || run.abnormalCode >= 4))
            return k;
    }
    return -1;
}

void SetNumberAndName(const CardState &card, int i, CardGridModel &grid)
{
    const records::JV_SE *runner = Runner(card, i);
    if (!runner)
        return;
    if (runner->bracket != 0)
        grid.set(0, i + 1, FW(runner->bracket));
    if (runner->horseNumber != 0)
        grid.set(1, i + 1, FW(runner->horseNumber));
    grid.set(2, i + 1, L(runner->horseName, 20) + (runner->blinkers ? "[B]" : ""));
}

// Takes the highest filled position, not the number of runs: a runner with runs at k = 0 and k = 3
// needs four columns.
int ComputePastColumnCount(const CardState &card, int count)
{
    int columns = 0;
    for (int i = 0; i < card.RunnerCount && i < kCardRunners; ++i)
        for (int k = 0; k < count && k < kPastRuns; ++k)
            if (card.GetPastRace(i, k).year != 0)
                columns = std::max(columns, k + 1);
    return columns;
}

std::string HorseCell(const CardState &card, int i)
{
    const records::JV_SE *runner = Runner(card, i);
    if (!runner)
        return {};
    const records::JV_UM *horse = Horse(card, i);
    std::string t = records::SexText(runner->sexCode);
    t += FW(records::HorseAge(card.CardRace->year, TextToIntDef(FieldView(runner->horseId, 1, 4), 0)));
    t += L(records::CoatColourName(runner->coatColourCode), 4);
    t += "  ";
    // Each case is laid out for ten bytes, so the trainer's name starts at the same place.
    switch (runner->affiliationCode) {
    case 1: t += sj("    美浦・"); break;
    case 2: t += sj("    栗東・"); break;
    case 3: t += R(horse ? Trimmed(horse->invitedFrom) : std::string(), 8) + sj("・"); break;
    default: t += sj("　　　　　"); break;
    }
    t += text::FitToWidth(runner->trainerShortName, 8);
    t += runner->blinkers ? "B" : " ";
    t += L(runner->horseName, 20);
    if (!horse) {
        // Blanks fill the first ancestor's field so the message falls where the second one would
        // stand.
        t += std::string(36, ' ');
        t += sj("競走馬データがありません");
        return t;
    }
    t += L(horse->ancestorName[0], 36);
    t += L(Trimmed(horse->ancestorName[1]) + sj("（") + Trimmed(horse->ancestorName[4]) + sj("）"), 38);
    return t;
}

std::string JockeyCell(const CardState &card, int i)
{
    const records::JV_SE *runner = Runner(card, i);
    if (!runner)
        return {};
    const records::JV_UM *horse = Horse(card, i);
    std::string t = L(runner->jockeyShortName, 8);
    t += records::ApprenticeMark(runner->apprenticeCode);
    t += WeightDigits(runner->weightCarried, true);
    const records::JV_KRS &newest = card.GetPastRace(i, 0);
    // Both names are fitted to 8 bytes before the comparison so that padding can't pass for a
    // change; a blank name in the newest run is no change.
    const bool changed = !Trimmed(newest.jockeyShortName).empty()
        && text::FitToWidth(newest.jockeyShortName, 8) != text::FitToWidth(runner->jockeyShortName, 8);
    t += changed ? sj("替") : sj("　");
    t += L(runner->ownerName, 16);
    t += horse ? L(horse->birthPlace, 6) : std::string(6, ' ');
    t += " ";
    t += horse ? L(horse->breederName, 10) : std::string(10, ' ');
    return t;
}

// Gives eight bytes in each case, since PrizeCell puts the series count right behind. Needs a race
// on the card.
std::string IntervalText(const CardState &card, int i, int count)
{
    const int k = LastRunIndex(card, i, count);
    if (k < 0)
        return sj(" 初出走 ");
    const int d = records::DaysBetween(RaceDate(card), DateOf(card.GetPastRace(i, k)));
    // The 2 lets a weekend shift by two days: 12 days still make w = 2, 中１週, and 11 days make w =
    // 1, 連闘.
    const int w = (d + 2) / 7;
    if (w >= 13) {
        // Months of 30 days after adding a week: 89 days make 96, so 3 months; 100 days make 107,
        // remainder 17, so three and a half. From 13 months on halves are dropped.
        const int t = d + 7;
        const int m = t / 30;
        const int r = t % 30;
        if (r <= 12 || m >= 13)
            return " " + FW(m) + sj("ヶ月 ");
        return FW(m) + sj("ヶ月半");
    }
    if (w >= 2)
        return sj(" 中") + FW(w - 1) + sj("週 ");
    return sj(" 連　闘 ");
}

// Counts the starts of the current spell, the card's race included, until a gap of 60 days or a
// run without arrival order. Runs 14, 42 and 130 days back give 3: the 28-day gap counts, the
// 88-day gap ends it. interval must be IntervalText's answer for the same runner and count, since
// its ヶ月 means the spell starts anew.
int SeriesCount(const CardState &card, int i, int count, const std::string &interval)
{
    int series = 1;
    if (LastRunIndex(card, i, count) < 0 || interval.find(sj("ヶ月")) != std::string::npos)
        return series;
    for (int k = 0; k < count; ++k) {
        const records::JV_KRS &run = card.GetPastRace(i, k);
        if (k == 0) {
            if (run.arrivalOrder != 0)
                ++series;
            continue;
        }
        if (run.year == 0)
            break;
        const records::JV_KRS &newer = card.GetPastRace(i, k - 1);
        if (newer.year != 0) {
            if (records::DaysBetween(DateOf(newer), DateOf(run)) >= 60 || run.arrivalOrder == 0)
                break;
            ++series;
        }
    }
    return series;
}

std::string PrizeCell(const CardState &card, int i, int count)
{
    const race::EarnedPrize &p = card.CardEarnedPrize[static_cast<std::size_t>(i)];
    const bool flat = card.CardRace->trackCode < 50;
    const int classMoney = flat ? p.flatClassMoney : p.jumpClassMoney;
    const int prize = flat ? p.flatPrize + p.flatAdded : p.jumpPrize + p.jumpAdded;
    const std::string interval = IntervalText(card, i, count);
    return Printf("%6d", classMoney) + Printf("%6d", prize) + interval + FW(SeriesCount(card, i, count, interval));
}

std::string PastRunCell(const CardState &card, int i, int k, int pastColumns)
{
    const records::JV_KRS &run = card.GetPastRace(i, k);
    if (run.year == 0)
        return {};
    const std::string date = R(run.month, 2) + "/" + R(run.day, 2);
    if (run.starterCount == 0)
        return sj("？") + records::RacecourseName(run.courseCode) + date;
    const int abnormal = run.abnormalCode;
    // Codes 5 and 7 show the order of arrival; for 7 the final place follows near the end of the
    // cell.
    std::string t = FW(abnormal == 5 || abnormal == 7 ? run.arrivalOrder : run.finalPlace);
    t += records::RacecourseName(run.courseCode);
    t += date + " ";
    t += L(records::RaceClassText(run.condition, run.gradeCode, true, DateKeyOf(run)), 4);
    t += FW(run.starterCount) + sj("ﾄ");
    t += run.horseNumber != 0 ? FW(run.horseNumber) + sj("番") : sj("　　");
    t += run.blinkers ? "B" : " ";
    t += ShortRaceName(run) + " ";
    std::string w(run.weightCarried);
    w.resize(3, ' ');
    t += w.substr(0, 2) + "." + w.substr(2, 1);
    t += L(run.jockeyShortName, 6);
    t += records::SurfaceText(run.trackCode);
    t += R(run.distance, 4).substr(0, 2);
    // For codes 1 to 4 a six-byte word stands in for the going and the time.
    switch (abnormal) {
    case 1: t += sj("取消  "); break;
    case 2:
    case 3: t += sj("除外  "); break;
    case 4: t += sj("中止  "); break;
    default: t += records::GoingText(run.going) + records::SwapSpacesAndZeros(false, text::FitToWidth(run.timeText, 4)); break;
    }
    t += run.popularity != 0 ? " " + FW(run.popularity) + sj("人") : std::string(5, ' ');
    t += run.bodyWeight != 0 && run.bodyWeight != 999 ? R(run.bodyWeight, 3) : std::string(3, ' ');
    t += race::PaceClassText(k < kPastRuns ? card.PastPaceClass[static_cast<std::size_t>(i)][static_cast<std::size_t>(k)] : -1);
    std::string last3 = text::FitToWidth(run.lastThreeFText, 3);
    t += last3 == "999" || TextToIntDef(last3, 0) == 0 ? std::string(4, ' ') : last3.substr(0, 2) + "." + last3.substr(2, 1);
    t += CornerTexts(run);
    // The three branches fill ten bytes: for code 7, first home but placed third reads "１→３降着";
    // codes other than 5 and 7 name the first horse.
    if (abnormal == 5)
        t += FW(run.arrivalOrder) + sj("着失格  ");
    else if (abnormal == 7)
        t += FW(run.arrivalOrder) + sj("→") + FW(run.finalPlace) + sj("降着");
    else
        t += L(run.firstHorseName, 10);
    t += abnormal >= 1 && abnormal <= 4 ? std::string(5, ' ') : "(" + records::FormatTimeCode(run.timeDiffText, false) + ")";
    t += IndexText(run, false);
    int days = 0;
    const records::JV_KRS &older = card.GetPastRace(i, k + 1);
    // Days back to the next older run, held to three digits. The last column shown reads 0 even if
    // an older run exists.
    if (k != pastColumns - 1 && older.year != 0)
        days = std::min(999, records::DaysBetween(DateOf(run), DateOf(older)));
    t += R(days, 3);
    return t;
}

std::string SummaryLine(int first, int second, int third, int rest)
{
    // A count of 100 or more would take three bytes and push the rest of the line out of place.
    auto count = [](int n) { return FW(std::min(n, 99)); };
    std::string line = count(first) + count(second) + count(third) + count(rest);
    // The rate uses the true counts, not the ones held at 99: 3, 2, 1 and 14 make 6 of 20. With no
    // placing or no run PercentText is skipped and six bytes are written instead.
    const int placed = first + second + third;
    const int runs = placed + rest;
    line += placed == 0 || runs == 0 ? "     0" : " " + records::PercentText(placed, runs).substr(0, 5);
    return line;
}

// Four lines follow one another without a separator. The first cell sums the turf, dirt and jump
// groups and ends with the total; the second shows the +6 and +12 groups of turf and dirt singly.
std::string SummaryCell(const CardState &card, int i, bool second)
{
    using F = race::RunnerFinishCounts;
    const Counters &c = card.CardFinishCounts[static_cast<std::size_t>(i)].counters;
    if (!second)
        return GroupsLine(c, {F::kTurfStraight, F::kTurfStraight + 6, F::kTurfStraight + 12})
            + GroupsLine(c, {F::kDirtStraight, F::kDirtStraight + 6, F::kDirtStraight + 12})
            + GroupsLine(c, {F::kJumpGoing, F::kJumpGoing + 6, F::kJumpGoing + 12, F::kJumpGoing + 18})
            + GroupsLine(c, {F::kAll});
    return GroupsLine(c, {F::kTurfStraight + 6}) + GroupsLine(c, {F::kTurfStraight + 12})
        + GroupsLine(c, {F::kDirtStraight + 6}) + GroupsLine(c, {F::kDirtStraight + 12});
}

// Starts with the days to the next newer run, or to the card's race for k = 0, whereas PastRunCell
// ends with the days to the older one.
std::string ShortPastRunCell(const CardState &card, int i, int k)
{
    const records::JV_KRS &run = card.GetPastRace(i, k);
    if (run.year == 0)
        return {};
    std::string t;
    const records::JV_KRS *previous = k > 0 ? &card.GetPastRace(i, k - 1) : nullptr;
    if (previous && previous->year == 0) {
        t = "   ";
    } else {
        const double before = previous ? DateOf(*previous) : RaceDate(card);
        const int d = records::DaysBetween(before, DateOf(run));
        // A run dated on or after the newer race, or one with no readable date, leaves the cell
        // empty.
        if (d < 1 || TextToIntDef(DateKeyOf(run), 0) == 0)
            return {};
        t = R(std::min(d, 999), 3);
    }
    if (run.starterCount == 0)
        return t + sj("     ？    ");
    t += run.trackCode < 23 ? "T" : run.trackCode < 50 ? "D" : "J";
    t += R(run.distance, 4).substr(0, 2);
    const int c = run.condition;
    // The grade goes before the condition. Blank conditions are sorted out before the last branch,
    // which prints the number itself: 9 gives " 9".
    if (run.gradeCode == "A")
        t += "G1";
    else if (run.gradeCode == "B")
        t += "G2";
    else if (run.gradeCode == "C")
        t += "G3";
    else if (c == 0 || (c > 499 && c != 701 && c != 702 && c != 703 && c != 999))
        t += "  ";
    else if (c == 701)
        t += sj("新");
    else if (c == 702)
        t += sj("出");
    else if (c == 703)
        t += sj("未");
    else if (c == 999)
        t += "OP";
    else if (DateKeyOf(run) >= "20190601" && (c == 5 || c == 10 || c == 16))
        t += c == 5 ? " 1" : c == 10 ? " 2" : " 3";
    else
        t += R(c, 2);
    switch (run.abnormalCode) {
    case 1: t += sj("消"); break;
    case 2:
    case 3: t += sj("除"); break;
    case 4: t += sj("止"); break;
    case 5: t += sj("失"); break;
    default: t += FW(run.finalPlace); break;
    }
    return t + IndexText(run, true);
}

void BuildCardGrid(CardState &card, bool bigCard, const CardGridOptions &options, CardGridModel &grid)
{
    // Stays false until the last line, so that a half-built grid can be told from a finished one.
    card.GridReady = false;
    const int count = std::clamp(options.pastResultsCount, 1, kPastRuns);
    // Without a race there are no runner rows, which keeps the cell functions from reading a null
    // CardRace.
    const int n = card.CardRace ? card.RunnerCount : 0;
    card.PastColumnCount = card.CardRace ? ComputePastColumnCount(card, count) : 0;
    const int pastColumns = card.PastColumnCount;
    const bool bracket = card.firstBracket() != 0;
    const bool fixed = FixedOn(card);

    if (bigCard) {
        // Five leading columns, the past runs and, if there are some, two summaries: four past
        // columns make 11, with the summaries at 9 and 10.
        grid.reset(pastColumns + 5 + (pastColumns > 0 ? 2 : 0), n + 1);
        grid.fixedCols = fixed ? 2 : 0;
        grid.defaultRowHeight = 64;
        grid.row0Height = options.raceInfoShown ? 72 : 0;
        const bool predictionShown =
            card.Predicted && card.RunnerCount <= kPredictedRunners && card.CardRace && card.CardRace->year >= 2000;
        // Width 0 hides a column whose text is still written; brackets show once firstBracket() is
        // not 0.
        grid.colWidths[0] = bracket ? 24 : 0;
        grid.colWidths[1] = 236;
        grid.colWidths[2] = predictionShown ? 76 : 0;
        grid.colWidths[3] = 188;
        grid.colWidths[4] = 52;
        for (int k = 0; k < pastColumns; ++k)
            grid.colWidths[static_cast<std::size_t>(5 + k)] = 128;
        if (pastColumns > 0) {
            grid.colWidths[static_cast<std::size_t>(pastColumns + 5)] = 102;
            grid.colWidths[static_cast<std::size_t>(pastColumns + 6)] = 102;
        }
        for (int i = 0; i < n; ++i) {
            const records::JV_SE *runner = Runner(card, i);
            const int row = i + 1;
            if (runner)
                grid.set(0, row, FW(runner->bracket) + FW(runner->horseNumber));
            grid.set(1, row, HorseCell(card, i));
            grid.set(2, row, card.PredictionTexts[static_cast<std::size_t>(i)]);
            grid.set(3, row, JockeyCell(card, i));
            grid.set(4, row, PrizeCell(card, i, count));
            for (int k = 0; k < pastColumns; ++k)
                grid.set(5 + k, row, PastRunCell(card, i, k, pastColumns));
            if (pastColumns > 0) {
                grid.set(pastColumns + 5, row, SummaryCell(card, i, false));
                grid.set(pastColumns + 6, row, SummaryCell(card, i, true));
            }
        }
    } else {
        grid.reset(pastColumns + 7, n + 1);
        grid.fixedCols = fixed ? 3 : 0;
        grid.defaultRowHeight = 18;
        grid.row0Height = 18;
        grid.colWidths[0] = bracket ? 18 : 0;
        grid.colWidths[1] = bracket ? 18 : 0;
        grid.colWidths[2] = 142;
        grid.colWidths[3] = 30;
        grid.colWidths[4] = card.Predicted ? 48 : 0;
        grid.colWidths[5] = 84;
        grid.colWidths[6] = 0;
        for (int k = 0; k < pastColumns; ++k)
            grid.colWidths[static_cast<std::size_t>(7 + k)] = 120;
        for (int i = 0; i < n; ++i) {
            const records::JV_SE *runner = Runner(card, i);
            if (!runner)
                continue;
            const int row = i + 1;
            SetNumberAndName(card, i, grid);
            std::string sex;
            switch (runner->sexCode) {
            case 1: sex = sj("牡"); break;
            case 2: sex = sj("牝"); break;
            case 3: sex = sj("ｾﾝ"); break;
            default: break;
            }
            const int age = records::HorseAge(card.CardRace->year, TextToIntDef(FieldView(runner->horseId, 1, 4), 0));
            grid.set(3, row, sex + R(age, 2));
            grid.set(4, row, card.Predicted ? card.PredictionTexts[static_cast<std::size_t>(i)] : std::string());
            std::string weight = WeightDigits(runner->weightCarried, false);
            // "55.5" already fills four bytes, so the apprentice mark joins two-digit weights
            // alone.
            if (weight.size() == 2)
                weight += records::ApprenticeMark(runner->apprenticeCode);
            grid.set(5, row, text::FitToWidth(runner->jockeyShortName, 8) + " " + weight);
            grid.set(6, row, runner->trainerShortName);
            for (int k = 0; k < count && k < pastColumns; ++k)
                grid.set(7 + k, row, ShortPastRunCell(card, i, k));
        }
    }
    grid.topRow = 1;
    // Scrolling starts behind the frozen columns, so fixedCols must be set before this.
    grid.leftCol = grid.fixedCols;
    card.GridReady = true;
}

} // namespace kv::racecard
