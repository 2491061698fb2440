#pragma once

#include <string>
#include <vector>

namespace kv::klvfetch {

// How an incoming line meets the stored line of its key.
enum class MergeRule {
    // Records of the data service: the newer line by creation date and data division wins
    // (CompareRaceKeys); an identical line changes nothing.
    Newer,
    // Lines this program derives (runs, indexes): the last one given wins, and a line that is
    // only its key removes the key.
    Replace,
};

struct MergeOutcome {
    std::vector<std::string> lines;        // sorted by key, one line a key
    std::vector<std::string> changedKeys;  // keys whose line was added, replaced or removed, sorted
};

// Merges the lines bound for one file into the lines it holds. The key is keyLength characters
// from the 1-based keyPos. `existing` may come in any order; `incoming` is taken in the order the
// lines arrived, so of two incoming lines with equal standing the later one wins. Equal keys
// follow the database's key comparison. Stored lines too short to hold their key are kept as they
// are.
[[nodiscard]] MergeOutcome MergeLines(std::vector<std::string> existing, std::vector<std::string> incoming,
                                      int keyPos, int keyLength, MergeRule rule);

} // namespace kv::klvfetch
