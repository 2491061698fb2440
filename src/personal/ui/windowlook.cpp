#include "personal/ui/windowlook.h"

#include "app/screencontext.h"
#include "platform/system/notifier.h"

namespace kv::personal {

bool CommandRefused(const app::ScreenContext &context)
{
    return context.state.Busy;
}

void InformAs(Notifier &notifier, std::string_view title, std::string_view text)
{
    notifier.showMessage(title, text, MessageIcon::Information);
}

} // namespace kv::personal
