/*
 * Builds the rows of the memo list from the memo files of a folder, and acts on a chosen row.
 * LoadMemoRows picks files by the year in their names, reads each through MemoFile, and turns its
 * records into four columns before sorting. Column 0 carries the race key or horse id behind its
 * leading text, and MemoDoubleClick and DeleteMemoOfRow take it out again by fixed position. The
 * row layout and those positions therefore have to change together.
 */
#include "personal/memolist.h"

#include <algorithm>

#include "platform/text/cp932.h"
#include "records/codetables.h"
#include "records/field.h"
#include "records/keycompare.h"
#include "records/linefile.h"
#include "personal/memofile.h"
#include "records/textutil.h"

namespace kv::personal {

namespace {

using records::FieldView;
using text::sj;

constexpr int kFirstRaceYear = 1986;

std::string SlashDate(std::string_view d)
{
    return std::string(FieldView(d, 1, 4)) + "/" + std::string(FieldView(d, 5, 2)) + "/" + std::string(FieldView(d, 7, 2));
}

// "MM2019.dat" but never "mm2019.dat" or "MM2019.DAT": the names are the files' own.
bool IsMemoFileName(std::string_view name, std::string_view prefix)
{
    // The size test comes first so that the substr from the end cannot start before the name, and
    // it demands at least one character between prefix and extension. The prefix must have two
    // characters, as that is the length compared.
    return name.size() > prefix.size() + 4 && name.substr(0, 2) == prefix &&
           name.substr(name.size() - 4) == ".dat";
}

void SortRows(std::vector<MemoRow> &rows, int column, bool ascending)
{
    // Being stable, this sort keeps the order of an earlier one among equal rows, so callers sort
    // by the minor column first. Descending order turns the comparison round instead of negating
    // it, so equal rows still compare as equal.
    std::stable_sort(rows.begin(), rows.end(), [&](const MemoRow &a, const MemoRow &b) {
        int c = records::CompareKeyText(a[static_cast<std::size_t>(column)], b[static_cast<std::size_t>(column)]);
        return ascending ? c < 0 : c > 0;
    });
}

std::string HorseIdOfRow(const MemoRow &row)
{
    // Column 0 of a horse row is 18 bytes of name, 1 of sex code, 10 of id and 1 of check mark, so
    // the id starts at 20.
    return std::string(FieldView(row[0], 20, 10));
}

std::string RaceKeyOfRow(const MemoRow &row)
{
    // The slashed date takes 10 bytes, so the full 16-byte race key starts at 11.
    return std::string(FieldView(row[0], 11, 16));
}

} // namespace

MemoRange ResetMemoRange(MemoView view, std::optional<int> first, std::optional<int> last, int currentYear)
{
    // Race limits are calendar years, horse limits are ages. Each end is tested alone: for races
    // with 1980 and 2010 in 2019, the first falls back to 1986 and the second stays.
    const int lo = view == MemoView::Races ? kFirstRaceYear : 0;
    const int hi = view == MemoView::Races ? currentYear : 99;
    auto inRange = [&](std::optional<int> v) { return v && *v >= lo && *v <= hi; };
    return {inRange(first) ? *first : lo, inRange(last) ? *last : hi};
}

std::array<std::string, kMemoColumns> MemoHeaders(MemoView view)
{
    if (view == MemoView::Races)
        return {sj("日付"), sj("場"), sj("ﾚｰｽ名"), sj("メモ")};
    return {sj("馬名"), sj("性齢"), sj("更新日"), sj("メモ")};
}

std::array<int, kMemoColumns> MemoWidths(MemoView view, int gridWidth)
{
    // The memo column takes what is left: 176 is the fixed 64 + 48 + 42 = 154 and 22 more, and the
    // 236 for horses is 214 and the same 22. A grid narrower than that gives 0, not a negative
    // width.
    if (view == MemoView::Races)
        return {64, 48, 42, std::max(gridWidth - 176, 0)};
    return {114, 32, 68, std::max(gridWidth - 236, 0)};
}

std::string CutToDrawnWidth(std::string_view text, int maxWidth, const TextWidth &width)
{
    // Measuring the whole text again after each removed character froze the list on long memos
    // (a 4 MB one past a minute). The drawn width grows with the prefix, so the cut is found by
    // doubling a prefix of whole characters until it no longer fits, then halving between the
    // last that fits and the first that does not: a few dozen measures of texts no longer than
    // about twice the cut, whatever the memo's length.
    std::vector<std::size_t> ends;  // ends[k]: the byte length of the first k + 1 characters
    // The number of whole characters in the first `chars` (fewer at the text's end).
    const auto reach = [&](std::size_t chars) {
        // Continues from the last end found, so earlier characters are not stepped through again.
        // A lead byte that ends the text counts as one character.
        std::size_t i = ends.empty() ? 0 : ends.back();
        while (ends.size() < chars && i < text.size()) {
            i += text::IsLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size() ? 2 : 1;
            ends.push_back(i);
        }
        return std::min(chars, ends.size());
    };
    const auto fits = [&](std::size_t chars) {
        return chars == 0 || width(text.substr(0, ends[chars - 1])) <= maxWidth;
    };
    std::size_t good = 0;  // a start of this many characters fits
    std::size_t bad = 0;   // one of this many does not
    for (std::size_t n = 16;; n *= 2) {
        const std::size_t chars = reach(n);
        // Fewer characters than asked for means the text has ended. An empty text gives 0, which
        // fits without being measured.
        if (chars < n) {  // the whole text
            if (fits(chars))
                return std::string(text);
            bad = chars;
            break;
        }
        if (!fits(chars)) {
            bad = chars;
            break;
        }
        good = chars;
    }
    // good fits and bad does not at each step. If 21 characters fit, doubling stops at 16 and 32,
    // then 24 fails, 20 fits, 22 fails and 21 fits, leaving 21 beside 22.
    while (bad - good > 1) {
        const std::size_t mid = good + (bad - good) / 2;
        (fits(mid) ? good : bad) = mid;
    }
    return std::string(text.substr(0, good == 0 ? 0 : ends[good - 1]));
}

std::vector<MemoRow> LoadMemoRows(const std::filesystem::path &memoFolder, MemoView view, const MemoRange &range,
                                  int currentYear, int memoWidth, const TextWidth &width, std::size_t *unreadable)
{
    // The count is added to file by file, so it starts from 0 whatever the caller's variable held.
    if (unreadable)
        *unreadable = 0;
    const bool races = view == MemoView::Races;
    const std::string prefix = races ? "RM" : "MM";
    std::vector<std::string> names = records::ListFileNames(memoFolder / (prefix + "*.dat"));
    // Sorted names make the result independent of the order in which the folder is listed: rows
    // that the later sorts find equal stay in file name order, then in record order.
    std::sort(names.begin(), names.end());
    std::vector<MemoRow> rows;
    for (const std::string &name : names) {
        if (!IsMemoFileName(name, prefix))
            continue;
        // Characters 3 to 6 of the name are the year, -1 if they are no number. For races -1 lies
        // below a range made by ResetMemoRange; horses test for it separately.
        const int year = records::FieldInt(name, 3, 4, -1);
        if (races && (year < range.first || year > range.last))
            continue;
        // For horses the range is an age, the current year less the file's: MM2016.dat in 2019 is
        // age 3.
        if (!races && (year < 0 || currentYear - year < range.first || currentYear - year > range.last))
            continue;
        auto lines = records::LoadLineFile(memoFolder / name);
        if (!lines)
            continue;
        const MemoFile file = MemoFile::FromLines(races ? kRaceMemoKeyLength : kHorseMemoKeyLength, std::move(*lines));
        if (unreadable)
            *unreadable += file.unreadableLines();
        for (const std::string &l : file.records()) {
            MemoRow row;
            if (races) {
                // The date is there to be shown and sorted, the key behind it to be read back by
                // RaceKeyOfRow.
                row[0] = SlashDate(l) + std::string(FieldView(l, 1, 16));
                row[1] = records::RacecourseName(FieldView(l, 9, 2)) + std::to_string(records::FieldInt(l, 15, 2)) + "R";
                row[2] = std::string(FieldView(l, 17, 6));
                row[3] = l.size() > 22 ? l.substr(22) : std::string();
            } else {
                const int sex = records::FieldInt(l, 19, 1);
                // The name is padded to 18 bytes even when the record line is short, as
                // HorseIdOfRow finds the id by position.
                row[0] = text::FitToWidth(FieldView(l, 20, 18), 18) + std::string(FieldView(l, 19, 1)) +
                         std::string(FieldView(l, 9, 10)) + std::string(FieldView(l, 38, 1));
                row[1] = records::SexText(sex) + records::PadText(true, 2, std::to_string(currentYear - records::FieldInt(l, 9, 4)));
                row[2] = SlashDate(l);
                // Decoding first finds the real breaks, passing over trail bytes that look like a
                // backslash. The CR and LF bytes can then be erased singly, since neither value
                // occurs as a trail byte in CP932; the memo's lines run together in one row.
                std::string memo = personal::DecodeMemoText(l.size() > 38 ? std::string_view(l).substr(38) : std::string_view());
                memo.erase(std::remove(memo.begin(), memo.end(), '\n'), memo.end());
                memo.erase(std::remove(memo.begin(), memo.end(), '\r'), memo.end());
                row[3] = CutToDrawnWidth(memo, memoWidth, width);
            }
            rows.push_back(std::move(row));
        }
    }
    if (races) {
        // The last sort is the main one: newest date first, with column 1 deciding between rows
        // that compare equal there.
        SortRows(rows, 1, false);
        SortRows(rows, 0, false);
    } else {
        // Names are put in order first, so that horses updated on the same day remain sorted by
        // name under the newest-first date order.
        SortRows(rows, 0, true);
        SortRows(rows, 2, false);
    }
    return rows;
}

const std::string &NoMemoText()
{
    static const std::string t = sj("データがありません。");
    return t;
}

MemoLink MemoDoubleClick(MemoView view, const MemoRow &row, std::string_view todayKey)
{
    if (view == MemoView::Horses)
        return {"UM", HorseIdOfRow(row)};
    const std::string key = RaceKeyOfRow(row);
    // Dates as yyyymmdd compare correctly as text. A race of 20190503 seen on 20190504 gives "RA";
    // one of the same day or later gives "DE".
    return {key.substr(0, 8) < std::string(todayKey.substr(0, 8)) ? "RA" : "DE", key};
}

bool DeleteMemoOfRow(const std::filesystem::path &memoFolder, MemoView view, const MemoRow &row,
                     std::filesystem::path *keptCopy)
{
    records::Folders folders;
    folders.memoFolder = memoFolder;
    const bool races = view == MemoView::Races;
    // The row holds the 16-character race key, while the file is indexed by the 12-character one,
    // so it is shortened before the lookup.
    const std::string key = races ? records::RaceMemoKey(RaceKeyOfRow(row)) : HorseIdOfRow(row);
    const std::size_t keyLength = races ? personal::kRaceMemoKeyLength : personal::kHorseMemoKeyLength;
    if (key.size() != keyLength)
        return false;
    // The unqualified name is found through its argument, as Folders belongs to the records
    // namespace.
    const std::filesystem::path path = MemoFilePath(folders, races ? "RM" : "MM", key);
    auto lines = records::LoadLineFile(path);
    if (!lines)
        return false;
    personal::MemoFile file = personal::MemoFile::FromLines(keyLength, std::move(*lines));
    // The file was read afresh, so a memo removed since the list was loaded is noticed here. That
    // gives false and no write, where DeleteHorseMemo would answer Deleted.
    if (!file.remove(key))
        return false;
    return file.save(path, keptCopy);
}

} // namespace kv::personal
