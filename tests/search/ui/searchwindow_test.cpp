/*
 * Drives the search window through its public calls and its named child widgets, with a fake world
 * in place of files, clock, links and message boxes. Saved conditions are read when the window is
 * built, then tabs, fields, kana searches and popup entries change the horse and race condition
 * lines. Requests leave through the world's shared state as a hand-over plus a recorded link.
 * Tests therefore prepare files and state before they construct the window, and check the links,
 * messages and files afterwards.
 */
#include "search/ui/searchwindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>

#include <gtest/gtest.h>

#include "platform/gui/commandbar.h"
#include "platform/gui/stringgrid.h"
#include "platform/gui/uitext.h"
#include "platform/system/linefile.h"
#include "platform/text/cp932.h"
#include "records/textutil.h"
#include "support/fixturetree.h"
#include "support/recordlines.h"
#include "support/screenworld.h"

namespace kv::search {
namespace {

using testsupport::FixtureTree;
using testsupport::LocalLine;
using text::sj;
using T = KensakuTab;
using P = KensakuPage;

// Builds one index line: id, name padded to 18 bytes, 69 blanks and a closing code. The widths
// matter because the fields have no separators, so a shorter pad would shift what follows.
std::string HorseIndex(const char *id, const char *name)
{
    return std::string(id) + records::PadTextFullWidth(false, 18, sj(name)) + std::string(69, ' ') + "01";
}

// The clock stands at 4 January 2027, and expected values depend on it: the horse with the 2023 id
// is listed as four years old, and the date field ends at 2027.
struct World : testsupport::ScreenWorld {
    World() : ScreenWorld({2027, 1, 4, 10, 0, 0})
    {
        settings.GridClickMode = false;
        tree.addTo("UM/UM2024.idx", HorseIndex("2024100001", "カイト"));
        tree.addTo("UM/UM2023.idx", HorseIndex("2023100001", "ガッツ"));
        tree.add(LocalLine("CH", {{"trainerCode", "01234"}, {"personName", sj("藤沢")}, {"personNameKana", sj("ﾌｼﾞｻﾜ")},
                                  {"affiliationCode", 1}}));
        tree.write();
    }
    // Call this before constructing the window that is to show the lines. The literals are
    // converted to Shift-JIS, the encoding of the files and of the window's condition vectors.
    void save(const char *file, std::initializer_list<const char *> lines)
    {
        std::vector<std::string> out;
        for (const char *l : lines)
            out.push_back(sj(l));
        std::filesystem::create_directories(tree.folders().userFolder);
        FixtureTree::WriteLines(tree.folders().userFolder / file, out);
    }
};

// Widgets are found by object name and type, so renaming one in the window breaks these tests when
// they run, not when they compile.
template <class W>
W &Child(QWidget &window, const char *name)
{
    W *w = window.findChild<W *>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return *w;
}

// Reads what the list widget really displays and converts it back to Shift-JIS, so that it can be
// compared directly with the window's own vectors.
std::vector<std::string> Lines(QWidget &window)
{
    std::vector<std::string> out;
    auto &list = Child<QListWidget>(window, "BX_Kensaku");
    for (int i = 0; i < list.count(); ++i)
        out.push_back(gui::ToSjis(list.item(i)->text()));
    return out;
}

TEST(SearchWindow, OpensWithSavedConditionsAndRaceOptions)
{
    World world;
    world.save("HKensaku.dat", {"　　000", "馬名　　　 カイト"});
    world.save("RKensaku.dat", {"　　201", "頭数　　　 10～18頭"});
    SearchWindow window(world.context);
    EXPECT_EQ(window.tab(), T::Horse);
    EXPECT_EQ(window.page(), P::Kana);
    EXPECT_EQ(window.horseConditions(), std::vector<std::string>{sj("馬名　　　 カイト")});
    EXPECT_EQ(window.raceConditions(), std::vector<std::string>{sj("頭数　　　 10～18頭")});
    EXPECT_EQ(Child<QComboBox>(window, "CB_Shukei").currentIndex(), 2);
    EXPECT_FALSE(Child<QCheckBox>(window, "CB_RaceOnly").isChecked());
    EXPECT_TRUE(Child<QCheckBox>(window, "CB_Record").isChecked());

    // A second world without saved files shows the defaults, untouched by the files of the first
    // one.
    World fresh;
    SearchWindow empty(fresh.context);
    EXPECT_TRUE(empty.horseConditions().empty());
    EXPECT_EQ(Child<QComboBox>(empty, "CB_Shukei").currentIndex(), 0);
}

TEST(SearchWindow, TabsRememberAndRefusePages)
{
    World world;
    SearchWindow window(world.context);
    auto &bar = Child<gui::CommandBar>(window, "SG_MenuBtn1");
    // The string holds one character per menu button, 1 for enabled. On the kana page just the
    // third button works; the detail page enables all three.
    EXPECT_EQ(bar.bar().Enabled, "001");
    window.selectPage(P::Detail);
    EXPECT_EQ(bar.bar().Enabled, "111");
    window.selectTab(T::Jockey);
    EXPECT_EQ(window.page(), P::Kana);
    window.selectPage(P::Detail);   // greyed: stays on the kana page
    EXPECT_EQ(window.page(), P::Kana);
    // Jockey forced the kana page, yet Horse returns to Detail: a page that a tab imposes must not
    // overwrite the page Horse remembers.
    window.selectTab(T::Horse);
    EXPECT_EQ(window.page(), P::Detail);
    window.selectPage(P::Kana);
    window.selectTab(T::Race);
    EXPECT_EQ(window.page(), P::Detail);
    window.selectPage(P::Kana);
    EXPECT_EQ(window.page(), P::Detail);
    // The same rule the other way round. Horse was left on Kana, and neither the Detail page of
    // Race nor the refused switch there may change that.
    window.selectTab(T::Horse);
    EXPECT_EQ(window.page(), P::Kana);
    EXPECT_EQ(bar.bar().Enabled, "001");
}

TEST(SearchWindow, ChoosingAFieldSetsUpItsEditor)
{
    World world;
    world.save("RKensaku.dat", {"　　000", "頭数　　　 10～18頭", "頭数　　　 05～08頭"});
    SearchWindow window(world.context);
    window.selectTab(T::Race);
    EXPECT_EQ(Child<QListWidget>(window, "BX_List").count(), kRaceFieldCount);
    // 頭数: its line is found, the first of two with the label.
    window.chooseField(9);
    EXPECT_EQ(Child<QListWidget>(window, "BX_Kensaku").currentRow(), 0);
    EXPECT_EQ(Child<QLineEdit>(window, "SE_Kensaku1").text(), QStringLiteral("10"));
    EXPECT_EQ(Child<QLineEdit>(window, "SE_Kensaku2").text(), QStringLiteral("18"));
    EXPECT_FALSE(Child<QLineEdit>(window, "SE_Kensaku3").isVisibleTo(&window));
    // The date's year pair ends at this year.
    window.chooseField(1);
    EXPECT_EQ(Child<QLineEdit>(window, "SE_Kensaku6").text(), QStringLiteral("2027"));
    EXPECT_EQ(Child<QSpinBox>(window, "UD_Kensaku6").maximum(), 2027);
    // 騎手名 has no control: only its message.
    window.chooseField(24);
    // A count of one also proves that the two fields chosen before said nothing.
    ASSERT_EQ(world.notifier.messages.size(), 1u);
    EXPECT_EQ(world.notifier.messages[0].title, sj("ケルバ"));
    EXPECT_EQ(world.notifier.messages[0].text,
              sj("騎手50音検索から、右クリックメニューを開いて\n「レース検索条件に追加(U)」を選択してください。"));
    EXPECT_FALSE(Child<QLineEdit>(window, "E_Kensaku1").isVisibleTo(&window));
}

TEST(SearchWindow, KanaSearchListsAndOpensHorses)
{
    World world;
    SearchWindow window(world.context);
    auto &found = Child<gui::StringGrid>(window, "SG_F50on");
    // The second argument is the kana row and the first the place within it, both from 0: (0, 1)
    // is カ, (2, 5) is フ and (4, 9) is ン. Voiced initials belong to their plain kana, so ガッツ is
    // found under カ.
    window.runKanaSearch(0, 1);  // カ
    EXPECT_FALSE(world.state.Busy);
    // Row 0 is the heading with the number of hits, so two horses make three rows and the first
    // horse stands in row 1.
    ASSERT_EQ(found.rowCount(), 3);
    EXPECT_EQ(found.cell(0, 0), sj("馬名 (2頭)"));
    EXPECT_EQ(records::TrimRight(found.cell(0, 1)), sj("カイト"));
    EXPECT_EQ(records::TrimRight(found.cell(0, 2)), sj("ガッツ"));
    EXPECT_EQ(found.cell(1, 2), sj(" 4牡"));
    found.setCurrentCell(0, 2);
    window.OpenFoundRecord();
    ASSERT_EQ(world.links.size(), 1u);
    EXPECT_EQ(world.links[0], (testsupport::ScreenWorld::Link{"UM", "2023100001"}));

    // A letter on the horse tab starts nothing; an initial without names says so.
    window.runKanaSearch(0, 10);
    EXPECT_EQ(found.rowCount(), 3);
    window.runKanaSearch(4, 9);  // ン
    EXPECT_EQ(found.cell(0, 1), sj("該当するデータは、ありません"));
    EXPECT_FALSE(found.isEnabled());
    // The grid now holds a notice instead of a record, so opening must not add a second link.
    window.OpenFoundRecord();
    EXPECT_EQ(world.links.size(), 1u);
}

TEST(SearchWindow, PopupEntriesAddOneLinePerLabel)
{
    World world;
    SearchWindow window(world.context);
    window.selectTab(T::Trainer);
    window.runKanaSearch(2, 5);  // フ
    auto &found = Child<gui::StringGrid>(window, "SG_F50on");
    ASSERT_EQ(found.rowCount(), 2);
    found.setCurrentCell(0, 1);
    window.PMI_UmaClick();
    // The repeated click finds a line with its label already there, and the list must still hold
    // one line.
    window.PMI_UmaClick();
    window.PMI_RaceClick();
    // The cell text is used untrimmed, because the condition line carries the name together with
    // its padding.
    const std::string name = found.cell(0, 1);
    // One trainer gives two different labels, 調教師No for the horse conditions and 調教師名 for the race
    // conditions; the code and name after them are the same.
    EXPECT_EQ(window.horseConditions(), std::vector<std::string>{sj("調教師No　 ") + "01234:" + name});
    EXPECT_EQ(window.raceConditions(), std::vector<std::string>{sj("調教師名　 ") + "01234:" + name});
    // The horse field 調教師名 does not know the popup's label; the race field does.
    window.selectTab(T::Race);
    window.chooseField(25);
    EXPECT_EQ(Child<QListWidget>(window, "BX_Kensaku").currentRow(), 0);
    EXPECT_EQ(Lines(window), window.raceConditions());
}

TEST(SearchWindow, EditorChangesBuildOneLinePerField)
{
    World world;
    SearchWindow window(world.context);
    window.selectTab(T::Race);
    window.chooseField(9);  // 頭数: no line yet, nothing built
    EXPECT_TRUE(window.raceConditions().empty());
    auto &lower = Child<QLineEdit>(window, "SE_Kensaku1");
    // The lower edit starts below its up-down's minimum.
    EXPECT_EQ(lower.text(), QStringLiteral("4"));
    EXPECT_EQ(Child<QSpinBox>(window, "UD_Kensaku1").minimum(), 5);
    auto &upper = Child<QLineEdit>(window, "SE_Kensaku2");
    // Setting the text is enough to build the line, and the bound not touched supplies its own
    // value, here 28. Numbers are padded to two places.
    lower.setText(QStringLiteral("8"));
    EXPECT_EQ(window.raceConditions(), std::vector<std::string>{sj("頭数　　　  8～28頭")});
    // An upper bound below the lower one pulls it down; one still below the range moves nothing.
    upper.setText(QStringLiteral("6"));
    EXPECT_EQ(window.raceConditions(), std::vector<std::string>{sj("頭数　　　  6～ 6頭")});
    upper.setText(QStringLiteral("1"));
    EXPECT_EQ(lower.text(), QStringLiteral("6"));
    window.chooseField(10);
    Child<QCheckBox>(window, "CB_Kensaku1").click();  // no box on this field: the list's line is built
    ASSERT_EQ(window.raceConditions().size(), 2u);
    EXPECT_EQ(Lines(window), window.raceConditions());

    // Clicking the first line reads it back into the editor without building anything.
    window.clickLine(0);
    // Field 10 was the one being edited, so the click must also move the field list back to row 9,
    // the field the line belongs to.
    EXPECT_EQ(Child<QListWidget>(window, "BX_List").currentRow(), 9);
    EXPECT_EQ(upper.text(), QStringLiteral("1"));
    EXPECT_EQ(window.editedLine(), window.raceConditions()[0]);
}

TEST(SearchWindow, RequestsSendAndSaveTheTabsLines)
{
    World world;
    world.save("HKensaku.dat", {"　　000", "馬名　　　 カイト"});
    world.save("RKensaku.dat", {"　　000", "頭数　　　  5～18頭", "馬場状態　 良　 　　 重　 　　 "});
    SearchWindow window(world.context);
    window.selectTab(T::Race);
    Child<QComboBox>(window, "CB_Shukei").setCurrentIndex(2);
    Child<QCheckBox>(window, "CB_RaceOnly").setChecked(true);
    window.menuCommand(sj("新規検索"));
    ASSERT_EQ(world.links.size(), 1u);
    EXPECT_EQ(world.links[0], (testsupport::ScreenWorld::Link{"RL", ""}));
    EXPECT_EQ(world.state.AggregationMode, 2);
    const auto *request = world.state.HandOverAs<shell::handover::Key>();
    ASSERT_NE(request, nullptr);
    // The request is the header plus the two condition lines. Its digits 210 come from the widgets
    // set above: mode 2, race-only on, record time off.
    ASSERT_EQ(request->lines.size(), 3u);
    EXPECT_EQ(request->lines[0], sj("新規210"));
    EXPECT_EQ(request->lines[1], sj("頭数　　　  5～18頭"));
    const auto user = world.tree.folders().userFolder;
    EXPECT_EQ(LoadLineFile(user / "RKensaku.dat")->front(), sj("　　210"));
    // Sending from the race tab writes the race file alone; the horse file keeps its old header.
    EXPECT_EQ(LoadLineFile(user / "HKensaku.dat")->front(), sj("　　000"));

    // 一項目削除 on the last line selects the new last line and reads it back.
    window.clickLine(1);
    window.menuCommand(sj("一項目削除"));
    EXPECT_EQ(window.raceConditions(), std::vector<std::string>{sj("頭数　　　  5～18頭")});
    EXPECT_EQ(Child<QListWidget>(window, "BX_Kensaku").currentRow(), 0);
    EXPECT_EQ(Child<QLineEdit>(window, "SE_Kensaku1").text(), QStringLiteral("5"));

    // すべて削除 leaves the other tab's file; a request then has nothing to send.
    window.menuCommand(sj("すべて削除"));
    EXPECT_FALSE(std::filesystem::exists(user / "RKensaku.dat"));
    EXPECT_TRUE(std::filesystem::exists(user / "HKensaku.dat"));
    window.menuCommand(sj("追加検索"));
    // Still the one link from the first request: with no conditions left, the window asks for some
    // instead of opening a list.
    EXPECT_EQ(world.links.size(), 1u);
    ASSERT_EQ(world.notifier.messages.size(), 1u);
    EXPECT_EQ(world.notifier.messages[0].text, sj("検索項目を入力してください。"));
}

TEST(SearchWindow, PredictionLabelOnlyInDebugMode)
{
    World world;
    world.save("RKensaku.dat", {"　　000", "頭数　　　  5～18頭"});
    SearchWindow plain(world.context);
    EXPECT_FALSE(Child<QLabel>(plain, "L_Yosou").isVisibleTo(&plain));
    // The flag is raised between the two constructions, so the second window is built with it and
    // the first was built without it.
    world.state.DebugMode = true;
    SearchWindow debug(world.context);
    EXPECT_TRUE(Child<QLabel>(debug, "L_Yosou").isVisibleTo(&debug));
    debug.selectTab(T::Race);
    debug.L_YosouClick();
    ASSERT_EQ(world.links.size(), 1u);
    EXPECT_EQ(world.links[0], (testsupport::ScreenWorld::Link{"YS", ""}));
    // The prediction check gets the same kind of request as a search, header first, taken from the
    // current tab's lines.
    EXPECT_EQ(world.state.HandOverAs<shell::handover::Key>()->lines.at(0), sj("新規000"));
}

} // namespace
} // namespace kv::search

namespace kv::search {
namespace {

// Every entry of a field's list stands whole in the list: 賞金条件 has eleven.
TEST(SearchWindow, FieldListsShowEveryEntry)
{
    World world;
    SearchWindow window(world.context);
    // Item rectangles are measurable only after a real layout, hence the fixed size and the show
    // call.
    window.resize(560, 480);
    window.show();
    window.selectTab(T::Race);
    auto &list = Child<QListWidget>(window, "LB_Kensaku1");
    int lists = 0;
    for (int field = 0; field < kRaceFieldCount; ++field) {
        window.chooseField(field);
        if (!list.isVisibleTo(&window))
            continue;
        ++lists;
        // Lets the pending layout of the newly shown list finish; measuring earlier could use the
        // geometry of the previous field.
        QCoreApplication::processEvents();
        for (int i = 0; i < list.count(); ++i)
            EXPECT_TRUE(list.viewport()->rect().contains(list.visualItemRect(list.item(i))))
                << "field " << field << " entry " << i << " of " << list.count();
    }
    // Keeps the test from passing emptily: if no field showed the list, the loop above would have
    // checked nothing.
    EXPECT_GE(lists, 4);
}

} // namespace
} // namespace kv::search
