#include "lists/raceaggregates.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <span>

#include "lists/racefiles.h"
#include "platform/system/orderedwork.h"
#include "platform/text/cp932.h"
#include "platform/text/fixedtext.h"
#include "records/codetables.h"
#include "records/jv_hr.h"
#include "records/jv_ra.h"
#include "records/jv_se.h"
#include "records/linefield.h"
#include "records/recordfields.h"
#include "records/recordfiles.h"
#include "records/runvalues.h"
#include "records/textutil.h"
#include "records/winplacepayouts.h"

namespace kv::lists {

namespace {

using records::FinishCounts;
using records::TicketKind;
using text::sj;

constexpr std::array<int, 16> kTurfBounds{1000, 1200, 1400, 1500, 1600, 1700, 1800, 2000,
                                          2200, 2300, 2400, 2500, 2600, 3000, 3200, 99999};
// The distance that sets a band's best time; 0 none.
constexpr std::array<int, 16> kTurfStandard{1000, 1200, 1400, 1500, 1600, 1700, 1800, 2000,
                                            2200, 2300, 2400, 2500, 2600, 3000, 0, 3600};
constexpr std::array<int, 12> kDirtBounds{1000, 1150, 1200, 1300, 1400, 1600, 1700, 1800, 2100, 2300, 2400, 99999};
constexpr std::array<int, 12> kDirtStandard{1000, 1150, 1200, 1300, 1400, 1600, 1700, 1800, 2100, 2300, 2400, 0};

// Rows of the band and popularity tables of each bet kind (TicketKind order).
constexpr std::array<std::size_t, 8> kBandRows{21, 11, 41, 50, 41, 50, 50, 49};
constexpr std::array<std::size_t, 8> kPopularityRows{0, 0, 36, 153, 153, 306, 816, 400};

template <std::size_t N>
std::size_t BandOf(const std::array<int, N> &bounds, int distance)
{
    for (std::size_t i = 0; i < N; ++i)
        if (distance <= bounds[i])
            return i;
    return N - 1;
}

// Scale A: by 500 yen below 10,000, by 1,000 below 30,000, then one band.
int ScaleA(int yen)
{
    if (yen < 10000)
        return yen / 500;
    if (yen < 30000)
        return yen / 1000 + 10;
    return 40;
}

int ScaleB(int yen)
{
    if (yen < 30000)
        return ScaleA(yen);
    if (yen < 50000)
        return yen / 5000 + 34;
    if (yen < 100000)
        return yen / 10000 + 39;
    return 49;
}

int ScaleC(int yen)
{
    if (yen < 10000)
        return yen / 1000;
    if (yen < 30000)
        return yen / 2000 + 5;
    if (yen < 50000)
        return yen / 5000 + 14;
    if (yen < 100000)
        return yen / 10000 + 19;
    if (yen < 300000)
        return yen / 20000 + 24;
    if (yen < 500000)
        return yen / 50000 + 33;
    if (yen < 1000000)
        return yen / 100000 + 38;
    return 48;
}

int PayoutBand(std::size_t kind, int yen)
{
    switch (static_cast<TicketKind>(kind)) {
    case TicketKind::Win: return std::min(yen / 500, 20);
    case TicketKind::Place: return std::min(yen / 200, 10);
    case TicketKind::BracketQuinella:
    case TicketKind::Wide: return ScaleA(yen);
    case TicketKind::Trifecta: return ScaleC(yen);
    default: return ScaleB(yen);
    }
}

int PopularityRow(std::size_t kind, int popularity)
{
    const int rows = static_cast<int>(kPopularityRows[kind]);
    // Trifecta ranks go in groups of ten, the first holding ranks 1 to 9.
    const int row = static_cast<TicketKind>(kind) == TicketKind::Trifecta ? popularity / 10 : popularity - 1;
    return std::clamp(row, 0, rows - 1);
}

// What the aggregates read of a race, with JV_RA's names and types (condition the held one, as
// JV_RA keeps its fifth): from a parsed race or straight from its RA line.
struct AggregateRace {
    bool valid = false;
    std::string_view raceKey;
    std::string_view dataDivision;
    std::string_view courseCode;
    std::string_view gradeCode;
    int year = 0;
    int month = 0;
    std::size_t runnerCount = 0;
    int condition = 0;
    int distance = 0;
    int trackCode = 0;
};

AggregateRace RaceOf(const records::JV_RA &race)
{
    return {race.Valid,      race.raceKey, race.dataDivision, race.courseCode, race.gradeCode,  race.year,
            race.month,      race.runnerCount, race.condition[4], race.distance, race.trackCode};
}

// A line read as JV_RA parses it.
AggregateRace RaceOf(std::string_view line)
{
    struct Fields {
        records::LineField raceKey, dataDivision, courseCode, gradeCode, year, month, registeredCount, starterCount,
            condition, distance, trackCode;
    };
    static const Fields f = [] {
        const records::RecordLayout &ra = records::RaLayout();
        auto field = [&](const char *name, std::size_t i = 0) { return records::LayoutField(ra, name, i); };
        return Fields{field("raceKey"),         field("dataDivision"), field("courseCode"),   field("gradeCode"),
                      field("year"),            field("month"),        field("registeredCount"), field("starterCount"),
                      field("condition", 4),    field("distance"),     field("trackCode")};
    }();
    AggregateRace race;
    if (line.size() != records::RaLayout().length())
        return race;
    race.valid = true;
    race.raceKey = f.raceKey.view(line);
    race.dataDivision = f.dataDivision.view(line);
    race.courseCode = f.courseCode.view(line);
    race.gradeCode = f.gradeCode.view(line);
    race.year = static_cast<std::uint16_t>(f.year.number(line));
    race.month = static_cast<std::uint8_t>(f.month.number(line));
    const auto registered = static_cast<std::int16_t>(f.registeredCount.number(line));
    const auto starters = static_cast<std::uint8_t>(f.starterCount.number(line));
    race.runnerCount = static_cast<std::uint16_t>(registered != 0 ? registered : starters);
    race.condition = records::HeldCondition(static_cast<std::int16_t>(f.condition.number(line)));
    race.distance = static_cast<std::uint16_t>(f.distance.number(line));
    race.trackCode = static_cast<std::uint8_t>(f.trackCode.number(line));
    return race;
}

int ClassOf(const AggregateRace &race)
{
    const std::string_view g = race.gradeCode;
    if (g == "A") return 7;
    if (g == "B") return 6;
    if (g == "C") return 5;
    if (g == "F") return 13;
    if (g == "G") return 12;
    if (g == "H") return 11;
    const int u = race.condition;
    if (race.trackCode > 50)
        return u == 703 ? 8 : u == 999 ? 10 : 9;
    if (u == 0)
        return -1;
    if (u <= 7)
        return 1;
    if (u <= 13)
        return 2;
    if (u <= 99)
        return 3;
    if (u == 999)
        return 4;
    return 0;
}

int BodyWeightRow(int kg)
{
    if (kg < 400)
        return 0;
    if (kg >= 550)
        return 16;
    return (kg - 400) / 10 + 1;
}

// -1 when the change is not known (blank digits or 999).
int WeightChangeRow(std::string_view text)
{
    const std::string_view digits = text::FieldView(text, 2, 3);
    if (digits == "999" || digits == "   " || digits.empty())
        return -1;
    int t = text::TextToIntDef(digits, 0);
    if (text::FieldView(text, 1, 1) == "-")
        t = -t;
    if (t < -20)
        return 0;
    if (t >= 20)
        return 21;
    return (t + 20) / 2 + 1;
}

int PositionRow(int position)
{
    return std::min(position, 18) - 1;
}

} // namespace

void ResetAggregates(RaceAggregates &a)
{
    a = RaceAggregates{};
    for (std::size_t k = 0; k < a.bets.size(); ++k) {
        a.bets[k].bands.assign(kBandRows[k], 0);
        a.bets[k].popularity.assign(kPopularityRows[k], 0);
    }
}

namespace {

// What the aggregates read of a run, with JV_SE's names and types: taken from a parsed runner
// (a search's accepted run) or straight from its SE line (the aggregate command, which reads the
// runners of every listed race and parses none).
struct AggregateRun {
    bool present = false;
    std::uint8_t abnormalCode = 0;
    std::uint8_t finalPlace = 0;
    std::uint16_t horseNumber = 0;
    std::int16_t time = 0;
    std::uint8_t bracket = 0;
    std::uint8_t popularity = 0;
    std::int16_t bodyWeight = 0;
    std::array<std::uint16_t, 4> cornerPosition{};
    std::string_view weightCarried;
    std::string_view weightChangeText;
    std::string_view horseId;
};

AggregateRun RunOf(const records::JV_SE &se)
{
    return {true,          se.abnormalCode,   se.finalPlace,     se.horseNumber,      se.time,         se.bracket,
            se.popularity, se.bodyWeight,     se.cornerPosition, se.weightCarried,    se.weightChangeText, se.horseId};
}

// A line of the SE layout's length, read as JV_SE parses it.
AggregateRun RunOf(std::string_view line)
{
    struct Fields {
        records::LineField abnormalCode, finalPlace, horseNumber, timeText, bracket, popularity, bodyWeight;
        std::array<records::LineField, 4> cornerPosition;
        records::LineField weightCarried, weightChangeText, horseId;
    };
    static const Fields f = [] {
        const records::RecordLayout &se = records::SeLayout();
        auto field = [&](const char *name, std::size_t i = 0) { return records::LayoutField(se, name, i); };
        return Fields{field("abnormalCode"), field("finalPlace"), field("horseNumber"), field("timeText"),
                      field("bracket"), field("popularity"), field("bodyWeight"),
                      {field("cornerPosition", 0), field("cornerPosition", 1), field("cornerPosition", 2),
                       field("cornerPosition", 3)},
                      field("weightCarried"), field("weightChangeText"), field("horseId")};
    }();
    AggregateRun run;
    run.present = true;
    run.abnormalCode = static_cast<std::uint8_t>(f.abnormalCode.number(line));
    run.finalPlace = static_cast<std::uint8_t>(f.finalPlace.number(line));
    run.horseNumber = static_cast<std::uint16_t>(f.horseNumber.number(line));
    run.time = static_cast<std::int16_t>(records::TimeTextToTenths(f.timeText.view(line)));
    run.bracket = static_cast<std::uint8_t>(f.bracket.number(line));
    run.popularity = static_cast<std::uint8_t>(f.popularity.number(line));
    run.bodyWeight = static_cast<std::int16_t>(f.bodyWeight.number(line));
    for (std::size_t k = 0; k < 4; ++k)
        run.cornerPosition[k] = static_cast<std::uint16_t>(f.cornerPosition[k].number(line));
    run.weightCarried = f.weightCarried.view(line);
    run.weightChangeText = f.weightChangeText.view(line);
    run.horseId = f.horseId.view(line);
    return run;
}

// The runner lines of a race as RecordReaders gives its runners: in runner order, the lines of
// another length left out.
std::vector<std::string_view> RunnerLinesOf(std::span<const std::string_view> lines)
{
    const std::size_t length = records::SeLayout().length();
    std::vector<std::string_view> valid = records::RecordReaders::RaceHorseLinesInOrder(lines, false);
    std::erase_if(valid, [&](std::string_view line) { return line.size() != length; });
    return valid;
}

// What the aggregates read of a race's payouts: the win and place entries (empty: no payout
// line) and, for the bet-kind totals, the parsed record.
struct AggregatePayout {
    std::span<const records::PayoutEntry> win;
    std::span<const records::PayoutEntry> place;
    const records::JV_HR *all = nullptr;
};

AggregatePayout PayoutOf(const records::JV_HR *payout)
{
    if (!payout)
        return {};
    return {payout->payouts(TicketKind::Win), payout->payouts(TicketKind::Place), payout};
}

// The win and place entries of a payout line: a horse-unit list adds no bet-kind totals, so the
// other kinds stay unread.
AggregatePayout PayoutOfLine(const records::WinPlacePayouts &line)
{
    if (!line.valid())
        return {};
    return {line.wins(), line.places(), nullptr};
}

void AddRuns(RaceAggregates &a, const AggregateRace &race, std::span<const AggregateRun> runners, int runner,
             const AggregatePayout &payout, int paceClass, bool betKinds)
{
    if (a.bets[0].bands.empty())
        ResetAggregates(a);
    const std::size_t count = std::min<std::size_t>({runners.size(), race.runnerCount, 28});
    const std::size_t first = runner < 0 ? 0 : static_cast<std::size_t>(runner);
    const std::size_t last = runner < 0 ? count : std::min(first + 1, runners.size());
    const int course = std::min(text::TextToIntDef(race.courseCode, 11), 11) - 1;
    const std::size_t surface = race.trackCode < 23 ? 0 : race.trackCode < 50 ? 1 : 2;
    const int raceClass = ClassOf(race);
    for (std::size_t i = first; i < last; ++i) {
        if (!runners[i].present)
            continue;
        const AggregateRun &se = runners[i];
        int c = 3;
        if (se.abnormalCode <= 3) {
            if (se.finalPlace == 0)
                continue; // scratched or excluded
            c = std::min(se.finalPlace - 1, 3);
        }
        int win = 0;
        int place = 0;
        for (const records::PayoutEntry &e : payout.win)
            if (e.amount != 0 && e.combination[0] == se.horseNumber) {
                win = e.amount;
                break;
            }
        for (const records::PayoutEntry &e : payout.place)
            if (e.amount != 0 && e.combination[0] == se.horseNumber) {
                place = e.amount;
                break;
            }
        auto add = [&](FinishCounts &bucket) {
            ++bucket.counts[static_cast<std::size_t>(c)];
            bucket.sums[0] += win;
            bucket.sums[1] += place;
        };
        if (course >= 0)
            add(a.course[static_cast<std::size_t>(course)][surface]);
        add(a.surface[0]);
        if (race.trackCode > 50) {
            add(a.surface[3]);
        } else if (race.trackCode < 23) {
            const std::size_t band = BandOf(kTurfBounds, race.distance);
            add(a.turfDistance[band]);
            if (race.distance == kTurfStandard[band] && se.time > 0 && se.time < a.turfDistance[band].bestTime)
                a.turfDistance[band].bestTime = se.time;
            add(a.surface[1]);
        } else {
            const std::size_t band = BandOf(kDirtBounds, race.distance);
            add(a.dirtDistance[band]);
            if (race.distance == kDirtStandard[band] && se.time > 0 && se.time < a.dirtDistance[band].bestTime)
                a.dirtDistance[band].bestTime = se.time;
            add(a.surface[2]);
        }
        if (paceClass >= 0 && paceClass <= 8)
            add(a.pace[static_cast<std::size_t>(paceClass)]);
        if (se.bracket >= 1 && se.bracket <= 8)
            add(a.bracket[se.bracket - 1u]);
        if (se.horseNumber >= 1)
            add(a.horseNumber[static_cast<std::size_t>(PositionRow(se.horseNumber))]);
        if (race.month >= 1 && race.month <= 12)
            add(a.month[race.month - 1u]);
        if (raceClass >= 0)
            add(a.raceClass[static_cast<std::size_t>(raceClass)]);
        if (se.popularity >= 1) {
            const int row = PositionRow(se.popularity);
            add(a.popularity[static_cast<std::size_t>(row)]);
            a.runCount += 1.0;
            a.popularitySum += row + 1;
        }
        const auto corner = std::find_if(se.cornerPosition.begin(), se.cornerPosition.begin() + 3,
                                         [](std::uint16_t p) { return p != 0; });
        if (corner != se.cornerPosition.begin() + 3)
            add(a.firstCorner[static_cast<std::size_t>(PositionRow(*corner))]);
        if (se.cornerPosition[3] != 0)
            add(a.fourthCorner[static_cast<std::size_t>(PositionRow(se.cornerPosition[3]))]);
        add(a.weightCarried[static_cast<std::size_t>(std::clamp(text::FieldInt(se.weightCarried, 1, 2) - 48, 0, 12))]);
        if (se.bodyWeight != 0 && se.bodyWeight != 999) {
            add(a.bodyWeight[static_cast<std::size_t>(BodyWeightRow(se.bodyWeight))]);
            a.weighedRunCount += 1.0;
            a.bodyWeightSum += se.bodyWeight;
        }
        if (const int row = WeightChangeRow(se.weightChangeText); row >= 0)
            add(a.weightChange[static_cast<std::size_t>(row)]);
        const int born = text::FieldInt(se.horseId, 1, 4);
        if (born != 0) {
            const int age = std::min(race.year - born - 2, 5);
            if (age >= 0)
                add(a.age[static_cast<std::size_t>(age)]);
        }
    }
    if (!payout.all || !betKinds)
        return;
    for (std::size_t k = 0; k < a.bets.size(); ++k) {
        BetKindTotals &bet = a.bets[k];
        for (const records::PayoutEntry &e : payout.all->payouts(static_cast<TicketKind>(k))) {
            if (e.amount == 0)
                continue;
            ++bet.count;
            bet.sum += e.amount / 10;
            ++bet.bands[static_cast<std::size_t>(PayoutBand(k, e.amount))];
            if (!bet.popularity.empty() && e.popularity != 0)
                ++bet.popularity[static_cast<std::size_t>(PopularityRow(k, e.popularity))];
        }
    }
}

} // namespace

void AddToAggregates(RaceAggregates &a, const records::JV_RA &race, const records::RaceHorseList &runners, int runner,
                     const records::JV_HR *payout, int paceClass, bool betKinds)
{
    std::vector<AggregateRun> runs;
    runs.reserve(runners.size());
    for (const auto &se : runners)
        runs.push_back(se ? RunOf(*se) : AggregateRun{});
    AddRuns(a, RaceOf(race), runs, runner, PayoutOf(payout), paceClass, betKinds);
}

ListedRun ListedRunOf(bool horseUnit, const ResultRow &row)
{
    auto cell = [&](std::size_t c) -> std::string_view { return c < row.size() ? std::string_view(row[c]) : ""; };
    ListedRun run;
    run.raceKey = RaceKeyOfDateCell(cell(horseUnit ? 2 : 1));
    if (horseUnit)
        run.horseId = std::string(text::FieldView(cell(26), 20, 10));
    return run;
}

namespace {

// The listed runs, each once, in key order: a race's runs follow one another, by horse id.
using ListedRuns = std::vector<const ListedRun *>;

// The listed runs of a piece of races: a run of the sorted list.
using ListedSpan = std::span<const ListedRun *const>;

// The listed runs as Reaggregate reads them: each once, sorted by race key (then horse id in a
// horse-unit list), rows without a year left out, with the distinct race keys.
struct SortedList {
    ListedRuns runs;
    std::vector<std::string_view> keys;   // of each race, in order
    std::vector<std::size_t> firstRuns;   // in runs, of each race and then of the end
};

// Whether a race key has a year: its first four characters read as a number other than 0.
bool HasYear(std::string_view raceKey)
{
    const std::string_view year = raceKey.substr(0, 4);
    if (year.size() == 4 && text::AllDigits(year))
        return year != "0000";
    return text::FieldInt(raceKey, 1, 4) != 0;
}

// The listed runs each once, sorted as their texts.
SortedList SortedRunsAsText(const std::vector<ListedRun> &runs, bool horseUnit)
{
    SortedList list;
    ListedRuns &races = list.runs;
    races.reserve(runs.size());
    for (const ListedRun &run : runs)
        if (HasYear(run.raceKey))
            races.push_back(&run);
    auto before = [&](const ListedRun *a, const ListedRun *b) { return horseUnit ? *a < *b : a->raceKey < b->raceKey; };
    auto same = [&](const ListedRun *a, const ListedRun *b) {
        return a->raceKey == b->raceKey && (!horseUnit || a->horseId == b->horseId);
    };
    std::sort(races.begin(), races.end(), before);
    races.erase(std::unique(races.begin(), races.end(), same), races.end());
    for (std::size_t r = 0; r < races.size(); ++r)
        if (list.keys.empty() || list.keys.back() != races[r]->raceKey) {
            list.keys.push_back(races[r]->raceKey);
            list.firstRuns.push_back(r);
        }
    list.firstRuns.push_back(races.size());
    return list;
}

// A listed run's key as four words, most significant byte first: comparing the words compares
// the bytes, which orders the keys as their texts do as long as none is longer than its run of
// bytes (16 for the race key, 10 for the horse id) or holds a NUL: the usual keys.
struct PackedKey {
    std::array<std::uint64_t, 4> words{};
    const ListedRun *run = nullptr;
};

constexpr std::size_t kRaceBytes = 16;
constexpr std::size_t kHorseBytes = 10;

std::uint64_t WordOf(const unsigned char *bytes)
{
    std::uint64_t w = 0;
    std::memcpy(&w, bytes, sizeof w);
    if constexpr (std::endian::native == std::endian::little)
        w = __builtin_bswap64(w);
    return w;
}

bool HoldsNul(std::string_view text)
{
    bool nul = false;
    for (const char c : text)
        nul |= c == '\0';
    return nul;
}

bool SameRace(const PackedKey &x, const PackedKey &y)
{
    return x.words[0] == y.words[0] && x.words[1] == y.words[1];
}

// The keys of the runs in the list's order; none when a key does not fit its run of bytes.
std::optional<std::vector<PackedKey>> PackedKeys(const std::vector<ListedRun> &runs, bool horseUnit)
{
    std::vector<PackedKey> keys(runs.size());
    for (std::size_t i = 0; i < runs.size(); ++i) {
        // The race keys lie each in its own allocation: the ones a few rows on are asked for
        // while this one is packed.
        if (i + 32 < runs.size())
            __builtin_prefetch(runs[i + 32].raceKey.data());
        const ListedRun &run = runs[i];
        const std::string_view race = run.raceKey;
        const std::string_view horse = horseUnit ? std::string_view(run.horseId) : std::string_view();
        if (race.size() > kRaceBytes || horse.size() > kHorseBytes || HoldsNul(race) || HoldsNul(horse))
            return std::nullopt;
        std::array<unsigned char, 32> bytes{}; // the race key, then the horse id at kRaceBytes
        // Copied, not memcpy'd: a race-unit list's horse id is an empty view without bytes.
        std::copy(race.begin(), race.end(), bytes.begin());
        std::copy(horse.begin(), horse.end(), bytes.begin() + kRaceBytes);
        PackedKey &key = keys[i];
        key.run = &run;
        for (std::size_t w = 0; w < key.words.size(); ++w)
            key.words[w] = WordOf(bytes.data() + w * 8);
    }
    return keys;
}

// Adds the rows of one race to the list (none when its key has no year): in a horse-unit list
// each horse once, by horse id; in a race-unit list the race once.
void AddRace(SortedList &list, ListedRuns &race, bool horseUnit)
{
    if (race.empty() || !HasYear(race.front()->raceKey))
        return;
    list.keys.push_back(race.front()->raceKey);
    list.firstRuns.push_back(list.runs.size());
    if (!horseUnit) {
        list.runs.push_back(race.front());
        return;
    }
    auto byHorse = [](const ListedRun *a, const ListedRun *b) { return a->horseId < b->horseId; };
    if (!std::is_sorted(race.begin(), race.end(), byHorse))
        std::sort(race.begin(), race.end(), byHorse);
    for (std::size_t k = 0; k < race.size(); ++k)
        if (k == 0 || race[k]->horseId != race[k - 1]->horseId)
            list.runs.push_back(race[k]);
}

// A list in date order, oldest or newest first: from one row to the next its race key never
// falls (or never rises). Its races are found a block of rows at a time on several cores, each
// block taking the races that begin in it. None when a row breaks the order.
std::optional<SortedList> RacesOfOrderedList(const std::vector<ListedRun> &runs, bool horseUnit)
{
    const std::size_t n = runs.size();
    const bool newestFirst = n > 0 && runs.back().raceKey < runs.front().raceKey;
    // The rows oldest first.
    auto row = [&](std::size_t i) -> const ListedRun & { return runs[newestFirst ? n - 1 - i : i]; };
    constexpr std::size_t kBlock = 1024;
    struct Block {
        bool ordered = true;
        SortedList list;
    };
    SortedList list;
    list.runs.reserve(n);
    bool ordered = true;
    (void)RunInOrder(
        (n + kBlock - 1) / kBlock,
        [&](std::size_t b) {
            Block block;
            const std::size_t first = b * kBlock;
            const std::size_t last = std::min(n, first + kBlock);
            ListedRuns race;
            bool begun = false; // a race that began in the block is being read
            for (std::size_t i = first; i < n; ++i) {
                // The race keys lie each in its own allocation: the ones a few rows on are asked
                // for while this one is compared.
                if (i + 16 < n)
                    __builtin_prefetch(row(i + 16).raceKey.data());
                const int c = i == 0 ? 1 : row(i).raceKey.compare(row(i - 1).raceKey);
                if (c < 0) {
                    block.ordered = false;
                    return block;
                }
                if (c > 0) {
                    // A new race: the block's last race ends here; the races after it are the
                    // next block's.
                    if (begun)
                        AddRace(block.list, race, horseUnit);
                    race.clear();
                    if (i >= last)
                        return block;
                    begun = true;
                }
                if (!begun && i + 1 >= last)
                    return block; // every row of the block belongs to a race begun before it
                if (begun)
                    race.push_back(&row(i));
            }
            if (begun)
                AddRace(block.list, race, horseUnit);
            return block;
        },
        [&](std::size_t, Block &&block) {
            if (!block.ordered) {
                ordered = false;
                return false;
            }
            for (const std::size_t r : block.list.firstRuns)
                list.firstRuns.push_back(list.runs.size() + r);
            list.runs.insert(list.runs.end(), block.list.runs.begin(), block.list.runs.end());
            list.keys.insert(list.keys.end(), block.list.keys.begin(), block.list.keys.end());
            return true;
        });
    if (!ordered)
        return std::nullopt;
    list.firstRuns.push_back(list.runs.size());
    return list;
}

// The runs of a list in date order, newest or oldest first, its months or days in runs of
// ascending race keys: when the runs, taken from the last, each begin where the one before ended,
// they follow one another in key order and only each race's runs need sorting. None for any
// other list. The keys are compared as texts.
std::optional<SortedList> ChainedRuns(const std::vector<ListedRun> &runs, bool horseUnit)
{
    // How each row's race key compares with the row's before: a run starts where it is lower, a
    // race where it differs. The keys are read once: a second pass over rows that have left the
    // cache cost more than the first.
    std::vector<signed char> order(runs.size(), 1);
    std::vector<std::size_t> starts{0};
    for (std::size_t i = 1; i < runs.size(); ++i) {
        // The race keys lie each in its own allocation: the ones a few rows on are asked for
        // while this one is compared.
        if (i + 16 < runs.size())
            __builtin_prefetch(runs[i + 16].raceKey.data());
        const int c = runs[i].raceKey.compare(runs[i - 1].raceKey);
        order[i] = static_cast<signed char>(c < 0 ? -1 : c > 0);
        if (c < 0)
            starts.push_back(i);
    }
    starts.push_back(runs.size());
    for (std::size_t r = 1; r + 1 < starts.size(); ++r)
        if (runs[starts[r + 1] - 1].raceKey > runs[starts[r - 1]].raceKey)
            return std::nullopt;
    SortedList list;
    list.runs.reserve(runs.size());
    ListedRuns race; // the runs of one race
    auto endRace = [&] { AddRace(list, race, horseUnit); };
    for (std::size_t r = starts.size() - 1; r-- > 0;)
        for (std::size_t i = starts[r]; i < starts[r + 1]; ++i) {
            // A run's first row may continue the race that ended the run before it.
            const bool sameRace = i == starts[r] ? !race.empty() && race.front()->raceKey == runs[i].raceKey : order[i] == 0;
            if (!sameRace) {
                endRace();
                race.clear();
            }
            race.push_back(&runs[i]);
        }
    endRace();
    list.firstRuns.push_back(list.runs.size());
    return list;
}

SortedList SortedRuns(const std::vector<ListedRun> &runs, bool horseUnit)
{
    if (std::optional<SortedList> ordered = RacesOfOrderedList(runs, horseUnit))
        return std::move(*ordered);
    if (std::optional<SortedList> chained = ChainedRuns(runs, horseUnit))
        return std::move(*chained);
    std::optional<std::vector<PackedKey>> packed = PackedKeys(runs, horseUnit);
    if (!packed)
        return SortedRunsAsText(runs, horseUnit);
    std::vector<PackedKey> &keys = *packed;
    std::sort(keys.begin(), keys.end(), [](const PackedKey &x, const PackedKey &y) { return x.words < y.words; });
    SortedList list;
    list.runs.reserve(keys.size());
    bool keep = false;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (i > 0 && keys[i].words == keys[i - 1].words)
            continue;
        if (i == 0 || !SameRace(keys[i], keys[i - 1])) {
            keep = HasYear(keys[i].run->raceKey);
            if (keep) {
                list.keys.push_back(keys[i].run->raceKey);
                list.firstRuns.push_back(list.runs.size());
            }
        }
        if (keep)
            list.runs.push_back(keys[i].run);
    }
    list.firstRuns.push_back(list.runs.size());
    return list;
}

// A horse id of a run line or a listed run, as two words compared in place.
struct HorseIdWords {
    std::uint64_t head = 0;
    std::uint16_t tail = 0;
    bool operator==(const HorseIdWords &) const = default;
};
static_assert(kHorseBytes == sizeof(std::uint64_t) + sizeof(std::uint16_t));

HorseIdWords HorseIdWordsOf(const char *id)
{
    HorseIdWords w;
    std::memcpy(&w.head, id, sizeof w.head);
    std::memcpy(&w.tail, id + sizeof w.head, sizeof w.tail);
    return w;
}

// What a piece of races finds of one listed run among the race's lines.
struct RunMatch {
    HorseIdWords id;
    bool comparable = false;  // the listed id has the field's width
    std::size_t line = 0;     // the first line of the horse, or npos
    bool twice = false;       // the horse has another line in the race
};

// A race line read for a listed race, with the race's listed runs.
struct ListedRaceLine {
    std::string_view line;
    ListedSpan runs;
};

// Adds the listed races of the first `count` race lines: each race with all its runners, or its
// listed runs.
void AddRaceLines(const Reaggregation &job, RaceFiles &files, const std::vector<ListedRaceLine> &lines,
                  std::size_t count, RaceAggregates &aggregates)
{
    std::vector<RunMatch> matches;
    for (std::size_t i = 0; i < count && i < lines.size(); ++i) {
        const AggregateRace race = RaceOf(lines[i].line);
        if (!race.valid || lines[i].runs.empty())
            continue;
        if (!job.horseUnit) {
            const std::vector<std::string_view> runnerLines = RunnerLinesOf(files.runnerLines(race.raceKey));
            if (!RunnersListable(race.dataDivision, race.runnerCount, runnerLines.size()))
                continue;
            const int pace = files.paceClass(race.raceKey);
            const std::unique_ptr<records::JV_HR> payout = files.payout(race.raceKey);
            std::vector<AggregateRun> runners;
            runners.reserve(runnerLines.size());
            for (const std::string_view line : runnerLines)
                runners.push_back(RunOf(line));
            AddRuns(aggregates, race, runners, -1, PayoutOf(payout.get()), pace, true);
            continue;
        }
        // A horse-unit list adds its listed runs alone: only their lines are read, found in the
        // file's order in one pass over the race's lines; only a horse with two lines in the
        // race (a damaged file) needs the runners' order, in which the first of them counts.
        const std::size_t length = records::SeLayout().length();
        const std::vector<std::string_view> fileLines = files.runnerLines(race.raceKey);
        const auto valid = static_cast<std::size_t>(
            std::count_if(fileLines.begin(), fileLines.end(), [&](std::string_view l) { return l.size() == length; }));
        if (!RunnersListable(race.dataDivision, race.runnerCount, valid))
            continue;
        static const records::LineField horseId = records::LayoutField(records::SeLayout(), "horseId");
        matches.clear();
        for (const ListedRun *run : lines[i].runs) {
            RunMatch m;
            m.line = std::string_view::npos;
            m.comparable = run->horseId.size() == kHorseBytes;
            if (m.comparable)
                m.id = HorseIdWordsOf(run->horseId.data());
            matches.push_back(m);
        }
        for (std::size_t l = 0; l < fileLines.size(); ++l) {
            if (fileLines[l].size() != length)
                continue;
            const HorseIdWords id = HorseIdWordsOf(horseId.view(fileLines[l]).data());
            for (RunMatch &m : matches)
                if (m.comparable && m.id == id) {
                    if (m.line == std::string_view::npos)
                        m.line = l;
                    else
                        m.twice = true;
                }
        }
        const int pace = files.paceClass(race.raceKey);
        const records::WinPlacePayouts payout(files.payoutLine(race.raceKey));
        std::vector<std::string_view> ordered;
        for (const RunMatch &m : matches) {
            if (m.line == std::string_view::npos)
                continue;
            std::string_view line = fileLines[m.line];
            if (m.twice) {
                if (ordered.empty())
                    ordered = RunnerLinesOf(fileLines);
                line = *std::find_if(ordered.begin(), ordered.end(), [&](std::string_view o) {
                    return o.size() == length && HorseIdWordsOf(horseId.view(o).data()) == m.id;
                });
            }
            const AggregateRun run = RunOf(line);
            AddRuns(aggregates, race, std::span(&run, 1), 0, PayoutOfLine(payout), pace, false);
        }
    }
}

void Merge(FinishCounts &into, const FinishCounts &from)
{
    for (std::size_t i = 0; i < into.counts.size(); ++i)
        into.counts[i] += from.counts[i];
    for (std::size_t i = 0; i < into.sums.size(); ++i)
        into.sums[i] += from.sums[i];
}

template <std::size_t N>
void Merge(std::array<FinishCounts, N> &into, const std::array<FinishCounts, N> &from)
{
    for (std::size_t i = 0; i < N; ++i)
        Merge(into[i], from[i]);
}

template <std::size_t N>
void Merge(std::array<records::DistanceBand, N> &into, const std::array<records::DistanceBand, N> &from)
{
    for (std::size_t i = 0; i < N; ++i) {
        Merge(into[i], from[i]);
        into[i].bestTime = std::min(into[i].bestTime, from[i].bestTime);
    }
}

void Merge(std::vector<int> &into, const std::vector<int> &from)
{
    for (std::size_t i = 0; i < into.size() && i < from.size(); ++i)
        into[i] += from[i];
}

// Adds what another set of aggregates counted: every count and sum is a whole number, so the
// totals come out as if the races had been added to `into` one by one.
void MergeAggregates(RaceAggregates &into, const RaceAggregates &from)
{
    Merge(into.surface, from.surface);
    for (std::size_t c = 0; c < into.course.size(); ++c)
        Merge(into.course[c], from.course[c]);
    Merge(into.turfDistance, from.turfDistance);
    Merge(into.dirtDistance, from.dirtDistance);
    Merge(into.month, from.month);
    Merge(into.raceClass, from.raceClass);
    Merge(into.popularity, from.popularity);
    Merge(into.firstCorner, from.firstCorner);
    Merge(into.fourthCorner, from.fourthCorner);
    Merge(into.pace, from.pace);
    Merge(into.bracket, from.bracket);
    Merge(into.horseNumber, from.horseNumber);
    Merge(into.weightCarried, from.weightCarried);
    Merge(into.age, from.age);
    Merge(into.bodyWeight, from.bodyWeight);
    Merge(into.weightChange, from.weightChange);
    into.runCount += from.runCount;
    into.popularitySum += from.popularitySum;
    into.weighedRunCount += from.weighedRunCount;
    into.bodyWeightSum += from.bodyWeightSum;
    for (std::size_t k = 0; k < into.bets.size(); ++k) {
        into.bets[k].count += from.bets[k].count;
        into.bets[k].sum += from.bets[k].sum;
        Merge(into.bets[k].bands, from.bets[k].bands);
        Merge(into.bets[k].popularity, from.bets[k].popularity);
    }
}

} // namespace

