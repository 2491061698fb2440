/*
 * Checks the favourites file from the single line up to the whole list. Lines of fixed width are
 * built from horse, run and foal records; adding and removing keep the index in the file's first
 * line, a row of ids each followed by a star, in step with the lines below it; a refresh rebuilds
 * the lines and the index together. Tests that need records add them to the fixture tree and write
 * it out before the readers are asked, and tests that store a list create the user folder first.
 */
#include "personal/favourites.h"

#include <gtest/gtest.h>

#include "platform/text/cp932.h"
#include "records/field.h"
#include "records/jv_sk.h"
#include "records/jv_um.h"
#include "records/linefile.h"
#include "records/recordcache.h"
#include "records/recordreaders.h"
#include "support/fixturetree.h"
#include "support/racelines.h"
#include "support/recordingnotifier.h"
#include "support/recordlines.h"

namespace kv::personal {
namespace {

using records::FieldView;
using testsupport::FixtureTree;
using testsupport::RecordingNotifier;
using text::sj;

constexpr const char *kId = "2019104567";
// This day lies after the past run of 20 April and before the entries of 4 and 5 May, so one is
// history and the others are still to come.
constexpr const char *kToday = "20240502";
const std::string kFullSpace = sj("　");

std::string Repeat(const std::string &s, int n)
{
    std::string r;
    for (int i = 0; i < n; ++i)
        r += s;
    return r;
}

records::RecordBuilder Horse(const char *id = kId)
{
    auto b = testsupport::HorseBuilder(id);
    // The name fills 36 bytes, 4 for the two kana and 2 for each of 16 blanks. The line has room
    // for 18, so the cut falls after the seventh blank and splits no two-byte character.
    b.set("horseName", sj("アイ") + Repeat(kFullSpace, 16)).set("createdDate", 20240101).set("sexCode", 1);
    b.set("trainerCode", "01234").set("trainerShortName", "TRAINER1").set("affiliationCode", 2);
    b.set("ancestorName", sj("チチ"), 0).set("ancestorName", sj("ハハ"), 1);
    // The line shows the first count and the sum of the counts: 002, then 2 + 1 + 4 = 7 as 007.
    b.set("finishCounts", 2, 0).set("finishCounts", 1, 1).set("finishCounts", 4, 5);
    // Prizes lose their last digit and take seven places in the line, the one at index 4 first:
    // 123456 becomes 0012345 and 98765 becomes 0009876.
    b.set("prize", 123456, 4).set("prize", 98765, 0);
    return b;
}

records::RecordBuilder PastRun(const char *raceKey, const char *division)
{
    auto b = testsupport::RunBuilder(kId, raceKey, 3);
    b.set("dataDivision", division).set("createdDate", 20240420).set("horseNumber", 7).set("bracket", 4);
    b.set("shortName3", sj("皐月賞")).set("distance", 2000).set("trackCode", 10).set("popularity", 5);
    // The arrival order and the final place differ on purpose: the line stores both side by side,
    // and equal values would hide a swap.
    b.set("jockeyShortName", "JOCKEY").set("weightCarried", "570").set("arrivalOrder", 2).set("finalPlace", 3);
    return b;
}

// The readers are initialised from the tree and the cache. Members are built in the order of their
// declaration, so both must stay above the readers.
struct World {
    FixtureTree tree;
    records::RecordCache cache;
    records::RecordReaders readers{tree.folders(), cache};

