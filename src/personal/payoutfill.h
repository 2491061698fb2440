#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "personal/betbook.h"

namespace kv::records {
class RecordReaders;
}

// The payout fill-in of the betting book: every entry with a stake and a blank payout gets its
// payout and odds from the race's payout record (HR) of the database or, only when the database
// has none of the races, of the real-time folder. Races are matched by date, racecourse and race
// number, as the book identifies them. A ticket the record refunds (a scratched horse, a ticket
// kind not established) gets its stake back as the payout and no odds; a ticket the record does
// not list lost ("      0"). Payouts are computed in 64 bits; one that does not fit the
// 7-character field is stored as "9999999" and reported.
namespace kv::personal {

struct CappedEntry {
    std::string raceKey;
    std::string entry; // as stored after the fill-in
};

struct PayoutFill {
    int filled = 0;                   // entries that got a payout
    std::vector<CappedEntry> capped;  // entries whose payout was too large for the field
};

// Fills in the loaded lines (which the caller has sorted or not); races whose payout record is
// missing keep their blank payouts.
PayoutFill FillInPayoutLines(StringList &lines, const records::RecordReaders &readers);

struct PayoutFillResult {
    bool ok = true;           // false when the file could not be read or saved; it is then whole
    bool fileMissing = false; // nothing to do
    std::string error;
    PayoutFill fill;
};

// Loads the book file, sorts it, fills it in and saves it when an entry changed.
[[nodiscard]] PayoutFillResult FillInPayouts(const std::filesystem::path &bookPath,
                                             const records::RecordReaders &readers);

// The one message that names the capped entries ("" when there are none).
[[nodiscard]] std::string CappedPayoutMessage(const std::vector<CappedEntry> &capped);

} // namespace kv::personal
