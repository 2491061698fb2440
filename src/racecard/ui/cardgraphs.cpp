/*
 * Paints two line graphs for one runner, body weight and time index, with the columns running back
 * in time from left to right. Each graph lays down the background, stops there when it finds no
 * known value, and then adds title, columns, scale lines, the joined points and last the run
 * boxes, so that later parts cover earlier ones. One mapping per graph turns a value into a y
 * between height - 32 and 32, and both graphs leave 48 pixels at the left for the scale. Nothing
 * is kept between calls; the values come from the card state passed in.
 */
#include "racecard/ui/cardgraphs.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <QPainter>

#include "platform/gui/canvas.h"
#include "platform/gui/drawing.h"
#include "platform/gui/gradientpainter.h"
#include "platform/gui/uitext.h"
#include "platform/look/placecolours.h"
#include "platform/text/cp932.h"
#include "platform/text/fixedtext.h"
#include "racecard/celllook.h"
#include "racecard/graphtexts.h"
#include "racecard/racekeydate.h"
#include "records/jv_krs.h"
#include "records/jv_ra.h"
#include "records/jv_se.h"
#include "records/textutil.h"

namespace kv::racecard {

namespace {

using look::Rgb;

constexpr Rgb kGraphGrey{0x80, 0x80, 0x80};
constexpr Rgb kGraphPurple{0x80, 0x00, 0x80};
constexpr Rgb kMagenta{0xFF, 0x00, 0xFF};

// Empty text draws nothing, so callers can pass on the result of a text function unchecked.
void Text(QPainter &p, std::string_view s, int size, Rgb colour, int x, int y, bool bold = false)
{
    if (!s.empty())
        gui::DrawPlainText(p, gui::ToQString(s), size, colour, x, y, bold);
}

void Text(QPainter &p, const GraphText &t, int size, int x, int y, bool bold = false)
{
    Text(p, t.text, size, t.colour, x, y, bold);
}

// A rectangle with a pen of `penWidth` along its inside edge.
void Rectangle(QPainter &p, int x1, int y1, int x2, int y2, Rgb pen, int penWidth, std::optional<Rgb> brush)
{
    // The fill comes first because it covers the whole box and would hide a frame drawn before it.
    if (brush)
        gui::FillCanvasRect(p, x1, y1, x2, y2, gui::ToQColor(*brush));
    // Each pass moves the frame one pixel inward, so a wider pen does not enlarge the box: width 2
    // on (0, 0, 10, 10) frames that and (1, 1, 9, 9).
    for (int w = 0; w < penWidth; ++w)
        gui::FrameCanvasRect(p, x1 + w, y1 + w, x2 - w, y2 - w, gui::ToQColor(pen));
}

void Line(QPainter &p, int x1, int y1, int x2, int y2, Rgb colour, int width = 1)
{
    // Wide lines need a pen of their own. The square cap carries the line half its width past both
    // ends, which closes the gap where two segments of a graph meet, and save and restore keep the
    // pen from the caller's later drawing.
    if (width <= 1) {
        gui::CanvasLine(p, x1, y1, x2, y2, gui::ToQColor(colour));
        return;
    }
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(gui::ToQColor(colour), width, Qt::SolidLine, Qt::SquareCap));
    p.drawLine(x1, y1, x2, y2);
    p.restore();
}

// Sorts track codes into three groups by range: up to 22 gives 0, 23 to 50 gives 1, above 50 gives
// 2. The results are compared with each other, so the numbers have no other meaning here.
int Surface(int trackCode)
{
    return trackCode < 23 ? 0 : trackCode <= 50 ? 1 : 2;
}

// Distance code and class text of a race or a run at (x, y) and (x + 20, y).
void DrawRaceHead(QPainter &p, int x, int y, int trackCode, int distance, std::string_view grade, int condition)
{
    // x is the middle of a box 40 pixels wide: the distance starts 4 pixels inside its left edge,
    // the class text just right of the middle.
    Text(p, DistanceCode(trackCode, distance), 9, x - 16, y);
    Text(p, ClassText(grade, condition), 9, {0x80, 0x00, 0x00}, x + 4, y);
}

// A past run's box: its head, finishing square and label, index and popularity, from `top`.
void DrawRunBox(QPainter &p, const CardState &card, const records::JV_KRS &run, int x, int y, int top, bool weightGraph)
{
    // Without a race on the card no run counts as run on the same surface, and the box gets the
    // thin grey frame.
    const bool sameSurface = card.CardRace && Surface(run.trackCode) == Surface(card.CardRace->trackCode);
    Rectangle(p, x - 20, y - top, x + 20, y - 8, sameSurface ? kMagenta : kGraphGrey, sameSurface ? 2 : 1,
              look::PlaceColour(run.finalPlace));
    DrawRaceHead(p, x, y - top + 2, run.trackCode, run.distance, run.gradeCode, run.condition);
    // The contents hang from the box's top edge. With top 64 the square spans y - 50 to y - 34 and
    // the popularity starts at y - 32, which leaves y - 22 for the weight text; with top 52 the
    // popularity starts at y - 20 and the box has no room for a weight.
    const int square = y - top + 14;
    gui::FillCanvasRect(p, x - 16, square, x + 2, square + 16, gui::ToQColor(FinishSquareColour(run.finalPlace)));
    gui::DrawOutlinedText(p, gui::ToQString(FinishLabel(run.abnormalCode, run.finalPlace)), 10, look::kWhite, look::kBlack,
                          x - 15, square + 2, true);
    const GraphText index = GraphIndexText(run.timeIndex, card.MaxTimeIndex);
    // A negative index is a missing one: the index graph marks it with a question mark, the weight
    // graph leaves the place empty.
    if (run.timeIndex >= 0)
        Text(p, index, 8, x + 4, square + 6, true);
    else if (!weightGraph)
        Text(p, " ?", 8, look::kBlack, x + 4, square + 6, true);
    Text(p, PopularityText(run.popularity), 8, look::kBlack, x - 16, square + 18);
}

// Zero, negative values and 999 count as no weight. Such a value must stay out of the axis range
// as well as out of the plotted points.
bool KnownWeight(int w)
{
    return w > 0 && w != 999;
}

} // namespace

