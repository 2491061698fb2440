#include <filesystem>
#include <string>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <gtest/gtest.h>

#include "app/kelvaro2program.h"
#include "platform/gui/stringgrid.h"
#include "platform/gui/uitext.h"
#include "platform/jvlink/folderjvlink.h"
#include "platform/text/cp932.h"
#include "platform/text/fixedtext.h"
#include "records/linefile.h"
#include "support/fixturetree.h"
#include "support/qtapplication.h"
#include "support/racelines.h"
#include "support/recordlines.h"
#include "support/sessionworld.h"

namespace {

namespace fs = std::filesystem;
using kv::testsupport::LocalLine;
using kv::text::sj;

constexpr const char *kRace = "2020010406010111";
constexpr const char *kHorse = "2016100001";
constexpr const char *kJockey = "01001";
constexpr const char *kTrainer = "01050";
constexpr const char *kOwner = "000123";
constexpr const char *kSire = "1100000001";
constexpr const char *kFoal = "2019100007";

// The program over a small database that every screen can show: one finished race with its
// runners, horses, payouts, people, owner, sire and a foal.
class CloseScreens : public ::testing::Test, protected kv::testsupport::SessionWorld {
protected:
    CloseScreens() : SessionWorld("kv_closescreens_")
    {
        kv::testsupport::TestApplication();
        fs::create_directories(base / "Feed");
        knowDatabase();
        tree.add(kv::testsupport::RaceBuilder(kRace, "7").set("registeredCount", 5).set("trackCode", 17)
                     .set("distance", 2000).set("raceTypeCode", 13).set("condition", 999, 4)
                     .set("shortName3", sj("テス")).localLine());
        for (int i = 1; i <= 5; ++i) {
            const std::string id = "201610000" + std::to_string(i);
            tree.add(kv::testsupport::RunnerBuilder(kRace, id, i, "7").set("bracket", i).set("finalPlace", i)
                         .set("jockeyCode", kJockey).set("trainerCode", kTrainer).localLine());
            tree.add(kv::testsupport::HorseBuilder(id).set("horseName", sj("ホース")).localLine());
        }
        tree.add(kv::testsupport::RaceKeyedBuilder("HR", kRace, "2").localLine());
        tree.add(LocalLine("KS", {{"jockeyCode", kJockey}, {"personName", sj("騎手")}, {"personShortName", sj("騎手")},
                                  {"ridingQualification", 1}}));
        tree.add(LocalLine("CH", {{"trainerCode", kTrainer}, {"personName", sj("調教師")},
                                  {"personShortName", sj("調教")}, {"affiliationCode", 2}}));
        tree.add(LocalLine("BN", {{"ownerCode", kOwner}, {"nameWithCorporation", sj("馬主")}}));
        tree.addHN('1', LocalLine("HN", {{"breedingNumber", kSire}, {"horseName", sj("チチ")}, {"sexCode", 1},
                                         {"birthYear", 2005}}));
        tree.add(LocalLine("SK", {{"foalId", kFoal}, {"sexCode", 1}, {"ancestorNumber", kSire, 0}}));
        tree.write();
        fs::copy(tree.folders().dataFolder, root / "db" / "Kelvaro2EX_Data", fs::copy_options::recursive);
    }

    kv::app::ProgramEnvironment environment()
    {
        fs::path product = base;
        return {services(), base, root / "bin", root / "run",
                [product] { return std::make_unique<kv::jvlink::FolderJVLink>(product); }};
    }

