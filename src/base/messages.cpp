/*
 * Supplies the fixed message texts and shows notices and questions through the caller's Notifier.
 * The source literals pass through sj() on their way to CP932, the form the Notifier calls here
 * are given. Inform and Warn differ only in their icon, while Confirm also has its own title and
 * returns the answer.
 */
#include "base/messages.h"

#include "platform/text/cp932.h"

namespace kv::base {

using text::sj;

const std::string &MessageTitle()
{
    // A function-local static is built on the first call, so other static initialisers may call
    // this too, and the returned reference stays valid until the program's statics are destroyed.
    static const std::string t = sj("ケルバ");
    return t;
}

const std::string &ConfirmTitle()
{
    static const std::string t = sj("確認");
    return t;
}

void Inform(Notifier &notifier, std::string_view text)
{
    notifier.showMessage(MessageTitle(), text, MessageIcon::Information);
}

void Warn(Notifier &notifier, std::string_view text)
{
    notifier.showMessage(MessageTitle(), text, MessageIcon::Exclamation);
}

// The text must already be CP932, as in the two helpers above, because none of them converts it.
bool Confirm(Notifier &notifier, std::string_view text)
{
    return notifier.askYesNo(ConfirmTitle(), text);
}

namespace msg {

// Defines one accessor per message, with its own static string converted on first use. The
// argument must be a string literal or adjacent literals, which the compiler joins into one before
// sj() sees them.
#define KV_MESSAGE(name, utf8)                 \
    const std::string &name()                  \
    {                                          \
        static const std::string t = sj(utf8); \
        return t;                              \
    }

// Each name here needs a matching declaration in the header's msg namespace; a new message is
// added in both places.
KV_MESSAGE(AlreadyRunning, "ケルバは、すでに起動しています。")
KV_MESSAGE(JVLinkMissing, "ケルバをご利用いただくには、JV-Linkが必要です。\n"
                          "JRA-VANホームページより、JV-Linkをダウンロードし、インストールしてください。")
KV_MESSAGE(JVLinkTooOld, "ケルバ２のご利用には、JV-Link Ver4.9.0以降のインストールが必要です。\n"
                         "JRA-VANホームページより、最新版のJV-Linkをダウンロード・インストールしてください。")
KV_MESSAGE(InitialSetup, "初期データセットアップを開始します。\n（Ver2.24以前でセットアップ完了済みの場合も\n"
                         "新たに行っていただく必要があります。）")
KV_MESSAGE(MigrationDone, "ユーザーデータの移行が完了しました。\nセットアップ完了後、ケルバ２を再起動してください。")
KV_MESSAGE(Colours256, "256色では、正しく表示することができません。\nHigh Color以上に設定してください。")
KV_MESSAGE(StillWorking, "現在、データ処理中です。\nエラーの発生後、終了できなくなった場合は、"
                         "「ウインドウ」－「強制終了」を選択してください。")
KV_MESSAGE(DownloaderRunning, "データダウンローダーが起動中です。\n"
                              "更新が完了している場合は、ダウンローダーを終了してください。")
KV_MESSAGE(RestartNeeded, "ユーザーデータの移行を有効にするため、\nケルバ２の再起動が必要です。")
KV_MESSAGE(DownloaderNotStarted, "データダウンローダーを起動できませんでした。")
KV_MESSAGE(FolderNotMade, "ユーザーフォルダを作成できませんでした。")
KV_MESSAGE(DamagedData, "データが破損している可能性があります。\n"
                        "何度もエラーが発生する場合は、再セットアップを行ってください。")
KV_MESSAGE(FileNotFound, "ファイルが見つかりません。")
KV_MESSAGE(SaveFailed, "設定ファイルを保存できませんでした。")
KV_MESSAGE(RaceDetailFailed, "レース詳細データの取得に失敗しました。")
KV_MESSAGE(RunnersFailed, "馬毎レース情報の取得に失敗しました。")
KV_MESSAGE(RegistrationFailed, "特別登録馬データの取得に失敗しました。")
KV_MESSAGE(TooManyResultRunners, "出走頭数が、29頭以上のレースは、成績を表示することができません。")
KV_MESSAGE(NoResult, "成績データがありません。")
KV_MESSAGE(NoMeetingThisWeek, "該当するデータがありません。\n（馬番確定前のレースは、表示できません。）")
KV_MESSAGE(NoMeetingResults, "該当するデータがありません。\n開催当日、前日の成績を表示する場合は、"
                             "速報データをダウンロードしてください。")

#undef KV_MESSAGE

} // namespace msg
} // namespace kv::base
