#pragma once

#include <string_view>

namespace kv::records {
class JV_KRS;
}

namespace kv::race {

// Adds the pace correction to a run that ran the best last three furlongs of its race against a
// slow pace (pace record `pace` as ReadRacePace gives it); the run's time index and pace class
// are set before. A pace record whose times are not numbers corrects nothing.
void CorrectIndexForPace(records::JV_KRS &run, std::string_view pace);

} // namespace kv::race
