/*
 * Checks how AddListToFavourites turns listed rows into the favourites file: what is added,
 * skipped or refused, what message appears and what a failed save leaves behind. Each test builds
 * a FavouritesWorld with its own database and user folder, may seed the file through registered,
 * calls add, and then reads the file back together with the recorded messages. The file is an
 * index line of ids followed by one line per horse, so its line count is one more than its number
 * of horses.
 */
#include "lists/horsefavourites.h"

#include <csignal>
#include <fstream>

#include <sys/resource.h>

#include <gtest/gtest.h>

#include "personal/favourites.h"
#include "platform/text/cp932.h"
#include "records/jv_sk.h"
#include "records/jv_um.h"
#include "records/linefile.h"
#include "records/recordcache.h"
#include "records/recordreaders.h"
#include "support/fixturetree.h"
#include "support/racelines.h"
#include "support/recordingnotifier.h"

namespace {

using kv::lists::HorseRow;
using kv::text::sj;
namespace fs = std::filesystem;

// The order of the members matters: readers is initialised from tree and cache, so both must be
// declared before it.
struct FavouritesWorld {
    kv::testsupport::FixtureTree tree;
    kv::records::RecordCache cache;
    kv::records::RecordReaders readers{tree.folders(), cache};
    kv::testsupport::RecordingNotifier notifier;

    FavouritesWorld()
    {
        for (const char *id : {"2020100001", "2020100002", "2021100003", "2021100004"})
            tree.add(kv::testsupport::HorseBuilder(id).set("horseName", sj("ウマ")).set("sexCode", 1).localLine());
        kv::records::RecordBuilder foal("SK");
        foal.set("foalId", "2023100009").set("dataDivision", "1").set("createdDate", 20240101LL)
            .set("birthDate", "20230401").set("sexCode", 2).set("ancestorNumber", "1110000001", 0)
            .set("ancestorNumber", "2220000002", 1);
        tree.add(foal.localLine());
        tree.write();
        // The user folder has to exist before a test adds or seeds anything, because the
        // favourites file is written into it.
        fs::create_directories(tree.folders().userFolder);
    }

    // Fills only the two cells that these tests rely on: 15 holds the id, and 17 holds 駒 for a
    // foal or a blank for a racehorse.
    static HorseRow Row(const char *id, bool foal = false)
    {
        HorseRow row;
        row[15] = id;
        row[17] = foal ? sj("駒") : " ";
        return row;
    }

    kv::lists::FavouritesAddCounts add(const std::vector<HorseRow> &rows, bool showDone = true)
    {
        return kv::lists::AddListToFavourites(rows, readers, notifier, showDone, [](const std::string &) { return true; });
    }

    // A file that cannot be loaded comes back as an empty list, so a test sees a missing file as
    // zero lines.
    [[nodiscard]] std::vector<std::string> file() const
    {
        return kv::records::LoadLineFile(kv::personal::FavouritesPath(tree.folders().userFolder)).value_or(std::vector<std::string>{});
    }

