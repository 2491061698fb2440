/*
 * Has the source rebuild the odds tab kind by kind and draws what its grids hold onto one page.
 * PrintOdds checks the refusals, settles the page size, draws the runner table and places the
 * blocks by the bottom and width that RunnerTable hands back. The block functions take brackets
 * and the runner count from the card and odds texts from the grid, and the colour rules read a
 * colour out of those texts. The grid holds the kind shown last, so a block is drawn before the
 * next kind is asked for. The user's kind is restored before the page goes to the printer.
 */
#include "racecard/oddsprint.h"

#include <algorithm>
#include <vector>

#include "base/messages.h"
#include "platform/text/cp932.h"
#include "platform/text/fixedtext.h"
#include "racecard/bigcardprint.h"
#include "records/textutil.h"

namespace kv::racecard {

namespace {

using look::Rgb;
using text::sj;

constexpr Rgb kNearBlack{1, 1, 1};
// Height of a header box or an odds row in the blocks. The runner table takes its heights from the
// grid instead.
constexpr int kRow = 16;

const char *const kKindNames[] = {"枠連", "馬連", "ワイド", "馬単", "３連複", "３連単"};

bool Contains(std::string_view text, std::string_view part)
{
    return text.find(part) != std::string_view::npos;
}

bool Blank(std::string_view text)
{
    return records::TrimRight(text).empty();
}

// Built on the first call and kept, so the returned reference stays valid. Cells are searched for
// this text, which must match the grid's wording byte for byte.
const std::string &Cancelled()
{
    static const std::string t = sj("ﾄﾘｹｼ");
    return t;
}

// Box colours: the bracket colours with a brighter orange and pink.
bool BoxColour(int bracket, Rgb &colour)
{
    // Only 7 and 8 are set here; the rest goes to PrintBracketColour. Callers use the colour only
    // after a true result.
    if (bracket == 7) {
        colour = {255, 128, 0};
        return true;
    }
    if (bracket == 8) {
        colour = {255, 70, 172};
        return true;
    }
    return PrintBracketColour(bracket, colour);
}

// Horse numbers start at 1 and the array at 0, so horse 1 reads entry 0. A number out of range or
// an entry without a record gives bracket 0.
int RunnerBracket(const CardState &card, int horse)
{
    const records::JV_SE *se = horse >= 1 && horse <= kCardRunners ? card.CardRunners[static_cast<std::size_t>(horse - 1)]
                                                                   : nullptr;
    return se ? se->bracket : 0;
}

// A header box of a block column with its coloured band and number.
void HeaderBox(PrintPainter &p, int x, int y, int width, int bracket, int number, int numberX)
{
    p.Box(x, y, x + width, y + kRow, look::kBlack, look::kWhite);
    Rgb colour;
    // The band is one unit high, just inside the top edge, so the number two units down stays
    // clear of it.
    if (p.settings().colour && BoxColour(bracket, colour))
        p.Fill(x + 1, y + 1, x + width - 1, y + 2, colour);
    p.PrintText(text::DigitToFullWidth(number), 9, look::kBlack, numberX, y + 2, true);
}

// The odds of a box: "－" where the grid holds none.
void OddsText(PrintPainter &p, const std::string &cell, int x, int y, Rgb colour)
{
    // A blank cell gets a black dash set further in, and the colour passed is ignored. The colour
    // rules may therefore return anything for a blank cell.
    if (Blank(cell))
        p.PrintText(sj("－"), 9, look::kBlack, x + 28, y + 2, false);
    else
        p.PrintText(cell, 9, colour, x + 20, y + 2, false);
}

// The runner table of part A; returns its bottom.
int RunnerTable(PrintPainter &p, const CardState &card, const CardGridModel &list, int &tableWidth)
{
    static const char *const heads[] = {"枠", "馬", "馬名", "単勝", "複勝", "馬体重"};
    const bool bold = !p.settings().oldMethod;
    const bool colour = p.settings().colour;
    int x = 0;
    int bottom = 16;
    // The list may carry two more columns for combined odds; the print stops at the body weight,
    // and heads has no entry beyond it.
    const int cols = std::min(6, list.colCount);
    for (int col = 0; col < cols; ++col) {
        const int w = GridColumnWidth(list, col);
        // The body-weight column is set 4 to the right. The shift stays in x below, so the table
        // width handed back includes it.
        const int cx = col == 5 ? x + 4 : x;
        int y = 16;
        p.Text(sj(heads[col]), 9, bold, look::kBlack, cx + 2, y + 4);
        y += list.row0Height;
        p.Line(0, y, col == 5 ? cx + w - 4 : cx + w, y, look::kBlack);
        for (int row = 1; row < list.rowCount; ++row) {
            const int h = list.defaultRowHeight;
            const int i = row - 1;
            // The row number is the horse number, so row 1 reads flag 0. The bound keeps a longer
            // list from reading past the array.
            const bool scratched = i < kCardRunners && card.Scratched[static_cast<std::size_t>(i)];
            const std::string &cell = list.at(col, row);
            const int left = col <= 1 ? cx + 1 : cx;
            // The win odds column decides for the whole row: its cancel text turns the other
            // columns silver, ahead of the grey for a scratched runner. Column 0 keeps its own
            // background.
            const bool cancelled = col != 0 && Contains(list.at(3, row), Cancelled());
            p.Fill(left, y, left + w, y + h, cancelled ? kPrintSilver : scratched ? kPrintGrey : look::kWhite);
            Rgb textColour = look::kBlack;
            Rgb box;
            if (col == 0 && colour && BoxColour(RunnerBracket(card, row), box))
                p.Fill(left + 1, y, left + 5, y + h - 1, box);
            if (!cancelled && col == 3)
                textColour = WinOddsColour(cell, colour);
            // The figure must be above 9 to be coloured: 9 stays black, 10 turns red, or blue when
            // the cell holds the full-width minus. Text without a number counts as 0.
            if (!cancelled && col == 5 && colour && text::TextToIntDef(Bytes(cell, 7, 8), 0) > 9)
                textColour = Contains(cell, sj("－")) ? Rgb{0, 64, 255} : Rgb{255, 0, 0};
            p.Text(cell, 9, bold, textColour, left + (col == 0 ? 6 : col == 1 ? 4 : 2), y + 4);
            y += h;
        }
        bottom = y;
        x = cx + w;
    }
    tableWidth = x;
    p.Frame(0, 16, x, bottom, look::kBlack);
    return bottom;
}

// The bracket quinella block beside the table: brackets 1-4 side by side, 5 under 4, 6-8 stepping
// back to the left.
void BracketBlock(PrintPainter &p, const CardState &card, const CardGridModel &odds, int x0)
{
    const bool colour = p.settings().colour;
    const bool oldMethod = p.settings().oldMethod;
    int x = x0;
    int y = 16;
    // With fewer than 8 runners the brackets end at the runner count, and the inner loop below
    // stops there too.
    const int brackets = std::min(8, card.RunnerCount);
    for (int b = 1; b <= brackets; ++b) {
        if (b >= 2 && b <= 4) {
            x += 62;
            y = 16;
        } else if (b == 5) {
            // Bracket 5 keeps the x of bracket 4 and starts where that column ends. With 8 runners
            // bracket 4 has a header and five rows, 4-4 to 4-8, so y = 16 + 16 + 16 * 5 = 112.
            y = 16 + kRow + kRow * std::max(0, std::min(8, card.RunnerCount) - 4 + 1);
        } else if (b > 5) {
            // One step left and one row down meets the bottom of the next column, which is one row
            // longer. With 8 runners bracket 6 starts at 128, where column 3 ends.
            x -= 62;
            y += kRow;
        }
        HeaderBox(p, x, y, 60, b, b, x + 24);
        for (int c = b; c <= 8 && c <= card.RunnerCount; ++c) {
            const int yc = y + kRow + kRow * (c - b);
            p.Box(x + 1, yc + 1, x + 15, yc + 15, look::kBlack, look::kWhite);
            Rgb box;
            const bool coloured = colour && BoxColour(c, box);
            // The number sits one unit lower than in the framed form, to clear the band filled at
            // the top of the box.
            int numberY = yc + 3;
            if (coloured && oldMethod) {
                p.Frame(x + 1, yc + 1, x + 15, yc + 15, box);
                numberY = yc + 2;
            } else if (coloured) {
                p.Fill(x + 2, yc + 2, x + 14, yc + 3, box);
            }
            p.PrintText(text::DigitToFullWidth(c), 9, look::kBlack, x + 2, numberY, true);
            const std::string &cell = odds.at(b, c);
            OddsText(p, cell, x, yc, BracketOddsColour(cell, colour));
        }
    }
}

// The walk of the quinella and wide block: column places by first horse.
struct PairColumn {
    int first;
    int x;
    int y;
};

// Folds the triangle of pairs into two interlocking halves. With 16 runners h is 7: horses 1-8 run
// left to right along the top, 9 goes under 8, and 10-15 step back to the left, ending under horse
// 2. Fewer than two runners give no columns.
std::vector<PairColumn> PairColumns(int runners, int width, int y0)
{
    std::vector<PairColumn> columns;
    const int h = runners / 2 - 1;
    int x = 0;
    int y = y0 + 16;
    for (int m = 1; m <= runners - 1; ++m) {
        columns.push_back({m, x, y});
        const int i = m - 1;
        if (i < h) {
            x += width;
            y = y0 + 16;
        } else if (i == h) {
            // Moves past the header and the runners - m rows of the column just placed. For horse
            // 8 of 16 that is 16 + 16 * 8 = 144.
            y += kRow + kRow * (runners - m);
        } else {
            x -= width;
            y += kRow;
        }
    }
    return columns;
}

// Draws the boxes and the quinella odds. With the wide width of 146 the right part of a column
// stays free for WideOdds, which must get the same columns to hit the same rows.
void PairBlock(PrintPainter &p, const CardState &card, const CardGridModel &odds, const std::vector<PairColumn> &columns,
               int width)
{
    const bool colour = p.settings().colour;
    const bool oldMethod = p.settings().oldMethod;
    for (const PairColumn &c : columns) {
        HeaderBox(p, c.x, c.y, width - 4, RunnerBracket(card, c.first), c.first, c.x + width / 2 - 8);
        for (int n = c.first + 1; n <= card.RunnerCount; ++n) {
            const int yn = c.y + kRow * (n - c.first);
            p.Box(c.x + 1, yn + 1, c.x + 15, yn + 15, look::kBlack, look::kWhite);
            Rgb box;
            if (colour && BoxColour(RunnerBracket(card, n), box))
                p.Fill(c.x + 2, yn + 2, c.x + 14, yn + 3, box);
            p.Text(text::DigitToFullWidth(n), 9, !oldMethod, look::kBlack, c.x + (oldMethod ? 2 : 1), yn + 3);
            const std::string &cell = odds.at(c.first, n);
            OddsText(p, cell, c.x, yn, PairOddsColour(cell, colour));
        }
    }
}

void WideOdds(PrintPainter &p, const CardState &card, const CardGridModel &odds, const std::vector<PairColumn> &columns)
{
    for (const PairColumn &c : columns)
        for (int n = c.first + 1; n <= card.RunnerCount; ++n) {
            const std::string &cell = odds.at(c.first, n);
            // PairBlock has already drawn the row, so blank and cancelled pairs are left empty
            // here. This is also why WideOddsColour needs no test for the cancel text.
            if (Blank(cell) || Contains(cell, Cancelled()))
                continue;
            p.PrintText(cell, 9, WideOddsColour(cell, p.settings().colour), c.x + 68, c.y + kRow * (n - c.first) + 2,
                        false);
        }
}

void ExactaBlock(PrintPainter &p, const CardState &card, const CardGridModel &odds, int y0)
{
    const bool colour = p.settings().colour;
    for (int m = 1; m <= card.RunnerCount; ++m) {
        const int x = 70 * (m - 1);
        const int y = y0 + 16;
        HeaderBox(p, x, y, 66, RunnerBracket(card, m), m, x + 27);
        // Order matters in this kind, so n runs over the full field, not from m + 1 as in
        // PairBlock. The row n = m is drawn too, with what the grid holds there.
        for (int n = 1; n <= card.RunnerCount; ++n) {
            const int yn = y + kRow * n;
            p.Box(x + 1, yn + 1, x + 15, yn + 15, look::kBlack, look::kWhite);
            Rgb box;
            if (colour && BoxColour(RunnerBracket(card, n), box)) {
                p.Fill(x + 2, yn + 2, x + 3, yn + 14, box);
                p.Fill(x + 2, yn + 2, x + 14, yn + 3, box);
                p.Fill(x + 13, yn + 2, x + 14, yn + 14, box);
                p.Fill(x + 2, yn + 13, x + 14, yn + 14, box);
            }
            p.PrintText(text::DigitToFullWidth(n), 9, look::kBlack, x + 2, yn + 2, true);
            const std::string &cell = odds.at(m, n);
            OddsText(p, cell, x, yn, PairOddsColour(cell, colour));
        }
    }
}

// Both limits are inclusive: with 29 and 49, 29 is red, 30 and 49 are green and 50 takes the last
// colour.
Rgb ByBands(int v, int redUpTo, int greenUpTo, Rgb otherwise)
{
    if (v <= redUpTo)
        return {255, 0, 0};
    if (v <= greenUpTo)
        return {0, 128, 0};
    return otherwise;
}

} // namespace

const std::string &NoOddsToPrintText()
{
    static const std::string t = sj("オッズデータがありません。");
    return t;
}

const std::string &NoTrioPrintText()
{
    static const std::string t = sj("３連オッズの印刷は行えません。");
    return t;
}

std::string MissingOddsKindText(int kind)
{
    // The clamp keeps the index inside the six names: a negative kind takes the first, one above 5
    // the last.
    const std::string name = sj(kKindNames[std::clamp(kind, 0, 5)]);
    return name + sj("のオッズデータがないため、") + name + sj("の表は印刷していません。");
}

Rgb WinOddsColour(std::string_view cell, bool colour)
{
    if (!colour)
        return look::kBlack;
    // Bands of the parsed number: up to 4 blue, 5-9 red, 10-29 green, from 30 black. Text that is
    // no number counts as 0 and comes out blue.
    const int v = text::TextToIntDef(Bytes(cell, 1, 3), 0);
    if (v < 5)
        return {0, 64, 255};
    if (v <= 9)
        return {255, 0, 0};
    if (v <= 29)
        return {0, 128, 0};
    return look::kBlack;
}

Rgb BracketOddsColour(std::string_view cell, bool colour)
{
    // Tested before the colour setting, so a cancelled pair is silver in black printing as well.
    // PairOddsColour gives black for it instead.
    if (Contains(cell, Cancelled()))
        return kPrintSilver;
    if (!colour)
        return look::kBlack;
    if (Blank(Bytes(cell, 1, 3)))
        return {0, 64, 255};
    return ByBands(text::TextToIntDef(Bytes(cell, 1, 4), 0), 29, 49, look::kBlack);
}

Rgb PairOddsColour(std::string_view cell, bool colour)
{
    if (!colour || Contains(cell, Cancelled()))
        return look::kBlack;
    // Numbers are right-aligned, so blanks at the front mean a short, low figure. This must come
    // before the bands, where a low figure would turn red.
    if (Blank(Bytes(cell, 1, 4)))
        return {0, 0, 255};
    return ByBands(text::TextToIntDef(Bytes(cell, 1, 5), 0), 29, 49, kNearBlack);
}

Rgb WideOddsColour(std::string_view cell, bool colour)
{
    if (!colour)
        return look::kBlack;
    if (Blank(Bytes(cell, 1, 2)))
        return {0, 0, 255};
    return ByBands(text::TextToIntDef(Bytes(cell, 1, 3), 0), 29, 49, kNearBlack);
}

bool PrintOdds(const CardState &card, OddsPrintSource &source, const CardPrintSettings &settings,
               const PrintGuard &guard, look::PagePrinter &printer, Notifier &notifier)
{
    // A busy or blocked state ends the command without a message. The callback is optional and is
    // called only when set.
    if (guard.busy || (guard.dataAccessBlocked && guard.dataAccessBlocked()))
        return false;
    if (!source.oddsGridShown()) {
        base::Inform(notifier, NoOddsToPrintText());
        return false;
    }
    const int userKind = source.shownKind();
    if (userKind >= 4) {
        base::Inform(notifier, NoTrioPrintText());
        return false;
    }
    // The refusals above return before this point, so they leave nothing to restore. From here on
    // the code must reach setOnScreen(true) and showKind(userKind) at the end; an added early
    // return would have to do the same.
    source.setOnScreen(false);
    const bool all = source.allPrint();
    std::vector<int> missing;
    // Spares the rebuild when the kind is already shown. A kind without its record is noted and
    // its block left out, while the rest of the page goes on.
    auto show = [&](int kind) {
        if (source.shownKind() == kind)
            return true;
        if (source.showKind(kind))
            return true;
        missing.push_back(kind);
        return false;
    };

    // The kind the layout follows; userKind stays untouched for the restore. Printing all from
    // quinella or wide turns k into 0, so that page starts with the bracket block.
    int k = userKind;
    PageBase base{1344, 360};
    bool kindShown = true;
    // Bracket odds alone need half the width. The full width takes 18 runners: nine pair columns
    // of 146 make 1314, and their last box ends at y0 + 320, inside the 360 of a single-kind page.
    if (k == 0 && !(all && source.sales().quinella)) {
        base = {672, 360};
    } else if (all) {
        base = {1344, 700};
        if (k == 1 || k == 2) {
            kindShown = show(0);
            k = 0;
        }
    }
    const PrintScale page = ScaleForPrint(base, settings.oldMethod, printer.measure());
    look::PrintCanvas &canvas = printer.beginPage(page.width, page.height);
    PrintPainter p(canvas, page.scale, settings);
    const std::string caption = CaptionAfter(card.Controls.caption, false);

    int u = 0;
    if (k == 0 || all) {
        // Asked for only now, because show(0) above may have rebuilt the tab.
        const OddsSales sales = source.sales();
        if (k == 0) {
            std::string title = caption + sj(" 枠連");
            if (all && sales.wide)
                title = caption + sj(" 枠連、馬連、ワイド");
            else if (all && sales.quinella)
                title = caption + sj(" 枠連、馬連");
            p.PrintText(title, 10, look::kBlack, 0, 0, false);
        }
        int tableWidth = 0;
        u = RunnerTable(p, card, source.runnerList(), tableWidth);
        if (k == 0 && kindShown && sales.bracketQuinella) {
            BracketBlock(p, card, source.oddsGrid(), tableWidth + 12);
            p.PrintText(source.oddsTime(), 10, look::kBlack, 400, 196, false);
            // The time label starts at 196, so the next block may not begin above 212 even when
            // the runner table is short.
            u = std::max(u, 212);
        }
    }
    const OddsSales sales = source.sales();
    if (k < 3 && (k != 0 || (all && (sales.quinella || sales.wide || sales.exacta)))) {
        // Without the runner table the block starts at 0, and its headers at 16, under the title
        // line.
        const int y0 = all ? u + 16 : 0;
        if (show(1)) {
            const OddsSales pairSales = source.sales();
            if (!all)
                p.PrintText(caption + sj(" 馬連、ワイド　") + source.oddsTime(), 10, look::kBlack, 0, 0, false);
            const int width = pairSales.wide ? 146 : 66;
            const std::vector<PairColumn> columns = PairColumns(card.RunnerCount, width, y0);
            PairBlock(p, card, source.oddsGrid(), columns, width);
            // The quinella boxes must be drawn by now, since show(2) replaces the grid they are
            // read from. oddsGrid() is called again for the wide odds.
            if (pairSales.wide && show(2))
                WideOdds(p, card, source.oddsGrid(), columns);
        }
    } else if (k == 3 && sales.exacta) {
        const int y0 = all ? u + 16 : 0;
        if (show(3)) {
            p.PrintText(caption + sj(" 馬単　") + source.oddsTime(), 10, look::kBlack, 0, 0, false);
            ExactaBlock(p, card, source.oddsGrid(), y0);
        }
    }
    // Switched on before the rebuild, since a rebuild while off would keep the user's grids
    // hidden.
    source.setOnScreen(true);
    source.showKind(userKind);
    printer.printPage(card.Controls.caption, settings.oldMethod);
    // Told after printing, so a missing kind does not hold up the page. A kind is listed at most
    // once, as no path asks for the same one twice.
    for (int kind : missing)
        base::Inform(notifier, MissingOddsKindText(kind));
    return true;
}

} // namespace kv::racecard
