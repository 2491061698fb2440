/*
 * Builds a racing world from a seed and a date: pedigrees, people, yearly crops of horses and a
 * graded programme, then every racing day in turn, and at last the nominees for the coming graded
 * races. The constructor only fixes the dates and the calendar; simulate does the rest, in an
 * order that matters because later steps index what earlier ones made. Each race passes through
 * planRace, fillField, price, runRace and settle, and what settle changes in the horses decides
 * who can fill the races after it. Horses, runners and people refer to one another by index into
 * vectors that grow, so an index stays good where a reference may not. Many steps draw from a
 * random stream named after their purpose, which keeps a change in one from shifting the draws of
 * the others.
 */
#include "samplefeed/feed/world.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <numeric>

#include "platform/text/cp932.h"

namespace kv::samplefeed {

using kv::text::sj;

namespace {

// The yearly programme and the special races' names stay the same whatever the seed.
constexpr std::uint64_t kProgrammeSeed = 0x4b656c7661726f32ULL;

// Foals per birth year. The serial in a horse's id is padded to four digits, so a crop above 9999
// would make ids one digit longer.
constexpr int kCropSize = 5400;

// The part of a run that no one can foresee, in units of strength. The public knows its size, so
// the market is fair on average and the favourite wins about a third of the races.
constexpr double kRaceLuck = 0.73;

// Pads with zeros but never cuts: 42 at width 5 gives "00042", while 123456 at width 5 keeps all
// six digits. Callers that build fixed-width codes must keep the value within the width.
std::string Digits(long value, int width)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%0*ld", width, value);
    return buffer;
}

int YearOf(int day)
{
    int y, m, d;
    CivilFromDays(day, y, m, d);
    return y;
}

int MonthOf(int day)
{
    int y, m, d;
    CivilFromDays(day, y, m, d);
    return m;
}

// Last day of the three-year-old maiden races of a year.
int MaidenSeasonEnd(int year) { return DaysFromCivil(year, 9, 10); }

double AgeCurve(int age, int month)
{
    switch (age) {
    case 2:
        return -0.9 + 0.05 * (month - 6);
    case 3:
        return -0.45 + 0.04 * month;
    case 4:
    case 5:
        return 0.05;
    case 6:
        return -0.1;
    case 7:
        return -0.3;
    default:
        return -0.55;
    }
}

// Base first prize in 10,000 yen by class, age group and surface.
int FirstPrize(const Race &race)
{
    // Jump races have a scale of their own, so they must be dealt with before the flat grades and
    // classes are looked at.
    if (race.jump) {
        switch (race.grade) {
        case 'F': return 6600;
        case 'G': return 3900;
        case 'H': return 3000;
        default: return race.classLevel >= kOpen ? 1800 : 1000;
        }
    }
    // The grade goes before the class. Only letters without a prize of their own, such as 'E', or
    // no grade at all, fall through to the class table below.
    switch (race.grade) {
    case 'A': return race.raceType == 11 ? 7000 : race.raceType == 12 ? 20000 : 30000;
    case 'B': return 6500;
    case 'C': return 4100;
    case 'L': return 2400;
    default: break;
    }
    bool young = race.raceType == 11 || race.raceType == 12;
    switch (race.classLevel) {
    case kNewcomer: return race.raceType == 11 ? 720 : 600;
    case kMaiden: return race.raceType == 11 ? 580 : 560;
    // A special race pays a little more: 880 for a special one-win race of three-year-olds, 780
    // for an ordinary one.
    case kOneWin: return (race.special ? 100 : 0) + (young ? 780 : 820);
    case kTwoWin: return race.special ? 1200 : 1100;
    case kThreeWin: return race.special ? 1600 : 1500;
    default: return 2200;
    }
}

} // namespace

// Sets the three spans of time the simulation works with: the run-in, the written period and the
// coming racing days. No horse or person exists until simulate is called.
World::World(WorldOptions options) : m_options(options)
{
    int y, m, d;
    CivilFromDays(options.toDay, y, m, d);
    // The written period opens on the day after the same date `years` years ago. Days 29 to 31 are
    // taken as 28, so that the date exists in every month: a toDay of 31 May opens the period on
    // 29 May.
    m_firstDay = DaysFromCivil(y - options.years, m, std::min(d, 28)) + 1;
    // From 29 February the period opens on 1 March, whether or not the earlier year is a leap
    // year.
    if (m == 2 && d == 29)
        m_firstDay = DaysFromCivil(y - options.years, 3, 1);
    // Racing starts on 1 January five years before the year of the first written day. Horses and
    // jockeys thus enter the written period with runs, wins and earlier riders behind them; those
    // early races are simulated but not marked as written.
    m_simStart = DaysFromCivil(YearOf(m_firstDay) - 5, 1, 1);
    // The calendar goes one year past toDay, so that a date late in December still finds its
    // coming meetings.
    for (int year = YearOf(m_simStart); year <= y + 1; ++year)
        for (const auto &md : BuildYearCalendar(year))
            meetingDays.push_back(md);
    // Zero stays when no meeting follows toDay. The first match is the nearest one only because
    // the calendar is in date order.
    m_comingFirst = 0;
    for (const auto &md : meetingDays)
        if (md.day > options.toDay) {
            m_comingFirst = md.day;
            break;
        }
    // The coming racing days reach up to two days past the first one, so a Saturday start takes in
    // the Sunday and a Monday meeting.
    m_comingLast = m_comingFirst;
    for (const auto &md : meetingDays)
        if (md.day > m_comingFirst && md.day <= m_comingFirst + 2)
            m_comingLast = std::max(m_comingLast, md.day);
}

// A lookup in the table that simulate fills, because ages are asked for very often. Days before
// the start or past the table's end, and calls made while the table is still empty, go through the
// full date conversion. The first test also guards the index, which wraps round for an earlier
// day.
int World::yearOf(int day) const
{
    std::size_t i = static_cast<std::size_t>(day - m_simStart);
    return day >= m_simStart && i < m_yearOfDay.size() ? m_yearOfDay[i] : YearOf(day);
}

// All horses grow a year older on 1 January: a foal of April 2020 is two from the first day of
// 2022.
int World::ageOf(const Horse &h, int day) const
{
    return yearOf(day) - h.birthYear;
}

// Numbers the group a horse is picked from: 0 unraced, 1 raced without a win, 2 to 5 for one to
// four or more wins, 6 a jumper without a jump win, 7 a jumper with one. The jump flag goes first,
// so a flat winner sent over fences starts again in 6. fillField's lists of source pools and the
// eight lists made in simulate rely on these numbers.
int World::pool(const Horse &h) const
{
    if (h.jump)
        return 6 + std::min(h.jumpWins, 1);
    if (h.runs == 0)
        return 0;
    return 1 + std::min(h.wins, 4);
}

// Appends one horse of the studbook and returns its index. A sire or dam of -1 marks a horse
// without known parents, which makeOldestAncestors later looks for. All draws come from the
// caller's stream, so one draw more or less here changes everything the caller draws afterwards.
int World::addBreedingHorse(Rng &rng, int sex, int birthYear, int sire, int dam, double quality)
{
    BreedingHorse b;
    b.sex = sex;
    b.birthYear = birthYear;
    b.sire = sire;
    b.dam = dam;
    b.name = m_names.horse(rng);
    // Serial 3 gives 10000021 after the prefix. As 7 shares no factor with 10000000, numbers do
    // not repeat within a sex until ten million horses have been made.
    b.number = (sex == 1 ? "11" : "12") + Digits(10000000 + m_breedingSerial++ * 7 % 10000000, 8).substr(0, 8);
    b.coat = rng.weighted({0, 20, 3, 40, 20, 6, 2, 8});
    b.imported = rng.chance(sex == 1 ? 0.35 : 0.12);
    b.birthPlace = b.imported ? sj(rng.chance(0.6) ? "米" : rng.chance(0.5) ? "英" : "愛")
                              : m_names.birthPlace(rng);
    b.importYear = b.imported ? birthYear + 2 + rng.below(4) : 0;
    b.quality = quality;
    // Leaning to turf (above 0) or dirt (below 0), half of it handed down by the sire. The dam's
    // own leaning has no part here; it counts only for the racehorses in makeCrop.
    b.turf = std::clamp(rng.normal() * 0.5 +
                            (sire >= 0 ? breeding[static_cast<std::size_t>(sire)].turf * 0.5 : 0),
                        -1.0, 1.0);
    // The sire passes on 40 per cent of his distance from 1900 m: a sire at 2500 m moves the
    // offspring's mean to 2140 m.
    b.distance = std::clamp(static_cast<int>(1900 + rng.normal() * 350 +
                                             (sire >= 0 ? (breeding[static_cast<std::size_t>(sire)].distance - 1900) * 0.4 : 0)),
                            1100, 3000);
    // The "2" after the year keeps these ids apart from the racehorses', which have "10" there.
    // Both are ten digits long. Imported and older horses stay without an id, which Tally uses to
    // choose the holders of old course records.
    if (!b.imported && birthYear >= 1990)
        b.horseId = Digits(birthYear, 4) + "2" + Digits(m_breedingSerial, 5);
    // The vector may move its contents here, so a reference into `breeding` taken before this call
    // must not be used after it.
    breeding.push_back(std::move(b));
    return static_cast<int>(breeding.size()) - 1;
}

// Horses born outside the two years, both of which count as inside, get weight 0 instead of being
// removed, so the drawn position still fits `from`. At least one horse must lie within the years,
// or the draw has nothing to choose from.
int World::pickBreedingHorse(Rng &rng, const std::vector<int> &from, int minYear, int maxYear, bool byWeight) const
{
    std::vector<double> w;
    w.reserve(from.size());
    for (int i : from) {
        const auto &b = breeding[static_cast<std::size_t>(i)];
        bool ok = b.birthYear >= minYear && b.birthYear <= maxYear;
        w.push_back(ok ? (byWeight ? b.weight : 1.0) : 0.0);
    }
    return from[static_cast<std::size_t>(rng.weighted(w))];
}

// Fills the studbook from the oldest generation down, since a horse can only be given parents that
// already exist. A parent is at least 4 years older than its offspring, and a dam at most 22.
void World::makeBreeding()
{
    Rng rng = Rng::For(m_options.seed, "breeding");
    int lastYear = YearOf(m_options.toDay);
    // The first crop is born two years before racing starts, so its horses are two-year-olds in
    // the first simulated season.
    int firstCrop = YearOf(m_simStart) - 2;
    auto add = [&](int sex, int birthYear, int sire, int dam, double quality) {
        return addBreedingHorse(rng, sex, birthYear, sire, dam, quality);
    };
    auto pick = [&](const std::vector<int> &from, int minYear, int maxYear, bool byWeight) {
        return pickBreedingHorse(rng, from, minYear, maxYear, byWeight);
    };
    // Three generations above the racehorses: founders, their offspring, then the parents.
    std::vector<int> g3s, g3d, g2s, g2d;
    for (int i = 0; i < 40; ++i) {
        int s = add(1, firstCrop - 40 + rng.below(14), -1, -1, rng.normal() * 0.6);
        // The weight makes good sires father more offspring when parents are picked by weight.
        // Dams are picked evenly within their years and need none.
        breeding[static_cast<std::size_t>(s)].weight = FixedExp(breeding[static_cast<std::size_t>(s)].quality * 1.5);
        g3s.push_back(s);
    }
    for (int i = 0; i < 1500; ++i)
        g3d.push_back(add(2, firstCrop - 40 + rng.below(20), -1, -1, rng.normal() * 0.5));
    for (int i = 0; i < 90; ++i) {
        int by = firstCrop - 26 + rng.below(12);
        int s = add(1, by, pick(g3s, 0, by - 4, true), pick(g3d, by - 22, by - 4, false),
                    rng.normal() * 0.6);
        breeding[static_cast<std::size_t>(s)].weight = FixedExp(breeding[static_cast<std::size_t>(s)].quality * 1.5);
        g2s.push_back(s);
    }
    for (int i = 0; i < 3000; ++i) {
        int by = firstCrop - 26 + rng.below(16);
        g2d.push_back(add(2, by, pick(g3s, 0, by - 4, true), pick(g3d, by - 22, by - 4, false),
                          rng.normal() * 0.5));
    }
    for (int i = 0; i < 220; ++i) {
        // The latest birth year this can give is lastYear - 5. Such a stallion is three in the
        // covering season of the last crop, born in lastYear - 1, and makeCrop takes stallions
        // from that age.
        int by = firstCrop - 20 + rng.below(lastYear - firstCrop + 16);
        int s = add(1, by, pick(g2s, 0, by - 4, true), pick(g2d, by - 22, by - 4, false),
                    rng.normal() * 0.6 + 0.3);
        breeding[static_cast<std::size_t>(s)].weight = FixedExp(breeding[static_cast<std::size_t>(s)].quality * 1.6);
        m_stallions.push_back(s);
    }
    for (int i = 0; i < 7000; ++i) {
        // Mares, too, are born no later than lastYear - 5, which makes the youngest four when the
        // last crop is foaled, the least age makeCrop accepts.
        int by = firstCrop - 18 + rng.below(lastYear - firstCrop + 14);
        m_mares.push_back(add(2, by, pick(g2s, 0, by - 4, true), pick(g2d, by - 22, by - 4, false),
                              rng.normal() * 0.5));
    }
}

