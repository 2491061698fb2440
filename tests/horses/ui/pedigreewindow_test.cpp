/*
 * Opens the pedigree window through the real link dispatcher and follows it from horse to ancestor
 * and back. Each link the window sends is recorded and then passed on, so a click on an ancestor
 * comes back as a new subject for the same window. The tests read the five generation grids, the
 * history list and rendered pixels. They also check that a busy state or a blocking hook stops
 * links before they are sent.
 */
#include "horses/ui/pedigreewindow.h"

#include <string>
#include <utility>
#include <vector>

#include <QComboBox>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <gtest/gtest.h>

#include "shell/linkdispatcher.h"
#include "shell/mainsession.h"
#include "shell/screencontext.h"
#include "app/mdiscreenhost.h"
#include "platform/gui/borderedgradientpanel.h"
#include "platform/gui/stringgrid.h"
#include "platform/gui/uitext.h"
#include "platform/text/cp932.h"
#include "race/currentrace.h"
#include "records/recordcache.h"
#include "records/recordreaders.h"
#include "support/fixturetree.h"
#include "support/qtapplication.h"
#include "support/recordlines.h"
#include "support/sessionworld.h"

namespace {

using namespace kv::horses;
using kv::testsupport::LocalLine;
using kv::text::sj;
using Link = std::pair<std::string, std::string>;

constexpr const char *kHorseId = "2019104567";
// In this fixture numbers that begin with 11 are males and those with 12 are females, which
// matches the digit given to addHN below.
constexpr const char *kSire = "1100000001";
constexpr const char *kDam = "1200000002";
constexpr const char *kDamSire = "1100000003";
// Sire's sire and dam's sire's sire alike.
constexpr const char *kCross = "1100000100";

// An empty sire or dam number ends the line there, so the cells behind it stay blank. Of the
// horses built here only the sire gets a horseId of its own, which the command that opens the
// racehorse needs.
std::string Hn(const char *number, const char *name, int year, int sex, const char *sire, const char *dam,
               const char *horseId = "0000000000")
{
    return LocalLine("HN", {{"breedingNumber", number}, {"horseId", horseId}, {"horseName", sj(name)}, {"birthYear", year},
                            {"sexCode", sex}, {"coatColourCode", 3}, {"sireNumber", sire}, {"damNumber", dam}});
}

// Does no work, so the dispatcher has nothing to go on but the records of the fixture.
struct NoDownload : kv::shell::RealtimeDownload {
    int DownloadRealtimeData() override { return 1; }
};

// As the first base class of World it is built before any member. The QMdiArea member is a widget,
// and Qt needs the application object to exist before a widget is made.
struct WithApplication {
    WithApplication() { kv::testsupport::TestApplication(); }
};

// A main session over a small database with the pedigree window registered in an MDI area; the
// window's links are recorded and go on to the real dispatcher.
struct World : private WithApplication, kv::testsupport::SessionWorld {
    // deep: the dam's dam's line reaches the fifth generation.
    explicit World(bool deep = false)
        : SessionWorld("kettou"), session(services(), base, root / "bin"), readers(tree.folders(), cache),
          context{session.State(), notifier, tree.folders(), session.Settings(), clock, launcher, readers, cache, currentRace,
                  [this](std::string_view kind, std::string_view key) {
                      // Recording comes first, so the link is on the list before the dispatcher
                      // acts on it. The dispatcher is declared after context, which is fine
                      // because this body runs only when a link is opened, long after World is
                      // complete.
                      links.emplace_back(std::string(kind), std::string(key));
                      dispatcher.OpenLink(kind, key);
                  },
                  {}, {}, {}, {}, {}},
          host(&area), dispatcher({session, host, readers, cache, currentRace, download, {}, {}, {}})
    {
        host.registerScreen<PedigreeWindow>(kv::shell::ScreenKind::Kettou, context);
        area.resize(1000, 700);
        area.show();
        tree.add(LocalLine("UM", {{"horseId", kHorseId}, {"horseName", sj("テストホース")}, {"sexCode", 1},
                                  {"coatColourCode", 3}, {"ancestorNumber", kSire, 0}, {"ancestorNumber", kDam, 1}}));
        // In each grid the parents of row r stand in rows 2r and 2r+1 of the next generation, sire
        // first. kCross is the sire's sire, generation 2 row 0, and also the dam's sire's sire,
        // generation 3 row 4.
        tree.addHN('1', Hn(kSire, "チチウマ", 2010, 1, kCross, "1200000011", "2010100001"))
            .addHN('2', Hn(kDam, "ハハウマ", 2012, 2, kDamSire, "1200000012"))
            .addHN('1', Hn(kDamSire, "ハハチチ", 2000, 1, kCross, "1200000013"))
            .addHN('1', Hn(kCross, "インブリード", 1990, 1, "", ""))
            .addHN('2', Hn("1200000011", "チチハハ", 2004, 2, "", ""))
            .addHN('2', deep ? Hn("1200000012", "ハハハハ", 2005, 2, "", "1200000201")
                             : Hn("1200000012", "ハハハハ", 2005, 2, "", ""))
            .addHN('2', Hn("1200000013", "ハハチチハハ", 1995, 2, "", ""));
        // The added line runs down the dams: row 3 in generation 2, 7 in generation 3, 15 in
        // generation 4, and then rows 30 and 31 in generation 5.
        if (deep) {
            tree.addHN('2', Hn("1200000201", "ソボ", 1998, 2, "", "1200000202"))
                .addHN('2', Hn("1200000202", "ソウソボ", 1990, 2, "1100000203", "1200000203"))
                .addHN('1', Hn("1100000203", "ゴダイメノチチウマ", 1980, 1, "", ""))
                .addHN('2', Hn("1200000203", "ゴダイメノハハウマ", 1981, 2, "", ""));
        }
        tree.write();
    }

