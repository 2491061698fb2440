/*
 * Exercises the state that screens share: a pending flag per screen kind, one hand-over slot that
 * holds a value of one type at a time, and the Busy flag with its scope guard. A caller sets the
 * flag and fills the slot, and the receiving screen takes both.
 */
#include "shell/appstate.h"

#include <gtest/gtest.h>

using namespace kv::shell;

TEST(AppState, EachScreenKindHasItsOwnPendingFlag)
{
    AppState s;
    for (std::size_t i = 0; i < kScreenKindCount; ++i)
        EXPECT_FALSE(s.IsPending(static_cast<ScreenKind>(i)));
    s.SetPending(ScreenKind::Uma);
    s.SetPending(ScreenKind::Baken);
    EXPECT_TRUE(s.IsPending(ScreenKind::Uma));
    EXPECT_FALSE(s.IsPending(ScreenKind::Sanku));
    // Taking reads and clears in one step, so a second activation finds nothing to do. Baken's
    // flag stays up, because clearing touches one kind.
    EXPECT_TRUE(s.TakePending(ScreenKind::Uma));
    EXPECT_FALSE(s.TakePending(ScreenKind::Uma)) << "taken once";
    EXPECT_TRUE(s.IsPending(ScreenKind::Baken));
    s.SetPending(ScreenKind::Baken, false);
    EXPECT_FALSE(s.IsPending(ScreenKind::Baken));
}

TEST(AppState, TheHandOverIsTakenAsItsTypeAndLeavesNothing)
{
    AppState s;
    EXPECT_EQ(s.HandOverAs<handover::Record>(), nullptr);
    s.handOver = handover::Record{"line"};
    ASSERT_NE(s.HandOverAs<handover::Record>(), nullptr);
    // Looking with the wrong type gives null and keeps the value; only taking empties the slot.
    EXPECT_EQ(s.HandOverAs<handover::Key>(), nullptr);
    EXPECT_EQ(s.TakeHandOver<handover::Record>().line, "line");
    EXPECT_TRUE(std::holds_alternative<std::monostate>(s.handOver));

    // Taken as another type: nothing of it, and the stale value is gone all the same.
    s.handOver = handover::Meetings{{"2020011206"}};
    EXPECT_TRUE(s.TakeHandOver<handover::Key>().lines.empty());
    EXPECT_TRUE(std::holds_alternative<std::monostate>(s.handOver));
}

TEST(AppState, ClearFlagsClearsPendingFlagsHandOverAndBusy)
{
    AppState s;
    s.Busy = true;
    s.WindowOpening = true;
    s.SetPending(ScreenKind::Denma);
    s.handOver = handover::Key{"2020011206010101", {}};
    s.BakenRaceKey = "2020011206010101";
    s.RestartPending = true;
    s.ClearFlags();
    EXPECT_FALSE(s.Busy);
    EXPECT_FALSE(s.WindowOpening);
    EXPECT_FALSE(s.IsPending(ScreenKind::Denma));
    EXPECT_TRUE(std::holds_alternative<std::monostate>(s.handOver));
    EXPECT_EQ(s.BakenRaceKey, "");
    EXPECT_TRUE(s.RestartPending) << "a due restart outlives the window's creation";
}

// The guard may be lowered and raised again inside its scope.
TEST(BusyGuard, RaisesAtOnceOrLaterAndAlwaysLowersAtTheEnd)
{
    AppState s;
    {
        BusyGuard busy(s);
        EXPECT_TRUE(s.Busy);
        busy.lower();
        EXPECT_FALSE(s.Busy);
        busy.raise();
        EXPECT_TRUE(s.Busy);
    }
    EXPECT_FALSE(s.Busy);
    {
        // Later leaves Busy alone until raise is called, yet the end of the scope still lowers it.
        BusyGuard busy(s, BusyGuard::Later);
        EXPECT_FALSE(s.Busy);
        busy.raise();
    }
    EXPECT_FALSE(s.Busy);
}
