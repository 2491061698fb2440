// The personal records against a plain read of the files they use.
//
// Betting book totals: 20 years of 5,000 race lines each, rebuilt from the files as the window
// does on every change of its boxes (per race, per day and per month).
//
// Favourites rebuild: 1,000 favourite horses on the sample database (samplefeed and KlvFetch,
// KV_BENCH_YEARS years, default 10), with a cold record cache: every file the rebuild needs is read
// once, which the "file_reads" counter shows beside the number of distinct files.
//
// Run: build/bin/kv_personal_bench

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "base/datapath.h"
#include "klvfetch/lib/databasebuilder.h"
#include "personal/bettotals.h"
#include "personal/favourites.h"
#include "platform/jvlink/folderjvlink.h"
#include "records/jv_um.h"
#include "records/linefile.h"
#include "records/recordcache.h"
#include "records/recordfiles.h"
#include "records/recordreaders.h"
#include "samplefeed/feed/samplefeed.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace kv::personal;

// Returns the seconds taken to read the files one after another, the yardstick for both
// over_plain_read counters. The buffer is reused from file to file, and a file that cannot be
// opened counts as empty without an error.
double PlainRead(const std::vector<fs::path> &files)
{
    const auto start = Clock::now();
    std::string buffer;
    for (const fs::path &f : files) {
        std::ifstream in(f, std::ios::binary);
        buffer.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        benchmark::DoNotOptimize(buffer.data());
    }
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Runs the work once and drops whatever it returns, so the callers pass results out by reference
// or through DoNotOptimize.
template <class Work> double Seconds(Work work)
{
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// ---- Betting book totals -------------------------------------------------------------------

struct Book {
    fs::path folder = fs::temp_directory_path() / ("kv_personal_bench_book_" + std::to_string(::getpid()));
    std::vector<fs::path> files;

    Book()
    {
        fs::create_directories(folder);
        for (int year = 2005; year < 2025; ++year) {
            StringList lines;
            // Races in the order they were run, as the book appends them, but for one in fifty
            // typed in later.
            for (int n = 0; n < 5000; ++n) {
                // Every fiftieth line repeats a race that also stands in its proper place: n = 49
                // writes race 343, which comes again at n = 343, while race 49 is left out. Each
                // year keeps 5,000 lines, but the keys are neither sorted nor unique.
                const int i = n % 50 == 49 ? (n * 7) % 5000 : n;
                // A month takes 420 races, 15 on each of 28 days, so 5,000 races reach into month
                // 12 and no two values of i share a key. For i = 343 in 2005 the key is
                // 2005012304040808.
                char key[32];
                std::snprintf(key, sizeof key, "%04d%02d%02d%02d%02d%02d%02d", year, 1 + i / 420, 1 + i / 15 % 28,
                              1 + i % 10, 1 + i % 5, 1 + i % 8, 1 + i % 12);
                std::string line = key;
                // One to five entries per race, with amounts from 100 up to 500. The value chosen
                // from i is the same for all entries of a line, and the test for 7 comes first: i
                // = 21 gives -1, i = 9 gives 450 and i = 10 gives 0.
                for (int e = 0; e < 1 + i % 5; ++e)
                    line += MakeBetEntry(100 * (1 + e), e % kBetKindCount, EncodeCombination(e % 8, 1, 2 + e, 3 + e),
                                         i % 7 == 0 ? -1 : (i % 3 == 0 ? 450 : 0), "0045");
                lines.push_back(std::move(line));
            }
            files.push_back(BetBookPath(folder, std::to_string(year)));
            if (!SaveBetBook(files.back(), lines).ok)
                std::abort();
        }
    }
    ~Book()
    {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
};

// The files are written on the first call and shared by the book benchmarks until the program
// ends, when the destructor removes them. A run filtered to other benchmarks never creates them.
Book &book()
{
    static Book b;
    return b;
}

void BM_BookPlainRead(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(PlainRead(book().files));
}
BENCHMARK(BM_BookPlainRead)->Unit(benchmark::kMillisecond);

void BM_BookTotals(benchmark::State &state)
{
    // The argument registered with Arg, 0 to 2, is cast straight to the enum, so the registration
    // must follow any change in the enum's values.
    const BetTableKind kind = static_cast<BetTableKind>(state.range(0));
    double plain = 0, total = 0;
    for (auto _ : state) {
        plain += PlainRead(book().files);
        total += Seconds([&] {
            BetTable t = BuildBetTableFromFiles(book().files, {kind, 0, 0});
            benchmark::DoNotOptimize(t.rows.size());
        });
    }
    // Both sums cover the same rounds, so the ratio does not depend on how many the library
    // chooses to run.
    state.counters["over_plain_read"] = total / plain;
}
BENCHMARK(BM_BookTotals)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// ---- Favourites rebuild --------------------------------------------------------------------

struct Database {
    fs::path root = fs::temp_directory_path() / ("kv_personal_bench_db_" + std::to_string(::getpid()));
    kv::records::Folders folders;
    // Lies three days before the end of the feed, so the feed covers the whole week around it. It
    // must be moved together with options.to.
    std::string today = "20241226";
    std::vector<std::string> horseIds;

    // The steps depend on each other: the feed and the settings must exist before the link is
    // opened, the database before horses can be picked, and the user folder before the favourites
    // file is saved. Any failure aborts, as timings on a partial database would mean nothing.
    Database()
    {
        const char *years = std::getenv("KV_BENCH_YEARS");
        kv::samplefeed::FeedOptions options;
        options.out = root / "feed";
        options.to = 20241229;
        options.years = years ? std::atoi(years) : 10;
        if (std::string error = kv::samplefeed::WriteSampleFeed(options); !error.empty()) {
            std::cerr << "samplefeed: " << error << "\n";
            std::abort();
        }
        if (!kv::jvlink::FolderJVLink::SaveSettings(root / "product", {root / "feed", "KlvFetch"}))
            std::abort();
        kv::jvlink::FolderJVLink link(root / "product");
        kv::klvfetch::BuildOptions build;
        build.dataFolder = root / "data";
        if (!kv::klvfetch::BuildDatabase(link, build).ok)
            std::abort();
        // From here on just the built database is read, so the feed's disk space is given back
        // early.
        fs::remove_all(root / "feed");
        folders.dataFolder = kv::base::DatabaseRoot(root / "data");
        folders.realtimeFolder = folders.dataFolder / "RT";
        folders.userFolder = root / "user";
        fs::create_directories(folders.userFolder);

        // 1,000 horses spread over every horse file.
        std::vector<std::string> all;
        for (const auto &e : fs::directory_iterator(folders.dataFolder / "UM")) {
            if (e.path().extension() != ".dat")
                continue;
            const auto lines = kv::records::LoadLineFile(e.path());
            // The id is the ten characters after the two-character prefix. A file that cannot be
            // loaded adds no horses.
            for (const std::string &l : lines.value_or(StringList{}))
                all.push_back(l.substr(2, 10));
        }
        // Takes evenly spaced entries: with 25,000 horses every 25th one. With fewer than 1,000
        // the ids repeat, as 600 horses give the indexes 0, 0, 1, 1, 2. An empty list gives no
        // favourites.
        for (std::size_t i = 0; i < 1000 && !all.empty(); ++i)
            horseIds.push_back(all[i * all.size() / 1000]);
        // This cache ends with the constructor, so nothing read here warms the ones that are
        // timed.
        kv::records::RecordCache cache;
        kv::records::RecordReaders readers(folders, cache);
        StringList list(1, "");
        for (const std::string &id : horseIds) {
            kv::records::JV_UM horse(readers.ReadRecordLine("UM", id), true);
            std::string line = MakeFavouriteLine(&horse, nullptr, nullptr, readers);
            if (line.empty())
                std::abort();
            list[0] += id + "*";
            list.push_back(line);
        }
        if (!kv::records::SaveLineFile(FavouritesPath(folders.userFolder), list).ok)
            std::abort();
        // Files written within the last two seconds are read again on every lookup.
        std::this_thread::sleep_for(std::chrono::milliseconds(2100));
    }
    ~Database()
    {
        std::error_code ec;
        fs::remove_all(root, ec);
    }

    // The files the rebuild reads: the horses' and their runs' files, the schedule and this
    // week's race and runner files.
    std::vector<fs::path> neededFiles() const
    {
        // Many horses share a file, and the set keeps each path once, so the plain read and the
        // "files" counter do not count it again.
        std::set<fs::path> files;
        const fs::path &data = folders.dataFolder;
        for (const std::string &id : horseIds) {
            files.insert(kv::records::DataFilePath(data, "UM", id));
            files.insert(kv::records::DataFilePath(data, "KRS", id));
        }
        files.insert(kv::records::DataFilePath(data, "YS", today));
        // Race and runner files are looked up with a key made of today's year and month, here
        // 2024120001.
        files.insert(kv::records::DataFilePath(data, "RA", today.substr(0, 6) + "0001"));
        files.insert(kv::records::DataFilePath(data, "SE", today.substr(0, 6) + "0001"));
        files.insert(data / "SE" / "SEnn.dat");
        files.insert(FavouritesPath(folders.userFolder));
        std::vector<fs::path> out;
        // Paths that do not exist are dropped, since they would raise the file count without
        // adding any bytes.
        for (const fs::path &f : files)
            if (fs::exists(f))
                out.push_back(f);
        return out;
    }
};

Database &database()
{
    static Database d;
    return d;
}

void BM_FavouritesRefresh(benchmark::State &state)
{
    // Fetched before the loop, so building the database is not part of the timing.
    Database &db = database();
    const std::vector<fs::path> files = db.neededFiles();
    double plain = 0, total = 0;
    std::uint64_t reads = 0;
    int notRebuilt = 0;
    for (auto _ : state) {
        plain += PlainRead(files);
        // A new cache in every round keeps each rebuild cold. It is declared before the readers
        // that use it and therefore outlives them.
        kv::records::RecordCache cache;
        kv::records::RecordReaders readers(db.folders, cache);
        total += Seconds([&] {
            FavouritesRefresh r = RefreshFavouritesFile(readers, cache, db.today);
            if (!r.ok)
                std::abort();
            notRebuilt = r.notRebuilt;
        });
        // Read after the timed call and overwritten each round, so the counter shows the last
        // rebuild, not a sum over three.
        reads = cache.fileReads();
    }
    state.counters["over_plain_read"] = total / plain;
    state.counters["file_reads"] = static_cast<double>(reads);
    state.counters["files"] = static_cast<double>(files.size() - 1); // List.dat is no record file
    state.counters["not_rebuilt"] = notRebuilt;
}
BENCHMARK(BM_FavouritesRefresh)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
