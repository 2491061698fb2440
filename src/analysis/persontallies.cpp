/*
 * Sorts the runs of a trainer or a jockey into tallies by category and turns the tallies into the
 * text and bar sizes of a table. TallyCategories fixes the categories and their order, and the
 * PersonTallies constructor looks up the position of each one it feeds. A run enters through
 * addTrainerRun or addJockeyRun; both pass the shared categories to addCommon and end in addFixed
 * (captions known beforehand) or addKeyed (lines opened as new keys turn up). BuildTallyTable then
 * writes fixed-width figures, which TallyCellPictureOf reads back by column, so the widths on both
 * sides must agree. Caption order and bucket numbers are tied in the same way.
 */
#include "analysis/persontallies.h"

#include <algorithm>
#include <climits>
#include <span>

#include "platform/text/cp932.h"
#include "records/codetables.h"
#include "records/field.h"
#include "records/linefield.h"
#include "records/recordfields.h"
#include "records/runvalues.h"
#include "records/textutil.h"
#include "records/winplacepayouts.h"

namespace kv::analysis {

namespace {

using text::sj;

// The order counts: addCommon adds 1 to the value to reach the turf, dirt and jump buckets of
// "馬場".
enum Surface { Turf, Dirt, Jump };

// The code ranges have no lower bound, so a track code of 0 also comes out as Turf.
Surface SurfaceOf(int trackCode)
{
    if (trackCode <= 22)
        return Turf;
    if (trackCode <= 49)
        return Dirt;
    return Jump;
}

// The literals are UTF-8 and pass through sj here. A caption's position in the list is its bucket
// number, so inserting one shifts the buckets after it.
std::vector<std::string> Captions(std::initializer_list<const char *> utf8)
{
    std::vector<std::string> out;
    for (const char *c : utf8)
        out.push_back(sj(c));
    return out;
}

std::vector<std::string> ClassCaptions()
{
    // Positions must match ClassBucket: 0-7 flat classes and grades, 8-13 the jump classes, 14 the
    // rest.
    return Captions({"新馬・未勝利", "1勝(500)", "2勝(1000)", "3勝(1600)", "オープン", "ＧⅢ", "ＧⅡ", "ＧⅠ", "障害未勝利",
                     "障害条件", "障害ＯＰ", "障害ＧⅢ", "障害ＧⅡ", "障害ＧⅠ", "その他"});
}

// Racecourses 1-10 take positions 0-9 and "その他" takes 10. The four moves between central and local
// courses follow at 11-14, for the trainer only, because they need the horse's previous run.
std::vector<std::string> CourseCaptions(bool withChanges)
{
    std::vector<std::string> out;
    for (int c = 1; c <= 10; ++c)
        out.push_back(records::RacecourseName(std::to_string(c)) + sj("競馬場"));
    out.push_back(sj("その他"));
    if (withChanges)
        for (const std::string &c : Captions({"中央->ローカル", "中央惨敗->ローカル", "ローカル->中央", "ローカル惨敗->中央"}))
            out.push_back(c);
    return out;
}

std::vector<std::string> DistanceCaptions()
{
    // Positions must match DistanceBuckets: 0-2 turf bands, 3-5 dirt bands, 6-21 turf distances,
    // 22-33 dirt distances, 34 jump.
    return Captions({"芝短距離", "　中距離", "　長距離", "ダ短距離", "　中距離", "　長距離", "芝1000m", "　1200m",
                     "　1400m", "　1500m", "　1600m", "　1700m", "　1800m", "　2000m", "　2200m", "　2300m", "　2400m",
                     "　2500m", "　2600m", "　3000m", "　3200m", "　3600m", "ダ1000m", "　1150m", "　1200m", "　1300m",
                     "　1400m", "　1600m", "　1700m", "　1800m", "　2100m", "　2300m", "　2400m", "　2500m～", "障害"});
}

// Number n lands at position n - first, which is why the callers of addFixed subtract the first
// number: 3rd favourite is bucket 2, a 3-year-old bucket 1.
std::vector<std::string> NumberedCaptions(int first, int last, const char *suffix)
{
    std::vector<std::string> out;
    for (int n = first; n <= last; ++n)
        out.push_back(records::DigitToFullWidth(n) + sj(suffix));
    return out;
}

std::vector<std::string> IntervalCaptions()
{
    // Positions must match IntervalBucket: 0 連闘, 1-4 the weeks, 5-15 the months 2 to 12, 16 a year
    // or more. 17, the first run, is set by addTrainerRun itself.
    std::vector<std::string> out{sj("連闘")};
    for (int w = 1; w <= 4; ++w)
        out.push_back(sj("中") + records::DigitToFullWidth(w) + sj("週"));
    for (int m = 2; m <= 12; ++m)
        out.push_back(sj("～") + records::DigitToFullWidth(m) + sj("ヶ月"));
    out.push_back(sj("１年以上"));
    out.push_back(sj("初出走"));
    return out;
}

std::vector<std::string> WeightCaptions()
{
    // Positions must match WeightBucket, with no change at 11 in the middle: i = 10 gives "－ 2", i
    // = 12 gives "＋ 2".
    std::vector<std::string> out{sj("－21ｷﾛ～")};
    for (int i = 1; i <= 10; ++i)
        out.push_back(sj("－") + records::PadText(true, 2, std::to_string(22 - 2 * i)) + sj("ｷﾛ"));
    out.push_back(sj("± 0ｷﾛ"));
    for (int i = 12; i <= 20; ++i)
        out.push_back(sj("＋") + records::PadText(true, 2, std::to_string(2 * i - 22)) + sj("ｷﾛ"));
    out.push_back(sj("＋20ｷﾛ～"));
    return out;
}

// A countColumn above 0 is what marks a category as keyed. It is one more than the width of the
// key: 5 characters of code and 10 of name give 16, two of each give 31, and a 20-character owner
// gives 21.
TallyCategory Keyed(const char *item, int countColumn, const char *header)
{
    return {sj(item), countColumn, {}, sj(header)};
}

TallyCategory Fixed(const char *item, std::vector<std::string> captions)
{
    return {sj(item), 0, std::move(captions), {}};
}

// Class bucket: flat levels 0-4 and the three grades, then the jump classes, 14 for the rest.
int ClassBucket(int conditionCode, std::string_view grade, int trackCode)
{
    const int level = records::RaceClassLevel(conditionCode, grade, true);
    if (level < 0)
        return 14;
    // For jumps, levels 0 and 4 are settled before the grade is looked at; what is left without
    // grade F, G or H is a conditions race, 9.
    if (SurfaceOf(trackCode) == Jump) {
        if (level == 0)
            return 8;
        if (level == 4)
            return 10;
        if (grade == "H")
            return 11;
        if (grade == "G")
            return 12;
        if (grade == "F")
            return 13;
        return 9;
    }
    // Level 5 covers the graded races, so the grade letter picks the bucket: B gives 6, A gives 7,
    // any other 5.
    if (level == 5)
        return grade == "B" ? 6 : grade == "A" ? 7 : 5;
    return level;
}

int CourseNumber(std::string_view code)
{
    // The default of 11 lies outside the courses 1-10, so a code that is no number ends up in
    // "その他" and takes no part in the central and local comparison.
    return records::TextToIntDef(code, 11);
}

// Buckets of "距離" a run counts in: its band and its distance (-1: none). A pair, not a list:
// every run of a career asks.
std::array<int, 2> DistanceBuckets(int trackCode, int distance)
{
    const int band = distance <= 1400 ? 0 : distance <= 2000 ? 1 : 2;
    switch (SurfaceOf(trackCode)) {
    case Turf: {
        static constexpr int kTurf[] = {1000, 1200, 1400, 1500, 1600, 1700, 1800, 2000, 2200, 2300, 2400, 2500, 2600, 3000, 3200};
        int i = 0;
        // Stops at the first listed distance that is not shorter than the run's, so a distance
        // between two entries counts with the longer one. Turf 1600 passes four entries and gives
        // {1, 10}; anything above 3200 gives i = 15, the 3600 caption.
        while (i < 15 && distance > kTurf[i])
            ++i;
        return {band, 6 + i};
    }
    case Dirt: {
        static constexpr int kDirt[] = {1000, 1150, 1200, 1300, 1400, 1600, 1700, 1800, 2100, 2300, 2400};
        int i = 0;
        // Dirt 1200 stops at i = 2 and gives {3, 24}. Above 2400, i reaches 11 and the run falls
        // in "2500m～", bucket 33.
        while (i < 11 && distance > kDirt[i])
            ++i;
        return {3 + band, 22 + i};
    }
    case Jump:
        return {3 + band, 34};
    }
    return {-1, -1};
}

// Days since the previous run: 連闘, 中1-4週, up to 2-12 months, a year or more.
int IntervalBucket(int days)
{
    if (days <= 10)
        return 0;
    // The bucket changes at 11, 18, 25 and 32 days: 17 days give 20 / 7 - 1 = 1, 18 days give 21 /
    // 7 - 1 = 2.
    if (days <= 38)
        return (days + 3) / 7 - 1;
    // Month limits are cut to whole days: 2 months end at 60 days, 3 at 91 and 12 at 365. So 39 to
    // 60 days give bucket 5, and 366 days fall through to 16.
    for (int months = 2; months <= 12; ++months)
        if (days <= months * 365 / 12)
            return 3 + months;
    return 16;
}

// Body-weight change in 2 kg steps: -21 and less, -20 .. -2, ±0, +2 .. +18, +19 and more.
int WeightBucket(int change)
{
    if (change == 0)
        return 11;
    // Odd changes round away from zero: +3 counts as +4 in bucket 13. From +19 on the value is
    // held at 21, the last caption.
    if (change > 0)
        return std::min(21, 11 + (change + 1) / 2);
    // The mirror of the gain: -5 gives 11 - 6 / 2 = 8, the -6 caption, and -21 or less gives 0.
    return std::max(0, 11 - (-change + 1) / 2);
}

// 0 and 999 or more do not count as a weight; without this test they would show up as huge changes
// in the end buckets.
bool Weighed(int kg)
{
    return kg > 0 && kg < 999;
}

// Used for the gap before the run itself and for the gaps before its two predecessors, so all
// layoff buckets share one limit.
constexpr int kLayoffDays = 90;
constexpr int kBadPlace = 9;  // 惨敗: 9th or worse

// Cuts the visible name out of a key, leaving the codes in front of it hidden. Columns count from
// 1, as laid down where the keys are built.
std::string KeyCaption(const TallyCategory &category, AnalysisSubject subject, int item, const std::string &key)
{
    if (category.countColumn == 21)
        return records::FullWidthSpacesToHalf(records::FieldView(key, 1, 20));
    // Item 2 is the position of "乗り替わり前・後" in the trainer's list. Its key holds two 5-character
    // codes, then the present jockey's name at 11 and the previous one's at 21. Reordering the
    // categories breaks this number.
    if (subject == AnalysisSubject::Trainer && item == 2)
        return std::string(records::FieldView(key, 11, 10)) + "<-" + std::string(records::FieldView(key, 21, 10));
    return std::string(records::FieldView(key, 6, 10));
}

// Return in percent, with 100 staked per run: payouts of 450 over 5 runs are set against 500 and
// give 90.
std::string ReturnText(long long sum, int total)
{
    const int a = static_cast<int>(std::clamp<long long>(sum, 0, INT_MAX));
    // Both sides are held within int, as total * 100 would overflow for a large total.
    const int b = total > INT_MAX / 100 ? INT_MAX : total * 100;
    std::string r = records::PercentText(a, b).substr(0, 3);
    return records::TextToIntDef(r) == 0 ? std::string("  0") : r;
}

// Four right-aligned counts of 5 characters with a dash between them, 23 characters in all as long
// as no count exceeds five digits. TallyCellPictureOf relies on this width.
std::string CountsText(const FinishTally &f)
{
    std::string body;
    for (int i = 0; i < 4; ++i) {
        if (i)
            body += '-';
        body += records::PadText(true, 5, std::to_string(f.counts[static_cast<std::size_t>(i)]));
    }
    return body;
}

// rateMode 0 counts wins, 1 the first two places, 2 the first three.
int HitsOf(const FinishTally &f, int rateMode)
{
    int hits = f.counts[0];
    if (rateMode >= 1)
        hits += f.counts[1];
    if (rateMode == 2)
        hits += f.counts[2];
    return hits;
}

int TotalOf(const FinishTally &f)
{
    return f.counts[0] + f.counts[1] + f.counts[2] + f.counts[3];
}

} // namespace

// Each list is built once, on first use, and lives until the program ends, so references into it
// stay valid. An item number elsewhere is a position in the list of that subject.
const std::vector<TallyCategory> &TallyCategories(AnalysisSubject subject)
{
    static const std::vector<TallyCategory> trainer = {
        Keyed("騎手", 16, "騎手名"),
        Keyed("乗り替わり", 16, "騎手名"),
        Keyed("乗り替わり前・後", 31, "騎手名"),
        Fixed("レース間隔", IntervalCaptions()),
        Fixed("休み明け・２走", Captions({"鉄砲（３ヶ月以上）", "初出走", "２走", "３走", "休み好走->２走", "休み惨敗->２走",
                                        "休み芝惨敗->２走ダ", "休みダ惨敗->２走芝"})),
        Fixed("クラス", ClassCaptions()),
        Fixed("馬場", Captions({"全成績", "芝", "ダート", "障害", "芝->ダート", "芝惨敗->ダート", "ダート->芝",
                                "ダート惨敗->芝"})),
        Fixed("コース", CourseCaptions(true)),
        Fixed("距離", DistanceCaptions()),
        Fixed("人気", NumberedCaptions(1, 18, "番人気")),
        Fixed("前走着順", NumberedCaptions(1, 18, "着")),
        Fixed("馬齢", [] {
            std::vector<std::string> c = NumberedCaptions(2, 8, "歳");
            c.push_back(sj("９歳以上"));
            return c;
        }()),
        Fixed("馬体重増減", WeightCaptions()),
        Keyed("馬主", 21, "馬主名"),
    };
    static const std::vector<TallyCategory> jockey = {
        Keyed("調教師", 16, "調教師"),
        Fixed("クラス", ClassCaptions()),
        Fixed("馬場", Captions({"全成績", "芝", "ダート", "障害"})),
        Fixed("コース", CourseCaptions(false)),
        Fixed("距離", DistanceCaptions()),
        Fixed("人気", NumberedCaptions(1, 18, "番人気")),
        Keyed("馬主", 21, "馬主名"),
    };
    return subject == AnalysisSubject::Trainer ? trainer : jockey;
}

// Places 1-3 give 0-2; everything else, including 0 for no place, gives 3.
int FinishIndexOf(int finalPlace)
{
    return finalPlace >= 1 && finalPlace <= 3 ? finalPlace - 1 : 3;
}

// Payouts of one horse, zero where it has none. A missing or invalid payout record gives zeros
// too, so the run still counts among the starts but adds nothing to the returns.
RunPayouts PayoutsOf(const records::JV_HR *payouts, int horseNumber)
{
    RunPayouts r;
    if (!payouts || !payouts->Valid || horseNumber <= 0)
        return r;
    // There can be more than one winning entry, as in a dead heat, so the search goes by horse
    // number and does not just take the first.
    for (const records::PayoutEntry &e : payouts->payouts(records::TicketKind::Win))
        if (e.combination[0] == horseNumber) {
            r.win = e.amount;
            break;
        }
    for (const records::PayoutEntry &e : payouts->payouts(records::TicketKind::Place))
        if (e.combination[0] == horseNumber) {
            r.place = e.amount;
            break;
        }
    return r;
}

// Same rules as PayoutsOf, but read straight from the text line without a decoded payout record.
RunPayouts PayoutsOfLine(std::string_view payoutLine, int horseNumber)
{
    RunPayouts r;
    const records::WinPlacePayouts line(payoutLine);
    if (!line.valid() || horseNumber <= 0)
        return r;
    auto find = [horseNumber](std::span<const records::PayoutEntry> entries) {
        for (const records::PayoutEntry &e : entries)
            if (e.combination[0] == horseNumber)
                return static_cast<int>(e.amount);
        return 0;
    };
    r.win = find(line.wins());
    r.place = find(line.places());
    return r;
}

// Looks up the positions once so that adding a run needs no search by name. The names must equal
// those in TallyCategories: itemOf gives -1 for an unknown one, and addFixed and addKeyed use the
// position as an index without checking it.
PersonTallies::PersonTallies(AnalysisSubject subject) : m_subject(subject)
{
    m_class = itemOf("クラス");
    m_going = itemOf("馬場");
    m_course = itemOf("コース");
    m_distance = itemOf("距離");
    m_popularity = itemOf("人気");
    m_owner = itemOf("馬主");
    if (subject == AnalysisSubject::Trainer) {
        m_jockey = itemOf("騎手");
        m_change = itemOf("乗り替わり");
        m_pair = itemOf("乗り替わり前・後");
        m_interval = itemOf("レース間隔");
        m_layoff = itemOf("休み明け・２走");
        m_prevPlace = itemOf("前走着順");
        m_age = itemOf("馬齢");
        m_weight = itemOf("馬体重増減");
    } else {
        m_trainer = itemOf("調教師");
    }
    // Has to run before the first add, since it gives the per-category lists their size.
    clear();
}

int PersonTallies::itemOf(std::string_view utf8Item) const
{
    const std::string item = sj(utf8Item);
    const auto &categories = TallyCategories(m_subject);
    for (std::size_t i = 0; i < categories.size(); ++i)
        if (categories[i].item == item)
            return static_cast<int>(i);
    return -1;
}

// Fixed categories get one zeroed bucket per caption, so their rows exist even without runs. Keyed
// ones start with no lines.
void PersonTallies::clear()
{
    const auto &categories = TallyCategories(m_subject);
    m_fixed.assign(categories.size(), {});
    m_keyed.assign(categories.size(), {});
    m_keyedAt.assign(categories.size(), {});
    for (std::size_t i = 0; i < categories.size(); ++i)
        m_fixed[i].assign(categories[i].captions.size(), TallyBucket{});
}

// Bucket 0 of "馬場" takes every run that passes addCommon, so it doubles as the overall record.
const FinishTally &PersonTallies::totals() const
{
    return buckets(m_going).at(0).finish;
}

void PersonTallies::addFixed(int item, int bucket, int finishIndex, const RunPayouts &pay)
{
    auto &list = m_fixed[static_cast<std::size_t>(item)];
    // A bucket out of range is dropped silently. DistanceBuckets depends on this for its -1.
    if (bucket < 0 || bucket >= static_cast<int>(list.size()))
        return;
    TallyBucket &b = list[static_cast<std::size_t>(bucket)];
    ++b.finish.counts[static_cast<std::size_t>(finishIndex)];
    b.payouts.win += pay.win;
    b.payouts.place += pay.place;
}

void PersonTallies::addKeyed(int item, const std::string &key, int finishIndex, const RunPayouts &pay)
{
    addKeyed(item, HashedKey{key, std::hash<std::string_view>{}(key)}, finishIndex, pay);
}

// The hash must be std::hash of the same text, as the overload above and JockeyRunTallyOf compute
// it; with another one the key would not be found again. Lines keep the order in which their keys
// first came up.
void PersonTallies::addKeyed(int item, HashedKey key, int finishIndex, const RunPayouts &pay)
{
    auto &list = m_keyed[static_cast<std::size_t>(item)];
    auto &keyedAt = m_keyedAt[static_cast<std::size_t>(item)];
    auto at = keyedAt.find(key);
    if (at == keyedAt.end()) {
        // The index is taken before push_back, so list.size() is the position the new line is
        // about to get.
        at = keyedAt.emplace(std::string(key.text), list.size()).first;
        list.push_back(KeyedLine{std::string(key.text), {}});
    }
    // Taken only after the possible push_back, which may move the lines in memory.
    KeyedLine *const it = &list[at->second];
    ++it->bucket.finish.counts[static_cast<std::size_t>(finishIndex)];
    it->bucket.payouts.win += pay.win;
    it->bucket.payouts.place += pay.place;
}

// The categories both subjects share. A run counts twice in "馬場" (overall and surface) and twice
// in "距離" (band and distance), so the buckets of one category need not add up to the number of
// runs.
void PersonTallies::addCommon(int finishIndex, const RunPayouts &pay, int trackCode, int distance, int popularity,
                              int conditionCode, std::string_view gradeCode, std::string_view courseCode)
{
    addFixed(m_going, 0, finishIndex, pay);
    addFixed(m_going, 1 + static_cast<int>(SurfaceOf(trackCode)), finishIndex, pay);
    addFixed(m_class, ClassBucket(conditionCode, gradeCode, trackCode), finishIndex, pay);
    // Course 5 becomes bucket 4; whatever lies outside 1-10 goes to 10, "その他".
    int course = CourseNumber(courseCode) - 1;
    if (course < 0 || course > 10)
        course = 10;
    addFixed(m_course, course, finishIndex, pay);
    for (int b : DistanceBuckets(trackCode, distance))
        addFixed(m_distance, b, finishIndex, pay);
    // A popularity of 0 is left out, and ranks beyond 18 are counted with the 18th.
    if (popularity > 0)
        addFixed(m_popularity, std::min(popularity - 1, 17), finishIndex, pay);
}

// Gathers the fields of the runner and its race that a jockey's run needs. JockeyRunOfLines fills
// the same fields from raw lines, so a field added here belongs there as well.
JockeyRun JockeyRunOf(const records::JV_SE &runner, const records::JV_RA &race)
{
    JockeyRun r;
    r.raceKey = runner.raceKey;
    r.horseId = runner.horseId;
    r.horseName = runner.horseName;
    r.trainerCode = runner.trainerCode;
    r.trainerShortName = runner.trainerShortName;
    r.ownerCode = runner.ownerCode;
    r.ownerName = runner.ownerName;
    r.horseNumber = runner.horseNumber;
    r.sexCode = runner.sexCode;
    r.abnormalCode = runner.abnormalCode;
    r.finalPlace = runner.finalPlace;
    r.popularity = runner.popularity;
    r.raceRaceKey = race.raceKey;
    r.courseCode = race.courseCode;
    r.shortName3 = race.shortName3;
    r.gradeCode = race.gradeCode;
    r.year = race.year;
    r.distance = race.distance;
    r.raceTypeCode = race.raceTypeCode;
    r.trackCode = race.trackCode;
    r.condition = race.condition[4];
    return r;
}

JockeyRun JockeyRunOfLines(std::string_view runnerLine, std::string_view raceLine)
{
    struct Fields {
        records::LineField raceKey, horseId, horseName, trainerCode, trainerShortName, ownerCode, ownerName, horseNumber,
            sexCode, abnormalCode, finalPlace, popularity;
        records::LineField raceRaceKey, courseCode, shortName3, gradeCode, year, distance, raceTypeCode, trackCode,
            condition;
    };
    // Looks the fields up by name only on the first call; later calls just apply the stored
    // positions to their lines.
    static const Fields f = [] {
        const records::RecordLayout &se = records::SeLayout();
        const records::RecordLayout &ra = records::RaLayout();
        using records::LayoutField;
        return Fields{LayoutField(se, "raceKey"), LayoutField(se, "horseId"), LayoutField(se, "horseName"),
                      LayoutField(se, "trainerCode"), LayoutField(se, "trainerShortName"), LayoutField(se, "ownerCode"),
                      LayoutField(se, "ownerName"), LayoutField(se, "horseNumber"), LayoutField(se, "sexCode"),
                      LayoutField(se, "abnormalCode"), LayoutField(se, "finalPlace"), LayoutField(se, "popularity"),
                      LayoutField(ra, "raceKey"), LayoutField(ra, "courseCode"), LayoutField(ra, "shortName3"),
                      LayoutField(ra, "gradeCode"), LayoutField(ra, "year"), LayoutField(ra, "distance"),
                      LayoutField(ra, "raceTypeCode"), LayoutField(ra, "trackCode"), LayoutField(ra, "condition", 4)};
    }();
    JockeyRun r;
    // A runner line of any other length is not read: the runner's fields keep their initial values
    // while those of the race are still filled.
    if (runnerLine.size() == records::SeLayout().length()) {
        r.raceKey = f.raceKey.view(runnerLine);
        r.horseId = f.horseId.view(runnerLine);
        r.horseName = f.horseName.view(runnerLine);
        r.trainerCode = f.trainerCode.view(runnerLine);
        r.trainerShortName = f.trainerShortName.view(runnerLine);
        r.ownerCode = f.ownerCode.view(runnerLine);
        r.ownerName = f.ownerName.view(runnerLine);
        r.horseNumber = static_cast<std::uint16_t>(f.horseNumber.number(runnerLine));
        r.sexCode = static_cast<std::uint8_t>(f.sexCode.number(runnerLine));
        r.abnormalCode = static_cast<std::uint8_t>(f.abnormalCode.number(runnerLine));
        r.finalPlace = static_cast<std::uint8_t>(f.finalPlace.number(runnerLine));
        r.popularity = static_cast<std::uint8_t>(f.popularity.number(runnerLine));
    }
    r.raceRaceKey = f.raceRaceKey.view(raceLine);
    r.courseCode = f.courseCode.view(raceLine);
    r.shortName3 = f.shortName3.view(raceLine);
    r.gradeCode = f.gradeCode.view(raceLine);
    r.year = static_cast<std::uint16_t>(f.year.number(raceLine));
    r.distance = static_cast<std::uint16_t>(f.distance.number(raceLine));
    r.raceTypeCode = static_cast<std::uint8_t>(f.raceTypeCode.number(raceLine));
    r.trackCode = static_cast<std::uint8_t>(f.trackCode.number(raceLine));
    // The race record holds a condition of the 500s as none.
    r.condition = static_cast<std::int16_t>(records::HeldCondition(static_cast<std::int16_t>(f.condition.number(raceLine))));
    return r;
}

// Works out all that addJockeyRun needs, keys and hashes included, without touching a
// PersonTallies. It can therefore be done ahead and its result added later.
JockeyRunTally JockeyRunTallyOf(const JockeyRun &run, const RunPayouts &pay)
{
    JockeyRunTally t;
    t.finishIndex = FinishIndexOf(run.finalPlace);
    t.pay = pay;
    t.trackCode = run.trackCode;
    t.distance = run.distance;
    t.popularity = run.popularity;
    t.conditionCode = run.condition;
    t.gradeCode = run.gradeCode;
    t.courseCode = run.courseCode;
    // A trainer code of zero leaves the key empty, which addJockeyRun takes as the sign to skip
    // the trainer line.
    if (records::TextToIntDef(run.trainerCode) != 0)
        t.trainerKey = std::string(run.trainerCode) + records::PadText(false, 10, run.trainerShortName);
    // The jockey's side keys owners by name straight away, so owners with the same padded name
    // share one line.
    t.ownerKey = records::PadText(false, 20, run.ownerName);
    // The hashes come last because they must cover the finished keys.
    t.trainerHash = std::hash<std::string_view>{}(t.trainerKey);
    t.ownerHash = std::hash<std::string_view>{}(t.ownerKey);
    return t;
}

JockeyRunTally JockeyRunTallyOf(const records::JV_SE &runner, const records::JV_RA &race, const records::JV_HR *payouts)
{
    return JockeyRunTallyOf(JockeyRunOf(runner, race), PayoutsOf(payouts, runner.horseNumber));
}

void PersonTallies::addJockeyRun(const records::JV_SE &runner, const records::JV_RA &race, const records::JV_HR *payouts)
{
    addJockeyRun(JockeyRunTallyOf(runner, race, payouts));
}

void PersonTallies::addJockeyRun(const JockeyRunTally &run)
{
    addCommon(run.finishIndex, run.pay, run.trackCode, run.distance, run.popularity, run.conditionCode, run.gradeCode,
              run.courseCode);
    if (!run.trainerKey.empty())
        addKeyed(m_trainer, HashedKey{run.trainerKey, run.trainerHash}, run.finishIndex, run.pay);
    addKeyed(m_owner, HashedKey{run.ownerKey, run.ownerHash}, run.finishIndex, run.pay);
}

// previous.runs holds the horse's earlier runs, the latest first, and may be null from some point
// on. intervals[0] is the gap in days before this run, intervals[1] the gap before runs[0],
// intervals[2] the gap before runs[1].
void PersonTallies::addTrainerRun(const records::JV_KRS &run, const PreviousRuns &previous, int birthYear,
                                  const records::JV_HR *payouts)
{
    const int fi = FinishIndexOf(run.finalPlace);
    const RunPayouts pay = PayoutsOf(payouts, run.horseNumber);
    addCommon(fi, pay, run.trackCode, run.distance, run.popularity, run.condition, run.gradeCode, run.courseCode);
    // Holds the owner's code for now, padded to the width of a name; nameOwners replaces it later.
    addKeyed(m_owner, records::PadText(false, 20, run.ownerCode), fi, pay);

    const records::JV_KRS *prev = previous.runs[0];
    const bool jockeyKnown = records::TextToIntDef(run.jockeyCode) != 0;
    const std::string jockeyName = records::PadText(false, 10, run.jockeyShortName);
    if (jockeyKnown) {
        addKeyed(m_jockey, run.jockeyCode + jockeyName, fi, pay);
        // A debut has no previous jockey and so is no change. Codes are compared, not names.
        if (prev && prev->jockeyCode != run.jockeyCode) {
            addKeyed(m_change, run.jockeyCode + jockeyName, fi, pay);
            // Both codes come first, then both names; KeyCaption cuts the names out at columns 11
            // and 21.
            addKeyed(m_pair,
                     run.jockeyCode + prev->jockeyCode + jockeyName + records::PadText(false, 10, prev->jockeyShortName),
                     fi, pay);
        }
    }

    const std::array<int, 3> &days = previous.intervals;
    const Surface surface = SurfaceOf(run.trackCode);
    if (!prev) {
        addFixed(m_interval, 17, fi, pay);
        addFixed(m_layoff, 1, fi, pay);
    } else {
        addFixed(m_interval, IntervalBucket(days[0]), fi, pay);
        const bool prevBad = prev->finalPlace >= kBadPlace;
        const Surface prevSurface = SurfaceOf(prev->trackCode);
        // A campaign starts with the debut or after a layoff of three months or more.
        const bool prevStartsCampaign = !previous.runs[1] || days[1] >= kLayoffDays;
        // At most one of the buckets 0, 2 and 3 is taken. Gaps of 28 and 120 days make this the
        // second run of a campaign, bucket 2; gaps of 28, 28 and 120 make it the third, bucket 3.
        // Later runs count in none.
        if (days[0] >= kLayoffDays)
            addFixed(m_layoff, 0, fi, pay);
        else if (prevStartsCampaign)
            addFixed(m_layoff, 2, fi, pay);
        else if (!previous.runs[2] || days[2] >= kLayoffDays)
            addFixed(m_layoff, 3, fi, pay);
        // Narrower than the second run above: the previous run must have followed a real layoff,
        // so a debut does not count. Gaps of 28 and 120 days with a 10th place on turf and dirt
        // now add the run to 5 and 6, besides 2. Places 4 to 8 add nothing here.
        if (days[0] < kLayoffDays && previous.runs[1] && days[1] >= kLayoffDays) {
            if (prev->finalPlace >= 1 && prev->finalPlace <= 3)
                addFixed(m_layoff, 4, fi, pay);
            if (prevBad) {
                addFixed(m_layoff, 5, fi, pay);
                if (surface == Dirt && prevSurface == Turf)
                    addFixed(m_layoff, 6, fi, pay);
                if (surface == Turf && prevSurface == Dirt)
                    addFixed(m_layoff, 7, fi, pay);
            }
        }

        // With codes 1 to 3 the previous run counts in no place bucket.
        if (prev->abnormalCode == 0 || prev->abnormalCode > 3) {
            const int place = prev->finalPlace;
            // A place outside 1-18, 0 included, goes to the last bucket.
            addFixed(m_prevPlace, place >= 1 && place <= 18 ? place - 1 : 17, fi, pay);
        }
        // Only moves between turf and dirt count, not those to or from jumps. A bad previous run
        // is added to its own bucket on top of the general one, so 5 is part of 4 and 7 part of 6.
        if (surface == Dirt && prevSurface == Turf) {
            addFixed(m_going, 4, fi, pay);
            if (prevBad)
                addFixed(m_going, 5, fi, pay);
        } else if (surface == Turf && prevSurface == Dirt) {
            addFixed(m_going, 6, fi, pay);
            if (prevBad)
                addFixed(m_going, 7, fi, pay);
        }
        const int here = CourseNumber(run.courseCode);
        const int there = CourseNumber(prev->courseCode);
        auto central = [](int c) { return c == 5 || c == 6 || c == 8 || c == 9; };
        // Both courses must be known, otherwise the default of 11 would pass for a local course.
        // From course 8 to course 10 is central to local, bucket 11, and also 12 after a bad run.
        if (here >= 1 && here <= 10 && there >= 1 && there <= 10) {
            if (central(here) && !central(there)) {
                addFixed(m_course, 13, fi, pay);
                if (prevBad)
                    addFixed(m_course, 14, fi, pay);
            } else if (!central(here) && central(there)) {
                addFixed(m_course, 11, fi, pay);
                if (prevBad)
                    addFixed(m_course, 12, fi, pay);
            }
        }
        // Both weights are needed for a change: 480 then 486 gives +6 and bucket 14.
        if (Weighed(run.bodyWeight) && Weighed(prev->bodyWeight))
            addFixed(m_weight, WeightBucket(run.bodyWeight - prev->bodyWeight), fi, pay);
    }
    // Age by calendar year: born 2018 and run in 2021 gives 3, bucket 1. Ages of 9 and more share
    // bucket 7, and those below 2 are left out.
    const int age = static_cast<int>(run.year) - birthYear;
    if (age >= 2)
        addFixed(m_age, std::min(age, 9) - 2, fi, pay);
}

// Sorted, each code once. Reads the first 6 characters of the owner keys, which are codes only
// until nameOwners has run, so for a trainer this call comes first.
std::vector<std::string> PersonTallies::ownerCodes() const
{
    std::vector<std::string> codes;
    for (const KeyedLine &l : lines(m_owner))
        codes.emplace_back(records::FieldView(l.key, 1, 6));
    std::sort(codes.begin(), codes.end());
    codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
    return codes;
}

// Swaps the owner codes for names in place, keeping the order and the counts of the lines; a code
// without a name in the list stays as it is. Call it after the last run: addTrainerRun goes on
// keying by code, so a later run of a renamed owner opens a new line.
void PersonTallies::nameOwners(const std::vector<std::pair<std::string, std::string>> &codeAndName)
{
    for (KeyedLine &l : m_keyed[static_cast<std::size_t>(m_owner)]) {
        // Copied before the search, because the match overwrites the key it was read from.
        const std::string code(records::FieldView(l.key, 1, 6));
        for (const auto &[c, name] : codeAndName)
            if (c == code) {
                l.key = records::PadText(false, 20, text::TrimmedAscii(records::FullWidthSpacesToHalf(name)));
                break;
            }
    }
    // A run added now finds the first line of its key, as before the names.
    auto &at = m_keyedAt[static_cast<std::size_t>(m_owner)];
    // The stored keys are still the codes, so the index is built anew. Two codes may now share a
    // name; their lines stay separate and try_emplace keeps the first.
    at.clear();
    const auto &lines = m_keyed[static_cast<std::size_t>(m_owner)];
    for (std::size_t i = 0; i < lines.size(); ++i)
        at.try_emplace(lines[i].key, i);
}

// Row 0 is the heading and the data follow from row 1. An item outside the list gives an empty
// table.
TallyTable BuildTallyTable(const PersonTallies &tallies, int item, int rateMode, bool countsShown)
{
    TallyTable table;
    const auto &categories = TallyCategories(tallies.subject());
    if (item < 0 || item >= static_cast<int>(categories.size()))
        return table;
    const TallyCategory &category = categories[static_cast<std::size_t>(item)];
    table.keyed = category.countColumn > 0;
    if (table.keyed) {
        table.rows.push_back({category.nameHeader, category.item});
        for (const KeyedLine &l : tallies.lines(item)) {
            const FinishTally &f = l.bucket.finish;
            const int total = TotalOf(f);
            // The largest number of runs in any row; TallyCellPictureOf scales the bars by it.
            table.tallyMax = std::max(table.tallyMax, total);
            const int hits = HitsOf(f, rateMode);
            std::string figures;
            // Keyed figures begin with a 5-character lead, the hits or their percentage, and the
            // counts follow. The two 3-character returns are added only in the percentage form.
            if (countsShown)
                figures = records::PadText(true, 5, std::to_string(hits)) + CountsText(f);
            else
                figures = records::PadText(true, 5, records::PercentText(hits, total).substr(0, 3)) + CountsText(f)
                          + ReturnText(l.bucket.payouts.win, total) + ReturnText(l.bucket.payouts.place, total);
            table.rows.push_back({KeyCaption(category, tallies.subject(), item, l.key), std::move(figures)});
        }
        return table;
    }
    table.rows.push_back({});
    const auto &buckets = tallies.buckets(item);
    for (std::size_t b = 0; b < buckets.size(); ++b) {
        const TallyBucket &bucket = buckets[b];
        const int total = TotalOf(bucket.finish);
        table.tallyMax = std::max(table.tallyMax, total);
        // Fixed rows have no lead and do not depend on rateMode or countsShown, so their counts
        // start at column 1.
        table.rows.push_back({category.captions[b], CountsText(bucket.finish) + ReturnText(bucket.payouts.win, total)
                                                        + ReturnText(bucket.payouts.place, total)});
    }
    return table;
}

// Takes the figures text of BuildTallyTable apart again. keyed must be the value of the table the
// text came from, or the columns are read 5 characters off.
TallyCellPicture TallyCellPictureOf(std::string_view figures, bool keyed, int rateMode, bool countsShown, int tallyMax,
                                    int cellWidth)
{
    TallyCellPicture pic;
    const std::string_view body = keyed ? (figures.size() > 5 ? figures.substr(5) : std::string_view()) : figures;
    FinishTally f;
    // The counts start at columns 1, 7, 13 and 19: 5 digits and a dash each.
    for (int i = 0; i < 4; ++i)
        f.counts[static_cast<std::size_t>(i)] = records::TextToIntDef(records::FieldView(body, 1 + 6 * static_cast<std::size_t>(i), 5));
    // Total and hits are worked out from the counts, not from the lead, so the picture follows the
    // rateMode given here.
    pic.total = TotalOf(f);
    pic.hits = HitsOf(f, rateMode);
    pic.counts = std::string(records::FieldView(body, 1, 23));
    pic.winReturn = std::string(records::FieldView(body, 24, 3));
    pic.placeReturn = std::string(records::FieldView(body, 27, 3));
    auto band = [](const std::string &r) {
        const int v = records::TextToIntDef(r);
        return v >= 100 ? 2 : v >= 80 ? 1 : 0;
    };
    pic.winBand = band(pic.winReturn);
    pic.placeBand = band(pic.placeReturn);
    std::string rate = records::PercentText(pic.hits, pic.total).substr(0, 3);
    const int rateValue = records::TextToIntDef(rate);
    pic.rateBand = rateValue < 20 ? 0 : rateValue < 40 ? 1 : 2;
    if (rateValue == 0)
        rate = "  0";
    // A row without runs gets no bars. With a cell width of 106 and a tallyMax of 50 the scale is
    // 2: 25 runs end at 2 + 50 + 1 = 53 and 10 hits at 3 + 20 - 1 = 22. The fullest row ends 3
    // short of the cell width, and the hit bar stays inside the run bar even when every run is a
    // hit.
    if (pic.total > 0) {
        const double scale = tallyMax > 0 ? static_cast<double>(cellWidth - 6) / tallyMax : 0.0;
        pic.runBarRight = static_cast<int>(2 + pic.total * scale + 1);
        if (pic.hits > 0)
            pic.hitBarRight = static_cast<int>(3 + pic.hits * scale - 1);
    }
    // The hits with "回" make a longer lead than the rate with "%", so the counts start further
    // right.
    if (countsShown) {
        static const std::string kTimes = sj("回");
        pic.lead = records::PadText(true, 5, std::to_string(pic.hits)) + kTimes;
        pic.countsOffset = 48;
    } else {
        pic.lead = rate + "%";
        pic.countsOffset = 32;
    }
    return pic;
}

} // namespace kv::analysis
