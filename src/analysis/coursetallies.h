#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <string_view>
#include <utility>
#include <vector>

#include "analysis/courserows.h"
#include "platform/look/rgb.h"

namespace kv::records {
class JV_HR;
class JV_RA;
} // namespace kv::records

// The counters the course analysis gathers while it searches, and the tally tables made from
// them. Counters are kept per course (racecourse, track code, distance, course division) and per
// jockey and trainer, so that another category, rate or course choice needs no new search.
namespace kv::analysis {

// One course's counters, indices 0-1698. With r the final place - 1 (the runner count - 1 when the
// place is outside 1-18): bracket (b-1)*18+r from 0, horse number from 144, first corner position
// from 468, 4th corner from 792, popularity from 1116, running style from 1617; win and place
// returns (tens of yen) by bracket 1440/1448, horse number 1456/1474, first corner 1492/1510,
// 4th corner 1528/1546, popularity 1564/1582, running style 1689/1693; runners 1600; per bet kind
// the payout sum (tens of yen) and the number of payouts from 1601 (win, place, bracket quinella,
// quinella, wide, exacta, trio, trifecta); races 1697.
inline constexpr int kCourseTallyFields = 1699;
using CourseTallyRow = std::vector<long long>;

// One jockey's or trainer's counters: 1-18 runs by final place, 19 runs, 20 win and 21 place
// returns (tens of yen).
inline constexpr int kPersonTallyFields = 23;
struct PersonTallyRow {
    std::string shortName;
    std::array<long long, kPersonTallyFields> fields{};
};

// Keys run together in one text, each ending in "*": 11 characters for a course (the 10-character
// course key), 6 for a person (the 5-character code). Row k belongs to key k.
struct CourseTallyList {
    std::string keys;
    std::vector<CourseTallyRow> rows;
};
struct PersonTallyList {
    std::string keys;
    std::vector<PersonTallyRow> rows;
};
struct CourseTallies {
    CourseTallyList courses;
    PersonTallyList jockeys;
    PersonTallyList trainers;
};

// Adds amount to field index of the row; an index outside the row changes nothing.
void AddToCounter(CourseTallyRow &row, int index, long long amount);

// The 10-character course key of a race.
[[nodiscard]] std::string CourseKeyOf(const records::JV_RA &race);

// Counts one race: its runner slots up to the runner count and its payouts (may be null).
void AddRaceToTallies(CourseTallies &tallies, const records::JV_RA &race, const RunnerSlots &slots,
                      const records::JV_HR *payouts);

// Counts races into tallies as AddRaceToTallies does, each person's entry found through an index
// of its own rather than along the keys: the tallies of several months hold hundreds of people.
class CourseTallyCounter {
public:
    explicit CourseTallyCounter(CourseTallies &into);
    void add(const records::JV_RA &race, const CourseRunnerSlots &slots, const records::JV_HR *payouts);

    // A person's 5-character code, packed; entries by it.
    using PersonIndex = std::unordered_map<std::uint64_t, std::size_t>;

private:
    CourseTallies &m_tallies;
    PersonIndex m_jockeys, m_trainers;
};

// Adds tallies counted apart (a month's) to one total as if their races had been counted into
// it after those already there: keys new to the total follow its own in the order the added
// tallies first had them. Finds each key's row at once, however many the total holds.
class CourseTallyAdder {
public:
    explicit CourseTallyAdder(CourseTallies &into);
    void add(const CourseTallies &from);

private:
    CourseTallies &m_into;
    std::unordered_map<std::string, std::size_t> m_courses;
    CourseTallyCounter::PersonIndex m_jockeys, m_trainers;   // by the six bytes of an entry
};

// The course choices of the tally panel, sorted: each a 6-character sort key and an 18-character
// course text (racecourse, surface at 6-7, distance at 8-11, inner/outer at 14-15, course division
// at 17-18). Item 0 "000000すべて" covers every course; courses sharing racecourse, surface and
// distance get one more item for all of them; allCourses (全場 chosen) adds one per surface and
// distance.
[[nodiscard]] std::vector<std::string> CourseItems(const CourseTallyList &courses, bool allCourses);

// Whether the course of a 10-character course key falls under the item.
[[nodiscard]] bool CourseItemMatches(std::string_view courseKey, std::string_view item);

// Sums for the average place: place x count and count.
struct PlaceSums {
    long long places = 0;
    long long count = 0;
};
// mode -2: field a; mode >= 0: field a + mode, counted at place mode + 1; mode -1: fields a+3 ..
// a+17, each counted at its place. A field past the row's end reads 0.
[[nodiscard]] long long SumTallyFields(const std::vector<long long> &row, int a, int mode, PlaceSums &sums);

// Categories of the tally panel, in the order of its choice box.
inline constexpr int kTallyCategoryCount = 16;
[[nodiscard]] bool IsPayoutCategory(int category);  // 単勝 .. ３連単 (8-15)
[[nodiscard]] const std::vector<std::string> &TallyCategoryNames();

struct CourseTallyTable {
    std::array<std::string, 2> header;
    std::vector<std::array<std::string, 2>> rows;
    long long largest = 0;   // the largest bar value: runners, or the average payout
};
// The table of a category: rateMode 0 wins, 1 first two, 2 first three count as hits; showCounts
// shows the hits instead of rates and no returns; item chooses the courses (not for jockeys and
// trainers; the payout categories have one row per item).
[[nodiscard]] CourseTallyTable BuildCourseTally(const CourseTallies &tallies, const std::vector<std::string> &items,
                                                int category, int rateMode, bool showCounts, int item);

// What the tally cell of a row says, read back from its text.
struct TallyCellView {
    long long total = 0;      // the bar: runners, or the average payout
    long long hits = 0;       // the gradient bar over it
    int rate = 0;             // whole percent of hits over runners (of the largest average)
    std::string leadText;     // purple: hits + "回", rate + "%", or average + "円"
    std::string countsText;   // black: the four counts, or "（races + "レース " + entries + "回）"
    std::string winReturn;    // three characters, empty when not shown
    std::string placeReturn;
    std::string averagePlace;
};
[[nodiscard]] TallyCellView ReadTallyCell(std::string_view text, int category, bool showCounts, int rateMode,
                                          long long largest);

// Colours of the hit bar by its rate (from, to), and of a return rate.
[[nodiscard]] std::pair<look::Rgb, look::Rgb> TallyBarGradient(int rate);
[[nodiscard]] look::Rgb ReturnRateColour(int rate);

} // namespace kv::analysis
