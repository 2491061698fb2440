#include "horses/horsecommands.h"

#include <gtest/gtest.h>

#include "platform/text/cp932.h"
#include "records/jv_um.h"
#include "support/racelines.h"

namespace kv::horses {
namespace {

using text::sj;
using Lines = std::vector<std::string>;

TEST(HorseCommands, RaceListTakesTheKeysOfTheRowsAsShown)
{
    // Column 0 of a history row: 12 bytes drawn, then the race key.
    const Lines cells = {
        "2024/ 5/ 1  2024050105020311",
        "2023/12/ 1  2023120109010205",
        "2023/10/ 1  20231001A1000001",  // abroad: no racecourse number
        sj("出走なし"),
    };
    EXPECT_EQ(HorseRaceListRequest(false, "", cells),
              (Lines{sj("新規成績"), "2024050105020311", "2023120109010205"}));
    EXPECT_EQ(HorseRaceListRequest(true, sj("アイ"), {}), (Lines{sj("新規競走馬アイ")}));
}

TEST(HorseCommands, DateOfTheDateList)
{
    EXPECT_EQ(DateOfDateItem(0, sj("全データ")), "");
    EXPECT_EQ(DateOfDateItem(3, "2024/ 5/ 7"), "20240507");
    EXPECT_EQ(DateOfDateItem(1, "2023/12/24"), "20231224");
}

TEST(HorseCommands, HeaderPanelLinks)
{
    auto b = testsupport::HorseBuilder("2019104567");
    b.set("ancestorNumber", "1000000001", 0).set("ancestorNumber", "1000000002", 1)
        .set("ancestorNumber", "1000000005", 4).set("ancestorNumber", "1000000006", 5)
        .set("breederCode", "00001111").set("ownerCode", "222222").set("trainerCode", "03333");
    const records::JV_UM horse(b.localLine(), true);
    struct Case {
        const char *panel;
        const char *kind;
        std::string key;
    } cases[] = {
        {"GP_Name", "BL", "UM2019104567"}, {"GP_Kettouf", "HN", "11000000001"},
        {"GP_Kettoum", "HN", "21000000002"}, {"GP_Kettoumf", "HN", "11000000005"},
        {"GP_Kettoumm", "HN", "21000000006"}, {"GP_Seisan", "BR", "00001111"},
        {"GP_Umanushi", "BN", "222222"}, {"GP_Kyusha", "CH", "03333"},
    };
    for (const Case &c : cases) {
        auto link = HeaderPanelLink(c.panel, horse);
        ASSERT_TRUE(link) << c.panel;
        EXPECT_EQ(link->kind, c.kind) << c.panel;
        EXPECT_EQ(link->key, c.key) << c.panel;
    }
    EXPECT_FALSE(HeaderPanelLink("GP_Update", horse));
    EXPECT_FALSE(HeaderPanelLink("GP_Taijyu", horse));
}

} // namespace
} // namespace kv::horses
