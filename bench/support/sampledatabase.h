#pragma once

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "base/datapath.h"
#include "klvfetch/lib/databasebuilder.h"
#include "platform/jvlink/folderjvlink.h"
#include "support/sample/samplefixture.h"

// The sample world the benchmarks measure on: a feed written by samplefeed up to 29 December 2024
// and the database KlvFetch builds from it. A benchmark that cannot make its data stops at once
// with the reason: a figure over missing data would mislead.
namespace kv::benchsupport {

inline constexpr int kSampleFeedEnd = 20241229;

[[noreturn]] inline void Fail(const std::string &why)
{
    std::cerr << why << "\n";
    std::abort();
}

// The years of the sample: KV_BENCH_YEARS when it is set, else `defaultYears`.
[[nodiscard]] inline int BenchYears(int defaultYears)
{
    const char *years = std::getenv("KV_BENCH_YEARS");
    return years ? std::atoi(years) : defaultYears;
}

// Writes the feed into `feed` and a JV-Link settings file pointing at it into `product`.
inline void WriteBenchFeed(const std::filesystem::path &feed, const std::filesystem::path &product, int years)
{
    if (std::string error = kv::testsupport::WriteFeed(feed, kSampleFeedEnd, years); !error.empty())
        Fail(error);
    if (!kv::testsupport::ServeFeed(feed, product))
        Fail("cannot save the feed settings in " + product.string());
}

// The feed under root/feed, then the database under `data` (its root is DatabaseRoot(data)).
// The feed is removed afterwards unless `keepFeed`.
inline void BuildBenchDatabase(const std::filesystem::path &root, const std::filesystem::path &data, int years,
                               bool keepFeed = false)
{
    const std::filesystem::path feed = root / "feed";
    if (std::string error = kv::testsupport::WriteFeed(feed, kSampleFeedEnd, years); !error.empty())
        Fail(error);
    if (std::string error = kv::testsupport::BuildDatabaseFrom(feed, root / "product", data); !error.empty())
        Fail(error);
    if (!keepFeed) {
        std::error_code ec;
        std::filesystem::remove_all(feed, ec);
    }
}

} // namespace kv::benchsupport
