/*
 * Checks which past runs the card masks. MaskTest takes one run and one item of the mask list, and
 * true means the run is masked. CB_MaskChange turns items on and off in a MaskList and recomputes
 * the card's PastMasked table. The MaskTest cases pass a run built to agree with the race and then
 * altered, while the CB_MaskChange test edits the run held in the record cache.
 */
#include <gtest/gtest.h>

#include <functional>

#include "cardworld.h"
#include "platform/text/cp932.h"
#include "racecard/pastmasks.h"

using namespace kv::racecard;
using namespace kv::racecard::test;
using kv::records::JV_KRS;
using kv::text::Cp932ToUtf8;

namespace {

// A turf 1600 m race at racecourse 05 for older horses (3 win class) on 2015-06-13.
class PastMasksTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        w.race(2).set("condition", 16, 4);
        w.runner(0);
        w.runner(1);
        // The group test reaches this run as histories[0]->front(), and its verdict lands in
        // PastMasked[0][0].
        w.run(0, 0);
        ASSERT_TRUE(w.activate());
    }
    JV_KRS Run() const
    {
        JV_KRS run;
        run.year = 2015;
        // The first eight digits are the date, 14 days before the card race. The interval items
        // count from it and not from the year field.
        run.raceKey = "2015053005020311";
        run.courseCode = "05";
        run.trackCode = 11;
        run.distance = 1600;
        run.condition = 16;
        run.finalPlace = 1;
        run.popularity = 1;
        run.going = 1;
        run.timeIndex = 85;
        run.timeDiffText = "-002";
        return run;
    }
    // Starts from a fresh run per call, so no change carries over to the next case. The zeros pick
    // the runner and the past run in the card's tables, and shisu is the lowest time index that
    // item 1 keeps.
    bool masked(int item, const std::function<void(JV_KRS &)> &change, int shisu = 80)
    {
        JV_KRS run = Run();
        change(run);
        return MaskTest(item, w.card, 0, 0, run, shisu);
    }
    CardWorld w;
};

TEST_F(PastMasksTest, EveryItemsTest)
{
    auto none = [](JV_KRS &) {};
    // Several rows stand on a limit: item 22 keeps a run 92 days back and masks one of 93. Item 26
    // keeps a beaten horse at +005 and masks it at +006, while a winner passes even at +009.
    struct Case {
        int item;
        std::function<void(JV_KRS &)> change;
        bool masked;
    } cases[] = {
        {1, [](JV_KRS &r) { r.timeIndex = 79; }, true}, {1, [](JV_KRS &r) { r.timeIndex = 80; }, false},
        {1, [](JV_KRS &r) { r.timeIndex = -1; }, true},
        {2, [](JV_KRS &r) { r.courseCode = "06"; }, true}, {2, none, false},
        {3, none, true}, {3, [](JV_KRS &r) { r.courseCode = "03"; r.year = 1996; }, false},
        {3, [](JV_KRS &r) { r.courseCode = "03"; }, true}, {4, none, false},
        {4, [](JV_KRS &r) { r.courseCode = "01"; }, true},
        {5, [](JV_KRS &r) { r.distance = 1800; }, true}, {5, none, false},
        {6, [](JV_KRS &r) { r.distance = 2000; }, false}, {6, [](JV_KRS &r) { r.distance = 2100; }, true},
        {6, [](JV_KRS &r) { r.distance = 1100; }, true},
        {7, [](JV_KRS &r) { r.distance = 1400; }, true}, {7, [](JV_KRS &r) { r.distance = 1800; }, false},
        {8, [](JV_KRS &r) { r.distance = 1800; }, true}, {8, [](JV_KRS &r) { r.distance = 1400; }, false},
        {9, [](JV_KRS &r) { r.trackCode = 24; }, true}, {9, [](JV_KRS &r) { r.trackCode = 22; }, false},
        {10, [](JV_KRS &r) { r.condition = 10; }, true}, {10, none, false},
        {11, none, true}, {11, [](JV_KRS &r) { r.condition = 999; }, false},
        {12, [](JV_KRS &r) { r.finalPlace = 0; }, true}, {12, none, false},
        {13, [](JV_KRS &r) { r.finalPlace = 3; }, true}, {16, [](JV_KRS &r) { r.finalPlace = 8; }, false},
        {16, [](JV_KRS &r) { r.finalPlace = 9; }, true},
        {17, [](JV_KRS &r) { r.popularity = 0; }, true}, {19, [](JV_KRS &r) { r.popularity = 3; }, false},
        {21, [](JV_KRS &r) { r.popularity = 9; }, true},
        {22, [](JV_KRS &r) { r.raceKey = "2015031305020311"; }, false},   // 92 days
        {22, [](JV_KRS &r) { r.raceKey = "2015031205020311"; }, true},
        {25, [](JV_KRS &r) { r.raceKey = "2014061205020311"; }, true},
        {26, [](JV_KRS &r) { r.finalPlace = 1; r.timeDiffText = "+009"; }, false},
        {26, [](JV_KRS &r) { r.finalPlace = 2; r.timeDiffText = "+006"; }, true},
        {26, [](JV_KRS &r) { r.finalPlace = 2; r.timeDiffText = "+005"; }, false},
        {27, [](JV_KRS &r) { r.finalPlace = 2; r.timeDiffText = "+009"; }, false},
        {31, [](JV_KRS &r) { r.going = 2; }, true}, {31, none, false},
        {32, [](JV_KRS &r) { r.going = 2; }, true}, {32, [](JV_KRS &r) { r.going = 3; }, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.item);
        EXPECT_EQ(masked(c.item, c.change), c.masked);
    }
    // Pace and style come from the card's tables.
    w.card.PastPaceClass[0][0] = 4;
    w.card.PastRunStyle[0][0] = 2;
    // Of the three pace items, 29 alone keeps class 4; of the two style items, 34 keeps style 2
    // and 33 masks it.
    EXPECT_TRUE(masked(28, none));
    EXPECT_FALSE(masked(29, none));
    EXPECT_TRUE(masked(30, none));
    EXPECT_TRUE(masked(33, none));
    EXPECT_FALSE(masked(34, none));
    // Class -1 is masked even by the item that kept class 4.
    w.card.PastPaceClass[0][0] = -1;
    EXPECT_TRUE(masked(29, none));
}

