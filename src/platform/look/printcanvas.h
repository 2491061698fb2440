#pragma once

#include <string_view>

#include "platform/look/rgb.h"

// A printed page as the layouts draw it: page pixels, texts CP932. The print layer paints the
// items onto an image; tests record them.
namespace kv::look {

enum class PrintFace {
    Mincho,    // "ＭＳ 明朝"
    Gothic,    // "ＭＳ ゴシック"
    PMincho,   // "ＭＳ Ｐ明朝"
    PGothic,   // "ＭＳ Ｐゴシック"
};

// A text font: size in points on the page's 96-dpi pixel grid.
struct PrintFont {
    PrintFace face = PrintFace::Mincho;
    int size = 9;
    bool bold = false;
    friend bool operator==(const PrintFont &, const PrintFont &) = default;
};

// Pictures of the card that a page copies parts of.
enum class PrintPicture {
    Marks,   // the horse-mark tiles, 14 x 14 each side by side
    Silks,   // the runners' silks, 64 x 64 each side by side
};

// Rectangles have an exclusive right and bottom edge.
class PrintCanvas {
public:
    virtual ~PrintCanvas() = default;

    // The text with the top-left corner of its line box at (x, y), on a transparent background.
    virtual void text(int x, int y, std::string_view cp932, const PrintFont &font, Rgb colour) = 0;
    virtual void fill(const PixelRect &rect, Rgb colour) = 0;
    // A one-pixel frame along the inside edge.
    virtual void frame(const PixelRect &rect, Rgb colour) = 0;
    // The interior in `brush`, an outline `penWidth` wide along the inside edge in `pen`.
    virtual void rectangle(const PixelRect &rect, Rgb pen, Rgb brush, int penWidth) = 0;
    // A line from (x1, y1) towards (x2, y2), without its end point.
    virtual void line(int x1, int y1, int x2, int y2, Rgb colour, int penWidth) = 0;
    // `from` of the picture scaled into `to`. The part of `from` outside the picture is not copied.
    virtual void picture(PrintPicture which, const PixelRect &from, const PixelRect &to) = 0;
};

// The size of the print page's layout area in screen pixels.
struct PrintPanel {
    int width = 0;
    int height = 0;
};

// What a print job needs of the printing layer: the page's layout area for the chosen paper and
// orientation, a white canvas of the picture's size, and the printing of that picture as one page.
class PagePrinter {
public:
    virtual ~PagePrinter() = default;
    [[nodiscard]] virtual PrintPanel measure() = 0;
    // A white canvas of width x height pixels; valid until printPage.
    [[nodiscard]] virtual PrintCanvas &beginPage(int width, int height) = 0;
    // Prints the page drawn since beginPage, titled `title` (CP932). directRoute: straight to the
    // printer, fitted to the printable page; otherwise through the print page, fitted to its panel.
    virtual void printPage(std::string_view title, bool directRoute) = 0;
};

} // namespace kv::look
