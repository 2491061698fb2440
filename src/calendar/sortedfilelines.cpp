/*
 * Sorts its own copy of a file's cached lines, so the list inside the cache keeps its order; an
 * empty path is answered without asking the cache.
 */
#include "calendar/sortedfilelines.h"

#include <algorithm>

#include "records/indexedlines.h"
#include "records/recordcache.h"

namespace kv::calendar {

std::vector<std::string> SortedFileLines(records::RecordCache &cache, const std::filesystem::path &path)
{
    if (path.empty())
        return {};
    auto lines = cache.lines(path);
    if (!lines)
        return {};
    std::vector<std::string> sorted = lines->strings();
    std::stable_sort(sorted.begin(), sorted.end());
    return sorted;
}

} // namespace kv::calendar
