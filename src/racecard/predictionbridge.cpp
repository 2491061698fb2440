/*
 * Adapts the prediction engine to the card's callback, with the records filled in place and the
 * bets passed through a local suggestion.
 */
#include "racecard/predictionbridge.h"

#include "prediction/predictrace.h"

namespace kv::racecard {

PredictFunction EnginePrediction()
{
    return [](const PredictionInput &input, prediction::TYosouArray &records,
              std::array<std::int32_t, kBetBlockSize> &bets) {
        prediction::BetSuggestion suggestion;
        const bool predicted =
            prediction::PredictRace(input.cache, records, suggestion, input.fromSpecialRegistration);
        // Overwritten even when prediction fails, so callers must check the result.
        bets = suggestion.Ints();
        return predicted;
    };
}

} // namespace kv::racecard
