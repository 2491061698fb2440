/*
 * Tests how a link, given as a kind and a key, becomes an open window with its data. The
 * dispatcher reads the records, fills the hand-over or the current race, sets the screen's pending
 * flag, and then creates the window or brings it forward, which runs its activation. Fake windows,
 * a fake host and a fake download follow the same contracts and record what they saw at that
 * moment. Record files come from a fixture tree, which has to be written before the link that
 * reads them is opened.
 */
#include "shell/linkdispatcher.h"

#include <map>
#include <memory>

#include <gtest/gtest.h>
#include <unistd.h>

#include "base/messages.h"
#include "platform/text/cp932.h"
#include "race/currentrace.h"
#include "records/jv_ra.h"
#include "records/recordbuilder.h"
#include "records/recordcache.h"
#include "records/recordreaders.h"
#include "support/fixturetree.h"
#include "support/sessionworld.h"

using namespace kv::shell;
namespace msg = kv::base::msg;
using kv::base::MessageTitle;
using kv::records::RecordBuilder;
using kv::text::sj;

namespace {

// ---- Fake windows that keep the screens' contracts ------------------------------------------------

// What a window reads of the hand-over: the record line or key, and the list.
std::string HandedRecord(const AppState &s)
{
    if (const auto *r = s.HandOverAs<handover::Record>())
        return r->line;
    if (const auto *k = s.HandOverAs<handover::Key>())
        return k->key;
    return {};
}

// The same slot seen as a list: the lines of a key hand-over or the meeting keys. A hand-over of
// another type gives an empty list.
std::vector<std::string> HandedList(const AppState &s)
{
    if (const auto *k = s.HandOverAs<handover::Key>())
        return k->lines;
    if (const auto *m = s.HandOverAs<handover::Meetings>())
        return m->keys;
    return {};
}

// Calls counts every activation and runs just those that passed the checks, so a test can tell a
// window that was merely touched from one that loaded data.
struct FakeScreen : ScreenWindow {
    FakeScreen(ScreenKind k, AppState &s) : kind(k), state(s) {}

    // The activation works only while its flag is set (the weekly lists also need WindowOpening),
    // takes the hand-over and clears the flag.
    void FormActivate() override
    {
        ++calls;
        if (!state.IsPending(kind))
            return;
        // Returning here leaves the pending flag set, because the flag is taken further down.
        if ((kind == ScreenKind::Konshuu || kind == ScreenKind::Senshuu) && !state.WindowOpening)
            return;
        (void)state.TakePending(kind);
        ++runs;
        // Copies are kept because the shared slot may be emptied or refilled before the test looks
        // at it.
        record = HandedRecord(state);
        list = HandedList(state);
        busyAtRun = state.Busy;
        // The prediction check empties the hand-over, so this has to come after the two copies
        // above.
        if (kind == ScreenKind::Yosou)
            (void)state.TakeHandOver<handover::Key>();
    }
    void ClearCardData() override { ++cleared; }

    ScreenKind kind;
    AppState &state;
    int calls = 0;
    int runs = 0;
    int cleared = 0;
    bool busyAtRun = false;
    std::string record;
    std::vector<std::string> list;
};

// Owns the windows, while the active pointer merely refers to one of them. A test that removes
// windows from the list must therefore reset that pointer too.
struct FakeHost : ScreenHost {
    explicit FakeHost(AppState &s) : state(s) {}

    ScreenWindow *FindScreen(ScreenKind kind) override
    {
        for (auto &w : open)
            if (w->kind == kind)
                return w.get();
        return nullptr;
    }
    void BringForward(ScreenWindow &window) override
    {
        ++broughtForward;
        // Becoming the active child runs the activation, unless it was active already.
        if (active != &window) {
            // Set before the activation runs. A window that is active already gets no activation
            // here, so a caller that needs one must call it directly.
            active = &window;
            window.FormActivate();
        }
    }
    ScreenWindow *CreateScreen(ScreenKind kind) override
    {
        ++created;
        auto screen = std::make_unique<FakeScreen>(kind, state);
        // The race card raises and lowers Busy around its own set-up.
        if (kind == ScreenKind::Denma) {
            // Creating the race card leaves Busy lowered even if the caller had raised it, so code
            // that goes on after the creation cannot rely on its earlier raise.
            state.Busy = true;
            state.Busy = false;
        }
        FakeScreen *raw = screen.get();
        open.push_back(std::move(screen));
        active = raw;
        // Activation happens inside the creation, so the pending flag and the data must be in
        // place before this method is called.
        raw->FormActivate();
        return raw;
    }
    // The cast holds because CreateScreen, the one place that adds windows, makes nothing but
    // FakeScreen objects.
    FakeScreen *screen(ScreenKind kind)
    {
        return static_cast<FakeScreen *>(FindScreen(kind));
    }

