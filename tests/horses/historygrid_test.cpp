/*
 * Checks how a horse's past runs become rows of the history grid, how the date list limits them,
 * and how cells get their styles and links. PastRun builds a parsed run from default fields plus a
 * test's own changes, and HistoryRowOf turns one run into a row of texts. Runs are kept oldest
 * first and shown newest first, and FillHistory counts the runs it shows into the statistics.
 * Styles and links are worked out from the row alone, so keys behind the shown text must keep
 * their positions.
 */
#include "horses/historygrid.h"

#include <functional>
#include <initializer_list>
#include <memory>

#include <gtest/gtest.h>

#include "horses/runhistory.h"
#include "platform/text/cp932.h"
#include "records/jv_krs.h"
#include "records/resultstats.h"
#include "support/racelines.h"

namespace {

using kv::horses::HistoryRow;
using kv::text::sj;

constexpr const char *kHorse = "2019100001";

// A run of the horse in the race of raceKey, finished at `place`, with every other field of the
// table's cases set through `setUp`.
template <class SetUp>
std::unique_ptr<kv::records::JV_KRS> PastRun(const std::string &raceKey, int place, SetUp setUp)
{
    auto b = kv::testsupport::RunBuilder(kHorse, raceKey, place);
    b.set("shortName3", sj("毎日王")).set("trackCode", 11).set("distance", 1800).set("going", 1)
        .set("weightCarried", "560").set("winOddsText", "0123").set("timeText", "1472").set("lastThreeFText", "345")
        .set("popularity", 2).set("starterCount", 16).set("horseNumber", 7).set("jockeyCode", "01126")
        .set("jockeyShortName", sj("騎手名")).set("bodyWeight", 480).set("timeDiffText", "+002")
        .set("firstHorseId", "2018100002").set("firstHorseName", sj("ライバルホース")).set("condition", 999);
    for (int k = 0; k < 4; ++k)
        b.set("cornerPosition", 3 + k, static_cast<std::size_t>(k));
    // Runs after the defaults so that a case can replace them, and before localLine(), which gives
    // the text the run is parsed from.
    setUp(b);
    auto run = std::make_unique<kv::records::JV_KRS>(b.localLine(), true);
    EXPECT_TRUE(run->Valid);
    return run;
}

std::unique_ptr<kv::records::JV_KRS> PastRun(const std::string &raceKey, int place = 1)
{
    return PastRun(raceKey, place, [](kv::records::RecordBuilder &) {});
}

TEST(HistoryRow, CellsOfAFinishedRun)
{
    auto run = PastRun("2024100605040111", 1, [](kv::records::RecordBuilder &b) { b.set("gradeCode", "B"); });
    run->paceClass = 4;
    run->timeIndex = 87;
    const HistoryRow row = kv::horses::HistoryRowOf(*run);
    // Zeros in front of month and day become blanks, which keeps the date ten bytes wide and the
    // race key at byte 12.
    EXPECT_EQ(row[0], "2024/10/ 6  2024100605040111");
    EXPECT_EQ(row[1], sj("東京"));
    EXPECT_EQ(row[2], sj("毎日王"));
    EXPECT_EQ(row[3], "  G2");
    EXPECT_EQ(row[4], " 2");
    EXPECT_EQ(row[5], " 1");
    EXPECT_EQ(row[6], "16");
    EXPECT_EQ(row[7], " 7");
    EXPECT_EQ(row[8], sj("騎手名  ") + "01126");
    // 560 is 56.0 kg: the last digit is dropped, and a full-width blank holds the place of the
    // apprentice mark.
    EXPECT_EQ(row[9], "56" + sj("　"));
    EXPECT_EQ(row[10], " ");
    EXPECT_EQ(row[11], " 12.3");
    EXPECT_EQ(row[12], sj("芝") + "1800");
    EXPECT_EQ(row[13], sj("良"));
    EXPECT_EQ(row[14], "1.47.2");
    EXPECT_EQ(row[15], "MB");
    EXPECT_EQ(row[16], "+0.2");
    EXPECT_EQ(row[17], "34.5");
    EXPECT_EQ(row[18], " 3- 4- 5- 6");
    // The name is cut to ten bytes, five characters, so that the horse id starts at byte 10.
    EXPECT_EQ(row[19], sj("ライバルホ") + "2018100002");
    EXPECT_EQ(row[20], "480");
    EXPECT_EQ(row[21], " 87");
}

TEST(HistoryRow, FieldForms)
{
    struct Case {
        const char *what;
        int column;
        std::function<void(kv::records::RecordBuilder &)> setUp;
        std::string expected;
    };
    // Each case changes only the fields it sets; the rest keep PastRun's defaults. A half kilogram
    // takes the room of the apprentice mark, so 545 with code 3 reads 54.5, while 550 with the
    // same code shows the mark.
    const Case cases[] = {
        {"odds below 10", 11, [](auto &b) { b.set("winOddsText", "0025"); }, "  2.5"},
        {"odds of 123.4", 11, [](auto &b) { b.set("winOddsText", "1234"); }, "123.4"},
        {"no odds", 11, [](auto &b) { b.set("winOddsText", "0000"); }, " "},
        {"half a kilogram", 9, [](auto &b) { b.set("weightCarried", "545").set("apprenticeCode", 3); }, "54.5"},
        {"apprentice mark", 9, [](auto &b) { b.set("weightCarried", "550").set("apprenticeCode", 3); }, "55" + sj("▲")},
        {"corners from the third", 18,
         [](auto &b) {
             // A corner without a position leaves three blanks, so the two missing ones give six
             // and the third stays in its column.
             b.set("cornerPosition", 0, 0).set("cornerPosition", 0, 1).set("cornerPosition", 5, 2).set("cornerPosition", 3, 3);
         },
         "       5- 3"},
        {"fell", 18, [](auto &b) { b.set("abnormalCode", 4); }, sj("中止")},
        {"no last 3 furlongs", 17, [](auto &b) { b.set("lastThreeFText", "999"); }, " "},
        {"not weighed", 20, [](auto &b) { b.set("bodyWeight", 999); }, "  ?"},
        {"blinkers", 10, [](auto &b) { b.set("blinkers", "1"); }, "B"},
        {"no race name", 2, [](auto &b) { b.set("shortName3", sj("　　　")).set("raceTypeCode", 13); }, sj("３歳上")},
        {"class cut to 4 bytes", 3, [](auto &b) { b.set("condition", 702); }, sj("未出")},
        {"no popularity", 4, [](auto &b) { b.set("popularity", 0); }, ""},
    };
    for (const Case &c : cases) {
        auto run = PastRun("2024100605040111", 1, c.setUp);
        EXPECT_EQ(kv::horses::HistoryRowOf(*run)[static_cast<std::size_t>(c.column)], c.expected) << c.what;
    }
    auto run = PastRun("2024100605040111");
    // 0 and 8 are the ends of the known classes; -1 and 9 lie just outside and must give the
    // question mark.
    for (auto [pace, text] : {std::pair{-1, " ?"}, {0, "HA"}, {8, "SC"}, {9, " ?"}}) {
        run->paceClass = static_cast<std::int16_t>(pace);
        EXPECT_EQ(kv::horses::HistoryRowOf(*run)[15], text);
    }
    // A corrected index gets a plus sign in its first byte. Further down, -1 blanks the cell
    // although the correction is still set.
    run->timeIndex = 92;
    run->indexCorrection = 1;
    EXPECT_EQ(kv::horses::HistoryRowOf(*run)[21], "+92");
    run->timeIndex = -1;
    EXPECT_EQ(kv::horses::HistoryRowOf(*run)[21], " ");
}

TEST(HistoryRow, AScratchedRunKeepsItsRaceButNotItsResult)
{
    auto run = PastRun("2024100605040111", 0, [](auto &b) { b.set("abnormalCode", 1); });
    const HistoryRow row = kv::horses::HistoryRowOf(*run);
    // PastRun filled in odds, time and body weight all the same, so these blanks come from the
    // abnormal code and not from missing data.
    for (int c : {4, 5, 11, 14, 16, 17, 20})
        EXPECT_EQ(row[static_cast<std::size_t>(c)], " ") << c;
    EXPECT_EQ(row[18], sj("取消"));
    EXPECT_EQ(row[1], sj("東京"));
    EXPECT_EQ(row[8], sj("騎手名  ") + "01126");
    EXPECT_EQ(row[12], sj("芝") + "1800");
    EXPECT_EQ(row[19].substr(10), "2018100002");
    // A data division of 2 or less is a run that did not take place either.
    auto cancelled = PastRun("2024100605040111", 0, [](auto &b) { b.set("dataDivision", "2"); });
    // No abnormal code is set here, so the corner cell stays blank where the scratched run above
    // shows a word.
    EXPECT_FALSE(kv::horses::RunWasStarted(*cancelled));
    EXPECT_EQ(kv::horses::HistoryRowOf(*cancelled)[18], " ");
}

// The runs are stored oldest first: turf, dirt and turf again, finished first, fourth and second.
kv::records::HistoryList ThreeRuns()
{
    kv::records::HistoryList history;
    history.push_back(PastRun("2024010605010101", 1));
    history.push_back(PastRun("2024030605020101", 4, [](auto &b) { b.set("trackCode", 24); }));
    history.push_back(PastRun("2024060605030101", 2));
    return history;
}

TEST(HistoryFill, TheDateListChoosesTheRunsBefore)
{
    const auto history = ThreeRuns();
    const auto items = kv::horses::DateListItems(history);
    // Item 0 stands for all runs and item i for the i-th newest, so item 2 here is history[1], the
    // run of 6 March.
    EXPECT_EQ(items, (std::vector<std::string>{sj("全データ"), "2024/ 6/ 6", "2024/ 3/ 6", "2024/ 1/ 6"}));
    EXPECT_EQ(kv::horses::DateListSelection(history, ""), 0);
    EXPECT_EQ(kv::horses::DateListSelection(history, "20240306"), 2);
    // Only an exact date selects its item; one day later falls back to item 0.
    EXPECT_EQ(kv::horses::DateListSelection(history, "20240307"), 0);
    EXPECT_EQ(kv::horses::AsOfDate(items, 2, "20270104"), "20240306");
    EXPECT_EQ(kv::horses::AsOfDate(items, 0, "20270104"), "20270104");

    kv::records::ResultStats stats;
    // Reset before each fill, so that the counts belong to that fill alone.
    kv::records::ResetResultStats(stats);
    auto all = kv::horses::FillHistory(history, 0, stats);
    ASSERT_EQ(all.rows.size(), 3u);
    EXPECT_EQ(all.rows[0][0].substr(0, 10), "2024/ 6/ 6");
    // Turf has the first and the second place, and the fourth place on dirt falls in the last
    // entry.
    EXPECT_EQ(stats.surface[0].counts, (std::array<std::int32_t, 4>{1, 1, 0, 0}));
    EXPECT_EQ(stats.surface[1].counts, (std::array<std::int32_t, 4>{0, 0, 0, 1}));

    kv::records::ResetResultStats(stats);
    // Choosing the newest date leaves out that day's own run, so two of the three remain.
    auto beforeNewest = kv::horses::FillHistory(history, 1, stats);
    ASSERT_EQ(beforeNewest.rows.size(), 2u);
    EXPECT_EQ(beforeNewest.rows[0][0].substr(0, 10), "2024/ 3/ 6");

    kv::records::ResetResultStats(stats);
    auto beforeOldest = kv::horses::FillHistory(history, 3, stats);
    EXPECT_TRUE(beforeOldest.rows.empty());
    EXPECT_EQ(stats.surface[0].total() + stats.surface[1].total() + stats.surface[2].total(), 0);
    EXPECT_EQ(stats.runCounters[0], 0);

    const kv::records::HistoryList none;
    EXPECT_EQ(kv::horses::DateListItems(none), std::vector<std::string>{sj("未出走")});
    EXPECT_EQ(kv::horses::DateListSelection(none, "20240306"), -1);
}

TEST(HistoryFill, IntervalsSkipScratchedRunsAndTheDebutIsNoted)
{
    kv::records::HistoryList history;
    history.push_back(PastRun("2024010605010101", 1, [](auto &b) { b.set("trackCode", 51); }));
    history.push_back(PastRun("2024011305010201", 0, [](auto &b) { b.set("abnormalCode", 1); }));
    history.push_back(PastRun("2024012005010301", 0, [](auto &b) { b.set("abnormalCode", 3); }));
    history.push_back(PastRun("2024020305010401", 2));
    EXPECT_EQ(kv::horses::RunInterval(history, 0), -1);
    // From 6 January to 3 February are 28 days, less 2. The two runs between did not start and are
    // passed over, yet a scratched run still gets an interval of its own: 7 - 2 = 5 for 13
    // January.
    EXPECT_EQ(kv::horses::RunInterval(history, 3), 28 - 2);
    EXPECT_EQ(kv::horses::RunInterval(history, 1), 7 - 2);

    kv::records::ResultStats stats;
    kv::records::ResetResultStats(stats);
    EXPECT_TRUE(kv::horses::FillHistory(history, 0, stats).debutWasJump);
    // The 26 days fall in the interval entry of three weeks; the debut has no earlier run.
    EXPECT_EQ(stats.interval[3].total(), 1);
    EXPECT_EQ(stats.interval[17].total(), 1);
    kv::records::ResetResultStats(stats);
    // Item 4 is the date of the debut itself. No run lies before it, so there is no debut to note.
    EXPECT_FALSE(kv::horses::FillHistory(history, 4, stats).debutWasJump);
}

TEST(HistoryCells, ColoursFollowTheClassSurfaceAndPlace)
{
    auto jump = PastRun("2024100605040111", 2, [](auto &b) { b.set("trackCode", 54).set("gradeCode", "B"); });
    HistoryRow row = kv::horses::HistoryRowOf(*jump);
    const kv::look::Rgb red{255, 0, 0};
    for (int c : {2, 3, 12, 14, 17})
        EXPECT_EQ(kv::horses::HistoryCellStyleOf(row, c, false).font, red) << c;
    EXPECT_EQ(kv::horses::HistoryCellStyleOf(row, 0, false).background, (kv::look::Rgb{255, 255, 216}));
    EXPECT_FALSE(kv::horses::HistoryCellStyleOf(row, 0, false).hot);
    EXPECT_TRUE(kv::horses::HistoryCellStyleOf(row, 0, true).hot);
    // Only the shown part counts as text: 8 bytes of name, with the jockey code behind it.
    EXPECT_EQ(kv::horses::HistoryCellStyleOf(row, 8, true).textLength, 8);
    EXPECT_EQ(kv::horses::HistoryCellStyleOf(row, 19, true).textLength, 10);

    // The style is read from the cell text, so changing the row is enough to test other odds and
    // places.
    row[11] = "  2.5";
    EXPECT_EQ(kv::horses::HistoryCellStyleOf(row, 11, false).font, red);
    row[11] = " 12.3";
    EXPECT_EQ(kv::horses::HistoryCellStyleOf(row, 11, false).font, kv::look::kBlack);
    row[5] = " 4";
    EXPECT_EQ(kv::horses::HistoryCellStyleOf(row, 0, false).background, kv::look::kWhite);
}

TEST(HistoryCells, LinksReadTheKeysBehindTheShownText)
{
    const HistoryRow row = kv::horses::HistoryRowOf(*PastRun("2024100605040111"));
    using Link = kv::horses::HistoryLink;
    auto same = [](const Link &a, const Link &b) { return a.kind == b.kind && a.key == b.key; };
    EXPECT_TRUE(same(kv::horses::HistoryCellLink(row, 8), Link{"KS", "01126"}));
    EXPECT_TRUE(same(kv::horses::HistoryCellLink(row, 19), Link{"UM", "2018100002"}));
    // The class cell has no key of its own; the race key comes from cell 0.
    EXPECT_TRUE(same(kv::horses::HistoryCellLink(row, 3), Link{"RA", "2024100605040111"}));
    // The text of cell 0 ends before byte 12, where a race key would start, so the link gets an
    // empty key.
    HistoryRow unraced;
    unraced[0] = sj("未出走");
    EXPECT_EQ(kv::horses::HistoryCellLink(unraced, 0).key, "");
}

} // namespace
