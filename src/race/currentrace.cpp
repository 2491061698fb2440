/*
 * Fills and empties the CurrentRace cache behind the race card. LoadCurrentRace drives the work:
 * it stores the race and runners, matches a horse record to each runner, splits the past-run lines
 * into one history per runner, and derives counters and prize money from them. Real-time changes
 * are then written over the stored race and runners, and the odds come last. The steps share the
 * slot number as their key, and later ones dereference what earlier ones filled, so their order
 * matters. A failed step leaves a partly filled cache, which FreeCurrentRace can empty.
 */
#include "race/currentrace.h"

#include <algorithm>

#include "base/messages.h"
#include "platform/system/notifier.h"
#include "platform/text/cp932.h"
#include "records/codetables.h"
#include "records/field.h"
#include "records/jv_av.h"
#include "records/jv_bn.h"
#include "records/jv_cc.h"
#include "records/jv_hr.h"
#include "records/jv_jc.h"
#include "records/jv_krs.h"
#include "records/jv_o1.h"
#include "records/jv_o2.h"
#include "records/jv_o3.h"
#include "records/jv_o4.h"
#include "records/jv_o5.h"
#include "records/jv_o6.h"
#include "records/jv_ra.h"
#include "records/jv_rc.h"
#include "records/jv_se.h"
#include "records/jv_tc.h"
#include "records/jv_um.h"
#include "records/jv_wh.h"
#include "records/recordfiles.h"
#include "records/sortedlines.h"

