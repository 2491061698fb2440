#pragma once

#include <span>
#include <string_view>

#include <QImage>

#include "platform/look/rgb.h"

// The lap-time chart of the race card and the race result: laps of 200 m over the distance.
namespace kv::gui {

// Draws into the image. With `backgroundAndAxes` it first fills the image with a gradient from
// white to #D6E6D6 and draws the grid: a grey vertical line every 100 m (labelled in blue at every
// 200 m and at the end), horizontal lines labelled 15 down to 10 seconds in red. Then, when
// `lapText` holds laps (3 characters of tenths each), those laps in black, then the race's laps
// (tenths; none for the grid alone) in `colour`, each a two-pixel line with a small square at
// every point (see look/minichart.h for where they lie). With `lapLabels` each lap's time is
// written in green above the chart.
void DrawMiniChart(QImage &image, int distance, std::span<const int> laps, std::string_view lapText,
                   bool alignAtFinish, bool shortForm, look::Rgb colour, bool lapLabels, bool backgroundAndAxes,
                   int scale);

} // namespace kv::gui