    AppState &state;
    std::vector<std::unique_ptr<FakeScreen>> open;
    ScreenWindow *active = nullptr;
    int broughtForward = 0;
    int created = 0;
};

// Notes the request and the download flag at the time of the call. The hook lets a test add
// real-time files in the middle of a link, as a real download would.
struct FakeDownload : RealtimeDownload {
    explicit FakeDownload(AppState &s) : state(s) {}
    int DownloadRealtimeData() override
    {
        ++calls;
        if (const auto *request = state.HandOverAs<handover::Realtime>()) {
            dates = request->dates;
            races = request->raceKeys;
        }
        downloadBusy = state.DownloadBusy;
        if (onDownload)
            onDownload();
        // Comes back with Busy lowered, so the caller's own raise does not survive the download.
        state.Busy = false;
        return 1;
    }
    AppState &state;
    int calls = 0;
    bool downloadBusy = false;
    std::string dates;
    std::vector<std::string> races;
    std::function<void()> onDownload;
};

// ---- Lines ----------------------------------------------------------------------------------------

const std::string kRace = "2020011206010101";  // 12 Jan 2020, Nakayama, 1st meeting day 1, race 1

std::string RaLine(const std::string &key, const std::string &division, int runners)
{
    return RecordBuilder("RA").set("raceKey", key).set("dataDivision", division).set("registeredCount", runners).localLine();
}

// Adding 10000 keeps the last part at five digits, so ids stay ten characters long: 1 gives
// 2017010001. This holds for numbers from 0 to 89999.
std::string HorseId(int i) { return "20170" + std::to_string(10000 + i); }

// Horse 0 means that the runner's number also picks its horse: runner 2 then gets HorseId(2). Pass
// a horse number when several races must not share horses.
std::string SeLine(const std::string &raceKey, int number, const std::string &division = "7", int horse = 0)
{
    return RecordBuilder("SE")
        .set("raceKey", raceKey)
        .set("horseId", HorseId(horse ? horse : number))
        .set("horseNumber", number)
        .set("dataDivision", division)
        .localLine();
}

std::string UmLine(const std::string &id) { return RecordBuilder("UM").set("horseId", id).localLine(); }

std::string O1Line(const std::string &raceKey, const std::string &division)
{
    return RecordBuilder("O1").set("key", raceKey).set("dataDivision", division).localLine();
}

// Array entries are addressed from 0 but numbered from 1, so entry 0 has sequence 1 and
// HorseId(1). A test has to add horse records with the same ids.
std::string TkLine(const std::string &raceKey, int nominees)
{
    RecordBuilder b("TK");
    b.set("raceKey", raceKey).set("dataDivision", "1").set("nomineeCount", nominees);
    for (int i = 0; i < nominees; ++i)
        b.set("nominees.sequence", i + 1, static_cast<std::size_t>(i))
            .set("nominees.horseId", HorseId(i + 1), static_cast<std::size_t>(i));
    return b.localLine();
}

// The date and course make up the first ten characters of the key, which is how the meeting lists
// name a meeting: 20191228 and 06 give 2019122806.
std::string YsLine(const std::string &date, const std::string &course, const std::string &division)
{
    return RecordBuilder("YS").set("key", date + course + "0101").set("dataDivision", division).localLine();
}

// ---- The fixture ----------------------------------------------------------------------------------

class LinkDispatcherTest : public ::testing::Test, protected kv::testsupport::SessionWorld {
protected:
    // The three callbacks replace the download panel, the message pump and the cursor. The pump
    // callback is optional, and calling an empty std::function would throw, hence the check.
    LinkDispatcherTest()
        : SessionWorld("kv_links_"), session(services(), base, root / "bin"),
          readers(tree.folders(), cache), host(session.State()), download(session.State()),
          dispatcher({session, host, readers, cache, currentRace, download,
                      [this](bool shown) { panelShows.push_back(shown); }, [this] { if (onPump) onPump(); },
                      [this](bool shown) { hourglass = shown; }})
    {
        // Two days before the races of 12 January 2020 that most race card tests use.
        clock.set({2020, 1, 10, 9, 0, 0});
        currentRace.emptyRun = &session.EmptyPastRun();
    }

