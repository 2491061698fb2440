/*
 * Runs StartQelReplay from database records to started program, with a recording notifier and
 * launcher in place of a message box and a real process. A test edits a Fixture, and replay()
 * turns it into record lines, writes them to a temporary tree and replays the race. The outcome,
 * the bytes of qel.dat, the messages and the launcher calls are then checked together, because a
 * refusal must leave no file and no start behind. The default Fixture replays successfully, so
 * each refusal test changes just enough to give one reason.
 */
#include "race/qelreplay.h"

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/text/cp932.h"
#include "race/qelfile.h"
#include "records/jv_ra.h"
#include "records/jv_se.h"
#include "records/linefile.h"
#include "records/recordbuilder.h"
#include "records/recordreaders.h"
#include "support/fixturetree.h"
#include "support/recordinglauncher.h"
#include "support/recordingnotifier.h"

namespace {

namespace fs = std::filesystem;
using kv::race::QelMessage;
using kv::race::QelMessageText;
using kv::race::QelReplayOutcome;
using kv::race::StartQelReplay;
using kv::records::RecordBuilder;
using kv::text::sj;

// Binary mode keeps the CR LF pairs, so comparisons cover line endings too. A file that cannot be
// opened gives an empty string.
std::string ReadBytes(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One runner of the fixture race.
struct Runner {
    int number;
    int bracket;
    const char *horseId;
    const char *name;
    const char *weight;
    int blinkers;
    const char *jockeyCode;
    const char *jockey;
    int abnormal;
    const char *lastThreeF;
    const char *time;
    const char *margin;
    int arrival;
    int place;
    int popularity;
    const char *odds;
    int coat;
    const char *silks;
    // Zero stands for no place held. With zeros throughout, the places have to come from the
    // passing orders of the race record.
    std::array<int, 4> corners{};
};

// Tokyo, 10 October 2021, race 11: the 72nd Mainichi Okan, 1800 m turf, six runners, one of them
// scratched. The runners carry no corner places: they come from the race's passing orders.
struct Fixture {
    std::string division = "7";
    // Counts the scratched runner, so it matches the number of runner records and not the five
    // starters. Raising it without adding runners makes the results incomplete.
    int registered = 6;
    std::string raceName = "毎日王冠";
    int edition = 72;
    std::string grade = "B";
    // Entries 0 to 2 are written for corners 2, 3 and 4. Runner 4 stands last in each of them and
    // so is fifth at all three corners.
    std::array<std::string, 4> passing = {"1,2-(3,5)4", "1-2(3,5)4", "(*1,2)5,3,4", ""};
    std::vector<Runner> runners = {
        {1, 1, "2018101234", "シュネルマイスター", "560", 0, "01126", "ルメール", 0, "331", "1445", "   ", 1, 1, 1,
         "0031", 3, "赤，白袖"},
        {2, 2, "2016104321", "ダノンキングリー", "570", 1, "01102", "戸崎圭太", 0, "332", "1445", "H  ", 2, 2, 3,
         "0062", 1, "青，赤一本輪"},
        {3, 3, "2017105555", "ポタジェ", "560", 0, "01122", "川田将雅", 0, "334", "1447", "112", 3, 3, 4, "0088", 2,
         "黄、黒縦縞、青袖"},
        {4, 4, "2016106666", "カイザーミノル", "560", 0, "01170", "横山武史", 0, "338", "1451", "2  ", 5, 5, 6,
         "0421", 3, "緑，白山形一本輪，黄袖"},
        {5, 5, "2017107777", "サトノフラッグ", "560", 0, "01014", "福永祐一", 0, "335", "1449", "1  ", 4, 4, 2,
         "0045", 1, "紫，白襷，袖黄一本輪"},
        {6, 6, "2016108888", "トーラスジェミニ", "560", 0, "01077", "田辺裕信", 1, "000", "0000", "   ", 0, 0, 0,
         "----", 2, "白・赤・青，黒袖"},
    };
};

// The race line and the runner lines must carry the same key, since it is what ties the runners to
// their race. It starts with the date 20211010 and ends with race number 11.
const char *const kRaceKey = "2021101005040611";

// Called twice by replay(), for the database and for the JV_RA handed over directly, so both hold
// the same race.
std::string RaceLine(const Fixture &f)
{
    RecordBuilder ra("RA");
    ra.set("raceKey", kRaceKey)
        .set("dataDivision", f.division)
        .set("createdDate", "20211011")
        .set("raceName", sj(f.raceName))
        .set("gradedRaceCount", f.edition)
        .set("gradeCode", f.grade)
        .set("raceTypeCode", 13)
        .set("raceSymbolCode", "000")
        .set("weightRuleCode", 3)
        .set("condition", 999, 4)
        .set("distance", 1800)
        .set("trackCode", 11)
        .set("registeredCount", f.registered)
        .set("starterCount", 5)
        .set("weatherCode", 1)
        .set("turfGoing", 2)
        .set("dirtGoing", 1);
    const char *laps[] = {"127", "110", "112", "116", "114", "114", "113", "111", "119"};
    for (std::size_t i = 0; i < std::size(laps); ++i)
        ra.set("lapTime", laps[i], i);
    const int corners[] = {2, 3, 4, 0};
    for (std::size_t i = 0; i < 4; ++i) {
        // An empty order leaves its corner number unset as well, so a fixture with four empty
        // orders holds no corner data at all.
        if (!f.passing[i].empty()) {
            ra.set("cornerNumber", corners[i], i);
            ra.set("cornerPassing", f.passing[i], i);
        }
    }
    EXPECT_TRUE(ra.ok()) << ra.error();
    return ra.localLine();
}

// Text goes through sj() because the record fields are CP932. The place at each corner is written
// even when zero.
std::string RunnerLine(const Runner &r)
{
    RecordBuilder se("SE");
    se.set("raceKey", kRaceKey)
        .set("horseId", r.horseId)
        .set("horseNumber", r.number)
        .set("dataDivision", "7")
        .set("createdDate", "20211011")
        .set("bracket", r.bracket)
        .set("horseName", sj(r.name))
        .set("sexCode", 1)
        .set("coatColourCode", r.coat)
        .set("horseMarkCode", 0)
        .set("silksText", sj(r.silks))
        .set("weightCarried", r.weight)
        .set("blinkers", r.blinkers)
        .set("jockeyCode", r.jockeyCode)
        .set("jockeyShortName", sj(r.jockey))
        .set("apprenticeCode", 0)
        .set("abnormalCode", r.abnormal)
        .set("arrivalOrder", r.arrival)
        .set("finalPlace", r.place)
        .set("timeText", r.time)
        .set("marginCode", r.margin)
        .set("winOddsText", r.odds)
        .set("popularity", r.popularity)
        .set("lastThreeFText", r.lastThreeF);
    for (std::size_t c = 0; c < 4; ++c)
        se.set("cornerPosition", r.corners[c], c);
    EXPECT_TRUE(se.ok()) << se.error();
    return se.localLine();
}

// Gives each test its own tree, record cache, notifier and launcher. Only the program folder is
// made beforehand; the ex-temp folder is left for the code under test to create.
class QelReplay : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(tree.folders().programFolder);
        // The file only has to exist, because the recording launcher runs nothing. The temporary
        // stream closes at the end of the statement, so the file is complete before the test body
        // starts.
        std::ofstream(tree.folders().programFolder / "Qel") << "qel";
    }

