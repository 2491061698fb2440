/*
 * Books tickets into a book file in a temporary folder and compares that file byte for byte, along
 * with the questions and messages a recording notifier keeps. WinPlaceBooking and
 * CombinationBooking turn an odds cell into a ticket and its question; the fixture queues the
 * answer and hands both to BookFromCard. A race is one line: its 16-character key, then 23
 * characters per ticket, closed by CR LF. The book carries over between the calls of a test, so
 * the order of bookings matters to the expected bytes.
 */
#include "racecard/cardbooking.h"

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "platform/text/cp932.h"
#include "records/textutil.h"
#include "support/recordingnotifier.h"
#include "support/tempfolder.h"

namespace kv::racecard {
namespace {

using text::sj;

// Starts with the year that also stands in the book's file name, so this key and the path in
// Booking must change together.
constexpr const char *kRace = "2015061305030411";

std::string ReadFile(const std::filesystem::path &path)
{
    // Binary mode keeps CR LF as two bytes on Windows too. A file that cannot be opened comes back
    // as an empty string.
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteFile(const std::filesystem::path &path, const std::string &bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

struct Booking : ::testing::Test {
    testsupport::TempFolder folder{"odds"};
    testsupport::RecordingNotifier notifier;

    std::filesystem::path book() const { return folder / "Blst2015.dat"; }

    // Unlike the overload without arguments, which is only the path, this one books. The answer
    // has to be queued before the call, because BookFromCard asks while it runs.
    BookingOutcome book(const CardBooking &b, long long stake, bool yes = true)
    {
        notifier.answers.push_back(yes);
        return BookFromCard(notifier, folder.path(), kRace, {b.ticket}, stake, b.question);
    }
};

TEST_F(Booking, TheSameWinTicketTwiceMergesAtTheEndOfTheRaceLine)
{
    const std::string name = records::PadText(false, 18, sj("テストホース"));
    const CardBooking win = WinPlaceBooking(false, 3, name, "  3.5( 1)", 100);
    const CardBooking place = WinPlaceBooking(true, 5, name, " 1.2～ 1.5", 100);
    ASSERT_EQ(book(win, 100), BookingOutcome::Booked);
    ASSERT_EQ(book(place, 100), BookingOutcome::Booked);
    ASSERT_EQ(book(win, 100), BookingOutcome::Booked);
    // An entry is stake (7), kind (1), combination (4), payout (7, blank until known) and odds in
    // tenths (4). The win ticket was booked first, yet its 100 + 100 = 200 now stands behind the
    // place ticket. Odds of 3.5 become 0035, and the place range 1.2 to 1.5 keeps its lower end,
    // 0012.
    EXPECT_EQ(ReadFile(book()), std::string(kRace) + "    1001" + "05  " + "       " + "0012" + "    2000"
                                    + "03  " + "       " + "0035" + "\r\n");
    EXPECT_EQ(notifier.messages[0].title, sj("確認"));
    EXPECT_EQ(notifier.messages[0].text, sj("以下を馬券帳に記録します。\n\n単勝　３") + name + sj("　100円"));
}

TEST_F(Booking, ASummedStakeAboveTheCapIsToldBeforeItIsStored)
{
    const CardBooking win = WinPlaceBooking(false, 1, "", "  2.0( 1)", 3'276'700);
    ASSERT_EQ(book(win, 3'276'700), BookingOutcome::Booked);
    EXPECT_EQ(notifier.messages.back().text.find(StakeCapNote()), std::string::npos);
    ASSERT_EQ(book(win, 3'276'700), BookingOutcome::Booked);
    ASSERT_EQ(book(win, 3'276'700), BookingOutcome::Booked);
    EXPECT_EQ(notifier.messages.back().text.find(StakeCapNote()), std::string::npos);
    // 9,830,100 held: one more passes the cap, and the question says so before the Yes.
    EXPECT_EQ(book(win, 3'276'700, false), BookingOutcome::Declined);
    EXPECT_EQ(notifier.messages.back().text, win.question + StakeCapNote());
    EXPECT_EQ(ReadFile(book()), std::string(kRace) + "98301000" + "01  " + "       " + "0020" + "\r\n");
    ASSERT_EQ(book(win, 3'276'700), BookingOutcome::Booked);
    // 9,830,100 + 3,276,700 = 13,106,800 is cut to 9,999,900, which fills the seven stake
    // characters; the 0 after it is the kind.
    EXPECT_EQ(ReadFile(book()), std::string(kRace) + "99999000" + "01  " + "       " + "0020" + "\r\n");
    EXPECT_EQ(StakeCapNote(), sj("\n\n※同じ馬券との合計金額が9,999,900円を超える馬券は、9,999,900円で記録します。"));
}

TEST_F(Booking, CombinationsFromTheMatrixAndTheList)
{
    struct Case {
        int k;
        std::vector<int> numbers;
        const char *odds;
        const char *entry;   // kind, combination, payout, odds
        const char *question;
    };
    // The kind written is k + 2, since 0 and 1 are win and place. Horse numbers take one
    // character, with letters from 10 on (12 is C, 18 is I); bracket quinella and the two-horse
    // kinds take two digits each. Ordered kinds keep their order, 5-2 for k = 3, while k = 1 sorts
    // the same cell to 2-5. Odds of 1234.5 would need five digits in tenths and are held at 9999.
    const Case cases[] = {
        {4, NumbersFromMatrix(4, 0, 3, 12, 7), "  123.4", "637C        1234", "３連複　３－７－12"},
        {3, NumbersFromMatrix(3, 0, 5, 2, 1), "   12.3", "50502        0123", "馬単　５－２"},
        {1, NumbersFromMatrix(1, 0, 5, 2, 1), "   12.3", "30205        0123", "馬連　２－５"},
        {5, NumbersFromMatrix(5, 1, 10, 18, 1), "  1234.5", "7A1I        9999", "３連単　10－１－18"},
        {0, NumbersFromList(0, " 1- 8"), "   5.6", "20108        0056", "枠連　１－８"},
        {2, NumbersFromList(2, " 3-12"), "  1.5～  2.5", "40312        0015", "ワイド　３－12"},
    };
    std::string expected = kRace;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.entry);
        const std::optional<CardBooking> b = CombinationBooking(c.k, c.numbers, c.odds, 500);
        ASSERT_TRUE(b);
        EXPECT_EQ(b->question, sj("以下を馬券帳に記録します。\n\n") + sj(c.question) + sj("　500円"));
        ASSERT_EQ(book(*b, 500), BookingOutcome::Booked);
        const std::string e = c.entry;
        // Only the first five and last four characters of the entry text count; the seven payout
        // blanks between them are put in here.
        expected += "    500" + e.substr(0, 5) + "       " + e.substr(e.size() - 4);
    }
    EXPECT_EQ(ReadFile(book()), expected + "\r\n");
}

TEST_F(Booking, NothingToBookWithoutOdds)
{
    EXPECT_FALSE(CombinationBooking(1, {2, 5}, sj("無投票"), 100));
    EXPECT_FALSE(CombinationBooking(1, {2, 5}, sj("ﾄﾘｹｼ"), 100));
    EXPECT_FALSE(CombinationBooking(1, {2, 5}, "", 100));
    // The odds are good here, but kind 4 needs three numbers and gets two.
    EXPECT_FALSE(CombinationBooking(4, {2, 5}, "    12.3", 100));
    EXPECT_TRUE(NumbersFromMatrix(1, 0, 0, 3, 1).empty());
    // A place ticket whose odds cell holds no number is booked with blank odds.
    const CardBooking place = WinPlaceBooking(true, 2, "", "         -", 100);
    // Four blanks rather than an empty string, so that the entry keeps its 23 characters.
    EXPECT_EQ(place.ticket.odds, "    ");
    ASSERT_EQ(book(place, 100), BookingOutcome::Booked);
    EXPECT_EQ(ReadFile(book()), std::string(kRace) + "    1001" + "02  " + "           " + "\r\n");
}

TEST_F(Booking, NoWritesNoChangeAndAFailureIsTold)
{
    const std::string old = "2015061305030411    1000" "03  " "       " "0035\r\n";
    WriteFile(book(), old);
    const CardBooking win = WinPlaceBooking(false, 3, "", "  3.5( 1)", 100);
    EXPECT_EQ(book(win, 100, false), BookingOutcome::Declined);
    EXPECT_EQ(ReadFile(book()), old);

    // A book that cannot be read: told, nothing asked, the race's year left as it was.
    std::filesystem::remove(book());
    // A directory under the book's name makes reading it as a file fail.
    std::filesystem::create_directory(book());
    // The declined booking above left its question in the list, and messages[0] must be the
    // failure text.
    notifier.messages.clear();
    EXPECT_EQ(book(win, 100), BookingOutcome::Failed);
    ASSERT_EQ(notifier.messages.size(), 1u);
    EXPECT_EQ(notifier.messages[0].text, sj("馬券帳に記録できませんでした。"));
    EXPECT_TRUE(std::filesystem::is_directory(book()));
}

} // namespace
} // namespace kv::racecard
