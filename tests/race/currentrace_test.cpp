/*
 * Checks three linked steps: deciding whether a race's card may be shown, loading a race into a
 * CurrentRace cache, and turning a TK registration into a race with runners that the same loader
 * accepts. The loading tests collect record lines in a FixtureTree, call write(), then read them
 * back through RecordReaders and hand race and runners to LoadCurrentRace. What the loader then
 * fetches depends on the race's data division: a finished race takes payouts and odds from the
 * database, a card-stage race takes them and late changes from the realtime records. Refusals and
 * data errors are observed through a RecordingNotifier, which keeps the messages for comparison.
 */
#include "race/currentrace.h"

#include <gtest/gtest.h>

#include "platform/text/cp932.h"
#include "race/provisionalrace.h"
#include "records/jv_tk.h"
#include "records/recordbuilder.h"
#include "support/fixturetree.h"
#include "support/racelines.h"
#include "support/recordingnotifier.h"

using namespace kv::race;
using namespace kv::records;
using kv::testsupport::FixtureTree;
using kv::testsupport::HorseBuilder;
using kv::testsupport::RaceBuilder;
using kv::testsupport::RaceKeyedBuilder;
using kv::testsupport::RecordingNotifier;
using kv::testsupport::RunBuilder;
using kv::testsupport::RunnerBuilder;
using kv::text::sj;

namespace {

constexpr const char *kRace = "2015061305030411";   // Tokyo, 13 June 2015, race 11
// Index i is the cache slot and i + 1 the horse number. The first horse carries most past runs, so
// its history and counts are the ones checked in detail.
const char *const kIds[] = {"2012104321", "2012105532", "2011100013"};

// Closing sentence shared by the two data-error messages, which put it after their own first
// sentence and a line feed. The comparison is exact, so the wording must match the loader's text
// character for character.
std::string Advice()
{
    return sj("出馬表（馬番確定後）の表示時に、エラーが何度も発生する場合は、再セットアップを行ってください。");
}

// ---- CanShowRaceCard -------------------------------------------------------------------------

JV_RA RaceWith(std::string_view division, int registered)
{
    // The race is parsed straight from a built line, so the card check can be tested without a
    // fixture tree or readers.
    return JV_RA(RaceBuilder(kRace, division).set("registeredCount", registered).localLine(), true);
}

// The limit is inclusive: 50 registered runners pass and 51 are refused, also for division T. A
// refused division and a too large field have different messages.
TEST(CanShowRaceCardTest, AcceptsTheCardDivisionsAndAtMostFiftyRunners)
{
    struct Case {
        const char *division;
        int runners;
        const char *message;   // nullptr: shown
    } cases[] = {
        {"1", 16, nullptr}, {"2", 18, nullptr}, {"5", 18, nullptr}, {"7", 18, nullptr}, {"T", 50, nullptr},
        {"9", 18, "このレースの出馬表は、表示することができません。"},
        {"0", 18, "このレースの出馬表は、表示することができません。"},
        {"A", 18, "このレースの出馬表は、表示することができません。"},
        {"B", 18, "このレースの出馬表は、表示することができません。"},
        {"7", 50, nullptr},
        {"7", 51, "登録頭数が、51頭以上のレースは表示できません。"},
        {"T", 51, "登録頭数が、51頭以上のレースは表示できません。"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.division) + " " + std::to_string(c.runners));
        // A fresh notifier for each case, so that the expected count of one message cannot be met
        // by an earlier case.
        RecordingNotifier notifier;
        JV_RA race = RaceWith(c.division, c.runners);
        EXPECT_EQ(CanShowRaceCard(&race, &notifier), c.message == nullptr);
        if (c.message) {
            ASSERT_EQ(notifier.messages.size(), 1u);
            EXPECT_EQ(notifier.messages[0].text, sj(c.message));
            EXPECT_EQ(notifier.messages[0].title, sj("ケルバ"));
            EXPECT_EQ(notifier.messages[0].icon, kv::MessageIcon::Information);
        } else {
            EXPECT_TRUE(notifier.messages.empty());
        }
        // The notifier is optional: with a null pointer the answer must stay the same and the call
        // must not dereference it.
        EXPECT_EQ(CanShowRaceCard(&race, nullptr), c.message == nullptr);
    }
    RecordingNotifier notifier;
    // A missing race is refused with a message of its own instead of being dereferenced.
    EXPECT_FALSE(CanShowRaceCard(nullptr, &notifier));
    ASSERT_EQ(notifier.messages.size(), 1u);
    EXPECT_EQ(notifier.messages[0].text, sj("レースデータが見つかりません。"));
}

