/*
 * Places the horses on the course, moves the camera and cuts their sprites for one frame.
 * HorseDrawing::draw first turns gaps and lanes into course pixels, passes the leader, the
 * commentary's subject and the focus runner to MoveCamera and stores the answer in the model. Only
 * then does it draw, since screen positions depend on the new camera. GapPixels holds course x
 * between the two passes and screen x afterwards. Each call also steps gait and blink, so calling
 * it twice for a frame would run them at double speed.
 */
#include "replay/horsedrawing.h"

#include <cmath>

#include "replay/commentary.h"
#include "replay/racemodel.h"
#include "replay/replayimages.h"

namespace kv::replay {

SpriteClip ClipSprite(int x, int width)
{
    SpriteClip c;
    if (x <= -64 || x >= width)
        return c;
    c.visible = true;
    if (x + 64 > width) {
        c.screenX = x;
        c.width = img::kFrameWidth - (x + 64 - width);
    } else if (x < 0) {
        // At x -10 drawing starts at screen column 0, skips 10 sprite columns and keeps 102 of the
        // 112.
        c.screenX = 0;
        c.offset = -x;
        c.width = img::kFrameWidth + x;
    } else {
        c.screenX = x;
        c.width = img::kFrameWidth;
    }
    return c;
}

int CourseX(double gap, int direction, int width)
{
    // A unit of gap is about 60 pixels. At width 600 a gap of 1 gives 92 for direction +1 and 396
    // for the other; a gap of 0 gives 32 or 456, each leaving 32 pixels between the 112-pixel
    // frame and its edge.
    const double g = gap == 0 ? 0.0 : gap * 0.6002400960384154;
    return static_cast<int>(direction == +1 ? std::lround(100 * g + 32) : std::lround((width - 144) - 100 * g));
}

int SpriteY(int lane, bool turnView)
{
    // Higher lanes go up the screen in the turn and down it in the straight: lane 4 is at y 212 or
    // 112.
    return turnView ? 224 - 3 * lane : 80 + 8 * lane;
}

namespace {

// Where the 18-px marker stands over the rider in a 112-px frame of each set.
constexpr int kMarkerOverRiderNormal = 48;
// The same place measured from the other side, less the marker's own width: 112 - 48 - 18 = 46.
constexpr int kMarkerOverRiderMirrored = img::kFrameWidth - 48 - 18;

// The camera that keeps a horse at course x in the middle of the view.
int AimAt(int x, int direction, float zoom, int width)
{
    // 56 is half a sprite. At width 600 and zoom 1, x 500 with direction +1 gives camera 256, so
    // the horse is drawn at 244 with its middle at 300.
    const double half = width * static_cast<double>(zoom) * 0.5;
    return static_cast<int>(direction == +1 ? std::lround(x - (half - 56)) : std::lround(width - (half + 56) - x));
}

} // namespace

CameraOutput MoveCamera(const CameraInput &in, int width)
{
    CameraOutput out{in.cameraX, in.cameraSteps};
    // From state 3 on the camera drifts on by itself, even if a runner is chosen.
    if (in.state >= 3) {
        out.cameraX += 24;
        return out;
    }
    if (in.state < 0)
        return out;
    if (in.runnerChosen) {
        out.cameraX = AimAt(in.chosenX, in.direction, in.zoom, width);
        return out;
    }
    if (in.state == 2) {
        if (in.direction == +1) {
            // With the leader at 200 the goal is 128: a camera at 100 moves to 108, and one at 125
            // lands on 128. A changed focus, or a goal behind the camera, is taken at once.
            if (!in.focusChanged && in.leaderX - 80 > in.cameraX)
                out.cameraX += 8;
            else
                out.cameraX = in.leaderX - 72;
        } else {
            const int target = (width - 168) - in.leaderX;
            if (!in.focusChanged && target - 8 > in.cameraX)
                out.cameraX += 8;
            else
                out.cameraX = target;
        }
        return out;
    }
    // The turn: never behind the leader.
    const int floor = in.direction == +1 ? in.leaderX - 48 : (width - 144) - in.leaderX;
    // Without a subject the camera rests on the bound, which shows the leader at screen x 48 or,
    // at width 600, 456.
    if (in.subject < 0) {
        out.cameraX = floor;
        return out;
    }
    const int aim = AimAt(in.subjectX, in.direction, in.zoom, width);
    if (floor > aim && !in.subjectWasAhead) {
        out.cameraX = floor;
    } else if (in.cameraSteps > 0) {
        // Dividing by the steps left lands on a fixed aim exactly: from 200 to 80 in 4 steps goes
        // 170, 140, 110, 80.
        out.cameraX = std::max(floor, in.cameraX - (in.cameraX - aim) / in.cameraSteps);
        out.cameraSteps = in.cameraSteps - 1;
    } else {
        out.cameraX = std::max(floor, aim);
    }
    return out;
}

void HorseDrawing::draw(TABitmap &frame, RaceModel &model, const HorseSprites &sprites, Commentary *commentary)
{
    const int n = model.runnerCount();
    const int state = model.raceState();
    const int width = frame.width();
    const int direction = model.scrollDirection();
    const bool turn = state == StateCard || state == StateFieldRun;
    QelRace &race = model.race();
    auto runner = [&race](int k) -> TRunnerState & { return race.runners[static_cast<std::size_t>(k)]; };

    for (int k = 0; k < n; ++k) {
        if (runner(k).NotRunning)
            continue;
        runner(k).GapPixels = CourseX(runner(k).Gap, direction, width);
        m_spriteY[static_cast<std::size_t>(k)] = SpriteY(runner(k).Lane, turn);
    }

    if (n > 0) {
        CameraInput in;
        in.state = state;
        in.direction = direction;
        in.zoom = model.zoom();
        in.cameraX = model.cameraX();
        const int focus = model.focusRunner();
        in.runnerChosen = model.focusChosen();
        // Read even when no runner is chosen, so the focus must always be a valid index.
        in.chosenX = runner(focus).GapPixels;
        in.leaderX = runner(model.runOrder()[0]).GapPixels;
        in.focusChanged = focusChanged;
        if (commentary != nullptr) {
            in.subject = commentary->cameraSubject();
            if (in.subject >= 0 && in.subject < n)
                in.subjectX = runner(in.subject).GapPixels;
            else
                in.subject = -1;
            in.subjectWasAhead = commentary->subjectWasAhead();
            in.cameraSteps = commentary->cameraSteps();
        }
        const CameraOutput out = MoveCamera(in, width);
        model.setCameraX(out.cameraX);
        // The countdown is written back only where the camera follows the subject, so a chosen
        // runner does not use up its steps.
        if (commentary != nullptr && in.subject >= 0 && !in.runnerChosen && turn)
            commentary->setCameraSteps(out.cameraSteps);
    }

    // The normal set runs the way the course first runs; the other way is the mirrored set.
    const bool startsLeftward = race.course.startsLeftward;
    const bool normal = (startsLeftward && direction == -1) || (!startsLeftward && direction == +1);
    const int setX = normal ? 0 : img::kMirrorX;
    const int subject = commentary != nullptr ? commentary->commentSubject() : -1;
    const int cameraX = model.cameraX();
    const int phaseStep = (m_blink + 1) % 8;
    // The phases run 0, 1, 2, 1 with two frames each.
    const int phase = phaseStep == 1 || phaseStep == 2 ? 0 : phaseStep == 5 || phaseStep == 6 ? 2 : 1;
    const bool gaitRuns = (state >= 0 && state <= 4) || state == StateResultScroll;
    for (int i = 0; i < n; ++i) {
        const int k = model.drawList()[static_cast<std::size_t>(i)];
        TRunnerState &x = runner(k);
        if (x.NotRunning)
            continue;
        x.GapPixels = direction == +1 ? x.GapPixels - cameraX : x.GapPixels + cameraX;
        const SpriteClip clip = ClipSprite(x.GapPixels, width);
        const int y = m_spriteY[static_cast<std::size_t>(k)];
        if (clip.visible && sprites.gaitMasks != nullptr && sprites.runners != nullptr) {
            // Mask and coloured sheet share their columns, but the mask has a single row while the
            // runners' sheet has one row per runner.
            const int column = setX + img::kFrameWidth * x.GaitFrame + clip.offset;
            DrawMaskedSprite(frame, clip.screenX, y, *sprites.gaitMasks, *sprites.runners, column, 0, column,
                             img::kFrameHeight * k, clip.width, img::kFrameHeight);
        }
        if (clip.visible && sprites.markers != nullptr) {
            // Both markers go to the same spot, so the subject's, drawn second, covers that of a
            // selected runner.
            for (int pass = 0; pass < 2; ++pass) {
                const bool wanted = pass == 0 ? x.Selected : (k == subject && state > 0);
                if (!wanted)
                    continue;
                // Over the rider: the horse faces left in the normal set, right in the mirrored one.
                const int markerX = x.GapPixels + (normal ? kMarkerOverRiderNormal : kMarkerOverRiderMirrored);
                if (markerX <= 0 || markerX >= 556)
                    continue;
                const int c = pass == 0 ? 18 : 0;
                DrawMaskedSprite(frame, markerX, y - 10, *sprites.markers, *sprites.markers, c + 36, 18 * phase, c,
                                 18 * phase, 18, 18);
            }
        }
        // Horses outside the view step too, and so keep their stride until they come back.
        if (gaitRuns)
            x.GaitFrame = (x.GaitFrame + 1) % 8;
    }
    m_blink = (m_blink + 1) % 16;
}

} // namespace kv::replay
