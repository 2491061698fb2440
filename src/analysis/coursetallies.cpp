/*
 * Counts races into flat arrays of counters and turns those counters into the tables of the tally
 * panel. A race is counted into one course row, found by its course key, and into a row for each
 * runner's jockey and trainer; in each list, entry k of the key string belongs to rows[k]. Tallies
 * counted apart are merged by an adder that matches those keys. For display, the table builder
 * sums the course rows that fit a chosen item and writes fixed-width text cells, which the cell
 * reader takes apart by byte position, so the two must change together.
 */
#include "analysis/coursetallies.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <set>

#include "analysis/persontallies.h"
#include "platform/text/cp932.h"
#include "records/codetables.h"
#include "records/jv_hr.h"
#include "records/jv_ra.h"
#include "records/jv_se.h"
#include "records/textutil.h"

namespace kv::analysis {

namespace {

using records::PadText;
using records::TicketKind;
using text::Field;
using text::sj;

// Single fields of a course row. Below kRunners lie the place counters and return sums of five
// categories; those of the running style come after the bet sums, at 1617 to 1696, just before
// kRaces.
constexpr int kRunners = 1600;
// Eight pairs, one for each bet type: the paid amount in tens of yen, then the number of payouts,
// so they fill 1601 to 1616.
constexpr int kBetSums = 1601;
constexpr int kRaces = 1697;

// The six position categories: base of the place counters, win and place returns, buckets.
struct Category {
    // A bucket has 18 counters, one for each final place: value v at 0-based place r is counted at
    // base + (v - 1) * 18 + r. Horse number 5 finishing 2nd is 144 + 4 * 18 + 1 = 217.
    int base;
    // First field of the win return sums, one field per bucket, in tens of yen; `place` is the
    // same for the place returns.
    int win;
    int place;
    // Values run from 1 to this number; a value outside that range is not counted in the category.
    int buckets;
};
// In the order of the tally panel: 枠番 馬番 脚質 １角 ４角 人気.
constexpr Category kCategories[6] = {{0, 1440, 1448, 8},     {144, 1456, 1474, 18}, {1617, 1689, 1693, 4},
                                     {468, 1492, 1510, 18},  {792, 1528, 1546, 18}, {1116, 1564, 1582, 18}};
// These index kCategories and the `values` array of CountRace, and equal the category numbers 0 to
// 5 of the panel, so the three orders have to stay the same.
constexpr int kBracket = 0, kHorseNumber = 1, kStyle = 2, kFirstCorner = 3, kFourthCorner = 4, kPopularity = 5;

std::string Padded(int width, long long value)
{
    return PadText(true, width, std::to_string(value));
}

// The position at the earliest of the first three corners that has one: {0, 0, 5, 4} gives 5. The
// fourth corner is not consulted, so a run with that position alone gives 0, which falls outside
// the buckets.
int FirstCorner(const CourseRunner &se)
{
    for (std::size_t i = 0; i < 3; ++i)
        if (se.cornerPosition[i] != 0)
            return se.cornerPosition[i];
    return 0;
}

// The win and place payouts of the runner in tens of yen, as the counters keep them.
RunPayouts TensOfYen(const records::JV_HR &hr, int horseNumber)
{
    // Whole tens are kept, so 1230 yen becomes 123; BuildCourseTally multiplies by 10 to get back
    // to yen.
    RunPayouts p = PayoutsOf(&hr, horseNumber);
    p.win /= 10;
    p.place /= 10;
    return p;
}

// The 0-based row of a final place: outside 1-18 it counts at the race's runner count.
int PlaceOffset(int finalPlace, int runnerCount)
{
    // An unplaced runner of a 16-runner race gets offset 15, the last place. With more than 18
    // runners the result can exceed 17, and CountRace has to check for that.
    return finalPlace >= 1 && finalPlace <= 18 ? finalPlace - 1 : runnerCount - 1;
}

// The entry of key (key and "*") in keys, added at the end when new. A month's few dozen people
// are searched in place, each entry compared at its fixed width rather than through a map.
template <std::size_t EntryLength> std::size_t FindOrAdd(std::string &keys, std::string_view key)
{
    // The search steps by whole entries, so a match can't begin in the middle of one. The returned
    // number is also the row number in the list's rows, which the caller enlarges when the entry
    // is new.
    if (key.size() + 1 == EntryLength) {
        std::array<char, EntryLength> entry;
        std::memcpy(entry.data(), key.data(), key.size());
        entry[EntryLength - 1] = '*';
        for (std::size_t at = 0; at + EntryLength <= keys.size(); at += EntryLength)
            if (std::memcmp(keys.data() + at, entry.data(), EntryLength) == 0)
                return at / EntryLength;
        keys.append(entry.data(), EntryLength);
        return keys.size() / EntryLength - 1;
    }
    // A key of another width matches no entry.
    keys += std::string(key) + "*";
    return keys.size() / EntryLength - 1;
}

// Copies the bytes into an integer to serve as a hash key. Up to eight bytes fit; unused bytes
// stay 0, and the value depends on byte order, so it is for comparison within the running program,
// not for storage.
std::uint64_t PackedCode(std::string_view code)
{
    std::uint64_t packed = 0;
    std::memcpy(&packed, code.data(), std::min<std::size_t>(code.size(), sizeof packed));
    return packed;
}

// The entry of a person's code, through the index when there is one.
std::size_t PersonEntry(PersonTallyList &list, std::string_view code, CourseTallyCounter::PersonIndex *index)
{
    // A code of five single-byte characters is its own key, as PadText would give it.
    const bool plain = code.size() == 5 && std::all_of(code.begin(), code.end(), [](char c) {
        // Bytes from 0x80 up can be halves of double-byte characters, so such codes take the
        // padding path.
        return static_cast<unsigned char>(c) < 0x80;
    });
    std::string padded;
    if (!plain) {
        // `padded` is declared outside this block because `code` becomes a view of it and is read
        // until the end of the function.
        padded = PadText(false, 5, code);
        code = padded;
    }
    // Without an index the key string is scanned. A code that isn't five bytes wide after padding
    // goes the same way, as the index holds five-byte codes.
    if (!index || code.size() != 5)
        return FindOrAdd<6>(list.keys, code);
    // The entry count before the append is the number the new entry will have, so the key must be
    // added to the string right after a successful insertion to keep index and string in step.
    const auto [at, added] = index->try_emplace(PackedCode(code), list.keys.size() / 6);
    if (added)
        list.keys.append(code).push_back('*');
    return at->second;
}

// Adds one run to row k. `place` is the place to count, which may be the runner count put in for
// an unplaced runner, while the returns go by se.finalPlace: an unplaced horse in a 3-runner race
// counts as 3rd but is credited no payout.
void AddPerson(PersonTallyList &list, std::size_t k, std::string_view shortName, int place, const CourseRunner &se,
               const records::JV_HR *hr)
{
    if (k >= list.rows.size())
        list.rows.resize(k + 1);
    PersonTallyRow &row = list.rows[k];
    if (row.shortName.empty())
        row.shortName = std::string(shortName);
    // Field 19 counts runs, fields 1 to 18 the places, 20 and 21 the win and place returns in tens
    // of yen. A place above 18 adds to the runs alone.
    row.fields[19] += 1;
    if (place >= 1 && place <= 18)
        row.fields[static_cast<std::size_t>(place)] += 1;
    if (!hr)
        return;
    const RunPayouts paid = TensOfYen(*hr, se.horseNumber);
    if (se.finalPlace >= 1 && se.finalPlace <= 3)
        row.fields[21] += paid.place;
    if (se.finalPlace == 1)
        row.fields[20] += paid.win;
}

// Builds the 18-byte course text that CourseItemMatches reads by position: racecourse at 1,
// surface at 6, distance at 8, inner or outer at 14 within brackets, division at 17. Four blanks
// stand in for a missing bracket part so that the division keeps its place.
std::string CourseText(std::string_view key)
{
    const int track = text::TextToIntDef(Field(key, 3, 2));
    const std::string side = records::InnerOuterText(track);
    std::string s = records::RacecourseName(Field(key, 1, 2)) + " " + records::SurfaceText(track)
        + Field(key, 5, 4) + "m";
    s += side.empty() ? std::string("    ") : "(" + PadText(false, 2, side) + ")";
    s += PadText(false, 2, Field(key, 9, 2));
    return text::FitToWidth(s, 18);
}

const std::string &Everything()
{
    static const std::string s = sj("すべて");
    return s;
}
const std::string &AllRacecourses()
{
    static const std::string s = sj("全場");
    return s;
}

} // namespace

// An index outside the row is ignored, so callers may pass a computed index without testing it.
void AddToCounter(CourseTallyRow &row, int index, long long amount)
{
    if (index >= 0 && static_cast<std::size_t>(index) < row.size())
        row[static_cast<std::size_t>(index)] += amount;
}

namespace {

constexpr std::size_t kCourseEntry = 11;   // the course key and "*"
constexpr std::size_t kPersonEntry = 6;    // the code and "*"

void IndexKeys(std::unordered_map<std::string, std::size_t> &at, const std::string &keys, std::size_t entryLength)
{
    // An incomplete entry at the end is left out, and emplace keeps the first row of a key that
    // occurs twice.
    for (std::size_t k = 0; (k + 1) * entryLength <= keys.size(); ++k)
        at.emplace(keys.substr(k * entryLength, entryLength), k);
}

// The row of key k of `from` in the total, the key added after the total's when new.
std::size_t RowOf(std::unordered_map<std::string, std::size_t> &at, std::string &keys, const std::string &from,
                  std::size_t k, std::size_t entryLength)
{
    std::string entry = from.substr(k * entryLength, entryLength);
    // try_emplace leaves `entry` alone when the key exists and moves it into the map when it is
    // new, hence the append below reads it->first.
    const auto [it, added] = at.try_emplace(std::move(entry), keys.size() / entryLength);
    if (added)
        keys += it->first;
    return it->second;
}

// The same for a person's entry (code and "*"), found by its six bytes packed.
std::size_t PersonRowOf(CourseTallyCounter::PersonIndex &at, std::string &keys, const std::string &from, std::size_t k)
{
    const std::string_view entry = std::string_view(from).substr(k * kPersonEntry, kPersonEntry);
    const auto [it, added] = at.try_emplace(PackedCode(entry), keys.size() / kPersonEntry);
    if (added)
        keys.append(entry);
    return it->second;
}

// Merges a person list into the total. New people are appended in the order of `from`, so adding
// pieces in month order gives the order in which one pass over the months would have met them.
void AddPersons(PersonTallyList &into, CourseTallyCounter::PersonIndex &at, const PersonTallyList &from)
{
    for (std::size_t k = 0; k < from.rows.size() && (k + 1) * kPersonEntry <= from.keys.size(); ++k) {
        const std::size_t row = PersonRowOf(at, into.keys, from.keys, k);
        if (row >= into.rows.size())
            into.rows.resize(row + 1);
        PersonTallyRow &sum = into.rows[row];
        const PersonTallyRow &add = from.rows[k];
        // The first run with a name gave it.
        if (sum.shortName.empty())
            sum.shortName = add.shortName;
        for (std::size_t f = 0; f < sum.fields.size(); ++f)
            sum.fields[f] += add.fields[f];
    }
}

} // namespace

// Indexes the entries the total already holds, so adding can start from a total that isn't empty.
// From then on the lists should grow through this adder alone, since entries appended elsewhere
// would not be in its indexes.
CourseTallyAdder::CourseTallyAdder(CourseTallies &into) : m_into(into)
{
    IndexKeys(m_courses, into.courses.keys, kCourseEntry);
    // Here the packed key is the whole six-byte entry with its "*", as PersonRowOf looks it up.
    // CourseTallyCounter packs the five code bytes, so the two indexes can't be exchanged although
    // they share a type.
    for (auto [list, index] : {std::pair{&into.jockeys, &m_jockeys}, std::pair{&into.trainers, &m_trainers}})
        for (std::size_t k = 0; (k + 1) * kPersonEntry <= list->keys.size(); ++k)
            index->emplace(PackedCode(std::string_view(list->keys).substr(k * kPersonEntry, kPersonEntry)), k);
}

// Sums another tally field by field into the total, leaving `from` unchanged. Courses and people
// are matched by key, because the same one can have different row numbers in the two tallies.
void CourseTallyAdder::add(const CourseTallies &from)
{
    CourseTallyList &courses = m_into.courses;
    for (std::size_t k = 0; k < from.courses.rows.size() && (k + 1) * kCourseEntry <= from.courses.keys.size(); ++k) {
        const std::size_t row = RowOf(m_courses, courses.keys, from.courses.keys, k, kCourseEntry);
        if (row >= courses.rows.size())
            courses.rows.resize(row + 1, CourseTallyRow(kCourseTallyFields, 0));
        CourseTallyRow &sum = courses.rows[row];
        const CourseTallyRow &add = from.courses.rows[k];
        for (std::size_t f = 0; f < sum.size() && f < add.size(); ++f)
            sum[f] += add[f];
    }
    AddPersons(m_into.jockeys, m_jockeys, from.jockeys);
    AddPersons(m_into.trainers, m_trainers, from.trainers);
}

// Ten characters: racecourse, track code (2), distance (4), division (2). Racecourse 05, track 11,
// 2000 m and division A1 give "05112000A1". The remainders keep the numbers to two and four
// digits, which the fixed entry width of 11 relies on.
std::string CourseKeyOf(const records::JV_RA &race)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%.2d%.4d", race.trackCode % 100, race.distance % 10000);
    return Field(race.raceKey, 9, 2) + buffer + PadText(false, 2, race.courseDivision);
}