// ---- LoadCurrentRace -------------------------------------------------------------------------

class CurrentRaceTest : public ::testing::Test {
protected:
    CurrentRaceTest() : readers(tree.folders(), fileCache) {}
    // Runs after each test, also when the load failed halfway or the test has already freed the
    // cache itself, so FreeCurrentRace has to cope with partly filled and empty slots.
    ~CurrentRaceTest() override { FreeCurrentRace(cache); }

    // A race of three runners with its horses; `division` decides finished or card stage.
    void addRace(std::string_view division)
    {
        // The lines are just collected here. The caller may add more and must call write() before
        // reading.
        tree.add(RaceBuilder(kRace, division).set("registeredCount", 3).set("distance", 1600)
                     .set("trackCode", 11).set("raceTypeCode", 13).set("startHour", 15)
                     .set("startMinute", 40).localLine());
        for (int i = 0; i < 3; ++i) {
            // Runner and horse records are linked by the horse id, and both are needed: a runner
            // whose horse record is absent makes the load fail.
            tree.add(RunnerBuilder(kRace, kIds[i], i + 1, division).localLine());
            tree.add(HorseBuilder(kIds[i]).localLine());
        }
    }

    // Returns the loader's result so that a test can expect failure too. The runner list is local,
    // so runners the loader leaves behind are gone on return; a test that wants to inspect them
    // has to call LoadCurrentRace itself.
    bool load(std::string_view division = "7")
    {
        auto race = std::make_unique<JV_RA>(readers.ReadRecordLine("RA", kRace), true);
        // EXPECT is used because the ASSERT macros return without a value and do not compile in a
        // function returning bool. These checks tell a faulty fixture apart from a faulty loader.
        EXPECT_TRUE(race->Valid);
        EXPECT_EQ(race->dataDivision, division);
        RaceHorseList runners = readers.ReadRaceHorses(kRace, false, false);
        EXPECT_EQ(runners.size(), 3u);
        return LoadCurrentRace(cache, std::move(race), runners, readers, notifier);
    }

    static std::string RaceKeys(const HistoryList &history)
    {
        // Each key is followed by a blank, the last one too, so expected strings end in a blank.
        // One string comparison then covers number, content and order of the runs.
        std::string out;
        for (const auto &run : history)
            out += run->raceKey + " ";
        return out;
    }

    // The order of these members matters: readers is constructed from tree.folders() and
    // fileCache, and C++ initialises members in the order of declaration, so both must stand
    // before it.
    FixtureTree tree;
    RecordCache fileCache;
    RecordReaders readers;
    RecordingNotifier notifier;
    CurrentRace cache;
};

