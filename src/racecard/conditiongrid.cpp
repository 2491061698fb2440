/*
 * Fills the card's grid for the four tabs from TabGaitou on, and gathers the per-runner statistics
 * behind it. BuildResultStats runs through the runners' past runs once per card and stores the
 * totals in CardResultStats. ConditionRowFor then picks from them the category that fits today's
 * race or runner, and ConditionCountsText writes it in a fixed layout. BuildConditionGrid drives
 * all this and keeps GridReady false until the grid is complete. The indexes computed here must
 * agree with the slots the statistics were stored in.
 */
#include "racecard/conditiongrid.h"

#include <algorithm>

#include "platform/text/cp932.h"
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
using records::FinishCounts;
using records::PadText;
using records::TextToIntDef;
using text::sj;

std::string R(long long n, int width)
{
    return PadText(true, width, std::to_string(n));
}

// Adds the counters and totals of several categories.
FinishCounts Sum(const FinishCounts *first, std::size_t count)
{
    FinishCounts sum;
    // Only the four counters and the two sums are added up; the result starts from a fresh
    // FinishCounts.
    for (std::size_t c = 0; c < count; ++c) {
        for (std::size_t p = 0; p < 4; ++p)
            sum.counts[p] += first[c].counts[p];
        for (std::size_t p = 0; p < 2; ++p)
            sum.sums[p] += first[c].sums[p];
    }
    return sum;
}

// Both ends are included: Range(s.month, 3, 5) adds three slots. Sum steps through them by
// pointer, so the array has to hold plain FinishCounts side by side.
template <class Array> FinishCounts Range(const Array &array, std::size_t from, std::size_t to)
{
    return Sum(&array[from], to - from + 1);
}

// The result is an index, 0 turf, 1 dirt, 2 jump, shared by SurfaceLabel and the surface and
// course statistics.
int Surface(int trackCode)
{
    return trackCode < 23 ? 0 : trackCode <= 50 ? 1 : 2;
}

const char *SurfaceLabel(int surface)
{
    static const char *const labels[] = {"芝", "ダート", "障害"};
    return labels[surface];
}

// One distance class: `bound` is the longest distance that still belongs to it.
struct Band {
    int bound;
    const char *label;
};
// A band's position is also its index in turfDistance, so a band added or moved here shifts the
// statistics read. The sixteen bands take slots 0 to 15; slot 16 serves the jump races.
const Band kTurfBands[] = {{1000, "1000m"}, {1200, "1200m"}, {1400, "1400m"}, {1500, "1500m"}, {1600, "1600m"},
                           {1700, "1700m"}, {1800, "1800m"}, {2000, "2000m"}, {2200, "2200m"}, {2300, "2300m"},
                           {2400, "2400m"}, {2500, "2500m"}, {2600, "2600m"}, {3000, "3000m"}, {3200, "3200m"},
                           {99999, "3600m～"}};
const Band kDirtBands[] = {{1000, "1000m"}, {1150, "1150m"}, {1200, "1200m"}, {1300, "1300m"},
                           {1400, "1400m"}, {1600, "1600m"}, {1700, "1700m"}, {1800, "1800m"},
                           {2100, "2100m"}, {2300, "2300m"}, {2400, "2400m"}, {99999, "2500m～"}};

// Takes the first band whose bound is not below the distance, so the bounds must rise. On turf
// 2100 m passes the 2000 bound and lands in the 2200m band, index 8.
template <std::size_t N> std::size_t BandOf(const Band (&bands)[N], int distance)
{
    for (std::size_t b = 0; b < N; ++b)
        if (distance <= bands[b].bound)
            return b;
    return N - 1;
}

// Gives the index into the class labels and s.raceClass: 0 upwards for ungraded flat classes, 5 to
// 7 for grades C, B, A, 8 to 10 for ungraded jump races, 11 to 13 for grades H, G, F. The grade is
// tested first, so the level is asked for only without one of these grades.
int ClassOfRace(const records::JV_RA &race)
{
    const std::string &g = race.gradeCode;
    if (g == "A")
        return 7;
    if (g == "B")
        return 6;
    if (g == "C")
        return 5;
    if (g == "F")
        return 13;
    if (g == "G")
        return 12;
    if (g == "H")
        return 11;
    const int c = race.condition[4];
    if (race.trackCode > 50)
        return c == 703 ? 8 : c == 999 ? 10 : 9;
    // A negative level, which would be no valid index, joins the lowest class.
    return std::max(0, records::RaceClassLevel(c, "", false));
}

} // namespace