// Makes trainers, jockeys, owners and breeders. Trainers come before the jockeys are tied to
// stables, and the whole list of jockeys must be complete before the win counters are sized by it.
void World::makePeople()
{
    Rng rng = Rng::For(m_options.seed, "people");
    int startYear = YearOf(m_simStart);
    auto makePerson = [&](std::vector<Person> &people, int number, int affiliation, bool jockey) {
        Person p;
        p.code = Digits(number, 5);
        bool female = jockey && rng.chance(0.05);
        p.name = m_names.person(rng, female);
        p.affiliation = affiliation;
        int age = jockey ? 20 + rng.below(30) : 35 + rng.below(32);
        p.birthDay = DaysFromCivil(startYear - age, 1 + rng.below(12), 1 + rng.below(28));
        int licensedAt = jockey ? 18 + rng.below(3) : 30 + rng.below(10);
        p.licenceDay = DaysFromCivil(startYear - age + licensedAt, 3, 1);
        // A young person's licence could otherwise fall after racing starts: someone aged 20 and
        // licensed at 20 would get 1 March of the first year. Such licences move back a year, so
        // that this whole group is active from the first day.
        if (p.licenceDay > m_simStart)
            p.licenceDay = DaysFromCivil(startYear - 1, 3, 1);
        p.skill = rng.normal() * 0.9;
        people.push_back(std::move(p));
    };
    // Each person has a block of three numbers and takes one of them, so codes rise and never
    // repeat: 1000 to 1002, then 1003 to 1005. The 140 jockeys end at 1419 at most, below the 1500
    // where the apprentices begin.
    for (int i = 0; i < 200; ++i)
        makePerson(trainers, 1000 + i * 3 + rng.below(3), i % 2 ? 2 : 1, false);
    for (int i = 0; i < 140; ++i)
        makePerson(jockeys, 1000 + i * 3 + rng.below(3), i % 2 ? 2 : 1, true);
    // Some of the riders retire over the years.
    for (Person &j : jockeys)
        if (rng.chance(0.4))
            j.endDay = m_simStart + 365 + rng.below(std::max(1, m_options.toDay - m_simStart - 365));
    // New apprentices each March.
    int lastYear = YearOf(m_options.toDay);
    int number = 1500;
    // Apprentices for all years are made now, with a licence that starts in their own year. runDay
    // passes over them until that day, so their indices are fixed from the start.
    for (int year = startYear; year <= lastYear; ++year)
        for (int k = 0; k < 6; ++k) {
            Person p;
            p.code = Digits(number++, 5);
            p.name = m_names.person(rng, rng.chance(0.15));
            p.affiliation = k % 2 ? 2 : 1;
            p.birthDay = DaysFromCivil(year - 18, 1 + rng.below(12), 1 + rng.below(28));
            p.licenceDay = DaysFromCivil(year, 3, 1);
            p.skill = rng.normal() * 0.6 - 0.6;
            jockeys.push_back(std::move(p));
        }
    // Short names: the surname, with the given name's first character where surnames repeat.
    auto shortNames = [](std::vector<Person> &people) {
        std::map<std::string, int> count;
        for (const auto &p : people)
            ++count[p.name.surname];
        for (auto &p : people) {
            // Lengths here are bytes, two to a character: a surname of three characters has 6
            // bytes and leaves room for one more, while one of four already fills the limit of 8.
            std::string s = p.name.surname;
            if (count[s] > 1 && s.size() + 2 <= 8)
                s += p.name.given.substr(0, 2);
            p.shortName = s.substr(0, std::min<std::size_t>(s.size(), 8));
        }
    };
    shortNames(jockeys);
    shortNames(trainers);
    for (auto &j : jockeys) {
        int t = rng.below(static_cast<int>(trainers.size()));
        // Up to 20 more draws look for a trainer on the jockey's own side of the country. If none
        // turns up, the last one drawn stays.
        for (int tries = 0; tries < 20 && trainers[static_cast<std::size_t>(t)].affiliation != j.affiliation; ++tries)
            t = rng.below(static_cast<int>(trainers.size()));
        j.trainer = t;
    }
    // These three run parallel to `jockeys`, so a jockey added after this point would have no
    // entry. A course of 0 matches no racecourse and means that he has not ridden anywhere yet.
    m_jockeyWins.assign(jockeys.size(), 0);
    m_jockeyYearWins.assign(jockeys.size(), 0);
    m_jockeyCourse.assign(jockeys.size(), 0);

    for (int i = 0; i < 1600; ++i) {
        Connection o;
        // Steps of 37 keep the codes distinct: 1600 owners use less than 60000 of the 900000
        // numbers available. The breeders' codes below work the same way with steps of 131.
        o.code = Digits(100000 + i * 37 % 900000, 6);
        bool company = rng.chance(0.35);
        o.name = m_names.owner(rng, company);
        o.silks = m_names.silks(rng);
        o.weight = company ? FixedExp(rng.normal() * 1.3 + 1.0) : FixedExp(rng.normal() * 0.9);
        owners.push_back(std::move(o));
        // Kept parallel to `owners`, because makeCrop builds its drawing table from the weights
        // alone.
        m_ownerWeights.push_back(owners.back().weight);
    }
    for (int i = 0; i < 900; ++i) {
        Connection b;
        b.code = Digits(10000000 + i * 131 % 90000000, 8);
        b.name = m_names.breeder(rng);
        b.prefecture = m_names.prefecture(rng);
        b.weight = FixedExp(rng.normal() * 1.1);
        breeders.push_back(std::move(b));
        m_breederWeights.push_back(breeders.back().weight);
    }
}

// Adds the foals of one year, drawn from a stream for that year alone. Breeding horses and people
// must exist already, and the pools must have been set up, as each foal is entered among the
// unraced.
void World::makeCrop(int year)
{
    Rng rng = Rng::For(m_options.seed, "crop", static_cast<std::uint64_t>(year));
    std::vector<double> sireW, mareW;
    for (int s : m_stallions) {
        const auto &b = breeding[static_cast<std::size_t>(s)];
        // A stallion's age is taken in the covering season, the year before the foal is born; a
        // mare's below is taken in the year of foaling.
        int age = year - 1 - b.birthYear;
        sireW.push_back(age >= 3 && age <= 24 ? b.weight : 0.0);
    }
    for (int d : m_mares) {
        int age = year - breeding[static_cast<std::size_t>(d)].birthYear;
        mareW.push_back(age >= 4 && age <= 22 ? 1.0 : 0.0);
    }
    // The better stables get more horses, and better ones.
    std::vector<double> trainerW;
    for (const Person &t : trainers)
        trainerW.push_back(FixedExp(t.skill * 0.4));
    // Built once for the whole crop, since each of the five tables is drawn from for every one of
    // the 5400 foals.
    WeightedTable sires(sireW), mares(mareW), ownerTable(m_ownerWeights), breederTable(m_breederWeights),
        trainerTable(trainerW);
    for (int i = 0; i < kCropSize; ++i) {
        Horse h;
        h.sire = m_stallions[static_cast<std::size_t>(sires.pick(rng))];
        h.dam = m_mares[static_cast<std::size_t>(mares.pick(rng))];
        const auto &sire = breeding[static_cast<std::size_t>(h.sire)];
        const auto &dam = breeding[static_cast<std::size_t>(h.dam)];
        h.sex = rng.chance(0.51) ? 1 : 2;
        // Gelding happens between June of the three-year-old season and nearly two years later.
        // Until that day fillField still enters the horse as an entire male.
        if (h.sex == 1 && rng.chance(0.15))
            h.geldedDay = DaysFromCivil(year + 3, 6, 1) + rng.below(700);
        h.coat = rng.chance(0.5) ? sire.coat : dam.coat;
        h.birthDay = DaysFromCivil(year, 2, 1) + rng.below(110);
        h.birthYear = year;
        h.owner = ownerTable.pick(rng);
        h.breeder = breederTable.pick(rng);
        h.trainer = trainerTable.pick(rng);
        const auto &owner = owners[static_cast<std::size_t>(h.owner)];
        h.name = m_names.horse(rng, rng.chance(0.7) ? owner.name.crown : std::string(),
                               owner.name.crownLatin);
        // The count runs per birth year, so the first foal of 2019 becomes 2019100001.
        int serial = ++m_nextHorseSerial[year % 3000];
        h.id = Digits(year, 4) + "10" + Digits(serial, 4);
        h.markCode = rng.chance(0.03) ? 6 : rng.chance(0.04) ? 4 : rng.chance(0.01) ? 3 : 0;
        h.birthPlace = h.markCode == 6 ? sj(rng.chance(0.7) ? "米" : "英") : m_names.birthPlace(rng);
        // Parents give the larger share of the quality, the sire a little more than the dam. The
        // chance part is wide enough for modest parents to have a good foal, and a skilled trainer
        // adds slightly.
        h.ability = (sire.quality * 0.45 + dam.quality * 0.35) + rng.normal() * 0.75 +
                    trainers[static_cast<std::size_t>(h.trainer)].skill * 0.08;
        h.turf = std::clamp((sire.turf + dam.turf) * 0.4 + rng.normal() * 0.35, -1.0, 1.0);
        h.distance = std::clamp(static_cast<int>((sire.distance + dam.distance) / 2 + rng.normal() * 250), 1000, 3400);
        h.heavy = rng.normal() * 0.3;
        h.jumping = rng.normal() * 0.6;
        h.style = 1 + rng.weighted({0.12, 0.38, 0.33, 0.17});
        h.baseWeight = static_cast<int>(470 + rng.normal() * 24 - (h.sex == 2 ? 18 : 0));
        h.blinkers = rng.chance(0.12);
        // No horse is ready before 25 May of its two-year-old year. The even spread covers 240
        // days and the last term adds a thin tail of late starters.
        h.debutReady = DaysFromCivil(year + 2, 5, 25) + rng.below(240) + static_cast<int>(std::abs(rng.normal()) * 40);
        h.nextReady = h.debutReady;
        h.registeredDay = h.debutReady - 30 - rng.below(60);
        horses.push_back(std::move(h));
        // The pool entry and the ready day are added together with the horse. m_readyOf is indexed
        // like `horses`, so it needs exactly one entry per horse, in the same order.
        m_pools[0].push_back(static_cast<int>(horses.size()) - 1);
        m_readyOf.push_back(horses.back().nextReady);
    }
}

