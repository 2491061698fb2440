// Opening a race card of 18 runners on a sample database of ten years: the link's race loading
// and the card's activation (time indices, pace classes, the prediction, the texts), without
// painting. The first card reads its files through a fresh record cache; the second card of the
// same day, shown in the same window, finds the day's files and the time files with their index
// there. A plain read of the files the first card uses is the yardstick.
// The first card is timed twice: with the database's files on the disk only (taken out of the
// system's page cache before each card, as for a day not read since the machine started) and with
// them in the page cache (a day read a little earlier). The second card's ratios are against both.
// KV_BENCH_YEARS (default 10) sets the years of the feed; feed and database are made once in a
// temporary folder and removed at the end, or kept in KV_BENCH_ROOT and used again from there.
//
// Painting: the big card's cells as the window shows them on a 1366 x 768 screen (and the whole
// grid of 18 rows), into an image, against the build of the same grid's texts.
//
// Run: build/bin/kv_racecard_bench

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

#include "support/pagecache.h"
#include "support/sampledatabase.h"
#include <unistd.h>

#include "base/datapath.h"
#include "klvfetch/lib/databasebuilder.h"
#include "platform/jvlink/folderjvlink.h"
#include "platform/system/notifier.h"
#include "race/currentrace.h"
#include "race/timeanalysis.h"
#include "racecard/cardactivation.h"
#include "racecard/cardgrid.h"
#include "racecard/cardservices.h"
#include "racecard/oddspage.h"
#include "racecard/predictionbridge.h"
#include "racecard/cardbitmaps.h"
#include "racecard/ui/carddrawing.h"
#include "racecard/referenceraces.h"
#include "records/jv_ra.h"
#include "records/recordcache.h"
#include "records/recordfiles.h"
#include "records/recordreaders.h"
#include "samplefeed/feed/samplefeed.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace kv::records;

class SilentNotifier : public kv::Notifier {
public:
    void showMessage(std::string_view, std::string_view, kv::MessageIcon) override {}
    bool askYesNo(std::string_view, std::string_view) override { return false; }
};

struct Sample {
    const char *kept = std::getenv("KV_BENCH_ROOT");
    fs::path root = kept ? fs::path(kept) : fs::temp_directory_path() / ("kv_racecard_bench_" + std::to_string(::getpid()));
    fs::path feed = root / "feed";
    fs::path product = root / "product";
    Folders folders;
    std::string first;    // two 18-runner races of one day and racecourse with results
    std::string second;
    std::vector<fs::path> firstCardFiles;
    kv::records::JV_KRS emptyRun;

    Sample()
    {
        if (!kept || !fs::exists(root / "data"))
            build();
        folders.dataFolder = kv::base::DatabaseRoot(root / "data");
        folders.realtimeFolder = folders.dataFolder / "RT";
        emptyRun.timeIndex = -1;
        emptyRun.paceClass = -1;
        findRaces();
        listFiles();
    }
    ~Sample()
    {
        std::error_code ec;
        if (!kept)
            fs::remove_all(root, ec);
    }

    void build() { kv::benchsupport::BuildBenchDatabase(root, root / "data", kv::benchsupport::BenchYears(10), true); }

    // The last day of the sample with two finished races of 18 runners of three-year-olds and up
    // (runners with years of past runs) at one racecourse.
    void findRaces()
    {
        std::set<fs::path> raFiles;
        for (const auto &e : fs::directory_iterator(folders.dataFolder / "RA"))
            if (e.path().extension() == ".dat")
                raFiles.insert(e.path());
        for (auto it = raFiles.rbegin(); it != raFiles.rend() && second.empty(); ++it) {
            RecordCache cache;
            auto lines = cache.lines(*it);
            std::string day;
            std::string found;
            for (std::size_t i = lines ? lines->size() : 0; i-- > 0 && second.empty();) {
                JV_RA race((*lines)[i], true);
                if (!race.Valid || race.runnerCount != 18 || race.dataDivision != "7" || race.trackCode > 50
                    || race.raceTypeCode < 13)
                    continue;
                if (found.empty() || race.raceKey.substr(0, 10) != day) {
                    found = race.raceKey;
                    day = race.raceKey.substr(0, 10);
                } else {
                    first = found;
                    second = race.raceKey;
                }
            }
        }
        if (second.empty()) {
            std::cerr << "no day with two 18-runner races\n";
            std::abort();
        }
    }

