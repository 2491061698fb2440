/*
 * Adds up a horse's prize money and works out how much of it counts for its class.
 * ComputeEarnedPrize turns each past run into a PrizeRun, totals the prizes, and hands runs with a
 * main prize to JumpAmount or FlatAmount, which choose the amount by class and place, on the flat
 * also by date. Flat class money is kept apart as early and late around the horse's ReGradingDate,
 * because only the early part may be halved at the end. Prize sums stay in units of 100 yen until
 * the last step, class amounts are in 10,000 yen throughout.
 */
#include "race/prizemoney.h"

#include <cstdio>

#include "platform/system/clock.h"
#include "records/field.h"
#include "records/jv_krs.h"
#include "records/textutil.h"

namespace kv::race {

namespace {

// From this date open and graded races count their own prize for the class earnings, and the
// two-year-old amounts start; before it the older scales apply.
constexpr int kRegradingRuleDate = 20060617;
constexpr int kRulesOf2019 = 20190601;

enum class ClassKind { None, Open, Other };

// What the class earnings of one run depend on.
struct PrizeRun {
    int date = 0;        // yyyymmdd of the run
    int raceYear = 0;
    int mainPrize = 0;   // 100 yen
    int addedPrize = 0;  // 100 yen
    bool jump = false;
    int place = 0;
    ClassKind kind = ClassKind::None;
    int classCode = 0;
    bool graded = false;
    int raceTypeCode = 0;
    char grade = ' ';
    int symbolRestriction = 0;
    bool shortNameBlank = true;
    int affiliationCode = 0;
};

bool IsBlankShortName(std::string_view shortName)
{
    // Full-width spaces become half-width first, so a name made up only of them also trims to
    // nothing.
    return records::TrimRight(records::FullWidthSpacesToHalf(shortName)).empty();
}

// The class earnings of a flat run of the old scales (before 20060617).
int OldScaleAmount(const PrizeRun &run, int m, int h)
{
    // A graded second with m = 600 earns h = 300; m = 200 earns 160 and m = 100 its full 100.
    bool gradedSecond = run.place == 2 && run.graded;
    if (gradedSecond)
        return m >= 480 ? h : (m >= 160 ? 160 : m);
    if (run.raceYear <= 2000) {
        if (run.place == 1)
            return m >= 1200 ? h : (m >= 400 ? 400 : m);
        return 0;
    }
    if (run.place == 1) {
        if (run.shortNameBlank)
            return 0;
        if (m >= 1500)
            return h;
        if (m >= 1200)
            return 600;
        return m >= 400 ? 400 : m;
    }
    if (m >= 1200)
        return h;
    if (m >= 1000)
        return 600;
    return m >= 400 ? 400 : m;
}

// A win in a class race below open, by the race's class code.
int ClassWinAmount(int classCode)
{
    switch (classCode) {
    case 10:
    case 11:
    case 12:
        return 400;
    case 20:
        return 500;
    case 21:
        return 600;
    case 22:
        return 900;
    default:
        return 0;
    }
}

// A win in this class earns more than other ungraded open wins of the same race type: 800 against
// 600 or 500, 1200 against 1000, 1400 against 1200.
constexpr int kListedClassCode = 24;

int OpenAmount2019(const PrizeRun &run, int h)
{
    if ((run.place == 1 || run.place == 2) && run.graded) {
        if (run.raceTypeCode == 11 && run.grade != 'A' && run.grade != 'B')
            return run.place == 1 ? 1600 : 600;
        return h;
    }
    if (run.place != 1)
        return 0;
    bool listed = run.classCode == kListedClassCode;
    if (run.raceTypeCode == 11)
        return listed ? 800 : (run.symbolRestriction == 13 ? 500 : 600);
    if (run.raceTypeCode == 12)
        return listed ? 1200 : 1000;
    return listed ? 1400 : 1200;
}

int FlatAmount(const PrizeRun &run, int m, int h, int age)
{
    if (run.place == 0)
        return 0;
    if (run.kind == ClassKind::None) {
        if (run.place != 1)
            return 0;
        int a;
        if (run.affiliationCode == 1 || run.affiliationCode == 2)
            a = (age >= 4 && run.date < kRegradingRuleDate) ? 500 : 400;
        else
            a = m >= 1200 ? h : (m >= 400 ? 400 : m);
        // Cuts to a multiple of ten: m = 385 counts as 380.
        return a / 10 * 10;
    }
    // The newest rules are tested first, since a 2019 date also passes the test for 20060617.
    if (run.date >= kRulesOf2019) {
        if (run.kind == ClassKind::Open)
            return OpenAmount2019(run, h);
        return run.place == 1 ? ClassWinAmount(run.classCode) : 0;
    }
    if (run.date >= kRegradingRuleDate) {
        if (run.kind == ClassKind::Open)
            return (run.place == 1 || (run.place == 2 && run.graded)) ? h : 0;
        return run.place == 1 ? ClassWinAmount(run.classCode) : 0;
    }
    return OldScaleAmount(run, m, h);
}

int JumpAmount(const PrizeRun &run, int h)
{
    if (run.kind == ClassKind::Open) {
        // Grade letters F, G and H count as graded here even when the class info does not say so,
        // which gives a second place its share.
        bool graded = run.graded || run.grade == 'F' || run.grade == 'G' || run.grade == 'H';
        if (run.place == 1 || (run.place == 2 && graded))
            return h;
        return 0;
    }
    return run.place == 1 ? 400 : 0;
}

int DateNumber(std::string_view key) { return records::TextToIntDef(key.substr(0, 8)); }

PrizeRun PrizeRunOf(const records::JV_KRS &krs)
{
    using namespace records;
    PrizeRun run;
    run.date = DateNumber(krs.raceKey);
    run.raceYear = krs.year;
    run.mainPrize = static_cast<int>(krs.prize);
    run.addedPrize = static_cast<int>(krs.addedPrize);
    run.jump = krs.trackInfo[TrackSurface] == SurfaceJump;
    run.place = krs.finalPlace;
    switch (krs.classInfo[ClassGroup]) {
    case GroupNone:
        run.kind = ClassKind::None;
        break;
    case GroupFlatOpen:
    case GroupJumpOpen:
        run.kind = ClassKind::Open;
        break;
    default:
        run.kind = ClassKind::Other;
        break;
    }
    run.classCode = krs.classInfo[ClassCode];
    run.graded = krs.classInfo[ClassGraded] != 0;
    run.raceTypeCode = krs.raceTypeCode;
    run.grade = krs.gradeCode.empty() ? ' ' : krs.gradeCode[0];
    run.symbolRestriction = krs.symbolInfo[SymbolEntry];
    run.shortNameBlank = IsBlankShortName(krs.shortName3);
    run.affiliationCode = krs.affiliationCode;
    return run;
}

} // namespace

std::string ReGradingDate(int birthYear)
{
    int y = birthYear + 4;
    if (y <= 2006)
        return "20060617";
    static constexpr const char *kDays[] = {
        "0616", "0621", "0620", "0619", "0618", "0602", "0601", "0607", "0606",
        "0604", "0603", "0602", "0601", "0606", "0605", "0604", "0603",
    };
    // The table covers seasons 2007 to 2023 by index y - 2007: birth year 2010 gives 2014, entry
    // 7, so 20140607. Later seasons all take 1 June.
    const char *day = y - 2007 < static_cast<int>(std::size(kDays)) ? kDays[y - 2007] : "0601";
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%04d%s", y % 10000, day);
    return buffer;
}

int HalfPrize(int prize)
{
    // Only a last digit of 5 is cut: 1230 gives 615, then 610, while 1246 stays at 623.
    int h = prize / 2;
    if (h % 10 == 5)
        h -= 5;
    return h;
}

void ComputeEarnedPrize(const records::HistoryList &history, int birthYear, EarnedPrize &block,
                        std::string_view referenceDate, const kv::Clock *clock)
{
    block = EarnedPrize{};
    if (history.empty())
        return;
    std::string reference(referenceDate);
    if (reference.empty())
        reference = clock ? clock->todayKey() : kv::SystemClock().todayKey();
    int referenceNumber = DateNumber(reference);
    int regrading = DateNumber(ReGradingDate(birthYear));

    int early = 0;
    int late = 0;
    for (const auto &record : history) {
        if (!record)
            continue;
        PrizeRun run = PrizeRunOf(*record);
        // Runs on the reference date itself are left out, so a race of that day does not count its
        // own result.
        if (run.date >= referenceNumber)
            continue;
        (run.jump ? block.jumpPrize : block.flatPrize) += run.mainPrize;
        (run.jump ? block.jumpAdded : block.flatAdded) += run.addedPrize;
        // Added money is already counted above; a run without main prize earns no class money.
        if (run.mainPrize <= 0)
            continue;
        // From units of 100 yen to 10,000 yen: 55000 becomes m = 550 and h = 270.
        int m = run.mainPrize / 100;
        int h = HalfPrize(m);
        if (run.jump) {
            block.jumpClassMoney += JumpAmount(run, h);
            continue;
        }
        int amount = FlatAmount(run, m, h, run.raceYear - birthYear);
        (run.date < regrading ? early : late) += amount;
    }

    int referenceYear = referenceNumber / 10000;
    // From age five the re-grading has passed; at four it depends on the day. For a horse born in
    // 2010, early money of 900 still counts in full on 20140606 and as 450 from 20140607. With a
    // reference date from 20190601 on, nothing is halved.
    bool pastRegrading = referenceYear - birthYear >= 5
                         || (referenceYear - birthYear == 4 && referenceNumber >= regrading);
    if (referenceNumber >= kRegradingRuleDate && referenceNumber < kRulesOf2019 && pastRegrading
        && early > 0)
        early /= 2;
    block.flatClassMoney += early + late;
    // Dividing the sums rather than each run keeps the parts under 10,000 yen: two prizes of 50
    // make 1, not 0.
    for (std::int32_t *field : {&block.flatPrize, &block.jumpPrize, &block.flatAdded, &block.jumpAdded})
        if (*field > 0)
            *field /= 100;
}

} // namespace kv::race