void DrawGraphBackground(QPainter &painter, int width, int height)
{
    gui::FillGradient(painter, look::kWhite, QRect(0, 0, width, height), {0xEF, 0xFF, 0xEF}, true, true, look::kBlack,
                      false);
}

void DrawGraphTitle(QPainter &painter, const CardState &card, int i)
{
    painter.setFont(gui::CanvasFont(gui::GothicFamily(), 9, false));
    Rectangle(painter, 4, 2, 182, 22, kGraphGrey, 1, look::kWhite);
    // There is no range check here, so the caller has to make sure that i lies inside CardRunners,
    // as both graphs do before they call. An empty slot leaves the title box without a name.
    const records::JV_SE *runner = card.CardRunners[static_cast<std::size_t>(i)];
    if (!runner)
        return;
    const Rgb colours[3] = {{0x00, 0x00, 0xFF}, {0xFF, 0x00, 0x00}, {0x00, 0x80, 0x00}};
    // The sex code picks the name's colour. The test also keeps the array index within 0 to 2;
    // with another code no name is drawn.
    if (runner->sexCode >= 1 && runner->sexCode <= 3)
        Text(painter, records::TrimRight(runner->horseName), 12, colours[runner->sexCode - 1], 10, 4, true);
}

void DrawGraphColumn(QPainter &painter, int x, int height, std::string_view dateText)
{
    // The line covers the band from 32 to height - 32 that the value scale uses, and the date box
    // sits below it.
    Line(painter, x, 32, x, height - 32, kGraphGrey);
    if (dateText.empty())
        return;
    Rectangle(painter, x - 30, height - 22, x + 36, height - 8, kGraphGrey, 1, Rgb{0xFF, 0xEF, 0xFA});
    Text(painter, dateText, 9, {0x00, 0x70, 0x00}, x - 26, height - 20);
}