    // Gives null while no pedigree window is open, so it also serves to check that a window has
    // closed.
    PedigreeWindow *window() { return dynamic_cast<PedigreeWindow *>(host.FindScreen(kv::shell::ScreenKind::Kettou)); }

    // The order of these members matters: tree and cache come before readers, area before host,
    // and dispatcher last because it refers to most of the others. Destruction runs the other way,
    // so the host goes before the area it points to.
    kv::testsupport::FixtureTree tree;
    kv::shell::MainSession session;
    kv::records::RecordCache cache;
    kv::records::RecordReaders readers;
    kv::race::CurrentRace currentRace;
    std::vector<Link> links;
    kv::shell::ScreenContext context;
    QMdiArea area;
    kv::app::MdiScreenHost host;
    NoDownload download;
    kv::shell::LinkDispatcher dispatcher;
};

// The text of a cell starts with the number in 10 characters, the birth year in 4 and one
// character for the mark, blank or 1. The tests compare these 15 and leave the name out.
std::string Cell(PedigreeWindow &w, int generation, int row)
{
    return w.generationGrid(generation)->cell(0, row);
}

// Renders the window afresh on each call and samples near the bottom right corner of the cell,
// which is meant to lie clear of the name and the frame.
QColor PixelInCell(PedigreeWindow &w, int generation, int row)
{
    QImage image(w.size(), QImage::Format_RGB32);
    w.render(&image);
    kv::gui::StringGrid *grid = w.generationGrid(generation);
    const QRect rect = grid->cellRect(0, row);
    return image.pixelColor(grid->viewport()->mapTo(&w, QPoint(rect.right() - 3, rect.bottom() - 2)));
}

TEST(PedigreeWindow, ShowsFiveGenerationsWithCrossesAndReCentres)
{
    World w;
    w.dispatcher.OpenLink("BL", std::string("UM") + kHorseId);
    PedigreeWindow *window = w.window();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(w.session.State().IsPending(kv::shell::ScreenKind::Kettou));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("血統：テストホース"));
    EXPECT_EQ(window->namePanel()->Caption(), QStringLiteral("テストホース"));
    EXPECT_EQ(window->seireiPanel()->Caption(), QStringLiteral("牡  1鹿毛"));
    // The frame is blue for a male and turns red below, when the dam becomes the subject.
    EXPECT_EQ(window->seireiPanel()->GradationWakuColor(), (kv::look::Rgb{0, 0, 255}));

