#pragma once

#include <string_view>

#include "records/textutil.h"

namespace kv::racecard {

// The date of a race key (yyyymmdd first) as a day serial; 0 for a key that is no date.
[[nodiscard]] inline double RaceKeyDate(std::string_view raceKey)
{
    return records::DateKeyToDateTime(raceKey).dateTime;
}

} // namespace kv::racecard
