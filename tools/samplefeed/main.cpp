/*
 * Runs three stages in order, converter check, argument parsing, feed writing, and stops at the
 * first that returns a non-empty error string.
 */
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/text/cp932.h"
#include "samplefeed/feed/samplefeed.h"

int main(int argc, char **argv)
{
    if (const std::string problem = kv::text::ConverterProblem(); !problem.empty()) {
        std::fprintf(stderr, "samplefeed: %s\n", problem.c_str());
        return 1;
    }
    auto parsed = kv::samplefeed::ParseArguments(argc, argv);
    // Bad arguments exit with 2, while converter and write failures exit with 1.
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "%s\n%s", parsed.error.c_str(), kv::samplefeed::kUsage);
        return 2;
    }
    std::string report;
    std::string error = kv::samplefeed::WriteSampleFeed(parsed.options, &report);
    if (!error.empty()) {
        std::fprintf(stderr, "samplefeed: %s\n", error.c_str());
        return 1;
    }
    // Reached only on success, so stdout never carries a partial report.
    std::fputs(report.c_str(), stdout);
    return 0;
}