bool Reaggregate(const Reaggregation &job, const std::vector<ListedRun> &runs, RaceAggregates &aggregates)
{
    // Each race once, in key order, so that races of one month follow one another; in a
    // race-unit list the horse ids play no part.
    const SortedList list = SortedRuns(runs, job.horseUnit);
    const std::vector<std::string_view> &keys = list.keys;
    // The races are read on several cores a few dozen at a time and handed over in their order,
    // so that a list of a few months keeps every core busy. A piece's races share one RA and one
    // SE file.
    constexpr std::size_t kPieceRaces = 40;
    std::vector<std::size_t> pieceStarts;
    for (std::size_t k = 0; k < keys.size(); ++k)
        if (pieceStarts.empty() || k - pieceStarts.back() >= kPieceRaces || !records::SameRaceFiles(keys[k], keys[pieceStarts.back()]))
            pieceStarts.push_back(k);
    pieceStarts.push_back(keys.size());
    // The race lines of a piece with their listed runs, valid while `files` holds the piece's
    // files. A race line holds the key it was found by.
    auto linesOf = [&](std::size_t p, RaceFiles &files) {
        std::vector<ListedRaceLine> lines;
        for (std::size_t k = pieceStarts[p]; k < pieceStarts[p + 1]; ++k) {
            const ListedSpan listed = ListedSpan(list.runs).subspan(list.firstRuns[k], list.firstRuns[k + 1] - list.firstRuns[k]);
            for (const std::string_view line : files.raceLines(keys[k]))
                lines.push_back({line, listed});
        }
        return lines;
    };
    // Each thread keeps the files it read for the pieces after: a thread's next piece mostly lies
    // in the same month, whose files need no lookup again.
    std::mutex idleMutex;
    std::vector<std::unique_ptr<RaceFiles>> idle;
    struct Piece {
        RaceAggregates sums;
        std::size_t lines = 0;
    };
    RaceAggregates total;
    ResetAggregates(total);
    // The progress counts the listed races; each race line read is one step.
    const int count = static_cast<int>(keys.size());
    int index = 0;
    const bool finished = RunInOrder(
        pieceStarts.size() - 1,
        [&](std::size_t p) {
            std::unique_ptr<RaceFiles> files;
            {
                std::lock_guard lock(idleMutex);
                if (!idle.empty()) {
                    files = std::move(idle.back());
                    idle.pop_back();
                }
            }
            if (!files)
                files = std::make_unique<RaceFiles>(job.cache, job.dataFolder);
            Piece piece;
            const std::vector<ListedRaceLine> lines = linesOf(p, *files);
            piece.lines = lines.size();
            ResetAggregates(piece.sums);
            AddRaceLines(job, *files, lines, lines.size(), piece.sums);
            std::lock_guard lock(idleMutex);
            idle.push_back(std::move(files));
            return piece;
        },
        [&](std::size_t p, Piece &&piece) {
            for (std::size_t i = 0; i < piece.lines; ++i) {
                ++index;
                if (job.onStep && !job.onStep(index, count)) {
                    // Cancelled within the piece: its races before this one stay counted.
                    RaceFiles files(job.cache, job.dataFolder);
                    AddRaceLines(job, files, linesOf(p, files), i, total);
                    return false;
                }
            }
            MergeAggregates(total, piece.sums);
            return true;
        });
    // No race line read at all: the aggregates stay as they were.
    if (finished && index == 0)
        return false;
    aggregates = std::move(total);
    return true;
}

} // namespace kv::lists

