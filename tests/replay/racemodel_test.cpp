// The motion of a race frame by frame, without a window.

#include <gtest/gtest.h>

#include "replay/racemodel.h"
#include "replayfixture.h"

namespace kv::replay {
namespace {

using test::File;
using test::LoadRace;
using test::RaceLine;
using test::Runner;
using test::RunnerLine;
using test::ScriptedRandom;

QelRace threeRunners(const char *date = "20240505", const char *course = "05", int track = 11)
{
    return LoadRace(File(RaceLine(date, course, track, 3),
                     {RunnerLine({1, 1, 1, 345, "1345", "   ", 1, 1}), RunnerLine({2, 2, 2, 340, "1346", "5  ", 2, 2}),
                      RunnerLine({3, 5, 9, 335, "1348", "2  ", 3, 3})}));
}

// Frames until the state changes (at most `limit`).
int runUntilStateChanges(RaceModel &m, int limit = 5000)
{
    const int from = m.raceState();
    for (int f = 1; f <= limit; ++f) {
        m.advanceFrame();
        if (m.raceState() != from)
            return f;
    }
    return -1;
}

TEST(RaceModelStates, CardThenTheWholeRace)
{
    RaceModel m(threeRunners(), true, 6);
    EXPECT_EQ(m.raceState(), StateCard);
    EXPECT_TRUE(m.paused());
    EXPECT_TRUE(m.wantsFrame());
    m.advanceFrame();
    EXPECT_EQ(m.referenceToGo(), 600.0f);   // nothing moves on the card
    EXPECT_FLOAT_EQ(m.zoom(), 0.5f);
    EXPECT_EQ(m.zoomOriginY(), 140);
    EXPECT_EQ(m.zoomOriginX(), 300);        // Tokyo runs leftward
    EXPECT_EQ(m.scrollDirection(), -1);

    EXPECT_FALSE(m.clickPicture(false));
    EXPECT_EQ(m.raceState(), StateFieldRun);
    EXPECT_FALSE(m.paused());
    m.advanceFrame();
    EXPECT_EQ(m.referenceToGo(), 598.0f);
    EXPECT_FALSE(m.clickPicture(false));    // a click pauses the run
    EXPECT_FALSE(m.wantsFrame());
    EXPECT_FALSE(m.clickPicture(false));
    EXPECT_TRUE(m.wantsFrame());

    // Into the straight: the view turns round and the field stands still for 30 frames.
    ASSERT_GT(runUntilStateChanges(m), 0);
    EXPECT_EQ(m.raceState(), StateStraight);
    EXPECT_EQ(m.scrollDirection(), +1);
    EXPECT_TRUE(m.zoomSizeFrozen());
    EXPECT_EQ(m.cameraX(), -400);
    EXPECT_DOUBLE_EQ(m.runner(m.runOrder()[0]).Gap, 0.0);
    const float atEntry = m.referenceToGo();
    for (int f = 0; f < 29; ++f)
        m.advanceFrame();
    EXPECT_EQ(m.straightPause(), 0);
    EXPECT_EQ(m.referenceToGo(), atEntry);
    m.advanceFrame();
    EXPECT_FLOAT_EQ(m.zoom(), 1.0f);
    EXPECT_EQ(m.referenceToGo(), atEntry - 2);

    // Slow motion from the moment the focus runner passes the post, until the second of three,
    // five lengths (6 m) behind, has finished too.
    ASSERT_GT(runUntilStateChanges(m), 0);
    EXPECT_EQ(m.raceState(), StateFinish);
    EXPECT_LT(m.runner(m.runOrder()[0]).MetresToGo, 0);
    EXPECT_GT(m.runner(1).MetresToGo, 0);
    const float before = m.referenceToGo();
    m.advanceFrame();
    EXPECT_EQ(m.stepMetres(), 0.5f);
    EXPECT_FLOAT_EQ(m.referenceToGo(), before - 0.5f);

    const int slow = runUntilStateChanges(m);
    EXPECT_GT(slow, 10);
    EXPECT_LE(m.runner(1).MetresToGo, 0);
    EXPECT_EQ(m.raceState(), StateFinishHold);
    EXPECT_EQ(m.finishHoldFrames(), 99);    // the frame that reaches the hold counts
    EXPECT_EQ(runUntilStateChanges(m), 99);
    EXPECT_EQ(m.raceState(), StateResultScroll);
    EXPECT_EQ(m.menuMask(), "1111");
    EXPECT_EQ(runUntilStateChanges(m), 10);
    EXPECT_EQ(m.raceState(), StateEnded);
    EXPECT_EQ(m.menuMask(), "1101");
    EXPECT_FALSE(m.wantsFrame());
    EXPECT_TRUE(m.clickPicture(false));
}

TEST(RaceModelStates, TheExportsGoldenFilePlaysToTheEnd)
{
    const ReplayFile file = ReadReplayFile(KV_REPLAY_GOLDEN);
    ASSERT_EQ(file.outcome, ReplayFile::Outcome::Accepted);
    ScriptedRandom random;
    const QelRace race = LoadQelRace(file, {}, random);
    EXPECT_EQ(race.kind, QelRunKind::Replay);
    EXPECT_TRUE(race.runners[5].NotRunning);   // the scratched sixth runner
    RaceModel m(race, false, 6);
    int frames = 0;
    while (m.wantsFrame() && frames < 5000) {
        m.advanceFrame();
        ++frames;
    }
    EXPECT_EQ(m.raceState(), StateEnded);
}

TEST(RaceModelStates, LongStraightStartsInTheStraight)
{
    // Niigata's outer turf course: 659 m of straight, so the whole 600 m is straight.
    RaceModel m(threeRunners("20240505", "04", 12), false, 6);
    EXPECT_EQ(m.metresToStraight(), 0.0f);
    EXPECT_EQ(m.raceState(), StateFieldRun);
    m.advanceFrame();
    EXPECT_EQ(m.raceState(), StateStraight);
}

TEST(RaceModelStates, OneRunnerFinishesOnItsOwn)
{
    RaceModel m(LoadRace(File(RaceLine("20240505", "06", 11, 1), {RunnerLine({1})})), false, 6);
    int frames = 0;
    while (m.wantsFrame() && frames < 5000) {
        m.advanceFrame();
        ++frames;
    }
    EXPECT_EQ(m.raceState(), StateEnded);
    EXPECT_LT(frames, 1000);
}

TEST(RaceModelStates, HoldEndsOnTheFrameTheCommentaryIsDone)
{
    RaceModel m(threeRunners(), false, 6);
    m.finishStage = 3;   // the finish commentary is still talking
    while (m.raceState() != StateFinishHold)
        m.advanceFrame();
    for (int f = 0; f < 150; ++f)
        m.advanceFrame();
    EXPECT_EQ(m.raceState(), StateFinishHold);
    EXPECT_LT(m.finishHoldFrames(), 0);
    m.finishStage = -1;
    m.advanceFrame();
    EXPECT_EQ(m.raceState(), StateResultScroll);
    EXPECT_EQ(m.resultScrollY(), 320);
}

TEST(RaceModelStates, ClickInTheHoldStartsTheResults)
{
    RaceModel m(threeRunners(), false, 6);
    while (m.raceState() != StateFinishHold)
        m.advanceFrame();
    EXPECT_FALSE(m.clickPicture(true));   // "再生" does not end the hold
    EXPECT_EQ(m.raceState(), StateFinishHold);
    EXPECT_FALSE(m.clickPicture(false));
    EXPECT_EQ(m.raceState(), StateResultScroll);
    EXPECT_FALSE(m.playButton());
    EXPECT_EQ(m.raceState(), StateResultScroll);
}

TEST(RaceModelMotion, EqualGapsKeepTheirOrder)
{
    QelRace race = threeRunners();
    race.runners[0].Gap = race.runners[1].Gap = 2.0;
    race.runners[2].Gap = 1.0;
    race.runningOrder = {1, 0, 2};
    RaceModel m(std::move(race), true, 6);
    m.advanceFrame();
    EXPECT_EQ(m.runOrder()[0], 2);
    EXPECT_EQ(m.runOrder()[1], 1);
    EXPECT_EQ(m.runOrder()[2], 0);
}

TEST(RaceModelMotion, NoRateWhenTheFinishGapIsTheGap)
{
    QelRace race = threeRunners();
    race.runners[2].FinishGap = race.runners[2].Gap;
    race.runners[2].GapRate = 0;
    RaceModel m(std::move(race), false, 6);
    while (m.raceState() != StateFinishHold) {
        m.advanceFrame();
        EXPECT_EQ(m.runner(2).GapRate, 0.0);
    }
    EXPECT_TRUE(m.runner(2).SegmentDone[11] || m.runner(2).SegmentDone[10]);
}

TEST(RaceModelMotion, NotRunningStandsStill)
{
    QelRace race = LoadRace(File(RaceLine("20240505", "05", 11, 3),
                             {RunnerLine({1, 1, 1, 345, "1345", "   ", 1, 1}), RunnerLine({2, 2, 2, 340, "1346", "1  ", 2, 2}),
                              RunnerLine({3, 0, 0, 0, "0000", "   ", 0, 0, 3, '1'})}));
    RaceModel m(std::move(race), false, 6);
    m.setFocusItem(3);   // a focus on a runner that does not run falls back to the leader
    for (int f = 0; f < 200; ++f)
        m.advanceFrame();
    EXPECT_EQ(m.runner(2).MetresToGo, 600.0);
    EXPECT_EQ(m.runner(2).Gap, 9999.0);
    EXPECT_EQ(m.focusRunner(), m.runOrder()[0]);
    EXPECT_EQ(m.runOrder()[2], 2);
}

TEST(RaceModelMiniMap, MarkerFollowsTheBlackTrack)
{
    // Sapporo dirt: the marker starts at (103, 21) and walks west first. A black track runs west
    // from it, turns south at x 99; a blue pixel beside the start is refused.
    TABitmap plate(120, 80);
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 120; ++x)
            plate.SetPixelRGB(x, y, 255, 255, 255);
    for (int x = 99; x <= 103; ++x)
        plate.SetPixelRGB(x, 21, 0, 0, 0);
    for (int y = 22; y <= 30; ++y)
        plate.SetPixelRGB(99, y, 255, 255, 0);   // cyan
    plate.SetPixelRGB(102, 22, 255, 0, 0);       // blue: refused
    QelRace race = threeRunners("20240505", "01", 23);
    race.course.mapRate = 1.0f;                  // one pixel a metre, two a frame... one per frame here
    RaceModel m(std::move(race), false, 6);
    m.setMiniMap(&plate);
    const int xs[] = {102, 101, 100, 99, 99, 99};
    const int ys[] = {21, 21, 21, 21, 22, 23};
    for (int i = 0; i < 6; ++i) {
        m.advanceFrame();
        EXPECT_EQ(m.mapX(), xs[i]) << i;
        EXPECT_EQ(m.mapY(), ys[i]) << i;
    }
}

} // namespace
} // namespace kv::replay
