#pragma once

#include "platform/look/printcanvas.h"

// How a printed picture is sized for the paper. Sizes are pixels.
namespace kv::look {

// Paper by the print setting 0-4 (A3, A4, A5, B4, B5).
enum class PrintPaper { A3, A4, A5, B4, B5 };
// An unknown setting counts as A4, the default.
[[nodiscard]] PrintPaper PaperOfSetting(int paperSize);

struct PrintSize {
    int width = 0;
    int height = 0;
    friend bool operator==(PrintSize, PrintSize) = default;
};

// The pixel size a picture of width x height is drawn at for the print page: grown in steps of 1 %
// while it fits inside three times the panel (the step that reaches the area's width is taken back,
// the one that reaches its height is kept), then shrunk in steps of 1 % until neither side is above
// 4000; rounded. Sides below 1 are taken as 1.
[[nodiscard]] PrintSize FitPrintSize(int width, int height, PrintPanel panel);

// The size a picture is stretched to on a printable page of page.width x page.height, keeping its
// proportions: a picture wider than high takes the page width, any other the page height; then both
// sides shrink by 1 % until it fits. Rounded.
[[nodiscard]] PrintSize FitToPage(int width, int height, PrintSize page);

// The print page's picture placement: the picture divided by the larger of its two ratios to the
// panel, rounded.
[[nodiscard]] PrintSize FitToPanel(int width, int height, PrintPanel panel);

} // namespace kv::look
