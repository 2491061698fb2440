/*
 * Runs the whole program on a temporary folder tree and works the betting book, the favourites and
 * the memo list as a user would: windows open by menu action, fields are found by object name,
 * commands run, and then grids, messages and files are checked. Files that a window reads as it
 * opens must be in place before open() is called. Messages and answers go through one notifier
 * whose list grows during a test, so message counts are running totals. The clock stands at 4
 * January 2020, which decides ages and the first year shown.
 */
#include <csignal>
#include <filesystem>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QImage>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QSpinBox>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include "app/kelvaro2program.h"
#include "base/datapath.h"
#include "personal/betbook.h"
#include "personal/favourites.h"
#include "personal/ui/bettingbookwindow.h"
#include "personal/ui/favouriteswindow.h"
#include "personal/ui/memolistwindow.h"
#include "platform/gui/canvas.h"
#include "platform/gui/gradientpanel.h"
#include "platform/gui/stringgrid.h"
#include "platform/gui/uitext.h"
#include "platform/jvlink/folderjvlink.h"
#include "platform/text/cp932.h"
#include "records/linefile.h"
#include "records/recordfiles.h"
#include "records/textutil.h"
#include "support/qtapplication.h"
#include "support/racelines.h"
#include "support/sessionworld.h"

namespace kv::personal {
namespace {

namespace fs = std::filesystem;
using text::sj;

class PersonalWindows : public ::testing::Test, protected testsupport::SessionWorld {
protected:
    PersonalWindows() : SessionWorld("kv_personal_ui_")
    {
        // Widgets need a QApplication, so it is there before the program makes its first window.
        testsupport::TestApplication();
        fs::create_directories(base / "Feed");
        knowDatabase();
    }

    app::ProgramEnvironment environment()
    {
        // The factory below takes its own copy, as it may be called after this function has
        // returned and the local is gone.
        fs::path product = base;
        return {services(), base, root / "bin", root / "run",
                [product] { return std::make_unique<jvlink::FolderJVLink>(product); }};
    }

    fs::path userFolder() const { return base / "Kelvaro2EX" / "User"; }
    fs::path memoFolder() const { return base / "Kelvaro2EX" / "Memo"; }
    fs::path dataFolder() const { return base::DatabaseRoot(root / "db"); }

    // A database line into the file the readers look in.
    void addDatabaseLine(const std::string &kind, const std::string &key, const std::string &line)
    {
        const fs::path path = records::DataFilePath(dataFolder(), kind, key);
        fs::create_directories(path.parent_path());
        // The line is added behind those already there. The five runners of one race come through
        // here one at a time, and writing each line alone would keep the last one only.
        std::vector<std::string> lines = records::LoadLineFile(path).value_or(std::vector<std::string>{});
        lines.push_back(line);
        // A failed assertion here leaves this helper only; the test itself runs on.
        ASSERT_TRUE(records::SaveLineFile(path, lines).ok);
    }