// Turns the table of graded races into GradedRace entries. The stream has a fixed seed and is
// drawn from row by row, so a row put in the middle changes the draws of the rows after it as well
// as their numbers.
void World::makeGraded()
{
    Rng rng = Rng::For(kProgrammeSeed, "graded");
    // The graded programme: week (weekends before the year's last), day (1 Saturday, 2 Sunday,
    // 0 the year's first racing day, 9 its last), course, grade, surface, distance, age ('2', '3', 'o' older),
    // fillies and mares only, handicap.
    struct Fixed {
        int week, day, course;
        char grade, surface;
        int distance;
        char age;
        bool fillies, handicap;
    };
    // The row {44, 2, 5, 'A', 'D', 1600, 'o', false, false} is a grade A dirt race over 1600 m at
    // course 5, on the Sunday 44 weekends before the year's last. Jump rows must have day 1, as
    // planRace looks for graded jump races only in race 10 of a Saturday. Of several flat rows for
    // one course and day it would take only the first.
    static const Fixed fixed[] = {
        // January and February
        {51, 0, 6, 'C', 'T', 2000, 'o', false, true}, {51, 0, 8, 'C', 'T', 1600, 'o', false, true},
        {50, 2, 6, 'C', 'T', 1600, '3', true, false}, {50, 2, 8, 'C', 'T', 1600, '3', false, false},
        {50, 1, 8, 'B', 'T', 2400, 'o', false, true}, {49, 2, 6, 'C', 'T', 2000, '3', false, false},
        {49, 1, 7, 'C', 'T', 2000, 'o', true, true},  {48, 2, 6, 'B', 'T', 2200, 'o', false, false},
        {48, 2, 7, 'B', 'D', 1800, 'o', false, false}, {47, 2, 5, 'C', 'D', 1400, 'o', false, false},
        {47, 2, 8, 'C', 'T', 1200, 'o', false, true}, {46, 2, 5, 'C', 'T', 1600, 'o', false, false},
        {46, 2, 8, 'C', 'T', 1800, '3', false, false}, {45, 2, 5, 'C', 'T', 1800, '3', false, false},
        {45, 2, 8, 'B', 'T', 2200, 'o', false, false}, {45, 1, 5, 'C', 'T', 1600, '3', true, false},
        {44, 1, 5, 'C', 'T', 3400, 'o', false, true}, {44, 2, 5, 'A', 'D', 1600, 'o', false, false},
        {44, 2, 10, 'C', 'T', 1800, 'o', false, true}, {44, 1, 8, 'C', 'T', 1400, 'o', true, false},
        // March and April
        {43, 2, 6, 'B', 'T', 1800, 'o', false, false}, {43, 2, 9, 'C', 'T', 1400, 'o', false, false},
        {43, 1, 6, 'C', 'T', 1200, 'o', false, false}, {43, 1, 9, 'B', 'T', 1600, '3', true, false},
        {42, 2, 6, 'B', 'T', 2000, '3', false, false}, {42, 2, 9, 'B', 'T', 1400, '3', true, false},
        {42, 1, 6, 'C', 'T', 1800, 'o', true, true},  {42, 1, 9, 'G', 'J', 3900, 'o', false, false},
        {41, 2, 7, 'B', 'T', 2000, 'o', false, false}, {41, 2, 6, 'B', 'T', 1400, '3', false, false},
        {41, 1, 6, 'C', 'T', 1800, '3', true, false}, {41, 1, 7, 'C', 'T', 1400, '3', false, false},
        {40, 2, 9, 'B', 'T', 3000, 'o', false, false}, {40, 1, 6, 'B', 'T', 2500, 'o', false, false},
        {40, 1, 9, 'C', 'T', 1800, '3', false, false}, {40, 2, 6, 'C', 'D', 1800, 'o', false, true},
        {39, 2, 7, 'A', 'T', 1200, 'o', false, false}, {38, 2, 9, 'A', 'T', 2000, 'o', false, false},
        {38, 1, 6, 'C', 'T', 1600, 'o', false, true}, {37, 2, 9, 'A', 'T', 1600, '3', true, false},
        {37, 1, 6, 'B', 'T', 1600, '3', false, false}, {37, 1, 9, 'B', 'T', 1600, 'o', true, false},
        {36, 2, 6, 'A', 'T', 2000, '3', false, false}, {36, 1, 6, 'F', 'J', 4250, 'o', false, false},
        {36, 2, 8, 'B', 'T', 1600, 'o', false, false}, {36, 1, 8, 'C', 'D', 1800, 'o', false, false},
        {36, 1, 3, 'C', 'T', 1800, 'o', true, true},
        // May and June
        {35, 2, 5, 'B', 'T', 2000, '3', true, false}, {35, 1, 5, 'B', 'T', 2400, '3', false, false},
        {34, 2, 8, 'A', 'T', 3200, 'o', false, false}, {34, 1, 4, 'C', 'T', 2000, 'o', false, true},
        {33, 2, 5, 'A', 'T', 1600, '3', false, false}, {33, 1, 8, 'B', 'T', 2200, '3', false, false},
        {33, 1, 4, 'C', 'T', 1600, 'o', false, false}, {32, 2, 5, 'A', 'T', 1600, 'o', true, false},
        {32, 1, 5, 'B', 'T', 1400, 'o', false, false}, {32, 1, 8, 'H', 'J', 3170, 'o', false, false},
        {31, 2, 5, 'A', 'T', 2400, '3', true, false}, {31, 1, 8, 'C', 'D', 1900, 'o', false, false},
        {31, 2, 8, 'C', 'T', 1200, '3', false, false}, {30, 2, 5, 'A', 'T', 2400, '3', false, false},
        {30, 1, 5, 'B', 'T', 2500, 'o', false, true}, {29, 2, 5, 'A', 'T', 1600, 'o', false, false},
        {29, 1, 9, 'C', 'T', 1800, 'o', false, false}, {28, 2, 9, 'A', 'T', 2200, 'o', false, false},
        {28, 2, 5, 'C', 'T', 1800, 'o', false, false}, {28, 2, 2, 'C', 'T', 1200, 'o', false, false},
        {28, 1, 5, 'H', 'J', 3110, 'o', false, false}, {27, 2, 5, 'C', 'D', 1600, '3', false, false},
        {27, 2, 9, 'C', 'T', 2000, 'o', true, true},
        // Summer
        {26, 2, 3, 'C', 'T', 1800, '3', false, false}, {26, 2, 7, 'C', 'T', 1200, 'o', false, true},
        {26, 2, 2, 'C', 'T', 2000, 'o', false, false}, {25, 2, 3, 'C', 'T', 2000, 'o', false, true},
        {25, 2, 7, 'C', 'D', 1800, 'o', false, false}, {24, 2, 7, 'C', 'T', 1600, 'o', false, true},
        {23, 2, 2, 'C', 'T', 1200, '2', false, false}, {22, 2, 1, 'C', 'T', 1800, 'o', true, false},
        {21, 2, 4, 'C', 'T', 1000, 'o', false, false}, {21, 2, 1, 'C', 'D', 1700, 'o', false, false},
        {20, 2, 4, 'C', 'D', 1800, '3', false, false}, {20, 2, 10, 'C', 'T', 2000, 'o', false, true},
        {20, 1, 10, 'H', 'J', 3390, 'o', false, false}, {19, 2, 1, 'B', 'T', 2000, 'o', false, false},
        {19, 2, 4, 'C', 'T', 1600, 'o', false, false}, {19, 2, 10, 'C', 'T', 1200, 'o', false, true},
        {19, 1, 4, 'H', 'J', 3290, 'o', false, false}, {18, 2, 1, 'C', 'T', 1200, 'o', false, false},
        {18, 2, 4, 'C', 'T', 1600, '2', false, false}, {18, 2, 10, 'C', 'T', 1200, '2', false, false},
        {17, 2, 4, 'C', 'T', 2000, 'o', false, true}, {17, 1, 1, 'C', 'T', 1800, '2', false, false},
        // September and October
        {16, 2, 6, 'C', 'T', 1600, 'o', false, true}, {16, 1, 6, 'C', 'T', 2000, '3', true, false},
        {15, 2, 9, 'B', 'T', 1200, 'o', false, false}, {15, 2, 6, 'B', 'T', 2200, '3', false, false},
        {14, 2, 9, 'B', 'T', 1800, '3', true, false}, {14, 2, 6, 'B', 'T', 2200, 'o', false, false},
        {14, 1, 9, 'H', 'J', 3140, 'o', false, false}, {13, 2, 6, 'A', 'T', 1200, 'o', false, false},
        {13, 2, 9, 'B', 'T', 2400, '3', false, false}, {13, 1, 9, 'C', 'D', 2000, 'o', false, true},
        {12, 2, 5, 'B', 'T', 1800, 'o', false, false}, {12, 1, 5, 'C', 'T', 1600, '2', false, false},
        {11, 2, 8, 'B', 'T', 2400, 'o', false, false}, {11, 1, 5, 'B', 'T', 1800, 'o', true, false},
        {11, 1, 5, 'G', 'J', 3110, 'o', false, false}, {10, 2, 8, 'A', 'T', 2000, '3', true, false},
        {10, 1, 5, 'B', 'T', 1600, 'o', false, false}, {9, 2, 8, 'A', 'T', 3000, '3', false, false},
        {9, 1, 5, 'C', 'T', 1600, '2', true, false},  {9, 1, 8, 'B', 'T', 1400, 'o', false, false},
        // November and December
        {8, 2, 5, 'A', 'T', 2000, 'o', false, false}, {8, 1, 5, 'B', 'T', 1400, '2', false, false},
        {8, 1, 8, 'C', 'T', 1400, '2', true, false},  {7, 2, 5, 'B', 'T', 2500, 'o', false, true},
        {7, 2, 8, 'C', 'D', 1800, 'o', false, false}, {7, 1, 8, 'B', 'T', 1600, '2', false, false},
        {6, 2, 8, 'A', 'T', 2200, 'o', true, false},  {6, 2, 5, 'B', 'T', 1800, '2', false, false},
        {6, 1, 5, 'C', 'D', 1600, 'o', false, false}, {6, 2, 3, 'C', 'T', 2000, 'o', false, true},
        {6, 1, 8, 'G', 'J', 3930, 'o', false, false}, {5, 2, 8, 'A', 'T', 1600, 'o', false, false},
        {4, 2, 5, 'A', 'T', 2400, 'o', false, false}, {4, 1, 8, 'C', 'T', 1200, 'o', false, false},
        {4, 2, 8, 'C', 'T', 2000, '2', false, false}, {3, 2, 7, 'A', 'D', 1800, 'o', false, false},
        {3, 1, 6, 'B', 'T', 3600, 'o', false, false}, {3, 1, 9, 'C', 'T', 2000, 'o', false, false},
        {3, 2, 6, 'C', 'D', 1200, 'o', false, false}, {2, 2, 9, 'A', 'T', 1600, '2', true, false},
        {2, 1, 7, 'C', 'T', 2000, 'o', false, true},  {2, 1, 6, 'C', 'T', 1600, 'o', true, true},
        {1, 2, 9, 'A', 'T', 1600, '2', false, false}, {1, 1, 9, 'B', 'T', 1400, 'o', false, false},
        {0, 2, 6, 'A', 'T', 2500, 'o', false, false}, {0, 9, 6, 'A', 'T', 2000, '2', false, false},
        {0, 1, 6, 'F', 'J', 4100, 'o', false, false},
    };
    int number = 1;
    for (const Fixed &f : fixed) {
        GradedRace g;
        g.grade = f.grade;
        g.week = f.week;
        g.course = f.course;
        g.weekdayCode = f.day;
        g.surface = f.surface == 'J' ? Surface::Jump : f.surface == 'D' ? Surface::Dirt : Surface::Turf;
        // What is kept is the distance of the layout that LayoutFor returns, so the race always
        // runs over a course that exists.
        g.distance = LayoutFor(f.course, g.surface, f.distance).distance;
        const bool top = f.grade == 'A' || f.grade == 'F';
        if (g.surface == Surface::Jump) {
            // Jump races of the first half of the year are for four-year-olds and up.
            g.raceType = f.week >= 30 ? 19 : 18;
            g.weightRule = top ? 4 : 2;
            g.symbol = "000";
        } else {
            // Type 11 is for two-year-olds, 12 for three-year-olds, 13 for three and up, 14 for
            // four and up. Weeks from 30 on lie in the first half of the year, when older horses
            // race without the three-year-olds.
            g.raceType = f.age == '2' ? 11 : f.age == '3' ? 12 : f.week >= 30 ? 14 : 13;
            bool young = f.age != 'o';
            // fillField reads these rules: 1 is a handicap, 2 adds weight for graded wins, and 3
            // and 4 leave the base weight for age and sex as it is.
            g.weightRule = f.handicap ? 1 : young ? (top || f.grade == 'B' ? 3 : 2) : (top ? 4 : 2);
            // The second character matters to the code: a '2' there makes fillField and
            // makeRegistrations admit fillies and mares only.
            g.symbol = f.fillies ? (top || f.grade == 'B' ? "N20" : "A20") : (top || f.grade == 'B' ? "N00" : "A00");
        }
        // The month the race falls in: its week counts back from late December.
        const int month = std::clamp(12 - (f.week * 7 + 10) / 30, 1, 12);
        g.title = m_names.raceTitle(rng, 2, g.surface == Surface::Jump, month, f.course);
        g.firstYear = top ? 1938 + rng.below(60) : 1950 + rng.below(66);
        // Graded races count up from 1, well below the 1000 at which planRace starts numbering the
        // other special races.
        g.specialNumber = number++;
        graded.push_back(std::move(g));
    }
}

// Day codes 0 and 9 follow the opening and finale marks of the calendar and ignore the week,
// because those days may fall anywhere in a weekend or outside it. For the others both week and
// day must agree.
bool GradedOn(const GradedRace &g, const MeetingDay &md)
{
    if (g.course != md.course)
        return false;
    if (g.weekdayCode == 0)
        return md.opening;
    if (g.weekdayCode == 9)
        return md.finale;
    return g.week == md.week && g.weekdayCode == md.weekdayCode;
}

// Runs the whole world once, each step resting on those before it. Crops need breeding horses,
// owners and trainers; racing needs the crops and the graded programme; the registrations read the
// horses as the last race left them. A second call on the same object would add to the vectors
// already filled.
void World::simulate()
{
    m_pools.assign(8, {});
    // The table reaches 400 days past the last racing day, which covers look-ups a little beyond
    // the simulation.
    for (int d = m_simStart; d <= m_comingLast + 400; ++d)
        m_yearOfDay.push_back(YearOf(d));
    makeBreeding();
    makePeople();
    makeGraded();
    int lastYear = YearOf(m_options.toDay);
    // With racing from five years before the first written year, the oldest crop is seven by then,
    // so the older age groups have had time to fill. The youngest crop consists of yearlings in
    // the year of toDay.
    for (int year = YearOf(m_simStart) - 2; year <= lastYear - 1; ++year)
        makeCrop(year);
    for (std::size_t i = 0; i < meetingDays.size();) {
        // Meetings of one day stand next to each other in the calendar, and the range from i up to
        // but not including j takes them together. They share the day's jockeys and horses, so
        // they cannot be run one course at a time.
        std::size_t j = i;
        while (j < meetingDays.size() && meetingDays[j].day == meetingDays[i].day)
            ++j;
        if (meetingDays[i].day >= m_simStart && meetingDays[i].day <= m_comingLast)
            runDay(i, j);
        i = j;
    }
    makeRegistrations();
    makeOldestAncestors();
}

// Gives the founders parents and grandparents. It only appends horses and fills in parents that
// were missing, so no index handed out earlier changes.
void World::makeOldestAncestors()
{
    // Two generations above the founders of the studbook, so that a racehorse's pedigree fills
    // five. They come last and from a stream of their own: every name and draw before them stays.
    Rng rng = Rng::For(m_options.seed, "ancestry");
    const int firstCrop = YearOf(m_simStart) - 2;
    // The founders are collected before any horse is added, because the oldest of the new ones
    // have no parents either and would be taken for founders.
    std::vector<int> founders;
    for (std::size_t i = 0; i < breeding.size(); ++i)
        if (breeding[i].sire < 0)
            founders.push_back(static_cast<int>(i));
    std::vector<int> g5s, g5d, g4s, g4d;
    for (int i = 0; i < 15; ++i)
        g5s.push_back(addBreedingHorse(rng, 1, firstCrop - 84 + rng.below(14), -1, -1, 0));
    for (int i = 0; i < 300; ++i)
        g5d.push_back(addBreedingHorse(rng, 2, firstCrop - 84 + rng.below(14), -1, -1, 0));
    for (int i = 0; i < 30; ++i) {
        // The years are spaced so that every draw has candidates: the oldest generation is born at
        // least 71 years before the first crop, this one 62 to 49 years before it and the founders
        // at most 40, always more than the four years asked for.
        int by = firstCrop - 62 + rng.below(14);
        g4s.push_back(addBreedingHorse(rng, 1, by, pickBreedingHorse(rng, g5s, 0, by - 4, false),
                                       pickBreedingHorse(rng, g5d, 0, by - 4, false), 0));
    }
    for (int i = 0; i < 600; ++i) {
        int by = firstCrop - 62 + rng.below(14);
        g4d.push_back(addBreedingHorse(rng, 2, by, pickBreedingHorse(rng, g5s, 0, by - 4, false),
                                       pickBreedingHorse(rng, g5d, 0, by - 4, false), 0));
    }
    for (int f : founders) {
        const int by = breeding[static_cast<std::size_t>(f)].birthYear;
        const int sire = pickBreedingHorse(rng, g4s, 0, by - 4, false);
        const int dam = pickBreedingHorse(rng, g4d, 0, by - 4, false);
        breeding[static_cast<std::size_t>(f)].sire = sire;
        breeding[static_cast<std::size_t>(f)].dam = dam;
    }
}

