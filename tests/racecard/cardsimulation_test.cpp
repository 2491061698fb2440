#include "racecard/cardsimulation.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cardworld.h"
#include "platform/system/linefile.h"
#include "platform/text/cp932.h"
#include "race/qelfile.h"
#include "records/folders.h"
#include "support/recordinglauncher.h"
#include "support/recordingnotifier.h"
#include "support/tempfolder.h"

namespace kv::racecard {
namespace {

using test::CardWorld;
using text::sj;

// What a prediction leaves for one runner; activate copies the fields to firstScore, secondScore,
// styleClass, lateStyleClass and noUsablePastRun.
struct Scores {
    float first;
    float second;
    int style;
    int lateStyle;
    bool noUsableRun;
};

// Six runners whose scores, styles and runs exercise each rule of the ranges.
class SimulationTest : public ::testing::Test {
protected:
    SimulationTest()
    {
        folders.programFolder = temp / "bin";
        // Tmp is named but, unlike bin, not created, which lets one test put a plain file in its
        // place.
        folders.exTempFolder = temp / "Tmp";
        std::filesystem::create_directories(folders.programFolder);
        std::ofstream(folders.programFolder / "Qel") << "qel";

        world.race(6).set("gradeCode", "A").set("raceName", sj("皐月賞")).set("trackCode", 11);
        for (int i = 0; i < 6; ++i)
            world.runner(i).set("horseName", sj("ホース") + std::to_string(i)).set("sexCode", 1);
        // Runner 0 alone carries odds and popularity on its own record; the others take theirs
        // from the O1 record set below.
        world.runner(0).set("winOddsText", "0052").set("popularity", 3);
        // Runner 0: first places 2/16 and 5/10, fourth 4/16 and 6/10; a third run without corners.
        world.run(0, 0).set("starterCount", 16).set("cornerPosition", 2, 0).set("cornerPosition", 3, 1)
            .set("cornerPosition", 3, 2).set("cornerPosition", 4, 3);
        world.run(0, 1).set("starterCount", 10).set("cornerPosition", 5, 2).set("cornerPosition", 6, 3);
        world.run(0, 2).set("starterCount", 12).set("cornerPosition", 9, 3);
        // Runner 2: a run with no field, one with only a fourth corner, one in front everywhere.
        world.run(2, 0).set("starterCount", 0);
        // 7 of 14 is 50 and the next run's 1 of 14 is 7, so the fourth-corner range would be 7 to
        // 50 and is cut to 7 + 30 = 37. The first corner has no place here and stays 7 to 7.
        world.run(2, 1).set("starterCount", 14).set("cornerPosition", 7, 3);
        world.run(2, 2).set("starterCount", 14).set("cornerPosition", 1, 0).set("cornerPosition", 1, 1)
            .set("cornerPosition", 1, 2).set("cornerPosition", 1, 3);
        // Runner 3: last of 18 at every corner.
        world.run(3, 0).set("starterCount", 18).set("cornerPosition", 18, 0).set("cornerPosition", 18, 3);
        // 1 of 10 would give 10, but runner 4 has noUsableRun set in kScores, which outranks the
        // run and gives 50.
        world.run(4, 0).set("starterCount", 10).set("cornerPosition", 1, 0).set("cornerPosition", 1, 3);
        world.odds({{"0052", 3}, {"0123", 5}, {"0034", 1}, {"0456", 6}, {"0789", 4}, {"----", 0}});
        world.services.predict = [](const PredictionInput &, prediction::TYosouArray &, auto &) { return true; };
    }

    // The scores go in after world.activate, because the prediction runs inside it and the fake
    // engine fills in nothing. A failed ASSERT_TRUE leaves only this helper, not the test that
    // called it.
    void activate(const std::vector<Scores> &scores)
    {
        ASSERT_TRUE(world.activate());
        for (std::size_t u = 0; u < scores.size(); ++u) {
            prediction::TYosou &y = world.card.Yosou[u];
            y.firstScore = scores[u].first;
            y.secondScore = scores[u].second;
            y.styleClass = scores[u].style;
            y.lateStyleClass = scores[u].lateStyle;
            y.noUsablePastRun = scores[u].noUsableRun;
        }
        world.card.Scratched[5] = true;
    }

