#include "lists/monthsearch.h"

#include <gtest/gtest.h>

#include "lists/rlistfixture.h"
#include "records/recordcache.h"
#include "records/recordreaders.h"

namespace {

using namespace kv::lists::testing;

std::string DateLine(int from, int to, int fromMonth = 1, int toMonth = 12)
{
    char value[64];
    std::snprintf(value, sizeof value, "%d%s%d%s%2d%s%2d%s", from, sj("～").c_str(), to, sj("年：").c_str(), fromMonth,
                  sj("～").c_str(), toMonth, sj("月：").c_str());
    return sj("日付、曜日 ") + value + sj(" 1～31日(土)(日)(他)");
}

TEST(RaceRange, YearsInOrderFromNineteenEightyFive)
{
    auto r = kv::lists::ReadRaceRange({DateLine(2006, 2003, 4, 6)}, 2027);
    EXPECT_EQ(r.fromYear, 2003);
    EXPECT_EQ(r.toYear, 2006);
    EXPECT_EQ(r.fromMonth, 4);
    EXPECT_EQ(r.toMonth, 6);
    EXPECT_FALSE(r.runnerLines);
    r = kv::lists::ReadRaceRange({DateLine(1980, 1983), sj("騎手名　　 01126")}, 2027);
    EXPECT_EQ(r.fromYear, 1985);
    EXPECT_EQ(r.toYear, 1985);
    EXPECT_TRUE(r.runnerLines);
    r = kv::lists::ReadRaceRange({}, 2027);
    EXPECT_EQ(r.fromYear, 1986);
    EXPECT_EQ(r.toYear, 2027);
}

struct World {
    FixtureTree tree;
    kv::records::RecordCache cache;
    kv::records::RecordReaders readers{tree.folders(), cache};
    World() { AddTestRaces(tree); }

    int search(const std::vector<std::string> &lines)
    {
        const kv::lists::RaceRange range = kv::lists::ReadRaceRange(lines, 2024);
        kv::lists::MonthSearch s{readers, cache, tree.folders().dataFolder, {}, range, lines, range.runnerLines, false,
                                 true, 0, {}, {}};
        return kv::lists::RunMonthSearch(s);
    }
};

TEST(MonthSearch, RacesAndRunsOfTheConditions)
{
    World w;
    struct Case {
        std::vector<std::string> lines;
        int rows;
    } cases[] = {
        // Only the final race: one race row.
        {{DateLine(2024, 2024, 10, 10)}, 1},
        {{DateLine(2024, 2024, 11, 12)}, 0},
        {{DateLine(2023, 2023)}, 0},
        // Every run of the jockey or the trainer.
        {{DateLine(2024, 2024), sj("騎手名　　 01126")}, 4},
        {{DateLine(2024, 2024), sj("調教師名　 01001")}, 4},
        {{DateLine(2024, 2024), sj("騎手名　　 05555")}, 0},
        {{DateLine(2024, 2024), sj("騎手名　　 01126"), sj("着順　　　  1～ 2着")}, 2},
        // Tokyo left out of the racecourses.
        {{DateLine(2024, 2024), sj("開催　　　 札函福新　中京阪小　")}, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(w.search(c.lines), c.rows) << c.lines.back();
}

} // namespace