void DrawWeightGraph(QPainter &p, int W, int H, const CardState &card, int i)
{
    DrawGraphBackground(p, W, H);
    if (!card.CardRace || i < 0 || i >= card.RunnerCount || i >= kCardRunners)
        return;
    const records::JV_RA &race = *card.CardRace;
    // The weights reach only to kWeightRunners; a runner beyond that gets 0, which counts as
    // unknown, and is drawn from past runs alone.
    const int c = i < kWeightRunners ? card.BodyWeight[static_cast<std::size_t>(i)] : 0;
    int lo = 0;
    int hi = 0;
    bool any = false;
    auto take = [&](int w) {
        if (!KnownWeight(w))
            return;
        // The first known weight sets both ends. Comparing it with the initial 0 would pull the
        // lower end down to 0.
        lo = any ? std::min(lo, w) : w;
        hi = any ? std::max(hi, w) : w;
        any = true;
    };
    take(c);
    for (int k = 0; k < 5; ++k)
        if (const records::JV_KRS &run = card.GetPastRace(i, k); run.year != 0)
            take(run.bodyWeight);
    if (!any)
        return;
    const WeightAxis axis = WeightAxisOf(lo, hi);
    // The axis ends count tens, so the range is ten times their difference and top must lie above
    // bottom. With H 464 and an axis from 46 to 50, s is 400 / 40 = 10 pixels a unit, and weight
    // 480 lands at 432 - 20 * 10 + 2 = 234.
    const float s = static_cast<float>(H - 64) / static_cast<float>(10 * (axis.top - axis.bottom));
    auto yOf = [&](int w) {
        return static_cast<int>(std::trunc(static_cast<float>(H - 32) - static_cast<float>(w - 10 * axis.bottom) * s + 2.0f));
    };

    const records::ResultStats &stats = card.CardResultStats[static_cast<std::size_t>(i)];
    const int heavy = stats.maxPlacedWeight;
    const int light = stats.minPlacedWeight;
    // The band between the lightest and the heaviest placed weight. A heavier weight lies higher
    // on the screen, so it gives the top edge. Both edges are clamped to the graph, and a band
    // wholly outside it ends with top not above bottom and is left out. It is painted before the
    // scale lines, which would vanish under it.
    if (heavy != 0 && heavy != light) {
        const int top = std::max(yOf(heavy), 33);
        const int bottom = std::min(yOf(light), H - 32);
        if (top < bottom)
            gui::FillGradient(p, look::kWhite, QRect(49, top, W - 52 - 49, bottom - top), {0x7F, 0xBF, 0xFF}, true, true,
                              {0x00, 0x00, 0xFF}, false);
    }
    DrawGraphTitle(p, card, i);
    Text(p, PlacedWeightHeadline(light, heavy), 10, kGraphPurple, 184, 8);

    // Six columns make five gaps. With W 896, d is 800 / 5 = 160 and the columns stand at 48, 208
    // and so on up to 848.
    const int d = (W - 96) / 5;
    int end = 48;
    bool all = true;
    for (int j = 0; j <= 5; ++j) {
        const int x = 48 + j * d;
        if (j == 0) {
            DrawGraphColumn(p, x, H, records::FormatDateKey(text::FieldView(race.raceKey, 1, 8)));
        } else {
            const records::JV_KRS &run = card.GetPastRace(i, j - 1);
            // An empty slot draws nothing but keeps its place, so a later run still stands in its
            // own column.
            if (run.year == 0) {
                all = false;
                continue;
            }
            DrawGraphColumn(p, x, H, records::FormatDateKey(text::FieldView(run.raceKey, 1, 8)));
        }
        // The scale lines reach one column past the last filled one: the race and two runs give 48
        // + 3 * d. When all six columns are filled, the end is pulled back to the last of them.
        end = x + d;
    }
    if (all)
        end = 48 + 5 * d;
    // One scale line for every 5 units, two for each ten of the axis.
    const int n = 2 * (axis.top - axis.bottom);
    const int dy = n > 0 ? (H - 64) / n : 0;
    for (int k = 0; k <= n; ++k) {
        // The top line is pinned to 32 because dy drops the remainder. With H 470 and n 8, dy is
        // 406 / 8 = 50, and plain stepping would end at 438 - 400 = 38.
        const int y = k == n ? 32 : (H - 32) - k * dy;
        Line(p, 48, y, end, y, kGraphGrey);
        Text(p, std::to_string(10 * axis.bottom + 5 * k), 9, kGraphPurple, 8, y - 4);
    }

    // A plotted weight with its column: 0 is the card's race, k is past run k - 1. The boxes are
    // drawn from these after the line is complete.
    struct Point {
        int x = 0;
        int y = 0;
        int weight = 0;
        int column = 0;
    };
    std::vector<Point> points;
    double t = RaceKeyDate(race.raceKey);
    // The nearest known weight to the left; column 0 compares the race with itself.
    int left = KnownWeight(c) ? c : 0;
    for (int j = 0; j <= 5; ++j) {
        const records::JV_KRS *run = j == 0 ? nullptr : &card.GetPastRace(i, j - 1);
        if (run && run->year == 0)
            continue;
        const double date = run ? RaceKeyDate(run->raceKey) : RaceKeyDate(race.raceKey);
        const int v = run ? run->bodyWeight : c;
        const int x = 48 + j * d;
        if (KnownWeight(v)) {
            const int y = yOf(v);
            if (!points.empty())
                Line(p, points.back().x, points.back().y, x, y, {0x00, 0x00, 0xFF}, 2);
            gui::FillCanvasRect(p, x - 3, y - 3, x + 4, y + 4, QColor(0, 0, 255));
            const double m = x - d / 2.0;
            // The label sits 6 pixels above the middle of the segment: from 100 to 140 gives 140 -
            // 20 - 6 = 114. The first point has no segment and uses its own height.
            const int ly = points.empty() ? y : static_cast<int>(std::trunc(y - (y - points.back().y) / 2.0 - 6));
            Rectangle(p, static_cast<int>(std::trunc(m - 18)), ly - 10, static_cast<int>(std::trunc(m + 18)), ly + 22,
                      {0x00, 0x00, 0xFF}, 2, look::kWhite);
            const int tx = static_cast<int>(std::trunc(m - 14));
            Text(p, IntervalDaysText(std::min(999, records::DaysBetween(t, date))), 9, tx, ly - 8);
            // The columns run back in time, so the newer weight stands first: 486 on the left and
            // 480 here give 6.
            if (left != 0)
                Text(p, WeightChangeText(left - v), 9, tx, ly + 8, true);
            points.push_back({x, y, v, j});
            left = v;
        }
        // The date moves on even for a run without a known weight, while `left` stays. The
        // interval therefore counts from the neighbouring filled column, the weight change from
        // the last known weight.
        t = date;
    }
    // The boxes come last so that no line segment runs across them.
    for (const Point &pt : points) {
        if (pt.column == 0) {
            Rectangle(p, pt.x - 20, pt.y - 36, pt.x + 20, pt.y - 8, kGraphGrey, 1, look::kWhite);
            DrawRaceHead(p, pt.x, pt.y - 34, race.trackCode, race.distance, race.gradeCode, race.condition[4]);
        } else {
            DrawRunBox(p, card, card.GetPastRace(i, pt.column - 1), pt.x, pt.y, 64, true);
        }
        Text(p, std::to_string(pt.weight) + text::sj("ｷﾛ"), 9, kGraphPurple, pt.x - 14, pt.y - 22);
    }
}

