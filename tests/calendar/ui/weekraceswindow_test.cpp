#include "calendar/ui/weekraceswindow.h"

#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include <gtest/gtest.h>

#include "shell/optionsettings.h"
#include "shell/screencontext.h"
#include "platform/gui/stringgrid.h"
#include "platform/gui/uitext.h"
#include "platform/system/clock.h"
#include "platform/text/cp932.h"
#include "race/currentrace.h"
#include "records/linefile.h"
#include "records/recordcache.h"
#include "records/recordreaders.h"
#include "records/textutil.h"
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
using Link = std::pair<std::string, std::string>;

struct Week : kv::testsupport::ScreenWorld {
    std::unique_ptr<WeekRacesWindow> window;

    Week() : ScreenWorld({2024, 10, 6, 15, 0, 0})
    {
        for (const char *key : {"2024100605040101", "2024100605040111"}) {
            auto b = kv::testsupport::RaceBuilder(key, "2");
            b.set("raceName", sj("毎日王冠")).set("shortName10", sj("毎日王冠")).set("trackCode", 11).set("distance", 1800)
                .set("registeredCount", 2).set("condition", 999, 4).set("gradeCode", "B").set("startHour", 15)
                .set("startMinute", 45);
            tree.add(b.localLine());
        }
        for (int n = 1; n <= 2; ++n) {
            const std::string id = "202110000" + std::to_string(n);
            auto se = kv::testsupport::RunnerBuilder("2024100605040111", id, n, "2");
            se.set("horseName", sj(n == 1 ? "アカイホース" : "アオイホース")).set("bracket", n);
            tree.add(se.localLine());
            auto um = kv::testsupport::HorseBuilder(id);
            um.set("horseName", sj(n == 1 ? "アカイホース" : "アオイホース"));
            tree.add(um.localLine());
        }
        tree.write();
        std::filesystem::create_directories(tree.folders().userFolder);
        window = std::make_unique<WeekRacesWindow>(context);
        window->show();
        state.handOver = kv::shell::handover::Meetings{{"2024100605"}};
        state.SetPending(kv::shell::ScreenKind::Konshuu);
        state.WindowOpening = true;
        window->FormActivate();
        state.WindowOpening = false;
    }

    kv::gui::StringGrid &grid() { return *window->grid(); }
    void press(int col, int row, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mousePress(grid().viewport(), button, {}, grid().cellRect(col, row).center());
        QTest::mouseRelease(grid().viewport(), button, {}, grid().cellRect(col, row).center());
    }
    void releaseBar(int button)
    {
        kv::gui::StringGrid &bar = *window->menuBar();
        const QPoint at(button * 70 + 30, 11);
        emit bar.mouseMoved(Qt::NoButton, Qt::NoModifier, at);
        emit bar.mousePressed(Qt::LeftButton, Qt::NoModifier, at);
        emit bar.mouseReleased(Qt::LeftButton, Qt::NoModifier, at);
    }
};

TEST(KonshuuGrid, ChecksChooseTheExportedRaces)
{
    Week w;
    w.settings.GridClickMode = false;
    const std::vector<std::string> all{"2024100605040101", "2024100605040111"};
    EXPECT_EQ(w.window->tickedRaceKeys(), all);   // every race starts chosen
    // The first click does not move the selection, but a check cell still toggles.
    const int col = w.grid().col(), row = w.grid().row();
    w.press(6, 11);
    EXPECT_EQ(w.grid().col(), col);
    EXPECT_EQ(w.grid().row(), row);
    EXPECT_EQ(w.grid().cell(6, 11), sj("　"));
    EXPECT_EQ(w.window->tickedRaceKeys(), std::vector<std::string>{"2024100605040101"});
    w.press(6, 11);
    EXPECT_EQ(w.window->tickedRaceKeys(), all);
    // A check cell without a race stays as it is.
    w.press(6, 5);
    EXPECT_EQ(w.grid().cell(6, 5), "");
    // The header clears the course, and then marks only the rows that have a race.
    w.press(6, 0);
    EXPECT_TRUE(w.window->tickedRaceKeys().empty());
    EXPECT_EQ(w.grid().cell(6, 5), sj("　"));
    w.press(6, 0);
    EXPECT_EQ(w.window->tickedRaceKeys(), all);
    EXPECT_EQ(w.grid().cell(6, 5), sj("　"));
}

