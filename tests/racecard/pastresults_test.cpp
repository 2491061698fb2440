/*
 * Checks the grid that BuildPastResults makes of a race's earlier runnings. The fixture keeps
 * index, race, payout, runner and history lines in a fixture tree: running adds those of one
 * earlier race, and build writes the tree, activates the card and runs the search, keeping its
 * progress reports. Races must therefore be added before build is called. Grid cells are addressed
 * by column, then row, and some carry a race key or horse number after their visible text.
 */
#include <gtest/gtest.h>

#include "cardworld.h"
#include "platform/text/cp932.h"
#include "racecard/pastresults.h"
#include "records/recordcache.h"
#include "records/recordreaders.h"
#include "records/textutil.h"
#include "support/fixturetree.h"
#include "support/recordingnotifier.h"

using namespace kv::racecard;
using namespace kv::racecard::test;
using kv::records::PadText;
using kv::text::Cp932ToUtf8;
using kv::text::sj;

namespace {

// The card race (2015, special-race number 1234, short name テスト) and earlier runnings in the
// database, each with its index line, race, payouts and runners.
class PastResultsWorld : public ::testing::Test {
protected:
    void SetUp() override
    {
        w.race(3).set("specialRaceNumber", 1234).set("shortName3", sj("テスト"));
        for (int i = 0; i < 3; ++i)
            w.runner(i).set("horseName", sj("カード") + std::to_string(i)).set("jockeyShortName", sj("騎手") + std::to_string(i));
    }

    // A running of `runners` horses (places 1..n, popularity n..1) with its index line.
    void running(const std::string &key, int special, const std::string &shortName, int runners,
                 bool quinella = true, bool trio = true)
    {
        // An index line is the 16-digit key, the special number in four digits and the short name.
        // It goes to the file of the key's year, so 2014061405030411 lands in RA2014.idx.
        tree.addTo("RA/RA" + key.substr(0, 4) + ".idx",
                   key + kv::records::IntToZeroPadded(true, 4, special) + shortName);
        auto ra = kv::testsupport::RaceBuilder(key, "7");
        ra.set("registeredCount", runners).set("trackCode", 11).set("distance", 1600).set("specialRaceNumber", special);
        ra.set("shortName3", shortName).set("weatherCode", 3).set("turfGoing", 2);
        tree.add(ra.localLine());
        auto hr = kv::testsupport::RaceKeyedBuilder("HR", key, "7");
        // The last argument is the payout slot. Slot 0 comes out in column 9, row 1, slot 8 in the
        // row under it, slot 14 in column 10 and slot 21 in column 11.
        hr.set("payout.combination[0]", 1, 0).set("payout.amount", 250, 0);
        hr.set("payout.combination[0]", 1, 8).set("payout.combination[1]", 2, 8).set("payout.amount", 600, 8);
        // Without a combination in slot 11, cell (9, 3) reads 発売なし; slot 27 does the same for cell
        // (11, 2).
        if (quinella)
            hr.set("payout.combination[0]", 1, 11).set("payout.combination[1]", 2, 11).set("payout.amount", 870, 11);
        hr.set("payout.combination[0]", 1, 14).set("payout.combination[1]", 2, 14).set("payout.amount", 300, 14);
        hr.set("payout.combination[0]", 1, 21).set("payout.combination[1]", 2, 21).set("payout.amount", 1500, 21);
        if (trio) {
            hr.set("payout.combination[0]", 1, 27).set("payout.combination[1]", 2, 27);
            hr.set("payout.combination[2]", 3, 27).set("payout.amount", 2300, 27);
        }
        tree.add(hr.localLine());
        for (int n = 1; n <= runners; ++n) {
            auto se = kv::testsupport::RunnerBuilder(key, horse(key, n), n, "7");
            se.set("horseName", sj("ウマ") + std::to_string(n)).set("finalPlace", n).set("arrivalOrder", n);
            // Popularity runs against the finish, so the last horse home is the favourite: of four
            // runners the fourth gets 4 + 1 - 4 = 1.
            se.set("popularity", runners + 1 - n).set("sexCode", n % 2 + 1).set("weightCarried", n == 1 ? "575" : "560");
            se.set("jockeyShortName", sj("騎手") + std::to_string(n)).set("jockeyCode", "0100" + std::to_string(n % 10));
            se.set("timeText", "1336").set("marginCode", "D  ");
            tree.add(se.localLine());
            // The horse's history holds this very running too, so the search for its previous run
            // has to pass over it.
            tree.add(kv::testsupport::RunBuilder(horse(key, n), key, n).localLine());
        }
    }
    // Four years old in the running of key.
    static std::string horse(const std::string &key, int n)
    {
        // Birth year, the last two digits of the running's year, then 1000 + n: horse 1 of 2014 is
        // 2010141001. Two runnings in the same year share their horses.
        return std::to_string(std::stoi(key.substr(0, 4)) - 4) + key.substr(2, 2) + std::to_string(1000 + n);
    }

