/*
 * Builds and saves the race card or suggested-bets text file for the races ticked in a grid.
 * RunTextExport first gathers the day's race, runner and horse lines in bulk, then takes the races
 * one by one: it seats the runners by horse number, applies scratchings, hands everything to the
 * shared ExportRaceContext, runs the prediction and appends the text. A race with incomplete data
 * is skipped without ending the export. The context is refilled for each race, so a race's text
 * has to be appended before the next race is prepared.
 */
#include "calendar/textexport.h"

#include <algorithm>
#include <system_error>
#include <unordered_map>

#include "calendar/exportracecontext.h"
#include "calendar/racecardtext.h"
#include "calendar/suggestedbetstext.h"
#include "platform/system/linefile.h"
#include "platform/text/cp932.h"
#include "prediction/predictrace.h"
#include "race/currentrace.h"
#include "race/timeanalysis.h"
#include "records/codetables.h"
#include "records/field.h"
#include "records/jv_av.h"
#include "records/jv_o1.h"
#include "records/jv_ra.h"
#include "records/jv_se.h"
#include "records/jv_um.h"
#include "records/recordcache.h"
#include "records/recordfiles.h"
#include "records/recordreaders.h"
#include "records/sortedlines.h"
#include "records/textutil.h"

namespace kv::calendar {

namespace {

using records::Field;
using records::StringList;
using records::TextToIntDef;
using text::sj;

constexpr int kMaxTableRunners = 28;

// The lines of the chosen races of the date from one race file and one runner file, each kept
// sorted by its key; a line already kept (from the database) is never replaced. True when a
// chosen race is at the card stage, so that the real-time files are wanted as well.
bool CollectDayLines(records::RecordCache &cache, const std::filesystem::path &raPath,
                     const std::filesystem::path &sePath, const std::string &date,
                     const std::vector<std::string> &sortedKeys, StringList &dayRaces, StringList &dayRunners)
{
    const auto raLines = raPath.empty() ? nullptr : cache.lines(raPath);
    const auto seLines = sePath.empty() ? nullptr : cache.lines(sePath);
    const int raFirst = raLines ? records::FindFirstByKey(*raLines, date, 3) : -1;
    const int seFirst = seLines ? records::FindFirstByKey(*seLines, date, 3) : -1;
    // Nothing is collected unless both files have lines for the date, so races are not taken from
    // a source that has no runners for that day.
    if (raFirst < 0 || seFirst < 0)
        return false;
    auto chosen = [&](std::string_view key) { return std::binary_search(sortedKeys.begin(), sortedKeys.end(), key); };

    bool realtimeWanted = false;
    // Starts at the first line of the date and stops at the first valid line of another date,
    // which relies on the file being in key order. Invalid lines are passed over without ending
    // the scan.
    for (std::size_t i = static_cast<std::size_t>(raFirst); i < raLines->size(); ++i) {
        const std::string_view line = (*raLines)[i];
        records::JV_RA race(line, false);
        if (!race.Valid)
            continue;
        if (Field(race.raceKey, 1, 8) != date)
            break;
        if (!chosen(race.raceKey))
            continue;
        (void)records::InsertSortedByKey(dayRaces, std::string(line), 16, 3);
        if (race.dataDivision == "2")
            realtimeWanted = true;
    }
    for (std::size_t i = static_cast<std::size_t>(seFirst); i < seLines->size(); ++i) {
        const std::string_view line = (*seLines)[i];
        records::JV_SE runner(line, false);
        if (!runner.Valid)
            continue;
        if (Field(runner.raceKey, 1, 8) != date)
            break;
        // The key of a runner line is 28 characters from position 3: the race key of 16, the horse
        // id at positions 19 to 28 and two more. Lines of one race therefore lie together but not
        // by horse number.
        if (chosen(runner.raceKey))
            (void)records::InsertSortedByKey(dayRunners, std::string(line), 28, 3);
    }
    return realtimeWanted;
}

// The runners of one race placed by horse number, with their horse records.
struct RunnerTable {
    // Both arrays share one index, the horse number minus 1, and a slot is filled in both or in
    // neither; placed counts the filled slots.
    std::array<std::unique_ptr<records::JV_SE>, kMaxTableRunners> runners;
    std::array<std::unique_ptr<records::JV_UM>, kMaxTableRunners> horses;
    int placed = 0;
};

// Scans the race's block of sorted lines and seats each runner by its number. Lines that are
// invalid or have a number outside 1 to 28 are skipped, which leaves placed short; the caller
// compares it with the race's runner count.
RunnerTable GatherRunners(const std::string &raceKey, const StringList &dayRunners,
                          const std::unordered_map<std::string, std::string> &horseLines)
{
    RunnerTable table;
    const int first = records::FindFirstByKey(dayRunners, raceKey, 3);
    if (first < 0)
        return table;
    for (std::size_t i = static_cast<std::size_t>(first); i < dayRunners.size(); ++i) {
        auto runner = std::make_unique<records::JV_SE>(dayRunners[i], true);
        if (!runner->Valid)
            continue;
        if (runner->raceKey != raceKey)
            break;
        const int number = runner->horseNumber;
        if (number < 1 || number > kMaxTableRunners)
            continue;
        const auto horseLine = horseLines.find(runner->horseId);
        // One missing horse record ends the gathering. The runners after it stay unseated, and a
        // race left short this way is dropped by RunTextExport.
        if (horseLine == horseLines.end())
            break;
        auto horse = std::make_unique<records::JV_UM>(horseLine->second, true);
        if (!horse->Valid)
            continue;
        const auto slot = static_cast<std::size_t>(number - 1);
        // A second line with the same horse number takes no second place.
        if (table.runners[slot])
            continue;
        // Runner and horse are stored together once all checks have passed, so no slot holds a
        // runner without its horse.
        table.runners[slot] = std::move(runner);
        table.horses[slot] = std::move(horse);
        if (++table.placed == kMaxTableRunners)
            break;
    }
    return table;
}

// Marks scratched runners from the real-time "AV" lines. Both codes it sets, 1 and 3, lie in the
// range that SetPredictionInputs excludes, so it has to run before that.
void ApplyScratchings(RunnerTable &table, int runnerCount, const std::string &raceKey,
                      const records::RecordReaders &readers)
{
    for (const std::string &line : readers.ReadRealtimeLines("AV", raceKey)) {
        records::JV_AV av(line, true);
        const int number = av.horseNumber;
        // The order of the tests matters: the number is checked against both limits before it is
        // used as an index, and an empty slot is ruled out before it is written to.
        if (!av.Valid || av.key.compare(0, raceKey.size(), raceKey) != 0 || number < 1 || number > runnerCount
            || number > kMaxTableRunners || !table.runners[static_cast<std::size_t>(number - 1)])
            continue;
        table.runners[static_cast<std::size_t>(number - 1)]->abnormalCode = av.dataDivision == "1" ? 1 : 3;
    }
}

bool HasUnbettableMark(std::string_view oddsText)
{
    return oddsText.find_first_of("-*") != std::string_view::npos;
}

// Resets the predictions and bets first, since the context still holds those of the race before.
// Runner i is paired with odds entry i, so the runners have to be in horse number order without
// gaps.
void SetPredictionInputs(ExportRaceContext &context, int division, const records::JV_O1 *odds)
{
    context.ExportPredictions.fill(prediction::TYosou{});
    context.ExportBets = prediction::BetSuggestion{};
    const int n = std::min(context.RunnerCount(), prediction::kMaxPredictedRunners);
    for (int i = 0; i < n; ++i) {
        const auto s = static_cast<std::size_t>(i);
        const records::JV_SE &runner = *context.ExportRunners[s];
        prediction::TYosou &y = context.ExportPredictions[s];
        const records::OData1 *entry = odds && s < odds->winOdds.size() ? &odds->winOdds[s] : nullptr;
        // A runner is out when its abnormal code is 1 to 3 or its odds text contains "-" or "*".
        // The odds part applies only if an odds record was read.
        y.excluded = (runner.abnormalCode >= 1 && runner.abnormalCode <= 3)
            || (entry && HasUnbettableMark(entry->oddsText));
        // From stage 5 on, odds and popularity come from the runner's own record; before that from
        // the odds record. Without one they stay at the values of the reset.
        if (division >= 5) {
            y.winOdds10 = TextToIntDef(runner.winOddsText, 0);
            y.popularity = runner.popularity;
        } else if (entry) {
            y.winOdds10 = TextToIntDef(entry->oddsText, 0);
            y.popularity = entry->popularity;
        }
    }
}

} // namespace

// Reads the ticked races from three blocks of six columns: titles in columns 1, 7 and 13, ticks in
// 6, 12 and 18. Keys come out block by block and from top to bottom, and the export writes its
// races in that order.
std::vector<std::string> ChosenRaceKeys(const std::function<std::string(int col, int row)> &cell, int colCount,
                                        int rowCount)
{
    const std::string ticked = sj("◎");
    std::vector<std::string> keys;
    for (int c = 0; c < 3; ++c) {
        const int titleCol = 6 * c + 1;
        const int checkCol = 6 * c + 6;
        // A block is skipped when the grid has no tick column for it or its heading in row 0 is
        // empty.
        if (checkCol >= colCount || cell(titleCol, 0).empty())
            continue;
        for (int row = 1; row < rowCount; ++row) {
            if (cell(checkCol, row) != ticked)
                continue;
            const std::string title = cell(titleCol, row);
            // Bytes 13 to 28 of the title cell hold the 16-character race key; a shorter cell has
            // no full key and is passed over.
            if (title.size() >= 28)
                keys.push_back(title.substr(12, 16));
        }
    }
    return keys;
}

TextExportResult RunTextExport(TextExportMode mode, const std::vector<std::string> &raceKeys,
                               ExportRaceContext &context, const TextExportServices &services)
{
    TextExportResult result;
    if (raceKeys.empty())
        return result;
    // A sorted copy serves the binary search in CollectDayLines and yields the earliest date. The
    // original order is kept for the output loop. Chosen races of a later date are not collected
    // and drop out there.
    std::vector<std::string> sortedKeys = raceKeys;
    std::sort(sortedKeys.begin(), sortedKeys.end());
    result.date = Field(sortedKeys.front(), 1, 8);
    // The date names the file: only a real date is taken.
    if (result.date.size() != 8 || !text::AllDigits(result.date))
        return result;
    const records::Folders &folders = services.folders;
    const std::string dayKey = result.date + "01";

    StringList dayRaces, dayRunners;
    const bool realtimeWanted
        = CollectDayLines(services.cache, records::DataFilePath(folders.dataFolder, "RA", dayKey),
                          records::DataFilePath(folders.dataFolder, "SE", dayKey), result.date, sortedKeys, dayRaces,
                          dayRunners);
    // The second pass adds real-time lines to the same lists. Its return value is not needed, as
    // there is no further source to turn to.
    if (realtimeWanted)
        (void)CollectDayLines(services.cache, records::RealtimeFilePath(folders.realtimeFolder, "RA", false, dayKey),
                              records::RealtimeFilePath(folders.realtimeFolder, "SE", false, dayKey), result.date,
                              sortedKeys, dayRaces, dayRunners);

    StringList ids;
    for (const std::string &line : dayRunners)
        ids.push_back(Field(line, 19, 10));
    // unique removes only neighbouring duplicates, so the ids are sorted first. Each horse is then
    // asked for once.
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    std::unordered_map<std::string, std::string> horseLines;
    // std::move is only a cast here: Field has read the id before emplace takes the line over. If
    // an id came twice, the first line would stay.
    for (std::string &line : services.readers.ReadRecordLines("UM", ids))
        horseLines.emplace(Field(line, 3, 10), std::move(line));

    const race::TimeAnalysis time(folders, services.cache);
    // Lives outside the loop because it has to remember the meeting from one race to the next.
    SuggestedBetsWriter betsWriter;
    int position = 0;
    for (const std::string &key : raceKeys) {
        const int at = records::FindFirstByKey(dayRaces, key, 3);
        if (at < 0)
            continue;
        auto race = std::make_unique<records::JV_RA>(dayRaces[static_cast<std::size_t>(at)], true);
        if (!race->Valid)
            continue;
        const int count = race->runnerCount;
        RunnerTable table = GatherRunners(key, dayRunners, horseLines);
        // Horse numbers that leave a gap below the runner count leave the race out too.
        if (table.placed != count
            || !std::all_of(table.runners.begin(), table.runners.begin() + table.placed,
                            [](const auto &runner) { return runner != nullptr; }))
            continue;
        ApplyScratchings(table, count, key, services.readers);
        if (count > prediction::kMaxPredictedRunners)
            continue;

        // Counts the races that get this far, including those dropped by a later step, so the
        // position can run ahead of the races written.
        ++position;
        if (services.progress)
            services.progress(position, records::RacecourseName(race->courseCode)
                                            + records::PadText(true, 2, std::to_string(race->raceNumber))
                                            + sj("R 作成中... "));
        if (services.pumpEvents)
            services.pumpEvents();

        const int division = TextToIntDef(race->dataDivision, 0);
        std::unique_ptr<records::JV_O1> odds;
        // Real-time odds are read only below stage 5, where SetPredictionInputs uses them. A
        // missing or invalid record leaves the pointer null and the race goes on without odds.
        if (division < 5) {
            const std::string line = services.readers.ReadRealtimeLine("O1", key);
            if (!line.empty()) {
                odds = std::make_unique<records::JV_O1>(line, false, true);
                if (!odds->Valid)
                    odds.reset();
            }
        }
        if (!race::CanShowRaceCard(race.get(), nullptr))
            continue;

        records::RaceHorseList runners;
        std::vector<std::unique_ptr<records::JV_UM>> horses;
        // Index i holds horse number i + 1, as the gap check above guarantees. The pointers are
        // moved, so the table is not to be used after this.
        for (int i = 0; i < count; ++i) {
            runners.push_back(std::move(table.runners[static_cast<std::size_t>(i)]));
            horses.push_back(std::move(table.horses[static_cast<std::size_t>(i)]));
        }
        // Race, runners and horses are given away in this call; the steps after it read them from
        // the context.
        if (!context.PrepareExportRace(std::move(race), std::move(runners), std::move(horses), services.readers, time,
                                       services.pumpEvents))
            continue;

        // Has to stand between preparing and predicting: it reads the runners from the context and
        // fills the inputs that PredictRace takes.
        SetPredictionInputs(context, division, odds.get());
        const bool predicted = prediction::PredictRace(*context.ExportRace, context.ExportRunners,
                                                       context.ExportHorses, context.ExportHistories,
                                                       context.ExportPredictions, context.ExportBets, false);
        // A race card is appended even when the prediction failed, with the flag passed along,
        // while the bets writer then adds nothing.
        if (mode == TextExportMode::RaceCard)
            AppendRaceCardBlock(context, predicted, result.lines);
        else
            betsWriter.append(*context.ExportRace, context.ExportBets, predicted, result.lines);
    }
    return result;
}

// The date is used as given; "20241013" makes "DE20241013.txt" for race cards and "ME20241013.txt"
// for bets.
std::string TextExportFileName(TextExportMode mode, std::string_view date)
{
    return (mode == TextExportMode::RaceCard ? "DE" : "ME") + std::string(date) + ".txt";
}

// Creates the folder if needed, writes the lines and returns a message for success as well as
// failure. The failure messages share one frame, with the reason converted to CP932 like the rest
// of the text.
TextExportSaved SaveTextExport(const std::filesystem::path &textFolder, TextExportMode mode,
                               const TextExportResult &result)
{
    const bool card = mode == TextExportMode::RaceCard;
    auto failed = [&](std::string_view why) {
        return TextExportSaved{false, sj(card ? "出馬表" : "買い目") + sj("テキストファイル（ ")
                                          + TextExportFileName(mode, result.date) + sj(" ）を作成できませんでした。\n")
                                          + text::Utf8ToCp932(why)};
    };
    if (textFolder.empty())
        return failed("テキストファイルの保存先が設定されていません。");
    std::error_code error;
    // A folder that is not there may set the error code here, but create_directories sets it anew,
    // so the test below sees only the outcome of the creation.
    if (!std::filesystem::is_directory(textFolder, error)) {
        std::filesystem::create_directories(textFolder, error);
        if (error)
            return failed(error.message());
    }
    const SaveResult saved = SaveLineFile(textFolder / TextExportFileName(mode, result.date), result.lines);
    if (!saved.ok)
        return failed(saved.error);
    // The message spells the prefix "De" and "Me"; the file itself is "DE" or "ME".
    return {true, sj(card ? "出馬表テキストファイル（ De" : "買い目テキストファイル（ Me") + result.date
                      + sj(".txt ）を作成しました。")};
}

std::string NoRaceChosenMessage()
{
    return sj("作成するレースを選択してください。");
}

std::string NoExportRaceMessage()
{
    return sj("予想対象のレースがありません。");
}

} // namespace kv::calendar
