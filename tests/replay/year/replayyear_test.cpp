// Every replay file Kelvaro2 writes for a year of the sample database, and every demo race, runs in
// the viewer's model from the card to the end, and the runners pass the post in the order of the
// results.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "base/datapath.h"
#include "platform/system/linefile.h"
#include "platform/text/cp932.h"
#include "platform/text/fixedtext.h"
#include "race/qelreplay.h"
#include "records/folders.h"
#include "records/jv_ra.h"
#include "records/recordcache.h"
#include "records/recordreaders.h"
#include "replay/commentary.h"
#include "replay/racemodel.h"
#include "support/sample/samplefixture.h"
#include "support/recordinglauncher.h"
#include "support/recordingnotifier.h"

namespace kv::replay {
namespace {

namespace fs = std::filesystem;

constexpr int kFrameLimit = 4000;

class ReplayYear : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_root = fs::temp_directory_path() / ("kv_replay_year_" + std::to_string(::getpid()));
        fs::remove_all(s_root);
        // A year to 30 June 2024 and its database, made once for the whole run: read only.
        const testsupport::SampleFixture sample = testsupport::SharedSampleFixture("year2024");
        s_error = sample.error;
        s_data = sample.data;
    }
    static void TearDownTestSuite() { fs::remove_all(s_root); }

    static inline fs::path s_root;
    static inline fs::path s_data;
    static inline std::string s_error;
};

struct RunResult {
    bool ended = false;
    bool unfilled = false;        // a placeholder left in a spoken line
    bool namedNonRunner = false;  // a line named a runner that did not run
    bool halfCharacter = false;   // a row on the picture ended in the first byte of a character
    int frames = 0;
    std::vector<int> crossed;   // runner indices in the order they passed the post
};

