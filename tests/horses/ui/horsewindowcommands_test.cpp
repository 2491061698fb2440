/*
 * Checks what the commands, header panels, date list and memo tab of the horse window send out.
 * The fixture hands one horse over while it is being built, so the first FormActivate in a test
 * loads it. Results are read from the recorded links, the messages and the shared state, where
 * longer requests such as race lists are left for the receiving screen. Several tests also set the
 * context's dataAccessBlocked hook to see that a blocked action opens nothing.
 */
#include "horses/ui/horsewindowcommands.h"

#include <QComboBox>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

#include "horses/ui/horsememopanel.h"
#include "horses/ui/statstabs.h"
#include "horses/ui/horsewindow.h"
#include "personal/favourites.h"
#include "platform/gui/borderedgradientpanel.h"
#include "platform/gui/stringgrid.h"
#include "platform/gui/uitext.h"
#include "platform/text/cp932.h"
#include "records/linefile.h"
#include "support/racelines.h"
#include "screenworld.h"

namespace kv::horses {
namespace {

using text::sj;
using Lines = std::vector<std::string>;

constexpr const char *kHorse = "2019100001";

// Adds one horse with three second places. The hand-over has to come after write, because it reads
// the record back through the readers.
struct World : ScreenWorld {
    World()
    {
        auto um = testsupport::HorseBuilder(kHorse);
        // The name holds one full-width space. It is two bytes in CP932 and appears in the
        // messages as two plain spaces, so the text keeps its byte length.
        um.set("horseName", sj("テスト　ホース")).set("sexCode", 1).set("ancestorNumber", "1000000001", 0)
            .set("ancestorNumber", "1000000002", 1).set("ancestorNumber", "1000000005", 4)
            .set("ancestorNumber", "1000000006", 5).set("breederCode", "00001111").set("ownerCode", "222222")
            .set("trainerCode", "03333");
        tree.add(um.localLine());
        for (const char *race : {"2024010605010101", "2024030605020101", "2024060605030101"}) {
            auto run = testsupport::RunBuilder(kHorse, race, 2);
            run.set("trackCode", 11).set("distance", 1600).set("timeText", "1341").set("starterCount", 10);
            tree.add(run.localLine());
        }
        tree.write();
        ScreenWorld::handOver(shell::ScreenKind::Uma, readers.ReadRecordLine("UM", kHorse));
    }
};

TEST(HorseWindowCommands, MenuBarCommands)
{
    World w;
    HorseWindow window(w.context);
    window.FormActivate();
    HorseWindowCommands &commands = *window.commands();

    commands.menuCommand(sj("血統"));
    EXPECT_EQ(w.links.back(), (Link{"BL", std::string("UM") + kHorse}));

    commands.menuCommand(sj("お気に入り"));
    commands.menuCommand(sj("お気に入り"));
    ASSERT_EQ(w.notifier.messages.size(), 2u);
    EXPECT_EQ(w.notifier.messages[0].text, sj("テスト  ホースを、登録しました。"));
    EXPECT_EQ(w.notifier.messages[1].text, sj("テスト  ホースは、既に登録されています。"));
    EXPECT_TRUE(w.state.IsPending(shell::ScreenKind::Favorit));
    // The refused second command must not make the file grow: two lines is the count with this one
    // horse registered.
    EXPECT_EQ(records::LoadLineFile(personal::FavouritesPath(w.tree.folders().userFolder))->size(), 2u);

    // The race lists follow the grid as sorted: oldest first after a click on the date header.
    window.sortByHeaderAt(2);
    commands.menuCommand(sj("ﾚｰｽ別ﾘｽﾄ"));
    EXPECT_EQ(w.links.back(), (Link{"RL", ""}));
    // The link itself has an empty key. The list travels in the state instead, with a title line
    // first and then the race keys in the order of the grid rows.
    const auto *request = w.state.HandOverAs<shell::handover::Key>();
    ASSERT_NE(request, nullptr);
    EXPECT_EQ(request->lines, (Lines{sj("新規成績"), "2024010605010101", "2024030605020101", "2024060605030101"}));
    commands.menuCommand(sj("馬別ﾘｽﾄ"));
    EXPECT_EQ(w.state.HandOverAs<shell::handover::Key>()->lines.front(), sj("新規競走馬テスト  ホース"));

    // Nothing while the data may not be used.
    const std::size_t before = w.links.size();
    // The hook is set after the window was built and must still take effect, so the window has to
    // read it from this same context rather than from an early copy.
    w.context.dataAccessBlocked = [] { return true; };
    commands.menuCommand(sj("血統"));
    Click(window.panel(HorseWindow::Panel::Kyusha));
    EXPECT_EQ(w.links.size(), before);
}

TEST(HorseWindowCommands, HeaderPanelsOpenTheirRecords)
{
    World w;
    HorseWindow window(w.context);
    window.FormActivate();
    using P = HorseWindow::Panel;
    // Ten panels are clicked but eight links are expected: Update and Taijyu open nothing.
    for (P p : {P::Name, P::Kettouf, P::Kettoum, P::Kettoumf, P::Kettoumm, P::Seisan, P::Umanushi, P::Kyusha,
                P::Update, P::Taijyu})
        Click(window.panel(p));
    // An HN key is a digit for the sex, 1 for a sire and 2 for a dam, followed by the ten-digit
    // number: ancestor 0, 1000000001, gives 11000000001 and ancestor 1, 1000000002, gives
    // 21000000002.
    EXPECT_EQ(w.links, (std::vector<Link>{{"BL", std::string("UM") + kHorse},
                                          {"HN", "11000000001"},
                                          {"HN", "21000000002"},
                                          {"HN", "11000000005"},
                                          {"HN", "21000000006"},
                                          {"BR", "00001111"},
                                          {"BN", "222222"},
                                          {"CH", "03333"}}));
}

TEST(HorseWindowCommands, DateListReloadsAsOfARun)
{
    World w;
    HorseWindow window(w.context);
    window.FormActivate();
    QComboBox *dates = window.dateList();
    ASSERT_EQ(dates->count(), 4);
    // Entry 2 is the March run. Choosing it stores the date and links to the same horse again, and
    // the reload keeps the header and the one earlier run.
    dates->setCurrentIndex(2);
    EXPECT_EQ(w.state.SelectRaceDate, "20240306");
    EXPECT_EQ(w.links.back(), (Link{"UM", kHorse}));
    EXPECT_EQ(window.historyGrid()->rowCount(), 2);
    EXPECT_EQ(window.dateList()->currentIndex(), 2);

    // While the data may not be used only the date is kept; the runs stay as they were.
    w.context.dataAccessBlocked = [] { return true; };
    w.links.clear();
    window.dateList()->setCurrentIndex(0);
    EXPECT_EQ(w.state.SelectRaceDate, "");
    EXPECT_EQ(window.historyGrid()->rowCount(), 2);
    // An empty hook counts as not blocked.
    w.context.dataAccessBlocked = {};
    // QComboBox reports a change only when the index differs from the current one, so going
    // through entry 1 makes the return to 0 count and brings all three runs back.
    window.dateList()->setCurrentIndex(1);
    window.dateList()->setCurrentIndex(0);
    EXPECT_EQ(w.state.SelectRaceDate, "");
    EXPECT_EQ(window.historyGrid()->rowCount(), 4);
}

TEST(HorseWindowCommands, MemoTabLoadsTheHorsesMemo)
{
    World w;
    std::filesystem::create_directories(w.tree.folders().memoFolder);
    // The file has to exist before the memo tab is opened. The 18 spaces are a blank name field,
    // the 0 after them is the cleared tick, and the stored backslash and n turn back into a line
    // break in the editor.
    ASSERT_TRUE(records::SaveLineFile(w.tree.folders().memoFolder / "MM2019.dat",
                                      {std::string(kHorse) + "*", "20260102" + std::string(kHorse) + "1" +
                                                                      std::string(18, ' ') + "0a\\nb"})
                    .ok);
    HorseWindow window(w.context);
    window.FormActivate();
    window.statsTabs()->setCurrentIndex(12);
    EXPECT_EQ(window.memoPage()->editor()->toPlainText(), QStringLiteral("a\nb"));
    // An edit is dropped by the rebuild that a rate click makes.
    window.memoPage()->editor()->setPlainText(QStringLiteral("x"));
    // The memo tab is the one on display, so the rebuild loads it from the file again without
    // asking about the edit.
    window.commands()->rateCommand();
    EXPECT_EQ(window.memoPage()->editor()->toPlainText(), QStringLiteral("a\nb"));
}

} // namespace
} // namespace kv::horses