// Lists the nominees of the graded races ahead. It must follow the last racing day, since it reads
// wins, status and the fields already drawn up.
void World::makeRegistrations()
{
    // Graded races of the coming weekend and the one after: their nominees are the horses of
    // the class that are still racing, the best first.
    for (std::size_t i = 0; i < meetingDays.size(); ++i) {
        const MeetingDay &md = meetingDays[i];
        // Nine days past the last coming racing day takes in the weekend after it.
        if (md.day < m_comingFirst || md.day > m_comingLast + 9)
            continue;
        for (int raceNo : {10, 11}) {
            Race race;
            race.day = md.day;
            race.course = md.course;
            race.meeting = md.meeting;
            race.dayNo = md.dayNo;
            race.raceNo = raceNo;
            race.weekdayCode = md.weekdayCode;
            race.meetingDay = static_cast<int>(i);
            race.card = true;
            race.written = true;
            Rng rng = Rng::For(m_options.seed, "registration", static_cast<std::uint64_t>(md.day) * 100 + static_cast<std::uint64_t>(md.course) * 12 + static_cast<std::uint64_t>(raceNo));
            // The draws in planRace do not touch what a graded race is made of, as everything then
            // comes from the programme table. The race planned here therefore agrees with the one
            // runDay planned from another stream.
            planRace(race, md, rng, kNoForce);
            if (race.gradedIndex < 0 || (raceNo == 10 && !race.jump))
                continue;
            Registration reg;
            for (const Race &run : races)
                if (run.day == race.day && run.course == race.course && run.raceNo == race.raceNo) {
                    // Where runDay already drew up the field, that race replaces the planned one,
                    // and its runners become the first nominees, so nobody runs without being
                    // nominated.
                    race = run;
                    for (int k = 0; k < run.runnerCount; ++k)
                        reg.nominees.push_back(runners[static_cast<std::size_t>(run.firstRunner + k)].horse);
                    break;
                }
            const bool fillies = race.symbol.size() > 1 && race.symbol[1] == '2';
            std::vector<std::pair<double, int>> others;
            for (std::size_t h = 0; h < horses.size(); ++h) {
                const Horse &horse = horses[h];
                if (horse.status == 2 || horse.jump != race.jump || horse.birthDay > race.day)
                    continue;
                int age = ageOf(horse, race.day);
                // The upper limit of nine matches fillField, which retires horses at ten.
                bool ageOk = race.raceType == 11   ? age == 2
                           : race.raceType == 12   ? age == 3
                           : race.raceType == 13 || race.raceType == 18 ? age >= 3 && age <= 9
                                                                        : age >= 4 && age <= 9;
                int wins = race.jump ? horse.jumpWins : horse.wins;
                // One win is enough over fences and for the two- and three-year-olds; the older
                // flat horses need three.
                int need = race.jump ? 1 : race.raceType <= 12 ? 1 : 3;
                if (!ageOk || (fillies && horse.sex != 2) || wins < need || horse.runs == 0)
                    continue;
                if (std::find(reg.nominees.begin(), reg.nominees.end(), static_cast<int>(h)) != reg.nominees.end())
                    continue;
                // The score is negated so that an ordinary ascending sort puts the best horse
                // first. Equal scores fall back on the lower horse index.
                others.push_back({-(horse.ability + horse.gradedWins * 0.4 + (race.jump ? horse.jumping : 0.0)), static_cast<int>(h)});
            }
            std::sort(others.begin(), others.end());
            // A race with a field gets a few names that stay at home, 8 for grade A and 5 to 14
            // otherwise. One without a field yet gets 14 to 25.
            int extra = race.grade == 'A' ? 8 : 5 + static_cast<int>(rng.below(10));
            if (race.runnerCount == 0)
                extra = 14 + rng.below(12);
            for (std::size_t k = 0; k < others.size() && extra > 0; ++k, --extra)
                reg.nominees.push_back(others[k].second);
            if (reg.nominees.size() > 300)
                reg.nominees.resize(300);
            reg.race = race;
            registrations.push_back(std::move(reg));
        }
    }
}

// The stream depends on the day and course alone, so asking again for yesterday gives the rain
// that was used yesterday. Returns 0 for dry, 1 for rain and 2 for heavy rain: in July, at 0.30, a
// draw below 0.105 is heavy and one below 0.30 is rain. Multiplying by 16 leaves room for the ten
// course numbers.
int World::rainOf(int day, int course) const
{
    static const double wet[13] = {0, 0.10, 0.12, 0.18, 0.20, 0.22, 0.35, 0.30, 0.22, 0.30, 0.22, 0.15, 0.10};
    Rng rng = Rng::For(m_options.seed, "rain", static_cast<std::uint64_t>(day) * 16 + static_cast<std::uint64_t>(course));
    double r = rng.uniform();
    double p = wet[MonthOf(day)];
    return r < p * 0.35 ? 2 : r < p ? 1 : 0;
}

// Runs all meetings of one day, given as a range of meetingDays. Jockeys are spread over the
// courses and the weather is settled first; then each race is planned, filled, priced and run. For
// days after toDay it stops at the card, without results.
void World::runDay(std::size_t first, std::size_t last)
{
    const int day = meetingDays[first].day;
    Rng rng = Rng::For(m_options.seed, "day", static_cast<std::uint64_t>(day));
    const std::size_t meetings = last - first;

    // Each licensed jockey rides at one course today, mostly on its own side of the country;
    // the best go where the big races are.
    std::vector<std::vector<int>> here(meetings);
    for (std::size_t j = 0; j < jockeys.size(); ++j) {
        const Person &p = jockeys[j];
        if (p.licenceDay > day || (p.endDay && p.endDay < day))
            continue;
        std::vector<double> w;
        std::size_t stay = meetings;
        for (std::size_t k = 0; k < meetings; ++k) {
            const Racecourse &c = CourseOf(meetingDays[first + k].course);
            // On a day with a main course and a smaller one on his own side and a smaller one on
            // the other, a top jockey's weights are 12, 4 and 1.
            double x = (c.east == (p.affiliation == 1)) ? 4.0 : 1.0;
            if (c.main && p.skill > 0.7)
                x *= 3;
            w.push_back(x);
            if (meetingDays[first + k].course == m_jockeyCourse[j])
                stay = k;
        }
        // A jockey mostly rides a meeting through at one course, as the stables he rides for do.
        const bool stays = rng.chance(0.9);
        // If last time's course has no meeting today, `stay` still equals `meetings` and the
        // weighted draw decides.
        const std::size_t k = stay < meetings && stays ? stay : static_cast<std::size_t>(rng.weighted(w));
        m_jockeyCourse[j] = meetingDays[first + k].course;
        here[k].push_back(static_cast<int>(j));
    }
    // One count for the whole day over all courses, so fillField can see whether a jockey has
    // already ridden elsewhere.
    std::vector<int> ridesToday(jockeys.size(), 0);

    // Weather and going at each course: the morning's, and from race `changeAt` on the
    // afternoon's when rain sets in or the track dries during the day.
    auto goingOf = [&](int wetness) {
        // wetness: 0 dry .. 4 heavy rain on a wet track.
        static const double turfShare[5][4] = {{1, 0, 0, 0}, {0.55, 0.45, 0, 0}, {0.15, 0.7, 0.15, 0},
                                               {0, 0.45, 0.45, 0.1}, {0, 0.1, 0.55, 0.35}};
        static const double dirtShare[5][4] = {{1, 0, 0, 0}, {0.35, 0.55, 0.1, 0}, {0.05, 0.55, 0.35, 0.05},
                                               {0, 0.25, 0.5, 0.25}, {0, 0.05, 0.4, 0.55}};
        const auto &t = turfShare[wetness];
        const auto &d = dirtShare[wetness];
        // The drawn index starts at 0 and the going codes at 1, the driest. Wetness selects a row
        // of the tables and must lie between 0 and 4.
        int turf = 1 + rng.weighted({t[0], t[1], t[2], t[3]});
        int dirt = 1 + rng.weighted({d[0], d[1], d[2], d[3]});
        return std::array<int, 2>{turf, dirt};
    };
    struct Conditions {
        std::array<int, 3> morning, afternoon;
        // Races go up to 12, so 13 means that the conditions hold all day.
        int changeAt = 13;
    };
    std::vector<Conditions> conditions(meetings);
    for (std::size_t k = 0; k < meetings; ++k) {
        int course = meetingDays[first + k].course;
        int today = rainOf(day, course);
        int before = rainOf(day - 1, course);
        int month = MonthOf(day);
        auto weatherOf = [&](int rain, int wetBefore) {
            int w = rain == 2 ? 3 : rain == 1 ? (rng.chance(0.5) ? 4 : 2) : (wetBefore ? 2 : (rng.chance(0.7) ? 1 : 2));
            if (rain && (month == 1 || month == 2 || month == 12) && rng.chance(0.15))
                w = rain == 2 ? 5 : 6;
            return w;
        };
        Conditions &c = conditions[k];
        // Today's rain counts double and yesterday's adds one: rain today after a dry day gives 2,
        // heavy rain after a wet day gives 5 and is cut to 4. A dry day after light rain starts at
        // 1 and drops to 0 half the time.
        int wetness = std::min(4, today * 2 + (before ? 1 : 0) - (today == 0 && before == 1 && rng.chance(0.5) ? 1 : 0));
        auto going = goingOf(wetness);
        c.morning = c.afternoon = {weatherOf(today, before), going[0], going[1]};
        if (today > 0 && rng.chance(0.35)) {
            // Rain that sets in during the day: a drier morning, then the going worsens.
            auto dry = goingOf(before ? 1 : 0);
            // Taking the lower of the two goings keeps the morning from being wetter than the
            // afternoon, as the two were drawn separately. The change comes at race 4 to 10.
            c.morning = {before ? 2 : 1, std::min(dry[0], going[0]), std::min(dry[1], going[1])};
            c.changeAt = 4 + rng.below(7);
        } else if (today == 0 && before > 0 && rng.chance(0.3)) {
            // A track that dries out in the sun.
            c.afternoon = {1, std::max(1, going[0] - 1), std::max(1, going[1] - 1)};
            c.changeAt = 5 + rng.below(6);
        }
    }

    // Race numbers are the outer loop, so the first races of all courses come before any second
    // race. The rides of the day and the horses' ready days then build up in the order of the
    // clock.
    for (int raceNo = 1; raceNo <= 12; ++raceNo)
        for (std::size_t k = 0; k < meetings; ++k) {
            const MeetingDay &md = meetingDays[first + k];
            Race base;
            Race &race = base;
            race.day = day;
            race.course = md.course;
            race.meeting = md.meeting;
            race.dayNo = md.dayNo;
            race.raceNo = raceNo;
            race.weekdayCode = md.weekdayCode;
            race.meetingDay = static_cast<int>(first + k);
            const auto &now = raceNo >= conditions[k].changeAt ? conditions[k].afternoon : conditions[k].morning;
            race.weather = now[0];
            race.turfGoing = now[1];
            race.dirtGoing = now[2];
            // Days after toDay have a card only. Days before the written period are run and
            // settled like any other but not priced.
            race.card = day > m_options.toDay;
            race.written = day >= m_firstDay;
            // The programme adapts to the horses there are: a race that would not fill runs at
            // a neighbouring class.
            Race planned = base;
            planRace(planned, md, rng, kNoForce);
            // Classes are tried from the planned one outwards, the lower neighbour first. A
            // two-win race for older horses that will not fill tries one win, then three wins,
            // then open. A graded race has no substitute class.
            std::vector<int> levels = {planned.classLevel};
            if (planned.gradedIndex < 0) {
                int low = planned.jump ? kMaiden
                        : planned.raceType == 11 || planned.raceType == 12 ? kNewcomer : kOneWin;
                if (planned.raceType == 12 && MonthOf(day) >= 3)
                    low = kMaiden;
                // Over fences there are only two classes, maiden and open, so the levels between
                // them are left out.
                for (int d = 1; d <= 5; ++d)
                    for (int l : {planned.classLevel - d, planned.classLevel + d})
                        if (l >= low && l <= kOpen && (!planned.jump || l == kMaiden || l == kOpen))
                            levels.push_back(l);
            }
            for (std::size_t a = 0; a < levels.size(); ++a) {
                race = base;
                if (a == 0)
                    race = planned;
                else
                    planRace(race, md, rng, levels[a]);
                // The least field is 5 for a graded race, 6 over fences and 8 otherwise. With
                // fewer horses available, runnerCount stays 0 and the next class is tried.
                fillField(race, rng, here, k, ridesToday, race.gradedIndex >= 0 ? 5 : race.jump ? 6 : 8);
                if (race.runnerCount > 0)
                    break;
            }
            if (race.runnerCount == 0) {
                // Every course-day runs its twelve races: what fills nothing else is an ordinary
                // race for the older horses of the lower classes.
                race = base;
                planRace(race, md, rng, kFallback);
                fillField(race, rng, here, k, ridesToday, 2, true);
            }
            // Nothing is stored for a race without runners, so the later passes can count on at
            // least two in every race.
            if (race.runnerCount == 0)
                continue;
            // The odds rest on expected strength, not on the result, and runners scratched in
            // runRace have odds as well. price draws from its own stream, so leaving it out for
            // early races does not shift the results.
            if (race.written)
                price(race);
            if (!race.card) {
                runRace(race, rng);
                settle(race);
            } else {
                // Entered for the coming weekend: not free for another race of it.
                for (int i = 0; i < race.runnerCount; ++i)
                    horses[static_cast<std::size_t>(runners[static_cast<std::size_t>(race.firstRunner + i)].horse)].nextReady = race.day + 14;
            }
            // Brings m_readyOf back in line with the horses after settle or the card has moved
            // their ready days. Without it fillField, which looks at that table first, could enter
            // a horse that is resting.
            for (int i = 0; i < race.runnerCount; ++i) {
                const auto h = static_cast<std::size_t>(runners[static_cast<std::size_t>(race.firstRunner + i)].horse);
                m_readyOf[h] = horses[h].nextReady;
            }
            races.push_back(std::move(race));
        }
}

