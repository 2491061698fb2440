/*
 * Reads a replay file and decides whether the viewer can show it. ReadReplayFile deals with the
 * disk and the size limit, then hands the split lines to CheckReplayLines, which fills the result
 * as it goes and stops at the first failed check.
 */
#include "replay/replayfile.h"

#include <system_error>

#include "platform/system/filebytes.h"
#include "platform/system/linefile.h"
#include "platform/text/cp932.h"
#include "platform/text/fixedtext.h"

namespace kv::replay {

ReplayFile CheckReplayLines(const std::vector<std::string> &lines)
{
    ReplayFile f;
    // Set first so that each early return refuses the file; only the last check passed turns it to
    // Accepted. Fields filled before a refusal stay filled.
    f.outcome = ReplayFile::Outcome::Rejected;
    if (lines.size() <= 2)
        return f;
    static const std::string marker = text::sj("ケルバEX");
    f.exColours = lines[0].find(marker) != std::string::npos;
    f.creatorLine = lines[0];
    f.raceLine = lines[1];
    if (f.raceLine.size() != kRaceLineLength)
        return f;
    f.runnerCount = text::TextToIntDef(FieldOf(f.raceLine, race_line::kRunnerCount));
    // The viewer holds 18 runners and needs one to end a race.
    if (f.runnerCount < 1 || f.runnerCount > 18)
        return f;
    for (int i = 0; i < f.runnerCount; ++i) {
        // Runner lines start at index 2, so three runners need at least five lines; further lines
        // are ignored.
        const std::size_t at = static_cast<std::size_t>(i) + 2;
        if (at >= lines.size())
            return f;
        const std::size_t n = lines[at].size();
        if (n != kSimulationRunnerLength && n != kReplayRunnerLength && n != kSilksTextRunnerLength)
            return f;
        f.runnerLines.push_back(lines[at]);
    }
    f.course = SetupCourse(f.raceLine);
    if (!f.course.known)
        return f;
    f.outcome = ReplayFile::Outcome::Accepted;
    return f;
}

ReplayFile ReadReplayFile(const std::filesystem::path &file)
{
    ReplayFile f;
    std::error_code ec;
    if (!std::filesystem::exists(file, ec))
        return f;
    f.outcome = ReplayFile::Outcome::Rejected;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec || size > kReplayFileMaxBytes)
        return f;
    const std::optional<std::string> bytes = ReadFileBytes(file);
    // The size is tested again on the bytes read, since the file can grow after file_size was
    // asked.
    if (!bytes || bytes->size() > kReplayFileMaxBytes)
        return f;
    return CheckReplayLines(SplitLines(*bytes));
}

} // namespace kv::replay
