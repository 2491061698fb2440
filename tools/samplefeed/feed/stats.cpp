/*
 * Condenses the simulated races into figures per calendar year and renders them as text. Collect
 * makes several passes: over written races with results, over written races including cards, over
 * each horse's successive runs, and over the course-days gathered in the first pass. The first
 * pass has to lead, because the later ones look up the years and course-days it creates. Report
 * works from the finished FeedStats alone and needs no world.
 */
#include "samplefeed/feed/stats.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <set>

namespace kv::samplefeed {

const char *ClassName(const Race &race)
{
    // Jump races are settled before the flat tests, so a jump race never lands in "graded" or
    // "open", whatever its gradedIndex or classLevel.
    if (race.jump)
        return race.grade == 'F' || race.grade == 'G' || race.grade == 'H' ? "jump graded"
               : race.classLevel == kOpen                                 ? "jump open"
                                                                          : "jump maiden";
    // Tested before the class level, so a graded race is not counted a second time among the open
    // ones.
    if (race.gradedIndex >= 0)
        return "graded";
    switch (race.classLevel) {
    case kNewcomer: return "newcomer";
    case kMaiden: return "maiden";
    case kOneWin: return "1 win";
    case kTwoWin: return "2 wins";
    case kThreeWin: return "3 wins";
    default: return race.grade == 'L' ? "listed" : "open";
    }
}

const char *SurfaceName(Surface s)
{
    return s == Surface::Turf ? "turf" : s == Surface::Dirt ? "dirt" : "jump";
}

FeedStats Collect(const World &world)
{
    FeedStats stats;
    std::map<int, std::map<int, int>> jockeyWins, trainerWins;
    std::map<int, std::set<int>> jockeysRiding, trainersRunning;
    std::map<std::pair<int, int>, std::set<int>> raceNumbers;   // (day, course): race numbers
    std::map<std::pair<int, int>, std::set<int>> goings;        // (day, course): turf going by race
    for (const Race &race : world.races) {
        // Cards have no results yet, so they stay out of the places, payouts and times; the second
        // pass lets them in for its riding figures.
        if (!race.written || race.card || race.runnerCount == 0)
            continue;
        int y = DateNumber(race.day) / 10000;
        YearStats &ys = stats.years[y];
        ++ys.races;
        ys.runners += race.runnerCount;
        ++ys.racesByClass[ClassName(race)];
        ++ys.racesBySurface[SurfaceName(race.surface)];
        raceNumbers[{race.day, race.course}].insert(race.raceNo);
        // Packs both goings into one number, so a change on either track adds a second entry: turf
        // 1 with dirt 1 is 11, and turf 1 with dirt 2 is 12.
        goings[{race.day, race.course}].insert(race.turfGoing * 10 + race.dirtGoing);
        // The clamp keeps the index inside the five slots; slot 0 is left out of the percentages
        // in Report.
        if (race.surface == Surface::Turf)
            ++ys.turfGoing[std::clamp(race.turfGoing, 0, 4)];
        if (race.gradedIndex >= 0 || race.grade == 'L')
            ++ys.gradedByGrade[race.grade];
        bool tie = false;
        for (int i = 0; i < race.runnerCount; ++i) {
            const int index = race.firstRunner + i;
            const Runner &r = world.runners[static_cast<std::size_t>(index)];
            // These runners were already added to ys.runners through runnerCount. The else keeps
            // them out of the longest-odds count.
            if (r.abnormal == 1 || r.abnormal == 2)
                ++ys.scratchings;
            else if (r.winOdds >= 9999)
                ++ys.longestOdds;
            // Only a flag is set here, so a race counts as one dead heat however many runners or
            // places are tied.
            if (r.tieCount > 1)
                tie = true;
            jockeysRiding[y].insert(r.jockey);
            trainersRunning[y].insert(r.trainer);
            // In a dead heat for first, each runner placed 1 passes through here, adding its own
            // win and payout; winPayouts can therefore exceed the number of races.
            if (r.finalPlace == 1) {
                ++jockeyWins[y][r.jockey];
                ++trainerWins[y][r.trainer];
                if (r.popularity == 1)
                    ++ys.favouriteWins;
                // winOdds is in tenths, so times 10 gives the yen paid on 100: odds of 3.5 are
                // stored as 35 and add 350.
                ys.winPayoutSum += r.winOdds * 10;
                ++ys.winPayouts;
                // Sum and count are kept by surface and distance so that Report can take the mean.
                // Jump winners and those with this margin are left out.
                if (r.margin != "D  " && !race.jump) {
                    auto &t = ys.winningTimes[SurfaceName(race.surface)][race.distance];
                    t.first += r.time;
                    ++t.second;
                }
            }
        }
        if (tie)
            ++ys.deadHeats;
    }
    // Jump licences and jockeys kept from run to run, over every ride the feed writes.
    for (const Race &race : world.races) {
        if (!race.written || race.runnerCount == 0)
            continue;
        // The coming weekend counts with the year of the results before it.
        auto year = stats.years.upper_bound(DateNumber(race.day) / 10000);
        // No counted year lies at or before this race's year, so there is no entry to step back
        // to.
        if (year == stats.years.begin())
            continue;
        // upper_bound points past the race's own year, so the step back finds that year or the
        // nearest earlier one: with 2023 and 2024 counted, a card of 2025 goes to 2024.
        YearStats &ys = std::prev(year)->second;
        for (int i = 0; i < race.runnerCount; ++i) {
            const Runner &r = world.runners[static_cast<std::size_t>(race.firstRunner + i)];
            if (race.jump && !World::RidesJumps(static_cast<std::size_t>(r.jockey)))
                ++ys.unlicensedJumpRides;
            // The horse's run before this one: the last of its runs on an earlier day.
            const Horse &h = world.horses[static_cast<std::size_t>(r.horse)];
            // -1 marks a horse with no earlier run, which then adds nothing to either count.
            int before = -1;
            for (int index : h.runners) {
                // Relies on the horse's runner indexes ascending and on runners being stored race
                // by race in time order: the last index below this race's first runner is the
                // previous run.
                if (index >= race.firstRunner)
                    break;
                before = index;
            }
            if (before >= 0) {
                ++ys.runsAfterARun;
                ys.sameJockeyRuns += world.runners[static_cast<std::size_t>(before)].jockey == r.jockey ? 1 : 0;
            }
        }
    }
    // Runs within a week of the horse's last.
    std::vector<int> dayOfRunner(world.runners.size(), 0);
    // Covers every race, written or not, so a run early in the written years can still be compared
    // with one before them.
    for (const Race &race : world.races)
        for (int i = 0; i < race.runnerCount; ++i)
            dayOfRunner[static_cast<std::size_t>(race.firstRunner + i)] = race.day;
    for (const Horse &h : world.horses)
        for (std::size_t k = 1; k < h.runners.size(); ++k) {
            const int day = dayOfRunner[static_cast<std::size_t>(h.runners[k])];
            const int before = dayOfRunner[static_cast<std::size_t>(h.runners[k - 1])];
            // Only the later run must fall in the reported period. A gap of exactly 7 days counts,
            // one of 8 does not.
            if (day - before <= 7 && day >= world.firstDay() && day <= world.options().toDay)
                ++stats.years[DateNumber(day) / 10000].quickReturns;
        }
    for (const auto &[key, numbers] : raceNumbers) {
        YearStats &ys = stats.years[DateNumber(key.first) / 10000];
        ++ys.courseDays[key.second];
        // The set holds distinct numbers, so twelve of them with lowest 1 and highest 12 can only
        // be 1 to 12 without a gap.
        if (numbers.size() != 12 || *numbers.begin() != 1 || *numbers.rbegin() != 12)
            ++ys.shortCourseDays;
        int date = DateNumber(key.first);
        // 0 means no day has been recorded yet; without that test no date could be smaller and the
        // field would stay 0.
        if (ys.firstDay == 0 || date < ys.firstDay)
            ys.firstDay = date;
        ys.lastDay = std::max(ys.lastDay, date);
        // goings was filled alongside raceNumbers, so each key here has its entry.
        if (goings[key].size() > 1)
            ++ys.goingChanges;
    }
    auto sorted = [](const std::map<int, int> &wins) {
        std::vector<int> v;
        for (const auto &[who, n] : wins)
            v.push_back(n);
        // Sorting through reverse iterators puts the largest count first, which Leaders depends
        // on.
        std::sort(v.rbegin(), v.rend());
        return v;
    };
    for (auto &[year, ys] : stats.years) {
        // Indexing adds an empty entry for a year without any, giving an empty list rather than a
        // failure.
        ys.jockeyWins = sorted(jockeyWins[year]);
        ys.trainerWins = sorted(trainerWins[year]);
        ys.ridingJockeys = static_cast<int>(jockeysRiding[year].size());
        ys.runningTrainers = static_cast<int>(trainersRunning[year].size());
    }
    return stats;
}

namespace {

int Count(const std::map<char, int> &m, char key)
{
    // A lookup by find works on the const map and reads a grade that never occurred as 0.
    auto it = m.find(key);
    return it == m.end() ? 0 : it->second;
}

double Share(int n, int total) { return total ? 100.0 * n / total : 0.0; }

std::string Leaders(const std::vector<int> &wins)
{
    std::string s;
    for (std::size_t i = 0; i < wins.size() && i < 5; ++i)
        s += (i ? ", " : "") + std::to_string(wins[i]);
    // A dash stands in when the year has no winners, so the line does not end in a blank.
    return s.empty() ? "-" : s;
}

} // namespace

std::string Report(const FeedStats &stats)
{
    std::string out;
    char line[256];
    for (const auto &[year, ys] : stats.years) {
        std::snprintf(line, sizeof line, "%d: %d races, %d runners (%.1f a race), %d scratched, %d dead heats\n",
                      year, ys.races, ys.runners, ys.races ? double(ys.runners) / ys.races : 0.0,
                      ys.scratchings, ys.deadHeats);
        out += line;
        out += "  by class:";
        for (const auto &[name, n] : ys.racesByClass) {
            std::snprintf(line, sizeof line, " %s %d,", name.c_str(), n);
            out += line;
        }
        // Each entry ends in a comma, and the last one becomes the line break. With no entries the
        // colon is overwritten instead.
        out.back() = '\n';
        out += "  by surface:";
        for (const auto &[name, n] : ys.racesBySurface) {
            std::snprintf(line, sizeof line, " %s %d,", name.c_str(), n);
            out += line;
        }
        out.back() = '\n';
        // Both figures fall back to 0 when their divisor is 0; the payout is averaged over
        // winners, the favourites over races.
        std::snprintf(line, sizeof line, "  favourites won %.1f%%, mean win payout %lld yen\n",
                      ys.races ? 100.0 * ys.favouriteWins / ys.races : 0.0,
                      ys.winPayouts ? ys.winPayoutSum / ys.winPayouts : 0);
        out += line;
        std::snprintf(line, sizeof line, "  runners at 999.9: %d (%.2f%%)\n", ys.longestOdds,
                      ys.runners ? 100.0 * ys.longestOdds / ys.runners : 0.0);
        out += line;
        std::snprintf(line, sizeof line, "  racing days %d to %d, course-days without races 1-12: %d\n", ys.firstDay,
                      ys.lastDay, ys.shortCourseDays);
        out += line;
        out += "  course-days by racecourse:";
        for (const auto &[course, n] : ys.courseDays) {
            std::snprintf(line, sizeof line, " %02d %d,", course, n);
            out += line;
        }
        out.back() = '\n';
        std::snprintf(line, sizeof line, "  graded: G1 %d, G2 %d, G3 %d, listed %d, jump graded %d\n",
                      Count(ys.gradedByGrade, 'A'), Count(ys.gradedByGrade, 'B'), Count(ys.gradedByGrade, 'C'),
                      Count(ys.gradedByGrade, 'L'),
                      Count(ys.gradedByGrade, 'F') + Count(ys.gradedByGrade, 'G') + Count(ys.gradedByGrade, 'H'));
        out += line;
        std::snprintf(line, sizeof line, "  jockeys riding %d, leading wins %s\n", ys.ridingJockeys,
                      Leaders(ys.jockeyWins).c_str());
        out += line;
        std::snprintf(line, sizeof line, "  trainers running %d, leading wins %s\n", ys.runningTrainers,
                      Leaders(ys.trainerWins).c_str());
        out += line;
        // The total leaves out slot 0, so the four shares are of turf races with a going from 1 to
        // 4.
        int turf = ys.turfGoing[1] + ys.turfGoing[2] + ys.turfGoing[3] + ys.turfGoing[4];
        std::snprintf(line, sizeof line,
                      "  turf going good %.1f%%, good to soft %.1f%%, soft %.1f%%, heavy %.1f%%; going changed on %d "
                      "course-days\n",
                      Share(ys.turfGoing[1], turf), Share(ys.turfGoing[2], turf), Share(ys.turfGoing[3], turf),
                      Share(ys.turfGoing[4], turf), ys.goingChanges);
        out += line;
        std::snprintf(line, sizeof line, "  runs within 7 days of the last: %d\n", ys.quickReturns);
        out += line;
        std::snprintf(line, sizeof line, "  jump rides without a jump licence: %d\n", ys.unlicensedJumpRides);
        out += line;
        std::snprintf(line, sizeof line, "  runs with the last run's jockey: %d of %d (%.1f%%)\n", ys.sameJockeyRuns,
                      ys.runsAfterARun, Share(ys.sameJockeyRuns, ys.runsAfterARun));
        out += line;
        out += "  mean winning time by distance:\n";
        for (const auto &[surface, byDistance] : ys.winningTimes) {
            out += "    " + surface + ":";
            for (const auto &[distance, t] : byDistance) {
                // Times are in tenths of a second and the mean is cut to a whole tenth. A mean of
                // 945 prints as 1:34.5: 945 / 600 is 1, 94 % 60 is 34, and 945 % 10 is 5. The
                // count is at least 1, because an entry is only created together with a time.
                int tenths = static_cast<int>(t.first / t.second);
                std::snprintf(line, sizeof line, " %dm %d:%02d.%d (%d),", distance, tenths / 600,
                              tenths / 10 % 60, tenths % 10, t.second);
                out += line;
            }
            out.back() = '\n';
        }
    }
    return out;
}

} // namespace kv::samplefeed
