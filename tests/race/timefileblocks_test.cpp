/*
 * Holds TimeFileBlocks, the index over a line of fixed-length blocks, to the results of plain
 * string searches on the same line. The first test compares raw positions; the second compares the
 * variant and pace readers built on the index with those that take the line itself.
 */
#include <gtest/gtest.h>

#include <string>

#include "race/racepace.h"
#include "race/timefileblocks.h"
#include "race/timeindex.h"

namespace {

using kv::race::TimeFileBlocks;

// The index must answer every 7-byte search exactly as a scan of the line does, on clean files
// (where it is used) and on damaged ones (where it falls back to the scan).
TEST(TimeFileBlocks, FindsWhatTheScanOfTheLineFinds)
{
    struct Case {
        const char *what;
        std::string line;
        std::size_t blockLength;
    };
    // Block lengths are a 7-character head plus the data: 4 digits for a variant make 11, twelve
    // records of 7 for the paces make 91.
    const Case cases[] = {
        {"variants", "T0726010950D0726010880T0727011012D0727010 99", 11},
        {"a day twice: the first counts", "T0726010950T0726010880D0727011012", 11},
        {"a letter inside a value", "T0726010950D07260T0726011012D072701", 11},
        {"a block's letter inside a whole block", "T0726010950D072601T880T0727011012", 11},
        {"another letter inside a whole block", "T0726010950D07260108x0T0727011012", 11},
        {"days out of order", "T0727011012T0726010950D0726010880", 11},
        {"no day, a racecourse beyond 10, a month 13", "T07  010950D0726110880T1327011012", 11},
        {"cut short", "T0726010950D072601088", 11},
        {"paces", std::string("*010506") + std::string(84, '3') + "*010508" + std::string(84, ' '), 91},
        {"empty", "", 91},
    };
    for (const Case &c : cases) {
        TimeFileBlocks blocks(c.line, c.blockLength);
        // Every offset is tried, not just block starts, so heads such as "0726010" from inside a
        // block count too. Writing i + 7 on the left keeps the empty line from wrapping the
        // unsigned size.
        for (std::size_t i = 0; i + 7 <= c.line.size(); ++i) {
            const std::string head = c.line.substr(i, 7);
            EXPECT_EQ(blocks.find(head), c.line.find(head)) << c.what << " at " << i;
        }
        for (const char *absent : {"T0801011", "T080101", "D072702", "*010509", "", "0726010"})
            EXPECT_EQ(blocks.find(absent), c.line.find(absent)) << c.what << " " << absent;
    }
}

TEST(TimeFileBlocks, ReadsVariantsAndPacesAsTheLineDoes)
{
    const std::string variants = "T0726010950D0726010880T0727011012D07270110x0";
    const TimeFileBlocks v(variants, kv::race::kVariantBlockLength);
    for (const char *search : {"T072601", "D072601", "T072701", "D072701", "T072801", ""})
        EXPECT_EQ(kv::race::TrackVariantFromBlocks(v, search), kv::race::TrackVariantFromLine(variants, search));

    std::string paces;
    for (const char *meeting : {"*010506", "*010508"}) {
        paces += meeting;
        for (int r = 1; r <= 12; ++r)
            paces += std::to_string(r % 9) + std::to_string(330 + r) + std::to_string(340 + r);
    }
    const TimeFileBlocks p(paces, kv::race::kPaceBlockLength);
    for (const char *key : {"2020010506010101", "2020010508010112", "2020010709010101", "2020010506010113",
                            "20200105060101  ", "2020"})
        EXPECT_EQ(kv::race::PaceRecordFromBlocks(p, key), kv::race::PaceRecordFromPaceLine(paces, key)) << key;
    // A fixed value besides the comparison, since two readers wrong in the same way would still
    // agree: race 12 has 12 % 9 = 3, 342 and 352.
    EXPECT_EQ(kv::race::PaceRecordFromBlocks(p, "2020010508010112"), "3342352");
}

} // namespace
