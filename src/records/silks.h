#pragma once

#include <string>
#include <string_view>

// Racing silks: the description text of an owner's colours ("赤，白袖" and the like, Shift-JIS)
// read into a SilksCode.
namespace kv::records {

// SilksCode: 12 ASCII digits, six two-digit indices: body colour, body-pattern colour, body
// pattern (00-43), sleeve colour, sleeve-pattern colour, sleeve pattern (00-17). 00 is white as a
// colour and no pattern as a pattern. A body of three colours adds "三色" and three colour
// indices (22 bytes in all). Empty when no body colour could be found.
[[nodiscard]] std::string ParseSilks(std::string_view text);

// The two digits of the colour name that begins `text`, which loses that name; "00" and `text`
// unchanged when no name matches. Names are tried in table order, longer ones before the
// shorter ones they begin with.
[[nodiscard]] std::string SilksColourIndex(std::string &text);

// The same over the body-pattern table (`body`) or the smaller sleeve-pattern table.
[[nodiscard]] std::string SilksPatternIndex(std::string &text, bool body);

} // namespace kv::records