void AccumulateHorseStats(const CardState &card, int i, records::ResultStats &stats, std::string_view jockeyCode)
{
    // Reset comes before the list is checked, so a runner without a history ends with cleared
    // statistics and not with those of an earlier card.
    records::ResetResultStats(stats);
    const records::HistoryList *list = card.CardHistories[static_cast<std::size_t>(i)];
    if (!list)
        return;
    for (std::size_t k = 0; k < list->size(); ++k) {
        const records::JV_KRS *run = (*list)[k].get();
        if (!run || run->year == 0)
            continue;
        ++stats.runCounters[0];
        // -1 tells the accumulator that no earlier run is known, which happens at the end of the
        // list or before an empty entry.
        int gap = -1;
        // Entry k + 1 is the run before run k, so the list must be ordered from newest to oldest.
        // ConditionRowFor takes the same 2 off today's gap; keep both alike, or stored and
        // looked-up intervals drift apart.
        if (k + 1 < list->size() && (*list)[k + 1] && (*list)[k + 1]->year != 0)
            gap = records::DaysBetween(RaceKeyDate(run->raceKey), RaceKeyDate((*list)[k + 1]->raceKey)) - 2;
        ++stats.runCounters[1];
        records::AccumulateResultStats(*run, stats, jockeyCode, run->paceClass, gap);
    }
}

// Once StatsBuilt is set, later calls return at once, so switching tabs costs no second pass. The
// flag has to be cleared whenever the runners or their histories change, or the old totals stay.
void BuildResultStats(CardState &card, const ConditionGridOptions &options)
{
    if (card.StatsBuilt)
        return;
    for (int i = 0; i < card.RunnerCount && i < kCardRunners; ++i) {
        const records::JV_SE *runner = card.CardRunners[static_cast<std::size_t>(i)];
        if (options.progress)
            options.progress(i + 1, card.RunnerCount,
                             records::PadTextFullWidth(false, 20, runner ? runner->horseName : "") + sj("集計中..."));
        // A missing runner is still processed, with an empty jockey code, so that its slot is
        // reset too.
        AccumulateHorseStats(card, i, card.CardResultStats[static_cast<std::size_t>(i)],
                             runner ? runner->jockeyCode : std::string());
    }
    card.StatsBuilt = true;
}

// Counts 2, 1, 0 and 5 become "  2-  1-  0-  5", with the optional best time and the two rates
// behind. The time is inserted after the counts, so these keep their byte positions for
// ConditionBarOf.
std::string ConditionCountsText(const FinishCounts &counts, int bestTime, bool withTime)
{
    std::string t;
    for (std::size_t p = 0; p < 4; ++p) {
        if (p > 0)
            t += "-";
        t += R(counts.counts[p], 3);
    }
    // 5999 stands for "no time yet", the value BestStatsTime also starts from.
    if (withTime && bestTime != 5999)
        t += " (" + records::FormatTenths(bestTime, false) + ")";
    const int runs = counts.total();
    for (std::size_t p = 0; p < 2; ++p) {
        const std::string rate = records::PercentText(counts.sums[p], runs * 100).substr(0, 3);
        // A rate that reads as 0 is replaced by a three-byte "  0", so it fills the same width as
        // the others.
        t += TextToIntDef(records::TrimRight(rate), 0) != 0 ? rate : "  0";
    }
    return t;
}

