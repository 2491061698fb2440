/*
 * Cuts single fields out of a fixed-layout line.
 */
#include "replay/replaylayout.h"

namespace kv::replay {

std::string_view FieldOf(std::string_view line, FieldSpan field)
{
    // substr throws for an offset past the line's end, so short lines stop here.
    if (field.offset >= line.size())
        return {};
    return line.substr(field.offset, field.width);
}

} // namespace kv::replay