namespace {

// Counts a race in three passes: position buckets by runner, payouts by bet type, then jockeys and
// trainers. A null `hr` still counts places and runs and leaves the returns and bet sums as they
// are. The person indexes may be null, and PersonEntry then searches the key strings.
void CountRace(CourseTallies &tallies, const records::JV_RA &race, const CourseRunnerSlots &slots, const records::JV_HR *hr,
               CourseTallyCounter::PersonIndex *jockeys, CourseTallyCounter::PersonIndex *trainers)
{
    // Slots are read by index up to this number, so a runner count above the number of slots must
    // not reach them.
    const int count = std::min<int>(race.runnerCount, kRunnerSlots);
    CourseTallyList &courses = tallies.courses;
    const std::size_t k = FindOrAdd<11>(courses.keys, CourseKeyOf(race));
    if (k >= courses.rows.size())
        courses.rows.resize(k + 1, CourseTallyRow(kCourseTallyFields, 0));
    CourseTallyRow &row = courses.rows[k];
    AddToCounter(row, kRaces, 1);
    for (int i = 0; i < count; ++i) {
        const CourseRunner *se = slots[static_cast<std::size_t>(i)];
        // Runners with abnormal code 1 to 3 are left out of the runner count and the position
        // buckets; the people's loop further down has no such test and counts them.
        if (!se || (se->abnormalCode >= 1 && se->abnormalCode <= 3))
            continue;
        const int r = PlaceOffset(se->finalPlace, count);
        AddToCounter(row, kRunners, 1);
        // A race of more than 18 runners has no row for its places beyond 18.
        if (r < 0 || r > 17)
            continue;
        // Same order as kCategories; a 0 in any of them means no bucket and is skipped below.
        const int values[6] = {se->bracket, se->horseNumber, se->runningStyle, FirstCorner(*se),
                               se->cornerPosition[3], se->popularity};
        for (int c = 0; c < 6; ++c) {
            const int v = values[c];
            if (v >= 1 && v <= kCategories[c].buckets)
                AddToCounter(row, kCategories[c].base + (v - 1) * 18 + r, 1);
        }
        if (!hr)
            continue;
        const RunPayouts paid = TensOfYen(*hr, se->horseNumber);
        // Paid to the winner alone, so the buckets of other runners get 0 added; the place return
        // goes to the first three places in the same way.
        const long long win = se->finalPlace == 1 ? paid.win : 0;
        const long long place = se->finalPlace >= 1 && se->finalPlace <= 3 ? paid.place : 0;
        for (int c : {kBracket, kHorseNumber, kStyle, kFirstCorner, kFourthCorner, kPopularity}) {
            const int v = values[c];
            if (v < 1 || v > kCategories[c].buckets)
                continue;
            AddToCounter(row, kCategories[c].win + v - 1, win);
            AddToCounter(row, kCategories[c].place + v - 1, place);
        }
    }
    if (hr) {
        // In the order of panel categories 8 to 15: bet type n has its sums at kBetSums + 2 * n,
        // which BuildCourseTally finds again as 1585 + 2 * category.
        const TicketKind kinds[8] = {TicketKind::Win,  TicketKind::Place,  TicketKind::BracketQuinella,
                                     TicketKind::Quinella, TicketKind::Wide, TicketKind::Exacta,
                                     TicketKind::Trio, TicketKind::Trifecta};
        for (int n = 0; n < 8; ++n) {
            for (const records::PayoutEntry &e : hr->payouts(kinds[n])) {
                // An entry without an amount is no payout and must not enter the count, which is
                // the divisor of the average payout.
                if (e.amount == 0)
                    continue;
                AddToCounter(row, kBetSums + 2 * n, e.amount / 10);
                AddToCounter(row, kBetSums + 2 * n + 1, 1);
            }
        }
    }
    for (int i = 0; i < count; ++i) {
        const CourseRunner *se = slots[static_cast<std::size_t>(i)];
        if (!se)
            continue;
        // Same rule as PlaceOffset but 1-based: an unplaced runner of 16 counts as 16th.
        const int place = se->finalPlace >= 1 && se->finalPlace <= 18 ? se->finalPlace : count;
        AddPerson(tallies.jockeys, PersonEntry(tallies.jockeys, se->jockeyCode, jockeys), se->jockeyShortName, place,
                  *se, hr);
        AddPerson(tallies.trainers, PersonEntry(tallies.trainers, se->trainerCode, trainers), se->trainerShortName,
                  place, *se, hr);
    }
}

} // namespace

