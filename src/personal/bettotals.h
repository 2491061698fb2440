#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "personal/betbook.h"

// The betting book's tables: one row per race, per day or per month with stake, payout, points,
// return rate, balance and the running totals, the summary text, and the rows of one race's
// entries. Texts are CP932 bytes; the row texts are exactly what the grids show.
namespace kv::personal {

enum class BetTableKind { PerRace = 0, PerDay = 1, PerMonth = 2 };

inline constexpr int kBetTableColumns = 10;

// One row of the table: its ten cell texts, kept one after another in one text (a book of many
// years makes a hundred thousand rows).
class BetTableRow {
public:
    BetTableRow() = default;
    explicit BetTableRow(const std::array<std::string, kBetTableColumns> &cells);

    [[nodiscard]] std::string_view operator[](std::size_t column) const
    {
        return std::string_view(m_text).substr(m_starts[column], m_starts[column + 1] - m_starts[column]);
    }
    [[nodiscard]] std::array<std::string, kBetTableColumns> cells() const;
    friend bool operator==(const BetTableRow &a, const BetTableRow &b) { return a.cells() == b.cells(); }

    // Building: append the text of the next column, then close it; columns go in order.
    [[nodiscard]] std::string &text() { return m_text; }
    void close() { m_starts[++m_closed] = static_cast<std::uint32_t>(m_text.size()); }

private:
    std::string m_text;
    std::array<std::uint32_t, kBetTableColumns + 1> m_starts{};
    std::size_t m_closed = 0;
};

struct BetTableFilter {
    BetTableKind kind = BetTableKind::PerRace;
    int racecourse = 0;   // 0 all, 1-10 the racecourse code (per-race table only)
    int ticketType = 0;   // 0 all, 1-8 the ticket kind + 1
};

struct BetTable {
    std::vector<BetTableRow> rows; // newest first; each carries the running totals up to it
    std::string summary;           // "記録がありません" when there is no row
    std::size_t unreadable = 0;    // lines without the book line's layout, left out (IsBetBookLine)
};

// Headers and pixel widths of the ten columns; column 1 reads "場Ｒ" per race, "Ｒ数" otherwise.
[[nodiscard]] const std::array<std::string, kBetTableColumns> &BetTableHeaders(BetTableKind kind);
[[nodiscard]] const std::array<int, kBetTableColumns> &BetTableWidths();

// The table over the book lines of each file, in the order given (ascending years). Each file's
// lines are sorted as the window sorts them; lines without the book line's layout are passed
// over and counted.
[[nodiscard]] BetTable BuildBetTable(std::vector<StringList> files, const BetTableFilter &filter);

// The same over book files on the disk (a missing or unreadable file counts as empty).
[[nodiscard]] BetTable BuildBetTableFromFiles(const std::vector<std::filesystem::path> &files,
                                              const BetTableFilter &filter);

// Return rate: payout / stake x 100 with one decimal right-aligned in 6 and "%"; "     0%" when
// either is 0; a longer number is cut to its first six characters.
[[nodiscard]] std::string BetRateText(long long payout, long long stake);

// a / b x 100 as "0.00" right-aligned in 6, "999.99" from 1000 on, "     0" when either is 0;
// in 64 bits, so that totals of many years cannot overflow.
[[nodiscard]] std::string BetPercentText(long long a, long long b);

// The background a totals row gets from its balance column.
enum class BetTone { None, Plus, Even, Minus };
[[nodiscard]] BetTone BetRowTone(std::string_view balanceCell);

// The entries grid of one race line: "種別", "買い目", "購入額", "払戻額", "回収率", "ｵｯｽﾞ", "的中時払戻".
inline constexpr int kBetEntryColumns = 7;
using BetEntryRow = std::array<std::string, kBetEntryColumns>;
[[nodiscard]] const std::array<std::string, kBetEntryColumns> &BetEntryHeaders();
[[nodiscard]] const std::array<int, kBetEntryColumns> &BetEntryWidths();

// One row per whole entry of the line. The stake cell is the 7-character stake (or "      ?"),
// a blank and the hidden 23-character entry; the payout cell is the field or "      ?".
[[nodiscard]] std::vector<BetEntryRow> BetEntryRows(std::string_view line);

// The hidden entry of a stake cell ("" when there is none).
[[nodiscard]] std::string EntryOfStakeCell(std::string_view stakeCell);

// The 16-character race key hidden in a per-race row's first cell (characters 11-26).
[[nodiscard]] std::string RaceKeyOfRowCell(std::string_view dateCell);

} // namespace kv::personal
