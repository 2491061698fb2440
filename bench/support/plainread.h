#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/system/filebytes.h"

// The benchmarks' plain read: the bytes of the files a load reads, read whole one after another
// with nothing done to them, the cost every figure is measured against.
namespace kv::benchsupport {

// Reads every file whole; the bytes read (a missing file counts none).
inline std::size_t ReadFilesPlainly(const std::vector<std::filesystem::path> &files)
{
    std::size_t bytes = 0;
    for (const std::filesystem::path &p : files) {
        std::optional<std::string> b = kv::ReadFileBytes(p);
        bytes += b ? b->size() : 0;
        benchmark::DoNotOptimize(b);
    }
    return bytes;
}

// The plain read as a benchmark of its own, with the files and megabytes it read.
inline void PlainRead(benchmark::State &state, const std::vector<std::filesystem::path> &files)
{
    std::size_t bytes = 0;
    for (auto _ : state)
        bytes = ReadFilesPlainly(files);
    state.counters["files"] = static_cast<double>(files.size());
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}

} // namespace kv::benchsupport
