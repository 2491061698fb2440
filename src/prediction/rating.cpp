#include "prediction/rating.h"

#include <cmath>

namespace kv::prediction {

namespace {

// The band factor of the first score, in hundredths.
int BandPercent(float first)
{
    if (first >= 90)
        return 100;
    if (first >= 80)
        return 95;
    if (first >= 70)
        return 90;
    if (first >= 60)
        return 85;
    if (first >= 50)
        return 80;
    if (first >= 40)
        return 70;
    if (first >= 30)
        return 50;
    return 40;
}

} // namespace

int Rating(const RunnerFeatures &runner, const RaceConditions &race, float firstScore, float secondScore)
{
    // The products are cut as the decimal figures give them: the two scores multiply exactly in
    // long double, and the factor is taken as hundredths, so 70 x 0.9 x 299 is 18837 and 10 x
    // 15.1999998 is 151, where single precision gives 152 and a single-precision 0.9 gives 18836.
    int rating;
    if (firstScore >= 20) {
        const long double product = static_cast<long double>(firstScore) * static_cast<long double>(secondScore)
                                    * BandPercent(firstScore) / 100.0L;
        rating = static_cast<int>(std::trunc(product));
    } else if (secondScore > 0) {
        rating = static_cast<int>(std::trunc(10.0L * static_cast<long double>(secondScore)));
    } else {
        rating = 36 - runner.popularity[0] - runner.finish[0];
    }

    // A dirt debut after a single run elsewhere at another distance.
    const int latestDistance = runner.runDistance[0];
    if ((latestDistance < race.distanceWindowLow || latestDistance > race.distanceWindowHigh) && secondScore < 20
        && race.raceSurface == 1 && runner.dirt.runs == 0 && runner.all.runs == 1)
        rating *= 10;

    if (race.raceClass == runner.runClass[0]) {
        const int weight = runner.jockeyTier <= 3 ? 30 : 10;
        if (runner.finish[0] >= 1 && runner.finish[0] <= 5)
            rating += weight * (18 - runner.finish[0]);
        if (runner.popularity[0] >= 1 && runner.popularity[0] <= 3)
            rating += weight * (18 - runner.popularity[0]);
    }
    return rating;
}

} // namespace kv::prediction