// Counts a single race without a counter object. The temporary CourseRunnersOf owns the runners
// that bySlot points to and lives until the call ends. No index is kept, so people are found by
// scanning.
void AddRaceToTallies(CourseTallies &tallies, const records::JV_RA &race, const RunnerSlots &slots,
                      const records::JV_HR *hr)
{
    CountRace(tallies, race, CourseRunnersOf(slots).bySlot, hr, nullptr, nullptr);
}

// Fills the indexes from the people already in the tallies, by the five code bytes without the
// "*", as PersonEntry looks them up. While the counter is in use, people should be added through
// it alone, or its indexes miss them and their entries are made twice.
CourseTallyCounter::CourseTallyCounter(CourseTallies &into) : m_tallies(into)
{
    for (auto [list, index] : {std::pair{&into.jockeys, &m_jockeys}, std::pair{&into.trainers, &m_trainers}})
        for (std::size_t at = 0; at + kPersonEntry <= list->keys.size(); at += kPersonEntry)
            index->try_emplace(PackedCode(std::string_view(list->keys).substr(at, 5)), at / kPersonEntry);
}

void CourseTallyCounter::add(const records::JV_RA &race, const CourseRunnerSlots &slots, const records::JV_HR *payouts)
{
    CountRace(m_tallies, race, slots, payouts, &m_jockeys, &m_trainers);
}

