#pragma once

#include <string>
#include <vector>

#include "samplefeed/feed/samplefeed.h"
#include "samplefeed/feed/world.h"

namespace kv::samplefeed {

// Writes the world's records into the feed folder layout that the folder-backed JV-Link serves.
// Returns an error text, or empty.
std::string WriteFeed(const World &world, const FeedOptions &options);

// The runners of a race withdrawn before the start (scratched or excluded), by runner.
std::vector<bool> ScratchedOf(const World &w, const Race &race);

} // namespace kv::samplefeed
