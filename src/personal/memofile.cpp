/*
 * Holds a memo file in memory as an index string and a parallel list of record lines, and builds
 * and cuts the texts and records that go into it. FromLines rebuilds the index from the records
 * and compares it with the file's own; put and remove then change both together, so entry i of the
 * index stays the key of record i. save writes the result, after copying a file that failed the
 * comparison. The text functions step over double-byte characters as pairs, because a trail byte
 * can have the value of a backslash.
 */
#include "personal/memofile.h"

#include <optional>
#include <system_error>
#include <unordered_set>

#include "platform/system/filebytes.h"

#include "platform/text/cp932.h"
#include "records/codetables.h"
#include "records/jv_ra.h"
#include "records/linefile.h"
#include "records/memopath.h"
#include "records/textutil.h"

namespace kv::personal {

using records::JV_RA;

MemoFile MemoFile::FromLines(std::size_t keyLength, std::vector<std::string> lines)
{
    MemoFile file(keyLength);
    if (lines.empty())
        return file;
    // The two record kinds hold their keys in different places, so the key length decides how a
    // line is read. Any length other than the race one is taken as a horse file.
    const std::string_view kind = keyLength == kRaceMemoKeyLength ? "RM" : "MM";
    std::unordered_set<std::string> keys;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        std::string key = records::MemoRecordKey(kind, lines[i]);
        // A key of the wrong size or one already seen leaves the line out of m_records, so the
        // next save would drop it. Counting it makes the file unsound, which is what makes save
        // keep a copy first.
        if (key.size() != keyLength || !keys.insert(key).second) {
            ++file.m_unreadable;
            continue;
        }
        file.m_index += key;
        file.m_index += '*';
        file.m_records.push_back(std::move(lines[i]));
    }
    // The order counts too: an index naming A then B over records B then A fails the check
    // although no line was left out.
    file.m_sound = file.m_unreadable == 0 && file.m_index == lines.front();
    return file;
}

int MemoFile::indexOf(std::string_view key) const
{
    // Entries have a fixed width, so a key of another length cannot be one of them.
    if (key.size() != m_keyLength)
        return -1;
    return records::IndexOfKey(m_index, std::string(key) + "*");
}

std::string MemoFile::record(std::string_view key) const
{
    int i = indexOf(key);
    return i < 0 ? std::string() : m_records[static_cast<std::size_t>(i)];
}

void MemoFile::put(std::string_view key, std::string record)
{
    int i = indexOf(key);
    if (i >= 0) {
        // The entry number does not change, so the index stays as it is. The record must hold this
        // same key itself, since FromLines goes by the record when the file is read again.
        m_records[static_cast<std::size_t>(i)] = std::move(record);
        return;
    }
    // Fitting the key keeps each entry at m_keyLength + 1 bytes, the width that the offset in
    // remove depends on.
    m_index += text::FitToWidth(key, m_keyLength);
    m_index += '*';
    m_records.push_back(std::move(record));
}

bool MemoFile::remove(std::string_view key)
{
    int i = indexOf(key);
    if (i < 0)
        return false;
    // With keys of 10 an entry takes 11 bytes, so entry 2 is the 11 bytes from offset 22. The
    // record with the same number must go as well, or the later keys would point at the wrong
    // lines.
    m_index.erase(static_cast<std::size_t>(i) * (m_keyLength + 1), m_keyLength + 1);
    m_records.erase(m_records.begin() + i);
    return true;
}

std::vector<std::string> MemoFile::lines() const
{
    std::vector<std::string> out;
    // Without memos there is no index line either, which FromLines reads back as an empty, sound
    // file.
    if (m_records.empty())
        return out;
    out.reserve(m_records.size() + 1);
    out.push_back(m_index);
    out.insert(out.end(), m_records.begin(), m_records.end());
    return out;
}

std::filesystem::path DamagedMemoCopyPath(const std::filesystem::path &path)
{
    std::filesystem::path copy = path;
    copy += ".damaged";
    std::error_code ec;
    // symlink_status looks at the name itself, so a link whose target is gone still counts as
    // taken. The names tried are ".damaged", ".damaged2", ".damaged3" and so on.
    for (int n = 2; std::filesystem::symlink_status(copy, ec).type() != std::filesystem::file_type::not_found; ++n) {
        copy = path;
        copy += ".damaged" + std::to_string(n);
    }
    return copy;
}

std::string DamagedMemoFileKeptMessage(const std::filesystem::path &keptCopy)
{
    return text::sj("メモのファイルが壊れていたため、読めたメモで新しいファイルを作りました。\n"
                    "元のファイルは、次の名前で残しています。\n") +
           keptCopy.filename().string();
}

