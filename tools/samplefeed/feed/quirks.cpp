#include "samplefeed/feed/quirks.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include "platform/text/cp932.h"
#include "records/recordbuilder.h"
#include "records/textutil.h"
#include "samplefeed/feed/calendar.h"
#include "samplefeed/feed/feedwriter.h"
#include "samplefeed/feed/jvrecords.h"
#include "samplefeed/feed/oddsbook.h"
#include "samplefeed/feed/tallies.h"

namespace kv::samplefeed {

namespace {

namespace fs = std::filesystem;

// The weekday code of a day: 1 Saturday, 2 Sunday, 4 Monday to 8 Friday.
int WeekdayCodeOf(int day)
{
    const int w = WeekdayOf(day);
    return w == 6 ? 1 : w == 0 ? 2 : w + 3;
}

// The data division (byte 3) and, when given, the racecourse code (bytes 20-21) of a record keyed
// by race: the writers take whole numbers for the racecourse and write results only for "7".
void Mark(std::string &record, char division, const std::string &course = {})
{
    if (record.size() > 21) {
        record[2] = division;
        if (course.size() == 2)
            record.replace(19, 2, course);
    }
}

const Runner &RunnerOf(const World &w, const Race &race, int i)
{
    return w.runners[static_cast<std::size_t>(race.firstRunner + i)];
}

struct Writer {
    std::uint64_t seed;
    RecordErrors e;
    std::string ra, se, hr, um, umNextDay;

    void race(const World &from, const Race &r, char division, int created, bool payouts)
    {
        std::string line = RaRecord(r, '7', created, e);
        Mark(line, division);
        Append(ra, line);
        for (int i = 0; i < r.runnerCount; ++i) {
            std::string s = SeRecord(from, r, RunnerOf(from, r, i), '7', created, e);
            Mark(s, division);
            Append(se, s);
        }
        if (payouts) {
            OddsBook book(from, r, ScratchedOf(from, r), seed, 0);
            Append(hr, HrRecord(from, r, book, created, e));
        }
    }
};

class Quirks {
public:
    Quirks(const World &world, const FeedOptions &options)
        : m_world(world), m_today(world.options().toDay), m_stored(options.out / "stored"),
          m_w{world.options().seed, {}, {}, {}, {}, {}, {}}
    {
        for (std::size_t ri = 0; ri < world.races.size(); ++ri) {
            const Race &race = world.races[ri];
            for (int i = 0; i < race.runnerCount; ++i)
                m_raceOfRunner[race.firstRunner + i] = static_cast<int>(ri);
        }
    }

    std::string write(std::vector<std::string> &added);

private:
    // A finished JRA race of the feed more than a week old (the real-time files hold the last
    // week), not yet taken: flat with eight finishers and no tie or scratching, or over jumps.
    int pickRace(bool jump, bool fresh = true)
    {
        for (std::size_t k = m_world.races.size(); k-- > 0;) {
            const Race &race = m_world.races[k];
            if (!race.written || race.card || race.day > m_today - 8 || race.jump != jump || m_usedRaces.count(static_cast<int>(k)))
                continue;
            bool plain = race.runnerCount >= 8;
            for (int i = 0; i < race.runnerCount && plain; ++i) {
                const Runner &r = RunnerOf(m_world, race, i);
                plain = r.abnormal == 0 && r.tieCount == 1 && r.finalPlace > 0 && !m_usedHorses.count(r.horse);
            }
            if (!plain)
                continue;
            if (fresh) {
                m_usedRaces.insert(static_cast<int>(k));
                for (int i = 0; i < race.runnerCount; ++i)
                    m_usedHorses.insert(RunnerOf(m_world, race, i).horse);
            }
            return static_cast<int>(k);
        }
        return -1;
    }

    // A registered horse with runs in the feed, none in a race already taken.
    int pickHorse(int minAge = 0)
    {
        for (std::size_t k = m_world.horses.size(); k-- > 0;) {
            const Horse &h = m_world.horses[k];
            if (m_usedHorses.count(static_cast<int>(k)) || h.registeredDay > m_today || writtenRuns(h).empty()
                || m_world.ageOf(h, m_today) < minAge)
                continue;
            bool free = true;
            for (int run : h.runners)
                free = free && !m_usedRaces.count(m_raceOfRunner[run]);
            if (!free)
                continue;
            m_usedHorses.insert(static_cast<int>(k));
            for (int run : h.runners)
                m_usedRaces.insert(m_raceOfRunner[run]);
            return static_cast<int>(k);
        }
        return -1;
    }

