/*
 * Checks how new lines are folded into a database file and how lines are held until then. The
 * merge tests hand MergeLines stored and incoming lines and compare both the resulting file and
 * the list of changed keys, once for the Newer rule, where the creation date counts, and once for
 * Replace, where arrival order counts. The stage test fills LineStage past its budget, takes one
 * target back and expects the spill folder to be gone once the stage is destroyed.
 */
#include "klvfetch/lib/linemerge.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "klvfetch/lib/linestage.h"
#include "klvfetchfixture.h"

namespace kv::klvfetch {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// A line of a kind with a 4-character key: kind, key, division, creation date, payload.
std::string L(std::string_view key, char division, std::string_view date, std::string_view payload = "x")
{
    // L("0001", '7', "20240101") gives HR0001720240101x. The key starts at the third character,
    // counted from 1, and is four long, which is the 3, 4 passed to MergeLines below; a change to
    // this layout must change those numbers too.
    return "HR" + std::string(key) + division + std::string(date) + std::string(payload);
}

TEST(MergeLines, KeepsTheNewerLineOfEachKeyAndSaysWhichKeysChanged)
{
    struct Case {
        const char *what;
        Lines existing;
        Lines incoming;
        Lines lines;
        // Keys whose kept line differs from what was stored, in key order. Merely sorting the
        // stored lines leaves this empty, while dropping a stored duplicate reports its key even
        // when nothing comes in.
        Lines changed;
    };
    const Case cases[] = {
        {"into an empty file, sorted by key", {}, {L("0002", '7', "20240101"), L("0001", '7', "20240101")},
         {L("0001", '7', "20240101"), L("0002", '7', "20240101")}, {"0001", "0002"}},
        {"the same line again changes nothing", {L("0001", '7', "20240101")}, {L("0001", '7', "20240101")},
         {L("0001", '7', "20240101")}, {}},
        {"a later creation date wins", {L("0001", '2', "20240101")}, {L("0001", '1', "20240102", "y")},
         {L("0001", '1', "20240102", "y")}, {"0001"}},
        {"an older line read again loses", {L("0001", '7', "20240105")}, {L("0001", '2', "20240101", "y")},
         {L("0001", '7', "20240105")}, {}},
        {"of two incoming lines of equal standing the later one", {},
         {L("0001", '7', "20240101", "a"), L("0001", '7', "20240101", "b")}, {L("0001", '7', "20240101", "b")},
         {"0001"}},
        {"stored lines out of order are put in order", {L("0003", '7', "20240101"), L("0001", '7', "20240101")},
         {}, {L("0001", '7', "20240101"), L("0003", '7', "20240101")}, {}},
        {"a key stored twice is kept once", {L("0001", '2', "20240101"), L("0001", '7', "20240102")}, {},
         {L("0001", '7', "20240102")}, {"0001"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        MergeOutcome m = MergeLines(c.existing, c.incoming, 3, 4, MergeRule::Newer);
        EXPECT_EQ(m.lines, c.lines);
        EXPECT_EQ(m.changedKeys, c.changed);
    }
}

TEST(MergeLines, ReplaceTakesTheLastLineAndAKeyAloneRemovesIt)
{
    const Lines existing{"0001old", "0002old", "0003old"};
    // Here the key is the first four characters. 0002 is replaced, the bare key 0003 deletes its
    // line, 0004two overrides 0004one, and 0001old equals the stored line, so 0001 is not reported
    // as changed.
    MergeOutcome m = MergeLines(existing, {"0002new", "0003", "0004one", "0004two", "0001old"}, 1, 4, MergeRule::Replace);
    EXPECT_EQ(m.lines, (Lines{"0001old", "0002new", "0004two"}));
    EXPECT_EQ(m.changedKeys, (Lines{"0002", "0003", "0004"}));
}

class LineStageTest : public test::TempTree {};

TEST_F(LineStageTest, SpilledBucketsComeBackInArrivalOrderAndTheSpillFolderGoes)
{
    const fs::path spill = root / "spill";
    {
        // The inner block ends the stage's life before the last check, since it is the destructor
        // that has to remove the spill folder.
        LineStage stage(spill, 64);   // every few lines go to disk
        for (int i = 0; i < 50; ++i) {
            stage.add("RA/RA200501a.dat", "ra" + std::to_string(i));
            stage.add("SE/SEnn.dat", "se" + std::to_string(i));
        }
        // Without a spill the order checks below would cover only lines held in memory.
        EXPECT_GT(stage.spillCount(), 0);
        EXPECT_EQ(stage.targets(), (Lines{"RA/RA200501a.dat", "SE/SEnn.dat"}));
        Lines lines;
        ASSERT_TRUE(stage.take("RA/RA200501a.dat", lines));
        // Fatal on purpose: the loop indexes 50 lines and would read past the end of a shorter
        // result.
        ASSERT_EQ(lines.size(), 50u);
        for (int i = 0; i < 50; ++i)
            EXPECT_EQ(lines[static_cast<std::size_t>(i)], "ra" + std::to_string(i));
        // Taking a target also removes it from the stage; the other target must stay.
        EXPECT_FALSE(stage.has("RA/RA200501a.dat"));
        EXPECT_TRUE(stage.has("SE/SEnn.dat"));
        EXPECT_FALSE(stage.failed());
    }
    EXPECT_FALSE(fs::exists(spill));
}

} // namespace
} // namespace kv::klvfetch
