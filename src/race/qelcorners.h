#pragma once

#include <array>
#include <span>
#include <string_view>
#include <vector>

namespace kv::race {

// One passing-order slot of a race: the corner (1-4) it belongs to and its text, such as
// "(*3,5)-1=2": numbers are horse numbers, "(" ")" enclose horses running abreast, "*" marks the
// leader of a group, other characters separate.
struct PassingOrder {
    int corner = 0;
    std::string_view text;
};

// Places at corners 1-4 of runners 1..runnerCount (index j is horse number j + 1) read from the
// race's passing orders; 0 where a runner is missing from a corner's text or its place cannot be
// told. Blank slots are skipped.
[[nodiscard]] std::vector<std::array<int, 4>> CornerPlacesFromPassingOrders(std::span<const PassingOrder> slots,
                                                                            int runnerCount);

} // namespace kv::race
