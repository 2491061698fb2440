#pragma once

#include <memory>

#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QPainter>

#include "replay/frametext.h"

namespace kv::replay {

// The frame's texts in "ＭＳ ゴシック", painted into the frame's bytes. One painter is held from the
// first text of a frame until finish(). A text is laid out once and kept as a small picture: the
// strip's numbers and the card's rows come back every frame.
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
    std::unique_ptr<QFontMetrics> m_metrics;
    QHash<QString, QImage> m_drawn;
    int m_metricsKey = -1;
};

} // namespace kv::replay