    EXPECT_EQ(Cell(*window, 1, 0).substr(0, 15), std::string(kSire) + "2010 ");
    EXPECT_EQ(Cell(*window, 1, 1).substr(0, 15), std::string(kDam) + "2012 ");
    EXPECT_EQ(Cell(*window, 2, 1).substr(0, 15), "12000000112004 ");
    EXPECT_EQ(Cell(*window, 3, 5).substr(0, 15), "12000000131995 ");
    // The ancestor in two places is marked where the second pass finds its copy, and drawn in
    // the marked sire colour; the third pass then compares the copy with a marked cell, so the
    // copy stays unmarked.
    EXPECT_EQ(Cell(*window, 2, 0).substr(0, 15), std::string(kCross) + "19901");
    EXPECT_EQ(Cell(*window, 3, 4).substr(0, 15), std::string(kCross) + "1990 ");
    EXPECT_EQ(Cell(*window, 2, 2).substr(0, 15), std::string(kDamSire) + "2000 ");
    // The shift gives the rows of a generation: 2 << 3 is 16 for the fourth and 2 << 4 is 32 for
    // the fifth. All are blank, since no line here goes past the third.
    for (int g = 4; g <= 5; ++g)
        for (int r = 0; r < (2 << (g - 1)); ++r)
            EXPECT_EQ(Cell(*window, g, r), "") << g << "/" << r;
    // Three background colours: a marked sire, a plain sire and a dam. Sires stand in even rows
    // and dams in odd ones.
    EXPECT_EQ(PixelInCell(*window, 2, 0), QColor(216, 216, 255));
    EXPECT_EQ(PixelInCell(*window, 2, 2), QColor(248, 255, 255));
    EXPECT_EQ(PixelInCell(*window, 2, 1), QColor(255, 248, 255));

    // A click on the dam shows her pedigree in the same window.
    window->SG_Kettou1Click(1, 1);
    EXPECT_EQ(w.links.back(), (Link{"BL", std::string("HN2") + kDam}));
    // The pointer must be the same one, so the link reused the open window instead of making a
    // second.
    ASSERT_EQ(w.window(), window);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("血統：ハハウマ"));
    EXPECT_EQ(window->seireiPanel()->GradationWakuColor(), (kv::look::Rgb{255, 0, 0}));
    // With the dam as subject each of her ancestors moves one generation nearer: her sire goes
    // from generation 2 row 2 to generation 1 row 0. kCross now appears once, so it has no mark.
    EXPECT_EQ(Cell(*window, 1, 0).substr(0, 10), kDamSire);
    EXPECT_EQ(Cell(*window, 2, 0).substr(0, 15), std::string(kCross) + "1990 ");
    // Entry 0 is the heading, and the subjects follow, newest first.
    ASSERT_EQ(window->historyBox()->count(), 3);
    EXPECT_EQ(window->historyBox()->itemText(0), QStringLiteral("表示履歴"));
    EXPECT_EQ(window->historyBox()->itemText(1), kv::gui::ToQString(std::string(kDam) + sj(":ハハウマ")));

    // An empty cell opens nothing, and says nothing.
    window->SG_Kettou1Click(5, 3);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("血統：ハハウマ"));
    EXPECT_TRUE(w.notifier.messages.empty());

    // Back to the horse through the history: shown, not added again.
    window->CB_RirekiChange(2);
    EXPECT_EQ(w.links.back(), (Link{"BL", std::string("UM") + kHorseId}));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("血統：テストホース"));
    EXPECT_EQ(window->historyBox()->count(), 3);
    // Entry 2 of the box is key 1 here because of the heading. Going back leaves the order as it
    // was.
    EXPECT_EQ(window->history().keys(), (std::vector<std::string>{std::string("HN2") + kDam, std::string("UM") + kHorseId}));
    const std::size_t sent = w.links.size();
    // Neither the heading nor an index past the last entry sends a link.
    window->CB_RirekiChange(0);
    window->CB_RirekiChange(3);
    EXPECT_EQ(w.links.size(), sent);
}

