#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kv::jvlink {

// Results that a test forces on the folder-backed JV-Link: the file "control.txt" in the feed
// folder, one rule a line, words separated by blanks, "#" starts a comment line:
//
//   version 0489                           the version text (the rest of the line)
//   JVInit -101                            result of every JVInit
//   JVSetUIProperties -100                 result of every JVSetUIProperties
//   JVClose -1                             result of every JVClose (the open is closed anyway)
//   JVOpen RACE 20240101000000 -1          result of a stored open of that spec and from-time
//   JVRTOpen 0B12 20240106 -504            result of a real-time open of that spec and key
//   JVRead 0B30 2024010606010101 3 -402    result of the 3rd read after that open
//
// A key "*" matches every key. The first matching rule counts. A forced open result other than 0
// leaves nothing open; a forced read result takes no record, so the next read goes on where the
// data stood. Lines that do not parse are passed over.
struct FeedControl {
    struct OpenRule {
        bool realtime = false;
        std::string spec;
        std::string key;
        int result = 0;
    };
    struct ReadRule {
        std::string spec;
        std::string key;
        int n = 0;   // 1 for the first read after the open
        int result = 0;
    };

    std::optional<std::string> version;
    std::optional<int> initResult;
    std::optional<int> uiResult;
    std::optional<int> closeResult;
    std::vector<OpenRule> opens;
    std::vector<ReadRule> reads;

    [[nodiscard]] static FeedControl Parse(std::string_view text);
    // A missing or unreadable file gives no rules.
    [[nodiscard]] static FeedControl Load(const std::filesystem::path &file);

    [[nodiscard]] std::optional<int> openResult(bool realtime, std::string_view spec,
                                                std::string_view key) const;
    [[nodiscard]] std::optional<int> readResult(std::string_view spec, std::string_view key,
                                                int n) const;
};

} // namespace kv::jvlink
