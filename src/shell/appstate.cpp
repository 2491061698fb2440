/*
 * Returns the shared state to idle; FirstRun, StartWindowPending and RestartPending are left
 * standing.
 */
#include "shell/appstate.h"

namespace kv::shell {

void AppState::ClearFlags()
{
    Busy = false;
    WindowOpening = false;
    m_pending.fill(false);
    handOver = std::monostate{};
    BakenRaceKey.clear();
    HelpTopicIndex = 0;
}

} // namespace kv::shell