    // A list of `count` registered horses (ids 1900000000 on, never in the database).
    void registered(int count)
    {
        // Element 0 is the index line; it grows by an id and "*" for each horse while that horse's
        // own line is appended. A horse line is 10 characters of id, 132 blanks and one digit at
        // offset 142, the place where a foal's line is later expected to hold "5".
        std::vector<std::string> lines(1);
        for (int i = 0; i < count; ++i) {
            const std::string id = std::to_string(1900000000 + i);
            lines[0] += id + "*";
            lines.push_back(id + std::string(132, ' ') + "4");
        }
        kv::testsupport::FixtureTree::WriteLines(kv::personal::FavouritesPath(tree.folders().userFolder), lines);
    }
};

TEST(HorseListFavourites, NewFileWithEveryHorseOnce)
{
    FavouritesWorld w;
    // A horse listed twice is added once; an id without a record is left out.
    const auto counts = w.add({FavouritesWorld::Row("2021100003"), FavouritesWorld::Row("2020100001"),
                               FavouritesWorld::Row("2021100003"), FavouritesWorld::Row("2023100009", true),
                               FavouritesWorld::Row("2022199999")});
    // Five rows shrink to three horses: one is a repeat, and 2022199999 has no record. Neither of
    // those counts as failed.
    EXPECT_EQ(counts.added, 3);
    EXPECT_EQ(counts.failed, 0);
    EXPECT_EQ(counts.registered, 0);
    const auto lines = w.file();
    ASSERT_EQ(lines.size(), 4u);
    // The index is in ascending id order, although 2021100003 was listed first.
    EXPECT_EQ(lines[0], "2020100001*2021100003*2023100009*");
    EXPECT_EQ(lines[1].substr(0, 10), "2020100001");
    EXPECT_EQ(lines[3].substr(0, 10), "2023100009");
    EXPECT_EQ(lines[3].substr(142, 1), "5"); // a foal's line
    ASSERT_EQ(w.notifier.messages.size(), 1u);
    EXPECT_EQ(w.notifier.messages[0].text, sj("登録が完了しました。\n\n登録追加：3頭\n"));

    // Again: all registered already, nothing saved.
    const auto again = w.add({FavouritesWorld::Row("2021100003"), FavouritesWorld::Row("2023100009", true)});
    EXPECT_EQ(again.added, 0);
    EXPECT_EQ(again.registered, 2);
    EXPECT_EQ(w.notifier.messages.back().text, sj("登録が完了しました。\n\n登録追加：0頭\n登録済み：2頭"));
}

TEST(HorseListFavourites, TheThousandthHorseFillsTheList)
{
    FavouritesWorld w;
    w.registered(999);
    const auto counts = w.add({FavouritesWorld::Row("2020100001"), FavouritesWorld::Row("2020100002"),
                               FavouritesWorld::Row("2021100003")});
    // 999 horses are there already, so the first new one makes 1000 and the other two are refused.
    // The file then has 1000 horse lines and the index, 1001 in all.
    EXPECT_EQ(counts.added, 1);
    EXPECT_EQ(counts.failed, 2);
    EXPECT_TRUE(counts.full);
    EXPECT_EQ(w.file().size(), 1001u);
    ASSERT_EQ(w.notifier.messages.size(), 1u);
    EXPECT_EQ(w.notifier.messages[0].text,
              sj("登録が完了しました。\n\n登録追加：1頭\n登録失敗：2頭(登録数最大)\n"));
}

TEST(HorseListFavourites, SilentWithoutTheDoneMessage)
{
    FavouritesWorld w;
    const auto counts = w.add({FavouritesWorld::Row("2020100001")}, false);
    EXPECT_EQ(counts.added, 1);
    EXPECT_TRUE(w.notifier.messages.empty());
    EXPECT_EQ(w.file().size(), 2u);
}

TEST(HorseListFavourites, AFailedSaveLeavesTheOldFileWhole)
{
    FavouritesWorld w;
    w.registered(1);
    const auto before = w.file();
    // Files may not grow past a few bytes now: the new list cannot be written.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // Only the soft limit is lowered, so the process can raise it again afterwards. With SIGXFSZ
    // ignored, a write past 64 bytes returns an error instead of ending the test program; one
    // horse line alone is longer than that.
    rlimit small = old;
    small.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const auto counts = w.add({FavouritesWorld::Row("2020100001")});
    // The limit holds for the whole process, so it is put back before the checks; later tests
    // could not write their fixtures otherwise.
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &old), 0);
    EXPECT_FALSE(counts.saved);
    EXPECT_EQ(w.file(), before);
    ASSERT_EQ(w.notifier.messages.size(), 1u);
    // A find from position 0 that returns 0 means "starts with"; the text after the first line is
    // left open.
    EXPECT_EQ(w.notifier.messages[0].text.rfind(sj("お気に入り馬のファイルを保存できませんでした。\n"), 0), 0u);
    // No temporary file is left beside it.
    int files = 0;
    for ([[maybe_unused]] const auto &entry : fs::directory_iterator(w.tree.folders().userFolder))
        ++files;
    EXPECT_EQ(files, 1);
}

} // namespace
