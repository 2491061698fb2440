// The prediction check over every race of three years of the sample database, against the same
// races predicted one by one as the race card predicts them, and their suggested tickets judged
// against the payout records here, by plain code of this test.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/datapath.h"
#include "lists/predictioncheck.h"
#include "race/currentrace.h"
#include "race/emptypastrun.h"
#include "race/timeanalysis.h"
#include "racecard/cardactivation.h"
#include "racecard/cardservices.h"
#include "racecard/cardstate.h"
#include "racecard/predictionbridge.h"
#include "records/jv_hr.h"
#include "records/jv_ra.h"
#include "records/jv_se.h"
#include "records/linefile.h"
#include "records/recordcache.h"
#include "records/recordreaders.h"
#include "support/recordingnotifier.h"
#include "support/sample/samplefixture.h"

namespace kv::lists {
namespace {

namespace fs = std::filesystem;
using records::PayoutEntry;
using records::TicketKind;

// One bet kind's figures as this test counts them, under the names of the CheckTally fields they
// are compared with at the end. topTwo has no counterpart here.
struct Sums {
    std::int64_t races = 0, hitRaces = 0, tickets = 0, hitTickets = 0, returned = 0;
};

// One race's tickets of one bet kind: each ticket is the horse numbers it names, judged against
// the payout entries that hold an amount.
void Judge(Sums &sums, const std::vector<std::vector<int>> &tickets, std::span<const PayoutEntry> entries)
{
    // A race without a ticket of this kind leaves the row untouched, so races counts the races bet
    // on, not the races looked at.
    if (tickets.empty())
        return;
    ++sums.races;
    bool hit = false;
    for (const std::vector<int> &ticket : tickets) {
        ++sums.tickets;
        // The search goes on after a match: a ticket that meets two paid entries adds two hits and
        // both amounts, while the race still counts as hit once.
        for (const PayoutEntry &e : entries) {
            // An entry without an amount can't match. Only as many places as the ticket has are
            // compared, and by position: {7} looks at the first number alone, and {5, 2} would not
            // match an entry 2-5. An exacta ticket must therefore name its winner first.
            bool same = e.amount > 0;
            for (std::size_t i = 0; i < ticket.size(); ++i)
                same = same && e.combination[i] == ticket[i];
            if (!same)
                continue;
            ++sums.hitTickets;
            sums.returned += e.amount;
            hit = true;
        }
    }
    sums.hitRaces += hit ? 1 : 0;
}

TEST(PredictionCheckOnTheSample, AllRacesTotalsEqualTheRaceCardsPredictionJudgedApart)
{
    const testsupport::SampleFixture sample = testsupport::SharedSampleFixture("threeyears");
    ASSERT_EQ(sample.error, "");
    records::Folders folders;
    folders.dataFolder = base::DatabaseRoot(sample.data);
    folders.realtimeFolder = folders.dataFolder / "RT";

    // The check, from a cache of its own.
    CheckTallies tallies;
    {
        records::RecordCache cache;
        records::RecordReaders readers(folders, cache);
        PredictionCheck check{readers, cache, folders.dataFolder, ReadCheckRange({}, 2024), {}, {}, {}, {}, {}};
        RunPredictionCheck(check, tallies);
    }
    // The races prepared on several threads give every figure the one thread gives.
    {
        // A second cache keeps this run from reading what the first one loaded. The trailing 1 is
        // the sole difference between the two checks.
        records::RecordCache cache;
        records::RecordReaders readers(folders, cache);
        PredictionCheck check{readers, cache, folders.dataFolder, ReadCheckRange({}, 2024), {}, {}, {}, {}, {}, 1};
        CheckTallies oneThread;
        RunPredictionCheck(check, oneThread);
        // Without a counted race the comparison below would pass on two empty sets of tallies.
        ASSERT_GT(oneThread.winRaces(), 0);
        for (int c = 0; c < kCheckCategories; ++c)
            for (int r = 0; r < kCheckBetRows; ++r)
                EXPECT_EQ(oneThread.tally(c, r), tallies.tally(c, r)) << c << " " << r;
    }

    // The race card, race by race.
    records::RecordCache cache;
    records::RecordReaders readers(folders, cache);
    const race::TimeAnalysis times(folders, cache);
    racecard::DatabaseCardServices services(times, folders, cache, racecard::EnginePrediction());
    const records::JV_KRS empty = race::MakeEmptyPastRun();
    testsupport::RecordingNotifier notifier;
    // Indexed like the check's bet rows: 0 win, 1 place, 2 quinella, 3 wide, 4 exacta. Nothing is
    // added to index 5, so the comparison at the end demands zeros in the check's last row.
    std::array<Sums, 6> sums{};
    int predicted = 0;
    std::vector<fs::path> files;
    for (const auto &e : fs::directory_iterator(folders.dataFolder / "RA"))
        if (e.path().filename().string().ends_with("a.dat"))
            files.push_back(e.path());
    ASSERT_GE(files.size(), 30u);
    for (const fs::path &file : files) {
        const auto lines = records::LoadLineFile(file);
        ASSERT_TRUE(lines);
        for (const std::string &line : *lines) {
            auto ra = std::make_unique<records::JV_RA>(line, true);
            if (!ra->Valid || ra->dataDivision != "7")
                continue;
            const records::JV_HR hr(readers.ReadRecordLine("HR", ra->raceKey), true);
            if (!hr.Valid)
                continue;
            records::RaceHorseList runners = readers.ReadRaceHorses(ra->raceKey, false, false);
            // Copied now because ra is moved into LoadCurrentRace below and must not be read after
            // that; the quinella rule still needs the number.
            const int count = ra->runnerCount;
            if (static_cast<int>(runners.size()) != count || count >= 28)
                continue;
            race::CurrentRace current;
            current.emptyRun = &empty;
            if (!race::LoadCurrentRace(current, std::move(ra), runners, readers, notifier))
                continue;
            racecard::CardState card;
            racecard::CardSettings settings;
            bool newRace = true;
            std::string bakenKey;
            if (!racecard::ActivateCard(card, current, settings, services, newRace, bakenKey))
                continue;
            const auto &b = card.SuggestedBets;
            predicted += card.Predicted ? 1 : 0;

            std::vector<std::vector<int>> singles, pairs, exactas;
            // Slots 30 to 35 hold single horses, -1 where unused. An unused slot 30 means no
            // singles at all, even if a later slot is filled. The pairs below do not depend on
            // Predicted.
            if (card.Predicted && b[30] != -1)
                for (int k = 0; k < 6; ++k)
                    if (b[static_cast<std::size_t>(30 + k)] != -1)
                        singles.push_back({b[static_cast<std::size_t>(30 + k)]});
            for (int k = 0; k < 6; ++k) {
                const int x = b[static_cast<std::size_t>(3 * k)], y = b[static_cast<std::size_t>(3 * k + 1)];
                if (x == -1 || y == -1)
                    continue;
                pairs.push_back({x, y});
                // Slot 36 holds the pick, and an exacta has it first. With pick 3 the pair 1-3
                // becomes the ticket 3-1, and the pair 1-2 gives no exacta.
                if (x == b[36])
                    exactas.push_back({x, y});
                else if (y == b[36])
                    exactas.push_back({y, x});
            }
            Judge(sums[0], singles, hr.payouts(TicketKind::Win));
            Judge(sums[1], singles, hr.payouts(TicketKind::Place));
            // Where no quinella was paid, a race of up to eight runners is judged on the bracket
            // quinella: each horse then has a bracket of its own, so bracket and horse numbers
            // agree. With nine or more runners and no quinella, the race is left out of the row.
            if (hr.payouts(TicketKind::Quinella)[0].amount > 0)
                Judge(sums[2], pairs, hr.payouts(TicketKind::Quinella));
            else if (count <= 8)
                Judge(sums[2], pairs, hr.payouts(TicketKind::BracketQuinella));
            if (hr.payouts(TicketKind::Wide)[0].amount > 0)
                Judge(sums[3], pairs, hr.payouts(TicketKind::Wide));
            if (hr.payouts(TicketKind::Exacta)[0].amount > 0)
                Judge(sums[4], exactas, hr.payouts(TicketKind::Exacta));
        }
    }
    ASSERT_GT(predicted, 1000);
    for (int row = 0; row < 6; ++row) {
        // Category 0 takes in the races whatever their categories, which matches the sums kept
        // here without any split.
        const CheckTally &t = tallies.tally(0, row);
        const Sums &s = sums[static_cast<std::size_t>(row)];
        EXPECT_EQ(t.races, s.races) << row;
        EXPECT_EQ(t.hitRaces, s.hitRaces) << row;
        EXPECT_EQ(t.tickets, s.tickets) << row;
        EXPECT_EQ(t.hitTickets, s.hitTickets) << row;
        EXPECT_EQ(t.returned, s.returned) << row;
    }
    EXPECT_GT(tallies.tally(0, 0).returned, 0);
    EXPECT_GT(tallies.tally(0, 3).hitTickets, 0);
    RecordProperty("races", tallies.winRaces());
}

} // namespace
} // namespace kv::lists
