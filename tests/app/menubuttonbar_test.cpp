#include "app/menubuttonbar.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include "platform/gui/stringgrid.h"
#include "support/qtapplication.h"

using namespace kv::app;
using namespace kv::shell;
using namespace kv::look;

namespace {

int centreOf(int column) { return column * kMenuButtonWidth + kMenuButtonWidth / 2; }

} // namespace

TEST(MenuButtonBar, BuiltFromTheFlags)
{
    kv::testsupport::TestApplication();
    MenuButtonBar bar;
    MenuButtonFlags all;
    all.fill(true);
    bar.load(all);
    EXPECT_EQ(bar.grid()->colCount(), 16);
    EXPECT_EQ(bar.grid()->width(), 960);
    EXPECT_EQ(bar.state().Count, 16);
    EXPECT_EQ(bar.state().Enabled, std::string(16, '1'));
    EXPECT_EQ(bar.grid()->cell(0, 0), MenuButtonCaption(0));
    EXPECT_EQ(bar.grid()->cell(15, 0), MenuButtonCaption(18));

    bar.load(MenuButtonFlags{});
    EXPECT_EQ(bar.grid()->colCount(), 0);
    EXPECT_EQ(bar.grid()->width(), 0);

    bar.load(DefaultMenuButtons());
    EXPECT_EQ(bar.codes(), (std::vector<int>{0, 1, 2, 4, 5, 7, 8, 9, 10, 11, 13, 15}));
}

TEST(MenuButtonBar, ClickRunsTheCommandOfTheReleasedButton)
{
    kv::testsupport::TestApplication();
    MenuButtonBar bar;
    bar.load(DefaultMenuButtons());
    bool busy = false;
    std::vector<MenuCommand> ran;
    bar.setHandlers([&] { return busy; }, [&](MenuCommand c) { ran.push_back(c); });

    // Column 5 holds code 7, this week's races.
    bar.mouseMoveAt(centreOf(5), 10);
    EXPECT_EQ(bar.state().Hot, 5);
    bar.mouseDownAt(centreOf(5), 10);
    EXPECT_EQ(bar.state().Down, 1);
    bar.mouseUpAt(centreOf(5), 10);
    EXPECT_EQ(ran, std::vector<MenuCommand>{MenuCommand::Konshuu});
    EXPECT_EQ(bar.state().Pressed, -2);

    // While busy a click does nothing and leaves the pressed state to the next click.
    busy = true;
    bar.mouseDownAt(centreOf(0), 10);
    bar.mouseUpAt(centreOf(0), 10);
    EXPECT_EQ(ran.size(), 1u);
    EXPECT_EQ(bar.state().Pressed, 5);
    busy = false;
    bar.mouseUpAt(centreOf(5), 10);
    EXPECT_EQ(ran.size(), 2u);

    // Above the buttons' top four pixels the mouse highlights nothing; (-1, -1) clears the hover.
    bar.mouseMoveAt(-1, -1);
    EXPECT_EQ(bar.state().Hot, -1);
    bar.mouseMoveAt(centreOf(1), 2);
    EXPECT_EQ(bar.state().Hot, -1);
}

TEST(MenuButtonBar, HotButtonIsPaintedInItsHoverColour)
{
    kv::testsupport::TestApplication();
    MenuButtonBar bar;
    bar.load(DefaultMenuButtons());
    bar.resize(800, 22);
    bar.mouseMoveAt(centreOf(2), 10);
    ASSERT_EQ(bar.state().Hot, 2);
    // The look of a hot button in an inactive application is not lit; in an active one it takes
    // the column's colour.
    ButtonCellLook lit = MenuButtonCellLook(bar.state(), 2, true);
    EXPECT_EQ(lit.background, ButtonBackground::Lit);
    EXPECT_EQ(lit.fill, MenuHoverColour(2));
    EXPECT_EQ(MenuHoverColour(2), (Rgb{0xEF, 0xEF, 0x40}));
    EXPECT_EQ(MenuButtonCellLook(bar.state(), 3, true).background, ButtonBackground::Normal);
    QImage image(bar.size(), QImage::Format_RGB32);
    image.fill(Qt::black);
    bar.grid()->render(&image);
    // The face of a plain button starts white at its top and runs towards the gradient's end.
    EXPECT_EQ(QColor(image.pixel(centreOf(3), 3)), QColor(Qt::white));
}
