#include "race/qelcorners.h"

#include <gtest/gtest.h>

namespace {

using kv::race::CornerPlacesFromPassingOrders;
using kv::race::PassingOrder;

using Places = std::array<int, 4>;

TEST(CornerPlaces, ReadsLeadersGroupsAndGaps)
{
    // (*3,5)-1=2: 3 leads the group abreast with 5; 1 is third after the group of two; 2 fourth.
    const PassingOrder slots[] = {{4, "(*3,5)-1=2                    "}};
    auto places = CornerPlacesFromPassingOrders(slots, 5);
    ASSERT_EQ(places.size(), 5u);
    EXPECT_EQ(places[2], (Places{0, 0, 0, 1}));  // the "*" marks the leader
    EXPECT_EQ(places[4], (Places{0, 0, 0, 2}));  // in the group: its first place, then 2 for the "*"
    EXPECT_EQ(places[0], (Places{0, 0, 0, 3}));
    EXPECT_EQ(places[1], (Places{0, 0, 0, 4}));
}

TEST(CornerPlaces, NumberOneIsNeverFoundInsideEleven)
{
    const PassingOrder slots[] = {{1, "11,2,1"}, {2, "11,2"}};
    auto places = CornerPlacesFromPassingOrders(slots, 11);
    EXPECT_EQ(places[10], (Places{1, 1, 0, 0}));
    EXPECT_EQ(places[1], (Places{2, 2, 0, 0}));
    EXPECT_EQ(places[0], (Places{3, 0, 0, 0}));  // missing from corner 2: stays 0
    EXPECT_EQ(places[5], (Places{0, 0, 0, 0}));
}

TEST(CornerPlaces, GroupsAndMarks)
{
    // 4 leads alone, but a "*" stands further on, so the first horse outside a group counts 2.
    const PassingOrder slots[] = {{3, "4-(*1,7,12)-(9,10)"}};
    auto places = CornerPlacesFromPassingOrders(slots, 12);
    EXPECT_EQ(places[3][2], 2);
    EXPECT_EQ(places[0][2], 1);
    EXPECT_EQ(places[6][2], 2);   // inside the group: one horse ahead outside it
    EXPECT_EQ(places[11][2], 2);
    EXPECT_EQ(places[8][2], 5);   // after the group of three
    EXPECT_EQ(places[9][2], 5);
}

TEST(CornerPlaces, BlankSlotsAndUnknownPlaces)
{
    const PassingOrder slots[] = {
        {1, "                    "},
        {2, "1,2   3"},  // a wide gap of blanks: places after it cannot be told
        {9, "1,2,3"},    // no such corner
    };
    auto places = CornerPlacesFromPassingOrders(slots, 3);
    EXPECT_EQ(places[0], (Places{0, 1, 0, 0}));
    EXPECT_EQ(places[1], (Places{0, 2, 0, 0}));
    EXPECT_EQ(places[2], (Places{0, 0, 0, 0}));
    EXPECT_TRUE(CornerPlacesFromPassingOrders(slots, 0).empty());
}

TEST(CornerPlaces, LaterSlotOfTheSameCornerOverwrites)
{
    const PassingOrder slots[] = {{4, "1,2"}, {4, "2,1"}};
    auto places = CornerPlacesFromPassingOrders(slots, 2);
    EXPECT_EQ(places[0][3], 2);
    EXPECT_EQ(places[1][3], 1);
}

} // namespace
