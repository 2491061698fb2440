#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/look/rgb.h"
#include "records/jv_um.h"
#include "records/recordreaders.h"
#include "records/resultstats.h"

// The texts of the horse record's header panels. Names are taken with full-width blanks made
// half-width and trailing blanks removed.
namespace kv::horses {

// The registration marks written before the horse name ("(父)(市)" for 8); "" for a code
// without marks.
[[nodiscard]] std::string HorseMarkText(int horseMarkCode);

// The panels written before the race history is built. `currentYear` gives the age.
struct HorseHeaderTexts {
    std::string name;      // marks and name in 40 bytes
    std::string nameHint;  // id ":" name, then "(" Latin name ")" when there is one
    std::string seirei;    // sex, age, coat
    std::optional<look::Rgb> seireiFrame; // blue colt, red filly, green gelding; none: keep
    std::string kyusha;    // affiliation and trainer in 30 bytes
    std::string update;    // record date, "更新", "(抹消)" or "(現役)"
    std::string seisan;    // area, breeder, birth date
    std::string umanushi;  // owner in 36 bytes
};
[[nodiscard]] HorseHeaderTexts HorseHeader(const records::JV_UM &horse, int currentYear);

// One summary line: label, the total in 3, "戦 ", then firsts, seconds, thirds in 2 and the
// unplaced in 3, joined by "-".
[[nodiscard]] std::string SummaryText(std::string_view label, const records::FinishCounts &counts);

// Summary lines all, turf, dirt, jump from the surfaces counted in `stats`.
[[nodiscard]] std::array<std::string, 4> SummaryTexts(const records::ResultStats &stats);

// Pedigree line k (0 sire, 1 dam, 2 dam's sire, 3 dam's dam): label and name, the name read from
// the breeding-horse record when the horse record has none.
[[nodiscard]] std::string AncestorText(const records::JV_UM &horse, int k, const records::RecordReaders &readers);

// The prize panel. With `asOfDate` empty ("全データ" or no runs) the record's own sums, else what
// the runs before that date earned.
struct PrizeInput {
    const records::JV_UM *horse = nullptr;
    const records::HistoryList *history = nullptr;
    std::string asOfDate;      // yyyymmdd of the chosen run date, "" for the record's sums
    bool debutWasJump = false;
    int currentYear = 0;
};
[[nodiscard]] std::string PrizeText(const PrizeInput &input);

// The body-weight range of the placed runs, "" when none was weighed.
[[nodiscard]] std::string BodyWeightText(const records::ResultStats &stats);

} // namespace kv::horses
