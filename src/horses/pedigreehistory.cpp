/*
 * Keys and texts lie in two parallel vectors that change together, so one index serves both.
 */
#include "horses/pedigreehistory.h"

#include <algorithm>

namespace kv::horses {

bool PedigreeHistory::add(std::string key, std::string text)
{
    if (std::find(m_keys.begin(), m_keys.end(), key) != m_keys.end())
        return false;
    m_keys.insert(m_keys.begin(), std::move(key));
    m_texts.insert(m_texts.begin(), std::move(text));
    if (m_keys.size() > kMaxEntries) {
        m_keys.resize(kMaxEntries);
        m_texts.resize(kMaxEntries);
    }
    return true;
}

std::optional<std::string> PedigreeHistory::keyOfItem(int index) const
{
    // Item 1 is m_keys[0] and item 20 is m_keys[19]; item 0 has to be refused before the
    // subtraction.
    if (index <= 0 || static_cast<std::size_t>(index) > m_keys.size())
        return std::nullopt;
    return m_keys[static_cast<std::size_t>(index - 1)];
}

} // namespace kv::horses
