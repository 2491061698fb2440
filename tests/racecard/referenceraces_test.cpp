#include <gtest/gtest.h>

#include "cardworld.h"
#include "platform/text/cp932.h"
#include "racecard/lapgraph.h"
#include "racecard/referenceraces.h"
#include "records/recordcache.h"
#include "records/recordreaders.h"
#include "records/textutil.h"
#include "support/fixturetree.h"
#include "support/recordingnotifier.h"

using namespace kv::racecard;
using namespace kv::racecard::test;
using kv::text::Cp932ToUtf8;
using kv::text::sj;

namespace {

std::string Name(int i)
{
    return sj("ホース") + std::to_string(i);
}

// A card of six runners on turf 1600 m (race 11 at racecourse 05, 2015-06-13, a 1600万 class) and
// a database of the races its runners ran before.
class ReferenceWorld : public ::testing::Test {
protected:
    void SetUp() override
    {
        w.race(6).set("shortName3", sj("　　　"));
        for (int i = 0; i < 6; ++i)
            w.runner(i).set("horseName", Name(i)).set("weightCarried", "570");
    }

    // A past race in the database with the card's runners `card` (runner index, final place) and
    // one other runner per entry of `others` (final place).
    void pastRace(const std::string &key, int track, int distance, const std::vector<std::pair<int, int>> &card,
                  const std::vector<int> &others = {}, const char *grade = " ")
    {
        auto ra = kv::testsupport::RaceBuilder(key, "7");
        const int count = static_cast<int>(card.size() + others.size());
        ra.set("registeredCount", count).set("trackCode", track).set("distance", distance);
        ra.set("raceTypeCode", 13).set("condition", 16, 4).set("gradeCode", grade).set("shortName3", sj("　　　"));
        ra.set("turfGoing", 1).set("dirtGoing", 2);
        for (int lap = 0; lap < distance / 200; ++lap)
            ra.set("lapTime", 120, static_cast<std::size_t>(lap));
        tree.add(ra.localLine());
        int number = 1;
        for (const auto &[i, place] : card) {
            auto se = kv::testsupport::RunnerBuilder(key, CardWorld::HorseId(i), number++, "7");
            se.set("horseName", Name(i)).set("finalPlace", place).set("arrivalOrder", place).set("abnormalCode", 0);
            se.set("timeText", place == 1 ? "1345" : "1350");
            tree.add(se.localLine());
        }
        for (int place : others) {
            auto se = kv::testsupport::RunnerBuilder(key, "20110" + std::to_string(10000 + number), number, "7");
            se.set("horseName", sj("ベツ") + std::to_string(number)).set("finalPlace", place);
            se.set("arrivalOrder", place).set("abnormalCode", 0).set("timeText", "1350");
            tree.add(se.localLine());
            ++number;
        }
    }

    // Past run j of runner i in the race of key.
    kv::records::RecordBuilder &run(int i, int j, const std::string &key, int track, int distance, int place,
                                    int popularity = 1)
    {
        auto &b = w.run(i, j, key, place);
        b.set("trackCode", track).set("distance", distance).set("condition", 16).set("raceTypeCode", 13);
        b.set("timeText", "1345").set("popularity", popularity).set("shortName3", sj("　　　")).set("going", 1);
        return b;
    }

    void build(int mode, int count = 10, int horse = 0)
    {
        tree.write();
        if (!activated) {
            ASSERT_TRUE(w.activate());
            activated = true;
        }
        choice.raceCount = count;
        choice.horseIndex = horse;
        finder.BuildReferenceRaces(tab, mode, choice);
    }

    // Column 4's race key of each data row.
    std::vector<std::string> keys() const
    {
        std::vector<std::string> out;
        for (int r = 1; r < tab.sankou.rowCount; ++r)
            out.push_back(tab.sankou.at(4, r).substr(4));
        return out;
    }
    std::vector<std::string> column(int c) const
    {
        std::vector<std::string> out;
        for (int r = 1; r < tab.sankou.rowCount; ++r)
            out.push_back(tab.sankou.at(c, r));
        return out;
    }

