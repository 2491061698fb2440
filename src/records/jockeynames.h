#pragma once

#include <string>
#include <string_view>

namespace kv::records {

// The short display name of a jockey whose record name reads badly on screen: when `code` is one
// of the table's jockey codes, `name` becomes that row's 8-byte name; otherwise it is left alone.
// Called on every jockey short name that a runner, run-history or course-record line carries.
void FixJockeyName(std::string_view code, std::string &name);

} // namespace kv::records