namespace kv::race {

using records::RecordReaders;
using records::StringList;
using base::Inform;
using base::Warn;
using text::sj;

namespace {

const std::string &SetupAdvice()
{
    // Built on the first call and kept, so the returned reference stays valid and both load
    // warnings can append the same text.
    static const std::string t
        = sj("出馬表（馬番確定後）の表示時に、エラーが何度も発生する場合は、再セットアップを行ってください。");
    return t;
}

int DivisionNumber(std::string_view division) { return records::TextToIntDef(division); }

// Gives null both for an empty line and for a record that does not parse, so a filled slot in the
// cache means a valid record.
template <typename Record>
std::unique_ptr<Record> ParseValid(const std::string &line)
{
    if (line.empty())
        return nullptr;
    auto record = std::make_unique<Record>(line, true);
    if (!record->Valid)
        return nullptr;
    return record;
}

// The counterpart of ParseValid for odds records, which are constructed with a different set of
// flags.
template <typename Odds>
std::unique_ptr<Odds> ParseOdds(const std::string &line)
{
    if (line.empty())
        return nullptr;
    auto record = std::make_unique<Odds>(line, false, true);
    if (!record->Valid)
        return nullptr;
    return record;
}

// How many runner slots the loader works on: the race's runner count, at most 50.
int CountedRunners(const CurrentRace &cache)
{
    // The limit keeps each slot index inside the fixed arrays even for a race that CanShowRaceCard
    // would refuse: 18 runners give 18, 60 give 50.
    return std::min<int>(cache.race->runnerCount, kMaxCardRunners);
}

// Horse records for the runners: every runner must find exactly one UM line.
bool LoadHorses(CurrentRace &cache, const RecordReaders &readers, int count, StringList &ids)
{
    // The ids collected here are also the caller's input for LoadRunnerHistories, so this function
    // has to run first.
    for (int i = 0; i < count; ++i)
        if (cache.runners[i])
            ids.push_back(cache.runners[i]->horseId);
    records::StableSortLines(ids, records::CompareLineText);
    StringList lines = readers.ReadRecordLines("UM", ids);
    // A missing or surplus line ends the load before any horse is stored.
    if (static_cast<int>(lines.size()) != count)
        return false;
    int matched = 0;
    for (const std::string &line : lines) {
        std::string_view id = records::FieldView(line, 3, 10);
        for (int i = 0; i < count; ++i) {
            // Skipping slots that already hold a horse means a line never replaces an earlier one;
            // a repeated line finds no free slot and leaves the total short. This relies on the
            // horse slots being empty at the start.
            if (cache.runners[i] && !cache.horses[i] && cache.runners[i]->horseId == id) {
                cache.horses[i] = std::make_unique<records::JV_UM>(line, true);
                ++matched;
                break;
            }
        }
    }
    // Each match fills a different slot, so the total reaches count only when every slot has its
    // horse. With 18 runners, 17 matches fail.
    return matched >= count;
}

// A provisional race names no owners: they come from the horse records, the silks from the owner
// records.
void TakeOwnersFromHorses(CurrentRace &cache, const RecordReaders &readers, int count)
{
    StringList codes;
    for (int i = 0; i < count; ++i) {
        const auto &horse = cache.horses[i];
        // An owner code of zero is not looked up.
        if (horse && records::TextToIntDef(horse->ownerCode) != 0)
            (void)records::InsertSortedByKey(codes, horse->ownerCode,
                                             static_cast<int>(horse->ownerCode.size()), 1);
    }
    StringList owners = readers.ReadRecordLines("BN", codes);
    for (int i = 0; i < count; ++i) {
        const auto &horse = cache.horses[i];
        auto &runner = cache.runners[i];
        if (!horse || !runner)
            continue;
        // Code and name come from the horse record alone, so they are set even when no owner
        // record is found; only the silks depend on one.
        runner->ownerCode = horse->ownerCode;
        runner->ownerName = horse->ownerName;
        if (owners.empty())
            continue;
        // A negative index means that no owner line has this code, and the runner keeps the silks
        // it had.
        int at = records::FindFirstByKey(owners, horse->ownerCode, 3);
        if (at < 0)
            continue;
        records::JV_BN owner(owners[static_cast<std::size_t>(at)], true);
        if (owner.Valid)
            runner->silksText = owner.silks;
    }
}

void ApplyScratchings(CurrentRace &cache, const RecordReaders &readers, const std::string &raceKey)
{
    for (const std::string &line : readers.ReadRealtimeLines("AV", raceKey)) {
        records::JV_AV av(line, true);
        int n = av.horseNumber;
        // Horse numbers start at 1 and slots at 0, so number 5 changes slot 4. The range is tested
        // before the slot is read, because the number comes straight from the record.
        if (!av.Valid || n < 1 || n > kMaxCardRunners || !cache.runners[n - 1])
            continue;
        // Any other division leaves the runner's code as it was. Lines are applied in the order
        // read, so the last one for a horse decides.
        if (av.dataDivision == "1")
            cache.runners[n - 1]->abnormalCode = 1;
        else if (av.dataDivision == "2")
            cache.runners[n - 1]->abnormalCode = 3;
    }
}

void ApplyJockeyChanges(CurrentRace &cache, const RecordReaders &readers, const std::string &raceKey)
{
    for (const std::string &line : readers.ReadRealtimeLines("JC", raceKey)) {
        records::JV_JC jc(line, true);
        int n = jc.horseNumber;
        if (!jc.Valid || n < 1 || n > kMaxCardRunners || !cache.runners[n - 1])
            continue;
        records::JV_SE &runner = *cache.runners[n - 1];
        runner.weightCarried = jc.weightCarried;
        runner.jockeyCode = jc.jockeyCode;
        // The change record's name is cut to a width of 8 for the runner's short name field.
        runner.jockeyShortName = text::FitToWidth(jc.jockeyName, 8);
        runner.apprenticeCode = jc.apprenticeCode;
        runner.prevWeightCarried = jc.prevWeightCarried;
        runner.prevJockeyCode = jc.prevJockeyCode;
        runner.prevJockeyShortName = text::FitToWidth(jc.prevJockeyName, 8);
        runner.prevApprenticeCode = jc.prevApprenticeCode;
    }
}

void ApplyBodyWeights(CurrentRace &cache, const RecordReaders &readers, const std::string &raceKey)
{
    // Unlike the other changes, the weights of all horses come in a single line, so one damaged
    // record leaves every runner's weight untouched.
    std::string line = readers.ReadRealtimeLine("WH", raceKey);
    if (line.empty())
        return;
    records::JV_WH wh(line, true);
    if (!wh.Valid)
        return;
    for (const auto &entry : wh.entries) {
        int n = entry.horseNumber;
        // Entries numbered outside 1 to 18 or pointing at an empty slot are passed over.
        if (n < 1 || n > 18 || !cache.runners[n - 1])
            continue;
        records::JV_SE &runner = *cache.runners[n - 1];
        runner.bodyWeight = entry.bodyWeight;
        runner.weightChangeText = entry.weightChangeText;
        runner.weightChange = entry.weightChange;
    }
}

void ApplyPostTimeChanges(CurrentRace &cache, const RecordReaders &readers, const std::string &raceKey)
{
    for (const std::string &line : readers.ReadRealtimeLines("TC", raceKey)) {
        records::JV_TC tc(line, true);
        if (!tc.Valid)
            continue;
        // Each valid line overwrites the one before, so the last valid line sets the start time.
        cache.race->startHour = tc.startHour;
        cache.race->startMinute = tc.startMinute;
    }
}

void ApplyCourseChanges(CurrentRace &cache, const RecordReaders &readers, const std::string &raceKey)
{
    for (const std::string &line : readers.ReadRealtimeLines("CC", raceKey)) {
        records::JV_CC cc(line, true);
        if (!cc.Valid)
            continue;
        records::JV_RA &race = *cache.race;
        race.distance = cc.distance;
        race.trackCode = cc.trackCode;
        race.prevDistance = static_cast<std::int16_t>(cc.prevDistance);
        race.prevTrackCode = cc.prevTrackCode;
        // The decoded track details are derived from the track codes, so they must be decoded
        // again after the codes change; otherwise surface and direction would still describe the
        // old course.
        race.trackInfo = records::DecodeTrackCode(race.trackCode);
        race.prevTrackInfo = records::DecodeTrackCode(race.prevTrackCode);
    }
}

} // namespace

// Constructor and destructor are defined here because deleting through unique_ptr needs complete
// record types, and the header does not itself include those of the race and the runners.
CurrentRace::CurrentRace() = default;
CurrentRace::~CurrentRace() = default;

bool CanShowRaceCard(const records::JV_RA *race, kv::Notifier *notifier)
{
    // Returns false in every case, so each check below can refuse in one statement; without a
    // notifier the function is a silent test.
    auto refuse = [&](const char *utf8) {
        if (notifier)
            Inform(*notifier, sj(utf8));
        return false;
    };
    if (!race)
        return refuse("レースデータが見つかりません。");
    int division = DivisionNumber(race->dataDivision);
    // Division "T" is compared as text because it lies outside the numeric range 1 to 7. A
    // division of 8 is refused.
    if (race->dataDivision != "T" && (division < 1 || division > 7))
        return refuse("このレースの出馬表は、表示することができません。");
    if (race->runnerCount <= kMaxCardRunners)
        return true;
    return refuse("登録頭数が、51頭以上のレースは表示できません。");
}

namespace {

// The lines by race key, then parsed from the last to the first. A horse's lines come from its
// KRS file in key order already, so mostly there is nothing to sort.
template <class Line>
void MakeHistoryListOf(std::span<std::optional<records::HistoryList>> lists, std::size_t index,
                       std::vector<Line> &lines)
{
    const auto before = [](std::string_view a, std::string_view b) {
        return records::CompareKRSRaceKey(a, b) < 0;
    };
    // The check costs one pass and spares the sort for lines already in order. The stable sort
    // keeps lines with equal keys in their given order.
    if (!std::is_sorted(lines.begin(), lines.end(), before))
        std::stable_sort(lines.begin(), lines.end(), before);
    records::HistoryList list;
    list.reserve(lines.size());
    // Walking the ascending lines backwards puts the newest run first: runs of January, March and
    // May are stored as May, March, January.
    for (auto it = lines.rbegin(); it != lines.rend(); ++it)
        list.push_back(std::make_unique<records::JV_KRS>(*it, true));
    lists[index] = std::move(list);
}

} // namespace

void MakeHistoryList(std::span<std::optional<records::HistoryList>> lists, std::size_t index,
                     StringList &lines)
{
    MakeHistoryListOf(lists, index, lines);
}

// Sorting here moves only the views; the text they point at stays where it is.
void MakeHistoryList(std::span<std::optional<records::HistoryList>> lists, std::size_t index,
                     std::vector<std::string_view> &lines)
{
    MakeHistoryListOf(lists, index, lines);
}

bool LoadRunnerHistories(std::span<const std::unique_ptr<records::JV_SE>> runners, int count,
                         std::string_view raceDate, const RecordReaders &readers, StringList &horseIds,
                         std::span<std::optional<records::HistoryList>> histories)
{
    // The lines stay views into the record cache's files, held by `read` until the lists are made.
    const records::LineViews read = readers.ReadHistoryViewsOfHorses(horseIds);
    return TakeRunnerHistories(runners, count, raceDate, read.lines, histories);
}

bool TakeRunnerHistories(std::span<const std::unique_ptr<records::JV_SE>> runners, int count,
                         std::string_view raceDate, std::span<const std::string_view> lines,
                         std::span<std::optional<records::HistoryList>> histories)
{
    const std::size_t krsLength = static_cast<std::size_t>(records::RecordLength("KRS"));
    // All lengths are tested before any list is touched, so a bad line leaves the histories as
    // they were and the fixed-position cuts below stay within each line.
    for (const std::string_view line : lines)
        if (line.size() != krsLength)
            return false;
    // Every runner starts with an empty list rather than no list, because LoadCurrentRace
    // dereferences each history without a test.
    for (int i = 0; i < count; ++i)
        histories[static_cast<std::size_t>(i)].emplace();

    // Every line has the KRS length, so each parses: its key fields are read in place.
    raceDate = raceDate.substr(0, 8);
    std::string_view currentId;
    int currentRunner = -1;
    std::vector<std::string_view> collection;
    // Turns the lines gathered for the current runner into its history and clears the collection
    // for the next horse.
    auto handOver = [&] {
        if (currentRunner >= 0 && !collection.empty())
            MakeHistoryList(histories, static_cast<std::size_t>(currentRunner), collection);
        collection.clear();
    };
    for (const std::string_view line : lines) {
        const std::string_view horseId = line.substr(0, 10);
        // Dates of eight digits compare correctly as text. For a race on 20240526 a run of
        // 20240525 is kept, while runs of the same day or later are dropped. As this comes before
        // the lookup, a horse with only such lines is never matched to a runner.
        if (line.substr(10, 8) >= raceDate)
            continue;
        // The lines of one horse must stand together. If a horse came up again after another one,
        // its second group would replace the list made from the first.
        if (horseId != currentId) {
            handOver();
            currentRunner = -1;
            // The search ends at the first empty slot, so the runners must be stored without gaps.
            for (int i = 0; i < count && runners[static_cast<std::size_t>(i)]; ++i) {
                if (runners[static_cast<std::size_t>(i)]->horseId == horseId) {
                    currentRunner = i;
                    break;
                }
            }
            if (currentRunner < 0)
                return false;
            currentId = horseId;
        }
        collection.push_back(line);
    }
    // No further horse follows to trigger the hand-over of the last group, so it is done here.
    handOver();
    return true;
}

// Adds to the counters without clearing them, so the caller must pass zeroed counts. Example: a
// third place on right-handed turf with track code 17, going 1 and 2000 m has finish 2 and raises
// counter 2 (all), 20 (turf right), 56 (turf going) and 134 (turf distance).
void FillRunnerFinishCounts(const records::HistoryList &history, RunnerFinishCounts &counts)
{
    auto &c = counts.counters;
    for (const auto &record : history) {
        if (!record)
            continue;
        const records::JV_KRS &run = *record;
        // Runs with these codes count nowhere, not even under all runs.
        if (run.abnormalCode >= 1 && run.abnormalCode <= 3)
            continue;
        int finish;
        // Places 1 to 5 become columns 0 to 4, and 6 or lower shares column 5. A run without a
        // place still counts in column 5 when its abnormal code is 4 or more; otherwise it is
        // skipped.
        if (run.finalPlace >= 1 && run.finalPlace <= 5)
            finish = run.finalPlace - 1;
        else if (run.finalPlace >= 6)
            finish = 5;
        else if (run.abnormalCode >= 4)
            finish = 5;
        else
            continue;

        c[RunnerFinishCounts::kAll + finish]++;
        int course = records::TextToIntDef(run.courseCode);
        if (course >= 1 && course <= 10)
            c[RunnerFinishCounts::kJraCourses + finish]++;
        // Styles start at 1, hence the minus one: style 1 uses counter 162 and style 4 uses 165,
        // the last of the array.
        if (run.runningStyle >= 1 && run.runningStyle <= 4)
            c[RunnerFinishCounts::kRunningStyle - 1 + run.runningStyle]++;

        const int surface = run.trackInfo[records::TrackSurface];
        const int direction = run.trackInfo[records::TrackDirection];
        // Rows by direction: straight, right-handed, left-handed.
        int directionRow = direction == records::DirectionStraight ? 0
                           : direction == records::DirectionRight  ? 1
                           : direction == records::DirectionLeft   ? 2
                                                                    : -1;
        // Each direction takes six counters. Left-handed dirt with finish 5 lands on 30 + 12 + 5 =
        // 47, just below the jump row at 48. Turf or dirt runs without a known direction are left
        // out of these rows.
        if (surface == records::SurfaceTurf && directionRow >= 0)
            c[RunnerFinishCounts::kTurfStraight + 6 * directionRow + finish]++;
        else if (surface == records::SurfaceDirt && directionRow >= 0)
            c[RunnerFinishCounts::kDirtStraight + 6 * directionRow + finish]++;
        else if (surface == records::SurfaceJump)
            c[RunnerFinishCounts::kJump + finish]++;

        const int track = run.trackCode;
        if (run.going >= 1 && run.going <= 4) {
            // The going and distance tables choose their surface from the track code, not from the
            // decoded details used above: below 23 turf, 23 to 50 dirt, above that jump.
            int base = track < 23   ? RunnerFinishCounts::kTurfGoing
                       : track <= 50 ? RunnerFinishCounts::kDirtGoing
                                     : RunnerFinishCounts::kJumpGoing;
            c[base + 6 * (run.going - 1) + finish]++;
        }
        if (track < 51) {
            int base = track < 23 ? RunnerFinishCounts::kTurfDistance : RunnerFinishCounts::kDirtDistance;
            // The limits belong to the shorter row: 1600 m is row 0, 1601 m and 2200 m are row 1,
            // 2201 m is row 2. Jump races have no distance rows.
            int row = run.distance <= 1600 ? 0 : run.distance <= 2200 ? 1 : 2;
            c[base + 6 * row + finish]++;
        }
    }
}

bool LoadCurrentRace(CurrentRace &cache, std::unique_ptr<records::JV_RA> race,
                     records::RaceHorseList &runners, const RecordReaders &readers,
                     kv::Notifier &notifier, const std::function<void()> &pumpEvents)
{
    // FreeCurrentRace leaves these two arrays alone, so they are cleared here; otherwise the
    // finish counts of the last race would be added to.
    cache.finishCounts.fill(RunnerFinishCounts{});
    cache.earnedPrize.fill(EarnedPrize{});
    if (!race)
        return false;
    // The race has to be in the cache before CountedRunners is called, as that reads the count
    // from it.
    cache.race = std::move(race);
    // Slots beyond the race's runner count stay empty, as every screen walks the runners up to
    // the count; runners of a longer list stay the caller's.
    const auto stored = static_cast<std::size_t>(CountedRunners(cache));
    for (std::size_t i = 0; i < runners.size() && i < stored; ++i)
        cache.runners[i] = std::move(runners[i]);

    const std::string raceKey = cache.race->raceKey;
    // Division "7" takes payouts and odds from the stored records, every other division from the
    // real-time ones. Neither is required: a missing line just leaves its slot empty.
    const bool final = cache.race->dataDivision == "7";
    cache.payouts = ParseValid<records::JV_HR>(final ? readers.ReadRecordLine("HR", raceKey)
                                                     : readers.ReadRealtimeLine("HR", raceKey));

    const int count = CountedRunners(cache);
    StringList ids;
    // Success guarantees a horse in every slot below count, which the prize loop further down
    // relies on.
    if (!LoadHorses(cache, readers, count, ids)) {
        Warn(notifier, sj("競走馬データが不足している可能性があります。\n") + SetupAdvice());
        return false;
    }
    // The whole race key is passed as the date, as only its first eight characters are used.
    if (!LoadRunnerHistories(cache.runners, count, raceKey, readers, ids, cache.histories)) {
        Warn(notifier, sj("過去成績データが破損している可能性があります。\n") + SetupAdvice());
        return false;
    }

    // This needs the horse records, so it can run only after LoadHorses.
    if (cache.race->dataDivision == "T")
        TakeOwnersFromHorses(cache, readers, count);

    std::string courseRecord = readers.ReadCourseRecord(*cache.race);
    if (!courseRecord.empty())
        cache.courseRecord = std::make_unique<records::JV_RC>(courseRecord, true);

    const std::string raceDate = raceKey.substr(0, 8);
    for (int i = 0; i < count; ++i) {
        if (pumpEvents)
            pumpEvents();
        const records::HistoryList &history = *cache.histories[i];
        // The birth year is read from the first four characters of the horse id: an id starting
        // with 2021 gives 2021.
        int birthYear = records::TextToIntDef(std::string_view(cache.horses[i]->horseId).substr(0, 4));
        ComputeEarnedPrize(history, birthYear, cache.earnedPrize[i], raceDate, nullptr);
        FillRunnerFinishCounts(history, cache.finishCounts[i]);
    }

    // Changes are applied only at division 2 and after the runners are stored, because they
    // overwrite fields of the race and its runners in place.
    if (DivisionNumber(cache.race->dataDivision) == 2) {
        ApplyScratchings(cache, readers, raceKey);
        ApplyJockeyChanges(cache, readers, raceKey);
        ApplyBodyWeights(cache, readers, raceKey);
        ApplyPostTimeChanges(cache, readers, raceKey);
        ApplyCourseChanges(cache, readers, raceKey);
    }

    auto oddsLine = [&](std::string_view kind) {
        return final ? readers.ReadRecordLine(kind, raceKey) : readers.ReadRealtimeLine(kind, raceKey);
    };
    cache.odds1 = ParseOdds<records::JV_O1>(oddsLine("O1"));
    cache.odds2 = ParseOdds<records::JV_O2>(oddsLine("O2"));
    cache.odds3 = ParseOdds<records::JV_O3>(oddsLine("O3"));
    cache.odds4 = ParseOdds<records::JV_O4>(oddsLine("O4"));
    cache.odds5 = ParseOdds<records::JV_O5>(oddsLine("O5"));
    cache.odds6 = ParseOdds<records::JV_O6>(oddsLine("O6"));
    return true;
}

// Works on a cache in any state, including one left by a failed load, as resetting an empty slot
// does nothing.
void FreeCurrentRace(CurrentRace &cache)
{
    cache.race.reset();
    for (auto &runner : cache.runners)
        runner.reset();
    for (auto &horse : cache.horses)
        horse.reset();
    for (auto &history : cache.histories)
        history.reset();
    cache.courseRecord.reset();
    cache.odds1.reset();
    cache.odds2.reset();
    cache.odds3.reset();
    cache.odds4.reset();
    cache.odds5.reset();
    cache.odds6.reset();
    cache.payouts.reset();
}

} // namespace kv::race
