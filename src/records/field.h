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
    const std::size_t n = text.size();
    if (n <= 9) {
        std::size_t i = 0;
        while (i < n && text[i] == ' ')
            ++i;
        int value = 0;
        for (; i < n; ++i) {
            const unsigned digit = static_cast<unsigned char>(text[i]) - unsigned{'0'};
            if (digit > 9)
                break;
            value = value * 10 + static_cast<int>(digit);
        }
        if (i == n)
            return value;
    }
    return TextToIntDef(text);
}

} // namespace kv::records