    // The files the first card reads: the race's own, the horses' and past runs', the time files.
    void listFiles()
    {
        RecordCache cache;
        RecordReaders readers(folders, cache);
        std::set<fs::path> files;
        for (const char *kind : {"RA", "SE", "HR", "O1", "O2", "O3", "O4", "O5", "O6"})
            files.insert(DataFilePath(folders.dataFolder, kind, first));
        JV_RA race(readers.ReadRecordLine("RA", first), true);
        for (auto &runner : readers.ReadRaceHorses(first, false, false)) {
            files.insert(DataFilePath(folders.dataFolder, "UM", runner->horseId));
            files.insert(DataFilePath(folders.dataFolder, "KRS", runner->horseId));
            for (const std::string &line : readers.ReadHorseHistory(runner->horseId)) {
                std::string year = line.substr(10, 4);
                files.insert(folders.dataFolder / "Time" / ("T" + year + ".dat"));
                files.insert(folders.dataFolder / "Time" / ("P" + year + ".dat"));
            }
        }
        files.insert(DataFilePath(folders.dataFolder, "RC", "1" + first));
        for (const fs::path &p : files)
            if (fs::exists(p))
                firstCardFiles.push_back(p);
    }

    double plainRead() const
    {
        const auto start = Clock::now();
        std::string buffer;
        for (const fs::path &path : firstCardFiles) {
            std::ifstream in(path, std::ios::binary);
            buffer.resize(fs::file_size(path));
            in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
            benchmark::DoNotOptimize(buffer.data());
        }
        return std::chrono::duration<double>(Clock::now() - start).count();
    }
};

Sample &sample()
{
    static Sample s;
    return s;
}

// What lives as long as the card's window: the next race shown in it finds the time files its
// services hold.
struct CardWindow {
    explicit CardWindow(RecordCache &cache)
        : time(sample().folders, cache), services(time, sample().folders, cache, kv::racecard::EnginePrediction())
    {
    }
    kv::race::TimeAnalysis time;
    kv::racecard::DatabaseCardServices services;
};

// What the race link and the card do: read the race and runners, load the cache, activate.
void OpenCard(RecordCache &cache, CardWindow &window, const std::string &raceKey,
              kv::racecard::CardState *keep = nullptr, kv::race::CurrentRace *keepCache = nullptr)
{
    Sample &s = sample();
    RecordReaders readers(s.folders, cache);
    kv::racecard::DatabaseCardServices &services = window.services;
    SilentNotifier notifier;
    kv::race::CurrentRace own;
    kv::race::CurrentRace &current = keepCache ? *keepCache : own;
    current.emptyRun = &s.emptyRun;
    auto race = std::make_unique<JV_RA>(readers.ReadRecordLine("RA", raceKey), true);
    RaceHorseList runners = readers.ReadRaceHorses(raceKey, false, false);
    if (!kv::race::LoadCurrentRace(current, std::move(race), runners, readers, notifier))
        std::abort();
    kv::racecard::CardState ownCard;
    kv::racecard::CardState &card = keep ? *keep : ownCard;
    kv::racecard::CardSettings settings;
    settings.PastRunCount = 10;
    bool newRace = true;
    std::string bakenKey;
    if (!kv::racecard::ActivateCard(card, current, settings, services, newRace, bakenKey) || card.RunnerCount != 18)
        std::abort();
    benchmark::DoNotOptimize(card.PredictionTexts[17].data());
}

double g_plain = 0;
double g_plainFromDisk = 0;
double g_firstCard = 0;
double g_firstCardFromDisk = 0;

void DropDatabase()
{
    kv::benchsupport::DropFromPageCache(sample().folders.dataFolder);
}

