/*
 * Moves a race forward one frame per advanceFrame call and keeps the picture's data in the model's
 * fields. A reference point runs towards the finish, and each runner's distance follows from it
 * and the runner's own gap. The state climbs from the card through the turn and the straight to
 * the finish hold, then turns negative for the result scroll and the end, so tests such as "above
 * 0" or "below 2" group the states and depend on those values. Clicks and buttons change the state
 * or the pause between frames.
 */
#include "replay/racemodel.h"

#include <algorithm>
#include <cmath>

#include "platform/text/fixedtext.h"

namespace kv::replay {

RaceModel::RaceModel(QelRace race, bool showRaceCard, int zoomSize) : m_race(std::move(race))
{
    m_state = showRaceCard ? StateCard : StateFieldRun;
    m_paused = showRaceCard;
    m_runOrder = m_race.runningOrder;
    m_drawList = m_race.drawOrder;
    m_zoomSize = std::clamp(zoomSize, 1, 16);
    const CourseSetup &c = m_race.course;
    m_straightLength = c.straightLength;
    m_toStraight = c.metresToStraight;
    m_toFinish = c.metresToFinish;
    m_scrollDirection = c.startsLeftward ? -1 : +1;
    m_scrollOffset = c.startsLeftward ? 72 : 0;
    m_mapX = c.mapX;
    m_mapY = c.mapY;
    m_mapRate = c.mapRate;
    // The first entry of the running order must be a valid runner index, since focusRunner() can
    // be asked for before the first frame.
    m_focus = m_runOrder[0];
    updateZoom();
}

bool RaceModel::wantsFrame() const
{
    if (m_state == StateEnded)
        return false;
    // The pause only counts in states above 0: the race card (0) and the result scroll (-1) go on
    // being rendered while m_paused is set.
    return !(m_paused && m_state > 0);
}

void RaceModel::setFocusItem(int item)
{
    if (!m_focusEnabled)
        return;
    m_focusItem = std::clamp(item, 0, m_race.runnerCount);
}

void RaceModel::setZoomSize(int size)
{
    if (!m_zoomFrozen)
        m_zoomSize = std::clamp(size, 1, 16);
}

bool RaceModel::clickPicture(bool fromMenu)
{
    switch (m_state) {
    case StateResultScroll:
    case StateEnded:
        return true;
    case StateCard:
        m_state = StateFieldRun;
        m_paused = false;
        break;
    case StateFieldRun:
    case StateStraight:
        if (!fromMenu)
            m_paused = !m_paused;
        break;
    case StateFinishHold:
        // A real click cuts the hold short even if the commentary has not yet set finishStage to
        // -1; the button leaves the hold to run out.
        if (!fromMenu) {
            m_state = StateResultScroll;
            m_resultScrollY = 320;
        }
        break;
    default:
        break;
    }
    return false;
}

bool RaceModel::playButton()
{
    // The pause is cleared first, because clickPicture(true) does not touch it in the turn or the
    // straight; there the button only resumes, while on the card it also starts the race.
    m_paused = false;
    if (m_state == StateResultScroll || m_state == StateEnded)
        return false;
    return clickPicture(true);
}

void RaceModel::advanceFrame()
{
    // The order matters. enterStraight works on the distances left by the previous frame's motion,
    // segmentRates must set the rates before motion applies them, and updateZoom must follow the
    // change of state so that the straight's first frame is already at full size. The commentary
    // comes after motion and sees the new running order. It and the mini-map keep going while
    // m_straightPause holds the field still.
    moveReferencePoint();
    enterStraight();
    segmentRates();
    updateZoom();
    if (m_state < 2 || m_straightPause == 0)
        motion();
    if (m_state > 0 && commentary)
        commentary(*this);
    if (m_state > 0)
        miniMap();
    resultScroll();
    finishTransitions();
}

void RaceModel::moveReferencePoint()
{
    if (!(m_state > 0 && (m_state < 2 || m_straightPause == 0)))
        return;
    if (m_toStraight > 0) {
        m_toStraight -= m_step;
        if (m_toStraight < 0) {
            // The overshoot is carried into the last stretch, so the sum of both distances falls
            // by exactly one step: with 1 m left to the straight and a step of 2, m_toStraight
            // becomes 0 and m_toFinish loses 1.
            m_toFinish += m_toStraight;
            m_toStraight = 0;
        }
    } else {
        m_toFinish -= m_step;
    }
}

void RaceModel::enterStraight()
{
    const int n = m_race.runnerCount;
    if (m_state == StateCard || n == 0 || r(m_runOrder[0]).MetresToGo > m_straightLength)
        return;
    if (m_state == StateFieldRun) {
        m_zoomSize = 16;
        m_zoomFrozen = true;
        m_state = StateStraight;
        m_scrollDirection = -m_scrollDirection;
        m_cameraX = -400;
        m_scrollOffset = m_scrollDirection == +1 ? 0 : 72;
        m_mapRate = m_race.course.mapRateStraight;
        // Read before the loop, which changes the leader's own gap too. Gaps are rebased on the
        // leader: 1.5 and 4 become 0 and 2.5.
        const double leaderGap = static_cast<float>(r(m_runOrder[0]).Gap);
        for (int k = 0; k < n; ++k)
            if (!r(k).NotRunning)
                r(k).Gap -= leaderGap;

        // The field as it comes round the turn, inside runners first where two are level.
        std::array<int, kMaxRunners> copy{};
        int m = 0;
        for (int i = 0; i < n; ++i)
            if (!r(m_runOrder[static_cast<std::size_t>(i)]).NotRunning)
                copy[static_cast<std::size_t>(m++)] = m_runOrder[static_cast<std::size_t>(i)];
        auto at = [&copy, this](int i) -> TRunnerState & { return r(copy[static_cast<std::size_t>(i)]); };
        // A single pass over neighbours, so a runner gains at most one place while an outer one
        // can be passed by several. Only the local copy is reordered, and it decides who keeps its
        // lane below.
        for (int i = 0; i + 1 < m; ++i) {
            const double d = at(i + 1).Gap - at(i).Gap;
            const bool inside = at(i + 1).Lane < at(i).Lane
                || (at(i + 1).Lane == at(i).Lane && copy[static_cast<std::size_t>(i + 1)] < copy[static_cast<std::size_t>(i)]);
            if (d > -1 && d < 1 && inside)
                std::swap(copy[static_cast<std::size_t>(i)], copy[static_cast<std::size_t>(i + 1)]);
        }
        if (m >= 2 && at(1).Lane < at(0).Lane && at(1).Gap - at(0).Gap > 1)
            at(0).Lane = at(1).Lane;
        for (int i = 1; i < m; ++i)
            for (int j = 0; j < i; ++j) {
                // Two runners may share a lane only if the later one is at least 5 behind both now
                // and at the finish. Otherwise it moves one lane out and is compared again with
                // everyone before it. Lanes only grow here, so the restart ends: close runners in
                // lanes 3, 3, 4 end up in 3, 4, 5.
                const bool clear = at(i).FinishGap - at(j).FinishGap >= 5 && at(i).Gap - at(j).Gap >= 5;
                if (at(i).Lane == at(j).Lane && !clear) {
                    at(i).Lane = at(j).Lane + 1;
                    j = -1;
                }
            }
    }
    if (m_straightPause > 0)
        --m_straightPause;
}

void RaceModel::segmentRates()
{
    if (m_state < 2 || m_straightPause != 0)
        return;
    for (int k = 0; k < m_race.runnerCount; ++k) {
        TRunnerState &x = r(k);
        if (x.NotRunning)
            continue;
        int j = 0;
        // Finds the 50 m segment counted back from the finish: 320 m to go gives j = 6, and 50 m
        // or less gives 0. Beyond 600 m j reaches 12 and the old rate stays. SegmentDone makes
        // each segment set the rate once, on its first frame.
        while (j < 12 && (j + 1) * 50 < x.MetresToGo)
            ++j;
        if (j == 12 || x.SegmentDone[static_cast<std::size_t>(j)])
            continue;
        const double d = x.FinishGap - x.Gap;
        const double f = d == 0 ? 0.0 : static_cast<double>(static_cast<float>(d * kMetresPerGap));
        // This is how far the reference point still has to run until the runner, at its final gap,
        // reaches the line. Spreading d over that distance brings Gap to FinishGap just there.
        const double toGo = x.MetresToGo + f;
        if (d == 0 || toGo == 0) {
            x.GapRate = 0;
        } else if (j == 0) {
            x.GapRate = d / toGo;
        } else {
            // Runners far back at the fourth corner close late.
            const int c = text::FieldInt(x.Line, 43, 2);
            const double k4 = c <= 3 ? 0.0005 : c <= 6 ? 0.001 : c <= 9 ? 0.005 : c <= 12 ? 0.006 : c <= 15 ? 0.0065 : 0.0075;
            // Far from the finish only part of the even rate is used, and the rest is made up in
            // later segments. With c = 10 and j = 6 the factor is 1 - 6 * 0.006 * 10 = 0.64.
            x.GapRate = d / toGo * (1 - j * k4 * c);
        }
        x.SegmentDone[static_cast<std::size_t>(j)] = true;
    }
}

void RaceModel::updateZoom()
{
    if (m_state < 2) {
        // Size 6 gives a zoom of 0.5 and an origin y of 140, with an origin x of 300 when
        // scrolling leftward. The result states are below 2 as well, but the size is frozen at 16
        // by then, which gives 1.0 again.
        m_zoom = static_cast<float>((m_zoomSize + 4) * 0.05);
        m_zoomOriginY = static_cast<int>(std::lround((kHeight - kHeight * m_zoom) * 0.7));
        m_zoomOriginX = m_scrollDirection == +1 ? 0 : static_cast<int>(std::lround(kWidth - kWidth * m_zoom));
    } else {
        m_zoom = 1.0f;
        m_zoomOriginX = m_zoomOriginY = 0;
    }
}

void RaceModel::motion()
{
    const int n = m_race.runnerCount;
    if (n == 0)
        return;
    if (m_state > 0) {
        // Every runner is its gap behind the reference point, the one in front as well: a leader
        // put at the reference point itself would time its last segment from the wrong place and
        // could lose a close finish it won.
        const double reference = m_toStraight + m_toFinish;
        for (int i = 0; i < n; ++i) {
            TRunnerState &x = r(m_runOrder[static_cast<std::size_t>(i)]);
            if (x.NotRunning)
                continue;
            x.Gap += x.GapRate * m_step;
            x.MetresToGo = x.Gap == 0 ? reference : kMetresPerGap * x.Gap + reference;
        }
    }
    const int chosen = m_focusItem - 1;
    const bool runnerChosen = chosen >= 0 && chosen < n && !r(chosen).NotRunning;
    // With no running horse chosen the focus is the leader as sorted in the previous frame,
    // because the sort comes further down.
    m_focus = runnerChosen ? chosen : m_runOrder[0];
    if (m_state == StateStraight && r(m_focus).MetresToGo < 0) {
        m_step = 0.5f;
        m_state = StateFinish;
    }
    // Equal keys keep their order, so two level runners never trade places from frame to frame.
    auto before = [this](int a, int b) {
        if (m_state == StateResultScroll) {
            // The result table is ordered by the two digits at position 55 of the runner's line
            // instead of the gap; runners that did not run get 99 and go last.
            const int qa = r(a).NotRunning ? 99 : text::FieldInt(r(a).Line, 55, 2);
            const int qb = r(b).NotRunning ? 99 : text::FieldInt(r(b).Line, 55, 2);
            return qa < qb;
        }
        return r(a).Gap < r(b).Gap;
    };
    std::stable_sort(m_runOrder.begin(), m_runOrder.begin() + n, before);
    if (m_state != StateEnded) {
        const bool turn = m_state == StateCard || m_state == StateFieldRun;
        for (int i = 0; i < n; ++i)
            for (int j = i + 1; j < n; ++j) {
                const int a = m_drawList[static_cast<std::size_t>(i)], b = m_drawList[static_cast<std::size_t>(j)];
                if (turn ? r(b).Lane > r(a).Lane : r(b).Lane < r(a).Lane)
                    std::swap(m_drawList[static_cast<std::size_t>(i)], m_drawList[static_cast<std::size_t>(j)]);
            }
    }

    scenery();
}

void RaceModel::scenery()
{
    const int n = m_race.runnerCount;
    const int chosen = m_focusItem - 1;
    const bool runnerChosen = chosen >= 0 && chosen < n && !r(chosen).NotRunning;
    const double focusToGo = r(m_focus).MetresToGo;
    // Distance poles: 600, 400 and 200 metres, sliding across the picture.
    if (m_state != StateCard) {
        // The window is 4 m wide because the focus runner moves about 2 m a frame and could step
        // over a single value. For m_nextPole = 2 it spans 596 to 600 m. Step -2 means no pole is
        // on its way, and -1 starts one just outside the picture.
        if (m_poleStep == -2 && m_nextPole >= 0 && focusToGo > 0 && focusToGo >= 200.0 * m_nextPole + 196
            && focusToGo <= 200.0 * m_nextPole + 200)
            m_poleStep = -1;
        if (m_poleStep != -2) {
            m_poleX = m_scrollDirection == +1 ? 24 * m_poleStep : kWidth - 24 * m_poleStep - 24;
            if (24 * m_poleStep < kWidth + 24) {
                ++m_poleStep;
            } else {
                m_poleStep = -2;
                --m_nextPole;
            }
        }
    }
    // The goal post slides in and stops; the ground stops with it.
    const int lastGoalStep = m_scrollDirection == +1 ? 10 : 14;
    if ((m_state >= 2 || m_state == StateResultScroll)
        && (m_goalStep >= 0 || focusToGo <= 4 || (runnerChosen && focusToGo <= 22))) {
        if (m_goalStep < 0) {
            m_goalStep = 0;
            m_focusEnabled = false;
        }
        m_goalX = m_scrollDirection == +1 ? 24 * m_goalStep : kWidth - 24 * m_goalStep - 24;
        if (m_goalStep < lastGoalStep)
            ++m_goalStep;
    }
    if (m_state >= 0 && (m_state < 3 || m_goalStep < lastGoalStep)) {
        // The offset repeats after three steps of 24: 0, 24, 48 one way and 72, 48, 24 the other.
        m_scrollOffset += 24 * m_scrollDirection;
        if (m_scrollDirection == +1 && m_scrollOffset >= 72)
            m_scrollOffset = 0;
        else if (m_scrollDirection == -1 && m_scrollOffset <= 0)
            m_scrollOffset = 72;
    }
}

void RaceModel::miniMap()
{
    const CourseSetup &c = m_race.course;
    if (c.mapDirection == +1 ? c.mapStopX <= m_mapX : m_mapX <= c.mapStopX)
        m_mapRate = 0;
    // Whole pixels are paid out of the carried fraction, at most one a frame: a rate of 0.3 with a
    // step of 2 gives 0.6, then 1.2, so the marker moves on the second frame and 0.2 stays.
    m_mapCarry += m_mapRate * m_step;
    if (m_mapRate != 0)
        m_mapBlink = (m_mapBlink + 1) % 21;
    if (m_mapCarry < 1)
        return;
    m_mapCarry -= 1;
    // The marker follows the black (or cyan) track of the plate, one pixel at a time, never back.
    static constexpr int westFirst[8][2] = {{-1, 0}, {-1, 1}, {0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}};
    static constexpr int eastFirst[8][2] = {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};
    if (m_plate == nullptr)
        return;
    const auto &order = c.mapEastFirst ? eastFirst : westFirst;
    for (const auto &d : order) {
        const int x = m_mapX + d[0], y = m_mapY + d[1];
        if ((x == m_mapPrevX && y == m_mapPrevY) || !m_plate->contains(x, y))
            continue;
        const std::uint32_t pixel = m_plate->GetPixelColor(x, y);
        if (pixel != 0x000000 && pixel != 0x00FFFF)
            continue;
        m_mapPrevX = m_mapX;
        m_mapPrevY = m_mapY;
        m_mapX = x;
        m_mapY = y;
        return;
    }
}

void RaceModel::resultScroll()
{
    if (m_state != StateResultScroll)
        return;
    m_resultScrollY -= 32;
    const int lastRest = resultRowRestY(m_race.runnerCount - 1);
    // The last row is at rest once m_resultScrollY is down to 0, which takes ten frames of 32 from
    // 320.
    if (scrolledY(lastRest, lastRest) <= 16 * m_race.runnerCount + 94) {
        m_state = StateEnded;
        m_menuMask = "1101";
    }
}

void RaceModel::finishTransitions()
{
    const int n = m_race.runnerCount;
    if (m_state == StateFinish) {
        // The front third (a lone runner: itself) has finished or is not running.
        bool done = true;
        // With 18 runners this looks at indexes 0 to 6, in the order motion has just sorted. The
        // hold that follows counts its first frame in this same call.
        for (int i = 0; i <= std::min(n - 1, n / 3) && done; ++i) {
            const TRunnerState &x = r(m_runOrder[static_cast<std::size_t>(i)]);
            done = x.NotRunning || x.MetresToGo <= 0;
        }
        if (done)
            m_state = StateFinishHold;
    }
    if (m_state == StateFinishHold) {
        --m_holdFrames;
        // Tested on every frame, so a commentary that finishes late still ends the hold.
        if (m_holdFrames <= 0 && finishStage == -1) {
            m_state = StateResultScroll;
            m_resultScrollY = 320;
        }
    }
}

} // namespace kv::replay
