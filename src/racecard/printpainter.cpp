/*
 * Draws the printed card in unscaled page coordinates and chooses its colours and fonts.
 * PrintPainter's drawing methods turn coordinates into canvas pixels through S and R, then hand
 * the work to the canvas. The free functions hold the colour and size rules and cut fields out of
 * fixed-width text by byte position.
 */
#include "racecard/printpainter.h"

#include "platform/look/bracketcolours.h"
#include "platform/text/cp932.h"
#include "platform/text/fixedtext.h"
#include "records/textutil.h"

namespace kv::racecard {

PrintPalette PaletteOf(bool colour)
{
    // Without colour the four palette entries are all black, so PrintTextBold also makes such text
    // bold unless the old method is set.
    if (!colour)
        return {look::kBlack, look::kBlack, look::kBlack, look::kBlack};
    return {{207, 0, 0}, {0, 0, 207}, {0, 159, 0}, {144, 0, 144}};
}

bool PrintBracketColour(int bracket, look::Rgb &colour)
{
    if (!look::IsBracket(bracket))
        return false;
    colour = look::BracketColour(bracket);
    return true;
}

look::Rgb StyleColour(std::string_view style, const PrintPalette &palette)
{
    static const std::string nige = text::sj("逃");
    static const std::string senkou = text::sj("先");
    static const std::string sashi = text::sj("差");
    static const std::string oikomi = text::sj("追");
    if (style == nige)
        return palette.blue;
    if (style == senkou)
        return palette.red;
    if (style == sashi)
        return palette.green;
    if (style == oikomi)
        return palette.purple;
    return kPrintDim;
}

look::Rgb IndexColour(std::string_view indexText, float maxTimeIndex, const PrintPalette &palette)
{
    // Text that is no number counts as 0. With a maximum of 80, 75 and up is blue, 70 to 74 red,
    // 60 to 69 green and the rest black.
    const int v = text::TextToIntDef(indexText, 0);
    if (v >= maxTimeIndex - 5)
        return palette.blue;
    if (v >= maxTimeIndex - 10)
        return palette.red;
    if (v >= maxTimeIndex - 20)
        return palette.green;
    return look::kBlack;
}

bool PrintTextBold(look::Rgb colour, bool bold, bool oldMethod)
{
    return bold || (colour == look::kBlack && !oldMethod);
}

int PrintTextSize(int scaledSize)
{
    // A size above 72 falls back to 12 and is not capped at 72.
    return scaledSize <= 72 ? scaledSize : 12;
}

// pageFace() reads m_settings, so the class must declare m_settings before m_face, because members
// are initialised in declaration order.
PrintPainter::PrintPainter(look::PrintCanvas &canvas, double scale, const CardPrintSettings &settings)
    : m_canvas(canvas),
      m_scale(scale),
      m_settings(settings),
      m_palette(PaletteOf(settings.colour)),
      m_face(pageFace())
{
}

int PrintPainter::S(int v) const
{
    // The fraction is cut off: 3 at scale 1.5 gives 4. Edges are scaled one by one, so rectangles
    // sharing a coordinate still meet on the same pixel.
    return static_cast<int>(v * m_scale);
}

look::PixelRect PrintPainter::R(int left, int top, int right, int bottom) const
{
    return {S(left), S(top), S(right), S(bottom)};
}

look::PrintFace PrintPainter::pageFace() const
{
    return m_settings.gothic ? look::PrintFace::Gothic : look::PrintFace::Mincho;
}

look::PrintFace PrintPainter::proportionalFace() const
{
    return m_settings.gothic ? look::PrintFace::PGothic : look::PrintFace::PMincho;
}

void PrintPainter::PrintText(std::string_view text, int size, look::Rgb colour, int x, int y, bool bold)
{
    const look::PrintFont font{m_face, PrintTextSize(S(size)), PrintTextBold(colour, bold, m_settings.oldMethod)};
    m_canvas.text(S(x), S(y), text, font, colour);
}

void PrintPainter::Text(std::string_view text, int size, bool bold, look::Rgb colour, int x, int y)
{
    // Size and weight are used as given, without the size fallback and the automatic bold of
    // PrintText.
    m_canvas.text(S(x), S(y), text, {m_face, S(size), bold}, colour);
}

void PrintPainter::Fill(int left, int top, int right, int bottom, look::Rgb colour)
{
    m_canvas.fill(R(left, top, right, bottom), colour);
}

void PrintPainter::Frame(int left, int top, int right, int bottom, look::Rgb colour)
{
    m_canvas.frame(R(left, top, right, bottom), colour);
}

void PrintPainter::Box(int left, int top, int right, int bottom, look::Rgb pen, look::Rgb brush, int penWidth)
{
    m_canvas.rectangle(R(left, top, right, bottom), pen, brush, penWidth);
}

void PrintPainter::Line(int x1, int y1, int x2, int y2, look::Rgb colour)
{
    // The width stays 1 at any scale.
    m_canvas.line(S(x1), S(y1), S(x2), S(y2), colour, 1);
}

void PrintPainter::Picture(look::PrintPicture which, const look::PixelRect &from, int left, int top, int right,
                           int bottom)
{
    m_canvas.picture(which, from, R(left, top, right, bottom));
}

// Both ends count from 1 and are included, so 3 to 5 gives three bytes. A reversed range or a
// start below 1 gives an empty text.
std::string Bytes(std::string_view text, int from, int to)
{
    if (to < from || from < 1)
        return {};
    return text::Field(text, static_cast<std::size_t>(from), static_cast<std::size_t>(to - from + 1));
}

std::string TrimmedBytes(std::string_view text, int from, int to)
{
    return records::TrimRight(Bytes(text, from, to));
}

} // namespace kv::racecard
