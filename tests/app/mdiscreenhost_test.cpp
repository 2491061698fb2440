#include "app/mdiscreenhost.h"

#include <functional>

#include <QApplication>
#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "support/qtapplication.h"

using namespace kv::app;
using namespace kv::shell;

namespace {

class CountingScreen : public QWidget, public ScreenWindow {
public:
    explicit CountingScreen(int *activations) : m_activations(activations) {}
    void FormActivate() override { ++*m_activations; }

private:
    int *m_activations;
};

} // namespace

TEST(MdiScreenHost, OneWindowPerKindFoundByNameAndActivatedWhenItBecomesActive)
{
    kv::testsupport::TestApplication();
    QMdiArea area;
    area.resize(800, 600);
    area.show();
    MdiScreenHost host(&area);
    int horse = 0, race = 0;
    host.registerFactory(ScreenKind::Uma, [&](QWidget *) { return new CountingScreen(&horse); });
    host.registerFactory(ScreenKind::Seiseki, [&](QWidget *) { return new CountingScreen(&race); });

    EXPECT_EQ(host.CreateScreen(ScreenKind::Denma), nullptr) << "a kind without a screen opens nothing";
    EXPECT_EQ(host.FindScreen(ScreenKind::Uma), nullptr);

    ScreenWindow *h = host.CreateScreen(ScreenKind::Uma);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(horse, 1) << "shown on creation, so its activation runs";
    EXPECT_EQ(host.FindScreen(ScreenKind::Uma), h);
    EXPECT_EQ(dynamic_cast<QWidget *>(h)->objectName(), QStringLiteral("UmaForm"));

    ScreenWindow *r = host.CreateScreen(ScreenKind::Seiseki);
    EXPECT_EQ(race, 1);
    // Bringing the horse window forward makes it active again: its activation runs, and a
    // maximised window returns to normal.
    host.frameOf(*h)->showMaximized();
    host.BringForward(*h);
    EXPECT_EQ(horse, 2);
    EXPECT_FALSE(host.frameOf(*h)->isMaximized());
    // Already active: no second activation.
    host.BringForward(*h);
    EXPECT_EQ(horse, 2);
    host.BringForward(*r);
    EXPECT_EQ(race, 2);
}

// However the area cascades its children, a screen that opens or comes forward lies wholly
// inside the area, also when it is opened again after a close.
TEST(MdiScreenHost, KeepsEveryScreenInsideTheArea)
{
    kv::testsupport::TestApplication();
    QMdiArea area;
    area.resize(1000, 690);
    area.show();
    MdiScreenHost host(&area);
    int activations = 0;
    const ScreenKind kinds[] = {ScreenKind::Uma, ScreenKind::Seiseki, ScreenKind::Kettou, ScreenKind::Sanku,
                                ScreenKind::Baken};
    for (ScreenKind kind : kinds)
        host.registerFactory(kind, [&](QWidget *) {
            // Its size comes from its layout, which the frame follows only on its way to the screen.
            auto *w = new CountingScreen(&activations);
            auto *layout = new QVBoxLayout(w);
            auto *content = new QWidget(w);
            content->setMinimumSize(678, 540);
            layout->addWidget(content);
            return w;
        });
    auto inside = [&](ScreenWindow &screen) {
        QCoreApplication::processEvents();
        const QRect frame = host.frameOf(screen)->geometry();
        return QRect(QPoint(0, 0), area.viewport()->size()).contains(frame);
    };
    for (int round = 0; round < 3; ++round) {
        for (ScreenKind kind : kinds) {
            ScreenWindow *w = host.CreateScreen(kind);
            ASSERT_NE(w, nullptr);
            EXPECT_TRUE(inside(*w)) << "round " << round << " kind " << static_cast<int>(kind);
        }
        // The book is closed and opened again; the others move out of the corner.
        host.frameOf(*host.FindScreen(ScreenKind::Baken))->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ScreenWindow *book = host.CreateScreen(ScreenKind::Baken);
        EXPECT_TRUE(inside(*book));
        host.frameOf(*host.FindScreen(ScreenKind::Uma))->move(500, 400);
        host.BringForward(*host.FindScreen(ScreenKind::Uma));
        EXPECT_TRUE(inside(*host.FindScreen(ScreenKind::Uma)));
        for (ScreenKind kind : kinds)
            host.frameOf(*host.FindScreen(kind))->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

namespace {

// A screen that counts the presses and double clicks it gets, and runs `onRelease` on a release.
class ClickScreen : public QWidget, public ScreenWindow {
public:
    void FormActivate() override {}
    int presses = 0;
    std::function<void()> onRelease;

protected:
    void mousePressEvent(QMouseEvent *) override { ++presses; }
    void mouseDoubleClickEvent(QMouseEvent *) override { ++presses; }
    void mouseReleaseEvent(QMouseEvent *) override
    {
        if (onRelease)
            onRelease();
    }
};

void Mouse(QWidget &to, QEvent::Type type, QPoint global)
{
    QMouseEvent event(type, to.mapFromGlobal(QPointF(global)), QPointF(global), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&to, &event);
}

} // namespace

// A list that opens a screen on one click: the second click of the user's double click lands on
// the new screen and is ignored there.
TEST(MdiScreenHost, TheSecondClickOfADoubleClickDoesNotReachTheScreenItOpened)
{
    kv::testsupport::TestApplication();
    QMdiArea area;
    area.resize(800, 600);
    area.show();
    MdiScreenHost host(&area);
    host.registerFactory(ScreenKind::Konshuu, [](QWidget *) { return new ClickScreen; });
    host.registerFactory(ScreenKind::Denma, [](QWidget *) { return new ClickScreen; });
    auto *list = dynamic_cast<ClickScreen *>(host.CreateScreen(ScreenKind::Konshuu));
    ASSERT_NE(list, nullptr);
    list->onRelease = [&host] { host.CreateScreen(ScreenKind::Denma); };
    const QPoint at = list->mapToGlobal(QPoint(30, 30));
    Mouse(*list, QEvent::MouseButtonPress, at);
    Mouse(*list, QEvent::MouseButtonRelease, at);
    auto *card = dynamic_cast<ClickScreen *>(host.FindScreen(ScreenKind::Denma));
    ASSERT_NE(card, nullptr);
    Mouse(*card, QEvent::MouseButtonDblClick, at);
    Mouse(*card, QEvent::MouseButtonRelease, at);
    EXPECT_EQ(card->presses, 0);
    // A click of its own elsewhere on the card counts.
    Mouse(*card, QEvent::MouseButtonPress, at + QPoint(60, 40));
    EXPECT_EQ(card->presses, 1);
}
