/*
 * Turns finish statistics into the rows of one aggregate tab, and turns such a row back into bar
 * geometry for drawing. BuildAggregateTable picks the filler for the tab, which adds its rows
 * through a TableBuilder and sets the table's scales. RowText fixes the byte layout of a row and
 * AggregateBarsOf reads the counts out of that same layout, so the two must change together.
 * Captions are tied to buckets purely by index.
 */
#include "lists/aggregatetabs.h"

#include <algorithm>
#include <array>
#include <tuple>

#include "lists/ratebar.h"
#include "platform/text/cp932.h"
#include "records/codetables.h"
#include "records/textutil.h"

namespace kv::lists {

namespace {

using records::FinishCounts;
using records::SumOfRange;
using text::sj;

FinishCounts SumOf(std::initializer_list<FinishCounts> entries)
{
    FinishCounts sum;
    for (const FinishCounts &e : entries)
        sum += e;
    return sum;
}

// One average field: the sum over the runs in percent, its first 3 bytes; "  0" when it reads
// as nothing.
std::string AverageField(std::int32_t sum, int total)
{
    std::string field = text::CutToWidth(records::PercentText(sum, total), 3);
    return text::TrimmedAscii(field).empty() || text::TextToIntDef(text::TrimmedAscii(field)) == 0 ? "  0" : field;
}

// Count n starts at one-based byte 1 + 7n, and the averages come last whatever the tail holds.
// AggregateBarsOf relies on both facts.
std::string RowText(const FinishCounts &counts, std::string_view tail)
{
    std::string text;
    for (std::size_t n = 0; n < counts.counts.size(); ++n) {
        if (n)
            text += "-";
        text += records::PadText(true, 6, std::to_string(counts.counts[n]));
    }
    text += tail;
    for (const std::int32_t sum : counts.sums)
        text += AverageField(sum, counts.total());
    return text;
}

struct TableBuilder {
    AggregateTable table;
    void add(std::string caption, const FinishCounts &counts, bool group = false, std::string_view tail = {})
    {
        table.rows.push_back({std::move(caption), RowText(counts, tail), counts.total(), group});
    }
    void blank() { table.rows.push_back({}); }
    void scaleToRows()
    {
        for (const AggregateRow &row : table.rows)
            table.barScale = std::max(table.barScale, row.total);
    }
    // Every entry a row, empty ones too.
    template <class Entries, class Caption> void all(const Entries &entries, Caption caption)
    {
        for (std::size_t k = 0; k < entries.size(); ++k)
            add(caption(static_cast<int>(k)), entries[k]);
        scaleToRows();
    }
};

std::string Number(int n)
{
    return records::DigitToFullWidth(n);
}

void AllResults(const records::ResultStats &s, TableBuilder &b)
{
    // Turf plus dirt only. This total also becomes the bar scale below, so the jump row is
    // measured against the flat runs.
    const FinishCounts flat = SumOf({s.surface[0], s.surface[1]});
    b.add(sj("全"), flat);
    b.add(sj("芝"), s.surface[0]);
    b.add(sj("ﾀﾞｰﾄ"), s.surface[1]);
    // Jump runs sit in slot 16 of the turf distances, the one Distances captions 障害; the distance
    // groups below stop at slot 15 and so leave them out.
    b.add(sj("障害"), s.turfDistance[16]);
    b.blank();
    // Both ends of a range are included: turf slots 2 to 5 are 1400, 1500, 1600 and 1700 m, hence
    // the caption 芝～1700.
    const FinishCounts groups[] = {SumOfRange(s.turfDistance, 0, 1),  SumOfRange(s.turfDistance, 2, 5),
                                   SumOfRange(s.turfDistance, 6, 8),  SumOfRange(s.turfDistance, 9, 15),
                                   SumOfRange(s.dirtDistance, 0, 2),  SumOfRange(s.dirtDistance, 3, 5),
                                   SumOfRange(s.dirtDistance, 6, 7),  SumOfRange(s.dirtDistance, 8, 11)};
    const char *captions[] = {"芝～1200", "芝～1700", "芝～2200", "芝2300～",
                              "ダ～1200", "ダ～1600", "ダ～1800", "ダ1900～"};
    for (std::size_t k = 0; k < 8; ++k) {
        b.add(sj(captions[k]), groups[k], true);
        b.table.groupScale = std::max(b.table.groupScale, groups[k].total());
    }
    b.table.barScale = flat.total();
}

void Distances(const records::ResultStats &s, TableBuilder &b)
{
    static const char *const turf[] = {"芝1000m", "芝1200m", "芝1400m", "芝1500m", "芝1600m", "芝1700m",
                                       "芝1800m", "芝2000m", "芝2200m", "芝2300m", "芝2400m", "芝2500m",
                                       "芝2600m", "芝3000m", "芝3200m", "芝3600m～", "障害"};
    static const char *const dirt[] = {"ダ1000m", "ダ1150m", "ダ1200m", "ダ1300m", "ダ1400m", "ダ1600m",
                                       "ダ1700m", "ダ1800m", "ダ2100m", "ダ2300m", "ダ2400m", "ダ2500m～"};
    auto add = [&b](const char *caption, const records::DistanceBand &band) {
        // An unused band gets no row, unlike the tabs filled by all().
        if (band.total() == 0)
            return;
        // A best time of 5999 means that none is held, so no tail is added.
        b.add(sj(caption), band, false,
              band.bestTime != 5999 ? " (" + records::FormatTenths(band.bestTime, false) + ")" : std::string());
    };
    for (std::size_t k = 0; k < s.turfDistance.size(); ++k)
        add(turf[k], s.turfDistance[k]);
    for (std::size_t k = 0; k < s.dirtDistance.size(); ++k)
        add(dirt[k], s.dirtDistance[k]);
    b.scaleToRows();
}

void Courses(const records::ResultStats &s, TableBuilder &b)
{
    const char *surfaces[] = {"芝", "ﾀﾞｰﾄ", "障害"};
    for (std::size_t f = 0; f < 3; ++f)
        for (std::size_t k = 0; k < 11; ++k) {
            const FinishCounts &entry = s.course[f][k];
            if (entry.total() == 0)
                continue;
            // Slot k holds racecourse code k + 1, so slot 0 is code 1 and slot 9 is code 10; slot
            // 10 gathers the rest under 他.
            const std::string course = k < 10 ? records::RacecourseName(std::to_string(k + 1)) : " " + sj("他");
            b.add(course + sj(surfaces[f]), entry);
        }
    b.scaleToRows();
}

} // namespace

std::string AggregateTabCaption(AggregateTab tab)
{
    static const char *const captions[] = {"全成績", "距離", "コース", "間隔", "月", "クラス", "人気", "馬齢", "重賞成績"};
    return sj(captions[static_cast<int>(tab)]);
}

AggregateTable BuildAggregateTable(const records::ResultStats &s, AggregateTab tab)
{
    TableBuilder b;
    switch (tab) {
    case AggregateTab::All: AllResults(s, b); break;
    case AggregateTab::Distance: Distances(s, b); break;
    case AggregateTab::Course: Courses(s, b); break;
    case AggregateTab::Interval:
        // Slots 1 to 4 count weeks and slots 5 to 15 stand for k - 3 months, so slot 5 reads two
        // months and slot 15 twelve. Slot 16 is a year or more, and what follows is a first start.
        b.all(s.interval, [](int k) {
            if (k == 0)
                return sj("連闘");
            if (k <= 4)
                return sj("中") + Number(k) + sj("週");
            if (k <= 15)
                return sj("～") + Number(k - 3) + sj("ヶ月");
            return sj(k == 16 ? "１年以上" : "初出走");
        });
        break;
    case AggregateTab::Month: b.all(s.month, [](int k) { return Number(k + 1) + sj("月"); }); break;
    case AggregateTab::Class: {
        static const char *const classes[] = {"新馬・未", "1勝(500)", "2勝(1000)", "3勝(1600)", "オープン",
                                              "ＧⅢ",     "ＧⅡ",      "ＧⅠ",       "障害未勝",   "障害条件",
                                              "障害ＯＰ", "障害ＧⅢ", "障害ＧⅡ",   "障害ＧⅠ"};
        b.all(s.raceClass, [](int k) { return sj(classes[k]); });
        break;
    }
    case AggregateTab::Popularity:
        // Slots 0 to 16 are the favourites 1 to 17; the slot after them takes 18 and beyond.
        b.all(s.popularity, [](int k) { return k < 17 ? Number(k + 1) + sj("番人気") : sj("18番人～"); });
        break;
    case AggregateTab::Age:
        b.all(s.age, [](int k) { return k < 5 ? Number(k + 2) + sj("歳") : sj("７歳～"); });
        break;
    case AggregateTab::Graded: break;
    }
    return b.table;
}

AggregateCellBars AggregateBarsOf(const AggregateRow &row, int scale, int rate, AggregateTab tab, int left, int top,
                                  int right, int bottom)
{
    AggregateCellBars bars;
    std::array<int, 4> c{};
    // Undoes RowText: the four counts are read from bytes 1, 8, 15 and 22.
    for (std::size_t n = 0; n < 4; ++n)
        c[n] = text::TextToIntDef(text::TrimmedAscii(text::FieldView(row.text, 1 + 7 * n, 6)));
    const int total = c[0] + c[1] + c[2] + c[3];
    // Three pixels stay free at either side. In a cell from 0 to 206 with scale 100 a run is 2
    // pixels wide, so 50 runs end at 103 and 100 runs at 203. An empty table has scale 0, which
    // must not be divided by.
    const double perRun = scale > 0 ? static_cast<double>(right - left - 6) / scale : 0.0;
    if (total > 0) {
        bars.runsBar = true;
        // The right edge is capped because a row may hold more runs than its scale, for example
        // more jump runs than flat ones in 全成績.
        bars.runs = {left + 2, top + 1, std::min(static_cast<int>(total * perRun + left + 3), right - 3), bottom - 1};
    }
    const RateBar rateBar = RateBarOf(c, rate);
    bars.rateText = rateBar.percent + "%";
    if (rateBar.hits > 0) {
        bars.rateBar = true;
        // One pixel inside the runs bar at the left, top and bottom, and drawn with the same
        // pixels per run, so the filled share of the runs bar shows the rate.
        bars.rateRect = {left + 3, top + 2, static_cast<int>(rateBar.hits * perRun + left + 2), bottom - 2};
        // The marks of the rate: 勝率 10/20, 連対 20/30, 複勝 30/40.
        const int low = 10 + 10 * std::clamp(rate, 0, 2);
        std::tie(bars.rateStart, bars.rateEnd) = RateBarColours(rateBar.wholePercent, {low, low + 10});
    }
    // The average fields stay in the text but are not drawn: they never hold anything here.
    bars.countsText = row.text.size() > 6 ? row.text.substr(0, row.text.size() - 6) : std::string();
    // 距離 rows can carry a best time as well, so their longer text starts 52 pixels further left.
    bars.countsLeft = left + (tab == AggregateTab::Distance ? 112 : 164);
    return bars;
}

} // namespace kv::lists
