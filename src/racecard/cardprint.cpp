/*
 * Draws the active card as one page and hands it to the printer, with PrintRaceCard leading the
 * way from checks through measuring to drawing. Sizes are first found in base units, and
 * ScaleForPrint turns them into page pixels and a scale for the painter. Card, footnote and bets
 * line are drawn in that order, since each step needs the bottom left by the one before. The small
 * card's cells arrive as CP932 texts with fixed byte positions, so a change in how those texts are
 * built must be matched here.
 */
#include "racecard/cardprint.h"

#include <algorithm>

#include "base/messages.h"
#include "platform/look/printfit.h"
#include "platform/text/cp932.h"
#include "platform/text/fixedtext.h"
#include "racecard/bigcardprint.h"

namespace kv::racecard {

namespace {

using text::sj;

bool Contains(std::string_view text, std::string_view part)
{
    return text.find(part) != std::string_view::npos;
}

// Converted once and kept for the program's life, so the reference stays valid.
const std::string &SpecialWord()
{
    static const std::string word = sj("特別登録");
    return word;
}

// Row 0 is the header and is left out: 19 rows of 16 give 288. An empty grid gives 0, not a
// negative height.
int RowsHeight(const CardGridModel &grid)
{
    return std::max(0, grid.rowCount - 1) * grid.defaultRowHeight;
}

// The small card's header captions by grid column.
std::string SmallHeader(int col)
{
    static const char *const heads[] = {"枠", "馬", "馬名", "性齢", "予想", "騎手", "調教師", "前走"};
    if (col < 8)
        return sj(heads[col]);
    // Column 7 is the last run, so column 8 reads "２走前" and column 11 "５走前".
    return text::DigitToFullWidth(col - 6) + sj("走前");
}

// Fill of a prediction or past-run cell on the small card.
look::Rgb SmallPlainFill(const PrintPainter &p, bool scratched)
{
    if (!scratched)
        return look::kWhite;
    return p.settings().colour ? kPrintGrey : kPrintSilver;
}

// Bytes takes the first and last position, counted from 1, unlike records::Field, which takes a
// start and a length. Bytes 1-2 are the running style; 8-9 and 15-16 lie seven apart, the width
// one ranking adds with its rank (2), share (3) and mark (2).
void SmallPrediction(PrintPainter &p, const std::string &cell, int x, int y)
{
    if (cell.empty())
        return;
    p.PrintText(Bytes(cell, 1, 2), 10, StyleColour(Bytes(cell, 1, 2), p.palette()), x + 2, y + 2, true);
    p.Frame(x + 2, y + 2, x + 16, y + 16, look::kBlack);
    p.PrintText(Bytes(cell, 8, 9), 10, look::kBlack, x + 18, y + 2, false);
    p.PrintText(Bytes(cell, 15, 16), 10, look::kBlack, x + 34, y + 2, false);
}

// The place is compared as a full-width digit. Anything but １ to ５, blank or two narrow digits
// included, falls through to dark grey.
look::Rgb SmallPlaceColour(const PrintPainter &p, const std::string &place)
{
    if (!p.settings().colour)
        return look::kBlack;
    if (place == sj("１"))
        return {0, 64, 255};
    if (place == sj("２"))
        return {174, 158, 87};
    if (place == sj("３"))
        return {0, 174, 71};
    if (place == sj("４") || place == sj("５"))
        return {206, 0, 119};
    return {80, 80, 80};
}

// Cuts the cell by bytes: 1-3 days, 4-6 course, 7-8 a short text, 9-10 place, 11-13 time index.
// The x offsets are fixed, so a wider part would run into the next one.
void SmallPastRun(PrintPainter &p, const CardState &card, const std::string &cell, int x, int y, int h)
{
    const bool colour = p.settings().colour;
    const std::string days = Bytes(cell, 1, 3);
    // 89 days print blue and 90 red; days that do not read as a number count as 0 and print blue.
    p.PrintText(days + sj("日"), 10, text::TextToIntDef(days, 0) < 90 ? p.palette().blue : p.palette().red, x + 2,
                y + 2, false);
    look::Rgb course = look::kBlack;
    if (colour) {
        const std::string surface = Bytes(cell, 4, 4);
        // Byte 4 decides: "T" gives green, "D" black and any other letter purple.
        course = surface == "T" ? look::Rgb{0, 112, 0} : surface == "D" ? look::kBlack : p.palette().purple;
    }
    p.PrintText(Bytes(cell, 4, 6), 10, course, x + 36, y + 2, false);
    p.PrintText(Bytes(cell, 7, 8), 10, colour ? look::Rgb{128, 0, 0} : look::kBlack, x + 58, y + 2, false);
    const std::string place = Bytes(cell, 9, 10);
    p.PrintText(place, 10, SmallPlaceColour(p, place), x + 74, y + 2, true);
    p.Frame(x + 73, y + 1, x + 89, y + h - 1, look::kBlack);
    const std::string index = Bytes(cell, 11, 13);
    p.PrintText(index, 10, IndexColour(index, card.MaxTimeIndex, p.palette()), x + 94, y + 2, true);
}

// Row 1 belongs to runner 0. Fills come before the text in each branch, as a later fill would
// cover it.
void SmallRunnerCell(PrintPainter &p, const CardState &card, const CardGridModel &grid, int col, int row, int x,
                     int y, int w, int h)
{
    const int i = row - 1;
    const bool scratched = i >= 0 && i < kCardRunners && card.Scratched[static_cast<std::size_t>(i)];
    const look::Rgb rowColour = scratched ? kPrintGrey : look::kWhite;
    const std::string &cell = grid.at(col, row);
    // The first two columns are shifted by one unit with their width unchanged. The horse number's
    // fill thus reaches one unit into the next column, whose own fill covers it because columns
    // are drawn from left to right.
    if (col <= 1)
        ++x;
    switch (col) {
    case 0: {
        look::Rgb bracket;
        const int number = i >= 0 && card.CardRunners[static_cast<std::size_t>(i)]
            ? card.CardRunners[static_cast<std::size_t>(i)]->bracket
            : 0;
        // The colour is set by the call, so it may be used only when that returns true; otherwise
        // the number stands without a strip.
        if (p.settings().colour && PrintBracketColour(number, bracket))
            p.Fill(x, y, x + 4, y + h - 1, bracket);
        p.Text(cell, 9, true, look::kBlack, x + 6, y + 4);
        return;
    }
    case 1:
        p.Fill(x, y, x + w, y + h, rowColour);
        p.Text(cell, 9, true, look::kBlack, x + 4, y + 4);
        return;
    case 4:
        p.Fill(x, y, x + w, y + h, SmallPlainFill(p, scratched));
        SmallPrediction(p, cell, x, y);
        return;
    default:
        break;
    }
    if (col >= 7) {
        // No past run gives a silver cell even for a scratched runner, whose other past-run cells
        // are grey in colour print.
        if (cell.empty()) {
            p.Fill(x, y, x + w, y + h, kPrintSilver);
            return;
        }
        p.Fill(x, y, x + w, y + h, SmallPlainFill(p, scratched));
        SmallPastRun(p, card, cell, x, y, h);
        return;
    }
    p.Fill(x, y, x + w, y + h, rowColour);
    p.Text(cell, 9, true, look::kBlack, x + 2, y + 4);
}

} // namespace

const std::string &TooManyRunnersToPrintText()
{
    static const std::string t = sj("19頭以上のレースは、印刷を行えません。");
    return t;
}

const std::string &ShowCardToPrintText()
{
    static const std::string t = sj("大出馬表ページ、または、小出馬表ページを表示してください。");
    return t;
}

// Without the special registration word in the caption, the setting has no say.
bool PostsShown(std::string_view caption, const CardPrintSettings &settings)
{
    return Contains(caption, SpecialWord()) ? settings.specialCardPosts : true;
}

PageBase CardPageBase(const CardGridModel &grid, bool bigCard, int pastColumns, std::string_view caption,
                      bool postsShown, const CardPrintSettings &settings)
{
    // Room for the footnote, which moves the bottom down by 16.
    const int special = Contains(caption, SpecialWord()) ? 16 : 0;
    if (bigCard) {
        // A fixed page, whatever the number of runners or columns; the grid is measured just for
        // the old method or when fitting to paper.
        if (!settings.oldMethod && !settings.fitToPaper)
            return {settings.colour ? 1420 : 1356, 1224};
        int width = 0;
        for (const PrintedColumn &c : BigCardColumns(grid, pastColumns, postsShown, settings.colour))
            width += c.width;
        const int height = kBigCardHeaderHeight + RowsHeight(grid) + special;
        return {settings.oldMethod ? width : width + 72, height};
    }
    if (!settings.oldMethod)
        return {948, 374};
    int width = 0;
    for (int col = 0; col <= 11 && col < grid.colCount; ++col)
        width += GridColumnWidth(grid, col);
    if (!postsShown && GridColumnWidth(grid, 0) > 0)
        width -= GridColumnWidth(grid, 0);
    // The 8 matches the widening of the horse name column in DrawSmallCard, the first 16 its
    // caption line.
    return {width + 8, grid.row0Height + RowsHeight(grid) + 16 + special};
}

PageBase PrintPageBase(const CardState &card, const CardGridModel &grid, bool bigCard,
                        const CardPrintSettings &settings)
{
    const std::string &caption = card.Controls.caption;
    PageBase base = CardPageBase(grid, bigCard, card.PastColumnCount, caption, PostsShown(caption, settings), settings);
    if (!BetsLineText(card.SuggestedBets).empty())
        base.height += 16;
    return base;
}

// Unlike SuggestedBetsText, this takes just the first single and treats 0 as empty as well as -1.
std::string BetsLineText(const std::array<std::int32_t, kBetBlockSize> &bets)
{
    std::string line;
    if (bets[30] > 0)
        line += sj("単勝 ") + text::DigitToFullWidth(bets[30]) + sj("　");
    for (int p = 0; p < 6; ++p) {
        const int first = bets[static_cast<std::size_t>(3 * p)];
        const int second = bets[static_cast<std::size_t>(3 * p + 1)];
        if (first <= 0 || second <= 0)
            continue;
        if (p == 0)
            line += sj("馬連 ");
        line += text::DigitToFullWidth(first) + sj("－") + text::DigitToFullWidth(second) + sj("　");
    }
    return line;
}

// The name list without brackets is tested first, so it wins when the caption also holds the
// special registration word. For a special registration, a first bracket other than 0 means a
// virtual card, worded differently for big and small; bracket 0 gives the name list's note.
std::string FootnoteText(std::string_view caption, int firstBracket, bool bigCard)
{
    if (Contains(caption, sj("出走馬名表")) && firstBracket == 0)
        return sj("※この出馬表は、枠順未確定の出走予定馬名表です。実際のレースのものとは異なりますので、ご注意ください。");
    if (!Contains(caption, SpecialWord()))
        return {};
    if (firstBracket != 0)
        return bigCard ? sj("※この出馬表は、特別登録データを元に作成された仮想出馬表です。枠順など、実際のレースのものとは異なりますので、ご注意ください。")
                       : sj("※この出馬表は、特別登録馬データを元に作成された仮想出馬表です。枠順など、実際のレースのものとは異なりますので、ご注意ください。");
    return sj("※この出馬表は、特別登録馬データを元に作成された特別登録馬名表です。実際のレースのものとは異なりますので、ご注意ください。");
}

int DrawFootnote(PrintPainter &painter, std::string_view caption, int firstBracket, bool bigCard, int y)
{
    const std::string note = FootnoteText(caption, firstBracket, bigCard);
    // Without a note y comes back unchanged, so the bets line moves up into its place.
    if (note.empty())
        return y;
    painter.PrintText(note, 10, painter.palette().red, 4, y, false);
    return y + 16;
}

std::string CaptionAfter(std::string_view caption, bool nameListToo)
{
    const std::string nameList = sj("馬名表");
    const std::string head = nameListToo && Contains(caption, nameList) ? sj("馬名表：") : sj("出馬表：");
    // Keeps what follows the first match: "A 出馬表：B" gives "B". Caption and head must both be
    // CP932, since the search compares bytes.
    const std::size_t at = caption.find(head);
    if (at == std::string_view::npos)
        return std::string(caption);
    return std::string(caption.substr(at + head.size()));
}

// Draws column by column, each starting again at y = 16, so they all end at the same bottom.
// Hidden columns do not move x, and those after them close the gap. With no column shown the
// bottom stays 16, just under the caption.
int DrawSmallCard(PrintPainter &p, const CardState &card, const CardGridModel &grid, std::string_view caption,
                  bool postsShown)
{
    p.setFace(p.pageFace());
    p.PrintText(CaptionAfter(caption, true), 10, look::kBlack, 0, 0, false);
    int x = 0;
    int bottom = 16;
    for (int col = 0; col <= 11 && col < grid.colCount; ++col) {
        const int gridWidth = GridColumnWidth(grid, col);
        if (gridWidth == 0 || (!postsShown && col <= 1))
            continue;
        const int w = col == 2 ? gridWidth + 8 : gridWidth;
        int y = 16;
        p.Text(SmallHeader(col), 9, true, look::kBlack, x + 2, y + 4);
        y += grid.row0Height;
        for (int row = 1; row < grid.rowCount; ++row) {
            SmallRunnerCell(p, card, grid, col, row, x, y, w, grid.defaultRowHeight);
            y += grid.defaultRowHeight;
        }
        bottom = y;
        x += w;
    }
    // Drawn after the cells, because x has by then grown to the full width and no later fill can
    // cover the lines.
    p.Line(0, 16, x, 16, look::kBlack);
    p.Line(0, 32, x, 32, look::kBlack);
    return bottom;
}

// Base width 948 fitted to 1896 gives a scale of 2.0. The divisor is at least 1, so a card without
// columns does not divide by zero.
PrintScale ScaleForPrint(PageBase base, bool oldMethod, look::PrintPanel panel)
{
    if (oldMethod)
        return {base.width, base.height, 1.0};
    const look::PrintSize fitted = look::FitPrintSize(base.width, base.height, panel);
    return {fitted.width, fitted.height, static_cast<double>(fitted.width) / std::max(1, base.width)};
}

bool PrintRaceCard(const CardState &card, const CardGridModel &grid, int activeTab, const CardPrintSettings &settings,
                   const PrintGuard &guard, look::PagePrinter &printer, Notifier &notifier)
{
    // Busy is tested first, so the data access guard, which may show a message, is not asked
    // during a running print. An empty guard function counts as no objection.
    if (guard.busy || (guard.dataAccessBlocked && guard.dataAccessBlocked()))
        return false;
    if (card.RunnerCount >= 19) {
        base::Inform(notifier, TooManyRunnersToPrintText());
        return false;
    }
    // holdsRace is checked before anything of the race is measured or drawn.
    if ((activeTab != TabDenma && activeTab != TabDenmaMini) || !card.holdsRace()) {
        base::Inform(notifier, ShowCardToPrintText());
        return false;
    }
    const bool bigCard = activeTab == TabDenma;
    const std::string &caption = card.Controls.caption;
    const bool posts = PostsShown(caption, settings);
    const PageBase base = PrintPageBase(card, grid, bigCard, settings);
    const std::string bets = BetsLineText(card.SuggestedBets);
    // The size must be final here, as beginPage makes the canvas from it and the bets line drawn
    // later cannot enlarge it.
    const PrintScale page = ScaleForPrint(base, settings.oldMethod, printer.measure());
    look::PrintCanvas &canvas = printer.beginPage(page.width, page.height);
    PrintPainter painter(canvas, page.scale, settings);
    int y = bigCard ? DrawBigCard(painter, card, grid, posts) : DrawSmallCard(painter, card, grid, caption, posts);
    painter.setFace(painter.pageFace());
    y = DrawFootnote(painter, caption, card.firstBracket(), bigCard, y);
    if (!bets.empty() && card.Controls.kaimeEnabled && posts) {
        // Whitens the page from the bets line to its foot. The canvas takes page pixels, so y goes
        // through S; the painter's own calls take base units and scale them.
        canvas.fill({0, painter.S(y), page.width, page.height}, look::kWhite);
        painter.PrintText(bets, 10, look::kBlack, 4, y, true);
    }
    printer.printPage(caption, settings.oldMethod);
    return true;
}

} // namespace kv::racecard
