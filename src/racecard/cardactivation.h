#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "race/pacecorrection.h"
#include "racecard/cardstate.h"

namespace kv::race {
struct CurrentRace;
}
namespace kv::records {
class JV_KRS;
class JV_RA;
class JV_RC;
} // namespace kv::records

namespace kv::racecard {

class CardServices;

// The main window's settings the card reads when it takes a race.
struct CardSettings {
    bool UseTimeSeriesOdds = false;
    bool KaimeViewChecked = true;
    bool RaceInfoChecked = true;
    int BetAmount = 1000;   // yen
    bool ShowBoxPanel = true;
    int PastRunCount = 5;
};

// The card's activation. It shows the odds snapshot box by the setting and, only while
// newRaceLoaded is set (it is cleared), takes the race of the cache over: references, per-runner
// odds, popularity and weights, time indices, pace classes and pace corrections written into the
// past-run records, the caption, the banner, the prediction, running styles and the control
// states. True when a race was taken; the caller then builds the active tab.
bool ActivateCard(CardState &card, race::CurrentRace &cache, const CardSettings &settings, CardServices &services,
                  bool &newRaceLoaded, std::string &bakenRaceKey);

// ---- The pieces, each as the card shows it (CP932) ----------------------------------------

// "(+ 12)" from a weight-change field (sign and three digits): "" without past runs or for 999,
// "(± 0)" for a blank sign.
[[nodiscard]] std::string WeightChangeText(std::string_view field, bool hasPastRuns);

// "出走馬名表", "特別登録馬名表", "特別登録出馬表" or "出馬表".
[[nodiscard]] std::string CardKindWord(const records::JV_RA &race, bool fromSpecialRegistration, int firstBracket);

// kind word + "：" + racecourse + race number, title, conditions, course and post time.
[[nodiscard]] std::string CardCaption(const records::JV_RA &race, std::string_view kindWord);

// Subtitle, main name and "(" bracket name ")" with full-width blanks made half-width.
[[nodiscard]] std::string RaceFullName(const records::JV_RA &race);

// "HA" .. "SC" for pace codes 0 to 8, "？" for -1, "" for any other.
[[nodiscard]] std::string PaceCodeText(int code);

// The banner lines on the 600 x 72 image.
[[nodiscard]] std::vector<BannerLine> RaceBanner(const records::JV_RA &race, const records::JV_RC *courseRecord,
                                                 bool fromSpecialRegistration, std::string_view kaimeText,
                                                 int paceCode);

using race::CorrectIndexForPace;

// The odds kind item a field of fewer than 9 runners opens on: 馬連 instead of 枠連 from 2005,
// 枠連 before; a selection past ワイド stays.
[[nodiscard]] int DefaultOddsKind(int selected, int year, int runnerCount);

} // namespace kv::racecard
