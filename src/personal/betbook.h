#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/system/filebytes.h"

// The betting book: one file per calendar year, "Blst" + yyyy + ".dat" in the user folder, one
// line per race. A line is the 16-character race key followed by 23-character bet entries:
//
//   1-7   stake in yen, right-aligned with blanks (a multiple of 100)
//   8     ticket kind "0" win .. "7" trifecta (BetKind)
//   9-12  combination (EncodeCombination)
//   13-19 payout in yen, right-aligned; blanks until the payout is filled in, "      0" for a loss
//   20-23 odds x 10 in four digits, "9999" from a pay of 100,000 yen per 100 on; blanks for none
//
// A race is found by date, racecourse and race number only (key characters 1-10 and 15-16), so a
// mistyped meeting number or day still reaches the race's one line. Texts are CP932 bytes.
// Lines shorter than a race key are never matched and never dropped: a save writes them back.
namespace kv::personal {

using StringList = std::vector<std::string>;

inline constexpr std::size_t kRaceKeyLength = 16;
inline constexpr std::size_t kBetEntryLength = 23;
inline constexpr long long kMaxStake = 9'999'900;
inline constexpr long long kMaxPayoutField = 9'999'999;
inline constexpr int kBetKindCount = 8;

enum BetKind : int {
    kWin = 0,
    kPlace = 1,
    kBracketQuinella = 2,
    kQuinella = 3,
    kWide = 4,
    kExacta = 5,
    kTrio = 6,
    kTrifecta = 7,
};

// "単勝", "複勝", "枠連", "馬連", "ワイド", "馬単", "３連複", "３連単"; "" for another number.
[[nodiscard]] const std::string &BetKindName(int kind);

// How many numbers a ticket of the kind names: 1, 2 or 3 (0 for no kind).
[[nodiscard]] int BetKindNumbers(int kind);

// UserFolder / "Blst<yyyy>.dat"; empty unless year is exactly four digits, so that no other text
// can name a book file.
[[nodiscard]] std::filesystem::path BetBookPath(const std::filesystem::path &userFolder, std::string_view year);

// The four-digit year of a race key, or "" when its characters 1-4 are not digits.
[[nodiscard]] std::string RaceKeyYear(std::string_view raceKey);

// Whether the numbers make a ticket of the kind: brackets 1-8 for the bracket quinella (first not
// above second), horses 1-18 otherwise; quinella and wide ascending; exacta two different; trio
// strictly ascending; trifecta all different. Numbers beyond the kind's count are not looked at.
[[nodiscard]] bool ValidCombination(int kind, int a, int b, int c);

// The four characters of a combination: one number "05" + two blanks, two numbers "0512", three
// numbers one character each (1-9, "A"-"I" for 10-18) + one blank. A number outside 1-18 of a
// three-number kind is a blank.
[[nodiscard]] std::string EncodeCombination(int kind, int a, int b, int c);

// The numbers of a stored combination (0 where absent or not readable).
[[nodiscard]] std::array<int, 3> DecodeCombination(int kind, std::string_view combination);

// One-character horse numbers of trio and trifecta: "1"-"9", "A"-"I"; 0 for any other.
[[nodiscard]] int HorseNumberFromChar(char c);

// The odds field of odds x 10: four zero-padded digits, "9999" above 9999, blanks for 0 or less.
[[nodiscard]] std::string OddsField(long long oddsTimesTen);

// The race card's win odds cell (five characters, "  3.5") as an odds field: its first three
// characters with blanks as zeros and the tenths digit; blanks when they are no number.
[[nodiscard]] std::string WinOddsField(std::string_view cell);
// The race card's place odds cell (the lower odds first, " 1.2- 1.5"): "0", its first two
// characters with blanks as zeros and the tenths digit of the lower odds; blanks when no number.
[[nodiscard]] std::string PlaceOddsField(std::string_view cell);

// A 23-character entry. payoutYen < 0 leaves the payout blank; odds is the 4-character field.
[[nodiscard]] std::string MakeBetEntry(long long stakeYen, int kind, std::string_view combination,
                                       long long payoutYen, std::string_view odds);

// The fields of one entry (bounds-safe: a short text gives short or empty fields).
struct BetEntryFields {
    std::string_view stake;       // 1-7
    int kind = -1;                // 8, -1 when not a digit 0-7
    std::string_view combination; // 9-12
    std::string_view payout;      // 13-19
    std::string_view odds;        // 20-23
    std::string_view identity;    // 8-12: kind and combination
};
[[nodiscard]] BetEntryFields SplitBetEntry(std::string_view entry);

// The stake or payout field as a number; nullopt when it is blank (or no number).
[[nodiscard]] std::optional<long long> FieldAmount(std::string_view field);

// The whole 23-character entries after the key; a shorter tail is not an entry.
[[nodiscard]] std::vector<std::string_view> BetEntries(std::string_view line);

// Whether a book line has its layout: a race key of 16 digits first (the entries after it are
// read as far as they are whole).
[[nodiscard]] bool IsBetBookLine(std::string_view line);

// Whether a line's race is the race of raceKey: characters 1-10 and 15-16 equal.
[[nodiscard]] bool SameBetRace(std::string_view line, std::string_view raceKey);

// The race's line, searched from the last line to the first; -1 when none.
[[nodiscard]] int FindRaceLine(const StringList &lines, std::string_view raceKey);

// Orders the lines as the book window lists them: case-insensitive key order, stable.
void SortBetBook(StringList &lines);

// What loading a book file found.
struct BetBookLoad {
    StringList lines;   // empty for a missing file
    bool ok = true;     // false when the file exists but could not be read
};
[[nodiscard]] BetBookLoad LoadBetBook(const std::filesystem::path &path);

// Writes the lines atomically (a failed save leaves the old file whole).
[[nodiscard]] kv::SaveResult SaveBetBook(const std::filesystem::path &path, const StringList &lines);

// Stores an entry typed into the book window: the race's line gets raceKey as its key; an entry
// of the same kind and combination keeps its place and its odds and takes the new stake, kind,
// combination and payout; any other entry is appended. A new race is appended as a line.
void StoreBetEntry(StringList &lines, std::string_view raceKey, std::string_view entry);

// Books a ticket from the race card: an entry of the same kind and combination is removed and
// its stake added to stakeYen (at most kMaxStake); the entry, with a blank payout and the given
// odds field, goes to the end of the race's line. Blank odds keep the removed entry's odds.
// Returns the stake booked.
long long BookBetTicket(StringList &lines, std::string_view raceKey, int kind, std::string_view combination,
                        long long stakeYen, std::string_view odds);

// Removes the first occurrence of the 23-character entry from the race's line; a line left with
// its key alone is removed. False when the race or the entry is not there.
bool DeleteBetEntry(StringList &lines, std::string_view raceKey, std::string_view entry);

// Removes the race's line. False when there is none.
bool DeleteBetRace(StringList &lines, std::string_view raceKey);

// One ticket the race card books.
struct CardTicket {
    int kind = 0;
    std::string combination; // EncodeCombination
    std::string odds;        // the odds field, four blanks for none
};

struct BookResult {
    bool ok = false;
    std::string error; // why the book could not be read or saved
};

// The race card's booking: every ticket into the race's line of the book of the race's year, as
// BookBetTicket does, then one save. Nothing is written when the file cannot be read or the key
// holds no year.
[[nodiscard]] BookResult BookCardTickets(const std::filesystem::path &userFolder, std::string_view raceKey,
                                         const std::vector<CardTicket> &tickets, long long stakeYen);

} // namespace kv::personal
