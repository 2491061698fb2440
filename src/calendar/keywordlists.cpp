/*
 * Edits a keyword line held as one string of fixed-width slots, where slot k starts at byte k *
 * width. KeywordListWidth supplies the width that the other functions cut by, so a line must be
 * read and written with the same one.
 */
#include "calendar/keywordlists.h"

#include <algorithm>

#include "calendar/weeksearch.h"
#include "platform/text/cp932.h"
#include "records/field.h"
#include "records/textutil.h"

namespace kv::calendar {

const std::vector<std::string> &KeywordTargetItems()
{
    static const std::vector<std::string> items(SearchTargetItems().begin() + kFirstNameTarget,
                                                SearchTargetItems().begin() + kLastNameTarget + 1);
    return items;
}

int KeywordListWidth(int item)
{
    return item >= 0 && item <= kLastNameTarget - kFirstNameTarget ? KeywordSlotWidth(item + kFirstNameTarget) : 0;
}

std::vector<std::string> KeywordEntries(std::string_view line, int width)
{
    std::vector<std::string> entries;
    if (width <= 0)
        return entries;
    const std::size_t n = static_cast<std::size_t>(width);
    // The added 1 still counts a last slot that lacks one trailing blank: at width 20, a line of
    // 39 bytes gives two entries.
    for (std::size_t i = 0; i < (line.size() + 1) / n; ++i)
        entries.push_back(records::TrimRight(records::FieldView(line, i * n + 1, n)));
    return entries;
}

bool WriteKeywordSlot(std::string &line, int width, int k, std::string_view typed, std::string_view selectedEntry)
{
    if (width <= 0 || k < 0 || records::TrimRight(typed) == selectedEntry || text::TrimmedAscii(typed).empty()
        || typed == NewKeywordEntry())
        return false;
    const std::size_t n = static_cast<std::size_t>(width);
    // A slot past the end is clamped to the line's length, where the erase removes nothing and the
    // insert appends.
    const std::size_t at = std::min(line.size(), static_cast<std::size_t>(k) * n);
    line.erase(at, n);
    line.insert(at, records::PadText(false, width, typed));
    return true;
}

void DeleteKeywordSlot(std::string &line, int width, int k)
{
    const std::size_t n = static_cast<std::size_t>(std::max(width, 0));
    // At width 20, slot 2 starts at byte 40; a line of 40 bytes has no such slot and stays as it
    // is.
    const std::size_t at = static_cast<std::size_t>(std::max(k, 0)) * n;
    if (n == 0 || k < 0 || at >= line.size())
        return;
    line.erase(at, n);
}

const std::string &NewKeywordEntry()
{
    static const std::string s = text::sj("新規");
    return s;
}

} // namespace kv::calendar
