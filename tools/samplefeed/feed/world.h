#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "samplefeed/feed/calendar.h"
#include "samplefeed/feed/courses.h"
#include "samplefeed/feed/names.h"

// The synthetic racing world that the feed is written from: breeding horses, racehorses and
// their connections, and every race with its runners and results, simulated day by day.
namespace kv::samplefeed {

// Class of a flat race or of a horse: what the race's condition code says.
enum ClassLevel : int {
    kNewcomer = 0,
    kMaiden = 1,
    kOneWin = 2,
    kTwoWin = 3,
    kThreeWin = 4,
    kOpen = 5,
};

struct BreedingHorse {
    std::string number;     // breeding registration number, 10 digits
    HorseName name;
    int sex = 1;            // 1 stallion, 2 mare
    int birthYear = 0;
    int sire = -1;          // index of the sire, -1 for a founder
    int dam = -1;
    int coat = 3;
    std::string birthPlace;
    bool imported = false;
    int importYear = 0;
    std::string horseId;    // blank for horses without a JRA registration
    double quality = 0;     // what it passes on
    double turf = 0;        // -1 dirt .. +1 turf
    int distance = 1800;    // distance its offspring like
    double weight = 1;      // how many mares a stallion covers
};

struct Person {
    std::string code;       // 5 digits
    PersonName name;
    std::string shortName;  // at most 4 full-width characters
    int affiliation = 1;    // 1 east, 2 west
    int birthDay = 0;
    int licenceDay = 0;
    int endDay = 0;         // 0 while licensed
    double skill = 0;
    int trainer = -1;       // jockeys: their stable
    int firstRide[2] = {-1, -1};   // flat, jump: runner index, -1 none
    int firstWin[2] = {-1, -1};
};

struct Connection {
    std::string code;       // owner 6 digits, breeder 8 digits
    CompanyName name;
    std::string silks;      // owners
    std::string prefecture; // breeders
    double weight = 1;
};

struct Horse {
    std::string id;         // 10 digits, birth year first
    HorseName name;
    int sex = 1;            // 1 colt, 2 filly
    int geldedDay = 0;      // 0 never
    int coat = 3;
    int birthDay = 0;
    int birthYear = 0;
    int sire = -1, dam = -1;
    int breeder = -1, owner = -1, trainer = -1;
    int markCode = 0;
    std::string birthPlace;
    double ability = 0;
    double turf = 0;
    int distance = 1800;
    double heavy = 0;       // liking for soft going
    double jumping = 0;     // talent over fences
    int style = 2;          // 1 front runner .. 4 closer
    int baseWeight = 470;
    int debutReady = 0;
    int nextReady = 0;
    int status = 0;         // 0 unraced, 1 racing, 2 retired
    bool jump = false;
    int wins = 0;
    int jumpWins = 0;
    int runs = 0;
    int gradedWins = 0;
    int lastRunDay = 0;
    int lastWeight = 0;
    int registeredDay = 0;
    int retiredDay = 0;
    bool blinkers = false;
    std::vector<int> runners;   // indices of its runs
};

struct Runner {
    int horse = -1;
    int jockey = -1;
    int trainer = -1;
    int owner = -1;
    int number = 0;
    int bracket = 0;
    int age = 0;
    int sexCode = 1;
    int weight = 0;          // carried, 0.1 kg
    int apprentice = 0;      // the jockey's apprentice code on the day
    int bodyWeight = 0;      // kg, 0 unknown
    int weightChange = 0;
    bool firstRun = false;
    int abnormal = 0;        // 0, 1 scratched, 2 excluded at the start, 4 did not finish
    int finalPlace = 0;      // 0 when there is none
    int tieCount = 1;        // horses sharing the place
    double seconds = 0;      // finishing time
    int time = 0;            // tenths
    std::string margin;      // margin code, 3 characters
    int timeDiff = 9999;     // tenths behind the winner (winner: ahead of the second, negative)
    int corner[4] = {0, 0, 0, 0};
    int lastThree = 0;       // tenths
    int lastFour = 0;
    int winOdds = 0;         // tenths
    int popularity = 0;
    double marketP = 0;      // the market's win chance
    int prize = 0;           // 100 yen
    int addedPrize = 0;
    int style = 0;           // running style shown in the race
    bool blinkers = false;
    double expected = 0;     // strength before the race, for the market
    double perf = 0;         // what it showed in the race
};

struct Race {
    int day = 0;
    int course = 0, meeting = 0, dayNo = 0, raceNo = 0;
    int weekdayCode = 1;
    int meetingDay = 0;      // index into the world's meeting days
    int classLevel = kMaiden;
    bool jump = false;
    char grade = ' ';        // A B C G1-G3, D unlisted stakes, E special, F G H jump grades, L listed
    int gradedIndex = -1;    // into the graded table
    bool special = false;
    RaceTitle title;
    int edition = 0;
    int specialNumber = 0;
    int raceType = 13;       // 11 two-year-olds .. 19 jump four-year-olds and up
    std::string symbol = "000";
    int weightRule = 3;
    int condition = 0;       // condition code of every age group
    Surface surface = Surface::Turf;
    int track = 17;
    int distance = 1600;
    int corners = 4;
    std::string courseDivision = "  ";
    int postHour = 10, postMinute = 0;
    int weather = 1, turfGoing = 1, dirtGoing = 1;
    int registered = 0, starters = 0, finishers = 0;
    std::vector<int> laps;   // tenths, first lap first
    int front3 = 0, front4 = 0, last3 = 0, last4 = 0, jumpMile = 0;
    std::string cornerText[4];
    int cornerNo[4] = {0, 0, 0, 0};
    int prize[5] = {};       // 100 yen
    int added[3] = {};
    int firstRunner = 0;     // into the world's runners
    int runnerCount = 0;
    bool card = false;       // not run yet: the coming weekend
    bool written = false;    // inside the feed's period
    double sales = 0;        // yen sold on all kinds
    bool recordBroken = false;
};

// A graded race of the yearly programme.
struct GradedRace {
    RaceTitle title;
    char grade = 'C';
    int course = 0, week = 0, weekdayCode = 2;   // weekdayCode 0: the year's first racing day, 9 its last
    Surface surface = Surface::Turf;
    int distance = 2000;
    int raceType = 13;
    std::string symbol = "000";
    int weightRule = 2;
    int firstYear = 1980;
    int specialNumber = 0;
};

// Whether a graded race of the programme is run on a meeting day.
bool GradedOn(const GradedRace &g, const MeetingDay &md);

// A special registration: the horses nominated for a graded race of the next two weekends.
struct Registration {
    Race race;                    // the race as planned; runners only when its card is out
    std::vector<int> nominees;    // horse indices, in the order of the registration
};

struct WorldOptions {
    std::uint64_t seed = 1;
    int toDay = 0;           // last day of results
    int years = 3;
};

class World {
public:
    explicit World(WorldOptions options);
    void simulate();

