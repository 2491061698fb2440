#pragma once

#include "platform/system/notifier.h"
#include "platform/system/singleinstance.h"

namespace kv::replay {

// The name of Qel's one-instance lock.
inline constexpr const char *kQelInstanceName = "Klv_Qel";

// Takes the lock; when another Qel holds it, says so (title "Qel", exclamation icon) and returns
// false: the caller ends with exit code -1 and leaves the running one alone.
[[nodiscard]] bool ClaimQelInstance(SingleInstance &instance, Notifier &notifier);

} // namespace kv::replay