    // Runner 2 leads by the first score (85) though its second (58) is only third best, so the top
    // runner is the one with the best first score. Runner 1 has no runs and gets its ranges from
    // styles 2 and 3; runner 5 has neither runs nor styles.
    const std::vector<Scores> kScores{
        {72.0f, 60.0f, 1, -1, false}, {55.0f, 64.0f, 2, 3, false}, {85.0f, 58.0f, 0, -1, false},
        {30.0f, 40.5f, -1, -1, false}, {5.0f, 40.0f, 1, 1, true},  {0.0f, 0.0f, -1, -1, false},
    };

    testsupport::TempFolder temp{"kv_cardsim"};
    records::Folders folders;
    CardWorld world;
    testsupport::RecordingNotifier notifier;
    testsupport::RecordingLauncher launcher;
};

// The columns are lowest and highest place at the first corner, the same at the fourth, then the
// two ends of the gap. Places are percentages of the field, cut to whole numbers: 2 of 16 is 12.5,
// kept as 12.
TEST_F(SimulationTest, RangesOfEachRunner)
{
    activate(kScores);
    ASSERT_TRUE(world.card.Predicted);
    // Gaps by the second score from the top runner (runner 2): 5 for the first above it, then
    // steps of 1.5 x the drop (at most 15), 5 for a drop under one point. Bands by the first score.
    const std::vector<SimulationRanges> expected{
        {12, 30, 25, 55, 0, 14},    // 先 bends the first corner; the fourth is cut to min + 30
        {40, 40, 40, 50, 0, 17},    // no runs: 差 and 追 alone set the ranges
        {7, 7, 7, 37, 0, 0},        // the top runner: gap 0 - 24 clamped, 0 + 0
        {99, 99, 99, 99, 20, 46},   // last at every corner: 100 is written as 99
        {50, 50, 50, 50, 30, 71},   // no usable run: 50 everywhere
        {0, 0, 0, 0, 45, 86},       // nothing at all: the empty range falls to 0
    };
    EXPECT_EQ(SimulationRangesOf(world.card), expected);
}

TEST_F(SimulationTest, WritesTheFileAndStartsQelByItsFullPath)
{
    activate(kScores);
    std::vector<bool> cursor;
    ASSERT_EQ(StartSimulation(world.card, folders, notifier, launcher, [&cursor](bool on) { cursor.push_back(on); }),
              SimulationOutcome::Started);
    EXPECT_EQ(cursor, (std::vector<bool>{true, false}));
    EXPECT_TRUE(notifier.messages.empty());
    ASSERT_EQ(launcher.calls.size(), 1u);
    EXPECT_EQ(launcher.calls[0].program, folders.programFolder / "Qel");
    EXPECT_TRUE(launcher.calls[0].arguments.empty());

    const auto lines = LoadLineFile(folders.exTempFolder / "qel.dat");
    ASSERT_TRUE(lines);
    // One version line, one race line and six runner lines.
    ASSERT_EQ(lines->size(), 8u);
    EXPECT_EQ((*lines)[0], sj("ケルバ　　　　　　　Ver2.33a"));
    const std::string &race = (*lines)[1];
    // Sizes are in bytes, and a full-width character takes two in CP932.
    ASSERT_EQ(race.size(), 144u);
    EXPECT_EQ(race.substr(0, 16), test::kRaceKey);
    EXPECT_EQ(race.substr(56, 11), "41600110611");   // weight rule, distance, track, slots, going/weather
    EXPECT_EQ(race.substr(67, 75), std::string(75, ' '));
    EXPECT_EQ(race.substr(142, 2), "51");            // a classic of grade A, simulation
    // The first tail splits into 0, 12 30, 25 55, 00 14, 03 and 030000: not scratched, the six
    // ranges, popularity 3, then age, coat and mark. Two digits per range leave no room for 100.
    const char *tails[] = {
        "012302555001403030000",   // own popularity and odds
        "040404050001705030000",   // popularity and odds from the O1 record
        "007070737000001030000",
        "099999999204606030000",
        "050505050307104030000",
        "100000000458600030000",   // scratched: "1", no popularity
    };
    const char *odds[] = {"0052", "0123", "0034", "0456", "0789", "----"};
    for (std::size_t u = 0; u < 6; ++u) {
        const std::string &line = (*lines)[u + 2];
        ASSERT_EQ(line.size(), 72u) << u;
        EXPECT_EQ(line.substr(0, 35), race::QelRunnerHead(*world.card.CardRunners[u])) << u;
        // 36 scratched, 37-48 ranges, 49-50 popularity, 51-56 age, coat and mark.
        EXPECT_EQ(line.substr(35, 21), tails[u]) << u;
        EXPECT_EQ(line.substr(68, 4), odds[u]) << u;
    }
}

TEST_F(SimulationTest, RefusalsWriteNothingAndStartNothing)
{
    struct Case {
        const char *name;
        std::function<void(CardWorld &, records::Folders &)> change;
        std::string message;
    };
    const Case cases[] = {
        {"not predicted", [](CardWorld &w, records::Folders &) { w.card.Predicted = false; },
         sj("このレースは予想対象外のため、シミュレーションは行えません。")},
        {"straight turf", [](CardWorld &w, records::Folders &) { w.cache.race->trackCode = 10; },
         sj("直線コースのレースは、シミュレーションを行えません。")},
        {"straight dirt", [](CardWorld &w, records::Folders &) { w.cache.race->trackCode = 29; },
         sj("直線コースのレースは、シミュレーションを行えません。")},
        {"no Qel", [](CardWorld &, records::Folders &f) { std::filesystem::remove(f.programFolder / "Qel"); },
         sj("Qel.exeが見つかりません。\nケルバを再インストールしてください。")},
        {"two left running",
         [](CardWorld &w, records::Folders &) {
             // activate has already scratched runner 5, so taking out 0 to 3 leaves runner 4
             // alone, under the three the message asks for.
             for (int i = 0; i < 4; ++i)
                 w.card.Scratched[static_cast<std::size_t>(i)] = true;
         },
         sj("出走頭数が19頭以上、または３頭未満のレースは、シミュレーションを行うことができません。")},
    };
    for (const Case &c : cases) {
        CardWorld &w = world;
        // Reloads the race from its builders, so a track code changed by the case before does not
        // carry over.
        activate(kScores);
        records::Folders f = folders;
        // The copied Folders still names the same directory, so the file deleted by "no Qel" has
        // to be put back.
        std::ofstream(f.programFolder / "Qel") << "qel";
        c.change(w, f);
        notifier.messages.clear();
        launcher.calls.clear();
        bool hourglass = false;
        // Any call of the callback, on or off, sets the flag, so a refusal has to come before the
        // cursor is touched.
        EXPECT_EQ(StartSimulation(w.card, f, notifier, launcher, [&hourglass](bool) { hourglass = true; }),
                  SimulationOutcome::Refused)
            << c.name;
        EXPECT_FALSE(hourglass) << c.name;
        ASSERT_EQ(notifier.messages.size(), 1u) << c.name;
        EXPECT_EQ(notifier.messages[0].text, c.message) << c.name;
        EXPECT_EQ(notifier.messages[0].title, sj("ケルバ")) << c.name;
        EXPECT_TRUE(launcher.calls.empty()) << c.name;
        EXPECT_FALSE(std::filesystem::exists(f.exTempFolder / "qel.dat")) << c.name;
    }
}

TEST_F(SimulationTest, AFailedSaveIsToldAndQelIsNotStarted)
{
    activate(kScores);
    // A plain file under the folder's name keeps qel.dat from being created inside it.
    std::ofstream(temp / "Tmp") << "a file where the folder should be";
    EXPECT_EQ(StartSimulation(world.card, folders, notifier, launcher), SimulationOutcome::SaveFailed);
    ASSERT_EQ(notifier.messages.size(), 1u);
    EXPECT_EQ(notifier.messages[0].text, race::QelMessageText(race::QelMessage::SaveFailed));
    // Saving comes before launching, so Qel is never started on a file that was not written.
    EXPECT_TRUE(launcher.calls.empty());
}

TEST_F(SimulationTest, AFailedStartIsTold)
{
    activate(kScores);
    launcher.result = false;
    EXPECT_EQ(StartSimulation(world.card, folders, notifier, launcher), SimulationOutcome::StartFailed);
    ASSERT_EQ(notifier.messages.size(), 1u);
    EXPECT_EQ(notifier.messages[0].text, race::QelMessageText(race::QelMessage::StartFailed));
}

} // namespace
} // namespace kv::racecard
