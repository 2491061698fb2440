/*
 * Turns a finished World into the feed's folder tree: stored files under "stored" and live ones
 * under "realtime". WriteFeed first works out what several files must agree on, namely the
 * tallies, the planned changes of the coming weekend and the races by day. It then queues jobs
 * that build file texts in memory, and only after that starts threads that run the jobs and write
 * the files. The jobs hold references to the world and to WriteFeed's own locals and only read
 * them, so those must stay unchanged until the threads are joined. Each job collects its record
 * errors separately, and one error text, or an empty one, comes back to the caller.
 */
#include "samplefeed/feed/feedwriter.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

#include "records/textutil.h"
#include "samplefeed/feed/jvrecords.h"
#include "samplefeed/feed/oddsbook.h"
#include "samplefeed/feed/tallies.h"

namespace kv::samplefeed {

namespace fs = std::filesystem;
using records::IntToZeroPadded;

namespace {

using Files = std::vector<std::pair<fs::path, std::string>>;
using Job = std::function<Files(RecordErrors &)>;

// What is announced for the coming weekend before its races: scratchings, jockey, post-time and
// course changes, weather and going, and the horses' weights.
struct ComingChanges {
    // A race can stand here with every flag false, when its pick was turned down. Readers must
    // therefore look at the flag itself and not take the presence of the race as a sign of a
    // scratching.
    std::map<int, std::vector<bool>> scratched;   // race index -> by runner
    // division goes unchanged into the AV record's dataDivision. race indexes World::races, while
    // runner counts from the race's firstRunner.
    struct Scratch { int race, runner; std::string announce; char division; };
    // jockey indexes World::jockeys. weight is what the new rider carries; the old weight is not
    // kept here because JcRecord reads it from the runner.
    struct JockeyChange { int race, runner, jockey, weight; std::string announce; };
    struct TimeChange { int race, hour, minute; std::string announce; };
    struct CourseChange { int race, distance, track; std::string announce; };
    // meetingDay indexes World::meetingDays. now and before both hold weather, turf going and dirt
    // going in that order, and WeRecord reads them by position.
    struct Weather { int meetingDay; std::string announce; int kind; int now[3]; int before[3]; };
    std::vector<Scratch> scratches;
    std::vector<JockeyChange> jockeyChanges;
    std::vector<TimeChange> timeChanges;
    std::vector<CourseChange> courseChanges;
    std::vector<Weather> weather;
    // A weight of 0 stands for a scratched runner, which WhRecord turns into an entry without a
    // weight.
    std::map<int, std::vector<int>> bodyWeights;  // race index -> by runner
};

// Draws the whole plan from one generator seeded by the world's seed and the label "coming", so
// the same world gives the same plan. The steps share that generator: adding, removing or moving a
// draw changes everything drawn after it. The world itself is not touched, so the cards keep the
// original runners, riders and times.
ComingChanges PlanChanges(const World &w)
{
    ComingChanges c;
    Rng rng = Rng::For(w.options().seed, "coming");
    std::vector<int> coming;
    for (std::size_t i = 0; i < w.races.size(); ++i)
        if (w.races[i].card)
            coming.push_back(static_cast<int>(i));
    // Without a card there is nothing to pick from, and pickRace would index an empty list.
    if (coming.empty())
        return c;
    // Picks are independent, so the same race can come up more than once, within one kind of
    // change or across kinds.
    auto pickRace = [&]() { return coming[static_cast<std::size_t>(rng.below(static_cast<int>(coming.size())))]; };
    // Up to four scratchings, announced from 16:10 to 16:13 on the day before the race. A pick
    // that is turned down is not drawn again, so there can be fewer; only the fourth round gives
    // division '2'.
    for (int k = 0; k < 4; ++k) {
        int ri = pickRace();
        const Race &race = w.races[static_cast<std::size_t>(ri)];
        int runner = rng.below(race.runnerCount);
        auto &out = c.scratched[ri];
        // When the race was picked before, its vector already has this size, so the resize changes
        // nothing and the earlier flags survive.
        out.resize(static_cast<std::size_t>(race.runnerCount), false);
        // Skips a runner that is already out, which would otherwise be announced twice, and leaves
        // fields of fewer than six runners whole.
        if (out[static_cast<std::size_t>(runner)] || race.runnerCount < 6)
            continue;
        out[static_cast<std::size_t>(runner)] = true;
        c.scratches.push_back({ri, runner, AnnounceTime(race.day - 1, 16, 10 + k), k == 3 ? '2' : '1'});
    }
    for (int k = 0; k < 3; ++k) {
        int ri = pickRace();
        const Race &race = w.races[static_cast<std::size_t>(ri)];
        int runner = rng.below(race.runnerCount);
        // Marks the jockeys with a ride in this race, the current rider of the chosen runner
        // included, so that the search below prefers someone who is free.
        std::vector<bool> busy(w.jockeys.size(), false);
        for (int i = 0; i < race.runnerCount; ++i)
            busy[static_cast<std::size_t>(w.runners[static_cast<std::size_t>(race.firstRunner + i)].jockey)] = true;
        int jockey = rng.below(static_cast<int>(w.jockeys.size()));
        // A replacement should be free in this race, licensed by its day, without an end date and,
        // for a jump race, a jump rider. The limit of 50 draws ends the search even if nobody
        // fits.
        for (int tries = 0; tries < 50; ++tries) {
            const Person &p = w.jockeys[static_cast<std::size_t>(jockey)];
            if (!busy[static_cast<std::size_t>(jockey)] && p.licenceDay <= race.day && !p.endDay
                && (!race.jump || World::RidesJumps(static_cast<std::size_t>(jockey))))
                break;
            jockey = rng.below(static_cast<int>(w.jockeys.size()));
        }
        const Runner &r = w.runners[static_cast<std::size_t>(race.firstRunner + runner)];
        // Ten units per step of the apprentice code are added back, because JcRecord writes the
        // new rider with apprentice code 0. A runner at 550 with code 2 gets 570.
        c.jockeyChanges.push_back({ri, runner, jockey, r.weight + r.apprentice * 10, AnnounceTime(race.day, 9, 5 + k)});
    }
    {
        // One race starts ten minutes late. Counting in minutes carries the hour over: 15:55 is
        // 955, plus 10 is 965, which gives 16 and 5.
        int ri = pickRace();
        const Race &race = w.races[static_cast<std::size_t>(ri)];
        int minutes = race.postHour * 60 + race.postMinute + 10;
        c.timeChanges.push_back({ri, minutes / 60, minutes % 60, AnnounceTime(race.day, 11, 20)});
    }
    // Moves at most one race from turf to dirt: the first on the last coming day that is neither
    // graded nor a jump race and whose course has a dirt layout within 300 of its distance. A race
    // without such a layout is passed over and the search goes on.
    for (int ri : coming) {
        const Race &race = w.races[static_cast<std::size_t>(ri)];
        if (race.day != w.comingLast() || race.surface != Surface::Turf || race.gradedIndex >= 0 || race.jump)
            continue;
        auto dirt = LayoutsOf(race.course, Surface::Dirt, race.distance - 300, race.distance + 300);
        if (dirt.empty())
            continue;
        // Takes the first layout found, not the nearest, and uses that layout's own distance, so
        // the announced distance can differ from the carded one by up to 300.
        c.courseChanges.push_back({ri, dirt[0]->distance, dirt[0]->track, AnnounceTime(race.day, 8, 0)});
        break;
    }
    // Races of one meeting share a meetingDay, so this list keeps the bulletins to one set per
    // meeting rather than one per race.
    std::vector<int> seenDays;
    for (int ri : coming) {
        const Race &race = w.races[static_cast<std::size_t>(ri)];
        if (std::find(seenDays.begin(), seenDays.end(), race.meetingDay) != seenDays.end())
            continue;
        seenDays.push_back(race.meetingDay);
        // The first bulletin, kind 1, has no earlier state to report, hence the zeros in before.
        ComingChanges::Weather we{race.meetingDay, AnnounceTime(race.day, 8, 0), 1,
                                  {race.weather, race.turfGoing, race.dirtGoing}, {0, 0, 0}};
        c.weather.push_back(we);
        // About a third of the meetings get a second bulletin at 12:10. Its before is the
        // morning's now, and both goings move one step up, stopping at 4: going 2 becomes 3 and
        // going 4 stays 4. The weather code is carried over as it is.
        if (rng.chance(0.35)) {
            ComingChanges::Weather later = we;
            later.announce = AnnounceTime(race.day, 12, 10);
            later.kind = 3;
            std::copy(we.now, we.now + 3, later.before);
            later.now[1] = std::min(4, we.now[1] + 1);
            later.now[2] = std::min(4, we.now[2] + 1);
            c.weather.push_back(later);
        }
    }
    // Body weights of every race of the weekend, as announced on its day.
    for (int ri : coming) {
        const Race &race = w.races[static_cast<std::size_t>(ri)];
        std::vector<int> weights;
        // The count test comes first because operator[] would add an entry for a race without
        // scratchings. The result is a copy, empty for such a race.
        auto out = c.scratched.count(ri) ? c.scratched[ri] : std::vector<bool>();
        for (int i = 0; i < race.runnerCount; ++i) {
            const Runner &r = w.runners[static_cast<std::size_t>(race.firstRunner + i)];
            const Horse &h = w.horses[static_cast<std::size_t>(r.horse)];
            // The size check covers the empty vector of a race that has no entry.
            bool gone = static_cast<std::size_t>(i) < out.size() && out[static_cast<std::size_t>(i)];
            // A horse with no last weight (0) starts from its base weight instead.
            int base = h.lastWeight ? h.lastWeight : h.baseWeight;
            // Doubling the truncated draw makes the change even: a draw of 1.3 gives 3.25, cut to
            // 3, so 6 is added. The clamp then holds the weight between 360 and 600. A scratched
            // runner takes 0 and uses up no draw.
            weights.push_back(gone ? 0 : std::clamp(base + 2 * static_cast<int>(rng.normal() * 2.5), 360, 600));
        }
        c.bodyWeights[ri] = weights;
    }
    return c;
}

// Races of each day, in key order (course, then race number).
std::map<int, std::vector<int>> RacesByDay(const World &w)
{
    // The values are indexes into World::races, and races that are still only cards are included.
    // Callers filter by day for what they need.
    std::map<int, std::vector<int>> days;
    for (std::size_t i = 0; i < w.races.size(); ++i)
        days[w.races[i].day].push_back(static_cast<int>(i));
    // World::races need not be in key order within a day. The sorted lists set the order in which
    // records follow each other in the stored and realtime race files.
    for (auto &[day, list] : days)
        std::sort(list.begin(), list.end(), [&](int a, int b) {
            const Race &x = w.races[static_cast<std::size_t>(a)], &y = w.races[static_cast<std::size_t>(b)];
            return x.course != y.course ? x.course < y.course : x.raceNo < y.raceNo;
        });
    return days;
}

} // namespace

void Append(std::string &file, const std::string &record)
{
    file += record;
    file += "\r\n";
}

std::string Date8(int day) { return IntToZeroPadded(true, 8, DateNumber(day)); }

// Failures are looked for once, at the end. A stream that could not be opened or written keeps its
// error state, and closing it first brings out errors that only show when the buffer is flushed. A
// folder that could not be made shows up the same way, as a failed open. Binary mode keeps the CR
// LF written by Append from being translated on Windows.
bool WriteFile(const fs::path &path, const std::string &content, std::string &error)
{
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    out.close();
    if (!out) {
        error = "cannot write " + path.string();
        return false;
    }
    return true;
}

// The result has runnerCount entries, in the order the runners stand in the world. Abnormal codes
// 1 and 2 count as withdrawn; other codes belong to horses that came under starter's orders and
// stay false.
std::vector<bool> ScratchedOf(const World &w, const Race &race)
{
    std::vector<bool> out(static_cast<std::size_t>(race.runnerCount), false);
    for (int i = 0; i < race.runnerCount; ++i) {
        int a = w.runners[static_cast<std::size_t>(race.firstRunner + i)].abnormal;
        out[static_cast<std::size_t>(i)] = a == 1 || a == 2;
    }
    return out;
}

// The order matters: old folders are removed, shared data is computed, jobs are queued, and then
// the threads run them. The queue is complete before the first thread starts, so workers can read
// it without a lock.
std::string WriteFeed(const World &world, const FeedOptions &options)
{
    const fs::path root = options.out;
    std::error_code ec;
    // A new feed replaces the old one; anything else in the folder (a control file) stays.
    fs::remove_all(root / "stored", ec);
    fs::remove_all(root / "realtime", ec);
    fs::create_directories(root, ec);
    if (ec)
        return "cannot create " + root.string() + ": " + ec.message();

    const Tallies tallies = Tally(world);
    // Planned once and shared, so that the odds jobs and the job for weights and changes work from
    // the same scratchings.
    const ComingChanges changes = PlanChanges(world);
    const int today = world.options().toDay;
    const int thisYear = DateNumber(today) / 10000;
    const std::uint64_t seed = world.options().seed;
    // Prefix of the master files' names: the eight digits of today's date followed by 200000.
    const std::string masterStamp = Date8(today) + "200000";
    const fs::path stored = root / "stored";
    const fs::path realtime = root / "realtime";
    std::vector<Job> jobs;

    // Stored race data, one file per kind and day.
    auto days = RacesByDay(world);
    for (const auto &[day, list] : days) {
        // Keeps finished days inside the feed's period. Days after today are cards and go to the
        // next job.
        if (day < world.firstDay() || day > today)
            continue;
        // Trio and trifecta records (O5 and O6) are large, so unless allOdds is set only the last
        // 56 days have them. With today as day 1000, day 945 still gets them and day 944 does not.
        bool exotic = options.allOdds || day > today - 56;
        // list and day are copied into the job, since the loop's bindings are gone by the time it
        // runs.
        jobs.push_back([&world, list = list, day = day, exotic, seed, stored](RecordErrors &e) {
            std::map<std::string, std::string> byKind;
            int created = day + 2;
            for (int ri : list) {
                const Race &race = world.races[static_cast<std::size_t>(ri)];
                Append(byKind["RA"], RaRecord(race, '7', created, e));
                for (int i = 0; i < race.runnerCount; ++i)
                    Append(byKind["SE"], SeRecord(world, race, world.runners[static_cast<std::size_t>(race.firstRunner + i)], '7', created, e));
                auto out = ScratchedOf(world, race);
                // One book serves the payoffs and the odds of a race, so the two agree with each
                // other.
                OddsBook book(world, race, out, seed, 0);
                Append(byKind["HR"], HrRecord(world, race, book, created, e));
                std::string announce = AnnounceTime(race.day, race.postHour, race.postMinute);
                // Left empty on purpose: OddsRecord then treats each withdrawn horse as withdrawn
                // after sales began and prints stars for it.
                std::vector<bool> none;
                for (const char *kind : {"O1", "O2", "O3", "O4", "O5", "O6"}) {
                    if (!exotic && (std::string(kind) == "O5" || std::string(kind) == "O6"))
                        continue;
                    Append(byKind[kind], OddsRecord(kind, world, race, book, '5', announce, created, false, none, e));
                }
            }
            Files files;
            for (auto &[kind, text] : byKind)
                files.push_back({stored / "RACE" / (Date8(day) + "180000" + kind + ".jvd"), std::move(text)});
            return files;
        });
    }
    // The coming weekend's cards.
    jobs.push_back([&world, &days, today, stored](RecordErrors &e) {
        std::string ra, se;
        for (const auto &[day, list] : days) {
            if (day <= today)
                continue;
            for (int ri : list) {
                const Race &race = world.races[static_cast<std::size_t>(ri)];
                Append(ra, RaRecord(race, '2', today, e));
                for (int i = 0; i < race.runnerCount; ++i)
                    Append(se, SeRecord(world, race, world.runners[static_cast<std::size_t>(race.firstRunner + i)], '2', today, e));
            }
        }
        Files files;
        // Each race adds to ra, so an empty ra means there was no coming race, and neither file is
        // written.
        if (!ra.empty()) {
            files.push_back({stored / "RACE" / (Date8(today) + "210000RA.jvd"), ra});
            files.push_back({stored / "RACE" / (Date8(today) + "210000SE.jvd"), se});
        }
        return files;
    });

    // Horses that raced or were in training during the feed's period, by year of birth, and the
    // foals born but not yet registered, which have a progeny record only.
    std::map<int, std::vector<int>> horsesByYear;
    for (std::size_t i = 0; i < world.horses.size(); ++i) {
        const Horse &h = world.horses[i];
        // Status 2 marks a horse as retired. Such a horse is still kept if it retired on or after
        // the feed's first day, since races in the feed may refer to it.
        bool active = h.registeredDay <= today && (h.status != 2 || h.retiredDay >= world.firstDay());
        // Born by today but registered later. A horse not yet born by today matches neither test
        // and is left out.
        bool foal = h.registeredDay > today && h.birthDay <= today;
        if (active || foal)
            horsesByYear[h.birthYear].push_back(static_cast<int>(i));
    }
    for (const auto &[year, list] : horsesByYear) {
        jobs.push_back([&world, &tallies, list = list, year = year, today, masterStamp, stored](RecordErrors &e) {
            std::string um, sk;
            for (int i : list) {
                const Horse &h = world.horses[static_cast<std::size_t>(i)];
                // A foal gets only its SK record; a registered horse gets both. The tally is found
                // by the horse's index in the world, so the two vectors must keep the same order.
                if (h.registeredDay <= today)
                    Append(um, UmRecord(world, h, tallies.horses[static_cast<std::size_t>(i)], today, e));
                Append(sk, SkRecord(world, h, today, e));
            }
            Files files{{stored / "BLOD" / (masterStamp + "SK" + std::to_string(year) + ".jvd"), sk}};
            if (!um.empty())
                files.push_back({stored / "DIFF" / (masterStamp + "UM" + std::to_string(year) + ".jvd"), um});
            return files;
        });
    }
    jobs.push_back([&world, &tallies, today, thisYear, masterStamp, stored](RecordErrors &e) {
        std::string ks, ch, bn, br, rc, hn;
        // Jockeys whose licence starts after today are left out, but the index still runs over the
        // whole vector, because it also selects the matching tally.
        for (std::size_t i = 0; i < world.jockeys.size(); ++i)
            if (world.jockeys[i].licenceDay <= today)
                Append(ks, PersonRecord("KS", world, world.jockeys[i], tallies.jockeys[i], thisYear, today, e));
        for (std::size_t i = 0; i < world.trainers.size(); ++i)
            Append(ch, PersonRecord("CH", world, world.trainers[i], tallies.trainers[i], thisYear, today, e));
        for (std::size_t i = 0; i < world.owners.size(); ++i)
            Append(bn, BnRecord(world.owners[i], tallies.owners[i], thisYear, today, e));
        for (std::size_t i = 0; i < world.breeders.size(); ++i)
            Append(br, BrRecord(world.breeders[i], tallies.breeders[i], thisYear, today, e));
        for (const CourseRecord &r : tallies.courseRecords)
            Append(rc, RcRecord(world, r, today, e));
        for (const BreedingHorse &b : world.breeding)
            Append(hn, HnRecord(world, b, today, e));
        // These six files are written even when a text is empty, unlike the schedule and
        // registration files, which exist only when they have content.
        return Files{{stored / "DIFF" / (masterStamp + "KS.jvd"), ks},
                     {stored / "DIFF" / (masterStamp + "CH.jvd"), ch},
                     {stored / "DIFF" / (masterStamp + "BN.jvd"), bn},
                     {stored / "DIFF" / (masterStamp + "BR.jvd"), br},
                     {stored / "DIFF" / (masterStamp + "RC.jvd"), rc},
                     {stored / "BLOD" / (masterStamp + "HN.jvd"), hn}};
    });
    // Schedules of every year of the feed and the next; the days still to come are planned ("1")
    // beyond the coming weekend, confirmed ("2") for it, finished ("3") once its results are in.
    jobs.push_back([&world, today, masterStamp, stored](RecordErrors &e) {
        std::map<int, std::string> byYear;
        int firstYear = DateNumber(world.firstDay()) / 10000;
        for (const MeetingDay &md : world.meetingDays) {
            int year = DateNumber(md.day) / 10000;
            // Compares years, not days, so the first year's schedule is complete even if the feed
            // starts in the middle of it.
            if (year < firstYear)
                continue;
            char division = md.day <= world.options().toDay ? '3' : md.day <= world.comingLast() ? '2' : '1';
            Append(byYear[year], YsRecord(world, md, division, today, e));
        }
        Files files;
        for (auto &[year, text] : byYear)
            files.push_back({stored / "YSCH" / (masterStamp + "YS" + std::to_string(year) + ".jvd"), text});
        return files;
    });
    jobs.push_back([&world, today, masterStamp, stored](RecordErrors &e) {
        std::string tk;
        for (const Registration &reg : world.registrations)
            Append(tk, TkRecord(world, reg, today, e));
        Files files;
        if (!tk.empty())
            files.push_back({stored / "TOKU" / (masterStamp + "TK.jvd"), tk});
        return files;
    });

    // Real-time data. Race information of the coming weekend and of the last week's results.
    for (const auto &[day, list] : days) {
        // Keeps the last seven days, today included, and everything after. With today as day 1000,
        // day 994 is written and day 993 is not.
        if (day <= today - 7)
            continue;
        jobs.push_back([&world, list = list, day = day, today, seed, realtime](RecordErrors &e) {
            std::string text;
            for (int ri : list) {
                const Race &race = world.races[static_cast<std::size_t>(ri)];
                // card decides whether a race is written as entries, division '2' and dated today,
                // or as results, division '7' and dated the day after the race. Only a finished
                // race gets an HR record.
                char division = race.card ? '2' : '7';
                Append(text, RaRecord(race, division, race.card ? today : day + 1, e));
                for (int i = 0; i < race.runnerCount; ++i)
                    Append(text, SeRecord(world, race, world.runners[static_cast<std::size_t>(race.firstRunner + i)], division,
                                          race.card ? today : day + 1, e));
                if (!race.card) {
                    // Built from the same arguments as the book of the stored files, so that the
                    // payoffs here match the stored ones.
                    OddsBook book(world, race, ScratchedOf(world, race), seed, 0);
                    Append(text, HrRecord(world, race, book, day + 1, e));
                }
            }
            return Files{{realtime / "0B12" / Date8(day) / "race.jvd", text}};
        });
    }
    // Odds of the coming races: the latest snapshot, and the day's time series.
    for (std::size_t ri = 0; ri < world.races.size(); ++ri) {
        const Race &race = world.races[ri];
        if (!race.card)
            continue;
        // The withdrawals of a coming race come from the plan, not from the runners' abnormal
        // codes. A race the plan does not know gets a vector of false values.
        auto it = changes.scratched.find(static_cast<int>(ri));
        std::vector<bool> out = it != changes.scratched.end() ? it->second : std::vector<bool>(static_cast<std::size_t>(race.runnerCount), false);
        // race refers to an element of world.races, so capturing it by reference stays valid when
        // the loop moves on. out is a local of the loop body and has to be copied.
        jobs.push_back([&world, &race, out, today, seed, realtime](RecordErrors &e) {
            std::string key = RaceKeyOf(race);
            // Day offset from the race and clock time as hour times 100 plus minute: {-1, 1700} is
            // 17:00 the day before, and 930 splits into 9 and 30.
            const int snapshots[4][2] = {{-1, 1700}, {0, 900}, {0, 930}, {0, 1000}};
            std::string odds, o1, o2;
            for (int s = 0; s < 4; ++s) {
                int day = race.day + snapshots[s][0];
                std::string announce = AnnounceTime(day, snapshots[s][1] / 100, snapshots[s][1] % 100);
                // The seed changes with each snapshot and the last argument falls from 0.18
                // through 0.12 and 0.06 to 0, so the odds differ from one snapshot to the next.
                OddsBook book(world, race, out, seed + static_cast<std::uint64_t>(s), (3 - s) * 0.06);
                char division = s == 0 ? '2' : '1';
                Append(o1, OddsRecord("O1", world, race, book, division, announce, today, true, out, e));
                Append(o2, OddsRecord("O2", world, race, book, division, announce, today, true, out, e));
                // Only the 10:00 snapshot goes into the full set of six kinds. The O1 and O2
                // series above take all four snapshots and use the time-series layout.
                if (s == 3)
                    for (const char *kind : {"O1", "O2", "O3", "O4", "O5", "O6"})
                        Append(odds, OddsRecord(kind, world, race, book, division, announce, today, false, out, e));
            }
            return Files{{realtime / "0B30" / key / "odds.jvd", odds},
                         {realtime / "0B41" / key / "timeseries.jvd", o1},
                         {realtime / "0B42" / key / "timeseries.jvd", o2}};
        });
    }
    // Body weights and the day's changes.
    jobs.push_back([&world, &changes, today, realtime](RecordErrors &e) {
        // Both maps are keyed by race day and give one file per day. Within a changes file the
        // order is weather, scratchings, jockeys, post times, then courses.
        std::map<int, std::string> weights, news;
        for (const auto &[ri, list] : changes.bodyWeights) {
            const Race &race = world.races[static_cast<std::size_t>(ri)];
            // Weights are announced 70 minutes before the start: a 10:00 race is 600 minutes, less
            // 70 is 530, which is 8:50.
            int minutes = race.postHour * 60 + race.postMinute - 70;
            Append(weights[race.day], WhRecord(world, race, list, AnnounceTime(race.day, minutes / 60, minutes % 60), today, e));
        }
        for (const auto &we : changes.weather) {
            const MeetingDay &md = world.meetingDays[static_cast<std::size_t>(we.meetingDay)];
            Append(news[md.day], WeRecord(md, we.announce, we.kind, we.now, we.before, today, e));
        }
        for (const auto &s : changes.scratches) {
            const Race &race = world.races[static_cast<std::size_t>(s.race)];
            Append(news[race.day], AvRecord(world, race, world.runners[static_cast<std::size_t>(race.firstRunner + s.runner)],
                                            s.division, s.announce, today, e));
        }
        for (const auto &j : changes.jockeyChanges) {
            const Race &race = world.races[static_cast<std::size_t>(j.race)];
            Append(news[race.day], JcRecord(world, race, world.runners[static_cast<std::size_t>(race.firstRunner + j.runner)],
                                            j.jockey, j.weight, j.announce, today, e));
        }
        for (const auto &t : changes.timeChanges) {
            const Race &race = world.races[static_cast<std::size_t>(t.race)];
            Append(news[race.day], TcRecord(race, t.hour, t.minute, t.announce, today, e));
        }
        for (const auto &c : changes.courseChanges) {
            const Race &race = world.races[static_cast<std::size_t>(c.race)];
            Append(news[race.day], CcRecord(race, c.distance, c.track, c.announce, today, e));
        }
        Files files;
        for (auto &[day, text] : weights)
            files.push_back({realtime / "0B11" / Date8(day) / "weights.jvd", text});
        for (auto &[day, text] : news)
            files.push_back({realtime / "0B14" / Date8(day) / "changes.jvd", text});
        return files;
    });

    // Run the jobs on a few threads; each file is built whole and written in one piece, so the
    // bytes do not depend on the order in which the jobs finish.
    unsigned threads = options.threads > 0 ? static_cast<unsigned>(options.threads)
                                           : std::min(8u, std::max(1u, std::thread::hardware_concurrency()));
    // Each fetch_add hands out a different index, so a job is run once and by one thread. A worker
    // that draws an index past the end stops.
    std::atomic<std::size_t> next{0};
    // Guards error alone; jobs is only read while the threads run.
    std::mutex errorLock;
    std::string error;
    auto worker = [&] {
        for (;;) {
            std::size_t i = next.fetch_add(1);
            if (i >= jobs.size())
                return;
            // Private to this job, so the record builders can note errors without locking.
            RecordErrors e;
            Files files = jobs[i](e);
            std::string writeError;
            // The first failed write ends this job's remaining files. Other jobs still run.
            for (const auto &[path, text] : files)
                if (!WriteFile(path, text, writeError))
                    break;
            // A record error does not hold back the files: they have been written by now, and the
            // error is only reported. A write error takes precedence over a record error of the
            // same job. Across jobs the first to get the lock is kept, so with several failures
            // the text returned can vary between runs.
            if (!e.first.empty() || !writeError.empty()) {
                std::lock_guard<std::mutex> lock(errorLock);
                if (error.empty())
                    error = !writeError.empty() ? writeError : "record " + e.first;
            }
        }
    };
    // threads is at least 1 here: a positive option is taken as given, and a hardware_concurrency
    // of 0 is raised to 1, so the queue is always worked off.
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t)
        pool.emplace_back(worker);
    // Has to come before the return: the workers use jobs, next, errorLock and error, and the jobs
    // use tallies, changes and days, all of them locals of this function.
    for (auto &t : pool)
        t.join();
    return error;
}

} // namespace kv::samplefeed