// Builds the course choices as a sorted list. An item begins with six sort characters: racecourse,
// surface, the first two digits of the distance, and 0 for a combined item or 1 for a single
// course. CourseItemMatches drops these six before it compares.
std::vector<std::string> CourseItems(const CourseTallyList &courses, bool allCourses)
{
    std::set<std::string> items;
    std::set<std::string> seen;   // racecourse, surface and distance of the courses
    std::set<std::string> shared;
    for (std::size_t at = 0; at + 11 <= courses.keys.size(); at += 11) {
        const std::string key = courses.keys.substr(at, 10);
        const bool dirt = text::TextToIntDef(Field(key, 3, 2)) > 22;
        const std::string surface = dirt ? "2" : "1";
        const std::string display = CourseText(key);
        const std::string group = Field(key, 1, 2) + surface + Field(key, 5, 4);
        items.insert(Field(key, 1, 2) + surface + Field(key, 5, 2) + "1" + display);
        // When a second course shares racecourse, surface and distance, one combined item is
        // added. Its text stops after the "m", so side and division are blank and match any; the 0
        // sorts it ahead of the single courses.
        if (!seen.insert(group).second && shared.insert(group).second)
            items.insert(Field(key, 1, 2) + surface + Field(key, 5, 2) + "0" + display.substr(0, 12));
        // Racecourse "00" sorts these ahead of the numbered racecourses. The four-byte name takes
        // the place of the racecourse name, so surface and distance stay at the positions
        // CourseItemMatches reads.
        if (allCourses)
            items.insert("00" + surface + Field(key, 5, 2) + "0" + AllRacecourses() + display.substr(4, 8));
    }
    std::vector<std::string> out{"000000" + Everything()};
    out.insert(out.end(), items.begin(), items.end());
    return out;
}