TEST_F(CurrentRaceTest, AFinishedRaceFillsEverySlot)
{
    addRace("7");
    // Course, track code and going are the same for all these runs, so the counted ones share the
    // same rows; just place, distance and the odd extra field vary.
    auto run = [](const char *raceKey, int place, int distance = 1600) {
        return RunBuilder(kIds[0], raceKey, place).set("distance", distance).set("trackCode", 11)
            .set("going", 1);
    };
    tree.add(run("2015061305030405", 1).localLine());   // same day: not before the race
    tree.add(run("2015070105030401", 1).localLine());   // later
    // The one run with a running style. Style 2 is expected at offset 1 of the style counters,
    // which hold one number for each style, without a split by place.
    tree.add(run("2014100105030401", 9).set("runningStyle", 2).localLine());
    tree.add(run("2014050105030401", 0).localLine());   // no place, no abnormal result
    tree.add(run("2014040105030401", 0).set("abnormalCode", 4).localLine());   // stopped
    tree.add(run("2014030105030401", 0).set("abnormalCode", 1).localLine());   // scratched
    // One metre over 1600, to pin the edge between the first and second distance rows; the next
    // run, at exactly 1600, stays in the first.
    tree.add(run("2014020105030401", 1, 1601).localLine());
    tree.add(run("2013120105030401", 1, 1600).localLine());
    // The third horse won a 1-win class race: 500 (10,000 yen) earned.
    tree.add(RunBuilder(kIds[2], "2014020105030401", 1).set("prize", 50000).set("addedPrize", 1000)
                 .set("condition", 5).set("raceTypeCode", 13).set("trackCode", 11).localLine());

    tree.add(RaceKeyedBuilder("HR", kRace, "2").localLine());
    for (const char *kind : {"O1", "O2", "O3", "O4", "O5", "O6"})
        tree.add(RaceKeyedBuilder(kind, kRace, "5").localLine());
    // The record's key is that of a race in 2014 and differs from kRace, so a lookup by the loaded
    // race's own key would not find it.
    tree.add(kv::testsupport::CourseRecordBuilder("2014060105030411", 1320).localLine());
    tree.write();

    ASSERT_TRUE(load());
    EXPECT_TRUE(notifier.messages.empty());
    ASSERT_TRUE(cache.race);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(cache.runners[i]);
        ASSERT_TRUE(cache.horses[i]);
        EXPECT_EQ(cache.horses[i]->horseId, kIds[i]);
        ASSERT_TRUE(cache.histories[i]);
    }
    // Three runners fill slots 0 to 2; the slots after them must stay null, which is how unused
    // ones are recognised.
    EXPECT_FALSE(cache.runners[3]);
    EXPECT_FALSE(cache.histories[3]);
    // The history is wider than the counts: runs without a place and the scratching are kept here,
    // though they are not counted below. The runs of the race day itself and of later days are
    // dropped.
    EXPECT_EQ(RaceKeys(*cache.histories[0]),
              "2014100105030401 2014050105030401 2014040105030401 2014030105030401 "
              "2014020105030401 2013120105030401 ");
    EXPECT_TRUE((*cache.histories[0])[0]->Full);
    // A horse without past runs gets an empty list, not a null pointer, so an occupied slot can be
    // read without a further check.
    EXPECT_TRUE(cache.histories[1]->empty());
    ASSERT_TRUE(cache.payouts);
    EXPECT_TRUE(cache.odds1 && cache.odds2 && cache.odds3 && cache.odds4 && cache.odds5 && cache.odds6);
    ASSERT_TRUE(cache.courseRecord);
    EXPECT_EQ(cache.courseRecord->raceKey, "2014060105030411");

    // Counted: 9th, stopped (last class), and two wins; not the place-0 run or the scratching.
    const auto &c = cache.finishCounts[0].counters;
    // Each row has six counters: offset 0 takes the wins, offset 5 the runs outside the leading
    // places. Here the 9th place and the stopped run make 2 there.
    EXPECT_EQ(c[RunnerFinishCounts::kAll + 0], 2);
    EXPECT_EQ(c[RunnerFinishCounts::kAll + 5], 2);
    EXPECT_EQ(c[RunnerFinishCounts::kJraCourses + 0], 2);
    // With six counters to a row, + 12 skips two rows and reaches the third.
    EXPECT_EQ(c[RunnerFinishCounts::kTurfStraight + 12 + 0], 2);   // turf, left-handed
    EXPECT_EQ(c[RunnerFinishCounts::kTurfGoing + 5], 2);
    EXPECT_EQ(c[RunnerFinishCounts::kTurfDistance + 0], 1);        // 1600 m: first row
    EXPECT_EQ(c[RunnerFinishCounts::kTurfDistance + 6], 1);        // 1601 m: second row
    EXPECT_EQ(c[RunnerFinishCounts::kTurfDistance + 5], 2);
    EXPECT_EQ(c[RunnerFinishCounts::kRunningStyle + 1], 1);
    int total = 0;
    // The sum shows that nothing else was incremented: four counted runs in five rows each, plus
    // one style, make 21.
    for (int v : c)
        total += v;
    EXPECT_EQ(total, 4 * 5 + 1);   // all, courses, direction, going, distance rows; one style

    EXPECT_EQ(cache.finishCounts[1], RunnerFinishCounts{});
    EXPECT_EQ(cache.earnedPrize[1], EarnedPrize{});
    // Won before its re-grading date 20150606, which the race date has passed: halved.
    EXPECT_EQ(cache.earnedPrize[2], (EarnedPrize{500, 0, 10, 0, 250, 0}));
}

