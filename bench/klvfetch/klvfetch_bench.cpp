// Building the database from a sample feed, against a plain read of the feed's files: the first
// build, a second run over the same feed (which writes nothing), and the check of the database.
// KV_BENCH_YEARS (default 3) sets the years of the feed; the feed and the database are made once
// in a temporary folder and removed at the end.
//
// Run: build/bin/kv_klvfetch_bench   (KV_BENCH_YEARS=10 for the ten-year database)
//
// On the 15-core build machine (sample feed to 29 December 2024, trio and trifecta odds for the
// last eight weeks only, i.e. without --all-odds):
//   3 years:  feed 304 MB, database 332 MB; first build 3.1 s (3.4 x the plain read), the same
//             feed again 1.5 s, the check 2.7 s.
//   10 years: feed 831 MB (810,668 records), database 944 MB in 1,349 files; first build 12.3 s
//             (4.7 x the plain read), the same feed again 4.4 s, the check 7.6 s. KlvFetch alone
//             builds it in 10.4 s with at most 309 MB resident (the records wait in a 256 MB
//             stage and spill to disk beyond it).

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include <benchmark/benchmark.h>

#include "support/sampledatabase.h"
#include <unistd.h>

#include "base/datapath.h"
#include "klvfetch/lib/databasebuilder.h"
#include "klvfetch/lib/databasecheck.h"
#include "platform/jvlink/folderjvlink.h"
#include "samplefeed/feed/samplefeed.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

std::uintmax_t TreeBytes(const fs::path &folder)
{
    std::uintmax_t bytes = 0;
    for (const auto &e : fs::recursive_directory_iterator(folder))
        if (e.is_regular_file())
            bytes += e.file_size();
    return bytes;
}

struct Sample {
    fs::path root = fs::temp_directory_path() / ("kv_klvfetch_bench_" + std::to_string(::getpid()));
    fs::path feed = root / "feed";
    fs::path product = root / "product";
    fs::path data = root / "data";
    double plainReadSeconds = 0;

    Sample()
    {
        kv::benchsupport::WriteBenchFeed(feed, product, kv::benchsupport::BenchYears(3));
        plainReadSeconds = plainRead();
    }
    ~Sample()
    {
        std::error_code ec;
        fs::remove_all(root, ec);
    }

    // Every byte of the feed's stored files, read once.
    double plainRead() const
    {
        const auto start = Clock::now();
        std::string buffer;
        for (const auto &e : fs::recursive_directory_iterator(feed / "stored")) {
            if (!e.is_regular_file())
                continue;
            std::ifstream in(e.path(), std::ios::binary);
            buffer.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            benchmark::DoNotOptimize(buffer.data());
        }
        return std::chrono::duration<double>(Clock::now() - start).count();
    }

    kv::klvfetch::FetchSummary build() const
    {
        kv::jvlink::FolderJVLink link(product);
        kv::klvfetch::BuildOptions options;
        options.dataFolder = data;
        kv::klvfetch::FetchSummary s = kv::klvfetch::BuildDatabase(link, options);
        if (!s.ok || s.writeFailures.count > 0)
            std::abort();
        return s;
    }
};

Sample &sample()
{
    static Sample s;
    return s;
}

void Report(benchmark::State &state, double seconds)
{
    state.counters["over_plain_read"] = seconds / sample().plainReadSeconds;
    state.counters["feed_MB"] = static_cast<double>(TreeBytes(sample().feed)) / 1e6;
    state.counters["database_MB"] = static_cast<double>(TreeBytes(kv::base::DatabaseRoot(sample().data))) / 1e6;
}

void BM_PlainReadOfTheFeed(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(sample().plainRead());
}
BENCHMARK(BM_PlainReadOfTheFeed)->Unit(benchmark::kSecond)->Iterations(1);

void BM_FirstBuild(benchmark::State &state)
{
    double seconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(sample().data);
        state.ResumeTiming();
        const auto start = Clock::now();
        benchmark::DoNotOptimize(sample().build().written.size());
        seconds = std::chrono::duration<double>(Clock::now() - start).count();
    }
    Report(state, seconds);
}
BENCHMARK(BM_FirstBuild)->Unit(benchmark::kSecond)->Iterations(1);

// Times one call and reports it beside the plain read.
template <class Work> void TimeOnce(benchmark::State &state, Work work)
{
    double seconds = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        if (!work())
            std::abort();
        seconds = std::chrono::duration<double>(Clock::now() - start).count();
    }
    Report(state, seconds);
}

void BM_SameFeedAgain(benchmark::State &state)
{
    TimeOnce(state, [] { return sample().build().written.empty(); });
}
BENCHMARK(BM_SameFeedAgain)->Unit(benchmark::kSecond)->Iterations(1);

void BM_CheckDatabase(benchmark::State &state)
{
    TimeOnce(state, [] { return kv::klvfetch::CheckDatabase(kv::base::DatabaseRoot(sample().data)).ok(); });
}
BENCHMARK(BM_CheckDatabase)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    sample();   // the feed is written before any timing starts
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
