/*
 * Turns the text lines of a replay file or a demo race into the numbers the playback starts from.
 * LoadQelRace copies the lines into the runner records and resets the orders. For a simulation or
 * demo, drawPositions then draws places and rewrites the lines into the replay layout, which is
 * what startValues reads. startValues works in steps that build on each other: times and orders,
 * gaps at 600 metres, finish gaps, rates over the turn, lanes. One random source runs through all
 * of this, so adding, dropping or moving a draw shifts the draws that follow.
 */
#include "replay/qelrace.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/text/cp932.h"
#include "platform/text/fixedtext.h"
#include "replay/codetables.h"
#include "replay/demorace.h"

namespace kv::replay {

namespace {

using text::FieldInt;
using text::sj;

// Larger than a replay time can get, 9 * 600 + 999 = 6399 tenths, so non-runners sort behind the
// runners.
constexpr double kNotRunningGap = 9999.0;

// Keeps the last `width` characters, so that an overlong value cannot push later columns out of
// place: 1234 in width 3 gives "234".
std::string digits(int value, int width)
{
    char b[16];
    std::snprintf(b, sizeof b, "%0*d", width, value);
    std::string s = b;
    return s.size() > static_cast<std::size_t>(width) ? s.substr(s.size() - width) : s;
}

std::string trimmed(std::string_view s)
{
    // The casts to unsigned matter: CP932 lead bytes are negative in a signed char and would be
    // trimmed as blanks. A full-width space is kept.
    std::size_t a = 0, b = s.size();
    while (a < b && static_cast<unsigned char>(s[a]) <= ' ')
        ++a;
    while (b > a && static_cast<unsigned char>(s[b - 1]) <= ' ')
        --b;
    return std::string(s.substr(a, b - a));
}

// Ascending exchange sort of `order[0..n)`: for i < j the two change places when `before(j, i)`.
template <class Before>
void exchangeSort(std::array<int, kMaxRunners> &order, int n, Before before)
{
    // The sort is not stable, and `before` has to be false for equal elements, or ties change
    // places.
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j)
            if (before(order[j], order[i]))
                std::swap(order[i], order[j]);
}

std::string caption(const QelRace &race)
{
    const std::string &l = race.raceLine;
    std::string c;
    if (race.kind == QelRunKind::Replay)
        c = sj("[ Ｑｅｌ ]：");
    else if (race.kind == QelRunKind::Simulation)
        c = sj("[ シミュレーション ]：");
    else
        c = sj("[ デモ ]：");
    const int track = FieldInt(l, 62, 2);
    c += text::SwapSpacesAndZeros(false, text::FieldView(l, 1, 4)) + sj("年")
        + text::SwapSpacesAndZeros(false, text::FieldView(l, 5, 2)) + sj("月")
        + text::SwapSpacesAndZeros(false, text::FieldView(l, 7, 2)) + sj("日 ")
        + RacecourseName(text::FieldView(l, 9, 2)) + text::SwapSpacesAndZeros(false, text::FieldView(l, 15, 2))
        + "R " + text::FullWidthSpacesToHalf(trimmed(text::FieldView(l, 17, 40))) + " "
        + sj(track > 22 ? "ダ" : "芝") + text::InnerOuterText(track) + text::Field(l, 58, 4) + "m "
        + text::WeatherText(FieldInt(l, 67, 1)) + sj("・") + GoingText(FieldInt(l, 66, 1));
    return c;
}

void fillFocusItems(QelRace &race, const QelSettings &settings)
{
    // Item 0 is the automatic choice, so runner k sits at item k + 1, and focusIndex counts the
    // same way.
    race.focusItems.assign(1, sj("自動"));
    for (int k = 0; k < race.runnerCount; ++k) {
        const TRunnerState &r = race.runners[static_cast<std::size_t>(k)];
        const std::string name = text::Field(r.Line, 4, 18);
        char number[16];
        std::snprintf(number, sizeof number, "%2d", k + 1);
        if (r.NotRunning)
            race.focusItems.push_back(sj("　") + "  " + name);
        else if (r.Selected)
            race.focusItems.push_back(sj("◎") + number + name);
        else
            race.focusItems.push_back(sj("　") + number + name);
    }
    race.focusIndex = 0;
    if (settings.selectedAsFocus && race.kind == QelRunKind::Replay) {
        for (int k = 0; k < race.runnerCount; ++k) {
            // The first runner marked "2" takes the focus; a mark of 1 gives the ◎ but no focus.
            if (text::FieldView(race.runners[static_cast<std::size_t>(k)].Line, 71, 1) == "2") {
                race.focusIndex = k + 1;
                break;
            }
        }
    }
}

// Simulation and demo: each runner's third-corner place (A), fourth-corner place (B) and finish
// (C) drawn from the ranges of its line; the lines are rebuilt into the replay layout.
void drawPositions(QelRace &race, RandomSource &random)
{
    const int n = race.runnerCount;
    std::array<int, kMaxRunners> a{}, b{}, c{};
    for (int p = 0; p < n; ++p) {
        const std::string &l = race.runners[static_cast<std::size_t>(p)].Line;
        const auto i = static_cast<std::size_t>(p);
        if (race.runners[i].NotRunning) {
            // Non-runners use no draws, and 999 ranks them behind the drawn values.
            a[i] = b[i] = c[i] = 999;
            continue;
        }
        a[i] = DrawFromRange(FieldInt(l, 37, 2), FieldInt(l, 39, 2), random);
        b[i] = DrawFromRange(FieldInt(l, 41, 2), FieldInt(l, 43, 2), random);
        c[i] = DrawFromRange(FieldInt(l, 45, 2), FieldInt(l, 47, 2), random);
        // Keeps the fourth-corner value within 10 of the third: 30 and 12 become 30 and 20, 12 and
        // 30 become 12 and 22. The clamp that follows cannot widen the distance again.
        if (a[i] - b[i] > 10)
            b[i] = a[i] - 10;
        if (b[i] - a[i] > 10)
            b[i] = a[i] + 10;
        a[i] = std::clamp(a[i], 0, 99);
        b[i] = std::clamp(b[i], 0, 99);
        if (FieldInt(l, 47, 2) < 90) {
            if (c[i] < 0)
                c[i] = 0;
        } else {
            // An upper bound of 90 or more spreads the finish by a further 0 to 29; the other
            // runners make no such draw.
            c[i] += random.next() % 30;
        }
    }
    // No two finishes alike: the later one moves by one, down on an odd draw. A source that keeps
    // sending it back between two taken values would never let go, so after many moves it only
    // goes up, where a free value always lies.
    for (int j = 0; j < n; ++j) {
        int moves = 0;
        for (int k = 0; k < j; ++k) {
            if (c[static_cast<std::size_t>(j)] != c[static_cast<std::size_t>(k)])
                continue;
            int &v = c[static_cast<std::size_t>(j)];
            // At 0 the test ends before a draw and the value goes up, so a move never takes it
            // below 0. Above 99 an even draw sends it down as well.
            const bool down = moves < 256 && ((v > 0 && (random.next() & 1) != 0) || v > 99);
            v += down ? -1 : 1;
            ++moves;
            // Restarts the scan at 0, since the moved value may now equal one already passed: with
            // 5 and 6 taken, a 5 moved up to 6 has to move again.
            k = -1;
        }
    }
    // A rank is the first position in the sorted order that holds the same value, so equal values
    // share it: 3, 5, 5, 8 rank 1, 2, 2, 4.
    auto rankOf = [n](const std::array<int, kMaxRunners> &v) {
        std::array<int, kMaxRunners> order{};
        for (int i = 0; i < n; ++i)
            order[static_cast<std::size_t>(i)] = i;
        exchangeSort(order, n, [&v](int x, int y) { return v[static_cast<std::size_t>(x)] < v[static_cast<std::size_t>(y)]; });
        std::array<int, kMaxRunners> rank{};
        for (int p = 0; p < n; ++p)
            for (int q = 0; q < n; ++q)
                if (v[static_cast<std::size_t>(order[static_cast<std::size_t>(q)])] == v[static_cast<std::size_t>(p)]) {
                    rank[static_cast<std::size_t>(p)] = q + 1;
                    break;
                }
        return rank;
    };
    const auto rankA = rankOf(a), rankB = rankOf(b), rankC = rankOf(c);
    // Gaps are counted from the smallest draw, so the front runner gets 0. The 999 of a non-runner
    // is the minimum only when nobody runs.
    const int minA = n > 0 ? *std::min_element(a.begin(), a.begin() + n) : 0;
    const int minC = n > 0 ? *std::min_element(c.begin(), c.begin() + n) : 0;
    for (int p = 0; p < n; ++p) {
        const auto i = static_cast<std::size_t>(p);
        TRunnerState &r = race.runners[i];
        // This overwrites the ranges the draw was made from, so it can be done only once per line.
        r.Line = RebuildSimulationLine(r.Line, !r.NotRunning,
                                       {rankA[i], rankB[i], rankC[i], a[i] - minA, c[i] - minC});
    }
}

void startValues(QelRace &race, RandomSource &random)
{
    const int n = race.runnerCount;
    auto R = [&race](int k) -> TRunnerState & { return race.runners[static_cast<std::size_t>(k)]; };
    std::array<double, kMaxRunners> time{};
    std::array<int, kMaxRunners> corner4{}, arrival{}, place{}, corner3{};
    const bool replay = !race.simulationMode;
    for (int k = 0; k < n; ++k) {
        const auto i = static_cast<std::size_t>(k);
        TRunnerState &r = R(k);
        if (r.NotRunning) {
            r.Gap = kNotRunningGap;
            time[i] = kNotRunningGap;
            corner4[i] = arrival[i] = place[i] = corner3[i] = 99;
            continue;
        }
        if (replay) {
            // One minute digit and three digits of tenths: "1345" is 600 + 345 = 945. Less 352 for
            // the last 600 metres this leaves 593, the time at which the runner passes the
            // 600-metre point.
            time[i] = FieldInt(r.Line, 48, 1) * 600 + FieldInt(r.Line, 49, 3);
            r.Gap = time[i] - FieldInt(r.Line, 45, 3);
        } else {
            // A rebuilt line holds drawn distances here, not clock times, and a quarter of the
            // first one is the gap: 20 gives 5.
            time[i] = FieldInt(r.Line, 48, 3);
            r.Gap = FieldInt(r.Line, 45, 3) * 0.25;
        }
        corner3[i] = FieldInt(r.Line, 41, 2);
        corner4[i] = FieldInt(r.Line, 43, 2);
        arrival[i] = FieldInt(r.Line, 55, 2);
        place[i] = FieldInt(r.Line, 57, 2);
    }
    auto at = [](const auto &v, int k) { return v[static_cast<std::size_t>(k)]; };

    exchangeSort(race.runningOrder, n, [&](int x, int y) { return R(x).Gap < R(y).Gap; });
    std::array<int, kMaxRunners> arrivalOrder{}, cornerOrder{};
    for (int k = 0; k < n; ++k)
        arrivalOrder[static_cast<std::size_t>(k)] = k;
    // Of two runners level in the arrival order the one whose margin says dead heat ("D") comes
    // second, so that the other's margin is the one counted for the pair.
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j) {
            const int x = arrivalOrder[static_cast<std::size_t>(i)], y = arrivalOrder[static_cast<std::size_t>(j)];
            if (at(arrival, y) < at(arrival, x)
                || (at(arrival, y) == at(arrival, x) && text::FieldView(R(x).Line, 52, 1) == "D"))
                std::swap(arrivalOrder[static_cast<std::size_t>(i)], arrivalOrder[static_cast<std::size_t>(j)]);
        }
    // A runner without a final place never moves ahead; of two with the same place the one whose
    // margin says dead heat ("D") gives way.
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j) {
            const int x = race.finalOrder[static_cast<std::size_t>(i)], y = race.finalOrder[static_cast<std::size_t>(j)];
            const bool ahead = at(place, y) != 0 && at(place, y) < at(place, x);
            const bool tie = at(place, y) == at(place, x) && text::FieldView(R(x).Line, 52, 1) == "D";
            if (ahead || tie)
                std::swap(race.finalOrder[static_cast<std::size_t>(i)], race.finalOrder[static_cast<std::size_t>(j)]);
        }
    // The corner sort works on a copy because the finish gaps below still need the arrival order.
    cornerOrder = arrivalOrder;
    exchangeSort(cornerOrder, n, [&](int x, int y) { return at(corner4, x) < at(corner4, y); });

    if (n > 0) {
        // Gaps become distances behind the leader on a scale of 1.2: 593 and 598 turn into 0 and
        // 6. h is taken before the loop, which changes the leader's own gap too.
        const double h = std::trunc(R(race.runningOrder[0]).Gap);
        for (int k = 0; k < n; ++k)
            if (!R(k).NotRunning)
                R(k).Gap = (R(k).Gap - h) * 1.2;
    }
    // Runners level at the 600-metre point: the one behind at the third corner is put halfway to
    // the next runner.
    for (int p = 1; p + 1 < n; ++p) {
        TRunnerState &cur = R(race.runningOrder[static_cast<std::size_t>(p)]);
        const int prev = race.runningOrder[static_cast<std::size_t>(p - 1)];
        TRunnerState &next = R(race.runningOrder[static_cast<std::size_t>(p + 1)]);
        // Gaps of 6, 6, 12 become 6, 9, 12. The last runner has no next one and stays, and the
        // 9999 of a non-runner is never used as the far end.
        if (cur.Gap == R(prev).Gap && at(corner3, prev) < at(corner3, race.runningOrder[static_cast<std::size_t>(p)])
            && !next.NotRunning)
            cur.Gap += (next.Gap - cur.Gap) * 0.5;
    }

    // Finish gaps.
    if (race.simulationMode) {
        for (int k = 0; k < n; ++k)
            if (!R(k).NotRunning)
                // A quarter of the drawn distance, kept whole: cut to whole units, runners the draw
                // placed apart would reach the post level although the result lists them apart.
                R(k).FinishGap = at(time, k) * 0.25;
    } else if (n > 0) {
        // Margins are relative to the runner ahead, so they are summed down the arrival order,
        // starting from 0 for the first.
        const int first = arrivalOrder[0];
        const double winnerTime = at(time, first);
        R(first).FinishGap = 0;
        double sum = 0;
        int lastPlace = at(place, first);
        int previous = first;
        for (int q = 1; q < n; ++q) {
            const int k = arrivalOrder[static_cast<std::size_t>(q)];
            if (R(k).NotRunning)
                continue;
            // Runners sharing a place are level at the post, and the later one's margin is not
            // counted.
            if (at(place, k) == lastPlace) {
                R(k).FinishGap = R(previous).FinishGap;
            } else {
                lastPlace = at(place, k);
                sum += MarginGap(text::FieldView(R(k).Line, 52, 3), at(time, k) - at(time, previous));
                const double behind = at(time, k) - winnerTime;
                // The clock takes over when the summed margins fall a full unit or more short of
                // it: 3.2 against 5 becomes 5, while 4.5 against 5 stays. Later margins add to the
                // corrected sum.
                if (sum + 1 <= behind)
                    sum = behind;
                R(k).FinishGap = sum;
            }
            previous = k;
        }
    }

    // The gaps at the entry to the straight, reached at a steady rate over the turn.
    const double turn = race.course.metresToStraight;
    // A turn of 0 would be the divisor of the rate; in that case GapRate keeps its 0 and nothing
    // is drawn.
    if (turn != 0) {
        double prevE = 0;
        int prevCorner = -1;
        bool firstDone = false;
        for (int q = 0; q < n; ++q) {
            const int k = cornerOrder[static_cast<std::size_t>(q)];
            TRunnerState &x = R(k);
            if (x.NotRunning)
                continue;
            const int p4 = at(corner4, k);
            const double kk = turn / 600.0 * (p4 <= x.Gap ? 0.1 : 0.01);
            const double d = x.FinishGap - x.Gap;
            // The shift towards the finish gap grows with the square of the distance, and fabs
            // keeps its sign. With turn 300, p4 3, Gap 6 and FinishGap 16, kk is 0.5 * 0.1 = 0.05,
            // d is 10 and e is 6 + 0.1 * 0.05 * 100 = 6.5.
            double e = x.Gap + 0.1 * kk * d * std::fabs(d);
            if (firstDone) {
                if (p4 == prevCorner) {
                    // Starts from the previous runner's entry gap with its random part already in
                    // it.
                    e = prevE;
                } else if (e < prevE) {
                    // The corner order says this runner is behind, but e would put it in front.
                    // Seventh or worse with a small gap, it keeps its own gap plus half its place
                    // in whole numbers: place 9 at gap 4 gives 4 + 4 = 8.
                    if (p4 >= 7 && x.Gap < 10) {
                        e = x.Gap;
                        if (p4 > e)
                            e += p4 / 2;
                    } else {
                        // The others keep their own gap if it lies beyond the previous entry, or
                        // else go one unit behind it.
                        e = x.Gap > prevE ? x.Gap : prevE + 1;
                    }
                }
            }
            // Adds 0 to 0.4 in steps of 0.1, so that runners sharing a corner place need not enter
            // side by side.
            e += (random.next() % 5) * 0.1;
            // The seventh-or-worse case can still leave a runner in front of the previous one; a
            // lead of up to 1 is let through, a larger one becomes 0.1 behind.
            if (firstDone && prevE - e > 1)
                e = prevE + 0.1;
            // A rate per metre that brings the gap to e after `turn` metres: from 6 to 6.5 over
            // 300 metres is about 0.0017.
            x.GapRate = e != x.Gap ? (e - x.Gap) / turn : 0.0;
            prevE = e;
            prevCorner = p4;
            firstDone = true;
        }
    }

    for (int k = 0; k < n; ++k) {
        TRunnerState &r = R(k);
        // About 60.024 pixels to a unit, cut to whole pixels: gap 6 gives 360. The lane search
        // below compares these values, so they are set for all runners first.
        r.GapPixels = r.Gap == 0 ? 0 : static_cast<int>(std::trunc(r.Gap * 0.60024009603841539304 * 100));
        // Separate lanes to begin with, so that the search starts with no two runners in one
        // place.
        r.Lane = k;
    }
    // Lanes: each runner moves in while the lane inside is free of runners beside it; a closer
    // that finishes near the front is kept outside the runners around it.
    auto overlaps = [](const TRunnerState &a, const TRunnerState &b, int pixels) {
        return std::abs(a.GapPixels - b.GapPixels) < pixels;
    };
    // The second pass lets runners move in again after the first has sent closers outwards and
    // freed lanes.
    for (int pass = 0; pass < 2; ++pass) {
        for (int k = 0; k < n; ++k) {
            TRunnerState &r = R(k);
            if (r.NotRunning)
                continue;
            while (r.Lane > 0) {
                bool blocked = false;
                // 112 pixels is the width of a sprite: a runner at 360 may move into the lane of
                // one at 0, a runner at 100 may not.
                for (int o = 0; o < n && !blocked; ++o)
                    blocked = o != k && !R(o).NotRunning && R(o).Lane == r.Lane - 1 && overlaps(R(o), r, 112);
                if (blocked)
                    break;
                --r.Lane;
            }
        }
        for (int p = 0; p < n; ++p) {
            const int k = race.runningOrder[static_cast<std::size_t>(p)];
            TRunnerState &r = R(k);
            // Closers here are tenth or worse at the fourth corner and less than 5 units behind at
            // the post. They are kept clear over 168 pixels, one and a half sprites.
            if (r.NotRunning || at(corner4, k) < 10 || r.FinishGap >= 5)
                continue;
            for (int o = 0; o < n; ++o)
                if (o != k && !R(o).NotRunning && R(o).Lane > r.Lane && overlaps(R(o), r, 168))
                    r.Lane = R(o).Lane + 1;
        }
    }
    // With no runners the order still holds 0, which is a valid index into the records.
    race.leaderIndex = race.subjectIndex = race.runningOrder[0];
}

} // namespace

