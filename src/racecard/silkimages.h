#pragma once

#include <string>
#include <string_view>

#include "racecard/cardstate.h"
#include "racecard/silkspicture.h"

// The racing-silks pictures of the race card: one 64 x 64 picture a runner, from its silks text,
// or a default in its bracket's colours when it has none.
namespace kv::racecard {

// The alternation of the defaults within one bracket: runners of a bracket without silks text
// take two codes in turn (local horses their own pair).
struct SilksDefaults {
    int bracket = 0;
    bool local = false;
    bool normal = false;
};

// The silks code of a runner: its parsed silks text, else the default of its bracket (which
// turns the alternation), "000000000000" in bracket 0.
[[nodiscard]] std::string ChooseSilksCode(const records::JV_SE &runner, SilksDefaults &defaults);

// Paints the jacket of `code` into the 64 x 64 square of `picture` at x = `left`, on a grey
// ground when scratched, else white.
void PaintSilks(std::string_view code, bool scratched, SilksPicture &picture, int left);

// The pictures of every runner side by side (runner i at x = 64 i) into the card's SilksStrip
// and, for 18 runners or fewer, the codes into its SilksCodes.
void BuildSilkImages(CardState &card);

} // namespace kv::racecard
