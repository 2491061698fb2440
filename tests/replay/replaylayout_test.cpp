#include "replay/replaylayout.h"

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using namespace kv::replay;

namespace {

// The race card's export writes this file (its own test pins it byte for byte); the reader's
// layout must find every field of it where the writer put it.
std::vector<std::string> GoldenLines()
{
    // A file that cannot be opened gives no lines, which the size check in the test turns into a
    // failure before any line is indexed.
    std::ifstream in(KV_REPLAY_GOLDEN, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < bytes.size()) {
        std::size_t end = bytes.find("\r\n", at);
        // A last line without CR LF is still kept, and a closing CR LF adds no empty line.
        if (end == std::string::npos)
            end = bytes.size();
        lines.push_back(bytes.substr(at, end - at));
        at = end + 2;
    }
    return lines;
}

} // namespace

TEST(ReplayFile, TheExportsLinesHaveTheReadersLengthsAndFields)
{
    const std::vector<std::string> lines = GoldenLines();
    ASSERT_GE(lines.size(), 3u);
    const std::string &race = lines[1];
    ASSERT_EQ(race.size(), kRaceLineLength);
    EXPECT_EQ(FieldOf(race, race_line::kRaceKey), "2021101005040611");
    EXPECT_EQ(FieldOf(race, race_line::kDistance), "1800");
    EXPECT_EQ(FieldOf(race, race_line::kTrackCode), "11");
    // Two lines come before the runners, so the count must equal the number of lines less 2, and
    // line i must hold horse number i - 1.
    EXPECT_EQ(std::stoul(std::string(FieldOf(race, race_line::kRunnerCount))), lines.size() - 2);
    EXPECT_EQ(FieldOf(race, race_line::kLaps).substr(0, 6), "127110");
    EXPECT_EQ(FieldOf(race, race_line::kMode)[0], kReplayMode);

    for (std::size_t i = 2; i < lines.size(); ++i) {
        const std::string &runner = lines[i];
        ASSERT_EQ(runner.size(), kReplayRunnerLength) << i;
        EXPECT_EQ(std::stoul(std::string(FieldOf(runner, runner_head::kHorseNumber))), i - 1);
        EXPECT_EQ(runner.substr(70, 2), "0,");
        EXPECT_EQ(FieldOf(runner, replay_runner::kSilksCode).size(), 12u);
    }
    EXPECT_EQ(FieldOf(lines[2], replay_runner::kCorners), "00010101");
    EXPECT_EQ(FieldOf(lines[2], replay_runner::kLastThreeF), "331");
    EXPECT_EQ(FieldOf(lines[2], replay_runner::kWinOdds), "0031");
    EXPECT_EQ(FieldOf(lines[2], replay_runner::kSilksCode), "020000000000");
}

TEST(ReplayFile, FieldsOfShortLinesAreCutNotRead)
{
    // Bytes 2 to 6 are asked of a 4-byte line and only "23" exists; a start beyond the end gives
    // an empty field.
    EXPECT_EQ(FieldOf("0123", FieldSpan{2, 5}), "23");
    EXPECT_EQ(FieldOf("0123", FieldSpan{9, 2}), "");
}
