#pragma once

namespace kv::racecard {

// The odds kinds and bet kinds of the odds tab (the RG_Odds items), in their order.
enum OddsKind : int {
    OddsBracket = 0,    // 枠連
    OddsQuinella = 1,   // 馬連
    OddsWide = 2,       // ワイド
    OddsExacta = 3,     // 馬単
    OddsTrio = 4,       // ３連複
    OddsTrifecta = 5,   // ３連単
};
inline constexpr int kOddsKindCount = 6;

} // namespace kv::racecard