    // The record is made straight from the builder's line, so a horse can be used without being
    // stored in the tree.
    records::JV_UM horse(const records::RecordBuilder &b) const { return records::JV_UM(b.localLine(), true); }
    std::filesystem::path list() const { return FavouritesPath(tree.folders().userFolder); }
};

TEST(FavouriteLine, ColumnsOfTheHorse)
{
    World w;
    w.tree.write();
    records::JV_UM h = w.horse(Horse());
    std::string line = MakeFavouriteLine(&h, nullptr, nullptr, w.readers);
    // Nothing follows the status here: 142 characters of columns and the one digit make 143.
    ASSERT_EQ(line.size(), 143u);
    EXPECT_EQ(FieldView(line, 1, 10), kId);
    // A short name keeps the record's full-width blanks.
    EXPECT_EQ(FieldView(line, 11, 18), sj("アイ") + Repeat(kFullSpace, 7));
    // Eight digits of date and one for the sex. Without a run the date is the horse record's own.
    EXPECT_EQ(FieldView(line, 29, 9), "202401011");
    EXPECT_EQ(FieldView(line, 38, 13), "01234TRAINER1");
    EXPECT_EQ(FieldView(line, 51, 4), sj("チチ"));
    EXPECT_EQ(FieldView(line, 87, 4), sj("ハハ"));
    // The star and the affiliation 2 are followed by 002 wins, 007 runs, the two prizes in seven
    // digits each and, as character 143, the status 0.
    EXPECT_EQ(FieldView(line, 121, 23), "*2002007001234500098760");
}

TEST(FavouriteLine, StatusByWhatIsKnownLast)
{
    World w;
    w.tree.add(PastRun("2024042005020311", "7").localLine());
    // Three horses share one race, so each line below also depends on the run being picked by its
    // horse and not just by its race.
    w.tree.add(testsupport::RunBuilder("2019100001", "2024042005020311", 1).set("dataDivision", "1").localLine());
    w.tree.add(testsupport::RunBuilder("2019100002", "2024042005020311", 1).set("dataDivision", "x").localLine());
    w.tree.write();

    records::JV_UM h = w.horse(Horse());
    std::string result = MakeFavouriteLine(&h, nullptr, nullptr, w.readers);
    // The date now comes from the run, no longer the 1 January of the horse record.
    EXPECT_EQ(FieldView(result, 29, 8), "20240420");
    // Behind status 2 come the race key, horse number 07, race name, distance, track code, bracket
    // 4, popularity 05, arrival order 02, final place 03 and a closing 0.
    EXPECT_EQ(result.substr(142), std::string("2") + "2024042005020311" + "07" + sj("皐月賞") + "2000" + "10" + "4" +
                                      "05" + "02" + "03" + "0");

    // Only division "1" makes the run an entry still to be run. Any other value tried here, even
    // the unknown "x", is taken as a result.
    struct Case {
        const char *id;
        const char *division;
        char status;
    } cases[] = {{"2019100001", "1", '1'}, {"2019100002", "x", '2'}};
    for (const Case &c : cases) {
        auto b = Horse(c.id);
        records::JV_UM other = w.horse(b);
        std::string l = MakeFavouriteLine(&other, nullptr, nullptr, w.readers);
        ASSERT_GE(l.size(), 143u);
        EXPECT_EQ(l[142], c.status) << c.division;
    }

    // No runs: "4" with no runs counted, "0" when the record counts some; deregistered "3".
    records::JV_UM unraced = w.horse(Horse("2019100003").set("finishCounts", 0, 0).set("finishCounts", 0, 1).set("finishCounts", 0, 5));
    EXPECT_EQ(MakeFavouriteLine(&unraced, nullptr, nullptr, w.readers).substr(142), "4");
    records::JV_UM counted = w.horse(Horse("2019100003"));
    EXPECT_EQ(MakeFavouriteLine(&counted, nullptr, nullptr, w.readers).substr(142), "0");
    // This horse has a run in the tree, yet being deregistered wins over it and no race details
    // follow the 3.
    records::JV_UM gone = w.horse(Horse().set("deregistered", "1"));
    EXPECT_EQ(MakeFavouriteLine(&gone, nullptr, nullptr, w.readers).substr(142), "3");
    // Without a horse record there is no line at all, not one filled with blanks.
    EXPECT_EQ(MakeFavouriteLine(nullptr, nullptr, nullptr, w.readers), "");
}

TEST(FavouriteLine, EntryOfThisWeekOnlyWhenLaterThanTheLatestRun)
{
    World w;
    w.tree.add(PastRun("2024042005020311", "7").localLine());
    w.tree.write();
    records::JV_UM h = w.horse(Horse());
    const std::string entryRace = "2024050405020311";
    auto se = testsupport::RunnerBuilder(entryRace, kId, 9, "1").set("bracket", 5).set("jockeyShortName", "RIDER").set("weightCarried", "560").set("createdDate", 20240502);
    // The entry is put together from two records: name, distance and track come from the race,
    // while number, bracket, jockey and weight come from the runner.
    StringList ra = {testsupport::RaceBuilder(entryRace, "1").set("shortName3", sj("天皇賞")).set("distance", 3200).set("trackCode", 11).localLine()};
    StringList ses = {se.localLine()};
    std::string line = MakeFavouriteLine(&h, &ra, &ses, w.readers);
    // The date is again that of the record shown, here the runner's 2 May and not the run's 20
    // April.
    EXPECT_EQ(FieldView(line, 29, 8), "20240502");
    // RIDER is padded to eight characters so that the weight behind it keeps its place.
    EXPECT_EQ(line.substr(142), std::string("1") + entryRace + "09" + sj("天皇賞") + "3200" + "11" + "5" + "RIDER   " + "560");

    // An entry not later than the latest run: the run shows.
    StringList old = {testsupport::RunnerBuilder("2024042005020311", kId, 9, "1").localLine()};
    StringList oldRa = {testsupport::RaceBuilder("2024042005020311", "1").localLine()};
    EXPECT_EQ(MakeFavouriteLine(&h, &oldRa, &old, w.readers)[142], '2');
}

TEST(FavouriteLine, FoalWithNamesOrWithBreedingNumbers)
{
    World w;
    w.tree.addHN('1', testsupport::LocalLine("HN", {{"breedingNumber", "1100000001"}, {"horseName", sj("サイアー")}}));
    w.tree.addHN('2', testsupport::LocalLine("HN", {{"breedingNumber", "1200000002"}, {"horseName", sj("ダム　スター")}}));
    w.tree.write();
    // Only the dam's number varies; the sire's number always has a name record.
    auto foal = [](const char *dam) {
        return records::JV_SK(testsupport::LocalLine("SK", {{"foalId", "2023109999"}, {"createdDate", 20240301},
                                                             {"sexCode", 2}, {"ancestorNumber", "1100000001", 0},
                                                             {"ancestorNumber", dam, 1}}),
                              true);
    };
    records::JV_SK named = foal("1200000002");
    std::string line = MakeProgenyFavouriteLine(&named, w.readers);
    ASSERT_EQ(line.size(), 143u);
    // A foal has no name of its own, so the column shows the dam's name and the birth year from
    // the id. The full-width blank turns into two plain ones, which keeps the width: 4 + 2 + 6 + 4
    // + 2 = 18.
    EXPECT_EQ(FieldView(line, 11, 18), sj("ダム") + "  " + sj("スター") + "2023" + "  ");
    // Thirteen blanks stand in place of the trainer's code and name, so the columns after them do
    // not move.
    EXPECT_EQ(FieldView(line, 29, 22), "202403012             ");
    EXPECT_EQ(FieldView(line, 51, 8), sj("サイアー"));
    // In the dam's own column the name keeps its full-width blank.
    EXPECT_EQ(FieldView(line, 87, 12), sj("ダム　スター"));
    EXPECT_EQ(line.substr(120), std::string(22, ' ') + "5");

    // No name record has this number. One unknown parent is enough for both columns to fall back
    // on numbers, although the sire's name could be found, and the foal is then called by the
    // dam's number without a year.
    records::JV_SK unknown = foal("1200000099");
    line = MakeProgenyFavouriteLine(&unknown, w.readers);
    ASSERT_EQ(line.size(), 143u);
    EXPECT_EQ(FieldView(line, 11, 18), "1200000099        ");
    EXPECT_EQ(FieldView(line, 51, 36), "1100000001" + std::string(26, ' '));
    EXPECT_EQ(FieldView(line, 87, 34), "1200000099" + std::string(24, ' '));
    EXPECT_EQ(line[142], '5');
}

TEST(FavouritesFile, AddRefusesDuplicatesAndTheThousandFirst)
{
    World w;
    w.tree.write();
    std::filesystem::create_directories(w.tree.folders().userFolder);
    RecordingNotifier n;
    records::JV_UM h = w.horse(Horse());
    // Without the last argument a successful add is silent; the single message counted further
    // down comes from the refusal.
    EXPECT_EQ(AddFavouriteHorse(w.readers, h, n), FavouriteAdd::Added);
    StringList once = *records::LoadLineFile(w.list());
    ASSERT_EQ(once.size(), 2u);
    EXPECT_EQ(once[0], std::string(kId) + "*");
    EXPECT_EQ(AddFavouriteHorse(w.readers, h, n), FavouriteAdd::AlreadyListed);
    ASSERT_EQ(n.messages.size(), 1u);
    EXPECT_EQ(n.messages[0].title, sj("ケルバ"));
    EXPECT_EQ(n.messages[0].text, sj("アイは、既に登録されています。"));
    // A refused add leaves the file exactly as it was.
    EXPECT_EQ(*records::LoadLineFile(w.list()), once);

    // 999 horses: the 1000th goes in, the 1001st is refused.
    StringList lines(1, "");
    for (int i = 0; i < 999; ++i) {
        char id[16];
        std::snprintf(id, sizeof id, "20180%05d", i);
        // The index and the lines have to grow together: entry n names line n. This list replaces
        // the one saved above, so the horse added there is new again.
        lines[0] += std::string(id) + "*";
        lines.push_back(std::string(id) + " line");
    }
    ASSERT_TRUE(records::SaveLineFile(w.list(), lines).ok);
    EXPECT_EQ(AddFavouriteHorse(w.readers, h, n), FavouriteAdd::Added);
    records::JV_UM next = w.horse(Horse("2019100009"));
    EXPECT_EQ(AddFavouriteHorse(w.readers, next, n), FavouriteAdd::Full);
    EXPECT_EQ(n.messages.back().text, sj("お気に入り馬への登録頭数は、1000頭までです。\n"
                                         "新たに登録する場合は、登録馬を削除する必要があります。"));
    // A thousand horses and the index line; the refused horse left nothing behind.
    EXPECT_EQ(records::LoadLineFile(w.list())->size(), 1001u);
}

TEST(FavouritesFile, FoalSharesTheIndexAndIsNamedAsShown)
{
    World w;
    w.tree.write();
    std::filesystem::create_directories(w.tree.folders().userFolder);
    RecordingNotifier n;
    records::JV_UM h = w.horse(Horse());
    // The last argument asks for a message after a successful add as well.
    EXPECT_EQ(AddFavouriteHorse(w.readers, h, n, true), FavouriteAdd::Added);
    records::JV_SK foal(testsupport::LocalLine("SK", {{"foalId", "2023109999"}}), true);
    const std::string shown = sj("ダム") + " 2023";
    EXPECT_EQ(AddFavouriteFoal(w.readers, foal, shown, n, false), FavouriteAdd::Added);
    // The caller passes the name to be shown, because the foal record made here holds no more than
    // an id.
    EXPECT_EQ(AddFavouriteFoal(w.readers, foal, shown, n, true), FavouriteAdd::AlreadyListed);
    // Three calls but two messages: the foal's first add was told to be silent.
    EXPECT_EQ(n.texts(), (std::vector<std::string>{sj("アイを、登録しました。"), sj("ダム 2023は、既に登録されています。")}));
    StringList lines = *records::LoadLineFile(w.list());
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], std::string(kId) + "*2023109999*");
    EXPECT_EQ(FieldView(lines[2], 1, 10), "2023109999");
}

