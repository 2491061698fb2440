// Replay files of any content (flipped bytes, cut, doubled and dropped lines, stray bytes that are
// no Shift-JIS) go through the reader and, when accepted, through the model for a bounded number of
// frames: the reader refuses or the model plays, and nothing reads outside its data.

#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "replay/racemodel.h"
#include "replay/replayfile.h"
#include "replay/replayfixture.h"

namespace kv::replay {
namespace {

using test::RaceLine;
using test::Runner;
using test::RunnerLine;

constexpr int kRounds = 5000;
constexpr int kFrameLimit = 3000;

std::vector<std::vector<std::string>> seeds()
{
    std::vector<std::string> replay;
    for (int i = 1; i <= 12; ++i)
        replay.push_back(RunnerLine({i, i, (i * 7) % 12 + 1, 330 + i, i % 3 == 0 ? "1352" : "1349",
                                     i % 4 == 0 ? "D  " : (i % 2 ? "112" : "A  "), i, i, (i * 5) % 12 + 1,
                                     i == 5 ? '4' : '0', i == 3 ? '2' : '0'}));
    std::vector<std::string> simulation;
    for (int i = 1; i <= 9; ++i)
        simulation.push_back(test::SimulationLine(i, i % 2 ? "102030405090" : "405040504060", i, i == 4 ? '1' : '0'));
    return {test::File(RaceLine("20240505", "05", 11, 12), replay),
            test::File(RaceLine("20061205", "09", 24, 9, '1'), simulation),
            test::File(RaceLine("20010505", "04", 12, 3), {replay[0], replay[1], replay[2] + std::string(27, 'x')})};
}

std::vector<std::string> mutate(std::vector<std::string> lines, std::mt19937 &g)
{
    const int steps = 1 + static_cast<int>(g() % 6);
    for (int s = 0; s < steps && !lines.empty(); ++s) {
        std::string &l = lines[g() % lines.size()];
        switch (g() % 7) {
        case 0:   // flip a byte
            if (!l.empty())
                l[g() % l.size()] = static_cast<char>(g() & 0xFF);
            break;
        case 1:   // a digit for a digit, so that more files pass the checks
            if (!l.empty())
                l[g() % l.size()] = static_cast<char>('0' + g() % 10);
            break;
        case 2:   // cut a line
            l.resize(g() % (l.size() + 1));
            break;
        case 3:   // double a line
            lines.insert(lines.begin() + static_cast<long>(g() % lines.size()), l);
            break;
        case 4:   // drop a line
            lines.erase(lines.begin() + static_cast<long>(g() % lines.size()));
            break;
        case 5:   // a stray lead byte of a double-byte character
            if (!l.empty())
                l[g() % l.size()] = static_cast<char>(0x81 + g() % 0x1F);
            break;
        default:  // the runner count
            if (l.size() >= 65) {
                l[63] = static_cast<char>('0' + g() % 3);
                l[64] = static_cast<char>('0' + g() % 10);
            }
            break;
        }
    }
    return lines;
}

TEST(ReplayFuzz, MutatedFilesAreRefusedOrPlayed)
{
    const auto base = seeds();
    std::mt19937 g(20240505);
    int accepted = 0;
    for (int round = 0; round < kRounds; ++round) {
        const auto lines = mutate(base[static_cast<std::size_t>(round) % base.size()], g);
        const ReplayFile file = CheckReplayLines(lines);
        LcgRandom random(static_cast<std::uint64_t>(round));
        RaceModel m(LoadQelRace(file, {}, random), round % 2 == 0, 1 + round % 16);
        if (file.outcome == ReplayFile::Outcome::Accepted) {
            ++accepted;
        } else {
            ASSERT_EQ(m.race().kind, QelRunKind::Demo);
        }
        m.clickPicture(false);
        m.setFocusItem(round % 20);
        for (int f = 0; f < kFrameLimit && m.wantsFrame(); ++f) {
            m.advanceFrame();
            if (m.raceState() == StateFinishHold && f % 7 == 0)
                m.clickPicture(false);
        }
        ASSERT_LE(m.runnerCount(), kMaxRunners);
    }
    // The mutations leave enough sound files to reach the model.
    EXPECT_GT(accepted, kRounds / 10);
}

} // namespace
} // namespace kv::replay
