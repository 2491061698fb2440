/*
 * Paints the card grid one cell at a time, reading CardState but never changing it. The callback
 * from InstallCardDrawing collects fresh inputs for each cell and hands them to DrawDenmaCell,
 * which draws nothing until a race is ready and then chooses the big card or the list tabs. Those
 * look up the row's runner and cut the cell text at fixed byte positions, so the code that builds
 * the texts and the offsets used here have to change together. Colours are mostly decided by
 * helpers outside, while positions and the order of painting are decided here.
 */
#include "racecard/ui/carddrawing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <QPainter>

#include "platform/gui/canvas.h"
#include "platform/gui/drawing.h"
#include "platform/gui/gradientpainter.h"
#include "platform/gui/stringgrid.h"
#include "platform/gui/uitext.h"
#include "platform/look/placecolours.h"
#include "platform/text/cp932.h"
#include "platform/text/fixedtext.h"
#include "racecard/celllook.h"
#include "records/jv_krs.h"
#include "records/jv_ra.h"
#include "records/jv_se.h"
#include "records/textutil.h"

namespace kv::racecard {

namespace {

using look::Rgb;

// Bytes from..to (1-based, inclusive) of a cell text; whatever of them the text holds.
std::string_view Bytes(std::string_view t, std::size_t from, std::size_t to)
{
    // Both ends count, so bytes 4 to 6 ask for a length of 3. The positions are bytes, not
    // characters: a full-width CP932 character takes two, and a range ending between them would
    // split it.
    return text::FieldView(t, from, to + 1 - from);
}

bool Blank(std::string_view t)
{
    // An empty text counts as blank too. Only the half-width space is skipped, so a full-width one
    // makes the text not blank.
    return t.find_first_not_of(' ') == std::string_view::npos;
}

std::string Trimmed(std::string_view t)
{
    // Full-width spaces are converted first, so that trailing padding of either width reaches
    // TrimRight as plain spaces.
    return records::TrimRight(records::FullWidthSpacesToHalf(t));
}

// Paints relative to one cell's top-left corner.
class CellPainter {
public:
    // Keeps a reference to the painter, so an instance may live only as long as the paint call
    // that made it.
    CellPainter(QPainter &painter, const QRect &rect) : m_p(painter), m_r(rect) {}

    [[nodiscard]] int width() const { return m_r.width(); }
    [[nodiscard]] int height() const { return m_r.height(); }

