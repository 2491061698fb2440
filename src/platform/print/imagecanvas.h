#pragma once

#include <array>

#include <QImage>
#include <QPainter>

#include "platform/look/printcanvas.h"

namespace kv::print {

// A print canvas over a white RGB image of the page's pixel size.
class ImagePrintCanvas : public look::PrintCanvas {
public:
    ImagePrintCanvas(int width, int height);
    ~ImagePrintCanvas() override;
    ImagePrintCanvas(const ImagePrintCanvas &) = delete;
    ImagePrintCanvas &operator=(const ImagePrintCanvas &) = delete;

    // The picture the copies of `which` read; not owned, kept until replaced. None: nothing copied.
    void setPicture(look::PrintPicture which, const QImage *picture);

    // The page, complete once the painter is ended by finish().
    [[nodiscard]] const QImage &finish();

    void text(int x, int y, std::string_view cp932, const look::PrintFont &font, look::Rgb colour) override;
    void fill(const look::PixelRect &rect, look::Rgb colour) override;
    void frame(const look::PixelRect &rect, look::Rgb colour) override;
    void rectangle(const look::PixelRect &rect, look::Rgb pen, look::Rgb brush, int penWidth) override;
    void line(int x1, int y1, int x2, int y2, look::Rgb colour, int penWidth) override;
    void picture(look::PrintPicture which, const look::PixelRect &from, const look::PixelRect &to) override;

private:
    QImage m_image;
    QPainter m_painter;
    std::array<const QImage *, 2> m_pictures{};
};

// The family a face asks for (fontconfig maps it).
[[nodiscard]] QString FaceFamily(look::PrintFace face);

} // namespace kv::print
