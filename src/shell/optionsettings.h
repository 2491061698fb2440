#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/system/clock.h"

namespace kv::shell {

// The start window chosen in the settings (Option.dat line 1, character 5).
enum class StartWindowKind { None = 0, Calendar = 1, ThisWeek = 2 };

// The values the program copies out of Option.dat at start. The lines themselves stay with the
// main window and are written back at exit; these are the copies the screens read.
struct OptionSettings {
    int BetAmount = 1000;              // line 0, yen
    int TrainerPeriod = 1;             // line 1 char 2: trainer analysis period index
    int JockeyPeriod = 1;              // line 1 char 3: jockey analysis period index
    int RateChoice = 1;                // line 1 char 4: 0 win, 1 top-two, 2 top-three rate
    StartWindowKind StartWindow = StartWindowKind::None;  // line 1 char 5
    // Lines 2 and 3 as they stand: the filter panels of the breeding-horse window and of the owner
    // and breeder window (ages, 抹消馬, 現役馬, 産駒); each window reads and rewrites its own.
    std::string BreedingFilterLine = " 099110";
    std::string OwnerFilterLine = " 299110";
    // Line 10: 0 download done, 1 favourites updated, 2 scratchings, 3 jockey changes,
    // 4 all processing done, 5 course and post-time changes.
    std::array<bool, 6> MessageFlags{false, false, false, false, false, true};
    bool UseTimeSeriesOdds = false;    // line 11 char 1
    bool DeleteOldTimeSeriesOdds = false;  // line 11 char 2
    int PrintPaperSize = 1;            // line 12 char 1: 0 A3, 1 A4, 2 A5, 3 B4, 4 B5
    bool PrintPortrait = false;        // char 2: 0 横, 1 縦
    bool PrintOldMethod = false;       // char 3
    bool PrintGothic = false;          // char 4: 0 明朝, 1 ゴシック
    bool PrintFitToPaper = false;      // char 5
    bool PrintSpecialCardPosts = false;  // char 6
    bool PrintColour = true;           // char 7
    bool ShowBoxPanel = true;          // line 13 char 1
    int BoxKind = 0;                   // line 13 chars 3-4
    bool ShowCombinedOdds = false;     // line 13 char 5
    std::string CourseConditions;      // line 14, the course analysis's own layout
    bool VersionCheck = true;          // line 15 char 1 (kept, no check uses it)
    int VersionCheckInterval = 7;      // line 15 chars 2-3, days
    std::string LastCheckDate = "20040831";  // line 15 chars 4-11
    bool KaimeViewChecked = true;      // line 16 char 1: suggested bets shown
    bool RaceInfoChecked = true;       // line 16 char 2: race information shown
    int PastRunCount = 5;              // line 16 chars 3-4
    bool AutoRealtime = true;          // line 17
    bool GridClickMode = true;         // line 18: 1 moving selects, single click links
    // Line 19: the record cache's limit in megabytes; 0 (the default) follows the machine's memory.
    int RecordCacheMegabytes = 0;

    [[nodiscard]] bool ShowDoneMessage() const { return MessageFlags[4]; }
};

inline constexpr std::size_t kOptionLineCount = 20;

// The values the settings dialog offers; a value read from the file outside them is taken as
// damaged and gives the default.
inline constexpr int kBetAmountMin = 100;
inline constexpr int kBetAmountMax = 1000000;
inline constexpr int kAnalysisPeriodCount = 7;   // 本年 ... 全成績
inline constexpr int kRateChoiceCount = 3;
inline constexpr int kPaperSizeCount = 5;
inline constexpr int kPastRunCountMax = 10;      // from 1

// The default of one line of Option.dat (0-19); line 14 depends on today's date.
[[nodiscard]] std::string DefaultOptionLine(std::size_t line, const LocalDateTime &today);

// Fills a short Option.dat up to its 20 lines. Fewer than 4 lines: all defaults. 4 to 8 lines:
// the lines there are kept, empty lines pad up to line 7, then line 8's default. Then every
// missing line 9 to 19 gets its default. Longer files keep all their lines.
void CompleteOptionLines(std::vector<std::string> &lines, const LocalDateTime &today);

// Lines 2 and 3 are the filter panels' lines (ages in 1-2 and 3-4, blank or digits, then three
// "0"/"1" boxes); one without that layout is garbage that would set the panels at random. Each such
// line is set to its default; returns how many were.
std::size_t ResetDamagedOptionLines(std::vector<std::string> &lines, const LocalDateTime &today);

// "Option.datに、読めない行がn行ありました。\nこれらの行は初期値に戻しました。"
[[nodiscard]] std::string DamagedOptionLinesMessage(std::size_t count);

// Copies the settings out of completed lines; a character that is not a digit, or a value the
// settings dialog does not offer, gives the default.
[[nodiscard]] OptionSettings ReadOptionSettings(const std::vector<std::string> &lines);

// The record cache's limit in bytes: the setting's megabytes (at least 64), or with 0 the share
// of the machine's memory that RecordCache::MachineByteLimit gives.
[[nodiscard]] std::size_t RecordCacheByteLimit(const OptionSettings &s);

// What the settings dialog writes back into the lines: 0, 1, 9, 10, 11, 12 and characters 3-4
// of line 16. The lines must have been completed.
void WriteDialogOptionLines(std::vector<std::string> &lines, const OptionSettings &s);

// What the program writes back at exit: lines 2-8 and 13-18. The past-results count comes from
// line 16 as the dialog left it. The lines must have been completed.
void WriteExitOptionLines(std::vector<std::string> &lines, const OptionSettings &s);

} // namespace kv::shell
