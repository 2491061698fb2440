#include "shell/optionsettings.h"

#include <gtest/gtest.h>

#include "platform/text/cp932.h"
#include "records/recordcache.h"

using namespace kv::shell;

namespace {

// A fixed clock, so that defaults containing dates come out the same on every run.
const kv::LocalDateTime kToday{2019, 6, 1, 9, 0, 0};

// A complete, undamaged set of lines. The tests below overwrite single entries, so a changed
// result can be traced to the entry they touched.
std::vector<std::string> defaults()
{
    std::vector<std::string> all;
    for (std::size_t i = 0; i < kOptionLineCount; ++i)
        all.push_back(DefaultOptionLine(i, kToday));
    return all;
}

// Gives each line a text of its own ("own0", "own1"), so a kept line cannot be mistaken for a
// default or for a line that moved.
std::vector<std::string> numbered(std::size_t count)
{
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < count; ++i)
        lines.push_back("own" + std::to_string(i));
    return lines;
}

} // namespace

TEST(OptionLines, DefaultsOfTheDatedAndFixedLines)
{
    // The adjacent literals join into one text: "0", then 20180601 and 20190601, then 22 more
    // characters, which makes the 39 checked below. With today at 1 June 2019 the dates span one
    // year up to today.
    EXPECT_EQ(DefaultOptionLine(14, kToday), "0201806012019060" "1" "1111001000100040000118");
    EXPECT_EQ(DefaultOptionLine(14, kToday).size(), 39u);
    EXPECT_EQ(DefaultOptionLine(8, kToday), "1   0");
    EXPECT_EQ(DefaultOptionLine(5, kToday), "");
}

TEST(OptionLines, CompletionByLineCount)
{
    // 3 lines or fewer: replaced by the 19 defaults.
    for (std::size_t n : {0u, 1u, 3u}) {
        auto lines = numbered(n);
        CompleteOptionLines(lines, kToday);
        EXPECT_EQ(lines, defaults()) << n << " lines";
    }
    // 4 to 8 lines: kept, padded with empty lines to line 7, line 8 gets its default at index 8.
    for (std::size_t n : {4u, 6u, 8u}) {
        auto lines = numbered(n);
        CompleteOptionLines(lines, kToday);
        ASSERT_EQ(lines.size(), kOptionLineCount) << n;
        for (std::size_t i = 0; i < n; ++i)
            EXPECT_EQ(lines[i], "own" + std::to_string(i));
        // With 4 lines this covers 4 to 7; with 8 lines it does not run at all.
        for (std::size_t i = n; i < 8; ++i)
            EXPECT_EQ(lines[i], "") << n << " lines, line " << i;
        for (std::size_t i = 8; i < kOptionLineCount; ++i)
            EXPECT_EQ(lines[i], DefaultOptionLine(i, kToday)) << n << " lines, line " << i;
    }
    // 10 lines: kept, lines 10-18 added.
    auto ten = numbered(10);
    CompleteOptionLines(ten, kToday);
    ASSERT_EQ(ten.size(), kOptionLineCount);
    for (std::size_t i = 0; i < 10; ++i)
        EXPECT_EQ(ten[i], "own" + std::to_string(i));
    for (std::size_t i = 10; i < kOptionLineCount; ++i)
        EXPECT_EQ(ten[i], DefaultOptionLine(i, kToday));
    // A longer file keeps every line, the extra ones too.
    auto long_ = numbered(21);
    CompleteOptionLines(long_, kToday);
    EXPECT_EQ(long_, numbered(21));
}

TEST(OptionSettings, DefaultsReadBackAsTheDocumentedValues)
{
    OptionSettings s = ReadOptionSettings(defaults());
    OptionSettings expected;
    EXPECT_EQ(s.BetAmount, 1000);
    EXPECT_EQ(s.TrainerPeriod, 1);
    EXPECT_EQ(s.JockeyPeriod, 1);
    EXPECT_EQ(s.RateChoice, 1);
    EXPECT_EQ(s.StartWindow, StartWindowKind::None);
    EXPECT_EQ(s.MessageFlags, (std::array<bool, 6>{true, true, true, true, true, true}));
    EXPECT_FALSE(s.UseTimeSeriesOdds);
    EXPECT_FALSE(s.DeleteOldTimeSeriesOdds);
    EXPECT_EQ(s.PrintPaperSize, 1);
    EXPECT_FALSE(s.PrintPortrait);
    EXPECT_TRUE(s.PrintGothic);
    EXPECT_TRUE(s.PrintFitToPaper);
    EXPECT_FALSE(s.PrintSpecialCardPosts);
    EXPECT_TRUE(s.PrintColour) << "line 12 has no 7th character: its default";
    EXPECT_TRUE(s.ShowBoxPanel);
    EXPECT_EQ(s.BoxKind, 0) << "line 13 \"10\" has no characters 3-4";
    EXPECT_FALSE(s.ShowCombinedOdds);
    EXPECT_EQ(s.CourseConditions, DefaultOptionLine(14, kToday));
    EXPECT_TRUE(s.VersionCheck);
    EXPECT_EQ(s.VersionCheckInterval, 7);
    EXPECT_EQ(s.LastCheckDate, "20040831");
    EXPECT_EQ(s.PastRunCount, 5);
    EXPECT_TRUE(s.AutoRealtime);
    EXPECT_TRUE(s.GridClickMode);
}