TEST(KonshuuGrid, OpensRaceCardsAndResults)
{
    Week w;
    w.settings.GridClickMode = true;
    w.press(3, 11);   // the first touch selects nothing (it opens the current cell's race)
    w.links.clear();
    // Hovering selects in this mode, so the right button opens the result of the race under it.
    emit w.grid().mouseMoved(Qt::NoButton, Qt::NoModifier, w.grid().cellRect(3, 11).center());
    EXPECT_EQ(w.grid().row(), 11);
    emit w.grid().mouseMoved(Qt::NoButton, Qt::NoModifier, w.grid().cellRect(6, 1).center());
    EXPECT_EQ(w.grid().row(), 11);   // never onto a check cell
    w.press(3, 11, Qt::RightButton);
    w.press(3, 11);
    ASSERT_EQ(w.links.size(), 2u);
    EXPECT_EQ(w.links[0], (Link{"RA", "2024100605040111"}));
    EXPECT_EQ(w.links[1], (Link{"DE", "2024100605040111"}));
    w.links.clear();
    QTest::mouseDClick(w.grid().viewport(), Qt::LeftButton, {}, w.grid().cellRect(5, 1).center());
    EXPECT_TRUE(w.links.empty());   // the post-time column opens nothing
    // Double-click mode: a press opens nothing, a double click the race card.
    w.settings.GridClickMode = false;
    w.press(2, 1);
    EXPECT_TRUE(w.links.empty());
    QTest::mouseDClick(w.grid().viewport(), Qt::LeftButton, {}, w.grid().cellRect(2, 1).center());
    ASSERT_EQ(w.links.size(), 1u);
    EXPECT_EQ(w.links[0], (Link{"DE", "2024100605040101"}));
    // Busy: nothing.
    w.state.Busy = true;
    QTest::mouseDClick(w.grid().viewport(), Qt::LeftButton, {}, w.grid().cellRect(2, 1).center());
    EXPECT_EQ(w.links.size(), 1u);
}

TEST(KonshuuGrid, PaintsClassAndPostTimeColours)
{
    Week w;
    QImage image(w.grid().size(), QImage::Format_RGB32);
    w.grid().render(&image);
    auto pixelIn = [&](int col, int row, int dx, int dy) {
        const QRect r = w.grid().cellRect(col, row);
        return QColor(image.pixel(w.grid().viewport()->mapTo(&w.grid(), r.topLeft() + QPoint(dx, dy))));
    };
    EXPECT_EQ(w.grid().cell(2, 11), sj("ＧⅡ"));
    EXPECT_EQ(pixelIn(2, 11, 1, 2), QColor(255, 0, 0));       // the class badge
    EXPECT_EQ(pixelIn(0, 11, 1, 10), QColor(48, 112, 48));    // the race number
    // Row 11 starts at 15:45, 45 minutes from now: green text (smoothed at its edges).
    bool green = false;
    const QRect post = w.grid().cellRect(5, 11);
    for (int x = 0; x < post.width(); ++x)
        for (int y = 0; y < post.height(); ++y)
            green = green || (pixelIn(5, 11, x, y).green() > 100 && pixelIn(5, 11, x, y).red() < 60);
    EXPECT_TRUE(green);
}

