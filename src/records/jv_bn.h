#pragma once

#include <string>
#include <string_view>

#include "records/ownerbreederfields.h"

namespace kv::records {

// An owner: a BN line (481 characters).
class JV_BN : public OwnerBreederFields {
public:
    JV_BN() = default;
    // Parses the line. A line of another length gives Valid false and nothing else.
    JV_BN(std::string_view line, bool full);

    std::string ownerCode;
    std::string silks; // the silks in words
};

} // namespace kv::records
