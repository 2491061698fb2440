#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/look/rgb.h"
#include "racecard/cardstate.h"

namespace kv {
class Notifier;
}

namespace kv::racecard {

// The builders of the tabs' contents, as the window provides them.
class CardTabBuilders {
public:
    virtual ~CardTabBuilders() = default;
    // The card grid of the tab: the big card (tab 0), the small card (1) or the grids of tabs 5 to 8.
    // The tab is the one being built, which is not always the tab the tab bar shows yet.
    virtual void BuildCardGrid(int tab) = 0;
    virtual void BuildOddsPage() = 0;
    virtual void BuildReferenceRaces(int mode) = 0;
    [[nodiscard]] virtual int ReferenceDistanceCount() = 0;   // items of the distance box
    virtual void CB_KyoriChange() = 0;
    virtual void BuildPastResults() = 0;
};

// The main window's state the tab handler reads and writes.
struct CardTabContext {
    bool &busy;
    int &helpTopicIndex;
    std::function<bool()> dataAccessBlocked;   // true: refused (it told the user)
    Notifier &notifier;
};

// What the window does with its controls after the handler ran.
struct CardTabOutcome {
    bool built = false;              // false: refused at once, nothing changed
    int tab = TabDenma;              // the tab to make active
    bool bakenchouVisible = false;   // the popup's separator and betting-book entry
    bool bothScrollBars = false;     // else only the vertical one
    bool resetLeftColumn = false;
    bool hideGrid = false;           // hide the card grid before it is rebuilt
    bool moveOddsCursor = false;     // the odds tab put the grid's cursor on its first runner cell
    enum class Focus { None, CardGrid, Jikei } focus = Focus::None;
};

// Builds what the active tab shows: refuses the tabs the race cannot show (they fall back to
// tab 0 after the message), raises Busy around the work and calls the tab's builder. Returns at
// once while Busy is set or data access is refused.
CardTabOutcome Page_DenmaChange(CardState &card, int activeTab, std::string_view senderName,
                                CardTabContext &context, CardTabBuilders &builders);

// The look of a drawn tab: gradient ends, and where its caption starts.
struct TabLook {
    look::Rgb top;
    look::Rgb bottom;
};
[[nodiscard]] TabLook TabGradient(bool active);
inline constexpr look::Rgb kInactiveTabShade{0xCF, 0xBF, 0xAF};
[[nodiscard]] int TabCaptionX(int left, int width, int captionWidth);

// The captions of the card's tabs and of the results-by-condition tabs (CP932).
[[nodiscard]] std::string TabCaption(int tab);
[[nodiscard]] std::string GraphTabCaption(int tab);
inline constexpr int kGraphTabCount = 13;

} // namespace kv::racecard
