#pragma once

#include "platform/gui/gradientpanel.h"

namespace kv::gui {

// The gradient panel with a border line: a frame of ABorderSize pixels in GradationWakuColor
// around the gradient.
class BorderedGradientPanel : public GradientPanel {
    Q_OBJECT

public:
    explicit BorderedGradientPanel(QWidget *parent = nullptr);

    [[nodiscard]] look::Rgb GradationWakuColor() const { return m_frame; }
    [[nodiscard]] int ABorderSize() const { return m_borderSize; }
    void SetGradationWakuColor(look::Rgb colour);
    // 0 for no frame.
    void SetABorderSize(int pixels);

protected:
    [[nodiscard]] int frameInset() const override { return m_borderSize; }
    void paintFrame(QPainter &painter) override;

private:
    look::Rgb m_frame{69, 109, 67};
    int m_borderSize = 1;
};

} // namespace kv::gui
