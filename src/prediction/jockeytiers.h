#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kv::prediction {

// The jockey tier lists: two sets of ordered lists of 5-digit JRA jockey codes. Set 0 serves
// races at Tokyo, Nakayama, Kyoto and Hanshin, set 1 every other racecourse. A jockey's tier is
// the index of the first of the set's first four lists that holds the code, 4 when none does.
//
// The lists ship beside the programs as the text file JockeyTiers.dat: one list per line,
// "<set>.<list>=" and the codes, each followed by "*" ("0.0=05339*01088*"); blank lines and lines
// beginning with "#" are comments.
class JockeyTiers {
public:
    static constexpr int kSets = 2;
    static constexpr int kTierLists = 4;
    static constexpr int kNoTier = 4;

    JockeyTiers() = default;

    // Lists of set `set` in order. Lists beyond the fourth are kept but decide no tier.
    void setLists(int set, std::vector<std::vector<std::string>> lists);
    [[nodiscard]] const std::vector<std::vector<std::string>> &lists(int set) const { return m_lists.at(set); }

    // Tier 0-4 of `jockeyCode` at the racecourse `courseCode` ("05"); a blank code has tier 4.
    [[nodiscard]] int Tier(std::string_view courseCode, std::string_view jockeyCode) const;

    // The set that serves a racecourse.
    [[nodiscard]] static int SetOfCourse(std::string_view courseCode);

private:
    std::array<std::vector<std::vector<std::string>>, kSets> m_lists;
    // Per set, each code of the first four lists with the first list that holds it, sorted by
    // code: the scoring asks for a tier many times a runner.
    std::array<std::vector<std::pair<std::string, int>>, kSets> m_firstTier;
};

struct JockeyTiersFile {
    JockeyTiers tiers;
    // One text per line that was refused ("line 4: ..."); the other lines are still read.
    std::vector<std::string> problems;
    bool found = false;
};

// Reads the tier lists from the text of a JockeyTiers.dat file.
[[nodiscard]] JockeyTiersFile ParseJockeyTiers(std::string_view text);

// Reads `path`; a missing file gives no lists (every jockey tier 4) and found false.
[[nodiscard]] JockeyTiersFile LoadJockeyTiers(const std::filesystem::path &path);

// The file's name in the program folder.
inline constexpr const char *kJockeyTiersFileName = "JockeyTiers.dat";

// The lists shipped beside the running program, read at the first call and kept for the process.
[[nodiscard]] const JockeyTiersFile &ShippedJockeyTiers();

} // namespace kv::prediction
