/*
 * Tests how payout records become the payouts and odds in a betting book's lines. A line is a
 * 16-digit race key followed by entries of 23 bytes: stake 7, kind 1, combination 4, payout 7 and
 * odds 4, so the checks at offset 12 see payout and odds together. World holds a temporary tree
 * and readers over it, and the tree has to be written before the fill reads it. Most tests fill
 * lines in memory; the last one goes through a book file.
 */
#include "personal/payoutfill.h"

#include <gtest/gtest.h>

#include "records/linefile.h"
#include "records/recordcache.h"
#include "records/recordreaders.h"
#include "support/fixturetree.h"
#include "support/racelines.h"

namespace kv::personal {
namespace {

using testsupport::FixtureTree;
using testsupport::RaceKeyedBuilder;

constexpr const char *kRace = "2024050305020311";

// Payout record fields by the index of the pay entry over all kinds: win 0-2, place 3-7,
// bracket quinella 8-10, quinella 11-13, wide 14-20, exacta 21-26, trio 27-29, trifecta 30-35.
records::RecordBuilder Payouts(std::string_view key)
{
    return RaceKeyedBuilder("HR", key, "2");
}

void Pay(records::RecordBuilder &b, std::size_t at, std::initializer_list<int> numbers, long long amount)
{
    // The argument at picks the pay entry and i the number within it, so {1, 2, 10} fills slots 0
    // to 2 of one entry. The amount is what a 100 yen ticket pays.
    std::size_t i = 0;
    for (int n : numbers)
        b.set("payout.combination[" + std::to_string(i++) + "]", n, at);
    b.set("payout.amount", amount, at);
}

std::string Entry(long long stake, int kind, const char *combo)
{
    // A payout of -1 leaves the field blank, which marks an entry without a result. A payout of 0
    // is a result: a lost ticket.
    return MakeBetEntry(stake, kind, combo, -1, "    ");
}

struct World {
    FixtureTree tree;
    records::RecordCache cache;
    // Built from the two members above. Members are built in the order of their declaration, so
    // this one has to stay last.
    records::RecordReaders readers{tree.folders(), cache};
};

TEST(PayoutFill, WinsLossesAndUntouchedEntries)
{
    World w;
    auto hr = Payouts(kRace);
    Pay(hr, 0, {5}, 450);
    Pay(hr, 11, {3, 5}, 123450);
    Pay(hr, 27, {1, 2, 10}, 2000);
    w.tree.add(hr.localLine());
    w.tree.write();

    // Two entries that must come back unchanged: this one has its result already, the next has no
    // stake, although horse 5 won.
    const std::string filled = MakeBetEntry(100, kWin, "01  ", 0, "    ");
    const std::string zeroStake = MakeBetEntry(0, kWin, "05  ", -1, "    ");
    // The book typed meeting 9, day 9: the race is still found by date, racecourse and number.
    StringList lines = {"2024050305090911" + Entry(300, kWin, "05  ") + Entry(200, kWin, "06  ") +
                        Entry(100, kQuinella, "0305") + Entry(100, kTrio, "12A ") + filled + zeroStake};
    PayoutFill r = FillInPayoutLines(lines, w.readers);
    EXPECT_EQ(r.filled, 4);
    std::vector<std::string_view> e = BetEntries(lines[0]);
    ASSERT_EQ(e.size(), 6u);
    // 300 yen is three tickets at 450, so 1350. Odds are kept in tenths: 4.5 is 0045.
    EXPECT_EQ(e[0].substr(12), "   13500045");
    // A lost entry gets 0 and blank odds, and it counts among the 4 filled.
    EXPECT_EQ(e[1].substr(12), "      0    ");
    // 123450 for 100 yen is 12345 tenths, too wide for four digits, so the odds stop at 9999 while
    // the payout is exact.
    EXPECT_EQ(e[2].substr(12), " 1234509999");
    // A trio has one character a horse, with A for 10, so "12A " is 1, 2 and 10.
    EXPECT_EQ(e[3].substr(12), "   20000200");
    EXPECT_EQ(e[4], filled);
    EXPECT_EQ(e[5], zeroStake);
}

TEST(PayoutFill, RefundedTicketsGetTheirStakeBack)
{
    World w;
    auto hr = Payouts(kRace);
    Pay(hr, 0, {5}, 450);
    Pay(hr, 11, {5, 9}, 3000);
    // Horse 3 was scratched.
    hr.set("refundFlags", "100100000").set("refundedHorses", "0010000000000000000000000000");
    w.tree.add(hr.localLine());
    // A second race whose quinella was not established.
    auto other = Payouts("2024050305020312");
    other.set("notEstablishedFlags", "000100000");
    w.tree.add(other.localLine());
    w.tree.write();

    // The flags have one digit a kind, win first and quinella fourth; the digits for horses count
    // from horse 1.
    StringList lines = {std::string(kRace) + Entry(300, kWin, "03  ") + Entry(200, kQuinella, "0305") +
                            Entry(100, kQuinella, "0509"),
                        "2024050305020312" + Entry(500, kQuinella, "0102")};
    (void)FillInPayoutLines(lines, w.readers);
    std::vector<std::string_view> e = BetEntries(lines[0]);
    EXPECT_EQ(e[0].substr(12), "    300    ");
    // One scratched horse is enough to refund the pair; the stake comes back and the odds stay
    // blank.
    EXPECT_EQ(e[1].substr(12), "    200    ");
    // 5-9 has no scratched horse and is paid as usual, although refunds are flagged for the
    // quinella.
    EXPECT_EQ(e[2].substr(12), "   30000300");
    EXPECT_EQ(BetEntries(lines[1])[0].substr(12), "    500    ");
}

TEST(PayoutFill, PayoutsTooLargeForTheFieldAreCappedAndReported)
{
    World w;
    auto hr = Payouts(kRace);
    Pay(hr, 30, {1, 2, 3}, 29'000'000);
    w.tree.add(hr.localLine());
    w.tree.write();
    // 100 tickets of 29 million yen each: well beyond 32 bits as well.
    StringList lines = {std::string(kRace) + Entry(10000, kTrifecta, "123 ")};
    // 100 times 29,000,000 is 2,900,000,000, above the largest signed 32-bit value. The payout
    // stops at 9999999 and the odds at 9999, which together print as eleven nines.
    PayoutFill r = FillInPayoutLines(lines, w.readers);
    EXPECT_EQ(BetEntries(lines[0])[0].substr(12), "99999999999");
    ASSERT_EQ(r.capped.size(), 1u);
    EXPECT_EQ(r.capped[0].raceKey, kRace);
    EXPECT_NE(CappedPayoutMessage(r.capped).find("9999999"), std::string::npos);
    EXPECT_EQ(CappedPayoutMessage({}), "");
}

TEST(PayoutFill, RealtimeRecordsOnlyWhenTheDatabaseHasNone)
{
    auto bookLines = [] {
        return StringList{std::string(kRace) + Entry(100, kWin, "05  "),
                          "2024050305020312" + Entry(100, kWin, "05  ")};
    };
    {
        World w;
        auto rt = Payouts(kRace);
        Pay(rt, 0, {5}, 300);
        w.tree.addRealtime(rt.localLine());
        w.tree.write();
        StringList lines = bookLines();
        // The second race has no record in either place, so just one entry is filled.
        EXPECT_EQ(FillInPayoutLines(lines, w.readers).filled, 1);
        EXPECT_EQ(BetEntries(lines[0])[0].substr(12), "    3000030");
    }
    {
        // The database has the other race: the real-time folder is not looked at.
        World w;
        auto db = Payouts("2024050305020312");
        Pay(db, 0, {5}, 200);
        w.tree.add(db.localLine());
        auto rt = Payouts(kRace);
        Pay(rt, 0, {5}, 300);
        w.tree.addRealtime(rt.localLine());
        w.tree.write();
        StringList lines = bookLines();
        EXPECT_EQ(FillInPayoutLines(lines, w.readers).filled, 1);
        // Race 11 stays blank although a real-time record names its winner: the database payout of
        // race 12 on the same day is enough to rule that folder out.
        EXPECT_EQ(BetEntries(lines[0])[0].substr(12), std::string(11, ' '));
        EXPECT_EQ(BetEntries(lines[1])[0].substr(12), "    2000020");
    }
}

TEST(PayoutFill, FileIsSavedOnlyWhenSomethingWasFilled)
{
    World w;
    auto hr = Payouts(kRace);
    Pay(hr, 0, {5}, 450);
    w.tree.add(hr.localLine());
    w.tree.write();
    const auto book = BetBookPath(w.tree.folders().userFolder, "2024");
    std::filesystem::create_directories(book.parent_path());
    EXPECT_TRUE(FillInPayouts(book, w.readers).fileMissing);
    ASSERT_TRUE(SaveBetBook(book, {"short", std::string(kRace) + Entry(300, kWin, "05  ")}).ok);
    PayoutFillResult r = FillInPayouts(book, w.readers);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.fill.filled, 1);
    StringList back = *records::LoadLineFile(book);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0], std::string(kRace) + "    300005     13500045");
    // A line too short for a race key is kept, but it now follows the race line that it was handed
    // in before.
    EXPECT_EQ(back[1], "short");
}

} // namespace
} // namespace kv::personal
