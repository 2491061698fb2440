/*
 * Tests the JV-Link component for presence, through a throwaway instance, and for version, on the
 * caller's own instance.
 */
#include "shell/jvlinkcheck.h"

#include "base/messages.h"

namespace kv::shell {

int JVLinkVersionNumber(std::string_view versionText)
{
    // Shorter text is taken whole: "49" gives 49, below the minimum.
    std::string_view head = versionText.substr(0, 4);
    if (head.empty())
        return 0;
    int value = 0;
    for (char c : head) {
        if (c < '0' || c > '9')
            return 0;
        // "0490" runs 0, 4, 49, 490; four digits cannot overflow.
        value = value * 10 + (c - '0');
    }
    return value;
}

bool JVLinkPresent(const JVLinkFactory &factory, Notifier &notifier)
{
    // Calling an empty std::function would throw, so it counts as not installed.
    std::unique_ptr<jvlink::JVLink> link = factory ? factory() : nullptr;
    if (!link) {
        base::Warn(notifier, base::msg::JVLinkMissing());
        return false;
    }
    return true;
}

bool JVLinkVersionAccepted(jvlink::JVLink &link, Notifier &notifier)
{
    if (JVLinkVersionNumber(link.versionText()) < kMinimumJVLinkVersion) {
        base::Warn(notifier, base::msg::JVLinkTooOld());
        return false;
    }
    return true;
}

} // namespace kv::shell
