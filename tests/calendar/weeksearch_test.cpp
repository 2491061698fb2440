/*
 * Checks the search over a week's runners and the fixed-width keyword lines that feed it. Keywords
 * sit side by side in one CP932 string, in slots whose width depends on the target, and are
 * compared with names from the runner and horse records. The fixture writes two races, their
 * runners and one real-time change to files, and the searches read these through shared readers
 * and a cache. The last tests cover adding a horse to the favourites and editing the slots of a
 * saved line.
 */
#include "calendar/weeksearch.h"

#include <gtest/gtest.h>

#include "calendar/keywordlists.h"
#include "personal/favourites.h"
#include "platform/text/cp932.h"
#include "records/jv_ra.h"
#include "records/jv_se.h"
#include "records/jv_um.h"
#include "records/linefile.h"
#include "records/memopath.h"
#include "records/recordcache.h"
#include "records/recordreaders.h"
#include "records/textutil.h"
#include "support/fixturetree.h"
#include "support/racelines.h"
#include "support/recordingnotifier.h"

namespace {

using namespace kv::calendar;
using kv::records::PadText;
using kv::testsupport::FixtureTree;
using kv::text::sj;

TEST(KeywordSlots, CutByTheTargetsWidth)
{
    // Target 3 has slots of 36 bytes and target 7 slots of 8. A blank slot between two filled ones
    // stays as an empty string, so later keywords keep their position, as the case of 36 + 36 + 35
    // bytes shows.
    struct Case {
        std::string keywords;
        int target;
        std::vector<std::string> slots;
    } cases[] = {
        {"", 3, {}},
        {sj("ホース"), 3, {sj("ホース")}},
        // (length + 1) / 8 slots for a jockey: a tail of less than 7 bytes is no slot.
        {"abcdefgh" "ijklmn", 7, {"abcdefgh"}},
        {"abcdefgh" "ijklmno", 7, {"abcdefgh", "ijklmno"}},
        {PadText(false, 8, sj("武豊")) + sj("ルメール"), 7, {sj("武豊"), sj("ルメール")}},
        // A full-width blank becomes two half-width ones, but not in people's short names.
        {sj("　アオイ　ホ"), 3, {sj("アオイ  ホ")}},
        {sj("　武　豊"), 7, {sj("　武　豊")}},
        {PadText(false, 36, sj("アカイ")) + PadText(false, 36, "") + PadText(false, 35, sj("クロイ")), 3,
         {sj("アカイ"), "", sj("クロイ")}},
    };
    // The keywords are CP932 bytes, so they are converted to UTF-8 for a readable failure message.
    for (const auto &c : cases)
        EXPECT_EQ(KeywordSlots(c.keywords, c.target), c.slots) << kv::text::Cp932ToUtf8(c.keywords);
    EXPECT_EQ(KeywordSlotWidth(11), 24);
    EXPECT_EQ(KeywordSlotWidth(12), 0);
}

constexpr const char *kRace = "2024101308040211";
constexpr const char *kBeforeDraw = "2024101308040212";

// Members are initialised in the order of declaration, and readers is built from tree and cache,
// so both must stay above it. The constructor writes the files before a search runs.
struct Week {
    FixtureTree tree;
    kv::records::RecordCache cache;
    kv::records::RecordReaders readers{tree.folders(), cache};

