/*
 * Counts the runners of each style class and turns the shares of the two front classes into one
 * pace code, taking the first tier that fits.
 */
#include "prediction/pace.h"

#include <array>

namespace kv::prediction {

int PaceCode(std::span<const int> styleClasses, int distance)
{
    const int runners = static_cast<int>(styleClasses.size());
    std::array<int, 4> count{};
    bool unclassed = false;
    for (int c : styleClasses) {
        if (c >= 0 && c <= 3)
            ++count[c];
        else if (c == -1)
            unclassed = true;
    }
    // An empty field gives 0 percent instead of a division by zero, and so ends at code 8.
    const auto pct = [&](int n) { return n == 0 || runners == 0 ? 0.0 : static_cast<double>(n) / runners * 100.0; };
    const double leaderPct = pct(count[0]);
    const double frontPct = pct(count[0] + count[1]);

    int code;
    // Twelve runners with three in class 0 and four in class 1 give 25 and 58.3 percent: code 1 at
    // 1800 m.
    if (runners > 10
        && (leaderPct >= 25 || (count[0] > 2 && leaderPct >= 17.5) || (frontPct > 50 && leaderPct != 0))) {
        if (frontPct >= 60 && count[0] > 2)
            code = 0;
        else if (frontPct >= 50 && count[0] > 1)
            code = 1;
        else
            code = 2;
        if (distance <= 1400)
            code += 1;
    } else if (frontPct > 30 && (leaderPct != 0 || frontPct >= 40)) {
        code = frontPct >= 60 ? 3 : frontPct > 40 ? 4 : 5;
    } else if (leaderPct != 0 || frontPct > 25) {
        code = frontPct > 25 ? 6 : 7;
    } else {
        code = 8;
    }
    return unclassed ? -1 : code;
}

} // namespace kv::prediction
