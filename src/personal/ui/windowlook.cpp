#include "personal/ui/windowlook.h"

#include "platform/system/notifier.h"

namespace kv::personal {

void InformAs(Notifier &notifier, std::string_view title, std::string_view text)
{
    notifier.showMessage(title, text, MessageIcon::Information);
}

} // namespace kv::personal
