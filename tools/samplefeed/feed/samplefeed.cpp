/*
 * Reads the command line into options, then runs the whole job: simulate the world, write the
 * plain feed, add the quirk files if asked, and build the statistics. ParseArguments stops at the
 * first bad argument. Errors travel as text, with an empty string meaning success, so callers must
 * test the error before using the result.
 */
#include "samplefeed/feed/samplefeed.h"

#include <charconv>
#include <ctime>
#include <string_view>

#include "samplefeed/feed/calendar.h"
#include "samplefeed/feed/feedwriter.h"
#include "samplefeed/feed/quirks.h"
#include "samplefeed/feed/stats.h"
#include "samplefeed/feed/world.h"

namespace kv::samplefeed {

const char kUsage[] =
    "usage: samplefeed --out FEED [--to yyyymmdd] [--years N] [--seed S] [--all-odds] [--quirks]\n";

namespace {

template <typename T>
bool ToNumber(std::string_view s, T &value)
{
    // The whole text must be consumed: "12x" stops at the x and fails, as does an empty string or
    // a number too large for T.
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    return ec == std::errc() && end == s.data() + s.size();
}

int Today()
{
    std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    // tm_year counts from 1900 and tm_mon from 0, so 124, 2 and 5 become 20240305.
    return (local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday;
}

} // namespace

ParsedArguments ParseArguments(int argc, char **argv)
{
    ParsedArguments parsed;
    FeedOptions &o = parsed.options;
    o.to = Today();
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        // Steps i onto the value, so the loop does not read it again as an option. When nothing
        // follows, it sets the error and returns an empty view.
        auto value = [&]() -> std::string_view {
            if (i + 1 >= argc) {
                parsed.error = std::string(arg) + " needs a value";
                return {};
            }
            return argv[++i];
        };
        if (arg == "--out") {
            o.out = std::string(value());
        } else if (arg == "--to") {
            std::string_view v = value();
            // The error is tested first so that a missing value keeps its own message instead of
            // being reported as a malformed date; --years and --seed do the same.
            if (parsed.error.empty() && (v.size() != 8 || !ToNumber(v, o.to) || !IsDateNumber(o.to)))
                parsed.error = "--to must be a date yyyymmdd";
        } else if (arg == "--years") {
            std::string_view v = value();
            if (parsed.error.empty() && (!ToNumber(v, o.years) || o.years < 1 || o.years > 30))
                parsed.error = "--years must be a number from 1 to 30";
        } else if (arg == "--seed") {
            std::string_view v = value();
            if (parsed.error.empty() && !ToNumber(v, o.seed))
                parsed.error = "--seed must be a number";
        } else if (arg == "--all-odds") {
            o.allOdds = true;
        } else if (arg == "--quirks") {
            o.quirks = true;
        } else {
            parsed.error = "unknown argument " + std::string(arg);
        }
        if (!parsed.error.empty())
            return parsed;
    }
    if (o.out.empty())
        parsed.error = "--out is required";
    return parsed;
}

std::string WriteSampleFeed(const FeedOptions &options, std::string *report)
{
    WorldOptions wo;
    wo.seed = options.seed;
    wo.toDay = DayFromNumber(options.to);
    wo.years = options.years;
    World world(wo);
    // Must come before WriteFeed, WriteQuirks and Collect, which all take the finished world.
    world.simulate();
    std::string error = WriteFeed(world, options);
    std::vector<std::string> quirks;
    // Quirk files are only attempted once the plain feed has been written without error.
    if (error.empty() && options.quirks)
        error = WriteQuirks(world, options, quirks);
    // Filled even when writing failed, since the figures come from the world in memory and not
    // from the files.
    if (report) {
        *report = Report(Collect(world));
        for (const std::string &line : quirks)
            *report += "quirk: " + line + "\n";
    }
    return error;
}

} // namespace kv::samplefeed
