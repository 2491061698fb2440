#include "samplefeed/feed/feedwriter.h"

namespace kv::samplefeed {

std::string WriteFeed(const World &world, const FeedOptions &options)
{
    (void)world;
    (void)options;
    return {};
}

} // namespace kv::samplefeed
