#pragma once

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <system_error>

#include <unistd.h>

#include "base/datapath.h"
#include "klvfetch/lib/databasebuilder.h"
#include "platform/jvlink/folderjvlink.h"
#include "records/folders.h"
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

// The folder the environment variable `name` names, when it is set and not empty.
[[nodiscard]] inline std::optional<std::filesystem::path> FolderFromEnvironment(const char *name)
{
    const char *dir = std::getenv(name);
    if (dir == nullptr || *dir == '\0')
        return std::nullopt;
    return std::filesystem::path(dir);
}

// Where a benchmark keeps its sample: a folder that is kept and reused next time (KV_BENCH_DIR
// unless the benchmark names another), else a folder of its own under the temporary folder,
// removed with everything in it at the end.
struct BenchFolder {
    std::filesystem::path root;
    bool keep = false;

    explicit BenchFolder(const std::string &name) : BenchFolder(name, FolderFromEnvironment("KV_BENCH_DIR")) {}
    BenchFolder(const std::string &name, std::optional<std::filesystem::path> kept)
    {
        if (kept) {
            root = *kept;
            keep = true;
        } else {
            root = std::filesystem::temp_directory_path() / ("kv_" + name + "_bench_" + std::to_string(::getpid()));
        }
    }
    ~BenchFolder()
    {
        std::error_code ec;
        if (!keep)
            std::filesystem::remove_all(root, ec);
    }
    BenchFolder(const BenchFolder &) = delete;
    BenchFolder &operator=(const BenchFolder &) = delete;

    // The sample database under root/data, built first from a feed of `years` years when its
    // `probe` folder is missing (a kept folder's database is reused).
    [[nodiscard]] records::Folders database(int years, const char *probe = "RA", bool keepFeed = false) const
    {
        const std::filesystem::path data = root / "data";
        records::Folders folders;
        folders.dataFolder = base::DatabaseRoot(data);
        folders.realtimeFolder = folders.dataFolder / "RT";
        if (!std::filesystem::exists(folders.dataFolder / probe)) {
            std::cerr << "building " << years << " years of the sample database in " << root.string() << "\n";
            BuildBenchDatabase(root, data, years, keepFeed);
        }
        return folders;
    }
};

} // namespace kv::benchsupport