    kv::testsupport::FixtureTree tree;
};

// The mouse as it clicks the middle of a widget's rectangle `r`.
void Click(QWidget &w, const QRect &r)
{
    const QPointF at = r.center();
    for (QEvent::Type type : {QEvent::MouseMove, QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
        QMouseEvent event(type, at, w.mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(&w, &event);
    }
}

// Clicks the window's "閉じる", a button of a bar or a push button; false when it has none.
bool ClickClose(QWidget &window)
{
    const std::string close = sj("閉じる");
    for (kv::gui::StringGrid *bar : window.findChildren<kv::gui::StringGrid *>()) {
        if (!bar->isVisibleTo(&window) || bar->rowCount() != 1)
            continue;
        for (int c = 0; c < bar->colCount(); ++c) {
            if (bar->cell(c, 0) == close) {
                Click(*bar->viewport(), bar->cellRect(c, 0));
                return true;
            }
        }
    }
    for (QPushButton *button : window.findChildren<QPushButton *>()) {
        if (button->isVisibleTo(&window) && button->text() == QStringLiteral("閉じる")) {
            button->click();
            return true;
        }
    }
    return false;
}

// Every screen opened as a user opens it (a link through the dispatcher, or its menu command)
// closes by its own "閉じる" and leaves no child window behind: no empty frame with the old caption.
// (The prediction check has no close command of its own.)
TEST_F(CloseScreens, EveryScreenClosesItsWindowByItsCloseCommand)
{
    // A favourite and a memo, so that their lists have something to show.
    const fs::path user = base / "Kelvaro2EX" / "User";
    const fs::path memo = base / "Kelvaro2EX" / "Memo";
    fs::create_directories(user);
    fs::create_directories(memo);
    const std::string favourite = std::string(kHorse) + kv::text::FitToWidth(sj("ホース"), 18) + "20191230" + "1" +
                                  "01050" + kv::text::FitToWidth(sj("調教"), 8) + kv::text::FitToWidth(sj("チチ"), 36) +
                                  kv::text::FitToWidth(sj("ハハ"), 34) + "*" + "2" + "002007" + "0012345" +
                                  "0009876" + "4";
    ASSERT_TRUE(kv::records::SaveLineFile(user / "List.dat", {std::string(kHorse) + "*", favourite}).ok);
    ASSERT_TRUE(kv::records::SaveLineFile(memo / "MM2016.dat", {std::string(kHorse) + "*",
                                          "20191201" + std::string(kHorse) + "1" +
                                              kv::text::FitToWidth(sj("ホース"), 18) + "0" + sj("メモ")}).ok);
    kv::app::Kelvaro2Program program(environment());
    ASSERT_TRUE(program.start());
    kv::app::MainWindow &w = *program.window();
    w.session().Settings().AutoRealtime = false;
    struct Opening {
        const char *window;   // the screen's window name
        const char *link;     // a link kind, or a menu command's id
        std::string key;
    };
    const std::vector<Opening> openings = {
        {"UmaForm", "UM", kHorse},
        {"SankuForm", "SK", kFoal},
        {"DenmaForm", "DE", kRace},
        {"SeisekiForm", "RA", kRace},
        {"UmanushiForm", "BN", kOwner},
        {"HanshokuForm", "HN", std::string("1") + kSire},
        {"KCDataForm", "KS", kJockey},
        {"CDataForm", "CHData", kTrainer},
        {"KDataForm", "KSData", kJockey},
        {"KettouForm", "BL", std::string("UM") + kHorse},
        {"CourseForm", "MI_Course", ""},
        {"HListForm", "HL", ""},
        {"RListForm", "RL", ""},
        {"KonshuuForm", "DL", std::string(kRace, 10)},
        {"SenshuuForm", "SL", std::string(kRace, 10)},
        {"NitteiForm", "MI_Nittei", ""},
        {"KensakuForm", "MI_Kensaku", ""},
        {"KCListForm", "MI_Kishu", ""},
        {"FavoritForm", "MI_Favorit", ""},
        {"MemoForm", "MI_Memo", ""},
        {"BakenForm", "MI_Baken", ""},
    };
    for (const Opening &o : openings) {
        SCOPED_TRACE(o.window);
        // The hand leaves the last 閉じる: a click on the empty area, so that the next screen's
        // 閉じる, which may stand in the same place, is no double click with it.
        Click(*w.mdiArea()->viewport(), QRect(2, 2, 4, 4));
        if (std::string(o.link).starts_with("MI_")) {
            ASSERT_NE(w.action(o.link), nullptr);
            w.action(o.link)->trigger();
        } else {
            w.OpenLink(o.link, o.key);
        }
        QApplication::processEvents();
        const QList<QMdiSubWindow *> open = w.mdiArea()->subWindowList();
        ASSERT_EQ(open.size(), 1) << "the screen opened alone";
        QWidget *screen = open[0]->widget();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->objectName(), QString::fromLatin1(o.window));
        EXPECT_TRUE(ClickClose(*screen)) << "it has a 閉じる";
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(w.mdiArea()->subWindowList().isEmpty()) << "no child window is left";
        for (QMdiSubWindow *left : w.mdiArea()->subWindowList()) {
            left->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
}

} // namespace