// Plays the race from the card to the end, clicking once to start it.
RunResult play(QelRace race)
{
    RunResult result;
    RaceModel m(std::move(race), true, 6);
    LcgRandom random(7);
    Commentary commentary(random, {}, false);
    m.commentary = [&commentary](RaceModel &model) {
        commentary.update(model);
        model.finishStage = commentary.finishStage();
    };
    m.finishStage = 0;
    m.clickPicture(false);
    std::vector<bool> passed(static_cast<std::size_t>(m.runnerCount()), false);
    std::vector<double> before(static_cast<std::size_t>(m.runnerCount()), 600.0);
    while (m.wantsFrame() && result.frames < kFrameLimit) {
        m.advanceFrame();
        ++result.frames;
        for (const std::string &row : commentary.visibleRows())
            for (std::size_t i = 0; i < row.size(); ++i)
                if (text::IsLeadByte(static_cast<unsigned char>(row[i])) && ++i >= row.size())
                    result.halfCharacter = true;
        if (m.raceState() < 2 && m.raceState() != StateResultScroll) {
            for (int k = 0; k < m.runnerCount(); ++k)
                before[static_cast<std::size_t>(k)] = m.referenceToGo() + kMetresPerGap * m.runner(k).Gap;
            continue;
        }
        // Where the picture puts the runner: its gap behind the reference point. Of the runners
        // passing in one frame, the one that reached the post earlier in the frame (moving
        // steadily through it) passed first.
        std::vector<std::pair<double, int>> now;
        for (int k = 0; k < m.runnerCount(); ++k) {
            const auto i = static_cast<std::size_t>(k);
            const double toGo = m.referenceToGo() + kMetresPerGap * m.runner(k).Gap;
            if (!passed[i] && !m.runner(k).NotRunning && toGo <= 0)
                now.emplace_back(before[i] > 0 ? before[i] / (before[i] - toGo) : 0.0, k);
            before[i] = toGo;
        }
        std::stable_sort(now.begin(), now.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
        for (const auto &[at, k] : now) {
            passed[static_cast<std::size_t>(k)] = true;
            result.crossed.push_back(k);
        }
    }
    result.ended = m.raceState() == StateEnded;
    for (const std::string &line : commentary.spoken())
        for (const char *mark : {"/h", "/j", "/s", "/p", "/l", "/r"})
            result.unfilled = result.unfilled || line.find(mark) != std::string::npos;
    for (const auto &named : commentary.namedRunners())
        for (int k : named)
            result.namedNonRunner = result.namedNonRunner || k < 0 || m.runner(k).NotRunning;
    return result;
}

TEST_F(ReplayYear, EveryReplayFileAndDemoRunsToTheEndInTheOrderOfTheResult)
{
    ASSERT_EQ(s_error, "");
    records::Folders folders;
    folders.programFolder = s_root / "program" / "";
    folders.dataFolder = base::DatabaseRoot(s_data);
    folders.realtimeFolder = folders.dataFolder / "RT" / "";
    folders.exTempFolder = s_root / "tmp" / "";
    fs::create_directories(folders.programFolder);
    std::ofstream(folders.programFolder / "Qel") << "qel";
    records::RecordCache cache;
    records::RecordReaders readers(folders, cache);

    int replays = 0, refusedByWriter = 0, unknownCourse = 0;
    for (const auto &e : fs::directory_iterator(folders.dataFolder / "RA")) {
        if (e.path().extension() != ".dat")
            continue;
        const auto lines = LoadLineFile(e.path());
        ASSERT_TRUE(lines.has_value()) << e.path();
        for (const std::string &line : *lines) {
            records::JV_RA ra(line, true);
            if (!ra.Valid || ra.dataDivision != "7")
                continue;
            testsupport::RecordingNotifier notifier;
            testsupport::RecordingLauncher launcher;
            fs::remove(folders.exTempFolder / "qel.dat");
            if (race::StartQelReplay(ra, readers, notifier, launcher) != race::QelReplayOutcome::Started) {
                ++refusedByWriter;
                continue;
            }
            const ReplayFile file = ReadReplayFile(folders.exTempFolder / "qel.dat");
            if (file.outcome != ReplayFile::Outcome::Accepted) {
                // The viewer knows the ten JRA racecourses only.
                EXPECT_GT(text::FieldInt(ra.raceKey, 9, 2), 10) << ra.raceKey;
                ++unknownCourse;
                continue;
            }
            LcgRandom random(static_cast<std::uint64_t>(replays) + 1);
            const QelRace race = LoadQelRace(file, {}, random);
            ASSERT_EQ(race.kind, QelRunKind::Replay);
            const RunResult r = play(race);
            ++replays;
            EXPECT_TRUE(r.ended) << ra.raceKey << " stopped after " << r.frames << " frames";
            EXPECT_FALSE(r.unfilled) << ra.raceKey;
            EXPECT_FALSE(r.namedNonRunner) << ra.raceKey;
            EXPECT_FALSE(r.halfCharacter) << ra.raceKey;
            // Arrival order of the runners that passed: never a later arrival before an earlier one,
            // but for a dead heat.
            for (std::size_t i = 1; i < r.crossed.size(); ++i) {
                const std::string &a = race.runners[static_cast<std::size_t>(r.crossed[i - 1])].Line;
                const std::string &b = race.runners[static_cast<std::size_t>(r.crossed[i])].Line;
                EXPECT_LE(text::FieldInt(a, 55, 2), text::FieldInt(b, 55, 2)) << ra.raceKey << " at " << i;
                const bool moved = text::FieldView(a, 36, 1) != "0" || text::FieldView(b, 36, 1) != "0";
                if (!moved) {
                    EXPECT_LE(text::FieldInt(a, 57, 2), text::FieldInt(b, 57, 2)) << ra.raceKey << " at " << i;
                }
            }
            // The front third has passed before the hold ends.
            int running = 0;
            for (int k = 0; k < race.runnerCount; ++k)
                running += race.runners[static_cast<std::size_t>(k)].NotRunning ? 0 : 1;
            EXPECT_GE(static_cast<int>(r.crossed.size()), std::min(running, race.runnerCount / 3 + 1)) << ra.raceKey;
        }
    }
    EXPECT_GT(replays, 1000);
    // The sample's few races without corner or last-3-furlong data are refused by the writer.
    EXPECT_LT(refusedByWriter, replays / 50);
    EXPECT_EQ(unknownCourse, 0);

    for (int seed = 0; seed < 60; ++seed) {
        LcgRandom random(static_cast<std::uint64_t>(seed));
        const QelRace demo = LoadQelRace(ReplayFile{}, {}, random);
        const RunResult r = play(demo);
        EXPECT_TRUE(r.ended) << "demo seed " << seed;
        for (std::size_t i = 1; i < r.crossed.size(); ++i)
            EXPECT_LE(text::FieldInt(demo.runners[static_cast<std::size_t>(r.crossed[i - 1])].Line, 55, 2),
                      text::FieldInt(demo.runners[static_cast<std::size_t>(r.crossed[i])].Line, 55, 2))
                << "demo seed " << seed << " at " << i;
    }
}

} // namespace
} // namespace kv::replay
