#pragma once

#include <filesystem>
#include <string_view>
#include <string>
#include <vector>

#include "platform/system/filebytes.h"

// The saved conditions HKensaku.dat and RKensaku.dat in the user folder: line 1 two full-width
// spaces and three digits (the aggregation mode, race information, record time), then one
// condition line per line.
namespace kv::search {

inline constexpr const char *kHorseConditionFile = "HKensaku.dat";
inline constexpr const char *kRaceConditionFile = "RKensaku.dat";

// The race search's options as the header's three digits carry them.
struct SearchOptions {
    int aggregationMode = 0;  // 0 検索のみ, 1 集計のみ, 2 検索・集計
    bool raceOnly = false;    // レース情報を検索
    bool recordTime = false;  // レコードタイムを検索
};

struct SavedConditions {
    std::vector<std::string> lines;  // without the header
    SearchOptions options;           // the defaults unless the file had a header
};

// Reads one file; a missing or empty file gives no lines and the default options. The options
// are the last three bytes of line 1: a byte that is no digit counts 0, a mode above 2 counts 0.
[[nodiscard]] SavedConditions ReadSavedConditions(const std::filesystem::path &path);

// The three digits of the options: the mode, then "1" or "0" for each box.
[[nodiscard]] std::string OptionDigits(const SearchOptions &options);

// The first line of a search request: "新規" or "追加" (Shift-JIS) followed by the digits.
[[nodiscard]] std::string RequestHeader(std::string_view word, const SearchOptions &options);

// Writes the file whole and atomically: the header "　　" + digits, then the lines. A failed save
// leaves the old file as it was.
[[nodiscard]] SaveResult SaveConditions(const std::filesystem::path &path, const SearchOptions &options,
                                        const std::vector<std::string> &lines);

} // namespace kv::search