    AppState &state() { return session.State(); }
    // Opens a link and checks the one promise every road keeps.
    void open(std::string_view kind, std::string_view key)
    {
        // Tests that expect Busy to stay raised must call the dispatcher directly, since the
        // checks below would fail for them.
        dispatcher.OpenLink(kind, key);
        EXPECT_FALSE(state().Busy) << kind << " " << key;
        EXPECT_FALSE(state().WindowOpening);
        EXPECT_FALSE(state().DownloadBusy);
        EXPECT_FALSE(state().RaceLoading);
    }
    // A race of `runners` runners with their horses; each race gets horses of its own.
    void addRace(const std::string &key, const std::string &division, int runners)
    {
        tree.add(RaLine(key, division, runners));
        for (int i = 1; i <= runners; ++i) {
            ++m_horses;
            tree.add(SeLine(key, i, division, m_horses));
            tree.add(UmLine(HorseId(m_horses)));
        }
    }
    // The first horse handed out is 101, clear of the small numbers that tests use directly. Some
    // tests name the resulting ids themselves, so changing the start or the order of addRace calls
    // breaks them.
    int m_horses = 100;

    kv::testsupport::FixtureTree tree;
    MainSession session;
    kv::records::RecordCache cache;
    kv::records::RecordReaders readers;
    kv::race::CurrentRace currentRace;
    FakeHost host;
    FakeDownload download;
    std::vector<bool> panelShows;
    std::function<void()> onPump;
    bool hourglass = false;   // what the dispatcher asked of the cursor last
    // Declared last, so that everything it refers to, including what its callbacks write to, is
    // built before it and destroyed after it.
    LinkDispatcher dispatcher;
};

} // namespace

TEST_F(LinkDispatcherTest, UnknownKindsBusyAndTheGuardOpenNothing)
{
    tree.add(UmLine(HorseId(1)));
    tree.write();
    // Kinds match exactly: lower case, a longer word and the name of a screen are all unknown, and
    // none of them produces a window.
    for (const char *kind : {"um", "XX", "", "UMX", "Konshuu"})
        open(kind, HorseId(1));
    EXPECT_TRUE(host.open.empty());

    // Busy: returns at once, leaving it set.
    state().Busy = true;
    dispatcher.OpenLink("UM", HorseId(1));
    EXPECT_TRUE(state().Busy);
    EXPECT_TRUE(host.open.empty());
    state().Busy = false;

    holdDownloaderLock();
    open("UM", HorseId(1));
    EXPECT_TRUE(host.open.empty());
    // Exactly one text, although several links were opened: the unknown kinds and the busy return
    // were silent.
    EXPECT_EQ(texts(), std::vector<std::string>{msg::DownloaderRunning()});
}

TEST_F(LinkDispatcherTest, RecordKindsHandTheLineToTheirWindow)
{
    struct Case {
        const char *kind;
        std::string key;
        std::string line;
        ScreenKind screen;
        bool hn = false;
    };
    // The link key for this kind is a leading 1 plus the breeding number, and the record is stored
    // under that same 1, while the record itself holds the number alone.
    const std::string breeding = "0001234567";
    const std::string hnLine = RecordBuilder("HN").set("breedingNumber", breeding).localLine();
    const std::vector<Case> cases = {
        {"UM", HorseId(1), UmLine(HorseId(1)), ScreenKind::Uma},
        {"SK", "2018100001", RecordBuilder("SK").set("foalId", "2018100001").localLine(), ScreenKind::Sanku},
        {"BN", "123456", RecordBuilder("BN").set("ownerCode", "123456").localLine(), ScreenKind::Umanushi},
        {"BR", "12345678", RecordBuilder("BR").set("breederCode", "12345678").localLine(), ScreenKind::Umanushi},
        {"HN", "1" + breeding, hnLine, ScreenKind::Hanshoku, true},
        {"KS", "01001", RecordBuilder("KS").set("jockeyCode", "01001").localLine(), ScreenKind::KCData},
        {"CH", "01002", RecordBuilder("CH").set("trainerCode", "01002").localLine(), ScreenKind::KCData},
        {"KSData", "01003", RecordBuilder("KS").set("jockeyCode", "01003").localLine(), ScreenKind::KData},
        {"CHData", "01004", RecordBuilder("CH").set("trainerCode", "01004").localLine(), ScreenKind::CData},
        {"BL", "UM" + HorseId(2), UmLine(HorseId(2)), ScreenKind::Kettou},
    };
    for (const auto &c : cases) {
        if (c.hn)
            tree.addHN('1', c.line);
        else
            tree.add(c.line);
    }
    tree.write();
    for (const auto &c : cases) {
        // Any value other than 0 would do; it makes the reset to 0 visible.
        state().OpenMode = 7;
        open(c.kind, c.key);
        FakeScreen *w = host.screen(c.screen);
        ASSERT_NE(w, nullptr) << c.kind;
        EXPECT_EQ(w->record, c.line) << c.kind;
        EXPECT_EQ(w->runs, 1) << c.kind;
        EXPECT_FALSE(state().IsPending(c.screen)) << c.kind;
        EXPECT_EQ(state().OpenMode, 0) << c.kind;
        // Some kinds share a window, such as BN and BR or KS and CH. Dropping it after each case
        // makes the next one start with a new window, so a run count of 1 stays right.
        host.open.erase(std::remove_if(host.open.begin(), host.open.end(),
                                       [&](const auto &s) { return s->kind == c.screen; }),
                        host.open.end());
        // The window it may point to was just destroyed.
        host.active = nullptr;
    }
    EXPECT_TRUE(notifier.messages.empty());
}

