#include "platform/look/gridsort.h"

#include <algorithm>
#include <numeric>

#include "platform/text/cp932.h"

namespace kv::look {

int CompareGridText(std::string_view a, std::string_view b)
{
    std::size_t n = std::min(a.size(), b.size());
    bool trail = false;
    for (std::size_t i = 0; i < n; ++i) {
        auto ca = static_cast<unsigned char>(a[i]);
        auto cb = static_cast<unsigned char>(b[i]);
        // Trail bytes of double-byte characters overlap ASCII (ア is 0x83 0x41): fold only
        // single-byte characters. Both texts are equal up to here, so they share the boundaries.
        if (!trail) {
            if (ca >= 'a' && ca <= 'z')
                ca = static_cast<unsigned char>(ca - 'a' + 'A');
            if (cb >= 'a' && cb <= 'z')
                cb = static_cast<unsigned char>(cb - 'a' + 'A');
        }
        if (ca != cb)
            return ca < cb ? -1 : 1;
        trail = !trail && text::IsLeadByte(static_cast<unsigned char>(a[i]));
    }
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}

std::vector<std::size_t> SortGridByColumn(const std::vector<std::string> &texts, bool ascending)
{
    std::vector<std::size_t> order(texts.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t x, std::size_t y) {
        int c = CompareGridText(texts[x], texts[y]);
        return ascending ? c < 0 : c > 0;
    });
    return order;
}

} // namespace kv::look
