#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/look/rgb.h"

namespace kv::horses {

struct Pedigree;

// Whose pedigree the window shows: a racehorse (UM), a breeding horse (HN) or a foal (SK).
enum class PedigreeSubjectKind { Racehorse, BreedingHorse, Foal };

// A link kind and key for the link dispatcher.
struct PedigreeLink {
    std::string kind;
    std::string key;
    friend bool operator==(const PedigreeLink &, const PedigreeLink &) = default;
};

// The subject's fields the window uses; texts are Shift-JIS.
struct PedigreeSubject {
    PedigreeSubjectKind kind = PedigreeSubjectKind::Foal;
    std::string identifier;   // horse id, breeding number or foal id
    std::string name;         // full-width blanks made half-width, trimmed; a foal's is its id
    std::string latinName;    // the same; a foal has none
    int birthYear = 0;        // 0: not recorded
    int sexCode = 0;
    int coatColourCode = 0;
    std::string sireNumber;
    std::string damNumber;
    std::string racehorseId;  // a breeding horse's: the id it raced under, if any
};

// The subject of a record line as the dispatcher hands it over: its first two characters name the
// kind ("UM", "HN", anything else a foal's SK line). A line of the wrong length gives a subject
// with empty texts, as its record would.
[[nodiscard]] PedigreeSubject ReadPedigreeSubject(std::string_view line);

// The subject's key in the display history, also the key of its "BL" link: "UM" + horse id,
// "HN2" + number for a dam, "HN1" + number for any other breeding horse, "SK" + foal id.
[[nodiscard]] std::string PedigreeHistoryKey(const PedigreeSubject &subject);

// The subject's own screen (a click on its name): "UM" horse id, "SK" foal id, or "HN" with "2"
// (a dam) or "1" and the breeding number.
[[nodiscard]] PedigreeLink PedigreeNameLink(const PedigreeSubject &subject);

// The racehorse record of the subject ("競走馬"): a racehorse's own, a breeding horse's when it
// raced (the first four characters of its id read as a number above 0); none for a foal.
[[nodiscard]] std::optional<PedigreeLink> PedigreeRacehorseLink(const PedigreeSubject &subject);

// The texts above the pedigree.
struct PedigreeHeader {
    std::string caption;   // "血統：" + name (a foal: its dam's name and birth year when she was found)
    std::string name;      // the name panel
    std::string hint;      // identifier ":" name, then "(" Latin name ")" when there is one
    std::string seirei;    // sex, age "%3d" ("  ?" without a birth year), coat colour
    // The sex's colour for the frame of the sex-and-age panel: blue colt, red filly, green
    // gelding; none for another code (the frame keeps its colour).
    std::optional<look::Rgb> seireiFrame;
};
[[nodiscard]] PedigreeHeader PedigreeHeaderOf(const PedigreeSubject &subject, const Pedigree &pedigree,
                                              int currentYear);

} // namespace kv::horses
