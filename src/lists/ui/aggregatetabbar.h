#pragma once

#include <string>
#include <vector>

#include <QWidget>

// The tab row of the aggregate tables: owner-drawn button tabs of a fixed width that wrap onto as
// many lines as the width needs. The selected tab has the warm gradient and an outlined caption.
namespace kv::lists {

class AggregateTabBar : public QWidget {
    Q_OBJECT

public:
    AggregateTabBar(std::vector<std::string> captions, int tabWidth, QWidget *parent = nullptr);

    [[nodiscard]] int currentIndex() const { return m_current; }
    // Selects a tab; `notify` sends currentChanged when it changes.
    void setCurrentIndex(int index, bool notify = true);
    [[nodiscard]] int count() const { return static_cast<int>(m_captions.size()); }
    // The height the tabs need at a width.
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override { return {width(), heightForWidth(width())}; }
    [[nodiscard]] QRect tabRect(int index) const;

signals:
    void currentChanged(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    [[nodiscard]] int perLine(int width) const;

    std::vector<std::string> m_captions;
    int m_tabWidth;
    int m_current = 0;
};

} // namespace kv::lists
