/*
 * Sends several kind numbers to ShowNoDataMessage and checks the text, title and icon recorded for
 * each.
 */
#include "base/nodatamessage.h"

#include <gtest/gtest.h>

#include "platform/text/cp932.h"
#include "support/recordingnotifier.h"

using kv::text::sj;

TEST(ShowNoDataMessage, KindNameBeforeTheSentence)
{
    kv::testsupport::RecordingNotifier notifier;
    for (int kind : {0, 1, 2, 8, 9, 12, -1})
        kv::base::ShowNoDataMessage(notifier, kind);
    ASSERT_EQ(notifier.messages.size(), 7u);
    const char *texts[] = {"レースデータが見つかりません。", "レースデータが見つかりません。",
                           "競走馬データが見つかりません。", "産駒データが見つかりません。",
                           "坂路調教データが見つかりません。", "データが見つかりません。", "データが見つかりません。"};
    // texts[i] belongs to the i-th kind above; 12 and -1 name no kind and give the bare sentence.
    for (std::size_t i = 0; i < notifier.messages.size(); ++i) {
        EXPECT_EQ(notifier.messages[i].text, sj(texts[i]));
        EXPECT_EQ(notifier.messages[i].title, sj("ケルバ"));
        EXPECT_EQ(notifier.messages[i].icon, kv::MessageIcon::Information);
    }
}
