#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/look/rgb.h"
#include "racecard/cardgrid.h"
#include "racecard/referenceraces.h"
#include "records/recordreaders.h"

namespace kv {
class Notifier;
}

namespace kv::records {
class JV_RA;
}

// The lap-time graph over the reference races: up to five rows of SG_Sankou picked by their
// number cell (column 0: "99" not picked, else " 1" to " 5"), drawn in their number's colour,
// with the standard laps of the card's race in black.
namespace kv::racecard {

// A picked row: its race key (column 4, characters 5-20) and its number.
struct PickedLapRace {
    std::string raceKey;
    int number = 0;
};

// The picked rows from the top, at most five.
[[nodiscard]] std::vector<PickedLapRace> PickedLapRaces(const CardGridModel &sankou);

// One line of the chart.
struct LapGraphLine {
    int distance = 0;
    std::vector<int> laps;      // tenths, first lap first
    look::Rgb colour;
    bool backgroundAndAxes = false;   // the first line drawn lays the chart under it
};

// What DrawLapGraph draws: the lines in order on a chart of `scale` steps of 100 m; with no line
// the empty chart alone.
struct LapGraphPlan {
    int scale = 0;
    bool alignAtFinish = true;
    std::vector<LapGraphLine> lines;
};

// Reads the picked races' RA lines in one call. Races missing or not parsed are left out, and so
// are jump races and races without laps (they keep their number). The standard laps (3
// characters a lap) are drawn first when `average` is on.
[[nodiscard]] LapGraphPlan PlanLapGraph(const records::JV_RA &cardRace, const CardGridModel &sankou,
                                        const records::RecordReaders &readers, std::string_view standardLaps,
                                        bool average, bool startAtOrigin);

// A click on the number cell of SG_Sankou's row: "99" takes the lowest free number (refused with
// the five-race message when five are picked), a number is given back. True when the cell changed.
bool ToggleLapRace(ReferenceTabState &tab, int row, Notifier &notifier);

} // namespace kv::racecard