    std::vector<int> writtenRuns(const Horse &h) const
    {
        std::vector<int> runs;
        for (int run : h.runners) {
            const auto it = m_raceOfRunner.find(run);
            if (it != m_raceOfRunner.end() && m_world.races[static_cast<std::size_t>(it->second)].written)
                runs.push_back(run);
        }
        return runs;
    }

    std::string keyOf(const Race &race, const std::string &course = {}) const
    {
        std::string key = RaceKeyOf(race);
        if (course.size() == 2)
            key.replace(8, 2, course);
        return key;
    }

    void deadHeats(World &q, std::vector<std::string> &added, std::set<int> &retallied);
    void names(World &q, std::vector<std::string> &added, std::set<int> &retallied);
    void crossCourses(World &q, std::vector<std::string> &added);
    void outsideJra(std::vector<std::string> &added);
    void deletions(std::vector<std::string> &added, const Tallies &tallies);
    void cancelled(std::vector<std::string> &added);
    void resent(std::vector<std::string> &added);
    void manyRuns(std::vector<std::string> &added);
    void race1986(std::vector<std::string> &added);

    const World &m_world;
    const int m_today;
    const fs::path m_stored;
    Writer m_w;
    std::map<int, int> m_raceOfRunner;
    std::set<int> m_usedRaces, m_usedHorses;
};

void Quirks::deadHeats(World &q, std::vector<std::string> &added, std::set<int> &retallied)
{
    const int ri = pickRace(false);
    if (ri < 0)
        return;
    Race &race = q.races[static_cast<std::size_t>(ri)];
    std::vector<Runner *> byPlace;
    for (int i = 0; i < race.runnerCount; ++i)
        byPlace.push_back(&q.runners[static_cast<std::size_t>(race.firstRunner + i)]);
    std::sort(byPlace.begin(), byPlace.end(), [](const Runner *a, const Runner *b) { return a->finalPlace < b->finalPlace; });
    // Second level with the winner, fourth with the third: the later of each pair has margin "D".
    for (std::size_t first : {std::size_t{0}, std::size_t{2}}) {
        Runner &a = *byPlace[first];
        Runner &b = *byPlace[first + 1];
        b.finalPlace = a.finalPlace;
        b.time = a.time;
        b.seconds = a.seconds;
        b.margin = "D  ";
        a.tieCount = b.tieCount = 2;
        if (first == 0)
            a.timeDiff = b.timeDiff = 0;
        else
            b.timeDiff = a.timeDiff;
        b.prize = a.prize;
        retallied.insert(a.horse);
        retallied.insert(b.horse);
    }
    m_w.race(q, race, '7', race.day + 2, true);
    added.push_back("dead heats for 1st and 3rd: " + RaceKeyOf(race));
}

void Quirks::names(World &q, std::vector<std::string> &added, std::set<int> &retallied)
{
    using text::sj;
    // 纊 with its NEC-selected code (ED 40), 髙 among the IBM extensions (FB FC) and ∵ as the NEC
    // special (87 9A): the round trip through Unicode gives FA 5C, FB FC and 81 E6.
    const std::string nec = sj("アイビー") + "\xED\x40" + "\xFB\xFC" + "\x87\x9A";
    const std::string latin = sj("ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰＱＲ");   // 18 characters, 36 bytes
    const std::pair<std::string, std::string> renames[] = {{nec, "Ivy NEC"}, {latin, "ABCDEFGHIJKLMNOPQR"}};
    for (const auto &[name, roman] : renames) {
        const int hi = pickHorse();
        if (hi < 0)
            continue;
        Horse &h = q.horses[static_cast<std::size_t>(hi)];
        h.name.name = name;
        h.name.latin = roman;
        retallied.insert(hi);
        // Every run of the horse is sent again under the new name.
        for (int run : writtenRuns(h)) {
            const Race &race = q.races[static_cast<std::size_t>(m_raceOfRunner[run])];
            Append(m_w.se, SeRecord(q, race, q.runners[static_cast<std::size_t>(run)], race.card ? '2' : '7',
                                    race.card ? m_today : race.day + 2, m_w.e));
        }
        added.push_back(std::string(name == nec ? "name with IBM and NEC characters: " : "36-byte full-width Latin name: ")
                        + h.id);
    }
}

void Quirks::crossCourses(World &q, std::vector<std::string> &added)
{
    std::string keys;
    for (int track = 55; track <= 59; ++track) {
        const int ri = pickRace(true);
        if (ri < 0)
            break;
        Race &race = q.races[static_cast<std::size_t>(ri)];
        race.track = track;
        Append(m_w.ra, RaRecord(race, '7', race.day + 2, m_w.e));
        keys += " " + RaceKeyOf(race) + "(" + std::to_string(track) + ")";
    }
    if (!keys.empty())
        added.push_back("jump races on cross courses:" + keys);
}

void Quirks::outsideJra(std::vector<std::string> &added)
{
    // Local races at 大井 and 門別 (division A) and overseas races in France and the UAE
    // (division B): the service sends the race with its own head count and only its JRA runners.
    struct Outside {
        std::string course;
        char division;
        int runners;
        int daysLater;
        const char *name;
    } outside[] = {{"44", 'A', 2, 3, "Oi"}, {"30", 'A', 2, 4, "Monbetsu"}, {"A8", 'B', 1, 4, "France"},
                   {"C7", 'B', 1, 5, "UAE"}};
    for (const Outside &o : outside) {
        const int ri = pickRace(false);
        if (ri < 0)
            continue;
        Race race = m_world.races[static_cast<std::size_t>(ri)];
        race.day += o.daysLater;
        race.weekdayCode = WeekdayCodeOf(race.day);
        race.course = 0;
        race.meeting = 1;
        race.dayNo = 1;
        race.raceNo = o.division == 'A' ? 11 : 1;
        // The race keeps its title; JRA's grades are not given outside JRA.
        race.gradedIndex = -1;
        race.grade = ' ';
        std::string line = RaRecord(race, '7', race.day + 2, m_w.e);
        Mark(line, o.division, o.course);
        Append(m_w.ra, line);
        for (int i = 0; i < o.runners; ++i) {
            std::string s = SeRecord(m_world, race, RunnerOf(m_world, race, i), '7', race.day + 2, m_w.e);
            Mark(s, o.division, o.course);
            Append(m_w.se, s);
        }
        added.push_back(std::string(o.division == 'A' ? "local race (" : "overseas race (") + o.name + "): "
                        + keyOf(race, o.course) + ", " + std::to_string(o.runners) + " of "
                        + std::to_string(race.registered) + " runners");
    }
}

void Quirks::deletions(std::vector<std::string> &added, const Tallies &tallies)
{
    // A race withdrawn by an RA record of division 0, and a horse by a UM record of division 0
    // with a newer date; the runs of the horse stay in their races.
    if (const int ri = pickRace(false); ri >= 0) {
        const Race &race = m_world.races[static_cast<std::size_t>(ri)];
        std::string line = RaRecord(race, '7', m_today, m_w.e);
        Mark(line, '0');
        Append(m_w.ra, line);
        added.push_back("race deleted: " + RaceKeyOf(race));
    }
    if (const int hi = pickHorse(); hi >= 0) {
        const Horse &h = m_world.horses[static_cast<std::size_t>(hi)];
        // A deletion counts only when it is newer than the record it deletes: made the next
        // morning, it comes with the masters of that day.
        std::string line = UmRecord(m_world, h, tallies.horses[static_cast<std::size_t>(hi)], m_today + 1, m_w.e);
        if (line.size() > 2)
            line[2] = '0';
        Append(m_w.umNextDay, line);
        added.push_back("horse deleted: " + h.id);
    }
}

void Quirks::cancelled(std::vector<std::string> &added)
{
    const int ri = pickRace(false);
    if (ri < 0)
        return;
    const Race &race = m_world.races[static_cast<std::size_t>(ri)];
    // After the results it replaces.
    const int created = race.day + 3;
    Append(m_w.ra, RaRecord(race, '9', created, m_w.e));
    for (int i = 0; i < race.runnerCount; ++i)
        Append(m_w.se, SeRecord(m_world, race, RunnerOf(m_world, race, i), '9', created, m_w.e));
    // Every ticket is refunded: every horse, every bracket and every pair of one bracket.
    std::string horses(28, '0'), brackets(8, '0'), same(8, '0');
    std::vector<int> inBracket(9, 0);
    for (int i = 0; i < race.runnerCount; ++i) {
        const Runner &r = RunnerOf(m_world, race, i);
        horses[static_cast<std::size_t>(r.number - 1)] = '1';
        ++inBracket[static_cast<std::size_t>(r.bracket)];
    }
    for (int b = 1; b <= 8; ++b) {
        brackets[static_cast<std::size_t>(b - 1)] = inBracket[static_cast<std::size_t>(b)] > 0 ? '1' : '0';
        same[static_cast<std::size_t>(b - 1)] = inBracket[static_cast<std::size_t>(b)] > 1 ? '1' : '0';
    }
    records::RecordBuilder b("HR");
    b.set("key", RaceKeyOf(race)).set("dataDivision", "9").set("createdDate", DateNumber(created))
        .set("registeredCount", race.registered).set("starterCount", 0).set("notEstablishedFlags", "000000000")
        .set("specialPayoutFlags", "000000000").set("refundFlags", "111110111").set("refundedHorses", horses)
        .set("refundedBrackets", brackets).set("refundedSameBrackets", same);
    // Win and place name one horse, trio and trifecta three, the other kinds two.
    static const char *const parts[] = {"payout.combination[0]", "payout.combination[1]", "payout.combination[2]"};
    for (std::size_t k = 0; k < 36; ++k) {
        const std::size_t horsesNamed = k < 8 ? 1 : k < 27 ? 2 : 3;
        for (std::size_t j = 0; j < horsesNamed; ++j)
            b.set(parts[j], 0, k);
        b.set("payout.amount", 0, k).set("payout.popularity", 0, k);
    }
    if (!b.ok())
        m_w.e.note("HR", b.error());
    Append(m_w.hr, b.jvData());
    added.push_back("race cancelled with its refund: " + RaceKeyOf(race));
}

void Quirks::resent(std::vector<std::string> &added)
{
    std::string keys;
    for (int k = 0; k < 2; ++k) {
        const int ri = pickRace(false);
        if (ri < 0)
            break;
        const Race &race = m_world.races[static_cast<std::size_t>(ri)];
        m_w.race(m_world, race, '7', race.day + 2, true);
        keys += " " + RaceKeyOf(race);
    }
    if (!keys.empty())
        added.push_back("races sent again:" + keys);
}

void Quirks::manyRuns(std::vector<std::string> &added)
{
    // An old campaigner: its JRA runs and enough local ones (Tuesdays to Thursdays at the four
    // southern Kanto courses) to make 155.
    const int hi = pickHorse(5);
    const int template_ = pickRace(false, false);
    if (hi < 0 || template_ < 0)
        return;
    const Horse &h = m_world.horses[static_cast<std::size_t>(hi)];
    const int jra = static_cast<int>(writtenRuns(h).size());
    const Race &base = m_world.races[static_cast<std::size_t>(template_)];
    static const int courses[] = {44, 43, 45, 42};
    int local = 0;
    for (int day = m_today - 3; local < 155 - jra && day > h.registeredDay; --day) {
        const int weekday = WeekdayOf(day);
        if (weekday < 2 || weekday > 4)
            continue;
        Race race = base;
        race.day = day;
        race.weekdayCode = WeekdayCodeOf(day);
        race.course = courses[local % 4];
        race.meeting = 1;
        race.dayNo = 1;
        race.raceNo = 1 + local % 12;
        race.special = false;
        race.gradedIndex = -1;
        race.grade = ' ';
        Runner run = RunnerOf(m_world, base, 0);
        run.horse = hi;
        run.age = m_world.ageOf(h, day);
        run.sexCode = h.sex;
        run.number = 1 + local % race.runnerCount;
        run.bracket = std::min(8, run.number);
        run.finalPlace = 1 + (local * 7) % race.runnerCount;
        run.tieCount = 1;
        run.margin = run.finalPlace == 1 ? "   " : "1  ";
        run.timeDiff = run.finalPlace == 1 ? -3 : run.finalPlace * 2;
        std::string line = RaRecord(race, '7', day + 1, m_w.e);
        Mark(line, 'A');
        Append(m_w.ra, line);
        std::string s = SeRecord(m_world, race, run, '7', day + 1, m_w.e);
        Mark(s, 'A');
        Append(m_w.se, s);
        ++local;
    }
    added.push_back("horse of " + std::to_string(jra + local) + " runs: " + h.id + " (" + std::to_string(jra) + " JRA, "
                    + std::to_string(local) + " local)");
}

void Quirks::race1986(std::vector<std::string> &added)
{
    // A race of the first year the database keeps, its runners born in 1982 and never delivered
    // as horses.
    const int ri = pickRace(false, false);
    if (ri < 0)
        return;
    const Race &base = m_world.races[static_cast<std::size_t>(ri)];
    Race race = base;
    race.day = DayFromNumber(19861123);
    race.weekdayCode = WeekdayCodeOf(race.day);
    const int created = race.day + 2;
    Append(m_w.ra, RaRecord(race, '7', created, m_w.e));
    for (int i = 0; i < race.runnerCount; ++i) {
        Runner run = RunnerOf(m_world, race, i);
        run.age = 4;
        std::string s = SeRecord(m_world, race, run, '7', created, m_w.e);
        // The runner's horse, born in 1982 and retired in 1988; SE and UM carry its number.
        Horse old = m_world.horses[static_cast<std::size_t>(run.horse)];
        if (s.size() > 40 && s.compare(30, 10, old.id) == 0)
            s.replace(30, 4, "1982");
        Append(m_w.se, s);
        int y = 0, m = 0, d = 0;
        CivilFromDays(old.birthDay, y, m, d);
        old.id.replace(0, 4, "1982");
        old.birthYear = 1982;
        old.birthDay = DaysFromCivil(1982, m, std::min(d, 28));
        old.registeredDay = DayFromNumber(19840601);
        old.status = 2;
        old.retiredDay = DayFromNumber(19881225);
        old.geldedDay = 0;
        Append(m_w.um, UmRecord(m_world, old, HorseTally{}, m_today, m_w.e));
    }
    OddsBook book(m_world, base, ScratchedOf(m_world, base), m_w.seed, 0);
    Append(m_w.hr, HrRecord(m_world, race, book, created, m_w.e));
    added.push_back("race of 1986: " + RaceKeyOf(race));
}

std::string Quirks::write(std::vector<std::string> &added)
{
    // The changes to what the world already sent are made on a copy and sent again.
    World q = m_world;
    std::set<int> retallied;
    deadHeats(q, added, retallied);
    names(q, added, retallied);
    crossCourses(q, added);
    outsideJra(added);
    const Tallies tallies = Tally(m_world);
    deletions(added, tallies);
    cancelled(added);
    resent(added);
    manyRuns(added);
    race1986(added);
    if (!retallied.empty()) {
        const Tallies changed = Tally(q);
        for (int hi : retallied) {
            const Horse &h = q.horses[static_cast<std::size_t>(hi)];
            if (h.registeredDay <= m_today)
                Append(m_w.um, UmRecord(q, h, changed.horses[static_cast<std::size_t>(hi)], m_today, m_w.e));
        }
    }
    if (!m_w.e.first.empty())
        return "record " + m_w.e.first;

    // After the plain feed's newest file (its cards at 21:00 of the last day).
    const std::string stamp = Date8(m_today) + "220000";
    const std::pair<fs::path, const std::string *> files[] = {
        {m_stored / "RACE" / (stamp + "RA.jvd"), &m_w.ra},
        {m_stored / "RACE" / (stamp + "SE.jvd"), &m_w.se},
        {m_stored / "RACE" / (stamp + "HR.jvd"), &m_w.hr},
        {m_stored / "DIFF" / (stamp + "UM.jvd"), &m_w.um},
        {m_stored / "DIFF" / (Date8(m_today + 1) + "060000UM.jvd"), &m_w.umNextDay},
    };
    std::string error;
    for (const auto &[path, text] : files)
        if (!text->empty() && !WriteFile(path, *text, error))
            return error;
    return {};
}

} // namespace

std::string WriteQuirks(const World &world, const FeedOptions &options, std::vector<std::string> &added)
{
    Quirks quirks(world, options);
    std::string error = quirks.write(added);
    return error;
}

} // namespace kv::samplefeed