TEST(FavouritesFile, RemoveKeepsTheOthersAndDeletesTheLastOne)
{
    World w;
    w.tree.write();
    std::filesystem::create_directories(w.tree.folders().userFolder);
    ASSERT_TRUE(records::SaveLineFile(w.list(), {"2019000001*2019000002*", "2019000001 a", "2019000002 b"}).ok);
    const auto user = w.tree.folders().userFolder;
    // From here on each call works on what the one before it left, so the order of these checks
    // matters.
    EXPECT_EQ(RemoveFavourite(user, "2019000009"), FavouriteRemove::NotListed);
    EXPECT_EQ(RemoveFavourite(user, "2019000001"), FavouriteRemove::Removed);
    EXPECT_EQ(*records::LoadLineFile(w.list()), (StringList{"2019000002*", "2019000002 b"}));
    // The file goes with its last horse instead of staying with an empty index. That is why the
    // next call finds no file, and not merely no entry.
    EXPECT_EQ(RemoveFavourite(user, "2019000002"), FavouriteRemove::FileDeleted);
    EXPECT_FALSE(std::filesystem::exists(w.list()));
    EXPECT_EQ(RemoveFavourite(user, "2019000002"), FavouriteRemove::NoFile);
    RecordingNotifier n;
    // The return value says that there is nothing to show, and the user has been told so.
    EXPECT_TRUE(ReportNoFavourites(user, n));
    ASSERT_EQ(n.messages.size(), 1u);
    EXPECT_EQ(n.messages[0].text, sj("お気に入り馬が、登録されていません。"));
}

