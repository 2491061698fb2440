#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "lists/raceconditions.h"
#include "platform/text/cp932.h"
#include "records/jv_ra.h"
#include "records/jv_se.h"

namespace {

using kv::records::JV_RA;
using kv::records::JV_SE;
using kv::text::sj;

// A 3-year-old handicap on the turf at 1600 m in 2024 with runners made to order.
JV_RA Handicap()
{
    JV_RA r;
    r.Valid = true;
    r.raceKey = "2024060105030411";
    r.courseCode = "05";
    r.year = 2024;
    r.distance = 1600;
    r.trackCode = 11;
    r.raceTypeCode = 12;
    r.weightRuleCode = 1;
    r.condition[4] = 16;
    r.turfGoing = 1;
    r.dirtGoing = 1;
    return r;
}

std::unique_ptr<JV_SE> Runner(const char *name, int order, const char *time)
{
    auto se = std::make_unique<JV_SE>();
    se->Valid = true;
    se->horseName = sj(name);
    se->horseId = "2021104567";
    se->sexCode = 1;
    se->dataDivision = "7";
    se->arrivalOrder = static_cast<std::uint8_t>(order);
    se->finalPlace = static_cast<std::uint8_t>(order);
    se->timeText = time;
    se->time = static_cast<std::int16_t>((time[0] - '0') * 600 + std::stoi(std::string(time + 1)));
    se->weightCarried = "550";
    se->winOddsText = "0123";
    se->bodyWeight = 470;
    se->weightChangeText = "+004";
    se->cornerPosition = {3, 3, 3, 3};
    se->lastThreeFText = "345";
    se->lastThreeF = 345;
    se->affiliationCode = 1;
    return se;
}

struct Field {
    JV_RA race = Handicap();
    kv::records::RaceHorseList runners;
    std::string pace;
    kv::lists::TimeIndexFunction timeIndex;