    CardWorld w;
    kv::testsupport::FixtureTree tree;
    kv::records::RecordCache cache;
    kv::records::RecordReaders readers{tree.folders(), cache};
    ReferenceRaceFinder finder{w.card, readers};
    ReferenceTabState tab;
    ReferenceChoice choice;
    bool activated = false;
};

const std::string kA = "2015053105020411";
const std::string kB = "2015051705020211";
const std::string kC = "2015050305010611";
const std::string kD = "2015041905010211";
const std::string kJ = "2015052405020309";   // a jump race

TEST_F(ReferenceWorld, ScoreOfOneRunIsItsPlaceCourseAndSurface)
{
    // Class 3 level both, turf 1600 at the card's racecourse, second, no index, 13 days before:
    // 8 x 4 x 9 + 10 (racecourse) + 50 (distance) + 50 (surface).
    run(0, 0, kA, 11, 1600, 2, 3);
    pastRace(kA, 11, 1600, {{0, 2}});
    build(ReferenceAuto);
    EXPECT_EQ(finder.ScoreCandidates(), std::vector<std::string>{"039801" + kA});
}

TEST_F(ReferenceWorld, AutomaticChoiceNumbersTheBestAndBreaksTiesByCountThenLaterKey)
{
    // Graded winners with high indices reach the 9999 cap: then the count decides, then the key.
    w.services.defaultIndex = 100.0f;
    for (auto [i, key] : {std::pair{0, kA}, {1, kA}, {2, kB}, {3, kC}}) {
        run(i, 0, key, 11, 1600, 1).set("gradeCode", "A");
    }
    run(4, 0, kD, 11, 1600, 9, 9);
    pastRace(kA, 11, 1600, {{0, 1}, {1, 2}}, {}, "A");
    pastRace(kB, 11, 1600, {{2, 1}}, {}, "A");
    pastRace(kC, 11, 1600, {{3, 1}}, {}, "A");
    pastRace(kD, 11, 1600, {{4, 9}});
    build(ReferenceAuto, 3);
    EXPECT_EQ(keys(), (std::vector<std::string>{kA, kB, kC}));
    EXPECT_EQ(column(0), (std::vector<std::string>{" 1", " 2", " 3"}));
    EXPECT_EQ(column(13), (std::vector<std::string>{" 2", " 1", " 1"}));
    EXPECT_EQ(tab.LapRaceCount, 3);
    EXPECT_EQ(tab.LapSlotUsed, (std::array<bool, 5>{true, true, true, false, false}));

    // A limit above the candidates lists them all; only five are numbered for the graph.
    build(ReferenceAuto, 140);
    EXPECT_EQ(keys(), (std::vector<std::string>{kA, kB, kC, kD}));
}

TEST_F(ReferenceWorld, ScratchedRunnersAndJumpRacesStayOutOfTheAutomaticChoiceOnly)
{
    run(0, 0, kA, 11, 1600, 3);
    run(1, 0, kB, 11, 1600, 3);
    run(2, 0, kJ, 54, 3000, 1);
    pastRace(kA, 11, 1600, {{0, 3}});
    pastRace(kB, 11, 1600, {{1, 3}});
    pastRace(kJ, 54, 3000, {{2, 1}});
    tree.write();
    ASSERT_TRUE(w.activate());
    activated = true;
    w.card.Scratched[1] = true;

    build(ReferenceAuto);
    EXPECT_EQ(keys(), std::vector<std::string>{kA});
    build(ReferenceSameDistance);
    EXPECT_EQ(keys(), (std::vector<std::string>{kA, kB}));
    build(ReferenceAll);
    EXPECT_EQ(keys(), (std::vector<std::string>{kA, kJ, kB}));   // newest first
    // By distance: "障3000" is one of the items.
    const auto jump = std::find(tab.kyoriSankouItems.begin(), tab.kyoriSankouItems.end(), sj("障3000"));
    ASSERT_NE(jump, tab.kyoriSankouItems.end());
    tab.kyoriSankouIndex = static_cast<int>(jump - tab.kyoriSankouItems.begin());
    build(ReferenceByDistance);
    EXPECT_EQ(keys(), std::vector<std::string>{kJ});
}

TEST_F(ReferenceWorld, ARaceOfThreeRunnersIsListedOnceWithItsCount)
{
    for (int i = 0; i < 3; ++i)
        run(i, 0, kA, 11, 1600, i + 1);
    pastRace(kA, 11, 1600, {{0, 1}, {1, 2}, {2, 3}}, {4, 5});
    for (int mode : {ReferenceAuto, ReferenceSameDistance, ReferenceAll}) {
        build(mode);
        ASSERT_EQ(keys(), std::vector<std::string>{kA}) << mode;
        EXPECT_EQ(tab.sankou.at(13, 1), " 3") << mode;
    }
    // The card's runners in finishing order, with place, name padded to 20 and horse id.
    EXPECT_EQ(tab.sankou.at(9, 1), " 1" + kv::records::PadText(false, 20, Name(0)) + CardWorld::HorseId(0));
    EXPECT_EQ(tab.sankou.at(11, 1).substr(0, 2), " 3");
    EXPECT_EQ(Cp932ToUtf8(tab.sankou.at(2, 1)), "東京11R");
    EXPECT_EQ(tab.sankou.at(1, 1), "2015/ 5/31");
    EXPECT_EQ(tab.sankou.at(4, 1), " 5  " + kA);
    EXPECT_EQ(Cp932ToUtf8(tab.sankou.at(5, 1)), "芝1600");
    EXPECT_EQ(tab.sankou.at(6, 1), "36.0");   // eight laps of 12.0
    EXPECT_EQ(tab.sankou.at(7, 1), "36.0");
    EXPECT_EQ(Cp932ToUtf8(tab.sankou.at(8, 1)), "1.34.5良");

    // Looks: the card's own surface and distance on a pale yellow ground, places by colour, the
    // unpicked number plain and bold.
    const kv::look::Rgb cardDistance{0xFF, 0xFF, 0xD8};
    const struct {
        int col;
        kv::look::Rgb font, background;
        bool bold;
    } looks[] = {
        {0, {0, 0, 0}, {255, 255, 255}, true},
        {3, {0x33, 0x33, 0x33}, cardDistance, false},
        {5, {0x00, 0x70, 0x00}, cardDistance, false},
        {9, {0x00, 0x00, 0xFF}, cardDistance, false},
        {10, {0xFF, 0x00, 0x00}, cardDistance, false},
        {11, {0x00, 0x70, 0x00}, cardDistance, false},
    };
    for (const auto &l : looks) {
        const ReferenceCellLook look = SankouCellLook(w.card, tab.sankou, l.col, 1, "");
        EXPECT_EQ(look.font, l.font) << l.col;
        EXPECT_EQ(look.background, l.background) << l.col;
        EXPECT_EQ(look.bold, l.bold) << l.col;
    }
    // A chosen runner's name is drawn in magenta whatever its place.
    EXPECT_EQ(SankouCellLook(w.card, tab.sankou, 10, 1, kv::records::TrimRight(Name(1))).font,
              (kv::look::Rgb{0xFF, 0x00, 0xFF}));
    tab.sankou.set(0, 1, " 3");
    EXPECT_TRUE(SankouCellLook(w.card, tab.sankou, 0, 1, "").numberBox);
    EXPECT_EQ(SankouCellLook(w.card, tab.sankou, 0, 1, "").background, SelectionNumberColour(3));
}

TEST_F(ReferenceWorld, ByHorseCountsWinsAndLossesOrFirstMeeting)
{
    run(0, 0, kA, 11, 1600, 2);
    run(0, 1, kB, 11, 1800, 1);
    run(1, 0, kC, 11, 1600, 1);
    pastRace(kA, 11, 1600, {{0, 2}, {2, 1}, {3, 0}});   // runner 3 did not finish: beaten
    pastRace(kB, 11, 1800, {{0, 1}}, {2});
    pastRace(kC, 11, 1600, {{1, 1}});
    build(ReferenceByHorse, 10, 1);
    EXPECT_EQ(keys(), (std::vector<std::string>{kA, kB}));
    EXPECT_EQ(tab.sankou.colCount, 15);
    EXPECT_EQ(column(13), (std::vector<std::string>{" 3", " 1"}));
    EXPECT_EQ(Cp932ToUtf8(tab.sankou.at(14, 1)), " 2着");
    EXPECT_EQ(Cp932ToUtf8(w.card.Controls.sankouHorseItems[1]),
              Cp932ToUtf8(kv::records::PadText(false, 18, Name(0))) + "( 1勝 1敗)");

    build(ReferenceByHorse, 10, 2);
    EXPECT_EQ(Cp932ToUtf8(w.card.Controls.sankouHorseItems[2]),
              Cp932ToUtf8(kv::records::PadText(false, 18, Name(1))) + "(初対決)");
}

TEST_F(ReferenceWorld, NoPastRunsLeaveOnlyTheAllItemAndTheNoDataRow)
{
    build(ReferenceAuto);
    EXPECT_EQ(tab.kyoriItems, std::vector<std::string>{sj("すべて")});
    EXPECT_EQ(tab.kyoriSankouItems, std::vector<std::string>{sj("距離")});
    EXPECT_FALSE(tab.sankouEnabled);
    EXPECT_EQ(Cp932ToUtf8(tab.sankou.at(2, 1)), "ﾃﾞｰﾀが");
    EXPECT_EQ(Cp932ToUtf8(tab.sankou.at(3, 1)), "ありません");
}

TEST_F(ReferenceWorld, SortsOfBothGrids)
{
    run(0, 0, kA, 11, 1600, 1);
    run(0, 1, kC, 23, 1400, 2);
    run(1, 0, kB, 11, 1600, 4);
    run(1, 1, kD, 11, 1600, 3);
    run(1, 2, "2014031605010211", 11, 1600, 5);   // 454 days before
    pastRace(kA, 11, 1600, {{0, 1}});
    pastRace(kB, 11, 1600, {{1, 4}});
    pastRace(kC, 23, 1400, {{0, 2}});
    pastRace(kD, 11, 1600, {{1, 3}});
    build(ReferenceAll);
    EXPECT_EQ(keys(), (std::vector<std::string>{kA, kB, kC, kD}));
    EXPECT_EQ(tab.SankouSortAscending[1], 0);

    // The header flags: columns 1 and 4 of SG_Sankou start descending, the rest ascending.
    SortSankouByHeader(tab, 4);
    EXPECT_EQ(keys(), (std::vector<std::string>{kA, kB, kC, kD}));
    SortSankouByHeader(tab, 4);
    EXPECT_EQ(keys(), (std::vector<std::string>{kD, kC, kB, kA}));
    EXPECT_EQ(tab.SankouSortColumn, 4);

    // SG_Kyori: the card's item is chosen; sorted by index, highest first.
    EXPECT_EQ(Cp932ToUtf8(tab.kyoriItems[static_cast<std::size_t>(tab.kyoriIndex)]), "芝1600");
    EXPECT_EQ(tab.KyoriSortAscending, (std::array<std::uint8_t, 7>{0, 1, 1, 0, 0, 1, 1}));
    choice.pastRunCount = 5;
    finder.CB_KyoriChange(tab, choice);
    ASSERT_EQ(tab.kyori.rowCount, 5);
    EXPECT_EQ(tab.KyoriSortColumn, 5);
    EXPECT_EQ(tab.kyori.at(0, 4), "2014 316 -");   // older than a year
    EXPECT_EQ(tab.kyori.at(0, 1).size(), 8u);
    // Column 0 sorts descending on its first click, column 5 ascending.
    SortKyoriByHeader(tab, 0);
    EXPECT_EQ(tab.kyori.at(0, 1), "2015 531");
    SortKyoriByHeader(tab, 0);
    EXPECT_EQ(tab.kyori.at(0, 1), "2014 316 -");
    EXPECT_EQ(KyoriCellLook(w.card, tab.kyori, 3, 1).background, (kv::look::Rgb{0xC0, 0xC0, 0xC0}));

    tab.kyoriIndex = 0;   // すべて
    finder.CB_KyoriChange(tab, choice);
    EXPECT_EQ(tab.kyori.rowCount, 6);
}

TEST_F(ReferenceWorld, LapGraphTakesFiveRacesAndLeavesJumpRacesOut)
{
    const std::string keysOf[6] = {kA, kB, kC, kD, kJ, "2015041205010211"};
    for (int i = 0; i < 6; ++i) {
        const bool jump = keysOf[i] == kJ;
        run(i, 0, keysOf[i], jump ? 54 : 11, jump ? 3000 : i == 5 ? 2400 : 1600, 1);
        pastRace(keysOf[i], jump ? 54 : 11, jump ? 3000 : i == 5 ? 2400 : 1600, {{i, 1}});
    }
    build(ReferenceAll);
    ASSERT_EQ(tab.sankou.rowCount, 7);
    kv::testsupport::RecordingNotifier notifier;
    // Rows newest first: A, the jump race, B, C, D and the 2400 m race; pick the first five.
    for (int r = 1; r <= 5; ++r)
        EXPECT_TRUE(ToggleLapRace(tab, r, notifier));
    EXPECT_FALSE(ToggleLapRace(tab, 6, notifier));
    ASSERT_EQ(notifier.messages.size(), 1u);
    EXPECT_EQ(Cp932ToUtf8(notifier.messages[0].text), "ラップタイムの表示は５レースまでです。");
    EXPECT_EQ(tab.sankou.at(0, 6), "99");

    const std::string standard = "120121122123124125126127";
    LapGraphPlan plan = PlanLapGraph(*w.card.CardRace, tab.sankou, readers, standard, true, false);
    ASSERT_EQ(plan.lines.size(), 5u);   // the standard laps and four races: the jump race is left out
    EXPECT_EQ(plan.lines[0].colour, kv::look::kBlack);
    EXPECT_TRUE(plan.lines[0].backgroundAndAxes);
    EXPECT_EQ(plan.lines[0].laps.front(), 120);
    EXPECT_EQ(plan.scale, 30);   // the jump race still widens the scale
    EXPECT_TRUE(plan.alignAtFinish);
    std::vector<kv::look::Rgb> colours;
    for (std::size_t n = 1; n < plan.lines.size(); ++n)
        colours.push_back(plan.lines[n].colour);
    EXPECT_EQ(colours, (std::vector<kv::look::Rgb>{SelectionNumberColour(1), SelectionNumberColour(3),
                                                   SelectionNumberColour(4), SelectionNumberColour(5)}));

    // Giving number 2 (the jump race) back and picking the 2400 m race gives it number 2 and its
    // colour, below the others.
    EXPECT_TRUE(ToggleLapRace(tab, 2, notifier));
    EXPECT_TRUE(ToggleLapRace(tab, 6, notifier));
    EXPECT_EQ(tab.sankou.at(0, 6), " 2");
    plan = PlanLapGraph(*w.card.CardRace, tab.sankou, readers, standard, false, true);
    EXPECT_FALSE(plan.alignAtFinish);
    EXPECT_EQ(plan.scale, 24);
    ASSERT_EQ(plan.lines.size(), 5u);
    EXPECT_EQ(plan.lines.back().distance, 2400);
    EXPECT_EQ(plan.lines.back().colour, SelectionNumberColour(2));

    // A rebuild clears the picks; with the average off nothing is drawn on the empty chart.
    build(ReferenceAll);
    plan = PlanLapGraph(*w.card.CardRace, tab.sankou, readers, standard, false, false);
    EXPECT_TRUE(plan.lines.empty());
    EXPECT_EQ(plan.scale, 16);
}

} // namespace
