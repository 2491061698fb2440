#include "calendar/monthgrid.h"

#include <gtest/gtest.h>

namespace {

using kv::calendar::PlaceMeetings;

TEST(PlaceMeetings, GroupsFollowTheEastWestRulesAndLoseNoMeeting)
{
    struct Case {
        std::vector<int> codes;
        bool all;
        std::array<int, 3> groups;
    } cases[] = {
        {{3, 5}, true, {1, -1, 0}},           // 05 to group 1, 03 left over to group 3
        {{1, 2, 10}, true, {1, 2, 0}},        // 10 west, 01 third, 02 into the empty first group
        {{5, 8, 3}, true, {0, 1, 2}},
        {{4, 7}, true, {0, 1, -1}},
        {{8}, true, {-1, 0, -1}},
        {{1, 3, 5}, true, {2, 1, 0}},         // four meetings: the first three in key order
        {{8}, false, {0, -1, -1}},            // one course chosen: the first group
        {{}, true, {-1, -1, -1}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PlaceMeetings(c.codes, c.all), c.groups) << c.codes.size();
}

} // namespace