TEST(FavouritesFile, RemoveFindsTheHorsesOwnLineInADamagedFile)
{
    World w;
    std::filesystem::create_directories(w.tree.folders().userFolder);
    const auto user = w.tree.folders().userFolder;
    const std::string a = "2019000001 a", b = "2019000002 b", c = "2019000003 c";
    // The index entry and the horse's line are looked up separately, each by the id. In the first
    // case the first entry and the second line go, and what is left happens to agree again. Either
    // of the two is enough for Removed; only when both are absent does the file stay untouched,
    // junk line included.
    struct Case {
        const char *name;
        StringList file;
        const char *remove;
        FavouriteRemove result;
        StringList left;
    } cases[] = {
        // The entries name each other's lines: the horse's own line goes, not the one its entry names.
        {"entries swapped", {"2019000001*2019000002*2019000003*", b, a, c}, "2019000001", FavouriteRemove::Removed,
         {"2019000002*2019000003*", b, c}},
        // No entry for the horse, whose line is there.
        {"entry missing", {"2019000001*2019000003*", a, b, c}, "2019000002", FavouriteRemove::Removed,
         {"2019000001*2019000003*", a, c}},
        // An entry without its line.
        {"line missing", {"2019000001*2019000002*", a}, "2019000002", FavouriteRemove::Removed, {"2019000001*", a}},
        {"neither", {"2019000001*", a, "junk"}, "2019000002", FavouriteRemove::NotListed, {"2019000001*", a, "junk"}},
    };
    for (const Case &k : cases) {
        // Every case writes its own file over the last one, so no case depends on another.
        ASSERT_TRUE(records::SaveLineFile(w.list(), k.file).ok);
        EXPECT_EQ(RemoveFavourite(user, k.remove), k.result) << k.name;
        EXPECT_EQ(*records::LoadLineFile(w.list()), k.left) << k.name;
    }
    // What the window says when nothing was removed.
    EXPECT_EQ(FavouriteRemoveMessage(FavouriteRemove::NotListed, ""),
              sj("この馬は、お気に入り馬のファイルにありません。\n再表示して下さい。"));
    // The error text is appended as it was given, on a line of its own.
    EXPECT_EQ(FavouriteRemoveMessage(FavouriteRemove::Failed, "cannot write the file: No space left on device"),
              sj("お気に入り馬のファイルを保存できませんでした。\n") + "cannot write the file: No space left on device");
    // A success has no message, so an empty text means that there is nothing to tell.
    EXPECT_EQ(FavouriteRemoveMessage(FavouriteRemove::Removed, ""), "");
}

