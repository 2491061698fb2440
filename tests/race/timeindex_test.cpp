#include "race/timeindex.h"

#include <gtest/gtest.h>

namespace {

using kv::race::FlatTimeIndexForVariant;
using kv::race::JumpTimeIndexForVariant;
using kv::race::MakeTimeIndexKey;

// Sapporo turf 1200 m, standard 56.666: a run of 1:08.0 is 680 / 12 = 56.6667 per 100 m.
std::string SapporoTurf(int going, const char *time = "1080", const char *behind = "000", int arrival = 1,
                        int place = 1)
{
    return MakeTimeIndexKey("2010072601", 1200, 17, going, time, behind, arrival, place);
}

constexpr double kRun = 680.0 / 12;

TEST(TimeIndexKey, PutsEachPartAtItsPosition)
{
    EXPECT_EQ(MakeTimeIndexKey("2010072601020305", 1200, 17, 1, "1080", "005", 3, 3),
              "2010072601120017110800050303");
    // Short or blank parts keep the later positions in place.
    EXPECT_EQ(MakeTimeIndexKey("20100726", 800, 5, 2, "", "   ", 12, 0), "20100726  0800052       1200");
    EXPECT_EQ(MakeTimeIndexKey("2010072601", 1200, 17, 1, "1080", "000", 1, 1).size(), 28u);
    // Numbers too long keep their first digits; a double-byte character that would be split is
    // cut before and a blank takes its place.
    EXPECT_EQ(MakeTimeIndexKey("2010072601", 12345, 5, 10, "108\x82\xA0", "00", -1, 123),
              "20100726011234051108 00 -112");
}

TEST(FlatTimeIndex, NeutralVariantCorrectsByMinusOnePointFour)
{
    // No entry (0) counts as 1000: no floor, no going factor, correction (860 - 1000) x 0.01.
    EXPECT_NEAR(FlatTimeIndexForVariant(SapporoTurf(1), 0), 100 - (kRun + 1.4 - 56.666f) * 10, 1e-4);
    EXPECT_NEAR(FlatTimeIndexForVariant(SapporoTurf(1), 1000), 100 - (kRun + 1.4 - 56.666f) * 10, 1e-4);
    // From 950 up no going factor applies: 960 corrects by -1.0.
    EXPECT_NEAR(FlatTimeIndexForVariant(SapporoTurf(1), 960), 100 - (kRun + 1.0 - 56.666f) * 10, 1e-4);
}

TEST(FlatTimeIndex, FloorsAndGoingBands)
{
    struct Case {
        const char *what;
        std::string key;
        int variant;
        double adjusted;  // the variant after floor and going factor
        double deduction;
        double standard;
        double perHundred;
    };
    // Sapporo dirt 1700 m (60.235), 1:42.4.
    std::string dirt = MakeTimeIndexKey("2010072601", 1700, 24, 3, "1424", "000", 1, 1);
    const double dirtRun = 1024.0 / 17;
    const Case cases[] = {
        {"dirt 500 floored to 800, then x1.08", dirt, 500, 864, 0, 60.235f, dirtRun},
        {"dirt 790 floored to 800", dirt, 790, 864, 0, 60.235f, dirtRun},
        {"dirt 820 x1.08", dirt, 820, 820 * 1.08, 0, 60.235f, dirtRun},
        {"dirt 870 x1.04", dirt, 870, 870 * 1.04, 0, 60.235f, dirtRun},
        {"dirt 930 x1.02", dirt, 930, 930 * 1.02, 0, 60.235f, dirtRun},
        {"dirt 950 unchanged", dirt, 950, 950, 0, 60.235f, dirtRun},
        {"firm turf 500 floored to 800", SapporoTurf(1), 500, 864, 0, 56.666f, kRun},
        {"good turf 700 floored to 800", SapporoTurf(2), 700, 864, 0, 56.666f, kRun},
        {"soft turf 500 floored to 600, x1.12", SapporoTurf(3), 500, 672, 0, 56.666f, kRun},
        {"soft turf 700 x1.12", SapporoTurf(3), 700, 700 * 1.12, 0, 56.666f, kRun},
        {"heavy turf 500 floored to 600, x1.04, less 10", SapporoTurf(4), 500, 624, 10, 56.666f, kRun},
        {"heavy turf 820 x1.03", SapporoTurf(4), 820, 820 * 1.03, 10, 56.666f, kRun},
        {"heavy turf 880 x1.02", SapporoTurf(4), 880, 880 * 1.02, 10, 56.666f, kRun},
        {"heavy turf 940 x1.01", SapporoTurf(4), 940, 940 * 1.01, 10, 56.666f, kRun},
        {"heavy turf 1200, no upper bound", SapporoTurf(4), 1200, 1200, 10, 56.666f, kRun},
    };
    for (const Case &c : cases) {
        double expected = 100 - (c.perHundred - (860 - c.adjusted) * 0.01 - c.standard) * 10 - c.deduction;
        EXPECT_NEAR(FlatTimeIndexForVariant(c.key, c.variant), expected, 1e-3) << c.what;
    }
}

TEST(FlatTimeIndex, DeductsForRunsBeatenFar)
{
    const double base = 100 - (kRun + 1.4 - 56.666f) * 10;  // no variant
    struct Case {
        const char *behind;
        int arrival;
        int place;
        double deduction;
    };
    const Case cases[] = {
        {"105", 2, 2, 10},      // 10.5 s behind: all three digits count
        {"015", 2, 2, 10},      // 1.5 s
        {"014", 2, 2, 5},
        {"010", 2, 2, 5},
        {"009", 2, 2, 0},
        {"105", 10, 10, 20},    // far behind in tenth place: less the arrival order too
        {"009", 12, 12, 0},     // tenth or worse but close: nothing
        {"010", 12, 12, 17},
        {"020", 1, 1, 0},       // the winner's lead over the second is never deducted
        {"   ", 3, 3, 0},       // no difference known
    };
    for (const Case &c : cases) {
        std::string key = SapporoTurf(1, "1080", c.behind, c.arrival, c.place);
        EXPECT_NEAR(FlatTimeIndexForVariant(key, 0), base - c.deduction, 1e-3)
            << "behind " << c.behind << " arrival " << c.arrival;
    }
}

TEST(FlatTimeIndex, CannotRateEveryRun)
{
    EXPECT_EQ(FlatTimeIndexForVariant(SapporoTurf(1, "0000"), 0), -1.0f);   // no time
    EXPECT_EQ(FlatTimeIndexForVariant(SapporoTurf(1, "    "), 0), -1.0f);
    EXPECT_EQ(FlatTimeIndexForVariant(MakeTimeIndexKey("2010072601", 1100, 17, 1, "1050", "000", 1, 1), 0),
              -1.0f);                                                       // no standard
    EXPECT_EQ(FlatTimeIndexForVariant(MakeTimeIndexKey("2010072605", 3000, 52, 1, "3164", "000", 1, 1), 0),
              -1.0f);                                                       // a jump
    EXPECT_EQ(FlatTimeIndexForVariant(MakeTimeIndexKey("2010072605", 1600, 50, 1, "1340", "000", 1, 1), 0),
              -1.0f);
    EXPECT_EQ(FlatTimeIndexForVariant("", 0), -1.0f);
    // Far too slow for the standard: negative becomes 0.
    EXPECT_EQ(FlatTimeIndexForVariant(SapporoTurf(1, "2000"), 0), 0.0f);
}

TEST(JumpTimeIndex, RatesJumpRunsByTheirOwnRules)
{
    // Tokyo turf-to-dirt 3000 m (65.452), 3:16.4: 1964 / 300 x 10 per 100 m.
    const double run52 = 1964.0 / 300 * 10;
    auto key52 = [](const char *behind, int place) {
        return MakeTimeIndexKey("2010050205", 3000, 52, 4, "3164", behind, place, place);
    };
    EXPECT_NEAR(JumpTimeIndexForVariant(key52("000", 1), 0), 100 - (run52 + 1.4 - 65.452f) * 10, 1e-3);
    // Track code 52 is floored at 800 and takes the firm bands; heavy going deducts nothing.
    EXPECT_NEAR(JumpTimeIndexForVariant(key52("000", 1), 500), 100 - (run52 - (860 - 864.0) * 0.01 - 65.452f) * 10,
                1e-3);

    // Fukushima turf jump 2750 m (64.1), 3:00.0: floored at 600, the heavy bands.
    const double run = 1800.0 / 275 * 10;
    auto key = [](const char *behind, int place) {
        return MakeTimeIndexKey("2010041203", 2750, 54, 1, "3000", behind, place, place);
    };
    const double at500 = 100 - (run - (860 - 624.0) * 0.01 - 64.1f) * 10;
    EXPECT_NEAR(JumpTimeIndexForVariant(key("000", 1), 500), at500, 1e-3);
    struct Case {
        const char *behind;
        double deduction;
    };
    const Case cases[] = {{"009", 0}, {"010", 1}, {"014", 1}, {"015", 2}, {"019", 2}, {"020", 3},
                          {"029", 3}, {"030", 4}, {"105", 4}};
    for (const Case &c : cases)
        EXPECT_NEAR(JumpTimeIndexForVariant(key(c.behind, 12), 500), at500 - c.deduction, 1e-3) << c.behind;
    EXPECT_NEAR(JumpTimeIndexForVariant(key("105", 1), 500), at500, 1e-3);

    EXPECT_EQ(JumpTimeIndexForVariant(SapporoTurf(1), 0), -1.0f);  // a flat run
    EXPECT_EQ(JumpTimeIndexForVariant(MakeTimeIndexKey("2010041203", 2750, 50, 1, "3000", "000", 1, 1), 0),
              -1.0f);
    EXPECT_EQ(JumpTimeIndexForVariant(key("000", 1).replace(17, 4, "0000"), 0), -1.0f);
}

TEST(TrackVariantFromLine, FindsTheEntryOfTheDayCourseAndSurface)
{
    const std::string line = "T0726010950D0726010880T0727011012D07270110x0";
    EXPECT_EQ(kv::race::TrackVariantFromLine(line, "T072601"), 950);
    EXPECT_EQ(kv::race::TrackVariantFromLine(line, "D072601"), 880);
    EXPECT_EQ(kv::race::TrackVariantFromLine(line, "T072701"), 1012);
    EXPECT_EQ(kv::race::TrackVariantFromLine(line, "D072701"), 0);  // not a number
    EXPECT_EQ(kv::race::TrackVariantFromLine(line, "T072801"), 0);  // no entry
    EXPECT_EQ(kv::race::TrackVariantFromLine("T072601", "T072601"), 0);
}

} // namespace
