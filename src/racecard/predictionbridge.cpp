#include "racecard/predictionbridge.h"

namespace kv::racecard {

PredictFunction EnginePrediction()
{
    return {};
}

} // namespace kv::racecard