TEST_F(LinkDispatcherTest, MissingRecordsAreSilentDamagedOnesSaySo)
{
    // A line one byte short of its kind's length does not parse.
    std::string shortUm = UmLine(HorseId(3));
    shortUm.pop_back();
    tree.add(shortUm);
    std::string shortKs = RecordBuilder("KS").set("jockeyCode", "01009").localLine();
    shortKs.pop_back();
    tree.add(shortKs);
    tree.write();

    // The records asked for here do not exist, which must be told apart from records that exist
    // but cannot be parsed.
    for (const char *kind : {"UM", "SK", "BN", "BR", "HN", "KS", "CH", "KSData", "CHData"})
        open(kind, "0000000000");
    open("BL", "UM0000000000");
    open("BL", "HN10000000000");
    EXPECT_TRUE(host.open.empty());
    EXPECT_TRUE(notifier.messages.empty()) << "a missing record does nothing at all";

    open("UM", HorseId(3));
    open("KSData", "01009");
    open("BL", "UM" + HorseId(3));
    open("BL", "XX" + HorseId(3));   // a prefix of no kind
    EXPECT_TRUE(host.open.empty());
    // One message for each of the four links above; the missing records before them added none.
    EXPECT_EQ(texts(), std::vector<std::string>(4, msg::DamagedData()));
    for (const auto &m : notifier.messages) {
        EXPECT_EQ(m.title, MessageTitle());
        EXPECT_EQ(m.icon, kv::MessageIcon::Information);
    }
}

TEST_F(LinkDispatcherTest, SecondLinkReusesTheWindowAndRunsItsActivationAgain)
{
    tree.add(UmLine(HorseId(1))).add(UmLine(HorseId(2)));
    tree.add(RecordBuilder("KS").set("jockeyCode", "01001").localLine());
    tree.add(RecordBuilder("KS").set("jockeyCode", "01002").localLine());
    tree.write();

    // A window that is brought forward only: the activation runs when it becomes active again.
    open("UM", HorseId(1));
    open("KS", "01001");       // now the profile is the active child
    open("UM", HorseId(2));
    FakeScreen *horse = host.screen(ScreenKind::Uma);
    // Two windows for five links in the end: one for the horse and one shared by the profiles.
    EXPECT_EQ(host.created, 2);
    EXPECT_EQ(horse->runs, 2);
    EXPECT_EQ(horse->record, UmLine(HorseId(2)));

    // The profile is called after being brought forward, even when it is the active one already.
    open("KS", "01002");
    // The profile is already active here, so bringing it forward runs nothing and the third run
    // comes from the direct call. In the step before, bringing it forward did the run, and the
    // direct call found the flag already taken.
    open("KS", "01001");
    FakeScreen *profile = host.screen(ScreenKind::KCData);
    EXPECT_EQ(host.created, 2);
    EXPECT_EQ(profile->runs, 3);
    EXPECT_EQ(profile->record, RecordBuilder("KS").set("jockeyCode", "01001").localLine());
    // The two creations do not count: one for the second horse and two for the later profiles.
    EXPECT_EQ(host.broughtForward, 3);
}