    Week()
    {
        auto race = [&](const char *key, int runners) {
            auto b = kv::testsupport::RaceBuilder(key, "2");
            b.set("raceName", sj("秋華賞")).set("shortName10", sj("秋華賞")).set("trackCode", 17).set("distance", 2000)
                .set("registeredCount", runners).set("condition", 999, 4).set("gradeCode", "A");
            tree.add(b.localLine());
        };
        race(kRace, 3);
        race(kBeforeDraw, 1);
        // Runners 2 and 3 share a sire, and 1 and 3 a stored jockey, so a search can tell one
        // match from several. Only runner 2 wears blinkers.
        struct Horse {
            const char *id, *name, *sire, *jockey;
            int number;
            bool blinkers;
        } horses[] = {
            {"2021100001", "アカイホース", "ロードカナロア", "武豊", 1, false},
            {"2021100002", "アオイ　ホシ", "キタサンブラック", "ルメール", 2, true},
            {"2021100003", "クロイウマ", "キタサンブラック", "武豊", 3, false},
        };
        for (const auto &h : horses) {
            auto se = kv::testsupport::RunnerBuilder(kRace, h.id, h.number, "2");
            se.set("horseName", sj(h.name)).set("jockeyShortName", sj(h.jockey)).set("bracket", h.number)
                .set("blinkers", h.blinkers ? 1 : 0).set("popularity", 4 - h.number);
            tree.add(se.localLine());
            auto um = kv::testsupport::HorseBuilder(h.id);
            um.set("horseName", sj(h.name)).set("ancestorName", sj(h.sire), 0);
            // The counts run from 1 to 6. The result row shows the first three and adds up the
            // others: 4 + 5 + 6 = 15.
            for (int place = 0; place < 6; ++place)
                um.set("finishCounts", place + 1, static_cast<std::size_t>(place));
            tree.add(um.localLine());
        }
        // Entered but not drawn yet: no horse number.
        auto undrawn = kv::testsupport::RunnerBuilder(kBeforeDraw, "2021100001", 0, "2");
        undrawn.set("horseName", sj("アカイホース"));
        tree.add(undrawn.localLine());
        // The real-time runner line of the entry stage brings a jockey change.
        auto changed = kv::testsupport::RunnerBuilder(kRace, "2021100003", 3, "2");
        changed.set("horseName", sj("クロイウマ")).set("jockeyShortName", sj("横山武")).set("bracket", 3);
        // The stored line of the same horse still names the old jockey, so a search result shows
        // which of the two lines was read.
        tree.addRealtime(changed.localLine());
        tree.write();
    }

    std::vector<WeekSearchRow> search(int target, const std::string &typed, std::vector<std::string> lists = {})
    {
        // The search gets nine saved lines; resizing fills those a test leaves out with empty
        // strings.
        lists.resize(9);
        return SearchWeekRunners(readers, cache, {"2024101308", "20241013", target, typed, lists});
    }
};

std::vector<std::string> Column(const std::vector<WeekSearchRow> &rows, std::size_t col)
{
    std::vector<std::string> texts;
    for (const auto &r : rows)
        texts.push_back(r[col]);
    return texts;
}

TEST(WeekSearch, FindsRunnersByTypedNames)
{
    Week w;
    // A full-width blank of the keyword matches the two half-width blanks of the cleaned name.
    auto rows = w.search(3, sj("イ　ホ"));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][7], sj("アオイ  ホシ"));
    // The sire of the horse record; a horse matched twice by one list is listed twice.
    rows = w.search(4, PadText(false, 36, sj("キタサン")) + PadText(false, 36, sj("ブラック")));
    // Each of the two slots matches a part of the sire's name, and the rows come runner by runner,
    // not slot by slot.
    EXPECT_EQ(Column(rows, 5), (std::vector<std::string>{" 2", " 2", " 3", " 3"}));
    // The entry stage reads the real-time runner lines: the new jockey, not the old one.
    EXPECT_EQ(Column(w.search(7, sj("横山武")), 5), (std::vector<std::string>{" 3"}));
    EXPECT_EQ(Column(w.search(7, sj("武豊")), 5), (std::vector<std::string>{" 1"}));
    EXPECT_TRUE(w.search(3, sj("ダレモイナイ")).empty());
}

TEST(WeekSearch, AllNamesUseTheSavedListsOnly)
{
    Week w;
    std::vector<std::string> lists(9);
    lists[0] = PadText(false, 36, sj("クロイ"));
    lists[1] = PadText(false, 36, sj("ロード"));
    auto rows = w.search(kTargetAllNames, "", lists);
    // lists[0] serves target 3 and lists[1] target 4. Column 7 shows the name that matched, here
    // the sire for runner 1, and the order follows the runners, not the lists.
    EXPECT_EQ(Column(rows, 7), (std::vector<std::string>{sj("ロードカナロア"), sj("クロイウマ")}));
    // Typed text is no keyword of the all-names search.
    EXPECT_TRUE(w.search(kTargetAllNames, sj("クロイ"), lists).empty());
    // A single name target falls back on its saved line when nothing is typed.
    EXPECT_EQ(w.search(3, "", lists).size(), 1u);
}

TEST(WeekSearch, MarksAndTheMemoCheck)
{
    Week w;
    auto rows = w.search(14, "");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][7], sj("ブリンカー"));
    EXPECT_TRUE(w.search(15, "").empty());

    // The fields have fixed widths: 8 for the date, 10 for the horse id, 1, 18 for the name and 1,
    // with the text from byte 38 on. A name without padding would shift what follows it.
    const std::string memo = std::string("20241001") + "2021100001" + "1" + PadText(false, 18, sj("アカイホース")) + "1" + "x";
    FixtureTree::WriteLines(kv::records::MemoFilePath(w.tree.folders(), "MM", "2021100001"), {"2021100001*", memo});
    rows = w.search(kTargetChecked, "");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][7], sj("チェック馬"));
}