// The third horse has a runner line but no horse record. The first horse does have a past run on
// disk, so its empty history slot shows that the horses are checked before past runs are loaded.
TEST_F(CurrentRaceTest, AMissingHorseRecordFailsBeforeThePastRuns)
{
    // Written out instead of calling addRace, which would add the horse record that has to be
    // absent here.
    tree.add(RaceBuilder(kRace, "7").set("registeredCount", 3).localLine());
    for (int i = 0; i < 3; ++i)
        tree.add(RunnerBuilder(kRace, kIds[i], i + 1, "7").localLine());
    tree.add(HorseBuilder(kIds[0]).localLine()).add(HorseBuilder(kIds[1]).localLine());
    tree.add(RunBuilder(kIds[0], "2014100105030401", 1).localLine());
    tree.write();

    EXPECT_FALSE(load());
    ASSERT_EQ(notifier.messages.size(), 1u);
    EXPECT_EQ(notifier.messages[0].text, sj("競走馬データが不足している可能性があります。\n") + Advice());
    EXPECT_EQ(notifier.messages[0].title, sj("ケルバ"));
    EXPECT_EQ(notifier.messages[0].icon, kv::MessageIcon::Exclamation);
    EXPECT_FALSE(cache.histories[0]);
    // The race was moved into the cache before the failure, so a failed load leaves a partly
    // filled cache that the caller must free.
    EXPECT_TRUE(cache.race);   // left for FreeCurrentRace
    FreeCurrentRace(cache);
    EXPECT_FALSE(cache.race);
    EXPECT_FALSE(cache.runners[0]);
    EXPECT_FALSE(cache.horses[0]);
}

// The race's runner count sets how many slots are filled, not the length of the runner list.
// Taking all three lines here would put a runner beyond the count the race states.
TEST_F(CurrentRaceTest, SlotsBeyondTheRunnerCountStayEmpty)
{
    addRace("7");
    tree.write();
    auto race = std::make_unique<JV_RA>(readers.ReadRecordLine("RA", kRace), true);
    // Changed after parsing, since the fixture line says 3. The steps of load() are repeated here
    // because the test must alter the race and keep the list.
    race->runnerCount = 2;   // registered 2, yet three runner lines
    RaceHorseList runners = readers.ReadRaceHorses(kRace, false, false);
    ASSERT_EQ(runners.size(), 3u);
    ASSERT_TRUE(LoadCurrentRace(cache, std::move(race), runners, readers, notifier));
    EXPECT_TRUE(cache.runners[0] && cache.runners[1] && cache.horses[1] && cache.histories[1]);
    EXPECT_FALSE(cache.runners[2]);
    EXPECT_FALSE(cache.horses[2]);
    EXPECT_FALSE(cache.histories[2]);
    EXPECT_TRUE(runners[2]);   // not taken: still the caller's
    EXPECT_TRUE(notifier.messages.empty());
}

// A past run that cannot be parsed fails the whole load with a message; it is not skipped, as that
// would quietly falsify counts and earnings.
TEST_F(CurrentRaceTest, ADamagedPastRunFailsTheLoad)
{
    addRace("7");
    // The added "0" makes the line one character longer than the same builder's usable record,
    // which is the damage to be detected.
    tree.addTo("KRS/KRS20123.dat", RunBuilder(kIds[0], "2014100105030401", 1).localLine() + "0");
    tree.write();

    EXPECT_FALSE(load());
    ASSERT_EQ(notifier.messages.size(), 1u);
    EXPECT_EQ(notifier.messages[0].text, sj("過去成績データが破損している可能性があります。\n") + Advice());
    EXPECT_EQ(notifier.messages[0].icon, kv::MessageIcon::Exclamation);
}

