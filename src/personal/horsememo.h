#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kv {
class Notifier;
}
namespace kv::records {
class JV_UM;
struct Folders;
} // namespace kv::records

// The memo page of the horse record: one memo per horse in MM<yyyy>.dat (see MemoFile), a check
// mark and a text of at most 1000 bytes whose line breaks are stored as "\n".
namespace kv::personal {

// A memo record as the page shows it.
struct HorseMemo {
    bool found = false;
    std::string dateLabel;           // "2009/05/17更新"; "メモなし" when there is no memo
    bool checked = false;            // the check mark; only meaningful when found
    std::vector<std::string> lines;  // the text's lines
};

// The record of a memo file ("" for none) as the page shows it. A stored "\n" ends a line (an
// empty one when it stands first); what follows the last one is a line unless it is empty, and a
// text without any is one line, even an empty one.
[[nodiscard]] HorseMemo ParseHorseMemo(std::string_view record);

// "yyyy/mm/dd更新" of a yyyymmdd date.
[[nodiscard]] std::string MemoDateLabel(std::string_view date);

enum class HorseMemoWrite {
    Saved,
    Deleted,    // the memo is gone (or there was none)
    Refused,    // the text was refused or the user said no; nothing was written
    Failed,     // the file could not be read or written; it is as it was (the message said so)
};

// Saves the memo of the horse (read in full) with `today` (yyyymmdd): the lines joined by "\n",
// refused with its message when a line holds a single-byte backslash or the text is longer than
// 1000 bytes. A memo already in the file is replaced in place, a new one appended.
[[nodiscard]] HorseMemoWrite SaveHorseMemo(const records::Folders &folders, const records::JV_UM &horse,
                                           const std::vector<std::string> &lines, bool checked,
                                           std::string_view today, Notifier &notifier);

// Asks "<name>のメモを削除します。", then removes the horse's memo; the file goes with its last
// memo. A horse without a memo leaves the files as they are.
[[nodiscard]] HorseMemoWrite DeleteHorseMemo(const records::Folders &folders, const records::JV_UM &horse,
                                             Notifier &notifier);

// The revert's question: true on Yes to "メモの内容を変更前に戻します。".
[[nodiscard]] bool ConfirmMemoRevert(Notifier &notifier);

} // namespace kv::personal
