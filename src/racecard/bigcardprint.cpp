/*
 * Paints the big card column by column. DrawBigCard gets its columns from BigCardColumns, then
 * walks the rows of each one, draws the cell's box and passes a Cell to the function that fills
 * that kind of column. The cell functions cut their items out of fixed-width texts by first and
 * last byte position, so any change to the layout of a grid text or prediction text has to be
 * followed here. Colours, odds and runner records come from CardState, which must be filled
 * beforehand.
 */
#include "racecard/bigcardprint.h"

#include <algorithm>

#include "platform/text/cp932.h"
#include "platform/text/fixedtext.h"
#include "racecard/cardactivation.h"
#include "racecard/cardpictures.h"
#include "records/codetables.h"
#include "records/racetitle.h"
#include "records/textutil.h"

namespace kv::racecard {

namespace {

using look::Rgb;
using text::sj;

// A blank or unreadable item counts as 0, so callers cannot tell a missing number from a real
// zero.
int Number(std::string_view text)
{
    return text::TextToIntDef(text, 0);
}

bool Blank(std::string_view text)
{
    return records::TrimRight(text).empty();
}

// The title block in the header of the first printed column.
void TitleBlock(PrintPainter &p, const CardState &card)
{
    // CardRace is dereferenced without a test here; DrawBigCard calls this only when the card has
    // a race.
    const records::JV_RA &race = *card.CardRace;
    const std::vector<BannerLine> banner = RaceBanner(race, card.CardCourseRecord, card.FromSpecialRegistration,
                                                      card.KaimeText, card.SuggestedBets[37]);
    p.setFace(p.proportionalFace());
    if (banner.size() >= 4)
        p.PrintText(banner[0].text, 10, look::kBlack, 4, 4, true);
    p.PrintText(records::RacecourseName(race.courseCode), 14, look::kBlack, 4, 18, true);
    p.PrintText(text::DigitToFullWidth(race.raceNumber) + sj("Ｒ") + records::RaceTitleText(race, true, true, false), 18,
                look::kBlack, 44, 17, true);
    if (banner.size() >= 4)
        p.PrintText(banner[3].text, 10, look::kBlack, 4, 40, true);
    // The cells drawn later never choose a face themselves, so the page face has to be put back
    // here.
    p.setFace(p.pageFace());
}

// The four labels stand 14 apart, the same step as the lines of SummaryCell, so label g names line
// g of every row below it.
void SummaryHeader(PrintPainter &p, int x, bool second)
{
    static const char *const first[] = {"芝", "ダート", "障害", "全成績"};
    static const char *const other[] = {"芝　　右", "芝　　左", "ダート右", "ダート左"};
    for (int g = 0; g < 4; ++g)
        p.Text(sj(second ? other[g] : first[g]), 8, true, look::kBlack, x + 4, 2 + 14 * g);
}

void PrizeBlock(PrintPainter &p, const records::JV_RA &race, int x)
{
    static const char *const labels[] = {"賞金１着", "　　２着", "　　３着", "　　４着", "　　５着"};
    static const int ys[] = {2, 13, 24, 35, 47};
    for (int i = 0; i < 5; ++i) {
        p.Text(sj(labels[i]), 8, true, look::kBlack, x + 4, ys[i]);
        p.Text(records::PadText(true, 6, std::to_string(race.prize[static_cast<std::size_t>(i)])) + sj("万"), 8, true,
               look::kBlack, x + 56, 2 + 11 * i);
    }
}

// One cell of the page: its place, its size and the 0-based index of the runner it belongs to. The
// text is held by reference, so a Cell must not outlive the string it was made from.
struct Cell {
    int x;
    int y;
    int w;
    int h;
    int runner;
    bool scratched;
    const std::string &text;
};

void PostsCell(PrintPainter &p, const CardState &card, const Cell &c)
{
    Rgb bracket;
    const records::JV_SE *se = card.CardRunners[static_cast<std::size_t>(c.runner)];
    // The bracket colour is a strip at the top of the cell, y + 1 to y + 12, clear of the number's
    // frame that starts at y + 14. It is left out when the runner is missing or PrintBracketColour
    // returns false.
    if (p.settings().colour && se && PrintBracketColour(se->bracket, bracket))
        p.Fill(c.x + 1, c.y + 1, c.x + c.w - 1, c.y + 12, bracket);
    p.Text(Bytes(c.text, 1, 2), 12, true, look::kBlack, c.x + 4, c.y + 15);
    p.Text(Bytes(c.text, 3, 4), 12, true, look::kBlack, c.x + 4, c.y + 43);
    p.Frame(c.x + 2, c.y + 14, c.x + 22, c.y + 34, look::kBlack);
}

void HorseCell(PrintPainter &p, const CardState &card, const Cell &c)
{
    const records::JV_SE *se = card.CardRunners[static_cast<std::size_t>(c.runner)];
    int m = 4;
    // Each mark tile is 14 wide and pushes the horse name 15 to the right. m runs 4, 19, 34, 49,
    // so a fourth tile is dropped.
    for (int tile : MarkTilesOf(se ? se->horseMarkCode : 0)) {
        if (m >= 45)
            break;
        p.Picture(look::PrintPicture::Marks, MarkTileRect(tile), c.x + m, c.y + 32, c.x + m + 14, c.y + 46);
        m += 15;
    }
    const PrintPalette &pal = p.palette();
    p.PrintText(Bytes(c.text, 1, 28), 8, look::kBlack, c.x + 4, c.y + 2, false);
    p.PrintText(Bytes(c.text, 29, 29), 10, pal.red, c.x + 216, c.y, true);
    // After three tiles m is 49 and the name is cut to 18 bytes instead of 20, one full-width
    // character less, to make up for the later start.
    p.PrintText(Bytes(c.text, 30, m >= 45 ? 47 : 49), 14, look::kBlack, c.x + m, c.y + 30, true);
    p.PrintText(TrimmedBytes(c.text, 50, 85), 8, pal.blue, c.x + 4, c.y + 16, false);
    p.PrintText(TrimmedBytes(c.text, 86, 125), 8, pal.red, c.x + 4, c.y + 52, false);
}

void PredictionCell(PrintPainter &p, const CardState &card, const Cell &c)
{
    const std::string &t = card.PredictionTexts[static_cast<std::size_t>(c.runner)];
    const bool colour = p.settings().colour;
    // The prediction text holds two groups of seven bytes, at 3-9 and 10-16: two for the rank,
    // three for the score and two for a further item. Group g is drawn 14 * g lower.
    for (int g = 0; g < 2; ++g) {
        const int v = 14 * g;
        const std::string rank = Bytes(t, 3 + 7 * g, 4 + 7 * g);
        // The better the rank, the brighter the frame: rank 1 gives level 14 and the shade (14,
        // 195, 112). From rank 14 on the level stays at 1, a near-black (1, 13, 8), and an
        // unreadable rank counts as 18 and ends there too.
        const int level = std::max(1, 15 - text::TextToIntDef(rank, 18));
        const Rgb shade = colour ? Rgb{static_cast<std::uint8_t>(level % 256), static_cast<std::uint8_t>((14 * level - 1) % 256),
                                       static_cast<std::uint8_t>((8 * level) % 256)}
                                 : look::kBlack;
        p.Frame(c.x + 2, c.y + 35 + v, c.x + 18, c.y + 48 + v, shade);
        p.PrintText(rank, 10, look::kBlack, c.x + 2, c.y + 35 + v, true);
        p.Box(c.x + 34, c.y + 35 + v, c.x + c.w - 4, c.y + 48 + v, look::kBlack, look::kWhite);
        const int score = Number(Bytes(t, 5 + 7 * g, 7 + 7 * g));
        if (score != 0) {
            // The score is in tenths: 300 prints as 30.0 and gets a bar 32 wide. The bar stops
            // growing at 36, which a score of 334 reaches.
            const int b = std::min(36, static_cast<int>(score * 0.108));
            p.Fill(c.x + 35, c.y + 36 + v, c.x + 35 + b, c.y + 47 + v, colour ? Rgb{255, 160, 0} : kPrintSilver);
            p.PrintText(Bytes(t, 5 + 7 * g, 6 + 7 * g) + "." + Bytes(t, 7 + 7 * g, 7 + 7 * g), 9, look::kBlack,
                        c.x + 38, c.y + 36 + v, true);
        }
        p.PrintText(Bytes(t, 8 + 7 * g, 9 + 7 * g), 10, look::kBlack, c.x + 19, c.y + 35 + v, false);
    }
    p.Frame(c.x + 2, c.y + 3, c.x + 18, c.y + 19, look::kBlack);
    p.PrintText(Bytes(c.text, 1, 2), 10, StyleColour(Bytes(c.text, 1, 2), p.palette()), c.x + 3, c.y + 4, true);
    const int odds = card.WinOdds[static_cast<std::size_t>(c.runner)];
    if (odds != 0) {
        // The odds are in tenths as well, padded to four places so that the point can go before
        // the last one: 1234 becomes 123.4, followed by the popularity in brackets.
        const std::string w = records::PadText(true, 4, std::to_string(odds));
        const std::string line = w.substr(0, 3) + "." + w.substr(3, 1) + "("
            + records::PadText(true, 2, std::to_string(card.Popularity[static_cast<std::size_t>(c.runner)])) + ")";
        const PrintPalette &pal = p.palette();
        // The limits are in tenths too: blue below 5.0, green below 10.0, red below 30.0 and black
        // from there on.
        const Rgb colourOfOdds = odds < 50 ? pal.blue : odds < 100 ? pal.green : odds < 300 ? pal.red : look::kBlack;
        p.PrintText(line, 9, colourOfOdds, c.x + 19, c.y + 4, true);
    }
    // The first three bytes alone decide whether this ten-byte item is printed.
    if (!Blank(Bytes(t, 17, 19)))
        p.PrintText(Bytes(t, 17, 26), 9, look::kBlack, c.x + 12, c.y + 21, false);
}

void JockeyCell(PrintPainter &p, const Cell &c)
{
    const PrintPalette &pal = p.palette();
    p.PrintText(Bytes(c.text, 1, 14), 10, look::kBlack, c.x + 2, c.y + 4, true);
    // The mark is printed for a scratched runner too, but without its red frame.
    if (Bytes(c.text, 15, 16) == sj("替")) {
        if (!c.scratched)
            p.Frame(c.x + 106, c.y + 4, c.x + 120, c.y + 18, pal.red);
        p.PrintText(sj("替"), 10, look::kBlack, c.x + 106, c.y + 4, true);
    }
    // A frame one unit high serves as a dividing line.
    p.Frame(c.x + 4, c.y + 21, c.x + 116, c.y + 22, pal.red);
    p.PrintText(Bytes(c.text, 17, 32), 10, look::kBlack, c.x + 2, c.y + 24, true);
    p.PrintText(Bytes(c.text, 33, 49), 10, look::kBlack, c.x + 2, c.y + 44, true);
    // The silks start at x + 128, in the part of the column that BigCardColumns takes away without
    // colour. Both must test the same setting, or the picture would run into the next column.
    if (p.settings().colour)
        p.Picture(look::PrintPicture::Silks, SilksPictureRect(c.runner), c.x + 128, c.y + 1, c.x + 186, c.y + 63);
}

void EarningsCell(PrintPainter &p, const Cell &c)
{
    const PrintPalette &pal = p.palette();
    p.PrintText(Bytes(c.text, 1, 6), 9, look::kBlack, c.x + 10, c.y + 3, false);
    p.PrintText(Bytes(c.text, 7, 12), 9, look::kBlack, c.x + 10, c.y + 19, false);
    p.Fill(c.x + 2, c.y + 32, c.x + c.w - 2, c.y + 33, look::kBlack);
    const std::string interval = Bytes(c.text, 13, 20);
    Rgb colour = look::kBlack;
    // The compared text is seven bytes long in CP932, one space and three full-width characters,
    // so the cut ends at 19 although the item runs to 20.
    if (Bytes(c.text, 13, 19) == sj(" 連　闘"))
        colour = pal.red;
    else if (interval.find(sj("ヶ月")) != std::string::npos)
        colour = pal.blue;
    p.PrintText(interval, 9, colour, c.x, c.y + 35, true);
    p.PrintText("(" + Bytes(c.text, 21, 22) + sj("走目)"), 9, look::kBlack, c.x + 2, c.y + 48, false);
}

Rgb PlaceStripColour(int place)
{
    // Places 4 and 5 share a colour. No place (0) and places from 6 on give white, which does not
    // show on the white cell.
    switch (place) {
    case 1: return {128, 255, 255};
    case 2: return {255, 128, 64};
    case 3: return {128, 255, 128};
    case 4:
    case 5: return {255, 128, 128};
    default: return look::kWhite;
    }
}

// Last three furlongs that count as fast: under 34 seconds, or under 35 from 2000 m on; never
// over jumps.
bool FastFinish(std::string_view cell)
{
    if (cell.find(sj("障")) != std::string_view::npos)
        return false;
    // Only whole seconds are read, and the distance in hundreds of metres. A 34.5 passes at 2000 m
    // (34 < 35 and 20 > 19) but not at 1800 m.
    const int last3 = Number(Bytes(cell, 62, 63));
    return last3 < 34 || (last3 < 35 && Number(Bytes(cell, 44, 45)) > 19);
}

void PastRunCell(PrintPainter &p, const CardState &card, const Cell &c, int k, int pastColumns)
{
    // A run with year 0 stands for no run; the cell then keeps just the box that DrawBigCard has
    // drawn.
    const records::JV_KRS &run = card.GetPastRace(c.runner, k);
    if (run.year == 0)
        return;
    const bool colour = p.settings().colour;
    const PrintPalette &pal = p.palette();
    const std::string &t = c.text;
    // The strip goes by the arrival order and falls back to the final place when that is 0. A
    // scratched runner gets no strip.
    if (colour && !c.scratched)
        p.Fill(c.x + 1, c.y + 1, c.x + 6, c.y + c.h - 1,
               PlaceStripColour(run.arrivalOrder != 0 ? run.arrivalOrder : run.finalPlace));
    // The strip at the right edge marks a value of 90 or more at 96-98. The last past column, k ==
    // pastColumns - 1, does not get one.
    if (colour && k < pastColumns - 1 && Number(Bytes(t, 96, 98)) > 89)
        p.Fill(c.x + c.w - 3, c.y + 1, c.x + c.w - 1, c.y + c.h - 1, {96, 160, 255});
    // Codes 1 to 4 print no place at all, 5 and 7 print it in purple, and the rest, 0 included, in
    // the usual colour.
    if (run.abnormalCode < 1 || run.abnormalCode > 4) {
        const bool demoted = run.abnormalCode == 5 || run.abnormalCode == 7;
        const Rgb place = demoted ? pal.purple : colour ? Rgb{221, 72, 0} : look::kBlack;
        p.PrintText(Bytes(t, 1, 2), 12, place, c.x + 4, c.y + 12, true);
    }
    const records::JV_SE *se = card.CardRunners[static_cast<std::size_t>(c.runner)];
    // Without a race or a runner record nothing counts as the same. Below, palette colours are
    // used as they are, while literal Rgb values need the colour setting to be on.
    const bool sameCourse = card.CardRace && run.courseCode == card.CardRace->courseCode;
    const bool sameJockey = se && run.jockeyCode == se->jockeyCode;
    p.PrintText(Bytes(t, 3, 23), 8, sameCourse ? pal.green : look::kBlack, c.x + 4, c.y + 2, false);
    p.PrintText(Bytes(t, 25, 30), 9, colour ? Rgb{0, 80, 191} : look::kBlack, c.x + 24, c.y + 15, true);
    p.PrintText(Bytes(t, 31, 41), 8, colour && sameJockey ? Rgb{192, 48, 112} : look::kBlack, c.x + 60, c.y + 17,
                false);
    p.PrintText(Bytes(t, 42, 51), 10, pal.blue, c.x + 4, c.y + 27, false);
    p.PrintText(Bytes(t, 53, 56), 8, look::kBlack, c.x + 76, c.y + 29, false);
    p.PrintText(Bytes(t, 57, 59), 8, colour ? Rgb{69, 109, 67} : look::kBlack, c.x + 102, c.y + 29, true);
    const std::string pace = Bytes(t, 60, 61);
    // The first letter alone decides, so HA and HC are both blue. An empty or other text keeps the
    // dim colour, or black without colour.
    Rgb paceColour = colour ? kPrintDim : look::kBlack;
    if (!pace.empty() && pace[0] == 'H')
        paceColour = pal.blue;
    else if (!pace.empty() && pace[0] == 'M')
        paceColour = pal.red;
    else if (!pace.empty() && pace[0] == 'S')
        paceColour = pal.green;
    p.PrintText(pace, 10, paceColour, c.x + 4, c.y + 39, true);
    p.PrintText(Bytes(t, 62, 65), 10, FastFinish(t) ? pal.blue : look::kBlack, c.x + 20, c.y + 39, true);
    p.PrintText(Bytes(t, 66, 76), 8, pal.purple, c.x + 52, c.y + 41, false);
    p.PrintText(Bytes(t, 24, 24), 10, pal.red, c.x + 116, c.y + 39, true);
    p.PrintText(Bytes(t, 77, 92), 8, look::kBlack, c.x + 4, c.y + 53, false);
    // The colour depends on the card's best index, so MaxTimeIndex must have been set before
    // printing.
    const std::string index = Bytes(t, 93, 95);
    p.PrintText(index, 10, IndexColour(index, card.MaxTimeIndex, pal), c.x + 98, c.y + 50, true);
}

void SummaryCell(PrintPainter &p, const CardState &card, const Cell &c, bool second)
{
    const int track = card.CardRace ? card.CardRace->trackCode : 0;
    const int blueLine = track < 23 ? 0 : track <= 50 ? 1 : 2;
    const bool bold = !p.settings().oldMethod;
    for (int g = 0; g < 4; ++g) {
        const Rgb colour = !second && g == blueLine ? p.palette().blue : look::kBlack;
        p.PrintText(Bytes(c.text, 14 * g + 1, 14 * g + 14), 10, colour, c.x, c.y + 4 + 14 * g, bold);
    }
}

} // namespace

int GridColumnWidth(const CardGridModel &grid, int col)
{
    return col >= 0 && col < static_cast<int>(grid.colWidths.size()) ? grid.colWidths[static_cast<std::size_t>(col)]
                                                                      : 0;
}

std::vector<PrintedColumn> BigCardColumns(const CardGridModel &grid, int pastColumns, bool postsShown, bool colour)
{
    std::vector<PrintedColumn> columns;
    auto add = [&](int col) {
        int width = GridColumnWidth(grid, col);
        if (col >= grid.colCount || width == 0 || (col == 0 && !postsShown))
            return;
        if (col == 3 && !colour)
            width -= 64;
        columns.push_back({col, width});
    };
    // Past runs start at grid column 5 and at most five are printed: 3 past columns give columns 0
    // to 7, 8 give 0 to 9.
    for (int col = 0; col <= std::min(9, 4 + pastColumns); ++col)
        add(col);
    // The summaries come after all past columns of the grid, not after the printed ones: with 8
    // past columns they are 13 and 14. Without past columns neither is printed.
    if (pastColumns > 0) {
        add(pastColumns + 5);
        add(pastColumns + 6);
    }
    return columns;
}

int DrawBigCard(PrintPainter &p, const CardState &card, const CardGridModel &grid, bool postsShown)
{
    const int n = card.PastColumnCount;
    const std::vector<PrintedColumn> columns = BigCardColumns(grid, n, postsShown, p.settings().colour);
    // The scale is cut to a whole number, and the pen is at least 1 so that lines stay visible on
    // a small scale.
    const int pen = std::max(1, static_cast<int>(p.scale()));
    int x = 0;
    int bottom = kBigCardHeaderHeight;
    for (std::size_t ci = 0; ci < columns.size(); ++ci) {
        const PrintedColumn &pc = columns[ci];
        // The title belongs to whichever column is printed first, as the posts column may be left
        // out.
        if (ci == 0 && card.CardRace)
            TitleBlock(p, card);
        if (n > 0 && (pc.col == n + 5 || pc.col == n + 6))
            SummaryHeader(p, x, pc.col == n + 6);
        if (pc.col == 5 && n > 0 && card.CardRace && card.CardRace->prize[0] > 0)
            PrizeBlock(p, *card.CardRace, x);
        int y = kBigCardHeaderHeight;
        for (int row = 1; row < grid.rowCount; ++row) {
            // Grid row 0 is the header, so runner i stands in row i + 1. Rows beyond kCardRunners
            // get an empty box, because the runner arrays end there.
            const int i = row - 1;
            const int h = grid.defaultRowHeight;
            const bool scratched = i < kCardRunners && card.Scratched[static_cast<std::size_t>(i)];
            const Cell cell{x, y, pc.width, h, i, scratched, grid.at(pc.col, row)};
            const bool pastRun = pc.col >= 5 && pc.col < 5 + n;
            Rgb fill = scratched ? kPrintGrey : look::kWhite;
            if (pastRun && scratched && !p.settings().colour)
                fill = kPrintSilver;
            // The box fills the whole cell, so it has to be drawn before the cell's items or it
            // would cover them.
            p.Box(x, y, x + pc.width, y + h, look::kBlack, fill, pc.col >= 1 ? pen : 1);
            if (i < kCardRunners) {
                switch (pc.col) {
                case 0: PostsCell(p, card, cell); break;
                case 1: HorseCell(p, card, cell); break;
                case 2: PredictionCell(p, card, cell); break;
                case 3: JockeyCell(p, cell); break;
                case 4: EarningsCell(p, cell); break;
                // Only past runs and the two summaries get here: BigCardColumns adds columns above
                // 4 only when there are past columns.
                default:
                    if (pastRun)
                        PastRunCell(p, card, cell, pc.col - 5, n);
                    else
                        SummaryCell(p, card, cell, pc.col == n + 6);
                    break;
                }
            }
            y += h;
        }
        // Every column has the same rows and so ends at the same height. With no columns at all
        // the header height is returned.
        bottom = y;
        x += pc.width;
    }
    return bottom;
}

} // namespace kv::racecard
