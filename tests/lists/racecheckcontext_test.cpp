/*
 * Checks how PrepareRaceCheck fills a race context with horses, past runs, finish counts and
 * payouts. The tests put record lines into a fixture tree, write it, read the race and its runners
 * back through the readers and pass both on together with a CheckFiles. Slot i of horses,
 * histories and finishCounts belongs to runner i of the list. A false result means that the race
 * can't be used, and FreeRaceContext empties the context again.
 */
#include "lists/racecheckcontext.h"

#include <array>
#include <memory>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "lists/checkfiles.h"
#include "lists/predictioncheckfixture.h"
#include "platform/text/cp932.h"
#include "platform/text/fixedtext.h"
#include "records/jv_krs.h"
#include "records/jv_ra.h"
#include "records/jv_se.h"
#include "records/recordcache.h"
#include "records/recordreaders.h"

namespace kv::lists {
namespace {

using testing::AddCheckRace;
using text::sj;

// The key holds date, course, meeting, meeting day and race number: 6 January 2024, course 05,
// meeting 1, day 1, race 1.
constexpr const char *kKey = "2024010605010101";

// Member order matters: readers is built from tree and cache, so both stand before it. The context
// comes last and is therefore destroyed first, while the race and runners it was prepared from
// still exist.
struct Prepared {
    testsupport::FixtureTree tree;
    records::RecordCache cache;
    records::RecordReaders readers{tree.folders(), cache};
    // A run of the check holds its files: each prepare here is a run of its own.
    std::optional<CheckFiles> files;
    std::unique_ptr<records::JV_RA> race;
    records::RaceHorseList runners;
    RaceCheckContext context;

