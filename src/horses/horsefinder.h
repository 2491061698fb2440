#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "horses/finderfilter.h"

namespace kv::records {
class RecordCache;
class RecordReaders;
} // namespace kv::records

// The finder of the owner and breeder window and of the breeding-horse window: the racehorses of
// an owner, bred by a breeder or out of a sire or a dam, over the birth years of the filter's
// ages, and for the last three the registered foals that have no racehorse record yet.
namespace kv::horses {

enum class FinderSubject {
    Owner,    // owner code, 6 characters
    Breeder,  // breeder code, 8 characters
    Sire,     // breeding number, 10 digits
    Dam,
};

struct FinderRequest {
    FinderSubject subject = FinderSubject::Owner;
    std::string key;
    std::string subjectName;  // a dam's own name, for a foal whose sire's line is damaged
    int birthYear = 0;        // a breeding horse's; 0 not recorded (no limit from it)
    FinderFilter filter;
    int currentYear = 0;
};

// One row: name, age and sex, horse or foal id, "消" (deregistered), "　" or "駒" (a foal).
using FinderRow = std::array<std::string, 4>;
inline constexpr int kFinderColumns = 4;

struct FinderResult {
    std::vector<FinderRow> rows;  // in name order, equal names by age
    std::string nameHeader;       // "馬名 (" + rows + "頭)"
};

// The steps of a search, for the progress bar: `start` once with the number of racehorse years
// (the bar's maximum), `step` before each year with the caption to show; `progenyWanted` is
// asked before each foal year (产駒 may be unchecked meanwhile). Any may be empty.
struct FinderProgress {
    std::function<void(int years)> start;
    std::function<void(const std::string &caption)> step;
    std::function<bool()> progenyWanted;
};

// Missing and empty files are skipped. The racehorse years stop at 1976, whose index holds every
// horse born before; foal years do not.
[[nodiscard]] FinderResult RunFinder(const FinderRequest &request, const records::RecordReaders &readers,
                                     records::RecordCache &cache, const FinderProgress &progress = {});

// The text of the age column: the age right-aligned in two characters, or " ?", then the sex.
[[nodiscard]] std::string AgeSexText(int age, bool known, int sexCode);

// The link of a row: "SK" for a foal row, else "UM", and the id of column 2.
struct FinderLink {
    std::string kind;
    std::string key;
};
[[nodiscard]] FinderLink FinderRowLink(const FinderRow &row);

} // namespace kv::horses
