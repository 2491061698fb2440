#include <cstdio>
#include <cstdlib>
#include <string>

#include "samplefeed/feed/samplefeed.h"

int main(int argc, char **argv)
{
    auto parsed = kv::samplefeed::ParseArguments(argc, argv);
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
    std::fputs(report.c_str(), stdout);
    return 0;
}
