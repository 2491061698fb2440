#include "racecard/ticketodds.h"

#include <gtest/gtest.h>

#include "platform/text/cp932.h"
#include "racecard/ticketselection.h"
#include "records/jv_o1.h"
#include "records/jv_o3.h"
#include "records/jv_o6.h"

namespace kv::racecard {
namespace {

using text::sj;

TEST(TicketOdds, TrifectaListFollowsTheRecordOrderAndCounts)
{
    records::JV_O6 o6;
    o6.trifectaOdds.resize(4);
    const std::array<std::array<int, 3>, 4> combos{{{1, 2, 3}, {1, 3, 2}, {2, 1, 3}, {3, 2, 1}}};
    const char *texts[] = {"0012345", "-------", "0000000", "1234567"};
    for (std::size_t i = 0; i < 4; ++i) {
        for (std::size_t k = 0; k < 3; ++k)
            o6.trifectaOdds[i].horse[k] = static_cast<std::uint8_t>(combos[i][k]);
        o6.trifectaOdds[i].oddsText = texts[i];
    }
    CardState card;
    card.CardOdds6 = &o6;
    // The expansion order is not the record's; 1-2-4 has no entry.
    const TicketOddsList list = BuildTicketOddsList(card, OddsTrifecta, 0, " 3- 2- 1, 1- 2- 4, 2- 1- 3, 1- 3- 2, 1- 2- 3,");
    ASSERT_TRUE(list.hasOdds);
    EXPECT_EQ(list.corner, "BOX");
    EXPECT_EQ(list.countText, sj("4通り"));
    ASSERT_EQ(list.rows.size(), 4u);
    const char *want[][2] = {{" 1- 2- 3", "  1234.5"}, {" 1- 3- 2", "ﾄﾘｹｼ"}, {" 2- 1- 3", "無投票"}, {" 3- 2- 1", "123456.7"}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(list.rows[i].combination, want[i][0]);
        EXPECT_EQ(list.rows[i].odds, sj(want[i][1]));
    }
}

TEST(TicketOdds, EveryKindReadsItsOwnRecordAndWidth)
{
    records::JV_O1 o1;
    o1.bracketOdds[0] = {0, 1, 1, 0, "00052", 1};
    o1.bracketOdds[1] = {1, 1, 2, 0, "*****", 0};
    records::JV_O3 o3;
    o3.wideOdds[0] = {0, 1, 2, 0, 0, "00031", "00045", 1};
    o3.wideOdds[1] = {1, 1, 3, 0, 0, "09999", "12000", 2};
    o3.wideOdds[2] = {2, 1, 4, 0, 0, "00000", "00000", 3};
    CardState card;
    card.CardOdds1 = &o1;
    card.CardOdds3 = &o3;

    TicketOddsList bracket = BuildTicketOddsList(card, OddsBracket, 1, " 1- 1, 1- 2,");
    ASSERT_EQ(bracket.rows.size(), 2u);
    EXPECT_EQ(bracket.corner, sj("流し"));
    EXPECT_EQ(bracket.rows[0].odds, "   5.2");
    EXPECT_EQ(bracket.rows[1].odds, sj("ﾄﾘｹｼ"));

    TicketOddsList wide = BuildTicketOddsList(card, OddsWide, 6, " 1- 2, 1- 3, 1- 4,");
    ASSERT_EQ(wide.rows.size(), 3u);
    EXPECT_EQ(wide.corner, sj("ﾌｫｰﾒ"));
    EXPECT_EQ(wide.rows[0].odds, sj("  3.1～  4.5"));
    EXPECT_EQ(wide.rows[1].odds, sj("999.9～999.9"));
    EXPECT_EQ(wide.rows[2].odds, sj("無投票"));
    EXPECT_EQ(wide.countText, sj("3通り"));

    // No record of the kind: nothing is listed and the caller shows the message.
    EXPECT_FALSE(BuildTicketOddsList(card, OddsQuinella, 0, " 1- 2,").hasOdds);
    EXPECT_EQ(NoOddsDataMessage(), sj("オッズデータがありません。"));
}

} // namespace
} // namespace kv::racecard
