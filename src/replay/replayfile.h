#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "replay/coursesetup.h"
#include "replay/replaylayout.h"

// qel.dat as the viewer reads it: line 1 the creator, line 2 the 144-byte race line, then one
// runner line per announced runner, 72 (simulation), 84 (replay) or 111 bytes (replay with a
// silks text). Anything else is refused whole with one message.
namespace kv::replay {

// The refusal, shown with the information icon until answered.
inline constexpr const char *kReplayFileErrorTitle = "エラー";          // UTF-8
inline constexpr const char *kReplayFileErrorText = "qel.dat の内容に、誤りがあります。";

// No replay file is near this size; a bigger one is refused unread.
inline constexpr std::uintmax_t kReplayFileMaxBytes = 1 << 20;

struct ReplayFile {
    enum class Outcome { Missing, Accepted, Rejected };
    Outcome outcome = Outcome::Missing;
    // "ケルバEX" stands in line 1: the alternative colours, even for a refused file.
    bool exColours = false;
    std::string creatorLine;
    std::string raceLine;
    int runnerCount = 0;                  // positions 64-65
    std::vector<std::string> runnerLines; // runnerCount lines when accepted
    CourseSetup course;
};

// The checks in order: more than two lines; a race line of exactly 144 bytes; 1 to 18 runners
// announced (a field of more, or none, is refused); each runner line there and 72, 84 or 111
// bytes long; a course the table knows.
[[nodiscard]] ReplayFile CheckReplayLines(const std::vector<std::string> &lines);

// Missing when there is no file; Rejected when it cannot be read or is too big; else the checks.
[[nodiscard]] ReplayFile ReadReplayFile(const std::filesystem::path &file);

} // namespace kv::replay
