#pragma once

#include <array>

#include "replay/abitmap.h"
#include "replay/qelrace.h"

// The horses of one frame: each runner's gap and lane turned into a place on the picture, the
// camera that follows the chosen runner, the commentary's subject or the leader, and the galloping
// sprites with the markers of the selected horse and of the runner being talked about.
namespace kv::replay {

class Commentary;
class RaceModel;

// Where a 112-px sprite whose left edge is at screen x lands on a picture `width` wide: a sprite
// running off the right edge is cut at width + 48, one running off the left starts -x px into its
// frame at 0; nothing is drawn at x <= -64 or x >= width.
struct SpriteClip {
    bool visible = false;
    int screenX = 0;   // where the drawn part starts
    int offset = 0;    // pixels of the frame cut away on the left
    int width = 0;     // pixels drawn
};
[[nodiscard]] SpriteClip ClipSprite(int x, int width);

// The horse's x on the course before the camera: 60.024 px per gap unit, the leader at 32
// (direction +1) or at width - 144.
[[nodiscard]] int CourseX(double gap, int direction, int width);
// The top of the sprite: 3 px per lane in the turn, 8 px in the straight.
[[nodiscard]] int SpriteY(int lane, bool turnView);

// What the camera follows this frame.
struct CameraInput {
    int state = 0;
    int direction = +1;
    float zoom = 1.0f;
    int cameraX = 0;
    bool runnerChosen = false;  // a running horse is chosen in the focus list
    int chosenX = 0;            // its course x
    int leaderX = 0;            // course x of the first of the running order
    bool focusChanged = false;  // the user changed the focus list during the race
    int subject = -1;           // the commentary's camera subject in the turn, -1 none
    int subjectX = 0;
    bool subjectWasAhead = false;
    int cameraSteps = 0;        // easing steps left towards the subject
};
struct CameraOutput {
    int cameraX = 0;
    int cameraSteps = 0;
};
// The camera after one frame. From the finish on it pans 24 px a frame; a chosen runner is held
// at the middle of the view; the leader is caught up 8 px a frame in the straight; in the turn the
// camera eases towards the commentary's subject and never falls behind the leader.
[[nodiscard]] CameraOutput MoveCamera(const CameraInput &in, int width);

// The pictures the horses are cut from.
struct HorseSprites {
    const TABitmap *gaitMasks = nullptr;   // one row of 8 frames, the mirrored set at 896
    const TABitmap *runners = nullptr;     // 72 px a runner, same columns
    const TABitmap *markers = nullptr;     // 03.bmp: 18 x 18 cells, masks 36 to the right
};

class HorseDrawing {
public:
    // Draws every running horse of `model` into `frame` and moves the camera; the runners' course
    // x and screen x go to their GapPixels, the gait frames advance while the race is on (the
    // result scroll too). `commentary` may be null.
    void draw(TABitmap &frame, RaceModel &model, const HorseSprites &sprites, Commentary *commentary);

    bool focusChanged = false;
    [[nodiscard]] int blinkCounter() const { return m_blink; }
    // Screen y of each runner's sprite in the last frame drawn.
    [[nodiscard]] const std::array<int, kMaxRunners> &spriteY() const { return m_spriteY; }

private:
    int m_blink = 0;
    std::array<int, kMaxRunners> m_spriteY{};
};

} // namespace kv::replay
