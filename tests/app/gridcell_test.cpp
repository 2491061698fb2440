/*
 * Checks how a length argument cuts a cell's text and which sentence the no-data message shows for
 * a kind number.
 */
#include "app/gridcell.h"
#include "app/nodatamessage.h"

#include <gtest/gtest.h>

#include "platform/text/cp932.h"
#include "support/recordingnotifier.h"

using kv::app::CellDisplayText;
using kv::text::sj;

TEST(CellDisplayText, TextLengthArgument)
{
    struct Case {
        int length;
        const char *shown;
    };
    // -1 leaves the text whole, 2 keeps the first two bytes, and 10003 drops the first three.
    // Lengths past the end give the whole text or none.
    const Case cases[] = {{-1, "abcdef"}, {0, ""}, {2, "ab"}, {6, "abcdef"}, {9, "abcdef"},
                          {10000, "abcdef"}, {10003, "def"}, {10006, ""}, {10010, ""}};
    for (const Case &c : cases)
        EXPECT_EQ(CellDisplayText("abcdef", c.length), c.shown) << c.length;
}

TEST(CellDisplayText, CutsNeverSplitADoubleByteCharacter)
{
    const std::string text = sj("馬名A");  // 2 + 2 + 1 bytes
    // Byte 3 is the first half of 名, so a space stands in for it.
    EXPECT_EQ(CellDisplayText(text, 3), sj("馬 "));
    // Dropping one byte would leave half of 馬, so that half goes too and the result equals 10002.
    EXPECT_EQ(CellDisplayText(text, 10001), sj("名A"));
    EXPECT_EQ(CellDisplayText(text, 10002), sj("名A"));
    EXPECT_EQ(CellDisplayText(text, 10004), "A");
}

TEST(ShowNoDataMessage, KindNameBeforeTheSentence)
{
    kv::testsupport::RecordingNotifier notifier;
    for (int kind : {0, 1, 2, 8, 9, 12, -1})
        kv::app::ShowNoDataMessage(notifier, kind);
    ASSERT_EQ(notifier.messages.size(), 7u);
    // In the order of the kinds above; 12 and -1 get the sentence without a kind name.
    const char *texts[] = {"レースデータが見つかりません。", "レースデータが見つかりません。",
                           "競走馬データが見つかりません。", "産駒データが見つかりません。",
                           "坂路調教データが見つかりません。", "データが見つかりません。", "データが見つかりません。"};
    for (std::size_t i = 0; i < notifier.messages.size(); ++i) {
        EXPECT_EQ(notifier.messages[i].text, sj(texts[i]));
        EXPECT_EQ(notifier.messages[i].title, sj("ケルバ"));
        EXPECT_EQ(notifier.messages[i].icon, kv::MessageIcon::Information);
    }
}
