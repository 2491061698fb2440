#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <string>
#include <vector>

#include "replay/abitmap.h"

// Shared pieces of Qel's picture generator.
namespace qelimg {

// A picture as a 24-bit bitmap: every pixel opaque over white.
kv::replay::TABitmap ToBitmap(const QImage &image);
QImage ToImage(const kv::replay::TABitmap &bitmap);

// Pure black and cyan are the mini-map's track; nothing else may use them.
QRgb AvoidTrackColours(QRgb c);

// The horse frames: 13.bmp rows, 10.bmp masks, 11/12/18/22 silks masks.
struct HorsePictures {
    QImage coats, gaitMasks, jacketMasks, mirrorMasks, patternMasks, mirrorPatterns;
};
HorsePictures DrawHorses();

// Whether (u, v) in the unit square of a jacket lies on body pattern `index` (1-43), or on sleeve
// pattern `index` when `sleeve` is set.
bool OnPattern(int index, bool sleeve, double u, double v);

// Every other picture, by file number (empty when it is drawn elsewhere).
QImage DrawScenery(int number);

// The goal posts of the ten racecourses: mask (04) and picture (05), 122 x 168 cells, turf row 0 and
// dirt row 168.
void DrawGoals(QImage &picture, QImage &mask);

// The course plates 120 x 80: mask (08) and picture (09). Each marker path is walked as the race
// walks it; a start that does not reach its stop is told in `problems`.
void DrawPlates(QImage &picture, QImage &mask, std::vector<std::string> &problems);

} // namespace qelimg