    // Writes the fixture into the database and replays its race.
    QelReplayOutcome replay(const Fixture &f)
    {
        tree.add(RaceLine(f));
        for (const Runner &r : f.runners)
            tree.add(RunnerLine(r));
        tree.write();
        kv::records::JV_RA race(RaceLine(f), true);
        EXPECT_TRUE(race.Valid);
        return StartQelReplay(race, readers, notifier, launcher);
    }

    fs::path qelFile() const { return tree.folders().exTempFolder / "qel.dat"; }

    // The refusal was told, nothing was written and Qel was not started.
    void expectRefused(QelReplayOutcome outcome, QelMessage message)
    {
        EXPECT_EQ(outcome, QelReplayOutcome::Refused);
        // ASSERT keeps messages[0] from being read out of an empty list. It leaves only this
        // helper, and the calling test carries on.
        ASSERT_EQ(notifier.messages.size(), 1u);
        EXPECT_EQ(notifier.messages[0].title, sj("ケルバ"));
        EXPECT_EQ(notifier.messages[0].text, QelMessageText(message));
        EXPECT_EQ(notifier.messages[0].icon, kv::MessageIcon::Information);
        EXPECT_FALSE(fs::exists(qelFile()));
        EXPECT_TRUE(launcher.calls.empty());
    }

    kv::testsupport::FixtureTree tree;
    kv::records::RecordCache cache;
    // Built from the folders and the cache, so tree and cache must stay declared above it.
    kv::records::RecordReaders readers{tree.folders(), cache};
    kv::testsupport::RecordingNotifier notifier;
    kv::testsupport::RecordingLauncher launcher;
};

TEST_F(QelReplay, WritesTheGoldenFileAndStartsQelByItsFullPath)
{
    ASSERT_FALSE(fs::exists(tree.folders().exTempFolder));  // created on the way
    EXPECT_EQ(replay(Fixture{}), QelReplayOutcome::Started);
    EXPECT_TRUE(notifier.messages.empty());
    const fs::path golden = fs::path(KV_RACE_GOLDEN_DIR) / "qel_replay.dat";
    // Compares whole files byte by byte, so any change to padding, line endings or field order
    // means the golden file must change too.
    EXPECT_EQ(ReadBytes(qelFile()), ReadBytes(golden));
    ASSERT_EQ(launcher.calls.size(), 1u);
    EXPECT_EQ(launcher.calls[0].program, tree.folders().programFolder / "Qel");
    EXPECT_TRUE(launcher.calls[0].arguments.empty());
}

