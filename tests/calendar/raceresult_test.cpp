/*
 * Checks what is shown and done for the result of a single race: loading, window layout, grid
 * texts, payout picture, moving to other races, replay in a separate program, and the race memo.
 * Fixture describes a complete race, which tests alter before write() turns it into record lines.
 * ResultFixture::load reads these lines back into a RaceResult, from which layout, grid and replay
 * all work. ReplayFixture adds a program file, and a notifier and a launcher that record their
 * calls for the tests to check.
 */
#include "calendar/raceresult.h"
#include "calendar/resultcommands.h"
#include "calendar/resultgrid.h"
#include "calendar/resultpicture.h"

#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "platform/text/cp932.h"
#include "race/qelfile.h"
#include "records/linefile.h"
#include "records/recordbuilder.h"
#include "records/recordcache.h"
#include "records/textutil.h"
#include "support/fixturetree.h"
#include "support/racelines.h"
#include "support/recordinglauncher.h"
#include "support/recordingnotifier.h"

namespace {

namespace fs = std::filesystem;
using namespace kv::calendar;
using kv::race::QelMessage;
using kv::race::QelMessageText;
using kv::records::RecordBuilder;
using kv::testsupport::FixtureTree;
using kv::text::sj;

constexpr const char *kKey = "2024100605040211";

// One runner as the record holds it: time "1451" is 1.45.1, last three furlongs "331" is 33.1 and
// odds "0125" are 12.5. Zeros mean that there is no value, as for the scratched fifth runner.
struct Runner {
    int number;
    int place;
    // 0 for a normal run; 1 appears in the grid as 取消.
    int abnormal;
    const char *time;
    const char *lastThreeF;
    int popularity;
    const char *odds;
    int bodyWeight;
    // A sign and three digits, or four blanks if there is no change to give.
    const char *change;
    // 2 gives the R that GridTexts expects in the column after the winner's time.
    int recordUpdate = 0;
    const char *weight = "570";
    bool blinkers = false;
};

// Tokyo, 6 October 2024, race 11: four finishers and one scratched runner, without corner places;
// the passing orders give them.
struct Fixture {
    std::string division = "7";
    std::string course = "05";
    // Matches the five entries in runners. Tests raise it alone to get a race whose runner records
    // are incomplete.
    int registered = 5;
    int track = 11;
    std::string title = "毎日王冠";
    std::string grade = "B";
    // Horse numbers in running order, with those abreast in brackets. Only the first text is
    // filled, and raceLine assigns it to corner 4.
    std::array<std::string, 4> passing = {"1,2(3,4)", "", "", ""};
    std::vector<Runner> runners = {
        {1, 1, 0, "1451", "331", 1, "0125", 480, "+120", 2},
        {2, 2, 0, "1453", "335", 3, "1050", 470, "+000", 0, "575", true},
        {3, 3, 0, "1455", "340", 2, "0048", 460, "-004"},
        {4, 4, 0, "1459", "345", 4, "0200", 999, "    "},
        {5, 0, 1, "0000", "000", 0, "0000", 0, "    "},
    };

    // Only the racecourse varies, so two fixtures with the same course have the same key and need
    // separate trees.
    std::string key() const { return "20241006" + course + "040211"; }

    // Builds the race line from the current members, so changes must be made before the call. It
    // uses EXPECT because ASSERT needs a void function; after a rejected field the failure is
    // recorded and the line is still returned.
    std::string raceLine() const
    {
        auto b = kv::testsupport::RaceBuilder(key(), division);
        b.set("raceName", sj(title)).set("shortName10", sj(title)).set("trackCode", track).set("distance", 1800)
            .set("registeredCount", registered).set("condition", 999, 4).set("gradeCode", grade).set("weatherCode", 1)
            .set("turfGoing", 1).set("raceTypeCode", 12).set("weightRuleCode", 2);
        for (int i = 0; i < 9; ++i)
            b.set("lapTime", 120, static_cast<std::size_t>(i));
        // Entry c describes corner 4 - c, so entry 0 belongs to the fourth corner. An entry
        // without text gets corner number 0.
        for (std::size_t c = 0; c < 4; ++c)
            b.set("cornerNumber", passing[c].empty() ? 0 : 4 - static_cast<long long>(c), c).set("cornerPassing", passing[c], c);
        EXPECT_TRUE(b.ok()) << b.error();
        return b.localLine();
    }

