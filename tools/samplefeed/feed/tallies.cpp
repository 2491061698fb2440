/*
 * Goes once through the races in stored order and adds each run to the totals of its horse,
 * jockey, trainer, owner and breeder. In the same pass it keeps the fastest winner of each flat
 * course, which gives true records only while the races are stored oldest first. The tally vectors
 * are sized up front because a runner refers to its horse and people by index. Flat layouts that
 * saw no race then get an invented older record held by a stallion, if there is one.
 */
#include "samplefeed/feed/tallies.h"

#include <algorithm>
#include <tuple>

#include "records/codetables.h"

namespace kv::samplefeed {

namespace {

// Tally calls this twice for a run, once with the year's figures and once with the career total. A
// place outside 1 to 5, 0 included, falls into the last slot of Finishes.
void AddRun(PersonYear &y, const Race &race, const Runner &r)
{
    bool jump = race.jump;
    (jump ? y.jumpPrize : y.flatPrize) += r.prize;
    (jump ? y.jumpAdded : y.flatAdded) += r.addedPrize;
    (jump ? y.jump : y.flat).add(r.finalPlace);
    if (jump)
        return;
    // Courses are numbered 1 to 10 and the arrays start at 0.
    auto c = static_cast<std::size_t>(race.course - 1);
    bool turf = race.surface == Surface::Turf;
    (turf ? y.turfByCourse : y.dirtByCourse)[c].add(r.finalPlace);
    // Turf fills slots 0 to 2 and dirt 3 to 5: a dirt race over 1800 m has group 1 and lands in
    // slot 4.
    std::size_t group = race.distance <= 1600 ? 0 : race.distance <= 2200 ? 1 : 2;
    y.byDistance[group + (turf ? 0 : 3)].add(r.finalPlace);
}

} // namespace

Tallies Tally(const World &world)
{
    Tallies t;
    t.horses.resize(world.horses.size());
    t.jockeys.resize(world.jockeys.size());
    t.trainers.resize(world.trainers.size());
    t.owners.resize(world.owners.size());
    t.breeders.resize(world.breeders.size());
    t.recordRace.assign(world.races.size(), 0);
    // The key order of this map (course, track, distance) is also the order of courseRecords.
    std::map<std::tuple<int, int, int>, CourseRecord> best;

    for (std::size_t ri = 0; ri < world.races.size(); ++ri) {
        const Race &race = world.races[ri];
        if (race.card)
            continue;
        int year = DateNumber(race.day) / 10000;
        auto info = records::DecodeTrackCode(race.track);
        for (int i = 0; i < race.runnerCount; ++i) {
            int index = race.firstRunner + i;
            const Runner &r = world.runners[static_cast<std::size_t>(index)];
            // Codes 1 and 2 did not start, so they count nowhere. Code 4 started without finishing
            // and still counts as a run.
            if (r.abnormal == 1 || r.abnormal == 2)
                continue;
            const Horse &h = world.horses[static_cast<std::size_t>(r.horse)];

            HorseTally &ht = t.horses[static_cast<std::size_t>(r.horse)];
            ++ht.runs;
            ht.groups[0].add(r.finalPlace);
            ht.groups[1].add(r.finalPlace);
            if (race.jump) {
                ht.groups[8].add(r.finalPlace);
            } else {
                bool turf = race.surface == Surface::Turf;
                std::size_t dir = info[records::TrackDirection] == records::DirectionStraight ? 0
                                : info[records::TrackDirection] == records::DirectionRight   ? 1
                                                                                             : 2;
                ht.groups[(turf ? 2 : 5) + dir].add(r.finalPlace);
            }
            // Slot j is 0 for flat and 1 for jump, so jump money goes to slots 1 (main), 3 (added)
            // and 5 (earned).
            std::size_t j = race.jump ? 1 : 0;
            ht.prize[j] += r.prize;
            ht.prize[2 + j] += r.addedPrize;
            // The earned prize that decides a horse's class counts wins, and half of a second
            // place in a graded race.
            if (r.finalPlace == 1)
                ht.prize[4 + j] += r.prize;
            else if (r.finalPlace == 2 && race.gradedIndex >= 0)
                ht.prize[4 + j] += r.prize / 2;

            for (auto [people, who] : {std::pair{&t.jockeys, r.jockey}, std::pair{&t.trainers, r.trainer}}) {
                PersonTally &pt = (*people)[static_cast<std::size_t>(who)];
                AddRun(pt.years[year], race, r);
                AddRun(pt.total, race, r);
                if (r.finalPlace == 1 && race.gradedIndex >= 0)
                    pt.gradedWins.push_back(index);
            }
            for (auto [list, who] : {std::pair{&t.owners, h.owner}, std::pair{&t.breeders, h.breeder}}) {
                OwnerTally &ot = (*list)[static_cast<std::size_t>(who)];
                auto &p = ot.prizeByYear[year];
                p.first += r.prize;
                p.second += r.addedPrize;
                ot.finishesByYear[year].add(r.finalPlace);
                ot.mainTotal += r.prize;
                ot.addedTotal += r.addedPrize;
                ot.total.add(r.finalPlace);
            }
        }

        // Course records of the flat courses, in date order.
        if (!race.jump && race.finishers > 0) {
            for (int i = 0; i < race.runnerCount; ++i) {
                const Runner &r = world.runners[static_cast<std::size_t>(race.firstRunner + i)];
                if (r.finalPlace != 1 || r.abnormal)
                    continue;
                auto key = std::make_tuple(race.course, race.track, race.distance);
                auto it = best.find(key);
                // An equal time leaves the older record standing. The first winner on a course
                // only sets the mark and is not flagged; races before the written period move the
                // mark unflagged too.
                if (it == best.end() || r.time < it->second.time) {
                    if (it != best.end() && race.written)
                        t.recordRace[ri] = 1;
                    CourseRecord rc;
                    rc.course = race.course;
                    rc.track = race.track;
                    rc.distance = race.distance;
                    rc.race = static_cast<int>(ri);
                    rc.runner = race.firstRunner + i;
                    rc.time = r.time;
                    rc.day = race.day;
                    best[key] = rc;
                }
                // Winners in a dead heat share one time, so the lowest horse number stands for
                // both.
                break;
            }
        }
    }
    // Courses no race of the world has run keep a record from before it, held by a stallion.
    int holder = 0;
    std::vector<int> stallions;
    for (std::size_t i = 0; i < world.breeding.size(); ++i)
        if (world.breeding[i].sex == 1 && !world.breeding[i].horseId.empty())
            stallions.push_back(static_cast<int>(i));
    for (int c = 1; c <= 10; ++c)
        for (const Layout &l : CourseOf(c).layouts) {
            if (l.surface == Surface::Jump)
                continue;
            auto key = std::make_tuple(c, l.track, l.distance);
            if (best.count(key) || stallions.empty())
                continue;
            CourseRecord rc;
            rc.course = c;
            rc.track = l.track;
            rc.distance = l.distance;
            // A time 1.5 per cent under the standard of level 5, in tenths: 94.0 seconds gives
            // 925.
            rc.time = static_cast<int>(StandardTime(c, l.surface, l.distance, 5) * 0.985 * 10);
            rc.breedingHolder = stallions[static_cast<std::size_t>(holder++ % static_cast<int>(stallions.size()))];
            const BreedingHorse &b = world.breeding[static_cast<std::size_t>(rc.breedingHolder)];
            // The holder was four years old then. The date starts between 1 and 27 May and moves
            // on by at most six days to weekday 0.
            rc.day = DaysFromCivil(b.birthYear + 4, 5, 1 + holder % 27);
            while (WeekdayOf(rc.day) != 0)
                ++rc.day;
            best[key] = rc;
        }
    for (auto &[key, rc] : best)
        t.courseRecords.push_back(rc);
    return t;
}

} // namespace kv::samplefeed
