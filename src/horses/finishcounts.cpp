/*
 * Adds up finishing counts from a jockey or trainer record and picks the colour of rate cells. Box
 * items become a FinishScope and a Period; ResolvePeriods turns the period into flags for the
 * record's three blocks, and SumFinishes walks the flagged blocks, reading the numbers through
 * CountField. A period that fits no block leaves all flags off, so its counts are 0.
 * RateCellColour stands apart and works on cell text only.
 */
#include "horses/finishcounts.h"

#include "platform/text/cp932.h"
#include "platform/text/fixedtext.h"

namespace kv::horses {

namespace {

constexpr int kEastGroup[] = {4, 5, 7, 8};       // 東京 中山 京都 阪神
constexpr int kWestGroup[] = {0, 1, 2, 3, 6, 9}; // 札幌 函館 福島 新潟 中京 小倉

// j must be 0-9, as it is not tested here: SumFinishes checks it for a single racecourse, and the
// group tables hold only such values.
int CourseCount(const records::JockeyTrainerFields &r, std::size_t p, int j, bool flatOn, bool jumpOn, int n)
{
    const auto c = static_cast<std::size_t>(j);
    int sum = 0;
    if (flatOn)
        sum += CountField(r.turfFinishesByCourse[p][c], n);
    if (jumpOn)
        sum += CountField(r.dirtFinishesByCourse[p][c], n);
    return sum;
}

} // namespace

int CountField(std::string_view block, int n)
{
    // Tested before the cast below, where a negative n would wrap to a huge position. For n = 2
    // the field is characters 13 to 18.
    if (n < 0 || n > 5)
        return 0;
    return text::TextToIntDef(text::FieldView(block, static_cast<std::size_t>(6 * n + 1), 6), 0);
}

FinishScope ScopeOfItem(int item)
{
    if (item >= 1 && item <= 10)
        return {FinishScope::Racecourse, item - 1};
    if (item == 11)
        return {FinishScope::EastGroup, 0};
    if (item == 12)
        return {FinishScope::WestGroup, 0};
    // Box items count from 1 and indexes from 0 within their kind: item 15 gives distance band 2,
    // as item 10 gives racecourse 9.
    if (item >= 13 && item <= 18)
        return {FinishScope::Distance, item - 13};
    return {};
}

Period PeriodOfYearItem(int item)
{
    // The box order differs from the enum order: item 2 is both years, while Period has Career in
    // that place, so the item cannot simply be cast.
    switch (item) {
    case 1: return Period::LastYear;
    case 2: return Period::BothYears;
    case 3: return Period::Career;
    default: return Period::ThisYear;
    }
}

PeriodSet ResolvePeriods(const records::JockeyTrainerFields &record, Period requested, int year,
                         bool lastYearInBlock0)
{
    const int p0 = record.statsYear[0];
    const int p1 = record.statsYear[1];
    switch (requested) {
    case Period::ThisYear:
        if (p0 == year)
            return {true, false, false};
        if (p1 == year)
            return {false, true, false};
        return {};
    case Period::LastYear:
        if (p1 == year - 1)
            return {false, true, false};
        // With year 2024 and blocks of 2023 and 2022, last year is block 0 when the flag is set
        // and no block when it is not.
        if (lastYearInBlock0 && p0 == year - 1)
            return {true, false, false};
        return {};
    case Period::BothYears:
        // Block 1 joins here without a look at its own year. When only block 1 carries `year`, it
        // is added alone.
        if (p0 == year)
            return {true, true, false};
        if (p1 == year)
            return {false, true, false};
        return {};
    case Period::Career:
        return {false, false, true};
    }
    return {};
}

int SumFinishes(const records::JockeyTrainerFields &record, const PeriodSet &periods, FinishScope scope,
                bool flatOn, bool jumpOn, int n)
{
    int sum = 0;
    for (std::size_t p = 0; p < 3; ++p) {
        if (!periods[p])
            continue;
        switch (scope.kind) {
        case FinishScope::All:
            if (flatOn)
                sum += CountField(record.flatFinishes[p], n);
            if (jumpOn)
                sum += CountField(record.jumpFinishes[p], n);
            break;
        case FinishScope::Racecourse:
            // An index out of range adds nothing instead of reading past the ten racecourses.
            if (scope.index >= 0 && scope.index < 10)
                sum += CourseCount(record, p, scope.index, flatOn, jumpOn, n);
            break;
        case FinishScope::EastGroup:
            for (int j : kEastGroup)
                sum += CourseCount(record, p, j, flatOn, jumpOn, n);
            break;
        case FinishScope::WestGroup:
            for (int j : kWestGroup)
                sum += CourseCount(record, p, j, flatOn, jumpOn, n);
            break;
        case FinishScope::Distance:
            if (scope.index >= 0 && scope.index < 6)
                sum += CountField(record.finishesByDistance[p][static_cast<std::size_t>(scope.index)], n);
            break;
        }
    }
    return sum;
}

std::array<int, 6> FinishCounts(const records::JockeyTrainerFields &record, const PeriodSet &periods,
                                FinishScope scope, bool flatOn, bool jumpOn)
{
    std::array<int, 6> counts{};
    for (int n = 0; n < 6; ++n)
        counts[static_cast<std::size_t>(n)] = SumFinishes(record, periods, scope, flatOn, jumpOn, n);
    return counts;
}

std::optional<look::Rgb> RateCellColour(std::string_view header, std::string_view cell)
{
    static const std::string win = text::sj("勝率");
    static const std::string top2 = text::sj("連対率");
    static const std::string top3 = text::sj("複勝率");
    int first = 0, second = 0, third = 0;
    if (header == win) {
        first = 13, second = 10, third = 7;
    } else if (header == top2) {
        first = 25, second = 20, third = 15;
    } else if (header == top3) {
        first = 30, second = 25, third = 20;
    } else {
        return std::nullopt;
    }
    // The fraction is cut off, not rounded: " 12.9" under "勝率" reads as 12 and is red, not blue.
    const int v = text::TextToIntDef(text::TrimmedAscii(text::FieldView(cell, 1, 3)), 0);
    if (v >= first)
        return kRateBlue;
    if (v >= second)
        return kRateRed;
    if (v >= third)
        return kRateGreen;
    return look::kBlack;
}

} // namespace kv::horses
