#include "lists/predictioncheck.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <thread>

#include "lists/checkfiles.h"
#include "lists/racecheckcontext.h"
#include "lists/raceconditions.h"
#include "platform/system/orderedwork.h"
#include "platform/text/cp932.h"
#include "platform/text/fixedtext.h"
#include "prediction/betsuggestion.h"
#include "prediction/predictrace.h"
#include "race/currentrace.h"
#include "race/emptypastrun.h"
#include "records/jv_hr.h"
#include "records/jv_ra.h"
#include "records/jv_se.h"

namespace kv::lists {

namespace {

using text::sj;

// The engine's inputs: the odds and popularity of the results, and the runners that did not run
// left out. The array holds 18 runners; a larger field gets no prediction.
void SetInputs(prediction::TYosouArray &yosou, const records::RaceHorseList &runners, int count)
{
    for (int i = 0; i < count && i < prediction::kMaxPredictedRunners; ++i) {
        const auto s = static_cast<std::size_t>(i);
        prediction::TYosou &y = yosou[s];
        y = prediction::TYosou{};
        if (s >= runners.size() || !runners[s])
            continue;
        const records::JV_SE &se = *runners[s];
        y.excluded = se.abnormalCode >= 1 && se.abnormalCode <= 3;
        y.winOdds10 = text::TextToIntDef(se.winOddsText, 0);
        y.popularity = se.popularity;
    }
}

} // namespace

RaceRange ReadCheckRange(const std::vector<std::string> &lines, int currentYear)
{
    static const std::string kDate = sj("日付"), kMeeting = sj("開催"), kBlank = sj("　");
    RaceRange r;
    r.toYear = currentYear;
    r.courses[10] = false;
    for (const std::string &line : lines) {
        if (text::ContainsText(line, kDate)) {
            text::ReadFieldPair(line, 12, 18, 4, r.fromYear, r.toYear);
            text::ReadFieldPair(line, 26, 30, 2, r.fromMonth, r.toMonth);
            text::ReadFieldPair(line, 36, 40, 2, r.fromDay, r.toDay);
        } else if (text::ContainsText(line, kMeeting)) {
            for (std::size_t k = 0; k < r.courses.size(); ++k)
                if (text::FieldView(line, 12 + 2 * k, 2) == kBlank)
                    r.courses[k] = false;
        }
    }
    if (r.toYear < r.fromYear)
        r.toYear = r.fromYear;
    r.fromYear = std::max(r.fromYear, 1986);
    // The eleventh cell is read but decides nothing: only the JRA racecourses' files are checked.
    r.courses[10] = false;
    return r;
}

CheckPredictFunction EngineCheckPrediction()
{
    return [](const RaceCheckContext &context, prediction::TYosouArray &yosou, std::array<std::int32_t, 38> &bets) {
        // Beyond a runner's runs the engine reads the same empty run as the race card.
        static const records::JV_KRS empty = race::MakeEmptyPastRun();
        prediction::PredictionOptions options;
        options.emptyRun = &empty;
        prediction::BetSuggestion suggestion;
        const bool predicted = prediction::PredictRace(*context.race, *context.runners, context.horses,
                                                       context.histories, yosou, suggestion, false, options);
        bets = suggestion.Ints();
        return predicted;
    };
}

namespace {

// One race of a month file as a worker prepared it: the context refers to the race and its
// runners, so the three stay together at one address.
struct PreparedRace {
    explicit PreparedRace(std::string_view line) : race(line, true) {}
    records::JV_RA race;
    records::RaceHorseList runners;
    RaceCheckContext context;
};

// Line `line` of a month's race file as the check takes it: null when it is no race the check
// scores (not final, outside the days or racecourses, without payouts, runner lines not matching
// the runner count or 28 or more, failing a condition line, or not to be prepared). Safe on
// several threads at once over one `files`.
std::unique_ptr<PreparedRace> PrepareLine(const PredictionCheck &check, const RaceTestRules &rules,
                                          CheckFiles &files, std::string_view line)
{
    const RaceRange &range = check.range;
    auto prepared = std::make_unique<PreparedRace>(line);
    const records::JV_RA &race = prepared->race;
    if (!race.Valid || race.dataDivision != "7" || race.day < range.fromDay || race.day > range.toDay)
        return nullptr;
    const int course = text::TextToIntDef(race.courseCode, 0);
    if (course >= 1 && course <= 10 && !range.courses[static_cast<std::size_t>(course - 1)])
        return nullptr;
    const std::string_view hrLine = files.payoutLine(race.raceKey);
    if (hrLine.empty())
        return nullptr;
    auto payout = std::make_unique<records::JV_HR>(hrLine, true);
    if (!payout->Valid)
        return nullptr;
    records::RaceHorseList &runners = prepared->runners;
    runners = files.raceRunners(race.raceKey);
    if (runners.size() != race.runnerCount || runners.size() >= 28)
        return nullptr;
    if (!RaceMeetsConditions(check.lines, race, payout.get(), runners, {}, rules))
        return nullptr;
    if (!race::CanShowRaceCard(&race, nullptr)
        || !PrepareRaceCheck(prepared->context, race, runners, check.readers, files, {}, std::move(payout)))
        return nullptr;
    return prepared;
}

// The lines of a month file one piece of the work prepares: enough that handing a piece over
// costs little beside preparing it, few enough that the pieces waiting hold little memory.
constexpr std::size_t kLinesPerPiece = 8;
// The races of a piece, and the thread that parsed them.
struct PreparedPiece {
    std::thread::id maker;
    std::vector<std::unique_ptr<PreparedRace>> races;
};

// The scored pieces, waiting for the thread that parsed them to free their records: a race's
// records are thousands of small blocks, and freeing them here would hold up the scoring, while
// a thread freeing another's blocks would wait on that thread's allocator.
class SpentPieces {
public:
    void add(PreparedPiece &&piece)
    {
        const std::lock_guard lock(m_mutex);
        m_pieces.push_back(std::move(piece));
    }
    // Frees one piece of this thread's (outside the lock): a worker that freed all of its pieces
    // before its own would hold up the scoring, which waits for the pieces in order.
    void freeOne()
    {
        PreparedPiece piece;
        {
            const std::lock_guard lock(m_mutex);
            const auto mine = std::find_if(m_pieces.rbegin(), m_pieces.rend(), [](const PreparedPiece &p) {
                return p.maker == std::this_thread::get_id();
            });
            if (mine == m_pieces.rend())
                return;
            piece = std::move(*mine);
            m_pieces.erase(std::next(mine).base());
        }
    }
    // Frees every piece left, once the threads that made them are gone.
    void clear()
    {
        const std::lock_guard lock(m_mutex);
        m_pieces.clear();
    }

private:
    std::mutex m_mutex;
    std::vector<PreparedPiece> m_pieces;
};

// The year of a month file's name (RA<yyyy><mm>a.dat).
int FileYear(const std::filesystem::path &path)
{
    return text::TextToIntDef(path.filename().string().substr(2, 4), 0);
}

} // namespace

void RunPredictionCheck(const PredictionCheck &check, CheckTallies &tallies)
{
    tallies.clear();
    const CheckPredictFunction predict = check.predict ? check.predict : EngineCheckPrediction();
    const RaceRange &range = check.range;
    const std::vector<std::filesystem::path> files = MonthFiles(check.dataFolder, range);
    const int steps = static_cast<int>(files.size());
    CheckFiles monthFiles(check.dataFolder, check.cache);
    prediction::TYosouArray yosou;
    std::array<std::int32_t, 38> bets{};
    std::array<int, RaceCheckContext::kSlots> places{};
    const RaceTestRules rules = PredictionCheckRules();

    const auto score = [&](PreparedRace &prepared) {
        if (check.pumpEvents)
            check.pumpEvents();
        const records::JV_RA &race = prepared.race;
        const records::RaceHorseList &runners = prepared.runners;
        const int count = race.runnerCount;
        SetInputs(yosou, runners, count);
        bets.fill(-1);
        const bool predicted = count <= prediction::kMaxPredictedRunners && predict(prepared.context, yosou, bets);
        places.fill(0);
        for (int u = 0; u < count; ++u)
            places[static_cast<std::size_t>(u)] = runners[static_cast<std::size_t>(u)]->finalPlace;
        CheckedRace checked;
        checked.predicted = predicted;
        checked.bets = bets;
        checked.payouts = prepared.context.payouts.get();
        checked.runnerCount = count;
        checked.finalPlaces = std::span<const int>(places.data(), static_cast<std::size_t>(count));
        checked.categories = CheckCategoriesOf(race);
        tallies.score(checked);
        if (check.onRefresh && tallies.winRaces() % 5 == 0)
            check.onRefresh(tallies);
    };
    SpentPieces spent;

    // The races are prepared on several threads, a few lines of a file to a piece of work, a
    // year's files at a time (so that the workers need not wait for the scoring at the start of
    // every month); the prediction, the tallies and every call back run here, race by race in
    // the files' order, so the figures come out as one thread would make them. The records of
    // scored races are freed by the workers, beside their own parsing.
    struct YearFile {
        int step = 0;
        records::RecordCache::LinesPtr lines;
        std::size_t firstPiece = 0;
        std::size_t pieces = 0;
    };
    std::vector<YearFile> yearFiles;
    for (std::size_t next = 0; next < files.size();) {
        const int year = FileYear(files[next]);
        yearFiles.clear();
        std::size_t pieces = 0;
        for (; next < files.size() && FileYear(files[next]) == year; ++next) {
            YearFile &file = yearFiles.emplace_back();
            file.step = static_cast<int>(next) + 1;
            file.lines = check.cache.lines(files[next]);
            file.firstPiece = pieces;
            file.pieces = file.lines ? (file.lines->size() + kLinesPerPiece - 1) / kLinesPerPiece : 0;
            pieces += file.pieces;
        }
        // Each file's step comes before its first race, also for a file without any.
        std::size_t stepped = 0;
        const auto stepTo = [&](std::size_t file) {
            for (; stepped <= file && stepped < yearFiles.size(); ++stepped)
                if (check.onStep && !check.onStep(yearFiles[stepped].step, steps, year, tallies.winRaces()))
                    return false;
            return true;
        };
        std::size_t current = 0; // the file of the piece taken last
        const auto fileOf = [&](std::size_t piece) {
            std::size_t k = 0;
            while (piece >= yearFiles[k].firstPiece + yearFiles[k].pieces)
                ++k;
            return k;
        };
        bool completed = RunInOrder(
            pieces,
            [&](std::size_t piece) {
                spent.freeOne();
                const YearFile &file = yearFiles[fileOf(piece)];
                const records::RecordCache::Lines &lines = *file.lines;
                PreparedPiece prepared{std::this_thread::get_id(), {}};
                const std::size_t first = (piece - file.firstPiece) * kLinesPerPiece;
                const std::size_t end = std::min(lines.size(), first + kLinesPerPiece);
                prepared.races.reserve(end - first);
                for (std::size_t i = first; i < end; ++i)
                    prepared.races.push_back(PrepareLine(check, rules, monthFiles, lines[i]));
                return prepared;
            },
            [&](std::size_t piece, PreparedPiece &&prepared) {
                while (piece >= yearFiles[current].firstPiece + yearFiles[current].pieces)
                    ++current;
                if (!stepTo(current))
                    return false;
                for (std::size_t j = 0; j < prepared.races.size(); ++j) {
                    const std::size_t i = (piece - yearFiles[current].firstPiece) * kLinesPerPiece + j;
                    if (i % 10 == 0 && check.onStep && !check.onStep(0, steps, year, tallies.winRaces()))
                        return false;
                    if (prepared.races[j])
                        score(*prepared.races[j]);
                }
                spent.add(std::move(prepared));
                return true;
            },
            check.threads);
        completed = completed && stepTo(yearFiles.size());
        spent.clear();
        monthFiles.releaseMonths();
        if (!completed)
            break;
    }
}

} // namespace kv::lists