TEST(FavouritesFile, ThisWeekFromTheScheduleDayFilesAndSEnn)
{
    World w;
    // A schedule key begins with the date, which is how a day is matched with its races.
    auto ys = [](const char *key, const char *division) {
        return testsupport::LocalLine("YS", {{"key", key}, {"dataDivision", division}, {"createdDate", 20240401}});
    };
    w.tree.add(ys("20240427050201", "3"));  // last week: another division
    w.tree.add(ys("20240504050203", "2"));
    w.tree.add(ys("20240505050204", "2"));
    w.tree.add(ys("20240511050205", "1"));  // the first "1" ends the week
    // This day has the division of the current week but comes after the day that ended it, so the
    // search must stop there and not just pick every "2".
    w.tree.add(ys("20240512050206", "2"));
    // The race of 12 May is stored too, with a runner. If the week were read too far, it would
    // appear as a third race.
    for (const char *key : {"2024050405020301", "2024050505020401", "2024051205020601"})
        w.tree.add(testsupport::RaceBuilder(key, "1").localLine());
    w.tree.add(testsupport::RunnerBuilder("2024050405020301", "2019000001", 1, "1").localLine());
    w.tree.add(testsupport::RunnerBuilder("2024051205020601", "2019000003", 1, "1").localLine());
    // Before the draw: one runner already in the day file, one only here.
    w.tree.addTo("SE/SEnn.dat", testsupport::RunnerBuilder("2024050405020301", "2019000001", 0, "1").localLine());
    w.tree.addTo("SE/SEnn.dat", testsupport::RunnerBuilder("2024050505020401", "2019000002", 0, "1").localLine());
    w.tree.write();

    StringList ra, se;
    ReadThisWeekEntries(w.readers, w.cache, kToday, ra, se);
    ASSERT_EQ(ra.size(), 2u);
    EXPECT_EQ(FieldView(ra[0], 3, 16), "2024050405020301");
    EXPECT_EQ(FieldView(ra[1], 3, 16), "2024050505020401");
    // Horse 2019000001 is in both the day file and SEnn.dat but is listed once; 2019000002 comes
    // from SEnn.dat alone.
    ASSERT_EQ(se.size(), 2u);
    // The horse's id follows the race key, which takes 16 characters from the third: 3 + 16 = 19.
    EXPECT_EQ(FieldView(se[0], 19, 10), "2019000001");
    EXPECT_EQ(FieldView(se[1], 19, 10), "2019000002");
}