// Tells whether a course key belongs to a choice made by CourseItems. The parts are compared by
// their position in the text, and a blank side or division in the item sets no condition.
bool CourseItemMatches(std::string_view key, std::string_view item)
{
    const std::string t = text::FitToWidth(item, 24).substr(6);
    if (text::ContainsText(t, Everything()))
        return true;
    const int track = text::TextToIntDef(Field(key, 3, 2));
    if (!text::ContainsText(t, AllRacecourses()) && !text::ContainsText(t, records::RacecourseName(Field(key, 1, 2))))
        return false;
    const std::string surface = Field(t, 6, 2);
    if (surface == sj("芝") && track > 22)
        return false;
    if (surface == sj("ダ") && track <= 22)
        return false;
    const std::string side = Field(t, 14, 2);
    if (side != "  " && side != PadText(false, 2, records::InnerOuterText(track)))
        return false;
    if (Field(t, 8, 4) != Field(key, 5, 4))
        return false;
    const std::string division = Field(t, 17, 2);
    if (division != "  " && division != Field(key, 9, 2))
        return false;
    return true;
}

// Reads place counters that begin at field `a`. Mode 0 to 2 gives the count of place mode + 1,
// mode -1 the total of places 4 to 18; both also add to `sums`, from which the average place
// comes. Mode -2 returns the plain field and leaves `sums` alone. Fields outside the row read as
// 0.
long long SumTallyFields(const std::vector<long long> &row, int a, int mode, PlaceSums &sums)
{
    const auto at = [&row](int i) {
        return i >= 0 && static_cast<std::size_t>(i) < row.size() ? row[static_cast<std::size_t>(i)] : 0LL;
    };
    if (mode == -2)
        return at(a);
    if (mode >= 0) {
        const long long value = at(a + mode);
        sums.places += (mode + 1) * value;
        sums.count += value;
        return value;
    }
    long long total = 0;
    for (int offset = 3; offset <= 17; ++offset) {
        const long long value = at(a + offset);
        total += value;
        // Offset 3 is 4th place, so 2 runners there add 8 to the places and 2 to the count.
        sums.places += value * (offset + 1);
        sums.count += value;
    }
    return total;
}

