/*
 * Answers the search window's questions about a tab with small pure functions: which page it may
 * show, which controls it enables and how it is painted. The only thing kept between calls is the
 * caption table, built on first use; the remembered page of the horse tab is passed in by the
 * caller. PageAfterTabSwitch picks the landing page, and PageAfterPageSwitch falls back on it when
 * the chosen page is not usable.
 */
#include "search/kensakutabs.h"

#include <array>

#include "platform/text/cp932.h"

namespace kv::search {

namespace {

bool IsPersonTab(KensakuTab tab)
{
    return tab != KensakuTab::Horse && tab != KensakuTab::Race;
}

} // namespace

std::string TabCaption(KensakuTab tab)
{
    // Indexed by the enum's value, so the order must follow KensakuTab.
    static const std::array<std::string, kKensakuTabCount> captions{
        text::sj("競走馬"), text::sj("レース"), text::sj("騎手"), text::sj("調教師"),
        text::sj("生産者"), text::sj("馬主"),   text::sj("種牡馬"), text::sj("繁殖馬")};
    return captions[static_cast<std::size_t>(tab)];
}

std::string PageCaption(KensakuPage page)
{
    return text::sj(page == KensakuPage::Kana ? "50音検索" : "詳細検索");
}

bool PageUsable(KensakuTab tab, KensakuPage page)
{
    if (tab == KensakuTab::Horse)
        return true;
    if (tab == KensakuTab::Race)
        return page == KensakuPage::Detail;
    return page == KensakuPage::Kana;
}

KensakuPage PageAfterTabSwitch(KensakuTab tab, bool detailRemembered)
{
    if (tab == KensakuTab::Horse)
        return detailRemembered ? KensakuPage::Detail : KensakuPage::Kana;
    return tab == KensakuTab::Race ? KensakuPage::Detail : KensakuPage::Kana;
}

KensakuPage PageAfterPageSwitch(KensakuTab tab, KensakuPage chosen)
{
    // Detail on the jockey tab comes back as Kana. The false has no effect: the horse tab alone
    // reads it, and both its pages are usable.
    return PageUsable(tab, chosen) ? chosen : PageAfterTabSwitch(tab, false);
}

bool RetiredBoxEnabled(KensakuTab tab)
{
    return tab == KensakuTab::Horse;
}

bool AgeRangeEnabled(KensakuTab tab)
{
    return tab == KensakuTab::Horse || tab == KensakuTab::Race || tab == KensakuTab::Sire ||
           tab == KensakuTab::Broodmare;
}

bool AgeRangeReset(KensakuTab tab)
{
    return AgeRangeEnabled(tab) && tab != KensakuTab::Race;
}

bool HorseConditionEntryEnabled(KensakuTab tab)
{
    // Sires and broodmares count as person tabs here, so both give true.
    return IsPersonTab(tab) && tab != KensakuTab::Jockey;
}

bool RaceConditionEntryEnabled(KensakuTab tab)
{
    return tab == KensakuTab::Horse || tab == KensakuTab::Jockey || tab == KensakuTab::Trainer ||
           tab == KensakuTab::Owner;
}

TabColours TabDrawColours(bool greyed, bool selected)
{
    // Greyed is tested before selected, so a tab that is both is painted grey.
    constexpr look::Rgb shadow{0xCF, 0xBF, 0xAF};
    if (greyed)
        return {{0x60, 0x60, 0x60}, {0x80, 0x80, 0x80}, shadow, {0x80, 0x80, 0x80}};
    if (selected)
        return {{0xEF, 0x50, 0x20}, {0xFF, 0xBF, 0x8F}, look::kBlack, look::kWhite};
    return {{0xE0, 0xD0, 0xC0}, {0xFF, 0xF0, 0xE0}, shadow, look::kBlack};
}

} // namespace kv::search
