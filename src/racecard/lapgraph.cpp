/*
 * Plans the lap-time chart and keeps the numbers by which reference races are picked for it.
 * ToggleLapRace writes a number into column 0 of the grid, PickedLapRaces reads those cells back,
 * and PlanLapGraph loads the races and turns them into coloured lines. The grid cells, LapSlotUsed
 * and LapRaceCount describe the same picks and must change together.
 */
#include "racecard/lapgraph.h"

#include <algorithm>

#include "base/messages.h"
#include "platform/text/cp932.h"
#include "records/jv_ra.h"
#include "records/textutil.h"

namespace kv::racecard {

namespace {

std::vector<int> LapsOf(const records::JV_RA &race)
{
    std::vector<int> laps;
    for (const std::string &lap : race.lapTime)
        laps.push_back(text::TextToIntDef(lap, 0));
    return laps;
}

} // namespace

std::vector<PickedLapRace> PickedLapRaces(const CardGridModel &sankou)
{
    std::vector<PickedLapRace> picked;
    // Row 0 is passed over, as in ToggleLapRace. Rows left out do not count towards the limit.
    for (int r = 1; r < sankou.rowCount && picked.size() < kLapSlots; ++r) {
        const std::string &number = sankou.at(0, r);
        if (number.empty() || number == "99")
            continue;
        const std::string &cell = sankou.at(4, r);
        // With 20 characters present, the substr below yields a full key of 16.
        if (cell.size() < 20)
            continue;
        picked.push_back({cell.substr(4, 16), text::TextToIntDef(records::TrimRight(number), 0)});
    }
    return picked;
}

LapGraphPlan PlanLapGraph(const records::JV_RA &cardRace, const CardGridModel &sankou,
                          const records::RecordReaders &readers, std::string_view standardLaps, bool average,
                          bool startAtOrigin)
{
    LapGraphPlan plan;
    plan.alignAtFinish = !startAtOrigin;
    plan.scale = cardRace.distance / 100;
    const std::vector<PickedLapRace> picked = PickedLapRaces(sankou);
    std::vector<std::pair<records::JV_RA, int>> races;
    if (!picked.empty()) {
        records::StringList keys;
        for (const PickedLapRace &p : picked)
            keys.push_back(p.raceKey);
        for (const std::string &line : readers.ReadRecordLines("RA", keys)) {
            records::JV_RA race(line, true);
            if (!race.Valid)
                continue;
            // Lines are matched by race key and not by position, so a race that was not read
            // cannot shift the numbers, and with them the colours, of the others.
            auto it = std::find_if(picked.begin(), picked.end(),
                                   [&](const PickedLapRace &p) { return p.raceKey == race.raceKey; });
            if (it == picked.end())
                continue;
            // Every matched race counts for the scale, even one that gets no line below.
            plan.scale = std::max(plan.scale, race.distance / 100);
            races.emplace_back(std::move(race), it->number);
        }
    }
    if (!standardLaps.empty() && average) {
        LapGraphLine line;
        line.distance = cardRace.distance;
        // "123118" gives the laps 123 and 118; an incomplete group at the end is dropped.
        for (std::size_t at = 0; at + 3 <= standardLaps.size(); at += 3)
            line.laps.push_back(text::TextToIntDef(standardLaps.substr(at, 3), 0));
        line.colour = look::kBlack;
        plan.lines.push_back(std::move(line));
    }
    for (const auto &[race, number] : races) {
        const std::vector<int> laps = LapsOf(race);
        // 51 is also where DistanceCode starts to write "J".
        if (laps.empty() || laps[0] == 0 || race.trackCode >= 51)
            continue;
        plan.lines.push_back({race.distance, laps, SelectionNumberColour(number), false});
    }
    // Set once the list is final, since the first line may be the standard laps or, without them,
    // any of the races.
    if (!plan.lines.empty())
        plan.lines.front().backgroundAndAxes = true;
    return plan;
}

bool ToggleLapRace(ReferenceTabState &tab, int row, Notifier &notifier)
{
    if (row < 1 || row >= tab.sankou.rowCount)
        return false;
    const std::string cell = tab.sankou.at(0, row);
    if (cell.empty())
        return false;
    if (cell == "99") {
        if (tab.LapRaceCount >= kLapSlots) {
            base::Inform(notifier, text::sj("ラップタイムの表示は５レースまでです。"));
            return false;
        }
        // A number given back is the next one used if it is the lowest: with 1 and 3 taken, the
        // new pick gets 2 and the others keep theirs.
        for (int s = 0; s < kLapSlots; ++s)
            if (!tab.LapSlotUsed[static_cast<std::size_t>(s)]) {
                tab.LapSlotUsed[static_cast<std::size_t>(s)] = true;
                ++tab.LapRaceCount;
                tab.sankou.set(0, row, records::PadText(true, 2, std::to_string(s + 1)));
                return true;
            }
        return false;
    }
    --tab.LapRaceCount;
    const int number = text::TextToIntDef(records::TrimRight(cell), 0);
    // The range check keeps a cell with an unexpected number from indexing outside LapSlotUsed;
    // the cell still returns to "99".
    if (number >= 1 && number <= kLapSlots)
        tab.LapSlotUsed[static_cast<std::size_t>(number - 1)] = false;
    tab.sankou.set(0, row, "99");
    return true;
}

} // namespace kv::racecard
