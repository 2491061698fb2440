#pragma once

#include <vector>

#include "platform/look/rgb.h"

// The picture of the gradient progress bar, worked out as a list of fills so that the control
// only executes them.
namespace kv::look {

struct ProgressBarSettings {
    Rgb progressColor{255, 0, 0};   // bar colour, the top of the gradient
    int max = 100;                  // always above 0
    int position = 0;
    bool borderLine = true;
    Rgb borderColor{255, 255, 255};
    bool gradation = true;
    Rgb gradationColor{255, 0, 0};  // bottom of the gradient
    int progressWidth = 0;          // segment width; with skipWidth > 0 the bar shows segments
    int skipWidth = 0;              // gap between segments
    Rgb color{255, 255, 255};       // background
};

// Pixels per position: (width - 4) / max with a border line, width / max without.
[[nodiscard]] double ProgressStep(int width, int max, bool borderLine);

struct ProgressFill {
    PixelRect rect;
    Rgb colour;
    bool frame = false;  // a one-pixel frame along the rectangle's edge instead of a fill
    friend bool operator==(const ProgressFill &, const ProgressFill &) = default;
};

struct ProgressPicture {
    std::vector<ProgressFill> fills;  // in drawing order, on a width x height bitmap
    int right = 0;                    // right edge of the bar (exclusive); 0 without a bar
    bool copyToScreen = true;         // false: the screen keeps what it showed before
};

// The drawing of the bar at its position in a width x height control.
[[nodiscard]] ProgressPicture ProgressSet(const ProgressBarSettings &settings, double step, int width, int height);

} // namespace kv::look
