#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/look/printcanvas.h"
#include "racecard/cardgrid.h"
#include "racecard/cardstate.h"
#include "racecard/printpainter.h"

namespace kv {
class Notifier;
}

// Printing the race card's big card (tab 0) or small card (tab 1) as one page, from the texts of
// the card grid as built for that tab.
namespace kv::racecard {

// What a print command checks before it starts; it shows nothing for either.
struct PrintGuard {
    bool busy = false;
    std::function<bool()> dataAccessBlocked;   // true: refused (the guard told the user)
};

// The refusals (CP932).
[[nodiscard]] const std::string &TooManyRunnersToPrintText();   // "19頭以上のレースは、印刷を行えません。"
[[nodiscard]] const std::string &ShowCardToPrintText();         // "大出馬表ページ、または、小出馬表ページを表示してください。"

// Brackets and horse numbers are printed unless the card is a special registration's and the
// setting leaves them out.
[[nodiscard]] bool PostsShown(std::string_view caption, const CardPrintSettings &settings);

struct PageBase {
    int width = 0;
    int height = 0;
    friend bool operator==(PageBase, PageBase) = default;
};

// The page size in base units (grid pixels) before the bets line.
[[nodiscard]] PageBase CardPageBase(const CardGridModel &grid, bool bigCard, int pastColumns,
                                    std::string_view caption, bool postsShown, const CardPrintSettings &settings);

// The base size of the card's page for the active card, 16 taller when a bets line is printed.
[[nodiscard]] PageBase PrintPageBase(const CardState &card, const CardGridModel &grid, bool bigCard,
                                     const CardPrintSettings &settings);

// "単勝 ７　馬連 ３－７　..." from the bet block; "" when it holds no bet.
[[nodiscard]] std::string BetsLineText(const std::array<std::int32_t, kBetBlockSize> &bets);

// The footnote under the card for its caption and the first runner's bracket; "" for none.
[[nodiscard]] std::string FootnoteText(std::string_view caption, int firstBracket, bool bigCard);

// Writes the footnote (if any) at y and returns the new bottom.
int DrawFootnote(PrintPainter &painter, std::string_view caption, int firstBracket, bool bigCard, int y);

// The small card from y = 0; returns the bottom of its rows.
int DrawSmallCard(PrintPainter &painter, const CardState &card, const CardGridModel &grid, std::string_view caption,
                  bool postsShown);

// The print command of the two cards: refuses with a message what cannot be printed, draws the
// page of the active tab at the size the route gives and hands it to the printer. True when a
// page went to the printer.
bool PrintRaceCard(const CardState &card, const CardGridModel &grid, int activeTab, const CardPrintSettings &settings,
                   const PrintGuard &guard, look::PagePrinter &printer, Notifier &notifier);

// The pixel size of a page and its scale: the base size at 1.0 on the direct route, else fitted
// to the print page's panel with the width's ratio as the scale.
struct PrintScale {
    int width = 0;
    int height = 0;
    double scale = 1.0;
};
[[nodiscard]] PrintScale ScaleForPrint(PageBase base, bool oldMethod, look::PrintPanel panel);

// The caption without its head: everything through "馬名表：" when it holds "馬名表", else through
// "出馬表：" (the whole caption when neither is there).
[[nodiscard]] std::string CaptionAfter(std::string_view caption, bool nameListToo);

} // namespace kv::racecard
