/*
 * Runs the text export from ticked races to finished file and checks what it leaves behind. The
 * World replaces the progress, event and folder-opening hooks with recorders, so a run can be
 * followed step by step: controls off and Busy set, progress shown, file written, message given,
 * everything restored. A test must write TextPath.dat and fill the ticked keys before it calls
 * run.
 */
#include "calendar/ui/textexportcommand.h"

#include <filesystem>
#include <optional>

#include <QComboBox>
#include <QLineEdit>
#include <QWidget>

#include <gtest/gtest.h>

#include "calendar/exportracecontext.h"
#include "platform/text/cp932.h"
#include "support/fixturetree.h"
#include "support/racelines.h"
#include "support/screenworld.h"

namespace {

using namespace kv::calendar;
using kv::testsupport::FixtureTree;
using kv::text::sj;

// The one race in the tree; its date part gives the file name DE20241006.txt.
constexpr const char *kRaceKey = "2024100605040111";

// The hooks capture this, so a World has to stay where it was built and must not be copied.
struct World : kv::testsupport::ScreenWorld {
    std::vector<bool> progressShown;
    std::vector<std::pair<int, int>> progressSteps;
    bool busyWhileRunning = false;
    QWidget window;
    std::vector<std::string> ticked;
    // Both controls belong to window, which deletes them; they must therefore be declared after
    // it.
    QComboBox *days = new QComboBox(&window);
    QLineEdit *search = new QLineEdit(&window);
    ExportRaceContext exportRace;
    std::vector<std::filesystem::path> opened;
    // Nothing here creates this folder. Its existence after a run shows that the command made it,
    // and its absence that nothing was written.
    std::filesystem::path out = tree.root() / "texts" / "new";

    World() : ScreenWorld({2024, 10, 6, 12, 0, 0})
    {
        context.showProgress = [this](bool shown) { progressShown.push_back(shown); };
        context.setProgress = [this](int position, int maximum) { progressSteps.emplace_back(position, maximum); };
        // Once seen, Busy stays recorded: a later call with the flag clear cannot undo it.
        context.pumpEvents = [this] { busyWhileRunning = busyWhileRunning || state.Busy; };
        auto ra = kv::testsupport::RaceBuilder(kRaceKey, "7");
        ra.set("raceName", sj("毎日王冠")).set("shortName10", sj("毎日王冠")).set("trackCode", 11).set("distance", 1800)
            .set("registeredCount", 5).set("condition", 999, 4);
        tree.add(ra.localLine());
        for (int n = 1; n <= 5; ++n) {
            // The same id, 2021100101 to 2021100105, goes into the runner line and the horse line,
            // which ties the two together.
            const std::string id = "202110010" + std::to_string(n);
            auto se = kv::testsupport::RunnerBuilder(kRaceKey, id, n, "7");
            se.set("bracket", n).set("horseName", sj("テストホース")).set("weightCarried", "570");
            tree.add(se.localLine());
            tree.add(kv::testsupport::HorseBuilder(id).localLine());
        }
        tree.write();
        // The first item added becomes the current one, so the box stands on 5 October while the
        // file is named after the ticked race of the 6th.
        days->addItem(QStringLiteral("2024年10月 5日"));
        days->addItem(QStringLiteral("2024年10月 6日"));
    }

    // Line one is the target folder, line two the flag that asks for the folder to be opened
    // afterwards.
    void textPath(const char *open)
    {
        FixtureTree::WriteLines(tree.folders().userFolder / "TextPath.dat", {out.string(), open});
    }

    void run()
    {
        // The command is built anew for each run. The last argument only notes the folder, so no
        // file manager opens during the test.
        TextExportCommand command{context, exportRace, window, ticked, *days, {search}, {},
                                  [this](const std::filesystem::path &folder) { opened.push_back(folder); }};
        command.run(TextExportMode::RaceCard);
    }
};

TEST(TextExportCommand, WritesTheFileReportsItAndPutsEverythingBack)
{
    World w;
    w.textPath("1");
    w.ticked = {kRaceKey};
    w.run();
    EXPECT_TRUE(std::filesystem::exists(w.out / "DE20241006.txt"));
    EXPECT_EQ(w.notifier.texts(), (std::vector<std::string>{sj("出馬表テキストファイル（ De20241006.txt ）を作成しました。")}));
    EXPECT_EQ(w.opened, (std::vector<std::filesystem::path>{w.out}));
    EXPECT_EQ(w.progressShown, (std::vector<bool>{true, false}));
    // One race makes the maximum 1: one report before it and one after it.
    EXPECT_EQ(w.progressSteps, (std::vector<std::pair<int, int>>{{0, 1}, {1, 1}}));
    EXPECT_TRUE(w.busyWhileRunning);
    EXPECT_FALSE(w.state.Busy);
    EXPECT_TRUE(w.days->isEnabled());
    EXPECT_TRUE(w.search->isEnabled());

    // With the folder flag clear, no folder window; one day only: the day box stays off.
    World once;
    once.textPath("0");
    once.ticked = {kRaceKey};
    once.days->removeItem(1);
    once.run();
    EXPECT_TRUE(std::filesystem::exists(once.out / "DE20241006.txt"));
    EXPECT_TRUE(once.opened.empty());
    EXPECT_FALSE(once.days->isEnabled());
}

TEST(TextExportCommand, RefusesWithoutTicksAndWritesNothingWithoutARace)
{
    World w;
    w.textPath("1");
    // Nothing is ticked, so the command stops before it even shows the progress bar.
    w.run();
    EXPECT_EQ(w.notifier.texts(), (std::vector<std::string>{sj("作成するレースを選択してください。")}));
    EXPECT_TRUE(w.progressShown.empty());

    // A ticked race the database does not hold.
    w.notifier.messages.clear();
    w.ticked = {"2024100605040103"};
    w.run();
    EXPECT_EQ(w.notifier.texts(), (std::vector<std::string>{sj("予想対象のレースがありません。")}));
    EXPECT_FALSE(std::filesystem::exists(w.out));
    // The early end must release Busy too, or every later command would be refused.
    EXPECT_FALSE(w.state.Busy);

    // While another job runs nothing happens at all.
    w.notifier.messages.clear();
    w.ticked = {kRaceKey};
    w.state.Busy = true;
    w.run();
    EXPECT_TRUE(w.notifier.messages.empty());
    EXPECT_FALSE(std::filesystem::exists(w.out));
}

} // namespace