bool IsPayoutCategory(int category)
{
    return category >= 8 && category < kTallyCategoryCount;
}

// The position in this list is the category number: 0 to 5 as in kCategories, 6 jockeys, 7
// trainers, 8 to 15 the bet types in the order of CountRace. The names are converted once, on the
// first call.
const std::vector<std::string> &TallyCategoryNames()
{
    static const std::vector<std::string> names = [] {
        std::vector<std::string> v;
        for (const char *n : {"枠番", "馬番", "脚質", "１角", "４角", "人気", "騎手", "調教師", "単勝", "複勝", "枠連",
                              "馬連", "ワイド", "馬単", "３連複", "３連単"})
            v.push_back(sj(n));
        return v;
    }();
    return names;
}

namespace {

// One bucket as the table counts it.
struct Bucket {
    std::array<long long, 4> counts{};  // 1st, 2nd, 3rd, 4th and below
    PlaceSums sums;
    long long win = 0;    // yen
    long long place = 0;  // yen
};

void AddCounts(Bucket &b, const std::vector<long long> &row, int base)
{
    for (int m = 0; m < 3; ++m)
        b.counts[static_cast<std::size_t>(m)] += SumTallyFields(row, base, m, b.sums);
    b.counts[3] += SumTallyFields(row, base, -1, b.sums);
}

// Return for a stake of 100 yen on each runner: 400 yen over 5 runners is 400 / 500, or 80
// percent. The first three characters are kept because the cell gives each rate three bytes.
std::string ReturnRate(long long yen, long long runners)
{
    if (yen == 0 || runners == 0)
        return "  0";
    return records::PercentText(static_cast<int>(yen), static_cast<int>(runners * 100)).substr(0, 3);
}

// Writes the cell that ReadTallyCell takes apart: "*", five bytes of hits or hit rate, then four
// counts of five bytes joined by "-". With rates shown, the win return, place return and average
// place follow in 3, 3 and 4 bytes. rateMode 0 takes 1st place as a hit, 1 adds 2nd, 2 adds 3rd.
std::string BucketText(const Bucket &b, int rateMode, bool showCounts)
{
    const long long runners = b.counts[0] + b.counts[1] + b.counts[2] + b.counts[3];
    long long hits = b.counts[0];
    if (rateMode >= 1)
        hits += b.counts[1];
    if (rateMode == 2)
        hits += b.counts[2];
    std::string s = "*";
    s += showCounts ? Padded(5, hits)
                    : PadText(false, 5, records::PercentText(static_cast<int>(hits), static_cast<int>(runners)));
    for (std::size_t i = 0; i < 4; ++i) {
        if (i > 0)
            s += "-";
        s += Padded(5, b.counts[i]);
    }
    if (!showCounts) {
        s += ReturnRate(b.win, runners) + ReturnRate(b.place, runners);
        s += PadText(true, 4, records::DecimalText(b.sums.count == 0 ? 0.0L
                                                   : static_cast<long double>(b.sums.places) / b.sums.count, 1));
    }
    return s;
}

long long Runners(const Bucket &b)
{
    return b.counts[0] + b.counts[1] + b.counts[2] + b.counts[3];
}

// `z` is the 1-based bucket number. The running styles have four texts, matching the four buckets
// of that category in kCategories.
std::string BucketLabel(int category, int z)
{
    switch (category) {
    case 0: return records::DigitToFullWidth(z) + sj("枠");
    case 1: return Padded(2, z) + sj("番");
    case 2: {
        static const char *styles[4] = {"0逃げ", "1先行", "2差し", "3追込"};
        return sj(styles[z - 1]);
    }
    case 3:
    case 4: return Padded(2, z) + sj("番手");
    default: return Padded(2, z) + sj("番人気");
    }
}

} // namespace

