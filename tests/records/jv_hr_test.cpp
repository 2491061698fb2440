/*
 * Checks the payout record: its counts, its refund fields and the entries of the eight ticket
 * kinds. All entries sit in one array, and payouts() returns the part that belongs to a kind, so
 * the tests check both the values and where each part begins. The first test writes entries by
 * position and the second covers the fallback for the runner count and the parse of the key alone.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "records/jv_hr.h"
#include "records/recordbuilder.h"
#include "support/recordlines.h"

using namespace kv::records;

namespace {

using kv::testsupport::Build;

// Holds the key fields and no payouts; the tests add what they need.
RecordBuilder Payouts()
{
    return Build("HR", {{"key", "2005061205030211"}, {"dataDivision", "2"}, {"createdDate", 20050612}});
}

} // namespace

TEST(JV_HR, EntriesPerTicketKind)
{
    // Written at the published positions of each group's entries.
    RecordBuilder b = Payouts();
    b.setAt(44, "1816").setAt(48, "000000000").setAt(66, "100000000").setAt(75, "0000001");
    b.setAt(119, "07000000150011").setAt(132, "04000001230052");          // win 1st, 2nd entry
    // A place entry is 13 bytes: "0700000011001" is horse 07, amount 000000110, popularity 01. The
    // fifth entry is thus four times 13 further on.
    b.setAt(158, "0700000011001").setAt(158 + 4 * 13, "1200000099005");  // place 1st and 5th
    b.setAt(223, "35000000990031");                                    // bracket quinella
    b.setAt(262, "0407000001230004");                                  // quinella
    b.setAt(310 + 6 * 16, "0712000005600015");                         // wide, 7th entry
    // With two horses and a three-digit popularity an entry takes 16 bytes: 12, 04, 000021300,
    // 021.
    b.setAt(470 + 5 * 16, "1204000021300021");                         // exacta, 6th entry
    b.setAt(566, "040712000045600123");                                // trio
    // The trifecta has three horses and a four-digit popularity, 19 bytes in all, so the sixth
    // entry is at 715.
    b.setAt(620 + 5 * 19, "1207040012345670123");                      // trifecta, 6th entry
    ASSERT_TRUE(b.ok()) << b.error();
    const JV_HR hr(b.localLine(), true);
    ASSERT_TRUE(hr.Valid);
    EXPECT_EQ(hr.registeredCount, 18);
    EXPECT_EQ(hr.starterCount, 16);
    // The registered count wins over the 16 starters as long as it is not zero.
    EXPECT_EQ(hr.runnerCount, 18);
    EXPECT_EQ(hr.refundFlags, "100000000");
    EXPECT_EQ(hr.refundedHorses.substr(0, 7), "0000001");

    struct Case {
        TicketKind kind;
        std::size_t count;
        std::size_t entry;
        std::vector<int> combination;
        int amount;
        int popularity;
    } cases[] = {
        {TicketKind::Win, 3, 0, {7, 0, 0}, 150, 1},
        {TicketKind::Win, 3, 1, {4, 0, 0}, 1230, 5},
        {TicketKind::Place, 5, 0, {7, 0, 0}, 110, 1},
        {TicketKind::Place, 5, 4, {12, 0, 0}, 990, 5},
        {TicketKind::BracketQuinella, 3, 0, {3, 5, 0}, 990, 3},
        {TicketKind::Quinella, 3, 0, {4, 7, 0}, 1230, 4},
        {TicketKind::Wide, 7, 6, {7, 12, 0}, 5600, 15},
        {TicketKind::Exacta, 6, 5, {12, 4, 0}, 21300, 21},
        {TicketKind::Trio, 3, 0, {4, 7, 12}, 45600, 123},
        {TicketKind::Trifecta, 6, 5, {12, 7, 4}, 1234567, 123},
    };
    for (const Case &c : cases) {
        const auto entries = hr.payouts(c.kind);
        // An assert, because the entry is indexed next and a short list would be read past its
        // end.
        ASSERT_EQ(entries.size(), c.count);
        const PayoutEntry &e = entries[c.entry];
        const std::vector<int> got(e.combination.begin(), e.combination.end());
        // A combination has three places for every kind; those a ticket does not use must be 0.
        EXPECT_EQ(got, c.combination) << static_cast<int>(c.kind) << " entry " << c.entry;
        EXPECT_EQ(e.amount, c.amount) << static_cast<int>(c.kind);
        EXPECT_EQ(e.popularity, c.popularity) << static_cast<int>(c.kind);
    }
    // The kinds lie one after another in the record's order.
    EXPECT_EQ(hr.payouts(TicketKind::Trifecta).data(), &hr.payout[30]);
    // The third place entry was never written, and a blank amount reads as 0.
    EXPECT_EQ(hr.payouts(TicketKind::Place)[2].amount, 0);
}

TEST(JV_HR, RunnerCountFallsBackToStartersAndFullClearLeavesEntriesZero)
{
    const std::string line = Payouts().set("registeredCount", 0).set("starterCount", 14)
                                 .setAt(119, "07000000150011").localLine();
    EXPECT_EQ(JV_HR(line, true).runnerCount, 14);
    // The line does hold starters and a win payout, so the zeros below show that they were not
    // read. The key parts are still split: course 05 and race 11 come from the last eight digits.
    const JV_HR keyOnly(line, false);
    EXPECT_TRUE(keyOnly.Valid);
    EXPECT_EQ(keyOnly.key, "2005061205030211");
    EXPECT_EQ(keyOnly.courseCode, "05");
    EXPECT_EQ(keyOnly.raceNumber, 11);
    EXPECT_EQ(keyOnly.createdDate, 20050612u);
    EXPECT_EQ(keyOnly.runnerCount, 0);
    EXPECT_EQ(keyOnly.payout[0].amount, 0);
    EXPECT_EQ(keyOnly.payout[0].combination[0], 0);
}
