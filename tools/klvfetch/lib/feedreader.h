#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/jvlink/jvlink.h"

namespace kv::klvfetch {

// The stored-data specs the database is filled from, in the order they are opened: special
// registrations, races with their runners, payouts and odds, the master records, pedigrees and
// the schedules.
[[nodiscard]] const std::vector<std::string> &DatabaseDataSpecs();

// The identifier the downloader gives the data service.
inline constexpr const char *kSoftwareId = "KlvFetch";

struct FeedReadResult {
    bool ok = true;
    bool cancelled = false;   // stopped at the caller's request
    std::string message;      // why the read stopped, when it failed
    long long records = 0;    // records handed to the sink
    long long files = 0;      // files read through
    int damagedFiles = 0;     // files the service reported damaged (dropped, read again next time)
    std::vector<std::string> specsWithData;
};

// Receives one record without its CR LF, with the name of the file it came from and the record's
// length as the service gave it: a record longer than the read buffer arrives cut, with its real
// length.
using RecordSink = std::function<void(std::string_view record, const std::string &fileName, long long length)>;
// Called after each file with the data spec being read and the records read so far.
using ReadProgress = std::function<void(std::string_view spec, long long records)>;

// The read loop: JVInit, then for each spec JVOpen (from the given time, set-up option) and
// JVRead until the end of its data, JVClose. A spec without data is passed over. A damaged file
// is dropped with JVFiledelete and the read goes on; any other error ends the read with the
// service's result code in the message. `cancelled`, when given, is asked after each file; true
// ends the read there (not ok, cancelled). Nothing throws.
[[nodiscard]] FeedReadResult ReadStoredData(jvlink::JVLink &link, const std::vector<std::string> &specs,
                                            std::string_view fromTime, const RecordSink &sink,
                                            const ReadProgress &progress = {},
                                            const std::function<bool()> &cancelled = {});

} // namespace kv::klvfetch
