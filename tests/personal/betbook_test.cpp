/*
 * Checks the bet book, a text file per year in which a line holds a 16-character race key followed
 * by 23-character entries. The tests climb from building one entry, through editing the list of
 * lines in memory, to loading and saving the file. Two routes change an entry: StoreBetEntry
 * replaces its stake, while BookBetTicket adds to it and moves it to the end. BookCardTickets
 * joins the card's route to the file, choosing it by the year in the race key.
 */
#include "personal/betbook.h"

#include <fstream>

#include <gtest/gtest.h>

#include "records/linefile.h"
#include "support/tempfolder.h"

namespace kv::personal {
namespace {

using testsupport::TempFolder;

// Year 2024, month and day 0503, place 05, then four characters for meeting number and day, and
// race 11.
constexpr const char *kKey = "2024050305020311";

// An entry written field by field, so that a miscounted blank cannot hide in a literal.
std::string E(const char *stake7, char kind, const char *combo4, const char *payout7 = "       ",
              const char *odds4 = "    ")
{
    // Nothing checks the widths: the arguments must be 7, 1, 4, 7 and 4 characters long to make
    // 23. The defaults leave payout and odds blank.
    return std::string(stake7) + kind + combo4 + payout7 + odds4;
}

// Trio and trifecta give a horse one character, with letters from 10 up: 3, 10, 18 becomes "3AI ".
// The two-number kinds use two digits each, so 5 and 2 become "0502".
TEST(BetEntry, EntriesOfTheWindowAreTwentyThreeCharacters)
{
    struct Case {
        long long stake;
        int kind, a, b, c;
        const char *expected;
    } cases[] = {
        {100, kWin, 5, 0, 0, "    100005             "},
        {500, kTrio, 3, 10, 18, "    50063AI            "},
        {1200, kTrifecta, 12, 1, 7, "   12007C17            "},
        {300, kBracketQuinella, 1, 1, 0, "    30020101           "},
        {9999900, kExacta, 5, 2, 0, "999990050502           "},
    };
    // Ties the literals in the table to the field-by-field form before the loop relies on them.
    EXPECT_EQ(std::string(cases[1].expected), E("    500", '6', "3AI "));
    EXPECT_EQ(std::string(cases[0].expected), E("    100", '0', "05  "));
    for (const Case &c : cases) {
        // A payout of -1 means none yet and leaves its seven characters blank.
        std::string e = MakeBetEntry(c.stake, c.kind, EncodeCombination(c.kind, c.a, c.b, c.c), -1, "    ");
        EXPECT_EQ(e, c.expected);
        // Entries are found by position, so one character too many or too few would shift all that
        // follow in the line.
        EXPECT_EQ(e.size(), kBetEntryLength);
    }
    EXPECT_EQ(MakeBetEntry(200, kWin, "05  ", 1350, "0045"), "    200005     13500045");
}

// Brackets run from 1 to 8 and may pair with themselves; horses run to 18 and may not repeat.
// Quinella and trio must be given in ascending order, whereas exacta and trifecta accept any order
// because the order is part of the bet.
TEST(BetEntry, CombinationRules)
{
    struct Case {
        int kind, a, b, c;
        bool ok;
    } cases[] = {
        {kBracketQuinella, 1, 1, 0, true},   {kBracketQuinella, 8, 8, 0, true},
        {kBracketQuinella, 1, 9, 0, false},  {kBracketQuinella, 9, 18, 0, false},
        {kBracketQuinella, 3, 2, 0, false},  {kQuinella, 1, 1, 0, false},
        {kQuinella, 2, 1, 0, false},         {kQuinella, 1, 18, 0, true},
        {kWide, 4, 4, 0, false},             {kExacta, 2, 1, 0, true},
        {kExacta, 2, 2, 0, false},           {kTrio, 1, 2, 3, true},
        {kTrio, 1, 3, 2, false},             {kTrifecta, 3, 1, 2, true},
        {kTrifecta, 3, 1, 3, false},         {kWin, 19, 0, 0, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ValidCombination(c.kind, c.a, c.b, c.c), c.ok) << c.kind << " " << c.a << "-" << c.b << "-" << c.c;
}

// Odds are stored in tenths as four digits, so 3.5 becomes "0035". A place range keeps its lower
// end, values above 9999 are capped, and missing or zero odds become four blanks.
TEST(BetEntry, CardOddsFields)
{
    EXPECT_EQ(WinOddsField("  3.5"), "0035");
    EXPECT_EQ(WinOddsField("123.4"), "1234");
    EXPECT_EQ(WinOddsField(" ---."), "    ");
    EXPECT_EQ(PlaceOddsField(" 1.2- 1.5"), "0012");
    EXPECT_EQ(PlaceOddsField("12.3-15.0"), "0123");
    EXPECT_EQ(PlaceOddsField(""), "    ");
    EXPECT_EQ(OddsField(12345), "9999");
    EXPECT_EQ(OddsField(0), "    ");
}

TEST(BetBookFile, OnlyFourDigitYearsNameAFile)
{
    EXPECT_EQ(BetBookPath("/u", "2005"), std::filesystem::path("/u/Blst2005.dat"));
    // Length alone is not enough: "../x" has four characters too, and accepting it would let the
    // name lead out of the folder.
    for (const char *year : {"", "すべ", "\x82\xb7\x82\xd7", "200", "20055", "../x"})
        EXPECT_TRUE(BetBookPath("/u", year).empty()) << year;
    EXPECT_EQ(RaceKeyYear(kKey), "2024");
    EXPECT_EQ(RaceKeyYear("ab"), "");
}

TEST(BetBookLines, WindowReplacesStakeAndPayoutButKeepsOdds)
{
    const std::string second = E("    200", '0', "12  ", "   1350", "0045");
    // The card stored odds on the first entry.
    StringList lines = {std::string(kKey) + E("    100", '3', "0305", "       ", "0123") + second};
    // Blank odds mean "no change", so the stored 0123 survives while stake and payout are
    // replaced. The entry also keeps its place in the line.
    StoreBetEntry(lines, kKey, MakeBetEntry(500, kQuinella, "0305", 8000, "    "));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], std::string(kKey) + E("    500", '3', "0305", "   8000", "0123") + second);
    StoreBetEntry(lines, kKey, MakeBetEntry(100, kWin, "07  ", -1, "    "));
    EXPECT_EQ(lines[0].size(), 16u + 3 * 23);
    // The new entry is the third, so it starts after the key and two entries: 16 + 2 * 23.
    EXPECT_EQ(lines[0].substr(16 + 46), E("    100", '0', "07  "));
}

TEST(BetBookLines, MeetingNumberAndDayDoNotSeparateRaces)
{
    StringList lines = {std::string("2024050305020311") + MakeBetEntry(100, kWin, "01  ", -1, "    "),
                        std::string("2024050305020312") + MakeBetEntry(100, kWin, "01  ", -1, "    ")};
    // Characters 11 to 14 of the key differ (0203 against 9901) and are ignored in the match.
    EXPECT_EQ(FindRaceLine(lines, "2024050305990111"), 0);
    StoreBetEntry(lines, "2024050305990111", MakeBetEntry(100, kWin, "02  ", -1, "    "));
    ASSERT_EQ(lines.size(), 2u);
    // The stored line takes the key last typed.
    EXPECT_EQ(lines[0].substr(0, 16), "2024050305990111");
    EXPECT_EQ(BetEntries(lines[0]).size(), 2u);
    // Here the place differs, 06 instead of 05, and that does separate races.
    EXPECT_EQ(FindRaceLine(lines, "2024050306020311"), -1);
}

// BookBetTicket returns the ticket's new total, not the amount just added.
TEST(BetBookLines, CardAddsStakesCapsAndMovesTheEntryToTheEnd)
{
    StringList lines;
    EXPECT_EQ(BookBetTicket(lines, kKey, kWin, "05  ", 100, "0035"), 100);
    EXPECT_EQ(BookBetTicket(lines, kKey, kPlace, "05  ", 100, "0012"), 100);
    EXPECT_EQ(BookBetTicket(lines, kKey, kWin, "05  ", 100, "0034"), 200);
    ASSERT_EQ(lines.size(), 1u);
    // The views point into lines[0] and must not be used after the next booking changes that
    // string.
    std::vector<std::string_view> e = BetEntries(lines[0]);
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e[0], E("    100", '1', "05  ", "       ", "0012"));
    EXPECT_EQ(e[1], E("    200", '0', "05  ", "       ", "0034"));

