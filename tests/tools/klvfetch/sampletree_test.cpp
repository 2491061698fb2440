// The downloader over a year of the sample feed: the database it builds passes the check, the
// same feed again changes no byte, and a later week rewrites only what that week touches.

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "base/datapath.h"
#include "klvfetch/lib/databasebuilder.h"
#include "klvfetch/lib/databasecheck.h"
#include "klvfetchfixture.h"
#include "platform/jvlink/folderjvlink.h"
#include "support/sample/samplefixture.h"

namespace kv::klvfetch {
namespace {

namespace fs = std::filesystem;

// The shared feed ends on 30 June 2024; its last week begins after this day.
constexpr char kWeekBefore[] = "20240623";

// One year of sample feed, written once for the whole run.
class SampleTree : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_root = fs::temp_directory_path() / ("kv_klvfetch_sample_" + std::to_string(::getpid()));
        fs::remove_all(s_root);
        const testsupport::SampleFixture sample = testsupport::SharedSampleFixture("year2024");
        s_feedError = sample.error;
        s_feed = sample.feed;
        (void)testsupport::ServeFeed(s_feed, s_root / "product");
    }
    static void TearDownTestSuite() { fs::remove_all(s_root); }

    void SetUp() override
    {
        ASSERT_EQ(s_feedError, "");
        data = s_root / ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(data);
    }
    void TearDown() override { fs::remove_all(data); }

    FetchSummary build(const std::string &fromTime = "00000000000000")
    {
        jvlink::FolderJVLink link(s_root / "product");
        BuildOptions options;
        options.dataFolder = data;
        options.fromTime = fromTime;
        return BuildDatabase(link, options);
    }

    std::map<std::string, std::string> tree() const
    {
        std::map<std::string, std::string> t;
        const fs::path db = base::DatabaseRoot(data);
        for (const auto &e : fs::recursive_directory_iterator(db))
            if (e.is_regular_file())
                t[fs::relative(e.path(), db).generic_string()] = test::ReadWholeFile(e.path());
        return t;
    }

    static inline fs::path s_root;
    static inline fs::path s_feed;   // shared with other processes: read only
    static inline std::string s_feedError;
    fs::path data;
};

TEST_F(SampleTree, BuildsADatabaseThatPassesTheCheck)
{
    const FetchSummary s = build();
    ASSERT_TRUE(s.ok) << s.error;
    EXPECT_EQ(s.refused(), 0) << ::testing::PrintToString(SummaryText(s));
    EXPECT_EQ(s.writeFailures.count, 0);
    // Every kind the sample writes (it has no WF records).
    for (const char *kind : {"RA", "SE", "HR", "O1", "O2", "O3", "O4", "O5", "O6", "UM", "SK", "HN", "BN", "BR",
                             "KS", "CH", "YS", "TK", "RC"})
        EXPECT_GT(s.acceptedByKind.count(kind) ? s.acceptedByKind.at(kind) : 0, 0) << kind;

    const CheckReport r = CheckDatabase(base::DatabaseRoot(data));
    EXPECT_TRUE(r.ok()) << ::testing::PrintToString(CheckReportText(r));
    const fs::path db = base::DatabaseRoot(data);
    for (const char *file : {"TK/TK.dat", "KS/KS.idx", "CH/CH.idx", "RA/RA2024.idx",
                             "Time/T2024.dat", "Time/P2024.dat"})
        EXPECT_TRUE(fs::exists(db / file)) << file;
}

TEST_F(SampleTree, TheSameFeedTwiceGivesTheSameBytes)
{
    ASSERT_TRUE(build().ok);
    const auto first = tree();
    const FetchSummary again = build();
    ASSERT_TRUE(again.ok) << again.error;
    EXPECT_TRUE(again.written.empty()) << ::testing::PrintToString(again.written);
    EXPECT_TRUE(tree() == first);
}

TEST_F(SampleTree, OneMoreWeekRewritesOnlyTheFilesThatWeekTouches)
{
    // The same feed without the race files of its last week (and of the coming weekend).
    const fs::path earlier = data / "earlier-feed";
    for (const auto &e : fs::recursive_directory_iterator(s_feed)) {
        const fs::path relative = fs::relative(e.path(), s_feed);
        if (e.is_directory()) {
            fs::create_directories(earlier / relative);
        } else if (relative.begin()->string() != "stored" || relative.parent_path().filename() != "RACE" ||
                   relative.filename().string().substr(0, 8) <= kWeekBefore) {
            // The shared feed may lie on another file system than the temporary folder.
            std::error_code ec;
            fs::create_hard_link(e.path(), earlier / relative, ec);
            if (ec)
                fs::copy_file(e.path(), earlier / relative);
        }
    }
    ASSERT_TRUE(jvlink::FolderJVLink::SaveSettings(data / "earlier-product", {earlier, "KlvFetch"}));
    {
        jvlink::FolderJVLink link(data / "earlier-product");
        BuildOptions options;
        options.dataFolder = data;
        ASSERT_TRUE(BuildDatabase(link, options).ok);
    }
    const auto before = tree();

    const FetchSummary s = build();
    ASSERT_TRUE(s.ok) << s.error;
    ASSERT_FALSE(s.written.empty());
    EXPECT_LT(s.written.size(), before.size() / 3);
    for (const auto &file : s.written) {
        const std::string kind = file.substr(0, file.find('/'));
        const std::string name = fs::path(file).stem().string();
        // The masters, pedigrees and schedules were the same in both feeds.
        EXPECT_TRUE(kind == "RA" || kind == "SE" || kind == "HR" || kind[0] == 'O' || kind == "WF" ||
                    kind == "KRS" || kind == "Time")
            << file;
        // Race, payout and odds files of earlier months are left alone.
        if (kind == "RA" || kind == "SE" || kind == "HR" || kind[0] == 'O') {
            if (name != "SEnn" && fs::path(file).extension() == ".dat") {
                EXPECT_GE(name.substr(2, 6), std::string(kWeekBefore).substr(0, 6)) << file;
            }
        }
    }
    EXPECT_TRUE(CheckDatabase(base::DatabaseRoot(data)).ok());
}

} // namespace
} // namespace kv::klvfetch
