#pragma once

#include <string_view>

#include "platform/text/fixedtext.h"

// Reading fixed-width fields out of a local line (the helpers live with the text layer, which Qel
// shares).
namespace kv::records {

using text::Field;
using text::FieldInt;
using text::FieldView;
using text::TextToIntDef;

// TextToIntDef(text) with its default 0, read in a plain loop when the field holds leading
// blanks and digits only (nine characters at most, so the value cannot overflow): the common case
// of a fixed-width number in a record line. Anything else (a sign, a stray byte) goes the general
// way.
[[nodiscard]] inline int FieldNumber(std::string_view text)
{
    if (text.size() > 9)
        return TextToIntDef(text);
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    int value = 0;
    for (; i < text.size(); ++i) {
        const int digit = text[i] - '0';
        if (digit < 0 || digit > 9)
            return TextToIntDef(text);
        value = value * 10 + digit;
    }
    return value;
}

} // namespace kv::records
