#include "horses/horsefinder.h"

#include <gtest/gtest.h>

#include "platform/text/cp932.h"
#include "records/recordcache.h"
#include "records/recordreaders.h"
#include "records/textutil.h"
#include "support/fixturetree.h"
#include "support/recordlines.h"

namespace kv::horses {
namespace {

using testsupport::FixtureTree;
using testsupport::LocalLine;
using text::sj;

constexpr const char *kOwner = "000123";
constexpr const char *kBreeder = "00000777";
constexpr const char *kSire = "1111111111";
constexpr const char *kDam = "2222222222";

// A line of UM/UM<yyyy>.idx: id, name (18), sire, dam, breeder at 84, owner at 92, the
// deregistered flag at 98, the sex at 99.
std::string IndexLine(const std::string &id, const char *name, const char *sire, const char *dam, const char *breeder,
                      const char *owner, bool deregistered, int sex)
{
    std::string line = id + records::PadText(false, 18, sj(name)) + records::PadText(false, 10, sire) +
                       records::PadText(false, 10, dam);
    line.resize(83, ' ');
    return line + records::PadText(false, 8, breeder) + records::PadText(false, 6, owner) + (deregistered ? "1" : "0") +
           std::to_string(sex);
}

std::string Foal(const char *id, int sex, const char *breeder, const char *sire, const char *dam)
{
    return LocalLine("SK", {{"foalId", id}, {"sexCode", sex}, {"breederCode", breeder},
                            {"ancestorNumber", sire, 0}, {"ancestorNumber", dam, 1}});
}

std::string Breeding(const char *number, int sex, const char *name)
{
    return LocalLine("HN", {{"breedingNumber", number}, {"horseName", sj(name)}, {"sexCode", sex}});
}

struct World {
    FixtureTree tree;
    records::RecordCache cache;
    records::RecordReaders readers{tree.folders(), cache};

    World()
    {
        tree.addTo("UM/UM2020.idx", IndexLine("2020100001", "アルファ", kSire, kDam, kBreeder, kOwner, false, 1));
        tree.addTo("UM/UM2020.idx", IndexLine("2020100002", "ベータ", kSire, "3333333333", kBreeder, kOwner, true, 2));
        tree.addTo("UM/UM2021.idx", IndexLine("2021100003", "ガンマ", kSire, kDam, "00000888", "000999", false, 3));
        // Every horse born up to 1976 is in one file: this one is 105 in 2024.
        tree.addTo("UM/UM0000.idx", IndexLine("1919100004", "オールド", "", "", "", kOwner, false, 1));
        tree.addTo("UM/UM2019.idx", IndexLine("ABCD100005", "ナゾ", "", "", "", kOwner, false, 2));
        // A foal of the breeder that became a racehorse (deregistered), and two that did not.
        tree.addTo("UM/UM2022.idx", IndexLine("2022100006", "デルタ", kSire, kDam, kBreeder, "000555", true, 1));
        tree.add(Foal("2022100006", 1, kBreeder, kSire, kDam));
        tree.add(Foal("2023100007", 2, kBreeder, kSire, kDam));
        tree.add(Foal("2023100009", 1, kBreeder, "1999999999", kDam));   // its sire has no line
        tree.addHN('1', Breeding(kSire, 1, "チチ"));
        tree.addHN('2', Breeding(kDam, 2, "ハハ"));
        tree.write();
    }

