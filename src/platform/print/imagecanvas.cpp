/*
 * Paints a page into a 32-bit image through one painter that stays open from the constructor until
 * finish() or the destructor. The drawing calls turn colours, fonts and CP932 text into Qt's forms
 * and pass them to the gui canvas helpers; once the painter has ended they do nothing. Pictures
 * are borrowed pointers, so each must be set before the picture() call that copies from it and
 * must live until then.
 */
#include "platform/print/imagecanvas.h"

#include <algorithm>

#include "platform/gui/canvas.h"
#include "platform/gui/gradientpainter.h"
#include "platform/gui/uitext.h"

namespace kv::print {

// Mincho leaves the switch for the last return, which also serves a value outside the enum.
QString FaceFamily(look::PrintFace face)
{
    switch (face) {
    case look::PrintFace::Gothic: return gui::GothicFamily();
    case look::PrintFace::PMincho: return QStringLiteral("ＭＳ Ｐ明朝");
    case look::PrintFace::PGothic: return QStringLiteral("ＭＳ Ｐゴシック");
    case look::PrintFace::Mincho: break;
    }
    return gui::MinchoFamily();
}

// A zero or negative size becomes one pixel, because a painter cannot begin on a null image.
ImagePrintCanvas::ImagePrintCanvas(int width, int height)
    : m_image(std::max(1, width), std::max(1, height), QImage::Format_RGB32)
{
    // A new QImage holds undefined pixels, so the white has to be laid down before anything is
    // drawn.
    m_image.fill(Qt::white);
    m_painter.begin(&m_image);
    m_painter.setRenderHint(QPainter::TextAntialiasing, true);
}

// Ends the painter while its image still exists, for a canvas dropped without finish().
ImagePrintCanvas::~ImagePrintCanvas()
{
    if (m_painter.isActive())
        m_painter.end();
}

void ImagePrintCanvas::setPicture(look::PrintPicture which, const QImage *picture)
{
    m_pictures[static_cast<std::size_t>(which)] = picture;
}

// A second call returns the same image. The reference is to a member, so it is valid only as long
// as the canvas.
const QImage &ImagePrintCanvas::finish()
{
    if (m_painter.isActive())
        m_painter.end();
    return m_image;
}

void ImagePrintCanvas::text(int x, int y, std::string_view cp932, const look::PrintFont &font, look::Rgb colour)
{
    if (!m_painter.isActive() || cp932.empty())
        return;
    m_painter.setFont(gui::CanvasFont(FaceFamily(font.face), font.size, font.bold));
    m_painter.setPen(gui::ToQColor(colour));
    gui::CanvasTextOut(m_painter, x, y, gui::ToQString(cp932));
}

void ImagePrintCanvas::fill(const look::PixelRect &rect, look::Rgb colour)
{
    if (m_painter.isActive())
        gui::FillCanvasRect(m_painter, rect.left, rect.top, rect.right, rect.bottom, gui::ToQColor(colour));
}

void ImagePrintCanvas::frame(const look::PixelRect &rect, look::Rgb colour)
{
    if (m_painter.isActive())
        gui::FrameCanvasRect(m_painter, rect.left, rect.top, rect.right, rect.bottom, gui::ToQColor(colour));
}

void ImagePrintCanvas::rectangle(const look::PixelRect &rect, look::Rgb pen, look::Rgb brush, int penWidth)
{
    if (!m_painter.isActive())
        return;
    gui::FillCanvasRect(m_painter, rect.left, rect.top, rect.right, rect.bottom, gui::ToQColor(brush));
    // The frames go over the brush and step inwards, so a thick pen never widens the rectangle:
    // left 10, right 50 and penWidth 3 give frames at 10-50, 11-49 and 12-48.
    for (int i = 0; i < std::max(1, penWidth); ++i)
        gui::FrameCanvasRect(m_painter, rect.left + i, rect.top + i, rect.right - i, rect.bottom - i, gui::ToQColor(pen));
}

void ImagePrintCanvas::line(int x1, int y1, int x2, int y2, look::Rgb colour, int penWidth)
{
    if (!m_painter.isActive())
        return;
    // Thickness grows to one side of the given line: downwards for a horizontal one, to the right
    // for any other.
    for (int i = 0; i < std::max(1, penWidth); ++i) {
        if (y1 == y2)
            gui::CanvasLine(m_painter, x1, y1 + i, x2, y2 + i, gui::ToQColor(colour));
        else
            gui::CanvasLine(m_painter, x1 + i, y1, x2 + i, y2, gui::ToQColor(colour));
    }
}

void ImagePrintCanvas::picture(look::PrintPicture which, const look::PixelRect &from, const look::PixelRect &to)
{
    const QImage *source = m_pictures[static_cast<std::size_t>(which)];
    if (!m_painter.isActive() || !source || source->isNull())
        return;
    // Only the part of the source rectangle that lies on the picture is copied, into the matching
    // part of the target.
    const QRect wanted(from.left, from.top, from.right - from.left, from.bottom - from.top);
    const QRect inside = wanted.intersected(source->rect());
    if (inside.isEmpty() || to.right <= to.left || to.bottom <= to.top)
        return;
    // The scale comes from the whole wanted rectangle, not the part inside, so a cut picture keeps
    // its place and size. With from -20 to 80 and to 100 to 300, sx is 2; the part inside starts
    // at 0 and lands at 100 + 20 * 2 = 140.
    const double sx = static_cast<double>(to.right - to.left) / wanted.width();
    const double sy = static_cast<double>(to.bottom - to.top) / wanted.height();
    const QRectF target(to.left + (inside.left() - wanted.left()) * sx, to.top + (inside.top() - wanted.top()) * sy,
                        inside.width() * sx, inside.height() * sy);
    // Smoothing is switched on for this copy only; restore() gives later drawing the old hints
    // back.
    m_painter.save();
    m_painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    m_painter.drawImage(target, *source, inside);
    m_painter.restore();
}

} // namespace kv::print
