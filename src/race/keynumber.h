#pragma once

#include <cstddef>
#include <string_view>

#include "records/field.h"

namespace kv::race {

// A number field (1-based position, byte length) of a key or a time-file line, read as FieldInt
// reads it: an all-digit field, the usual case, in place; anything else through FieldInt.
[[nodiscard]] inline int KeyNumber(std::string_view text, std::size_t pos, std::size_t len, int def = 0)
{
    if (pos == 0 || pos > text.size() || len == 0 || len > 9)
        return records::FieldInt(text, pos, len, def);
    int value = 0;
    for (char c : text.substr(pos - 1, len)) {
        if (c < '0' || c > '9')
            return records::FieldInt(text, pos, len, def);
        value = value * 10 + (c - '0');
    }
    return value;
}

} // namespace kv::race
