/*
 * Tests how horse and race memos are stored: a file's first line is an index of starred keys, and
 * the lines after it are the records in the same order. The first two tests build a MemoFile from
 * lines, change it, save it to a temporary tree and check the lines or the file that result, with
 * a sound and with a damaged index. The other tests work inside a record: coding of line breaks,
 * cutting of a text to its limit, and the fixed-width head before it. Lengths are CP932 bytes, so
 * a full-width character takes two.
 */
#include "personal/memofile.h"

#include <cstdio>
#include <filesystem>

#include <gtest/gtest.h>

#include "platform/system/filebytes.h"
#include "platform/system/linefile.h"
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

// A horse memo record of the id with the text.
std::string M(const char *id, const std::string &text)
{
    // The other arguments are fixed, so two records of one id differ in their text alone and can
    // be compared as whole strings.
    return MakeHorseMemoRecord("20260101", id, 1, "NAME", false, text);
}

TEST(MemoFileTest, WritersReplaceAppendAndRemoveByTheIndex)
{
    MemoFile file = MemoFile::FromLines(kHorseMemoKeyLength, {"2012104321*2012105532*", M("2012104321", "a"),
                                                              M("2012105532", "b")});
    EXPECT_TRUE(file.sound());
    // 2012105532 is in the index, so its line is replaced where it stands. 2011100013 is not, so
    // the next put appends both an index entry and a line; the order is that of arrival, not of
    // the keys.
    file.put("2012105532", M("2012105532", "b2"));
    file.put("2011100013", M("2011100013", "c"));
    EXPECT_EQ(file.lines(), (std::vector<std::string>{"2012104321*2012105532*2011100013*", M("2012104321", "a"),
                                                      M("2012105532", "b2"), M("2011100013", "c")}));
    EXPECT_TRUE(file.remove("2012104321"));
    EXPECT_FALSE(file.remove("2012104321"));
    EXPECT_EQ(file.lines(), (std::vector<std::string>{"2012105532*2011100013*", M("2012105532", "b2"),
                                                      M("2011100013", "c")}));
    EXPECT_EQ(file.record("2011100013"), M("2011100013", "c"));

    FixtureTree tree;
    auto path = tree.folders().memoFolder / "MM2012.dat";
    std::filesystem::create_directories(path.parent_path());
    ASSERT_TRUE(file.save(path));
    EXPECT_TRUE(std::filesystem::exists(path));
    file.remove("2012105532");
    file.remove("2011100013");
    ASSERT_TRUE(file.save(path));
    EXPECT_FALSE(std::filesystem::exists(path));   // no memo left: no file
    // The index was sound from the start, so neither save had a reason to keep a copy.
    EXPECT_FALSE(std::filesystem::exists(DamagedMemoCopyPath(path)));
}