    // "決定" books without odds: the ticket keeps those it was booked at; new odds replace them.
    EXPECT_EQ(BookBetTicket(lines, kKey, kWin, "05  ", 100, "    "), 300);
    EXPECT_EQ(BetEntries(lines[0]).back(), E("    300", '0', "05  ", "       ", "0034"));
    EXPECT_EQ(BookBetTicket(lines, kKey, kWin, "05  ", 100, "0041"), 400);
    EXPECT_EQ(BetEntries(lines[0]).back(), E("    400", '0', "05  ", "       ", "0041"));

    StringList big;
    EXPECT_EQ(BookBetTicket(big, kKey, kTrio, "12A ", 3276700, "    "), 3276700);
    // With the first booking this makes four: three reach 9830100, and the fourth would reach
    // 13106800. The total stops at 9999900, the largest multiple of 100 that fits seven
    // characters.
    for (int i = 0; i < 3; ++i)
        (void)BookBetTicket(big, kKey, kTrio, "12A ", 3276700, "    ");
    EXPECT_EQ(BetEntries(big[0]).front().substr(0, 7), "9999900");
}

TEST(BetBookLines, DeletesEntriesAndRaces)
{
    const std::string a = MakeBetEntry(100, kWin, "01  ", -1, "    ");
    const std::string b = MakeBetEntry(200, kWin, "02  ", -1, "    ");
    StringList lines = {std::string(kKey) + a + b, "2024050305020312" + a};
    EXPECT_TRUE(DeleteBetEntry(lines, kKey, a));
    EXPECT_EQ(lines[0], std::string(kKey) + b);
    EXPECT_FALSE(DeleteBetEntry(lines, kKey, a));
    // Removing the last entry removes the race line too, which leaves just race 12.
    EXPECT_TRUE(DeleteBetEntry(lines, kKey, b));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(DeleteBetRace(lines, "2024050305990112"));
    EXPECT_TRUE(lines.empty());
    EXPECT_FALSE(DeleteBetRace(lines, kKey));
}

