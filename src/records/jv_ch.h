#pragma once

#include <string>
#include <string_view>

#include "records/jockeytrainerfields.h"

namespace kv::records {

// A trainer: a CH line (3865 characters; JV-Data position p at p + 5).
class JV_CH : public JockeyTrainerFields {
public:
    JV_CH() = default;
    // Parses the line. A line of another length gives Valid false and nothing else; with `full`
    // clear only the code, the data division and the creation date are filled.
    JV_CH(std::string_view line, bool full);

    std::string trainerCode;
};

} // namespace kv::records
