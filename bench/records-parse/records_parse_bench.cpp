// Parsing runner lines and past-run lines against a plain copy of the same bytes. Searches over
// years of data parse millions of runner lines, and every race card parses each runner's past
// runs; the full parse must stay within a small multiple of a copy.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/text/cp932.h"
#include "records/jv_krs.h"
#include "records/jv_o6.h"
#include "records/jv_se.h"
#include "records/recordbuilder.h"

namespace {

using kv::records::JV_KRS;
using kv::records::JV_O6;
using kv::records::JV_SE;
using kv::records::RecordBuilder;

constexpr int kLines = 100000;

// Runner lines as a results file holds them: every field filled, names of full length.
const std::vector<std::string> &RunnerLines()
{
    static const std::vector<std::string> lines = [] {
        const std::string name = kv::text::sj("サンプルホースネーム");
        const std::string owner = kv::text::sj("株式会社サンプルレーシングクラブホールディングス");
        std::vector<std::string> all;
        all.reserve(kLines);
        for (int i = 0; i < kLines; ++i) {
            const int number = i % 18 + 1;
            RecordBuilder b("SE");
            b.set("raceKey", "20050612050302" + std::to_string(10 + i % 12));
            b.set("horseId", 2002100000LL + i).set("horseNumber", number).set("dataDivision", "7");
            b.set("createdDate", 20050613).set("bracket", (number + 1) / 2);
            b.set("horseName", name).set("horseMarkCode", i % 42).set("sexCode", 1 + i % 3);
            b.set("trainerCode", "01001").set("trainerShortName", name).set("ownerCode", "123456");
            b.set("ownerName", owner).set("silksText", owner).set("weightCarried", 570);
            b.set("jockeyCode", i % 7 == 0 ? "05501" : "01126").set("jockeyShortName", name);
            b.set("prevJockeyCode", "01126").set("prevJockeyShortName", name);
            b.set("bodyWeight", 480 + i % 30).set("weightChangeText", "+004");
            b.set("arrivalOrder", number).set("finalPlace", number).set("timeText", "1345");
            b.set("marginCode", "1  ", 0).set("cornerPosition", number, 3).set("winOddsText", "0123");
            b.set("popularity", number).set("prize", 95000).set("lastThreeFText", "345");
            b.set("firstHorseId", "2002100001").set("firstHorseName", name);
            b.set("timeDiffText", i % 18 == 0 ? "9999" : "+003").set("runningStyle", 2);
            all.push_back(b.localLine());
        }
        return all;
    }();
    return lines;
}

// Past runs as the downloader writes them: every field filled.
const std::vector<std::string> &RunLines()
{
    static const std::vector<std::string> lines = [] {
        const std::string name = kv::text::sj("サンプルホースネーム");
        const std::string shortName = kv::text::sj("ダービ");
        std::vector<std::string> all;
        all.reserve(kLines);
        for (int i = 0; i < kLines; ++i) {
            const int number = i % 18 + 1;
            RecordBuilder b("KRS");
            b.set("horseId", 2002100000LL + i / 20);
            b.set("raceKey", "2005061205030" + std::to_string(201 + i % 12)).set("dataDivision", "7");
            b.set("createdDate", 20050613).set("specialRaceNumber", i % 3 == 0 ? 1234 : 0);
            b.set("shortName3", shortName).set("gradeCode", i % 5 == 0 ? "A" : " ");
            b.set("raceTypeCode", 13).set("raceSymbolCode", "A20").set("weightRuleCode", 3);
            b.set("condition", 16 + i % 3).set("distance", 1200 + 200 * (i % 7));
            b.set("trackCode", i % 2 == 0 ? 11 : 24).set("courseDivision", "A ").set("starterCount", 18);
            b.set("going", 1 + i % 4).set("bracket", (number + 1) / 2).set("horseNumber", number);
            b.set("affiliationCode", 1 + i % 2).set("trainerCode", "01001").set("ownerCode", "123456");
            b.set("weightCarried", 570).set("blinkers", i % 9 == 0 ? "1" : "0");
            b.set("jockeyCode", i % 7 == 0 ? "05501" : "01126").set("jockeyShortName", name);
            b.set("bodyWeight", 480 + i % 30).set("arrivalOrder", number).set("finalPlace", number);
            b.set("timeText", "1345").set("marginCode", "1  ");
            for (std::size_t c = 0; c < 4; ++c)
                b.set("cornerPosition", number, c);
            b.set("winOddsText", "0123").set("popularity", number).set("prize", number <= 5 ? 95000 : 0);
            b.set("lastThreeFText", "345").set("firstHorseId", "2002100001").set("firstHorseName", name);
            b.set("timeDiffText", number == 1 ? "-003" : "+005").set("runningStyle", 1 + i % 4);
            if (!b.ok())
                std::abort();
            all.push_back(b.localLine());
        }
        return all;
    }();
    return lines;
}

double SecondsToCopy(const std::vector<std::string> &lines)
{
    double best = 1e9;
    for (int round = 0; round < 5; ++round) {
        const auto start = std::chrono::steady_clock::now();
        for (const std::string &line : lines) {
            std::string copy = line;
            benchmark::DoNotOptimize(copy.data());
        }
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

void BM_CopyRunnerLines(benchmark::State &state)
{
    const auto &lines = RunnerLines();
    for (auto _ : state) {
        for (const std::string &line : lines) {
            std::string copy = line;
            benchmark::DoNotOptimize(copy.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * kLines);
    state.SetBytesProcessed(state.iterations() * kLines * static_cast<long long>(lines[0].size()));
}

// Reports lines a second and, as `vs_copy`, the parse time over the time of a plain copy.
template <class Record> void ParseLinesFull(benchmark::State &state, const std::vector<std::string> &lines)
{
    const double copySeconds = SecondsToCopy(lines);
    double parseSeconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (const std::string &line : lines) {
            Record record(line, true);
            benchmark::DoNotOptimize(record);
        }
        parseSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long long>(lines.size()));
    state.counters["vs_copy"] = parseSeconds / static_cast<double>(state.iterations()) / copySeconds;
}

template <class Record> void ParseLinesKeyOnly(benchmark::State &state, const std::vector<std::string> &lines)
{
    for (auto _ : state) {
        for (const std::string &line : lines) {
            Record record(line, false);
            benchmark::DoNotOptimize(record);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long long>(lines.size()));
}

void BM_ParseRunnerLinesFull(benchmark::State &state)
{
    ParseLinesFull<JV_SE>(state, RunnerLines());
}

void BM_ParseRunnerLinesKeyOnly(benchmark::State &state)
{
    ParseLinesKeyOnly<JV_SE>(state, RunnerLines());
}

// A trifecta odds line of an 18-runner race, every one of its 4,896 entries sold.
std::string TrifectaLine()
{
    RecordBuilder b("O6");
    b.set("key", "2005061205030211").set("dataDivision", "4").set("createdDate", 20050612);
    b.set("announceTime", "06121030").set("registeredCount", 18).set("starterCount", 18);
    std::size_t pos = 57;
    int rank = 0;
    for (int a = 1; a <= 18; ++a) {
        for (int c = 1; c <= 18; ++c) {
            for (int d = 1; d <= 18; ++d) {
                if (a == c || a == d || c == d)
                    continue;
                char entry[64];
                std::snprintf(entry, sizeof entry, "%02d%02d%02d%07d%04d", a, c, d, 100 + rank * 37 % 900000, rank + 1);
                b.setAt(pos, std::string_view(entry, 17));
                pos += 17;
                ++rank;
            }
        }
    }
    return b.localLine();
}

// Reports, as `vs_copy`, one parse of the line over a plain copy of it.
void BM_ParseTrifectaLine(benchmark::State &state)
{
    const std::string line = TrifectaLine();
    const double copySeconds = SecondsToCopy(std::vector<std::string>(100, line)) / 100;
    double parseSeconds = 0;
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        JV_O6 o6(line, false, true);
        benchmark::DoNotOptimize(o6);
        parseSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    }
    state.SetItemsProcessed(state.iterations() * 4896);
    state.counters["vs_copy"] = parseSeconds / static_cast<double>(state.iterations()) / copySeconds;
}

void BM_ParseRunLinesFull(benchmark::State &state)
{
    ParseLinesFull<JV_KRS>(state, RunLines());
}

void BM_ParseRunLinesKeyOnly(benchmark::State &state)
{
    ParseLinesKeyOnly<JV_KRS>(state, RunLines());
}

BENCHMARK(BM_CopyRunnerLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseRunnerLinesFull)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseRunnerLinesKeyOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseRunLinesFull)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseRunLinesKeyOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseTrifectaLine)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