TEST(FavouritesFile, RefreshKeepsLinesItCannotRebuild)
{
    World w;
    w.tree.add(Horse().localLine());
    w.tree.add(PastRun("2024042005020311", "7").localLine());
    // A horse whose only run record is damaged, and one without a horse record.
    w.tree.add(Horse("2019100005").localLine());
    // Cut at 150 bytes, the run is still there but can no longer be read.
    w.tree.add(PastRun("2024042005020311", "7").setAt(1, "2019100005").localLine().substr(0, 150) );
    w.tree.write();
    std::filesystem::create_directories(w.tree.folders().userFolder);
    // Ten characters of id and 132 blanks put the status digit at offset 142.
    const std::string damagedOld = std::string("2019100005") + std::string(132, ' ') + "4";
    // The index is left empty on purpose: the refresh has to build it from the ids that the lines
    // begin with.
    const StringList before = {"", std::string(kId) + " old", damagedOld, "2019100006 gone", "2023109999" + std::string(132, ' ') + "5", "x"};
    ASSERT_TRUE(records::SaveLineFile(w.list(), before).ok);
    FavouritesRefresh r = RefreshFavouritesFile(w.readers, w.cache, kToday);
    ASSERT_TRUE(r.ok) << r.error;
    // The damaged run and the missing horse; the foal is not counted. The line without an id
    // stays, last and without an index entry.
    EXPECT_EQ(r.notRebuilt, 2);
    StringList after = *records::LoadLineFile(w.list());
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(after[0], std::string(kId) + "*2019100005*2019100006*2023109999*");
    // The short old line has become a full one, showing the stored run as a result.
    EXPECT_EQ(after[1][142], '2');
    // The horse record could be read, but without its run the new line would lose what is known of
    // the race, so the old line stays as it is.
    EXPECT_EQ(after[2], damagedOld);
    EXPECT_EQ(after[3], before[3]);
    EXPECT_EQ(after[4], before[4]);
    EXPECT_EQ(after[5], "x");
}

} // namespace
} // namespace kv::personal