// Needs CardRace to be set and the statistics to be built. The switch chooses counts and label for
// one runner; the shared end turns the counts into text. Sub-tabs that find nothing to compare
// return an empty row before that, with no counts text.
ConditionRow ConditionRowFor(const CardState &card, int i, int subTab)
{
    const records::JV_RA &race = *card.CardRace;
    const records::ResultStats &s = card.CardResultStats[static_cast<std::size_t>(i)];
    const records::JV_SE *runner = card.CardRunners[static_cast<std::size_t>(i)];
    const int surface = Surface(race.trackCode);
    ConditionRow row;
    FinishCounts counts;
    bool withTime = false;
    switch (subTab) {
    case 0:
        counts = s.surface[static_cast<std::size_t>(surface)];
        row.label = sj(SurfaceLabel(surface));
        break;
    case 1: {
        withTime = true;
        // Jump races are not split by distance; they share the one slot behind the turf bands.
        if (surface == 2) {
            counts = s.turfDistance[16];
            row.bestTime = s.turfDistance[16].bestTime;
            row.label = sj("障害");
        } else if (surface == 0) {
            const std::size_t b = BandOf(kTurfBands, race.distance);
            counts = s.turfDistance[b];
            row.bestTime = s.turfDistance[b].bestTime;
            row.label = sj("芝") + sj(kTurfBands[b].label);
        } else {
            const std::size_t b = BandOf(kDirtBands, race.distance);
            counts = s.dirtDistance[b];
            row.bestTime = s.dirtDistance[b].bestTime;
            row.label = sj("ダ") + sj(kDirtBands[b].label);
        }
        break;
    }
    case 2: {
        // Codes count from 1, slots from 0: "05" gives slot 4. An unreadable code takes the
        // default 11 and so slot 10, the one for other racecourses.
        int c = TextToIntDef(race.courseCode, 11) - 1;
        // A code outside 01-10 (or one that reads as 0) counts as another racecourse.
        if (c < 0 || c > 10)
            c = 10;
        counts = s.course[static_cast<std::size_t>(surface)][static_cast<std::size_t>(c)];
        row.label = (c == 10 ? sj("その他") : records::RacecourseName(race.courseCode)) + sj(SurfaceLabel(surface));
        break;
    }
    case 3: {
        // Without a previous run there is no interval to look up, so the row stays empty.
        const int k = LastRunIndex(card, i, 5);
        if (k < 0)
            return {};
        const int n = records::DaysBetween(RaceKeyDate(race.raceKey), RaceKeyDate(card.GetPastRace(i, k).raceKey)) - 2;
        // Slots 0 to 4 are weeks, the later ones months of 30 days. n = 20 gives 20 / 7 = 2, two
        // weeks between; n = 45 gives 45 / 30 + 4 = 5, labelled 1 to 2 months.
        const int b = n <= 34 ? n / 7 : n <= 359 ? n / 30 + 4 : 16;
        if (n < 90) {
            counts = s.interval[static_cast<std::size_t>(std::clamp(b, 0, 16))];
            if (b == 0)
                row.label = sj("連闘");
            else if (b <= 4)
                row.label = sj("中") + DigitToFullWidth(b) + sj("週");
            else
                row.label = std::to_string(b - 4) + sj("～") + std::to_string(b - 3) + sj("ヶ月");
        } else if (n < 180) {
            // Slot 7 is what the formula gives for 90 days, 90 / 30 + 4, and slot 10 below what it
            // gives for 180.
            counts = Range(s.interval, 7, 16);
            row.label = sj("3～6ヶ月");
        } else {
            counts = Range(s.interval, 10, 16);
            row.label = sj(n < 365 ? "6～12ヶ月" : "１年以上");
        }
        break;
    }
    case 4: {
        static const char *const quarters[] = {"１～３月", "４～６月", "７～９月", "10～12月"};
        // May gives (5 - 1) / 3 = 1, the second quarter, and so the month slots 3 to 5. The clamp
        // keeps a month outside 1 to 12 within the four labels.
        const int q = std::clamp((race.month - 1) / 3, 0, 3);
        counts = Range(s.month, static_cast<std::size_t>(q * 3), static_cast<std::size_t>(q * 3 + 2));
        row.label = sj(quarters[q]);
        break;
    }
    case 5: {
        static const char *const classes[] = {"新馬・未", "1勝(500)", "2勝(1000)", "3勝(1600)", "オープン",
                                              "ＧⅢ", "ＧⅡ", "ＧⅠ", "障害未勝", "障害条件", "障害ＯＰ",
                                              "障害ＧⅢ", "障害ＧⅡ", "障害ＧⅠ"};
        // The labels above stand in the order of ClassOfRace's results, so the two must be changed
        // together.
        const int c = std::clamp(ClassOfRace(race), 0, 13);
        counts = s.raceClass[static_cast<std::size_t>(c)];
        row.label = sj(classes[c]);
        break;
    }
    case 6:
    case 7:
    case 8: {
        static const char *const paces[] = {"Ｈペース", "Ｍペース", "Ｓペース"};
        // Three pace slots belong to a sub-tab: sub-tab 7 reads slots 3 to 5.
        const std::size_t from = static_cast<std::size_t>((subTab - 6) * 3);
        counts = Range(s.pace, from, from + 2);
        row.label = sj(paces[subTab - 6]);
        break;
    }
    case 9: {
        const int bracket = runner ? runner->bracket : 0;
        // While no bracket is known the runner's whole record over the eight brackets is shown.
        if (bracket < 1 || bracket > 8) {
            counts = Range(s.frame, 0, 7);
            row.label = sj("全成績");
        } else {
            static const char *const pairs[] = {"１・２枠", "３・４枠", "５・６枠", "７・８枠"};
            // Bracket 5 gives pair 2 and so the frame slots 4 and 5, which hold brackets 5 and 6.
            const std::size_t p = static_cast<std::size_t>((bracket - 1) / 2);
            counts = Range(s.frame, 2 * p, 2 * p + 1);
            row.label = sj(pairs[p]);
        }
        break;
    }
    case 10: {
        // The weight carried is in tenths of a kilogram, 500 being 50 kg. A missing runner or
        // unreadable weight counts as 0 and falls into the lowest class.
        const int w = runner ? TextToIntDef(runner->weightCarried, 0) : 0;
        if (w <= 500)
            counts = Range(s.weight, 0, 2);
        else if (w <= 530)
            counts = Range(s.weight, 3, 5);
        else if (w <= 565)
            counts = Range(s.weight, 6, 8);
        else
            counts = Range(s.weight, 9, 12);
        row.label = sj(w <= 500 ? "50キロ以下" : w <= 530 ? "51～53キロ" : w <= 569 ? "54～56キロ" : "57キロ以上");
        break;
    }
    case 11:
        counts = s.sameJockey;
        row.label = runner ? runner->jockeyShortName : std::string();
        break;
    case 12:
        // The whole record over the three surfaces. The label stays empty, as BuildConditionGrid
        // writes its own words into that column.
        counts = Range(s.surface, 0, 2);
        break;
    default:
        return {};
    }
    row.runs = counts.total();
    row.counts = ConditionCountsText(counts, row.bestTime, withTime);
    return row;
}