TEST_F(LinkDispatcherTest, RaceResultRoad)
{
    const std::string final = "2020010506010101";
    const std::string big = "2020010506010102";
    const std::string card = "2020011206010103";
    const std::string cardNoResult = "2020011206010104";
    const std::string cardBigReal = "2020011206010105";
    tree.add(RaLine(final, "7", 16));
    // One runner above the limit: 28 can still be shown, 29 cannot.
    tree.add(RaLine(big, "7", 29));
    tree.add(RaLine(card, "2", 16));
    tree.add(RaLine(cardNoResult, "2", 16));
    // The stored line alone would pass with 16 runners; its real-time line has 30.
    tree.add(RaLine(cardBigReal, "2", 16));
    std::string real = RaLine(card, "3", 16);
    tree.addRealtime(real);
    tree.addRealtime(RaLine(cardBigReal, "3", 30));
    std::string damaged = RaLine("2020010506010106", "7", 10);
    damaged.pop_back();
    tree.add(damaged);
    tree.write();

    open("RA", "2020010506019999");   // no race line: silent
    EXPECT_TRUE(notifier.messages.empty());

    open("RA", big);
    open("RA", cardNoResult);
    open("RA", cardBigReal);   // the real-time line is the one shown: its runner count counts
    open("RA", "2020010506010106");
    EXPECT_EQ(texts(), (std::vector<std::string>{
                           sj("出走頭数が、29頭以上のレースは、成績を表示することができません。"),
                           sj("成績データがありません。"),
                           sj("出走頭数が、29頭以上のレースは、成績を表示することができません。"),
                           msg::DamagedData()}));
    EXPECT_TRUE(host.open.empty());

    open("RA", final);
    FakeScreen *result = host.screen(ScreenKind::Seiseki);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->record, RaLine(final, "7", 16));
    EXPECT_TRUE(result->busyAtRun) << "the result window is activated with Busy still set";

    open("RA", card);
    // The window was active already, and the fake host does not activate such a window again. The
    // second run therefore shows that the dispatcher activates it itself.
    EXPECT_EQ(result->record, real) << "the card stage shows the real-time line";
    EXPECT_EQ(result->runs, 2);
    EXPECT_EQ(host.created, 1);
}

TEST_F(LinkDispatcherTest, ADeletedRaceHasNoResult)
{
    const std::string deleted = "2020010506010107";
    tree.add(RaLine(deleted, "0", 16));
    tree.write();
    open("RA", deleted);
    // A deleted race is present in the files, so unlike a missing one it is answered with a
    // message.
    EXPECT_EQ(texts(), (std::vector<std::string>{sj("レースデータが見つかりません。")}));
    EXPECT_TRUE(host.open.empty());
}

TEST_F(LinkDispatcherTest, ADeletedHorseHasNoRecord)
{
    tree.add(RecordBuilder("UM").set("horseId", HorseId(1)).set("dataDivision", "0").localLine());
    tree.write();
    open("UM", HorseId(1));
    // As with races, the stored record marked as deleted gets its own message, neither the silence
    // of a missing one nor the damaged-data text.
    EXPECT_EQ(texts(), (std::vector<std::string>{sj("競走馬データが見つかりません。")}));
    EXPECT_TRUE(host.open.empty());
}

TEST_F(LinkDispatcherTest, RaceCardLoadsTheCacheAndOpensTheCard)
{
    addRace(kRace, "7", 3);
    tree.write();
    // The race loads under the hourglass.
    std::vector<bool> cursors;
    // The pump is called during the load, which makes it the place to see the cursor while work is
    // going on.
    onPump = [&] { cursors.push_back(hourglass); };
    state().handOver = handover::Record{"old"};
    open("DE", kRace);
    FakeScreen *card = host.screen(ScreenKind::Denma);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->runs, 1);
    EXPECT_FALSE(state().IsPending(ScreenKind::Denma));
    ASSERT_NE(currentRace.race, nullptr);
    EXPECT_EQ(currentRace.race->raceKey, kRace);
    // Index 2 is the third and last runner, so the whole field was loaded.
    EXPECT_NE(currentRace.runners[2], nullptr);
    EXPECT_EQ(HandedRecord(state()), "old") << "the race card takes the cache, not the hand-over";
    ASSERT_FALSE(cursors.empty());
    EXPECT_TRUE(cursors.front()) << "the hourglass";
    EXPECT_EQ(download.calls, 0) << "a race with results needs no real-time data";
    EXPECT_FALSE(hourglass) << "the default cursor again";

    // Another race: the open card is cleared, the cache refilled, the card's activation run first.
    const std::string next = "2020011206010102";
    addRace(kRace, "7", 3);
    addRace(next, "7", 2);
    tree.write();
    open("DE", next);
    EXPECT_EQ(host.created, 1);
    // The open card points at data that is about to be replaced, so it is told to drop it before
    // the cache is filled with the next race.
    EXPECT_EQ(card->cleared, 1);
    EXPECT_EQ(card->runs, 2);
    // Unlike the result window, the card is activated with Busy down.
    EXPECT_FALSE(card->busyAtRun);
    EXPECT_EQ(currentRace.race->raceKey, next);
    EXPECT_TRUE(notifier.messages.empty());
}

