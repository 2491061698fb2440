/*
 * Turns lap times into the pixel positions of a line chart. MiniChartPoints takes its horizontal
 * step from MiniChartStep and its heights from MiniChartLapY. MiniChartTimeLines holds the same
 * vertical scale in its own numbers, so the two must change together.
 */
#include "platform/look/minichart.h"

#include <algorithm>

namespace kv::look {

int MiniChartStep(int imageWidth, int scale)
{
    return scale > 0 ? (imageWidth - 36) / scale : 0;
}

int MiniChartLapY(int tenths, bool shortForm)
{
    // The clamp keeps y within 4 to 164 tall, or 4 to 104 short; a tall lap of 123 gives 164 - 73
    // = 91.
    const int lap = std::clamp(tenths, 100, 150);
    if (shortForm)
        return 304 - 2 * lap;
    // 3.2 pixels a tenth, truncated as the chart was always drawn.
    return 164 - (lap - 100) * 16 / 5;
}

std::vector<int> MiniChartTimeLines(bool shortForm)
{
    std::vector<int> lines;
    const int step = shortForm ? 10 : 16;
    const int last = shortForm ? 104 : 164;
    for (int y = 4; y <= last; y += step)
        lines.push_back(y);
    return lines;
}

std::vector<ChartPoint> MiniChartPoints(int imageWidth, int scale, int distance, std::span<const int> laps,
                                        bool alignAtFinish, bool shortForm)
{
    std::vector<ChartPoint> points;
    const int step = MiniChartStep(imageWidth, scale);
    // Scale 20 and distance 1800 start at step 2; a distance beyond the scale starts at 0.
    int at = alignAtFinish ? std::max(0, (scale * 100 - distance) / 100) : 0;
    points.push_back({kMiniChartOriginX + at * step, MiniChartLapY(100, shortForm)});
    const bool oddStart = distance % 200 != 0;
    for (std::size_t n = 0; n < laps.size() && n < static_cast<std::size_t>(kMiniChartMaxLaps); ++n) {
        if (laps[n] == 0)
            break;
        at += n == 0 && oddStart ? 1 : 2;
        points.push_back({kMiniChartOriginX + at * step, MiniChartLapY(laps[n], shortForm)});
    }
    return points;
}

} // namespace kv::look