// Weights of 0 and -1 give no text, and 999 gives the words for a weight that could not be taken.
// Otherwise the change against an earlier run follows: 480 after 468 becomes "480(+12)".
std::string BodyWeightText(const CardState &card, int i)
{
    if (i < 0 || i >= kWeightRunners)
        return {};
    const int weight = card.BodyWeight[static_cast<std::size_t>(i)];
    if (weight == 0 || weight == -1)
        return {};
    if (weight == 999)
        return sj("計量不能");
    std::string t = std::to_string(weight);
    // Looks back over five runs for the first with a usable weight and stops there. If none has
    // one, the weight stands without a change.
    for (int k = 0; k < 5; ++k) {
        const records::JV_KRS &run = card.GetPastRace(i, k);
        if (run.year == 0 || run.bodyWeight == 0 || run.bodyWeight == 999)
            continue;
        const int change = weight - run.bodyWeight;
        if (change == 0)
            t += sj("(±0)");
        else
            t += std::string("(") + (change < 0 ? "-" : "+") + R(std::abs(change), 2) + ")";
        break;
    }
    return t;
}

std::string FitMemoText(std::string_view text, int maxWidth, const std::function<int(std::string_view)> &width)
{
    std::string t;
    for (std::size_t p = 0; p < text.size(); ++p) {
        // Drops the two characters backslash and n, which mark a line break in the stored memo, as
        // the cell has one line. In CP932 a trail byte can equal a backslash, so copying pairs
        // whole below also keeps this test from seeing one.
        if (text[p] == '\\' && p + 1 < text.size() && text[p + 1] == 'n') {
            ++p;
            continue;
        }
        t += text[p];
        // Keep a double-byte character whole.
        if (text::IsLeadByte(static_cast<unsigned char>(text[p])) && p + 1 < text.size())
            t += text[++p];
    }
    // Without a width function the byte count serves as the width, so maxWidth is then a number of
    // bytes.
    auto measure = [&](std::string_view s) { return width ? width(s) : static_cast<int>(s.size()); };
    // Removes one whole character per round until the text fits. It ends even if not one character
    // fits, with an empty text.
    while (!t.empty() && measure(t) > maxWidth) {
        // The start of the last character: walk from the front, as trail bytes overlap ASCII.
        std::size_t last = 0;
        for (std::size_t p = 0; p < t.size();) {
            last = p;
            p += text::IsLeadByte(static_cast<unsigned char>(t[p])) && p + 1 < t.size() ? 2 : 1;
        }
        t.resize(last);
    }
    return t;
}

