/*
 * Checks the betting tables built from stored race lines. One small book goes through
 * BuildBetTable per race, per day and per month, then with filters, with a second book and with
 * damaged lines; the rate texts and the grid of a single race are checked apart from it. Rows come
 * out newest first while the running totals add up from the oldest race, so the last row holds the
 * first total and the top row the final one.
 */
#include "personal/bettotals.h"

#include <gtest/gtest.h>

#include "platform/text/cp932.h"

namespace kv::personal {
namespace {

using text::sj;

std::string Entry(long long stake, int kind, const char *combo, long long payout)
{
    // The four blanks fill the last field, which the grid test sets to "0045" and sees shown as
    // 4.5.
    return MakeBetEntry(stake, kind, combo, payout, "    ");
}

// Four races over two months, one still without its payout; stored out of order as the book
// appends them.
StringList Book()
{
    // Each line is a 16-digit race key with its entries appended without a separator. In
    // 2024050305020311 the first eight digits are the date, the next two the racecourse (05, shown
    // as 東京) and the last two the race number. A payout of -1 marks a result not yet known, which
    // differs from 0, a lost bet.
    return {
        std::string("2024050406020301") + Entry(500, kTrio, "123 ", 0),
        std::string("2024050305020311") + Entry(300, kWin, "05  ", 1350) + Entry(200, kQuinella, "0305", 0),
        std::string("2024060108010101") + Entry(100, kExacta, "0102", 100000),
        std::string("2024050305020312") + Entry(100, kWin, "01  ", -1),
    };
}

// The race without a payout shows question marks in its own row, but its stake still enters the
// later totals: on 4 May 1350 won against 500 + 100 + 500 = 1100 staked leaves +250. It also
// counts as one of the 3 races in the hit rate.
TEST(BetTotals, PerRaceRowsCarryRunningTotalsAndQuestionMarks)
{
    BetTable t = BuildBetTable({Book()}, {});
    ASSERT_EQ(t.rows.size(), 4u);
    using Cells = std::array<std::string, kBetTableColumns>;
    // The first cell is the displayed date with the race key directly behind it, which is how
    // RaceKeyOfRowCell can recover the key from a row.
    const Cells expected[] = {
        {"2024/ 6/ 12024060108010101", sj("京都") + " 1", "    100", " 100000", "   1", "100000%", "+  99900",
         "+  100150", "  101350/    1200 8445.8%", "   2/   4  50.00%"},
        {"2024/ 5/ 42024050406020301", sj("中山") + " 1", "    500", "      0", "   1", "     0%", "-    500",
         "+     250", "    1350/    1100  122.7%", "   1/   3  33.33%"},
        {"2024/ 5/ 32024050305020312", sj("東京") + "12", "    100", "      ?", "   1", "      ?", "       ?",
         "        ?", "", ""},
        {"2024/ 5/ 32024050305020311", sj("東京") + "11", "    500", "   1350", "   2", " 270.0%", "+    850",
         "+     850", "    1350/     500  270.0%", "   1/   1 100.00%"},
    };
    for (std::size_t i = 0; i < 4; ++i)
        for (int c = 0; c < kBetTableColumns; ++c)
            EXPECT_EQ(t.rows[i][static_cast<std::size_t>(c)], expected[i][static_cast<std::size_t>(c)]) << i << "," << c;
    EXPECT_EQ(t.rows[3], BetTableRow(expected[3]));
    // The summary holds its rate at 999.99%, while the top row shows the same totals as 8445.8%.
    EXPECT_EQ(t.summary, "  101350/    1200  999.99%");
    EXPECT_EQ(RaceKeyOfRowCell(t.rows[0][0]), "2024060108010101");
    // The tone follows from the profit cell's text: a plus sign, a minus sign, or a question mark
    // for no tone.
    EXPECT_EQ(BetRowTone(t.rows[0][6]), BetTone::Plus);
    EXPECT_EQ(BetRowTone(t.rows[1][6]), BetTone::Minus);
    EXPECT_EQ(BetRowTone(t.rows[2][6]), BetTone::None);
}

TEST(BetTotals, DayAndMonthRowsShowZerosInsteadOfQuestionMarks)
{
    BetTable day = BuildBetTable({Book()}, {BetTableKind::PerDay, 0, 0});
    ASSERT_EQ(day.rows.size(), 3u);
    // Both races of 3 May fall together: stakes 500 + 100 = 600 and payouts 1350 + 0, as the
    // unknown payout counts as nothing here. That gives +750 and 225.0%.
    const std::array<std::string, kBetTableColumns> may3 = {"2024/ 5/ 3", " 2", "    600", "   1350", "   3", " 225.0%", "+    750",
                              "+     750", "    1350/     600  225.0%", "   1/   2  50.00%"};
    EXPECT_EQ(day.rows[2].cells(), may3);

    BetTable month = BuildBetTable({Book()}, {BetTableKind::PerMonth, 0, 0});
    ASSERT_EQ(month.rows.size(), 2u);
    EXPECT_EQ(month.rows[0][0], "2024" + sj("年") + " 6" + sj("月"));
    EXPECT_EQ(month.rows[1][0], "2024" + sj("年") + " 5" + sj("月"));
    EXPECT_EQ(month.rows[1][1], " 3");
    EXPECT_EQ(month.rows[1][2], "   1100");
    EXPECT_EQ(BuildBetTable({}, {BetTableKind::PerMonth, 0, 0}).summary, sj("記録がありません"));
}

TEST(BetTotals, RacecourseFilterChangesTheRaceTableOnly)
{
    // Racecourse 5 matches digits 05 in the key, which two of the four races have.
    BetTable races = BuildBetTable({Book()}, {BetTableKind::PerRace, 5, 0});
    ASSERT_EQ(races.rows.size(), 2u);
    EXPECT_EQ(races.rows[1][1], sj("東京") + "11");
    // The races of 4 May and 1 June were run elsewhere, so a day table that obeyed the filter
    // would have one row instead of three.
    EXPECT_EQ(BuildBetTable({Book()}, {BetTableKind::PerDay, 5, 0}).rows.size(), 3u);
}

TEST(BetTotals, TicketFilterCountsOnlyItsEntriesButKeepsEveryDay)
{
    // The filter value is the ticket kind plus one, because 0 means no filter. Race 11 keeps its
    // win stake of 300 and loses the 200 on the quinella.
    BetTable races = BuildBetTable({Book()}, {BetTableKind::PerRace, 0, kWin + 1});
    ASSERT_EQ(races.rows.size(), 2u);
    EXPECT_EQ(races.rows[1][2], "    300");
    EXPECT_EQ(races.rows[1][4], "   1");

    BetTable days = BuildBetTable({Book()}, {BetTableKind::PerDay, 0, kWin + 1});
    ASSERT_EQ(days.rows.size(), 3u);
    // 4 May had no win ticket: its row stays, without races or stakes.
    EXPECT_EQ(days.rows[1][0], "2024/ 5/ 4");
    EXPECT_EQ(days.rows[1][1], " 0");
    EXPECT_EQ(days.rows[1][2], "      0");
}

TEST(BetTotals, YearsFollowOneAnotherInTheRunningTotals)
{
    StringList older = {std::string("2023120305020311") + Entry(1000, kWin, "05  ", 0)};
    // The older book comes first. Its lost 1000 is carried into the next year: 101350 won against
    // 1000 + 1200 staked gives +99150.
    BetTable t = BuildBetTable({older, Book()}, {});
    ASSERT_EQ(t.rows.size(), 5u);
    EXPECT_EQ(t.rows[0][7], "+   99150");
    EXPECT_EQ(t.rows[4][0].substr(0, 10), "2023/12/ 3");
}

TEST(BetTotals, LinesWithoutTheirLayoutAreCountedAndLeftOut)
{
    // Junk that once listed rows of its own (and added to the totals).
    StringList damaged = Book();
    // The valid entry at the end makes this line long enough to pass a mere length check; only its
    // key is wrong.
    damaged.insert(damaged.begin() + 1, "garbage garbage garbage " + Entry(900, kWin, "01  ", 9000));
    damaged.push_back("");
    damaged.push_back("20240503");
    damaged.push_back(std::string(40, '\x81'));
    for (BetTableKind kind : {BetTableKind::PerRace, BetTableKind::PerDay, BetTableKind::PerMonth}) {
        BetTable clean = BuildBetTable({Book()}, {kind, 0, 0});
        BetTable t = BuildBetTable({damaged}, {kind, 0, 0});
        // The empty line counts as unreadable as well, so the four additions make four.
        EXPECT_EQ(t.unreadable, 4u);
        EXPECT_EQ(clean.unreadable, 0u);
        ASSERT_EQ(t.rows.size(), clean.rows.size());
        EXPECT_EQ(t.summary, clean.summary);
        for (std::size_t r = 0; r < t.rows.size(); ++r)
            EXPECT_EQ(t.rows[r].cells(), clean.rows[r].cells());
    }
}

TEST(BetTotals, RateTexts)
{
    EXPECT_EQ(BetRateText(450, 300), " 150.0%");
    EXPECT_EQ(BetRateText(0, 300), "     0%");
    EXPECT_EQ(BetRateText(1, 3), "  33.3%");
    EXPECT_EQ(BetRateText(2, 3), "  66.7%");
    EXPECT_EQ(BetRateText(1234567, 100), "123456%");
    // Totals of many years do not overflow.
    EXPECT_EQ(BetPercentText(5'000'000'000LL, 4'000'000'000LL), "125.00");
    // The true rate is 1250 percent, held at the same limit as in the table's summary.
    EXPECT_EQ(BetPercentText(50'000'000'000LL, 4'000'000'000LL), "999.99");
}

TEST(BetEntriesGrid, RowsOfOneRace)
{
    const std::string win = MakeBetEntry(300, kWin, "05  ", 1350, "0045");
    const std::string trio = MakeBetEntry(200, kTrio, "3AI ", -1, "    ");
    // The trailing "xx" is too short to be an entry and must not produce a third row.
    std::vector<BetEntryRow> rows = BetEntryRows(std::string("2024050305020311") + win + trio + "xx");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][0], sj("単勝"));
    EXPECT_EQ(rows[0][1], "05");
    // The stake cell carries the raw entry behind the visible amount, so EntryOfStakeCell can hand
    // back exactly the stored text.
    EXPECT_EQ(rows[0][2], "    300 " + win);
    EXPECT_EQ(EntryOfStakeCell(rows[0][2]), win);
    EXPECT_EQ(rows[0][3], "   1350");
    EXPECT_EQ(rows[0][4], " 450.0%");
    EXPECT_EQ(rows[0][5], "  4.5");
    EXPECT_EQ(rows[0][6], "    1350/     300(  450.00%)");
    EXPECT_EQ(rows[1][1], "03" + sj("－") + "10" + sj("－") + "18");
    EXPECT_EQ(rows[1][3], "      ?");
    EXPECT_EQ(rows[1][5], "    ?");
    EXPECT_EQ(rows[1][6], "      ?");
}

} // namespace
} // namespace kv::personal
