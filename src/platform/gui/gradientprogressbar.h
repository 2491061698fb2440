#pragma once

#include <QImage>
#include <QWidget>

#include "platform/look/progressgeometry.h"

namespace kv::gui {

// The progress bar of every long job: a gradient bar, optionally in segments, drawn off-screen
// and copied in one block.
class GradientProgressBar : public QWidget {
    Q_OBJECT

public:
    explicit GradientProgressBar(QWidget *parent = nullptr);

    // Recomputes the pixels per position from the width and Max, sets Position and draws.
    void Reset(int position);
    // Position + 1 and draw; past Max the bar shows full.
    void StepIt();
    // Ignored unless above 0 and different.
    void SetMax(int value);
    // Ignored when the same or above Max.
    void SetPosition(int value);

    [[nodiscard]] int Max() const { return m_settings.max; }
    [[nodiscard]] int Position() const { return m_settings.position; }
    [[nodiscard]] const look::ProgressBarSettings &Settings() const { return m_settings; }

    void SetProgressColor(look::Rgb colour);
    void SetBorderLine(bool on);
    void SetBorderColor(look::Rgb colour);
    void SetGradation(bool on);
    void SetGradationColor(look::Rgb colour);
    void SetProgressWidth(int pixels);
    void SetSkipWidth(int pixels);
    // The background (the panel colour).
    void SetColor(look::Rgb colour);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    template <typename T>
    void changeSetting(T &field, T value);
    void compose(int position);

    look::ProgressBarSettings m_settings;
    double m_step = 1.0;
    QImage m_bitmap;
    QImage m_screen;  // what the control shows
};

} // namespace kv::gui
