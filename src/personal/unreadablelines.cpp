/*
 * Joins a file name and a line count into one Shift-JIS notice for the screens.
 */
#include "personal/unreadablelines.h"

#include "platform/text/cp932.h"

namespace kv::personal {

std::string UnreadableLinesMessage(std::string_view fileName, std::size_t count)
{
    return std::string(fileName) + text::sj("に、読めない行が") + std::to_string(count) +
           text::sj("行ありました。\nこれらの行は表示していません。");
}

} // namespace kv::personal
