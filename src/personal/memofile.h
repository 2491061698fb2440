#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "records/memopath.h"

namespace kv::records {
class JV_RA;
}

namespace kv::personal {

// A horse memo file (MM<yyyy>.dat, keys of 10: the horse id) or a race memo file (RM<yyyymm>.dat,
// keys of 12: race key characters 1-10 and 15-16). Line 1 is the index: each memo's key followed
// by "*", in the order of the record lines; line k + 1 is the record of entry k.
//
// Every record holds its own key (records::MemoRecordKey), so the file is read by its records and
// checked against its index: a halved index, a missing entry or an entry that names another
// horse's line must neither lose a memo at the next save nor show one memo under another key.
class MemoFile {
public:
    explicit MemoFile(std::size_t keyLength) : m_keyLength(keyLength) {}

    // The file's lines as read; a file without lines is an empty memo file. The memos are the
    // record lines that have the memo layout, each under the key it holds (the first line of a
    // key when several hold it), in the file's order; the index is made again from them. The file
    // is sound when that index is the file's own and no line was left out.
    static MemoFile FromLines(std::size_t keyLength, std::vector<std::string> lines);

    // False when the file failed the check (see FromLines); such a file is never saved over.
    [[nodiscard]] bool sound() const { return m_sound; }
    // The record lines left out: without the memo layout, or a second line of a key.
    [[nodiscard]] std::size_t unreadableLines() const { return m_unreadable; }
    // The memos' record lines, in the file's order.
    [[nodiscard]] const std::vector<std::string> &records() const { return m_records; }

    // The entry number of key in the index, or -1.
    [[nodiscard]] int indexOf(std::string_view key) const;
    // The record of key, or "".
    [[nodiscard]] std::string record(std::string_view key) const;

    // A memo whose key is in the index is replaced in place; a new one appends its key to the
    // index and its record at the end.
    void put(std::string_view key, std::string record);
    // Removes the memo's record line and index entry; the entries after it move up. False when
    // the key is not there.
    bool remove(std::string_view key);

    [[nodiscard]] bool empty() const { return m_records.empty(); }
    [[nodiscard]] std::size_t size() const { return m_records.size(); }

    // The index line and the record lines, as the file holds them.
    [[nodiscard]] std::vector<std::string> lines() const;

    // Writes the file atomically; a file left without memos is deleted. A file that failed the
    // check is first copied whole beside itself (DamagedMemoCopyPath), its path into keptCopy,
    // and is sound from then on. False when the copy, the write or the deletion failed (the old
    // file is then whole).
    [[nodiscard]] bool save(const std::filesystem::path &path, std::filesystem::path *keptCopy = nullptr);

private:
    std::size_t m_keyLength;
    std::string m_index;
    std::vector<std::string> m_records;
    bool m_sound = true;
    std::size_t m_unreadable = 0;
};

// Where a damaged memo file is kept: "MM2019.dat.damaged", or with a number from 2 when that name
// is taken. The memo list's file names end in ".dat", so a kept copy is never listed.
[[nodiscard]] std::filesystem::path DamagedMemoCopyPath(const std::filesystem::path &path);

// What the user is told once a damaged memo file was kept beside the new one.
[[nodiscard]] std::string DamagedMemoFileKeptMessage(const std::filesystem::path &keptCopy);

inline constexpr std::size_t kHorseMemoKeyLength = 10;
inline constexpr std::size_t kRaceMemoKeyLength = 12;
// The longest memo texts the files take, in bytes.
inline constexpr std::size_t kHorseMemoTextLimit = 1000;
inline constexpr std::size_t kRaceMemoTextLimit = 400;

// Memo texts keep their line breaks as the two characters "\n"; a single-byte backslash is
// refused by the writers, so the encoding cannot be confused.
[[nodiscard]] std::string EncodeMemoText(std::string_view text);
[[nodiscard]] std::string DecodeMemoText(std::string_view stored);
// The longest start of a memo text (as typed, before it is encoded) whose encoding fits `limit`
// bytes: cut at the last whole character, a double-byte character and a line break (CR LF, CR or
// LF, stored as "\n") being whole or gone; never padded.
[[nodiscard]] std::string CutMemoText(std::string_view text, std::size_t limit);
// True when the text holds a backslash that is a character of its own, not the trail byte of a
// double-byte character (the second byte of "ソ" is 0x5C).
[[nodiscard]] bool HasSingleByteBackslash(std::string_view text);

// A horse memo record: update date yyyymmdd, horse id, sex code digit, the first 18 bytes of the
// horse name, the check mark and the encoded text, cut to its limit as CutMemoText cuts.
[[nodiscard]] std::string MakeHorseMemoRecord(std::string_view date, std::string_view horseId,
                                              int sexCode, std::string_view horseName, bool checked,
                                              std::string_view encodedText);

// The 6-byte short race name of a race memo record: the 3-character short name; for a race without
// one the start of its main title; for a race without a title its race type text.
[[nodiscard]] std::string RaceMemoShortName(const records::JV_RA &race);

// A race memo record: race key, short name and the encoded text, cut to its limit as CutMemoText
// cuts.
[[nodiscard]] std::string MakeRaceMemoRecord(const records::JV_RA &race, std::string_view encodedText);

} // namespace kv::personal
