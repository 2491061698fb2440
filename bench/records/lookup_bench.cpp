// A key lookup in a month's SE file of about 50 MB: through the shared record cache, against
// loading the file for every lookup, and against a plain read of the same file.

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "records/linefile.h"
#include "records/recordcache.h"
#include "records/sortedlines.h"
#include "support/secondsreporter.h"

namespace {

constexpr std::size_t kLineLength = 581;            // an SE line
constexpr std::size_t kFileBytes = 50u << 20;       // 50 MB with the CR LF of every line
constexpr int kRunnersPerRace = 16;

struct BenchFile {
    std::filesystem::path folder;
    std::filesystem::path path;
    std::vector<std::string> raceKeys;

    BenchFile()
    {
        folder = std::filesystem::temp_directory_path() / "kv_records_bench";
        std::filesystem::create_directories(folder);
        path = folder / "SE200506a.dat";
        const std::size_t lines = (kFileBytes + kLineLength + 1) / (kLineLength + 2);
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        char key[64];
        std::string line;
        for (std::size_t i = 0; i < lines; ++i) {
            const std::size_t race = i / kRunnersPerRace;
            const std::size_t runner = i % kRunnersPerRace + 1;
            std::snprintf(key, sizeof key, "SE2005%010zu%010zu%02zu", race, i, runner);
            line.assign(key);
            if (runner == 1)
                raceKeys.push_back(line.substr(2, 16));
            line.resize(kLineLength, '0');
            out << line << "\r\n";
        }
        out.close();
        // A file from the downloader is older than the moment it is read; date it so.
        std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
    }
    ~BenchFile() { std::filesystem::remove_all(folder); }
};

BenchFile &benchFile()
{
    static BenchFile file;
    return file;
}

void BM_PlainRead(benchmark::State &state)
{
    const auto &f = benchFile();
    std::vector<char> buffer(1 << 20);
    for (auto _ : state) {
        std::FILE *in = std::fopen(f.path.c_str(), "rb");
        std::size_t total = 0;
        while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), in))
            total += n;
        std::fclose(in);
        benchmark::DoNotOptimize(total);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * std::filesystem::file_size(f.path)));
}

void BM_LookupReloadingTheFile(benchmark::State &state)
{
    const auto &f = benchFile();
    std::mt19937 random(7);
    std::uniform_int_distribution<std::size_t> pick(0, f.raceKeys.size() - 1);
    for (auto _ : state) {
        const auto lines = kv::records::LoadLineFile(f.path);
        const int i = kv::records::FindFirstByKey(*lines, f.raceKeys[pick(random)], 3);
        if (i < 0)
            state.SkipWithError("key not found");
        benchmark::DoNotOptimize(i);
    }
}

void BM_LookupThroughTheCache(benchmark::State &state)
{
    const auto &f = benchFile();
    kv::records::RecordCache cache;
    std::mt19937 random(7);
    std::uniform_int_distribution<std::size_t> pick(0, f.raceKeys.size() - 1);
    for (auto _ : state) {
        const auto lines = cache.lines(f.path);
        const int i = kv::records::FindFirstByKey(*lines, f.raceKeys[pick(random)], 3);
        if (i < 0)
            state.SkipWithError("key not found");
        benchmark::DoNotOptimize(i);
    }
    state.counters["file_reads"] = static_cast<double>(cache.fileReads());
}

BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LookupReloadingTheFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LookupThroughTheCache)->Unit(benchmark::kMicrosecond);

// The ratios the lookups are judged by; 0 when they met their goal.
int Summary(const kv::benchsupport::SecondsReporter &reporter)
{
    const double plain = reporter.seconds("BM_PlainRead");
    const double reload = reporter.seconds("BM_LookupReloadingTheFile");
    const double cached = reporter.seconds("BM_LookupThroughTheCache");
    if (plain <= 0 || reload <= 0 || cached <= 0)
        return 0;   // a filter left some out: nothing to compare
    const double ratio = reload / cached;
    std::printf("\nreload per lookup / plain read of the file: %.2f\n", reload / plain);
    std::printf("cached lookup / plain read of the file:     %.6f\n", cached / plain);
    std::printf("a cached lookup is %.0f times cheaper than a reload (goal: at least 100): %s\n", ratio,
                ratio >= 100.0 ? "met" : "NOT MET");
    return ratio >= 100.0 ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    return kv::benchsupport::RunBenchmarks(argc, argv, [] {}, Summary);
}
