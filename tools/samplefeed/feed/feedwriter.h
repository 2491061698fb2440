#pragma once

#include <filesystem>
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

// Adds one record line to a file's text, with the CR LF the feed's files end their lines with.
void Append(std::string &file, const std::string &record);
// A day as its yyyymmdd text, as the feed's file names and records write it.
std::string Date8(int day);
// Writes one feed file, making its folder; false with `error` set when it could not be written.
bool WriteFile(const std::filesystem::path &path, const std::string &content, std::string &error);

} // namespace kv::samplefeed