TEST(BetBookFile, ShortAndDamagedLinesAreKept)
{
    TempFolder dir;
    const auto path = BetBookPath(dir.path(), "2024");
    const std::string entry = MakeBetEntry(100, kWin, "01  ", -1, "    ");
    // A line cut short, a stray tail after the last whole entry, and an empty line.
    ASSERT_TRUE(SaveBetBook(path, {"20240503", std::string(kKey) + entry + "12345", ""}).ok);
    BetBookLoad book = LoadBetBook(path);
    ASSERT_TRUE(book.ok);
    // Sorting puts the empty line first and the short one before the longer key that begins with
    // it, which fixes the indexes checked below.
    SortBetBook(book.lines);
    StoreBetEntry(book.lines, kKey, MakeBetEntry(300, kWin, "02  ", -1, "    "));
    ASSERT_TRUE(SaveBetBook(path, book.lines).ok);
    StringList back = *records::LoadLineFile(path);
    ASSERT_EQ(back.size(), 3u);
    EXPECT_EQ(back[0], "");
    EXPECT_EQ(back[1], "20240503");
    // The new entry goes in before the stray tail. Behind those five characters it would no longer
    // start at a multiple of 23 and could not be read back.
    EXPECT_EQ(back[2], std::string(kKey) + entry + MakeBetEntry(300, kWin, "02  ", -1, "    ") + "12345");
}

TEST(BetBookFile, CardBookingWritesTheRaceYearsFile)
{
    TempFolder dir;
    // The amount applies per ticket, and the same ticket twice in one call adds up: 300 + 300 =
    // 600.
    BookResult r = BookCardTickets(dir.path(), kKey, {{kQuinella, "0512", "    "}, {kQuinella, "0512", "    "}}, 300);
    ASSERT_TRUE(r.ok) << r.error;
    StringList back = *records::LoadLineFile(dir / "Blst2024.dat");
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0], std::string(kKey) + E("    600", '3', "0512"));
    // Without a year in the key there is no file to name, so the booking fails.
    EXPECT_FALSE(BookCardTickets(dir.path(), "すべて", {{kWin, "01  ", "    "}}, 100).ok);

    // The last line deleted leaves an empty file.
    BetBookLoad book = LoadBetBook(dir / "Blst2024.dat");
    ASSERT_TRUE(DeleteBetRace(book.lines, kKey));
    ASSERT_TRUE(SaveBetBook(dir / "Blst2024.dat", book.lines).ok);
    EXPECT_TRUE(std::filesystem::exists(dir / "Blst2024.dat"));
    // Zero bytes: an empty book is written without even a line end.
    EXPECT_EQ(std::filesystem::file_size(dir / "Blst2024.dat"), 0u);
}

TEST(BetBookFile, ABookKeptAsALinkIsSavedThroughIt)
{
    // The book lives on another disk; the user folder holds a link to it.
    TempFolder dir;
    std::filesystem::create_directories(dir / "user");
    std::filesystem::create_directories(dir / "backup");
    ASSERT_TRUE(SaveBetBook(dir / "backup" / "Blst2024.dat", {"20240101"}).ok);
    // A relative target is resolved from the folder that holds the link, hence the step up out of
    // "user".
    std::filesystem::create_symlink("../backup/Blst2024.dat", dir / "user" / "Blst2024.dat");
    BookResult r = BookCardTickets(dir / "user", kKey, {{kQuinella, "0512", "    "}}, 300);
    ASSERT_TRUE(r.ok) << r.error;
    // Saving by renaming a new file over this path would replace the link and leave the backup
    // unchanged.
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "user" / "Blst2024.dat"));
    EXPECT_EQ(*records::LoadLineFile(dir / "backup" / "Blst2024.dat"),
              (StringList{"20240101", std::string(kKey) + E("    300", '3', "0512")}));
}

} // namespace
} // namespace kv::personal

namespace kv::personal {
namespace {

TEST(BetBookLines, SortKeepsEqualLinesInTheirOrder)
{
    // A case-sensitive sort would move "A" ahead of both "a" lines, since capitals come first in
    // ASCII.
    StringList lines = {"2024010105010101 a", "2024030105010101 b", "2024020105010101 c",
                        "2024010105010101 A", "2024040105010101 d", "2024010105010101 a"};
    SortBetBook(lines);
    // "a" and "A" are equal to the case-insensitive sort: they keep the order they had.
    EXPECT_EQ(lines, (StringList{"2024010105010101 a", "2024010105010101 A", "2024010105010101 a",
                                 "2024020105010101 c", "2024030105010101 b", "2024040105010101 d"}));
}

} // namespace
} // namespace kv::personal
