/*
 * Decides which past runs on the race card are masked by the conditions switched on in a list.
 * CB_MaskChange first updates the list, then puts each filled past run through MaskTest for the
 * items that are on, and stores the result in the card's PastMasked table. A run is masked as soon
 * as one such item rejects it, so the items combine as a logical and. The item number ties the
 * caption table, MaskGroup and MaskTest together, and all three must agree on it.
 */
#include "racecard/pastmasks.h"

#include "platform/text/cp932.h"
#include "racecard/racekeydate.h"
#include "records/field.h"
#include "records/jv_krs.h"
#include "records/jv_ra.h"
#include "records/textutil.h"

namespace kv::racecard {

namespace {

using text::sj;

// The position here is the item number that MaskGroup and MaskTest work with, so an entry inserted
// in the middle would shift the meaning of all later ones.
const char *const kCaptions[kMaskItemCount] = {
    "全マスク解除", "指数", "同競馬場", "直線平坦", "直線坂", "同距離", "近距離", "同距離以上", "同距離以下",
    "同馬場", "同条件以上", "上条件", "１着", "２着以内", "３着以内", "５着以内", "８着以内", "１番人気",
    "２番人気以内", "３番人気以内", "５番人気以内", "８番人気以内", "３ヶ月以内", "６ヶ月以内", "９ヶ月以内",
    "12ヶ月以内", "0.5差以内", "0.9差以内", "ハイペース", "平均ペース", "スローペース", "良馬場",
    "重・不良馬場", "逃げ", "先行", "差し", "追込",
};

// Courses whose home straight has a slope (03 from 1997 on).
bool SlopedStraight(const records::JV_KRS &run)
{
    const std::string &c = run.courseCode;
    return c == "09" || c == "05" || c == "06" || (c == "03" && run.year > 1996);
}

} // namespace

std::string MaskItemText(int item, bool on)
{
    if (item < 0 || item >= kMaskItemCount)
        return {};
    // Item 0 is a command with no state of its own, so it carries no mark.
    if (item == 0)
        return sj(kCaptions[0]);
    return sj(on ? "●" : "○") + sj(kCaptions[item]);
}

char MaskGroup(int item)
{
    // Items 1, 2 and 9 belong to no group and fall through to 0, as does item 0.
    if (item == 3 || item == 4)
        return 'A';
    if (item >= 5 && item <= 8)
        return 'B';
    if (item == 10 || item == 11)
        return 'C';
    if (item >= 12 && item <= 16)
        return 'D';
    if (item >= 17 && item <= 21)
        return 'E';
    if (item >= 22 && item <= 25)
        return 'F';
    if (item == 26 || item == 27)
        return 'G';
    if (item >= 28 && item <= 30)
        return 'H';
    if (item == 31 || item == 32)
        return 'I';
    if (item >= 33 && item <= 36)
        return 'J';
    return 0;
}

bool NearDistanceWindow(int d, int &minimum, int &maximum)
{
    struct Window {
        int distances[4];
        int minimum, maximum;
    };
    // Unused places in a row's distances are filled with 0, which is why the search passes over 0.
    // For 1800 the row {1700, 1800} gives 1400 to 2200; for an unlisted 1150 minimum and maximum
    // stay untouched.
    static const Window windows[] = {
        {{1000}, 0, 1400},
        {{1200}, 0, 1600},
        {{1400}, 1000, 1700},
        {{1500}, 1200, 1800},
        {{1600}, 1200, 2000},
        {{1700, 1800}, 1400, 2200},
        {{1900, 2000}, 1500, 2500},
        {{2100, 2200, 2300, 2400}, 1800, 4000},
        {{2500, 2600, 2700, 2800}, 2000, 4000},
        {{3000, 3200, 3600, 4000}, 2200, 4000},
    };
    for (const Window &w : windows)
        for (int distance : w.distances)
            if (distance != 0 && distance == d) {
                minimum = w.minimum;
                maximum = w.maximum;
                return true;
            }
    return false;
}

// True means the run fails the item's condition. The card race is dereferenced at once, so the
// caller must have checked that it is set.
bool MaskTest(int item, const CardState &card, int i, int k, const records::JV_KRS &run, int shisu)
{
    const records::JV_RA &race = *card.CardRace;
    static const int limits[] = {1, 2, 3, 5, 8};
    static const int months[] = {92, 183, 274, 365};
    const auto ii = static_cast<std::size_t>(i);
    const auto kk = static_cast<std::size_t>(k);
    switch (item) {
    case 1: return run.timeIndex < shisu;
    case 2: return run.courseCode != race.courseCode;
    case 3: return SlopedStraight(run);
    case 4: return !SlopedStraight(run);
    case 5: return run.distance != race.distance;
    case 6: {
        int minimum = 0;
        int maximum = 0;
        // A distance the window table does not list keeps every run.
        if (race.trackCode > 50 || !NearDistanceWindow(race.distance, minimum, maximum))
            return false;
        return run.distance < minimum || run.distance > maximum;
    }
    case 7: return run.distance < race.distance;
    case 8: return run.distance > race.distance;
    case 9: {
        const int r = race.trackCode;
        const int t = run.trackCode;
        // The race's track code picks the clause: a race on 24 masks a run on 17 but keeps one on
        // 23, and a race on 10 masks any run above 22.
        return (r < 23 && t > 22) || ((r == 23 || r == 24) && t != 23 && t != 24) || (r > 50 && t < 50);
    }
    case 10:
    case 11: {
        const int runLevel = records::RaceClassLevel(run.condition, run.gradeCode, false);
        const int raceLevel = records::RaceClassLevel(race.condition[4], race.gradeCode, false);
        return item == 10 ? runLevel < raceLevel : runLevel <= raceLevel;
    }
    case 12: case 13: case 14: case 15: case 16:
        // Place 0 would pass the limit comparison, so it is rejected separately. Item 14 reads
        // limits[2] and keeps places 1 to 3.
        return run.finalPlace == 0 || run.finalPlace > limits[item - 12];
    case 17: case 18: case 19: case 20: case 21:
        return run.popularity == 0 || run.popularity > limits[item - 17];
    case 22: case 23: case 24: case 25:
        return records::DaysBetween(RaceKeyDate(race.raceKey), RaceKeyDate(run.raceKey)) > months[item - 22];
    case 26:
    case 27:
        // Winners are kept whatever their time difference. The digits count tenths, so the limit 5
        // is 0.5; text that is no number counts as 0 and keeps the run.
        return run.finalPlace >= 2
            && records::TextToIntDef(records::FieldView(run.timeDiffText, 2, 3), 0) > (item == 26 ? 5 : 9);
    case 28: case 29: case 30: {
        const int pace = k < kPastRuns ? card.PastPaceClass[ii][kk] : -1;
        // Each item covers three pace classes: 28 takes 0 to 2, 29 takes 3 to 5 and 30 takes 6 to
        // 8. A run beyond the stored columns has -1 and is masked by all three.
        const int low = (item - 28) * 3;
        return pace < low || pace > low + 2;
    }
    case 31: return run.going != 1;
    case 32: return run.going < 3;
    case 33: case 34: case 35: case 36:
        return (k < kPastRuns ? card.PastRunStyle[ii][kk] : 0) != item - 32;
    default: return false;
    }
}

MaskChangeOutcome CB_MaskChange(CardState &card, MaskList &list, int selected, std::string_view senderName,
                                int shisu, int pastRunCount, bool busy, bool dataAccessBlocked)
{
    MaskChangeOutcome out;
    if (busy || dataAccessBlocked)
        return out;
    out.handled = true;
    // A call from the threshold box brings a new `shisu`, not a new choice, so it must not flip
    // the selected item's mark.
    const bool fromShisu = senderName.find("Shisu") != std::string_view::npos;
    if (selected <= 0 || selected >= kMaskItemCount) {
        list.on.fill(false);
        for (auto &runs : card.PastMasked)
            runs.fill(false);
        out.repaint = card.GridReady && !fromShisu;
        out.focusGrid = !fromShisu;
        return out;
    }
    if (!fromShisu) {
        const auto s = static_cast<std::size_t>(selected);
        list.on[s] = !list.on[s];
        if (const char group = MaskGroup(selected))
            for (int item = 1; item < kMaskItemCount; ++item)
                if (item != selected && MaskGroup(item) == group)
                    list.on[static_cast<std::size_t>(item)] = false;
    }
    if (card.CardRace) {
        for (int i = 0; i < card.RunnerCount && i < kCardRunners; ++i)
            for (int k = 0; k < pastRunCount && k < kPastRuns; ++k) {
                const records::JV_KRS &run = card.GetPastRace(i, k);
                if (run.year == 0)
                    continue;
                bool masked = false;
                for (int item = 1; item < kMaskItemCount; ++item)
                    if (list.on[static_cast<std::size_t>(item)] && MaskTest(item, card, i, k, run, shisu))
                        masked = true;
                card.PastMasked[static_cast<std::size_t>(i)][static_cast<std::size_t>(k)] = masked;
            }
    }
    const std::string &states = card.Bars[BarMenu1].States;
    out.repaint = states.size() >= 2 && states[1] == '1' && card.GridReady;
    out.focusGrid = senderName.find("SE_") == std::string_view::npos;
    return out;
}

} // namespace kv::racecard
