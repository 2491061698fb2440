// One year of the race calendar on a ten-year sample database, against a plain read of the files
// it reads: the race index of the year, the special registrations and the twelve monthly race
// files. The first build reads each file once into the record cache; the warm builds read none
// again (the cache only checks each file's size and time). KV_BENCH_YEARS (default 10) sets the
// years of the feed; the feed and the database are made once in a temporary folder.
//
// Run: build/bin/kv_calendar_bench
//
// The goal: a warm build under a tenth of a second, `file_reads` equal to `files`.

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
#include "calendar/dayraces.h"
#include "calendar/monthgrid.h"
#include "klvfetch/lib/databasebuilder.h"
#include "platform/jvlink/folderjvlink.h"
#include "records/folders.h"
#include "records/recordcache.h"
#include "samplefeed/feed/samplefeed.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const char *kYear = "2023";

struct Sample {
    fs::path root = fs::temp_directory_path() / ("kv_calendar_bench_" + std::to_string(::getpid()));
    fs::path feed = root / "feed";
    fs::path product = root / "product";
    fs::path data = root / "data";
    kv::records::Folders folders;
    std::vector<fs::path> files;

    Sample()
    {
        kv::benchsupport::BuildBenchDatabase(root, data, kv::benchsupport::BenchYears(10), true);
        folders.dataFolder = kv::base::DatabaseRoot(data);
        folders.realtimeFolder = folders.dataFolder / "RT";
        files.push_back(folders.dataFolder / "RA" / (std::string("RA") + kYear + ".idx"));
        files.push_back(folders.dataFolder / "TK" / "TK.dat");
        for (int m = 1; m <= 12; ++m) {
            char name[32];
            std::snprintf(name, sizeof name, "RA%s%02da.dat", kYear, m);
            files.push_back(folders.dataFolder / "RA" / name);
        }
        std::erase_if(files, [](const fs::path &p) { return !fs::exists(p); });
    }
    ~Sample()
    {
        std::error_code ec;
        fs::remove_all(root, ec);
    }

    // Every byte of those files, read once.
    std::size_t plainRead() const
    {
        std::size_t bytes = 0;
        std::string buffer;
        for (const auto &p : files) {
            std::ifstream in(p, std::ios::binary);
            buffer.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            bytes += buffer.size();
            benchmark::DoNotOptimize(buffer.data());
        }
        return bytes;
    }
};

Sample &sample()
{
    static Sample s;
    return s;
}

double PlainReadSeconds()
{
    static double seconds = [] {
        const auto start = Clock::now();
        benchmark::DoNotOptimize(sample().plainRead());
        return std::chrono::duration<double>(Clock::now() - start).count();
    }();
    return seconds;
}

kv::calendar::MonthGrid Build(kv::records::RecordCache &cache)
{
    return kv::calendar::BuildMonthGrid(sample().folders, cache, kYear, kv::calendar::CalendarView::Jra, 0, "20230101");
}

void BM_PlainReadOfTheYearsFiles(benchmark::State &state)
{
    (void)sample();   // the feed and the database are made before the clock runs
    std::size_t bytes = 0;
    for (auto _ : state)
        bytes = sample().plainRead();
    state.counters["files"] = static_cast<double>(sample().files.size());
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(BM_PlainReadOfTheYearsFiles)->Unit(benchmark::kMillisecond);

void BM_CalendarYearCold(benchmark::State &state)
{
    double reads = 0;
    std::size_t rows = 0;
    for (auto _ : state) {
        kv::records::RecordCache cache;
        rows = Build(cache).rows.size();
        reads = static_cast<double>(cache.fileReads());
    }
    state.counters["rows"] = static_cast<double>(rows);
    state.counters["file_reads"] = reads;
    state.counters["files"] = static_cast<double>(sample().files.size());
}
BENCHMARK(BM_CalendarYearCold)->Unit(benchmark::kMillisecond);

void BM_CalendarYearWarm(benchmark::State &state)
{
    kv::records::RecordCache cache;
    (void)Build(cache);
    const auto before = cache.fileReads();
    double seconds = 0;
    int n = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        benchmark::DoNotOptimize(Build(cache).rows.size());
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
        ++n;
    }
    state.counters["file_reads"] = static_cast<double>(cache.fileReads() - before);
    state.counters["over_plain_read"] = seconds / n / PlainReadSeconds();
}
BENCHMARK(BM_CalendarYearWarm)->Unit(benchmark::kMillisecond);

// Clicking through the days: every day of the year's grid, warm.
void BM_RacesOfEveryDayWarm(benchmark::State &state)
{
    kv::records::RecordCache cache;
    auto grid = Build(cache);
    for (auto _ : state) {
        for (const auto &row : grid.rows) {
            kv::calendar::DaySelection day{kYear, row[0], {row[1], row[4], row[7]}, kv::calendar::CalendarView::Jra, 0};
            benchmark::DoNotOptimize(kv::calendar::BuildDayRaces(sample().folders, cache, day).shown);
        }
    }
    state.counters["days"] = static_cast<double>(grid.rows.size());
}
BENCHMARK(BM_RacesOfEveryDayWarm)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