    // Reads everything anew, so a second call picks up lines that were added and written since the
    // first. It replaces race and runners, which ends the life of the records from the call
    // before.
    bool prepare(const char *key = kKey)
    {
        race = std::make_unique<records::JV_RA>(readers.ReadRecordLine("RA", key), true);
        runners = readers.ReadRaceHorses(key, false, false);
        files.emplace(tree.folders().dataFolder, cache);
        return PrepareRaceCheck(context, *race, runners, readers, *files);
    }
    // Sums the six finishing classes only. One counted run gives 1 whichever class it fell into,
    // and a run left out of the counts gives 0.
    [[nodiscard]] int counted(int runner) const
    {
        const auto &c = context.finishCounts[static_cast<std::size_t>(runner)].counters;
        return std::accumulate(c.begin(), c.begin() + 6, 0);
    }
};

// Only adds the line; the caller must still call write() before reading. A failed ASSERT leaves
// this helper but not the test that called it. The time text "1345" is 1:34.5.
void AddRun(testsupport::FixtureTree &tree, const std::string &horseId, const char *raceKey, int place, int abnormal)
{
    auto run = testsupport::RunBuilder(horseId, raceKey, place);
    run.set("abnormalCode", abnormal).set("trackCode", 11).set("distance", 1600).set("going", 1)
        .set("timeText", "1345").set("courseCode", "05");
    ASSERT_TRUE(run.ok()) << run.error();
    tree.add(run.localLine());
}

TEST(RaceCheckContext, PastRunsBeforeTheRaceDateAndTheirCounters)
{
    // The first prepare only serves to learn the ids of the horses entered; the past runs can be
    // added for them after that.
    Prepared p;
    AddCheckRace(p.tree, {kKey, 5});
    p.tree.write();
    ASSERT_TRUE(p.prepare());
    // Copies, because the second prepare replaces the runner list that owns these strings.
    const std::string one = p.runners[0]->horseId;
    const std::string two = p.runners[1]->horseId;
    AddRun(p.tree, one, "2023120205010101", 1, 0);
    AddRun(p.tree, one, kKey, 2, 0);                     // the race itself: no past run
    AddRun(p.tree, two, "2023110405010101", 3, 2);      // excluded at the start: counted nowhere
    AddRun(p.tree, two, "2023120205010102", 0, 4);      // did not finish: the sixth class
    p.tree.write();
    ASSERT_TRUE(p.prepare());
    // Two runs were added for this horse, but the one on the race's own date is dropped: only
    // earlier dates are past runs.
    ASSERT_EQ(p.context.histories[0]->size(), 1u);
    EXPECT_EQ((*p.context.histories[0])[0]->raceKey, "2023120205010101");
    EXPECT_EQ(p.context.finishCounts[0].counters[0], 1);
    EXPECT_EQ(p.counted(0), 1);
    // The history keeps the excluded run that the counters skip: two runs listed, one counted.
    ASSERT_EQ(p.context.histories[1]->size(), 2u);
    EXPECT_EQ(p.context.finishCounts[1].counters[5], 1);
    EXPECT_EQ(p.counted(1), 1);
    // The unfinished run is also entered in a counter beyond the six that counted() sums.
    EXPECT_EQ(p.context.finishCounts[1].counters[race::RunnerFinishCounts::kJraCourses + 5], 1);
    ASSERT_TRUE(p.context.payouts);
    EXPECT_EQ(p.context.payouts->payouts(records::TicketKind::Win)[0].amount, 250);
}

// One run of the check prepares a horse's races in any order: each race gets the runs before its
// own date, newest first, rated alike each time.
TEST(RaceCheckContext, EachRaceOfAHorseGetsTheRunsBeforeIt)
{
    Prepared p;
    constexpr const char *kLater = "2024020405010101";
    for (const char *key : {kKey, kLater}) {
        auto ra = testsupport::RaceBuilder(key, "7");
        ra.set("registeredCount", 2).set("trackCode", 11).set("distance", 1600);
        p.tree.add(ra.localLine());
        for (int n = 1; n <= 2; ++n)
            p.tree.add(testsupport::RunnerBuilder(key, "201900000" + std::to_string(n), n, "7").localLine());
    }
    for (int n = 1; n <= 2; ++n)
        p.tree.add(testsupport::HorseBuilder("201900000" + std::to_string(n)).localLine());
    AddRun(p.tree, "2019000001", "2023120205010101", 1, 0);
    AddRun(p.tree, "2019000001", kKey, 2, 0);
    p.tree.write();
    // One CheckFiles serves all three preparations below, unlike in Prepared::prepare, which makes
    // a new one each time.
    p.files.emplace(p.tree.folders().dataFolder, p.cache);
    // Both races and both runner lists stay alive through the loop, since the context is prepared
    // from them in turn.
    std::array<std::unique_ptr<records::JV_RA>, 2> races;
    std::array<records::RaceHorseList, 2> runners;
    for (std::size_t r = 0; r < 2; ++r) {
        const char *key = r == 0 ? kKey : kLater;
        races[r] = std::make_unique<records::JV_RA>(p.readers.ReadRecordLine("RA", key), true);
        runners[r] = p.readers.ReadRaceHorses(key, false, false);
    }
    std::vector<std::string> seen;
    // Later race, earlier race, later race again: the runs chosen must not depend on what was
    // prepared before.
    for (const std::size_t r : {1u, 0u, 1u}) {
        ASSERT_TRUE(PrepareRaceCheck(p.context, *races[r], runners[r], p.readers, *p.files));
        ASSERT_TRUE(p.context.horses[0] && p.context.horses[1]);
        const records::HistoryList &runs = *p.context.histories[0];
        std::string keys;
        for (const auto &run : runs)
            keys += run->raceKey + "/" + std::to_string(run->timeIndex) + " ";
        seen.push_back(keys);
        EXPECT_TRUE(p.context.histories[1]->empty());
    }
    // 17 characters are the 16 of the key and the slash. The later race starts with the run of 6
    // January 2024, ahead of the one of 2 December 2023.
    EXPECT_EQ(seen[0].substr(0, 17), std::string(kKey) + "/");
    EXPECT_EQ(seen[1].substr(0, 17), "2023120205010101/");
    EXPECT_EQ(seen[1].find(kKey), std::string::npos);
    // The text includes the time indexes, so this compares the ratings as well as the choice and
    // order of runs.
    EXPECT_EQ(seen[2], seen[0]);
    EXPECT_NE(seen[0].find("2023120205010101/"), std::string::npos);
    FreeRaceContext(p.context);
}

TEST(RaceCheckContext, HorsesWithoutRunsAreUsable)
{
    Prepared p;
    AddCheckRace(p.tree, {kKey, 6});
    p.tree.write();
    ASSERT_TRUE(p.prepare());
    for (int i = 0; i < 6; ++i) {
        ASSERT_TRUE(p.context.horses[static_cast<std::size_t>(i)]);
        ASSERT_TRUE(p.context.histories[static_cast<std::size_t>(i)]);
        // No runs means a list that exists but is empty, with all counters at their defaults. A
        // null history marks a slot without a runner, as slot 6 shows below.
        EXPECT_TRUE(p.context.histories[static_cast<std::size_t>(i)]->empty());
        EXPECT_EQ(p.context.finishCounts[static_cast<std::size_t>(i)], race::RunnerFinishCounts{});
    }
    EXPECT_FALSE(p.context.histories[6]);
    FreeRaceContext(p.context);
    EXPECT_FALSE(p.context.horses[0]);
    EXPECT_FALSE(p.context.payouts);
    EXPECT_EQ(p.context.race, nullptr);
}

TEST(RaceCheckContext, OneHorseEnteredTwiceMakesTheRaceUnusable)
{
    Prepared p;
    auto ra = testsupport::RaceBuilder(kKey, "7");
    ra.set("registeredCount", 2).set("trackCode", 11).set("distance", 1600);
    p.tree.add(ra.localLine());
    for (int n = 1; n <= 2; ++n)
        p.tree.add(testsupport::RunnerBuilder(kKey, "2019000001", n, "7").localLine());
    p.tree.add(testsupport::HorseBuilder("2019000001").localLine());
    p.tree.write();
    EXPECT_FALSE(p.prepare());
    // Preparation stops at the second entry, so a failed call can leave a partly filled context:
    // slot 0 has its horse, slot 1 has none.
    EXPECT_TRUE(p.context.horses[0]);
    EXPECT_FALSE(p.context.horses[1]);
}

TEST(RaceCheckContext, ADamagedPastRunMakesTheRaceUnusable)
{
    Prepared p;
    AddCheckRace(p.tree, {kKey, 5});
    p.tree.write();
    ASSERT_TRUE(p.prepare());
    const std::string one = p.runners[0]->horseId;
    auto run = testsupport::RunBuilder(one, "2023120205010101", 1);
    // The line is cut after 100 bytes. The same race was usable just before, so a damaged run
    // fails the whole race and is not merely skipped.
    p.tree.add(run.localLine().substr(0, 100));
    p.tree.write();
    EXPECT_FALSE(p.prepare());
}

TEST(RaceCheckContext, RegistrationRacesTakeTheNamesOfTheHorses)
{
    Prepared p;
    for (int n = 1; n <= 2; ++n) {
        auto um = testsupport::HorseBuilder("201900000" + std::to_string(n));
        um.set("horseName", sj("トウロクバ") + std::to_string(n));
        p.tree.add(um.localLine());
    }
    p.tree.write();
    // Race and runners are built by hand here; the runners carry nothing but a horse id, so any
    // name found later comes from the horse records.
    records::JV_RA race;
    race.Valid = true;
    race.raceKey = kKey;
    race.dataDivision = "T";
    race.runnerCount = 2;
    race.trackCode = 11;
    records::RaceHorseList runners;
    for (int n = 1; n <= 2; ++n) {
        auto se = std::make_unique<records::JV_SE>();
        se->horseId = "201900000" + std::to_string(n);
        runners.push_back(std::move(se));
    }
    p.files.emplace(p.tree.folders().dataFolder, p.cache);
    ASSERT_TRUE(PrepareRaceCheck(p.context, race, runners, p.readers, *p.files));
    EXPECT_EQ(text::TrimmedAscii(runners[0]->horseName), sj("トウロクバ1"));
    EXPECT_EQ(text::TrimmedAscii(runners[1]->horseName), sj("トウロクバ2"));
    // Padded to 18 bytes: five kana of two bytes each, one digit and seven spaces.
    EXPECT_EQ(runners[1]->firstHorseName, sj("トウロクバ2") + "       ");
}

} // namespace
} // namespace kv::lists