TEST(OptionSettings, OwnValuesAndNonDigits)
{
    auto lines = defaults();
    lines[0] = "x";                 // not a number: default
    // Characters 1 to 3 are the trainer period, jockey period and rate choice (3, 4, 2). Character
    // 4 selects the start window, where 2 is ThisWeek and 1 is Calendar.
    lines[1] = "*3422x";
    lines[10] = "0a1";              // 1 off, 2 not a digit (default off), 3 on, 4-5 absent off, 6 absent on
    // The second character is no digit, so deleting old odds stays at its default, off.
    lines[11] = "0*";
    lines[12] = "7x10001";          // paper size 7 is none of the five sizes
    // Counted from 0, characters 2 and 3 form the box kind 12. The "a" in place 4 leaves the
    // combined odds off.
    lines[13] = "0012a";
    // The first two characters are separate flags, off and on. "ab" is no number, so the past-run
    // count becomes 5.
    lines[16] = "01ab";
    lines[17] = "0";
    lines[18] = "";
    OptionSettings s = ReadOptionSettings(lines);
    EXPECT_EQ(s.BetAmount, 1000);
    EXPECT_EQ(s.TrainerPeriod, 3);
    EXPECT_EQ(s.JockeyPeriod, 4);
    EXPECT_EQ(s.RateChoice, 2);
    EXPECT_EQ(s.StartWindow, StartWindowKind::ThisWeek);
    EXPECT_EQ(s.MessageFlags, (std::array<bool, 6>{false, false, true, false, false, true}));
    EXPECT_TRUE(s.UseTimeSeriesOdds) << "\"0\" means on";
    EXPECT_FALSE(s.DeleteOldTimeSeriesOdds);
    EXPECT_EQ(s.PrintPaperSize, 1);
    EXPECT_FALSE(s.PrintPortrait) << "not a digit: default";
    EXPECT_TRUE(s.PrintOldMethod);
    EXPECT_TRUE(s.PrintColour);
    EXPECT_FALSE(s.ShowBoxPanel);
    EXPECT_EQ(s.BoxKind, 12);
    EXPECT_FALSE(s.ShowCombinedOdds);
    EXPECT_FALSE(s.KaimeViewChecked);
    EXPECT_TRUE(s.RaceInfoChecked);
    EXPECT_EQ(s.PastRunCount, 5);
    EXPECT_FALSE(s.AutoRealtime);
    EXPECT_TRUE(s.GridClickMode);
    // Five characters are enough, as the start window is the last of them.
    lines[1] = "*1111";
    EXPECT_EQ(ReadOptionSettings(lines).StartWindow, StartWindowKind::Calendar);
}