    void text(std::string_view s, int size, Rgb colour, int x, int y, bool bold = false)
    {
        if (!s.empty())
            gui::DrawPlainText(m_p, gui::ToQString(s), size, colour, m_r.left() + x, m_r.top() + y, bold);
    }
    void outlined(std::string_view s, int size, Rgb colour, Rgb outline, int x, int y, bool bold = false)
    {
        if (!s.empty())
            gui::DrawOutlinedText(m_p, gui::ToQString(s), size, colour, outline, m_r.left() + x, m_r.top() + y, bold);
    }
    void fill(Rgb colour) { m_p.fillRect(m_r, gui::ToQColor(colour)); }
    // x1..x2, y1..y2 exclusive of the right and bottom edge.
    void box(int x1, int y1, int x2, int y2, Rgb colour)
    {
        gui::FillCanvasRect(m_p, m_r.left() + x1, m_r.top() + y1, m_r.left() + x2, m_r.top() + y2, gui::ToQColor(colour));
    }
    void frame(int x1, int y1, int x2, int y2, Rgb colour)
    {
        gui::FrameCanvasRect(m_p, m_r.left() + x1, m_r.top() + y1, m_r.left() + x2, m_r.top() + y2, gui::ToQColor(colour));
    }
    void outline(Rgb colour) { frame(0, 0, width(), height(), colour); }
    void line(int x1, int y1, int x2, int y2, Rgb colour)
    {
        gui::CanvasLine(m_p, m_r.left() + x1, m_r.top() + y1, m_r.left() + x2, m_r.top() + y2, gui::ToQColor(colour));
    }
    void image(int x, int y, const QImage &source, const QRect &from)
    {
        CopyClipped(m_p, QPoint(m_r.left() + x, m_r.top() + y), source, from);
    }
    void gradient(int x1, int y1, int x2, int y2, Rgb start, Rgb end, bool topToBottom)
    {
        gui::FillGradient(m_p, start, QRect(m_r.left() + x1, m_r.top() + y1, x2 - x1, y2 - y1), end, topToBottom, false,
                          look::kBlack, false);
    }

private:
    QPainter &m_p;
    QRect m_r;
};

// A borrowed view of one runner: se points at an entry the card refers to and is null where there
// is none, so users of it test it first.
struct Row {
    int runner = -1;   // -1 for the header row or a row past the runners
    const records::JV_SE *se = nullptr;
    bool scratched = false;
};

Row RowOf(const CardState &card, int row)
{
    Row r;
    r.runner = card.RunnerOfRow(row);
    // Both arrays are read only for an index inside the card; otherwise se stays null and
    // scratched stays false.
    if (r.runner >= 0 && r.runner < kCardRunners) {
        r.se = card.CardRunners[static_cast<std::size_t>(r.runner)];
        r.scratched = card.Scratched[static_cast<std::size_t>(r.runner)];
    }
    return r;
}

bool MasksShown(const CardState &card)
{
    // The second character of the bar's state string is the switch. A string too short to have one
    // counts as off.
    const std::string &states = card.Bars[BarMenu1].States;
    return states.size() >= 2 && states[1] == '1';
}

bool PastMasked(const CardState &card, int i, int k)
{
    // The range tests come first because callers derive k from a grid column, and the array may be
    // read only after they pass.
    return i >= 0 && i < kCardRunners && k >= 0 && k < kPastRuns
        && card.PastMasked[static_cast<std::size_t>(i)][static_cast<std::size_t>(k)];
}

// ---- Tabs 1, 2, 5-8 -----------------------------------------------------------------------

void DrawHeader(CellPainter &c, int tab, int col, std::string_view text)
{
    c.fill(kCardGreen);
    c.outlined(HeaderCaption(tab, col, text), 9, look::kWhite, look::kBlack, 2, 4);
}

void DrawNumberCell(CellPainter &c, const Row &row, int col, std::string_view text)
{
    c.fill(row.scratched ? kScratchedGrey : look::kWhite);
    if (col == 0) {
        // A row without an entry uses bracket 0 for both the ground colour and the choice of digit
        // style.
        const int bracket = row.se ? row.se->bracket : 0;
        c.fill(BracketColour(bracket));
        if (BracketDigitPlain(bracket))
            c.text(text, 9, look::kBlack, 2, 4, true);
        else
            c.outlined(text, 9, look::kWhite, look::kBlack, 2, 4, true);
        return;
    }
    c.text(text, 9, look::kBlack, 2, 4, true);
}

void DrawPlainBody(CellPainter &c, const Row &row, bool selected, std::string_view text)
{
    c.fill(selected ? kSelectedLilac : row.scratched ? kScratchedGrey : look::kWhite);
    c.text(text, 9, look::kBlack, 2, 4);
}

void DrawSmallPrediction(CellPainter &c, const Row &row, bool selected, std::string_view text)
{
    // Scratched outranks the selection here, the reverse of DrawPlainBody, so a scratched runner's
    // cell stays grey when selected.
    c.fill(row.scratched ? kScratchedGrey : selected ? kSelectedLilac : look::kWhite);
    if (text.empty())
        return;
    c.box(1, 1, 17, 17, RunningStyleColour(text));
    // The text is cut in steps of seven bytes, at 1, 8 and 15, two bytes each. Only the first pair
    // stands on the coloured box, which must be painted before it.
    c.outlined(Bytes(text, 1, 2), 10, look::kWhite, look::kBlack, 2, 2);
    c.text(Bytes(text, 8, 9), 10, look::kBlack, 18, 2);
    c.text(Bytes(text, 15, 16), 10, look::kBlack, 34, 2);
}

void DrawSmallPastRun(CellPainter &c, const CardState &card, const Row &row, int k, bool selected, std::string_view text)
{
    // The first matching case wins: scratched, then empty or masked, then selected. An empty cell
    // gets the masked grey even with the masks off, and a masked cell keeps its texts, as only an
    // empty one stops below.
    Rgb back = look::kWhite;
    if (row.scratched)
        back = kScratchedGrey;
    else if (text.empty() || (MasksShown(card) && PastMasked(card, row.runner, k)))
        back = kMaskedGrey;
    else if (selected)
        back = kSelectedLilac;
    c.fill(back);
    if (text.empty())
        return;
    const std::string_view days = Bytes(text, 1, 3);
    if (!Blank(days))
        c.text(std::string(days) + text::sj("日"), 10, DaysColour(text::TextToIntDef(days, 0)), 2, 2);
    const std::string_view course = Bytes(text, 4, 6);
    // The space stands in for a missing course, since an empty view has no first character to
    // read.
    c.text(course, 10, SurfaceColour(course.empty() ? ' ' : course[0]), 36, 2);
    c.text(Bytes(text, 7, 8), 10, kDarkRed, 58, 2);
    const std::string_view place = Bytes(text, 9, 10);
    // A text of fewer than nine bytes has no place; the coloured box and the time index are then
    // left out as well.
    if (place.empty())
        return;
    c.box(73, 1, 92, c.height() - 1, SmallCardPlaceColour(place));
    // Only a place starting with a digit moves one pixel left: "12" is drawn at 74, while " 5"
    // starts with a space and a full-width character with a lead byte outside 0-9, so both go to
    // 75.
    const bool twoDigits = place.size() == 2 && place[0] >= '0' && place[0] <= '9';
    c.outlined(place, 10, look::kWhite, look::kBlack, twoDigits ? 74 : 75, 2);
    const std::string_view index = Bytes(text, 11, 14);
    c.text(index, 10, TimeIndexColour(IndexOfText(index), card.MaxTimeIndex, kGreen), 94, 2, true);
}

void DrawOddsRunner(CellPainter &c, const CardDrawing &d, const Row &row, int col, bool selected, std::string_view text)
{
    // Picks exist only in column 2 and only when a lookup was supplied; everywhere else the value
    // is 0, meaning no pick.
    const int pick = col == 2 && d.pickOf && row.runner >= 0 ? d.pickOf(row.runner) : 0;
    // The selection hides the pick colour. With kind 2, pick 2 is blue, pick 3 red and another
    // pick black; with kind 1, pick 1 is blue.
    if (pick != 0 && !selected) {
        Rgb back = look::kBlack;
        if (d.pickKind == 2)
            back = pick == 2 ? kBlue : pick == 3 ? kRed : look::kBlack;
        else if (d.pickKind == 1)
            back = pick == 1 ? kBlue : look::kBlack;
        c.fill(back);
        c.text(text, 9, look::kWhite, 2, 4);
        return;
    }
    c.fill(selected ? kSelectedLilac : row.scratched ? kScratchedGrey : look::kWhite);
    c.text(text, 9, col >= 3 ? OddsTabColour(col, text) : look::kBlack, 2, 4);
}

// "480(+12)": a change of 10 kg or more in the weight's colours of the graphs.
Rgb WeightChangeColour(std::string_view text)
{
    // In "480(+12)" the bracket is at index 3, the sign at 4 and the two characters from 5 give
    // 12. The size test also keeps the substr start within the text, as substr throws when it
    // begins past the end.
    const std::size_t open = text.find('(');
    if (open == std::string_view::npos || open + 1 >= text.size())
        return look::kBlack;
    const char sign = text[open + 1];
    const int change = text::TextToIntDef(text.substr(open + 2, 2), 0);
    if (change < 10)
        return look::kBlack;
    return sign == '+' ? kRed : sign == '-' ? kBlue : look::kBlack;
}

void DrawConditionCell(CellPainter &c, const CardDrawing &d, const Row &row, int col, bool selected, std::string_view text)
{
    const CardState &card = *d.card;
    // A filled cell of this column gets white lines at the top and left and black ones at the
    // bottom and right, which makes it look raised.
    if (col == 3) {
        c.fill(text.empty() ? look::kWhite : kCardGreen);
        if (text.empty())
            return;
        c.line(0, 0, c.width(), 0, look::kWhite);
        c.line(0, 0, 0, c.height(), look::kWhite);
        c.line(0, c.height() - 1, c.width(), c.height() - 1, look::kBlack);
        c.line(c.width() - 1, 0, c.width() - 1, c.height(), look::kBlack);
        c.text(text, 9, look::kWhite, 2, 4);
        return;
    }
    if (col == 5) {
        c.fill(text.empty() ? look::kWhite : Rgb{0, 112, 160});
        c.text(text, 9, look::kWhite, 2, 4);
        return;
    }
    if (col != 4) {
        DrawPlainBody(c, row, selected, text);
        return;
    }
    c.fill(text.empty() ? look::kWhite : Rgb{230, 251, 236});
    if (text.empty())
        return;
    const ConditionBar bar = ConditionBarOf(text, d.rateChoice);
    // One scale serves the whole column, so bar lengths compare between rows, and the test avoids
    // dividing by zero. With a width of 306 and a maximum of 100 the scale is 3: 40 runs give 120
    // pixels. The runner with the maximum ends four pixels before the right edge.
    if (card.MaxStatsCount > 0) {
        const float scale = static_cast<float>(c.width() - 6) / static_cast<float>(card.MaxStatsCount);
        const int length = static_cast<int>(static_cast<float>(bar.runs) * scale);
        if (length > 0) {
            c.box(2, 2, 2 + length, c.height() - 2, kYellow);
            c.frame(2, 2, 2 + length, c.height() - 2, kOrange);
        }
        // Two pixels less, because the gradient starts one pixel inside the frame and has to stop
        // one before its other side. 10 hits at scale 3 give 28 pixels; when every run is a hit,
        // the frame still shows all round. A length of zero or less is not drawn.
        const int hits = static_cast<int>(static_cast<float>(bar.hits) * scale) - 2;
        if (hits > 0) {
            const auto [from, to] = ConditionBarGradient(bar.percent);
            c.gradient(3, 3, 3 + hits, c.height() - 3, from, to, true);
        }
    }
    // This sub-tab writes the range of placed weights over the bar in place of the percentage. A
    // maximum of 0 stands for no range and leaves the spot empty.
    if (d.subTab == 12) {
        const int i = row.runner;
        if (i >= 0) {
            const records::ResultStats &s = card.CardResultStats[static_cast<std::size_t>(i)];
            if (s.maxPlacedWeight != 0)
                c.text(std::to_string(s.minPlacedWeight) + text::sj("～") + std::to_string(s.maxPlacedWeight) + "kg", 9,
                       kPurple, 4, 3);
        }
    } else {
        char percent[16];
        std::snprintf(percent, sizeof percent, "%3d%%", bar.percent);
        c.text(percent, 9, kPurple, 4, 3);
    }
    c.text(Bytes(text, 1, 15), 9, look::kBlack, 112, 3);
    if (d.subTab == 1) {
        const std::size_t open = text.find(" (");
        // Without " (" the search starts at the end of the text and finds nothing, so both tests
        // below fail together.
        const std::size_t close = text.find(')', open == std::string_view::npos ? text.size() : open);
        if (open != std::string_view::npos && close != std::string_view::npos) {
            // Skips the space and the bracket: for " (1:34.5)" the closing bracket lies 8 past the
            // opening space, and 8 - 2 leaves the six characters "1:34.5".
            const std::string_view time = text.substr(open + 2, close - open - 2);
            // Compared as text, so the cell has to be written in the very format FormatTenths
            // gives here; another format would never turn red.
            const bool best = time == records::FormatTenths(card.BestStatsTime, false);
            c.text(time, 9, best ? kRed : look::kBlack, 208, 3);
        }
    }
}

void DrawListTabs(CellPainter &c, const CardDrawing &d, const CellToDraw &cell, bool selected)
{
    const CardState &card = *d.card;
    const int tab = d.tab;
    if (cell.row == 0) {
        DrawHeader(c, tab, cell.col, cell.text);
        return;
    }
    const Row row = RowOf(card, cell.row);
    // Tested before the number columns because column 1 of the memo tab takes its ground from the
    // memo check, not from the scratched state. Column 0 still falls through to the number cell.
    if (tab == TabMemo && cell.col >= 1) {
        const bool checked = row.runner >= 0 && card.RunnerMemoChecked[static_cast<std::size_t>(row.runner)];
        c.fill(checked ? look::kPlaceColours[0] : look::kWhite);
        c.text(cell.text, 9, cell.col == 4 ? MemoTextColour(cell.text) : look::kBlack, 2, 4, cell.col == 1);
        return;
    }
    if (cell.col <= 1) {
        DrawNumberCell(c, row, cell.col, cell.text);
        return;
    }
    switch (tab) {
    case TabDenmaMini:
        if (cell.col == 4)
            DrawSmallPrediction(c, row, selected, cell.text);
        else if (cell.col >= 7)
            DrawSmallPastRun(c, card, row, cell.col - 7, selected, cell.text);
        else
            DrawPlainBody(c, row, selected, cell.text);
        return;
    case TabOdds: DrawOddsRunner(c, d, row, cell.col, selected, cell.text); return;
    case TabGaitou: DrawConditionCell(c, d, row, cell.col, selected, cell.text); return;
    case TabTaijyu:
        if (cell.col == 3) {
            c.fill(selected ? kSelectedLilac : row.scratched ? kScratchedGrey : look::kWhite);
            c.text(cell.text, 9, WeightChangeColour(cell.text), 2, 4);
            return;
        }
        DrawPlainBody(c, row, selected, cell.text);
        return;
    default: DrawPlainBody(c, row, selected, cell.text); return;
    }
}

// ---- Tab 0, the big card --------------------------------------------------------------------

std::string ManYen(std::uint32_t amount)
{
    char buffer[16];
    // Right-aligned in six characters so that the amounts line up below each other. The largest
    // 32-bit value has ten digits, which fits the buffer with its terminator.
    std::snprintf(buffer, sizeof buffer, "%6u", amount);
    return std::string(buffer) + text::sj("万");
}

void DrawBigHeader(CellPainter &c, const CardDrawing &d, const CellToDraw &cell)
{
    const CardState &card = *d.card;
    const int n = card.PastColumnCount;
    // Takes one y per line and advances through them unchecked, so ys needs at least as many
    // entries as lines.
    auto green = [&c](std::initializer_list<const char *> lines, std::initializer_list<int> ys) {
        c.fill(kCardGreen);
        auto y = ys.begin();
        for (const char *line : lines)
            c.outlined(text::sj(line), 8, look::kWhite, look::kBlack, 4, *y++);
    };
    const records::JV_RA &race = *card.CardRace;
    // Without a first prize this column falls through to the banner like its neighbours. As n is
    // at least 1 here, column 5 can't also be the summary column n + 5.
    if (cell.col == 5 && n > 0 && race.prize[0] != 0) {
        green({"賞金１着", "　　２着", "　　３着", "　　４着", "　　５着"}, {2, 13, 24, 35, 47});
        const int ys[5] = {2, 13, 24, 35, 47};
        for (std::size_t p = 0; p < 5; ++p)
            c.outlined(ManYen(race.prize[p]), 8, look::kWhite, look::kBlack, 56, ys[p]);
        return;
    }
    if (n > 0 && cell.col == n + 5) {
        green({"芝", "ダート", "障害", "全成績"}, {2, 16, 30, 44});
        return;
    }
    if (n > 0 && cell.col == n + 6) {
        green({"芝　　右", "芝　　左", "ダート右", "ダート左"}, {2, 16, 30, 44});
        return;
    }
    // Each cell copies the banner from its own left edge on, so the cells together show one
    // picture. A cell starting at 480 with width 60 reaches 540, past 512, and is filled first:
    // the copy paints nothing beyond the picture's end, and the green stays visible there.
    if (cell.headerX + c.width() > 512)
        c.fill(kCardGreen);
    if (d.banner)
        c.image(0, 0, *d.banner, QRect(cell.headerX, 0, c.width(), c.height()));
}

void DrawBigNumber(CellPainter &c, const Row &row, std::string_view text)
{
    const int bracket = row.se ? row.se->bracket : 0;
    c.fill(BracketColour(bracket));
    c.outline(kCardGreen);
    // The bracket decides the frame and both digit pairs alike, so that they stand out against the
    // ground colour.
    const bool plain = BracketDigitPlain(bracket);
    c.frame(2, 7, 23, 28, plain ? look::kBlack : look::kWhite);
    if (plain) {
        c.text(Bytes(text, 1, 2), 12, look::kBlack, 4, 8, true);
        c.text(Bytes(text, 3, 4), 12, look::kBlack, 4, 38, true);
    } else {
        c.outlined(Bytes(text, 1, 2), 12, look::kWhite, look::kBlack, 4, 8, true);
        c.outlined(Bytes(text, 3, 4), 12, look::kWhite, look::kBlack, 4, 38, true);
    }
}

void DrawBigHorse(CellPainter &c, const CardDrawing &d, const Row &row, bool selected, std::string_view text)
{
    c.fill(row.scratched ? kScratchedGrey : look::kWhite);
    c.outline(kCardGreen);
    int x = 4;
    const std::vector<int> tiles = MarkTilesOf(row.se ? row.se->horseMarkCode : 0);
    // x advances for every tile, even when the marks picture is missing, so the name below keeps
    // its place. Two tiles go to 4 and 19 and the name starts at 34.
    for (int tile : tiles) {
        if (d.marks)
            c.image(x, 32, *d.marks, QRect(tile * kMarkTileSize, 0, kMarkTileSize, kMarkTileSize));
        x += 15;
    }
    c.text(Bytes(text, 1, 28), 8, look::kBlack, 4, 2);
    c.text(Bytes(text, 29, 29) == "B" ? "B" : "", 10, kRed, 216, 0, true);
    // With three or more tiles the name starts at 49 or further right and gives up its last two
    // bytes, one full-width character.
    c.text(Bytes(text, 30, tiles.size() >= 3 ? 47 : 49), 14, look::kBlack, x, 29, true);
    c.text(Trimmed(Bytes(text, 50, 85)), 8, kBlue, 4, 16);
    c.text(Trimmed(Bytes(text, 86, 125)), 8, kRed, 4, 52);
    if (selected)
        c.outline(kRed);
}

void DrawBigPrediction(CellPainter &c, const CardState &card, const Row &row, std::string_view text)
{
    c.fill(row.scratched ? kScratchedGrey : look::kWhite);
    c.outline(kCardGreen);
    if (text.empty())
        return;
    // Two lines of the same layout, seven bytes apart: the first reads its rank from bytes 3-4,
    // its share from 5-7 and a last number from 8-9, the second from 10-11, 12-14 and 15-16.
    for (std::size_t j = 0; j < 2; ++j) {
        const int y0 = 35 + 14 * static_cast<int>(j);
        const std::string_view rankText = Bytes(text, 3 + 7 * j, 4 + 7 * j);
        // A blank or zero rank is shaded like rank 18, while its text is still drawn as it stands.
        const int rank = Blank(rankText) || text::TextToIntDef(rankText, 0) == 0 ? 18 : text::TextToIntDef(rankText, 0);
        const Rgb shade = RankShade(rank);
        c.box(2, y0, 19, y0 + 14, shade);
        c.outlined(rankText, 10, look::kWhite, look::kBlack, 2, y0);
        if (!row.scratched) {
            c.box(34, y0, c.width() - 4, y0 + 13, kYellow);
            c.frame(34, y0, c.width() - 4, y0 + 13, kGreen);
            const std::string_view share = Bytes(text, 5 + 7 * j, 7 + 7 * j);
            const int value = text::TextToIntDef(share, 0);
            if (value != 0) {
                // The share is in tenths of a percent: 200 gives a bar of 21 pixels and the text
                // "20.0". From 334 on the bar stays at its limit of 36.
                const int length = std::min(36, static_cast<int>(static_cast<float>(value) * 0.108f));
                c.box(35, y0 + 1, 35 + length, y0 + 12, {255, 160, 0});
                const std::string digits = std::string(Bytes(share, 1, 2)) + "." + std::string(Bytes(share, 3, 3));
                c.text(digits, 9, {32, 96, 255}, 36, y0 + 1);
            }
        }
        c.text(Bytes(text, 8 + 7 * j, 9 + 7 * j), 10, look::kBlack, 19, y0);
    }
    c.box(3, 4, 20, 20, RunningStyleColour(text));
    c.outlined(Bytes(text, 1, 2), 10, look::kWhite, look::kBlack, 4, 5);
    const int i = row.runner;
    // No range test is needed for rows without a runner, because DrawBigCard paints those white
    // and never comes here.
    const int odds = card.WinOdds[static_cast<std::size_t>(i)];
    if (odds > 0) {
        char buffer[32];
        // Odds are held in tenths: 35 with popularity 2 becomes "3.5(2)". Odds of zero or below
        // leave the place empty.
        std::snprintf(buffer, sizeof buffer, "%d.%d(%d)", odds / 10, odds % 10, card.Popularity[static_cast<std::size_t>(i)]);
        c.text(buffer, 9, WinOddsColour(odds), 20, 4);
    }
    // Blank bytes 17-19 suppress the whole field up to byte 26, including what follows them.
    if (!Blank(Bytes(text, 17, 19)))
        c.text(Bytes(text, 17, 26), 9, look::kBlack, 14, 21);
}

void DrawBigJockey(CellPainter &c, const CardDrawing &d, const Row &row, bool selected, std::string_view text)
{
    c.fill(row.scratched ? kScratchedGrey : look::kWhite);
    c.outline(kCardGreen);
    c.text(Bytes(text, 1, 14), 10, look::kBlack, 2, 4, true);
    // Bytes 15-16 hold the mark as one two-byte character. Its red box is kept for runners still
    // in the race; the red frame around the name is drawn for scratched ones as well.
    if (Bytes(text, 15, 16) == text::sj("替")) {
        if (!row.scratched) {
            c.box(106, 3, 122, 18, kRed);
            c.outlined(text::sj("替"), 10, look::kWhite, look::kBlack, 108, 4);
        } else {
            c.text(text::sj("替"), 10, look::kBlack, 108, 4);
        }
        c.frame(1, 2, 124, 19, kRed);
    }
    c.text(Bytes(text, 17, 32), 10, look::kBlack, 2, 24, true);
    c.text(Bytes(text, 33, 49), 10, look::kBlack, 2, 44, true);
    if (d.silks && row.runner >= 0)
        c.image(128, 1, *d.silks, QRect(64 * row.runner + 3, 1, 58, 62));
    if (selected)
        c.outline(kRed);
}

void DrawBigPrize(CellPainter &c, const Row &row, std::string_view text)
{
    c.fill(row.scratched ? kScratchedGrey : look::kWhite);
    c.outline(kCardGreen);
    c.text(Bytes(text, 1, 6), 9, look::kBlack, 10, 3);
    c.text(Bytes(text, 7, 12), 9, look::kBlack, 10, 19);
    c.frame(1, 33, c.width() - 1, 48, kGrey);
    const std::string_view interval = Bytes(text, 13, 20);
    c.text(interval, 9, IntervalColour(interval), 0, 35, true);
    // The run count is drawn only if the text reaches byte 21; a shorter text would leave empty
    // brackets.
    if (text.size() > 20)
        c.text("(" + std::string(Bytes(text, 21, 22)) + text::sj("走目)"), 9, look::kBlack, 2, 48);
}

void DrawBigSummary(CellPainter &c, const CardState &card, const Row &row, bool first, std::string_view text)
{
    c.fill(row.scratched ? kScratchedGrey : look::kWhite);
    c.outline(kCardGreen);
    const int track = card.CardRace->trackCode;
    const int today = track < 23 ? 0 : track <= 50 ? 1 : 2;
    for (std::size_t l = 0; l < 4; ++l) {
        const Rgb colour = first && static_cast<int>(l) == today ? kBlue : look::kBlack;
        c.text(Bytes(text, 1 + 14 * l, 14 + 14 * l), 10, colour, 2, 4 + 14 * static_cast<int>(l));
    }
}

void DrawBigPastRun(CellPainter &c, const CardState &card, const Row &row, int k, bool selected, std::string_view text)
{
    const int i = row.runner;
    const records::JV_KRS &run = card.GetPastRace(i, k);
    const bool masked = MasksShown(card) && PastMasked(card, i, k);
    // An empty text passes place 0, so a cell without a run takes no colour from the run record.
    c.fill(PastRunBackground(row.scratched, masked, text.empty() ? 0 : run.finalPlace));
    c.outline(kCardGreen);
    if (text.empty())
        return;
    if (run.year != 0 && selected)
        c.frame(1, 1, c.width() - 1, c.height() - 1, kRed);
    // Painted before the texts, so that a long text runs over the strip instead of being covered
    // by it.
    if (LongRest(Bytes(text, 96, 98), k == card.PastColumnCount - 1))
        c.box(c.width() - 6, 1, c.width() - 1, c.height() - 1, {96, 160, 255});
    if (PastPlaceShown(run.abnormalCode))
        c.text(Bytes(text, 1, 2), 12, PastPlaceColour(run.abnormalCode), 4, 12, true);
    // Compares two bytes from position 9 of both race keys; without a current race nothing counts
    // as the same course.
    const bool sameCourse = card.CardRace && text::FieldView(run.raceKey, 9, 2) == text::FieldView(card.CardRace->raceKey, 9, 2);
    c.text(Bytes(text, 3, 23), 8, sameCourse ? kDarkGreen : look::kBlack, 4, 2);
    c.text(Bytes(text, 25, 30), 9, {206, 112, 0}, 24, 15, true);
    const records::JV_SE *se = row.se;
    // The test for an empty code matters: two missing codes would otherwise compare equal and
    // colour the name as the same jockey.
    const bool sameJockey = se && !se->jockeyCode.empty() && se->jockeyCode == run.jockeyCode;
    c.text(Bytes(text, 31, 41), 8, sameJockey ? Rgb{192, 48, 112} : look::kBlack, 60, 17);
    c.text(Bytes(text, 42, 51), 10, kBlue, 4, 27);
    c.text(Bytes(text, 53, 56), 8, look::kBlack, 76, 29);
    c.text(Bytes(text, 57, 59), 8, kCardGreen, 102, 29, true);
    const std::string_view pace = Bytes(text, 60, 61);
    c.text(pace, 10, PaceClassColour(pace), 4, 39, true);
    // Found by searching the cell text, not from the run record, so a text without this character
    // is judged as a flat race below.
    const bool jump = text.find(text::sj("障")) != std::string_view::npos;
    const std::string_view last3 = Bytes(text, 62, 65);
    c.text(last3, 10, FastLastThreeF(last3, run.distance, jump) ? kBlue : look::kBlack, 20, 39, true);
    c.text(Bytes(text, 24, 24) == "B" ? "B" : "", 10, kRed, 116, 39, true);
    c.text(Bytes(text, 66, 76), 8, kPurple, 52, 41);
    c.text(Bytes(text, 77, 92), 8, look::kBlack, 4, 53);
    const std::string_view index = Bytes(text, 93, 95);
    c.text(index, 10, TimeIndexColour(IndexOfText(index), card.MaxTimeIndex, kDarkGreen), 98, 50, true);
}

void DrawBigCard(CellPainter &c, const CardDrawing &d, const CellToDraw &cell, bool selected)
{
    const CardState &card = *d.card;
    if (cell.row == 0) {
        DrawBigHeader(c, d, cell);
        return;
    }
    const Row row = RowOf(card, cell.row);
    // Ends here for every row without a runner, so the painters below can use the runner as an
    // index.
    if (row.runner < 0) {
        c.fill(look::kWhite);
        return;
    }
    const int n = card.PastColumnCount;
    switch (cell.col) {
    case 0: DrawBigNumber(c, row, cell.text); return;
    case 1: DrawBigHorse(c, d, row, selected, cell.text); return;
    case 2: DrawBigPrediction(c, card, row, cell.text); return;
    case 3: DrawBigJockey(c, d, row, selected, cell.text); return;
    case 4: DrawBigPrize(c, row, cell.text); return;
    default: break;
    }
    // With five past columns, columns 5 to 9 are past runs and 10 and 11 the summaries. With none,
    // nothing is drawn from column 5 on.
    if (cell.col >= 5 && cell.col < n + 5)
        DrawBigPastRun(c, card, row, cell.col - 5, selected, cell.text);
    else if (n > 0 && (cell.col == n + 5 || cell.col == n + 6))
        DrawBigSummary(c, card, row, cell.col == n + 5, cell.text);
}

} // namespace

void CopyClipped(QPainter &painter, const QPoint &to, const QImage &source, const QRect &from)
{
    // Keeps the part that lies inside the picture: 60 pixels asked from x 500 of a picture 512
    // wide leave 12. A null image has an empty rectangle and paints nothing.
    const QRect part = from.intersected(source.rect());
    if (part.isEmpty())
        return;
    // The target moves by as much as was cut off at the left and top, so the remaining pixels land
    // where they would have without clipping.
    painter.drawImage(to + (part.topLeft() - from.topLeft()), source, part);
}

QImage MarkSprite(const MonoBitmap &markBitmap)
{
    QImage sprite(markBitmap.width, markBitmap.height, QImage::Format_ARGB32);
    // A new QImage has undefined pixels, so it is cleared first. Only black bits are set
    // afterwards, and the cell's ground shows through the rest.
    sprite.fill(Qt::transparent);
    for (int y = 0; y < markBitmap.height; ++y)
        for (int x = 0; x < markBitmap.width; ++x)
            if (markBitmap.black(x, y))
                sprite.setPixel(x, y, qRgba(0, 0, 0, 255));
    return sprite;
}

QImage SilksImage(const SilksPicture &strip)
{
    if (strip.width <= 0 || strip.bgr.empty())
        return {};
    // This constructor only refers to the strip's bytes; copy() makes the image own its pixels, so
    // that it can outlive the strip.
    return QImage(strip.bgr.data(), strip.width, strip.height, strip.stride, QImage::Format_BGR888).copy();
}

void DrawDenmaCell(QPainter &painter, const CardDrawing &drawing, const CellToDraw &cell)
{
    const CardState *card = drawing.card;
    // The null test has to come first, as the others read the card. On return the cell is left as
    // it was, without even a ground colour.
    if (!card || !card->GridReady || drawing.raceLoading || !card->holdsRace())
        return;
    if (drawing.tab == TabSankou || drawing.tab == TabKako)
        return;
    painter.setFont(gui::CanvasFont(gui::GothicFamily(), 9, false));
    CellPainter c(painter, cell.rect);
    // The header row never counts as selected, and the card can switch the highlight off
    // altogether. On the list tabs column 0 is excluded too.
    const bool selected = cell.selected && card->SelectionHighlight && cell.row > 0;
    if (drawing.tab == TabDenma)
        DrawBigCard(c, drawing, cell, selected);
    else
        DrawListTabs(c, drawing, cell, selected && cell.col > 0);
}

void InstallCardDrawing(gui::StringGrid &grid, std::function<CardDrawing()> inputs)
{
    // The inputs are fetched again for every painted cell, so the function should be cheap, and
    // whatever its result points to must stay valid until the cell is drawn.
    grid.setDrawCell([&grid, inputs = std::move(inputs)](QPainter &painter, int col, int row, const QRect &rect,
                                                         gui::CellState state) {
        int x = 0;
        // Adds up the widths and grid lines of the columns before this one, so the value doesn't
        // depend on scrolling: widths of 30 and 200 with one-pixel lines put column 2 at 232. Only
        // the header uses it; other rows pass 0.
        if (row == 0)
            for (int c = 0; c < col; ++c)
                x += grid.colWidth(c) + grid.gridLineWidth();
        const CardDrawing drawing = inputs();
        const std::string &text = grid.cell(col, row);
        DrawDenmaCell(painter, drawing, {col, row, rect, text, state.testFlag(gui::CellStateFlag::Selected), x});
    });
}

} // namespace kv::racecard
