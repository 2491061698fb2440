/*
 * Drives the calendar's four windows against small race files written to a temporary tree, with
 * the clock held at noon on 6 October 2024. Input reaches a window in one of two ways: the
 * calendar reads the files when it is built, while the others take a record or a list of meetings
 * from the shared state once it is marked pending and FormActivate runs. What a window does is
 * then read back from its grids, from pixels of a rendered image, from the links it asked to open
 * and from the messages it raised. Every test builds its own World, so links and messages start
 * empty.
 */
#include "calendar/ui/weekraceswindow.h"
#include "calendar/ui/calendarwindow.h"
#include "calendar/ui/raceresultwindow.h"
#include "calendar/ui/dayresultswindow.h"

#include <initializer_list>

#include <QComboBox>
#include <QImage>
#include <QLineEdit>

#include <gtest/gtest.h>

#include "shell/optionsettings.h"
#include "shell/screencontext.h"
#include "calendar/calendarcommands.h"
#include "platform/gui/stringgrid.h"
#include "platform/system/clock.h"
#include "platform/text/cp932.h"
#include "race/currentrace.h"
#include "records/recordcache.h"
#include "records/recordreaders.h"
#include "support/fixturetree.h"
#include "support/qtapplication.h"
#include "support/racelines.h"
#include "support/recordinglauncher.h"
#include "support/recordingnotifier.h"
#include "support/screenworld.h"

