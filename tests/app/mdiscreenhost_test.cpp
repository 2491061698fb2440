#include "app/mdiscreenhost.h"

#include <QMdiArea>
#include <QMdiSubWindow>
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
