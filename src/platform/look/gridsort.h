#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kv::look {

// Case-insensitive comparison of two Shift-JIS texts: ASCII letters of single-byte characters
// fold to one case, everything else compares by its bytes. Negative, zero or positive.
[[nodiscard]] int CompareGridText(std::string_view a, std::string_view b);

// The new order of a table's data rows sorted by one column: result[i] is the index (into
// `texts`) of the row that goes to place i. Stable in both directions: rows with equal texts keep
// their order; descending uses the reversed comparison, so the largest text comes first.
[[nodiscard]] std::vector<std::size_t> SortGridByColumn(const std::vector<std::string> &texts, bool ascending);

} // namespace kv::look