namespace {

using namespace kv::calendar;
using kv::testsupport::FixtureTree;
using kv::text::sj;

// Builds the stored line of one race. The key carries the identity the windows show:
// 2024100605040111 is 6 October 2024, course 05 (東京), 4th meeting, day 1, race 11. The distance
// and the three registered runners are the same for all races made here, so expected values
// elsewhere in the tests depend on them.
std::string Race(const char *key, const char *division, const char *title, int hour, int minute,
                 std::initializer_list<const char *> laps = {})
{
    auto b = kv::testsupport::RaceBuilder(key, division);
    b.set("raceName", sj(title)).set("shortName10", sj(title)).set("shortName6", sj("ﾀｲﾄﾙ")).set("trackCode", 11)
        .set("distance", 1600).set("registeredCount", 3).set("condition", 999, 4).set("startHour", hour)
        .set("startMinute", minute).set("gradeCode", "B");
    std::size_t n = 0;
    // Laps go in by position from 0, one for each 200 m, so a 1600 m race takes eight. A race
    // built without laps leaves the field as the builder made it.
    for (const char *lap : laps)
        b.set("lapTime", lap, n++);
    return b.localLine();
}

// Only 東京 race 11 has runners and a payout. Race 1 and the 京都 race have neither, and the day
// results test needs exactly that gap.
struct World : kv::testsupport::ScreenWorld {
    World() : ScreenWorld({2024, 10, 6, 12, 0, 0})
    {
        // The second argument is the data division, and it decides what a double click opens: the
        // two 東京 races with 7 open a result (RA), the 京都 race with 2 opens a race card (DE).
        tree.add(Race("2024100605040101", "7", "一般", 10, 0))
            .add(Race("2024100605040111", "7", "毎日王冠", 15, 45, {"120", "110", "115", "118", "116", "117", "114", "121"}))
            .add(Race("2024100608040111", "2", "京都大賞典", 15, 35));
        for (int n = 1; n <= 3; ++n) {
            // The ids run from 2020100001 to 2020100003. Place, bracket and horse number all equal
            // n, so the horse that finished second is number 2 with id 2020100002.
            auto se = kv::testsupport::RunnerBuilder("2024100605040111", "20201000" + std::string("0") + std::to_string(n), n, "7");
            se.set("finalPlace", n).set("arrivalOrder", n).set("bracket", n).set("horseName", sj("テストホース"))
                .set("timeText", "1451").set("lastThreeFText", "335").set("sexCode", 1);
            tree.add(se.localLine());
        }
        auto hr = kv::testsupport::RaceKeyedBuilder("HR", "2024100605040111", "7");
        // A single payout of 250 on number 1, the winner. The statistics grid shows this amount.
        hr.set("payout.combination[0]", 1, 0).set("payout.amount", 250, 0).set("payout.popularity", 1, 0);
        tree.add(hr.localLine());
        tree.write();
        // The index holds the first race key of each meeting, padded with blanks. For 京都 that is
        // race 11, the only one it has.
        FixtureTree::WriteLines(tree.folders().dataFolder / "RA" / "RA2024.idx",
                                {"2024100605040101      ", "2024100608040111      "});
    }
};

TEST(CalendarWindow, ShowsTheYearTheDayAndOpensARaceResult)
{
    World w;
    CalendarWindow window(w.context);
    ASSERT_EQ(window.yearBox()->count(), 1);
    EXPECT_EQ(window.yearBox()->currentText(), QStringLiteral("2024年"));
    auto *grid = window.monthGrid();
    // A header and one day: both meetings fall on 6 October, so they share a row.
    ASSERT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(grid->cell(0, 1), sj("10月 6日 7"));
    EXPECT_EQ(grid->cell(1, 1), sj("東京４回１日"));
    // Cell texts are CP932, where each of these five characters takes two bytes; ten bytes cover
    // the name and leave the rest of the cell out of the comparison.
    EXPECT_EQ(grid->cell(5, 1).substr(0, 10), sj("京都大賞典"));
    auto *races = window.raceGrid();
    EXPECT_FALSE(races->isHidden());
    EXPECT_EQ(RaceKeyOfCell(races->cell(1, 11)), "2024100605040111");
    // raceDoubleClicked works on the current cell, so the cell has to be set first. Column 1 is 東京
    // and column 2 is 京都, both at race 11.
    races->setCurrentCell(1, 11);
    window.raceDoubleClicked();
    races->setCurrentCell(2, 11);
    window.raceDoubleClicked();
    ASSERT_EQ(w.links.size(), 2u);
    EXPECT_EQ(w.links[0], (std::pair<std::string, std::string>{"RA", "2024100605040111"}));
    EXPECT_EQ(w.links[1], (std::pair<std::string, std::string>{"DE", "2024100608040111"}));
    window.runCommand(sj("ﾚｰｽ一覧"));
    // The link is the ten-digit keys of the day's two meetings joined without a separator:
    // 2024100605 and 2024100608.
    EXPECT_EQ(w.links.back(), (std::pair<std::string, std::string>{"DL", "20241006052024100608"}));
    // While the data may not be used (the guard has said why) the calendar opens nothing.
    w.context.dataAccessBlocked = [] { return true; };
    window.runCommand(sj("ﾚｰｽ一覧"));
    window.dayDoubleClicked();
    EXPECT_EQ(w.links.size(), 3u);
    w.context.dataAccessBlocked = {};

    QImage image(window.size(), QImage::Format_RGB32);
    window.render(&image);
    // The date cell's dark green, under its text.
    const QRect date = grid->cellRect(0, 1);
    // cellRect answers in viewport coordinates but the image covers the whole window, so the point
    // must be mapped. One pixel in from the left on the bottom edge keeps clear of the glyphs.
    const QPoint at = grid->viewport()->mapTo(&window, QPoint(date.left() + 1, date.bottom()));
    EXPECT_EQ(image.pixelColor(at), QColor(48, 112, 48));
}

TEST(RaceResultWindow, LoadsTheHandedOverRace)
{
    World w;
    RaceResultWindow window(w.context);
    window.FormActivate();   // nothing handed over: nothing loaded
    EXPECT_TRUE(window.result().race.raceKey.empty());
    // FormActivate loads only when a record is handed over and the screen is marked pending, so
    // both are set before the call. Loading clears the mark again.
    w.state.handOver = kv::shell::handover::Record{w.readers.ReadRecordLine("RA", "2024100605040111")};
    w.state.SetPending(kv::shell::ScreenKind::Seiseki);
    window.FormActivate();
    ASSERT_EQ(window.result().race.raceKey, "2024100605040111");
    EXPECT_FALSE(w.state.IsPending(kv::shell::ScreenKind::Seiseki));
    EXPECT_EQ(window.width(), 784);
    // The header and the three runners.
    EXPECT_EQ(window.grid()->rowCount(), 4);
    EXPECT_EQ(window.grid()->cell(0, 1), sj("１"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("レース成績：東京11R 毎日王冠(G2)"));
    // The lap chart beside the payouts, in the short layout: 1600 m in 16 steps of 39 pixels from
    // x 24. The first lap (12.0 s) ends in a red square at 200 m (102, 64), still red once the lap
    // labels are written; the background is the green-white gradient.
    const QImage &laps = window.lapImage();
    // A step stands for 100 m, so 200 m lies at 24 + 2 * 39 = 102 and the finish at 24 + 16 * 39 =
    // 648, still inside the width of 660.
    ASSERT_EQ(laps.size(), QSize(660, 119));
    EXPECT_EQ(laps.pixelColor(102, 64), QColor(255, 0, 0));
    // The exact shade depends on the height in the gradient, so only the green tint is checked.
    const QColor background = laps.pixelColor(160, 110);
    EXPECT_GT(background.green(), background.red());

    window.memoEdit()->setText(QStringLiteral("展開向く"));
    // QLineEdit sends textEdited for typing but not for setText, so the test emits it by hand;
    // without it the memo would not be saved.
    emit window.memoEdit()->textEdited(window.memoEdit()->text());
    // The memo key is shorter than the race key: date, course and race number (20241006, 05, 11),
    // without the meeting and day digits 0401.
    EXPECT_EQ(w.readers.ReadMemo("RM", "202410060511"), sj("展開向く"));

    w.context.dataAccessBlocked = [] { return true; };
    window.navigate(NavigationStep::Next);
    EXPECT_TRUE(w.links.empty());
    // An empty function counts as not blocked, so the same step now goes through.
    w.context.dataAccessBlocked = {};
    window.navigate(NavigationStep::Next);
    // No race follows number 11 at this meeting, so Next comes round to race 1.
    EXPECT_EQ(w.links.back(), (std::pair<std::string, std::string>{"RA", "2024100605040101"}));
    window.runCommand(sj("コース"));
    EXPECT_EQ(w.links.back(), (std::pair<std::string, std::string>{"CS", "202411" "0605" "1600" "11"}));
}

TEST(WeekRacesWindow, ListsTheHandedOverMeetings)
{
    World w;
    WeekRacesWindow window(w.context);
    w.state.handOver = kv::shell::handover::Meetings{{"2024100605", "2024100608"}};
    w.state.SetPending(kv::shell::ScreenKind::Konshuu);
    window.FormActivate();   // not opening: nothing
    EXPECT_EQ(window.dayBox()->count(), 0);
    w.state.WindowOpening = true;
    window.FormActivate();
    // Both meetings have the same date, which gives one entry and nothing to choose, hence the
    // disabled box. The day results window lists the same hand-over by meeting and gets two.
    ASSERT_EQ(window.dayBox()->count(), 1);
    EXPECT_FALSE(window.dayBox()->isEnabled());
    EXPECT_EQ(window.grid()->cell(1, 0), sj("４回東京１日"));
    // A course takes six columns after the race number, so the second one starts at column 7.
    EXPECT_EQ(window.grid()->cell(7, 0), sj("４回京都１日"));
    // The title fills the first 12 bytes of the cell and the race key follows it.
    EXPECT_EQ(window.grid()->cell(1, 11).substr(12), "2024100605040111");
}

TEST(DayResultsWindow, ShowsTheDayItsStatisticsAndOpensRecords)
{
    World w;
    DayResultsWindow window(w.context);
    w.state.handOver = kv::shell::handover::Meetings{{"2024100605", "2024100608"}};
    w.state.SetPending(kv::shell::ScreenKind::Senshuu);
    window.FormActivate();   // not opening: nothing
    EXPECT_EQ(window.dayBox()->count(), 0);
    w.state.WindowOpening = true;
    window.FormActivate();
    EXPECT_FALSE(w.state.IsPending(kv::shell::ScreenKind::Senshuu));
    ASSERT_EQ(window.dayBox()->count(), 2);
    EXPECT_EQ(window.dayBox()->itemText(0), QStringLiteral("2024年10月 6日　東京"));
    EXPECT_EQ(window.dayBox()->itemText(1), QStringLiteral("2024年10月 6日　京都"));
    // Race 1 has no runner lines: only race 11 is listed, with its three runners.
    auto *grid = window.resultGrid();
    ASSERT_EQ(grid->rowCount(), 7);
    EXPECT_EQ(grid->cell(0, 1).substr(0, 7), sj("東京11R"));
    EXPECT_EQ(grid->cell(0, 4).substr(0, 7), sj("３着 ３"));
    // Place n stands in row n + 1, so the third is in row 4 and row 5 stays empty with three
    // runners. The click on an empty row further down relies on this.
    EXPECT_EQ(grid->cell(0, 5), "");
    auto *stats = window.statisticsGrid();
    EXPECT_FALSE(stats->isHidden());
    EXPECT_EQ(stats->cell(0, 0), sj(" 1ﾚｰｽ"));
    EXPECT_EQ(stats->cell(1, 1), "     250");

    // Renders the window afresh on each call, because the colour changes with the surface filter.
    // The sample lies near the left edge of the race's own row.
    auto raceRowColour = [&] {
        QImage image(window.size(), QImage::Format_RGB32);
        window.render(&image);
        const QRect cell = grid->cellRect(1, 1);
        return image.pixelColor(grid->viewport()->mapTo(&window, QPoint(cell.left() + 4, cell.center().y())));
    };
    EXPECT_EQ(raceRowColour(), QColor(0x45, 0x6D, 0x43));
    window.chooseSurface(3);   // jump races only: the turf race turns grey, no race counts
    EXPECT_EQ(window.surfaceFilter(), 3);
    EXPECT_TRUE(stats->isHidden());
    EXPECT_EQ(raceRowColour(), QColor(0x80, 0x80, 0x80));
    window.chooseSurface(0);
    EXPECT_FALSE(stats->isHidden());

    // Horse numbers: a click on a header sorts by that column in its fixed direction.
    window.statisticBox()->setCurrentIndex(4);
    ASSERT_EQ(stats->rowCount(), 4);
    EXPECT_EQ(stats->cell(0, 1), sj(" 1番"));
    // The header of column 2. Its place does not change with sorting, so the rectangle serves for
    // both presses.
    const QRect second = stats->cellRect(2, 0);
    window.statisticsPressed(second.center());
    EXPECT_EQ(window.sortColumn(), 2);
    EXPECT_EQ(stats->cell(0, 1), sj(" 2番"));
    // Pressing the same header again must not turn the order round: number 2 stays on top.
    window.statisticsPressed(second.center());
    EXPECT_EQ(stats->cell(0, 1), sj(" 2番"));

    grid->setCurrentCell(4, 1);
    window.openCurrentCell();
    // Row 3 is the second-placed runner, so this opens the horse, while row 1 before it opened the
    // race.
    grid->setCurrentCell(0, 3);
    window.openCurrentCell();
    grid->setCurrentCell(0, 5);   // an empty runner row
    window.openCurrentCell();
    ASSERT_EQ(w.links.size(), 2u);
    EXPECT_EQ(w.links[0], (std::pair<std::string, std::string>{"RA", "2024100605040111"}));
    EXPECT_EQ(w.links[1], (std::pair<std::string, std::string>{"UM", "2020100002"}));

    // Kyoto has no results yet: told, and the grid keeps the day it showed.
    window.dayBox()->setCurrentIndex(1);
    ASSERT_EQ(w.notifier.messages.size(), 1u);
    EXPECT_EQ(w.notifier.messages[0].text, sj("成績データが見つかりません。\nレースが確定している場合は、データをダウンロードしてください。"));
    EXPECT_EQ(grid->rowCount(), 7);
}

} // namespace
