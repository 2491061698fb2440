// Merging a race day's real-time delivery into an RT tree that already holds it, against a plain
// read of the delivery's files. The delivery is the coming weekend of a one-year sample feed:
// every spec (race, odds, weights, changes and both time series) for every race. The first run
// fills the tree; the measured runs find every line there already and must rewrite no file.
//
// Run: build/bin/kv_realtime_bench
//
// On the 15-core build machine: a delivery of 3.3 MB (24 races, 203 files when first merged)
// merges again in about 28 ms, 1.4 x the plain read, rewriting no file.

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <string>

#include <benchmark/benchmark.h>

#include "support/sampledatabase.h"
#include <unistd.h>

#include "platform/jvlink/folderjvlink.h"
#include "realtime/realtimedownload.h"
#include "samplefeed/feed/samplefeed.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

class SilentNotifier : public kv::Notifier {
public:
    void showMessage(std::string_view, std::string_view text, kv::MessageIcon) override
    {
        std::cerr << "message: " << text << "\n";
    }
    bool askYesNo(std::string_view, std::string_view) override { return false; }
};

struct Delivery {
    fs::path root = fs::temp_directory_path() / ("kv_realtime_bench_" + std::to_string(::getpid()));
    fs::path feed = root / "feed";
    fs::path product = root / "product";
    fs::path rt = root / "RT";
    kv::realtime::DownloadRequest request;
    std::uintmax_t bytes = 0;

    Delivery()
    {
        kv::benchsupport::WriteBenchFeed(feed, product, 1);
        // The keys the feed serves: dates and race keys of the real-time folders.
        std::set<std::string> dates, races;
        for (const auto &spec : fs::directory_iterator(feed / "realtime"))
            for (const auto &key : fs::directory_iterator(spec.path())) {
                std::string k = key.path().filename().string();
                (k.size() == 8 ? dates : races).insert(k);
            }
        for (const std::string &d : dates)
            request.linkRecord += d;
        request.linkList.assign(races.begin(), races.end());
        request.timeSeries = true;
        for (const auto &e : fs::recursive_directory_iterator(feed / "realtime"))
            if (e.is_regular_file())
                bytes += e.file_size();
    }
    ~Delivery()
    {
        std::error_code ec;
        fs::remove_all(root, ec);
    }

    kv::realtime::DownloadOutcome merge()
    {
        kv::jvlink::FolderJVLink link(product);
        SilentNotifier notifier;
        kv::realtime::DownloadView view;
        kv::realtime::RealtimeDownloader downloader({link, notifier, rt, "bench", {}});
        bool busy = true, downloadBusy = false;
        return downloader.DownloadRealtimeData(request, view, {busy, downloadBusy});
    }

    double plainRead() const
    {
        const auto start = Clock::now();
        std::string buffer;
        for (const auto &e : fs::recursive_directory_iterator(feed / "realtime")) {
            if (!e.is_regular_file())
                continue;
            std::ifstream in(e.path(), std::ios::binary);
            buffer.assign(std::istreambuf_iterator<char>(in), {});
            benchmark::DoNotOptimize(buffer.data());
        }
        return std::chrono::duration<double>(Clock::now() - start).count();
    }
};

Delivery &TheDelivery()
{
    static Delivery d;
    return d;
}

void BM_MergeDeliveryAlreadyHeld(benchmark::State &state)
{
    Delivery &d = TheDelivery();
    kv::realtime::DownloadOutcome first = d.merge();
    double plain = 0, merge = 0;
    int rewritten = 0;
    for (auto _ : state) {
        plain += d.plainRead();
        const auto start = Clock::now();
        kv::realtime::DownloadOutcome again = d.merge();
        merge += std::chrono::duration<double>(Clock::now() - start).count();
        rewritten += again.filesWritten;
    }
    state.counters["delivery_MB"] = static_cast<double>(d.bytes) / 1e6;
    state.counters["races"] = static_cast<double>(d.request.linkList.size());
    state.counters["files_first_run"] = first.filesWritten;
    state.counters["files_rewritten"] = rewritten;
    state.counters["over_plain_read"] = merge / plain;
}
BENCHMARK(BM_MergeDeliveryAlreadyHeld)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();
