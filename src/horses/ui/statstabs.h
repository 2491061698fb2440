#pragma once

#include <string>
#include <vector>

#include <QRect>
#include <QWidget>

namespace kv::horses {

// A tab control of button-style tabs in several rows, drawn by the program, with one page area
// below them that the owner fills (the tab only says which page to show).
class StatsTabs : public QWidget {
    Q_OBJECT

public:
    // Captions are Shift-JIS.
    StatsTabs(const std::vector<std::string> &captions, QWidget *parent);

    [[nodiscard]] int currentIndex() const { return m_current; }
    // Selects the tab; emits currentChanged when it is another one.
    void setCurrentIndex(int index);
    [[nodiscard]] int count() const { return static_cast<int>(m_captions.size()); }
    [[nodiscard]] QRect tabRect(int index) const;
    [[nodiscard]] QWidget *page() const { return m_page; }
    // Where the page lies in the control, from its size (also before the control is shown).
    [[nodiscard]] QRect pageRect() const;

signals:
    void currentChanged(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    [[nodiscard]] int perRow() const;
    [[nodiscard]] int rows() const;

    std::vector<std::string> m_captions;
    int m_current = 0;
    QWidget *m_page = nullptr;
};

} // namespace kv::horses
