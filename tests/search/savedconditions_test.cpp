/*
 * Checks how search conditions and their options travel to and from a file, and into the header of
 * a search request. A saved file is one header line followed by condition lines, which come back
 * unchanged and in order. Each test works in its own temporary folder.
 */
#include "search/savedconditions.h"

#include <gtest/gtest.h>

#include "platform/system/linefile.h"
#include "platform/text/cp932.h"
#include "support/fixturetree.h"
#include "support/tempfolder.h"

namespace kv::search {
namespace {

using text::sj;
using testsupport::FixtureTree;

TEST(SavedConditions, HeaderDigitsGiveTheRaceOptions)
{
    testsupport::TempFolder dir;
    // The digits follow two full-width characters, which take four bytes in CP932, so they are
    // bytes 4, 5 and 6. In the first case 2 is the aggregation mode, 0 leaves race-only off and 1
    // turns the record time on.
    struct Case {
        const char *header;
        int mode;
        bool raceOnly;
        bool record;
    } cases[] = {
        {"　　201", 2, false, true},
        {"　　110", 1, true, false},
        {"　　x1a", 0, true, false},   // a byte that is no digit counts 0
        {"　　911", 0, true, true},    // no fourth item to choose
        {"1", 0, false, false},        // too short to hold the digits
    };
    for (const Case &c : cases) {
        FixtureTree::WriteLines(dir / "RKensaku.dat", {sj(c.header), sj("レース名　 ダービー")});
        const SavedConditions saved = ReadSavedConditions(dir / "RKensaku.dat");
        EXPECT_EQ(saved.options.aggregationMode, c.mode) << c.header;
        EXPECT_EQ(saved.options.raceOnly, c.raceOnly) << c.header;
        EXPECT_EQ(saved.options.recordTime, c.record) << c.header;
        EXPECT_EQ(saved.lines, std::vector<std::string>{sj("レース名　 ダービー")});
    }
}

// A first start without saved files must look like an empty search, not like an error.
TEST(SavedConditions, MissingOrEmptyFileGivesDefaults)
{
    testsupport::TempFolder dir;
    const SavedConditions missing = ReadSavedConditions(dir / "HKensaku.dat");
    EXPECT_TRUE(missing.lines.empty());
    EXPECT_EQ(missing.options.aggregationMode, 0);
    FixtureTree::WriteLines(dir / "HKensaku.dat", {});
    EXPECT_TRUE(ReadSavedConditions(dir / "HKensaku.dat").lines.empty());
}

TEST(SavedConditions, RequestHeaderAndFileRoundTrip)
{
    testsupport::TempFolder dir;
    const SearchOptions options{2, true, false};
    EXPECT_EQ(RequestHeader(sj("新規"), options), sj("新規210"));
    const std::vector<std::string> lines{sj("頭数　　　  5～18頭"), sj("馬場状態　 良　 ")};
    ASSERT_TRUE(SaveConditions(dir / "RKensaku.dat", options, lines).ok);
    // The raw file is read as well, because the header on disk has blanks where the request has
    // 新規; the three digits are the same in both.
    auto bytes = LoadLineFile(dir / "RKensaku.dat");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes->front(), sj("　　210"));
    const SavedConditions back = ReadSavedConditions(dir / "RKensaku.dat");
    EXPECT_EQ(back.lines, lines);
    EXPECT_EQ(back.options.aggregationMode, 2);
    EXPECT_TRUE(back.options.raceOnly);
    // A folder that is not there: the save says so.
    EXPECT_FALSE(SaveConditions(dir / "missing" / "RKensaku.dat", options, lines).ok);
}

} // namespace
} // namespace kv::search
