#pragma once

#include <string>
#include <vector>

#include "prediction/betsuggestion.h"

namespace kv::calendar {

class ExportRaceContext;

// The race-card text file DE<yyyymmdd>.txt, one block per race (CP932 lines):
//   the date line (date, post time, age condition and class), the title line (racecourse, race
//   number, title, surface, direction and distance), the suggested bets when there are any,
//   79 "-", one line per runner in horse-number order, 79 "-"; a blank line between blocks.
// A runner line holds bracket, horse number, name (18 bytes), jockey (8 bytes), apprentice mark and
// weight carried in 39 bytes; a predicted race adds the running style and two score blocks of 14
// bytes, mark, share and rank of the first and of the second score.
//
// Appends the block of the context's race (whose runners fill slots 0 .. runner count - 1).
void AppendRaceCardBlock(const ExportRaceContext &context, bool predicted, std::vector<std::string> &out);

// "単勝 ９　馬連 ３－９　５－９": the win bet, then the first six quinella pairs, full-width
// blanks between; "" when there is no bet.
[[nodiscard]] std::string RaceCardBetsText(const prediction::BetSuggestion &bets);

} // namespace kv::calendar