// Fills in everything about a race that does not depend on its runners. The caller must have set
// the day, course and race number. forcedLevel is kNoForce for the ordinary programme, kFallback
// for the plain race that fills a gap, or a class to use instead of the planned one.
void World::planRace(Race &race, const MeetingDay &md, Rng &rng, int forcedLevel)
{
    const int day = race.day;
    const int month = MonthOf(day);
    const int year = YearOf(day);
    const bool spring = month <= 5;
    const bool maidens3 = day <= MaidenSeasonEnd(year);
    const bool saturday = md.weekdayCode == 1;
    const bool hasJump = !LayoutsOf(md.course, Surface::Jump, 2700, 3400).empty();
    int r = race.raceNo;

    // The day's card: maidens and newcomers first, the better classes later, the main race 11th.
    int type = 13, level = kMaiden;
    bool special = false;
    // Until May the older horses' races are for four and up and the young ones' for
    // three-year-olds. From June the three-year-olds join their elders and two-year-olds appear. A
    // level of -1 stands for a jump race, the fourth on a Saturday where the course has fences.
    if (spring) {
        switch (r) {
        case 1: case 2: case 3: type = 12; level = kMaiden; break;
        case 4: type = 12; level = (saturday && hasJump) ? -1 : (month <= 2 ? kNewcomer : kMaiden); break;
        case 5: type = 12; level = month <= 2 ? kNewcomer : kMaiden; break;
        case 6: type = 12; level = kOneWin; break;
        case 7: type = 14; level = kOneWin; break;
        case 8: type = 14; level = rng.chance(0.45) ? kOneWin : kTwoWin; break;
        case 9: special = true; type = rng.chance(0.5) ? 12 : 14; level = type == 12 ? kOneWin : kTwoWin; break;
        case 10: special = true; type = 14; level = rng.chance(0.6) ? kTwoWin : kThreeWin; break;
        case 11: special = true; type = rng.chance(0.3) ? 12 : 14; level = type == 12 ? kOpen : (rng.chance(0.5) ? kOpen : kThreeWin); break;
        default: type = 14; level = rng.chance(0.5) ? kOneWin : kTwoWin; break;
        }
    } else {
        switch (r) {
        case 1: type = month >= 7 ? 11 : 12; level = kMaiden; break;
        case 2: case 3: type = maidens3 ? 12 : 11; level = kMaiden; break;
        case 4: type = month <= 7 ? 12 : 11; level = (saturday && hasJump) ? -1 : month <= 7 ? kMaiden : kNewcomer; break;
        case 5: type = 11; level = kNewcomer; break;
        case 6: type = 13; level = kOneWin; break;
        case 7: type = 13; level = kOneWin; break;
        case 8: type = 13; level = rng.chance(0.45) ? kOneWin : kTwoWin; break;
        case 9: special = true; type = (month >= 8 && rng.chance(0.5)) ? 11 : 13; level = kOneWin; break;
        case 10: special = true; type = 13; level = rng.chance(0.6) ? kTwoWin : kThreeWin; break;
        case 11: special = true; type = (month >= 8 && rng.chance(0.2)) ? 11 : 13; level = type == 11 ? kOpen : (rng.chance(0.5) ? kOpen : kThreeWin); break;
        default: type = 13; level = rng.chance(0.6) ? kOneWin : kTwoWin; break;
        }
        if (type == 12 && !maidens3)
            type = 11;
    }
    // Two-year-olds' maidens start in July; newcomers of three-year-olds end in February.
    if (type == 11 && level == kMaiden && month < 7)
        level = kNewcomer;
    // The fallback asks for older one-win horses; together with fillField's anyClass it can draw
    // on four pools.
    if (forcedLevel == kFallback) {
        type = spring ? 14 : 13;
        level = kOneWin;
        special = false;
    } else if (forcedLevel != kNoForce && level != -1) {
        // A jump race keeps its -1 here and applies the forced class further down. On the flat,
        // three-win and open races always count as special.
        level = forcedLevel;
        special = special || level >= kThreeWin;
    }

    const GradedRace *g = nullptr;
    // Flat graded races take race 11 and jump ones race 10 of a Saturday, and the first match
    // wins. A fallback race is kept out, or it would turn into the graded race that has just
    // failed to fill.
    if (forcedLevel != kFallback && (r == 11 || (r == 10 && saturday)))
        for (const auto &gr : graded)
            if (GradedOn(gr, md) && ((gr.surface == Surface::Jump) == (r == 10))) {
                g = &gr;
                break;
            }

    if (g) {
        // Turns the pointer into an index, which is the lasting reference to the graded race; a
        // value of 0 or more is the test for a graded race elsewhere.
        race.gradedIndex = static_cast<int>(g - graded.data());
        race.grade = g->grade;
        race.jump = g->surface == Surface::Jump;
        race.classLevel = kOpen;
        race.raceType = g->raceType;
        race.symbol = g->symbol;
        race.weightRule = g->weightRule;
        race.title = g->title;
        // A race first held in 1950 has its 75th edition in 2024. The lower limit covers years
        // before the race began.
        race.edition = std::max(1, year - g->firstYear + 1);
        race.specialNumber = g->specialNumber;
        race.special = true;
        race.surface = g->surface;
        race.distance = g->distance;
    } else if (level == -1) {
        race.jump = true;
        race.surface = Surface::Jump;
        race.raceType = spring ? 19 : 18;
        race.classLevel = forcedLevel != kNoForce ? forcedLevel : rng.chance(0.3) ? kOpen : kMaiden;
        race.weightRule = race.classLevel == kOpen ? 2 : 4;
        race.symbol = rng.chance(0.5) ? "000" : "A00";
        if (race.classLevel == kOpen) {
            race.special = true;
            race.grade = 'E';
        }
    } else {
        race.classLevel = level;
        race.raceType = type;
        race.special = special;
        bool young = type == 11 || type == 12;
        race.weightRule = young ? 3 : 4;
        if (special && rng.chance(0.2) && !young)
            race.weightRule = 1;
        if (level == kOpen) {
            race.weightRule = young ? (rng.chance(0.5) ? 3 : 2) : (rng.chance(0.5) ? 2 : 1);
            race.grade = rng.chance(0.15) ? 'L' : 'E';
        } else if (special) {
            race.grade = 'E';
        }
        static const char *const symbols[] = {"000", "001", "A00", "A01", "A03", "A04"};
        static const char *const filly[] = {"020", "021", "A20", "A21", "A23", "A24"};
        int s = rng.weighted({0.2, 0.1, 0.3, 0.15, 0.15, 0.1});
        // Both lists share one order, so the fillies' version of a condition is found at the same
        // position.
        race.symbol = (!race.jump && rng.chance(0.14)) ? filly[s] : symbols[s];
    }
    if (!g) {
        if (race.jump) {
            auto layouts = LayoutsOf(md.course, Surface::Jump, 2700, 3400);
            std::vector<double> w;
            for (auto *l : layouts)
                w.push_back(l->weight);
            race.distance = layouts[static_cast<std::size_t>(rng.weighted(w))]->distance;
        } else {
            bool young = race.raceType == 11;
            double turfShare = race.classLevel >= kThreeWin ? 0.7 : 0.5;
            if (md.course == 1 || md.course == 2)
                turfShare = 0.55;
            race.surface = rng.chance(turfShare) ? Surface::Turf : Surface::Dirt;
            // Two-year-olds are never asked to go further than 2000 m.
            auto layouts = LayoutsOf(md.course, race.surface, 1000, young ? 2000 : 3600);
            std::vector<double> w;
            for (auto *l : layouts)
                w.push_back(l->weight);
            race.distance = layouts[static_cast<std::size_t>(rng.weighted(w))]->distance;
        }
        if (race.special) {
            // Packs course, week, day, race number and surface into one number with room for each:
            // course 5, week 10, day 2, race 9 and surface value 0 give 63483. The same slot comes
            // back every year and finds the same name. The class and month of the first race to
            // ask for it shape that name.
            long long slot = (((md.course * 64LL + md.week) * 4 + std::min(md.weekdayCode, 3)) * 16 + r) * 3 + static_cast<int>(race.surface);
            auto it = m_specialTitles.find(slot);
            if (it == m_specialTitles.end()) {
                Rng titleRng = Rng::For(kProgrammeSeed, "special", static_cast<std::uint64_t>(slot));
                it = m_specialTitles
                         .emplace(slot, m_programmeNames.raceTitle(titleRng, race.classLevel >= kThreeWin ? 1 : 0, race.jump, month, md.course))
                         .first;
            }
            race.title = it->second;
            // Slot 63483 leaves 490 after division by 8999 and gets the number 1490. The results
            // run from 1000 to 9998.
            race.specialNumber = 1000 + static_cast<int>(slot % 8999);
        }
    }
    const Layout &layout = LayoutFor(md.course, race.surface, race.distance);
    race.track = layout.track;
    race.distance = layout.distance;
    race.corners = layout.corners;
    race.condition = race.classLevel == kNewcomer ? 701
                   : race.classLevel == kMaiden   ? 703
                   : race.classLevel == kOneWin   ? 5
                   : race.classLevel == kTwoWin   ? 10
                   : race.classLevel == kThreeWin ? 16
                                                  : 999;
    // The turf course moves on every four days of a meeting: days 1 to 4 use A, 5 to 8 B, later
    // ones C.
    if (race.surface == Surface::Turf)
        race.courseDivision = md.dayNo <= 4 ? "A " : md.dayNo <= 8 ? "B " : "C ";
    static const int startMinutes[12] = {590, 620, 650, 680, 730, 760, 790, 820, 855, 890, 925, 965};
    // Minutes since midnight. Courses are staggered by ten minutes: race 11 starts at 15:40 in
    // slot 0, 15:35 in slot 1 and 15:45 in slot 2, so the main races never coincide.
    int minutes = startMinutes[r - 1] + md.slot * 10 + (r == 11 && md.slot == 0 ? 15 : 0);
    race.postHour = minutes / 60;
    race.postMinute = minutes % 60;
    race.registered = 0;

    // Main prizes for places 1 to 5 in 100 yen: 100, 40, 25, 15 and 10 per cent.
    int first = FirstPrize(race);
    // FirstPrize is in units of 10,000 yen and the result in units of 100, hence the last factor.
    // A first prize of 580 gives a second prize of 232 times 100, or 23200.
    static const int share[5] = {100, 40, 25, 15, 10};
    for (int i = 0; i < 5; ++i)
        race.prize[i] = first * share[i] / 100 * 100;
    if (race.special) {
        int perHorse = race.grade == 'A' || race.grade == 'F' ? 4000 : race.grade == 'B' ? 3000
                     : race.grade == 'C' || race.grade == 'G' || race.grade == 'H' ? 2000 : 1000;
        // Added money goes to the first three in the ratio 7 to 2 to 1: 21000, 6000 and 3000 in
        // grade B.
        race.added[0] = perHorse * 7;
        race.added[1] = perHorse * 2;
        race.added[2] = perHorse;
    }
}

namespace {

// Weight carried in 0.1 kg before any allowance, by weight rule, race type, age and sex.
int BaseWeight(const Race &race, int age, bool female, int month)
{
    // Only races for mixed ages make an allowance for three-year-olds: on the flat a colt carries
    // 55 kg up to September and 56 after it, against 58 for older horses. A filly carries 2 kg
    // less, or 1 kg in races for two-year-olds, so that colt's sister would carry 53 kg, returned
    // as 530.
    int kg;
    if (race.jump)
        kg = (race.raceType == 18 && age == 3) ? 58 : 60;
    else if (race.raceType == 11)
        kg = 55;
    else if (race.raceType == 12)
        kg = 57;
    else if (age == 3)
        kg = month <= 9 ? 55 : 56;
    else
        kg = 58;
    if (female)
        kg -= race.jump ? 2 : race.raceType == 11 ? 1 : 2;
    return kg * 10;
}

} // namespace

// The code is also the number of kilograms taken off in fillField. A man with 30 wins has 3 and
// with 31 has 2, and a woman starts at 4. The wins are those counted by settle since the
// simulation began.
int World::ApprenticeCode(const Person &j, int wins, int day)
{
    // The allowance shrinks with wins and ends five years after the licence.
    if (day - j.licenceDay > 5 * 365)
        return 0;
    if (j.name.female)
        return wins < 51 ? 4 : wins < 101 ? 2 : 0;
    return wins < 31 ? 3 : wins < 51 ? 2 : wins < 101 ? 1 : 0;
}

