#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// Sample worlds that several test suites and the benchmarks read: a feed written by samplefeed and,
// when asked, the database KlvFetch builds from it. Under ctest a fixture step makes each once per
// run; a test program started by hand makes its own.
namespace kv::testsupport {

struct SampleFixtureRecipe {
    std::string name;        // the fixture's folder under the fixture root
    int to = 0;              // the feed's last day with results, yyyymmdd
    int years = 1;
    std::uint64_t seed = 1;
    bool database = false;   // also build the database under data/
};

struct SampleFixture {
    std::filesystem::path feed;
    std::filesystem::path data;   // holds Kelvaro2EX_Data when the recipe asks for a database
    std::string report;           // the feed writer's statistics
    std::string error;            // empty when everything was made
};

// The fixtures the suites share: a year to 30 June 2024 with its database, a year to Thursday
// 11 December 2025 (seed 7) whose weekend is still to come, and three years to 29 December 2024
// with their database.
[[nodiscard]] const std::vector<SampleFixtureRecipe> &SharedSampleRecipes();
[[nodiscard]] const SampleFixtureRecipe &SharedSampleRecipe(const std::string &name);

// Writes the fixture into `folder`, emptied first: feed/, data/ (with a database), report.txt, and
// the marker "ready" last, so a reader never takes a half-made fixture. Returns an error text or "".
[[nodiscard]] std::string MakeSampleFixture(const SampleFixtureRecipe &recipe, const std::filesystem::path &folder);

// The fixture of that name for this run: the one ctest's fixture step made under the folder that
// KV_SAMPLE_FIXTURES names, or else one made now in a temporary folder of this process. Other
// processes read the same files: never write into them.
[[nodiscard]] SampleFixture SharedSampleFixture(const std::string &name);

// The JV-Link settings that serve `feed`, written into `product`.
[[nodiscard]] bool ServeFeed(const std::filesystem::path &feed, const std::filesystem::path &product,
                             const std::string &softwareId = "KlvFetch");

// The two steps of a sample world, for the fixtures and the benchmarks alike; each returns an error
// text or "". The feed's statistics go to *report when it is given.
[[nodiscard]] std::string WriteFeed(const std::filesystem::path &feed, int to, int years, std::uint64_t seed = 1,
                                    std::string *report = nullptr);
// Serves the feed from settings in `product` and builds the database under `data`.
[[nodiscard]] std::string BuildDatabaseFrom(const std::filesystem::path &feed, const std::filesystem::path &product,
                                            const std::filesystem::path &data);

} // namespace kv::testsupport