TEST(OptionSettings, ValuesOutsideTheirRangeGiveTheDefault)
{
    struct Case {
        std::size_t line;
        const char *text;
        int OptionSettings::*field;
        int expected;
    } cases[] = {
        {0, "99", &OptionSettings::BetAmount, 1000},
        {0, "0", &OptionSettings::BetAmount, 1000},
        {0, "-500", &OptionSettings::BetAmount, 1000},
        {0, "1000100", &OptionSettings::BetAmount, 1000},
        {0, "100", &OptionSettings::BetAmount, 100},
        {0, "1000000", &OptionSettings::BetAmount, 1000000},
        {1, "*9111*", &OptionSettings::TrainerPeriod, 1},
        {1, "*7111*", &OptionSettings::TrainerPeriod, 1},
        {1, "*6011*", &OptionSettings::TrainerPeriod, 6},
        {1, "*1911*", &OptionSettings::JockeyPeriod, 1},
        {1, "*1001*", &OptionSettings::JockeyPeriod, 0},
        {1, "*1131*", &OptionSettings::RateChoice, 1},
        {1, "*1121*", &OptionSettings::RateChoice, 2},
        {12, "5000001", &OptionSettings::PrintPaperSize, 1},
        {12, "4000001", &OptionSettings::PrintPaperSize, 4},
        {16, "1100", &OptionSettings::PastRunCount, 5},
        {16, "1111", &OptionSettings::PastRunCount, 5},
        {16, "1101", &OptionSettings::PastRunCount, 1},
        {16, "1110", &OptionSettings::PastRunCount, 10},
    };
    for (const Case &c : cases) {
        // A fresh set for each row, so that an earlier bad line cannot affect a later one.
        auto lines = defaults();
        lines[c.line] = c.text;
        EXPECT_EQ(ReadOptionSettings(lines).*c.field, c.expected) << "line " << c.line << " \"" << c.text << "\"";
    }
    // What the dialog writes back for such a file is the default, not a neighbour of the bad value.
    auto lines = defaults();
    lines[1] = "*9911*";
    WriteDialogOptionLines(lines, ReadOptionSettings(lines));
    EXPECT_EQ(lines[1], "11111*");
}

// Every value set below differs from what was read, so a line that the exit writer skipped or
// filled from the old text shows up.
TEST(OptionSettings, WriteBackAtExitTouchesOnlyItsLines)
{
    auto lines = defaults();
    for (std::size_t i = 4; i <= 7; ++i)
        lines[i] = "junk";
    lines[8] = "7abc";
    lines[16] = "0009";   // the dialog left a past-results count of 9 in characters 3-4
    // A copy, needed because the writer changes the list in place.
    auto before = lines;
    OptionSettings s = ReadOptionSettings(lines);
    s.ShowBoxPanel = false;
    s.BoxKind = 3;
    s.ShowCombinedOdds = true;
    s.CourseConditions = "0COND";
    s.VersionCheck = false;
    s.VersionCheckInterval = 14;
    s.LastCheckDate = "20190601";
    s.KaimeViewChecked = true;
    s.RaceInfoChecked = false;
    s.PastRunCount = 2;    // not what the exit writes: the line holds the count
    s.AutoRealtime = false;
    s.GridClickMode = false;
    // The filter lines pass through the settings as whole texts; reading does not take them apart.
    EXPECT_EQ(s.BreedingFilterLine, before[2]);
    EXPECT_EQ(s.OwnerFilterLine, before[3]);
    s.BreedingFilterLine = " 3 5011";   // the record windows' filter panels, as they left them
    s.OwnerFilterLine = "";
    WriteExitOptionLines(lines, s);
    EXPECT_EQ(lines[2], " 3 5011");
    EXPECT_EQ(lines[3], "");
    for (std::size_t i = 4; i <= 7; ++i)
        EXPECT_EQ(lines[i], "");
    // Only the first character of "7abc" survives, and the rest is replaced by zeros.
    EXPECT_EQ(lines[8], "70000");
    EXPECT_EQ(lines[13], "00031");
    EXPECT_EQ(lines[14], "0COND");
    // Flag 0, the interval 14 in two digits, then the date.
    EXPECT_EQ(lines[15], "01420190601");
    // The flags 1 and 0 come from the settings, but 09 comes from the old line. Writing
    // s.PastRunCount would have given "1002".
    EXPECT_EQ(lines[16], "1009");
    EXPECT_EQ(lines[17], "0");
    EXPECT_EQ(lines[18], "0");
    // These lines hold the dialog's settings, and the exit must leave them as they were.
    for (std::size_t i : {0u, 1u, 9u, 10u, 11u, 12u})
        EXPECT_EQ(lines[i], before[i]) << "line " << i;

    // A count that is not two digits is written back as 5.
    lines[16] = "11x";
    // Only "x" stands where two digits are needed. The 2 in s.PastRunCount is not used as a
    // substitute either.
    WriteExitOptionLines(lines, s);
    EXPECT_EQ(lines[16], "1005");
}