TEST(MemoFileTest, ADamagedIndexLosesNoMemoAndShowsNoneUnderAnotherKey)
{
    // 300 memos, as the horse page writes them; then the index damaged three ways.
    std::vector<std::string> records;
    std::string index;
    for (int n = 0; n < 300; ++n) {
        char id[16];
        std::snprintf(id, sizeof id, "2012%06d", n);
        // An entry is ten digits and a star, 11 bytes, so entry k, counted from 0, starts at byte
        // 11 * k. The damage done below relies on that.
        index += std::string(id) + "*";
        records.push_back(M(id, "memo " + std::to_string(n)));
    }
    // Puts one index line before the 300 intact records and any extra lines after them. It reads
    // records by reference, so it is called after the loop has filled them.
    const auto withIndex = [&](std::string damagedIndex, std::vector<std::string> extra = {}) {
        std::vector<std::string> lines{std::move(damagedIndex)};
        lines.insert(lines.end(), records.begin(), records.end());
        lines.insert(lines.end(), extra.begin(), extra.end());
        return lines;
    };
    std::string missingOne = index;
    missingOne.erase(11 * 10, 11);  // the 11th entry gone: every later entry names the line before its own
    std::string pointingElsewhere = index;
    pointingElsewhere.replace(11 * 3, 10, "2012000007");  // entry 4 names horse 7, twice in the index
    // The halved index keeps 1650 of its 3300 bytes, which is 150 whole entries for 300 records.
    struct Case {
        const char *name;
        std::vector<std::string> lines;
        // Lines that yield no memo. The junk case counts 4: three lines of garbage, the empty one
        // among them, and the second record of horse 5, whose first record wins.
        std::size_t unreadable;
    } cases[] = {
        {"halved", withIndex(index.substr(0, index.size() / 2)), 0},
        {"one entry missing", withIndex(missingOne), 0},
        {"entry naming another horse", withIndex(pointingElsewhere), 0},
        {"junk lines", withIndex(index, {"garbage", "", std::string(200, 'x'), M("2012000005", "second of 5")}), 4},
    };
    for (const Case &c : cases) {
        FixtureTree tree;
        const auto path = tree.folders().memoFolder / "MM2012.dat";
        std::filesystem::create_directories(path.parent_path());
        FixtureTree::WriteLines(path, c.lines);
        MemoFile file = MemoFile::FromLines(kHorseMemoKeyLength, c.lines);
        EXPECT_FALSE(file.sound()) << c.name;
        EXPECT_EQ(file.unreadableLines(), c.unreadable) << c.name;
        ASSERT_EQ(file.size(), 300u) << c.name;
        for (int n = 0; n < 300; ++n) {
            char id[16];
            std::snprintf(id, sizeof id, "2012%06d", n);
            EXPECT_EQ(file.record(id), records[static_cast<std::size_t>(n)]) << c.name << " " << id;
        }
        // A save keeps the damaged file whole beside the new one, which is sound again.
        const std::string damaged = kv::ReadFileBytes(path).value_or("");
        // Horse 299 is held already, so this replaces a text and adds no entry; the index checked
        // below is still the full one.
        file.put("2012000299", M("2012000299", "changed"));
        std::filesystem::path kept;
        ASSERT_TRUE(file.save(path, &kept)) << c.name;
        EXPECT_EQ(kept, path.string() + ".damaged") << c.name;
        EXPECT_EQ(kv::ReadFileBytes(kept).value_or(""), damaged) << c.name;
        MemoFile again = MemoFile::FromLines(kHorseMemoKeyLength, *kv::LoadLineFile(path));
        EXPECT_TRUE(again.sound()) << c.name;
        EXPECT_EQ(again.size(), 300u) << c.name;
        EXPECT_EQ(again.lines()[0], index) << c.name;
        EXPECT_EQ(again.record("2012000299"), M("2012000299", "changed")) << c.name;
        // Sound now: the next save keeps no second copy.
        kept.clear();
        // The same object saves again, not the one read back: its first save has made it sound.
        ASSERT_TRUE(file.save(path, &kept));
        EXPECT_TRUE(kept.empty()) << c.name;
        EXPECT_FALSE(std::filesystem::exists(path.string() + ".damaged2")) << c.name;
    }
    // An index entry without its line names no memo.
    MemoFile shortFile = MemoFile::FromLines(kHorseMemoKeyLength, {"2012104321*2012105532*", M("2012104321", "a")});
    EXPECT_FALSE(shortFile.sound());
    EXPECT_EQ(shortFile.record("2012105532"), "");
    // The index is written from the records that were found, so the entry without a line
    // disappears from it.
    EXPECT_EQ(shortFile.lines(), (std::vector<std::string>{"2012104321*", M("2012104321", "a")}));
    EXPECT_EQ(DamagedMemoFileKeptMessage("/x/MM2012.dat.damaged"),
              kv::text::sj("メモのファイルが壊れていたため、読めたメモで新しいファイルを作りました。\n"
                           "元のファイルは、次の名前で残しています。\nMM2012.dat.damaged"));
}

TEST(MemoFileTest, TextsKeepTheirLineBreaksAndRefuseALoneBackslash)
{
    // CR LF and a lone LF are coded alike, and decoding gives CR LF, so a lone LF does not come
    // back byte for byte.
    EXPECT_EQ(EncodeMemoText("a\r\nb\nc"), "a\\nb\\nc");
    EXPECT_EQ(DecodeMemoText("a\\nb"), "a\r\nb");
    // The second byte of ソ is a backslash; it is no line break and no refusal.
    const std::string so = sj("ソ");
    // The added n puts a backslash byte and an n side by side, which looks like a coded break to a
    // search that ignores two-byte characters.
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
    // The limit counts coded bytes, where a break takes two. 399 letters and a break make 401, so
    // the break goes and the b behind it too; with 398 letters the sum is exactly 400 and the
    // break stays.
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
    // The text is passed in coded form, 402 bytes here. Byte 400 is the backslash of the break, so
    // a plain cut at 400 would leave it without its n.
    const std::string record = MakeRaceMemoRecord(race, EncodeMemoText(std::string(399, 'a') + "\r\nb"));
    EXPECT_EQ(record, std::string(kRace) + sj("安田記") + std::string(399, 'a'));
    const std::string horse = MakeHorseMemoRecord("20240101", "2012104321", 1, sj("ウマ"), false,
                                                  EncodeMemoText(std::string(999, 'a') + kanji));
    // The head is 38 bytes: date 8, id 10, a one-digit code, name 18 and a flag. The wide
    // character would end at byte 1001 of the text, one past the limit of 1000.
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
    // The name is sought in three steps: the short name, then the title without its leading blank
    // and cut to three full-width characters, then a name for race type 13. Full-width blanks
    // count as no name.
    EXPECT_EQ(RaceMemoShortName(race(sj("安田記"), "")), sj("安田記"));
    EXPECT_EQ(RaceMemoShortName(race(sj("　　　"), sj("　ＡＢＣＤ"))), sj("ＡＢＣ"));
    EXPECT_EQ(RaceMemoShortName(race(sj("　　　"), "")), sj("３歳上"));
    EXPECT_EQ(MakeRaceMemoRecord(race(sj("安田記"), ""), "memo"), std::string(kRace) + sj("安田記") + "memo");
}

} // namespace
