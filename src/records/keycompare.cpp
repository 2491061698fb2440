#include "records/keycompare.h"

#include <algorithm>

#include "platform/text/cp932.h"

namespace kv::records {
namespace {

// Walks a text character by character, handing out bytes with single-byte letters folded.
class FoldedBytes {
public:
    explicit FoldedBytes(std::string_view s) : m_s(s) {}

    [[nodiscard]] bool atEnd() const { return m_i >= m_s.size(); }

    unsigned char next()
    {
        const auto c = static_cast<unsigned char>(m_s[m_i++]);
        if (m_inTrail) {
            m_inTrail = false;
            return c;
        }
        if (text::IsLeadByte(c)) {
            m_inTrail = true;
            return c;
        }
        return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - 'a' + 'A') : c;
    }

private:
    std::string_view m_s;
    std::size_t m_i = 0;
    bool m_inTrail = false;
};

} // namespace

int CompareKeyText(std::string_view a, std::string_view b)
{
    // Keys are mostly digits that agree for a while: where the bytes part decides, unless a
    // small letter there may fold (or be a trail byte that does not), which the walk settles.
    const std::size_t n = std::min(a.size(), b.size());
    std::size_t d = 0;
    while (d < n && a[d] == b[d])
        ++d;
    if (d == n)
        return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
    const auto ca = static_cast<unsigned char>(a[d]), cb = static_cast<unsigned char>(b[d]);
    if (!(ca >= 'a' && ca <= 'z') && !(cb >= 'a' && cb <= 'z'))
        return ca < cb ? -1 : 1;

    FoldedBytes x(a);
    FoldedBytes y(b);
    while (!x.atEnd() && !y.atEnd()) {
        const unsigned char cx = x.next();
        const unsigned char cy = y.next();
        if (cx != cy)
            return cx < cy ? -1 : 1;
    }
    if (x.atEnd() && y.atEnd())
        return 0;
    return x.atEnd() ? -1 : 1;
}

bool SameKeyText(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && CompareKeyText(a, b) == 0;
}

} // namespace kv::records
