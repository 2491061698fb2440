/*
 * Reads the machine's local time and writes a clock's date as a fixed-width key.
 */
#include "platform/system/clock.h"

#include <cstdio>
#include <ctime>

namespace kv {

std::string Clock::todayKey() const
{
    LocalDateTime t = now();
    char buffer[16];
    // For non-negative fields the remainders hold the key to eight digits: 2024, 3, 7 gives
    // 20240307.
    std::snprintf(buffer, sizeof buffer, "%04d%02d%02d", t.year % 10000, t.month % 100, t.day % 100);
    return buffer;
}

LocalDateTime SystemClock::now() const
{
    std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
            local.tm_hour, local.tm_min, local.tm_sec};
}

} // namespace kv