TEST(WeekSearch, TheResultRow)
{
    Week w;
    auto rows = w.search(3, sj("アカイ"));
    ASSERT_EQ(rows.size(), 1u);   // not from the race before the draw
    const WeekSearchRow &r = rows[0];
    EXPECT_EQ(r[0], sj("京都11Ｒ  ") + "2021100001");
    // The name is padded to 18 bytes so that the race key begins at a fixed place.
    EXPECT_EQ(r[1], PadText(false, 18, sj("秋華賞")) + kRace);
    EXPECT_EQ(r[2], sj("ＧⅠ"));
    EXPECT_EQ(r[3], sj("芝") + "2000" + sj("右"));
    EXPECT_EQ(r[4], sj("１"));
    EXPECT_EQ(r[5], " 1");
    EXPECT_EQ(r[6], PadText(false, 28, sj("アカイホース")));
    EXPECT_EQ(r[8], " 3");
    EXPECT_EQ(r[9], " ");
    EXPECT_EQ(r[10], " 1- 2- 3- 15");
    EXPECT_EQ(SearchHeaderRow(12)[7], sj("検索対象（12頭）"));
}

TEST(WeekSearch, InsertAddsAFavouriteOnce)
{
    Week w;
    kv::testsupport::RecordingNotifier notifier;
    std::filesystem::create_directories(w.tree.folders().userFolder);
    EXPECT_TRUE(AddSearchFavourite(w.readers, notifier, "2021100001", true));
    EXPECT_FALSE(AddSearchFavourite(w.readers, notifier, "2021100001", true));
    EXPECT_FALSE(AddSearchFavourite(w.readers, notifier, "2021109999", true));
    ASSERT_EQ(notifier.messages.size(), 3u);
    EXPECT_EQ(notifier.messages[0].text, sj("アカイホースを登録しました。"));
    EXPECT_EQ(notifier.messages[1].text, sj("アカイホースは、既に登録されています。"));
    EXPECT_EQ(notifier.messages[2].text, sj("競走馬データが見つかりません。"));
    auto list = kv::records::LoadLineFile(kv::personal::FavouritesPath(w.tree.folders().userFolder));
    ASSERT_TRUE(list.has_value());
    EXPECT_EQ(list->front(), "2021100001*");
    // Counted after all three calls, so a line left by a refused one would show here.
    EXPECT_EQ(list->size(), 2u);
}

TEST(KeywordLists, EditingSlots)
{
    // These lists are numbered three below the search targets: list 4 has the width 8 of target 7,
    // and list 8 the width 24 of target 11.
    EXPECT_EQ(KeywordListWidth(4), 8);
    EXPECT_EQ(KeywordListWidth(8), 24);
    EXPECT_EQ(KeywordListWidth(9), 0);
    std::string line;
    EXPECT_TRUE(KeywordEntries(line, 8).empty());
    // The "新規" entry of an empty line: typing makes the first slot.
    EXPECT_TRUE(WriteKeywordSlot(line, 8, 0, sj("武"), NewKeywordEntry()));
    EXPECT_EQ(line, PadText(false, 8, sj("武")));
    EXPECT_TRUE(WriteKeywordSlot(line, 8, 0, sj("武豊"), sj("武")));
    // Each character takes two bytes, so the six typed ones make 12 bytes and the cut leaves four.
    EXPECT_TRUE(WriteKeywordSlot(line, 8, 1, sj("ルメール騎手"), NewKeywordEntry()));   // cut to 8
    EXPECT_EQ(KeywordEntries(line, 8), (std::vector<std::string>{sj("武豊"), sj("ルメール")}));
    // Unchanged, blank and "新規" texts write nothing.
    for (const std::string &typed : {sj("武豊  "), std::string("   "), std::string(), NewKeywordEntry()})
        EXPECT_FALSE(WriteKeywordSlot(line, 8, 0, typed, sj("武豊")));
    DeleteKeywordSlot(line, 8, 2);   // the "新規" entry beyond the line
    EXPECT_EQ(line.size(), 16u);
    // Removing the first 8 bytes moves the second keyword into slot 0, so slot numbers taken
    // before a delete no longer fit.
    DeleteKeywordSlot(line, 8, 0);
    EXPECT_EQ(KeywordEntries(line, 8), (std::vector<std::string>{sj("ルメール")}));
}

} // namespace
