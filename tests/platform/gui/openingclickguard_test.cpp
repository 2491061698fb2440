#include "platform/gui/openingclickguard.h"

#include <QApplication>
#include <QMouseEvent>
#include <QStyleHints>
#include <QWidget>

#include <gtest/gtest.h>

#include "support/qtapplication.h"

namespace {

// Counts the mouse events that reach it.
class Target : public QWidget {
public:
    int presses = 0, doubles = 0, releases = 0;

protected:
    void mousePressEvent(QMouseEvent *) override { ++presses; }
    void mouseDoubleClickEvent(QMouseEvent *) override { ++doubles; }
    void mouseReleaseEvent(QMouseEvent *) override { ++releases; }
};

void Send(QWidget &to, QEvent::Type type, QPoint global)
{
    const QPointF local = to.mapFromGlobal(QPointF(global));
    QMouseEvent event(type, local, QPointF(global), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&to, &event);
}

// A click on a list opens a window under the pointer; the rest of the user's double click
// must not reach it, and any later or other click must.
TEST(OpeningClickGuard, KeepsTheRestOfTheOpeningClickAwayFromTheNewWindow)
{
    kv::testsupport::TestApplication();
    qint64 now = 1000;
    kv::gui::OpeningClickGuard guard(nullptr, [&now] { return now; });
    const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    Target list, opened;
    list.resize(200, 200);
    opened.resize(200, 200);
    const QPoint at(50, 60);

    // The first click of a double click opens the window on its release.
    Send(list, QEvent::MouseButtonPress, at);
    now += 60;
    Send(list, QEvent::MouseButtonRelease, at);
    guard.opened(opened);
    now += 80;
    // The second press, as Qt gives it, and its release land on the new window: ignored.
    Send(opened, QEvent::MouseButtonDblClick, at);
    Send(opened, QEvent::MouseButtonPress, at);
    now += 50;
    Send(opened, QEvent::MouseButtonRelease, at);
    EXPECT_EQ(opened.presses + opened.doubles + opened.releases, 0);
    EXPECT_EQ(list.presses, 1);
    EXPECT_EQ(list.releases, 1);

    // After the interval the window takes every click.
    now += interval;
    Send(opened, QEvent::MouseButtonPress, at);
    Send(opened, QEvent::MouseButtonRelease, at);
    EXPECT_EQ(opened.presses, 1);
    EXPECT_EQ(opened.releases, 1);

    // Within the interval, a click elsewhere is no part of a double click: it counts.
    Send(list, QEvent::MouseButtonPress, at);
    Send(list, QEvent::MouseButtonRelease, at);
    guard.opened(opened);
    now += 100;
    Send(opened, QEvent::MouseButtonPress, at + QPoint(40, 0));
    Send(opened, QEvent::MouseButtonRelease, at + QPoint(40, 0));
    EXPECT_EQ(opened.presses, 2);
    EXPECT_EQ(opened.releases, 2);

    // A list that opens on the press: the release that follows on the new window is ignored.
    now += interval + 1;
    Send(list, QEvent::MouseButtonPress, at);
    guard.opened(opened);
    Send(opened, QEvent::MouseButtonRelease, at);
    EXPECT_EQ(opened.releases, 2);

    // A window opened without a click before it takes its first click at once.
    now += interval + 1;
    guard.opened(opened);
    Send(opened, QEvent::MouseButtonPress, at);
    Send(opened, QEvent::MouseButtonRelease, at);
    EXPECT_EQ(opened.presses, 3);
    EXPECT_EQ(opened.releases, 3);
}

} // namespace
