/*
 * Turns a progress position into an ordered list of fills. The caller passes the pixels per
 * position, as ProgressStep computes them, to ProgressSet, which appends background, border, bar
 * and then segment gaps. Later fills cover earlier ones, so the order matters: gaps are background
 * colour painted over a finished gradient.
 */
#include "platform/look/progressgeometry.h"

#include <algorithm>

namespace kv::look {

double ProgressStep(int width, int max, bool borderLine)
{
    if (max <= 0)
        return 1.0;
    return static_cast<double>(borderLine ? width - 4 : width) / max;
}

ProgressPicture ProgressSet(const ProgressBarSettings &s, double step, int width, int height)
{
    ProgressPicture picture;
    auto fill = [&](int l, int t, int r, int b, Rgb c) { picture.fills.push_back({{l, t, r, b}, c, false}); };
    const int w = width;
    const int h = height;
    const int b = s.borderLine ? 1 : 0;

    fill(0, 0, w, h, s.color);
    if (s.borderLine) {
        picture.fills.push_back({{0, 0, w, h}, s.borderColor, true});
        picture.fills.push_back({{1, 1, w - 1, h - 1}, s.color, true});
    }
    if (s.position <= 0)
        return picture;

    // At max the step is not used, so its truncation cannot leave the full bar short of the right
    // edge.
    int r = s.position < s.max ? static_cast<int>(s.position * step) : w;
    // A bar that does not get past the border keeps the old screen, whereas position 0 above shows
    // the empty background.
    if (r <= b) {
        picture.copyToScreen = false;
        return picture;
    }
    r = std::min(r, w - b);
    picture.right = r;

    if (!s.gradation) {
        fill(b, b, r, h - b, s.progressColor);
        return picture;
    }
    const int e = h - b;
    // One-pixel bands up to a height of 509, then thicker ones, which limits the number of fills.
    const int bandStep = std::max(e / 255, 1);
    auto channel = [e](int from, int to, int y) { return static_cast<std::uint8_t>(from + (to - from) * y / e); };
    for (int y = b; y < e; y += bandStep) {
        Rgb c{channel(s.progressColor.r, s.gradationColor.r, y), channel(s.progressColor.g, s.gradationColor.g, y),
              channel(s.progressColor.b, s.gradationColor.b, y)};
        fill(b, y, r, y + bandStep, c);
    }

    if (s.progressWidth <= 0 || s.skipWidth <= 0)
        return picture;
    const bool full = s.position >= s.max;
    // Nothing shows until the first whole segment fits.
    if (r < s.progressWidth + b && !full) {
        fill(b, b, w - b, h - b, s.color);
        return picture;
    }
    // With border, segments of 8, gaps of 2, w = 100 and r = 25, gaps start at 9 and 19; the
    // second runs to 98 because r is below 29, leaving two whole segments.
    for (int x = b + s.progressWidth; x < r; x += s.progressWidth + s.skipWidth) {
        int gapEnd = x + s.skipWidth;
        // Before the bar is full an unfinished last segment is cleared to the right end.
        if (!full && (w - b - 1 < gapEnd || r < x + s.progressWidth + s.skipWidth))
            gapEnd = w - b - 1;
        fill(x, b, gapEnd, h - b, s.color);
    }
    return picture;
}

} // namespace kv::look