// Picks the horses for a race, draws their numbers and gives them riders and weights. With too few
// candidates it returns with no runner added and runnerCount unchanged, which the caller takes as
// the sign to try another class. Even then it may have retired horses it came across, and it has
// used draws from the day's stream.
void World::fillField(Race &race, Rng &rng, std::vector<std::vector<int>> &jockeysByCourse, std::size_t meeting,
                      std::vector<int> &rides, int minimum, bool anyClass)
{
    std::vector<int> &here = jockeysByCourse[meeting];
    // A flag per jockey makes the check in the scoring loop cheap, as it is made for each
    // candidate. It shows who is at the course before any rider is moved below.
    std::vector<bool> jockeyHere(jockeys.size(), false);
    for (int j : here)
        jockeyHere[static_cast<std::size_t>(j)] = true;
    const int day = race.day;
    const int month = MonthOf(day);
    const Racecourse &course = CourseOf(race.course);
    int maxField = race.jump ? 14 : race.surface == Surface::Turf ? course.maxTurf : course.maxDirt;
    // Maidens and dirt races fill their gates; the better classes run a little smaller.
    int target;
    // With 18 gates a newcomers' race aims at 10 to 18 runners and a maiden race at 17 or 18. The
    // one-win case needs at least 12 gates for its draw to have a range.
    switch (race.classLevel) {
    case kNewcomer: target = 10 + rng.below(maxField - 9); break;
    case kMaiden: target = maxField - rng.below(2); break;
    case kOneWin: target = 12 + rng.below(maxField - 11); break;
    case kTwoWin: target = 11 + rng.below(maxField - 10); break;
    case kThreeWin: target = 10 + rng.below(maxField - 9); break;
    default: target = race.gradedIndex >= 0 ? maxField - rng.below(5) : 10 + rng.below(maxField - 9); break;
    }
    if (race.surface == Surface::Dirt && race.classLevel <= kTwoWin)
        target = std::max(target, maxField - rng.below(3));
    if (race.jump)
        target = 9 + rng.below(6);
    target = std::min(target, maxField);

    // Pools a race draws from, with the handicap of running above one's class.
    std::vector<std::pair<int, double>> from;
    bool youngOpen = race.classLevel == kOpen && (race.raceType == 11 || race.raceType == 12);
    if (race.jump) {
        from = race.classLevel == kOpen ? std::vector<std::pair<int, double>>{{7, 0.0}, {6, -1.5}}
                                        : std::vector<std::pair<int, double>>{{6, 0.0}};
    } else {
        switch (race.classLevel) {
        case kNewcomer: from = {{0, 0.0}}; break;
        case kMaiden: from = {{1, 0.0}, {0, (race.raceType == 11 || month <= 2) ? -1.0 : 0.0}}; break;
        case kOneWin: from = {{2, 0.0}, {1, -2.5}}; break;
        case kTwoWin: from = {{3, 0.0}, {2, -2.0}}; break;
        case kThreeWin: from = {{4, 0.0}, {3, -2.0}}; break;
        default:
            from = youngOpen ? std::vector<std::pair<int, double>>{{5, 0.0}, {4, 0.0}, {3, 0.0}, {2, -0.3}, {1, -1.5}}
                             : std::vector<std::pair<int, double>>{{5, 0.0}, {4, -1.0}, {3, -1.8}};
            break;
        }
    }
    if (anyClass)
        from = {{2, 0.0}, {1, -2.5}, {3, -2.0}, {4, -3.0}};
    // For open races and gap fillers, horses due within the next ten days may run early.
    const int slack = race.classLevel == kOpen || anyClass ? 10 : 0;
    const bool fillies = race.symbol.size() > 1 && race.symbol[1] == '2';
    struct Candidate {
        double score;
        int horse;
    };
    std::vector<Candidate> candidates;
    // Each pool is tidied while it is searched: entries to keep are moved to the front and the
    // rest is cut off at the end. An entry that is skipped without being kept has left the pool
    // for good.
    for (auto [p, penalty] : from) {
        auto &list = m_pools[static_cast<std::size_t>(p)];
        std::size_t keep = 0;
        for (std::size_t i = 0; i < list.size(); ++i) {
            int index = list[i];
            // Most of a pool is resting: passed over without touching the horse itself.
            if (m_readyOf[static_cast<std::size_t>(index)] > day + slack) {
                list[keep++] = index;
                continue;
            }
            Horse &h = horses[static_cast<std::size_t>(index)];
            // This drops retired horses and old entries. settle only adds a horse to its new pool,
            // so the entry in the old one stays until it is met here.
            if (h.status == 2 || pool(h) != p)
                continue;
            int age = ageOf(h, day);
            // Three-year-olds that have not won when the maidens end leave, a few for jumping.
            if (!h.jump && h.wins == 0 && age >= 3 && day > MaidenSeasonEnd(h.birthYear + 3)) {
                // The stream belongs to the horse, so its fate does not depend on which race
                // happens to meet it first.
                Rng fate = Rng::For(m_options.seed, "fate", static_cast<std::uint64_t>(index));
                if (h.runs > 0 && fate.chance(0.04)) {
                    h.jump = true;
                    h.nextReady = day + 60 + fate.below(120);
                    m_readyOf[static_cast<std::size_t>(index)] = h.nextReady;
                    // Safe for the list being walked, because only horses that do not jump get
                    // here and they are never in pool 6.
                    m_pools[6].push_back(index);
                } else {
                    h.status = 2;
                    h.retiredDay = day;
                }
                continue;
            }
            // Too old, or left waiting for a race for half a year: off to a farm or a local track.
            if (age >= 10 || (h.runs > 0 && h.nextReady < day - 180) ||
                (h.runs == 0 && h.debutReady < day - 300)) {
                h.status = 2;
                h.retiredDay = day;
                continue;
            }
            // From here on the horse keeps its place in the pool, even if age or sex rules it out
            // of this particular race.
            list[keep++] = index;
            // Trainers aim their better horses at the big races a little before they are due,
            // and fill the day's last gaps with whoever is nearly ready.
            if (h.nextReady > day + slack)
                continue;
            bool ageOk = race.raceType == 11   ? age == 2
                       : race.raceType == 12   ? age == 3
                       : race.raceType == 13 || race.raceType == 18 ? age >= 3
                                                                    : age >= 4;
            if (!ageOk || (fillies && h.sex != 2))
                continue;
            // The score says how well the race suits the horse, not how likely it is to win.
            // Ability counts little here, so ordinary races do not always get the strongest horses
            // first, and the penalty puts those running above their class behind.
            double s = rng.uniform() * 0.9 + penalty + h.ability * 0.2;
            // Stables enter where the jockey of the horse's last run rides today.
            if (!h.runners.empty()) {
                const int last = runners[static_cast<std::size_t>(h.runners.back())].jockey;
                if (last >= 0 && jockeyHere[static_cast<std::size_t>(last)])
                    s += 1.2;
            }
            if (race.surface == Surface::Turf)
                s += 0.7 * h.turf;
            else if (race.surface == Surface::Dirt)
                s -= 0.7 * h.turf;
            else
                s += 0.3 * h.jumping;
            if (!race.jump)
                s -= std::abs(race.distance - h.distance) / 500.0;
            if ((trainers[static_cast<std::size_t>(h.trainer)].affiliation == 1) == course.east)
                s += 0.5;
            // Waiting makes a horse more eager: 90 days past its ready day add 1.0, and from 120
            // days on the gain stays at 1.33. A horse called early loses a little, 0.1 for nine
            // days.
            s += std::min(day - h.nextReady, 120) / 90.0;
            // In open races ability does decide, so that the best horses get into the big fields.
            if (race.classLevel == kOpen)
                s += h.ability * 1.2 + h.gradedWins * 0.3;
            candidates.push_back({s, index});
        }
        list.resize(keep);
    }
    if (candidates.size() < static_cast<std::size_t>(std::max(minimum, 2)))
        return;
    int n = std::min<int>(target, static_cast<int>(candidates.size()));
    // Only the first n need sorting. Ties go to the lower index, which keeps the choice
    // independent of how the sort treats equal scores.
    std::partial_sort(candidates.begin(), candidates.begin() + n, candidates.end(), [](const Candidate &a, const Candidate &b) {
        return a.score != b.score ? a.score > b.score : a.horse < b.horse;
    });

    // The draw: horse numbers by lot, brackets filled from the outside.
    std::vector<int> field;
    for (int i = 0; i < n; ++i)
        field.push_back(candidates[static_cast<std::size_t>(i)].horse);
    // Candidates arrive best first, so without this shuffle the low horse numbers would always
    // belong to the favourites of the scoring.
    for (int i = n - 1; i > 0; --i)
        std::swap(field[static_cast<std::size_t>(i)], field[static_cast<std::size_t>(rng.below(i + 1))]);

    // The runners of a race lie in one unbroken stretch from here, and later steps reach them as
    // firstRunner + i. Nothing else may be added to `runners` until the loop below is done.
    race.firstRunner = static_cast<int>(runners.size());
    race.runnerCount = n;
    race.registered = n;
    int base = n / 8, extra = n % 8;
    for (int i = 0; i < n; ++i) {
        Runner r;
        r.horse = field[static_cast<std::size_t>(i)];
        const Horse &h = horses[static_cast<std::size_t>(r.horse)];
        r.number = i + 1;
        if (n <= 8) {
            r.bracket = i + 1;
        } else {
            // Brackets 1 .. 8-extra hold `base` horses, the last `extra` one more.
            int small = (8 - extra) * base;
            // With 13 runners, base is 1 and extra 5: horses 1 to 3 have brackets 1 to 3 to
            // themselves, and 4 and 5 share bracket 4, up to 12 and 13 in bracket 8.
            r.bracket = i < small ? i / base + 1 : 8 - extra + (i - small) / (base + 1) + 1;
        }
        r.trainer = h.trainer;
        r.owner = h.owner;
        r.age = ageOf(h, day);
        r.sexCode = h.sex == 2 ? 2 : (h.geldedDay && h.geldedDay <= day ? 3 : 1);
        r.blinkers = h.blinkers;
        r.firstRun = h.runs == 0;
        // From here `e` gathers the strength expected today. price builds the odds on it and
        // runRace the result, so whatever is added must come before both.
        double e = h.ability + AgeCurve(r.age, month);
        if (race.surface == Surface::Turf)
            e += 0.5 * h.turf;
        else if (race.surface == Surface::Dirt)
            e -= 0.5 * h.turf;
        else
            e += h.jumping;
        // The loss grows with the square of the gap: 300 m off the best distance costs 0.15 and
        // 600 m costs 0.6. Jumpers are spared, as their races are far beyond the distances bred
        // for.
        double dd = (race.distance - h.distance) / 600.0;
        if (!race.jump)
            e -= dd * dd * 0.6;
        int going = race.surface == Surface::Dirt ? race.dirtGoing : race.turfGoing;
        if (going >= 3)
            e += h.heavy;
        if (h.sex == 2)
            e -= 0.25;
        r.expected = e;
        runners.push_back(r);
    }

    // Riders: the better horses get the better jockeys, stables prefer their own, and a horse
    // mostly keeps the jockey of its last run when he rides here today. Over fences only the
    // jockeys with the jump licence ride. A jockey far ahead in the year's table gets fewer of
    // the best mounts, which keeps the leader's wins where JRA's leaders end their years.
    const int year = DateNumber(day) / 10000;
    // The yearly table is cleared by the first race of a new year, which works because days are
    // run in order.
    if (year != m_winsYear) {
        m_winsYear = year;
        std::fill(m_jockeyYearWins.begin(), m_jockeyYearWins.end(), 0);
    }
    const auto licensed = [&](std::size_t j) { return !race.jump || RidesJumps(j); };
    std::vector<int> order(static_cast<std::size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    // Riders are handed out in this order, so the strongest horse has the first choice of those
    // still free.
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        return runners[static_cast<std::size_t>(race.firstRunner + a)].expected >
               runners[static_cast<std::size_t>(race.firstRunner + b)].expected;
    });
    std::vector<bool> used(jockeys.size(), false);
    for (int k : order) {
        Runner &r = runners[static_cast<std::size_t>(race.firstRunner + k)];
        const Horse &h = horses[static_cast<std::size_t>(r.horse)];
        const int lastJockey = h.runners.empty() ? -1 : runners[static_cast<std::size_t>(h.runners.back())].jockey;
        // Drawn for every runner, even one without an earlier jockey, and used twice: to fetch him
        // from another course and to favour him below.
        const bool keepsJockey = rng.chance(0.78);
        // The stable books the jockey of the last run again: one who has no ride yet today
        // comes over from the course he was going to.
        if (keepsJockey && lastJockey >= 0 && rides[static_cast<std::size_t>(lastJockey)] == 0
            && licensed(static_cast<std::size_t>(lastJockey))
            && std::find(here.begin(), here.end(), lastJockey) == here.end()) {
            for (std::vector<int> &other : jockeysByCourse) {
                const auto at = std::find(other.begin(), other.end(), lastJockey);
                if (&other == &here || at == other.end())
                    continue;
                // Moving him keeps each jockey in the list of one course only. Leaving the loop at
                // once also matters, since the iterator is no longer valid after the erase.
                other.erase(at);
                here.push_back(lastJockey);
                m_jockeyCourse[static_cast<std::size_t>(lastJockey)] = race.course;
                break;
            }
        }
        int best = -1;
        double bestScore = -1e9;
        for (int j : here) {
            const auto jj = static_cast<std::size_t>(j);
            // One ride per race and twelve a day are the limits in this first search.
            if (used[jj] || rides[jj] >= 12 || !licensed(jj))
                continue;
            const Person &p = jockeys[jj];
            // Chance is large enough for a lesser jockey to get a good mount now and then. His own
            // stable adds 1.2, while the 4.0 for a kept jockey beats nearly everything else.
            double s = p.skill * 0.42 + rng.normal() * 0.8 - rides[jj] * 0.05;
            if (race.jump)
                s += 1.0;
            if (p.trainer == r.trainer)
                s += 1.2;
            if (j == lastJockey && keepsJockey)
                s += 4.0;
            // Nothing changes up to 140 wins in the year; with 160 a jockey loses 1.0, nearly what
            // his own stable is worth.
            s -= std::max(0, m_jockeyYearWins[jj] - 140) * 0.05;
            if (s > bestScore)
                bestScore = s, best = j;
        }
        if (best < 0)
            for (int j : here)
                if (!used[static_cast<std::size_t>(j)] && licensed(static_cast<std::size_t>(j))) {
                    best = j;
                    break;
                }
        if (best < 0) {
            // More runners than riders at the course: borrow from the whole roster.
            for (std::size_t j = 0; j < jockeys.size(); ++j)
                if (!used[j] && licensed(j) && jockeys[j].licenceDay <= day && (!jockeys[j].endDay || jockeys[j].endDay >= day)) {
                    best = static_cast<int>(j);
                    break;
                }
        }
        used[static_cast<std::size_t>(best)] = true;
        ++rides[static_cast<std::size_t>(best)];
        r.jockey = best;
        const Person &p = jockeys[static_cast<std::size_t>(best)];
        // The allowance is fixed at booking, from the wins he has up to this race. Wins later the
        // same day do not change it.
        r.apprentice = ApprenticeCode(p, m_jockeyWins[static_cast<std::size_t>(best)], day);
        r.expected += p.skill * 0.15;
    }

    // Weights carried.
    double mean = 0;
    for (int i = 0; i < n; ++i)
        mean += runners[static_cast<std::size_t>(race.firstRunner + i)].expected / n;
    for (int i = 0; i < n; ++i) {
        Runner &r = runners[static_cast<std::size_t>(race.firstRunner + i)];
        const Horse &h = horses[static_cast<std::size_t>(r.horse)];
        int w = BaseWeight(race, r.age, h.sex == 2, month);
        // Rule 2 adds 1 kg per graded win up to three, and 1 kg more from six wins. In a handicap
        // the base drops by 3 kg and moves in half kilograms with the distance from the field's
        // average: a base of 580 and a horse 0.5 above average give 570. The limits are 48 and 60
        // kg.
        if (race.weightRule == 2)
            w += std::min(h.gradedWins, 3) * 10 + (h.wins >= 6 ? 10 : 0);
        else if (race.weightRule == 1)
            w = std::clamp(w - 30 + static_cast<int>(std::lround((r.expected - mean) * 40)) / 5 * 5, 480, 600);
        if (!race.special && r.apprentice > 0)
            w -= r.apprentice * 10;
        r.weight = w;
        // Each kilogram away from the horse's base weight is worth 0.12, so a 3 kg allowance gains
        // 0.36. The average was taken before this loop, so the handicap of one horse does not
        // depend on its place in the field.
        r.expected -= (w - BaseWeight(race, r.age, h.sex == 2, month)) / 10.0 * 0.12;
    }
}