// Division 2 is a race that has not been run yet. Realtime records supply payouts and odds and
// overwrite fields of the race and of the runners already in the cache.
TEST_F(CurrentRaceTest, ACardStageRaceTakesTheRealtimeChanges)
{
    addRace("2");
    const std::string day = "20150613";
    tree.addRealtime(RaceKeyedBuilder("HR", kRace, "1").localLine());
    tree.addRealtime(RaceKeyedBuilder("O1", kRace, "1").localLine());
    tree.add(RaceKeyedBuilder("O2", kRace, "5").localLine());   // the database's is not read
    auto av = [](int horse, const char *division) {
        return RecordBuilder("AV").set("raceKey", kRace).set("horseNumber", horse)
            .set("dataDivision", division).localLine();
    };
    // Horse 9 does not run in this race; its record must be passed over without failing the load
    // or touching another slot.
    tree.addRealtime(av(1, "1")).addRealtime(av(2, "2")).addRealtime(av(9, "1"));
    tree.addRealtime(RecordBuilder("JC").set("raceKey", kRace).set("announceTime", "06131000")
                         .set("horseNumber", 3).set("dataDivision", "1").set("weightCarried", "570")
                         .set("jockeyCode", "01234").set("jockeyName", sj("新騎手太郎"))
                         .set("apprenticeCode", 1).set("prevWeightCarried", "560")
                         .set("prevJockeyCode", "05678").set("prevJockeyName", sj("旧騎手次郎"))
                         .localLine());
    tree.addRealtime(RaceKeyedBuilder("WH", kRace, "1").set("entries.horseNumber", 2)
                         .set("entries.bodyWeight", 486).set("entries.weightChangeText", "+004")
                         .localLine());
    tree.addRealtime(RaceKeyedBuilder("TC", kRace, "1").set("startHour", 15).set("startMinute", 50).localLine());
    // Two start time changes for one race: the later record wins, so 15:40 becomes 15:50 and ends
    // as 16:05.
    tree.addRealtime(RaceKeyedBuilder("TC", kRace, "1").set("startHour", 16).set("startMinute", 5).localLine());
    tree.addRealtime(RaceKeyedBuilder("CC", kRace, "1").set("distance", 1400).set("trackCode", 23)
                         .set("prevDistance", 1600).set("prevTrackCode", 11).localLine());
    tree.write();

    ASSERT_TRUE(load("2"));
    EXPECT_TRUE(cache.payouts);
    EXPECT_TRUE(cache.odds1);
    EXPECT_FALSE(cache.odds2);
    EXPECT_EQ(cache.runners[0]->abnormalCode, 1);
    // The record's division is translated, not copied: 1 gives abnormal code 1, but 2 gives 3.
    EXPECT_EQ(cache.runners[1]->abnormalCode, 3);
    EXPECT_EQ(cache.runners[2]->abnormalCode, 0);

    const JV_SE &changed = *cache.runners[2];
    EXPECT_EQ(changed.jockeyCode, "01234");
    // The change record carries the full name, while the runner holds a short one: five characters
    // are cut to the first four. Cutting by characters matters, as each takes two bytes in CP932.
    EXPECT_EQ(changed.jockeyShortName, sj("新騎手太"));
    EXPECT_EQ(changed.weightCarried, "570");
    EXPECT_EQ(changed.apprenticeCode, 1);
    EXPECT_EQ(changed.prevJockeyCode, "05678");
    EXPECT_EQ(changed.prevJockeyShortName, sj("旧騎手次"));
    EXPECT_EQ(changed.prevWeightCarried, "560");

    EXPECT_EQ(cache.runners[1]->bodyWeight, 486);
    EXPECT_EQ(cache.runners[1]->weightChangeText, "+004");
    EXPECT_EQ(cache.race->startHour, 16);
    EXPECT_EQ(cache.race->startMinute, 5);
    EXPECT_EQ(cache.race->distance, 1400);
    EXPECT_EQ(cache.race->trackCode, 23);
    EXPECT_EQ(cache.race->prevDistance, 1600);
    // The decoded track data has to be renewed together with the code. If it were left alone, the
    // race would say track code 23 but still count as turf from code 11.
    EXPECT_EQ(cache.race->trackInfo, DecodeTrackCode(23));
    EXPECT_EQ(cache.race->trackInfo[TrackSurface], SurfaceDirt);
    EXPECT_EQ(cache.race->prevTrackInfo, DecodeTrackCode(11));
}