int DrawFromRange(int low, int high, RandomSource &random)
{
    // Equal bounds return without using a draw, which also avoids a remainder by zero. Otherwise
    // the upper bound is left out: 10 and 14 give 10 to 13.
    if (high == low)
        return low;
    return low + random.next() % (high - low);
}

double MarginGap(std::string_view margin, double timeBehindPrevious)
{
    double g = 0;
    const char c = margin.empty() ? ' ' : margin[0];
    if (c >= '0' && c <= '9')
        g = (c - '0') * 1.6;
    else if (c == 'A')
        g = 0.16;
    else if (c == 'H')
        g = 0.08;
    else if (c == 'K')
        g = 0.32;
    else if (c == 'Z')
        g = 16;
    else if (c == 'T')
        g = timeBehindPrevious;
    // The fraction is added to whatever the first character gave: "212" is 3.2 + 0.8 = 4, and "
    // 34" is 1.2. A margin of fewer than three characters has none.
    const std::string_view fraction = margin.size() >= 3 ? margin.substr(1, 2) : std::string_view{};
    if (fraction == "12")
        g += 0.8;
    else if (fraction == "34")
        g += 1.2;
    return g;
}

std::string RebuildSimulationLine(const std::string &line, bool running, const DrawnPlaces &p)
{
    std::string l = text::Field(line, 1, 36);
    // Short input is padded so that the columns after it stay where startValues reads them.
    l.resize(36, ' ');
    l += "0000";
    // Both cases fill positions 41 to 58, for a runner 2 + 2 + 3 + 3 + 4 + 2 + 2 = 18 characters.
    // The four blanks cover position 52, so a drawn runner never counts as a dead heat.
    if (!running)
        l += std::string(18, '0');
    else
        l += digits(p.rankA, 2) + digits(p.rankB, 2) + digits(p.gapA, 3) + digits(p.gapC, 3) + "    "
            + digits(p.rankC, 2) + digits(p.rankC, 2);
    auto field = [&line](std::size_t pos, std::size_t len) {
        std::string f = text::Field(line, pos, len);
        f.resize(len, ' ');
        return f;
    };
    // Popularity moves from position 49 to 59, where a replay line has it, and the "0" at 71
    // leaves the runner unmarked.
    l += field(49, 2) + field(69, 4) + field(51, 6) + "0" + field(57, 12);
    return l;
}

