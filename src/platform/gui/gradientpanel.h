#pragma once

#include <QString>
#include <QWidget>

#include "platform/look/rgb.h"

namespace kv::gui {

// A panel painted as a two-colour gradient (left to right, or top to bottom with
// GradationVector) with a caption: the screens' top bars, name panels, progress panels and
// client areas. A start and end of one colour give a flat panel.
class GradientPanel : public QWidget {
    Q_OBJECT

public:
    explicit GradientPanel(QWidget *parent = nullptr);

    [[nodiscard]] look::Rgb GradationStartColor() const { return m_start; }
    [[nodiscard]] look::Rgb GradationEndColor() const { return m_end; }
    [[nodiscard]] bool GradationVector() const { return m_vertical; }
    [[nodiscard]] const QString &Caption() const { return m_caption; }
    [[nodiscard]] Qt::Alignment Alignment() const { return m_alignment; }
    [[nodiscard]] look::Rgb FontColor() const { return m_fontColour; }
    void SetGradationStartColor(look::Rgb colour);
    void SetGradationEndColor(look::Rgb colour);
    // true: top to bottom; false (the default): left to right.
    void SetGradationVector(bool topToBottom);
    void SetCaption(const QString &caption);
    void SetAlignment(Qt::Alignment alignment);
    void SetFontColor(look::Rgb colour);

signals:
    // Mouse positions over the panel itself (not over its children): screens clear the hover of
    // their button bars here.
    void mouseMoved(QPoint pos);
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    // Width of the frame that the caption keeps clear of.
    [[nodiscard]] virtual int frameInset() const { return 0; }
    virtual void paintFrame(QPainter &) {}

private:
    look::Rgb m_start{163, 228, 186};
    look::Rgb m_end{111, 185, 118};
    bool m_vertical = false;
    QString m_caption;
    Qt::Alignment m_alignment = Qt::AlignCenter;
    look::Rgb m_fontColour{0, 0, 0};
};

} // namespace kv::gui
