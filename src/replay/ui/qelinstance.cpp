/*
 * Turns an already held instance lock into a message for the user and a refusal to start.
 */
#include "replay/ui/qelinstance.h"

#include "platform/text/cp932.h"

namespace kv::replay {

bool ClaimQelInstance(SingleInstance &instance, Notifier &notifier)
{
    // Any result other than AlreadyRunning lets the program go on.
    if (instance.acquire() != SingleInstance::Result::AlreadyRunning)
        return true;
    notifier.showMessage("Qel",
                         text::sj("すでに起動しています。\n別のレースを再生する場合は、終了後、起動して下さい。"),
                         MessageIcon::Exclamation);
    return false;
}

} // namespace kv::replay
