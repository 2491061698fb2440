/*
 * Works out picture sizes for printing. FitPrintSize sets the size a picture is drawn at, while
 * FitToPage and FitToPanel scale a picture to its place on paper or panel. All three raise sides
 * to at least 1, which keeps the divisions defined and lets the growth loop advance, and they
 * round only at the end so that steps don't add up rounding errors.
 */
#include "platform/look/printfit.h"

#include <algorithm>
#include <cmath>

namespace kv::look {

namespace {

int Round(double v)
{
    return static_cast<int>(std::lround(v));
}

} // namespace

PrintPaper PaperOfSetting(int paperSize)
{
    switch (paperSize) {
    case 0: return PrintPaper::A3;
    case 2: return PrintPaper::A5;
    case 3: return PrintPaper::B4;
    case 4: return PrintPaper::B5;
    default: return PrintPaper::A4;
    }
}

PrintSize FitPrintSize(int width, int height, PrintPanel panel)
{
    double w = std::max(1, width);
    double h = std::max(1, height);
    const double areaWidth = 3.0 * panel.width;
    const double areaHeight = 3.0 * panel.height;
    bool grew = false;
    while (w < areaWidth && h < areaHeight) {
        w *= 1.01;
        h *= 1.01;
        grew = true;
    }
    // Without the check on grew, a picture already wider than the area would lose 1 % though no
    // step had been added.
    if (grew && w >= areaWidth) {
        w /= 1.01;
        h /= 1.01;
    }
    while (w > 4000.0 || h > 4000.0) {
        w *= 0.99;
        h *= 0.99;
    }
    return {Round(w), Round(h)};
}

PrintSize FitToPage(int width, int height, PrintSize page)
{
    const double pw = std::max(1, width);
    const double ph = std::max(1, height);
    double w = 0;
    double h = 0;
    if (pw > ph) {
        w = page.width;
        h = ph * page.width / pw;
        // The width equals the page's here, so only the height can still be too large.
        while (h > page.height) {
            w *= 0.99;
            h *= 0.99;
        }
    } else {
        h = page.height;
        w = pw * page.height / ph;
        while (w > page.width) {
            w *= 0.99;
            h *= 0.99;
        }
    }
    return {Round(w), Round(h)};
}

PrintSize FitToPanel(int width, int height, PrintPanel panel)
{
    const double pw = std::max(1, width);
    const double ph = std::max(1, height);
    // The larger ratio makes both sides fit: 400 x 200 on a 200 x 200 panel gives q = 2 and 200 x
    // 100. A q below 1 enlarges.
    const double q = std::max(pw / std::max(1, panel.width), ph / std::max(1, panel.height));
    return {Round(pw / q), Round(ph / q)};
}

} // namespace kv::look
