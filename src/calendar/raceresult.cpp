/*
 * Builds the result window's race from one RA line and works out the window's size, button masks
 * and texts from it. LoadRaceResult comes first: the data division picks the real-time or the
 * stored files, payouts and runners are read by race key, and the runners are put into slots.
 * Marks and derived corner places follow, as both need filled slots. The remaining functions only
 * read the loaded race and can be called in whatever order suits.
 */
#include "calendar/raceresult.h"

#include <algorithm>
#include <cstdio>

#include "platform/text/cp932.h"
#include "race/qelcorners.h"
#include "race/racepace.h"
#include "race/timeanalysis.h"
#include "records/codetables.h"
#include "records/field.h"
#include "records/racetitle.h"
#include "records/textutil.h"

namespace kv::calendar {

int RaceResult::runnerCount() const
{
    // The record's count may exceed the slots; loops over the slots use this limit, while tests on
    // the field size use race.runnerCount itself.
    return std::min<int>(race.runnerCount, kRunnerSlots);
}

int DivisionNumber(std::string_view division)
{
    return records::TextToIntDef(division, 0);
}

namespace {

void DeriveCorners(RaceResult &r)
{
    const int n = r.runnerCount();
    // One recorded fourth-corner place is enough to stop, so recorded places are never overwritten
    // by derived ones.
    for (int i = 0; i < n; ++i)
        if (r.runnerSlots[i] && r.runnerSlots[i]->cornerPosition[3] != 0)
            return;
    if (records::TrimRight(r.race.cornerPassing[0]).empty())
        return;
    std::array<race::PassingOrder, 4> orders;
    for (std::size_t c = 0; c < 4; ++c)
        orders[c] = {r.race.cornerNumber[c], r.race.cornerPassing[c]};
    auto places = race::CornerPlacesFromPassingOrders(orders, n);
    for (int i = 0; i < n; ++i) {
        if (!r.runnerSlots[i])
            continue;
        // Row i of the places goes to slot i, so this relies on slot i holding horse i + 1. All
        // four corners are replaced, not only the fourth.
        for (std::size_t c = 0; c < 4; ++c)
            r.runnerSlots[i]->cornerPosition[c] = static_cast<std::uint16_t>(places[i][c]);
    }
}

} // namespace

RaceResult LoadRaceResult(std::string_view raLine, const records::RecordReaders &readers, const ResultMarks &marks)
{
    RaceResult r;
    r.race = records::JV_RA(raLine, true);
    const int division = DivisionNumber(r.race.dataDivision);
    r.realtime = division >= 3 && division <= 6;
    const std::string &key = r.race.raceKey;

    std::string hr = r.realtime ? readers.ReadRealtimeLine("HR", key) : readers.ReadRecordLine("HR", key);
    if (!hr.empty()) {
        // A payout record that does not parse as valid is dropped; payout then stays null, as it
        // does when there is no line.
        auto payout = std::make_unique<records::JV_HR>(hr, true);
        if (payout->Valid)
            r.payout = std::move(payout);
    }

    records::RaceHorseList runners;
    if (!key.empty())
        runners = readers.ReadRaceHorses(key, r.realtime, false);
    const int n = r.runnerCount();
    // When the number of records equals the race's runner count, list order alone decides the
    // slots and horse numbers are not looked at. Records beyond slot 28 go to unplaced.
    if (static_cast<int>(runners.size()) == r.race.runnerCount && !runners.empty()) {
        for (std::size_t i = 0; i < runners.size(); ++i) {
            if (i < r.runnerSlots.size())
                r.runnerSlots[i] = std::move(runners[i]);
            else
                r.unplaced.push_back(std::move(runners[i]));
        }
    } else {
        // With a differing count, horse numbers decide. Numbers 2, 0, 2 in a race of four: the
        // first 2 takes slot 1, the 0 takes the empty slot 0, and the second 2 ends in unplaced.
        for (auto &se : runners) {
            if (se->horseNumber >= 1 && se->horseNumber <= kRunnerSlots && !r.runnerSlots[se->horseNumber - 1])
                r.runnerSlots[se->horseNumber - 1] = std::move(se);
        }
        // Runs after the numbered horses are placed, so that a record without a number cannot take
        // a numbered horse's slot. Records already moved out are null here.
        for (auto &se : runners) {
            if (!se || se->horseNumber != 0)
                continue;
            auto empty = std::find_if(r.runnerSlots.begin(), r.runnerSlots.end(), [](const auto &s) { return !s; });
            if (empty != r.runnerSlots.end())
                *empty = std::move(se);
        }
        for (auto &se : runners)
            if (se)
                r.unplaced.push_back(std::move(se));
    }

    for (int i = 0; i < n; ++i) {
        const records::JV_SE *se = r.runnerSlots[i].get();
        if (!se)
            continue;
        // Without the test for an empty id the search would be for "*" alone, which matches any
        // marked entry.
        bool listed = !se->horseId.empty()
            && marks.markedHorseIds.find("*" + se->horseId) != std::string_view::npos;
        r.marked[i] = listed || (!marks.selectHorseId.empty() && marks.selectHorseId == se->horseId);
    }
    DeriveCorners(r);
    return r;
}

ResultLayout ResultWindowLayout(const RaceResult &result, int payoutPictureHeight, bool memoShown)
{
    ResultLayout l;
    const records::JV_RA &race = result.race;
    const int course = records::TextToIntDef(race.courseCode, 0);
    if (course < 1 || course > 10) {
        l.showPayout = false;
        l.windowWidth = 660;
        l.navigationMask = "1100";
        l.commandMask = "0111";
    } else {
        // The payout side shows only when the first win payout has an amount; a payout record
        // alone is not enough.
        l.showPayout = result.payout && result.payout->payouts(records::TicketKind::Win)[0].amount != 0;
        l.windowWidth = l.showPayout ? 784 : 660;
        l.navigationMask = "1111";
        const int track = race.trackCode;
        l.commandMask = track == 10 || track == 29 || track > 49 ? "0111" : "1111";
    }
    if (race.runnerCount > 18)
        l.commandMask = "0111";
    // Must follow the assignments above, which replace the whole mask. "0111" becomes "0001",
    // leaving only the close button; a code that is no number counts as 99 and lands here too.
    if (records::TextToIntDef(race.courseCode, 99) > 10) {
        l.commandMask[1] = '0';
        l.commandMask[2] = '0';
    }

    l.showLapChart = records::TextToIntDef(race.lapTime[0]) != 0 && race.trackCode < 51;
    const int lap = l.showLapChart ? kLapChartHeight : 0;
    const int n = result.runnerCount();
    const int h = l.showPayout ? payoutPictureHeight : 0;
    // 382 is the height for 18 rows (18 * 18 + 58), so larger fields do not make the window
    // taller.
    if (race.runnerCount >= 19)
        l.gridHeight = 382;
    else if (lap + n * 18 + 58 < h)
        l.gridHeight = h - lap;
    else
        l.gridHeight = n * 18 + 58;
    const int memo = memoShown ? kMemoPanelHeight : 0;
    l.clientHeight = std::max(kButtonPanelHeight + l.gridHeight + lap + memo, memo + h + kButtonPanelHeight);
    l.resultPanelHeight = lap + l.gridHeight;
    return l;
}

std::string ResultCaption(const records::JV_RA &race)
{
    std::string head;
    // An empty division is replaced by a blank so that the first character is never read from an
    // empty text; it takes the default heading.
    switch (race.dataDivision.empty() ? ' ' : race.dataDivision[0]) {
    case '3':
        head = text::sj("速報レース成績（３着まで確定）：");
        break;
    case '4':
        head = text::sj("速報レース成績（５着まで確定）：");
        break;
    case '5':
    case '6':
        head = text::sj("速報レース成績：");
        break;
    default:
        head = text::sj("レース成績：");
        break;
    }
    const std::string title = records::RaceTitleText(race, true, true, true);
    const std::string course = records::RacecourseName(race.courseCode);
    // A race without a number gets the plain heading, even while its results are real-time.
    if (race.raceNumber == 0)
        return text::sj("レース成績：") + course + " " + title;
    char number[8];
    std::snprintf(number, sizeof number, "%2d", race.raceNumber);
    return head + course + number + "R " + title;
}

std::string PacePanelText(const records::JV_RA &race, std::string_view paceRecord)
{
    std::string s;
    race::HalfTimes halves = race::RaceHalfTimes(race);
    if (halves.first != 0 && halves.second != 0)
        s = records::FormatTenths(halves.first, false) + " - " + records::FormatTenths(halves.second, false);
    static const char *const kClasses[] = {"(ハイ　Ａ)", "(ハイ　Ｂ)", "(ハイ　Ｃ)", "(平均　Ａ)", "(平均　Ｂ)",
                                           "(平均　Ｃ)", "(スローＡ)", "(スローＢ)", "(スローＣ)"};
    if (!paceRecord.empty() && paceRecord[0] >= '0' && paceRecord[0] <= '8')
        s += text::sj(kClasses[paceRecord[0] - '0']);
    return s;
}

int DayTrackVariant(const records::JV_RA &race, const race::TimeAnalysis &analysis)
{
    if (race.trackCode >= 50 || race.raceKey.size() < 10)
        return 0;
    // The search key is the track letter with month, day and racecourse: race key "2024051205..."
    // on track code 17 looks up "T051205" in 2024. The length test above keeps both substr calls
    // in range.
    std::string search = (race.trackCode <= 22 ? "T" : "D") + race.raceKey.substr(4, 6);
    return analysis.ReadTrackVariant(records::TextToIntDef(race.raceKey.substr(0, 4)), search);
}

} // namespace kv::calendar
