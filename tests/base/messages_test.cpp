/*
 * Fixes the exact wording of the shell's messages and the title and icon that the three ways of
 * showing one attach. The first test compares the message functions with a table; the second sends
 * short texts through Inform, Warn and Confirm into a recording notifier and reads the records
 * back. A change of wording has to be made in the table here as well.
 */
#include "base/messages.h"

#include <gtest/gtest.h>

#include "platform/text/cp932.h"
#include "support/recordingnotifier.h"

namespace kv::base {
namespace {

// Every text of the shell as the user reads it, written out once here; the other suites refer to
// these functions.
TEST(Messages, TextsAsTheUserReadsThem)
{
    struct Case {
        const char *name;
        // A pointer to the function, not its result, so the text is fetched when the row is
        // checked. The functions return a reference, so the string has to outlive the call.
        const std::string &(*text)();
        const char *expected;
    };
    const Case cases[] = {
        {"AlreadyRunning", msg::AlreadyRunning, "ケルバは、すでに起動しています。"},
        {"JVLinkMissing", msg::JVLinkMissing,
         "ケルバをご利用いただくには、JV-Linkが必要です。\nJRA-VANホームページより、JV-Linkをダウンロードし、"
         "インストールしてください。"},
        {"JVLinkTooOld", msg::JVLinkTooOld,
         "ケルバ２のご利用には、JV-Link Ver4.9.0以降のインストールが必要です。\nJRA-VANホームページより、"
         "最新版のJV-Linkをダウンロード・インストールしてください。"},
        {"InitialSetup", msg::InitialSetup,
         "初期データセットアップを開始します。\n（Ver2.24以前でセットアップ完了済みの場合も\n"
         "新たに行っていただく必要があります。）"},
        {"MigrationDone", msg::MigrationDone,
         "ユーザーデータの移行が完了しました。\nセットアップ完了後、ケルバ２を再起動してください。"},
        {"Colours256", msg::Colours256, "256色では、正しく表示することができません。\nHigh Color以上に設定してください。"},
        {"StillWorking", msg::StillWorking,
         "現在、データ処理中です。\nエラーの発生後、終了できなくなった場合は、「ウインドウ」－「強制終了」を"
         "選択してください。"},
        {"DownloaderRunning", msg::DownloaderRunning,
         "データダウンローダーが起動中です。\n更新が完了している場合は、ダウンローダーを終了してください。"},
        {"RestartNeeded", msg::RestartNeeded, "ユーザーデータの移行を有効にするため、\nケルバ２の再起動が必要です。"},
        {"DownloaderNotStarted", msg::DownloaderNotStarted, "データダウンローダーを起動できませんでした。"},
        {"FolderNotMade", msg::FolderNotMade, "ユーザーフォルダを作成できませんでした。"},
        {"DamagedData", msg::DamagedData,
         "データが破損している可能性があります。\n何度もエラーが発生する場合は、再セットアップを行ってください。"},
        {"FileNotFound", msg::FileNotFound, "ファイルが見つかりません。"},
        {"SaveFailed", msg::SaveFailed, "設定ファイルを保存できませんでした。"},
        {"RaceDetailFailed", msg::RaceDetailFailed, "レース詳細データの取得に失敗しました。"},
        {"RunnersFailed", msg::RunnersFailed, "馬毎レース情報の取得に失敗しました。"},
        {"RegistrationFailed", msg::RegistrationFailed, "特別登録馬データの取得に失敗しました。"},
        {"TooManyResultRunners", msg::TooManyResultRunners,
         "出走頭数が、29頭以上のレースは、成績を表示することができません。"},
        {"NoResult", msg::NoResult, "成績データがありません。"},
        {"NoMeetingThisWeek", msg::NoMeetingThisWeek, "該当するデータがありません。\n（馬番確定前のレースは、表示できません。）"},
        {"NoMeetingResults", msg::NoMeetingResults,
         "該当するデータがありません。\n開催当日、前日の成績を表示する場合は、速報データをダウンロードしてください。"},
        {"MessageTitle", MessageTitle, "ケルバ"},
        {"ConfirmTitle", ConfirmTitle, "確認"},
    };
    // The table is UTF-8 and the functions give CP932, so the expected text is converted and the
    // bytes compared. The name tells which row failed.
    for (const Case &c : cases)
        EXPECT_EQ(text::sj(c.expected), c.text()) << c.name;
}

TEST(Messages, NoticesWarningsAndQuestionsCarryTheirTitleAndIcon)
{
    testsupport::RecordingNotifier notifier;
    Inform(notifier, "a");
    Warn(notifier, "b");
    // The answer has to be queued before the question is asked, as Confirm returns at once with
    // what the notifier gives; false and then true shows that it is passed on unchanged.
    notifier.answers.push_back(false);
    EXPECT_FALSE(Confirm(notifier, "c"));
    notifier.answers.push_back(true);
    EXPECT_TRUE(Confirm(notifier, "d"));
    // An ASSERT, because the lines below index into the list.
    ASSERT_EQ(notifier.messages.size(), 4u);
    EXPECT_EQ(notifier.messages[0].title, text::sj("ケルバ"));
    EXPECT_EQ(notifier.messages[0].icon, MessageIcon::Information);
    EXPECT_EQ(notifier.messages[1].icon, MessageIcon::Exclamation);
    EXPECT_EQ(notifier.messages[2].title, text::sj("確認"));
    EXPECT_EQ(notifier.messages[2].icon, MessageIcon::Question);
}

} // namespace
} // namespace kv::base
