/*
 * Sorts one past run into a style number by a chain of tests on its first recorded corner and its
 * fourth. The first match wins, so reordering the tests changes results.
 */
#include "racecard/runningstyle.h"

#include "records/jv_krs.h"

namespace kv::racecard {

int RunningStyleOfRun(const records::JV_KRS &run)
{
    const auto &pos = run.cornerPosition;
    if (run.finalPlace == 0)
        return 0;
    int f = 0;
    while (f < 4 && pos[static_cast<std::size_t>(f)] == 0)
        ++f;
    if (f == 4)
        return 0;
    const int field = run.starterCount;
    auto percent = [field](int position) { return position == 0 || field == 0 ? 0 : position * 100 / field; };
    int leading = 0;   // corners from f on where the horse was first
    for (int c = f; c < 4; ++c)
        if (pos[static_cast<std::size_t>(c)] == 1)
            ++leading;
    const int atF = pos[static_cast<std::size_t>(f)];
    const int c4 = pos[3];
    const int pf = percent(atF);
    const int p4 = percent(c4);

    // Zero here means a missing fourth corner or a zero field size.
    if (p4 == 0)
        return 0;
    if (pf >= 60 && p4 <= 30 && c4 <= 6)
        return 3;
    // In a field of 16, going from 12th to 5th gives p4 = 31, too high for the test above, but the
    // gain of 7 places passes here.
    if (c4 <= 6 && atF - c4 >= 5 && p4 < 50)
        return 3;
    if (leading >= 2 && atF <= 2)
        return 1;
    if (pf <= 20 && p4 <= 20 && atF <= 2 && c4 <= 2)
        return 1;
    if (atF <= 6 && c4 <= 6 && pf <= 45 && p4 <= 45)
        return 2;
    if (atF <= 10 && c4 <= 10 && pf <= 70 && p4 <= 70)
        return 3;
    if (pf > 70 && p4 > 70)
        return 4;
    // Only a pf above 70 still matches here: of 8 runners, 6th then 5th gives 75 and 62.
    if (atF <= 10 && c4 <= 10 && p4 <= 70)
        return 3;
    return 4;
}

} // namespace kv::racecard
