#pragma once

#include <optional>
#include <string>

#include "platform/system/notifier.h"

namespace kv::jvlink {
class JVLink;
}

// The messages that a JV-Link result code gives the user. Texts are CP932.
namespace kv::realtime {

// The operations a code comes from, in the order their names are numbered.
enum class JVLinkOperation {
    Init = 0,             // "JVInit"
    SetUIProperties = 1,  // "JVSetUIProperties"
    Open = 2,             // "JVOpen", also for JVRTOpen
    Status = 3,           // "JVStatus"
    Read = 4,             // "JVRead/JVGets"
    Close = 5,            // "JVClose"
};

// The whole message for a nonzero code: "エラーコード：<code>\n<operation>エラーが発生しました。", followed by
// "\n" and the explanation where the pair has one. Nothing for the codes an open reports without a
// message (-1 no data, -2).
[[nodiscard]] std::optional<std::string> JVLinkErrorText(JVLinkOperation operation, int code);

// Shows JVLinkErrorText in a message box titled "ケルバ" (nothing for the silent codes).
void ReportJVLinkError(Notifier &notifier, JVLinkOperation operation, int code);

// Ends the link's current open; a nonzero result is reported as a JVClose error.
void CloseJVLink(jvlink::JVLink &link, Notifier &notifier);

} // namespace kv::realtime