// Builds the table in one of three ways. Categories 0 to 5 give a row per bucket, summed over the
// courses that match `item`; 6 and 7 give a row per person and don't use `item`; the bet types
// give a row per item with its average payout. An unknown category returns an empty table.
CourseTallyTable BuildCourseTally(const CourseTallies &tallies, const std::vector<std::string> &items, int category,
                                  int rateMode, bool showCounts, int item)
{
    CourseTallyTable table;
    if (category < 0 || category >= kTallyCategoryCount)
        return table;
    table.header[0] = TallyCategoryNames()[static_cast<std::size_t>(category)];
    const CourseTallyList &courses = tallies.courses;
    const auto courseKey = [&courses](std::size_t k) { return courses.keys.substr(k * 11, 10); };
    long long races = 0;
    if (category <= 5) {
        const Category &c = kCategories[category];
        std::vector<Bucket> buckets(static_cast<std::size_t>(c.buckets));
        const std::string chosen = item >= 0 && static_cast<std::size_t>(item) < items.size()
            ? items[static_cast<std::size_t>(item)] : std::string();
        for (std::size_t k = 0; k < courses.rows.size(); ++k) {
            if (!CourseItemMatches(courseKey(k), chosen))
                continue;
            const CourseTallyRow &row = courses.rows[k];
            PlaceSums none;
            races += SumTallyFields(row, kRaces, -2, none);
            for (int z = 0; z < c.buckets; ++z) {
                Bucket &b = buckets[static_cast<std::size_t>(z)];
                AddCounts(b, row, c.base + z * 18);
                b.win += SumTallyFields(row, c.win + z, -2, none) * 10;
                b.place += SumTallyFields(row, c.place + z, -2, none) * 10;
            }
        }
        for (int z = 0; z < c.buckets; ++z) {
            const Bucket &b = buckets[static_cast<std::size_t>(z)];
            table.rows.push_back({BucketLabel(category, z + 1), BucketText(b, rateMode, showCounts)});
            table.largest = std::max(table.largest, Runners(b));
        }
    } else if (category <= 7) {
        const PersonTallyList &people = category == 6 ? tallies.jockeys : tallies.trainers;
        for (const PersonTallyRow &person : people.rows) {
            const std::vector<long long> fields(person.fields.begin(), person.fields.end());
            Bucket b;
            // Base 1 because a person's field 1 holds 1st place, while a course bucket starts at
            // its own base.
            AddCounts(b, fields, 1);
            b.win = person.fields[20] * 10;
            b.place = person.fields[21] * 10;
            races += person.fields[19];
            table.rows.push_back({person.shortName, BucketText(b, rateMode, showCounts)});
            table.largest = std::max(table.largest, Runners(b));
        }
    } else {
        // Category 8 gives 1601, the first bet sum, and category 15 gives 1615; the field after it
        // holds the number of payouts.
        const int sumField = 1585 + 2 * category;
        for (const std::string &it : items) {
            long long itemRaces = 0, sum = 0, entries = 0;
            for (std::size_t k = 0; k < courses.rows.size(); ++k) {
                if (!CourseItemMatches(courseKey(k), it))
                    continue;
                const CourseTallyRow &row = courses.rows[k];
                itemRaces += row[kRaces];
                sum += row[static_cast<std::size_t>(sumField)];
                entries += row[static_cast<std::size_t>(sumField + 1)];
            }
            // From tens of yen to yen, with the fraction cut off after the multiplication: 370
            // over 3 payouts is 123.33, shown as 1233 yen.
            const long long average = entries == 0
                ? 0 : static_cast<long long>(std::trunc(static_cast<double>(sum) / static_cast<double>(entries) * 10.0));
            table.rows.push_back({it, Padded(8, average) + " " + Padded(6, itemRaces) + " " + Padded(6, entries)});
            table.largest = std::max(table.largest, average);
        }
        table.header[1] = sj("平均配当");
        return table;
    }
    table.header[1] = sj("成績 (") + std::to_string(races) + sj("レース)");
    return table;
}

