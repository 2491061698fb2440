#pragma once

#include <string>

#include "platform/look/rgb.h"

// The search window's tabs and pages: which page a tab may show, where a switch lands, what each
// tab enables, and the colours of a drawn tab.
namespace kv::search {

// Tabs of the search window, by index.
enum class KensakuTab { Horse, Race, Jockey, Trainer, Breeder, Owner, Sire, Broodmare };
inline constexpr int kKensakuTabCount = 8;

enum class KensakuPage { Kana, Detail };

// "競走馬", "レース", ... (Shift-JIS).
[[nodiscard]] std::string TabCaption(KensakuTab tab);
// "50音検索", "詳細検索".
[[nodiscard]] std::string PageCaption(KensakuPage page);

// The race tab has only the detailed page, the horse tab both, the others only the kana page.
[[nodiscard]] bool PageUsable(KensakuTab tab, KensakuPage page);

// The page a tab switch shows: the horse tab its remembered page, every other tab its one page.
[[nodiscard]] KensakuPage PageAfterTabSwitch(KensakuTab tab, bool detailRemembered);
// The page that stands after the user chose `chosen` on `tab`: a page the tab cannot use gives
// way to the one it can.
[[nodiscard]] KensakuPage PageAfterPageSwitch(KensakuTab tab, KensakuPage chosen);

// What a tab switch enables.
[[nodiscard]] bool RetiredBoxEnabled(KensakuTab tab);    // 抹消馬: horses only
[[nodiscard]] bool AgeRangeEnabled(KensakuTab tab);      // horses, races, sires, broodmares
[[nodiscard]] bool AgeRangeReset(KensakuTab tab);        // horses, sires, broodmares: 2 to 99
[[nodiscard]] bool HorseConditionEntryEnabled(KensakuTab tab);  // 競走馬検索条件に追加
[[nodiscard]] bool RaceConditionEntryEnabled(KensakuTab tab);   // レース検索条件に追加

// The gradient of a drawn tab (top to bottom) and its caption colours.
struct TabColours {
    look::Rgb top;
    look::Rgb bottom;
    look::Rgb shadow;   // a caption that is not the selected one: drawn first in this colour,
    look::Rgb text;     // then one pixel up and left in this; the selected one is white outlined in black
};
[[nodiscard]] TabColours TabDrawColours(bool greyed, bool selected);

} // namespace kv::search
