#include "samplefeed/feed/stats.h"

#include <cstdio>

namespace kv::samplefeed {

const char *ClassName(const Race &race)
{
    if (race.jump)
        return race.grade == 'F' || race.grade == 'G' || race.grade == 'H' ? "jump graded"
               : race.classLevel == kOpen                                 ? "jump open"
                                                                          : "jump maiden";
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
    for (const Race &race : world.races) {
        if (!race.written || race.card || race.runnerCount == 0)
            continue;
        int y = DateNumber(race.day) / 10000;
        YearStats &ys = stats.years[y];
        ++ys.races;
        ys.runners += race.runnerCount;
        ++ys.racesByClass[ClassName(race)];
        ++ys.racesBySurface[SurfaceName(race.surface)];
        bool tie = false;
        for (int i = 0; i < race.runnerCount; ++i) {
            const Runner &r = world.runners[static_cast<std::size_t>(race.firstRunner + i)];
            if (r.abnormal == 1 || r.abnormal == 2)
                ++ys.scratchings;
            if (r.tieCount > 1)
                tie = true;
            if (r.finalPlace == 1) {
                if (r.popularity == 1)
                    ++ys.favouriteWins;
                ys.winPayoutSum += r.winOdds * 10;
                ++ys.winPayouts;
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
    return stats;
}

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
        out.back() = '\n';
        out += "  by surface:";
        for (const auto &[name, n] : ys.racesBySurface) {
            std::snprintf(line, sizeof line, " %s %d,", name.c_str(), n);
            out += line;
        }
        out.back() = '\n';
        std::snprintf(line, sizeof line, "  favourites won %.1f%%, mean win payout %lld yen\n",
                      ys.races ? 100.0 * ys.favouriteWins / ys.races : 0.0,
                      ys.winPayouts ? ys.winPayoutSum / ys.winPayouts : 0);
        out += line;
        out += "  mean winning time by distance:\n";
        for (const auto &[surface, byDistance] : ys.winningTimes) {
            out += "    " + surface + ":";
            for (const auto &[distance, t] : byDistance) {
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
