#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The memo list: one row per memo of the horse memo files (MM<yyyy>.dat, by birth year) or the
// race memo files (RM<yyyymm>.dat), over a range of ages or years. File names are matched exactly,
// upper case included, and written the same way. Texts are CP932 bytes.
namespace kv::personal {

enum class MemoView { Horses = 0, Races = 1 };

inline constexpr int kMemoColumns = 4;
using MemoRow = std::array<std::string, kMemoColumns>;

struct MemoRange {
    int first = 0;
    int last = 0;
};

// The range of the view: ages 0-99 for horses, years 1986 to the current year for races. An edit
// that is empty or outside the range is reset: the first to the minimum, the second to the maximum.
[[nodiscard]] MemoRange ResetMemoRange(MemoView view, std::optional<int> first, std::optional<int> last,
                                       int currentYear);

// Headers and widths of the four columns for a grid of the given width.
[[nodiscard]] std::array<std::string, kMemoColumns> MemoHeaders(MemoView view);
[[nodiscard]] std::array<int, kMemoColumns> MemoWidths(MemoView view, int gridWidth);

// The drawn width of a text in pixels, as the grid's font draws it.
using TextWidth = std::function<int(std::string_view)>;

// The longest start of the text, in whole characters (a double-byte character as a whole), whose
// drawn width is at most maxWidth. The width is taken to grow with the text.
[[nodiscard]] std::string CutToDrawnWidth(std::string_view text, int maxWidth, const TextWidth &width);

// The rows of the view, sorted as the list shows them: races newest first; horses by update
// date, newest first, and by name within a date. Horse memo texts lose their stored line breaks
// and are cut to memoWidth. Column 0 of a race row holds the date and the hidden race key; of a
// horse row the name, the sex code, the horse id and the check mark.
// Each file is read as MemoFile reads it: a line without the memo layout is no row; unreadable,
// when given, gets how many such lines the files held.
[[nodiscard]] std::vector<MemoRow> LoadMemoRows(const std::filesystem::path &memoFolder, MemoView view,
                                                const MemoRange &range, int currentYear, int memoWidth,
                                                const TextWidth &width, std::size_t *unreadable = nullptr);

// "データがありません。", shown in cell (3, 1) of an empty list.
[[nodiscard]] const std::string &NoMemoText();

// What a row's double click opens: "UM" with the horse id, or for a race "RA" (a race before
// today) or "DE" (today or later) with the race key.
struct MemoLink {
    std::string kind;
    std::string key;
};
[[nodiscard]] MemoLink MemoDoubleClick(MemoView view, const MemoRow &row, std::string_view todayKey);

// Removes the row's memo from its file, which is deleted when no memo is left; a damaged file is
// kept beside the new one first (its path into keptCopy, see MemoFile::save). False when the
// memo is not in its file or the file could not be written (it is then whole).
[[nodiscard]] bool DeleteMemoOfRow(const std::filesystem::path &memoFolder, MemoView view, const MemoRow &row,
                                   std::filesystem::path *keptCopy = nullptr);

} // namespace kv::personal