TEST_F(LinkDispatcherTest, RaceCardRefusals)
{
    std::string damaged = RaLine("2020011206010101", "7", 3);
    damaged.pop_back();
    tree.add(damaged);
    tree.add(RaLine("2020011206010102", "A", 3));           // local race
    tree.add(RaLine("2020011206010103", "7", 3));           // runners missing
    tree.add(SeLine("2020011206010103", 1));
    addRace("2020011206010104", "9", 2);                     // cancelled
    addRace("2020011206010105", "0", 2);                     // deleted: no card
    tree.add(RaLine("2020011206010106", "7", 2));            // horses missing
    tree.add(SeLine("2020011206010106", 1)).add(SeLine("2020011206010106", 2));
    addRace("2020011206010107", "7", 51);                    // too many entries
    const std::string good = "2020011206010111";
    addRace(good, "7", 2);
    tree.write();

    open("DE", "2020011206010101");
    open("DE", "2020011206010102");
    open("DE", "2020011206010103");
    // Three links but two messages: one of the refusals passes without a word.
    EXPECT_EQ(texts(), (std::vector<std::string>{sj("レース詳細データの取得に失敗しました。"),
                                                 sj("馬毎レース情報の取得に失敗しました。")}));
    EXPECT_TRUE(host.open.empty());

    // A card opened for a good race stays open and empty when the next race fails.
    open("DE", good);
    FakeScreen *card = host.screen(ScreenKind::Denma);
    ASSERT_NE(card, nullptr);
    // Cleared so that the checks below count only what the later races say.
    notifier.messages.clear();
    open("DE", "2020011206010104");
    // The card is emptied even though the new race is refused, so it never goes on showing the
    // previous race under a new request.
    EXPECT_EQ(card->cleared, 1);
    EXPECT_EQ(currentRace.race, nullptr);
    EXPECT_TRUE(notifier.messages.empty()) << "a cancelled race says nothing";
    EXPECT_EQ(card->runs, 1);

    open("DE", "2020011206010105");
    open("DE", "2020011206010106");
    open("DE", "2020011206010107");
    ASSERT_EQ(notifier.messages.size(), 3u);
    EXPECT_EQ(notifier.messages[0].text, sj("このレースの出馬表は、表示することができません。"));
    // Compares the beginning alone, leaving the rest of the text free. The length is taken from
    // the converted string, because substr counts bytes and not characters.
    EXPECT_EQ(notifier.messages[1].text.substr(0, sj("競走馬データが不足").size()), sj("競走馬データが不足"));
    // The race above has 51 runners, so 50 is the highest number that can be shown.
    EXPECT_EQ(notifier.messages[2].text, sj("登録頭数が、51頭以上のレースは表示できません。"));
    EXPECT_EQ(currentRace.race, nullptr);
    EXPECT_FALSE(hourglass) << "a failed load leaves the default cursor";
    // Still the single run of the good race: none of the refused ones activated the card.
    EXPECT_EQ(card->runs, 1);
}

TEST_F(LinkDispatcherTest, SpecialRegistrationStandsInForAMissingRace)
{
    tree.add(TkLine(kRace, 3));
    for (int i = 1; i <= 3; ++i)
        tree.add(UmLine(HorseId(i)));
    tree.write();
    // Leftovers from an earlier link; the list must be empty once the card is open.
    state().handOver = handover::Key{"", {"stale"}};
    open("DE", kRace);
    FakeScreen *card = host.screen(ScreenKind::Denma);
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(HandedList(state()).empty());
    EXPECT_EQ(download.calls, 0);
    ASSERT_NE(currentRace.race, nullptr);
    // No race record exists, so the race was built from the registration. The letter T marks it,
    // and the runner count is the number of nominees.
    EXPECT_EQ(currentRace.race->dataDivision, "T");
    EXPECT_EQ(currentRace.race->runnerCount, 3);

    open("TK", "2020011206019999");
    open("DE", "2020011206019998");
    // Both ways in end with the same text when neither a race nor a registration is found: asking
    // for the registration directly, and falling back to it from the race card.
    EXPECT_EQ(texts(), std::vector<std::string>(2, sj("特別登録馬データの取得に失敗しました。")));
}