void DrawIndexGraph(QPainter &p, int W, int H, const CardState &card, int i, int baseline)
{
    DrawGraphBackground(p, W, H);
    if (!card.CardRace || i < 0 || i >= card.RunnerCount || i >= kCardRunners)
        return;
    bool any = false;
    for (int k = 0; k < 5; ++k)
        if (const records::JV_KRS &run = card.GetPastRace(i, k); run.year != 0 && run.timeIndex >= 0)
            any = true;
    if (!any)
        return;
    // The scale is fixed from 0 to 110. With H 504, s is 440 / 110 = 4 pixels a point, and index
    // 60 lands at 472 - 240 = 232.
    const float s = static_cast<float>(H - 64) / 110.0f;
    auto yOf = [&](int v) { return static_cast<int>(std::trunc(static_cast<float>(H - 32) - static_cast<float>(v) * s)); };
    DrawGraphTitle(p, card, i);
    Text(p, IndexHeadline(card, i), 10, 184, 8, true);

    // Five past runs make four gaps; the card's race has no column in this graph.
    const int d = (W - 96) / 4;
    const int last = 48 + 4 * d;
    for (int j = 0; j <= 4; ++j) {
        const records::JV_KRS &run = card.GetPastRace(i, j);
        // An empty slot still gets its column line here, and the empty date leaves out the date
        // box.
        DrawGraphColumn(p, 48 + j * d, H,
                        run.year != 0 ? records::FormatDateKey(text::FieldView(run.raceKey, 1, 8)) : std::string());
    }
    // Twenty-three lines, 5 points apart, from 0 to 110. The position is worked out anew for each
    // line in floating point, so rounding does not add up from line to line.
    for (int k = 0; k <= 22; ++k) {
        const float fy = k == 22 ? 32.0f : static_cast<float>(H - 32) - static_cast<float>(k * (H - 64)) / 22.0f;
        const int y = static_cast<int>(std::trunc(fy));
        Line(p, 48, y, last, y, kGraphGrey);
        Text(p, std::to_string(5 * k), 9, kGraphPurple, 8, static_cast<int>(std::trunc(fy - 4)));
    }
    if (baseline != 0) {
        const int yb = static_cast<int>(std::trunc(static_cast<float>(H - 32) - static_cast<float>(baseline) * s));
        Line(p, 50, yb, last, yb, {0xFF, 0x00, 0x00}, 2);
    }

    struct Point {
        int x = 0;
        int y = 0;
        int column = 0;
    };
    std::vector<Point> points;
    for (int j = 0; j <= 4; ++j) {
        const records::JV_KRS &run = card.GetPastRace(i, j);
        if (run.year == 0)
            continue;
        const int x = 48 + j * d;
        // A run without an index repeats the height of the point before it, so the line runs level
        // through it. If it is the first point, it goes just below the zero line. Either way it
        // gets no square.
        const int y = run.timeIndex == -1 ? (points.empty() ? yOf(-1) : points.back().y) : yOf(run.timeIndex);
        if (!points.empty())
            Line(p, points.back().x, points.back().y, x, y, {0x00, 0x00, 0xFF}, 2);
        if (run.timeIndex != -1)
            gui::FillCanvasRect(p, x - 3, y - 3, x + 4, y + 4, QColor(0, 0, 255));
        if (j >= 1 && !points.empty()) {
            // The interval counts from the last filled column, which is not the direct neighbour
            // when a slot between them is empty.
            const records::JV_KRS &newer = card.GetPastRace(i, points.back().column);
            const double m = x - d / 2.0;
            const int ly = static_cast<int>(std::trunc(y - (y - points.back().y) / 2.0 - 6));
            Rectangle(p, static_cast<int>(std::trunc(m - 18)), ly - 2, static_cast<int>(std::trunc(m + 18)), ly + 14,
                      {0x00, 0x00, 0xFF}, 2, look::kWhite);
            const int days = records::DaysBetween(RaceKeyDate(newer.raceKey), RaceKeyDate(run.raceKey));
            Text(p, IntervalDaysText(std::min(999, days)), 9, static_cast<int>(std::trunc(m - 14)), ly);
        }
        points.push_back({x, y, j});
    }
    for (const Point &pt : points)
        DrawRunBox(p, card, card.GetPastRace(i, pt.column), pt.x, pt.y, 52, false);
}

} // namespace kv::racecard