// The same kinds of realtime record are present, but the race is finished, so its own records
// stand. Payouts stay empty because the database holds none here.
TEST_F(CurrentRaceTest, AFinishedRaceIgnoresTheRealtimeChanges)
{
    addRace("7");
    tree.addRealtime(RecordBuilder("AV").set("raceKey", kRace).set("horseNumber", 1)
                         .set("dataDivision", "1").localLine());
    tree.addRealtime(RaceKeyedBuilder("HR", kRace, "1").localLine());
    tree.write();
    ASSERT_TRUE(load());
    EXPECT_EQ(cache.runners[0]->abnormalCode, 0);
    EXPECT_FALSE(cache.payouts);
}

// ---- Provisional race ------------------------------------------------------------------------

RecordBuilder Registration(int nominees, bool nonNumericSecond = false)
{
    // The values are chosen so that the conversion tests can recognise them again in the race and
    // its runners, such as 999 at condition index 4.
    RecordBuilder tk("TK");
    tk.set("raceKey", kRace).set("dataDivision", "1").set("createdDate", 20150601)
        .set("raceName", sj("安田記念")).set("shortName3", sj("安田記")).set("gradeCode", "A")
        .set("raceTypeCode", 13).set("raceSymbolCode", "A00").set("weightRuleCode", 4)
        .set("condition", 999, 4).set("distance", 1600).set("trackCode", 11).set("courseDivision", "A ")
        .set("nomineeCount", nominees);
    for (int i = 0; i < nominees; ++i) {
        tk.set("nominees.sequence", i + 1, i);
        // Starting at 10 keeps the suffix at two digits and the id at ten characters, from
        // 2011100010 up to 2011100061 for the 52nd nominee.
        tk.set("nominees.horseId", i == 1 && nonNumericSecond ? "ABCDEFGHIJ" : "20111000" + std::to_string(10 + i), i);
        tk.set("nominees.horseName", sj("トクベツ"), i);
        tk.set("nominees.sexCode", 1, i).set("nominees.trainerCode", "01001", i);
        tk.set("nominees.weightCarried", "580", i);
    }
    return tk;
}

TEST(ProvisionalRaceTest, ARegistrationBecomesARaceOfDivisionTWithNumberedRunners)
{
    JV_TK tk(Registration(3, true).localLine(), true);
    ASSERT_TRUE(tk.Valid);
    // Starts from an empty record, so the Valid flag and the fields checked below must come from
    // RaceFromTK.
    JV_RA race(std::string_view(), false);
    RaceFromTK(tk, race);
    EXPECT_TRUE(race.Valid);
    EXPECT_EQ(race.dataDivision, "T");
    EXPECT_EQ(race.raceKey, kRace);
    EXPECT_EQ(race.raceDate, 20150613u);
    EXPECT_EQ(race.raceNumber, 11);
    EXPECT_EQ(race.runnerCount, 3);
    EXPECT_EQ(race.registeredCount, 3);
    EXPECT_EQ(race.raceName[0], tk.raceName[0]);
    EXPECT_EQ(race.condition[4], 999);
    EXPECT_EQ(race.distance, 1600);
    // The registration sets none of these, yet they must hold blanks or zeros of the usual width,
    // so that code reading them as fixed-width text finds what it expects.
    EXPECT_EQ(race.prevGradeCode, " ");
    EXPECT_EQ(race.lapTime[24], "000");
    EXPECT_EQ(race.furlongTime[3], "000");
    EXPECT_EQ(race.trackInfo, DecodeTrackCode(11));
    EXPECT_EQ(race.classInfo, tk.classInfo);

    RaceHorseList runners = RaceHorsesFromTK(tk);
    ASSERT_EQ(runners.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const JV_SE &se = *runners[i];
        EXPECT_TRUE(se.Valid);
        EXPECT_EQ(se.dataDivision, "T");
        EXPECT_EQ(se.horseNumber, i + 1);
        EXPECT_EQ(se.key.size(), 29u);
        // Race key of 16 characters, horse id of 10 and a three-digit sequence number give 29. The
        // literal "00" is enough because the test stays below ten runners.
        EXPECT_EQ(se.key, kRace + se.horseId + "00" + std::to_string(i + 1));
        EXPECT_EQ(se.ownerCode, "000000");
        EXPECT_EQ(se.jockeyCode, "00000");
        EXPECT_EQ(se.jockeyShortName, sj("　　　　"));
        EXPECT_EQ(se.weightCarried, "580");
    }
    // The age comes from the leading year of the horse id: 2015 - 2011 = 4. An id of letters has
    // no such year and gives 0.
    EXPECT_EQ(runners[0]->age, 4);
    EXPECT_EQ(runners[1]->horseId, "ABCDEFGHIJ");
    EXPECT_EQ(runners[1]->age, 0);   // not a number
}