TEST_F(LinkDispatcherTest, AutomaticRealtimeDownloadRunsExactlyWhenOddsAreNotFinal)
{
    struct Case {
        const char *race;
        const char *odds;   // real-time O1 division, "" for none
        bool autoRealtime;
        bool downloads;
    } cases[] = {
        {"2020011206010101", "", true, true},
        {"2020011206010102", "2", true, true},
        {"2020011206010103", "4", true, false},
        {"2020011206010104", "", false, false},
    };
    // These races are at the card stage. What varies is the odds record and the setting, the two
    // things that decide about the download.
    for (const auto &c : cases) {
        addRace(c.race, "2", 2);
        if (*c.odds)
            tree.addRealtime(O1Line(c.race, c.odds));
    }
    addRace("2020011206010105", "7", 2);
    tree.write();
    for (const auto &c : cases) {
        session.Settings().AutoRealtime = c.autoRealtime;
        // Something unrelated lies in the slot, so a correct request shows that it was replaced.
        state().handOver = handover::Record{"x"};
        int before = download.calls;
        open("DE", c.race);
        EXPECT_EQ(download.calls - before, c.downloads ? 1 : 0) << c.race;
        if (c.downloads) {
            // The date is the first eight characters of the race key, and the race list holds just
            // the race being opened.
            EXPECT_EQ(download.dates, "20200112");
            EXPECT_EQ(download.races, std::vector<std::string>{c.race});
            EXPECT_TRUE(download.downloadBusy);
        }
        ASSERT_NE(currentRace.race, nullptr) << c.race;
        EXPECT_EQ(currentRace.race->raceKey, c.race);
    }
    // The panel is shown and hidden once for each of the two downloads, and left alone by the two
    // links that skip them.
    EXPECT_EQ(panelShows, (std::vector<bool>{true, false, true, false}));
    session.Settings().AutoRealtime = true;
    open("DE", "2020011206010105");
    // This race has results, so the count stays at 2 although the setting is on and there are no
    // odds.
    EXPECT_EQ(download.calls, 2);
}

TEST_F(LinkDispatcherTest, CardStageTakesTheRealtimeRaceWhenComplete)
{
    addRace(kRace, "2", 2);
    tree.write();
    // The download brings the real-time race with both runners.
    download.onDownload = [&] {
        tree.addRealtime(RaLine(kRace, "3", 2));
        // 101 and 102 are the horses that addRace just gave to runners 1 and 2.
        tree.addRealtime(SeLine(kRace, 1, "3", 101)).addRealtime(SeLine(kRace, 2, "3", 102));
        tree.write();
    };
    open("DE", kRace);
    ASSERT_EQ(download.calls, 1);
    ASSERT_NE(currentRace.race, nullptr);
    EXPECT_EQ(currentRace.race->dataDivision, "3");
    ASSERT_NE(currentRace.runners[0], nullptr);
    EXPECT_EQ(currentRace.runners[0]->dataDivision, "3");

    // Final odds: no download, the real-time race is still taken; an incomplete runner list is not.
    const std::string other = "2020011206010102";
    addRace(other, "2", 2);
    tree.addRealtime(O1Line(other, "5"));
    tree.addRealtime(RaLine(other, "4", 2));
    // Just one of the two runners gets a real-time line. The race then comes from the real-time
    // data with division 4, while the runners stay the stored ones with division 2.
    tree.addRealtime(SeLine(other, 1, "4", 103));
    tree.write();
    open("DE", other);
    EXPECT_EQ(download.calls, 1);
    EXPECT_EQ(currentRace.race->dataDivision, "4");
    EXPECT_EQ(currentRace.runners[0]->dataDivision, "2");
}

TEST_F(LinkDispatcherTest, MeetingListsFromAKey)
{
    const std::string first = "2020011206";
    const std::string second = "2020011208";
    addRace(first + "010101", "2", 1);
    tree.write();
    // The key is a run of ten-character meeting keys without separators, so these twenty
    // characters give two meetings.
    open("DL", first + second);
    FakeScreen *week = host.screen(ScreenKind::Konshuu);
    ASSERT_NE(week, nullptr);
    EXPECT_EQ(week->list, (std::vector<std::string>{first, second}));
    EXPECT_EQ(week->runs, 1);

    // Latest results want final results, or at least a real-time race.
    open("SL", first + second);
    EXPECT_EQ(texts(), std::vector<std::string>{sj("該当するデータがありません。\n開催当日、前日の成績を表示する場合は、"
                                                    "速報データをダウンロードしてください。")});
    // One real-time race in the first meeting is enough for the link to open, and the second
    // meeting is listed as well.
    tree.addRealtime(RaLine(first + "010101", "3", 1));
    tree.write();
    state().OpenMode = 1;
    open("SL", first + second);
    FakeScreen *results = host.screen(ScreenKind::Senshuu);
    ASSERT_NE(results, nullptr);
    EXPECT_EQ(results->list, (std::vector<std::string>{first, second}));
    EXPECT_EQ(state().OpenMode, 1) << "the weekly lists leave OpenMode alone";

    // Clicking the window later does not rerun its list: WindowOpening is 0 then.
    state().SetPending(ScreenKind::Konshuu);
    week->FormActivate();
    EXPECT_EQ(week->runs, 1);
}

