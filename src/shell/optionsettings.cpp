#include "shell/optionsettings.h"

#include <algorithm>
#include <cstdio>

#include "platform/text/cp932.h"
#include "records/field.h"
#include "records/recordcache.h"

namespace kv::shell {
namespace {

using records::Field;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The digits at pos..pos+len-1 (1-based) as a number; anything but digits gives `def`.
int digitsOrDefault(const std::string &line, std::size_t pos, std::size_t len, int def)
{
    // A line too short for the field gives the default through the size test. The callers keep len
    // between 1 and 8: stoi throws on an empty text, and eight digits still fit an int.
    std::string f = Field(line, pos, len);
    if (f.size() != len)
        return def;
    for (char c : f)
        if (!isDigit(c))
            return def;
    return std::stoi(f);
}

// Any digit but 0 means on, so "2" is on as well; a missing character or a letter gives the
// default.
bool flagOrDefault(const std::string &line, std::size_t pos, bool def)
{
    return digitsOrDefault(line, pos, 1, def ? 1 : 0) != 0;
}

// An outside value is replaced by the default, not moved to the nearer limit.
int inRangeOr(int value, int low, int high, int def) { return value >= low && value <= high ? value : def; }

const char *flag(bool on) { return on ? "1" : "0"; }

std::string twoDigits(int value)
{
    char buffer[8];
    // Always gives two characters, so the positions after it in a line do not shift: 5 gives "05",
    // 105 also "05", and -1 gives "99".
    std::snprintf(buffer, sizeof buffer, "%02d", ((value % 100) + 100) % 100);
    return buffer;
}

const std::string &lineAt(const std::vector<std::string> &lines, std::size_t i)
{
    static const std::string empty;
    return i < lines.size() ? lines[i] : empty;
}

} // namespace

std::string DefaultOptionLine(std::size_t line, const LocalDateTime &today)
{
    switch (line) {
    case 0: return "1000";
    case 1: return "*11100";
    case 2: return " 099110";
    case 3: return " 299110";
    case 8: return "1   0";
    case 9: return "0";
    case 10: return "11111";
    case 11: return "**";
    case 12: return "100110";
    case 13: return "10";
    case 14: {
        // The course analysis starts on the last twelve months up to today.
        char buffer[32];
        // The remainders keep each number at its width, as the line is read by position. Year
        // 2024, month 5, day 9 gives "0", "20230509" and "20240509" before the fixed tail.
        std::snprintf(buffer, sizeof buffer, "0%04d%02d%02d%04d%02d%02d", (today.year - 1) % 10000,
                      today.month % 100, today.day % 100, today.year % 10000, today.month % 100,
                      today.day % 100);
        return std::string(buffer) + "1111001000100040000118";
    }
    case 15: return "10720040831";
    case 16: return "1105";
    case 17: return "1";
    case 18: return "1";
    case 19: return "0";
    default: return "";
    }
}

void CompleteOptionLines(std::vector<std::string> &lines, const LocalDateTime &today)
{
    // With fewer than four lines nothing of the file is kept: three lines are dropped and replaced
    // by the four defaults.
    if (lines.size() < 4) {
        lines.clear();
        for (std::size_t i = 0; i < 4; ++i)
            lines.push_back(DefaultOptionLine(i, today));
    }
    if (lines.size() < 9) {
        // Lines 4-7 are unused and empty; line 8 must land at its own index whatever the count.
        while (lines.size() < 8)
            lines.emplace_back();
        lines.push_back(DefaultOptionLine(8, today));
    }
    // Each missing line is appended in order, so it lands at its own index; lines already there
    // are left alone.
    for (std::size_t i = 9; i < kOptionLineCount; ++i)
        if (lines.size() < i + 1)
            lines.push_back(DefaultOptionLine(i, today));
}

// A good line has seven characters: two ages of two characters, the first of which may be a space,
// and three boxes of 0 or 1. " 099110" reads as 0, 99, 1, 1, 0. Returns how many lines were reset;
// a line that does not exist is not counted.
std::size_t ResetDamagedOptionLines(std::vector<std::string> &lines, const LocalDateTime &today)
{
    const auto age = [](std::string_view two) {
        return (two[0] == ' ' || isDigit(two[0])) && isDigit(two[1]);
    };
    const auto box = [](char c) { return c == '0' || c == '1'; };
    std::size_t reset = 0;
    for (std::size_t i : {std::size_t{2}, std::size_t{3}}) {
        if (i >= lines.size())
            continue;
        const std::string &l = lines[i];
        // The length is tested first because the cuts and indexes after it need all seven
        // characters.
        if (l.size() == 7 && age(std::string_view(l).substr(0, 2)) && age(std::string_view(l).substr(2, 2)) &&
            box(l[4]) && box(l[5]) && box(l[6]))
            continue;
        lines[i] = DefaultOptionLine(i, today);
        ++reset;
    }
    return reset;
}

std::string DamagedOptionLinesMessage(std::size_t count)
{
    return "Option.dat" + text::sj("に、読めない行が") + std::to_string(count) +
           text::sj("行ありました。\nこれらの行は初期値に戻しました。");
}

OptionSettings ReadOptionSettings(const std::vector<std::string> &lines)
{
    OptionSettings s;
    s.BetAmount = inRangeOr(records::TextToIntDef(lineAt(lines, 0), 1000), kBetAmountMin, kBetAmountMax, 1000);

    const std::string &l1 = lineAt(lines, 1);
    // Character 1 is not read. The default "*11100" gives 1 for both periods and the rate choice,
    // and no start window.
    s.TrainerPeriod = inRangeOr(digitsOrDefault(l1, 2, 1, 1), 0, kAnalysisPeriodCount - 1, 1);
    s.JockeyPeriod = inRangeOr(digitsOrDefault(l1, 3, 1, 1), 0, kAnalysisPeriodCount - 1, 1);
    s.RateChoice = inRangeOr(digitsOrDefault(l1, 4, 1, 1), 0, kRateChoiceCount - 1, 1);
    std::string start = Field(l1, 5, 1);
    s.StartWindow = start == "1" ? StartWindowKind::Calendar
                  : start == "2" ? StartWindowKind::ThisWeek
                                 : StartWindowKind::None;
    s.BreedingFilterLine = lineAt(lines, 2);
    s.OwnerFilterLine = lineAt(lines, 3);

    const std::string &l10 = lineAt(lines, 10);
    // The default line has five characters, so the flag at index 5 comes from its fallback, the
    // only one that is on.
    for (std::size_t i = 0; i < s.MessageFlags.size(); ++i)
        s.MessageFlags[i] = flagOrDefault(l10, i + 1, i == 5);

    // "*" is off; any other character, "0" included, is on.
    const std::string &l11 = lineAt(lines, 11);
    std::string c1 = Field(l11, 1, 1), c2 = Field(l11, 2, 1);
    s.UseTimeSeriesOdds = !c1.empty() && c1 != "*";
    s.DeleteOldTimeSeriesOdds = !c2.empty() && c2 != "*";

    const std::string &l12 = lineAt(lines, 12);
    s.PrintPaperSize = inRangeOr(digitsOrDefault(l12, 1, 1, 1), 0, kPaperSizeCount - 1, 1);
    s.PrintPortrait = flagOrDefault(l12, 2, false);
    s.PrintOldMethod = flagOrDefault(l12, 3, false);
    s.PrintGothic = flagOrDefault(l12, 4, false);
    s.PrintFitToPaper = flagOrDefault(l12, 5, false);
    s.PrintSpecialCardPosts = flagOrDefault(l12, 6, false);
    // The default line "100110" ends before this seventh character, so colour printing is on until
    // the dialog writes the line.
    s.PrintColour = flagOrDefault(l12, 7, true);

    const std::string &l13 = lineAt(lines, 13);
    s.ShowBoxPanel = flagOrDefault(l13, 1, true);
    s.BoxKind = digitsOrDefault(l13, 3, 2, 0);
    s.ShowCombinedOdds = flagOrDefault(l13, 5, false);

    s.CourseConditions = lineAt(lines, 14);

    const std::string &l15 = lineAt(lines, 15);
    s.VersionCheck = flagOrDefault(l15, 1, true);
    s.VersionCheckInterval = digitsOrDefault(l15, 2, 2, 7);
    std::string date = Field(l15, 4, 8);
    // The -1 can only come from a failed read, so it tells a bad text from a date. Only the eight
    // digits are tested, not the calendar; otherwise the field keeps its initial value.
    if (digitsOrDefault(date, 1, 8, -1) >= 0)
        s.LastCheckDate = date;

    const std::string &l16 = lineAt(lines, 16);
    s.KaimeViewChecked = flagOrDefault(l16, 1, true);
    s.RaceInfoChecked = flagOrDefault(l16, 2, true);
    s.PastRunCount = inRangeOr(digitsOrDefault(l16, 3, 2, 5), 1, kPastRunCountMax, 5);

    s.AutoRealtime = flagOrDefault(lineAt(lines, 17), 1, true);
    s.GridClickMode = flagOrDefault(lineAt(lines, 18), 1, true);
    // Up to six digits (a million megabytes); anything else follows the machine.
    const std::string &l19 = lineAt(lines, 19);
    // The whole line has to be digits, so "256MB" gives 0. The empty line is kept away from
    // digitsOrDefault, which needs a length of at least 1.
    if (!l19.empty() && l19.size() <= 6)
        s.RecordCacheMegabytes = digitsOrDefault(l19, 1, l19.size(), 0);
    return s;
}

std::size_t RecordCacheByteLimit(const OptionSettings &s)
{
    if (s.RecordCacheMegabytes <= 0)
        return records::RecordCache::MachineByteLimit();
    // Anything from 1 to 63 is raised to 64 megabytes, which is 67108864 bytes. The cast comes
    // before the shift because a six-digit count shifted by 20 overflows an int.
    return static_cast<std::size_t>(std::max(s.RecordCacheMegabytes, 64)) << 20;
}

void WriteDialogOptionLines(std::vector<std::string> &lines, const OptionSettings &s)
{
    if (lines.size() < kOptionLineCount)
        lines.resize(kOptionLineCount);
    lines[0] = std::to_string(s.BetAmount);
    // The enum's number is written as it is, while the reader takes "1" as Calendar and "2" as
    // ThisWeek, so the values of StartWindowKind have to match. The remainders hold each number to
    // one character.
    lines[1] = "1" + std::to_string(s.TrainerPeriod % 10) + std::to_string(s.JockeyPeriod % 10) +
               std::to_string(s.RateChoice % 10) +
               std::to_string(static_cast<int>(s.StartWindow)) + "*";
    lines[9] = "*";
    std::string messages;
    for (bool f : s.MessageFlags)
        messages += flag(f);
    lines[10] = messages;
    lines[11] = std::string(s.UseTimeSeriesOdds ? "0" : "*") + (s.DeleteOldTimeSeriesOdds ? "0" : "*");
    lines[12] = std::to_string(s.PrintPaperSize % 10) + flag(s.PrintPortrait) + flag(s.PrintOldMethod) +
                flag(s.PrintGothic) + flag(s.PrintFitToPaper) + flag(s.PrintSpecialCardPosts) +
                flag(s.PrintColour);
    // Characters 1-2 of line 16 belong to the race card's popup ticks, written at exit.
    std::string l16 = lines[16];
    // Padding to two characters puts the count at characters 3-4 even when the line was empty.
    // "1105" with a count of 8 becomes "1108"; an empty line becomes two spaces and "08", and the
    // spaces read back as the defaults.
    l16.resize(std::max<std::size_t>(l16.size(), 2), ' ');
    lines[16] = l16.substr(0, 2) + twoDigits(s.PastRunCount) + (l16.size() > 4 ? l16.substr(4) : "");
}

void WriteExitOptionLines(std::vector<std::string> &lines, const OptionSettings &s)
{
    if (lines.size() < kOptionLineCount)
        lines.resize(kOptionLineCount);
    lines[2] = s.BreedingFilterLine;
    lines[3] = s.OwnerFilterLine;
    for (std::size_t i = 4; i <= 7; ++i)
        lines[i].clear();
    lines[8] = Field(lines[8], 1, 1) + "0000";
    // The "0" fills character 2, which the reader skips. Panel on, kind 3 and combined odds off
    // give "10030".
    lines[13] = std::string(flag(s.ShowBoxPanel)) + "0" + twoDigits(s.BoxKind) + flag(s.ShowCombinedOdds);
    lines[14] = s.CourseConditions;
    lines[15] = std::string(flag(s.VersionCheck)) + twoDigits(s.VersionCheckInterval) + s.LastCheckDate;
    // The count is taken from the line and not from the settings, so what the dialog wrote there
    // stays; it must be read before the line is rebuilt below. Unreadable digits give 5, and text
    // after character 4 is dropped.
    int count = digitsOrDefault(lines[16], 3, 2, 5);
    lines[16] = std::string(flag(s.KaimeViewChecked)) + flag(s.RaceInfoChecked) + twoDigits(count);
    lines[17] = flag(s.AutoRealtime);
    lines[18] = flag(s.GridClickMode);
}

} // namespace kv::shell
