/*
 * Makes sample feeds and databases, and finds those already made. MakeSampleFixture runs
 * WriteFeed, then BuildDatabaseFrom if the recipe asks for it, and saves an empty marker file
 * last. SharedSampleFixture looks for that marker under the folder from the environment, then
 * under this process's own root, and builds only when neither has it. The making steps report
 * errors as text, empty on success.
 */
#include "support/sample/samplefixture.h"

#include <cstdlib>
#include <system_error>

#include <unistd.h>

#include "klvfetch/lib/databasebuilder.h"
#include "platform/jvlink/folderjvlink.h"
#include "platform/system/filebytes.h"
#include "samplefeed/feed/samplefeed.h"

namespace kv::testsupport {

namespace fs = std::filesystem;

namespace {

constexpr const char *kReady = "ready";
constexpr const char *kReport = "report.txt";

SampleFixture FixtureAt(const fs::path &folder)
{
    SampleFixture f;
    f.feed = folder / "feed";
    f.data = folder / "data";
    // An unreadable report becomes an empty string, so this also works for a folder that is not
    // made yet.
    f.report = ReadFileBytes(folder / kReport).value_or(std::string());
    return f;
}

// Removes the fixtures a test program made for itself when it ends.
struct OwnFixtures {
    // The process id keeps test programs that run at the same time out of each other's folders.
    fs::path root = fs::temp_directory_path() / ("kv_samplefixture_" + std::to_string(::getpid()));
    ~OwnFixtures()
    {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
};

} // namespace

const std::vector<SampleFixtureRecipe> &SharedSampleRecipes()
{
    static const std::vector<SampleFixtureRecipe> recipes{
        {"year2024", 20240630, 1, 1, true},
        {"december2025", 20251211, 1, 7, false},
        {"threeyears", 20241229, 3, 1, true},
    };
    return recipes;
}

const SampleFixtureRecipe &SharedSampleRecipe(const std::string &name)
{
    for (const auto &recipe : SharedSampleRecipes())
        if (recipe.name == name)
            return recipe;
    // An unknown name gets a recipe with an empty name, which MakeSampleFixture refuses. It is
    // static because a reference to it is returned.
    static const SampleFixtureRecipe none;
    return none;
}

bool ServeFeed(const fs::path &feed, const fs::path &product, const std::string &softwareId)
{
    return jvlink::FolderJVLink::SaveSettings(product, {feed, softwareId});
}

std::string WriteFeed(const fs::path &feed, int to, int years, std::uint64_t seed, std::string *report)
{
    samplefeed::FeedOptions options;
    options.out = feed;
    options.to = to;
    options.years = years;
    options.seed = seed;
    if (std::string error = samplefeed::WriteSampleFeed(options, report); !error.empty())
        return "samplefeed: " + error;
    return {};
}

std::string BuildDatabaseFrom(const fs::path &feed, const fs::path &product, const fs::path &data)
{
    // The link below is given only the product folder, so the settings that name the feed must be
    // saved there first.
    if (!ServeFeed(feed, product))
        return "cannot save the feed settings in " + product.string();
    jvlink::FolderJVLink link(product);
    klvfetch::BuildOptions build;
    build.dataFolder = data;
    const klvfetch::FetchSummary summary = klvfetch::BuildDatabase(link, build);
    if (!summary.ok)
        return "KlvFetch: " + summary.error;
    // Write failures are counted apart from `ok`, so they are checked even after a summary that
    // reports success.
    if (summary.writeFailures.count > 0)
        return "KlvFetch could not write the database";
    return {};
}

std::string MakeSampleFixture(const SampleFixtureRecipe &recipe, const fs::path &folder)
{
    if (recipe.name.empty())
        return "no such sample fixture";
    std::error_code ec;
    fs::remove_all(folder, ec);
    fs::create_directories(folder, ec);
    if (ec)
        return "cannot make " + folder.string() + ": " + ec.message();
    std::string report;
    if (std::string error = WriteFeed(folder / "feed", recipe.to, recipe.years, recipe.seed, &report); !error.empty())
        return error;
    if (!SaveFileBytes(folder / kReport, report).ok)
        return "cannot write " + (folder / kReport).string();
    // Without a database, as for "december2025", nothing here creates data/, although FixtureAt
    // still fills in its path.
    if (recipe.database) {
        if (std::string error = BuildDatabaseFrom(folder / "feed", folder / "product", folder / "data");
            !error.empty())
            return error;
    }
    if (!SaveFileBytes(folder / kReady, std::string_view()).ok)
        return "cannot write " + (folder / kReady).string();
    return {};
}

SampleFixture SharedSampleFixture(const std::string &name)
{
    const SampleFixtureRecipe &recipe = SharedSampleRecipe(name);
    std::error_code ec;
    // An unset or empty variable, or a folder without the marker, falls through to the process's
    // own fixtures.
    if (const char *root = std::getenv("KV_SAMPLE_FIXTURES"); root && *root) {
        const fs::path folder = fs::path(root) / name;
        if (fs::exists(folder / kReady, ec))
            return FixtureAt(folder);
    }
    // Created on the first call that gets here and destroyed at normal program exit, which removes
    // the folder. Until then, later calls for the same name reuse what was made.
    static OwnFixtures own;
    const fs::path folder = own.root / name;
    if (fs::exists(folder / kReady, ec))
        return FixtureAt(folder);
    // The paths are filled in before the making, so they are set even when it fails. The report
    // does not exist yet for a new folder and is read again after success.
    SampleFixture f = FixtureAt(folder);
    f.error = MakeSampleFixture(recipe, folder);
    if (f.error.empty())
        f.report = FixtureAt(folder).report;
    return f;
}

} // namespace kv::testsupport
