#include "personal/memofile.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "platform/text/cp932.h"
#include "records/jv_ra.h"
#include "support/fixturetree.h"
#include "support/racelines.h"

using namespace kv::personal;
using kv::records::JV_RA;
using kv::testsupport::FixtureTree;
using kv::testsupport::RaceBuilder;
using kv::text::sj;

namespace {

constexpr const char *kRace = "2015061305030411";     // Tokyo, 13 June 2015, race 11

TEST(MemoFileTest, WritersReplaceAppendAndRemoveByTheIndex)
{
    MemoFile file = MemoFile::FromLines(kHorseMemoKeyLength, {"2012104321*2012105532*", "a", "b"});
    file.put("2012105532", "b2");
    file.put("2011100013", "c");
    EXPECT_EQ(file.lines(), (std::vector<std::string>{"2012104321*2012105532*2011100013*", "a", "b2", "c"}));
    EXPECT_TRUE(file.remove("2012104321"));
    EXPECT_FALSE(file.remove("2012104321"));
    EXPECT_EQ(file.lines(), (std::vector<std::string>{"2012105532*2011100013*", "b2", "c"}));
    EXPECT_EQ(file.record("2011100013"), "c");

    // A record line without an index entry, and an entry without a line, name no memo.
    EXPECT_EQ(MemoFile::FromLines(kHorseMemoKeyLength, {"2012104321*", "a", "stray"}).lines(),
              (std::vector<std::string>{"2012104321*", "a"}));
    MemoFile shortFile = MemoFile::FromLines(kHorseMemoKeyLength, {"2012104321*2012105532*", "a"});
    EXPECT_EQ(shortFile.record("2012105532"), "");
    shortFile.put("2011100013", "c");
    EXPECT_EQ(shortFile.lines(), (std::vector<std::string>{"2012104321*2011100013*", "a", "c"}));

    FixtureTree tree;
    auto path = tree.folders().memoFolder / "MM2012.dat";
    std::filesystem::create_directories(path.parent_path());
    ASSERT_TRUE(file.save(path));
    EXPECT_TRUE(std::filesystem::exists(path));
    file.remove("2012105532");
    file.remove("2011100013");
    ASSERT_TRUE(file.save(path));
    EXPECT_FALSE(std::filesystem::exists(path));   // no memo left: no file
}

TEST(MemoFileTest, TextsKeepTheirLineBreaksAndRefuseALoneBackslash)
{
    EXPECT_EQ(EncodeMemoText("a\r\nb\nc"), "a\\nb\\nc");
    EXPECT_EQ(DecodeMemoText("a\\nb"), "a\r\nb");
    // The second byte of ソ is a backslash; it is no line break and no refusal.
    const std::string so = sj("ソ");
    EXPECT_EQ(EncodeMemoText(so + "n"), so + "n");
    EXPECT_EQ(DecodeMemoText(so + "n"), so + "n");
    EXPECT_FALSE(HasSingleByteBackslash(so));
    EXPECT_TRUE(HasSingleByteBackslash(so + "\\"));
}

TEST(MemoFileTest, ATextIsCutWholeBeforeItIsEncoded)
{
    const std::string kanji = sj("馬");
    std::string fullWidth;
    for (int i = 0; i < 400; ++i)
        fullWidth += kanji;
    struct Case {
        std::string text;
        std::size_t limit;
        std::string cut;
    } cases[] = {
        {fullWidth, 400, fullWidth.substr(0, 400)},                                 // 200 characters
        {std::string(399, 'a') + kanji, 400, std::string(399, 'a')},                 // no blank after it
        {std::string(399, 'a') + "\r\nb", 400, std::string(399, 'a')},              // no lone backslash
        {std::string(398, 'a') + "\r\nb", 400, std::string(398, 'a') + "\r\n"},
        {std::string(399, 'a') + "\n", 400, std::string(399, 'a')},
        {std::string(400, 'a'), 400, std::string(400, 'a')},
        {"", 400, ""},
    };
    for (const Case &c : cases) {
        const std::string cut = CutMemoText(c.text, c.limit);
        EXPECT_EQ(cut, c.cut) << c.text.size();
        EXPECT_LE(EncodeMemoText(cut).size(), c.limit);
    }
    // The records cut so too.
    const JV_RA race(RaceBuilder(kRace, "7").set("shortName3", sj("安田記")).localLine(), true);
    const std::string record = MakeRaceMemoRecord(race, EncodeMemoText(std::string(399, 'a') + "\r\nb"));
    EXPECT_EQ(record, std::string(kRace) + sj("安田記") + std::string(399, 'a'));
    const std::string horse = MakeHorseMemoRecord("20240101", "2012104321", 1, sj("ウマ"), false,
                                                  EncodeMemoText(std::string(999, 'a') + kanji));
    EXPECT_EQ(horse.size(), 38u + 999u);
    EXPECT_EQ(horse.back(), 'a');
}

TEST(MemoFileTest, RaceMemoRecordsCarryAShortNameOfSixBytes)
{
    auto race = [](std::string_view shortName, std::string_view title) {
        return JV_RA(RaceBuilder(kRace, "7").set("shortName3", shortName).set("raceName", title)
                         .set("raceTypeCode", 13).localLine(),
                     true);
    };
    EXPECT_EQ(RaceMemoShortName(race(sj("安田記"), "")), sj("安田記"));
    EXPECT_EQ(RaceMemoShortName(race(sj("　　　"), sj("　ＡＢＣＤ"))), sj("ＡＢＣ"));
    EXPECT_EQ(RaceMemoShortName(race(sj("　　　"), "")), sj("３歳上"));
    EXPECT_EQ(MakeRaceMemoRecord(race(sj("安田記"), ""), "memo"), std::string(kRace) + sj("安田記") + "memo");
}

} // namespace