void BM_PlainReadOfTheFirstCardsFiles(benchmark::State &state)
{
    sample();   // the feed and the database are made outside the timing
    for (auto _ : state)
        g_plain = sample().plainRead();
    std::uintmax_t bytes = 0;
    for (const fs::path &p : sample().firstCardFiles)
        bytes += fs::file_size(p);
    state.counters["files"] = static_cast<double>(sample().firstCardFiles.size());
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(BM_PlainReadOfTheFirstCardsFiles)->Unit(benchmark::kMillisecond);

void BM_PlainReadOfTheFirstCardsFilesFromDisk(benchmark::State &state)
{
    double seconds = 0;
    double resident = 0;
    for (auto _ : state) {
        state.PauseTiming();
        DropDatabase();
        resident += kv::benchsupport::ResidentShare(sample().firstCardFiles);
        state.ResumeTiming();
        const auto start = Clock::now();
        sample().plainRead();
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
    }
    g_plainFromDisk = seconds / static_cast<double>(state.iterations());
    state.counters["resident_before"] = resident / static_cast<double>(state.iterations());
    state.counters["over_cached_read"] = g_plainFromDisk / g_plain;
}
BENCHMARK(BM_PlainReadOfTheFirstCardsFilesFromDisk)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_FirstCardOfTheDayFromDisk(benchmark::State &state)
{
    double seconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        DropDatabase();
        RecordCache cache;
        CardWindow window(cache);
        state.ResumeTiming();
        const auto start = Clock::now();
        OpenCard(cache, window, sample().first);
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
    }
    g_firstCardFromDisk = seconds / static_cast<double>(state.iterations());
    // Back into the page cache for the benchmarks that follow.
    sample().plainRead();
    RecordCache cache;
    CardWindow window(cache);
    OpenCard(cache, window, sample().first);
    OpenCard(cache, window, sample().second);
    state.counters["over_plain_read"] = g_firstCardFromDisk / g_plainFromDisk;
}
BENCHMARK(BM_FirstCardOfTheDayFromDisk)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_FirstCardOfTheDay(benchmark::State &state)
{
    double seconds = 0;
    for (auto _ : state) {
        RecordCache cache;
        CardWindow window(cache);
        const auto start = Clock::now();
        OpenCard(cache, window, sample().first);
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
    }
    g_firstCard = seconds / static_cast<double>(state.iterations());
    state.counters["over_plain_read"] = g_firstCard / g_plain;
}
BENCHMARK(BM_FirstCardOfTheDay)->Unit(benchmark::kMillisecond);

void BM_SecondCardOfTheDay(benchmark::State &state)
{
    double seconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        RecordCache cache;
        CardWindow window(cache);
        OpenCard(cache, window, sample().first);
        state.ResumeTiming();
        const auto start = Clock::now();
        OpenCard(cache, window, sample().second);
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
    }
    const double second = seconds / static_cast<double>(state.iterations());
    state.counters["over_plain_read"] = second / g_plain;
    if (g_firstCard > 0)
        state.counters["over_first_cached"] = second / g_firstCard;
    if (g_firstCardFromDisk > 0)
        state.counters["over_first_from_disk"] = second / g_firstCardFromDisk;
}
BENCHMARK(BM_SecondCardOfTheDay)->Unit(benchmark::kMillisecond);

// The big card's texts of the first race (ten past-run columns), against its warm activation.
void BM_BigCardGrid(benchmark::State &state)
{
    RecordCache cache;
    CardWindow window(cache);
    kv::race::CurrentRace current;
    kv::racecard::CardState card;
    OpenCard(cache, window, sample().first, &card, &current);
    const auto start = Clock::now();
    for (int n = 0; n < 20; ++n)
        OpenCard(cache, window, sample().first);
    const double activation = std::chrono::duration<double>(Clock::now() - start).count() / 20;
    for (auto _ : state) {
        kv::racecard::CardGridModel grid;
        kv::racecard::BuildCardGrid(card, true, {10, true}, grid);
        benchmark::DoNotOptimize(grid.cells.data());
    }
    state.counters["past_columns"] = card.PastColumnCount;
    state.counters["warm_card_ms"] = activation * 1000.0;
}
BENCHMARK(BM_BigCardGrid)->Unit(benchmark::kMillisecond);

