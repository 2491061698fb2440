#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#include "records/jv_hr.h"

namespace kv::records {

// The three win and five place entries of a local payout (HR) line, read straight from the line
// as JV_HR reads them, for a reader that wants no other ticket kind and no parse of the record.
// A line not of the kind's length reads as no payouts.
class WinPlacePayouts {
public:
    explicit WinPlacePayouts(std::string_view line);

    [[nodiscard]] bool valid() const { return m_valid; }
    [[nodiscard]] std::span<const PayoutEntry> wins() const { return std::span(m_entries).first(kWins); }
    [[nodiscard]] std::span<const PayoutEntry> places() const { return std::span(m_entries).subspan(kWins); }

private:
    static constexpr std::size_t kWins = 3;
    static constexpr std::size_t kEntries = kWins + 5;
    std::array<PayoutEntry, kEntries> m_entries{};
    bool m_valid = false;
};

} // namespace kv::records
