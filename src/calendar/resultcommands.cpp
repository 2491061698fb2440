/*
 * Carries out the result window's commands on a race that is already loaded. Navigation looks up
 * the day's races in the cached RA lines and returns a key, leaving the loading to the caller. The
 * replay passes through a chain of checks before its lines are saved and Qel is started, so a
 * refusal leaves no file written by this code. The memo command loads the memo file, changes one
 * entry and saves it again.
 */
#include "calendar/resultcommands.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "base/version.h"
#include "platform/text/cp932.h"
#include "race/qelfile.h"
#include "records/field.h"
#include "records/linefile.h"
#include "personal/memofile.h"
#include "records/recordcache.h"
#include "records/recordfiles.h"
#include "records/sortedlines.h"
#include "records/textutil.h"

namespace kv::calendar {

namespace {

using race::QelMessage;

} // namespace

std::string NavigationTarget(const records::Folders &folders, records::RecordCache &cache, const records::JV_RA &race,
                             NavigationStep step)
{
    const std::string &key = race.raceKey;
    // The code below cuts the key at fixed places up to character 16, so a shorter key is turned
    // away first.
    if (key.size() < 16)
        return {};
    const int course = records::TextToIntDef(key.substr(8, 2));
    const bool jra = course >= 1 && course <= 10;
    const int division = DivisionNumber(race.dataDivision);
    // Uses the same division range as LoadRaceResult, so navigation looks in the real-time file
    // while the shown results come from there.
    const auto path = division >= 3 && division <= 6 ? records::RealtimeFilePath(folders.realtimeFolder, "RA", false, key)
                                                     : records::DataFilePath(folders.dataFolder, "RA", key);
    auto lines = cache.lines(path);
    if (!lines)
        return {};
    const std::string date = key.substr(0, 8);
    int first = records::FindFirstByKey(*lines, date, 3);
    if (first < 0)
        return {};
    std::string target;
    if (step == NavigationStep::OtherBackward || step == NavigationStep::OtherForward) {
        std::vector<std::string> meetings;
        // Relies on lines of one date standing together: the scan starts at the first and ends at
        // the first other date. Meetings are kept in file order, which is the order the steps go
        // through.
        for (std::size_t i = static_cast<std::size_t>(first); i < lines->size() && meetings.size() < 3; ++i) {
            std::string_view line = (*lines)[i];
            if (records::FieldView(line, 3, 8) != date)
                break;
            records::JV_RA head(line, false);
            if (!head.Valid)
                continue;
            std::string meeting = head.raceKey.substr(8, 6);
            if (std::find(meetings.begin(), meetings.end(), meeting) == meetings.end())
                meetings.push_back(meeting);
        }
        auto own = std::find(meetings.begin(), meetings.end(), key.substr(8, 6));
        if (own == meetings.end() || meetings.size() < 2)
            return {};
        const int n = static_cast<int>(meetings.size());
        const int at = static_cast<int>(own - meetings.begin());
        // Adding n before subtracting keeps the index from going negative: among three meetings,
        // one step back from 0 gives 2.
        const int next = step == NavigationStep::OtherForward ? (at + 1) % n : (at + n - 1) % n;
        // Outside the JRA racecourses no key is built: the window stays.
        if (jra)
            target = date + meetings[next] + key.substr(14, 2);
    } else {
        // For a JRA race the prefix is date and racecourse; elsewhere it is the date alone, so the
        // steps run through all races of the day in the file.
        const std::string prefix = key.substr(0, jra ? 10 : 8);
        int start = records::FindFirstByKey(*lines, prefix, 3);
        std::vector<std::string> races;
        for (std::size_t i = static_cast<std::size_t>(std::max(start, 0)); start >= 0 && i < lines->size(); ++i) {
            std::string_view line = (*lines)[i];
            if (records::FieldView(line, 3, prefix.size()) != prefix)
                break;
            races.push_back(records::Field(line, 3, 16));
        }
        auto own = std::find(races.begin(), races.end(), key);
        // A JRA race not found in its own file leads to race 01 of its meeting; elsewhere the
        // target stays empty.
        if (own == races.end()) {
            if (jra)
                target = key.substr(0, 14) + "01";
        } else {
            const int n = static_cast<int>(races.size());
            const int at = static_cast<int>(own - races.begin());
            const int next = step == NavigationStep::Next ? (at + 1) % n : (at + n - 1) % n;
            target = jra ? key.substr(0, 14) + races[next].substr(14, 2) : races[next];
        }
    }
    // Wrapping round a single race leads back to the same key, which is reported as no move.
    return target == key ? std::string() : target;
}

ReplayLines ResultReplayLines(const RaceResult &result)
{
    ReplayLines out;
    const int n = result.race.runnerCount;
    const int slots = result.runnerCount();
    // Lines already collected are cleared, so a refused result never carries half a file.
    auto refuse = [&](QelMessage m) {
        out.refusal = static_cast<int>(m);
        out.lines.clear();
        return out;
    };
    // Corner data: an empty slot ends the test as the first fourth-corner place does.
    bool cornersMissing = true;
    // Because an empty slot ends this test, a missing record is left to the later check and its
    // own message. A race without runners is refused here.
    for (int i = 0; i < slots; ++i) {
        const records::JV_SE *se = result.slot(i);
        if (!se || se->cornerPosition[3] != 0) {
            cornersMissing = false;
            break;
        }
    }
    if (cornersMissing)
        return refuse(QelMessage::NoCornerDataResult);
    int finishers = 0;
    bool slotMissing = n > slots;
    for (int i = 0; i < slots; ++i) {
        const records::JV_SE *se = result.slot(i);
        if (!se)
            slotMissing = true;
        else if (se->arrivalOrder != 0)
            ++finishers;
    }
    // Tested before the missing slots, so an oversized field is told as such. At least three
    // runners need an arrival order.
    if (n > 18 || finishers > 18 || finishers < 3)
        return refuse(QelMessage::FieldSize);
    // From here on all slots below the runner count are filled, which the loop that writes the
    // runner lines depends on when it dereferences them.
    if (slotMissing)
        return refuse(QelMessage::RunnerRecordsMissing);
    // Divisions 5 and 6 pass although LoadRaceResult treats them as real-time; a letter reads as 0
    // and is refused.
    if (DivisionNumber(result.race.dataDivision) <= 4)
        return refuse(QelMessage::NoResults);

    out.lines.push_back(race::QelCreatorLine(base::kVersionText));
    out.lines.push_back(race::QelReplayRaceLine(result.race));
    for (int i = 0; i < slots; ++i) {
        auto line = race::QelReplayRunnerLine(*result.slot(i), result.race.year);
        if (!line)
            return refuse(QelMessage::NoLastThreeF);
        out.lines.push_back(std::move(*line));
    }
    return out;
}

ReplayOutcome ReplayResult(const RaceResult &result, const records::Folders &folders, Notifier &notifier,
                           ProcessLauncher &launcher)
{
    if (!race::CheckQelProgram(folders, notifier))
        return ReplayOutcome::Refused;
    ReplayLines lines = ResultReplayLines(result);
    // A refusal is any value from 0 up; -1 means the lines are complete.
    if (lines.refusal >= 0) {
        race::ShowQelMessage(notifier, static_cast<QelMessage>(lines.refusal));
        return ReplayOutcome::Refused;
    }
    switch (race::SaveQelFileAndStart(folders, lines.lines, launcher, notifier)) {
    case race::QelStart::Started:
        return ReplayOutcome::Started;
    case race::QelStart::SaveFailed:
        return ReplayOutcome::SaveFailed;
    case race::QelStart::StartFailed:
        break;
    }
    return ReplayOutcome::StartFailed;
}

std::string CourseLinkKey(const records::JV_RA &race)
{
    // The course analysis counts its year back from the key's date: from the month after the
    // race, so that the race's own month is in.
    const int year = records::FieldInt(race.raceKey, 1, 4);
    const int month = records::FieldInt(race.raceKey, 5, 2);
    char buf[32];
    // For a race on 24 December 2023 at racecourse 06, over 2500 m on track code 10, the parts are
    // "202401", "2406" and "250010". The remainders hold the numbers to their fixed widths, since
    // the key is read by position.
    std::snprintf(buf, sizeof buf, "%.4d%.2d", (month >= 12 ? year + 1 : year) % 10000, month >= 12 ? 1 : month + 1);
    std::string key = buf;
    key += records::Field(race.raceKey, 7, 4);
    std::snprintf(buf, sizeof buf, "%.4d%.2d", race.distance % 10000, race.trackCode % 100);
    return key + buf;
}

std::string RaceMemoSaveFailedMessage()
{
    return text::sj("レースメモを保存できませんでした。");
}

std::string CutRaceMemo(std::string_view memo)
{
    return personal::CutMemoText(memo, personal::kRaceMemoTextLimit);
}

bool SaveRaceMemo(const records::Folders &folders, const records::JV_RA &race, std::string_view memo)
{
    // The text is cut here again, so callers need not have done it, and whether the memo is
    // deleted is decided on the cut text.
    const std::string text = CutRaceMemo(memo);
    const auto path = records::MemoFilePath(folders, "RM", race.raceKey);
    auto lines = records::LoadLineFile(path).value_or(std::vector<std::string>{});
    auto file = personal::MemoFile::FromLines(personal::kRaceMemoKeyLength, std::move(lines));
    const std::string key = records::RaceMemoKey(race.raceKey);
    if (text.empty()) {
        // Deleting a memo that is not there changes nothing, so it counts as success without
        // touching the file.
        if (!file.remove(key))
            return true;
    } else {
        // The length limit is applied before encoding, so it counts the text as typed and not the
        // stored form.
        file.put(key, personal::MakeRaceMemoRecord(race, personal::EncodeMemoText(text)));
    }
    std::error_code ec;
    // The error code is not examined: if the folder cannot be made, the save below is what reports
    // it.
    std::filesystem::create_directories(path.parent_path(), ec);
    return file.save(path);
}

} // namespace kv::calendar
