/*
 * Turns a horse's result counts into the rows of one statistics tab and works out the bars drawn
 * in each row. BuildStatsPage picks the tab and fills a PageBuilder, which collects the rows
 * together with the maxima their bars are scaled to. A row holds its counts as text, and
 * StatsBarsOf reads the numbers back from fixed columns of that text, so CountsText and
 * StatsBarsOf have to agree on the layout. The maximum passed to StatsBarsOf is meant to be the
 * graphMax entry that the row's scale points to.
 */
#include "horses/statspage.h"

#include <algorithm>
#include <initializer_list>

#include "platform/text/cp932.h"
#include "records/codetables.h"
#include "records/field.h"
#include "records/textutil.h"

namespace kv::horses {

namespace {

using records::FinishCounts;
using records::SumOfRange;
using text::sj;

FinishCounts Sum(std::initializer_list<const FinishCounts *> entries)
{
    FinishCounts sum;
    for (const FinishCounts *e : entries)
        sum += *e;
    return sum;
}

// Collects one page. The scale given to add must be the one whose maximum was raised for that row,
// or its bar is drawn against the wrong length.
struct PageBuilder {
    StatsPage page;
    void add(const std::string &label, const FinishCounts &counts, int scale = 0, std::string tail = "")
    {
        page.rows.push_back({label, CountsText(counts) + tail, scale});
    }
    void blank() { page.rows.push_back({"", "", 0}); }
    // graphMax starts at zero and only grows here, so a page without runs keeps 0, which
    // StatsBarsOf handles apart.
    void keepMax(const FinishCounts &counts, int scale = 0)
    {
        page.graphMax[static_cast<std::size_t>(scale)] = std::max(page.graphMax[static_cast<std::size_t>(scale)], counts.total());
    }
    // Every entry a row, scaled to the largest.
    template <class Entries, class Label> void all(const Entries &entries, std::size_t from, std::size_t to, Label label)
    {
        for (std::size_t k = from; k <= to; ++k)
            keepMax(entries[k]);
        for (std::size_t k = from; k <= to; ++k)
            add(label(static_cast<int>(k)), entries[k]);
    }
};

std::string FullWidthNumber(int n)
{
    return records::DigitToFullWidth(n);
}

void AllResults(const records::ResultStats &s, PageBuilder &b)
{
    const FinishCounts all = Sum({&s.surface[0], &s.surface[1], &s.surface[2]});
    // The overall total is set directly as scale 0, which the direction, dirt start and slope rows
    // below share.
    b.page.graphMax[0] = all.total();
    b.add(sj("全"), all);
    const char *directions[] = {"芝右", "芝左", "ダ右", "ダ左"};
    for (std::size_t k = 0; k < 4; ++k)
        b.add(sj(directions[k]), s.direction[k]);
    // The jump row appears just for horses that have jump runs.
    if (s.surface[2].total() != 0)
        b.add(sj("障害"), s.surface[2]);
    b.blank();
    b.add(sj("ダート"), s.dirtStart[0]);
    b.add(sj("芝->ダ"), s.dirtStart[1]);
    b.add(sj("直線坂"), s.straight[0]);
    b.add(sj("直線平坦"), s.straight[1]);
    b.blank();
    const char *goings[] = {"良", "稍重", "重", "不良"};
    // Turf and dirt goings share scale 1, so their eight bars can be compared with one another.
    for (std::size_t k = 0; k < 4; ++k)
        b.keepMax(s.turfGoing[k], 1), b.keepMax(s.dirtGoing[k], 1);
    for (std::size_t k = 0; k < 4; ++k)
        b.add(sj("芝") + sj(goings[k]), s.turfGoing[k], 1);
    for (std::size_t k = 0; k < 4; ++k)
        b.add(sj("ダ") + sj(goings[k]), s.dirtGoing[k], 1);
    b.blank();
    // The index ranges follow the distance tables in Distances: turf 0-4 is 1000 to 1600 m, 5-8 is
    // 1700 to 2200 m and 9-15 is 2300 m and up. Turf entry 16, the jump runs, is left out.
    const FinishCounts groups[] = {SumOfRange(s.turfDistance, 0, 4), SumOfRange(s.turfDistance, 5, 8),
                                   SumOfRange(s.turfDistance, 9, 15), SumOfRange(s.dirtDistance, 0, 5),
                                   SumOfRange(s.dirtDistance, 6, 8), SumOfRange(s.dirtDistance, 9, 11)};
    const char *labels[] = {"芝～1600", "芝～2200", "芝2201～", "ダ～1600", "ダ～2200", "ダ2201～"};
    for (const FinishCounts &g : groups)
        b.keepMax(g, 2);
    for (std::size_t k = 0; k < 6; ++k)
        b.add(sj(labels[k]), groups[k], 2);
}

void Distances(const records::ResultStats &s, PageBuilder &b)
{
    static const char *const turf[] = {"1000m", "1200m", "1400m", "1500m", "1600m", "1700m", "1800m", "2000m",
                                       "2200m", "2300m", "2400m", "2500m", "2600m", "3000m", "3200m", "3600m"};
    static const char *const dirt[] = {"1000m", "1150m", "1200m", "1300m", "1400m", "1600m",
                                       "1700m", "1800m", "2100m", "2300m", "2400m", "2500m～"};
    for (const auto &band : s.turfDistance)
        b.keepMax(band);
    for (const auto &band : s.dirtDistance)
        b.keepMax(band);
    auto add = [&b](const std::string &label, const records::DistanceBand &band) {
        if (band.total() == 0)
            return;
        // A best time of 5999 counts as none, and the row then has no bracketed time. The tail
        // comes after the counts, so it does not shift the columns StatsBarsOf reads.
        b.add(label, band, 0,
              band.bestTime != 5999 ? " (" + records::FormatTenths(band.bestTime, false) + ")" : std::string());
    };
    // Entry 16 has no label in the turf table and holds the jump runs, hence the test before
    // indexing.
    for (std::size_t k = 0; k < s.turfDistance.size(); ++k)
        add(k < 16 ? sj("芝") + turf[k] : sj("障害"), s.turfDistance[k]);
    for (std::size_t k = 0; k < s.dirtDistance.size(); ++k)
        add(sj("ダ") + sj(dirt[k]), s.dirtDistance[k]);
}

void Courses(const records::ResultStats &s, PageBuilder &b)
{
    for (const auto &surface : s.course)
        for (const auto &entry : surface)
            b.keepMax(entry);
    const char *surfaces[] = {"芝", "ﾀﾞｰﾄ", "障害"};
    for (std::size_t f = 0; f < 3; ++f)
        for (std::size_t k = 0; k < 11; ++k) {
            const FinishCounts &entry = s.course[f][k];
            // Combinations without runs get no row; skipping them leaves the maximum unchanged.
            if (entry.total() == 0)
                continue;
            // Indexes 0-9 become course codes 1-10, and index 10 collects the other courses.
            const std::string course = k < 10 ? records::RacecourseName(std::to_string(k + 1)) : std::string("  ") + sj("他");
            b.add(course + sj(surfaces[f]), entry);
        }
}

} // namespace

std::string CountsText(const records::FinishCounts &counts)
{
    std::string text;
    for (std::size_t n = 0; n < counts.counts.size(); ++n) {
        if (n)
            text += "-";
        // Each count starts four characters after the one before, at positions 1, 5, 9 and 13.
        text += records::PadText(true, 3, std::to_string(counts.counts[n]));
    }
    return text;
}

StatsPage BuildStatsPage(const records::ResultStats &s, int tab)
{
    PageBuilder b;
    switch (tab) {
    case 0:
        AllResults(s, b);
        break;
    case 1:
        Distances(s, b);
        break;
    case 2:
        Courses(s, b);
        break;
    case 3:
        b.all(s.interval, 0, 16, [](int k) {
            if (k == 0)
                return sj("連闘");
            if (k <= 4)
                return sj("中") + FullWidthNumber(k) + sj("週");
            // From index 5 the labels count months: 5 gives 2 and 15 gives 12, while 16 is a year
            // or more.
            if (k <= 15)
                return sj("～") + FullWidthNumber(k - 3) + sj("ヶ月");
            return sj("１年以上");
        });
        break;
    case 4:
        b.all(s.month, 0, 11, [](int k) { return FullWidthNumber(k + 1) + sj("月"); });
        break;
    case 5: {
        static const char *const classes[] = {"新馬・未", "1勝(500)", "2勝(1000)", "3勝(1600)", "オープン",
                                              "ＧⅢ",     "ＧⅡ",      "ＧⅠ",       "障害未勝",   "障害条件",
                                              "障害ＯＰ", "障害ＧⅢ", "障害ＧⅡ",   "障害ＧⅠ"};
        b.all(s.raceClass, 0, 13, [](int k) { return sj(classes[k]); });
        break;
    }
    case 6:
        // Index 16 is still a single place, the 17th; index 17 gathers the 18th and beyond.
        b.all(s.popularity, 0, 17, [](int k) { return k < 17 ? FullWidthNumber(k + 1) + sj("番人気") : sj("18番人～"); });
        break;
    case 7:
    case 8: {
        auto label = [](int k) {
            return k == 0 ? sj("先頭") : k < 17 ? FullWidthNumber(k + 1) + sj("番手") : sj("18番手～");
        };
        b.all(tab == 7 ? s.firstCorner : s.fourthCorner, 0, 17, label);
        break;
    }
    case 9: {
        static const char *const paces[] = {"ハイＡ", "ハイＢ", "ハイＣ", "平均Ａ", "平均Ｂ",
                                            "平均Ｃ", "スローＡ", "スローＢ", "スローＣ"};
        b.all(s.pace, 0, 8, [](int k) { return sj(paces[k]); });
        break;
    }
    case 10:
        b.all(s.frame, 0, 7, [](int k) { return FullWidthNumber(k + 1) + sj("枠"); });
        break;
    case 11:
        // The labels run from 48 at index 0 to 60 at index 12.
        b.all(s.weight, 0, 12, [](int k) { return " " + std::to_string(k + 48) + sj("ｷﾛ"); });
        break;
    default:
        break;
    }
    return b.page;
}

StatsCellBars StatsBarsOf(std::string_view counts, int maximum, int rate, int tab, int left, int top, int right,
                          int bottom)
{
    StatsCellBars bars;
    int c[4];
    // Three characters are read at positions 1, 5, 9 and 13, which skips the dashes. "  3-  2-  1-
    // 14" gives 3, 2, 1 and 14, so 20 runs.
    for (int n = 0; n < 4; ++n)
        c[n] = records::TextToIntDef(records::FieldView(counts, static_cast<std::size_t>(1 + 4 * n), 3));
    const int n = c[0] + c[1] + c[2] + c[3];
    bars.total = n;
    // Pixels per run. With left 0, right 206 and a maximum of 50 this is 200 / 50 = 4; a maximum
    // of 0 gives 0 instead of a division by zero.
    const double scale = maximum != 0 ? static_cast<double>(right - left - 6) / maximum : 0.0;
    if (n != 0) {
        bars.runsBar = true;
        // In that example 20 runs end at 80 + 3 = 83, and a row at the maximum ends at 203, which
        // is right - 3.
        bars.runs = {left + 2, top + 1, std::min(static_cast<int>(n * scale + left + 2 + 1), right - 3), bottom - 1};
    }
    // The places add up with the rate: for 3, 2, 1 and 14 the sum is 3, 5 or 6 for rate 0, 1 or 2.
    const int d = c[0] + (rate >= 1 ? c[1] : 0) + (rate == 2 ? c[2] : 0);
    bars.rateText = records::PercentText(d, n);
    if (d != 0) {
        bars.rateBar = true;
        // Drawn with the same scale as the runs bar but one pixel further in, so it lies inside
        // that bar and shows the share of the runs.
        bars.rateRect = {left + 3, top + 2, static_cast<int>(d * scale + left + 3 - 1), bottom - 2};
        // The colour step is taken from the first three characters of the shown text: below 50
        // green, 50 to 74 pink, from 75 blue.
        const int percent = records::TextToIntDef(records::FieldView(bars.rateText, 1, 3));
        if (percent < 50) {
            bars.rateStart = {208, 255, 224};
            bars.rateEnd = {144, 207, 176};
        } else if (percent < 75) {
            bars.rateStart = {255, 208, 224};
            bars.rateEnd = {207, 144, 176};
        } else {
            bars.rateStart = {208, 224, 255};
            bars.rateEnd = {144, 176, 207};
        }
    }
    // The distance tab's counts may be followed by a best time, so its text starts further left.
    bars.textLeft = left + (tab == 1 ? 64 : 116);
    return bars;
}

} // namespace kv::horses
