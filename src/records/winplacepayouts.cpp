/*
 * Reads the horse number and amount of eight payout entries from one fixed-width line, using the
 * field layout kept for the whole record. The first three entries are served as wins and the other
 * five as places.
 */
#include "records/winplacepayouts.h"

#include "records/linefield.h"
#include "records/recordfields.h"

namespace kv::records {

WinPlacePayouts::WinPlacePayouts(std::string_view line)
{
    struct Entry {
        LineField horse, amount;
    };
    // Looked up by name once, on the first construction, then shared by every later one.
    static const std::array<Entry, kEntries> fields = [] {
        std::array<Entry, kEntries> out;
        for (std::size_t i = 0; i < kEntries; ++i)
            out[i] = {LayoutField(HrLayout(), "payout.combination[0]", i), LayoutField(HrLayout(), "payout.amount", i)};
        return out;
    }();
    if (line.size() != HrLayout().length())
        return;
    for (std::size_t i = 0; i < kEntries; ++i) {
        m_entries[i].combination[0] = static_cast<std::uint8_t>(fields[i].horse.number(line));
        m_entries[i].amount = static_cast<std::int32_t>(fields[i].amount.number(line));
    }
    m_valid = true;
}

} // namespace kv::records