// When NearDistanceWindow returns false, item 6 has nothing to compare with and keeps the run,
// however far off its distance is.
TEST_F(PastMasksTest, NearDistanceKeepsEverythingWithoutAWindow)
{
    int lo = 0, hi = 0;
    EXPECT_TRUE(NearDistanceWindow(1800, lo, hi));
    EXPECT_EQ(lo, 1400);
    EXPECT_EQ(hi, 2200);
    EXPECT_FALSE(NearDistanceWindow(1150, lo, hi));
    EXPECT_FALSE(NearDistanceWindow(3400, lo, hi));
    w.race(2).set("distance", 1150);
    ASSERT_TRUE(w.activate());
    EXPECT_FALSE(masked(6, [](JV_KRS &r) { r.distance = 3000; }));
    // 3000 with this track code has no window either, so a run 1800 shorter is kept.
    w.race(2).set("trackCode", 54).set("distance", 3000);
    ASSERT_TRUE(w.activate());
    EXPECT_FALSE(masked(6, [](JV_KRS &r) { r.distance = 1200; }));
}

TEST_F(PastMasksTest, GroupsExcludeEachOtherAndTheMasksFollow)
{
    MaskList list;
    // 1800 is not the race's 1600 but lies near it, so item 5 masks the run and item 6 keeps it.
    w.cache.histories[0]->front()->distance = 1800;
    CB_MaskChange(w.card, list, 5, "CB_Mask", 80, 5, false, false);   // 同距離
    EXPECT_TRUE(list.on[5]);
    EXPECT_TRUE(w.card.PastMasked[0][0]);
    CB_MaskChange(w.card, list, 6, "CB_Mask", 80, 5, false, false);   // 近距離 turns 同距離 off
    EXPECT_FALSE(list.on[5]);
    EXPECT_TRUE(list.on[6]);
    EXPECT_FALSE(w.card.PastMasked[0][0]);
    EXPECT_EQ(Cp932ToUtf8(MaskItemText(6, true)), "●近距離");
    EXPECT_EQ(Cp932ToUtf8(MaskItemText(5, false)), "○同距離");
    CB_MaskChange(w.card, list, 2, "CB_Mask", 80, 5, false, false);   // another group stays
    EXPECT_TRUE(list.on[6]);
    CB_MaskChange(w.card, list, 6, "CB_Mask", 80, 5, false, false);   // selected again: off
    EXPECT_FALSE(list.on[6]);

    // The threshold box recomputes with the selected item and keeps its mark and the focus.
    CB_MaskChange(w.card, list, 1, "CB_Mask", 80, 5, false, false);
    w.cache.histories[0]->front()->timeIndex = 79;
    // The sender's name matters: from CB_Mask the same item would toggle off, from SE_Shisu it
    // stays on and the masks are computed again. 79 is under 80, so the run is masked; with 75 it
    // passes.
    MaskChangeOutcome out = CB_MaskChange(w.card, list, 1, "SE_Shisu", 80, 5, false, false);
    EXPECT_TRUE(list.on[1]);
    EXPECT_TRUE(w.card.PastMasked[0][0]);
    EXPECT_FALSE(out.focusGrid);
    out = CB_MaskChange(w.card, list, 1, "SE_Shisu", 75, 5, false, false);
    EXPECT_FALSE(w.card.PastMasked[0][0]);

    // With the "マスク" toggle on the grid repaints; item 0 clears everything.
    w.card.Bars[BarMenu1].States = "01";
    // The second character of States is the toggle: with 01 the change asks for a repaint, with 00
    // it does not.
    EXPECT_TRUE(CB_MaskChange(w.card, list, 1, "UD_Shisu", 80, 5, false, false).repaint);
    w.card.Bars[BarMenu1].States = "00";
    EXPECT_FALSE(CB_MaskChange(w.card, list, 1, "UD_Shisu", 80, 5, false, false).repaint);
    EXPECT_TRUE(w.card.PastMasked[0][0]);   // computed even when not shown
    // Item 0 clears the list even when the threshold box is the sender.
    out = CB_MaskChange(w.card, list, 0, "SE_Shisu", 80, 5, false, false);
    EXPECT_FALSE(w.card.PastMasked[0][0]);
    EXPECT_FALSE(list.on[1]);
    EXPECT_FALSE(out.focusGrid);
    // With the last flag but one set, the call is ignored: handled is false and item 1, off by
    // now, is not turned on.
    EXPECT_FALSE(CB_MaskChange(w.card, list, 1, "CB_Mask", 80, 5, true, false).handled);
    EXPECT_FALSE(list.on[1]);
}

} // namespace