bool MemoFile::save(const std::filesystem::path &path, std::filesystem::path *keptCopy)
{
    if (!m_sound) {
        // The damaged file is kept whole first: what the check could not read may still matter.
        if (std::optional<std::string> bytes = ReadFileBytes(path)) {
            const std::filesystem::path copy = DamagedMemoCopyPath(path);
            // Leaving here keeps m_sound false and the original unwritten, so a later save tries
            // the copy again.
            if (!SaveFileBytes(copy, *bytes).ok)
                return false;
            if (keptCopy)
                *keptCopy = copy;
        }
        // From here the memory holds what the new file will contain; without this a second save of
        // the same object would make another copy.
        m_sound = true;
        m_unreadable = 0;
    }
    if (m_records.empty()) {
        std::error_code ec;
        // Removing a file that is not there sets no error, so saving an empty MemoFile that was
        // never written succeeds.
        std::filesystem::remove(path, ec);
        return !ec;
    }
    return records::SaveLineFile(path, lines()).ok;
}

bool HasSingleByteBackslash(std::string_view text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text::IsLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size()) {
            ++i;
            continue;
        }
        if (text[i] == '\\')
            return true;
    }
    return false;
}

std::string EncodeMemoText(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (text::IsLeadByte(static_cast<unsigned char>(c)) && i + 1 < text.size()) {
            out += c;
            out += text[++i];
        } else if (c == '\r') {
            // CR LF is one break, so the LF is passed over here; otherwise it would be stored as a
            // second one.
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            out += "\\n";
        } else if (c == '\n') {
            out += "\\n";
        } else {
            out += c;
        }
    }
    return out;
}

std::string CutMemoText(std::string_view text, std::size_t limit)
{
    std::size_t stored = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        std::size_t take = 1;     // bytes of the text
        std::size_t encoded = 1;  // bytes once encoded
        if (text::IsLeadByte(static_cast<unsigned char>(c)) && i + 1 < text.size()) {
            take = encoded = 2;
        } else if (c == '\r' || c == '\n') {
            take = c == '\r' && i + 1 < text.size() && text[i + 1] == '\n' ? 2 : 1;
            encoded = 2;
        }
        // Trace with limit 5 and "ab", CR LF, "cd": the count goes 1, 2, 4, 5, then "d" would make
        // 6, so the result is "ab", CR LF, "c". With limit 3 the break itself does not fit and
        // "ab" is left.
        if (stored + encoded > limit)
            break;
        stored += encoded;
        i += take;
    }
    return std::string(text.substr(0, i));
}

namespace {

// An encoded text cut to the limit: decoded, cut whole, encoded again (which gives back the
// same bytes, as a single-byte backslash occurs only in "\n").
std::string cutEncoded(std::string_view encoded, std::size_t limit)
{
    if (encoded.size() <= limit)
        return std::string(encoded);
    // Cutting the encoded bytes directly could leave half of a double-byte character or a
    // backslash without its "n". In decoded form each of them is one unit to CutMemoText.
    return EncodeMemoText(CutMemoText(DecodeMemoText(encoded), limit));
}

} // namespace

std::string DecodeMemoText(std::string_view stored)
{
    std::string out;
    out.reserve(stored.size());
    for (std::size_t i = 0; i < stored.size(); ++i) {
        char c = stored[i];
        if (text::IsLeadByte(static_cast<unsigned char>(c)) && i + 1 < stored.size()) {
            out += c;
            out += stored[++i];
        } else if (c == '\\' && i + 1 < stored.size() && stored[i + 1] == 'n') {
            // The kind of break typed is not stored, so a lone CR or LF comes back as CR LF.
            out += "\r\n";
            ++i;
        } else {
            out += c;
        }
    }
    return out;
}

std::string MakeHorseMemoRecord(std::string_view date, std::string_view horseId, int sexCode,
                                std::string_view horseName, bool checked,
                                std::string_view encodedText)
{
    std::string record = text::FitToWidth(date, 8);
    record += text::FitToWidth(horseId, 10);
    // A code outside 0 to 9 becomes '0', which keeps the field at one byte and the name and mark
    // after it in place.
    record += static_cast<char>('0' + (sexCode >= 0 && sexCode <= 9 ? sexCode : 0));
    record += text::FitToWidth(horseName, 18);
    record += checked ? '1' : '0';
    record += cutEncoded(encodedText, kHorseMemoTextLimit);
    return record;
}

std::string RaceMemoShortName(const JV_RA &race)
{
    static const std::string kBlankShortName = text::sj("　　　");
    // The blank short name is three full-width spaces, six bytes in CP932, the same width as the
    // field returned here.
    if (race.shortName3 != kBlankShortName)
        return text::FitToWidth(race.shortName3, 6);
    // Full-width spaces are made half-width before trimming, so a title of nothing but spaces
    // counts as empty and falls through to the race type.
    std::string title = records::TrimRight(records::FullWidthSpacesToHalf(race.raceName[0]));
    if (title.empty())
        return records::PadText(false, 6, records::RaceTypeText(race.raceTypeCode, false));
    return text::FitToWidth(title, 6);
}

std::string MakeRaceMemoRecord(const JV_RA &race, std::string_view encodedText)
{
    // The key and short name take 16 + 6 = 22 bytes, so the text starts at offset 22, where
    // LoadMemoRows picks it up.
    std::string record = text::FitToWidth(race.raceKey, 16);
    record += RaceMemoShortName(race);
    record += cutEncoded(encodedText, kRaceMemoTextLimit);
    return record;
}

} // namespace kv::personal
