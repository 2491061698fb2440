// The horse list as a user meets it: a request through the link dispatcher, the rows and the
// caption, 集計 with its tabs and rate bar, the graded grid, and the list into the favourites.

#include <string>
#include <utility>
#include <vector>

#include <QImage>
#include <QMdiArea>

#include <gtest/gtest.h>

#include "app/mdiscreenhost.h"
#include "lists/ui/horseaggregatepanel.h"
#include "lists/ui/horselistwindow.h"
#include "personal/favourites.h"
#include "platform/gui/stringgrid.h"
#include "platform/text/cp932.h"
#include "platform/text/fixedtext.h"
#include "race/currentrace.h"
#include "records/linefile.h"
#include "records/recordcache.h"
#include "records/recordreaders.h"
#include "shell/linkdispatcher.h"
#include "shell/mainsession.h"
#include "shell/screencontext.h"
#include "support/fixturetree.h"
#include "support/qtapplication.h"
#include "support/racelines.h"
#include "support/recordlines.h"
#include "support/sessionworld.h"

namespace {

using kv::lists::AggregateTab;
using kv::lists::HorseListWindow;
using kv::shell::ScreenKind;
using kv::testsupport::LocalLine;
using kv::text::sj;
using Link = std::pair<std::string, std::string>;

// Takes the place of the real-time download the dispatcher asks for: it fetches nothing and
// answers the constant 1.
struct NoDownload : kv::shell::RealtimeDownload {
    int DownloadRealtimeData() override { return 1; }
};

// Has to stay the first base of World. Bases are built in the order they are listed, and before
// the members, so the Qt application exists by the time the QMdiArea member is constructed; a
// QWidget can't be made without one.
struct WithApplication {
    WithApplication() { kv::testsupport::TestApplication(); }
};

// One value serves as finishing place, popularity, horse number and bracket, so a single argument
// fixes the whole result. The defaults give an ungraded run on track 11, which the tally counts as
// turf; track 23 is counted as dirt.
std::string Run(const char *horseId, const char *raceKey, int place, const char *grade = " ", int track = 11)
{
    auto b = kv::testsupport::RunBuilder(horseId, raceKey, place);
    b.set("gradeCode", grade).set("trackCode", track).set("distance", 1600).set("going", 1).set("popularity", place);
    b.set("weightCarried", "560").set("horseNumber", place).set("bracket", place);
    return b.localLine();
}

// A main session over a small database with the horse list registered in an MDI area; its
// links are recorded, and "HL" goes on to the real dispatcher.
struct World : private WithApplication, kv::testsupport::SessionWorld {
    // The link callback in the context captures this and uses the dispatcher, which is constructed
    // last. It may only be called once construction is complete, so nothing in here opens a link.
    World()
        : SessionWorld("hlistflow"), session(services(), base, root / "bin"), readers(tree.folders(), cache),
          context{session.State(), notifier, tree.folders(), session.Settings(), clock, launcher, readers, cache, currentRace,
                  [this](std::string_view kind, std::string_view key) {
                      // Recorded before it is passed on, so the log keeps the order in which links
                      // were opened. Kinds other than "HL" stop here, which lets the test check a
                      // race link without a race screen being registered.
                      links.emplace_back(std::string(kind), std::string(key));
                      if (kind == "HL")
                          dispatcher.OpenLink(kind, key);
                  },
                  {}, {}, {}, {}, {}},
          host(&area), dispatcher({session, host, readers, cache, currentRace, download, {}, {}, {}})
    {
        host.registerScreen<HorseListWindow>(ScreenKind::HList, context);
        area.resize(1000, 700);
        area.show();
        // The birth date comes from the first four characters of the id, so 2016100001 is born on
        // 20160401. Each horse also gets an SK line under the same id, yet the search must list it
        // once.
        auto horse = [this](const char *id, const char *name, int sex, const char *trainer) {
            tree.add(kv::testsupport::HorseBuilder(id).set("horseName", sj(name)).set("sexCode", sex)
                         .set("birthDate", std::string(id, 4) + "0401").set("trainerCode", trainer)
                         .set("affiliationCode", 1).localLine());
            tree.add(LocalLine("SK", {{"foalId", id}, {"dataDivision", "1"}, {"birthDate", std::string(id, 4) + "0401"},
                                      {"sexCode", sex}}));
        };
        horse("2016100001", "ブルーホース", 1, "01111");
        horse("2016100002", "アカイウマ", 2, "01111");
        horse("2016100003", "ミドリノウマ", 1, "02222");
        // Ten runs, three wins, one of them a graded race; two runs nine days apart.
        const char *keys[] = {"2019010505010101", "2019011405010101", "2019020305010101", "2019030305010101",
                              "2019040705010101", "2019050505010101", "2019060205010101", "2019070705010101",
                              "2019080405010101", "2019090105010101"};
        // Matched to the keys by index. The count is three firsts, one second, one third and five
        // lower places, or 3-1-1-5; changing a number here changes the tallies expected below.
        const int places[] = {1, 2, 3, 4, 1, 5, 6, 1, 7, 8};
        // Index 4 is the run of 7 April, a win, and the one graded run of this horse.
        for (int i = 0; i < 10; ++i)
            tree.add(Run("2016100001", keys[i], places[i], i == 4 ? "A" : " "));
        // A single dirt run in second place, also graded. It adds one to the overall seconds,
        // fills the dirt row, counts as a first start and gives the graded grid its second row.
        tree.add(Run("2016100002", "2019052605010811", 2, "B", 23));
        // An unregistered foal whose dam is known.
        tree.add(LocalLine("SK", {{"foalId", "2019100009"}, {"dataDivision", "1"}, {"createdDate", 20191201}, {"birthDate", "20190401"},
                                  {"sexCode", 2}, {"ancestorNumber", "1110000001", 0}, {"ancestorNumber", "2220000002", 1}}));
        // The breeding number equals the foal's ancestor number at index 1. Having no name line of
        // its own, the foal is listed as ハハウマ2019.
        tree.addHN('2', LocalLine("HN", {{"breedingNumber", "2220000002"}, {"horseName", sj("ハハウマ")}}));
        tree.write();
    }

