/*
 * Builds a database without faults, damages it in one known way and checks that CheckDatabase
 * counts that damage under the right heading. BuildTest makes the files, CheckTest adds the means
 * to spoil them, and a table pairs each kind of damage with the tally it must raise and by how
 * much.
 */
#include "base/datapath.h"
#include "klvfetch/lib/databasecheck.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "smallfeed.h"

namespace kv::klvfetch {
namespace {

namespace fs = std::filesystem;
using test::BuildTest;

// The members are public because the lambdas in the table reach them through a CheckTest
// reference. From a test class derived from it, protected members could not be used that way.
class CheckTest : public BuildTest {
public:
    fs::path db() const { return base::DatabaseRoot(data); }
    // Loads the lines, lets change edit them in place and saves them under the same name. The
    // ASSERT leaves only this function, so a failed save is reported but the calling test goes on.
    void rewrite(const std::string &file, const std::function<void(std::vector<std::string> &)> &change)
    {
        auto lines = records::LoadLineFile(db() / file).value();
        change(lines);
        ASSERT_TRUE(records::SaveLineFile(db() / file, lines).ok);
    }
};

TEST_F(CheckTest, ABuiltDatabaseHasNoFault)
{
    ASSERT_TRUE(build().ok);
    const CheckReport r = CheckDatabase(db());
    EXPECT_TRUE(r.ok()) << ::testing::PrintToString(CheckReportText(r));
    // The 17 files the builder test lists by name for the same feed, derived files included.
    EXPECT_EQ(r.files, 17);
    EXPECT_EQ(CheckReportText(r).back(), "no faults");
}

TEST_F(CheckTest, FindsEachKindOfFault)
{
    // The tally is a pointer to a member of CheckReport, which lets one loop read a different
    // counter for each row.
    struct Case {
        const char *what;
        std::function<void(CheckTest &)> damage;
        Tally CheckReport::*tally;
        long long count;
    };
    // The counts are of lines, not of damaged files: losing the one run file costs 5 runs, and
    // losing the first horse leaves 2 runner lines without it, since 2002100011 is entered in
    // races A and C.
    const Case cases[] = {
        {"a line cut short", [](CheckTest &t) { t.rewrite("HN/HN11.dat", [](auto &l) { l[0].pop_back(); }); },
         &CheckReport::invalid, 1},
        {"a line of another kind", [](CheckTest &t) { t.rewrite("HN/HN11.dat", [](auto &l) { l[0][1] = 'M'; }); },
         &CheckReport::wrongKind, 1},
        {"two races swapped", [](CheckTest &t) { t.rewrite("RA/RA200506a.dat", [](auto &l) { std::swap(l[0], l[1]); }); },
         &CheckReport::unsorted, 1},
        {"a race in the local half", [](CheckTest &t) {
             std::vector<std::string> moved;
             t.rewrite("RA/RA200506a.dat", [&](auto &l) { moved.push_back(l[1]); l.pop_back(); });
             // Race B sorts before the local race, so at the front it leaves the file in key order
             // and the fault is one of place alone.
             t.rewrite("RA/RA200506b.dat", [&](auto &l) { l.insert(l.begin(), moved[0]); });
         },
         &CheckReport::misplaced, 1},
        {"LF line ends", [](CheckTest &t) {
             // Written as raw bytes, because rewrite saves through SaveLineFile, which puts its
             // own ends on the lines.
             const auto lines = records::LoadLineFile(t.db() / "KS/KS10.dat").value();
             std::ofstream(t.db() / "KS/KS10.dat", std::ios::binary) << lines[0] << "\n";
         },
         &CheckReport::badLineEnds, 1},
        {"a run changed", [](CheckTest &t) { t.rewrite("KRS/KRS20020.dat", [](auto &l) { l[1][120] = '9'; }); },
         &CheckReport::runDiffers, 1},
        {"the runs lost", [](CheckTest &t) { fs::remove(t.db() / "KRS/KRS20020.dat"); }, &CheckReport::runMissing, 5},
        {"a run of no runner", [](CheckTest &t) {
             // 2002100099 is above the last horse, 2002100055, so the added line keeps the file
             // sorted. The rest is copied from a real run, which leaves the horse as the thing
             // that matches no runner.
             t.rewrite("KRS/KRS20020.dat", [](auto &l) { l.push_back("2002100099" + l[0].substr(10)); });
         },
         &CheckReport::runWithoutRunner, 1},
        {"a horse lost", [](CheckTest &t) { t.rewrite("UM/UM20020.dat", [](auto &l) { l.erase(l.begin()); }); },
         &CheckReport::runnerWithoutHorse, 2},
        {"an index line of no race", [](CheckTest &t) {
             // A key of 31 December comes after the feed's races, so the index stays in order and
             // merely names a race that is not there.
             t.rewrite("RA/RA2005.idx", [](auto &l) { l.push_back("2005123105030212" + l[0].substr(16)); });
         },
         &CheckReport::indexPointsNowhere, 1},
        {"a stale index", [](CheckTest &t) { fs::remove(t.db() / "UM/UM2002.idx"); }, &CheckReport::indexDiffers, 1},
        {"a variant changed", [](CheckTest &t) { t.rewrite("Time/T2005.dat", [](auto &l) { l[0][10] = '1'; }); },
         &CheckReport::timeFileDiffers, 1},
        {"a pace file cut", [](CheckTest &t) { t.rewrite("Time/P2005.dat", [](auto &l) { l[0].resize(100); }); },
         &CheckReport::timeEntryUnreadable, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Starting from an empty folder keeps the damage of one row out of the next.
        fs::remove_all(data);
        ASSERT_TRUE(build().ok);
        c.damage(*this);
        const CheckReport r = CheckDatabase(db());
        // Only the row's own tally is compared, since one damage may raise others as well.
        EXPECT_EQ((r.*c.tally).count, c.count) << ::testing::PrintToString(CheckReportText(r));
        EXPECT_FALSE(r.ok());
    }
}

} // namespace
} // namespace kv::klvfetch