TEST_F(QelReplay, RunnersWithAFourthCornerPlaceAreNotDerived)
{
    Fixture f;
    f.runners[0].corners = {0, 0, 0, 1};  // only the winner has a place: the others keep 00
    ASSERT_EQ(replay(f), QelReplayOutcome::Started);
    auto lines = kv::records::SplitLines(ReadBytes(qelFile()));
    // One opening line, the race line and six runners make eight. Runner n is therefore at index n
    // + 1.
    ASSERT_EQ(lines.size(), 8u);
    // Four two-digit corner places follow the one-digit abnormal code at offset 35. One held
    // fourth-corner place is enough to stop the derivation for the whole field, even though the
    // passing orders are there.
    EXPECT_EQ(lines[2].substr(36, 8), "00000001");
    EXPECT_EQ(lines[3].substr(36, 8), "00000000");
}

TEST_F(QelReplay, ProgramMissing)
{
    // The results are complete here, so the missing program is the only possible reason for the
    // refusal.
    fs::remove(tree.folders().programFolder / "Qel");
    expectRefused(replay(Fixture{}), QelMessage::ProgramMissing);
}

TEST_F(QelReplay, NoFinalResults)
{
    for (const char *division : {"4", "A", "B", "2"}) {
        SCOPED_TRACE(division);
        // expectRefused() wants exactly one message, so the one from the previous round has to go
        // first.
        notifier.messages.clear();
        Fixture f;
        f.division = division;
        expectRefused(replay(f), QelMessage::NoResults);
    }
}

TEST_F(QelReplay, RunnerRecordsFewerThanRunners)
{
    Fixture f;
    // Seven registered against six runner records.
    f.registered = 7;
    expectRefused(replay(f), QelMessage::ResultsIncomplete);
}

TEST_F(QelReplay, MoreThanEighteenRunnersRefusedBeforeAnyDerivation)
{
    // Nineteen runners and no passing orders at all: the size of the field is the refusal.
    Fixture f;
    f.passing = {"", "", "", ""};
    f.registered = 19;
    // Adds thirteen runners to the six, giving nineteen records for nineteen registered. A count
    // that did not match could be refused as incomplete results instead.
    for (int n = 7; n <= 19; ++n) {
        Runner r = f.runners[4];
        r.number = n;
        r.bracket = 8;
        f.runners.push_back(r);
    }
    expectRefused(replay(f), QelMessage::FieldSize);
}

TEST_F(QelReplay, NoCornerData)
{
    Fixture f;
    f.passing = {"", "", "", ""};
    expectRefused(replay(f), QelMessage::NoCornerData);
}

TEST_F(QelReplay, TooFewFinishers)
{
    Fixture f;
    // Of the five runners that ran, only numbers 1 and 2 still have a place. Their last 3F times
    // and the passing orders stay, so the number of finishers alone causes the refusal.
    for (std::size_t i = 2; i < 5; ++i) {
        f.runners[i].arrival = 0;
        f.runners[i].place = 0;
        f.runners[i].abnormal = 4;  // ran and did not finish
    }
    expectRefused(replay(f), QelMessage::FieldSize);
}

// The accepting side of both limits: eighteen runners, and exactly three finishers once numbers 4
// and 5 lose their places.
TEST_F(QelReplay, ThreeFinishersAndEighteenRunnersPass)
{
    Fixture f;
    f.registered = 18;
    for (int n = 7; n <= 18; ++n) {
        Runner r = f.runners[5];  // scratched, no last 3F: written with 000
        r.number = n;
        r.bracket = 8;
        f.runners.push_back(r);
    }
    f.runners[3].arrival = f.runners[3].place = 0;
    f.runners[3].abnormal = 4;
    f.runners[3].lastThreeF = "000";
    f.runners[4].arrival = f.runners[4].place = 0;
    f.runners[4].abnormal = 3;
    ASSERT_EQ(replay(f), QelReplayOutcome::Started);
    auto lines = kv::records::SplitLines(ReadBytes(qelFile()));
    ASSERT_EQ(lines.size(), 20u);
    // The race line carries the eighteen registered runners, although the record's starter count
    // is still 5.
    EXPECT_EQ(lines[1].substr(63, 2), "18");
    for (std::size_t i = 2; i < lines.size(); ++i)
        EXPECT_EQ(lines[i].size(), kv::race::kQelReplayRunnerLength);
    // Runner 4 gets 00 for corner 1, which has no passing order, then 05 three times because it is
    // last of five in each order.
    EXPECT_EQ(lines[5].substr(35, 12), "400050505000");  // abnormal 4, corners, no last 3F
}

