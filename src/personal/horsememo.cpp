/*
 * Loads, saves and deletes the memo of one horse, and turns a stored record into the date label,
 * check mark and lines that a page shows. Saving and deleting take the same path: test the text or
 * ask the user, load the file into a MemoFile, change the horse's entry, then hand the whole file
 * to Write. No state is kept between calls, so each one works on the file as it stands at that
 * moment. Failures reach the user through the Notifier as well as through the returned
 * HorseMemoWrite.
 */
#include "personal/horsememo.h"

#include <filesystem>
#include <system_error>

#include "base/messages.h"
#include "personal/memofile.h"
#include "platform/system/linefile.h"
#include "platform/text/cp932.h"
#include "records/field.h"
#include "records/folders.h"
#include "records/jv_um.h"
#include "records/memopath.h"
#include "records/textutil.h"

namespace kv::personal {

namespace {

using records::FieldView;
using text::sj;

// The memo file as it is; nullopt (after the message) when it exists but cannot be read, so that
// a write never replaces memos it has not seen.
std::optional<MemoFile> LoadMemoFile(const std::filesystem::path &path, Notifier &notifier)
{
    std::error_code ec;
    // A missing file is a normal start: the empty MemoFile already has the horse key length, so
    // the first put can build its index from nothing.
    if (!std::filesystem::exists(path, ec))
        return MemoFile(kHorseMemoKeyLength);
    auto lines = LoadLineFile(path);
    if (!lines) {
        base::Inform(notifier, sj("メモのファイルを読めません。"));
        return std::nullopt;
    }
    return MemoFile::FromLines(kHorseMemoKeyLength, std::move(*lines));
}

bool Write(MemoFile &file, const std::filesystem::path &path, Notifier &notifier)
{
    std::error_code ec;
    // The first memo may come before its folder exists. With the error code the call does not
    // throw on a file system error; whether the write worked is then told by save.
    std::filesystem::create_directories(path.parent_path(), ec);
    std::filesystem::path kept;
    const bool saved = file.save(path, &kept);
    // save fills this path only when it has copied a damaged file aside, so a non-empty path is
    // the sign that there is something to tell.
    if (!kept.empty())
        base::Inform(notifier, DamagedMemoFileKeptMessage(kept));
    if (saved)
        return true;
    base::Inform(notifier, sj("メモを保存できませんでした。"));
    return false;
}

} // namespace

std::string MemoDateLabel(std::string_view date)
{
    // Field positions count from 1: "20090517" gives "2009", "05" and "17", so "2009/05/17" before
    // the suffix.
    return std::string(FieldView(date, 1, 4)) + "/" + std::string(FieldView(date, 5, 2)) + "/" +
           std::string(FieldView(date, 7, 2)) + sj("更新");
}

HorseMemo ParseHorseMemo(std::string_view record)
{
    HorseMemo memo;
    // MemoFile::record answers "" for an unknown key. Here lines stays empty, while a memo that
    // exists with an empty text gets one empty line below.
    if (record.empty()) {
        memo.dateLabel = sj("メモなし");
        return memo;
    }
    memo.found = true;
    memo.dateLabel = MemoDateLabel(FieldView(record, 1, 8));
    // MakeHorseMemoRecord puts 8 + 10 + 1 + 18 = 37 bytes before the mark, so the mark is byte 38
    // and the text starts at offset 38. The two layouts must change together.
    memo.checked = records::TextToIntDef(FieldView(record, 38, 1)) != 0;
    std::string_view rest = record.size() > 38 ? record.substr(38) : std::string_view();
    if (rest.empty()) {
        memo.lines.emplace_back();
        return memo;
    }
    // Lead bytes are skipped, so that "\" as a trail byte followed by "n" never breaks a line.
    std::size_t start = 0;
    // For the six characters ab\ncd the break is found at i = 2: "ab" is stored, start becomes 4,
    // and "cd" is left for the step after the loop.
    for (std::size_t i = 0; i < rest.size(); ++i) {
        if (text::IsLeadByte(static_cast<unsigned char>(rest[i])) && i + 1 < rest.size()) {
            ++i;
        } else if (rest[i] == '\\' && i + 1 < rest.size() && rest[i + 1] == 'n') {
            memo.lines.emplace_back(rest.substr(start, i - start));
            start = i + 2;
            ++i;
        }
    }
    if (start < rest.size() || memo.lines.empty())
        memo.lines.emplace_back(rest.substr(start));
    return memo;
}

HorseMemoWrite SaveHorseMemo(const records::Folders &folders, const records::JV_UM &horse,
                             const std::vector<std::string> &lines, bool checked, std::string_view today,
                             Notifier &notifier)
{
    std::string joined;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // A typed backslash followed by "n" would be read back as a line break, so it is refused
        // before the lines are joined with the stored form of a break.
        if (HasSingleByteBackslash(lines[i])) {
            base::Inform(notifier, sj("'\\'は、使用できません。"));
            return HorseMemoWrite::Refused;
        }
        if (i > 0)
            joined += "\\n";
        joined += lines[i];
    }
    // Each break counts as two bytes: two lines of 499 bytes make exactly 1000 and pass, one byte
    // more is refused. Without this test MakeHorseMemoRecord would cut the text without a word to
    // the user.
    if (joined.size() > kHorseMemoTextLimit) {
        base::Inform(notifier, sj("メモの最大文字数は、1000文字（全角500文字）までです。（現在 ") +
                                   std::to_string(joined.size()) + sj("文字）"));
        return HorseMemoWrite::Refused;
    }
    const std::filesystem::path path = records::MemoFilePath(folders, "MM", horse.horseId);
    std::optional<MemoFile> file = LoadMemoFile(path, notifier);
    if (!file)
        return HorseMemoWrite::Failed;
    file->put(horse.horseId, MakeHorseMemoRecord(today, horse.horseId, horse.sexCode, horse.horseName, checked, joined));
    return Write(*file, path, notifier) ? HorseMemoWrite::Saved : HorseMemoWrite::Failed;
}

HorseMemoWrite DeleteHorseMemo(const records::Folders &folders, const records::JV_UM &horse, Notifier &notifier)
{
    if (!base::Confirm(notifier, records::ShownName(horse.horseName) + sj("のメモを削除します。")))
        return HorseMemoWrite::Refused;
    const std::filesystem::path path = records::MemoFilePath(folders, "MM", horse.horseId);
    std::error_code ec;
    if (!std::filesystem::exists(path, ec))
        return HorseMemoWrite::Deleted;
    std::optional<MemoFile> file = LoadMemoFile(path, notifier);
    if (!file)
        return HorseMemoWrite::Failed;
    // No entry to remove still counts as Deleted. Returning before Write leaves the file
    // untouched, even one that failed its check and would otherwise be copied and rebuilt.
    if (!file->remove(horse.horseId))
        return HorseMemoWrite::Deleted;
    return Write(*file, path, notifier) ? HorseMemoWrite::Deleted : HorseMemoWrite::Failed;
}

bool ConfirmMemoRevert(Notifier &notifier)
{
    return base::Confirm(notifier, sj("メモの内容を変更前に戻します。"));
}

} // namespace kv::personal
