#pragma once

#include <functional>
#include <string_view>

#include <QImage>
#include <QRect>

#include "racecard/cardbitmaps.h"
#include "racecard/cardstate.h"

class QPainter;

namespace kv::gui {
class StringGrid;
}

// The drawing of the race card grid's cells (big and small card, the odds tab's runner list,
// results by condition, index, weight and memo lists). It paints onto any painter, so that the
// window and the card printing draw the same cells.
namespace kv::racecard {

// What the drawing reads besides the card's state. The images are not owned; any may be null
// (its pictures are then left out).
struct CardDrawing {
    const CardState *card = nullptr;
    int tab = TabDenma;
    int subTab = 0;              // tab 5: the results category
    int rateChoice = 1;          // tab 5: 0 win rate, 1 top two, 2 top three
    bool raceLoading = false;    // the main window loads a race into the cache
    const QImage *banner = nullptr;   // the race banner, 600 x 72
    const QImage *silks = nullptr;    // the silks strip, 64 x 64 a runner
    const QImage *marks = nullptr;    // the mark symbols (MarkSprite of the mark bitmap)
    // Tab 2: 1, 2 or 3 for the first, second and third pick of a runner, 0 for none; and the
    // odds kind's colouring (see OddsPickColour).
    std::function<int(int runner)> pickOf;
    int pickKind = 0;            // 0 any kind, 1 馬単, 2 ３連単
};

// One cell: its grid position, its rectangle on the painter, its text (CP932), whether it is the
// grid's selected cell, and the x of its left edge counted from column 0 (the big card's header
// shows the banner part under it).
struct CellToDraw {
    int col = 0;
    int row = 0;
    QRect rect;
    std::string_view text;
    bool selected = false;
    int headerX = 0;
};

// Draws one cell. Nothing while the card's grid is not ready, a race is loading or the card holds
// no race, and nothing on tabs 3 and 4. The selection colour shows only once the card's
// SelectionHighlight is set.
void DrawDenmaCell(QPainter &painter, const CardDrawing &drawing, const CellToDraw &cell);

// The mark bitmap as black symbols on a transparent ground.
[[nodiscard]] QImage MarkSprite(const MonoBitmap &markBitmap);
// A copy of the silks strip as an image.
[[nodiscard]] QImage SilksImage(const SilksPicture &strip);

// Copies the part of `source` at `from` (clipped to the image) to `to` on the painter.
void CopyClipped(QPainter &painter, const QPoint &to, const QImage &source, const QRect &from);

// Makes `grid` draw its cells with DrawDenmaCell; `inputs` gives the drawing's inputs at each
// paint (the tab shown, the images).
void InstallCardDrawing(gui::StringGrid &grid, std::function<CardDrawing()> inputs);

} // namespace kv::racecard