// The odds tab on ３連単 with the combined odds (4,896 combinations into the matrix, the list
// sorted by odds, the win and place estimates), against the same card's activation, both as the
// first card of the day and warm.
// The latest finished 18-runner race with trifecta odds (the feed writes them for its last weeks).
std::string TrifectaRace()
{
    Sample &s = sample();
    RecordCache cache;
    RecordReaders readers(s.folders, cache);
    std::set<fs::path> raFiles;
    for (const auto &e : fs::directory_iterator(s.folders.dataFolder / "RA"))
        if (e.path().extension() == ".dat")
            raFiles.insert(e.path());
    for (auto it = raFiles.rbegin(); it != raFiles.rend(); ++it) {
        auto lines = cache.lines(*it);
        for (std::size_t i = lines ? lines->size() : 0; i-- > 0;) {
            JV_RA race((*lines)[i], true);
            if (race.Valid && race.runnerCount == 18 && race.dataDivision == "7"
                && !readers.ReadRecordLine("O6", race.raceKey).empty())
                return race.raceKey;
        }
    }
    std::cerr << "no 18-runner race with trifecta odds\n";
    std::abort();
}

void BM_TrifectaOddsPage(benchmark::State &state)
{
    const std::string raceKey = TrifectaRace();
    // The first card of its day (fresh cache and window), then the same card again warm.
    auto cold = Clock::now();
    for (int n = 0; n < 5; ++n) {
        RecordCache fresh;
        CardWindow window(fresh);
        OpenCard(fresh, window, raceKey);
    }
    const double coldActivation = std::chrono::duration<double>(Clock::now() - cold).count() / 5;
    RecordCache cache;
    CardWindow window(cache);
    kv::race::CurrentRace current;
    kv::racecard::CardState card;
    OpenCard(cache, window, raceKey, &card, &current);
    const auto start = Clock::now();
    for (int n = 0; n < 20; ++n)
        OpenCard(cache, window, raceKey);
    const double activation = std::chrono::duration<double>(Clock::now() - start).count() / 20;
    SilentNotifier notifier;
    kv::racecard::OddsPageRequest request;
    request.kind = kv::racecard::OddsTrifecta;
    request.showCombinedOdds = state.range(0) != 0;
    double seconds = 0;
    std::size_t listed = 0;
    for (auto _ : state) {
        const auto pageStart = Clock::now();
        kv::racecard::OddsPageModel page = kv::racecard::BuildOddsPageModel(card, request, notifier);
        seconds += std::chrono::duration<double>(Clock::now() - pageStart).count();
        listed = page.list.size();
        benchmark::DoNotOptimize(page.matrix.data());
    }
    state.counters["listed"] = static_cast<double>(listed);
    const double page = seconds / static_cast<double>(state.iterations());
    state.counters["warm_card_ms"] = activation * 1000.0;
    state.counters["first_card_ms"] = coldActivation * 1000.0;
    state.counters["over_warm_card"] = page / activation;
    state.counters["over_first_card"] = page / coldActivation;
}
// Argument 0: "合計オッズ" off, as Option.dat starts; 1: with the combined odds.
BENCHMARK(BM_TrifectaOddsPage)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);


double g_bigCardGrid = 0;

// The grid's cells that lie in a width x height view from its top-left corner, painted as the
// grid paints them: clipped to each cell, one-pixel lines between them.
void PaintCells(QPainter &painter, const kv::racecard::CardDrawing &drawing, const kv::racecard::CardGridModel &grid,
                int width, int height)
{
    int y = 0;
    for (int r = 0; r < grid.rowCount && y < height; ++r) {
        const int h = r == 0 ? grid.row0Height : grid.defaultRowHeight;
        int x = 0;
        for (int c = 0; c < grid.colCount && x < width; ++c) {
            const QRect rect(x, y, grid.colWidths[static_cast<std::size_t>(c)], h);
            painter.save();
            painter.setClipRect(rect);
            kv::racecard::DrawDenmaCell(painter, drawing, {c, r, rect, grid.at(c, r), false, x});
            painter.restore();
            x += rect.width() + 1;
        }
        y += h + 1;
    }
}

