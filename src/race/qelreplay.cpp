/*
 * Takes a finished race through a chain of checks, builds its replay lines in memory and hands
 * them over in one go, so a check that fails midway leaves nothing half written. Missing corner
 * places are filled into the runner list itself, where the line builder later finds them. The
 * order of the checks matters: the count check lets the later steps treat list position as horse
 * number.
 */
#include "race/qelreplay.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "base/version.h"
#include "race/qelcorners.h"
#include "race/qelfile.h"
#include "records/field.h"
#include "records/jv_ra.h"
#include "records/jv_se.h"
#include "records/recordreaders.h"
#include "records/textutil.h"

namespace kv::race {

namespace {

constexpr std::size_t kMaxQelRunners = 18;

bool AnyFourthCornerPlace(const records::RaceHorseList &runners)
{
    return std::any_of(runners.begin(), runners.end(), [](const auto &se) { return se->cornerPosition[3] != 0; });
}

// Fills every runner's corner places from the race's passing orders. The runners are taken to be
// horse numbers 1 to n in order, which the count check before makes so.
void DeriveCornerPlaces(const records::JV_RA &race, records::RaceHorseList &runners)
{
    std::array<PassingOrder, 4> slots;
    for (std::size_t i = 0; i < slots.size(); ++i)
        slots[i] = {race.cornerNumber[i], race.cornerPassing[i]};
    auto places = CornerPlacesFromPassingOrders(slots, static_cast<int>(runners.size()));
    // Entry j stands for horse number j + 1, so places[4] goes to horse 5. All four corners are
    // overwritten, even where a record already held a place for corners 1 to 3.
    for (std::size_t j = 0; j < runners.size(); ++j) {
        for (std::size_t c = 0; c < 4; ++c)
            runners[j]->cornerPosition[c] = static_cast<std::uint16_t>(places[j][c]);
    }
}

QelReplayOutcome Refuse(Notifier &notifier, QelMessage message)
{
    ShowQelMessage(notifier, message);
    return QelReplayOutcome::Refused;
}

} // namespace

QelReplayOutcome StartQelReplay(const records::JV_RA &race, const records::RecordReaders &readers,
                                Notifier &notifier, ProcessLauncher &launcher)
{
    const records::Folders &folders = readers.folders();
    // CheckQelProgram has already told the user, so going through Refuse here would show a second
    // message.
    if (!CheckQelProgram(folders, notifier))
        return QelReplayOutcome::Refused;

    // Results come with division 5 and up (5 and 6 from the real-time files); a letter counts 0.
    int division = records::TextToIntDef(race.dataDivision);
    if (division <= 4)
        return Refuse(notifier, QelMessage::NoResults);

    records::RaceHorseList runners = readers.ReadRaceHorses(race.raceKey, division == 5 || division == 6, false);
    if (runners.size() != race.runnerCount)
        return Refuse(notifier, QelMessage::ResultsIncomplete);
    // Qel plays at most 18 horses: a bigger field is refused before anything is derived.
    if (runners.size() > kMaxQelRunners)
        return Refuse(notifier, QelMessage::FieldSize);

    // One runner with a fourth-corner place is enough to keep the places of the whole field as
    // recorded. Otherwise they are derived if the first or the last passing order holds text.
    if (!AnyFourthCornerPlace(runners) && (!records::TrimRight(race.cornerPassing[0]).empty() || !records::TrimRight(race.cornerPassing[3]).empty()))
        DeriveCornerPlaces(race, runners);
    if (!AnyFourthCornerPlace(runners))
        return Refuse(notifier, QelMessage::NoCornerData);

    // Only runners with an arrival order count: ten runners of which two finished are refused.
    auto finishers = std::count_if(runners.begin(), runners.end(), [](const auto &se) { return se->arrivalOrder != 0; });
    if (finishers > static_cast<long>(kMaxQelRunners) || finishers < 3)
        return Refuse(notifier, QelMessage::FieldSize);

    std::vector<std::string> lines;
    lines.reserve(runners.size() + 2);
    lines.push_back(QelCreatorLine(base::kVersionText));
    lines.push_back(QelReplayRaceLine(race));
    for (const auto &se : runners) {
        auto line = QelReplayRunnerLine(*se, race.year);
        if (!line)
            return Refuse(notifier, QelMessage::NoLastThreeF);
        lines.push_back(std::move(*line));
    }

    // A failed save or start has been told by the callee, so the outcomes are only translated
    // here.
    switch (SaveQelFileAndStart(folders, lines, launcher, notifier)) {
    case QelStart::Started:
        return QelReplayOutcome::Started;
    case QelStart::SaveFailed:
        return QelReplayOutcome::SaveFailed;
    case QelStart::StartFailed:
        break;
    }
    return QelReplayOutcome::StartFailed;
}

} // namespace kv::race
