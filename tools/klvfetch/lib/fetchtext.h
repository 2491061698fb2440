#pragma once

#include <string>
#include <string_view>

#include "klvfetch/lib/databasebuilder.h"

// What the downloader's window says about its work, in UTF-8.
namespace kv::klvfetch {

// The phase of a step as the window shows it: "reading RACE" becomes "JV-Dataを読み込んでいます（RACE）";
// "" is the start, "cancelling" a cancel on its way. An unknown phase is shown as it is.
[[nodiscard]] std::string PhaseCaption(std::string_view phase);

// "1,234 / 5,678" when the total is known, "1,234 件" while only a count is, else "".
[[nodiscard]] std::string ProgressCounts(const BuildProgress &progress);

// The first line of the window at the end, from the program's exit status.
[[nodiscard]] std::string FinishedHeadline(int status, bool cancelled);

} // namespace kv::klvfetch
