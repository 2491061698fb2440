/*
 * Scores races built by hand and checks the figures that come out, then the text and colour shown
 * for them. A test fills a Race with payouts through Pay and with tickets through single and pair,
 * passes ready() to CheckTallies::score, and reads the counts back by category and bet row.
 * Category 0 holds the whole, 10 is one of the race's own categories, and 67 and 68 stand for the
 * first and second ticket. The last tests feed tallies or cell texts straight to the formatting
 * functions.
 */
#include "lists/checktallies.h"

#include <vector>

#include <gtest/gtest.h>

#include "records/jv_hr.h"

namespace kv::lists {
namespace {

using records::JV_HR;

// Entry index of the payout array: win 0-2, place 3-7, bracket 8-10, quinella 11-13, wide 14-20,
// exacta 21-26, trio 27-29.
void Pay(JV_HR &hr, int index, int a, int b, int amount, int c = 0)
{
    auto &e = hr.payout[static_cast<std::size_t>(index)];
    e.combination = {static_cast<std::uint8_t>(a), static_cast<std::uint8_t>(b), static_cast<std::uint8_t>(c)};
    e.amount = amount;
}

// A predicted race of ten runners without tickets, finishing in number order. places is indexed by
// horse number less one, so places[4] is the place of horse 5.
struct Race {
    JV_HR hr;
    std::vector<int> places{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    CheckedRace race;

    Race()
    {
        hr.Valid = true;
        race.predicted = true;
        race.bets.fill(-1);
        race.runnerCount = 10;
        race.categories = {10, 25, 40, 51, 54, 59};
    }
    // Call this after the payouts, places and tickets are set. The payouts are linked by pointer,
    // so the Race must live until score returns.
    CheckedRace &ready()
    {
        race.payouts = &hr;
        race.finalPlaces = places;
        return race;
    }
    void single(int horse) { race.bets[30] = race.bets[36] = horse; }
    // Ticket k takes slots 3k and 3k+1: pair(1, 1, 3) writes 1 to slot 3 and 3 to slot 4. Slot
    // 3k+2, the third horse, stays -1.
    void pair(int k, int a, int b)
    {
        race.bets[static_cast<std::size_t>(3 * k)] = a;
        race.bets[static_cast<std::size_t>(3 * k + 1)] = b;
    }
};

TEST(CheckTallies, DeadHeatForFirstHitsOncePerEntry)
{
    // Horses 2 and 5 share first place, each with a win entry of its own. Either pick must collect
    // its own amount only, not 310 + 290.
    for (int horse : {2, 5}) {
        Race r;
        Pay(r.hr, 0, 2, 0, 310);
        Pay(r.hr, 1, 5, 0, 290);
        r.places[1] = r.places[4] = 1;
        r.single(horse);
        CheckTallies t;
        t.score(r.ready());
        const CheckTally &win = t.tally(0, 0);
        EXPECT_EQ(win.races, 1);
        EXPECT_EQ(win.tickets, 1);
        EXPECT_EQ(win.hitTickets, 1);
        EXPECT_EQ(win.hitRaces, 1);
        EXPECT_EQ(win.returned, horse == 2 ? 310 : 290);
        EXPECT_EQ(win.topTwo, 1);
        EXPECT_EQ(t.tally(10, 0), win);
        EXPECT_EQ(t.tally(67, 0), win);
    }
}

TEST(CheckTallies, PlaceTicketsMeetEveryPaidPlaceEntry)
{
    // A dead heat for third pays four place entries; the fourth is as good as the others.
    Race r;
    Pay(r.hr, 3, 1, 0, 110);
    Pay(r.hr, 4, 2, 0, 150);
    Pay(r.hr, 5, 3, 0, 200);
    Pay(r.hr, 6, 7, 0, 240);
    r.single(7);
    CheckTallies t;
    t.score(r.ready());
    EXPECT_EQ(t.tally(0, 1).hitTickets, 1);
    EXPECT_EQ(t.tally(0, 1).returned, 240);
    // The finishing places still put horse 7 seventh, so the place hit came from the payout entry
    // alone, and neither win nor topTwo counts.
    EXPECT_EQ(t.tally(0, 0).hitTickets, 0);
    EXPECT_EQ(t.tally(0, 0).topTwo, 0);
}

TEST(CheckTallies, TwoWideHitsAreOneHitRace)
{
    Race r;
    Pay(r.hr, 11, 1, 2, 800);
    Pay(r.hr, 14, 1, 2, 300);
    Pay(r.hr, 15, 1, 3, 500);
    Pay(r.hr, 16, 2, 3, 700);
    r.single(1);
    r.pair(0, 1, 2);
    r.pair(1, 1, 3);
    CheckTallies t;
    t.score(r.ready());
    const CheckTally &wide = t.tally(0, 3);
    EXPECT_EQ(wide.races, 1);
    EXPECT_EQ(wide.tickets, 2);
    EXPECT_EQ(wide.hitTickets, 2);
    EXPECT_EQ(wide.hitRaces, 1);
    // 300 for 1-2 and 500 for 1-3; the 700 for 2-3 has no ticket.
    EXPECT_EQ(wide.returned, 800);
    EXPECT_EQ(t.tally(10, 3).hitRaces, 1);
    EXPECT_EQ(t.tally(10, 3).hitTickets, 2);
    // ２点目 has its hit ticket, but the race was hit by the first ticket.
    EXPECT_EQ(t.tally(68, 3).tickets, 1);
    EXPECT_EQ(t.tally(68, 3).hitTickets, 1);
    EXPECT_EQ(t.tally(68, 3).hitRaces, 0);
    EXPECT_EQ(t.tally(68, 3).returned, 500);
    EXPECT_EQ(t.tally(67, 3).hitRaces, 1);
    // The quinella: 1-2 hits, 1-3 does not.
    EXPECT_EQ(t.tally(0, 2).tickets, 2);
    EXPECT_EQ(t.tally(0, 2).hitTickets, 1);
    EXPECT_EQ(t.tally(0, 2).returned, 800);
}

TEST(CheckTallies, ExactaStandsOnThePick)
{
    Race r;
    Pay(r.hr, 21, 3, 1, 2600);
    r.single(3);
    r.pair(0, 1, 3);     // the pick second in the pair: the ticket is 3-1
    r.pair(1, 1, 2);     // without the pick: no exacta
    CheckTallies t;
    t.score(r.ready());
    const CheckTally &exacta = t.tally(0, 4);
    EXPECT_EQ(exacta.tickets, 1);
    EXPECT_EQ(exacta.hitTickets, 1);
    EXPECT_EQ(exacta.returned, 2600);
    EXPECT_EQ(exacta.races, 1);
    // The engine sets no third horse: the ３連 row stays at zero.
    EXPECT_EQ(t.tally(0, 5), CheckTally{});
}

TEST(CheckTallies, QuinellaFallsBackOnBracketsForEightRunners)
{
    for (int runners : {8, 9}) {
        Race r;
        Pay(r.hr, 8, 2, 5, 1450);
        r.race.runnerCount = runners;
        r.single(2);
        r.pair(0, 2, 5);
        CheckTallies t;
        t.score(r.ready());
        const CheckTally &quinella = t.tally(0, 2);
        // No quinella is paid in either case. Eight runners are judged on the bracket entry 2-5,
        // while nine leave the row without even a ticket.
        EXPECT_EQ(quinella.tickets, runners == 8 ? 1 : 0);
        EXPECT_EQ(quinella.returned, runners == 8 ? 1450 : 0);
    }
}

TEST(CheckTallies, NoBetStageCountsNoSingles)
{
    Race r;
    Pay(r.hr, 0, 1, 0, 250);
    r.single(1);
    // The pick would win 250, but an unpredicted race adds neither ticket nor race to the win row.
    r.race.predicted = false;
    CheckTallies t;
    t.score(r.ready());
    EXPECT_EQ(t.tally(0, 0), CheckTally{});
    EXPECT_EQ(t.winRaces(), 0);
}

TEST(CheckTallies, SumsPassTwoToTheThirtyFirst)
{
    Race r;
    Pay(r.hr, 0, 1, 0, 9'000'000);
    r.single(1);
    CheckTallies t;
    for (int i = 0; i < 300; ++i)
        t.score(r.ready());
    const CheckTally &win = t.tally(0, 0);
    // 300 races of 9,000,000 exceed the signed 32-bit limit of 2,147,483,647. The stake is 100 a
    // ticket, thus 30000, and the true rate of 9,000,000% is shown as 999.99%.
    EXPECT_EQ(win.returned, 2'700'000'000LL);
    const auto cells = CheckTallyCells(win, 0);
    EXPECT_EQ(cells[7], "2700000000");
    EXPECT_EQ(cells[8], "    30000");
    EXPECT_EQ(cells[9], "999.99%");
}

TEST(CheckTallies, CellsOfAFinalTable)
{
    CheckTally t;
    t.races = 40;
    t.hitRaces = 9;
    t.tickets = 40;
    t.hitTickets = 9;
    t.returned = 3420;
    t.topTwo = 15;
    const auto win = CheckTallyCells(t, 0);
    EXPECT_EQ(win[1], "     9");
    EXPECT_EQ(win[2], "    40");
    EXPECT_EQ(win[3], " 22.50%");
    // The win row adds topTwo in brackets, 15 of 40 races being 37.50%; the place row below shows
    // the rate alone. The recovery rate is 3420 over 40 × 100.
    EXPECT_EQ(win[6], " 22.50%(   15  37.50%)");
    EXPECT_EQ(win[7], "     3420");
    EXPECT_EQ(win[8], "     4000");
    EXPECT_EQ(win[9], " 85.50%");
    EXPECT_EQ(CheckTallyCells(t, 1)[6], " 22.50%");
    const auto empty = CheckTallyCells(CheckTally{}, 2);
    EXPECT_EQ(empty[2], "     0");
    EXPECT_EQ(empty[3], "     0%");
    EXPECT_EQ(empty[9], "     0%");
    EXPECT_TRUE(CheckRowWithoutRaces(empty[2]));
    EXPECT_FALSE(CheckRowWithoutRaces(win[2]));
}

TEST(CheckTallies, RecoveryRateColours)
{
    struct Case {
        const char *cell;
        CheckRateColour colour;
    } cases[] = {
        {"999.99%", CheckRateColour::Blue}, {"100.00%", CheckRateColour::Blue},  {" 99.99%", CheckRateColour::Green},
        {" 80.00%", CheckRateColour::Green}, {" 79.99%", CheckRateColour::Black}, {" 51.00%", CheckRateColour::Black},
        {" 50.99%", CheckRateColour::Red},   {"  3.20%", CheckRateColour::Red},   {"     0%", CheckRateColour::Red},
    };
    // The colour is chosen from the padded cell text. Both sides of each limit are tried: blue
    // from 100, green from 80, black from 51, red below.
    for (const Case &c : cases)
        EXPECT_EQ(RecoveryRateColour(c.cell), c.colour) << c.cell;
}

} // namespace
} // namespace kv::lists
