/*
 * Turns a runner's past runs into the values that the scoring reads. ReadLatestRuns must go first:
 * it sets the run pointers, rest days and long-rest flag that the other two functions work from.
 * WriteRunningStyle then picks the most telling runs, blends and adjusts their corner percents and
 * writes the style classes to both the runner and the TYosou. ScanRunner copies per-run values
 * from the same pointers, but builds its finish tallies from the whole history list. In percents
 * and classes alike, a higher value means further back in the field.
 */
#include "prediction/pastruns.h"

#include <algorithm>
#include <cmath>

#include "records/field.h"
#include "records/textutil.h"

namespace kv::prediction {

namespace {

using records::JV_KRS;

// A run that was started: scratched, excluded and withdrawn runs (codes 1-3) do not count.
bool IsRealRun(const JV_KRS &run) { return run.year != 0 && (run.abnormalCode == 0 || run.abnormalCode > 3); }

double RunDate(const JV_KRS &run) { return records::DateKeyToDateTime(run.raceKey).dateTime; }

// Demands a final place as well as a corner position, so a run without a final place adds nothing
// to the running style.
bool HasPositions(const JV_KRS &run)
{
    const auto &c = run.cornerPosition;
    return run.finalPlace != 0 && (c[0] != 0 || c[1] != 0 || c[2] != 0 || c[3] != 0);
}

// The first corner of the run with a position (0-3), -1 when none.
int FirstCountedCorner(const JV_KRS &run)
{
    for (int c = 0; c < 4; ++c) {
        if (run.cornerPosition[c] != 0)
            return c;
    }
    return -1;
}

// Integer percent, rounded down: 3rd of 16 gives 18. A result of 0 means unknown, which
// CornerClass turns into -1.
int CornerPct(const JV_KRS &run, int corner)
{
    if (corner < 0)
        return 0;
    const int position = run.cornerPosition[corner];
    const int field = run.starterCount;
    return position == 0 || field == 0 ? 0 : position * 100 / field;
}

bool LedEarly(const JV_KRS &run)
{
    const int c0 = FirstCountedCorner(run);
    return c0 >= 0 && run.cornerPosition[c0] == 1;
}

// Sprint experience: any run up to 1200 m, or up to 1600 m on dirt for a dirt race.
bool IsShortDistanceRun(const JV_KRS &run, int raceTrackCode)
{
    if (run.year == 0)
        return false;
    if (run.distance <= 1200)
        return true;
    return run.distance <= 1600 && run.trackCode >= 23 && raceTrackCode >= 23;
}

int Truncated(int value, double factor) { return static_cast<int>(std::trunc(value * factor)); }

} // namespace

const JV_KRS &ItemOrEmptyRecord(const records::HistoryList *list, int index, const JV_KRS &empty)
{
    if (list == nullptr || index < 0 || static_cast<std::size_t>(index) >= list->size())
        return empty;
    const auto &item = (*list)[static_cast<std::size_t>(index)];
    return item ? *item : empty;
}

void ReadLatestRuns(RunnerFeatures &runner, const records::HistoryList *history, const JV_KRS &empty,
                    const records::JV_RA &race)
{
    // Index 0 has to be the latest run. The runner keeps bare pointers to the list's items or to
    // `empty`, so both must outlive it. Slots without a run get -1, since 0 could pass for a real
    // index or class.
    for (int k = 0; k < kFeatureRuns; ++k) {
        const JV_KRS &run = ItemOrEmptyRecord(history, k, empty);
        runner.run[k] = &run;
        runner.hasRun[k] = run.year != 0;
        runner.timeIndex[k] = run.year != 0 ? run.timeIndex : -1;
        runner.runPaceClass[k] = run.year != 0 ? run.paceClass : -1;
        runner.runPaceAdjusted[k] = run.year != 0 && run.indexCorrection != 0;
    }

    const double raceDate = records::DateKeyToDateTime(race.raceKey).dateTime;
    runner.restDays = 0;
    // Takes the newest run that was really started, so a scratched entry does not shorten the
    // rest.
    for (int k = 0; k < kFeatureRuns; ++k) {
        if (IsRealRun(*runner.run[k])) {
            runner.restDays = records::DaysBetween(raceDate, RunDate(*runner.run[k]));
            break;
        }
    }
    // Set before the fallback at the end of this function, which can change restDays but leaves
    // this flag as it is.
    runner.longRest = runner.restDays > 89;

    // The runs of the current campaign: back from the race while the gaps stay short.
    runner.campaignRuns = 1;
    // The count starts at 1 for the race itself. The gap to the latest run may be 59 days, later
    // gaps 89, and a run that was not started ends the campaign. Gaps of 30, 60 and 100 days give
    // 3.
    for (int k = 0; k < kFeatureRuns; ++k) {
        const JV_KRS &run = *runner.run[k];
        if (k == 0) {
            if (records::DaysBetween(raceDate, RunDate(run)) > 59)
                break;
        } else if (run.year == 0 || records::DaysBetween(RunDate(*runner.run[k - 1]), RunDate(run)) > 89) {
            break;
        }
        if (!IsRealRun(run))
            break;
        ++runner.campaignRuns;
    }

    // Fallback when no started run gave a gap: the distance in days between the first older run
    // with an arrival order and the run just after it. It starts at 1 because it needs that newer
    // neighbour.
    if (runner.restDays == 0) {
        for (int k = 1; k < kFeatureRuns; ++k) {
            if (runner.run[k]->arrivalOrder != 0) {
                runner.restDays = records::DaysBetween(RunDate(*runner.run[k - 1]), RunDate(*runner.run[k]));
                break;
            }
        }
    }
}

// The position can override a low percent. With threshold 45, 2nd of 16 (12 percent) is class 0,
// 3rd of 16 (18 percent) is 1 because of its position, and 7th of 18 (38 percent) is 2 although
// below the threshold.
int CornerClass(int pct, int position, int threshold)
{
    if (pct == 0)
        return -1;
    if (pct >= 71)
        return 3;
    if (pct > 20 || position > 2)
        return pct > threshold || position > 6 ? 2 : 1;
    return 0;
}

void WriteRunningStyle(RunnerFeatures &runner, const RaceConditions &race, TYosou &yosou)
{
    const int distance = race.raceDistance;
    std::array<int, kFeatureRuns> relevance;
    relevance.fill(-1);
    int withPositions = 0;
    for (int k = 0; k < kFeatureRuns; ++k) {
        const JV_KRS &run = *runner.run[k];
        // Skipped runs leave their entries in `yosou` untouched. The selection loop below knows
        // them by a negative first-corner percent, so the caller must pass these entries in as
        // negative.
        if (!HasPositions(run))
            continue;
        ++withPositions;
        // HasPositions has passed, so c0 is 0 to 3 and can be used as an index.
        const int c0 = FirstCountedCorner(run);
        const int first = CornerPct(run, c0);
        const int fourth = CornerPct(run, 3);
        yosou.firstCornerPct[k] = first;
        yosou.fourthCornerPct[k] = fourth;
        yosou.firstCornerClass[k] = CornerClass(first, run.cornerPosition[c0], 45);
        yosou.fourthCornerClass[k] = CornerClass(fourth, run.cornerPosition[3], 40);
        // The fifth run has its corner values stored but keeps relevance -1.
        if (k >= 4)
            continue;

        // How much the run tells about today's race.
        int r = -1;
        const int arrival = run.arrivalOrder;
        // The surface weighs most. A 2nd place on the same surface and at the same distance, with
        // 30 and 40 percent and a time difference of 5, reaches 9 before the graded-race
        // deduction; on the other surface it reaches 4.
        if ((run.trackCode < 23) == (race.raceTrackCode < 23))
            r += 5;
        if (!(runner.longRest && first >= 70 && fourth >= 60 && k >= 1))
            r += 1;
        if (first > 89 && fourth > 89 && arrival > 9)
            r -= 10;
        if (run.popularity == 1 && first > 49 && arrival > 9)
            r -= 5;
        // Negative when the past run was longer than today's race. For a 1200 m race, a 2000 m run
        // (-800) loses a point, a 1600 m run (-400) changes nothing and a 1400 m run (-200) gains
        // two.
        const int gap = distance - run.distance;
        if ((distance <= 1200 && gap < -799) || (distance >= 1400 && distance <= 2200 && gap > 799))
            r -= 1;
        else if ((distance <= 1200 && gap < -399) || (distance >= 1800 && distance <= 2000 && gap > 599)
                 || (distance >= 1400 && distance <= 1700 && (gap > 399 || gap < -499)))
            ;
        else
            r += 2;
        if (first < 80 || arrival < 10 || run.distance >= distance)
            r += 1;
        if (arrival == 1 || (arrival >= 1 && arrival <= 8 && run.timeDiff <= 20))
            r += 1;
        if (race.raceType <= 12 && (race.raceGrade == "A" || race.raceGrade == "B" || race.raceGrade == "C")
            && records::RaceClassLevel(run.condition, "", false) == 0)
            r -= 2;
        relevance[k] = r;
    }

    // Without this exit, b would stay at a run that has no percents. The value 100 places the
    // runner at the very back.
    if (withPositions == 0) {
        yosou.styleClass = yosou.lateStyleClass = -1;
        yosou.bestFirstCornerValue = yosou.bestFourthCornerValue = 100;
        runner.styleClass = runner.lateStyleClass = -1;
        return;
    }

    // The most telling run b and the next one s; with three runs or more seen, a later run no
    // longer takes the lead.
    int b = 0;
    int s = 1;
    int seen = 0;
    // Relevances 4, 9 and 6 end with b = 1 and s = 2: the second run takes the lead and pushes the
    // first to s, then the third, barred from leading, still replaces it as s.
    for (int k = 0; k < kFeatureRuns; ++k) {
        if (yosou.firstCornerPct[k] < 0)
            continue;
        ++seen;
        if (k != b && relevance[k] > relevance[b] && !(seen > 2 && withPositions > 2)) {
            if (b != s)
                s = b;
            b = k;
        } else if (k != b && k != s && relevance[k] > relevance[s]) {
            s = k;
        }
    }

    int first = yosou.firstCornerPct[b];
    int fourth = yosou.fourthCornerPct[b];
    // With four runs or more the best one counts double: 20 and 50 give 30. A blend of 0 would
    // read as unknown, so the best run's own percent is used instead.
    if (withPositions >= 4) {
        const int mixedFirst = (2 * yosou.firstCornerPct[b] + yosou.firstCornerPct[s]) / 3;
        const int mixedFourth = (2 * yosou.fourthCornerPct[b] + yosou.fourthCornerPct[s]) / 3;
        first = mixedFirst != 0 ? mixedFirst : yosou.firstCornerPct[b];
        fourth = mixedFourth != 0 ? mixedFourth : yosou.fourthCornerPct[b];
    }

    const JV_KRS &latest = *runner.run[0];
    // The adjustments from here on build on each other, so their order matters. After a long rest
    // a front runner is moved back by a fifth, cut to a whole number: 18 becomes 21.
    if (runner.longRest && first <= 20 && distance <= 2000) {
        first = Truncated(first, 1.2);
        fourth = Truncated(fourth, 1.2);
    }
    // With no latest run this is -1, so a race class of 0 or more passes the comparison below.
    const int latestClass = latest.year != 0 ? records::RaceClassLevel(latest.condition, latest.gradeCode, false) : -1;
    const bool latestLedAtFourth = latest.cornerPosition[3] == 1;
    // Can follow the step above, taking 21 on to 31. The factor is 3 only after 365 days or more
    // and in race class 2 or higher.
    if (runner.longRest && distance <= 2000 && !LedEarly(latest) && !latestLedAtFourth
        && race.raceClass >= latestClass) {
        const double factor = runner.restDays < 365 || race.raceClass < 2 ? 1.5 : 3.0;
        first = Truncated(first, factor);
        fourth = Truncated(fourth, factor);
    }
    bool onRaceSurface = false;
    bool shortRun = false;
    bool everLed = false;
    for (int k = 0; k < kFeatureRuns; ++k) {
        const JV_KRS &run = *runner.run[k];
        onRaceSurface = onRaceSurface || (run.year != 0 && SurfaceOfTrack(run.trackCode) == race.raceSurface);
        shortRun = shortRun || IsShortDistanceRun(run, race.raceTrackCode);
        everLed = everLed || (HasPositions(run) && LedEarly(run));
    }
    // No run of the five was on today's surface. The floor of 20 makes the tripled value at least
    // 60, even for a percent of 0 or 10.
    if (!onRaceSurface && race.raceClass > 2 && race.raceTrackCode <= 22) {
        first = std::max(first, 20) * 3;
        fourth = std::max(fourth, 20) * 3;
    }
    if (!shortRun && distance <= 1200) {
        first *= 4;
        fourth *= 4;
    }
    // One low value is enough to move both: 12 and 28 become 30 and 38. At 30 or more CornerClass
    // cannot return 0, so a runner that never led early is not classed at the very front.
    if ((first < 31 || fourth <= 30) && !everLed) {
        first = std::max(first + 10, 30);
        fourth = std::max(fourth + 10, 30);
    }
    // The multipliers can pass 100, so the cap comes after them and before the classes are taken.
    first = std::min(first, 100);
    fourth = std::min(fourth, 100);

    const JV_KRS &best = *runner.run[b];
    const int bestC0 = std::max(FirstCountedCorner(best), 0);
    // Combines the adjusted percent with the best run's actual position, so 7th or later there
    // gives at least class 2 whatever the adjustments did.
    int style = CornerClass(first, best.cornerPosition[bestC0], 45);
    int late = CornerClass(fourth, best.cornerPosition[3], 45);
    // Raises the stored value only, as the class is already fixed: 38 percent from a 7th place is
    // class 2 and becomes 48.
    if (style == 2 && first < 50)
        first += 10;
    if (late == 2 && fourth < 50)
        fourth += 10;
    yosou.styleClass = style;
    yosou.lateStyleClass = late;
    yosou.bestFirstCornerValue = first;
    yosou.bestFourthCornerValue = fourth;
    runner.styleClass = style;
    runner.lateStyleClass = late;
}

namespace {

// Bucket 0 holds the wins, and the top-2 and top-3 rates are cumulative. Buckets 2, 1, 1, 0, 0, 4
// give 8 runs with rates of 25, 37.5 and 50. With no runs it returns before any division.
RunRecord RecordOf(const FinishTallies::Buckets &b)
{
    RunRecord r;
    for (int n : b)
        r.runs += n;
    r.wins = b[0];
    if (r.runs == 0)
        return r;
    const auto pct = [&](int n) { return n == 0 ? 0.0f : static_cast<float>(static_cast<double>(n) / r.runs * 100.0); };
    r.winRate = pct(b[0]);
    r.top2Rate = pct(b[0] + b[1]);
    r.top3Rate = pct(b[0] + b[1] + b[2]);
    return r;
}

FinishTallies::Buckets Sum(const std::array<FinishTallies::Buckets, 3> &rows)
{
    FinishTallies::Buckets out{};
    for (const auto &row : rows)
        for (std::size_t i = 0; i < out.size(); ++i)
            out[i] += row[i];
    return out;
}

int DistanceBand(int distance) { return distance <= 1600 ? 0 : distance <= 2200 ? 1 : 2; }

} // namespace

// Slots that hold the empty record get neutral values, 0 or -1, so rules can read all five without
// testing the pointers. A null history leaves the tallies empty but does not affect the per-run
// values.
void ScanRunner(RunnerFeatures &runner, const records::HistoryList *history, const RaceConditions &race)
{
    runner.latestRealRun = -1;
    for (int k = 0; k < kFeatureRuns; ++k) {
        const JV_KRS &run = *runner.run[k];
        const bool has = run.year != 0;
        const int course = records::FieldNumber(run.courseCode);
        runner.runOffMainCourse[k] = has && !IsMainCourse(run.courseCode);
        runner.runSurface[k] = has ? SurfaceOfTrack(run.trackCode) : 0;
        runner.sameSurface[k] = has && runner.runSurface[k] == race.raceSurface;
        // Here 0 stands for no run, while -1 marks a run at course "00" without an arrival order.
        // Neither counts as a finish when latestRealRun is chosen below.
        runner.finish[k] = !has ? 0 : run.courseCode == "00" && run.arrivalOrder == 0 ? -1 : run.arrivalOrder;
        runner.popularity[k] = has ? run.popularity : 0;
        runner.runClass[k] = has ? records::RaceClassLevel(run.condition, run.gradeCode, false) : -1;
        runner.runGradeClass[k] = !has ? -1 : run.gradeCode == "A" ? 6 : records::RaceClassLevel(run.condition, run.gradeCode, true);
        const int margin = has ? records::FieldNumber(records::FieldView(run.timeDiffText, 2, 3)) : 0;
        // A winner's margin has its sign turned: a text value of 5 is stored as -5 for a win and
        // as 5 otherwise.
        runner.margin[k] = runner.finish[k] == 1 ? -margin : margin;
        runner.distanceGap[k] = has ? race.raceDistance - run.distance : 0;
        runner.runMeetingGroup[k] = has ? MeetingGroup(course, run.month, run.day, run.gradeCode) : 0;
        runner.runCondition[k] = has ? run.condition : 0;
        runner.runDistance[k] = has ? run.distance : 0;
        runner.runLast3F[k] = has ? run.lastThreeF : 0;
        runner.runCourse[k] = has ? course : 0;
        runner.runWeight[k] = has ? records::FieldNumber(run.weightCarried) : 0;
        if (runner.latestRealRun < 0 && (runner.finish[k] > 0 || runner.popularity[k] > 0))
            runner.latestRealRun = k;
    }
    // The horse record is preferred over the entry. The id supplies the birth year for the age:
    // 2016 in a race of 2020 gives 4.
    const std::string_view horseId = runner.horse ? std::string_view(runner.horse->horseId)
                                     : runner.entry ? std::string_view(runner.entry->horseId) : std::string_view{};
    runner.age = race.race ? race.race->year - records::FieldNumber(records::FieldView(horseId, 1, 4)) : 0;
    runner.carriedWeight = runner.entry ? records::FieldNumber(runner.entry->weightCarried) : 0;

    FinishTallies t;
    if (history) {
        for (const auto &item : *history) {
            // The test for a final place of 0 also protects the bucket index, which would be -1
            // without it.
            if (!item || item->year == 0 || item->finalPlace == 0)
                continue;
            const JV_KRS &run = *item;
            // Places 1 to 5 have a bucket each, and 6th or later share the last one.
            const int b = std::min(run.finalPlace - 1, 5);
            ++t.all[b];
            const int course = records::FieldNumber(run.courseCode);
            if (course >= 1 && course <= 10)
                ++t.jra[b];
            if (run.surface == 0 || run.surface == 1) {
                auto &byDirection = run.surface == 0 ? t.turfByDirection : t.dirtByDirection;
                auto &byDistance = run.surface == 0 ? t.turfByDistance : t.dirtByDistance;
                if (run.direction <= 1)
                    ++byDirection[run.direction][b];
                ++byDistance[DistanceBand(run.distance)][b];
            }
        }
    }
    runner.tallies = t;
    runner.all = RecordOf(t.all);
    runner.jra = RecordOf(t.jra);
    // Summed over distance, not direction: a run with a direction above 1 is missing from the
    // direction tallies but still has a distance band.
    runner.turf = RecordOf(Sum(t.turfByDistance));
    runner.dirt = RecordOf(Sum(t.dirtByDistance));
    // A race surface other than 0 or 1 gets an empty record.
    runner.onSurface = race.raceSurface == 0 ? runner.turf : race.raceSurface == 1 ? runner.dirt : RunRecord{};
}

} // namespace kv::prediction
