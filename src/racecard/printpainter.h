#pragma once

#include <string>
#include <string_view>

#include "platform/look/printcanvas.h"

// What the card and odds prints share: the print settings, the palette, the text writer and the
// scaling of the layouts' base units onto the page.
namespace kv::racecard {

// The print settings of Option.dat line 12 that the layouts read.
struct CardPrintSettings {
    bool oldMethod = false;         // "旧方式で印刷する": straight to the printer at scale 1
    bool gothic = false;            // page font ゴシック, else 明朝
    bool fitToPaper = false;        // "用紙サイズに合わせて拡大"
    bool specialCardPosts = false;  // "特別登録出馬表の枠番・馬番"
    bool colour = true;             // "カラー印刷"
};

inline constexpr look::Rgb kPrintGrey{167, 167, 167};
inline constexpr look::Rgb kPrintSilver{192, 192, 192};
inline constexpr look::Rgb kPrintDim{128, 128, 128};

// The four named colours; all black without colour printing.
struct PrintPalette {
    look::Rgb red;
    look::Rgb blue;
    look::Rgb green;
    look::Rgb purple;
};
[[nodiscard]] PrintPalette PaletteOf(bool colour);

// The bracket colours of the card print by bracket number 1-8; false for any other number.
[[nodiscard]] bool PrintBracketColour(int bracket, look::Rgb &colour);
// The running style's colour: "逃" blue, "先" red, "差" green, "追" purple, else Dim.
[[nodiscard]] look::Rgb StyleColour(std::string_view style, const PrintPalette &palette);
// The index colour of a time-index text against the race's best index.
[[nodiscard]] look::Rgb IndexColour(std::string_view indexText, float maxTimeIndex, const PrintPalette &palette);

// Whether the text writer writes bold: asked for, or black text on the print-page route.
[[nodiscard]] bool PrintTextBold(look::Rgb colour, bool bold, bool oldMethod);
// The size the text writer sets for a scaled size: above 72 it falls back to 12.
[[nodiscard]] int PrintTextSize(int scaledSize);

// Draws a layout given in base units on a canvas: every coordinate, length and font size is
// multiplied by the page scale and truncated.
class PrintPainter {
public:
    PrintPainter(look::PrintCanvas &canvas, double scale, const CardPrintSettings &settings);

    [[nodiscard]] int S(int v) const;
    [[nodiscard]] look::PixelRect R(int left, int top, int right, int bottom) const;
    [[nodiscard]] const CardPrintSettings &settings() const { return m_settings; }
    [[nodiscard]] const PrintPalette &palette() const { return m_palette; }
    [[nodiscard]] double scale() const { return m_scale; }

    // The page font (ゴシック or 明朝) and its proportional form.
    [[nodiscard]] look::PrintFace pageFace() const;
    [[nodiscard]] look::PrintFace proportionalFace() const;
    // The face the text writer uses until set again.
    void setFace(look::PrintFace face) { m_face = face; }

    // The text writer: bold by PrintTextBold, size capped by PrintTextSize.
    void PrintText(std::string_view text, int size, look::Rgb colour, int x, int y, bool bold);
    // Text in the current face as given, without the writer's rules.
    void Text(std::string_view text, int size, bool bold, look::Rgb colour, int x, int y);

    void Fill(int left, int top, int right, int bottom, look::Rgb colour);
    void Frame(int left, int top, int right, int bottom, look::Rgb colour);
    // A rectangle with a border: pen width 1 unless given (already in page pixels).
    void Box(int left, int top, int right, int bottom, look::Rgb pen, look::Rgb brush, int penWidth = 1);
    void Line(int x1, int y1, int x2, int y2, look::Rgb colour);
    // `from` in the picture's own pixels, the target in base units.
    void Picture(look::PrintPicture which, const look::PixelRect &from, int left, int top, int right, int bottom);

private:
    look::PrintCanvas &m_canvas;
    double m_scale;
    CardPrintSettings m_settings;
    PrintPalette m_palette;
    look::PrintFace m_face;
};

// Bytes from..to (1-based, inclusive) of a cell text; short texts give what there is.
[[nodiscard]] std::string Bytes(std::string_view text, int from, int to);
// The same, blanks trimmed from the right.
[[nodiscard]] std::string TrimmedBytes(std::string_view text, int from, int to);

} // namespace kv::racecard
