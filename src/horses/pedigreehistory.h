#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kv::horses {

// The subjects the pedigree window has shown, newest first, at most 20: each with its "BL" key and
// the text of its entry in the history list, which shows the caption "表示履歴" above them.
class PedigreeHistory {
public:
    static constexpr std::size_t kMaxEntries = 20;

    // Adds the subject in front unless its key is there already (then nothing moves); the oldest
    // entry goes when there are more than 20. True when an entry was added.
    bool add(std::string key, std::string text);

    [[nodiscard]] const std::vector<std::string> &keys() const { return m_keys; }
    [[nodiscard]] const std::vector<std::string> &texts() const { return m_texts; }

    // The key behind item `index` of the list (item 0 being the caption); none for the caption or
    // an index past the entries.
    [[nodiscard]] std::optional<std::string> keyOfItem(int index) const;

private:
    std::vector<std::string> m_keys;
    std::vector<std::string> m_texts;
};

} // namespace kv::horses
