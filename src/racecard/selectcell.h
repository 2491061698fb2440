#pragma once

#include <string>
#include <string_view>
#include <vector>

// What a selection in the card grid shows besides the graphs.
namespace kv::racecard {

// The lines of a runner's memo text, whose line breaks are stored as the two characters "\n":
// a break at the start gives an empty line, a break at the end none.
[[nodiscard]] std::vector<std::string> RunnerMemoLines(std::string_view memo);

} // namespace kv::racecard
