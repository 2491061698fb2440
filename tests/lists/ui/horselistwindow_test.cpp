#include "lists/ui/horselistwindow.h"

#include <gtest/gtest.h>

#include "platform/gui/stringgrid.h"
#include "platform/text/cp932.h"
#include "support/racelines.h"
#include "support/screenworld.h"

namespace {

using kv::shell::ScreenKind;
using kv::text::sj;

struct World : kv::testsupport::ScreenWorld {
    World() : ScreenWorld({2024, 10, 7, 12, 0, 0})
    {
        auto horse = [this](const char *id, int sex, const char *trainer) {
            auto b = kv::testsupport::HorseBuilder(id);
            b.set("sexCode", sex).set("trainerCode", trainer).set("birthDate", std::string(id, 4) + "0401");
            tree.add(b.localLine());
        };
        horse("2020100001", 1, "01111");
        horse("2021100002", 2, "01111");
        horse("2021100003", 1, "02222");
        tree.write();
    }

    void request(kv::lists::HorseListWindow &window, std::vector<std::string> lines)
    {
        state.handOver = kv::shell::handover::Key{std::string(), std::move(lines)};
        state.SetPending(ScreenKind::HList);
        window.FormActivate();
    }
};

TEST(HorseListWindow, SearchesAddsSortsAndDeletes)
{
    World w;
    kv::lists::HorseListWindow window(w.context);
    w.request(window, {sj("新規00"), sj("調教師名　 01111")});
    EXPECT_FALSE(w.state.IsPending(ScreenKind::HList));
    EXPECT_FALSE(w.state.Busy);
    kv::gui::StringGrid &grid = *window.grid();
    ASSERT_EQ(grid.rowCount(), 3);
    EXPECT_EQ(grid.cell(15, 1), "2021100002"); // newest birth year first
    EXPECT_EQ(window.resultCaption(), QStringLiteral("検索終了（2頭）"));

    // 追加 appends after the old rows.
    w.request(window, {sj("追加000"), sj("調教師名　 02222")});
    ASSERT_EQ(grid.rowCount(), 4);
    EXPECT_EQ(grid.cell(15, 3), "2021100003");

    window.sortByColumn(15);
    EXPECT_EQ(grid.cell(15, 1), "2020100001");
    window.sortByColumn(15);
    EXPECT_EQ(grid.cell(15, 1), "2021100003");

    grid.setCurrentCell(1, 1);
    window.SG_KensakuKeyDown(Qt::Key_Delete);
    EXPECT_EQ(grid.rowCount(), 3);
    EXPECT_EQ(window.resultCaption(), QStringLiteral("検索終了（2頭）"));
    EXPECT_TRUE(w.notifier.messages.empty());
}

TEST(HorseListWindow, RefusesFoalsAndSaysWhenNothingFound)
{
    World w;
    kv::lists::HorseListWindow window(w.context);
    w.request(window, {sj("新規00"), sj("調教師名　 09999")});
    ASSERT_EQ(w.notifier.messages.size(), 1u);
    EXPECT_EQ(w.notifier.messages[0].text, sj("該当する競走馬はいません。"));
    w.request(window, {sj("新規00"), sj("更新日　　 9999日以内(現役)(産駒)")});
    ASSERT_EQ(w.notifier.messages.size(), 2u);
    EXPECT_FALSE(w.state.Busy);
}

} // namespace