    const WorldOptions &options() const { return m_options; }
    int firstDay() const { return m_firstDay; }          // first day of the feed
    int comingFirst() const { return m_comingFirst; }    // first day of the coming weekend
    int comingLast() const { return m_comingLast; }

    std::vector<BreedingHorse> breeding;
    std::vector<Horse> horses;
    std::vector<Person> jockeys;
    std::vector<Person> trainers;
    std::vector<Connection> owners;
    std::vector<Connection> breeders;
    std::vector<GradedRace> graded;
    std::vector<MeetingDay> meetingDays;   // every year simulated and the next, by date
    std::vector<Race> races;
    std::vector<Runner> runners;
    std::vector<Registration> registrations;

    // The apprentice code of a jockey with so many wins on a day: 3 ▲ 2 △ 1 ☆, 4 ★ for women.
    static int ApprenticeCode(const Person &jockey, int wins, int day);

    // About a third of the riders hold the jump licence as well as the flat one; only they ride
    // over fences.
    static bool RidesJumps(std::size_t jockey) { return jockey % 3 == 0; }

    // Age of a horse in a year, by birth year.
    int ageOf(const Horse &h, int day) const;

private:
    void makeBreeding();
    // A breeding horse of its own number and name (its draws from rng); its index in `breeding`.
    int addBreedingHorse(Rng &rng, int sex, int birthYear, int sire, int dam, double quality);
    // One of `from` born from minYear to maxYear, by covering weight or evenly.
    int pickBreedingHorse(Rng &rng, const std::vector<int> &from, int minYear, int maxYear, bool byWeight) const;
    void makeOldestAncestors();
    void makePeople();
    void makeCrop(int year);
    void makeGraded();
    void runDay(std::size_t first, std::size_t last);
    // forcedLevel: the class to run instead of the day's template (kNoForce: the template).
    static constexpr int kNoForce = -2;
    static constexpr int kFallback = -3;   // an ordinary race of the older horses, whatever the card says
    void planRace(Race &race, const MeetingDay &md, Rng &rng, int forcedLevel);
    // Enters no one when fewer than `minimum` horses are ready.
    // anyClass: horses of every class up to three wins may run (the day's last resort).
    // `jockeysByCourse` holds the jockeys riding at each of the day's meetings; a horse's jockey
    // of its last run who has not ridden yet today may come over to `meeting` for it.
    void fillField(Race &race, Rng &rng, std::vector<std::vector<int>> &jockeysByCourse, std::size_t meeting,
                   std::vector<int> &ridesToday, int minimum, bool anyClass = false);
    void price(Race &race);
    void runRace(Race &race, Rng &rng);
    void settle(Race &race);
    void retireCheck(Horse &h, const Race &race, Rng &rng);
    void makeRegistrations();
    int pool(const Horse &h) const;

    WorldOptions m_options;
    NameMaker m_names;
    int m_simStart = 0;
    int m_firstDay = 0;
    int m_comingFirst = 0;
    int m_comingLast = 0;
    int m_nextHorseSerial[3000] = {};
    std::vector<std::vector<int>> m_pools;   // by pool index: racing or waiting horses
    std::vector<int> m_readyOf;              // each horse's nextReady, kept apart for the pool scans
    std::vector<int> m_stallions, m_mares;   // the breeding horses that have foals
    int m_breedingSerial = 0;                // breeding horses numbered so far
    std::vector<double> m_ownerWeights, m_breederWeights;
    std::vector<int> m_yearOfDay;            // calendar year of each day from the simulation's start
    int yearOf(int day) const;
    std::vector<int> m_jockeyWins;           // career wins so far, for the apprentice allowance
    std::vector<int> m_jockeyYearWins;       // wins in the current calendar year
    int m_winsYear = 0;                      // the year m_jockeyYearWins counts
    std::vector<int> m_jockeyCourse;         // racecourse of each jockey's last racing day, 0 none
    std::map<long long, RaceTitle> m_specialTitles;
    NameMaker m_programmeNames;              // special races' names, the same every year
    int rainOf(int day, int course) const;   // 0 dry, 1 light rain, 2 heavy rain
};

} // namespace kv::samplefeed
