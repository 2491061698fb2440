#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/system/linefile.h"

// What every harness does with libFuzzer's bytes: the first byte picks among the reader's
// variants, the rest is the file's text, split into lines as the program splits a file.
namespace kv::fuzz {

struct Input {
    std::uint8_t choice = 0;
    std::string_view text;
    std::vector<std::string> lines;
};

inline Input Take(const std::uint8_t *data, std::size_t size)
{
    Input in;
    if (size > 0) {
        in.choice = data[0];
        in.text = std::string_view(reinterpret_cast<const char *>(data) + 1, size - 1);
    }
    in.lines = SplitLines(in.text);
    return in;
}

} // namespace kv::fuzz
