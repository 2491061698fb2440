/*
 * Tests two windows: one shows either an owner or a breeder, the other a breeding horse with its
 * parents. Both have a finder grid listing related horses, and both take a record line from the
 * shared state when activated with their screen pending. The World fills small index and breeding
 * files and answers links to breeding horses by handing over their lines, so following a parent
 * can be tested to the end. Mouse input goes to the grid's viewport as real Qt events.
 */
#include "horses/ui/breedinghorsewindow.h"
#include "horses/ui/ownerbreederwindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include "platform/gui/commandbar.h"
#include "platform/gui/stringgrid.h"
#include "platform/gui/uitext.h"
#include "platform/text/cp932.h"
#include "records/recordreaders.h"
#include "records/textutil.h"
#include "support/recordlines.h"
#include "support/screenworld.h"

namespace kv::horses {
namespace {

using testsupport::LocalLine;
using text::sj;

// Builds a fixed-width index entry: id 10, name 18 and 20 spaces make 48 bytes, and the resize
// fills up to 83. The breeder code thus starts at offset 83, the owner code at 91, and the sex
// digit is at 98. An id of another length would shift the name but not the codes.
std::string IndexLine(const char *id, const char *name, const char *breeder, const char *owner, int sex)
{
    std::string line = std::string(id) + records::PadText(false, 18, sj(name)) + std::string(20, ' ');
    line.resize(83, ' ');
    return line + records::PadText(false, 8, breeder) + records::PadText(false, 6, owner) + "0" + std::to_string(sex);
}

std::string Breeding(const char *number, int sex, const char *name, const char *sire, const char *dam)
{
    return LocalLine("HN", {{"breedingNumber", number}, {"horseId", "0000000000"}, {"horseName", sj(name)},
                            {"birthYear", 2000}, {"sexCode", sex}, {"sireNumber", sire}, {"damNumber", dam}});
}

// The two prizes differ so that the caption shows which period is in use: 10 for the first, 900
// for the second.
const std::string kOwner = LocalLine("BN", {{"ownerCode", "000123"}, {"nameWithCorporation", sj("ケルバ")},
                                            {"silks", sj("赤，白袖")}, {"mainPrize", 10, 0}, {"mainPrize", 900, 1}});
const std::string kBreeder = LocalLine("BR", {{"breederCode", "00000777"}, {"nameWithCorporation", sj("ファーム")}});

struct World : testsupport::ScreenWorld {
    World() : ScreenWorld({2024, 10, 6, 12, 0, 0})
    {
        // With this off, opening a horse from the grid takes a double click.
        settings.GridClickMode = false;
        // Replaces the link function of the base with the one below. It captures this, so a World
        // must stay where it was created.
        context.openLink = [this](std::string_view kind, std::string_view key) { link(kind, key); };
        // Both horses carry the same owner and breeder code, so a search by the owner finds two.
        tree.addTo("UM/UM2020.idx", IndexLine("2020100001", "アルファ", "00000777", "000123", 1));
        tree.addTo("UM/UM2021.idx", IndexLine("2021100002", "ベータ", "00000777", "000123", 2));
        tree.addHN('1', Breeding("1111111111", 1, "チチ", "", ""));
        // The dam 3333333333 has no line in the fixture, unlike the sire 1111111111.
        tree.addHN('2', Breeding("2222222222", 2, "ハハ", "1111111111", "3333333333"));
        tree.write();
    }

    // What the dispatcher does for a record link: the line handed over, the flag set.
    void link(std::string_view kind, std::string_view key)
    {
        links.emplace_back(std::string(kind), std::string(key));
        if (kind == "HN") {
            const std::string line = readers.ReadRecordLine("HN", key);
            // A key without a record sets no flag, so the window finds nothing pending and keeps
            // the horse it shows.
            if (!line.empty())
                handOver(shell::ScreenKind::Hanshoku, line);
        }
    }

