/*
 * Draws the lap chart in layers: the background and grid if asked for, then the laps read from the
 * text in black, then the race's laps in their own colour, so that these lie on top. The grid and
 * the lines take their horizontal places from the same width and scale. Empty text or empty laps
 * leave out just their own line.
 */
#include "platform/gui/minichart.h"

#include <vector>

#include <QPainter>

#include "platform/gui/drawing.h"
#include "platform/gui/gradientpainter.h"
#include "platform/look/minichart.h"
#include "platform/text/fixedtext.h"

namespace kv::gui {

namespace {

void DrawLine(QPainter &painter, int width, int scale, int distance, std::span<const int> laps, bool alignAtFinish,
              bool shortForm, look::Rgb colour, bool lapLabels)
{
    const std::vector<look::ChartPoint> points =
        look::MiniChartPoints(width, scale, distance, laps, alignAtFinish, shortForm);
    const QColor c = ToQColor(colour);
    painter.setBrush(c);
    // The segment from point n - 1 to point n belongs to lap n - 1, so labels need at least as
    // many laps as there are segments.
    for (std::size_t n = 1; n < points.size(); ++n) {
        // A lap label leaves the painter with its own pen.
        painter.setPen(QPen(c, 2));
        painter.drawLine(points[n - 1].x, points[n - 1].y, points[n].x, points[n].y);
        painter.fillRect(points[n].x - 2, points[n].y - 2, 5, 5, c);
        // A lap of 123 tenths is written as 12.3.
        if (lapLabels)
            DrawPlainText(painter, QString::number(laps[n - 1] / 10.0, 'f', 1), 7, {0x00, 0x80, 0x00},
                          points[n].x - 8, 0, false);
    }
}

} // namespace

void DrawMiniChart(QImage &image, int distance, std::span<const int> laps, std::string_view lapText,
                   bool alignAtFinish, bool shortForm, look::Rgb colour, bool lapLabels, bool backgroundAndAxes,
                   int scale)
{
    QPainter painter(&image);
    const int width = image.width();
    const int height = image.height();
    const int step = look::MiniChartStep(width, scale);
    if (backgroundAndAxes) {
        FillGradient(painter, look::kWhite, QRect(0, 0, width, height), {0xD6, 0xE6, 0xD6}, true, false, look::kWhite,
                     true);
        painter.setPen(QColor(0x80, 0x80, 0x80));
        // A step of 0 would put every line on the origin, so then none is drawn.
        for (int s = 0; s <= scale && step > 0; ++s) {
            const int x = look::kMiniChartOriginX + s * step;
            // The label of the line before has changed the pen.
            painter.setPen(QColor(0x80, 0x80, 0x80));
            painter.drawLine(x, 4, x, height - 15);
            // With scale 5 the labels are 0, 200, 400 and, as the last, 500.
            if (s % 2 == 0 || s == scale) {
                QString label = QString::number(s * 100).rightJustified(4, QLatin1Char(' '));
                DrawPlainText(painter, label, 8, {0x00, 0x00, 0xFF}, x - 14, height - 14, false);
            }
        }
        const std::vector<int> lines = look::MiniChartTimeLines(shortForm);
        for (std::size_t n = 0; n < lines.size(); ++n) {
            painter.setPen(QColor(0x80, 0x80, 0x80));
            painter.drawLine(look::kMiniChartOriginX, lines[n], look::kMiniChartOriginX + scale * step, lines[n]);
            const double seconds = 15.0 - 0.5 * static_cast<double>(n);
            DrawPlainText(painter, QString::number(seconds, 'f', seconds == static_cast<int>(seconds) ? 0 : 1), 7,
                          {0xFF, 0x00, 0x00}, 2, lines[n] - 5, false);
        }
    }
    painter.setRenderHint(QPainter::Antialiasing, false);
    if (!lapText.empty()) {
        std::vector<int> standard;
        // The text "123118" gives 123 and 118; one or two characters left over at the end are
        // dropped.
        for (std::size_t at = 0; at + 3 <= lapText.size(); at += 3)
            standard.push_back(text::TextToIntDef(lapText.substr(at, 3), 0));
        DrawLine(painter, width, scale, distance, standard, alignAtFinish, shortForm, look::kBlack, false);
    }
    if (!laps.empty())
        DrawLine(painter, width, scale, distance, laps, alignAtFinish, shortForm, colour, lapLabels);
}

} // namespace kv::gui
