#include "platform/system/orderedwork.h"

#include <algorithm>
#include <thread>

namespace kv {

std::size_t OrderedWorkThreads()
{
    const unsigned cores = std::thread::hardware_concurrency();
    return std::clamp<std::size_t>(cores, 1, 8);
}

} // namespace kv