TEST_F(QelReplay, ARunnerThatRanWithoutLastThreeFurlongs)
{
    // With these codes a last 3F of 000 is refused, while the scratched runner (code 1) and a
    // non-finisher (code 4) pass with 000 in the test above.
    for (int abnormal : {0, 5, 7}) {
        SCOPED_TRACE(abnormal);
        notifier.messages.clear();
        Fixture f;
        f.runners[2].abnormal = abnormal;
        f.runners[2].lastThreeF = "000";
        expectRefused(replay(f), QelMessage::NoLastThreeF);
    }
}

TEST_F(QelReplay, ARefusalLeavesAnEarlierFileAlone)
{
    fs::create_directories(tree.folders().exTempFolder);
    kv::testsupport::FixtureTree::WriteLines(qelFile(), {"earlier"});
    Fixture f;
    // expectRefused() cannot be used here, as it requires that no qel.dat exists. The CR LF in the
    // expected bytes comes from WriteLines.
    f.division = "3";
    EXPECT_EQ(replay(f), QelReplayOutcome::Refused);
    EXPECT_EQ(ReadBytes(qelFile()), "earlier\r\n");
    EXPECT_TRUE(launcher.calls.empty());
}

TEST_F(QelReplay, AFailedSaveIsToldAndQelNotStarted)
{
    // A plain file where the ex-temp folder should be: neither the folder nor the file can be made.
    fs::create_directories(tree.folders().exTempFolder.parent_path());
    // The parent folder has to exist first: an ofstream creates no folders and would fail
    // silently, leaving nothing in the way.
    std::ofstream(tree.folders().exTempFolder) << "in the way";
    EXPECT_EQ(replay(Fixture{}), QelReplayOutcome::SaveFailed);
    ASSERT_EQ(notifier.messages.size(), 1u);
    EXPECT_EQ(notifier.messages[0].title, sj("ケルバ"));
    EXPECT_EQ(notifier.messages[0].text, QelMessageText(QelMessage::SaveFailed));
    EXPECT_TRUE(launcher.calls.empty());
}

TEST_F(QelReplay, AFailedStartIsTold)
{
    launcher.result = false;
    EXPECT_EQ(replay(Fixture{}), QelReplayOutcome::StartFailed);
    // The file is saved before the start is tried, and a failed start does not remove it.
    EXPECT_TRUE(fs::exists(qelFile()));
    ASSERT_EQ(notifier.messages.size(), 1u);
    EXPECT_EQ(notifier.messages[0].title, sj("ケルバ"));
    EXPECT_EQ(notifier.messages[0].text, sj("Qelを起動できませんでした。\nケルバを再インストールしてください。"));
    EXPECT_EQ(launcher.calls.size(), 1u);
}

// The refusal tests compare a message with QelMessageText itself, so they would not notice a
// changed wording. These literals pin it.
TEST(QelMessages, TheRefusalTexts)
{
    EXPECT_EQ(QelMessageText(QelMessage::ProgramMissing),
              sj("Qel.exeが見つかりません。\nケルバを再インストールしてください。"));
    EXPECT_EQ(QelMessageText(QelMessage::NoResults),
              sj("成績データがありません。\n全着順が確定している場合は、データをダウンロードしてください。"));
    EXPECT_EQ(QelMessageText(QelMessage::ResultsIncomplete),
              sj("成績データが不足しています。\n全着順が確定している場合は、データをダウンロードしてください。"));
    EXPECT_EQ(QelMessageText(QelMessage::NoCornerData),
              sj("コーナー通過順位データが不足しています。\n速報データの場合は、しばらくお待ちいただいてから、"
                 "再度データをダウンロードしてください。"));
    EXPECT_EQ(QelMessageText(QelMessage::FieldSize),
              sj("出走頭数が19頭以上、または入線頭数が３頭未満のレースは、Ｑｅｌ再生を行うことができません。"));
    EXPECT_EQ(QelMessageText(QelMessage::NoLastThreeF),
              sj("上がり３Ｆタイムのデータが不足しています。\nこのレースは、Ｑｅｌ再生を行うことができません。"));
    // Shares its first sentence with NoCornerData, but then says the race cannot be replayed
    // instead of asking for another download.
    EXPECT_EQ(QelMessageText(QelMessage::NoCornerDataResult),
              sj("コーナー通過順位データが不足しています。\nこのレースは、Ｑｅｌ再生を行うことができません。"));
    EXPECT_EQ(QelMessageText(QelMessage::RunnerRecordsMissing),
              sj("馬毎レース詳細データが不足しています。\nこのレースは、Ｑｅｌ再生を行うことができません。"));
}

} // namespace
