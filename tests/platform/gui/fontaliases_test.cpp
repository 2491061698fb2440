/*
 * Checks that the two font families resolve through the configuration named by FONTCONFIG_FILE,
 * and that point sizes turn into pixel sizes.
 */
#include "platform/gui/canvas.h"
#include "platform/gui/fontaliases.h"

#include <cstdlib>
#include <filesystem>

#include <QFontInfo>

#include <gtest/gtest.h>

#include "support/qtapplication.h"

TEST(FontAliases, TheProgramFolderConfigurationMapsTheWindowsFonts)
{
    kv::testsupport::TestApplication();
    const char *file = std::getenv("FONTCONFIG_FILE");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(std::filesystem::path(file).filename(), "fonts.conf");
    EXPECT_EQ(QFontInfo(kv::gui::CanvasFont(kv::gui::GothicFamily(), 9, false)).family(), QStringLiteral("IPAGothic"));
    EXPECT_EQ(QFontInfo(kv::gui::CanvasFont(kv::gui::MinchoFamily(), 9, false)).family(), QStringLiteral("IPAMincho"));
}

TEST(CanvasFont, PointsAtNinetySixDotsAnInch)
{
    kv::testsupport::TestApplication();
    EXPECT_EQ(kv::gui::CanvasFont(kv::gui::GothicFamily(), 9, true).pixelSize(), 12);
    // At 96 dots an inch, 8 points are 8 * 96 / 72 = 10.67 pixels; the expected 11 shows rounding
    // to the nearest pixel, where truncation would give 10.
    EXPECT_EQ(kv::gui::CanvasFont(kv::gui::GothicFamily(), 8, false).pixelSize(), 11);
    EXPECT_EQ(kv::gui::CanvasFont(kv::gui::GothicFamily(), 72, false).pixelSize(), 96);
    EXPECT_TRUE(kv::gui::CanvasFont(kv::gui::GothicFamily(), 9, true).bold());
}