    // Triggers the menu action, lets the waiting events run so that the window can appear, and
    // searches the sub-windows for a widget of the asked type. Null means that there is none, so
    // the callers assert the result first. With two windows of one type it returns the first in
    // the list.
    template <class Window>
    Window *open(app::MainWindow &w, const char *action)
    {
        w.action(action)->trigger();
        QApplication::processEvents();
        for (QMdiSubWindow *sub : w.mdiArea()->subWindowList())
            if (auto *win = qobject_cast<Window *>(sub->widget()))
                return win;
        return nullptr;
    }
};

TEST_F(PersonalWindows, BettingBookStoresFillsInAndTotals)
{
    app::Kelvaro2Program program(environment());
    ASSERT_TRUE(program.start());
    app::MainWindow &w = *program.window();
    // The race of the clock's day: 4 Jan 2020, 中山 1回1日 11R; horse 5 paid 450 yen.
    const std::string raceKey = "2020010406010111";
    auto hr = testsupport::RaceKeyedBuilder("HR", raceKey, "2");
    // Slot 0 of pay entry 0, the first win payout. The record has to be on disk before the 払戻
    // command, which fills the entry from it.
    hr.set("payout.combination[0]", 5, 0).set("payout.amount", 450, 0);
    addDatabaseLine("HR", raceKey, hr.localLine());

    BettingBookWindow *book = open<BettingBookWindow>(w, "MI_Baken");
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(book->windowTitle(), QStringLiteral("馬券帳"));
    // The box counts from 0 and the racecourse codes from 01, so index 5 is code 06, the two
    // digits after the date in raceKey.
    book->findChild<QComboBox *>(QStringLiteral("CB_Jyou"))->setCurrentIndex(5);
    book->findChild<QSpinBox *>(QStringLiteral("SE_Kai"))->setValue(1);
    book->findChild<QSpinBox *>(QStringLiteral("SE_Hi"))->setValue(1);
    book->findChild<QSpinBox *>(QStringLiteral("SE_No"))->setValue(11);
    book->findChild<QComboBox *>(QStringLiteral("CB_Baken"))->setCurrentIndex(kWin);
    book->findChild<QSpinBox *>(QStringLiteral("SE_Me1"))->setValue(5);
    // The stake box counts hundreds of yen: 3 is stored as 300.
    book->findChild<QLineEdit *>(QStringLiteral("SE_Toushi"))->setText(QStringLiteral("3"));
    book->runCommand(sj("更新"));
    EXPECT_TRUE(notifier.messages.empty());
    // The entry is stored without a result, a payout of -1 and blank odds, which is the state that
    // 払戻 fills in.
    EXPECT_EQ(*records::LoadLineFile(userFolder() / "Blst2020.dat"),
              std::vector<std::string>{raceKey + MakeBetEntry(300, kWin, "05  ", -1, "    ")});

    book->runCommand(sj("払戻"));
    auto *table = book->findChild<gui::StringGrid *>(QStringLiteral("SG_Baken"));
    ASSERT_NE(table, nullptr);
    // Row 0 is the heading, so one race makes two rows. Cells are given as column, then row.
    ASSERT_EQ(table->rowCount(), 2);
    EXPECT_EQ(table->cell(0, 1), "2020/ 1/ 4" + raceKey);
    EXPECT_EQ(table->cell(2, 1), "    300");
    // 300 yen at 450 for each 100 returns 1350: a gain of 1050 and a rate of 450 percent.
    EXPECT_EQ(table->cell(3, 1), "   1350");
    EXPECT_EQ(table->cell(6, 1), "+   1050");
    EXPECT_EQ(book->findChild<gui::GradientPanel *>(QStringLiteral("GP_Shushi"))->Caption(),
              gui::ToQString("    1350/     300  450.00%"));
    auto *entries = book->findChild<gui::StringGrid *>(QStringLiteral("SG_Kaime"));
    // The book holds the odds as 0045, in tenths, and the grid shows them as 4.5.
    EXPECT_EQ(entries->cell(5, 1), "  4.5");

    // Bracket numbers run 1-8 only; a quinella must ascend.
    book->findChild<QComboBox *>(QStringLiteral("CB_Baken"))->setCurrentIndex(kBracketQuinella);
    EXPECT_EQ(book->findChild<QSpinBox *>(QStringLiteral("SE_Me2"))->maximum(), 8);
    book->findChild<QComboBox *>(QStringLiteral("CB_Baken"))->setCurrentIndex(kQuinella);
    // 2-1 is the pair 1-2 the wrong way round. The window refuses it with a message and does not
    // swap the numbers.
    book->findChild<QSpinBox *>(QStringLiteral("SE_Me1"))->setValue(2);
    book->findChild<QSpinBox *>(QStringLiteral("SE_Me2"))->setValue(1);
    book->findChild<QLineEdit *>(QStringLiteral("SE_Toushi"))->setText(QStringLiteral("1"));
    book->runCommand(sj("更新"));
    ASSERT_EQ(notifier.messages.size(), 1u);
    EXPECT_EQ(notifier.messages[0].title, sj("馬券帳"));
    EXPECT_EQ(notifier.messages[0].text, sj("買い目が正しく入力されていません。"));

    // The race delete asks first, naming the race; No keeps it, Yes removes the line.
    table->setCurrentCell(0, 1);
    book->runCommand(sj("Ｒ削除"));
    // No answer was queued, and the notifier then stands for No, so the book still has its line.
    ASSERT_EQ(notifier.messages.size(), 2u);
    EXPECT_TRUE(notifier.messages[1].question);
    EXPECT_NE(notifier.messages[1].text.find(sj("中山") + "11R"), std::string::npos);
    EXPECT_EQ(records::LoadLineFile(userFolder() / "Blst2020.dat")->size(), 1u);
    // The answer is queued before the command, because the question is put and answered while
    // runCommand is still at work.
    notifier.answers.push_back(true);
    book->runCommand(sj("Ｒ削除"));
    // Unlike a memo file, the book can still be read after its last race has gone; it has no
    // lines.
    EXPECT_TRUE(records::LoadLineFile(userFolder() / "Blst2020.dat")->empty());

    // Drawing into an image runs the paint code of the window and its children, here with an empty
    // book.
    QImage shot(book->size(), QImage::Format_RGB32);
    book->render(&shot);
    EXPECT_FALSE(shot.isNull());
}

// An entry of another year's race goes to that year's book, and the window shows that book with
// the entry, adding the year to its box.
TEST_F(PersonalWindows, BettingBookShowsTheYearOfTheStoredRace)
{
    app::Kelvaro2Program program(environment());
    ASSERT_TRUE(program.start());
    BettingBookWindow *book = open<BettingBookWindow>(*program.window(), "MI_Baken");
    ASSERT_NE(book, nullptr);
    auto *year = book->findChild<QComboBox *>(QStringLiteral("CB_Year"));
    // Two items before the entry is stored, with the clock's year selected.
    ASSERT_EQ(year->count(), 2);
    EXPECT_EQ(year->currentText(), QStringLiteral("2020年"));
    // These fields make the key 2019122206050811: the date, racecourse 06 at index 5, meeting 05,
    // day 08 and race 11. The bet kind is left as the window opened with it, which the stored
    // entry shows to be a win.
    book->findChild<QSpinBox *>(QStringLiteral("SE_Year"))->setValue(2019);
    book->findChild<QSpinBox *>(QStringLiteral("SE_Mon"))->setValue(12);
    book->findChild<QSpinBox *>(QStringLiteral("SE_Day"))->setValue(22);
    book->findChild<QComboBox *>(QStringLiteral("CB_Jyou"))->setCurrentIndex(5);
    book->findChild<QSpinBox *>(QStringLiteral("SE_Kai"))->setValue(5);
    book->findChild<QSpinBox *>(QStringLiteral("SE_Hi"))->setValue(8);
    book->findChild<QSpinBox *>(QStringLiteral("SE_No"))->setValue(11);
    book->findChild<QSpinBox *>(QStringLiteral("SE_Me1"))->setValue(7);
    book->findChild<QLineEdit *>(QStringLiteral("SE_Toushi"))->setText(QStringLiteral("2"));
    book->runCommand(sj("更新"));
    EXPECT_TRUE(notifier.messages.empty());
    const std::string raceKey = "2019122206050811";
    EXPECT_EQ(*records::LoadLineFile(userFolder() / "Blst2019.dat"),
              std::vector<std::string>{raceKey + MakeBetEntry(200, kWin, "07  ", -1, "    ")});
    // One item more than before: 2019 comes in at index 1 and is selected.
    ASSERT_EQ(year->count(), 3);
    EXPECT_EQ(year->itemText(1), QStringLiteral("2019年"));
    EXPECT_EQ(year->currentText(), QStringLiteral("2019年"));
    auto *table = book->findChild<gui::StringGrid *>(QStringLiteral("SG_Baken"));
    ASSERT_EQ(table->rowCount(), 2);
    EXPECT_EQ(table->cell(0, 1), "2019/12/22" + raceKey);
    EXPECT_EQ(table->cell(2, 1), "    200");
    auto *entries = book->findChild<gui::StringGrid *>(QStringLiteral("SG_Kaime"));
    EXPECT_EQ(entries->cell(0, 1), sj("単勝"));
    // The box keeps its years in order: the year after is found where it stands.
    book->findChild<QSpinBox *>(QStringLiteral("SE_Year"))->setValue(2020);
    book->findChild<QSpinBox *>(QStringLiteral("SE_Mon"))->setValue(1);
    book->findChild<QSpinBox *>(QStringLiteral("SE_Day"))->setValue(4);
    // Just the date was changed, so racecourse, meeting, day and race are still those of the 2019
    // entry, and the new key ends in 06050811 too.
    book->runCommand(sj("更新"));
    // 2020 is in the box already, so it is selected and not added a second time.
    EXPECT_EQ(year->count(), 3);
    EXPECT_EQ(year->currentText(), QStringLiteral("2020年"));
    EXPECT_EQ(table->cell(0, 1), "2020/ 1/ 4" "2020010406050811");
}

// The card's activation names its race to the betting book, whose entry panel opens at it;
// the card's "閉じる" closes its window and forgets the race.
TEST_F(PersonalWindows, BettingBookOpensAtTheRaceOfTheCard)
{
    const std::string raceKey = "2020010406010111";
    addDatabaseLine("RA", raceKey,
                    testsupport::RaceBuilder(raceKey, "2").set("registeredCount", 5).set("trackCode", 17)
                        .set("distance", 2000).set("raceTypeCode", 13).set("condition", 999, 4).localLine());
    for (int i = 1; i <= 5; ++i) {
        // i serves as the last digit of the id, as the horse number and as the bracket. It must
        // stay a single digit, or the id would be longer than ten. The runner is filed under the
        // race, the horse under its id.
        const std::string id = "201610000" + std::to_string(i);
        addDatabaseLine("SE", raceKey, testsupport::RunnerBuilder(raceKey, id, i, "2").set("bracket", i).localLine());
        addDatabaseLine("UM", id, testsupport::HorseBuilder(id).localLine());
    }
    app::Kelvaro2Program program(environment());
    ASSERT_TRUE(program.start());
    app::MainWindow &w = *program.window();
    // Set before the card opens, so that the card starts with it off.
    w.session().Settings().AutoRealtime = false;
    w.OpenLink("DE", raceKey);
    QApplication::processEvents();
    // The race passes from the card to the book through this field of the main window's state, not
    // by a call between the two windows.
    EXPECT_EQ(w.state().BakenRaceKey, raceKey);
    QWidget *card = nullptr;
    // The card is looked up by object name, so its class is not needed here as it is with open().
    for (QMdiSubWindow *sub : w.mdiArea()->subWindowList())
        if (sub->widget()->objectName() == QStringLiteral("DenmaForm"))
            card = sub->widget();
    ASSERT_NE(card, nullptr);

    BettingBookWindow *book = open<BettingBookWindow>(w, "MI_Baken");
    ASSERT_NE(book, nullptr);
    // The 16 digits split into 2020, 01, 04, 06, 01, 01 and 11, one part to a field; racecourse 06
    // is index 5 again.
    EXPECT_EQ(book->findChild<QSpinBox *>(QStringLiteral("SE_Year"))->value(), 2020);
    EXPECT_EQ(book->findChild<QSpinBox *>(QStringLiteral("SE_Mon"))->value(), 1);
    EXPECT_EQ(book->findChild<QSpinBox *>(QStringLiteral("SE_Day"))->value(), 4);
    EXPECT_EQ(book->findChild<QComboBox *>(QStringLiteral("CB_Jyou"))->currentIndex(), 5);
    EXPECT_EQ(book->findChild<QSpinBox *>(QStringLiteral("SE_Kai"))->value(), 1);
    EXPECT_EQ(book->findChild<QSpinBox *>(QStringLiteral("SE_Hi"))->value(), 1);
    EXPECT_EQ(book->findChild<QSpinBox *>(QStringLiteral("SE_No"))->value(), 11);

    // "閉じる", the last button of the card's first bar, as the mouse presses it.
    auto *bar = card->findChild<gui::StringGrid *>(QStringLiteral("SG_MenuBtn3"));
    ASSERT_NE(bar, nullptr);
    // Checked before the click, so that a changed order of buttons fails here and does not press
    // another button.
    ASSERT_EQ(bar->cell(5, 0), sj("閉じる"));
    const QPointF at = bar->cellRect(5, 0).center();
    // Move, press and release go to the viewport, the widget that takes a scroll area's mouse
    // events. Each carries the local point and the same point on the screen. The release lists no
    // pressed button, since the left one is up by then.
    QMouseEvent move(QEvent::MouseMove, at, bar->viewport()->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(bar->viewport(), &move);
    QMouseEvent press(QEvent::MouseButtonPress, at, bar->viewport()->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(bar->viewport(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, bar->viewport()->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(bar->viewport(), &release);
    QApplication::processEvents();
    // processEvents does not delete the objects given to deleteLater when no event loop is
    // running, so their deletion is sent by hand. Without this the card's frame could still be in
    // the list counted below. The pointers card and bar must not be used from here on.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(w.state().BakenRaceKey, "");
    ASSERT_EQ(w.mdiArea()->subWindowList().size(), 1) << "the card's frame closed with it";
    EXPECT_EQ(w.mdiArea()->subWindowList()[0]->widget(), book);
}

TEST_F(PersonalWindows, FavouritesListTheirHorsesAndDelete)
{
    fs::create_directories(userFolder());
    // Builds a line with its fields in fixed places: id 10 bytes, name 18, date 8, sex 1, five
    // digits, eight blanks, two names of 36 and 34, a star, the stable's digit, six digits, two
    // prizes of 7 and a status. FitToWidth keeps a name's length from moving what follows it.
    auto line = [](const char *id, const char *name, const char *date, char east, char status) {
        return std::string(id) + text::FitToWidth(sj(name), 18) + date + "1" + "01234" + std::string(8, ' ') +
               text::FitToWidth(sj("チチ"), 36) + text::FitToWidth(sj("ハハ"), 34) + "*" + east + "002007" +
               "0012345" + "0009876" + status;
    };
    const std::string a = line("2017100001", "ホシ", "20191230", '2', '4');
    const std::string b = line("2016100002", "ツキ", "20190101", '1', '3');
    // The index has a before b, and the grid shows them in that order when it opens.
    ASSERT_TRUE(records::SaveLineFile(FavouritesPath(userFolder()), {"2017100001*2016100002*", a, b}).ok);
    app::Kelvaro2Program program(environment());
    ASSERT_TRUE(program.start());
    FavouritesWindow *fav = open<FavouritesWindow>(*program.window(), "MI_Favorit");
    ASSERT_NE(fav, nullptr);
    EXPECT_EQ(fav->windowTitle(), QStringLiteral("お気に入り馬（2頭）"));
    auto *grid = fav->findChild<gui::StringGrid *>(QStringLiteral("SG_HList"));
    // The first 18 bytes of the cell are the name, and the id stands behind it.
    EXPECT_EQ(grid->cell(0, 1).substr(18), "2017100001");
    // A horse of 2017 is 3 in the clock's year 2020.
    EXPECT_EQ(grid->cell(1, 1), " 3" + sj("牡"));
    // b has stable digit 1 and a has 2, which the grid shows as 美浦 and 栗東.
    EXPECT_EQ(grid->cell(2, 2), sj("美浦・") + std::string(8, ' '));
    EXPECT_EQ(grid->cell(2, 1), sj("栗東・") + std::string(8, ' '));
    // The status 3 of b appears as 抹消 behind its date.
    EXPECT_EQ(FavouriteUpdateText(grid->cell(9, 2)).substr(0, 17), "2019/ 1/ 1 " + sj("抹消　"));
    // Every digit of the prizes fits its column in the grid's font ("0012345" is 12,345,000 yen).
    const QFontMetrics metrics(gui::CanvasFont(gui::GothicFamily(), 9, false));
    for (int col : {7, 8}) {
        for (int row : {1, 2}) {
            SCOPED_TRACE(std::to_string(col) + "," + std::to_string(row));
            EXPECT_EQ(grid->cell(col, row).size(), 7u);
            // Three pixels are added to the drawn width, so digits that reach right to the
            // column's edge fail too.
            EXPECT_LE(3 + metrics.horizontalAdvance(grid->cellText(col, row)), grid->colWidth(col));
        }
    }
    // The horses have no records here: the opening rebuild kept both lines.
    EXPECT_EQ(records::LoadLineFile(FavouritesPath(userFolder()))->size(), 3u);

    // The first press sorts one way, the next the other.
    fav->sortByColumn(0);
    // The first press leaves 2017100001 on top; the second brings 2016100002 there.
    EXPECT_EQ(grid->cell(0, 1).substr(18), "2017100001");
    fav->sortByColumn(0);
    EXPECT_EQ(grid->cell(0, 1).substr(18), "2016100002");

    // While the downloader works on this database the commands do nothing but say so.
    grid->setCurrentCell(0, 1);
    holdDownloaderLock();
    // Taken just before the command, because the check is on growth: earlier steps may have left
    // messages of their own.
    const std::size_t before = notifier.messages.size();
    fav->runCommand(sj("削除"));
    EXPECT_EQ(fav->windowTitle(), QStringLiteral("お気に入り馬（2頭）"));
    EXPECT_GT(notifier.messages.size(), before);
    // The lock must be given back before the next delete, which would otherwise be refused as
    // well.
    releaseDownloaderLock();

    grid->setCurrentCell(0, 1);
    fav->runCommand(sj("削除"));
    EXPECT_EQ(fav->windowTitle(), QStringLiteral("お気に入り馬（1頭）"));
    grid->setCurrentCell(0, 1);
    // Calls the button's handler directly. With the last horse the file itself goes, not just its
    // line, and the grid is hidden.
    fav->SB_DeleteClick();
    EXPECT_FALSE(fs::exists(FavouritesPath(userFolder())));
    EXPECT_EQ(fav->windowTitle(), QStringLiteral("お気に入り馬（0頭）"));
    EXPECT_FALSE(grid->isVisible());
}

// Writes fail as on a full disk while this lives: files may not grow past a few bytes (the write
// gets EFBIG instead of the signal that would end the test).
class FullDisk {
public:
    // The signal is ignored before the limit drops, so that no write in between can end the
    // process. The hard limit is left as it was, which lets the destructor raise the soft one
    // again.
    FullDisk()
    {
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = m_old;
        small.rlim_cur = 16;
        ::setrlimit(RLIMIT_FSIZE, &small);
    }
    // Puts the limit back before the signal gets its old handler. Both belong to the whole
    // process, so an object of this class should live for as few lines as possible.
    ~FullDisk()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_handler);
    }
    // A copy would restore the settings a second time, perhaps while the first object is still in
    // force.
    FullDisk(const FullDisk &) = delete;
    FullDisk &operator=(const FullDisk &) = delete;

private:
    // The limit and the handler found at the start. They are put back as they were, not set to a
    // default, since the process may have had its own.
    rlimit m_old{};
    void (*m_handler)(int) = nullptr;
};

TEST_F(PersonalWindows, FavouritesTellAFailedRemovalAndLinesTheyCouldNotRead)
{
    fs::create_directories(userFolder());
    auto line = [](const char *id, const char *name) {
        return std::string(id) + text::FitToWidth(sj(name), 18) + "20191230" "1" "01234" + std::string(8, ' ') +
               text::FitToWidth(sj("チチ"), 36) + text::FitToWidth(sj("ハハ"), 34) + "*" "2" "002007" "0012345" "0009876" "4";
    };
    // "junk" stands where the index expects the second horse, so position alone does not find that
    // horse's line one place lower.
    const StringList file{"2017100001*2016100002*", line("2017100001", "ホシ"), "junk", line("2016100002", "ツキ"), "x"};
    ASSERT_TRUE(records::SaveLineFile(FavouritesPath(userFolder()), file).ok);
    app::Kelvaro2Program program(environment());
    ASSERT_TRUE(program.start());
    FavouritesWindow *fav = open<FavouritesWindow>(*program.window(), "MI_Favorit");
    ASSERT_NE(fav, nullptr);
    EXPECT_EQ(fav->windowTitle(), QStringLiteral("お気に入り馬（2頭）"));
    // Two lines are counted as unreadable; the horse that was moved down is not among them.
    ASSERT_EQ(notifier.messages.size(), 1u);
    EXPECT_EQ(notifier.messages[0].text, sj("List.datに、読めない行が2行ありました。\nこれらの行は表示していません。"));
    fav->runCommand(sj("再表示"));
    EXPECT_EQ(notifier.messages.size(), 1u) << "said once";

    auto *grid = fav->findChild<gui::StringGrid *>(QStringLiteral("SG_HList"));
    grid->setCurrentCell(0, 1);
    {
        // The block ends the full disk before the checks, so they and the next save run under the
        // old limit.
        FullDisk full;
        fav->SB_DeleteClick();
    }
    ASSERT_EQ(notifier.messages.size(), 2u);
    // rfind from position 0 tests how the message begins and leaves the rest of it open.
    EXPECT_EQ(notifier.messages[1].text.rfind(sj("お気に入り馬のファイルを保存できませんでした。\n"), 0), 0u);
    // The title still counts both horses: the list must not lose a horse that is still in the
    // file.
    EXPECT_EQ(fav->windowTitle(), QStringLiteral("お気に入り馬（2頭）"));
    // The opening rebuild put the damaged lines after the horses'; the failed removal changed nothing.
    const StringList rebuilt{"2017100001*2016100002*", line("2017100001", "ホシ"), line("2016100002", "ツキ"), "junk", "x"};
    // The file is compared as a whole, so a half-written one would fail here too.
    EXPECT_EQ(*records::LoadLineFile(FavouritesPath(userFolder())), rebuilt);
    // With room again the same click removes the horse.
    fav->SB_DeleteClick();
    EXPECT_EQ(fav->windowTitle(), QStringLiteral("お気に入り馬（1頭）"));
    EXPECT_EQ(notifier.messages.size(), 2u);
}

TEST_F(PersonalWindows, MemoListShowsHorseAndRaceMemos)
{
    fs::create_directories(memoFolder());
    // The year in the file name is the first four digits of the horse's id.
    ASSERT_TRUE(records::SaveLineFile(memoFolder() / "MM2017.dat",
                                      {"2017100001*", "20191201" "2017100001" "1" + text::FitToWidth(sj("ホシ"), 18) + "0" + sj("よく走る")}).ok);
    // A race memo file covers one month. Its index key is date, racecourse and race number,
    // 201912280611, without the 0508 that the record's own key has between the last two.
    ASSERT_TRUE(records::SaveLineFile(memoFolder() / "RM201912.dat",
                                      {"201912280611*", "2019122806050811" + text::FitToWidth(sj("有馬記"), 6) + sj("本命")}).ok);
    app::Kelvaro2Program program(environment());
    ASSERT_TRUE(program.start());
    MemoListWindow *memo = open<MemoListWindow>(*program.window(), "MI_Memo");
    ASSERT_NE(memo, nullptr);
    EXPECT_EQ(memo->windowTitle(), QStringLiteral("メモ一覧"));
    auto *grid = memo->findChild<gui::StringGrid *>(QStringLiteral("SG_Memo"));
    ASSERT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(grid->cell(1, 1), sj("牡") + " 3");
    EXPECT_EQ(grid->cell(3, 1), sj("よく走る"));
    // The same grid is filled anew for the other view, so the pointer stays in use.
    memo->selectView(MemoView::Races);
    EXPECT_EQ(grid->cell(0, 1), "2019/12/282019122806050811");
    EXPECT_EQ(grid->cell(3, 1), sj("本命"));
    grid->setCurrentCell(0, 1);
    memo->SB_DeleteClick();
    // That was the month's one memo, so its file is gone. The grid then keeps one row, which says
    // that there is no data.
    EXPECT_FALSE(fs::exists(memoFolder() / "RM201912.dat"));
    EXPECT_EQ(grid->cell(3, 1), sj("データがありません。"));
}

TEST_F(PersonalWindows, MemoListSaysOnceHowManyLinesItCouldNotRead)
{
    fs::create_directories(memoFolder());
    const std::string memo = "20191201" "2017100001" "1" + text::FitToWidth(sj("ホシ"), 18) + "0" + sj("よく走る");
    const std::string other = "20191202" "2017100002" "2" + text::FitToWidth(sj("ツキ"), 18) + "0" + "x";
    // Garbage after the memos: it lists no rows, and the list says so once.
    ASSERT_TRUE(records::SaveLineFile(memoFolder() / "MM2017.dat",
                                      {"2017100001*2017100002*", memo, other, "junk", "\x81\x81\x81", "2017"}).ok);
    app::Kelvaro2Program program(environment());
    ASSERT_TRUE(program.start());
    MemoListWindow *list = open<MemoListWindow>(*program.window(), "MI_Memo");
    ASSERT_NE(list, nullptr);
    auto *grid = list->findChild<gui::StringGrid *>(QStringLiteral("SG_Memo"));
    // The heading and two memos; the three lines after them take no row.
    EXPECT_EQ(grid->rowCount(), 3);
    ASSERT_EQ(notifier.messages.size(), 1u);
    // The three are a plain word, bytes that end in a CP932 lead byte with nothing behind it, and
    // digits too few for a record.
    EXPECT_EQ(notifier.messages[0].text, sj("MM*.datに、読めない行が3行ありました。\nこれらの行は表示していません。"));
    list->runCommand(sj("再表示"));
    // The file was read again with the same three lines in it, yet the message is not repeated.
    EXPECT_EQ(notifier.messages.size(), 1u);

    // Deleting a row saves the file anew; the damaged one is kept beside it, and the user told.
    grid->setCurrentCell(0, 1);
    list->SB_DeleteClick();
    ASSERT_EQ(notifier.messages.size(), 2u);
    EXPECT_NE(notifier.messages[1].text.find("MM2017.dat.damaged"), std::string::npos);
    // The copy has the six lines from before the delete: the index, two memos and three unreadable
    // lines.
    EXPECT_EQ(records::LoadLineFile(memoFolder() / "MM2017.dat.damaged")->size(), 6u);
    // The new file has the index and the memo that is left. The unreadable lines are not carried
    // over, while the favourites file keeps such lines at its end.
    EXPECT_EQ(records::LoadLineFile(memoFolder() / "MM2017.dat")->size(), 2u);
    EXPECT_EQ(grid->rowCount(), 2);
}

} // namespace
} // namespace kv::personal
