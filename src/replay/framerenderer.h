#pragma once

#include <string>
#include <vector>

#include "replay/abitmap.h"
#include "replay/coursesheet.h"
#include "replay/frametext.h"
#include "replay/horsedrawing.h"
#include "replay/replayimages.h"

// One frame of the race picture, drawn from what the race model says after its frame of motion:
// the scenery of the view (ground, rails, poles, goal post) scrolling under the horses, the zoom of
// the turn view, the black frames of the change to the straight, the commentary band, the
// field-order strip (before the start the race card of the top band), the course mini-map and the
// race card before the start or the result table at the end.
namespace kv::replay {

class Commentary;
class RaceModel;

// Everything a frame is cut from, built once per race.
struct QelPictures {
    CourseScenery scenery;
    TABitmap gaitMasks;   // BuildGaitMaskSheet
    TABitmap runners;     // BuildRunnerSheet of the race's runners
    TABitmap markers;     // 03.bmp
};

// The pictures of a race from the loaded images: its course sheet and its runners' sprite sheet
// coloured from each silks code.
[[nodiscard]] QelPictures BuildQelPictures(const QelImages &images, const QelRace &race);

// The card before the start and the result table (CP932 rows, the heading first). The result
// table lists the runners by final place, with the time, margin and last three furlongs of a
// replay; the card by horse number.
[[nodiscard]] std::vector<std::string> RaceCardRows(const QelRace &race, bool result);

// The race card of the top band before the start: the race's title with its distance and going,
// then every runner's number (in its bracket colour) and name, from the replay file's lines.
struct TopBandCard {
    std::string title;   // CP932: racecourse, race number and name, surface, distance, a replay's going
    struct Entry {
        int number = 0;
        int bracket = 0;
        std::string name;   // CP932, cut to 12 bytes
    };
    std::vector<Entry> runners;   // by horse number
};
[[nodiscard]] TopBandCard TopBandCardOf(const QelRace &race);

// The bracket colour of the field-order strip's circled numbers.
[[nodiscard]] std::uint32_t StripColour(int bracket);

class FrameRenderer {
public:
    FrameRenderer(const QelPictures &pictures, FrameText &text);

    // Draws the frame of `model` (its frame of motion just run) into `frame` (600 x 400). Moves
    // the camera and the horses' gait. `commentary` may be null.
    void render(RaceModel &model, Commentary *commentary, TABitmap &frame);

    HorseDrawing horses;
    // Left edge of the view frame on the field-order strip.
    [[nodiscard]] int viewFrameX() const { return m_viewX; }

private:
    void drawScenery(RaceModel &model, Commentary *commentary, TABitmap &frame);
    void drawStrip(const RaceModel &model, const Commentary *commentary, TABitmap &frame);
    void drawMiniMap(const RaceModel &model, TABitmap &frame);
    void drawCard(const RaceModel &model, TABitmap &frame);
    void drawTopBandCard(const RaceModel &model, TABitmap &frame);

    const QelPictures &m_pictures;
    FrameText &m_text;
    TABitmap m_scratch;
    int m_viewX = -1;
    std::vector<std::string> m_cardRows;
    std::vector<std::string> m_resultRows;
    TopBandCard m_topBand;
};

// A one-pixel rectangle outline (x0, y0)-(x1, y1), edges included.
void FrameOutline(TABitmap &frame, int x0, int y0, int x1, int y1, std::uint32_t colour);

} // namespace kv::replay