TEST(KonshuuSearch, ListsRunnersAndRegistersFavourites)
{
    Week w;
    w.settings.MessageFlags[4] = true;
    w.window->searchEdit()->setText(QStringLiteral("ホース"));
    w.window->modeBox()->setCurrentIndex(3);   // 競走馬名
    ASSERT_EQ(w.grid().rowCount(), 3);
    EXPECT_EQ(w.grid().cell(7, 0), sj("検索対象（2頭）"));
    EXPECT_EQ(w.grid().cell(6, 1), kv::records::PadText(false, 28, sj("アカイホース")));
    EXPECT_EQ(w.window->menuBarState().Enabled, "10011");
    EXPECT_TRUE(w.window->tickedRaceKeys().empty());
    EXPECT_FALSE(w.state.Busy);

    // The horse name opens the horse, the title the race card.
    w.settings.GridClickMode = false;
    w.grid().setCurrentCell(6, 2);
    w.window->OpenLinkOfCell("DE");
    w.grid().setCurrentCell(1, 2);
    w.window->OpenLinkOfCell("DE");
    ASSERT_EQ(w.links.size(), 2u);
    EXPECT_EQ(w.links[0], (Link{"UM", "2021100002"}));
    EXPECT_EQ(w.links[1], (Link{"DE", "2024100605040111"}));

    // A header press sorts by that column.
    w.press(6, 0);
    EXPECT_EQ(w.grid().cell(6, 1), kv::records::PadText(false, 28, sj("アオイホース")));

    w.grid().setCurrentCell(6, 1);
    QTest::keyClick(&w.grid(), Qt::Key_Insert);
    ASSERT_EQ(w.notifier.messages.size(), 1u);
    EXPECT_EQ(w.notifier.messages[0].text, sj("アオイホースを登録しました。"));
    EXPECT_TRUE(w.state.IsPending(kv::shell::ScreenKind::Favorit));

    // Nothing found: the message, and the race list comes back.
    w.window->searchEdit()->setText(QStringLiteral("ダレモイナイ"));
    w.releaseBar(0);   // 検索
    EXPECT_EQ(w.notifier.messages.back().text, sj("該当する馬の出走はありません。"));
    EXPECT_EQ(w.window->modeBox()->currentIndex(), 0);
    EXPECT_EQ(w.window->tickedRaceKeys().size(), 2u);
    EXPECT_EQ(w.window->menuBarState().Enabled, "11111");
}

TEST(KonshuuKeywords, ThePanelEditsTheSavedLists)
{
    Week w;
    w.releaseBar(3);   // 検索設定
    ASSERT_TRUE(w.window->optionPanel()->isVisible());
    EXPECT_FALSE(w.grid().isEnabled());
    EXPECT_FALSE(w.window->modeBox()->isEnabled());
    ASSERT_EQ(w.window->optionList()->count(), 1);
    EXPECT_EQ(w.window->optionList()->item(0)->text(), QStringLiteral("新規"));
    w.window->optionEdit()->setText(QStringLiteral("アカイ"));
    EXPECT_EQ(w.window->keywordLists()[0], kv::records::PadText(false, 36, sj("アカイ")));
    w.window->optionEdit()->setText(QString());   // an empty box keeps the keyword
    EXPECT_EQ(w.window->keywordLists()[0], kv::records::PadText(false, 36, sj("アカイ")));
    w.window->optionTargetBox()->setCurrentIndex(4);   // 騎手名
    EXPECT_EQ(w.window->optionList()->count(), 1);
    w.releaseBar(3);
    EXPECT_FALSE(w.window->optionPanel()->isVisible());
    EXPECT_TRUE(w.grid().isEnabled());

    // The saved keyword is the horse-name search's when nothing is typed.
    w.window->modeBox()->setCurrentIndex(3);
    EXPECT_EQ(w.grid().rowCount(), 2);
    w.window->modeBox()->setCurrentIndex(0);
    w.window->close();
    auto saved = kv::records::LoadLineFile(w.tree.folders().userFolder / "Kensaku.dat");
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->at(0), kv::records::PadText(false, 36, sj("アカイ")));
}

} // namespace

namespace {

TEST(KonshuuGrid, TheTextBarCommandsWriteTheTickedRaces)
{
    Week w;
    const auto folder = w.tree.folders().textFolder;
    FixtureTree::WriteLines(w.tree.folders().userFolder / "TextPath.dat", {folder.string(), "0"});
    w.releaseBar(2);   // ﾃｷｽﾄ表: the race with its runners makes a block, the other is left out
    ASSERT_EQ(w.notifier.messages.size(), 1u);
    EXPECT_EQ(w.notifier.messages[0].text, sj("出馬表テキストファイル（ De20241006.txt ）を作成しました。"));
    const auto lines = kv::LoadLineFile(folder / "DE20241006.txt");
    ASSERT_TRUE(lines);
    EXPECT_EQ(lines->size(), 6u);
    EXPECT_FALSE(w.state.Busy);

    // Two runners are no field for the prediction: no suggested bets to write.
    w.releaseBar(1);
    ASSERT_EQ(w.notifier.messages.size(), 2u);
    EXPECT_EQ(w.notifier.messages[1].text, sj("予想対象のレースがありません。"));
    EXPECT_FALSE(std::filesystem::exists(folder / "ME20241006.txt"));
}

} // namespace
