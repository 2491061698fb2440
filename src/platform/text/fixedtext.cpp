/*
 * Cuts fixed-width byte fields out of a record line and turns them into numbers or display text.
 * Field and FieldInt both cut through FieldView, so a field beyond the end of a short line arrives
 * shorter or empty, and TextToIntDef answers an empty one with the default. Code texts stand here
 * as UTF-8 literals and leave as CP932 through sj. WeatherText alone keeps state, a table built on
 * its first call.
 */
#include "platform/text/fixedtext.h"

#include <array>
#include <iterator>
#include <limits>

#include "platform/text/cp932.h"

namespace kv::text {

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
        // Stopping here keeps value far inside long long however many digits follow. The + 1 lets
        // 2147483648 through so that "-2147483648" still parses; the range test after the sign
        // refuses it without the minus.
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

std::string DigitToFullWidth(int n)
{
    if (n >= 0 && n <= 9) {
        std::string s = "\x82\x4F";
        // The ten digits have consecutive trail bytes: 7 gives 0x4F + 7 = 0x56, so the result is
        // 82 56.
        s[1] = static_cast<char>(0x4F + n);
        return s;
    }
    return std::to_string(n);
}

std::string TrimmedAscii(std::string_view text)
{
    std::size_t a = 0, b = text.size();
    while (a < b && static_cast<unsigned char>(text[a]) <= ' ')
        ++a;
    while (b > a && static_cast<unsigned char>(text[b - 1]) <= ' ')
        --b;
    return std::string(text.substr(a, b - a));
}

std::string FullWidthSpacesToHalf(std::string_view text)
{
    // In place, pair by pair from the start (a name field is read in steps of two bytes).
    std::string out(text);
    // In double-byte text, steps of two keep a trail byte 0x81 followed by "@" (0x40) from passing
    // for a full-width space. A single half-width byte shifts every pair after it.
    for (std::size_t i = 0; i + 1 < out.size(); i += 2)
        if (out[i] == '\x81' && out[i + 1] == '\x40')
            out[i] = out[i + 1] = ' ';
    std::size_t lead = 0;
    while (lead < out.size() && static_cast<unsigned char>(out[lead]) <= ' ')
        ++lead;
    out.erase(0, lead);
    return out;
}

std::string SwapSpacesAndZeros(bool toZeros, std::string_view text)
{
    std::string out(text);
    const char from = toZeros ? ' ' : '0';
    const char to = toZeros ? '0' : ' ';
    for (char &c : out) {
        if (c != from)
            break;
        c = to;
    }
    return out;
}

std::string WeatherText(int code)
{
    static const char *const utf8[] = {"？", "晴", "曇", "雨", "小雨", "雪", "小雪"};
    static const auto table = [] {
        std::array<std::string, std::size(utf8)> t;
        for (std::size_t i = 0; i < t.size(); ++i)
            t[i] = sj(utf8[i]);
        return t;
    }();
    if (code < 1 || static_cast<std::size_t>(code) >= table.size())
        return table[0];
    return table[static_cast<std::size_t>(code)];
}

std::string InnerOuterText(int trackCode)
{
    switch (trackCode) {
    case 10: case 29: return sj("直");
    case 11: case 14: case 15: case 17: case 20: case 21: return sj("内");
    case 12: case 13: case 16: case 18: case 19: case 22: return sj("外");
    default: return "";
    }
}

} // namespace kv::text