    // Whether runner r passes the one line (UTF-8 here).
    bool passes(const std::string &line, std::size_t r) const
    {
        const kv::lists::RaceReference ref = kv::lists::RaceReferenceOf(runners);
        const kv::lists::RunnerTest test{race, runners, ref, pace, {true, true, true}, timeIndex};
        return kv::lists::RunnerMeetsConditions({sj(line)}, test, r);
    }
};

TEST(RunnerConditions, HorseNameByMatchKind)
{
    Field f;
    f.runners.push_back(Runner("アオイブルー", 1, "1335"));
    f.runners.push_back(Runner("ブルーアオイ", 2, "1336"));
    f.runners.push_back(Runner("ブルー", 3, "1337"));
    f.runners.push_back(Runner("アカ", 4, "1338"));
    struct Case {
        const char *kind;
        std::vector<bool> passes; // アオイブルー, ブルーアオイ, ブルー, アカ
    } cases[] = {
        {"前方", {false, true, true, false}},
        {"後方", {true, false, false, false}},
        {"部分", {true, true, true, false}},
        {"完全", {false, false, true, false}},
    };
    // The key is padded to 36 bytes with full-width blanks, as the search window writes it.
    std::string key = "ブルー";
    for (int i = 0; i < 15; ++i)
        key += "　";
    for (const Case &c : cases)
        for (std::size_t r = 0; r < 4; ++r)
            EXPECT_EQ(f.passes("馬名　　　 " + key + " (" + c.kind + ")", r), c.passes[r]) << c.kind << " " << r;
    // The label alone decides: a race-name line that holds "馬名" is no name test.
    EXPECT_TRUE(f.passes("レース名　 馬名", 3));

    // A name sent with 纊's NEC-selected code (ED 40) matches the name typed through Unicode.
    f.runners.push_back(Runner("ブルー", 5, "1339"));
    f.runners.back()->horseName = sj("ブルー") + "\xED\x40";
    std::string typed = "ブルー纊";
    for (int i = 0; i < 14; ++i)
        typed += "　";
    for (const char *kind : {"前方", "部分", "完全"})
        EXPECT_TRUE(f.passes("馬名　　　 " + typed + " (" + kind + ")", 4)) << kind;
    std::string last = "纊";
    for (int i = 0; i < 17; ++i)
        last += "　";
    EXPECT_TRUE(f.passes("馬名　　　 " + last + " (後方)", 4));
}

TEST(RunnerConditions, AgeSexWeightAndBlinkers)
{
    Field f;
    f.runners.push_back(Runner("イチ", 1, "1335"));
    f.runners.push_back(Runner("ニ", 2, "1336"));
    f.runners.push_back(Runner("サン", 3, "1337"));
    f.runners.push_back(Runner("ヨン", 4, "1338"));
    f.runners[1]->sexCode = 2;
    f.runners[0]->weightCarried = "570";
    f.runners[1]->weightCarried = "570"; // two at the top weight
    f.runners[3]->weightCarried = "500"; // the lightest
    f.runners[2]->blinkers = true;
    f.runners[3]->horseId = "0000104567"; // no birth year

    EXPECT_FALSE(f.passes("馬齢・性別  3～ 3歳 牝", 0));
    EXPECT_TRUE(f.passes("馬齢・性別  3～ 3歳 牝", 1));
    EXPECT_FALSE(f.passes("馬齢・性別  4～ 5歳 牝", 1));
    // Without a sex word no colt, filly or gelding passes.
    EXPECT_FALSE(f.passes("馬齢・性別  2～ 5歳", 0));
    EXPECT_FALSE(f.passes("馬齢・性別  2～ 5歳", 1));
    EXPECT_FALSE(f.passes("馬齢・性別  2～ 5歳 牡 牝 ｾﾝ", 3));

    const std::vector<bool> top{true, true, false, false};
    const std::vector<bool> both{true, true, false, true};
    const std::vector<bool> range{true, true, true, true};
    for (std::size_t r = 0; r < 4; ++r) {
        EXPECT_EQ(f.passes("負担重量　 50.0～60.0キロ ﾄｯﾌﾟﾊﾝﾃﾞ", r), top[r]) << r;
        EXPECT_EQ(f.passes("負担重量　 50.0～60.0キロ ﾄｯﾌﾟﾊﾝﾃﾞ 最軽量 ", r), both[r]) << r;
        EXPECT_EQ(f.passes("負担重量　 50.0～60.0キロ  最軽量 ", r), r == 3) << r;
    }
    EXPECT_FALSE(f.passes("負担重量　 50.0～56.0キロ ", 0));
    // In a race of fixed weights the words change nothing.
    f.race.weightRuleCode = 4;
    for (std::size_t r = 0; r < 4; ++r)
        EXPECT_EQ(f.passes("負担重量　 50.0～60.0キロ ﾄｯﾌﾟﾊﾝﾃﾞ", r), range[r]) << r;

    EXPECT_TRUE(f.passes("ブリンカー 着用馬", 2));
    EXPECT_FALSE(f.passes("ブリンカー 着用馬", 0));
    EXPECT_FALSE(f.passes("ブリンカー 未着用馬", 2));
    EXPECT_TRUE(f.passes("ブリンカー 未着用馬", 0));
}

TEST(RunnerConditions, OddsBodyWeightAndCorners)
{
    Field f;
    for (int i = 1; i <= 5; ++i)
        f.runners.push_back(Runner("ウマ", i, "1340"));
    f.runners[0]->winOddsText = "9999"; // 999.9
    f.runners[1]->winOddsText = "----"; // not registered
    f.runners[1]->bodyWeight = 999;      // not weighed
    f.runners[1]->weightChangeText = " 999";
    f.runners[2]->bodyWeight = 0;
    f.runners[2]->weightChangeText = "    ";
    f.runners[3]->weightChangeText = "+000";
    f.runners[4]->weightChangeText = "-008";
    f.runners[4]->cornerPosition = {2, 2, 2, 0}; // did not reach the last corner

    EXPECT_TRUE(f.passes("単勝ｵｯｽﾞ　 100.0～999.9倍", 0));
    EXPECT_FALSE(f.passes("単勝ｵｯｽﾞ　 001.0～999.8倍", 0));
    EXPECT_FALSE(f.passes("単勝ｵｯｽﾞ　 001.0～999.9倍", 1));
    EXPECT_TRUE(f.passes("単勝ｵｯｽﾞ　 000.0～001.0倍", 1));

    EXPECT_TRUE(f.passes("馬体重　　 460～480キロ", 0));
    EXPECT_FALSE(f.passes("馬体重　　   0～999キロ", 1));
    EXPECT_FALSE(f.passes("馬体重　　 460～480キロ", 2));
    EXPECT_TRUE(f.passes("馬体重　　   0～480キロ", 2));

    struct Change {
        const char *line;
        std::vector<bool> passes; // +004, not weighed, blank, +000, -008
    } changes[] = {
        {"馬体重増減 -10～+10キロ", {true, false, true, true, true}},
        {"馬体重増減 ±0～±0キロ", {false, false, true, true, false}},
        {"馬体重増減  -9～+ 5キロ", {true, false, true, true, true}},
        {"馬体重増減 + 5～+10キロ", {false, false, false, false, false}},
    };
    for (const Change &c : changes)
        for (std::size_t r = 0; r < 5; ++r)
            EXPECT_EQ(f.passes(c.line, r), c.passes[r]) << c.line << " " << r;

    EXPECT_TRUE(f.passes("コーナー３  1～ 3番手", 0));
    EXPECT_FALSE(f.passes("コーナー３  1～ 2番手", 0));
    EXPECT_FALSE(f.passes("コーナー１  1～ 3番手", 4));
    // A line of another label that holds a runner word is tested as that word: here a popularity
    // range of 0 to 0.
    f.runners[0]->popularity = 3;
    EXPECT_FALSE(f.passes("レース名　 人気", 0));
    EXPECT_TRUE(f.passes("レース名　 人気", 1));
}

TEST(RunnerConditions, TimesAndDifferences)
{
    Field f;
    f.runners.push_back(Runner("イチ", 1, "1335"));
    f.runners.push_back(Runner("ニ", 1, "1335")); // a dead heat: the later one is the winner
    f.runners.push_back(Runner("サン", 3, "1338"));
    f.runners.push_back(Runner("ヨン", 4, "0000"));
    f.runners.push_back(Runner("ゴ", 5, "1359"));
    f.runners[0]->lastThreeF = 335;
    f.runners[1]->lastThreeF = 338;
    f.runners[2]->lastThreeF = 345;
    f.runners[3]->lastThreeF = 0;
    f.runners[4]->lastThreeF = 335; // beaten by a distance: 935
    f.runners[4]->marginCode[0] = "T  ";

    EXPECT_TRUE(f.passes("走破タイム 1.33.5～1.33.5", 0));
    EXPECT_FALSE(f.passes("走破タイム 0.00.0～9.59.9", 3));
    EXPECT_TRUE(f.passes("上がり３Ｆ 0.33.0～0.34.0", 0));
    EXPECT_FALSE(f.passes("上がり３Ｆ 0.33.0～0.34.0", 4));
    EXPECT_TRUE(f.passes("上がり３Ｆ 1.33.0～1.34.0", 4));
    JV_RA jump = f.race;
    jump.trackCode = 54;
    std::swap(f.race, jump);
    EXPECT_FALSE(f.passes("上がり３Ｆ 0.00.0～9.59.9", 0));
    EXPECT_FALSE(f.passes("上がり差　 -9.9～+9.9秒差", 0));
    std::swap(f.race, jump);

    // Dead heat: both winners are level with each other (0); the third is 0.3 behind.
    EXPECT_TRUE(f.passes("タイム差　 ± 0～± 0秒差", 0));
    EXPECT_TRUE(f.passes("タイム差　 ± 0～± 0秒差", 1));
    EXPECT_TRUE(f.passes("タイム差　 +0.3～+0.3秒差", 2));
    EXPECT_FALSE(f.passes("タイム差　 -0.5～+0.2秒差", 2));
    EXPECT_FALSE(f.passes("タイム差　 -9.9～+9.9秒差", 3));

    // The best closer is measured against the second best (335 - 338), the others against it.
    EXPECT_TRUE(f.passes("上がり差　 -0.3～-0.3秒差", 0));
    EXPECT_TRUE(f.passes("上がり差　 +1.0～+1.0秒差", 2));
    EXPECT_FALSE(f.passes("上がり差　 -9.9～+9.9秒差", 3));
    // 935 counts only for the last-3-furlong line; its difference (335 - 338) is lowered by 600.
    EXPECT_FALSE(f.passes("上がり差　 -9.9～± 0秒差", 4));
}

TEST(RunnerConditions, IndexWithAndWithoutThePaceBonus)
{
    Field f;
    f.runners.push_back(Runner("イチ", 1, "1335"));
    f.runners.push_back(Runner("ニ", 2, "1338"));
    f.runners[0]->lastThreeFText = "335";
    f.runners[0]->lastThreeF = 335;
    f.runners[1]->lastThreeFText = "345";
    f.runners[1]->lastThreeF = 345;
    std::vector<std::string> asked;
    f.timeIndex = [&](std::string_view key, bool) {
        asked.emplace_back(key);
        return 50.0f;
    };
    // Slow pace (class 8) with the best closer 33.5 and the second best 34.5: 20 and 20 more.
    f.pace = "8335345";
    EXPECT_TRUE(f.passes("指数　　　  90～ 90", 0));
    EXPECT_EQ(asked.back(), "2024060105" "160011" "1" "1335" "003" "0101");
    EXPECT_TRUE(f.passes("指数　　　  50～ 50", 1));
    EXPECT_EQ(asked.back(), "2024060105" "160011" "1" "1338" "003" "0202");
    // At racecourse 04 the bonus counts once.
    f.race.raceKey = "2024060104030411";
    f.race.courseCode = "04";
    EXPECT_TRUE(f.passes("指数　　　  70～ 70", 0));
    // No pace class: no bonus; a run not final is not rated.
    f.pace = " 335345";
    EXPECT_TRUE(f.passes("指数　　　  50～ 50", 0));
    f.runners[0]->dataDivision = "2";
    EXPECT_FALSE(f.passes("指数　　　   0～999", 0));
    // The winner's index line is a race condition only.
    EXPECT_TRUE(f.passes("勝馬指数　 999～999", 0));
}

TEST(RunnerConditions, JockeyTrainerDrawAndAffiliation)
{
    Field f;
    f.runners.push_back(Runner("イチ", 1, "1335"));
    f.runners.push_back(Runner("ニ", 0, "0000"));
    f.runners[0]->jockeyCode = "01126";
    f.runners[0]->trainerCode = "01001";
    f.runners[0]->bracket = 1;
    f.runners[0]->horseNumber = 1;
    f.runners[0]->popularity = 2;
    f.runners[1]->affiliationCode = 2;
    EXPECT_TRUE(f.passes("騎手名　　 01126", 0));
    EXPECT_FALSE(f.passes("騎手名　　 01126", 1));
    EXPECT_TRUE(f.passes("調教師名　 01001", 0));
    EXPECT_TRUE(f.passes("枠番　　　  1～ 2枠", 0));
    EXPECT_TRUE(f.passes("馬番　　　  1～ 1番", 0));
    EXPECT_TRUE(f.passes("着順　　　  1～ 1着", 0));
    // A scratched runner has no place or popularity.
    EXPECT_FALSE(f.passes("着順　　　  1～18着", 1));
    EXPECT_FALSE(f.passes("人気　　　  1～18番", 1));
    const kv::lists::RaceReference ref = kv::lists::RaceReferenceOf(f.runners);
    const kv::lists::RunnerTest east{f.race, f.runners, ref, f.pace, {true, false, false}, f.timeIndex};
    EXPECT_TRUE(kv::lists::RunnerMeetsConditions({sj("東西　　　 関東馬")}, east, 0));
    EXPECT_FALSE(kv::lists::RunnerMeetsConditions({sj("東西　　　 関東馬")}, east, 1));
}

} // namespace
