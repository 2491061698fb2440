#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "records/jv_hr.h"
#include "records/jv_krs.h"
#include "records/jv_ra.h"
#include "records/jv_se.h"

// The tally stores of the trainer and jockey analyses: the runs of the analysed period counted by
// category (one bucket per row of a fixed category, one line per jockey, trainer, owner or jockey
// pair of a keyed one), and the tally table built from them. Texts are Shift-JIS.
namespace kv::analysis {

enum class AnalysisSubject { Trainer, Jockey };

// 0 first, 1 second, 2 third, 3 any other result.
struct FinishTally {
    std::array<int, 4> counts{};
};

// Payout sums in yen per 100-yen ticket.
struct PayoutSums {
    long long win = 0;
    long long place = 0;
};

struct TallyBucket {
    FinishTally finish;
    PayoutSums payouts;
};

// 0 "勝率" (wins), 1 "連対" (first two), 2 "複勝" (first three).
enum RateMode { WinRate = 0, TopTwoRate = 1, TopThreeRate = 2 };

// One line of a keyed category: its key (codes, then names) and its counts. The counts are kept
// as numbers, so a busy pair cannot outgrow a fixed-width field.
struct KeyedLine {
    std::string key;
    TallyBucket bucket;
};

// One item of the category box.
struct TallyCategory {
    std::string item;            // the box's text
    int countColumn = 0;         // keyed: 1-based first count column of its lines; 0 fixed
    std::vector<std::string> captions;  // fixed: one per bucket, in row order
    std::string nameHeader;      // keyed: the caption of the name column
};

// The categories of the trainer (14) or jockey (7) screen, in box order.
[[nodiscard]] const std::vector<TallyCategory> &TallyCategories(AnalysisSubject subject);

// The place index of a final place: 0-2 for 1st to 3rd, 3 for 0 or 4th and worse.
[[nodiscard]] int FinishIndexOf(int finalPlace);

// The win and place payouts of horse number in the race's payout record; 0 where the horse has
// no entry or there is no record.
struct RunPayouts {
    int win = 0;
    int place = 0;
};
[[nodiscard]] RunPayouts PayoutsOf(const records::JV_HR *payouts, int horseNumber);
// The same read straight from a payout line (of any length: one of the wrong length has none).
[[nodiscard]] RunPayouts PayoutsOfLine(std::string_view payoutLine, int horseNumber);

// What the trainer screen's categories read of a run beside the run itself: up to three
// previous started runs (newest first, nullptr where missing) and the days run->prev1,
// prev1->prev2, prev2->prev3 (0 where a run is missing).
struct PreviousRuns {
    std::array<const records::JV_KRS *, 3> runs{};
    std::array<int, 3> intervals{};
};

// What a jockey's run row and tallies read of the runner and its race: views of the records'
// members, or of the lines as they lie in the files, so that a listed run parses neither. A
// runner line of the wrong length reads as empty and 0, as its record does.
struct JockeyRun {
    std::string_view raceKey, horseId, horseName, trainerCode, trainerShortName, ownerCode, ownerName;
    std::uint16_t horseNumber = 0;
    std::uint8_t sexCode = 0, abnormalCode = 0, finalPlace = 0, popularity = 0;
    // the race's
    std::string_view raceRaceKey, courseCode, shortName3, gradeCode;
    std::uint16_t year = 0, distance = 0;
    std::uint8_t raceTypeCode = 0, trackCode = 0;
    std::int16_t condition = 0;   // the youngest age's, as held
};
[[nodiscard]] JockeyRun JockeyRunOf(const records::JV_SE &runner, const records::JV_RA &race);
// raceLine is a whole race line (of the race record's length).
[[nodiscard]] JockeyRun JockeyRunOfLines(std::string_view runnerLine, std::string_view raceLine);

// A keyed line's key and its hash (std::hash of the text), worked out where the run is read.
struct HashedKey {
    std::string_view text;
    std::size_t hash = 0;
};

// What the jockey tallies take of one started run: made where the run is read (on any thread),
// so that adding it is a few sums and two lookups of keys already hashed.
struct JockeyRunTally {
    int finishIndex = 3;
    RunPayouts pay;
    int trackCode = 0;
    int distance = 0;
    int popularity = 0;
    int conditionCode = 0;
    std::string gradeCode;
    std::string courseCode;
    std::string trainerKey;   // empty when the trainer is unknown
    std::string ownerKey;
    std::size_t trainerHash = 0, ownerHash = 0;
};
[[nodiscard]] JockeyRunTally JockeyRunTallyOf(const records::JV_SE &runner, const records::JV_RA &race,
                                              const records::JV_HR *payouts);
[[nodiscard]] JockeyRunTally JockeyRunTallyOf(const JockeyRun &run, const RunPayouts &pay);

class PersonTallies {
public:
    explicit PersonTallies(AnalysisSubject subject);