namespace kv::lists {

namespace {

std::string Right(int width, long long n)
{
    return records::PadText(true, width, std::to_string(n));
}

std::string Num(long long n)
{
    return std::to_string(n);
}

RaceAggregateRow RunnerRow(std::string caption, const FinishCounts &bucket)
{
    RaceAggregateRow row;
    row.caption = std::move(caption);
    row.counts = bucket.counts;
    row.total = bucket.total();
    row.cell = FinishCountsText(bucket) + " " + Right(7, row.total) + ReturnText(bucket.sums[0], row.total) +
               ReturnText(bucket.sums[1], row.total);
    return row;
}

FinishCounts Sum(const FinishCounts &a, const FinishCounts &b)
{
    FinishCounts s;
    for (std::size_t i = 0; i < 4; ++i)
        s.counts[i] = a.counts[i] + b.counts[i];
    for (std::size_t i = 0; i < 2; ++i)
        s.sums[i] = a.sums[i] + b.sums[i];
    return s;
}

template <std::size_t N>
void AddDistanceRows(RaceAggregateTable &t, const char *surface, const std::array<records::DistanceBand, N> &bands,
                     const char *const (&captions)[N])
{
    FinishCounts total;
    for (std::size_t i = 0; i < N; ++i) {
        RaceAggregateRow row = RunnerRow(sj(surface) + captions[i], bands[i]);
        if (bands[i].bestTime < 5999)
            row.cell += " (" + records::FormatTenths(bands[i].bestTime, false) + ")";
        t.rows.push_back(std::move(row));
        total = Sum(total, bands[i]);
    }
    t.rows.push_back(RunnerRow(sj("  計"), total));
}

template <std::size_t N>
void AddRows(RaceAggregateTable &t, const std::array<FinishCounts, N> &buckets,
             const std::function<std::string(std::size_t)> &caption)
{
    for (std::size_t i = 0; i < N; ++i)
        t.rows.push_back(RunnerRow(caption(i), buckets[i]));
}

std::string PositionCaption(std::size_t i, const char *unit, const char *lastUnit)
{
    if (i == 17)
        return "18" + sj(lastUnit);
    return Num(static_cast<long long>(i) + 1) + sj(unit);
}

// The highest payout of each band but the open top one: its upper bound minus 10 yen.
const std::vector<int> &BandTops(std::size_t kind)
{
    static const std::array<std::vector<int>, 8> tops = [] {
        std::array<std::vector<int>, 8> all;
        for (std::size_t k = 0; k < all.size(); ++k)
            for (int yen = 10; all[k].size() + 1 < kBandRows[k]; yen += 10)
                if (PayoutBand(k, yen + 10) != PayoutBand(k, yen))
                    all[k].push_back(yen);
        return all;
    }();
    return tops[kind];
}

void AddPayoutRows(RaceAggregateTable &t, const BetKindTotals &bet, std::size_t kind, bool popularity)
{
    static const char *const kOpenTop[8] = {"  10000円～", "   2000円～", "  30000円～", " 100000円～",
                                            "  30000円～", " 100000円～", " 100000円～", "1000000円～"};
    const std::vector<int> &counts = popularity ? bet.popularity : bet.bands;
    const std::vector<int> &tops = BandTops(kind);
    for (std::size_t i = 0; i < counts.size(); ++i) {
        RaceAggregateRow row;
        if (popularity) {
            if (static_cast<TicketKind>(kind) != TicketKind::Trifecta)
                row.caption = Right(3, static_cast<long long>(i) + 1) + sj("番人気");
            else if (i == 0)
                row.caption = sj("1～ 9番人気");
            else if (i + 1 == counts.size())
                row.caption = Num(static_cast<long long>(i) * 10) + sj("番人気～");
            else
                row.caption = Num(static_cast<long long>(i) * 10) + sj("～") + Right(4, static_cast<long long>(i) * 10 + 9) +
                              sj("番人気");
        } else if (i < tops.size()) {
            // Bands from 10,000 yen up take six digits.
            row.caption = sj("～") + Right(tops[i] >= 10000 ? 6 : 5, tops[i]) + sj("円");
        } else {
            row.caption = sj(kOpenTop[kind]);
        }
        row.total = counts[i];
        row.cell = std::string(9, ' ') + Right(6, counts[i]) + records::PercentText(counts[i], bet.count);
        t.rows.push_back(std::move(row));
    }
    RaceAggregateRow hits;
    hits.caption = sj("　　合計");
    hits.cell = std::string(9, ' ') + Right(6, bet.count) + sj("回");
    t.rows.push_back(std::move(hits));
    RaceAggregateRow average;
    average.caption = sj("　　平均");
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", bet.count == 0 ? 0.0 : bet.sum * 10.0 / bet.count);
    average.cell = std::string(9, ' ') + records::PadText(true, 9, text) + sj("円");
    t.rows.push_back(std::move(average));
}

} // namespace

const std::array<std::string, kRaceAggregateTabCount> &RaceAggregateTabCaptions()
{
    static const std::array<std::string, kRaceAggregateTabCount> captions = [] {
        static const char *const kCaptions[kRaceAggregateTabCount] = {
            "単勝", "複勝", "枠連", "枠人気", "馬連", "馬人気", "ワイド", "ワ人気", "馬単", "馬単人",
            "３連複", "３複人", "３連単", "３単人", "全成績", "距離", "コース", "月", "クラス", "人気",
            "１位置", "４位置", "ペース", "枠番", "馬番", "斤量", "馬齢", "馬体重", "増減"};
        std::array<std::string, kRaceAggregateTabCount> out;
        for (std::size_t i = 0; i < out.size(); ++i)
            out[i] = sj(kCaptions[i]);
        return out;
    }();
    return captions;
}

std::string FinishCountsText(const FinishCounts &counts)
{
    std::string text;
    for (std::size_t i = 0; i < 4; ++i) {
        if (i > 0)
            text += '-';
        text += Right(6, counts.counts[i]);
    }
    return text;
}

std::string ReturnText(int sum, int runs)
{
    const std::string percent = records::PercentText(sum, runs * 100).substr(0, 3);
    return text::TextToIntDef(percent, 0) == 0 ? std::string("  0") : percent;
}

RaceAggregateTable BuildRaceAggregateTable(const RaceAggregates &a, int tab)
{
    RaceAggregateTable t;
    auto captions = [](std::initializer_list<const char *> list) {
        std::vector<std::string> out;
        for (const char *c : list)
            out.push_back(sj(c));
        return out;
    };
    auto fixed = [&](const auto &buckets, const std::vector<std::string> &names) {
        for (std::size_t i = 0; i < buckets.size() && i < names.size(); ++i)
            t.rows.push_back(RunnerRow(names[i], buckets[i]));
    };
    switch (tab) {
    case 14: fixed(a.surface, captions({"全", "芝", "ﾀﾞｰﾄ", "障害"})); break;
    case 15: {
        static const char *const kTurf[16] = {"1000m", "1200m", "1400m", "1500m", "1600m", "1700m", "1800m", "2000m",
                                              "2200m", "2300m", "2400m", "2500m", "2600m", "3000m", "3200m", "3600m"};
        static const char *const kDirt[12] = {"1000m", "1150m", "1200m", "1300m", "1400m", "1600m",
                                              "1700m", "1800m", "2100m", "2300m", "2400m", "2500m"};
        AddDistanceRows(t, "芝", a.turfDistance, kTurf);
        AddDistanceRows(t, "ダ", a.dirtDistance, kDirt);
        break;
    }
    case 16: {
        const std::vector<std::string> surfaces = captions({"芝", "ﾀﾞｰﾄ", "障害"});
        for (std::size_t c = 0; c < a.course.size(); ++c) {
            char code[3];
            std::snprintf(code, sizeof code, "%02d", static_cast<int>(c) + 1);
            const std::string name = c < 10 ? records::RacecourseName(code) : sj("   他");
            for (std::size_t s = 0; s < 3; ++s)
                t.rows.push_back(RunnerRow(name + surfaces[s], a.course[c][s]));
        }
        break;
    }
    case 17: AddRows(t, a.month, [](std::size_t i) { return Num(static_cast<long long>(i) + 1) + sj("月"); }); break;
    case 18:
        fixed(a.raceClass, captions({"新馬・未", "1勝(500)", "2勝(1000)", "3勝(1600)", "オープン", "ＧⅢ", "ＧⅡ", "ＧⅠ",
                                     "障害未勝", "障害条件", "障害ＯＰ", "障害ＧⅢ", "障害ＧⅡ", "障害ＧⅠ"}));
        break;
    case 19: AddRows(t, a.popularity, [](std::size_t i) { return PositionCaption(i, "番人気", "番人～"); }); break;
    case 20:
    case 21:
        AddRows(t, tab == 20 ? a.firstCorner : a.fourthCorner, [](std::size_t i) {
            return i == 0 ? sj("先頭") : PositionCaption(i, "番手", "番手～");
        });
        break;
    case 22:
        fixed(a.pace, captions({"HAペース", "HBペース", "HCペース", "MAペース", "MBペース", "MCペース", "SAペース",
                                "SBペース", "SCペース"}));
        break;
    case 23: AddRows(t, a.bracket, [](std::size_t i) { return Num(static_cast<long long>(i) + 1) + sj("枠"); }); break;
    case 24: AddRows(t, a.horseNumber, [](std::size_t i) { return Num(static_cast<long long>(i) + 1) + sj("番"); }); break;
    case 25: AddRows(t, a.weightCarried, [](std::size_t i) { return " " + Num(48 + static_cast<long long>(i)) + sj("ｷﾛ"); }); break;
    case 26:
        AddRows(t, a.age, [](std::size_t i) { return i == 5 ? sj("７歳～") : Num(static_cast<long long>(i) + 2) + sj("歳"); });
        break;
    case 27:
        AddRows(t, a.bodyWeight, [](std::size_t i) {
            if (i == 0)
                return sj("～399ｷﾛ");
            if (i == 16)
                return sj("550ｷﾛ～");
            const long long from = 390 + 10 * static_cast<long long>(i);
            return Num(from) + sj("～") + Num(from + 9) + sj("ｷﾛ");
        });
        break;
    case 28:
        AddRows(t, a.weightChange, [](std::size_t i) {
            if (i == 0)
                return sj("－21ｷﾛ～");
            if (i == 21)
                return sj("＋20ｷﾛ～");
            const int change = 2 * static_cast<int>(i) - 22;
            if (change == 0)
                return sj("± 0ｷﾛ");
            return sj(change < 0 ? "－" : "＋") + Right(2, std::abs(change)) + sj("ｷﾛ");
        });
        break;
    default:
        if (IsPayoutTab(tab)) {
            const std::size_t kind = static_cast<std::size_t>(tab == 0 ? 0 : tab == 1 ? 1 : 2 + (tab - 2) / 2);
            const bool popularity = tab >= 2 && tab % 2 == 1;
            AddPayoutRows(t, a.bets[kind], kind, popularity);
        }
        break;
    }
    for (const RaceAggregateRow &row : t.rows)
        if (!text::TrimmedAscii(row.caption).empty() || row.total > 0)
            t.maxTotal = std::max(t.maxTotal, row.total);
    return t;
}

} // namespace kv::lists
