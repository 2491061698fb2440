/*
 * Tests the window that shows a foal: what it displays from a handed-over line, which links its
 * labels and panels open, and how it adds the foal to the favourites file. The World supplies a
 * dam with a name and a sire without a record, so both ways of naming a parent occur. A test hands
 * over a foal line, activates the window, and then reads its widgets, the recorded links and
 * messages, or the file on disk.
 */
#include "horses/ui/progenywindow.h"

#include <QImage>
#include <QLabel>

#include <gtest/gtest.h>

#include "personal/favourites.h"
#include "platform/gui/commandbar.h"
#include "platform/gui/borderedgradientpanel.h"
#include "platform/gui/uitext.h"
#include "platform/text/cp932.h"
#include "records/linefile.h"
#include "support/recordlines.h"
#include "screenworld.h"

namespace kv::horses {
namespace {

using testsupport::LocalLine;
using text::sj;

const char *const kFoal = "2024105555";

// Ancestor 0 is the sire and ancestor 1 the dam. Only the dam's number has a line in the fixture.
std::string FoalLine(int sex, const char *id = kFoal)
{
    return LocalLine("SK", {{"foalId", id},
                            {"birthDate", "20240305"},
                            {"sexCode", sex},
                            {"breederCode", "00001234"},
                            {"ancestorNumber", "1100000001", 0},
                            {"ancestorNumber", "1200000002", 1}});
}

struct World : ScreenWorld {
    World()
    {
        tree.addHN('2', LocalLine("HN", {{"breedingNumber", "1200000002"}, {"horseName", sj("ダムスター")}}));
        tree.write();
    }
    // This overload hides the base's two-argument one, so the call has to name ScreenWorld.
    void handOver(std::string line) { ScreenWorld::handOver(shell::ScreenKind::Sanku, std::move(line)); }
};

TEST(ProgenyWindow, ShowsTheHandedFoalOnlyWhilePending)
{
    World w;
    ProgenyWindow window(w.context);
    window.FormActivate();
    EXPECT_EQ(window.progenyRecord(), nullptr);

    w.handOver(FoalLine(2));
    window.FormActivate();
    // The activation uses up the pending flag, so each further foal needs its own handOver.
    EXPECT_FALSE(w.state.IsPending(shell::ScreenKind::Sanku));
    ASSERT_NE(window.progenyRecord(), nullptr);
    // The foal has no name of its own in the line; it is called by its dam's name and the year
    // 2024.
    EXPECT_EQ(window.windowTitle(), gui::ToQString(sj("産駒：ダムスター 2024")));
    auto *name = Child<gui::BorderedGradientPanel>(window, "GP_Name");
    EXPECT_EQ(name->Caption(), gui::ToQString(sj("ダムスター 2024")));
    EXPECT_EQ(name->toolTip(), gui::ToQString(sj("2024105555:ダムスター 2024")));
    // Without a record for the sire, his number in brackets stands in for the name.
    EXPECT_EQ(Child<QLabel>(window, "L_Kettouf")->text(), gui::ToQString(sj("父 (1100000001)")));
    EXPECT_EQ(Child<QLabel>(window, "L_Kettoum")->text(), gui::ToQString(sj("母 ダムスター")));
    auto *seirei = Child<gui::BorderedGradientPanel>(window, "GP_Seirei");
    // Sex code 2 gives the red frame.
    EXPECT_EQ(seirei->GradationWakuColor(), (look::Rgb{255, 0, 0}));

    // A sex code outside 1-3 keeps the frame of the foal before.
    w.handOver(FoalLine(0));
    window.FormActivate();
    EXPECT_EQ(seirei->GradationWakuColor(), (look::Rgb{255, 0, 0}));

    // The frame is painted: the name panel's fill inside it.
    QImage image(window.size(), QImage::Format_RGB32);
    window.render(&image);
    EXPECT_EQ(image.pixelColor(name->geometry().topLeft()), QColor(249, 105, 57));
    // Three pixels in from the corner lies inside the frame, where the fill shows; the corner
    // pixel itself belongs to the frame.
    EXPECT_EQ(image.pixelColor(name->geometry().bottomRight() - QPoint(3, 3)), QColor(255, 222, 136));
}

TEST(ProgenyWindow, LinksToPedigreeParentsAndBreeder)
{
    World w;
    ProgenyWindow window(w.context);
    w.handOver(FoalLine(1));
    window.FormActivate();
    window.runCommand(sj("血統"));
    Click(Child<QLabel>(window, "L_Kettouf"));
    Click(Child<QLabel>(window, "L_Kettoum"));
    Click(Child<QWidget>(window, "GP_Seisan"));
    // Links appear in click order. A parent's key is a digit for the sex before the breeding
    // number: 1 and 1100000001 for the sire, 2 and 1200000002 for the dam.
    EXPECT_EQ(w.links, (std::vector<Link>{{"BL", "SK2024105555"}, {"HN", "11100000001"}, {"HN", "21200000002"},
                                          {"BR", "00001234"}}));

    // Nothing while a data job runs or the data may not be used.
    w.links.clear();
    w.state.Busy = true;
    window.runCommand(sj("血統"));
    // Busy is cleared first, so that only the data-access guard can hold back the next two
    // actions.
    w.state.Busy = false;
    w.context.dataAccessBlocked = [] { return true; };
    Click(Child<QWidget>(window, "GP_Seisan"));
    window.SB_FavoritClick();
    EXPECT_TRUE(w.links.empty());
    // No favourite was added earlier in this test, so the file's absence shows that the press
    // wrote nothing.
    EXPECT_FALSE(std::filesystem::exists(personal::FavouritesPath(w.tree.folders().userFolder)));
}

TEST(ProgenyWindow, FavouriteConfirmedOnlyWithTheCompletionMessage)
{
    World w;
    ProgenyWindow window(w.context);
    w.handOver(FoalLine(1));
    window.FormActivate();
    window.runCommand(sj("お気に入り"));
    EXPECT_TRUE(w.notifier.messages.empty());
    EXPECT_TRUE(w.state.IsPending(shell::ScreenKind::Favorit));
    const auto list = personal::FavouritesPath(w.tree.folders().userFolder);
    // The first line of the file holds the ids, each closed by an asterisk.
    EXPECT_EQ(records::LoadLineFile(list)->front(), std::string(kFoal) + "*");

    // A foal already in the list is reported even though the first addition was silent, and the
    // file keeps its two lines.
    window.SB_FavoritClick();
    ASSERT_EQ(w.notifier.messages.size(), 1u);
    EXPECT_EQ(w.notifier.messages[0].text, sj("ダムスター 2024は、既に登録されています。"));
    EXPECT_EQ(records::LoadLineFile(list)->size(), 2u);

    // This flag switches on the message after a successful addition.
    w.settings.MessageFlags[4] = true;
    w.handOver(FoalLine(1, "2024106666"));
    window.FormActivate();
    window.SB_FavoritClick();
    EXPECT_EQ(w.notifier.messages.back().text, sj("ダムスター 2024を、登録しました。"));
    // A new id is appended to the same line, behind the earlier one.
    EXPECT_EQ(records::LoadLineFile(list)->front(), std::string(kFoal) + "*2024106666*");
}

} // namespace
} // namespace kv::horses
