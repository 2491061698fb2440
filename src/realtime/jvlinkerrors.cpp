/*
 * Builds the message for a JV-Link result code and shows it through the notifier. JVLinkErrorText
 * joins the code, the operation's name and, where kExplanations has a row for the pair, an
 * explanation. ReportJVLinkError shows that text, and CloseJVLink goes the same way when closing
 * fails.
 */
#include "realtime/jvlinkerrors.h"

#include <array>

#include "base/messages.h"
#include "platform/jvlink/jvlink.h"
#include "platform/text/cp932.h"

namespace kv::realtime {

namespace {

struct Explanation {
    JVLinkOperation operation;
    int code;
    const char *text;   // UTF-8
};

constexpr const char *kInitFailed = "初期化に失敗しました。";
constexpr const char *kNotInitialised = "JVLinkの初期化が行われていません。";
constexpr const char *kNotOpened = "JVOpenが行われていません。";
constexpr const char *kDownloadFailed = "ダウンロード処理に失敗しました。";
// This text says that the file has already been deleted, so code that reports -401 to -403 from a
// read must also delete it, as the downloader does with JVFiledelete.
constexpr const char *kDamagedFile =
    "ダウンロードしたファイルに異常があります。\n異常ファイルを削除しましたので、ダウンロードをやり直してください。";
constexpr const char *kServerBusy =
    "サーバーにアクセスすることができません。\n何度もこのエラーが表示される場合は、少し時間を置いてからダウンロードを行ってください。";

using Op = JVLinkOperation;

// Rows are matched on operation and code together, because a code's meaning depends on the call:
// -401 is an internal error for Open but a damaged file for Read. The array takes its size from
// the list, so a row can be added without changing a count.
constexpr std::array kExplanations{
    Explanation{Op::Init, -101, kInitFailed},
    Explanation{Op::Init, -102, kInitFailed},
    Explanation{Op::Init, -103, kInitFailed},
    Explanation{Op::SetUIProperties, -100, "パラメータが不正、またはレジストリへの保存に失敗しました。"},
    Explanation{Op::Open, -111, "dataspecパラメータが不正です。"},
    Explanation{Op::Open, -112, "fromdateパラメータが不正です。"},
    Explanation{Op::Open, -114, "keyパラメータが不正です。"},
    Explanation{Op::Open, -115, "optionパラメータが不正です。"},
    Explanation{Op::Open, -116, "dataspecとoptionパラメータの組み合わせが不正です。"},
    Explanation{Op::Open, -201, kNotInitialised},
    Explanation{Op::Open, -202, "JVCloseが行われていません。"},
    Explanation{Op::Open, -211, "レジストリ内容が不正です。"},
    Explanation{Op::Open, -401,
                "内部エラーが発生しました。\nこのエラーが頻繁に表示される場合は、JRA-VANまでお問い合わせください。"},
    Explanation{Op::Open, -411,
                "サーバーにアクセスすることができません。\nJRA-VANのサーバーメンテナンスが行われている可能性があります。"},
    Explanation{Op::Open, -413,
                "サーバーにアクセスすることができません。\n\nセキュリティソフト（ファイアーウォール機能）によって、通信が遮断されている可能性があります。\n設定をご確認ください。"},
    Explanation{Op::Open, -412, kServerBusy},
    Explanation{Op::Open, -421, kServerBusy},
    Explanation{Op::Open, -431, kServerBusy},
    Explanation{Op::Open, -501, "ドライブにCD-ROMがセットされていないか、セットされているCD-ROMは使用できません。"},
    Explanation{Op::Open, -504, "サーバーメンテナンス中です。\n終了時刻は、JRA-VANホームページでご確認ください。"},
    Explanation{Op::Status, -201, kNotInitialised},
    Explanation{Op::Status, -203, kNotOpened},
    Explanation{Op::Status, -502, kDownloadFailed},
    Explanation{Op::Read, -201, kNotInitialised},
    Explanation{Op::Read, -203, kNotOpened},
    Explanation{Op::Read, -401, kDamagedFile},
    Explanation{Op::Read, -402, kDamagedFile},
    Explanation{Op::Read, -403, kDamagedFile},
    Explanation{Op::Read, -502, kDownloadFailed},
    Explanation{Op::Read, -503, "ファイルが見つかりません。"},
};

// The switch has no default, which lets compilers warn when a new enumerator lacks a name. The
// empty text after it serves values outside the enum.
const char *OperationName(JVLinkOperation operation)
{
    switch (operation) {
    case Op::Init: return "JVInit";
    case Op::SetUIProperties: return "JVSetUIProperties";
    case Op::Open: return "JVOpen";
    case Op::Status: return "JVStatus";
    case Op::Read: return "JVRead/JVGets";
    case Op::Close: return "JVClose";
    }
    return "";
}

} // namespace

std::optional<std::string> JVLinkErrorText(JVLinkOperation operation, int code)
{
    // Silence belongs to opens only: Read with -1 still gives a message, without an explanation.
    if (operation == Op::Open && (code == -1 || code == -2))
        return std::nullopt;
    // Composed wholly in UTF-8 and converted once at the end, so the two encodings never mix in
    // one string.
    std::string utf8 = "エラーコード：" + std::to_string(code) + "\n" + OperationName(operation) + "エラーが発生しました。";
    for (const Explanation &e : kExplanations) {
        if (e.operation == operation && e.code == code) {
            utf8 += "\n";
            utf8 += e.text;
            break;
        }
    }
    return text::sj(utf8);
}

// An empty optional means a silent code, and no box is opened.
void ReportJVLinkError(Notifier &notifier, JVLinkOperation operation, int code)
{
    if (std::optional<std::string> message = JVLinkErrorText(operation, code))
        base::Inform(notifier, *message);
}

// The table has no row for Close, so a failure here shows just the code and "JVClose". The
// downloader also calls this after an open that failed or had no data.
void CloseJVLink(jvlink::JVLink &link, Notifier &notifier)
{
    if (int result = link.JVClose(); result != 0)
        ReportJVLinkError(notifier, Op::Close, result);
}

} // namespace kv::realtime
