#pragma once

#include <string>
#include <string_view>
#include <vector>

// The saved keyword lists of the horse search (Kensaku.dat): nine lines, line i for the name
// target i + 3. A line is a run of slots of exactly the target's width, each keyword padded with
// half-width blanks (a longer one cut); it holds (length + 1) / width slots. Texts are CP932.
namespace kv::calendar {

// The settings panel's target box: the nine name targets in line order.
[[nodiscard]] const std::vector<std::string> &KeywordTargetItems();
// The slot width of line `item` (0-8); 0 for any other item.
[[nodiscard]] int KeywordListWidth(int item);

// The list box's entries of a line: every slot trimmed at the right, in slot order.
[[nodiscard]] std::vector<std::string> KeywordEntries(std::string_view line, int width);

// The entry box's text written into slot k (k = the slot count appends one): the slot is
// replaced by the text padded or cut to the width. Nothing changes (false) when the text
// trimmed at the right equals the selected entry, when it is blank, or when it is "新規".
[[nodiscard]] bool WriteKeywordSlot(std::string &line, int width, int k, std::string_view typed,
                                    std::string_view selectedEntry);

// Removes slot k from the line; a slot beyond the line changes nothing.
void DeleteKeywordSlot(std::string &line, int width, int k);

// "新規": the list entry of a keyword being added.
[[nodiscard]] const std::string &NewKeywordEntry();

} // namespace kv::calendar
