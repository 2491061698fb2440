#pragma once

#include <optional>
#include <string>

#include "horses/recordtexts.h"
#include "platform/look/rgb.h"

namespace kv::records {
class JV_SK;
class RecordReaders;
} // namespace kv::records

namespace kv::horses {

// What the progeny window shows of one foal (texts in Shift-JIS). A foal has no name of its own
// yet: it goes by its dam and its birth year.
struct ProgenyCard {
    std::string sexAgeCoat;   // sex, the age right-aligned in 3, coat colour
    std::string producer;     // origin, production area, "・" breeder, "(" birth date "生)"
    std::string sireLabel;    // "父 " + name, or "父 (" + breeding number + ")"
    std::string damLabel;
    std::string damName;      // her breeding number when she has no record
    std::string caption;      // "産駒：" + dam's name + " " + birth year
    std::string name;         // the name panel: dam's name (34 bytes at most) + " " + birth year
    std::string hint;         // foal id + ":" + dam's name + " " + birth year
};

// The card of a foal parsed in full; `currentYear` of the local clock gives the age. Missing
// parent or breeder records leave their breeding numbers or nothing in place of the names.
[[nodiscard]] ProgenyCard MakeProgenyCard(const records::JV_SK &foal, const records::RecordReaders &readers,
                                          int currentYear);


} // namespace kv::horses
