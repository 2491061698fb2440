#include "lists/raceconditions.h"

#include <functional>

#include <gtest/gtest.h>

#include "lists/monthsearch.h"
#include "lists/raceresultlistfixture.h"
#include "platform/text/cp932.h"
#include "records/jv_hr.h"
#include "records/jv_ra.h"
#include "records/jv_se.h"
#include "records/recordcache.h"
#include "records/recordreaders.h"

namespace {

using kv::records::JV_HR;
using kv::records::JV_RA;
using kv::records::TicketKind;
using kv::text::sj;

// A Saturday 3-year-old-and-up grade-1 weight-for-age turf race of 1600 m, left-handed inner
// course, 16 runners, good going, 15:40, meeting 2 day 3 race 11.
JV_RA BaseRace()
{
    JV_RA r;
    r.Valid = true;
    r.raceKey = "2024100605020311";
    r.courseCode = "05";
    r.raceName[0] = sj("テスト記念");
    r.weekdayCode = 1;
    r.startHour = 15;
    r.startMinute = 40;
    r.meetingNumber = 2;
    r.meetingDay = 3;
    r.raceNumber = 11;
    r.distance = 1600;
    r.trackCode = 11;
    r.condition[4] = 999;
    r.gradeCode = "A";
    r.raceTypeCode = 13;
    r.weightRuleCode = 3;
    r.raceSymbolCode = "000";
    r.runnerCount = 16;
    r.turfGoing = 1;
    r.dirtGoing = 3;
    return r;
}

struct Case {
    const char *line;
    std::function<void(JV_RA &)> edit;
    bool passes;
};

void Check(const std::vector<Case> &cases, const JV_HR *payout = nullptr)
{
    const kv::records::RaceHorseList runners;
    for (const Case &c : cases) {
        JV_RA race = BaseRace();
        if (c.edit)
            c.edit(race);
        EXPECT_EQ(kv::lists::RaceMeetsConditions({sj(c.line)}, race, payout, runners, {}), c.passes) << c.line;
    }
}

TEST(RaceConditions, NameDayTimeMeetingAndCount)
{
    Check({
        {"レース名　 テスト", {}, true},
        {"レース名　 記念特別", {}, false},
        {"レース名　 ", {}, false},
        {"日付、曜日 2024～2024年： 1～12月： 1～31日(日)(他)", {}, false},
        {"日付、曜日 2024～2024年： 1～12月： 1～31日(土)", {}, true},
        {"日付、曜日 2024～2024年： 1～12月： 1～31日(土)", [](JV_RA &r) { r.weekdayCode = 4; }, false},
        {"日付、曜日 2024～2024年： 1～12月： 1～31日", [](JV_RA &r) { r.weekdayCode = 0; }, true},
        // Hours and minutes are separate ranges: 15:40 is outside minutes 0 to 30.
        {"発走時刻　 10～15時： 0～30分", {}, false},
        {"発走時刻　 10～15時： 0～30分", [](JV_RA &r) { r.startHour = 12; r.startMinute = 10; }, true},
        {"開催　　　 　　　　東　　　　　　 1～ 2回： 3～ 3日：11～12Ｒ", {}, true},
        {"開催　　　 　　　　東　　　　　　 1～ 2回： 4～ 8日： 1～12Ｒ", {}, false},
        {"開催　　　 　　　　東　　　　　　 1～ 2回： 1～ 8日： 1～10Ｒ", {}, false},
        {"頭数　　　 16～18頭", {}, true},
        {"頭数　　　  4～15頭", {}, false},
        // No line of a race kind: passes.
        {"東西　　　 関東馬　　　　　　　　　", {}, true},
    });
}

TEST(RaceConditions, DistanceClassAgeWeightGoing)
{
    Check({
        {"距離　　　 1400～1800ｍ芝　　 　　 　　 　　 左内 ", {}, true},
        {"距離　　　 1400～1800ｍ芝　　 　　 　　 左外 　　 ", {}, false},
        {"距離　　　 1800～2000ｍ芝　　 　　 　　 　　 左内 ", {}, false},
        {"距離　　　 1400～1800ｍ　　　 右外 右内 左外 左内 ", {}, false},
        // Left-handed dirt: either left slot; the straight course has no direction.
        {"距離　　　 1400～1800ｍ　ダ　 　　 　　 左外 　　 ", [](JV_RA &r) { r.trackCode = 23; }, true},
        {"距離　　　 1400～1800ｍ　ダ　 右外 右内 　　 　　 ", [](JV_RA &r) { r.trackCode = 23; }, false},
        {"距離　　　  800～1800ｍ芝　　 　　 　　 　　 　　 ", [](JV_RA &r) { r.trackCode = 10; }, true},
        // Sand tracks: no line holds their letter.
        {"距離　　　  800～5000ｍ芝ダ障 右外 右内 左外 左内 ", [](JV_RA &r) { r.trackCode = 27; }, false},
        // A graded open race is tested on its grade, another open race on OP.
        {"賞金条件　                               G1 ", {}, true},
        {"賞金条件　                         OP ", {}, false},
        {"賞金条件　                         OP ", [](JV_RA &r) { r.gradeCode = "E"; }, true},
        {"賞金条件　  新 ", [](JV_RA &r) { r.condition[4] = 701; r.gradeCode = " "; }, true},
        {"賞金条件　  未 ", [](JV_RA &r) { r.condition[4] = 701; r.gradeCode = " "; }, false},
        {"賞金条件　  1勝 2勝", [](JV_RA &r) { r.condition[4] = 10; r.gradeCode = " "; }, true},
        {"賞金条件　  1勝 ", [](JV_RA &r) { r.condition[4] = 10; r.gradeCode = " "; }, false},
        {"賞金条件　  1勝 ", [](JV_RA &r) { r.condition[4] = 0; r.gradeCode = " "; }, false},
        {"賞金条件　 他", [](JV_RA &r) { r.condition[4] = 0; r.gradeCode = " "; }, true},
        {"馬齢条件　 ２歳 ３歳 ３上 ４上 サラ", {}, true},
        {"馬齢条件　 ２歳 ３歳 　　 ４上 サラ", {}, false},
        {"馬齢条件　 　　 　　 　　 　　 サラ障害ｱﾗﾌﾞ", {}, false},
        {"馬齢条件　 ２歳 ３歳 ３上 ４上 障害", [](JV_RA &r) { r.raceTypeCode = 18; }, true},
        // Slots: handicap, allowances, weight for age, fixed.
        {"重量条件　 ﾊﾝﾃﾞ 別定 　　 定量 ", {}, false},
        {"重量条件　 　　 　　 馬齢 　　 ", {}, true},
        {"重量条件　 　　 　　 　　 　　 ", [](JV_RA &r) { r.weightRuleCode = 0; }, true},
        {"馬場状態　 良　 　　 　　 　　 ", {}, true},
        {"馬場状態　 　　 稍重 重　 不良 ", {}, false},
        // Dirt races are tested on the dirt going (3: soft).
        {"馬場状態　 　　 　　 重　 　　 ", [](JV_RA &r) { r.trackCode = 24; }, true},
        {"馬場状態　 　　 　　 　　 　　 ", [](JV_RA &r) { r.turfGoing = 0; }, true},
        // Track code 51, the turf cross course of jump races, is tested on the turf going (1: good).
        {"馬場状態　 良　 　　 　　 　　 ", [](JV_RA &r) { r.trackCode = 51; }, true},
        {"馬場状態　 　　 　　 重　 　　 ", [](JV_RA &r) { r.trackCode = 51; }, false},
    });
}

TEST(RaceConditions, EntryAndSexRestriction)
{
    Check({
        // No restriction and no sex group: a line naming a sex fails, one of other words passes.
        {"出走条件　 　　 牝馬 ", {}, false},
        {"出走条件　 九州 ", {}, true},
        {"出走条件　 混合 ", {}, false},
        {"出走条件　 混合 牝馬 ", [](JV_RA &r) { r.raceSymbolCode = "A20"; }, true},
        {"出走条件　 混合 牡馬 ", [](JV_RA &r) { r.raceSymbolCode = "A20"; }, false},
        {"出走条件　 牡馬 ", [](JV_RA &r) { r.raceSymbolCode = "A20"; }, false},
        // A sale race passes on its word whatever sexes are named.
        {"出走条件　 牡馬 (市) ", [](JV_RA &r) { r.raceSymbolCode = "C00"; }, true},
        {"出走条件　 (抽) ", [](JV_RA &r) { r.raceSymbolCode = "F00"; }, true},
        {"出走条件　 (市) (抽) ", [](JV_RA &r) { r.raceSymbolCode = "F00"; }, false},
        {"出走条件　 国際 牡ｾﾝ ", [](JV_RA &r) { r.raceSymbolCode = "N30"; }, true},
    });
}

TEST(RaceConditions, LapTimeAndPace)
{
    auto laps = [](std::vector<int> tenths, int distance) {
        return [tenths, distance](JV_RA &r) {
            r.distance = static_cast<std::uint16_t>(distance);
            for (std::size_t i = 0; i < tenths.size(); ++i)
                r.lapTime[i] = std::to_string(tenths[i]);
        };
    };
    // 1700 m: laps 1 to 3 and half of lap 4 (68 + 110 + 115 + 60 = 353).
    const auto race1700 = laps({68, 110, 115, 120, 121, 119, 118, 117, 120}, 1700);
    // Back half: laps 7 to 9 (118 + 117 + 120 = 355).
    Check({
        {"ﾗｯﾌﾟﾀｲﾑ 　 前半   1～   3Ｆ：0.35.3～0.35.3", race1700, true},
        {"ﾗｯﾌﾟﾀｲﾑ 　 前半   1～   3Ｆ：0.29.3～0.35.2", race1700, false},
        {"ﾗｯﾌﾟﾀｲﾑ 　 後半   1～   3Ｆ：0.35.5～0.35.5", race1700, true},
        {"ﾗｯﾌﾟﾀｲﾑ 　 後半   2～   3Ｆ：0.23.5～0.23.5", race1700, true},
        // Without laps, or in a jump race, the line fails.
        {"ﾗｯﾌﾟﾀｲﾑ 　 前半   1～  25Ｆ：0.00.0～9.59.9", {}, false},
        {"ﾗｯﾌﾟﾀｲﾑ 　 前半   1～  25Ｆ：0.00.0～9.59.9",
         [&](JV_RA &r) { race1700(r); r.trackCode = 51; }, false},
        // A race whose pace cannot be classed fails every pace line.
        {"ペース　　 HA HB HC MA MB MC SA SB SC ", {}, false},
    });
}

TEST(RaceConditions, PayoutsInHundredsOfYen)
{
    JV_HR hr;
    hr.Valid = true;
    hr.payout[0].amount = 230;        // win, one slot
    hr.payout[11].amount = 1500000;   // quinella
    hr.payout[27].amount = 1500000;   // trio
    ASSERT_EQ(hr.payouts(TicketKind::Quinella)[0].amount, 1500000);
    ASSERT_EQ(hr.payouts(TicketKind::Trio)[0].amount, 1500000);
    const std::vector<Case> cases = {
        // Only slots that hold a payout count: the empty win slots are no payout of 0 yen.
        {"単勝配当　      0～   100円", {}, false},
        {"単勝配当　    200～   300円", {}, true},
        {"単勝配当　    300～   900円", {}, false},
        {"馬連配当　  10000～999900円", {}, false},
        // "9999" as the upper text leaves trio and trifecta without an upper bound, no other kind.
        {"３連複配当  10000～999900円", {}, true},
        {"３連複配当  10000～999800円", {}, false},
    };
    Check(cases, &hr);
    // A race without payouts passes every payout line.
    Check({{"単勝配当　    300～   900円", {}, true}});
}

TEST(RaceConditions, WinnersIndex)
{
    // Two runners given arrival order 1 (a dead heat): the later one is the winner.
    auto runner = [](int order, const char *time, const char *division) {
        auto se = std::make_unique<kv::records::JV_SE>();
        se->arrivalOrder = static_cast<std::uint8_t>(order);
        se->finalPlace = static_cast<std::uint8_t>(order);
        se->timeText = time;
        se->dataDivision = division;
        return se;
    };
    kv::records::RaceHorseList runners;
    runners.push_back(runner(2, "1340", "7"));
    runners.push_back(runner(1, "1335", "7"));
    runners.push_back(runner(1, "1336", "7"));
    runners.push_back(runner(0, "0000", "7"));
    std::string asked;
    const kv::lists::TimeIndexFunction index = [&](std::string_view key, bool jump) {
        asked = std::string(key);
        return jump ? 30.0f : 55.0f;
    };
    auto passes = [&](const char *line, const JV_RA &race) {
        return kv::lists::RaceMeetsConditions({sj(line)}, race, nullptr, runners, index);
    };
    const JV_RA race = BaseRace();
    EXPECT_TRUE(passes("勝馬指数　  50～ 60", race));
    EXPECT_EQ(asked, "202410060516001111336000" "0101");
    EXPECT_FALSE(passes("勝馬指数　  56～ 99", race));
    JV_RA jump = race;
    jump.trackCode = 51;
    EXPECT_TRUE(passes("勝馬指数　  30～ 30", jump));
    // A winner whose results are not final is not rated: only a negative lower bound passes.
    runners[2]->dataDivision = "2";
    EXPECT_FALSE(passes("勝馬指数　   0～999", race));
    EXPECT_TRUE(passes("勝馬指数　  -1～999", race));
}

TEST(RaceConditions, MonthSearchLeavesOutFailingRaces)
{
    using namespace kv::lists::testing;
    FixtureTree tree;
    AddTestRaces(tree);
    kv::records::RecordCache cache;
    kv::records::RecordReaders readers{tree.folders(), cache};
    auto search = [&](std::vector<std::string> lines) {
        lines.insert(lines.begin(), sj("日付、曜日 2024～2024年：10～10月： 1～31日(土)(日)(他)"));
        const kv::lists::RaceRange range = kv::lists::ReadRaceRange(lines, 2024);
        kv::lists::MonthSearch s{readers, cache, tree.folders().dataFolder, {}, range, lines, range.runnerLines,
                                 false, true, 0, {}, {}, {}};
        return kv::lists::RunMonthSearch(s);
    };
    // The final race: 1500 m left-inner turf, 4 runners, win payout 350 yen.
    EXPECT_EQ(search({}), 1);
    EXPECT_EQ(search({sj("距離　　　 1400～1600ｍ芝　　 　　 　　 　　 左内 ")}), 1);
    EXPECT_EQ(search({sj("距離　　　 1600～2000ｍ芝　　 　　 　　 　　 左内 ")}), 0);
    EXPECT_EQ(search({sj("頭数　　　  5～18頭")}), 0);
    EXPECT_EQ(search({sj("単勝配当　    400～   900円")}), 0);
    // In a horse-unit list the race test comes before the runners'.
    EXPECT_EQ(search({sj("頭数　　　  4～18頭"), sj("騎手名　　 01126")}), 4);
    EXPECT_EQ(search({sj("頭数　　　  5～18頭"), sj("騎手名　　 01126")}), 0);
}

} // namespace
