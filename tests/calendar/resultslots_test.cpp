#include "calendar/raceresult.h"

#include <gtest/gtest.h>

#include "records/recordcache.h"
#include "support/fixturetree.h"
#include "support/racelines.h"

namespace {

using kv::testsupport::FixtureTree;

// Four runners announced, three records: two claim horse number 1, one has no number yet.
TEST(ResultSlots, EveryRunnerRecordHasAnOwner)
{
    FixtureTree tree;
    const char *key = "2024100605040211";
    auto race = kv::testsupport::RaceBuilder(key, "7");
    race.set("registeredCount", 4);
    tree.add(race.localLine());
    tree.add(kv::testsupport::RunnerBuilder(key, "2020100001", 1, "7").localLine());
    tree.add(kv::testsupport::RunnerBuilder(key, "2020100002", 1, "7").localLine());
    tree.add(kv::testsupport::RunnerBuilder(key, "2020100003", 0, "7").localLine());
    tree.write();
    kv::records::RecordCache cache;
    kv::records::RecordReaders readers(tree.folders(), cache);
    auto r = kv::calendar::LoadRaceResult(readers.ReadRecordLine("RA", key), readers, {});
    int placed = 0;
    for (int i = 0; i < r.runnerCount(); ++i)
        placed += r.slot(i) ? 1 : 0;
    EXPECT_EQ(placed + static_cast<int>(r.unplaced.size()), 3);
    EXPECT_EQ(r.unplaced.size(), 1u);
    ASSERT_TRUE(r.slot(0));
    EXPECT_EQ(r.slot(0)->horseNumber, 1);
    ASSERT_TRUE(r.slot(1));
    EXPECT_EQ(r.slot(1)->horseNumber, 0);   // the runner without a number takes the first free slot
}

} // namespace
