/*
 * Checks the horse memo files, from the text typed by the user to the bytes on disk. The ids used
 * here all belong to one file, MM2019.dat, whose first line is an index of starred ids with one
 * memo record per line below it. Saving and deleting read the whole file, change one record and
 * write the file back, and ParseHorseMemo turns a record into what the page shows. The recording
 * notifier keeps each message and gives the queued answers to questions, so a test that deletes
 * has to queue its yes beforehand.
 */
#include "personal/horsememo.h"

#include "personal/memofile.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "platform/system/filebytes.h"
#include "platform/text/cp932.h"
#include "records/jv_um.h"
#include "records/linefile.h"
#include "support/fixturetree.h"
#include "support/racelines.h"
#include "support/recordingnotifier.h"

namespace kv::personal {
namespace {

using testsupport::RecordingNotifier;
using text::sj;
using Lines = std::vector<std::string>;

struct World {
    testsupport::FixtureTree tree;
    RecordingNotifier notifier;

    // Several tests put a memo file here by hand before any save has run, so the folder has to
    // exist from the start.
    World() { std::filesystem::create_directories(tree.folders().memoFolder); }
    const records::Folders &folders() const { return tree.folders(); }
    std::filesystem::path file(const char *year = "2019") const
    {
        return tree.folders().memoFolder / (std::string("MM") + year + ".dat");
    }
};

records::JV_UM Horse(const char *id)
{
    auto b = testsupport::HorseBuilder(id);
    // The name takes 12 bytes, full-width blank included, so the record pads it with six blanks to
    // its 18.
    b.set("horseName", sj("アイ　ホース")).set("sexCode", 2);
    return records::JV_UM(b.localLine(), true);
}

TEST(HorseMemo, FirstSaveWritesTheFileAndTheLastDeleteRemovesIt)
{
    World w;
    const records::JV_UM horse = Horse("2019104567");
    ASSERT_EQ(SaveHorseMemo(w.folders(), horse, {sj("良い馬"), "", "b"}, true, "20260102", w.notifier),
              HorseMemoWrite::Saved);
    // The record is the date (8), the id (10), the sex (1), the name (18) and the check mark (1),
    // then the text from offset 38. Line breaks are stored as a backslash and an n, which keeps a
    // memo on one line of the file.
    const std::string record = "20260102" "2019104567" "2" + sj("アイ　ホース") + "      " "1" + sj("良い馬") + "\\n\\nb";
    // Compared as raw bytes, so the CR LF at the end of each line is checked too.
    EXPECT_EQ(ReadFileBytes(w.file()).value_or(""), "2019104567*\r\n" + record + "\r\n");

    // Empty lines inside survive the way back; the check mark and the date read back.
    HorseMemo memo = ParseHorseMemo(record);
    EXPECT_TRUE(memo.found);
    EXPECT_TRUE(memo.checked);
    EXPECT_EQ(memo.dateLabel, sj("2026/01/02更新"));
    EXPECT_EQ(memo.lines, (Lines{sj("良い馬"), "", "b"}));

    w.notifier.answers = {true};
    EXPECT_EQ(DeleteHorseMemo(w.folders(), horse, w.notifier), HorseMemoWrite::Deleted);
    ASSERT_EQ(w.notifier.messages.size(), 1u);
    EXPECT_EQ(w.notifier.messages[0].title, sj("確認"));
    // The question shows the full-width blank of the name as two plain blanks.
    EXPECT_EQ(w.notifier.messages[0].text, sj("アイ  ホースのメモを削除します。"));
    EXPECT_FALSE(std::filesystem::exists(w.file()));
}

// A memo record of another horse, as the page writes it.
std::string Other(const char *id, const char *text)
{
    return MakeHorseMemoRecord("20250101", id, 1, "OTHER", false, text);
}

TEST(HorseMemo, SaveReplacesInPlaceAndDeleteKeepsTheOthers)
{
    World w;
    const std::string one = Other("2019000001", "one");
    const std::string three = Other("2019000003", "three");
    ASSERT_TRUE(records::SaveLineFile(w.file(), {"2019000001*2019104567*2019000003*", one,
                                                 Other("2019104567", "old"), three}).ok);
    const records::JV_UM horse = Horse("2019104567");
    ASSERT_EQ(SaveHorseMemo(w.folders(), horse, {"new"}, false, "20260102", w.notifier), HorseMemoWrite::Saved);
    Lines lines = *records::LoadLineFile(w.file());
    ASSERT_EQ(lines.size(), 4u);
    // 8 + 10 + 1 + 18 = 37, so this part begins with the check mark, here 0, directly followed by
    // the text.
    EXPECT_EQ(lines[2].substr(37), "0new");
    EXPECT_EQ(lines[3], three);

    // No: nothing happens. Yes: the entry and its line go.
    EXPECT_EQ(DeleteHorseMemo(w.folders(), horse, w.notifier), HorseMemoWrite::Refused);
    EXPECT_EQ(records::LoadLineFile(w.file())->size(), 4u);
    w.notifier.answers = {true};
    EXPECT_EQ(DeleteHorseMemo(w.folders(), horse, w.notifier), HorseMemoWrite::Deleted);
    EXPECT_EQ(*records::LoadLineFile(w.file()), (Lines{"2019000001*2019000003*", one, three}));

    // A horse without a memo: the file stays as it is.
    w.notifier.answers = {true};
    // There was nothing to remove, yet the result is Deleted: what the user asked for already
    // holds.
    EXPECT_EQ(DeleteHorseMemo(w.folders(), horse, w.notifier), HorseMemoWrite::Deleted);
    EXPECT_EQ(*records::LoadLineFile(w.file()), (Lines{"2019000001*2019000003*", one, three}));
    // A horse without a memo is no damage, so no copy of the file is set aside.
    EXPECT_FALSE(std::filesystem::exists(w.file().string() + ".damaged"));
}

TEST(HorseMemo, ADamagedFileIsKeptBesideTheNewOneAndTheUserTold)
{
    // The horse's entry is missing: its line sits where the index has none, and the next entry
    // names it. The old reader showed the other horse's memo here and the save overwrote it.
    World w;
    const std::string one = Other("2019000001", "one");
    const std::string mine = Other("2019104567", "mine");
    const std::string three = Other("2019000003", "three");
    // Two entries but three lines: by position, the entry of 2019000003 leads to the memo of
    // 2019104567.
    const Lines damaged{"2019000001*2019000003*", one, mine, three};
    ASSERT_TRUE(records::SaveLineFile(w.file(), damaged).ok);
    ASSERT_EQ(SaveHorseMemo(w.folders(), Horse("2019000003"), {"x"}, false, "20260102", w.notifier),
              HorseMemoWrite::Saved);
    Lines lines = *records::LoadLineFile(w.file());
    ASSERT_EQ(lines.size(), 4u);
    // The index is made anew from the lines, in their order, so the entry that was lost comes back
    // between its neighbours.
    EXPECT_EQ(lines[0], "2019000001*2019104567*2019000003*");
    EXPECT_EQ(lines[1], one);
    EXPECT_EQ(lines[2], mine);
    EXPECT_EQ(lines[3].substr(8, 10), "2019000003");
    EXPECT_EQ(lines[3].substr(37), "0x");
    // The copy holds the file as it was before the repair, line for line.
    EXPECT_EQ(*records::LoadLineFile(w.file().string() + ".damaged"), damaged);
    ASSERT_EQ(w.notifier.messages.size(), 1u);
    EXPECT_EQ(w.notifier.messages[0].text, DamagedMemoFileKeptMessage(w.file().string() + ".damaged"));
    // Told once: the file is sound now.
    ASSERT_EQ(SaveHorseMemo(w.folders(), Horse("2019000003"), {"y"}, false, "20260102", w.notifier),
              HorseMemoWrite::Saved);
    EXPECT_EQ(w.notifier.messages.size(), 1u);
}

TEST(HorseMemo, IndexEntryWithoutItsLineIsSavedAsANewMemo)
{
    World w;
    const std::string one = Other("2019000001", "one");
    // The reverse damage: the index names two horses, but only the first has a line.
    ASSERT_TRUE(records::SaveLineFile(w.file(), {"2019000001*2019104567*", one}).ok);
    ASSERT_EQ(SaveHorseMemo(w.folders(), Horse("2019104567"), {"x"}, false, "20260102", w.notifier),
              HorseMemoWrite::Saved);
    Lines lines = *records::LoadLineFile(w.file());
    ASSERT_EQ(lines.size(), 3u);
    // The entry already there is used again and not added a second time, and the new record takes
    // the place it names.
    EXPECT_EQ(lines[0], "2019000001*2019104567*");
    EXPECT_EQ(lines[1], one);
    EXPECT_EQ(lines[2].substr(37), "0x");
}

TEST(HorseMemo, TextRefusals)
{
    const std::string hyou = sj("表");  // 0x95 0x5C: its trail byte is a backslash
    // The cases below rest on this encoding, so it is checked first.
    ASSERT_EQ(hyou, "\x95\x5c");
    const std::string tooLong = sj("メモの最大文字数は、1000文字（全角500文字）までです。（現在 1001文字）");
    const std::string backslash = sj("'\\'は、使用できません。");
    // The limit counts bytes, with 2 for each line break: 498 + 2 + 500 = 1000 is saved, 499 + 2 +
    // 500 = 1001 is refused. A backslash is refused because it marks a stored line break, but not
    // when it is merely the second byte of a two-byte character.
    struct Case {
        Lines lines;
        std::string message;  // "" when saved
    } cases[] = {
        {{std::string(1000, 'a')}, ""},
        {{std::string(498, 'a'), std::string(500, 'b')}, ""},  // the line break counts 2
        {{std::string(1001, 'a')}, tooLong},
        {{std::string(499, 'a'), std::string(500, 'b')}, tooLong},
        {{hyou}, ""},
        {{hyou + "\\"}, backslash},
        {{"ok", "a\\b"}, backslash},
    };
    for (const Case &c : cases) {
        // Each case gets its own folder; a file saved by an earlier case would spoil the check
        // that a refusal writes nothing.
        World w;
        const HorseMemoWrite r = SaveHorseMemo(w.folders(), Horse("2019104567"), c.lines, false, "20260102", w.notifier);
        if (c.message.empty()) {
            EXPECT_EQ(r, HorseMemoWrite::Saved) << c.lines.back();
            EXPECT_TRUE(w.notifier.messages.empty());
        } else {
            EXPECT_EQ(r, HorseMemoWrite::Refused) << c.lines.back();
            ASSERT_EQ(w.notifier.messages.size(), 1u);
            EXPECT_EQ(w.notifier.messages[0].text, c.message);
            EXPECT_FALSE(std::filesystem::exists(w.file()));
        }
    }
}

TEST(HorseMemo, RecordsAsThePageShowsThem)
{
    // The character at offset 37 sets the check mark: 1 and 9 count as checked, 0 and x do not. A
    // record without text still gives one empty line, whereas an empty record means that no memo
    // was found.
    struct Case {
        std::string record;
        bool found;
        bool checked;
        Lines lines;
    } cases[] = {
        {"", false, false, {}},
        {"20260102" "2019104567" "2" + std::string(18, ' ') + "1", true, true, {""}},
        {"20260102" "2019104567" "2" + std::string(18, ' ') + "xa\\n", true, false, {"a"}},
        {"20260102" "2019104567" "2" + std::string(18, ' ') + "0\\na\\n\\n", true, false, {"", "a", ""}},
        {"20260102" "2019104567" "2" + std::string(18, ' ') + "9" + sj("表") + "n", true, true, {sj("表") + "n"}},
    };
    for (const Case &c : cases) {
        HorseMemo memo = ParseHorseMemo(c.record);
        EXPECT_EQ(memo.found, c.found) << c.record;
        EXPECT_EQ(memo.checked, c.checked) << c.record;
        // One line break at the end is dropped and no more, so a text ending in two keeps one
        // empty line. In the last case the second byte of 表 is a backslash followed by an n, and
        // this must not be read as a line break.
        EXPECT_EQ(memo.lines, c.lines) << c.record;
    }
    EXPECT_EQ(ParseHorseMemo("").dateLabel, sj("メモなし"));
}

} // namespace
} // namespace kv::personal
