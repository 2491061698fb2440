/*
 * Adds up the finishes that count for a rate and picks a gradient for the resulting per cent.
 */
#include "lists/ratebar.h"

#include <algorithm>

#include "platform/text/fixedtext.h"
#include "records/textutil.h"

namespace kv::lists {

RateBar RateBarOf(const std::array<int, 4> &counts, int rate)
{
    RateBar bar;
    // The rates are cumulative: counts {2, 3, 1, 14} with rate 1 give 2 + 3 = 5 hits of 20.
    for (int i = 0; i <= std::clamp(rate, 0, 2); ++i)
        bar.hits += counts[static_cast<std::size_t>(i)];
    const int total = counts[0] + counts[1] + counts[2] + counts[3];
    bar.percent = records::PercentText(bar.hits, total);
    bar.wholePercent = text::TextToIntDef(text::TrimmedAscii(bar.percent.substr(0, 3)), 0);
    return bar;
}

std::pair<look::Rgb, look::Rgb> RateBarColours(int wholePercent, RateMarks marks)
{
    // A mark belongs to the colour above it: with low 10, exactly 10 is already pink.
    if (wholePercent < marks.low)
        return {{208, 255, 224}, {144, 207, 176}};
    if (wholePercent < marks.high)
        return {{255, 208, 224}, {207, 144, 176}};
    return {{208, 224, 255}, {144, 176, 207}};
}

} // namespace kv::lists