// Sets odds, order of favour and sales from the runners' expected strength. Its stream is keyed by
// day, course and race number, which fit side by side: 10 times 20 plus 12 stays under 1000.
void World::price(Race &race)
{
    // The market's view: each horse's strength as the public reads it, a little off, then the
    // chance that it comes out best once the race's own luck is added.
    Rng rng = Rng::For(m_options.seed, "market",
                       static_cast<std::uint64_t>(race.day) * 1000 + static_cast<std::uint64_t>(race.course) * 20 +
                           static_cast<std::uint64_t>(race.raceNo));
    const int n = race.runnerCount;
    std::vector<double> seen(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        seen[static_cast<std::size_t>(i)] = runners[static_cast<std::size_t>(race.firstRunner + i)].expected + rng.normal() * 0.08;
    const int sims = 400;
    // The same luck as in runRace, including the wider spread over fences. If the two differed,
    // favourites would win more or less often than their odds say.
    const double sigma = kRaceLuck * (race.jump ? 1.2 : 1.0);
    std::vector<int> wins(static_cast<std::size_t>(n), 0);
    for (int s = 0; s < sims; ++s) {
        int best = 0;
        double bestPerf = -1e9;
        for (int i = 0; i < n; ++i) {
            double perf = seen[static_cast<std::size_t>(i)] + rng.normal() * sigma;
            if (perf > bestPerf)
                bestPerf = perf, best = i;
        }
        ++wins[static_cast<std::size_t>(best)];
    }
    std::vector<int> order(static_cast<std::size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    // The few simulated wins of an outsider are smoothed by how the public rates it, so that
    // the outsiders' odds still differ.
    std::vector<double> prior(static_cast<std::size_t>(n));
    double priorSum = 0;
    for (int i = 0; i < n; ++i)
        priorSum += prior[static_cast<std::size_t>(i)] = FixedExp(seen[static_cast<std::size_t>(i)] * 1.6);
    const double weight = 6.0;
    // Some money goes on every horse (hunches, names, each-way backers of the outsiders), so even
    // the rank outsider of a full field pays a few hundred times the stake, seldom the limit.
    const double hunch = 0.05;
    for (int i = 0; i < n; ++i) {
        Runner &r = runners[static_cast<std::size_t>(race.firstRunner + i)];
        // An outsider in a field of 16 without a simulated win and with 5 per cent of the prior
        // gets 0.3 / 406, about 0.0007. The hunch money adds some 0.003, and the odds come to
        // about 209 times the stake.
        double model = (wins[static_cast<std::size_t>(i)] + weight * prior[static_cast<std::size_t>(i)] / priorSum) / (sims + weight);
        r.marketP = (1 - hunch) * model + hunch * (0.2 + 1.6 * rng.uniform()) / n;
        // Odds are in tenths, and 80 per cent of the stakes are paid back: a chance of 0.25 gives
        // 32, or 3.2 times. The limits are 1.0 and 999.9.
        r.winOdds = std::clamp(static_cast<int>(0.8 / r.marketP * 10), 10, 9999);
    }
    // Equal odds go to the lower horse number, so no place in the order of favour is given twice.
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        const Runner &x = runners[static_cast<std::size_t>(race.firstRunner + a)];
        const Runner &y = runners[static_cast<std::size_t>(race.firstRunner + b)];
        return x.winOdds != y.winOdds ? x.winOdds < y.winOdds : a < b;
    });
    for (int k = 0; k < n; ++k)
        runners[static_cast<std::size_t>(race.firstRunner + order[static_cast<std::size_t>(k)])].popularity = k + 1;

    // Sales on all kinds of tickets, in yen.
    static const double byClass[6] = {1.3e8, 1.5e8, 2.0e8, 2.6e8, 3.4e8, 5.0e8};
    // The table follows the order of the class levels from newcomers to open. A graded race
    // replaces the figure.
    double sales = byClass[race.classLevel];
    switch (race.grade) {
    case 'A': sales = 1.2e10; break;
    case 'B': sales = 1.6e9; break;
    case 'C': sales = 1.1e9; break;
    case 'F': sales = 1.5e9; break;
    case 'G': case 'H': sales = 4.0e8; break;
    default: break;
    }
    // Sales vary by a fifth either way, and Sundays sell a fifth more.
    race.sales = sales * (0.8 + 0.4 * rng.uniform()) * (race.weekdayCode == 2 ? 1.2 : 1.0);
}

namespace {

// Margin code for a gap in lengths to the horse in front.
const char *MarginCode(double lengths)
{
    struct Step {
        double below;
        const char *code;
    };
    // The limits rise and the first one above the gap decides: half a length gives " 12", while
    // exactly 0.62 already gives " 34". All codes are three characters wide, padded with spaces.
    // From 10.5 lengths on the last code applies.
    static const Step steps[] = {{0.06, "H  "}, {0.14, "A  "}, {0.3, "K  "}, {0.62, " 12"},
                                 {0.88, " 34"}, {1.12, "1  "}, {1.37, "114"}, {1.62, "112"},
                                 {1.87, "134"}, {2.25, "2  "}, {2.75, "212"}, {3.25, "3  "},
                                 {3.75, "312"}, {4.5, "4  "}, {5.5, "5  "}, {6.5, "6  "},
                                 {7.5, "7  "}, {8.5, "8  "}, {9.5, "9  "}, {10.5, "Z  "}};
    for (const auto &s : steps)
        if (lengths < s.below)
            return s.code;
    return "T  ";
}

// Lap times in tenths that add up to the total: the first lap holds the odd metres.
std::vector<int> MakeLaps(int distance, int total, Surface surface, Rng &rng)
{
    // A race of 1700 m has 9 laps, of which the first covers 100 m and the others 200 m.
    int n = (distance + 199) / 200;
    int firstLen = distance - 200 * (n - 1);
    std::vector<double> raw(static_cast<std::size_t>(n));
    double pace = rng.normal() * 0.35;   // positive: a fast early pace
    double finish = surface == Surface::Turf ? -0.3 : 0.2;
    for (int i = 0; i < n; ++i) {
        double x = n > 1 ? static_cast<double>(i) / (n - 1) : 0;
        // A positive pace makes the early laps faster and the late ones slower by the same amount,
        // with the middle of the race unchanged.
        double lap = 12.0 - pace * (1 - 2 * x) * 0.6;
        if (i >= n - 3)
            lap += finish + (i == n - 1 ? 0.4 : 0);
        if (i == 1 || i == 2)
            lap -= 0.5;   // the early dash for position
        raw[static_cast<std::size_t>(i)] = lap + rng.normal() * 0.12;
    }
    // The first lap is set by its length and half a second for the start: 100 m take 6.6 seconds.
    // It is left out of the scaling below, so the other laps absorb the whole difference from the
    // winner's time.
    raw[0] = (firstLen / 200.0) * 12.2 + 0.5;
    double rest = 0;
    for (int i = 1; i < n; ++i)
        rest += raw[static_cast<std::size_t>(i)];
    std::vector<int> laps(static_cast<std::size_t>(n));
    laps[0] = static_cast<int>(std::lround(raw[0] * 10));
    int target = total - laps[0];
    double scale = n > 1 ? target / (rest * 10) : 0;
    int sum = 0;
    for (int i = 1; i < n; ++i) {
        laps[static_cast<std::size_t>(i)] = static_cast<int>(std::lround(raw[static_cast<std::size_t>(i)] * 10 * scale));
        sum += laps[static_cast<std::size_t>(i)];
    }
    if (n == 1) {
        laps[0] = total;
        return laps;
    }
    // Put the rounding left over on the middle laps, one tenth at a time.
    for (int k = 0; sum != target; ++k) {
        // The first lap is never touched. Each step brings the sum one tenth nearer, so the loop
        // ends after as many steps as tenths are missing or left over.
        int i = 1 + (k % (n - 1));
        int step = sum < target ? 1 : -1;
        laps[static_cast<std::size_t>(i)] += step;
        sum += step;
    }
    return laps;
}

std::string CornerText(const std::vector<std::pair<int, double>> &order, bool groups)
{
    // order: horse numbers with their gap in seconds to the horse in front.
    std::string text;
    std::size_t i = 0;
    while (i < order.size()) {
        std::size_t j = i + 1;
        while (groups && j < order.size() && order[j].second < 0.08)
            ++j;
        if (i > 0) {
            double gap = order[i].second;
            text += gap >= 1.5 ? "=" : gap >= 0.5 ? "-" : ",";
        }
        if (j - i > 1) {
            text += "(";
            for (std::size_t k = i; k < j; ++k)
                text += (k > i ? "," : "") + std::to_string(order[k].first);
            text += ")";
        } else {
            text += std::to_string(order[i].first);
        }
        i = j;
    }
    return text;
}

} // namespace

