#pragma once

#include <optional>
#include <string>

#include "platform/look/rgb.h"

namespace kv::records {
class RecordReaders;
}

// What the record screens share of their texts and colours.
namespace kv::horses {

// The frame of the sex, age and coat panel: blue for a colt or sire (1), red for a filly or dam
// (2), green for a gelding (3); nothing for another code (the frame stays as it was).
[[nodiscard]] std::optional<look::Rgb> SexFrameColour(int sexCode);

// The shown name of a sire (`sire`) or dam from its breeding-horse record; "" when it has none
// or the line does not parse.
[[nodiscard]] std::string ParentName(const records::RecordReaders &readers, bool sire, const std::string &number);

// "父 " or "母 " + the first 22 bytes of the name; without a name "父 (" + number + ")".
[[nodiscard]] std::string ParentLabel(bool sire, const std::string &name, const std::string &number);

} // namespace kv::horses
