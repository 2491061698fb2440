#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "personal/betbook.h"

// The rows the favourites window shows, made from the lines of List.dat, and what a double click
// on a row opens. Texts are CP932 bytes.
namespace kv::personal {

inline constexpr int kFavouriteColumns = 10;
using FavouriteRow = std::array<std::string, kFavouriteColumns>;

// "馬名", "齢性", "調教師名", "父馬名", "母馬名", "戦", "勝", "収賞", "本賞", "更新内容" and their widths.
[[nodiscard]] const std::array<std::string, kFavouriteColumns> &FavouriteHeaders();
[[nodiscard]] const std::array<int, kFavouriteColumns> &FavouriteWidths();

// One row per line after the index, in file order. Column 0 is the name followed by the id (at
// 19-28); column 9 is the update content, then 17 hidden characters (status and race key for an
// entry or a result) and the age mark: "0" for an update 0-2 days before today, "1" for 3-7 days,
// "2" for older ones. todayKey is yyyymmdd. A line without the summary layout (see
// IsFavouriteLine) is no row; unreadable, when given, gets how many there were.
[[nodiscard]] std::vector<FavouriteRow> FavouriteRows(const StringList &lines, std::string_view todayKey,
                                                      std::size_t *unreadable = nullptr);

// Whether a line of List.dat has the summary line's layout: the 142 columns before the status at
// least, starting with a 10-digit id.
[[nodiscard]] bool IsFavouriteLine(std::string_view line);
// Whether a line of List.dat starts with a 10-digit id, from which the refresh can rebuild it.
[[nodiscard]] bool HasFavouriteId(std::string_view line);

// The caption "お気に入り馬（n頭）".
[[nodiscard]] std::string FavouritesCaption(std::size_t horses);

// The shown part of the update cell (without its 18 hidden characters) and its age mark.
[[nodiscard]] std::string FavouriteUpdateText(std::string_view cell);
[[nodiscard]] char FavouriteAgeMark(std::string_view cell);

// The horse id of a row (column 0, characters 19-28).
[[nodiscard]] std::string FavouriteRowId(const FavouriteRow &row);

// What a double click on a row opens.
struct FavouriteLink {
    std::string kind;     // "SK", "DE", "RA" or "UM"
    std::string key;      // foal or horse id, or race key
    bool markHorse = false; // "RA": the result marks the horse (the hand-over fields)
};
[[nodiscard]] FavouriteLink FavouriteDoubleClick(const FavouriteRow &row, int column);

// Text colour of the name and age columns: blue for a colt, red for a filly, else dark green.
enum class SexTone { Colt, Filly, Other };
[[nodiscard]] SexTone FavouriteSexTone(const FavouriteRow &row);

// The place in the update column that colours its background: 1-3, else 0.
[[nodiscard]] int FavouritePlaceTone(std::string_view updateCell);

} // namespace kv::personal
