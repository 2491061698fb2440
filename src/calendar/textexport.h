#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "records/folders.h"

namespace kv::records {
class RecordCache;
class RecordReaders;
} // namespace kv::records

// The text exports of this week's races: the ticked races of one day, each with the prediction
// run over its own race context, written as the race-card file DE<yyyymmdd>.txt or the
// suggested-bets file ME<yyyymmdd>.txt (CP932, CR LF) into the text-export folder.
namespace kv::calendar {

class ExportRaceContext;

enum class TextExportMode { RaceCard, SuggestedBets };

// The ticked races of the race grid in grid order: block by block from the left (block c starts
// at column 6c + 1 and is in use when its header cell is not empty), row by row from the top; a
// race is ticked when its check cell (column 6c + 6) holds "◎", and its key is characters 13-28
// of its title cell.
[[nodiscard]] std::vector<std::string> ChosenRaceKeys(const std::function<std::string(int col, int row)> &cell,
                                                      int colCount, int rowCount);

struct TextExportServices {
    const records::Folders &folders;
    records::RecordCache &cache;
    const records::RecordReaders &readers;
    // Once per race that is built: its position (from 1) of the chosen races and the progress
    // caption ("東京 11R 作成中... "). May be empty.
    std::function<void(int position, const std::string &caption)> progress;
    // A breath for the user interface at the same points and once per runner of each race
    // prepared. May be empty.
    std::function<void()> pumpEvents;
};

struct TextExportResult {
    std::string date;                 // yyyymmdd of the first chosen key in key order
    std::vector<std::string> lines;   // what the file gets; empty: nothing to write
};

// Loads the day's races, runners and horses once, then, for each chosen race (grid order) that
// can be exported, applies the real-time scratchings and win odds, prepares `context`, runs the
// prediction and appends the race's lines. Races of another day than the first key's, races with
// missing or damaged records, fields of more than 18 runners and races without a race card are
// left out without a word.
[[nodiscard]] TextExportResult RunTextExport(TextExportMode mode, const std::vector<std::string> &raceKeys,
                                             ExportRaceContext &context, const TextExportServices &services);

// "DE20241013.txt" or "ME20241013.txt".
[[nodiscard]] std::string TextExportFileName(TextExportMode mode, std::string_view date);

struct TextExportSaved {
    bool ok = false;
    std::string message;   // CP932: the report of the file made, or why it was not
};

// Creates the folder with its parents when missing and replaces the file atomically; a failed
// save leaves an old file whole.
[[nodiscard]] TextExportSaved SaveTextExport(const std::filesystem::path &textFolder, TextExportMode mode,
                                             const TextExportResult &result);

// The command's refusals (CP932).
[[nodiscard]] std::string NoRaceChosenMessage();
[[nodiscard]] std::string NoExportRaceMessage();

} // namespace kv::calendar