    FinderResult run(FinderSubject subject, const char *key, FinderFilter filter, int birthYear = 0,
                     const FinderProgress &progress = {})
    {
        FinderRequest r;
        r.subject = subject;
        r.key = key;
        r.subjectName = sj("ハハ");
        r.birthYear = birthYear;
        r.filter = filter;
        r.currentYear = 2024;
        return RunFinder(r, readers, cache, progress);
    }
};

std::vector<std::string> Row(const FinderRow &row)
{
    return {records::TrimRight(row[0]), row[1], row[2], row[3]};
}

TEST(HorseFinder, OwnerHorsesByTheFilter)
{
    World w;
    int years = 0;
    std::vector<std::string> captions;
    FinderProgress progress;
    progress.start = [&](int n) { years = n; };
    progress.step = [&](const std::string &caption) { captions.push_back(caption); };
    FinderResult r = w.run(FinderSubject::Owner, kOwner, {2, 99, false, true, true}, 0, progress);
    // 2022 down to 1976, whose file holds every older horse.
    EXPECT_EQ(years, 47);
    ASSERT_EQ(captions.size(), 47u);
    EXPECT_EQ(captions.front(), sj("  1/ 47 競走馬検索中"));
    EXPECT_EQ(captions.back(), sj(" 47/ 47 競走馬検索中"));
    // Name order; the deregistered horse is left out, the owner has no foals.
    ASSERT_EQ(r.rows.size(), 3u);
    EXPECT_EQ(r.nameHeader, sj("馬名 (3頭)"));
    EXPECT_EQ(Row(r.rows[0]), (std::vector<std::string>{sj("アルファ"), sj(" 4牡"), "2020100001", sj("　")}));
    EXPECT_EQ(Row(r.rows[1]), (std::vector<std::string>{sj("オールド"), sj("99牡"), "1919100004", sj("　")}));
    EXPECT_EQ(Row(r.rows[2]), (std::vector<std::string>{sj("ナゾ"), sj(" ?牝"), "ABCD100005", sj("　")}));

    r = w.run(FinderSubject::Owner, kOwner, {4, 4, true, false, false});
    ASSERT_EQ(r.rows.size(), 1u);   // deregistered horses only
    EXPECT_EQ(Row(r.rows[0]), (std::vector<std::string>{sj("ベータ"), sj(" 4牝"), "2020100002", sj("消")}));
}

TEST(HorseFinder, BreederFoalsNamedAfterTheirParents)
{
    World w;
    // デルタ is hidden (deregistered) and still keeps its progeny record out.
    FinderResult r = w.run(FinderSubject::Breeder, kBreeder, {0, 99, false, true, true});
    ASSERT_EQ(r.rows.size(), 3u);
    EXPECT_EQ(Row(r.rows[0]), (std::vector<std::string>{sj("アルファ"), sj(" 4牡"), "2020100001", sj("　")}));
    // The sire without a line is left out of the name.
    EXPECT_EQ(Row(r.rows[1]), (std::vector<std::string>{sj("ハハ2023"), sj(" 1牡"), "2023100009", sj("駒")}));
    EXPECT_EQ(Row(r.rows[2]), (std::vector<std::string>{sj("ハハ2023（チチ）"), sj(" 1牝"), "2023100007", sj("駒")}));
    EXPECT_EQ(FinderRowLink(r.rows[2]).kind, "SK");
    EXPECT_EQ(FinderRowLink(r.rows[2]).key, "2023100007");
    EXPECT_EQ(FinderRowLink(r.rows[0]).kind, "UM");

    // 産駒 unchecked before the foal phase: no foal rows.
    FinderProgress progress;
    progress.progenyWanted = [] { return false; };
    r = w.run(FinderSubject::Breeder, kBreeder, {0, 99, false, true, true}, 0, progress);
    EXPECT_EQ(r.rows.size(), 1u);
}

TEST(HorseFinder, OffspringOfADamAndOfASire)
{
    World w;
    FinderResult r = w.run(FinderSubject::Dam, kDam, {0, 99, true, true, true}, 2000);
    std::vector<std::string> names;
    for (const FinderRow &row : r.rows)
        names.push_back(records::TrimRight(row[0]));
    // A foal whose sire has no line keeps the sire's number.
    EXPECT_EQ(names, (std::vector<std::string>{"*1999999999", sj("2023(チチ)"), sj("アルファ"), sj("ガンマ"), sj("デルタ")}));

    r = w.run(FinderSubject::Sire, kSire, {0, 99, false, true, true}, 2000);
    ASSERT_EQ(r.rows.size(), 3u);   // the deregistered ones left out
    EXPECT_EQ(records::TrimRight(r.rows[2][0]), sj("ハハ2023"));
    EXPECT_EQ(r.rows[1][1], sj(" 3ｾﾝ"));
}

TEST(HorseFinder, YoungBreedingHorseHasNoYears)
{
    World w;
    int years = -1, steps = 0;
    FinderProgress progress;
    progress.start = [&](int n) { years = n; };
    progress.step = [&](const std::string &) { ++steps; };
    const FinderResult r = w.run(FinderSubject::Dam, kDam, {0, 99, true, true, true}, 2022, progress);
    EXPECT_EQ(years, 0);
    EXPECT_EQ(steps, 0);
    EXPECT_TRUE(r.rows.empty());
    EXPECT_EQ(r.nameHeader, sj("馬名 (0頭)"));
}

} // namespace
} // namespace kv::horses
