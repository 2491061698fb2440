// The start values of a race: what the viewer reads from each runner line, the draw of a
// simulation and the demo races.

#include <set>

#include <gtest/gtest.h>

#include "platform/text/cp932.h"
#include "platform/text/fixedtext.h"
#include "replay/demorace.h"
#include "replay/qelrace.h"
#include "replayfixture.h"

namespace kv::replay {
namespace {

using test::File;
using test::LoadRace;
using test::RaceLine;
using test::Runner;
using test::RunnerLine;
using test::ScriptedRandom;
using text::sj;

TEST(QelStartValues, GapsAndFinishGapsOfAReplay)
{
    // The second runner is "112" (one and a half lengths) behind in the same time, the third a
    // further "114" (the quarter counts nothing) and a tenth behind.
    const QelRace race = LoadRace(File(RaceLine("20240505", "05", 11, 3),
                                   {RunnerLine({1, 1, 1, 345, "1345", "   ", 1, 1, 2}),
                                    RunnerLine({2, 2, 2, 340, "1345", "112", 2, 2, 1}),
                                    RunnerLine({3, 3, 3, 338, "1346", "114", 3, 3, 3})}));
    ASSERT_EQ(race.kind, QelRunKind::Replay);
    // ASSERT stops the test here. A refused file would fall back on a demo race, and the values
    // below would then be compared with other runners.
    ASSERT_EQ(race.runnerCount, 3);
    EXPECT_DOUBLE_EQ(race.runners[0].Gap, 0.0);
    // A finish time of "1345" is 1:34.5, or 945 tenths. Taking off the last-600 m time of 345
    // leaves 600 tenths for the runner who reaches that mark first. Runner 2 gets there after 945
    // - 340 = 605 tenths, so it trails by 5 x 1.2 = 6.0 although it has the same finish time.
    EXPECT_DOUBLE_EQ(race.runners[1].Gap, 6.0);     // (945 - 340 - 600) x 1.2
    EXPECT_DOUBLE_EQ(race.runners[2].Gap, 9.6);     // (946 - 338 - 600) x 1.2
    EXPECT_DOUBLE_EQ(race.runners[0].FinishGap, 0.0);
    // Margins add up from runner to runner at 1.6 a length: 1.5 x 1.6 = 2.4, then 2.4 + 1.6 = 4.0
    // for the third. The clock gives only 0 and 1 tenth here, so the margins decide.
    EXPECT_DOUBLE_EQ(race.runners[1].FinishGap, 2.4);
    EXPECT_DOUBLE_EQ(race.runners[2].FinishGap, 4.0);
    // Favourite, running order and leader are zero-based runner indexes, so 1 means the second
    // runner line.
    EXPECT_EQ(race.favourite, 1);
    EXPECT_EQ(race.runningOrder[0], 0);
    EXPECT_EQ(race.leaderIndex, 0);
    EXPECT_EQ(race.runners[1].GapPixels, 360);      // 6 x 60.024
    // Month and day are padded with a blank to two columns, and the expected text is converted to
    // Shift-JIS because the caption is compared byte by byte.
    EXPECT_EQ(race.caption, sj("[ Ｑｅｌ ]：2024年 5月 5日 東京11R 第1回テスト特別 芝内1600m 晴・良"));
    EXPECT_FALSE(race.closeRequested);
}

TEST(QelStartValues, TimeBeatsTheMarginsWhenFarther)
{
    // Two lengths by the margin, but two seconds by the clock: the clock counts.
    const QelRace race = LoadRace(File(RaceLine("20240505", "05", 11, 2),
                                   {RunnerLine({1, 1, 1, 345, "1345", "   ", 1, 1}),
                                    RunnerLine({2, 2, 2, 345, "1365", "2  ", 2, 2})}));
    // The margin would give only 2 x 1.6 = 3.2. The clock gives 965 - 945 = 20 tenths at 1.0 each,
    // and the larger value is kept.
    EXPECT_DOUBLE_EQ(race.runners[1].FinishGap, 20.0);
}

TEST(QelStartValues, MarginCodes)
{
    struct Case {
        const char *margin;
        double gap;
    } cases[] = {{"112", 2.4}, {"114", 1.6}, {"134", 2.8}, {"A  ", 0.16}, {"H  ", 0.08}, {"K  ", 0.32},
                 {"Z  ", 16}, {"D  ", 0}, {"   ", 0}, {"012", 0.8}, {"T  ", 7}};
    // The second argument, 7, shows up only for "T  ", which has no length of its own and returns
    // it unchanged. Fractions are not treated alike: "134" is 1.75 x 1.6 = 2.8, while "114" drops
    // its quarter and stays at 1.6.
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(MarginGap(c.margin, 7), c.gap) << c.margin;
}

TEST(QelStartValues, DeadHeatSharesTheFinishGap)
{
    const QelRace race = LoadRace(File(RaceLine("20240505", "05", 11, 3),
                                   {RunnerLine({1, 1, 1, 345, "1345", "   ", 1, 1}),
                                    RunnerLine({2, 2, 2, 345, "1346", "1  ", 2, 2}),
                                    RunnerLine({3, 3, 3, 345, "1346", "D  ", 3, 2})}));
    // One length (1.6) beats the tenth on the clock (1.0). "D  " then adds nothing to the sum, so
    // the third runner ends on the same 1.6.
    EXPECT_DOUBLE_EQ(race.runners[1].FinishGap, 1.6);
    EXPECT_DOUBLE_EQ(race.runners[2].FinishGap, 1.6);
    // Both hold place 2, so the order of their lines settles who comes first in the final order.
    EXPECT_EQ(race.finalOrder[1], 1);
    EXPECT_EQ(race.finalOrder[2], 2);
}

TEST(QelStartValues, WhoRunsAndWhoIsFocused)
{
    const auto lines = File(RaceLine("20240505", "05", 11, 4),
                            {RunnerLine({1, 1, 1, 345, "1345", "   ", 1, 1, 1, '0', '1'}),
                             RunnerLine({2, 2, 2, 345, "1346", "1  ", 2, 2, 2, '0', '2'}),
                             RunnerLine({3, 3, 3, 345, "1348", "1  ", 3, 9, 3, '7'}),
                             RunnerLine({4, 0, 0, 0, "0000", "   ", 0, 0, 4, '6'})});
    QelSettings settings;
    const QelRace plain = LoadRace(lines, settings);
    // focusIndex counts entries of the focus list, not runners: 0 is the automatic entry and n is
    // the nth runner. Without selectedAsFocus the marks in the file leave it at 0.
    EXPECT_EQ(plain.focusIndex, 0);
    settings.selectedAsFocus = true;
    const QelRace race = LoadRace(lines, settings);
    EXPECT_EQ(race.focusIndex, 2);   // "2" is the first focus; "1" only marks
    EXPECT_TRUE(race.runners[0].Selected);
    EXPECT_TRUE(race.runners[1].Selected);
    EXPECT_FALSE(race.runners[2].NotRunning);   // demoted, but ran
    EXPECT_TRUE(race.runners[3].NotRunning);    // remounted
    // The huge gap sorts a runner that does not run behind the whole field, which is why it comes
    // last in runningOrder.
    EXPECT_DOUBLE_EQ(race.runners[3].Gap, 9999.0);
    EXPECT_EQ(race.runningOrder[3], 3);
    // The first two lines of the file precede the runners, so runner n is lines[n + 1]. Field
    // positions count from 1.
    const std::string name = text::Field(lines[2], 4, 18);
    ASSERT_EQ(race.focusItems.size(), 5u);
    EXPECT_EQ(race.focusItems[0], sj("自動"));
    EXPECT_EQ(race.focusItems[1], sj("◎") + " 1" + name);
    EXPECT_EQ(race.focusItems[3], sj("　") + " 3" + text::Field(lines[4], 4, 18));
    // The runner that does not run keeps its entry, with two blanks in place of the number, so
    // that list positions still match runner indexes plus one.
    EXPECT_EQ(race.focusItems[4], sj("　") + "  " + text::Field(lines[5], 4, 18));
}

TEST(QelPositionDraw, RangesAndUniqueFinishes)
{
    ScriptedRandom r({7});
    // Equal bounds must not use up a draw, or every later scripted value would shift. The single 7
    // is therefore still there for 40 + 7 = 47, and the last call adds nothing to 20.
    EXPECT_EQ(DrawFromRange(30, 30, r), 30);
    EXPECT_EQ(r.count, 0);
    EXPECT_EQ(DrawFromRange(40, 30, r), 47);   // a reversed range still draws upwards
    EXPECT_EQ(DrawFromRange(20, 50, r), 20);

    // Both draw a finish of exactly 50; the later one moves down on an odd draw. Draws: two gait
    // frames, then the coin.
    const auto lines = File(RaceLine("20240505", "05", 11, 2, '1'),
                            {test::SimulationLine(1, "303040405050", 1), test::SimulationLine(2, "303040405050", 2)});
    // All three ranges have equal bounds and take no draws, so the third value is the coin. Odd
    // moves runner 2 below 50: it becomes the best finish with "000", and runner 1 follows at
    // "001". The place is written twice, as "0202" and "0101".
    const QelRace down = LoadRace(lines, {}, {0, 0, 1});
    ASSERT_EQ(down.kind, QelRunKind::Simulation);
    EXPECT_EQ(text::Field(down.runners[0].Line, 48, 3), "001");
    EXPECT_EQ(text::Field(down.runners[1].Line, 48, 3), "000");
    EXPECT_EQ(text::Field(down.runners[0].Line, 55, 4), "0202");
    EXPECT_EQ(text::Field(down.runners[1].Line, 55, 4), "0101");
    // An even coin moves the later runner up instead, so it is now the one behind in second place.
    const QelRace up = LoadRace(lines, {}, {0, 0, 2});
    EXPECT_EQ(text::Field(up.runners[1].Line, 48, 3), "001");
    EXPECT_EQ(text::Field(up.runners[1].Line, 55, 4), "0202");
}

TEST(QelPositionDraw, RebuildsTheReplayLayout)
{
    const std::string sim = test::SimulationLine(5, "102030405060", 7);
    const std::string line = RebuildSimulationLine(sim, true, {3, 4, 6, 12, 25});
    ASSERT_EQ(line.size(), 83u);
    EXPECT_EQ(line.substr(0, 36), sim.substr(0, 36));
    // The drawn values 3 and 4 become "0304", 12 and 25 become three-digit fields, and place 6 is
    // doubled to "0606". The widths must add up to 47 bytes after the 36 copied ones to reach 83.
    EXPECT_EQ(line.substr(36), "0000" "0304" "012" "025" "    " "0606" "07" "0045" "040300" "0" "020000000000");
    // With false, the drawn values are ignored and the 22 bytes up to the end of the place are
    // zeros, including the margin that is otherwise blank.
    EXPECT_EQ(RebuildSimulationLine(sim, false, {}).substr(36, 22), std::string(22, '0'));
}

TEST(QelDemoRace, EighteenRunnersInARandomOrderOfNumbers)
{
    for (int which = 0; which < kDemoRaceCount; ++which) {
        const DemoRace &demo = DemoRaceAt(which);
        EXPECT_EQ(demo.raceLine.size(), which == 2 ? 143u : 142u);
        std::set<int> popularity;
        for (const std::string &t : demo.runnerTexts) {
            ASSERT_EQ(t.size(), 69u);
            popularity.insert(text::FieldInt(t, 46, 2));
            const int weight = text::FieldInt(t, 20, 3);
            EXPECT_TRUE(weight >= 550 && weight <= 580) << weight;
            for (int p = 34; p < 46; p += 2) {
                // The default of -1 makes an unreadable field fail the range check instead of
                // passing as 0.
                const int v = text::FieldInt(t, p, 2, -1);
                EXPECT_TRUE(v >= 0 && v <= 90 && v % 10 == 0) << t;
            }
            // Only the first pair has to be in ascending order; DrawFromRange also accepts
            // reversed bounds.
            EXPECT_LE(text::FieldInt(t, 34, 2), text::FieldInt(t, 36, 2));
        }
        // A repeated rank would shrink the set, so 18 entries with 1 and 18 at the ends mean each
        // rank occurs.
        EXPECT_EQ(popularity.size(), 18u);
        EXPECT_EQ(*popularity.begin(), 1);
        EXPECT_EQ(*popularity.rbegin(), 18);
    }
    // The first value picks demo race 1, and the two fives force a collision between runner texts.
    ScriptedRandom r({1, 5, 5});
    const QelRace race = LoadQelRace(ReplayFile{}, {}, r);
    EXPECT_EQ(race.kind, QelRunKind::Demo);
    EXPECT_FALSE(race.closeRequested);
    EXPECT_EQ(race.creatorLine, DemoCreatorLine());
    EXPECT_EQ(race.runnerCount, 18);
    EXPECT_TRUE(race.course.known);
    EXPECT_EQ(race.course.straightLength, 356);   // the April race at Hanshin, inner turf
    EXPECT_EQ(race.caption.substr(0, sj("[ デモ ]：").size()), sj("[ デモ ]："));
    std::set<std::string> names;
    for (int k = 0; k < 18; ++k) {
        const std::string &l = race.runners[static_cast<std::size_t>(k)].Line;
        EXPECT_EQ(l.size(), 83u);
        // Numbers follow the slots from 1 to 18; only the texts are shuffled. The set of names
        // below shows that no text was dealt twice.
        EXPECT_EQ(text::FieldInt(l, 1, 2), k + 1);
        names.insert(text::Field(l, 4, 18));
        EXPECT_FALSE(race.runners[static_cast<std::size_t>(k)].NotRunning);
    }
    EXPECT_EQ(names.size(), 18u);
    // The first draw after the choice gave runner text 5 to number 1 and the next 5 (taken) to 2.
    EXPECT_EQ(text::Field(race.runners[0].Line, 4, 18), DemoRaceAt(1).runnerTexts[5].substr(0, 18));
    EXPECT_EQ(text::Field(race.runners[1].Line, 4, 18), DemoRaceAt(1).runnerTexts[6].substr(0, 18));
}

} // namespace
} // namespace kv::replay
