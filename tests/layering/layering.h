#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// The layer order of the source tree, as a table: which folders a folder's `#include "x/..."`
// lines may name, and which folders may include Qt.
namespace kv::layering {

struct Violation {
    std::string file;  // relative to the source root
    int line = 0;
    std::string what;
};

// `folder` is relative to the source root ("src/race", "src/calendar/ui", "tools/klvfetch/lib");
// `include` is the quoted path ("records/jv_ra.h"). False also for a folder the table lacks.
[[nodiscard]] bool Allowed(std::string_view folder, std::string_view include);

// Whether code in the folder may include Qt headers.
[[nodiscard]] bool QtAllowed(std::string_view folder);

// Every include in src/, tools/ and the shared test support that breaks the order, and every folder
// the table lacks.
[[nodiscard]] std::vector<Violation> CheckTree(const std::filesystem::path &root);

} // namespace kv::layering
