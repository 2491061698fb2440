#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>

#include "klvfetch/lib/fetchsummary.h"
#include "platform/jvlink/jvlink.h"

namespace kv::klvfetch {

struct BuildOptions {
    // The folder that holds the database root Kelvaro2EX_Data (and, while a run works, its
    // spill folder and its list of pending files).
    std::filesystem::path dataFolder;
    std::string fromTime = "00000000000000";
    // Lines held in memory before they are spilled to disk.
    std::size_t memoryBudget = std::size_t(256) << 20;
    // Asked while the feed is read, after each file: true stops the run before anything is
    // written. Once writing has begun the run goes to its end.
    std::function<bool()> cancelled;
};

// A step of the work: what is being done, how far it is.
struct BuildProgress {
    std::string phase;   // "reading RACE", "merging", "runs", "indexes", "time files"
    long long done = 0;
    long long total = 0; // 0 when not known
};
using BuildProgressFn = std::function<void(const BuildProgress &)>;

// Fills (or brings up to date) the database under options.dataFolder from the stored data of the
// JV-Link session: every record converted and sorted into its file, the newer line of a key kept,
// then the run histories (KRS), the index files and the time files of what changed. Only files
// whose bytes change are written, each atomically. A read that fails writes nothing. The names of
// the files a run is about to touch are kept in "KlvFetch.pending" beside the root until the run
// ends, so that a run that was cut off has its derived files made again by the next one.
[[nodiscard]] FetchSummary BuildDatabase(jvlink::JVLink &link, const BuildOptions &options,
                                         const BuildProgressFn &progress = {});

} // namespace kv::klvfetch
