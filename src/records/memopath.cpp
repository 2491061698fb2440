#include "records/memopath.h"

namespace kv::records {

std::string RaceMemoKey(std::string_view raceKey)
{
    std::string key(raceKey.substr(0, 10));
    if (raceKey.size() > 14)
        key += raceKey.substr(14, 2);
    return key;
}

std::filesystem::path MemoFilePath(const Folders &folders, std::string_view memoKind,
                                   std::string_view key)
{
    if (memoKind == "MM")
        return folders.memoFolder / ("MM" + std::string(key.substr(0, 4)) + ".dat");
    if (memoKind == "RM")
        return folders.memoFolder / ("RM" + std::string(key.substr(0, 6)) + ".dat");
    return {};
}

} // namespace kv::records
