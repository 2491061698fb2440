/*
 * Turns a jockey's or trainer's results into the texts of the summary panels, the table by
 * condition and the table of graded wins. FinishCounts delivers six counts for a scope and the
 * flat and jump switches, and FinishRowText or ConditionRow formats them. The caller's period set
 * governs both counts and prizes, but not the graded wins, which come from the record's own list.
 * Each graded win carries its race key in the first cell, where RaceKeyOfRow finds it again.
 */
#include "horses/personstats.h"

#include <cstdio>

#include "platform/text/cp932.h"
#include "platform/text/fixedtext.h"
#include "records/codetables.h"
#include "records/textutil.h"

namespace kv::horses {

namespace {

using text::sj;

std::string Count(int n, int width)
{
    return records::PadText(true, width, std::to_string(n));
}

// Sums the chosen period blocks in a fixed order that StatsPanelTexts relies on: flat main, flat
// added, jump main, jump added.
std::array<std::int64_t, 4> Prizes(const records::JockeyTrainerFields &r, const PeriodSet &periods)
{
    std::array<std::int64_t, 4> sum{};
    for (std::size_t p = 0; p < 3; ++p) {
        if (!periods[p])
            continue;
        sum[0] += r.flatPrize[p];
        sum[1] += r.flatAddedPrize[p];
        sum[2] += r.jumpPrize[p];
        sum[3] += r.jumpAddedPrize[p];
    }
    return sum;
}

// An amount in 10,000 yen, right-aligned in 6 and never cut: a career of 100億円 or more has seven
// digits and shows them all.
std::string Amount(std::int64_t value)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%6lld", static_cast<long long>(value));
    return buffer;
}

std::string PrizeText(std::string_view label, std::int64_t main, std::int64_t added)
{
    return sj(label) + Amount(main) + "/" + Amount(added) + sj("万");
}

// Counts 5, 3, 2, 0, 0, 10 give a sum of 20, rates of 5, 8 and 10 out of 20 (25%, 40%, 50%), and 8
// and 10 in the last two cells. Unlike the person list, no minimum number of races applies, so
// rates are filled in even for a few starts.
StatsRow ConditionRow(std::string label, const std::array<int, 6> &c)
{
    StatsRow row;
    row[0] = std::move(label);
    int sum = 0;
    for (std::size_t n = 0; n < 6; ++n) {
        row[n + 1] = Count(c[n], 5);
        sum += c[n];
    }
    row[7] = Count(sum, 5);
    row[8] = records::PercentText(c[0], sum);
    row[9] = records::PercentText(c[0] + c[1], sum);
    row[10] = records::PercentText(c[0] + c[1] + c[2], sum);
    row[11] = Count(c[0] + c[1], 5);
    row[12] = Count(c[0] + c[1] + c[2], 5);
    return row;
}

} // namespace

std::string FinishRowText(const std::array<int, 6> &counts)
{
    std::string text;
    int sum = 0;
    for (std::size_t n = 0; n < 6; ++n) {
        if (n > 0)
            text += "-";
        text += Count(counts[n], 5);
        sum += counts[n];
    }
    // The total gets one place more than the single counts.
    return text + sj(" 計") + Count(sum, 6) + sj("回");
}

StatsPanels StatsPanelTexts(const records::JockeyTrainerFields &record, const PeriodSet &periods,
                            std::optional<int> ridingQualification)
{
    StatsPanels t;
    // A missing qualification is treated as 1, which admits both kinds; 2 admits flat only, 3 jump
    // only, and any other value neither.
    const int q = ridingQualification.value_or(1);
    const std::string notQualified = sj("騎乗資格なし");
    t.flat = q != 1 && q != 2 ? notQualified : FinishRowText(FinishCounts(record, periods, {}, true, false));
    t.jump = q != 1 && q != 3 ? notQualified : FinishRowText(FinishCounts(record, periods, {}, false, true));
    // With no period chosen, a notice takes the place of the prizes; the two count rows above are
    // already set and stay.
    if (periods == PeriodSet{}) {
        t.prize = sj("本年データなし");
        return t;
    }
    const auto prize = Prizes(record, periods);
    // A kind is shown as soon as its main or added prize is not 0, so a record without prizes
    // leaves the text empty.
    if (prize[0] != 0 || prize[1] != 0)
        t.prize += PrizeText("平地 ", prize[0], prize[1]) + sj("　");
    if (prize[2] != 0 || prize[3] != 0)
        t.prize += PrizeText("障害 ", prize[2], prize[3]);
    return t;
}

const StatsRow &StatsHeaders()
{
    static const StatsRow headers = [] {
        const char *utf8[] = {"条件", "１着", "２着", "３着", "４着", "５着", "以下",
                              "合計", "勝率", "連対率", "複勝率", "連数", "複数"};
        StatsRow h;
        for (std::size_t i = 0; i < h.size(); ++i)
            h[i] = sj(utf8[i]);
        return h;
    }();
    return headers;
}