// Decides who starts and finishes, then derives places, times, laps, corner positions, prizes and
// body weights. The order matters: prizes need the places and ties, and the closing times need the
// laps as well as the gaps at the last corner. Horses are only read here; settle carries the
// result over to them.
void World::runRace(Race &race, Rng &rng)
{
    const int n = race.runnerCount;
    // This pointer holds only as long as `runners` does not grow, so no runner may be added in
    // this function.
    Runner *rs = &runners[static_cast<std::size_t>(race.firstRunner)];
    const double sigma = kRaceLuck * (race.jump ? 1.2 : 1.0);
    std::vector<int> finishers;
    std::vector<int> failed;
    for (int i = 0; i < n; ++i) {
        Runner &r = rs[i];
        double u = rng.uniform();
        // One draw splits into 0.5 per cent for code 1 and 0.15 per cent for code 2, neither of
        // which starts. Code 4 below is a horse that starts but does not finish, far more common
        // over fences.
        if (u < 0.005) {
            r.abnormal = 1;
            continue;
        }
        if (u < 0.0065) {
            r.abnormal = 2;
            continue;
        }
        r.perf = r.expected + rng.normal() * sigma + (horses[static_cast<std::size_t>(r.horse)].style == 1 ? 0.05 : 0);
        if (rng.chance(race.jump ? 0.05 : 0.0015)) {
            r.abnormal = 4;
            failed.push_back(i);
            continue;
        }
        finishers.push_back(i);
    }
    if (finishers.empty()) {
        // A race needs a winner: the best of those who fell is taken as having finished.
        if (failed.empty()) {
            rs[0].abnormal = 0;
            rs[0].perf = rs[0].expected;
            finishers.push_back(0);
        } else {
            rs[failed.back()].abnormal = 0;
            finishers.push_back(failed.back());
            failed.pop_back();
        }
    }
    std::sort(finishers.begin(), finishers.end(), [&](int a, int b) {
        return rs[a].perf != rs[b].perf ? rs[a].perf > rs[b].perf : a < b;
    });
    const int f = static_cast<int>(finishers.size());
    race.registered = n;
    race.starters = 0;
    for (int i = 0; i < n; ++i)
        if (rs[i].abnormal != 1 && rs[i].abnormal != 2)
            ++race.starters;
    race.finishers = f;

    // Places, with now and then a dead heat among the first five.
    std::vector<int> place(static_cast<std::size_t>(f));
    for (int k = 0; k < f; ++k)
        place[static_cast<std::size_t>(k)] = k + 1;
    int tieAt = -1;
    // The limit keeps tieAt + 1 within the finishers: with three of them tieAt is 0 or 1.
    if (f >= 3 && rng.chance(0.012))
        tieAt = rng.below(std::min(5, f - 1));

    // Times: the winner's from the course's standard, the others behind by how much less they showed.
    int level = race.gradedIndex >= 0 ? 5 : race.classLevel == kNewcomer ? 0 : race.classLevel - 1;
    int going = race.surface == Surface::Dirt ? race.dirtGoing : race.turfGoing;
    double scale = race.distance / 1600.0 * (race.jump ? 1.4 : 1.0);
    double mean = 0;
    for (int k : finishers)
        mean += rs[k].expected / f;
    const Runner &w = rs[finishers[0]];
    // A winner who shows 1.2 more than the field's expected average runs the standard time for the
    // going. A better showing makes the race faster, and longer races stretch both effects.
    double winnerSec = StandardTime(race.course, race.surface, race.distance, level) *
                           GoingFactor(race.surface, going) +
                       rng.normal() * 0.3 * scale - (w.perf - mean - 1.2) * 0.22 * scale;
    std::vector<double> secs(static_cast<std::size_t>(f));
    // Showing 1.0 less than the winner costs half a second over 1600 m and a full second over 3200
    // m on the flat.
    for (int k = 0; k < f; ++k)
        secs[static_cast<std::size_t>(k)] = winnerSec + (w.perf - rs[finishers[static_cast<std::size_t>(k)]].perf) * 0.5 * scale;
    // The second horse of the pair takes the time and place of the first, and the horses behind
    // keep theirs: after two firsts comes a third.
    if (tieAt >= 0) {
        secs[static_cast<std::size_t>(tieAt + 1)] = secs[static_cast<std::size_t>(tieAt)];
        place[static_cast<std::size_t>(tieAt + 1)] = place[static_cast<std::size_t>(tieAt)];
    }
    const double secondsPerLength = 0.165 * (race.surface == Surface::Dirt ? 1.05 : 1.0);
    for (int k = 0; k < f; ++k) {
        Runner &r = rs[finishers[static_cast<std::size_t>(k)]];
        r.seconds = secs[static_cast<std::size_t>(k)];
        // Times are cut to tenths, while margins use the exact seconds, so two horses with the
        // same printed time can still have a margin between them.
        r.time = static_cast<int>(r.seconds * 10);
        r.finalPlace = place[static_cast<std::size_t>(k)];
        r.tieCount = 1;
        if (k > 0) {
            if (tieAt >= 0 && k == tieAt + 1)
                r.margin = "D  ";
            else
                r.margin = MarginCode((secs[static_cast<std::size_t>(k)] - secs[static_cast<std::size_t>(k - 1)]) / secondsPerLength);
        } else {
            r.margin = "   ";
        }
    }
    if (tieAt >= 0) {
        rs[finishers[static_cast<std::size_t>(tieAt)]].tieCount = 2;
        rs[finishers[static_cast<std::size_t>(tieAt + 1)]].tieCount = 2;
    }
    const Runner &winner = rs[finishers[0]];
    for (int k = 0; k < f; ++k) {
        Runner &r = rs[finishers[static_cast<std::size_t>(k)]];
        // The winner's difference is measured against the second and is zero or negative; the
        // others' against the winner, zero or positive.
        if (k == 0)
            r.timeDiff = f > 1 ? winner.time - rs[finishers[1]].time : 0;
        else
            r.timeDiff = r.time - winner.time;
    }

    // Laps of the leader, the race's furlong splits.
    if (!race.jump) {
        race.laps = MakeLaps(race.distance, winner.time, race.surface, rng);
        int m = static_cast<int>(race.laps.size());
        auto sumLast = [&](int k) {
            int s = 0;
            for (int i = std::max(0, m - k); i < m; ++i)
                s += race.laps[static_cast<std::size_t>(i)];
            return s;
        };
        auto sumFirst = [&](int metres) {
            // The first metres from the start; a lap that crosses the mark counts in part.
            int firstLen = race.distance - 200 * (m - 1);
            double s = 0, covered = 0;
            for (int i = 0; i < m && covered < metres; ++i) {
                double len = i == 0 ? firstLen : 200;
                // Over 1700 m the first lap has 100 m, so the first 600 m are that lap, two full
                // ones and half of the fourth.
                double part = std::min(len, metres - covered);
                s += race.laps[static_cast<std::size_t>(i)] * part / len;
                covered += part;
            }
            return static_cast<int>(std::lround(s));
        };
        race.last3 = sumLast(3);
        race.last4 = sumLast(4);
        race.front3 = sumFirst(600);
        race.front4 = sumFirst(800);
    } else {
        // Jump races have no laps. Their closing times are estimated from the average speed, taken
        // as slightly faster at the end.
        race.last3 = static_cast<int>(winner.time * 600.0 / race.distance * 0.98);
        race.last4 = static_cast<int>(winner.time * 800.0 / race.distance * 0.98);
        race.jumpMile = static_cast<int>(winner.time * 1600.0 / race.distance);
    }

    // Positions at the corners: the early place by running style, drifting to the finish order.
    std::vector<double> early(static_cast<std::size_t>(n), 0), finalRank(static_cast<std::size_t>(n), 0);
    // Finishing order is scaled from 1 for the winner to 4 for the last, the same range as the
    // running styles, so the two can be mixed. Horses that fell get 4.5 and drift to the rear.
    std::vector<int> running;
    for (int k = 0; k < f; ++k)
        finalRank[static_cast<std::size_t>(finishers[static_cast<std::size_t>(k)])] = 1 + 3.0 * k / std::max(1, f - 1);
    for (std::size_t k = 0; k < failed.size(); ++k)
        finalRank[static_cast<std::size_t>(failed[k])] = 4.5;
    for (int i = 0; i < n; ++i)
        if (rs[i].abnormal == 0 || rs[i].abnormal == 4) {
            running.push_back(i);
            early[static_cast<std::size_t>(i)] = horses[static_cast<std::size_t>(rs[i].horse)].style + rng.normal() * 0.7;
        }
    static const double drift[4] = {0.15, 0.25, 0.4, 0.6};
    std::vector<double> gap4(static_cast<std::size_t>(n), 0);
    int listed = 0;
    for (int c = 0; c < 4; ++c) {
        // Four corners count on a full circuit and only the third and fourth on a course with two.
        // Jump races record those last two as well.
        bool passes = race.corners == 4 || (race.corners == 2 && c >= 2) || (race.jump && c >= 2);
        std::vector<std::pair<double, int>> at;
        // At the first corner 85 per cent of the position comes from the early place; at the
        // fourth, 60 per cent comes from the finish.
        for (int i : running)
            at.push_back({early[static_cast<std::size_t>(i)] * (1 - drift[c]) + finalRank[static_cast<std::size_t>(i)] * drift[c], i});
        std::sort(at.begin(), at.end());
        std::vector<std::pair<int, double>> order;
        double cumulative = 0;
        for (std::size_t k = 0; k < at.size(); ++k) {
            double gap = k == 0 ? 0 : std::clamp((at[k].first - at[k - 1].first) * 0.8 + rng.uniform() * 0.15, 0.0, 2.0);
            cumulative += gap;
            Runner &r = rs[at[k].second];
            if (passes)
                r.corner[c] = static_cast<int>(k) + 1;
            // The distance behind the leader is noted even where the fourth corner is not passed,
            // because the closing times below use it in every race.
            if (c == 3)
                gap4[static_cast<std::size_t>(at[k].second)] = cumulative;
            order.push_back({r.number, gap});
        }
        if (passes && listed < 4) {
            std::string text = CornerText(order, true);
            // The text may have 70 bytes. Brackets take extra room, so it is written again without
            // groups before anything is cut.
            if (text.size() > 70)
                text = CornerText(order, false);
            race.cornerText[listed] = text.substr(0, 70);
            race.cornerNo[listed] = c + 1;
            ++listed;
        }
    }
    for (int i : running) {
        Runner &r = rs[i];
        int pos = r.corner[3] ? r.corner[3] : r.corner[2];
        int m = static_cast<int>(running.size());
        // With 15 starters the leader gets 1, positions 2 to 5 get 2, 6 to 10 get 3 and the rest
        // 4.
        r.style = pos == 1 ? 1 : pos * 3 <= m ? 2 : pos * 3 <= 2 * m ? 3 : 4;
        if (r.abnormal == 4)
            continue;
        int behind = r.time - winner.time;
        // A horse 2.0 seconds back at the last corner and 0.5 behind at the finish ran the closing
        // part 1.5 seconds faster than the leader's split. The limits keep it from 2.5 seconds
        // faster to 4.5 slower.
        r.lastThree = std::clamp(race.last3 + behind - static_cast<int>(std::lround(gap4[static_cast<std::size_t>(i)] * 10)),
                                 race.last3 - 25, race.last3 + 45);
        r.lastFour = r.lastThree + (race.last4 - race.last3) + rng.range(-2, 3);
    }

    // Prize money by place; a dead heat shares the prizes of the places it covers.
    for (int k = 0; k < f; ++k) {
        Runner &r = rs[finishers[static_cast<std::size_t>(k)]];
        int p = r.finalPlace;
        if (p > 5)
            continue;
        // Two horses tied for second share prizes two and three: with 40 and 25 per cent of the
        // first prize each gets 32.5. Added money exists for three places only, so later ones
        // count as zero.
        int from = p - 1, to = std::min(p - 1 + r.tieCount - 1, 4);
        long sum = 0, addSum = 0;
        for (int q = from; q <= to; ++q) {
            sum += race.prize[q];
            addSum += q < 3 ? race.added[q] : 0;
        }
        r.prize = static_cast<int>(sum / (to - from + 1));
        r.addedPrize = static_cast<int>(addSum / (to - from + 1));
    }

    // Body weights: the first run near the horse's own, then small changes.
    for (int i = 0; i < n; ++i) {
        Runner &r = rs[i];
        Horse &h = horses[static_cast<std::size_t>(r.horse)];
        if (r.abnormal == 1)
            continue;
        int growth = r.age == 2 ? -12 : r.age == 3 ? -4 : 4;
        int aim = h.baseWeight + growth;
        // Weights move in steps of 2 kg and drift a tenth of the way towards the horse's own
        // weight for its age. A last weight of 0 marks a horse that has not run; it starts near
        // that weight and shows no change.
        int weight = h.lastWeight ? h.lastWeight + 2 * static_cast<int>(std::lround(rng.normal() * 2.2 + (aim - h.lastWeight) * 0.1))
                                  : aim + 2 * static_cast<int>(std::lround(rng.normal() * 3));
        r.bodyWeight = std::clamp(weight, 360, 600);
        r.weightChange = h.lastWeight ? r.bodyWeight - h.lastWeight : 0;
    }
}

// Carries a finished race over to the horses and jockeys. It must run before the next race is
// filled, as pools, ready days and allowances all depend on it. Its stream is its own, so the
// draws here do not shift those of the races.
void World::settle(Race &race)
{
    Rng rng = Rng::For(m_options.seed, "settle",
                       static_cast<std::uint64_t>(race.day) * 1000 + static_cast<std::uint64_t>(race.course) * 20 +
                           static_cast<std::uint64_t>(race.raceNo));
    for (int i = 0; i < race.runnerCount; ++i) {
        int index = race.firstRunner + i;
        Runner &r = runners[static_cast<std::size_t>(index)];
        Horse &h = horses[static_cast<std::size_t>(r.horse)];
        // A horse that did not start has no run added to its career and is free again after 14 to
        // 34 days.
        if (r.abnormal == 1 || r.abnormal == 2) {
            h.nextReady = race.day + 14 + rng.below(21);
            continue;
        }
        // The pool has to be read before the run is counted, as the first run or a win already
        // changes it.
        int before = pool(h);
        h.runners.push_back(index);
        ++h.runs;
        h.status = 1;
        h.lastRunDay = race.day;
        h.lastWeight = r.bodyWeight;
        bool won = r.finalPlace == 1;
        if (won) {
            if (race.jump)
                ++h.jumpWins;
            else
                ++h.wins;
            if (race.gradedIndex >= 0)
                ++h.gradedWins;
        }
        Person &j = jockeys[static_cast<std::size_t>(r.jockey)];
        int t = race.jump ? 1 : 0;
        // Flat and jump firsts are kept apart, and a value below 0 means there has been none. The
        // index points to the runner, from which the race can be found by its stretch.
        if (j.firstRide[t] < 0)
            j.firstRide[t] = index;
        if (won) {
            ++m_jockeyWins[static_cast<std::size_t>(r.jockey)];
            ++m_jockeyYearWins[static_cast<std::size_t>(r.jockey)];
            if (j.firstWin[t] < 0)
                j.firstWin[t] = index;
        }
        // At least 20 days of rest, usually several weeks, and a winner gets one more.
        h.nextReady = race.day + 20 + static_cast<int>(std::abs(rng.normal()) * 30) + rng.below(14) + (won ? 7 : 0);
        // Now and then a stable runs a horse again the next weekend.
        if (!won && !race.jump && rng.chance(0.02))
            h.nextReady = race.day + 6;
        // Comes after the new ready day, because a setback adds to it and a move to jumping
        // replaces it.
        retireCheck(h, race, rng);
        // Only the new pool gets an entry; fillField removes the old one when it meets it. Wins
        // only grow and the jump flag is never cleared, so a horse cannot return to a pool it left
        // and be listed twice.
        if (h.status != 2 && pool(h) != before)
            m_pools[static_cast<std::size_t>(pool(h))].push_back(r.horse);
    }
}

// Decides after each run whether a horse retires, turns to jumping or has a setback. settle must
// have added the run already, since the last entry of h.runners is read as the present one.
void World::retireCheck(Horse &h, const Race &race, Rng &rng)
{
    static const double byAge[] = {0, 0, 0.004, 0.012, 0.035, 0.065, 0.11, 0.2, 0.35, 0.6};
    int age = ageOf(h, race.day);
    // Ages of nine and more share the last entry, 0.6 per run.
    double p = byAge[std::min(age, 9)];
    // The better horses go on racing longer.
    if (!h.jump && h.wins >= 3)
        p *= 0.5;
    if (!h.jump && h.wins == 0 && h.runs >= 8)
        p += 0.1;
    // Horses stuck in the lower classes leave for local racing.
    if (!h.jump && h.wins <= 2 && age >= 4 && race.classLevel <= kTwoWin) {
        // A five-year-old with one win that comes eighth in its class has 0.065 for its age and
        // 0.09 here, so about one chance in six of leaving. A place of 0, for a horse that did not
        // finish, counts as a poor run too.
        const Runner &r = runners[static_cast<std::size_t>(h.runners.back())];
        if (r.finalPlace == 0 || r.finalPlace > 5)
            p += age >= 5 ? 0.09 : 0.04;
    }
    if (h.jump && h.jumpWins == 0 && h.runs >= 14)
        p += 0.15;
    if (rng.chance(p)) {
        // Some low-class flat horses go on over fences instead.
        if (!h.jump && age >= 4 && h.wins <= 2 && rng.chance(0.07)) {
            // The status stays as it is, so settle sees the changed pool and enters the horse
            // among the jumpers.
            h.jump = true;
            h.nextReady = race.day + 60 + rng.below(90);
            return;
        }
        h.status = 2;
        h.retiredDay = race.day + 3 + rng.below(20);
        return;
    }
    if (rng.chance(0.03))
        h.nextReady += 90 + rng.below(210);   // a setback
}

} // namespace kv::samplefeed
