#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace kv::samplefeed {

struct FeedOptions {
    std::filesystem::path out;
    int to = 0;                // yyyymmdd, the last day with results
    int years = 3;
    std::uint64_t seed = 1;
    bool allOdds = false;      // trio and trifecta odds for every race, not the last eight weeks only
    int threads = 0;           // 0: as many as the machine has, at most 8
    bool quirks = false;       // add what the service sends and the world never makes (quirks.h)
};

struct ParsedArguments {
    FeedOptions options;
    std::string error;         // empty when the arguments were good
};

extern const char kUsage[];

// samplefeed --out FEED [--to yyyymmdd] [--years N] [--seed S] [--all-odds] [--quirks]; --to
// defaults to today.
ParsedArguments ParseArguments(int argc, char **argv);

// Simulates the world and writes the feed; returns an error text or empty. The statistics of the
// written years go to *report when it is given.
std::string WriteSampleFeed(const FeedOptions &options, std::string *report = nullptr);

} // namespace kv::samplefeed
