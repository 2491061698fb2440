#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/look/rgb.h"

namespace kv::records {
class JV_HR;
class JV_RA;
class JV_SE;
} // namespace kv::records

// The rows of the course analysis: one race row per matching race (24 columns) and one runner row
// per chosen runner (22 columns). Cells carry record keys behind their shown part: the race key
// after the 10-character date (column 0 of both grids), the horse id after the 16 shown bytes of
// the placed-horse columns, the jockey code after the 8-byte jockey name, the horse id after the
// 15-character corner positions.
namespace kv::analysis {

inline constexpr int kRaceColumns = 24;
inline constexpr int kRunnerColumns = 22;
inline constexpr int kRunnerSlots = 28;
using CourseRaceRow = std::array<std::string, kRaceColumns>;
using CourseRunnerRow = std::array<std::string, kRunnerColumns>;
using RunnerSlots = std::array<const records::JV_SE *, kRunnerSlots>;

// What the course analysis reads of a runner: views of the runner record's members, or of its
// line as it lies in the file, so that a listed race parses none of its runners. Values as the
// record holds them (the jockey's short name as FixJockeyName gives it).
struct CourseRunner {
    std::string_view horseId, horseName, dataDivision, jockeyCode, trainerCode, trainerShortName, timeText,
        timeDiffText, firstMarginCode, winOddsText, weightCarried, lastThreeFText;
    std::string jockeyShortName;
    std::uint16_t horseNumber = 0;
    std::int16_t winOdds = 0, lastThreeF = 0;
    std::array<std::uint16_t, 4> cornerPosition{};
    std::uint8_t bracket = 0, sexCode = 0, age = 0, abnormalCode = 0, arrivalOrder = 0, finalPlace = 0, popularity = 0,
                 runningStyle = 0;
};
[[nodiscard]] CourseRunner CourseRunnerOf(const records::JV_SE &runner);
// From a runner line of the record's length.
[[nodiscard]] CourseRunner CourseRunnerOfLine(std::string_view line);
using CourseRunnerSlots = std::array<const CourseRunner *, kRunnerSlots>;

// The runners of record slots, for the functions that read CourseRunners.
struct CourseRunnersOf {
    explicit CourseRunnersOf(const RunnerSlots &records);
    std::array<CourseRunner, kRunnerSlots> runners;
    CourseRunnerSlots bySlot{};
};

[[nodiscard]] const CourseRaceRow &CourseRaceHeader();
[[nodiscard]] const CourseRunnerRow &CourseRunnerHeader();
[[nodiscard]] const std::array<int, kRaceColumns> &CourseRaceWidths();
[[nodiscard]] const std::array<int, kRunnerColumns> &CourseRunnerWidths();

// The time index of a run from its index key; jump selects the jump table. -1 when none.
using TimeIndexFunction = std::function<float(std::string_view key, bool jump)>;

// The pace class code shown for a pace text: "HA" .. "SC" for "0" .. "8", " ?" otherwise.
[[nodiscard]] std::string PaceCode(std::string_view paceText);

// The index cell of a run: "  ?" without an index, "+nn" when the fast finish in a slow race
// added to it, else the index in three characters. `capGap` caps the lead over the second-best
// last 3 furlongs at one second (the race rows do, the runner rows do not).
[[nodiscard]] std::string CourseIndexCell(const records::JV_RA &race, const records::JV_SE &runner,
                                          std::string_view paceText, float index, bool capGap);
[[nodiscard]] std::string CourseIndexCell(const records::JV_RA &race, const CourseRunner &runner,
                                          std::string_view paceText, float index, bool capGap);

// First and last 3 furlongs of a race as "ss.t" each; " " for a jump race or a race without laps.
struct FurlongCells {
    std::string first = " ";
    std::string last = " ";
};
[[nodiscard]] FurlongCells FirstAndLastThreeF(const records::JV_RA &race);

// Slot indices 0 .. runner count - 1 in finishing order: placed runners by final place, then the
// unplaced, equal places by the lower horse number. Empty slots are left out.
[[nodiscard]] std::vector<int> FinishingOrder(const RunnerSlots &slots, int runnerCount);
[[nodiscard]] std::vector<int> FinishingOrder(const CourseRunnerSlots &slots, int runnerCount);

// Whether the runner is listed under the selection (HorseSelection) and number.
[[nodiscard]] bool RunnerChosen(const records::JV_SE &runner, int selection, int number);
[[nodiscard]] bool RunnerChosen(const CourseRunner &runner, int selection, int number);

struct CourseRaceRows {
    CourseRaceRow race;
    std::vector<CourseRunnerRow> runners;
    std::string paceText;   // the 7-character pace text of the race
};

// One matching race: its row and the rows of its chosen runners in slot order. `payouts` may be
// null (no payout record): the payout columns are then " ".
[[nodiscard]] CourseRaceRows BuildCourseRaceRow(const records::JV_RA &race, const RunnerSlots &slots,
                                                const records::JV_HR *payouts, int selection, int number,
                                                const TimeIndexFunction &timeIndex);
[[nodiscard]] CourseRaceRows BuildCourseRaceRow(const records::JV_RA &race, const CourseRunnerSlots &slots,
                                                const records::JV_HR *payouts, int selection, int number,
                                                const TimeIndexFunction &timeIndex);

// How a data cell is drawn.
enum class CellBadge { None, Class, Bracket };
struct CourseCellStyle {
    look::Rgb text = look::kBlack;
    look::Rgb background = look::kWhite;
    bool bold = false;
    bool selectable = true;   // the selection colour may replace the background
    CellBadge badge = CellBadge::None;  // a filled badge with the text outlined in white
    int shownLength = -1;     // bytes drawn, -1 all
};
// `row` holds every cell of the race row; `text` is its cell of `column`.
[[nodiscard]] CourseCellStyle CourseRaceCellStyle(const CourseRaceRow &row, int column);
// `marked`: the row whose name cell is marked.
[[nodiscard]] CourseCellStyle CourseRunnerCellStyle(const CourseRunnerRow &row, int column, bool marked);

// What a click on a cell opens. For "UM" horseStatsDate is the date handed to the horse window;
// for "RA" from a runner row markHorseId is the runner to select in the result.
struct CourseLink {
    std::string kind;
    std::string key;
    std::string horseStatsDate;
    std::string markHorseId;
};
[[nodiscard]] CourseLink CourseRaceLink(const CourseRaceRow &row, int column);
[[nodiscard]] CourseLink CourseRunnerLink(const CourseRunnerRow &row, int column);

} // namespace kv::analysis
