/*
 * Pins how one length argument picks the part of a cell's text to show: a negative value keeps it
 * whole, small values count bytes from the front, and 10000 + n skips n bytes.
 */
#include "platform/look/gridcell.h"

#include <gtest/gtest.h>

#include "platform/text/cp932.h"

using kv::look::CellDisplayText;
using kv::text::sj;

TEST(CellDisplayText, TextLengthArgument)
{
    struct Case {
        int length;
        const char *shown;
    };
    const Case cases[] = {{-1, "abcdef"}, {0, ""}, {2, "ab"}, {6, "abcdef"}, {9, "abcdef"},
                          {10000, "abcdef"}, {10003, "def"}, {10006, ""}, {10010, ""}};
    for (const Case &c : cases)
        EXPECT_EQ(CellDisplayText("abcdef", c.length), c.shown) << c.length;
}

TEST(CellDisplayText, CutsNeverSplitADoubleByteCharacter)
{
    const std::string text = sj("馬名A");  // 2 + 2 + 1 bytes
    // Byte 3 is the first half of 名, so a space takes its place; skipping 1 byte drops the whole
    // of 馬.
    EXPECT_EQ(CellDisplayText(text, 3), sj("馬 "));
    EXPECT_EQ(CellDisplayText(text, 10001), sj("名A"));
    EXPECT_EQ(CellDisplayText(text, 10002), sj("名A"));
    EXPECT_EQ(CellDisplayText(text, 10004), "A");
}