TEST_F(LinkDispatcherTest, ThisWeekFromTheScheduleFallsBackToLastYearInJanuary)
{
    // Today is 3 Jan 2020: the new year's schedule has nothing announced yet.
    clock.set({2020, 1, 3, 9, 0, 0});
    // The one meeting of the new year is not announced, so it must not appear in the result and
    // the search has to go on in last year's file.
    tree.addTo("YS/YS2020.dat", YsLine("20200105", "06", "1"));
    tree.addTo("YS/YS2019.dat", YsLine("20191222", "06", "3"));
    tree.addTo("YS/YS2019.dat", YsLine("20191228", "06", "2"));
    tree.addTo("YS/YS2019.dat", YsLine("20191228", "09", "2"));
    tree.addTo("YS/YS2019.dat", YsLine("20191229", "06", "3"));
    // Race records for the two announced meetings of the 28th. The 29th has none here and is
    // listed all the same.
    tree.add(RaLine("2019122806010101", "2", 1));
    tree.add(RaLine("2019122809010101", "2", 1));
    tree.write();
    open("DL", "");
    FakeScreen *week = host.screen(ScreenKind::Konshuu);
    ASSERT_NE(week, nullptr);
    // Scanned from the last line: the finished 29th lies within a week; the two announced 28th
    // meetings follow; the finished 22nd after them ends the scan. The list comes out sorted.
    EXPECT_EQ(week->list, (std::vector<std::string>{"2019122806", "2019122809", "2019122906"}));

    // No meeting at all.
    host.open.clear();
    host.active = nullptr;
    clock.set({2021, 6, 1, 9, 0, 0});
    open("DL", "");
    open("SL", "");
    EXPECT_TRUE(host.open.empty());
    // Each list has its own text: this week's hints at races whose numbers are not fixed yet, the
    // latest results' at the real-time download.
    EXPECT_EQ(texts(), (std::vector<std::string>{
                           sj("該当するデータがありません。\n（馬番確定前のレースは、表示できません。）"),
                           sj("該当するデータがありません。\n開催当日、前日の成績を表示する場合は、"
                              "速報データをダウンロードしてください。")}));
}

TEST_F(LinkDispatcherTest, CourseAnalysisComputesOnlyWithAKeyOrWhenNew)
{
    open("CS", "");
    FakeScreen *course = host.screen(ScreenKind::Course);
    ASSERT_NE(course, nullptr);
    EXPECT_EQ(course->runs, 1) << "a new window computes with the saved conditions";
    EXPECT_EQ(course->record, "");

    open("CS", "");
    // The empty key sets off no computation on an open window, so results already worked out stay
    // as they are.
    EXPECT_EQ(course->runs, 1) << "an empty key only brings it forward";
    // The three parts join into one key of 16 characters, which reaches the window unchanged.
    open("CS", "2020011206" "1600" "17");
    EXPECT_EQ(course->runs, 2);
    EXPECT_EQ(course->record, "2020011206160017");
    EXPECT_EQ(host.created, 1);
}

TEST_F(LinkDispatcherTest, SearchListsTakeTheRequestTheCallerLeft)
{
    const std::vector<std::string> request = {sj("新規") + "011", sj("馬名　　　　") + " x"};
    for (auto [kind, screen] : {std::pair{"HL", ScreenKind::HList}, std::pair{"RL", ScreenKind::RList},
                                std::pair{"YS", ScreenKind::Yosou}}) {
        // Filled anew for each kind, because the prediction check empties the slot. The dispatcher
        // itself must pass the request on untouched.
        state().handOver = handover::Key{"", request};
        state().OpenMode = 3;
        open(kind, "");
        FakeScreen *w = host.screen(screen);
        ASSERT_NE(w, nullptr) << kind;
        EXPECT_EQ(w->list, request) << kind;
        EXPECT_EQ(state().OpenMode, 0);
    }
    // This works because YS is the last kind in the loop; after another kind the request would
    // still be there.
    EXPECT_TRUE(HandedList(state()).empty()) << "the prediction check empties it";
}
