/*
 * Feeds list text to the jockey tier parser and looks up racecourse and jockey codes in the
 * result. The racecourse picks one of two sets, and the tier is the index of the first of that
 * set's lists 0 to 3 holding the jockey code, or 4 when none does. Parsing gathers problems with
 * their line numbers and goes on, so a damaged file still gives the lists that could be read.
 */
#include "prediction/jockeytiers.h"

#include <gtest/gtest.h>

namespace kv::prediction {
namespace {

TEST(JockeyTiers, TierIsTheFirstOfFourListsHoldingTheCode)
{
    const JockeyTiersFile file = ParseJockeyTiers("# comment\r\n"
                                                  "0.0=11111*22222*\r\n"
                                                  "0.1=33333*\n"
                                                  "\n"
                                                  "0.3=44444*11111*\n"
                                                  "0.4=55555*\n"
                                                  "1.0=33333*\n");
    EXPECT_TRUE(file.problems.empty());
    const JockeyTiers &t = file.tiers;
    // 11111 stands in lists 0.0 and 0.3, and the lower list decides.
    EXPECT_EQ(t.Tier("05", "11111"), 0);
    EXPECT_EQ(t.Tier("06", "22222"), 0);
    // 33333 is in 0.1 and 1.0, so the same jockey is tier 1 here and tier 0 at course 01.
    EXPECT_EQ(t.Tier("08", "33333"), 1);
    EXPECT_EQ(t.Tier("09", "44444"), 3);
    // A code only in the fifth list decides no tier, like a code in none.
    EXPECT_EQ(t.Tier("05", "55555"), 4);
    EXPECT_EQ(t.Tier("05", "99999"), 4);
    // The empty past run's blank code.
    EXPECT_EQ(t.Tier("05", ""), 4);
    EXPECT_EQ(t.Tier("05", "     "), 4);
    // Other racecourses take the second set.
    EXPECT_EQ(t.Tier("01", "33333"), 0);
    EXPECT_EQ(t.Tier("10", "11111"), 4);
    EXPECT_EQ(t.Tier("00", "33333"), 0);
}

TEST(JockeyTiers, DamagedLinesAreRefusedAndTheRestRead)
{
    const JockeyTiersFile file = ParseJockeyTiers("0.0=11111*\n"
                                                  "2.0=22222*\n"
                                                  "0.1=3333*\n"
                                                  "0.2 33333*\n"
                                                  "0.x=44444*\n"
                                                  "1.1=55555*66666\n"
                                                  "1.2=77777*\n");
    // Asserted, not expected, because the lines below index into the vector.
    ASSERT_EQ(file.problems.size(), 5u);
    EXPECT_EQ(file.problems[0], "line 2: not \"<set>.<list>=codes\"");
    EXPECT_EQ(file.problems[1], "line 3: codes must be five digits, each followed by \"*\"");
    EXPECT_EQ(file.problems[2], "line 4: not \"<set>.<list>=codes\"");
    EXPECT_EQ(file.problems[3], "line 5: bad list number");
    EXPECT_EQ(file.problems[4], "line 6: codes must be five digits, each followed by \"*\"");
    EXPECT_EQ(file.tiers.Tier("05", "11111"), 0);
    EXPECT_EQ(file.tiers.Tier("01", "77777"), 2);
    // One bad code refuses its whole line: 55555 is well formed but is lost with 66666, which
    // lacks its star.
    EXPECT_EQ(file.tiers.Tier("01", "55555"), 4);
}

TEST(JockeyTiers, ShippedListsHoldTheirCodes)
{
    const JockeyTiersFile &shipped = ShippedJockeyTiers();
    ASSERT_TRUE(shipped.found);
    EXPECT_TRUE(shipped.problems.empty());
    // Indexed by set, then list; a change to the shipped lists has to be matched here.
    const std::size_t sizes[2][4] = {{3, 2, 3, 20}, {2, 4, 6, 19}};
    for (int s = 0; s < 2; ++s) {
        ASSERT_EQ(shipped.tiers.lists(s).size(), 4u);
        for (int l = 0; l < 4; ++l)
            EXPECT_EQ(shipped.tiers.lists(s)[l].size(), sizes[s][l]) << s << "." << l;
    }
    EXPECT_EQ(shipped.tiers.Tier("05", "05339"), 0);
}

TEST(JockeyTiers, MissingFileGivesNoLists)
{
    const JockeyTiersFile file = LoadJockeyTiers("/nonexistent/JockeyTiers.dat");
    // A missing file shows in found alone; problems stays empty.
    EXPECT_FALSE(file.found);
    EXPECT_TRUE(file.problems.empty());
    EXPECT_EQ(file.tiers.Tier("05", "05339"), 4);
}

} // namespace
} // namespace kv::prediction
