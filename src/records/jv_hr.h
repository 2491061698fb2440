#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace kv::records {

// The ticket kinds of a payout record, in the record's order.
enum class TicketKind : std::uint8_t {
    Win,
    Place,
    BracketQuinella,
    Quinella,
    Wide,
    Exacta,
    Trio,
    Trifecta,
};

// One payout: horse numbers (brackets for the bracket quinella) in the record's order, a kind
// with fewer than three using the first slots; yen per 100-yen ticket, 0 for an empty entry.
struct PayoutEntry {
    std::array<std::uint8_t, 3> combination{};
    std::int32_t amount = 0;
    std::int16_t popularity = 0;
};

// The payouts of a race: an HR line (733 characters; JV-Data position p at p + 16).
class JV_HR {
public:
    JV_HR() = default;
    // Parses the line. A line of another length gives Valid false and nothing else; with `full`
    // clear only the key fields, the data division and the creation date are filled.
    JV_HR(std::string_view line, bool full);

    // The entries of one ticket kind: win 3, place 5, bracket quinella 3, quinella 3, wide 7,
    // exacta 6, trio 3, trifecta 6.
    [[nodiscard]] std::span<const PayoutEntry> payouts(TicketKind kind) const;

    bool Valid = false;
    bool Full = false;

    std::string key; // race key
    std::string dataDivision;
    std::string courseCode;
    std::uint32_t createdDate = 0;
    std::uint16_t year = 0;
    std::uint8_t month = 0;
    std::uint8_t day = 0;
    std::uint8_t meetingNumber = 0;
    std::uint8_t meetingDay = 0;
    std::uint8_t raceNumber = 0;
    std::uint8_t registeredCount = 0;
    std::uint8_t starterCount = 0;
    std::uint8_t runnerCount = 0;
    // One character per ticket kind: win, place, bracket quinella, quinella, wide, reserve,
    // exacta, trio, trifecta.
    std::string notEstablishedFlags;
    std::string specialPayoutFlags;
    std::string refundFlags;
    std::string refundedHorses;       // horse numbers 1-28
    std::string refundedBrackets;     // brackets 1-8
    std::string refundedSameBrackets; // 1-1 to 8-8
    std::array<PayoutEntry, 36> payout;
};

} // namespace kv::records