// Takes a cell of BuildCourseTally apart again. `category`, `showCounts` and `rateMode` must be
// those the cell was built with, since the layout and the sum of the hits depend on them;
// `largest` is used for payout cells alone.
TallyCellView ReadTallyCell(std::string_view cell, int category, bool showCounts, int rateMode, long long largest)
{
    TallyCellView v;
    const auto number = [cell](std::size_t pos, std::size_t len) { return static_cast<long long>(text::FieldInt(cell, pos, len)); };
    const auto rateText = [](long long a, long long b) {
        const std::string r = records::PercentText(static_cast<int>(a), static_cast<int>(b)).substr(0, 3);
        return r == "   " ? std::string("  0") : r;
    };
    if (IsPayoutCategory(category)) {
        // A payout cell holds the average in bytes 1 to 8, the races in 10 to 15 and the payouts
        // in 17 to 22. Its rate is the average as a share of the largest one in the table, so 500
        // against 2000 gives 25.
        const long long average = number(1, 8);
        v.total = v.hits = average;
        const std::string r = rateText(average, largest);
        v.rate = text::TextToIntDef(r);
        v.leadText = text::TrimmedAscii(Field(cell, 1, 8)) + sj("円");
        v.countsText = sj("（") + text::TrimmedAscii(Field(cell, 10, 6)) + sj("レース ")
            + text::TrimmedAscii(Field(cell, 17, 6)) + sj("回）");
        return v;
    }
    std::array<long long, 4> counts{};
    // The counts start at byte 7 and are six bytes apart including the "-": 7, 13, 19 and 25. The
    // rate is worked out anew from them and not read from the lead text.
    for (std::size_t i = 0; i < 4; ++i)
        counts[i] = number(7 + 6 * i, 5);
    v.total = counts[0] + counts[1] + counts[2] + counts[3];
    v.hits = counts[0] + (rateMode >= 1 ? counts[1] : 0) + (rateMode == 2 ? counts[2] : 0);
    const std::string r = rateText(v.hits, v.total);
    v.rate = text::TextToIntDef(r);
    v.leadText = showCounts ? Padded(5, v.hits) + sj("回") : r + "%";
    v.countsText = Field(cell, 7, 23);
    // Bytes 30 to 39 exist only in cells written with rates.
    if (!showCounts) {
        v.winReturn = Field(cell, 30, 3);
        v.placeReturn = Field(cell, 33, 3);
        v.averagePlace = Field(cell, 36, 4);
    }
    return v;
}

// The limits belong to the higher band: 40 and up, 20 to 39, and below 20.
std::pair<look::Rgb, look::Rgb> TallyBarGradient(int rate)
{
    if (rate >= 40)
        return {look::Rgb::FromColorValue(0xCFB090), look::Rgb::FromColorValue(0xFFE0D0)};
    if (rate >= 20)
        return {look::Rgb::FromColorValue(0xB090CF), look::Rgb::FromColorValue(0xE0D0FF)};
    return {look::Rgb::FromColorValue(0xB0CF90), look::Rgb::FromColorValue(0xE0FFD0)};
}

// At 100 percent the stakes come back in full; 80 to 99 is the middle band, and lower rates take
// the last colour.
look::Rgb ReturnRateColour(int rate)
{
    if (rate >= 100)
        return look::Rgb::FromColorValue(0xFF0000);
    if (rate >= 80)
        return look::Rgb::FromColorValue(0x008000);
    return look::Rgb::FromColorValue(0x0000FF);
}

} // namespace kv::analysis