    void handOver(shell::ScreenKind kind, const std::string &line)
    {
        state.handOver = shell::handover::Record{line};
        state.SetPending(kind);
    }
};

// A scroll area receives its mouse events on the viewport, so the event is sent there, in viewport
// coordinates. sendEvent returns after the handlers have run, and the result can be checked at
// once.
void Press(gui::StringGrid &grid, QPoint at, QEvent::Type type = QEvent::MouseButtonPress)
{
    QMouseEvent event(type, QPointF(at), grid.viewport()->mapToGlobal(QPointF(at)), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(grid.viewport(), &event);
}

TEST(OwnerBreederWindow, OwnerAndBreederInOneWindow)
{
    World w;
    OwnerBreederWindow window(w.context);
    w.handOver(shell::ScreenKind::Umanushi, kOwner);
    window.FormActivate();
    EXPECT_EQ(window.windowTitle(), gui::ToQString(sj("馬主：ケルバ")));
    // isHidden() is used because the window is never shown: isVisible() would be false for every
    // child, while isHidden() reflects what was set on the widget itself.
    EXPECT_FALSE(window.silksImage().isHidden());
    EXPECT_TRUE(window.sankuBox().isHidden());
    EXPECT_EQ(window.prizeCaption(), gui::ToQString(sj("      10万円 /        0万円 計      10万円")));
    // The silks: red body on the green ground.
    const QImage silks = window.silksImage().pixmap().toImage();
    EXPECT_EQ(QColor(silks.pixel(32, 32)).green(), 0);
    EXPECT_EQ(QColor(silks.pixel(0, 0)), QColor(Qt::black));

    // The career block; refused while a job runs, and the bar shows the period still shown.
    w.state.Busy = true;
    Press(window.periodBar(), {120, 10});
    // Hot is the index of the highlighted period. It stays on 0 because the refused press must not
    // mark a period that is not displayed.
    EXPECT_EQ(window.periodBar().bar().Hot, 0);
    w.state.Busy = false;
    // The choice stays for the next record.
    Press(window.periodBar(), {120, 10});
    EXPECT_EQ(window.prizeCaption(), gui::ToQString(sj("     900万円 /        0万円 計     900万円")));
    // The breeder comes under the same screen kind as the owner; the record line itself decides
    // which of the two is shown.
    w.handOver(shell::ScreenKind::Umanushi, kBreeder);
    window.FormActivate();
    EXPECT_EQ(window.windowTitle(), gui::ToQString(sj("生産者：ファーム")));
    EXPECT_TRUE(window.silksImage().isHidden());
    EXPECT_FALSE(window.sankuBox().isHidden());
    // The second period, chosen for the owner, is still marked for the breeder.
    EXPECT_EQ(window.periodBar().bar().Hot, 1);

    // Without the flag an activation changes nothing.
    w.state.handOver = shell::handover::Record{kOwner};
    window.FormActivate();
    EXPECT_EQ(window.windowTitle(), gui::ToQString(sj("生産者：ファーム")));
}

TEST(OwnerBreederWindow, FinderListOpensTheHorse)
{
    World w;
    OwnerBreederWindow window(w.context);
    w.handOver(shell::ScreenKind::Umanushi, kOwner);
    window.FormActivate();
    window.setFilter({2, 99, false, true, false});
    // The filter is stored as two ages of width two and three switches: 2 and 99 become " 299",
    // then off, on, off add "010".
    EXPECT_EQ(w.settings.OwnerFilterLine, " 299010");
    window.SB_KensakuClick();
    EXPECT_FALSE(w.state.Busy);
    gui::StringGrid &grid = window.findGrid();
    EXPECT_FALSE(grid.isHidden());
    // The heading row and the two horses of this owner.
    ASSERT_EQ(grid.rowCount(), 3);
    EXPECT_EQ(grid.cell(0, 0), sj("馬名 (2頭)"));
    // Cells keep the padding of the index entry, so it is trimmed before comparing.
    EXPECT_EQ(records::TrimRight(grid.cell(0, 1)), sj("アルファ"));
    // Age is the clock's year less the birth year, 2024 - 2021 = 3, and sex code 2 gives the
    // mare's sign.
    EXPECT_EQ(grid.cell(1, 2), sj(" 3牝"));

    // The first press only turns the highlight on; the next one selects, a double click opens.
    const QPoint secondRow = grid.cellRect(0, 2).center();
    // The row stays at 1 after this press; gridTouched() tells that the highlight is now on.
    Press(grid, secondRow);
    EXPECT_TRUE(window.gridTouched());
    EXPECT_EQ(grid.row(), 1);
    Press(grid, secondRow);
    EXPECT_EQ(grid.row(), 2);
    Press(grid, secondRow, QEvent::MouseButtonDblClick);
    ASSERT_FALSE(w.links.empty());
    EXPECT_EQ(w.links.back(), (std::pair<std::string, std::string>{"UM", "2021100002"}));

    // A press on the header sorts; a double click there opens nothing.
    w.links.clear();
    const QPoint ageHeader = grid.cellRect(1, 0).center();
    // The first press sorts by age upwards, which brings the three-year-old to row 1.
    Press(grid, ageHeader);
    EXPECT_EQ(grid.cell(1, 1), sj(" 3牝"));
    Press(grid, ageHeader, QEvent::MouseButtonDblClick);
    EXPECT_EQ(grid.cell(1, 1), sj(" 4牡"));   // the second press sorts the other way
    EXPECT_TRUE(w.links.empty());

    // In single-click mode a double click opens once, by its first press.
    w.links.clear();
    w.settings.GridClickMode = true;
    Press(grid, secondRow);
    Press(grid, secondRow, QEvent::MouseButtonDblClick);
    // The press opens the horse at once, and the double-click event that follows must not open it
    // again.
    EXPECT_EQ(w.links.size(), 1u);
    w.settings.GridClickMode = false;

    // A new load hides the list.
    w.handOver(shell::ScreenKind::Umanushi, kOwner);
    window.FormActivate();
    EXPECT_TRUE(grid.isHidden());
}

TEST(OwnerBreederWindow, ListSearchHandsOverTheConditions)
{
    World w;
    OwnerBreederWindow window(w.context);
    w.handOver(shell::ScreenKind::Umanushi, kBreeder);
    window.FormActivate();
    window.setFilter({0, 5, true, true, true});
    window.runCommand(sj("ﾘｽﾄ検索"));
    ASSERT_EQ(w.links.size(), 1u);
    EXPECT_EQ(w.links[0].first, "HL");
    const auto *request = w.state.HandOverAs<shell::handover::Key>();
    ASSERT_NE(request, nullptr);
    ASSERT_EQ(request->lines.size(), 4u);
    // The ages 0 and 5 are padded to two places, and each of the three switches adds its sex to
    // the line.
    EXPECT_EQ(request->lines[1], sj("馬齢・性別  0～ 5歳 牡牝ｾﾝ"));
    EXPECT_EQ(request->lines[3], sj("更新日　　 9999日以内(現役)(抹消)(産駒)"));

    // Nothing runs while a job does.
    w.links.clear();
    w.state.Busy = true;
    window.runCommand(sj("ﾘｽﾄ検索"));
    EXPECT_TRUE(w.links.empty());
    w.state.Busy = false;
}

TEST(BreedingHorseWindow, ParentsOpenInTheSameWindow)
{
    World w;
    BreedingHorseWindow window(w.context);
    w.handOver(shell::ScreenKind::Hanshoku, Breeding("2222222222", 2, "ハハ", "1111111111", "3333333333"));
    window.FormActivate();
    EXPECT_EQ(window.windowTitle(), gui::ToQString(sj("繁殖牝馬：ハハ")));
    EXPECT_EQ(window.sireCaption(), gui::ToQString(sj("父 チチ")));
    EXPECT_EQ(window.damCaption(), gui::ToQString(sj("母 (3333333333)")));
    // The age is 2024 - 2000 = 24.
    EXPECT_EQ(window.profileCaption(), gui::ToQString(sj("牝 24　　")));
    window.runCommand(sj("血統"));
    // The pedigree key is made of the record type HN, the sex digit 2 and the breeding number.
    EXPECT_EQ(w.links.back(), (std::pair<std::string, std::string>{"BL", "HN22222222222"}));
    // No racehorse record: the name opens nothing.
    w.links.clear();
    window.GP_NameClick();
    EXPECT_TRUE(w.links.empty());

    // The finder is opened here so that its disappearance after the move to the sire proves
    // something.
    window.SB_KensakuClick();
    EXPECT_FALSE(window.findGrid().isHidden());
    // True asks for the sire, false for the dam. The title changes without a FormActivate from the
    // test, so the window loads the handed-over line itself.
    window.L_KettoufClick(true);
    EXPECT_EQ(w.links.back(), (std::pair<std::string, std::string>{"HN", "11111111111"}));
    EXPECT_EQ(window.windowTitle(), gui::ToQString(sj("種牡馬：チチ")));
    EXPECT_TRUE(window.findGrid().isHidden());
    // A parent without a line loads nothing.
    window.L_KettoufClick(false);
    EXPECT_EQ(window.windowTitle(), gui::ToQString(sj("種牡馬：チチ")));
}

} // namespace
} // namespace kv::horses
