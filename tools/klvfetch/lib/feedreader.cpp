#include "klvfetch/lib/feedreader.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace kv::klvfetch {

namespace {

constexpr int kSetupWithoutDialog = 4;
// The longest record (trifecta odds) with its CR LF, and room to spare.
constexpr int kReadBufferSize = 110000;

constexpr int kNoData = -1;
constexpr int kFileEnded = -1;
constexpr int kReadAgain = -2;
constexpr int kDownloading = -3;
// Waiting for a file the service still fetches: at most this many retries of 10 ms.
constexpr int kDownloadRetries = 60000;
// A service that reports nothing but damaged files is not read on for ever.
constexpr int kMaxDamagedFiles = 1000;

bool IsDamagedFile(int result)
{
    return result == -402 || result == -403 || result == -502 || result == -503;
}

std::string Failure(std::string_view call, std::string_view spec, int result)
{
    std::string text(call);
    if (!spec.empty())
        text += "(" + std::string(spec) + ")";
    return text + " returned " + std::to_string(result);
}

} // namespace

const std::vector<std::string> &DatabaseDataSpecs()
{
    static const std::vector<std::string> specs{"TOKU", "RACE", "DIFF", "BLOD", "YSCH"};
    return specs;
}

FeedReadResult ReadStoredData(jvlink::JVLink &link, const std::vector<std::string> &specs, std::string_view fromTime,
                              const RecordSink &sink, const ReadProgress &progress,
                              const std::function<bool()> &cancelled)
{
    FeedReadResult r;
    if (int init = link.JVInit(kSoftwareId); init != 0) {
        r.ok = false;
        r.message = Failure("JVInit", {}, init);
        return r;
    }
    std::string buffer;
    std::string fileName;
    for (const auto &spec : specs) {
        jvlink::OpenCounts counts;
        int open = link.JVOpen(spec, fromTime, kSetupWithoutDialog, counts);
        // The service wants every open closed, the one that found nothing or failed as well.
        if (open == kNoData) {
            (void)link.JVClose();
            continue;
        }
        if (open != 0) {
            (void)link.JVClose();
            r.ok = false;
            r.message = Failure("JVOpen", spec, open);
            return r;
        }
        r.specsWithData.push_back(spec);
        int waits = 0;
        for (;;) {
            int result = link.JVRead(buffer, kReadBufferSize, fileName);
            if (result > 0) {
                std::string_view record(buffer);
                long long length = std::max<long long>(result, static_cast<long long>(record.size()));
                if (record.size() >= 2 && record.substr(record.size() - 2) == "\r\n") {
                    record.remove_suffix(2);
                    length -= 2;
                } else if (length >= 2 && static_cast<std::size_t>(length) > record.size()) {
                    length -= 2;   // cut short: the CR LF is in the length, not in the buffer
                }
                sink(record, fileName, length);
                ++r.records;
                waits = 0;
                continue;
            }
            if (result == 0 || result == kFileEnded) {
                ++r.files;
                if (progress)
                    progress(spec, r.records);
                if (cancelled && cancelled()) {
                    (void)link.JVClose();
                    r.ok = false;
                    r.cancelled = true;
                    r.message = "cancelled";
                    return r;
                }
                if (result == 0)
                    break;
                continue;
            }
            // The service asks for the same read again; no record is lost by it.
            if (result == kReadAgain && ++waits < kDownloadRetries)
                continue;
            if (result == kDownloading && ++waits < kDownloadRetries) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
                continue;
            }
            if (IsDamagedFile(result) && r.damagedFiles < kMaxDamagedFiles) {
                (void)link.JVFiledelete(fileName);
                ++r.damagedFiles;
                continue;
            }
            r.ok = false;
            r.message = Failure("JVRead", spec, result);
            (void)link.JVClose();
            return r;
        }
        (void)link.JVClose();
    }
    return r;
}

} // namespace kv::klvfetch
