#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/system/notifier.h"
#include "records/jv_ra.h"
#include "records/recordreaders.h"

namespace kv::race {

// The race a race-card link names and its runners, as the card is loaded from them.
struct CardRace {
    std::unique_ptr<records::JV_RA> race;
    records::RaceHorseList runners;
    bool provisional = false;   // built from the special registration: the race line is missing
};

// Reads the race of a "DE" or "TK" link. A key without a race line is taken as "TK": the race and
// its runners are built from the special registration. Nothing (after its message) when the race
// line is damaged, its runner records do not match its count, or the registration is missing or
// damaged; nothing and no message for a local or overseas race, which has no card.
[[nodiscard]] std::optional<CardRace> ReadCardRace(std::string_view kind, std::string_view key,
                                                   const records::RecordReaders &readers, Notifier &notifier);

// The real-time data a race at the card stage asks for before its card opens: the race's date, and
// its key when its real-time win odds are missing or not final yet (divisions 1 to 3).
struct RealtimeNeed {
    std::string date;                    // yyyymmdd
    std::vector<std::string> raceKeys;
    // Only a race whose odds are missing or not final is downloaded.
    [[nodiscard]] bool download() const { return !date.empty() && !raceKeys.empty(); }
};

// Nothing unless the race is at the card stage ("2"), automatic real-time data is on and the race
// was read from its race line (a provisional race never downloads).
[[nodiscard]] std::optional<RealtimeNeed> RealtimeNeedFor(const CardRace &card, bool autoRealtime,
                                                          const records::RecordReaders &readers);

// A race at the card stage takes its real-time race line when there is one that is valid and not
// deleted ("0"); the real-time runners replace the database's only when they are as many as the
// new line's runner count. Provisional races and races at other stages stay as they are.
void TakeRealtimeRace(CardRace &card, const records::RecordReaders &readers);

} // namespace kv::race
