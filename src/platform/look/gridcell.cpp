/*
 * Picks the bytes of a cell's text to show, the whole, a head or a tail, from one integer.
 */
#include "platform/look/gridcell.h"

#include "platform/text/cp932.h"

namespace kv::look {

std::string CellDisplayText(std::string_view text, int textLength)
{
    if (textLength < 0)
        return std::string(text);
    if (textLength <= 10000)
        return text::CutToWidth(text, static_cast<std::size_t>(textLength));
    // 10003 skips 3 bytes, or 4 when the fourth is a trail byte.
    auto skip = static_cast<std::size_t>(textLength - 10000);
    if (skip >= text.size())
        return {};
    if (text::IsTrailByteAt(text, skip))
        ++skip;
    return std::string(text.substr(skip));
}

} // namespace kv::look
