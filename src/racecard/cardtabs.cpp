/*
 * Decides what happens when the card's tab changes, and supplies the tabs' captions, colours and
 * caption position. Page_DenmaChange may swap the requested tab for another, then has the builders
 * fill the page and returns the tab that came up with the focus and layout flags for the caller to
 * apply. The busy flag in the context outlives the call and turns away a change that arrives while
 * another is still being built.
 */
#include "racecard/cardtabs.h"

#include "base/messages.h"
#include "platform/text/cp932.h"
#include "records/jv_ra.h"
#include "records/jv_se.h"

namespace kv::racecard {

namespace {

using text::sj;

void Refuse(CardTabContext &context, const char *message)
{
    base::Inform(context.notifier, sj(message));
}

} // namespace

CardTabOutcome Page_DenmaChange(CardState &card, int activeTab, std::string_view senderName,
                                CardTabContext &context, CardTabBuilders &builders)
{
    CardTabOutcome out;
    out.tab = activeTab;
    // On this way out the tab is the requested one and nothing has been built. The callback may be
    // unset, so it is tested before it is called.
    if (context.busy || (context.dataAccessBlocked && context.dataAccessBlocked()))
        return out;
    out.built = true;

    // Without a race nothing is refused here. A refused tab becomes TabDenma before the flags
    // below are set, so help topic, scroll bars and builder follow the replacement.
    if (card.CardRace) {
        if (out.tab == TabKako && card.CardRace->shortName3 == sj("　　　")) {
            Refuse(context, "過去の結果は、特別競走以外では、表示することができません。");
            out.tab = TabDenma;
        } else if (out.tab == TabOdds && card.firstBracket() == 0) {
            // firstBracket is 0 while the brackets are not drawn, and also when the first slot has
            // no runner.
            Refuse(context, "特別登録・出走馬名表では、オッズページは表示することができません。");
            out.tab = TabDenma;
        } else if (out.tab == TabMemo && card.firstBracket() == 0) {
            Refuse(context, "特別登録・出走馬名表では、メモは使用することができません。");
            out.tab = TabDenma;
        }
    }

    context.helpTopicIndex = out.tab;
    context.busy = true;
    out.bakenchouVisible = out.tab == TabOdds;
    out.bothScrollBars = out.tab == TabDenma || out.tab == TabDenmaMini;
    out.resetLeftColumn = out.tab >= TabSankou;

    switch (out.tab) {
    case TabDenma:
        builders.BuildCardGrid(TabDenma);
        out.focus = CardTabOutcome::Focus::CardGrid;
        break;
    case TabDenmaMini:
        out.hideGrid = true;
        builders.BuildCardGrid(TabDenmaMini);
        out.focus = CardTabOutcome::Focus::CardGrid;
        break;
    case TabOdds:
        card.SelectionHighlight = true;
        out.moveOddsCursor = true;
        builders.BuildOddsPage();
        // A change that came from the odds snapshot list leaves the focus there instead of moving
        // it to the grid.
        out.focus = senderName.find("Jikei") != std::string_view::npos ? CardTabOutcome::Focus::Jikei
                                                                       : CardTabOutcome::Focus::CardGrid;
        break;
    case TabSankou:
        // Marked as built only when a distance was found, so a card without reference races
        // searches again at each visit.
        if (card.ReferenceTabBuilt)
            break;
        builders.BuildReferenceRaces(0);
        if (builders.ReferenceDistanceCount() > 0) {
            card.ReferenceTabBuilt = true;
            // Dropped before the call so that CB_KyoriChange runs with the flag down; a tab change
            // from inside it would otherwise be turned away.
            context.busy = false;
            builders.CB_KyoriChange();
        } else {
            base::Inform(context.notifier, sj("参考レースはありません。"));
            out.tab = TabDenmaMini;
            builders.BuildCardGrid(TabDenmaMini);
            out.focus = CardTabOutcome::Focus::CardGrid;
        }
        break;
    case TabKako:
        // A grid that is already visible is taken as filled and is not built again.
        if (!card.Controls.kakoVisible)
            builders.BuildPastResults();
        break;
    case TabGaitou:
    case TabShisu:
    case TabTaijyu:
    case TabMemo:
        // The builder tells these four apart by the tab number.
        builders.BuildCardGrid(out.tab);
        break;
    default:
        break;
    }
    context.busy = false;
    return out;
}

TabLook TabGradient(bool active)
{
    if (active)
        return {{0xEF, 0x50, 0x20}, {0xFF, 0xBF, 0x8F}};
    return {{0xE0, 0xD0, 0xC0}, {0xFF, 0xF0, 0xE0}};
}

// A caption of 69 on a tab 60 wide starts 4 to the left of the tab, as -9 / 2 is -4, and sticks
// out by 5 on the right.
int TabCaptionX(int left, int width, int captionWidth)
{
    // Truncated toward zero, as the caption may be wider than its tab.
    return left + (width - captionWidth) / 2;
}

std::string TabCaption(int tab)
{
    // Positions follow CardTab, 0 being 出馬表 and 8 メモ, so both must change together. The padding
    // blanks are part of the caption.
    static const char *const captions[kTabCount] = {
        "    出馬表    ", "小出馬表", "    オッズ     ", " 参考レース ", " 過去の結果 ",
        "  条件別成績  ", "指数", "馬体重", "メモ",
    };
    return tab >= 0 && tab < kTabCount ? sj(captions[tab]) : std::string();
}

std::string GraphTabCaption(int tab)
{
    static const char *const captions[kGraphTabCount] = {
        "全成績", "距離", "コース", "間隔", "月", "クラス", "Ｈﾍﾟｰｽ", "Ｍﾍﾟｰｽ", "Ｓﾍﾟｰｽ", "枠", "斤量", "騎手", "馬体重",
    };
    // The range test keeps a number outside the table from reading beyond it; such a tab gets an
    // empty caption.
    return tab >= 0 && tab < kGraphTabCount ? sj(captions[tab]) : std::string();
}

} // namespace kv::racecard