const std::array<int, kStatsColumns> &StatsWidths()
{
    static constexpr std::array<int, kStatsColumns> widths{92, 36, 36, 36, 36, 36, 36, 36, 42, 42, 42, 34, 34};
    return widths;
}

std::vector<StatsRow> StatisticsRows(const records::JockeyTrainerFields &record, const PeriodSet &periods)
{
    // The order is fixed: flat, jump, ten racecourses, two course groups, six distance bands, 20
    // rows in all. The first two split by kind of race; the others count flat and jump together.
    std::vector<StatsRow> rows;
    rows.push_back(ConditionRow(sj("平地"), FinishCounts(record, periods, {}, true, false)));
    rows.push_back(ConditionRow(sj("障害"), FinishCounts(record, periods, {}, false, true)));
    // Racecourse codes start at 1 but the scope index at 0, so j = 0 is named by code 1.
    for (int j = 0; j < 10; ++j)
        rows.push_back(ConditionRow(records::RacecourseName(std::to_string(j + 1)) + sj("競馬場"),
                                    FinishCounts(record, periods, {FinishScope::Racecourse, j}, true, true)));
    rows.push_back(ConditionRow(sj("東山京阪"), FinishCounts(record, periods, {FinishScope::EastGroup, 0}, true, true)));
    rows.push_back(ConditionRow(sj("函札福新中小"), FinishCounts(record, periods, {FinishScope::WestGroup, 0}, true, true)));
    const char *bands[] = {"芝1000～1600", "芝1601～2200", "芝2201以上", "ダ1000～1600", "ダ1601～2200", "ダ2201以上"};
    // The position of a label is the index handed to the Distance scope, so the labels cannot be
    // reordered on their own.
    for (int k = 0; k < 6; ++k)
        rows.push_back(ConditionRow(sj(bands[k]), FinishCounts(record, periods, {FinishScope::Distance, k}, true, true)));
    return rows;
}

const GradedRow &GradedHeaders()
{
    static const GradedRow headers{sj("日付"), sj("場R"), sj("ﾚｰｽ名"), sj("頭"), sj("馬名")};
    return headers;
}

const std::array<int, kGradedColumns> &GradedWidths()
{
    static constexpr std::array<int, kGradedColumns> widths{68, 48, 206, 36, 180};
    return widths;
}

std::vector<GradedRow> GradedWinRows(const records::JockeyTrainerFields &record)
{
    std::vector<GradedRow> rows;
    for (const std::string &e : record.recentGradedWins) {
        // An entry whose year reads as 0 is an unused slot.
        if (text::FieldInt(e, 1, 4) == 0)
            continue;
        const std::string_view key = text::FieldView(e, 1, 16);
        GradedRow row;
        // The formatted date takes the first ten characters and the 16-character key follows at
        // position 11, where RaceKeyOfRow reads it; a change to the date format would shift the
        // key.
        row[0] = records::FormatDateKey(key.substr(0, 8)) + std::string(key);
        row[1] = records::RacecourseName(text::FieldView(e, 9, 2)) +
                 records::SwapSpacesAndZeros(false, text::FieldView(e, 15, 2)) + "R";
        row[2] = records::FullWidthSpacesToHalf(records::TrimRight(text::FieldView(e, 77, 20))) + "(" +
                 records::RaceClassText(999, text::FieldView(e, 115, 1), true, key.substr(0, 8)) + ")";
        row[3] = records::SwapSpacesAndZeros(false, text::FieldView(e, 116, 2)) + sj("頭");
        row[4] = records::PadText(false, 18, text::FieldView(e, 128, 36));
        rows.push_back(std::move(row));
    }
    // The table is never empty: without wins it gets one row with a notice under the horse's name.
    // Its first cell stays blank, so it carries no race key.
    if (rows.empty()) {
        GradedRow none;
        none[4] = sj("重賞勝利情報はありません");
        rows.push_back(std::move(none));
    }
    return rows;
}

std::string RaceKeyOfRow(std::string_view firstCell)
{
    return text::Field(firstCell, 11, 16);
}

look::Rgb StatsCellColour(std::string_view header, std::string_view cell)
{
    if (auto rate = RateCellColour(header, cell))
        return *rate;
    // Grade colours apply only in the race name column, where GradedWinRows puts the class in
    // brackets behind the name. The column is recognised by its exact caption.
    if (header == GradedHeaders()[2]) {
        if (cell.find(sj("Ⅰ")) != std::string_view::npos)
            return kRateBlue;
        if (cell.find(sj("Ⅱ")) != std::string_view::npos)
            return kRateRed;
        if (cell.find(sj("Ⅲ")) != std::string_view::npos)
            return kRateGreen;
    }
    return look::kBlack;
}

} // namespace kv::horses