    [[nodiscard]] AnalysisSubject subject() const { return m_subject; }
    // Empties every store.
    void clear();

    // Adds one started jockey run (runner, its race, the race's payouts or nullptr).
    void addJockeyRun(const records::JV_SE &runner, const records::JV_RA &race, const records::JV_HR *payouts);
    void addJockeyRun(const JockeyRunTally &run);
    // Adds one started trainer run of a horse born in birthYear.
    void addTrainerRun(const records::JV_KRS &run, const PreviousRuns &previous, int birthYear,
                       const records::JV_HR *payouts);

    // The buckets of a fixed category, the lines of a keyed one in the order their keys first
    // came (empty for the other kind).
    [[nodiscard]] const std::vector<TallyBucket> &buckets(int item) const { return m_fixed.at(static_cast<std::size_t>(item)); }
    [[nodiscard]] const std::vector<KeyedLine> &lines(int item) const { return m_keyed.at(static_cast<std::size_t>(item)); }
    // The trainer screen's owner lines are keyed by the owner code first: the analysis puts
    // the names in once every run is in. Lines whose code is not in the map keep it.
    [[nodiscard]] std::vector<std::string> ownerCodes() const;
    void nameOwners(const std::vector<std::pair<std::string, std::string>> &codeAndName);

    // Every started run counted: the "全成績" bucket of "馬場".
    [[nodiscard]] const FinishTally &totals() const;

private:
    void addFixed(int item, int bucket, int finishIndex, const RunPayouts &pay);
    void addKeyed(int item, const std::string &key, int finishIndex, const RunPayouts &pay);
    void addKeyed(int item, HashedKey key, int finishIndex, const RunPayouts &pay);
    void addCommon(int finishIndex, const RunPayouts &pay, int trackCode, int distance, int popularity,
                   int conditionCode, std::string_view gradeCode, std::string_view courseCode);
    [[nodiscard]] int itemOf(std::string_view utf8Item) const;

    AnalysisSubject m_subject;
    std::vector<std::vector<TallyBucket>> m_fixed;  // by item
    std::vector<std::vector<KeyedLine>> m_keyed;    // by item
    // Where each key's line is in m_keyed, by item: a career of thousands of runs for hundreds of
    // owners finds its line at once.
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(const std::string &key) const { return std::hash<std::string_view>{}(key); }
        std::size_t operator()(const HashedKey &key) const { return key.hash; }
    };
    struct KeyEqual {
        using is_transparent = void;
        bool operator()(const std::string &a, const std::string &b) const { return a == b; }
        bool operator()(const HashedKey &a, const std::string &b) const { return a.text == b; }
        bool operator()(const std::string &a, const HashedKey &b) const { return a == b.text; }
    };
    std::vector<std::unordered_map<std::string, std::size_t, KeyHash, KeyEqual>> m_keyedAt;
    int m_class, m_going, m_course, m_distance, m_popularity, m_owner;
    int m_trainer = -1, m_jockey = -1, m_change = -1, m_pair = -1, m_interval = -1, m_layoff = -1,
        m_prevPlace = -1, m_age = -1, m_weight = -1;
};

// One row of the tally table: the caption and the text of counts, rates and returns.
struct TallyRow {
    std::string caption;
    std::string figures;
};

struct TallyTable {
    bool keyed = false;
    std::vector<TallyRow> rows;  // row 0 the header
    int tallyMax = 0;            // the largest run total of the rows; scales the bars
};

// The table of a category. Keyed rows: the rate (or, with countsShown, the hit count)
// right-aligned in 5 as a sort key, the four counts right-aligned in 5 joined by "-", then the
// win and place returns (3 characters each, without countsShown). Fixed rows: the counts and the
// returns. Rates and returns are whole percents.
[[nodiscard]] TallyTable BuildTallyTable(const PersonTallies &tallies, int item, int rateMode, bool countsShown);

// What the painter draws in column 1 of a data row.
struct TallyCellPicture {
    int total = 0;
    int hits = 0;
    int runBarRight = 0;  // from left + 2; 0 no bar
    int hitBarRight = 0;  // from left + 3; 0 no bar
    int rateBand = 0;     // 0 below 20 %, 1 20-39 %, 2 40 % and up
    std::string lead;     // "nnn%" or "nnnnn回"
    int countsOffset = 0; // pixels after the lead's start where the counts begin
    std::string counts;   // the four counts (23 characters)
    std::string winReturn;
    std::string placeReturn;
    int winBand = 0;      // 0 red below 80, 1 green 80-99, 2 blue from 100
    int placeBand = 0;
};

// Reads a column-1 text back (the 5-character sort key of a keyed row dropped) for a cell of
// cellWidth pixels; the bars are pixel lengths from the cell's left.
[[nodiscard]] TallyCellPicture TallyCellPictureOf(std::string_view figures, bool keyed, int rateMode, bool countsShown,
                                                  int tallyMax, int cellWidth);

} // namespace kv::analysis
