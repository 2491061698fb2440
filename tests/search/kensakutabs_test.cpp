/*
 * Pins the rules that turn a search tab, sometimes with one or two extra inputs, into the page to
 * show, the controls to enable and the colours to draw. The functions under test are free
 * functions without a window, so plain tables of inputs and results cover them.
 */
#include "search/kensakutabs.h"

#include <gtest/gtest.h>

namespace kv::search {
namespace {

using T = KensakuTab;
using P = KensakuPage;

TEST(KensakuTabs, PagesATabLandsOn)
{
    // The remembered flag goes only into the tab switch and the chosen page only into the page
    // switch. Horse follows both inputs. The other rows ignore them: Race lands on Detail although
    // Kana was chosen, and Jockey on Kana although Detail was.
    struct Case {
        T tab;
        bool remembered;
        P chosen;
        P afterTab;
        P afterChoice;
    } cases[] = {
        {T::Horse, true, P::Kana, P::Detail, P::Kana},
        {T::Horse, false, P::Detail, P::Kana, P::Detail},
        {T::Race, false, P::Kana, P::Detail, P::Detail},
        {T::Jockey, true, P::Detail, P::Kana, P::Kana},
        {T::Broodmare, false, P::Detail, P::Kana, P::Kana},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(PageAfterTabSwitch(c.tab, c.remembered), c.afterTab) << static_cast<int>(c.tab);
        EXPECT_EQ(PageAfterPageSwitch(c.tab, c.chosen), c.afterChoice) << static_cast<int>(c.tab);
    }
}

TEST(KensakuTabs, WhatEachTabEnables)
{
    // retired, ages, age reset, horse entry, race entry
    const bool table[kKensakuTabCount][5] = {
        {true, true, true, false, true},    // 競走馬
        {false, true, false, false, false}, // レース
        {false, false, false, false, true}, // 騎手
        {false, false, false, true, true},  // 調教師
        {false, false, false, true, false}, // 生産者
        {false, false, false, true, true},  // 馬主
        {false, true, true, true, false},   // 種牡馬
        {false, true, true, true, false},   // 繁殖馬
    };
    // Row i belongs to the tab whose enum value is i, so reordering KensakuTab means reordering
    // the rows. A row left out would read as all false rather than fail to compile.
    for (int i = 0; i < kKensakuTabCount; ++i) {
        const T tab = static_cast<T>(i);
        EXPECT_EQ(RetiredBoxEnabled(tab), table[i][0]) << i;
        EXPECT_EQ(AgeRangeEnabled(tab), table[i][1]) << i;
        EXPECT_EQ(AgeRangeReset(tab), table[i][2]) << i;
        EXPECT_EQ(HorseConditionEntryEnabled(tab), table[i][3]) << i;
        EXPECT_EQ(RaceConditionEntryEnabled(tab), table[i][4]) << i;
    }
}

TEST(KensakuTabs, GreyedTabsDrawGreyWhateverTheSelection)
{
    // The second argument decides between the normal colours and grey.
    EXPECT_EQ(TabDrawColours(true, true).top, (look::Rgb{0x60, 0x60, 0x60}));
    EXPECT_EQ(TabDrawColours(false, true).bottom, (look::Rgb{0xFF, 0xBF, 0x8F}));
    EXPECT_EQ(TabDrawColours(false, false).top, (look::Rgb{0xE0, 0xD0, 0xC0}));
    EXPECT_EQ(TabDrawColours(true, false).text, (look::Rgb{0x80, 0x80, 0x80}));
}

} // namespace
} // namespace kv::search