QelRace LoadQelRace(const ReplayFile &file, const QelSettings &settings, RandomSource &random)
{
    QelRace race;
    race.exColours = file.exColours;
    std::vector<std::string> lines;
    if (file.outcome == ReplayFile::Outcome::Accepted) {
        race.creatorLine = file.creatorLine;
        race.raceLine = file.raceLine;
        race.simulationMode = text::FieldView(file.raceLine, 144, 1) != "0";
        race.kind = race.simulationMode ? QelRunKind::Simulation : QelRunKind::Replay;
        race.course = file.course;
        lines = file.runnerLines;
    } else {
        race.closeRequested = file.outcome == ReplayFile::Outcome::Rejected;
        race.kind = QelRunKind::Demo;
        // Demo lines are in the simulation layout, so they go through the same draw.
        race.simulationMode = true;
        race.creatorLine = DemoCreatorLine();
        const DemoRace &demo = DemoRaceAt(random.next() % kDemoRaceCount);
        race.raceLine = demo.raceLine;
        lines = DemoRunnerLines(demo, random);
        race.course = SetupCourse(race.raceLine);
    }
    // The records and orders are arrays of 18, so further lines are dropped.
    race.runnerCount = std::min<int>(static_cast<int>(lines.size()), kMaxRunners);
    race.caption = caption(race);

    for (int k = 0; k < race.runnerCount; ++k) {
        TRunnerState &r = race.runners[static_cast<std::size_t>(k)];
        r.Line = lines[static_cast<std::size_t>(k)];
        r.GaitFrame = random.next() % 8;
        r.Selected = race.kind == QelRunKind::Replay && FieldInt(r.Line, 71, 1) != 0;
        const std::string_view code = text::FieldView(r.Line, 36, 1);
        r.NotRunning = !(code == "0" || code == "5" || code == "7");
        // Read before drawPositions rewrites the line, as a simulation line still has its
        // popularity at 49.
        const int popularity = race.simulationMode ? FieldInt(r.Line, 49, 2) : FieldInt(r.Line, 59, 2);
        if (popularity == 1 && race.favourite < 0)
            race.favourite = k;
    }
    // startValues sorts by swapping entries, so the running and final orders must hold each runner
    // once before it is called.
    for (int k = 0; k < kMaxRunners; ++k)
        race.runningOrder[static_cast<std::size_t>(k)] = race.finalOrder[static_cast<std::size_t>(k)] =
            race.drawOrder[static_cast<std::size_t>(k)] = k;
    fillFocusItems(race, settings);
    // Has to come before startValues, which reads places and gaps from columns that hold the draw
    // ranges until the lines are rebuilt.
    if (race.simulationMode)
        drawPositions(race, random);
    startValues(race, random);
    return race;
}

} // namespace kv::replay
