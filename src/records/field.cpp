/*
 * Cuts fields out of a fixed-width line by 1-based byte position and reads them as integers;
 * FieldInt chains FieldView and TextToIntDef, so a missing or malformed field gives the caller's
 * default.
 */
#include "records/field.h"

#include <limits>

namespace kv::records {

std::string_view FieldView(std::string_view line, std::size_t pos, std::size_t len)
{
    // At 0, pos - 1 would wrap; past the end, substr could throw.
    if (pos == 0 || pos > line.size())
        return {};
    return line.substr(pos - 1, len);
}

std::string Field(std::string_view line, std::size_t pos, std::size_t len)
{
    return std::string(FieldView(line, pos, len));
}

int TextToIntDef(std::string_view text, int def)
{
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i == text.size())
        return def;
    long long value = 0;
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (c < '0' || c > '9')
            return def;
        value = value * 10 + (c - '0');
        // Stops before value can overflow, yet lets 2147483648 pass so that "-2147483648" is
        // readable; the final range check rejects the positive one.
        if (value > static_cast<long long>(std::numeric_limits<int>::max()) + 1)
            return def;
    }
    if (negative)
        value = -value;
    if (value > std::numeric_limits<int>::max() || value < std::numeric_limits<int>::min())
        return def;
    return static_cast<int>(value);
}

int FieldInt(std::string_view line, std::size_t pos, std::size_t len, int def)
{
    return TextToIntDef(FieldView(line, pos, len), def);
}

} // namespace kv::records