// The conversion itself has no limit of 50: all 52 nominees become runners, and the refusal comes
// from CanShowRaceCard through the registered count.
TEST(ProvisionalRaceTest, MoreThanFiftyNomineesAreRefusedByTheCard)
{
    JV_TK tk(Registration(52).localLine(), true);
    JV_RA race;
    RaceFromTK(tk, race);
    EXPECT_EQ(RaceHorsesFromTK(tk).size(), 52u);
    RecordingNotifier notifier;
    EXPECT_FALSE(CanShowRaceCard(&race, &notifier));
    ASSERT_EQ(notifier.messages.size(), 1u);
    EXPECT_EQ(notifier.messages[0].text, sj("登録頭数が、51頭以上のレースは表示できません。"));
}

// A registration names no owners, so the loader takes owner code and name from the horse record
// and the silks from the BN record of that owner. Twelve nominees are used to reach two-digit
// sequence numbers.
TEST_F(CurrentRaceTest, AProvisionalRaceTakesOwnersAndSilksFromTheOwnerRecords)
{
    const int nominees = 12;
    JV_TK tk(Registration(nominees).localLine(), true);
    for (int i = 0; i < nominees; ++i) {
        const std::string &id = tk.nominees[i].horseId;
        // Two horses of one owner, one horse without an owner, the others owner 100 + i.
        int owner = i <= 1 ? 101 : (i == 2 ? 0 : 100 + i);
        tree.add(HorseBuilder(id).set("ownerCode", owner).set("ownerName", sj("オーナー")).localLine());
        tree.add(RunBuilder(id, "2014100105030401", 2).localLine());
    }
    // The single owner record. Both horses of owner 101 must get its silks, while owner 103 has
    // none and leaves the text empty without a message.
    tree.add(RecordBuilder("BN").set("ownerCode", 101).set("dataDivision", "1").set("silks", sj("青，白星"))
                 .localLine());
    tree.write();

    auto race = std::make_unique<JV_RA>();
    RaceFromTK(tk, *race);
    RaceHorseList runners = RaceHorsesFromTK(tk);
    ASSERT_TRUE(LoadCurrentRace(cache, std::move(race), runners, readers, notifier));
    EXPECT_TRUE(notifier.messages.empty());
    EXPECT_EQ(cache.runners[0]->ownerCode, "000101");
    // Four double-byte characters take 8 bytes in CP932; cutting there ignores whatever padding
    // follows in the field.
    EXPECT_EQ(cache.runners[0]->ownerName.substr(0, 8), sj("オーナー"));
    EXPECT_EQ(cache.runners[0]->silksText.substr(0, 8), sj("青，白星"));
    EXPECT_EQ(cache.runners[1]->silksText.substr(0, 8), sj("青，白星"));
    EXPECT_EQ(cache.runners[2]->ownerCode, "000000");
    EXPECT_EQ(cache.runners[2]->silksText, "");
    EXPECT_EQ(cache.runners[3]->silksText, "");   // no owner record
    // The runner key ends in a sequence number, not a horse number: runner 10 is horse 10.
    EXPECT_EQ(cache.runners[9]->key.substr(26), "010");
    EXPECT_EQ(cache.runners[9]->horseNumber, 10);
    EXPECT_EQ(cache.histories[9]->size(), 1u);
}

} // namespace
