#pragma once

#include <span>
#include <vector>

// The lap-time chart's geometry: distance from the start across in steps of 100 m, the time of a
// 200 m lap up from 10.0 s to 15.0 s. Pixels of an image of the given width; the tall layout is
// 179 pixels high, the short one 119.
namespace kv::look {

struct ChartPoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const ChartPoint &, const ChartPoint &) = default;
};

inline constexpr int kMiniChartOriginX = 24;
inline constexpr int kMiniChartMaxLaps = 25;

// Pixels per 100 m over `scale` steps: (width - 36) / scale, whole pixels; 0 for no scale.
[[nodiscard]] int MiniChartStep(int imageWidth, int scale);

// Height of a lap of `tenths` (held to 100-150): 164 - (lap - 100) x 3.2 tall, 304 - 2 x lap short.
[[nodiscard]] int MiniChartLapY(int tenths, bool shortForm);

// Where the horizontal lines lie: every 16 pixels from 4 to 164 tall (15.0 s down to 10.0 s),
// every 10 pixels from 4 to 104 short.
[[nodiscard]] std::vector<int> MiniChartTimeLines(bool shortForm);

// The line of one race: from the baseline at its start, then a point at the end of each lap (a
// first lap of a distance not divisible by 200 takes one step, every other lap two). Aligned at
// the finish the start moves right by (scale x 100 - distance) / 100 steps. At most 25 laps,
// ending at the first lap of 0.
[[nodiscard]] std::vector<ChartPoint> MiniChartPoints(int imageWidth, int scale, int distance, std::span<const int> laps,
                                                      bool alignAtFinish, bool shortForm);

} // namespace kv::look
