#include "racecard/ticketbooking.h"

#include <gtest/gtest.h>

#include "platform/system/linefile.h"
#include "platform/text/cp932.h"
#include "support/recordingnotifier.h"
#include "support/tempfolder.h"

namespace kv::racecard {
namespace {

using text::sj;

constexpr const char *kRace = "2020011206010111";
const std::string kBlank(11, ' ');

class TicketBooking : public ::testing::Test {
protected:
    // Books the tickets of a bet kind, answering Yes.
    BookingOutcome book(int betKind, const std::string &tickets, long long units, const char *raceKey = kRace)
    {
        TicketExpansion e;
        e.tickets = tickets;
        e.count = static_cast<int>(SplitTickets(tickets).size());
        notifier.answers.push_back(true);
        return BookExpansion(notifier, folder.path(), raceKey, betKind, e, units);
    }
    std::vector<std::string> lines() const
    {
        return LoadLineFile(folder.path() / "Blst2020.dat").value_or(std::vector<std::string>{});
    }
    void write(std::vector<std::string> book) const
    {
        ASSERT_TRUE(SaveLineFile(folder.path() / "Blst2020.dat", book).ok);
    }

    testsupport::TempFolder folder{"kv_ticketbook"};
    testsupport::RecordingNotifier notifier;
};

TEST_F(TicketBooking, TheSameTicketAddsItsStakeAtTheEndOfTheLine)
{
    ASSERT_EQ(book(OddsExacta, " 3-12, 1- 2,", 5), BookingOutcome::Booked);
    ASSERT_EQ(book(OddsExacta, " 3-12,", 5), BookingOutcome::Booked);
    EXPECT_EQ(lines(), (std::vector<std::string>{std::string(kRace) + "    5005" + "0102" + kBlank + "   1000" + "5" +
                                                 "0312" + kBlank}));
}

TEST_F(TicketBooking, ThreeNumbersAreStoredOneCharacterEach)
{
    ASSERT_EQ(book(OddsTrifecta, " 1-10-18,", 1), BookingOutcome::Booked);
    ASSERT_EQ(book(OddsTrio, " 3-10-12,", 1), BookingOutcome::Booked);
    EXPECT_EQ(lines(), (std::vector<std::string>{std::string(kRace) + "    1007" + "1AI " + kBlank + "    1006" + "3AC " +
                                                 kBlank}));
}

TEST_F(TicketBooking, AnotherMeetingDayIsTheSameRaceAndANewRaceIsAppended)
{
    const std::string other = "2020011206020211";   // same date, course and race; another meeting day
    write({other + "    2003" + "0102" + kBlank, "2020010506010111"});
    ASSERT_EQ(book(OddsQuinella, " 1- 2,", 1), BookingOutcome::Booked);
    ASSERT_EQ(book(OddsBracket, " 5- 5,", 1, "2020011206010112"), BookingOutcome::Booked);
    EXPECT_EQ(lines(), (std::vector<std::string>{other + "    3003" + "0102" + kBlank, "2020010506010111",
                                                 std::string("2020011206010112") + "    1002" + "0505" + kBlank}));
}

TEST_F(TicketBooking, AStakePastTheCapIsSaidBeforeAnythingIsStored)
{
    write({std::string(kRace) + "9999000" + "3" + "0102" + kBlank});
    notifier.answers.push_back(false);
    TicketExpansion e;
    e.tickets = " 1- 2,";
    e.count = 1;
    EXPECT_EQ(BookExpansion(notifier, folder.path(), kRace, OddsQuinella, e, 10), BookingOutcome::Declined);
    ASSERT_EQ(notifier.messages.size(), 1u);
    EXPECT_EQ(notifier.messages[0].text, TicketConfirmationText(e, 10) + StakeCapNote());
    EXPECT_EQ(lines()[0].substr(16, 7), "9999000");
    notifier.messages.clear();
    ASSERT_EQ(book(OddsQuinella, " 1- 2,", 10), BookingOutcome::Booked);
    EXPECT_EQ(lines()[0].substr(16, 7), "9999900");
}

} // namespace
} // namespace kv::racecard