// The fifth generation's rows are 9 pixels high: its names stand inside their cells and leave
// the frame line under them whole.
TEST(PedigreeWindow, FifthGenerationNamesStayInsideTheirRows)
{
    World w(true);
    w.dispatcher.OpenLink("BL", std::string("UM") + kHorseId);
    PedigreeWindow *window = w.window();
    ASSERT_NE(window, nullptr);
    // Makes sure the names reached the two cells, so the pixel checks below look at rows that hold
    // text.
    ASSERT_EQ(Cell(*window, 5, 30).substr(0, 10), "1100000203");
    ASSERT_EQ(Cell(*window, 5, 31).substr(0, 10), "1200000203");
    QImage image(window->size(), QImage::Format_RGB32);
    window->render(&image);
    kv::gui::StringGrid *grid = window->generationGrid(5);
    for (int row : {30, 31}) {
        SCOPED_TRACE(row);
        const QRect rect = grid->cellRect(0, row);
        // Sire rows are framed in blue and dam rows in red.
        const QColor frame = row % 2 == 0 ? QColor(63, 79, 255) : QColor(255, 79, 63);
        int inked = 0;
        // Starts 3 pixels in, to keep clear of the frame on the left side.
        for (int x = rect.left() + 3; x < rect.left() + 100; ++x) {
            const QPoint base = grid->viewport()->mapTo(window, QPoint(x, rect.top()));
            EXPECT_EQ(image.pixelColor(base + QPoint(0, rect.height() - 1)), frame) << "x " << x;
            EXPECT_EQ(image.pixelColor(base), frame) << "x " << x;
            // Counts dark pixels between the top and bottom frame lines. The frame colours have
            // qGray values of 101 and 137, above the limit of 96, so only the lettering counts as
            // ink.
            for (int y = 1; y < rect.height() - 1; ++y)
                inked += qGray(image.pixel(base + QPoint(0, y))) < 96 ? 1 : 0;
        }
        // Without this a blank cell would pass the frame checks too.
        EXPECT_GT(inked, 20) << "the name is drawn";
    }
}

TEST(PedigreeWindow, OpensTheSubjectsScreensAndRefusesWhileBusy)
{
    World w;
    w.dispatcher.OpenLink("BL", std::string("HN1") + kSire);
    PedigreeWindow *window = w.window();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("血統：チチウマ"));
    window->GP_NameClick();
    EXPECT_EQ(w.links.back(), (Link{"HN", std::string("1") + kSire}));
    window->runCommand(sj("競走馬"));
    // The key is the horseId stored in the sire's breeding record, not the breeding number.
    EXPECT_EQ(w.links.back(), (Link{"UM", "2010100001"}));

    // A breeding horse that never raced: "競走馬" sends nothing.
    window->SG_Kettou1Click(1, 0);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("血統：インブリード"));
    std::size_t sent = w.links.size();
    window->runCommand(sj("競走馬"));
    EXPECT_EQ(w.links.size(), sent);

    // While a data job runs, nothing is sent and the window does not close.
    w.session.State().Busy = true;
    window->SG_Kettou1Click(1, 0);
    window->GP_NameClick();
    window->CB_RirekiChange(1);
    EXPECT_EQ(w.links.size(), sent);
    window->runCommand(sj("閉じる"));
    EXPECT_NE(w.window(), nullptr);
    // The guard's refusal too.
    w.session.State().Busy = false;
    int asked = 0;
    // The comma expression counts the question and then answers that access is blocked.
    w.context.dataAccessBlocked = [&asked] { return ++asked, true; };
    window->SG_Kettou1Click(1, 0);
    window->GP_NameClick();
    window->CB_RirekiChange(1);
    EXPECT_EQ(w.links.size(), sent);
    // One question for each of the three calls. The subject has no parents, so the clicked cell is
    // empty, yet the guard is asked before the cell matters.
    EXPECT_EQ(asked, 3);
    // The hook refers to the local counter, which is destroyed before w, so it is removed here; it
    // also must not stand in the way of the close below.
    w.context.dataAccessBlocked = {};

    window->runCommand(sj("閉じる"));
    // The closed window is deleted by a posted event. No event loop runs in the test, so the event
    // is delivered by hand before looking for the window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(w.window(), nullptr);
}

} // namespace