    // The search conditions travel in the session's hand-over, not in the link, whose key is
    // empty; so the hand-over must be set before the link is opened. The result is null if the
    // screen is absent or of another type, which is why callers assert on it.
    HorseListWindow *request(std::vector<std::string> lines)
    {
        session.State().handOver = kv::shell::handover::Key{"", std::move(lines)};
        context.openLink("HL", "");
        return dynamic_cast<HorseListWindow *>(host.FindScreen(ScreenKind::HList));
    }

    // Members are built in this order, whatever the initializer list says: the readers need the
    // tree and the cache, the host needs the area, and the dispatcher needs nearly everything
    // above it. Destruction runs the other way, so users go before what they refer to.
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

// Leaves out the fixed header rows and trims the padding, so a place shown as " 2" compares as
// "2".
std::vector<std::string> Column(const kv::gui::StringGrid &grid, int col)
{
    std::vector<std::string> cells;
    for (int r = grid.fixedRows(); r < grid.rowCount(); ++r)
        cells.push_back(kv::text::TrimmedAscii(grid.cell(col, r)));
    return cells;
}

// One window is carried through all the steps, and later ones rely on earlier ones: the tabs need
// the tally, and the race click needs the order left by the sorting.
TEST(HorseListFlow, SearchAggregateTabsAndFavourites)
{
    World w;
    HorseListWindow *window = w.request({sj("新規000"), sj("更新日　　 9999日以内(現役)(抹消)(産駒)")});
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(w.session.State().Busy);
    kv::gui::StringGrid &grid = *window->grid();
    // By name; the foal named after its dam.
    EXPECT_EQ(Column(grid, 0), (std::vector<std::string>{sj("アカイウマ"), sj("ハハウマ2019"), sj("ブルーホース"),
                                                          sj("ミドリノウマ")}));
    // Arguments are column, then row. Row 0 is the header and アカイウマ is in row 1, so row 2 is the
    // foal.
    EXPECT_EQ(grid.cell(17, 2), sj("駒"));
    EXPECT_EQ(window->resultCaption(), QStringLiteral("検索終了（4頭）"));

    // 集計: the panel under the list, 全成績 first.
    window->runCommand(sj("集計"));
    kv::lists::HorseAggregatePanel *panel = window->aggregatePanel();
    ASSERT_TRUE(panel->isVisibleTo(window));
    kv::gui::StringGrid &table = *panel->tableGrid();
    EXPECT_EQ(table.cell(0, 0), sj("全"));
    // Firsts, seconds, thirds and the rest: 3-1-1-5 from ブルーホース plus one second from アカイウマ makes
    // 3-2-1-5, eleven runs in all.
    EXPECT_EQ(table.cell(1, 0), "     3-     2-     1-     5  0  0");
    EXPECT_EQ(table.cell(1, 2), "     0-     1-     0-     0  0  0"); // ﾀﾞｰﾄ

    // 勝率 over the ten turf runs: 30% is drawn in the high (blue) colours.
    panel->selectRate(0);
    window->resize(1000, 640);
    QImage image(panel->size(), QImage::Format_RGB32);
    panel->render(&image);
    const QRect cell = table.cellRect(1, 1);
    // The rectangle is in table coordinates while the image shows the whole panel, hence the
    // mapping. The sample point depends on the layout: other column widths or another bar position
    // could move it off the bar.
    const QColor inRate = image.pixelColor(table.mapTo(panel, QPoint(cell.left() + 150, cell.bottom() - 3)));
    EXPECT_GT(inRate.blue(), inRate.red()) << inRate.name().toStdString();

    panel->selectTab(AggregateTab::Interval);
    EXPECT_EQ(table.cell(0, 17), sj("初出走"));
    // The first 27 characters hold the four counts. ブルーホース won its first start and アカイウマ was
    // second in its only one.
    EXPECT_EQ(table.cell(1, 17).substr(0, 27), "     1-     1-     0-     0");
    // From 5 to 14 January is nine days, and the later run, a second place, is the one counted.
    // The other gaps are 20 days or more.
    EXPECT_EQ(table.cell(1, 1).substr(0, 27), "     0-     1-     0-     0"); // 中１週

    // 重賞成績: two graded runs by date; the first header press sorts ascending.
    panel->selectTab(AggregateTab::Graded);
    kv::gui::StringGrid &grade = *panel->gradeGrid();
    EXPECT_TRUE(grade.isVisibleTo(panel));
    EXPECT_FALSE(table.isVisibleTo(panel));
    ASSERT_EQ(grade.rowCount(), 3);
    EXPECT_EQ(grade.cell(0, 1).substr(0, 10), "2019/ 4/ 7");
    EXPECT_EQ(grade.cell(12, 2), " 2");
    panel->sortGradeByColumn(12);
    EXPECT_EQ(Column(grade, 12), (std::vector<std::string>{"1", "2"}));
    panel->sortGradeByColumn(12);
    // The rows already stood as 1, 2, so only this second press shows that the order really
    // changes.
    EXPECT_EQ(Column(grade, 12), (std::vector<std::string>{"2", "1"}));
    // The race of a row, with the horse to select.
    const QRect raceCell = grade.cellRect(2, 2);
    // After the descending sort row 2 holds the April win of ブルーホース, so the click must follow the
    // sorted order.
    panel->SG_GradeMouseDown(Qt::LeftButton, raceCell.center());
    ASSERT_FALSE(w.links.empty());
    EXPECT_EQ(w.links.back(), (Link{"RA", "2019040705010101"}));
    EXPECT_EQ(w.session.State().SelectHorseId, "2016100001");

    // Into the favourites, with the done message.
    std::filesystem::create_directories(w.tree.folders().userFolder);
    w.session.Settings().MessageFlags[4] = 1;
    w.notifier.messages.clear();
    // Queued beforehand, because the confirmation is asked while the command runs.
    w.notifier.answers.push_back(true);
    window->runCommand(sj("お気に入り"));
    const auto lines = kv::records::LoadLineFile(kv::personal::FavouritesPath(w.tree.folders().userFolder));
    ASSERT_TRUE(lines.has_value());
    // One line more than the four horses added.
    EXPECT_EQ(lines->size(), 5u);
    ASSERT_EQ(w.notifier.messages.size(), 2u);
    EXPECT_EQ(w.notifier.messages[0].text, sj("リストの全馬をお気に入り馬に追加します。"));
    EXPECT_EQ(w.notifier.messages[1].text, sj("登録が完了しました。\n\n登録追加：4頭\n"));
    EXPECT_TRUE(w.session.State().IsPending(ScreenKind::Favorit));
}

// Trainer 02222 has only ミドリノウマ, which has no runs, so the counts are zero and the graded tab has
// nothing to show.
TEST(HorseListFlow, AListWithoutGradedRunsFallsBackToAllResults)
{
    World w;
    HorseListWindow *window = w.request({sj("新規000"), sj("調教師名　 02222")});
    ASSERT_NE(window, nullptr);
    window->runCommand(sj("集計"));
    kv::lists::HorseAggregatePanel *panel = window->aggregatePanel();
    EXPECT_EQ(panel->tableGrid()->cell(1, 0), "     0-     0-     0-     0  0  0");
    EXPECT_FALSE(panel->gradeGrid()->isVisibleTo(panel));
    panel->selectTab(AggregateTab::Graded);
    ASSERT_EQ(w.notifier.messages.size(), 1u);
    EXPECT_EQ(w.notifier.messages[0].text, sj("重賞成績はありません。"));
    EXPECT_EQ(panel->currentTab(), AggregateTab::All);
    EXPECT_TRUE(panel->tableGrid()->isVisibleTo(panel));

    // 集計 again asks first; No changes nothing.
    window->runCommand(sj("集計"));
    // No answer was queued for this question, and the tally on show stays as it was.
    ASSERT_EQ(w.notifier.messages.size(), 2u);
    EXPECT_EQ(w.notifier.messages[1].text, sj("再集計を行います。"));
    EXPECT_TRUE(panel->isVisibleTo(window));

    // A new search hides the panel.
    w.request({sj("新規000"), sj("調教師名　 01111")});
    // The same window pointer is checked, as the second link reuses the open list.
    EXPECT_FALSE(panel->isVisibleTo(window));
}

} // namespace