TEST(OptionSettings, DialogLinesRoundTrip)
{
    auto lines = defaults();
    OptionSettings s = ReadOptionSettings(lines);
    s.BetAmount = 500;
    s.TrainerPeriod = 4;
    s.JockeyPeriod = 6;
    s.RateChoice = 0;
    s.StartWindow = StartWindowKind::Calendar;
    s.MessageFlags = {true, false, true, false, true, false};
    s.UseTimeSeriesOdds = true;
    s.PrintPaperSize = 3;
    s.PrintPortrait = true;
    s.PrintColour = false;
    s.PastRunCount = 10;
    WriteDialogOptionLines(lines, s);
    EXPECT_EQ(lines[0], "500");
    // Places 1 to 3 hold 4, 6 and 0, and the 1 in place 4 stands for Calendar.
    EXPECT_EQ(lines[1], "14601*");
    EXPECT_EQ(lines[9], "*");
    EXPECT_EQ(lines[10], "101010");
    EXPECT_EQ(lines[11], "0*");
    // The first character is inverted: 0 is written when the time series odds are on.
    EXPECT_EQ(lines[12], "3101100");
    // Paper size first, portrait second, colour last.
    EXPECT_EQ(lines[16], "1110");
    OptionSettings back = ReadOptionSettings(lines);
    EXPECT_EQ(back.BetAmount, 500);
    EXPECT_EQ(back.TrainerPeriod, 4);
    EXPECT_EQ(back.StartWindow, StartWindowKind::Calendar);
    EXPECT_EQ(back.MessageFlags, s.MessageFlags);
    EXPECT_TRUE(back.UseTimeSeriesOdds);
    EXPECT_EQ(back.PrintPaperSize, 3);
    EXPECT_FALSE(back.PrintColour);
    EXPECT_EQ(back.PastRunCount, 10);
}

// Both filter lines are judged by length and content. " 0991102" is one character too long, while
// " 09911x" and the byte string have the valid seven and fail on what they hold. An empty line
// counts as damaged too.
TEST(OptionSettings, DamagedFilterLinesAreResetAndCounted)
{
    const kv::LocalDateTime today{2020, 1, 4, 10, 0, 0};
    struct Case {
        const char *line2;
        const char *line3;
        std::size_t reset;
    } cases[] = {
        {" 099110", "10 5001", 0},
        {"garbage", " 299110", 1},
        {" 0991102", "", 2},
        {" 09911x", "\x81\x40\x81\x40\x81\x40\x81", 2},
    };
    for (const Case &c : cases) {
        std::vector<std::string> lines(19, "1");
        lines[2] = c.line2;
        lines[3] = c.line3;
        const std::vector<std::string> before = lines;
        EXPECT_EQ(kv::shell::ResetDamagedOptionLines(lines, today), c.reset) << c.line2;
        EXPECT_EQ(lines[2], c.reset > 0 && before[2] != " 099110" ? " 099110" : before[2]);
        if (c.reset == 2) {
            EXPECT_EQ(lines[3], " 299110");
        }
    }
    // The count appears in the message, which tells the user in Japanese that the unreadable lines
    // were put back to their initial values.
    EXPECT_EQ(kv::shell::DamagedOptionLinesMessage(2),
              "Option.dat" + kv::text::sj("に、読めない行が2行ありました。\nこれらの行は初期値に戻しました。"));
}

TEST(OptionSettings, TheRecordCacheLimitFollowsTheMachineUnlessSet)
{
    auto lines = defaults();
    EXPECT_EQ(lines[19], "0");
    OptionSettings s = ReadOptionSettings(lines);
    EXPECT_EQ(s.RecordCacheMegabytes, 0);
    // Zero means "not set", and the limit is then taken from the machine.
    EXPECT_EQ(RecordCacheByteLimit(s), kv::records::RecordCache::MachineByteLimit());
    struct Case {
        const char *line;
        // Unusable text, a negative number and a too large one all read as 0, so they also lead to
        // the machine's limit. 10 is read unchanged, because the floor is applied only when the
        // byte limit is worked out.
        int megabytes;
    } cases[] = {{"2048", 2048}, {"", 0}, {"abc", 0}, {"-5", 0}, {"1234567", 0}, {"10", 10}};
    for (const Case &c : cases) {
        lines[19] = c.line;
        EXPECT_EQ(ReadOptionSettings(lines).RecordCacheMegabytes, c.megabytes) << c.line;
    }
    s.RecordCacheMegabytes = 2048;
    // Shifting by 20 turns megabytes into bytes. 2048 gives 2147483648, one more than a 32-bit int
    // can hold, hence the size_t.
    EXPECT_EQ(RecordCacheByteLimit(s), std::size_t{2048} << 20);
    s.RecordCacheMegabytes = 10;   // below the floor
    EXPECT_EQ(RecordCacheByteLimit(s), std::size_t{64} << 20);
}
