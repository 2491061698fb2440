/*
 * Runs the jockey and trainer analyses over a small tree of record files and checks the result
 * rows, the tallies and the progress reports. Each test hands a fresh PersonTallies and
 * AnalysisResult to the analysis, which fills both, and then builds tally tables from the
 * collected counters. The fixture is constructed anew for each test, so no test sees records
 * cached by another.
 */
#include "analysis/personanalysis.h"

#include <gtest/gtest.h>

#include "analysis/analysisfixture.h"
#include "platform/text/cp932.h"
#include "records/recordcache.h"
#include "records/recordreaders.h"

namespace kv::analysis {
namespace {

using text::sj;

// Members are constructed in declaration order, and readers takes both tree.folders() and cache,
// so it has to stay last. The constructor body writes the files after that, which means the
// readers exist before their files do.
struct AnalysisWorld : ::testing::Test {
    AnalysisWorld() { testsupport::WriteAnalysisWorld(tree); }

    AnalysisRequest request(const char *code) const
    {
        AnalysisRequest r;
        r.code = code;
        // The period reaches back into December 2023: the run of 20 December counts, the one of 10
        // December does not.
        r.period = PeriodOf("20240115", 1);
        r.currentYear = 2024;
        return r;
    }

    testsupport::FixtureTree tree;
    records::RecordCache cache;
    records::RecordReaders readers{tree.folders(), cache};
};

TEST_F(AnalysisWorld, JockeyRunsOfThePeriod)
{
    PersonTallies tallies(AnalysisSubject::Jockey);
    AnalysisResult result;
    int steps = 0;
    std::vector<std::string> captions;
    AnalysisProgress progress;
    progress.start = [&](int maximum) { steps = maximum; };
    progress.step = [&](const std::string &caption) { captions.push_back(caption); };
    AnalyseJockey(readers, cache, request(testsupport::kJockey), tallies, result, progress);

    EXPECT_EQ(steps, 2);  // January, then December
    ASSERT_EQ(captions.size(), 2u);
    EXPECT_EQ(captions[0], sj("検索中...(    1R)"));
    EXPECT_EQ(captions[1], sj("検索中...(    4R)"));
    // Race 02 has no race line and 05 no final result; 20231210 lies before the period.
    ASSERT_EQ(result.runRows.size(), 4u);
    std::vector<std::string> keys;
    for (const GridRow &row : result.runRows)
        keys.push_back(row[2].substr(10));
    // The first ten characters of the cell are the date as shown; the race key follows them.
    // January comes before December, but within January the races run in ascending order.
    EXPECT_EQ(keys, (std::vector<std::string>{"2024010606010101", "2024010606010103", "2024010606010104",
                                              "2023122006010101"}));
    EXPECT_EQ(result.notStarted, 1);
    // Four rows less the one that did not start. The totals below add up to the same 3, so a
    // non-starter gets a row but enters no tally.
    EXPECT_EQ(result.starts(), 3);
    EXPECT_EQ(result.runRows[2][8], sj("消"));
    EXPECT_EQ(tallies.totals().counts, (std::array<int, 4>{2, 1, 0, 0}));
    // Only race 01 paid: 230 over 3 starts.
    const TallyTable going = BuildTallyTable(tallies, 2, WinRate, false);
    // Returns are cut, not rounded: 230 / 3 gives 76 and the place payout of 140 / 3 gives 46.
    EXPECT_EQ(going.rows[1].figures, "    2-    1-    0-    0 76 46");
    EXPECT_EQ(going.rows[3].figures.substr(0, 5), "    1");  // the dirt win of December
    EXPECT_EQ(FiguresText(result.starts(), tallies.totals()), sj("    3戦　   2-   1-   0-    0"));
}

TEST_F(AnalysisWorld, JockeyCancelKeepsWhatWasCollected)
{
    PersonTallies tallies(AnalysisSubject::Jockey);
    AnalysisResult result;
    int asked = 0;
    AnalysisProgress progress;
    // The first question lets January through and the second stops the analysis before December.
    // What remains is a win, a second place and a non-starter. The other callbacks stay unset, so
    // the analysis has to manage without them.
    progress.cancelled = [&] { return ++asked > 1; };
    AnalyseJockey(readers, cache, request(testsupport::kJockey), tallies, result, progress);
    EXPECT_EQ(result.runRows.size(), 3u);  // January only
    EXPECT_EQ(tallies.totals().counts[0], 1);
}

TEST_F(AnalysisWorld, TrainerStableAndItsRuns)
{
    PersonTallies tallies(AnalysisSubject::Trainer);
    AnalysisResult result;
    std::vector<std::string> captions;
    AnalysisProgress progress;
    progress.step = [&](const std::string &caption) { captions.push_back(caption); };
    AnalyseTrainer(readers, cache, request(testsupport::kTrainer), tallies, result, progress);

    // Horse B was only entered: it is in the stable and has no run.
    ASSERT_EQ(result.horseRows.size(), 2u);
    EXPECT_EQ(result.horseRows[0][0].substr(20), testsupport::kHorseA);
    EXPECT_EQ(result.horseRows[1][0].substr(20), testsupport::kHorseB);
    EXPECT_EQ(captions.front(), sj("検索中...(   0頭)"));
    EXPECT_EQ(captions.back(), sj("検索中...(    2R)"));
    // The December run for another stable is no run of the trainer, but it is the previous run.
    ASSERT_EQ(result.runRows.size(), 1u);
    const GridRow &row = result.runRows[0];
    EXPECT_EQ(row[2], "2024/ 1/ 62024010606010101");
    // The leading 17 is the number of days from 20 December to 6 January.
    EXPECT_EQ(row[10].substr(0, 10), " 17T16 512");
    EXPECT_EQ(row[10].substr(18), "2023122006010101");
    EXPECT_EQ(row[11].substr(0, 4), " 49T");
    EXPECT_EQ(tallies.totals().counts, (std::array<int, 4>{1, 0, 0, 0}));
    // The owner line got the owner's name.
    const TallyTable owners = BuildTallyTable(tallies, 13, WinRate, false);
    ASSERT_EQ(owners.rows.size(), 2u);
    // The name takes six bytes in CP932, two per character, and is padded to a column of 20 bytes.
    EXPECT_EQ(owners.rows[1].caption, sj("ケルバ") + std::string(14, ' '));
    // A keyed row starts with its five-character rate. The returns are three characters wide with
    // nothing between them, so 230140 reads as 230 and 140.
    EXPECT_EQ(owners.rows[1].figures, "  100    1-    0-    0-    0230140");
}

TEST_F(AnalysisWorld, NobodyFound)
{
    PersonTallies tallies(AnalysisSubject::Trainer);
    AnalysisResult result;
    AnalyseTrainer(readers, cache, request("09999"), tallies, result, {});
    EXPECT_TRUE(result.horseRows.empty());
    EXPECT_EQ(EmptyResultMessage(AnalysisSubject::Trainer), sj("成績、または競走馬データがありません。"));
    EXPECT_EQ(EmptyResultMessage(AnalysisSubject::Jockey), sj("成績データがありません。"));
}

} // namespace
} // namespace kv::analysis