void PaintBigCard(benchmark::State &state, int width, int height)
{
    static int argc = 1;
    static char name[] = "kv_racecard_bench";
    static char *argv[] = {name, nullptr};
    if (!QGuiApplication::instance()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        new QGuiApplication(argc, argv);
    }
    RecordCache cache;
    kv::race::CurrentRace current;
    kv::racecard::CardState card;
    CardWindow window(cache);
    OpenCard(cache, window, sample().first, &card, &current);
    kv::racecard::CardGridModel grid;
    const auto start = Clock::now();
    for (int n = 0; n < 20; ++n)
        kv::racecard::BuildCardGrid(card, true, {10, true}, grid);
    g_bigCardGrid = std::chrono::duration<double>(Clock::now() - start).count() / 20;
    const QImage silks = kv::racecard::SilksImage(card.SilksStrip);
    const QImage marks = kv::racecard::MarkSprite(kv::racecard::Kigou());
    QImage banner(600, 72, QImage::Format_RGB888);
    banner.fill(QColor(0x45, 0x6D, 0x43));
    kv::racecard::CardDrawing drawing;
    drawing.card = &card;
    drawing.banner = &banner;
    drawing.silks = &silks;
    drawing.marks = &marks;
    QImage image(width, height, QImage::Format_RGB32);
    double seconds = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        QPainter painter(&image);
        PaintCells(painter, drawing, grid, width, height);
        painter.end();
        seconds += std::chrono::duration<double>(Clock::now() - t0).count();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["over_grid_build"] = seconds / static_cast<double>(state.iterations()) / g_bigCardGrid;
}

// The part of the big card a 1366 x 768 screen shows.
void BM_PaintVisibleBigCard(benchmark::State &state)
{
    PaintBigCard(state, 1366, 640);
}
BENCHMARK(BM_PaintVisibleBigCard)->Unit(benchmark::kMillisecond);

// Every cell of the 18 rows and the ten past-run columns.
void BM_PaintWholeBigCard(benchmark::State &state)
{
    PaintBigCard(state, 2400, 1300);
}
BENCHMARK(BM_PaintWholeBigCard)->Unit(benchmark::kMillisecond);
// The reference races of the first card, built as the tab does after the activation (the automatic
// choice of 140 races, then every run at the card's distance), against the cold activation of the
// same card. Each RA and SE file of the races listed is read once: building again in the same
// cache reads no file.
void BM_ReferenceRaces(benchmark::State &state)
{
    Sample &s = sample();
    double activation = 0;
    double reference = 0;
    std::uint64_t reads = 0;
    std::uint64_t rereads = 0;
    std::size_t files = 0;
    std::size_t rows = 0;
    for (auto _ : state) {
        RecordCache cache;
        CardWindow window(cache);
        kv::race::CurrentRace current;
        kv::racecard::CardState card;
        auto start = Clock::now();
        OpenCard(cache, window, s.first, &card, &current);
        activation += std::chrono::duration<double>(Clock::now() - start).count();
        RecordReaders readers(s.folders, cache);
        kv::racecard::ReferenceRaceFinder finder(card, readers);
        kv::racecard::ReferenceChoice choice;
        choice.raceCount = kv::racecard::kMaxReferenceRaces;
        choice.pastRunCount = 10;
        kv::racecard::ReferenceTabState tab;
        const std::uint64_t before = cache.fileReads();
        start = Clock::now();
        finder.BuildReferenceRaces(tab, kv::racecard::ReferenceAuto, choice);
        finder.CB_KyoriChange(tab, choice);
        reference += std::chrono::duration<double>(Clock::now() - start).count();
        reads = cache.fileReads() - before;
        rows = static_cast<std::size_t>(tab.sankou.rowCount - 1);
        std::set<fs::path> touched;
        for (int r = 1; r < tab.sankou.rowCount; ++r) {
            const std::string key = tab.sankou.at(4, r).substr(4, 16);
            touched.insert(DataFilePath(s.folders.dataFolder, "RA", key));
            touched.insert(DataFilePath(s.folders.dataFolder, "SE", key));
        }
        files = touched.size();
        const std::uint64_t again = cache.fileReads();
        finder.BuildReferenceRaces(tab, kv::racecard::ReferenceAuto, choice);
        rereads = cache.fileReads() - again;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["races_listed"] = static_cast<double>(rows);
    state.counters["files_read"] = static_cast<double>(reads);
    state.counters["files_of_races"] = static_cast<double>(files);
    state.counters["rereads"] = static_cast<double>(rereads);
    state.counters["activation_ms"] = activation / n * 1000.0;
    state.counters["reference_ms"] = reference / n * 1000.0;
    state.counters["over_activation"] = reference / activation;
    state.counters["over_plain_read"] = reference / n / g_plain;
}
BENCHMARK(BM_ReferenceRaces)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
