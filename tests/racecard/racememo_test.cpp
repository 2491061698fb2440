#include "racecard/racememo.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/system/linefile.h"
#include "platform/text/cp932.h"
#include "records/folders.h"
#include "records/jv_ra.h"
#include "support/racelines.h"
#include "support/tempfolder.h"

namespace kv::racecard {
namespace {

using text::sj;

records::JV_RA Race(const char *key)
{
    return records::JV_RA(
        testsupport::RaceBuilder(key, "2").set("shortName3", sj("テスト")).localLine(), true);
}

class RaceMemoTest : public ::testing::Test {
protected:
    RaceMemoTest() { folders.memoFolder = temp / "Memo"; }

    [[nodiscard]] std::filesystem::path file() const { return folders.memoFolder / "RM202401.dat"; }
    [[nodiscard]] std::vector<std::string> lines() const { return LoadLineFile(file()).value_or(std::vector<std::string>{}); }

    testsupport::TempFolder temp{"kv_racememo"};
    records::Folders folders;
    const records::JV_RA first = Race("2024010605050101");
    const records::JV_RA second = Race("2024010605050102");
    const records::JV_RA third = Race("2024011306030111");
};

TEST_F(RaceMemoTest, FirstNoteCreatesTheFileAndTheLastOneDeletesIt)
{
    EXPECT_EQ(UpdateRaceMemo(folders, first, ""), RaceMemoWrite::Unchanged);
    EXPECT_FALSE(std::filesystem::exists(file()));
    EXPECT_EQ(UpdateRaceMemo(folders, first, sj("逃げ")), RaceMemoWrite::Saved);
    EXPECT_EQ(lines(), (std::vector<std::string>{"202401060501*", "2024010605050101" + sj("テスト") + sj("逃げ")}));
    // The same text again writes nothing new; another replaces the line in place.
    EXPECT_EQ(UpdateRaceMemo(folders, first, sj("逃げ")), RaceMemoWrite::Unchanged);
    EXPECT_EQ(UpdateRaceMemo(folders, first, "abc"), RaceMemoWrite::Saved);
    EXPECT_EQ(lines(), (std::vector<std::string>{"202401060501*", "2024010605050101" + sj("テスト") + "abc"}));
    EXPECT_EQ(UpdateRaceMemo(folders, first, ""), RaceMemoWrite::Deleted);
    EXPECT_FALSE(std::filesystem::exists(file()));
}

TEST_F(RaceMemoTest, RemovingTheMiddleNoteShiftsTheThird)
{
    ASSERT_EQ(UpdateRaceMemo(folders, first, "a"), RaceMemoWrite::Saved);
    ASSERT_EQ(UpdateRaceMemo(folders, second, "b"), RaceMemoWrite::Saved);
    ASSERT_EQ(UpdateRaceMemo(folders, third, "c"), RaceMemoWrite::Saved);
    ASSERT_EQ(UpdateRaceMemo(folders, second, ""), RaceMemoWrite::Saved);
    const std::string name = sj("テスト");
    EXPECT_EQ(lines(), (std::vector<std::string>{"202401060501*202401130611*", "2024010605050101" + name + "a",
                                                 "2024011306030111" + name + "c"}));
    // The third note is still found at its new place and edited there.
    ASSERT_EQ(UpdateRaceMemo(folders, third, "d"), RaceMemoWrite::Saved);
    EXPECT_EQ(lines().back(), "2024011306030111" + name + "d");
    EXPECT_EQ(lines().size(), 3u);
}

TEST_F(RaceMemoTest, LongNotesAreCutBeforeASplitCharacter)
{
    // 399 single bytes then a double-byte character: the 400-byte cut would split it.
    const std::string typed = std::string(399, 'x') + sj("あ") + "tail";
    EXPECT_EQ(CutRaceMemoText(typed), std::string(399, 'x'));
    EXPECT_EQ(CutRaceMemoText(std::string(500, 'y')), std::string(400, 'y'));
    EXPECT_EQ(CutRaceMemoText(std::string(398, 'x') + sj("あ")), std::string(398, 'x') + sj("あ"));
    ASSERT_EQ(UpdateRaceMemo(folders, first, typed), RaceMemoWrite::Saved);
    EXPECT_EQ(lines().at(1), "2024010605050101" + sj("テスト") + std::string(399, 'x'));
}

TEST_F(RaceMemoTest, AnEntryWhoseLineHoldsAnotherRaceIsTreatedAsMissing)
{
    const std::string name = sj("テスト");
    // The index says entry 0 is the first race, but line 2 holds the second race's note.
    std::vector<std::string> damaged{"202401060501*", "2024010605050102" + name + "other"};
    std::vector<std::string> edited = damaged;
    ASSERT_TRUE(UpdateRaceMemoLines(edited, first, "mine"));
    EXPECT_EQ(edited, (std::vector<std::string>{"202401060501*202401060501*", "2024010605050102" + name + "other",
                                                "2024010605050101" + name + "mine"}));
    // Clearing the box of the race leaves the foreign note alone.
    edited = damaged;
    EXPECT_FALSE(UpdateRaceMemoLines(edited, first, ""));
    EXPECT_EQ(edited, damaged);
    // An entry without its line gets a second entry and a new last line.
    std::vector<std::string> short_{"202401060502*202401060501*", "2024010605050102" + name + "b"};
    ASSERT_TRUE(UpdateRaceMemoLines(short_, first, "a"));
    EXPECT_EQ(short_, (std::vector<std::string>{"202401060502*202401060501*202401060501*",
                                                "2024010605050102" + name + "b", "2024010605050101" + name + "a"}));
}

TEST_F(RaceMemoTest, AnUnreadableFileIsLeftAlone)
{
    std::filesystem::create_directories(file());   // a folder where the file should be
    EXPECT_EQ(UpdateRaceMemo(folders, first, "a"), RaceMemoWrite::Failed);
    EXPECT_TRUE(std::filesystem::is_directory(file()));
}

} // namespace
} // namespace kv::racecard
