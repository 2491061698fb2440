#pragma once

#include <array>
#include <functional>
#include <string>

#include "replay/abitmap.h"
#include "replay/qelrace.h"

// The motion of a race, one frame at a time and without a window, so that the picture only draws
// what the model says: the race states, the reference point, the entry to the straight, the
// runners' gaps and running order, the zoom, the distance poles and the goal post, the scrolling
// scenery, the course mini-map marker and the hand-overs between the states.
namespace kv::replay {

enum RaceStateValue : int {
    StateCard = 0,        // race card shown, waiting for the start
    StateFieldRun = 1,    // the turn
    StateStraight = 2,    // home straight
    StateFinish = 3,      // slow motion at the post
    StateFinishHold = 4,  // holding after the first third has finished
    StateResultScroll = -1,
    StateEnded = -2,
};

class RaceModel {
public:
    // The frame size of the race picture.
    static constexpr int kWidth = 600;
    static constexpr int kHeight = 400;

    // `race` is taken over. The race card option starts in state 0 (paused), else in state 1.
    RaceModel(QelRace race, bool showRaceCard, int zoomSize);

    // True when the frame driver should render a frame now: not while paused in a running state,
    // and never after the end.
    [[nodiscard]] bool wantsFrame() const;

    // One frame of motion (everything the picture shows comes from the fields below).
    void advanceFrame();

    // A click on the picture (fromMenu: the "再生" button acting as one). True when the window
    // should close.
    bool clickPicture(bool fromMenu);
    // "再生": resumes, and starts the race unless the result scroll has begun.
    bool playButton();
    // "停止".
    void togglePause() { m_paused = !m_paused; }

    // The focus list: 0 automatic, k runner k-1. The list is refused once the goal post is shown.
    void setFocusItem(int item);
    // The zoom size control (1..16); frozen at 16 once the field has entered the straight.
    void setZoomSize(int size);
    [[nodiscard]] int zoomSize() const { return m_zoomSize; }
    [[nodiscard]] bool zoomSizeFrozen() const { return m_zoomFrozen; }
    // The course mini-map's track picture (120 x 80); without one the marker stands still.
    void setMiniMap(const TABitmap *plate) { m_plate = plate; }

    // The commentary runs once per frame while the race is on; it sets the finish stage (-1 done).
    std::function<void(RaceModel &)> commentary;
    int finishStage = -1;

    // ---- What the picture shows ----
    [[nodiscard]] const QelRace &race() const { return m_race; }
    [[nodiscard]] QelRace &race() { return m_race; }
    [[nodiscard]] const TRunnerState &runner(int k) const { return m_race.runners[static_cast<std::size_t>(k)]; }
    [[nodiscard]] int runnerCount() const { return m_race.runnerCount; }
    [[nodiscard]] int raceState() const { return m_state; }
    [[nodiscard]] bool paused() const { return m_paused; }
    [[nodiscard]] float stepMetres() const { return m_step; }
    [[nodiscard]] float metresToStraight() const { return m_toStraight; }
    [[nodiscard]] float metresToFinish() const { return m_toFinish; }
    [[nodiscard]] int straightPause() const { return m_straightPause; }
    [[nodiscard]] int finishHoldFrames() const { return m_holdFrames; }
    [[nodiscard]] int resultScrollY() const { return m_resultScrollY; }
    [[nodiscard]] const std::array<int, kMaxRunners> &runOrder() const { return m_runOrder; }
    // Drawing order: the nearer horse last (outer lanes first in the turn, inner first in the
    // straight); kept as it stands once the race has ended.
    [[nodiscard]] const std::array<int, kMaxRunners> &drawList() const { return m_drawList; }
    [[nodiscard]] int focusRunner() const { return m_focus; }
    // A running horse is chosen in the focus list (not "自動").
    [[nodiscard]] bool focusChosen() const
    {
        const int chosen = m_focusItem - 1;
        return chosen >= 0 && chosen < m_race.runnerCount && !m_race.runners[static_cast<std::size_t>(chosen)].NotRunning;
    }
    [[nodiscard]] bool focusListEnabled() const { return m_focusEnabled; }
    [[nodiscard]] int scrollOffset() const { return m_scrollOffset; }
    [[nodiscard]] int scrollDirection() const { return m_scrollDirection; }
    [[nodiscard]] bool straightView() const { return m_state >= 2 || m_state == StateResultScroll; }
    [[nodiscard]] float zoom() const { return m_zoom; }
    [[nodiscard]] int zoomOriginX() const { return m_zoomOriginX; }
    [[nodiscard]] int zoomOriginY() const { return m_zoomOriginY; }
    [[nodiscard]] int cameraX() const { return m_cameraX; }
    void setCameraX(int x) { m_cameraX = x; }
    [[nodiscard]] int poleStep() const { return m_poleStep; }
    [[nodiscard]] int nextPole() const { return m_nextPole; }
    [[nodiscard]] int poleX() const { return m_poleX; }   // where the pole is drawn this frame
    [[nodiscard]] int goalStep() const { return m_goalStep; }
    [[nodiscard]] int goalX() const { return m_goalX; }
    [[nodiscard]] int mapX() const { return m_mapX; }
    [[nodiscard]] int mapY() const { return m_mapY; }
    [[nodiscard]] int mapBlink() const { return m_mapBlink; }
    [[nodiscard]] float mapRate() const { return m_mapRate; }
    [[nodiscard]] const std::string &menuMask() const { return m_menuMask; }
    // The y of a result-table row, `y` at rest: it comes up from below in the result scroll.
    [[nodiscard]] int scrolledY(int y, int minimum) const { return std::max(y + m_resultScrollY, minimum); }
    [[nodiscard]] static int resultRowRestY(int row) { return 94 + 16 * (row + 1); }
    // The reference point's distance to the finish.
    [[nodiscard]] float referenceToGo() const { return m_toStraight + m_toFinish; }

private:
    TRunnerState &r(int k) { return m_race.runners[static_cast<std::size_t>(k)]; }
    void moveReferencePoint();
    void enterStraight();
    void segmentRates();
    void updateZoom();
    void motion();
    void scenery();
    void miniMap();
    void resultScroll();
    void finishTransitions();

    QelRace m_race;
    int m_state = StateCard;
    bool m_paused = true;
    float m_step = 2.0f;
    float m_toStraight = 0;
    float m_toFinish = 0;
    int m_straightLength = 0;
    int m_straightPause = 30;
    int m_holdFrames = 100;
    int m_resultScrollY = 320;
    std::array<int, kMaxRunners> m_runOrder{};
    std::array<int, kMaxRunners> m_drawList{};
    int m_focusItem = 0;
    int m_focus = 0;
    bool m_focusEnabled = true;
    int m_zoomSize = 6;
    bool m_zoomFrozen = false;
    float m_zoom = 1.0f;
    int m_zoomOriginX = 0;
    int m_zoomOriginY = 0;
    int m_scrollOffset = 0;
    int m_scrollDirection = +1;
    int m_cameraX = 0;
    int m_poleStep = -2;
    int m_nextPole = 2;
    int m_poleX = 0;
    int m_goalStep = -1;
    int m_goalX = 0;
    int m_mapX = 0, m_mapY = 0, m_mapPrevX = -1, m_mapPrevY = -1;
    float m_mapRate = 0, m_mapCarry = 0;
    int m_mapBlink = 0;
    const TABitmap *m_plate = nullptr;
    std::string m_menuMask = "1111";
};

} // namespace kv::replay