    // Adds the race, runner and payout lines and then writes the tree. The payout line names
    // horses 1 to 3 whatever a test has changed in runners.
    void write(FixtureTree &tree) const
    {
        tree.add(raceLine());
        for (const Runner &r : runners) {
            char id[16];
            std::snprintf(id, sizeof id, "20201000%02d", r.number);
            auto b = kv::testsupport::RunnerBuilder(key(), id, r.number, division);
            b.set("bracket", r.number).set("horseName", sj("テストホース")).set("sexCode", 1)
                .set("jockeyShortName", sj("騎手")).set("jockeyCode", "01126").set("weightCarried", r.weight)
                .set("blinkers", r.blinkers ? 1 : 0).set("abnormalCode", r.abnormal).set("arrivalOrder", r.place)
                .set("finalPlace", r.place).set("timeText", r.time).set("lastThreeFText", r.lastThreeF)
                .set("popularity", r.popularity).set("winOddsText", r.odds).set("bodyWeight", r.bodyWeight)
                .set("weightChangeText", r.change).set("recordUpdateCode", r.recordUpdate).set("marginCode", "   ");
            EXPECT_TRUE(b.ok()) << b.error();
            tree.add(b.localLine());
        }
        auto hr = kv::testsupport::RaceKeyedBuilder("HR", key(), division);
        hr.set("payout.combination[0]", 1, 0).set("payout.amount", 250, 0).set("payout.popularity", 1, 0);
        // Entries 3 to 5 are the place tickets: horses 1, 2 and 3 pay 110, 160 and 210.
        for (int i = 0; i < 3; ++i)
            hr.set("payout.combination[0]", i + 1, 3 + i).set("payout.amount", 110 + i * 50, 3 + i)
                .set("payout.popularity", i + 1, 3 + i);
        hr.set("payout.combination[0]", 1, 11).set("payout.combination[1]", 2, 11).set("payout.amount", 900, 11);
        hr.set("payout.combination[0]", 1, 27).set("payout.combination[1]", 2, 27).set("payout.combination[2]", 3, 27)
            .set("payout.amount", 1230, 27).set("payout.popularity", 4, 27);
        hr.set("payout.combination[0]", 1, 30).set("payout.combination[1]", 2, 30).set("payout.combination[2]", 3, 30)
            .set("payout.amount", 5670, 30).set("payout.popularity", 12, 30);
        EXPECT_TRUE(hr.ok()) << hr.error();
        tree.add(hr.localLine());
        tree.write();
    }
};

class ResultFixture : public ::testing::Test {
protected:
    // Writes the fixture first and reads the race line back by its key. The readers are local, so
    // the returned result is used after they are gone. The two optional arguments name horses to
    // be marked.
    RaceResult load(const Fixture &f, std::string_view marked = "", std::string_view select = "")
    {
        f.write(tree);
        kv::records::RecordReaders readers(tree.folders(), cache);
        return LoadRaceResult(readers.ReadRecordLine("RA", f.key()), readers, {marked, select});
    }
    FixtureTree tree;
    kv::records::RecordCache cache;
};

// Both functions ignore their argument and return a constant, so the index cells can be worked out
// by hand: what differs from 100 was added by the grid.
TimeIndexSource Hundred()
{
    return {[](std::string_view) { return 100.0f; }, [](std::string_view) { return 90.0f; }};
}

TEST_F(ResultFixture, LoadsSlotsCornersMasksAndHeights)
{
    Fixture f;
    // Horse 3 is named in the first list, behind an asterisk, and horse 1 only in the second
    // argument. Both must end up in marked, where horse 1 has index 0.
    auto r = load(f, "*2020100003", "2020100001");
    ASSERT_TRUE(r.race.Valid);
    ASSERT_TRUE(r.payout);
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(r.slot(i)) << i;
    // Index 3 is the fourth corner. The runner lines set no corner places, so these values are
    // taken from the text "1,2(3,4)".
    EXPECT_EQ(r.slot(0)->cornerPosition[3], 1);
    EXPECT_EQ(r.slot(2)->cornerPosition[3], 3);
    EXPECT_EQ(r.slot(3)->cornerPosition[3], 3);   // abreast: the group's first place
    EXPECT_EQ(r.marked[0], true);
    EXPECT_EQ(r.marked[1], false);
    EXPECT_EQ(r.marked[2], true);

    const int h = PayoutPictureHeight(*r.payout);
    // Win, place, quinella, trio and trifecta from the top. A section with one entry takes 32 and
    // each further entry 16, so three place tickets need 64. Trio and trifecta take 48 because
    // their amount has a line of its own.
    EXPECT_EQ(h, 32 + 64 + 32 + 48 + 48);
    auto l = ResultWindowLayout(r, h, true);
    EXPECT_TRUE(l.showPayout);
    EXPECT_EQ(l.windowWidth, 784);
    EXPECT_EQ(l.commandMask, "1111");
    EXPECT_EQ(l.navigationMask, "1111");
    EXPECT_TRUE(l.showLapChart);
    EXPECT_EQ(l.gridHeight, 5 * 18 + 58);   // with the lap chart taller than the picture
    EXPECT_EQ(ResultCaption(r.race), sj("レース成績：東京11R 毎日王冠(G2)"));
}

TEST_F(ResultFixture, MasksOfOtherRacesAndFields)
{
    // A grid value of -1 skips the height check. For 19 registered runners the expected 382 is 18
    // * 18 + 58, the height for 18 rows.
    struct Case {
        const char *course;
        int track;
        int registered;
        int width;
        const char *command;
        const char *navigation;
        int grid;
        bool lapChart;
    } cases[] = {
        {"30", 11, 5, 660, "0001", "1100", 5 * 18 + 58, true},   // a local racecourse: no payouts
        {"05", 10, 5, 784, "0111", "1111", -1, true},            // the straight course
        {"05", 51, 5, 784, "0111", "1111", -1, false},           // a jump race has no lap chart
        {"05", 11, 19, 784, "0111", "1111", 382, true},          // 19 runners
    };
    for (const auto &c : cases) {
        // Each case has its own tree and cache: three of them use the same race key, and in a
        // shared tree their lines would gather under it.
        FixtureTree t;
        kv::records::RecordCache cache2;
        Fixture f;
        f.course = c.course;
        f.track = c.track;
        f.registered = c.registered;
        f.write(t);
        kv::records::RecordReaders readers(t.folders(), cache2);
        auto r = LoadRaceResult(readers.ReadRecordLine("RA", f.key()), readers, {});
        // The fixture writes a payout line for racecourse 30 as well, so the narrow window there
        // follows from the racecourse and not from the files.
        auto l = ResultWindowLayout(r, r.payout ? PayoutPictureHeight(*r.payout) : 0, true);
        EXPECT_EQ(l.windowWidth, c.width) << c.course << c.track;
        EXPECT_EQ(l.commandMask, c.command) << c.course << c.track;
        EXPECT_EQ(l.navigationMask, c.navigation) << c.course << c.track;
        if (c.grid >= 0) {
            EXPECT_EQ(l.gridHeight, c.grid) << c.course << c.track;
        }
        EXPECT_EQ(l.showLapChart, c.lapChart) << c.track;
    }
}

TEST_F(ResultFixture, GridTexts)
{
    Fixture f;
    auto r = load(f);
    auto g = BuildResultGrid(r, "8331335", Hundred());
    ASSERT_EQ(g.rows.size(), 5u);
    EXPECT_EQ(g.order, (std::vector<int>{0, 1, 2, 3, 4}));
    const ResultRow &winner = g.rows[0];
    EXPECT_EQ(winner[0], sj("１"));
    // The name field is padded to 24 bytes and the horse id follows it; ResultCellLink returns
    // that id as the key of column 3.
    EXPECT_EQ(winner[3].substr(0, 24), kv::records::PadText(false, 24, sj("テストホース")));
    EXPECT_EQ(winner[3].substr(24), "2020100001");
    // A whole weight has a full-width blank where a half kilogram has ".5". Both take two bytes,
    // so the text ends at byte 13 either way and the jockey code can follow there.
    EXPECT_EQ(winner[5], sj("騎手") + "     57" + sj("　") + "01126");
    EXPECT_EQ(winner[6], "1.45.1");
    EXPECT_EQ(winner[7], "R");
    EXPECT_EQ(winner[8], "33.1");
    // Only the fourth corner is known, so the room for the three corners before it is left blank.
    EXPECT_EQ(winner[9], "              1");
    EXPECT_EQ(winner[10], sj("１") + "( 12.5)");
    // The record says +120, but the cell has two digits for the change and stops at 99.
    EXPECT_EQ(winner[11], "480(+99)");
    // Pace class 8 on turf: twice the gap of 0.4 s, and twice again under 34.0 s.
    EXPECT_EQ(winner[12], "+116");
    const ResultRow &second = g.rows[1];
    // The blinker mark lies within the 24 bytes of the name, ahead of the horse id.
    EXPECT_EQ(second[3].substr(18, 3), "[B]");
    EXPECT_EQ(second[5].substr(8, 5), " 57.5");
    EXPECT_EQ(second[10], sj("３") + "(105.0)");
    EXPECT_EQ(second[11], "470" + sj("(±0)"));
    EXPECT_EQ(second[12], "100");
    EXPECT_EQ(g.rows[2][11], "460(- 4)");
    // A body weight of 999 counts as not weighed, so neither weight nor change is shown.
    EXPECT_EQ(g.rows[3][11], "");
    const ResultRow &scratched = g.rows[4];
    EXPECT_EQ(scratched[0], "");
    EXPECT_EQ(scratched[7], sj("取消"));
    EXPECT_EQ(scratched[8], "");
    EXPECT_EQ(ResultCellLink(winner, 5).kind, "KS");
    EXPECT_EQ(ResultCellLink(winner, 3).key, "2020100001");
}

TEST_F(ResultFixture, NoTimeIndexBeforeFinalResults)
{
    Fixture f;
    // Division 5 comes before the final results: the index column stays blank and the caption
    // begins with 速報.
    f.division = "5";
    auto r = load(f);
    auto g = BuildResultGrid(r, "8331335", Hundred());
    for (const auto &row : g.rows)
        EXPECT_EQ(row[12], "");
    EXPECT_EQ(ResultCaption(r.race), sj("速報レース成績：東京11R 毎日王冠(G2)"));
}

TEST_F(ResultFixture, MissingRunnersLeaveEmptyRowsWherePlacesSkip)
{
    Fixture f;
    // registered stays at 5, so the race loads with one slot that has no runner.
    f.runners.erase(f.runners.begin() + 1);   // the runner-up is missing
    auto r = load(f);
    auto order = ResultRowOrder(r);
    ASSERT_EQ(order.size(), 5u);
    EXPECT_EQ(order[0], 0);
    // The order holds slot indexes. Place 2 has no runner, so its row points to the empty slot,
    // and the horse in third place keeps the third row instead of moving up.
    EXPECT_EQ(r.slot(order[1]), nullptr);
    EXPECT_EQ(r.slot(order[2])->finalPlace, 3);
    EXPECT_EQ(ResultRunnerRow(nullptr, "")[3], " ");
}

TEST_F(ResultFixture, PayoutPictureSections)
{
    Fixture f;
    auto r = load(f);
    auto sections = PayoutPicture(*r.payout);
    std::vector<std::string> titles;
    for (const auto &s : sections)
        titles.push_back(s.title);
    // Kinds of ticket without an entry get no section; the fixture fills only these five.
    EXPECT_EQ(titles, (std::vector<std::string>{sj("単勝"), sj("複勝"), sj("馬連"), sj("３連複"), sj("３連単")}));
    EXPECT_EQ(sections[0].texts[1].text, " 1");
    EXPECT_EQ(sections[0].texts[2].text, "    250(  1)");
    EXPECT_EQ(sections[0].texts[2].y, 18);
    // A section starts where the one above it ends, here after the 32 of the win section.
    EXPECT_EQ(sections[1].top, 32);
    EXPECT_EQ(sections[4].texts[1].text, " 1- 2- 3");
    EXPECT_EQ(sections[4].texts[2].text, "    5670(  12)");
    EXPECT_EQ(sections[4].texts[2].x, 22);
    // The amount is 34 below the top, against 18 in the win section, because the combination of
    // three horses takes the line above it.
    EXPECT_EQ(sections[4].texts[2].y, sections[4].top + 34);
    EXPECT_EQ(sections[0].band, kv::look::Rgb::FromColorValue(11534336));
}

TEST_F(ResultFixture, NavigationCycles)
{
    auto race = [&](const char *key) {
        auto b = kv::testsupport::RaceBuilder(key, "7");
        tree.add(b.localLine());
    };
    // Three meetings on 6 October with two, three and two races, and one meeting with a single
    // race on 13 October.
    for (const char *k : {"2024100603040201", "2024100603040202", "2024100605040201", "2024100605040202",
                          "2024100605040203", "2024100608040201", "2024100608040202", "2024101305040301"})
        race(k);
    tree.write();
    auto at = [&](const char *key, NavigationStep step) {
        kv::records::JV_RA r;
        r.raceKey = key;
        r.dataDivision = "7";
        return NavigationTarget(tree.folders(), cache, r, step);
    };
    // Next and Previous wrap around within the meeting. The other two steps go round the
    // racecourses of the same day and keep the race number: race 2 at 05 leads to race 2 at 08 or
    // 03, and 08 leads on to 03.
    EXPECT_EQ(at("2024100605040203", NavigationStep::Next), "2024100605040201");
    EXPECT_EQ(at("2024100605040201", NavigationStep::Previous), "2024100605040203");
    EXPECT_EQ(at("2024100605040202", NavigationStep::OtherForward), "2024100608040202");
    EXPECT_EQ(at("2024100605040202", NavigationStep::OtherBackward), "2024100603040202");
    EXPECT_EQ(at("2024100608040201", NavigationStep::OtherForward), "2024100603040201");
    EXPECT_EQ(at("2024101305040301", NavigationStep::OtherForward), "");   // one meeting only
    EXPECT_EQ(at("2024101305040301", NavigationStep::Next), "");          // one race only
}

// Returns the bytes as they are on disk: binary mode leaves line ends alone, and stream buffer
// iterators do not skip white space.
std::string ReadBytes(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ReplayFixture : public ResultFixture {
protected:
    void SetUp() override
    {
        // The program folder must exist before the file can be created in it. The stream is a
        // temporary, so the file is closed by the end of its statement.
        fs::create_directories(tree.folders().programFolder);
        std::ofstream(kv::race::QelProgramPath(tree.folders())) << "qel";
    }
    ReplayOutcome replay(const RaceResult &r)
    {
        return ReplayResult(r, tree.folders(), notifier, launcher);
    }
    kv::testsupport::RecordingNotifier notifier;
    kv::testsupport::RecordingLauncher launcher;
};

TEST_F(ReplayFixture, WritesTheExactLinesAndStartsQelByItsPath)
{
    Fixture f;
    // 19 full-width letters, one half-width, then a full-width one across byte 40.
    f.title = "ＡＡＡＡＡＡＡＡＡＡＡＡＡＡＡＡＡＡＡxＣＣ";
    f.grade = " ";
    // The last-three-furlong check concerns horses that finished: this one has "000" and place 0
    // and passes, while the same "000" on the fourth horse is refused in the next test.
    f.runners[4].abnormal = 1;   // scratched without a last-3-furlong time: no refusal
    auto r = load(f);
    ASSERT_EQ(replay(r), ReplayOutcome::Started);
    EXPECT_TRUE(notifier.messages.empty());
    ASSERT_EQ(launcher.calls.size(), 1u);
    EXPECT_EQ(launcher.calls[0].program, kv::race::QelProgramPath(tree.folders()));
    EXPECT_TRUE(launcher.calls[0].arguments.empty());
    auto lines = kv::records::LoadLineFile(kv::race::QelFilePath(tree.folders()));
    ASSERT_TRUE(lines);
    // One leading line, one line for the race and one for each of the five runners, the scratched
    // one included.
    ASSERT_EQ(lines->size(), 7u);
    EXPECT_EQ((*lines)[1].size(), 144u);
    // 19 x 2 + 1 = 39 bytes fit. The next letter would need bytes 40 and 41, so it is dropped
    // whole and a space fills the field up to 40.
    EXPECT_EQ((*lines)[1].substr(16, 40), sj("ＡＡＡＡＡＡＡＡＡＡＡＡＡＡＡＡＡＡＡx") + " ");
    EXPECT_EQ((*lines)[1].substr(56, 10), "2180011051");
    for (std::size_t i = 2; i < lines->size(); ++i)
        EXPECT_EQ((*lines)[i].size(), 84u) << i;
    EXPECT_EQ((*lines)[2].substr(36, 8), "00000001");
    // Three CP932 characters of two bytes each open the file.
    EXPECT_EQ(ReadBytes(kv::race::QelFilePath(tree.folders())).substr(0, 6), sj("ケルバ"));
}

TEST_F(ReplayFixture, ChecksComeInOrderWithTheirTexts)
{
    // Each change is a plain function pointer, so the lambdas cannot capture. The cases also fix
    // the order of the checks: the first race has no corner data and is not final, yet the corner
    // message comes. With 19 registered and five runner lines the field size is reported, not the
    // missing records.
    struct Case {
        const char *name;
        void (*change)(Fixture &);
        QelMessage message;
    } cases[] = {
        {"no corners, two finishers, not final",
         [](Fixture &f) {
             f.passing[0] = "";
             f.division = "2";
             f.runners[2].place = 0;
         },
         QelMessage::NoCornerDataResult},
        {"19 runners, one missing", [](Fixture &f) { f.registered = 19; }, QelMessage::FieldSize},
        {"two finishers", [](Fixture &f) { f.runners[2].place = 0; f.runners[3].place = 0; }, QelMessage::FieldSize},
        {"a runner record missing", [](Fixture &f) { f.registered = 6; }, QelMessage::RunnerRecordsMissing},
        {"not final", [](Fixture &f) { f.division = "2"; }, QelMessage::NoResults},
        {"a finisher without last 3F", [](Fixture &f) { f.runners[3].lastThreeF = "000"; }, QelMessage::NoLastThreeF},
    };
    for (const auto &c : cases) {
        // The cases share one race key, so each has its own tree; this also means that no earlier
        // case can have left a file for the exists check below.
        FixtureTree t;
        kv::records::RecordCache cache2;
        fs::create_directories(t.folders().programFolder);
        std::ofstream(kv::race::QelProgramPath(t.folders())) << "qel";
        Fixture f;
        c.change(f);
        f.write(t);
        kv::records::RecordReaders readers(t.folders(), cache2);
        auto r = LoadRaceResult(readers.ReadRecordLine("RA", f.key()), readers, {});
        kv::testsupport::RecordingNotifier n;
        kv::testsupport::RecordingLauncher l;
        EXPECT_EQ(ReplayResult(r, t.folders(), n, l), ReplayOutcome::Refused) << c.name;
        // The first failed check ends the replay: one message, no file and no program start.
        ASSERT_EQ(n.messages.size(), 1u) << c.name;
        EXPECT_EQ(n.messages[0].text, QelMessageText(c.message)) << c.name;
        EXPECT_EQ(n.messages[0].title, sj("ケルバ"));
        EXPECT_TRUE(l.calls.empty()) << c.name;
        EXPECT_FALSE(fs::exists(kv::race::QelFilePath(t.folders()))) << c.name;
    }
}

TEST_F(ReplayFixture, MissingProgramFailedSaveAndFailedStartAreTold)
{
    Fixture f;
    auto r = load(f);
    // The result loaded above serves for all three failures; from here on only the files and the
    // launcher's answer change.
    fs::remove(kv::race::QelProgramPath(tree.folders()));
    EXPECT_EQ(replay(r), ReplayOutcome::Refused);
    ASSERT_EQ(notifier.messages.size(), 1u);
    EXPECT_EQ(notifier.messages[0].text, QelMessageText(QelMessage::ProgramMissing));

    std::ofstream(kv::race::QelProgramPath(tree.folders())) << "qel";
    // An ordinary file with the folder's name keeps the folder from being made, so the save fails
    // although the program is there again.
    std::ofstream(tree.folders().exTempFolder) << "a file where the folder belongs";
    notifier.messages.clear();
    EXPECT_EQ(replay(r), ReplayOutcome::SaveFailed);
    EXPECT_EQ(notifier.messages.back().text, QelMessageText(QelMessage::SaveFailed));
    // The program must not start after a failed save, as it would have no file of this race to
    // show.
    EXPECT_TRUE(launcher.calls.empty());

    fs::remove(tree.folders().exTempFolder);
    // With the folder free again the save succeeds, and the failed start is the only thing left to
    // report.
    launcher.result = false;
    EXPECT_EQ(replay(r), ReplayOutcome::StartFailed);
    EXPECT_EQ(notifier.messages.back().text, QelMessageText(QelMessage::StartFailed));
}

TEST_F(ResultFixture, CourseKeyAndMemo)
{
    Fixture f;
    auto r = load(f);
    // The year and month after the race's: the analysis's year then takes in the race's month.
    EXPECT_EQ(CourseLinkKey(r.race), "202411" "0605" "1800" "11");
    kv::records::JV_RA december = r.race;
    december.raceKey = "2024122806110411";
    december.distance = 2500;
    december.trackCode = 18;
    // The month after December rolls the year over: 202412 becomes 202501.
    EXPECT_EQ(CourseLinkKey(december), "202501" "2806" "2500" "18");

    ASSERT_TRUE(SaveRaceMemo(tree.folders(), r.race, sj("逃げ残り")));
    kv::records::RecordReaders readers(tree.folders(), cache);
    // The memo key has date, racecourse and race number, without the 0402 that stands between them
    // in the race key.
    EXPECT_EQ(readers.ReadMemo("RM", "202410060511"), sj("逃げ残り"));
    // The file name carries the year and month of the race. Saving an empty text removes the memo,
    // and the file goes with its last one.
    const fs::path file = tree.folders().memoFolder / "RM202410.dat";
    ASSERT_TRUE(fs::exists(file)) << file;
    ASSERT_TRUE(SaveRaceMemo(tree.folders(), r.race, ""));
    EXPECT_FALSE(fs::exists(file));   // the month's only memo went

    std::string long401 = "a";
    // After the single byte the 200 two-byte characters end at byte 401, so the last one covers
    // bytes 400 and 401. Cutting it whole leaves 399 bytes, while one-byte letters are cut at
    // exactly 400.
    for (int i = 0; i < 200; ++i)
        long401 += sj("あ");
    ASSERT_EQ(long401.size(), 401u);
    EXPECT_EQ(CutRaceMemo(long401).size(), 399u);   // the character across byte 400 goes whole
    EXPECT_EQ(CutRaceMemo(std::string(401, 'x')).size(), 400u);

    // A memo folder that cannot be made: the save fails, and nothing is lost.
    kv::records::Folders blocked = tree.folders();
    blocked.memoFolder = tree.root() / "not-a-folder";
    std::ofstream(blocked.memoFolder) << "a file";
    EXPECT_FALSE(SaveRaceMemo(blocked, r.race, sj("逃げ")));
    EXPECT_EQ(RaceMemoSaveFailedMessage(), sj("レースメモを保存できませんでした。"));
}

} // namespace
