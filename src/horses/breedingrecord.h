#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "horses/finderfilter.h"
#include "platform/look/rgb.h"
#include "records/jv_hn.h"

namespace kv::records {
class RecordReaders;
}

// What the breeding-horse window shows of one HN line, sire or dam.
namespace kv::horses {

struct BreedingRecordView {
    bool valid = false;
    records::JV_HN horse;
    std::string caption;       // "種牡馬：" or "繁殖牝馬：" + the name
    std::string name;
    std::string nameHint;      // number ":" name "(" Latin name ")"
    std::string profileText;   // sex, age ("%3d", "  ?" unknown) and coat colour
    std::optional<look::Rgb> profileFrame;  // by sex: blue, red, green; none for another code
    std::string originText;    // birth year, place of origin, import year
    std::string sireLabel;     // "父 " + name, or "父 (" + number + ")" without a line
    std::string damLabel;
};

[[nodiscard]] bool IsDam(const records::JV_HN &horse);

// The view of an HN line; the parents' names are read through `readers`.
[[nodiscard]] BreedingRecordView ReadBreedingRecord(std::string_view line, const records::RecordReaders &readers,
                                                    int currentYear);

// The racehorse record of a breeding horse: its id, or "" when it has none.
[[nodiscard]] std::string RacehorseIdOf(const records::JV_HN &horse);

// The pedigree window's key: "HN2" + number for a dam, else "HN1" + number.
[[nodiscard]] std::string PedigreeKey(const records::JV_HN &horse);

// The HN link key of a parent: "1" + the sire's number, or "2" + the dam's.
[[nodiscard]] std::string ParentKey(const records::JV_HN &horse, bool sire);

// The horse list's search for the offspring: the oldest age no older than the horse's first
// crop (its birth year + 2) when the birth year is known.
[[nodiscard]] std::vector<std::string> BreedingListSearch(const records::JV_HN &horse, const FinderFilter &filter,
                                                          int currentYear);

} // namespace kv::horses
