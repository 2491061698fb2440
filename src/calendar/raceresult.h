#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "records/jv_hr.h"
#include "records/jv_ra.h"
#include "records/jv_se.h"
#include "records/recordreaders.h"

namespace kv::race {
class TimeAnalysis;
}

// The race result window's race: the race, its runners in slots by horse number, its payouts, and
// what the window's size, bars and panels follow from them.
namespace kv::calendar {

inline constexpr int kRunnerSlots = 28;

// Horses the window marks or selects, as the opener left them.
struct ResultMarks {
    std::string_view markedHorseIds;   // "*" + horse id entries
    std::string_view selectHorseId;
};

struct RaceResult {
    records::JV_RA race;
    // Slot k normally holds horse number k + 1.
    std::array<std::unique_ptr<records::JV_SE>, kRunnerSlots> runnerSlots;
    // Runner records that found no slot; kept so that every record read has an owner.
    records::RaceHorseList unplaced;
    std::unique_ptr<records::JV_HR> payout;
    std::array<bool, kRunnerSlots> marked{};
    bool realtime = false;   // results announced but not final (data division 3-6)

    // The race's runner count, limited to the slots.
    [[nodiscard]] int runnerCount() const;
    [[nodiscard]] const records::JV_SE *slot(int i) const
    {
        return i >= 0 && i < kRunnerSlots ? runnerSlots[static_cast<std::size_t>(i)].get() : nullptr;
    }
};

// The data division read as a number; letters count as 0.
[[nodiscard]] int DivisionNumber(std::string_view division);

// Loads the race of an RA line with its payouts and runners (from the real-time files while the
// results are not final), marks the runners asked for, and fills in corner places from the
// passing orders when no runner has a fourth-corner place.
[[nodiscard]] RaceResult LoadRaceResult(std::string_view raLine, const records::RecordReaders &readers,
                                        const ResultMarks &marks);

// What the window's frame follows from the race.
struct ResultLayout {
    bool showPayout = false;
    int windowWidth = 660;
    std::string commandMask;      // "Ｑｅｌ", "コース", "出馬表", "閉じる"
    std::string navigationMask;   // "↑前", "↓次", "←別", "→別"
    bool showLapChart = false;
    int gridHeight = 0;
    int clientHeight = 0;
    int resultPanelHeight = 0;    // grid + lap chart
};
inline constexpr int kButtonPanelHeight = 40;
inline constexpr int kMemoPanelHeight = 20;
inline constexpr int kLapChartHeight = 119;
[[nodiscard]] ResultLayout ResultWindowLayout(const RaceResult &result, int payoutPictureHeight, bool memoShown);

// "レース成績：" and the real-time forms, with racecourse, race number and title.
[[nodiscard]] std::string ResultCaption(const records::JV_RA &race);

// The pace panel: the halves and the pace class of the stored pace record ("" hides the panel).
[[nodiscard]] std::string PacePanelText(const records::JV_RA &race, std::string_view paceRecord);

// The day's track variant of a flat race from Time/T<yyyy>.dat, 0 when none.
[[nodiscard]] int DayTrackVariant(const records::JV_RA &race, const race::TimeAnalysis &analysis);

} // namespace kv::calendar
