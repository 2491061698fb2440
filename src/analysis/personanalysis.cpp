#include "analysis/personanalysis.h"

#include <cstdint>
#include <memory>

#include "platform/system/orderedwork.h"
#include "platform/text/cp932.h"
#include "records/field.h"
#include "records/jv_bn.h"
#include "records/jv_um.h"
#include "records/linefield.h"
#include "records/recordfields.h"
#include "records/recordfiles.h"
#include "records/searchcolumns.h"
#include "records/sortedlines.h"
#include "records/textutil.h"

namespace kv::analysis {

namespace {

constexpr int kSeKeyColumn = 3;   // race key 3-18

bool Cancelled(const AnalysisProgress &p)
{
    return p.cancelled && p.cancelled();
}

void Start(const AnalysisProgress &p, int maximum)
{
    if (p.start)
        p.start(maximum);
}

// The caption's number in a printf field of the given width.
void Step(const AnalysisProgress &p, const std::string &before, int width, int value, const std::string &after)
{
    if (p.step)
        p.step(before + records::PadText(true, width, std::to_string(value)) + after);
}

int DateNumber(std::string_view text)
{
    return records::TextToIntDef(records::FieldView(text, 1, 8));
}

// Compared as a number: the period start may be a day no calendar has.
bool OnOrAfter(std::string_view date, int periodStart)
{
    return DateNumber(date) >= periodStart;
}

int Days(const records::JV_KRS &newer, const records::JV_KRS &older)
{
    const auto a = records::DateKeyToDateTime(records::FieldView(newer.raceKey, 1, 8));
    const auto b = records::DateKeyToDateTime(records::FieldView(older.raceKey, 1, 8));
    return records::DaysBetween(a.dateTime, b.dateTime);
}

void StepHorses(const AnalysisProgress &p, int horses)
{
    static const std::string before = text::sj("検索中...("), after = text::sj("頭)");
    Step(p, before, 4, horses, after);
}

void StepRuns(const AnalysisProgress &p, int rowCount)
{
    static const std::string before = text::sj("検索中...(");
    Step(p, before, 5, rowCount, "R)");
}

} // namespace

const std::string &EmptyResultMessage(AnalysisSubject subject)
{
    static const std::string trainer = text::sj("成績、または競走馬データがありません。");
    static const std::string jockey = text::sj("成績データがありません。");
    return subject == AnalysisSubject::Trainer ? trainer : jockey;
}

int BuildTrainerResultRows(const records::RecordReaders &readers, const records::JV_UM &horse, std::string_view trainerCode,
                           std::string_view periodStart, PersonTallies &tallies, std::vector<GridRow> &rows)
{
    // The runs are tested on their lines, newest first, and parsed only when one is listed or is
    // a listed run's previous run: a horse of many seasons parses the few runs in the period.
    struct RunLines {
        records::LineField raceKey, dataDivision, trainerCode, abnormalCode;
    };
    static const RunLines fields = [] {
        const records::RecordLayout &krs = records::KrsLayout();
        return RunLines{records::LayoutField(krs, "raceKey"), records::LayoutField(krs, "dataDivision"),
                        records::LayoutField(krs, "trainerCode"), records::LayoutField(krs, "abnormalCode")};
    }();
    const std::size_t krsLength = records::KrsLayout().length();
    const records::StringList history = readers.ReadHorseHistory(horse.horseId);
    std::vector<std::string_view> lines;   // the valid runs, oldest first
    for (const std::string &line : history)
        if (line.size() == krsLength)
            lines.push_back(line);
    records::HistoryList runs(lines.size());
    auto runAt = [&](std::size_t i) -> const records::JV_KRS & {
        if (!runs[i])
            runs[i] = std::make_unique<records::JV_KRS>(lines[i], true);
        return *runs[i];
    };
    const int start = records::TextToIntDef(periodStart);
    const int birthYear = records::TextToIntDef(records::FieldView(horse.horseId, 1, 4));
    int notStarted = 0;
    std::string payoutKey;
    std::unique_ptr<records::JV_HR> payouts;
    for (int i = static_cast<int>(lines.size()) - 1; i >= 0; --i) {
        const std::string_view line = lines[static_cast<std::size_t>(i)];
        if (!OnOrAfter(fields.raceKey.view(line), start))
            break;
        if (fields.dataDivision.view(line) != "7" || fields.trainerCode.view(line) != trainerCode)
            continue;
        const records::JV_KRS &run = runAt(static_cast<std::size_t>(i));
        // The previous runs are the started ones before it, for any stable.
        PreviousRuns previous;
        std::size_t found = 0;
        for (int j = i - 1; j >= 0 && found < 3; --j)
            if (!NotStarted(static_cast<std::uint8_t>(fields.abnormalCode.number(lines[static_cast<std::size_t>(j)]))))
                previous.runs[found++] = &runAt(static_cast<std::size_t>(j));
        const records::JV_KRS *newer = &run;
        for (std::size_t k = 0; k < 3 && previous.runs[k]; ++k) {
            previous.intervals[k] = Days(*newer, *previous.runs[k]);
            newer = previous.runs[k];
        }
        rows.push_back(TrainerRunRow(horse, run, previous));
        if (NotStarted(run.abnormalCode)) {
            ++notStarted;
            continue;
        }
        if (run.raceKey != payoutKey) {
            payoutKey = run.raceKey;
            const std::string payoutLine = readers.ReadRecordLine("HR", run.raceKey);
            payouts = payoutLine.empty() ? nullptr : std::make_unique<records::JV_HR>(payoutLine, true);
            if (payouts && !payouts->Valid)
                payouts.reset();
        }
        tallies.addTrainerRun(run, previous, birthYear, payouts.get());
    }
    records::FreeHistoryList(runs);
    return notStarted;
}

void AnalyseTrainer(const records::RecordReaders &readers, records::RecordCache &cache, const AnalysisRequest &request,
                    PersonTallies &tallies, AnalysisResult &result, const AnalysisProgress &progress)
{
    tallies.clear();
    result = {};
    const auto files = MonthFiles(readers.folders().dataFolder, request.period);
    const int start = records::TextToIntDef(request.period.periodStart);
    Start(progress, static_cast<int>(files.size()));

    // First pass: the horses that ran or were entered for the stable. The data division is not
    // asked, so a horse only entered in the period belongs to the stable too. The months are
    // searched on several cores and their horses merged in the months' order.
    records::StringList stable;
    if (!files.empty() && !Cancelled(progress)) {
        StepHorses(progress, 0);
        auto searchMonth = [&](std::size_t i) {
            std::vector<std::string> horses;
            const records::RecordCache::FileColumns se = cache.columns(files[i], records::RunnerColumns::set());
            if (!se.lines)
                return horses;
            const records::FieldColumns &columns = *se.columns;
            for (std::size_t row = 0; row < columns.rows(); ++row) {
                using records::RunnerColumns;
                if (!records::SameField(columns.at(RunnerColumns::TrainerCode, row), request.code) || !columns.present(row)
                    || !OnOrAfter(columns.at(RunnerColumns::Date, row), start))
                    continue;
                horses.emplace_back(columns.at(RunnerColumns::HorseId, row));
            }
            return horses;
        };
        auto take = [&](std::size_t i, std::vector<std::string> &&horses) {
            for (std::string &horse : horses)
                (void)records::InsertSortedByKey(stable, std::move(horse), 10, 1);
            if (i + 1 == files.size())
                return true;
            if (Cancelled(progress))
                return false;
            StepHorses(progress, static_cast<int>(stable.size()));
            return true;
        };
        (void)RunInOrder(files.size(), searchMonth, take);
    }

    // Second pass: each horse's runs for the trainer.
    if (!stable.empty() && !Cancelled(progress)) {
        // The horses' records, a file at a time with the stop asked between: a stable of thirty
        // years spans some hundred horse files.
        records::StringList horses;
        const std::filesystem::path &data = readers.folders().dataFolder;
        for (std::size_t from = 0; from < stable.size();) {
            if (Cancelled(progress))
                return;
            const std::filesystem::path file = records::DataFilePath(data, "UM", stable[from]);
            std::size_t to = from + 1;
            while (to < stable.size() && records::DataFilePath(data, "UM", stable[to]) == file)
                ++to;
            const records::StringList some = readers.ReadRecordLines(
                "UM", records::StringList(stable.begin() + static_cast<std::ptrdiff_t>(from),
                                          stable.begin() + static_cast<std::ptrdiff_t>(to)));
            horses.insert(horses.end(), some.begin(), some.end());
            from = to;
        }
        Start(progress, static_cast<int>(horses.size()));
        int rowCount = 1;
        for (const std::string &line : horses) {
            if (Cancelled(progress) || rowCount >= kTrainerRunRowLimit + 1)
                break;
            StepRuns(progress, rowCount);
            const records::JV_UM horse(line, true);
            if (!horse.Valid)
                continue;
            result.horseRows.push_back(HorseRow(horse, request.currentYear));
            result.notStarted += BuildTrainerResultRows(readers, horse, request.code, request.period.periodStart, tallies,
                                                        result.runRows);
            rowCount = static_cast<int>(result.runRows.size()) + 1;
        }
    }

    // The owner lines were keyed by code; now they get the owners' names. After a stop they keep
    // their codes: the owner file is not read then.
    const records::StringList codes = tallies.ownerCodes();
    if (!codes.empty() && !Cancelled(progress)) {
        std::vector<std::pair<std::string, std::string>> names;
        for (const std::string &line : readers.ReadRecordLines("BN", codes)) {
            const records::JV_BN owner(line, true);
            if (owner.Valid)
                names.emplace_back(owner.ownerCode, owner.name);
        }
        tallies.nameOwners(names);
    }
}

void AnalyseJockey(const records::RecordReaders &readers, records::RecordCache &cache, const AnalysisRequest &request,
                   PersonTallies &tallies, AnalysisResult &result, const AnalysisProgress &progress)
{
    tallies.clear();
    result = {};
    const std::filesystem::path &data = readers.folders().dataFolder;
    const auto files = MonthFiles(data, request.period);
    const int start = records::TextToIntDef(request.period.periodStart);
    Start(progress, static_cast<int>(files.size()));
    if (files.empty() || Cancelled(progress))
        return;
    StepRuns(progress, 1);

    // One listed run: its row and what the tallies take of it.
    struct Run {
        GridRow row;
        bool started = false;
        JockeyRunTally tally;
    };
    // The runner's race key, read on its line; a line of the wrong length has none, as its record.
    static const records::LineField runnerKeyField = records::LayoutField(records::SeLayout(), "raceKey");
    const std::size_t runnerLength = records::SeLayout().length();
    auto keyOf = [&](std::string_view line) { return line.size() == runnerLength ? runnerKeyField.view(line) : std::string_view(); };
    // The months are searched on several cores; their runs are added in the months' order.
    auto searchMonth = [&](std::size_t i) {
        std::vector<Run> runs;
        const records::RecordCache::FileColumns se = cache.columns(files[i], records::RunnerColumns::set());
        if (!se.lines)
            return runs;
        // Runs of one month mostly share their race and payout files: the last of each is kept.
        std::filesystem::path raceFile, payoutFile;
        records::RecordCache::LinesPtr raceLines, payoutLines;
        std::string filesDay;
        int raceAt = -1, payoutAt = -1;   // where the last race and payouts were found in their files
        const records::FieldColumns &columns = *se.columns;
        for (std::size_t row = 0; row < columns.rows(); ++row) {
            using records::RunnerColumns;
            if (!records::SameField(columns.at(RunnerColumns::JockeyCode, row), request.code) || !columns.present(row)
                || !OnOrAfter(columns.at(RunnerColumns::Date, row), start)
                || columns.at(RunnerColumns::DataDivision, row) != "7")
                continue;
            // A listed run is read from its lines: the runner, race and payout records stay unparsed.
            const std::string_view runnerLine = (*se.lines)[row];
            const std::string_view raceKey = keyOf(runnerLine);
            // The races of one day at one racecourse share their files: the paths are made again
            // only for another day.
            if (raceKey.compare(0, 10, filesDay) != 0) {
                filesDay = raceKey.substr(0, 10);
                const std::filesystem::path racePath = records::DataFilePath(data, "RA", raceKey);
                if (racePath != raceFile) {
                    raceFile = racePath;
                    raceLines = racePath.empty() ? nullptr : cache.lines(racePath);
                    raceAt = -1;
                }
                const std::filesystem::path hrPath = records::DataFilePath(data, "HR", raceKey);
                if (hrPath != payoutFile) {
                    payoutFile = hrPath;
                    payoutLines = hrPath.empty() ? nullptr : cache.lines(hrPath);
                    payoutAt = -1;
                }
            }
            if (!raceLines)
                continue;
            // The runs come in race key order: each race lies a little after the one before.
            const int at = records::FindFirstByKeyFrom(*raceLines, raceKey, kSeKeyColumn, raceAt);
            if (at < 0)
                continue;
            raceAt = at;
            const std::string_view raceLine = (*raceLines)[static_cast<std::size_t>(at)];
            if (raceLine.size() != records::RaLayout().length())
                continue;
            const JockeyRun fields = JockeyRunOfLines(runnerLine, raceLine);
            RunPayouts pay;
            if (payoutLines) {
                const int p = records::FindFirstByKeyFrom(*payoutLines, raceKey, kSeKeyColumn, payoutAt);
                if (p >= 0) {
                    payoutAt = p;
                    pay = PayoutsOfLine((*payoutLines)[static_cast<std::size_t>(p)], fields.horseNumber);
                }
            }
            Run run{JockeyRunRow(fields), !NotStarted(fields.abnormalCode), {}};
            if (run.started)
                run.tally = JockeyRunTallyOf(fields, pay);
            runs.push_back(std::move(run));
        }
        return runs;
    };
    auto take = [&](std::size_t i, std::vector<Run> &&runs) {
        for (Run &run : runs) {
            result.runRows.push_back(std::move(run.row));
            if (run.started)
                tallies.addJockeyRun(run.tally);
            else
                ++result.notStarted;
        }
        // A step for each month, asked and shown before its runs as a loop over them would.
        if (i + 1 == files.size())
            return true;
        if (Cancelled(progress))
            return false;
        StepRuns(progress, static_cast<int>(result.runRows.size()) + 1);
        return true;
    };
    (void)RunInOrder(files.size(), searchMonth, take);
}

} // namespace kv::analysis
