#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "platform/jvlink/jvlink.h"
#include "platform/system/notifier.h"

namespace kv::shell {

// Makes the JV-Link component; nothing when it is not installed.
using JVLinkFactory = std::function<std::unique_ptr<jvlink::JVLink>()>;

// The first four characters of a version text as a number ("0490" gives 490); 0 when they are
// not all digits.
[[nodiscard]] int JVLinkVersionNumber(std::string_view versionText);
// JV-Link 4.9.0 is the oldest the program works with.
inline constexpr int kMinimumJVLinkVersion = 490;

// The entry point's test: the component can be made (and is let go at once). False after the
// message that JV-Link is needed.
[[nodiscard]] bool JVLinkPresent(const JVLinkFactory &factory, Notifier &notifier);

// The main window's test of its own component: false after the message when it is older than
// 4.9.0.
[[nodiscard]] bool JVLinkVersionAccepted(jvlink::JVLink &link, Notifier &notifier);

} // namespace kv::shell
