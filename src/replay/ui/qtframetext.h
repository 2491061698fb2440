#pragma once

#include <memory>

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include "replay/frametext.h"

namespace kv::replay {

// The frame's texts in "ＭＳ ゴシック", painted straight into the frame's bytes. One painter is held
// from the first text of a frame until finish().
class QtFrameText : public FrameText {
public:
    QtFrameText();
    ~QtFrameText() override;
    void draw(TABitmap &frame, int x, int y, std::string_view text, const TextStyle &style) override;
    [[nodiscard]] int width(std::string_view text, const TextStyle &style) override;
    void finish() override;

    // The font of a style: points at 96 dots per inch, as the picture was laid out.
    [[nodiscard]] static QFont FontOf(const TextStyle &style);

private:
    QImage m_view;
    const std::uint8_t *m_bits = nullptr;
    std::unique_ptr<QPainter> m_painter;
    int m_fontKey = -1;
    std::unique_ptr<QFontMetrics> m_metrics;
    int m_metricsKey = -1;
};

} // namespace kv::replay