    PastResultsOutcome build()
    {
        // Written first, because the readers work on the tree's folders.
        tree.write();
        // EXPECT_TRUE, since ASSERT_TRUE cannot stand in a function that returns a value.
        EXPECT_TRUE(w.activate());
        return BuildPastResults(w.card, readers, cache, 2026, [this](int step, int maximum, const std::string &caption) {
            steps = step;
            max = maximum;
            captions.push_back(Cp932ToUtf8(caption));
        }, notifier);
    }

    CardWorld w;
    kv::testsupport::FixtureTree tree;
    kv::records::RecordCache cache;
    // Has to stay below tree and cache, from which it is initialised.
    kv::records::RecordReaders readers{tree.folders(), cache};
    kv::testsupport::RecordingNotifier notifier;
    int steps = 0;
    int max = 0;
    std::vector<std::string> captions;
};

TEST_F(PastResultsWorld, FindsTheRaceBySpecialNumberEveryYearDownTo1986)
{
    running("2014061405030411", 1234, sj("テスト"), 8);
    // The special number decides over the name: 999 keeps this race out.
    running("2014061405030410", 999, sj("テスト"), 8);     // another race of the same short name
    running("2000061005030411", 1234, sj("テスト"), 8);
    running("1986060805030411", 1234, sj("テスト"), 8);
    running("1985060905030411", 1234, sj("テスト"), 8);
    // The 1985 running stands in its own year's index and here too, and is still left out.
    tree.addTo("RA/RA0000.idx", std::string("1985060905030411") + "1234" + sj("テスト"));
    const PastResultsOutcome out = build();
    EXPECT_EQ(out.races, 3);
    // One heading row and three blocks of five, so the blocks start at rows 1, 6 and 11.
    EXPECT_EQ(out.grid.rowCount, 16);
    // The visible 東京11R takes seven bytes, two to a kanji, and the race key follows it.
    EXPECT_EQ(out.grid.at(1, 1).substr(7), "2014061405030411");
    EXPECT_EQ(out.grid.at(1, 6).substr(7), "2000061005030411");
    EXPECT_EQ(out.grid.at(1, 11).substr(7), "1986060805030411");
    // From 2014 down to 1986 is 29 years, and years without a running count as well.
    EXPECT_EQ(steps, 29);
    EXPECT_EQ(max, 40);
    EXPECT_EQ(captions.front(), " 2014年検索中...");
    EXPECT_EQ(captions.back(), " 1986年検索中...");
    EXPECT_TRUE(notifier.messages.empty());
}

TEST_F(PastResultsWorld, AnOrdinaryRaceIsMatchedByItsShortName)
{
    // With number 0 the short name has to match, which drops ベツダ.
    w.raceLine->set("specialRaceNumber", 0);
    running("2013061505030411", 0, sj("テスト"), 6);
    running("2013061505030410", 0, sj("ベツダ"), 6);
    const PastResultsOutcome out = build();
    ASSERT_EQ(out.races, 1);
    EXPECT_EQ(out.grid.at(1, 1).substr(7), "2013061505030411");
}

TEST_F(PastResultsWorld, ABlockListsTheFirstThreeAndTheBestBackedBeatenRunners)
{
    running("2014061405030411", 1234, sj("テスト"), 4, false, false);
    const PastResultsOutcome out = build();
    ASSERT_EQ(out.races, 1);
    ASSERT_EQ(out.grid.rowCount, 6);   // the header and five rows, the last two of them partly empty
    const std::string key = "2014061405030411";
    const struct {
        int col, row;
        const char *text;
    } cells[] = {
        {0, 1, "2014/ 6/14  "},
        {1, 1, "東京11R"},
        {1, 2, " 芝1600"},
        {1, 3, " 雨・稍"},
        {1, 4, "    4頭"},
        {1, 5, "       "},
        {3, 1, "牝 4"},
        {3, 2, "牡 4"},
        {5, 1, "1.33.6"},
        {6, 4, " 1人"},
        {9, 1, "    1    250"},
        {9, 2, " 1- 2    600"},
        {9, 3, "発売なし"},
        {10, 1, " 1- 2    300"},
        {10, 2, ""},
        {11, 1, " 1- 2   1500"},
        {11, 2, "発売なし"},
        {11, 3, ""},
        {2, 5, ""},
        {9, 5, ""},
    };
    for (const auto &c : cells) {
        std::string cell = out.grid.at(c.col, c.row);
        // Column 1 cells end in a 16-digit race key, which is cut off before comparing; a shorter
        // cell would become empty.
        if (c.col == 1)
            cell = cell.substr(0, cell.size() >= 16 ? cell.size() - 16 : 0);
        EXPECT_EQ(Cp932ToUtf8(cell), c.text) << c.col << "," << c.row;
    }
    EXPECT_EQ(out.grid.at(2, 1), sj("１着 １ ") + PadText(false, 18, sj("ウマ1")) + horse(key, 1));
    EXPECT_EQ(Cp932ToUtf8(out.grid.at(2, 4)), "４着 ４ " + Cp932ToUtf8(PadText(false, 18, sj("ウマ4"))) + horse(key, 4));
    // The weight is stored in tenths, and a whole one such as 560 shows blanks in place of the
    // decimal.
    EXPECT_EQ(out.grid.at(4, 1).substr(0, 4), "57.5");
    EXPECT_EQ(out.grid.at(4, 2).substr(0, 4), "56  ");

    const KakoCellLook fourth = KakoCellStyle(w.card, out.grid, 5, 4);
    EXPECT_EQ(fourth.background, (kv::look::Rgb{0xFF, 0xE8, 0xE8}));
    EXPECT_TRUE(KakoCellStyle(w.card, out.grid, 3, 5).hasBottom);   // the block's last row
    EXPECT_EQ(KakoCellStyle(w.card, out.grid, 11, 2).right, kv::look::kBlack);
}

TEST_F(PastResultsWorld, PreviousRunSkipsRunsNotStarted)
{
    const std::string key = "2014061405030411";
    running(key, 1234, sj("テスト"), 3);
    // The previous run to be found, 21 days back. It is older than the three records added below,
    // so simply taking the latest one before the race would pick a run that never started.
    auto earlier = kv::testsupport::RunBuilder(horse(key, 1), "2014052405030411", 3);
    earlier.set("shortName3", sj("ゼンソ")).set("trackCode", 23).set("distance", 1400);
    tree.add(earlier.localLine());
    // Scratched, excluded before the start, excluded: none of them was run.
    tree.add(kv::testsupport::RunBuilder(horse(key, 1), "2014060705030411", 0).set("abnormalCode", 1).localLine());
    tree.add(kv::testsupport::RunBuilder(horse(key, 1), "2014053105030411", 0).set("abnormalCode", 2).localLine());
    tree.add(kv::testsupport::RunBuilder(horse(key, 1), "2014053005030411", 0).set("abnormalCode", 3).localLine());
    const PastResultsOutcome out = build();
    ASSERT_EQ(out.races, 1);
    // Three runners: no beaten runner to list, and the block still takes five rows.
    ASSERT_EQ(out.grid.rowCount, 6);
    EXPECT_EQ(out.grid.at(2, 4), "");
    EXPECT_EQ(out.grid.at(2, 5), "");
    EXPECT_EQ(Cp932ToUtf8(out.grid.at(11, 4)), "発売なし");   // no trifecta either
    EXPECT_EQ(Cp932ToUtf8(out.grid.at(7, 1)), "ゼンソ ダ1400 ３着");
    EXPECT_EQ(Cp932ToUtf8(out.grid.at(8, 1)), "中２週");   // 21 days
    // The date cell ends in the key of the previous run.
    EXPECT_EQ(out.grid.at(0, 1), "2014/ 6/14  2014052405030411");
    EXPECT_EQ(out.grid.at(7, 2), "");   // no earlier run
    EXPECT_EQ(KakoCellStyle(w.card, out.grid, 7, 1).font, (kv::look::Rgb{0x00, 0x00, 0xFF}));
}

// Nothing is added to the tree, so the search finds no running, and the user gets a single
// message.
TEST_F(PastResultsWorld, NoEarlierRunningTellsSo)
{
    const PastResultsOutcome out = build();
    EXPECT_EQ(out.races, 0);
    ASSERT_EQ(notifier.messages.size(), 1u);
    EXPECT_EQ(Cp932ToUtf8(notifier.messages[0].text), "過去成績データは、ありません。");
    EXPECT_EQ(Cp932ToUtf8(notifier.messages[0].title), "ケルバ");
}

TEST(PastRunInterval, TextsByDays)
{
    // Two pairs stand on a border: 11 days is still 連闘 and 12 already has a week between, 88 is
    // counted in weeks and 89 in months. 100 days show the added half month.
    const struct {
        int days;
        const char *text;
    } cases[] = {{11, "連闘"},     {12, "中１週"},   {20, "中２週"},    {88, "中11週"},
                 {89, "３ヶ月"}, {100, "３ヶ月半"}, {365, "12ヶ月"}, {400, "13ヶ月"}};
    for (const auto &c : cases)
        EXPECT_EQ(Cp932ToUtf8(PastRunIntervalText(c.days)), c.text) << c.days;
}

} // namespace
