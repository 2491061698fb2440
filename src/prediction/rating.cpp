#include "prediction/rating.h"

#include <cmath>

namespace kv::prediction {

namespace {

float BandFactor(float first)
{
    if (first >= 90)
        return 1.0f;
    if (first >= 80)
        return 0.95f;
    if (first >= 70)
        return 0.9f;
    if (first >= 60)
        return 0.85f;
    if (first >= 50)
        return 0.8f;
    if (first >= 40)
        return 0.7f;
    if (first >= 30)
        return 0.5f;
    return 0.4f;
}

} // namespace

int Rating(const RunnerFeatures &runner, const RaceConditions &race, float firstScore, float secondScore)
{
    int rating;
    if (firstScore >= 20) {
        float product = firstScore * BandFactor(firstScore);
        product = product * secondScore;
        rating = static_cast<int>(std::trunc(product));
    } else if (secondScore > 0) {
        rating = static_cast<int>(std::trunc(10.0f * secondScore));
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
