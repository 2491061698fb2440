// The memo list against a plain read of its files: 1,000 horse memos of 990 bytes in one MM
// file, listed as the window lists them, with the texts cut to the memo column by the grid font's
// own widths.
//
// Run: build/bin/kv_memolist_bench

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <benchmark/benchmark.h>

#include <unistd.h>

#include "personal/memofile.h"
#include "personal/memolist.h"
#include "personal/ui/windowlook.h"
#include "platform/gui/fontaliases.h"
#include "platform/gui/uitext.h"
#include "platform/system/linefile.h"
#include "platform/text/cp932.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace kv::personal;

struct Memos {
    fs::path folder = fs::temp_directory_path() / ("kv_memolist_bench_" + std::to_string(::getpid()));

    Memos()
    {
        fs::create_directories(folder);
        std::vector<std::string> lines(1);
        const std::string text = [] {
            std::string t;
            // In CP932 the phrase takes 13 bytes, so 77 copies make 1,001 and the cut at 990 falls
            // after 76 copies and one whole two-byte character, never inside one.
            while (t.size() < 990)
                t += kv::text::sj("末脚は確かabc");
            return t.substr(0, 990);
        }();
        for (int n = 0; n < 1000; ++n) {
            char id[16];
            std::snprintf(id, sizeof id, "2020%06d", n);
            lines[0] += std::string(id) + "*";
            lines.push_back(MakeHorseMemoRecord("20260101", id, 1, kv::text::sj("テストホース"), false, text));
        }
        if (!kv::SaveLineFile(folder / "MM2020.dat", lines).ok)
            std::abort();
    }
    ~Memos()
    {
        // The error_code form keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
};

void BM_MemoListOpen(benchmark::State &state)
{
    static Memos memos;
    QFont font(kv::gui::ToQString(kv::text::sj("ＭＳ ゴシック")));
    font.setPixelSize(12);
    const QFontMetrics metrics(font);
    const TextWidth width = CharacterAdvances(metrics);
    double plain = 0, list = 0;
    std::size_t rows = 0;
    // Each round times the plain read and then the list on the same file. The benchmark's own
    // milliseconds cover both, so the cost of the list alone is in seconds_per_open. The width
    // table is made before the loop and counts in neither.
    for (auto _ : state) {
        auto start = Clock::now();
        std::ifstream in(memos.folder / "MM2020.dat", std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        benchmark::DoNotOptimize(bytes.data());
        plain += std::chrono::duration<double>(Clock::now() - start).count();
        start = Clock::now();
        // The window's memo column on a window of its first size.
        rows = LoadMemoRows(memos.folder, MemoView::Horses, {0, 99}, 2026, 400, width).size();
        list += std::chrono::duration<double>(Clock::now() - start).count();
    }
    state.counters["rows"] = static_cast<double>(rows);
    state.counters["seconds_per_open"] = list / static_cast<double>(state.iterations());
    state.counters["over_plain_read"] = list / plain;
}
BENCHMARK(BM_MemoListOpen)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    kv::gui::InstallFontAliases();
    // Qt picks its platform plugin while the application object is constructed, so this must be
    // set before it. The offscreen plugin needs no display, and fonts can be measured only once
    // that object exists.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
