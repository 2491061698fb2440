/*
 * Turns a race link into a loaded card in up to three steps that share one CardRace. ReadCardRace
 * builds it from stored records, RealtimeNeedFor then works out which real-time data it still
 * lacks, and TakeRealtimeRace swaps in newer records. The last two use card.race of a
 * non-provisional card without a null test, so they expect a card that ReadCardRace returned.
 */
#include "race/cardload.h"

#include "base/messages.h"
#include "race/provisionalrace.h"
#include "records/jv_o1.h"
#include "records/jv_tk.h"
#include "records/field.h"

namespace kv::race {

std::optional<CardRace> ReadCardRace(std::string_view kind, std::string_view key,
                                     const records::RecordReaders &readers, Notifier &notifier)
{
    CardRace card;
    std::string line = readers.ReadRecordLine("RA", key);
    // Without a race line the race may still be known from its special registration.
    card.provisional = kind == "TK" || line.empty();
    if (!card.provisional) {
        card.race = std::make_unique<records::JV_RA>(line, true);
        if (!card.race->Valid) {
            base::Inform(notifier, base::msg::RaceDetailFailed());
            return std::nullopt;
        }
        // Local and overseas races have no card.
        if (card.race->dataDivision == "A" || card.race->dataDivision == "B")
            return std::nullopt;
        card.runners = readers.ReadRaceHorses(key, false, card.race->dataDivision == "1");
        // A shortfall fails just as a surplus does: 17 runner records for a count of 18 give no
        // card.
        if (card.runners.size() != card.race->runnerCount) {
            base::Inform(notifier, base::msg::RunnersFailed());
            return std::nullopt;
        }
        return card;
    }
    records::JV_TK registration(readers.ReadRecordLine("TK", key), true);
    if (!registration.Valid) {
        base::Inform(notifier, base::msg::RegistrationFailed());
        return std::nullopt;
    }
    card.race = std::make_unique<records::JV_RA>();
    RaceFromTK(registration, *card.race);
    card.runners = RaceHorsesFromTK(registration);
    return card;
}

std::optional<RealtimeNeed> RealtimeNeedFor(const CardRace &card, bool autoRealtime,
                                            const records::RecordReaders &readers)
{
    if (card.provisional || !autoRealtime || card.race->dataDivision != "2")
        return std::nullopt;
    const std::string &raceKey = card.race->raceKey;
    // The race key opens with its date, so a key starting with 20240526 gives that as the date.
    RealtimeNeed need{raceKey.substr(0, 8), {}};
    std::string odds = readers.ReadRealtimeLine("O1", raceKey);
    if (odds.empty()) {
        need.raceKeys.push_back(raceKey);
    } else {
        records::JV_O1 win(odds, false, true);
        // Text that is no number becomes 0, which lies outside 1 to 3 and so adds no key.
        int division = records::TextToIntDef(win.dataDivision, 0);
        // Odds before division 4 are not final yet.
        if (win.Valid && division >= 1 && division <= 3)
            need.raceKeys.push_back(raceKey);
    }
    return need;
}

void TakeRealtimeRace(CardRace &card, const records::RecordReaders &readers)
{
    if (card.provisional || card.race->dataDivision != "2")
        return;
    // A copy, not a reference, because card.race is replaced below while the key is still needed
    // to read the runners.
    const std::string raceKey = card.race->raceKey;
    std::string real = readers.ReadRealtimeLine("RA", raceKey);
    if (real.empty())
        return;
    // This first parse only tests the line, so the card keeps its old race when the line is
    // unusable.
    records::JV_RA head(real, false);
    if (!head.Valid || head.dataDivision == "0")
        return;
    card.race = std::make_unique<records::JV_RA>(real, true);
    records::RaceHorseList realRunners = readers.ReadRaceHorses(raceKey, true, false);
    if (realRunners.size() == card.race->runnerCount)
        card.runners = std::move(realRunners);
}

} // namespace kv::race
