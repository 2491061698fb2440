#pragma once

#include <string>
#include <string_view>

#include "records/ownerbreederfields.h"

namespace kv::records {

// A breeder: a BR line (551 characters).
class JV_BR : public OwnerBreederFields {
public:
    JV_BR() = default;
    // Parses the line. A line of another length gives Valid false and nothing else.
    JV_BR(std::string_view line, bool full);

    std::string breederCode;
    std::string prefecture; // of the breeder's address
};

} // namespace kv::records