void BuildConditionGrid(CardState &card, int tab, const ConditionGridOptions &options, CardGridModel &grid)
{
    card.GridReady = false;
    const int n = card.CardRace ? card.RunnerCount : 0;
    // The first runner decides for the whole card: without its bracket the two number columns get
    // width 0 and disappear.
    const bool bracket = card.CardRunners[0] && card.CardRunners[0]->bracket != 0;
    const int numberWidth = bracket ? 18 : 0;
    static const int columns[] = {6, 3, 4, 5};
    // The four column counts belong to the tabs in order, and a tab outside them is pulled to the
    // nearest. Row 0 is the header, so runner i stands in row i + 1 throughout.
    grid.reset(columns[std::clamp(tab - TabGaitou, 0, 3)], n + 1);
    grid.fixedCols = 0;
    grid.defaultRowHeight = 18;
    grid.row0Height = 18;
    grid.colWidths[0] = numberWidth;
    grid.colWidths[1] = numberWidth;
    grid.colWidths[2] = tab == TabGaitou ? 142 : 114;
    for (int i = 0; i < n; ++i)
        SetNumberAndName(card, i, grid);

    if (tab == TabGaitou) {
        grid.colWidths[3] = 68;
        grid.colWidths[5] = 48;
        // The counts column takes what the others leave: a grid 700 wide with brackets shown gives
        // 700 - 294 - 20 = 386.
        grid.colWidths[4] = options.gridWidth - (2 * numberWidth + 142 + 68 + 48) - 20;
        BuildResultStats(card, options);
        // Both extremes describe the chosen sub-tab only, so they start afresh on each build and
        // grow row by row in the loop.
        card.MaxStatsCount = 0;
        if (options.subTab == 1)
            card.BestStatsTime = 5999;
        // These labels depend on the race alone and would be equal in all rows, so only the first
        // row carries them. Interval, bracket, weight and jockey differ by runner and are written
        // in each row.
        const bool raceLabel = options.subTab <= 2 || (options.subTab >= 4 && options.subTab <= 8);
        for (int i = 0; i < n; ++i) {
            const records::ResultStats &s = card.CardResultStats[static_cast<std::size_t>(i)];
            grid.set(5, i + 1, R(s.runCounters[1], 3) + "/" + R(s.runCounters[0], 3));
            ConditionRow row = ConditionRowFor(card, i, options.subTab);
            grid.set(4, i + 1, row.counts);
            if (options.subTab != 12 && (!raceLabel || i == 0))
                grid.set(3, i + 1, row.label);
            card.MaxStatsCount = std::max(card.MaxStatsCount, row.runs);
            if (options.subTab == 1)
                card.BestStatsTime = std::min(card.BestStatsTime, row.bestTime);
        }
        if (options.subTab == 12) {
            grid.set(3, 1, sj("複勝時"));
            grid.set(3, 2, sj("　馬体重"));
        }
    } else if (tab == TabTaijyu) {
        grid.colWidths[3] = 58;
        BuildResultStats(card, options);
        for (int i = 0; i < n; ++i)
            grid.set(3, i + 1, BodyWeightText(card, i));
    } else if (tab == TabMemo) {
        grid.colWidths[3] = 68;
        grid.colWidths[4] = options.gridWidth - 236;
        grid.set(3, 0, sj("更新日"));
        grid.set(4, 0, sj("メモ"));
        auto read = [&](std::string_view kind, std::string_view key) {
            return options.readMemo ? options.readMemo(kind, key) : std::string();
        };
        const std::string &key = card.CardRace->raceKey;
        // The race memo's key joins bytes 1-10 and 15-16 of the race key, leaving out the four
        // between.
        card.RaceMemo = read("RM", std::string(FieldView(key, 1, 10)) + std::string(FieldView(key, 15, 2)));
        for (int i = 0; i < n; ++i) {
            const auto s = static_cast<std::size_t>(i);
            const records::JV_SE *runner = card.CardRunners[s];
            std::string memo = runner ? read("MM", runner->horseId) : std::string();
            // The card outlives a build, so text and flag of an earlier memo are cleared here, or
            // they would remain after the memo is gone.
            if (memo.empty()) {
                card.RunnerMemoTexts[s].clear();
                card.RunnerMemoChecked[s] = false;
                grid.set(3, i + 1, "   ----   ");
                continue;
            }
            // Record layout: bytes 1-8 hold the date, byte 38 the check flag and the text starts
            // at byte 39, which is offset 38 in substr.
            card.RunnerMemoChecked[s] = TextToIntDef(FieldView(memo, 38, 1), 0) != 0;
            grid.set(3, i + 1, records::Field(memo, 1, 4) + "/" + records::Field(memo, 5, 2) + "/" + records::Field(memo, 7, 2));
            card.RunnerMemoTexts[s] = memo.size() > 38 ? memo.substr(38) : std::string();
            // The card keeps the full text; only the cell gets the shortened one, fitted to 2 less
            // than the column's width.
            grid.set(4, i + 1, FitMemoText(card.RunnerMemoTexts[s], options.gridWidth - 238, options.textWidth));
        }
    }
    grid.topRow = 1;
    grid.leftCol = 0;
    card.GridReady = true;
}

} // namespace kv::racecard
