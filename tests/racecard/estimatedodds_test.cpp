/*
 * Checks the estimate of win and place odds from trifecta odds, from the takeout lookup up to the
 * finished texts. The published tables are kept as text, parsed into rows and compared with
 * EffectiveTakeout at each bound. VoteShareFromOdds turns one combination's odds into its
 * percentage of the pool, and ComputeCombinedOdds adds these shares up per horse, ranks them and
 * turns them back into odds. Pool writes the few combinations of such a record, so the expected
 * figures can be worked out by hand.
 */
#include "racecard/estimatedodds.h"

#include <sstream>
#include <vector>

#include <gtest/gtest.h>

#include "records/jv_o1.h"
#include "records/jv_o6.h"
#include "support/racelines.h"

namespace kv::racecard {
namespace {

// The two takeout tables as they are published: lowest odds10 of a row, colon, percent.
const char *const kWinTable = R"(
up to 12: 13.20; 13: 13.71; 14: 14.36; 15: 14.90; 16: 15.36; 17: 15.77; 18: 16.12; 19: 16.42; 20: 16.70; 21: 17.16; 22: 17.36; 23: 17.53;
24: 17.70; 25: 17.85; 26: 17.98; 27: 18.11; 28: 18.23; 29: 18.33; 30: 18.44; 32: 18.53; 33: 18.62; 34: 18.70; 35: 18.78; 36: 18.85;
37: 18.91; 38: 18.98; 39: 19.04; 40: 19.10; 41: 19.15; 42: 19.20; 43: 19.25; 44: 19.30; 45: 19.35; 46: 19.39; 47: 19.43; 48: 19.47;
49: 19.51; 50: 19.54; 51: 19.58; 52: 19.61; 53: 19.64; 54: 19.67; 55: 19.70; 56: 19.73; 57: 19.76; 58: 19.79; 59: 19.82; 60: 19.84;
61: 19.86; 62: 19.89; 63: 19.91; 64: 19.93; 65: 19.95; 66: 19.97; 67: 19.99; 68: 20.01; 69: 20.03; 70: 20.04; 71: 20.06; 72: 20.08;
73: 20.09; 74: 20.11; 75: 20.12; 76: 20.14; 77: 20.15; 78: 20.17; 79: 20.18; 80: 20.19; 81: 20.21; 82: 20.22; 83: 20.23; 84: 20.25;
85: 20.26; 86: 20.27; 87: 20.28; 88: 20.29; 89: 20.30; 90: 20.31; 91: 20.32; 92: 20.33; 93: 20.34; 94: 20.35; 95: 20.36; 96: 20.37;
98: 20.38; 99: 20.39; 100: 20.40; 101: 20.41; 102: 20.42; 104: 20.43; 105: 20.44; 106: 20.45; 108: 20.46; 109: 20.47; 111: 20.48; 112: 20.49;
114: 20.50; 115: 20.51; 117: 20.52; 119: 20.53; 120: 20.54; 122: 20.55; 124: 20.56; 126: 20.57; 128: 20.58; 130: 20.59; 132: 20.60; 134: 20.61;
137: 20.62; 139: 20.63; 141: 20.64; 144: 20.65; 146: 20.66; 149: 20.67; 152: 20.68; 155: 20.69; 158: 20.70; 161: 20.71; 164: 20.72; 168: 20.73;
171: 20.74; 175: 20.75; 179: 20.76; 183: 20.77; 187: 20.78; 192: 20.79; 197: 20.80; 201: 20.81; 207: 20.82; 212: 20.83; 218: 20.84; 224: 20.85;
230: 20.86; 237: 20.87; 244: 20.88; 252: 20.89; 260: 20.90; 269: 20.91; 278: 20.92; 288: 20.93; 299: 20.94; 311: 20.95; 323: 20.96; 337: 20.97;
352: 20.98; 368: 20.99; 386: 21.00; 406: 21.01; 427: 21.02; 452: 21.03; 479: 21.04; 510: 21.05; 545: 21.06; 585: 21.07; 632: 21.08; 687: 21.09;
752: 21.10; 831: 21.11; 929: 21.12; 1053: 21.13; 1214: 21.14; 1434: 21.15; 1753: 21.16; 2253: 21.17; 3154: 21.18; 5255: 21.19; 14762: 21.20.
)";

const char *const kOtherTable = R"(
up to 11: 18.20; 12: 18.44; 13: 19.18; 14: 19.79; 15: 20.30; 16: 20.73; 17: 21.11; 18: 21.44; 19: 21.73; 20: 21.98; 21: 22.20; 22: 22.42;
23: 22.61; 24: 22.77; 25: 22.92; 26: 23.06; 27: 23.19; 28: 23.31; 29: 23.42; 30: 23.52; 31: 23.61; 32: 23.70; 33: 23.78; 34: 23.86;
35: 23.93; 36: 24.00; 37: 24.06; 38: 24.12; 39: 24.18; 40: 24.23; 41: 24.28; 42: 24.33; 43: 24.38; 44: 24.42; 45: 24.46; 46: 24.50;
47: 24.54; 48: 24.58; 49: 24.61; 50: 24.65; 51: 24.68; 52: 24.71; 53: 24.75; 54: 24.78; 55: 24.80; 56: 24.83; 57: 24.86; 58: 24.88;
59: 24.90; 60: 24.93; 61: 24.95; 62: 24.97; 63: 24.99; 64: 25.01; 65: 25.03; 66: 25.05; 67: 25.07; 68: 25.08; 69: 25.10; 70: 25.12;
71: 25.13; 72: 25.15; 73: 25.16; 74: 25.18; 75: 25.19; 76: 25.21; 77: 25.22; 78: 25.24; 79: 25.25; 80: 25.26; 81: 25.27; 82: 25.28;
83: 25.29; 84: 25.31; 85: 25.32; 86: 25.33; 87: 25.34; 88: 25.35; 89: 25.36; 90: 25.37; 91: 25.38; 93: 25.39; 94: 25.40; 95: 25.41;
96: 25.42; 97: 25.43; 98: 25.44; 100: 25.45; 101: 25.46; 102: 25.47; 104: 25.48; 105: 25.49; 107: 25.50; 108: 25.51; 110: 25.52; 111: 25.53;
112: 25.54; 114: 25.55; 116: 25.56; 118: 25.57; 120: 25.58; 122: 25.59; 124: 25.60; 126: 25.61; 128: 25.62; 130: 25.63; 133: 25.64; 135: 25.65;
137: 25.66; 140: 25.67; 143: 25.68; 145: 25.69; 148: 25.70; 151: 25.71; 154: 25.72; 157: 25.73; 161: 25.74; 164: 25.75; 168: 25.76; 172: 25.77;
176: 25.78; 180: 25.79; 184: 25.80; 189: 25.81; 194: 25.82; 199: 25.83; 204: 25.84; 210: 25.85; 216: 25.86; 222: 25.87; 229: 25.88; 236: 25.89;
244: 25.90; 252: 25.91; 261: 25.92; 270: 25.93; 280: 25.94; 291: 25.95; 303: 25.96; 316: 25.97; 330: 25.98; 345: 25.99; 362: 26.00; 380: 26.01;
400: 26.02; 423: 26.03; 449: 26.04; 478: 26.05; 511: 26.06; 548: 26.07; 592: 26.08; 643: 26.09; 705: 26.10; 779: 26.11; 870: 26.12; 986: 26.13;
1137: 26.14; 1344: 26.15; 1642: 26.16; 2110: 26.17; 2954: 26.18; 4922: 26.19; 15762: 26.20.
)";

// One step of a takeout table: percent holds from this odds10 up to the one before the next row's
// from. Odds10 is the odds times ten, so 100 means 10.0.
struct Row {
    long long from;
    float percent;
};

// Blanks out the separators and reads word by word: a word ending in a colon sets the bound, and a
// word with a point closes the row. The full stop after the last percentage does no harm, because
// std::stof stops at the second point.
std::vector<Row> Parse(const char *table)
{
    std::vector<Row> rows;
    std::string text(table);
    for (char &c : text)
        if (c == ';' || c == ',' || c == '\n')
            c = ' ';
    std::istringstream in(text);
    std::string word;
    long long from = 0;
    while (in >> word) {
        if (word == "up" || word == "to")
            continue;
        if (word.back() == ':')
            from = std::stoll(word.substr(0, word.size() - 1));
        else if (word.find('.') != std::string::npos)
            rows.push_back({rows.empty() ? 0 : from, std::stof(word)});
    }
    return rows;
}

TEST(EstimatedOdds, EveryBoundOfBothTakeoutTables)
{
    // The row counts guard the parser: a row lost from a table would otherwise shrink the test
    // without a failure. Kinds listed together share one table.
    const struct {
        const char *table;
        std::size_t rows;
        std::vector<int> kinds;
    } tables[] = {{kWinTable, 167, {0, 1}}, {kOtherTable, 163, {2, 6, 7}}};
    for (const auto &t : tables) {
        const std::vector<Row> rows = Parse(t.table);
        ASSERT_EQ(rows.size(), t.rows);
        for (int kind : t.kinds) {
            for (std::size_t i = 0; i < rows.size(); ++i) {
                SCOPED_TRACE(::testing::Message() << "kind " << kind << " row " << i);
                // An exact float comparison, so the looked-up value has to be the float nearest to
                // the printed percentage.
                EXPECT_EQ(EffectiveTakeout(kind, rows[i].from), rows[i].percent);
                // Both sides of each step are tried: the bound itself and the value just below it,
                // which still belongs to the row before. Row 0 has no row before it.
                if (i > 0) {
                    EXPECT_EQ(EffectiveTakeout(kind, rows[i].from - 1), rows[i - 1].percent);
                }
                if (i + 1 < rows.size()) {
                    EXPECT_EQ(EffectiveTakeout(kind, rows[i + 1].from - 1), rows[i].percent);
                }
            }
            // Odds below or beyond the table take its first or last row.
            EXPECT_EQ(EffectiveTakeout(kind, -5), rows.front().percent);
            EXPECT_EQ(EffectiveTakeout(kind, 1'000'000), rows.back().percent);
        }
    }
    // The edges the tables are known by.
    EXPECT_EQ(EffectiveTakeout(0, 12), 13.20f);
    // The table has no row for 31, so row 30 reaches up to it.
    EXPECT_EQ(EffectiveTakeout(0, 31), 18.44f);
    EXPECT_EQ(EffectiveTakeout(6, 11), 18.20f);
    EXPECT_EQ(EffectiveTakeout(6, 12), 18.44f);
}

TEST(EstimatedOdds, ShareOfOneCombination)
{
    // 10 x (100 - takeout) / odds10 percent of any pool.
    EXPECT_FLOAT_EQ(VoteShareFromOdds(6, 1'000'000, 100), 7.455f);
    // Row 4922 gives 26.19 percent, hence 10 x 73.81 / 5000 = 0.14762. The size of the pool does
    // not enter the result.
    EXPECT_FLOAT_EQ(VoteShareFromOdds(6, 123'456'789, 5000), 0.14762f);
    EXPECT_FLOAT_EQ(VoteShareFromOdds(0, 1'000'000, 12), 72.333333f);
    // An empty pool and odds of zero or less have no share; -1 marks this, as 0 could be taken for
    // a real one.
    EXPECT_EQ(VoteShareFromOdds(6, 0, 100), -1.0f);
    EXPECT_EQ(VoteShareFromOdds(6, 1000, 0), -1.0f);
    EXPECT_EQ(VoteShareFromOdds(6, 1000, -2), -1.0f);
}

// Builds a trifecta record entry by entry. The entries take the slots from 0 on in the order of
// the calls, so next must move on with each one.
struct Pool {
    records::RecordBuilder o6 = testsupport::RaceKeyedBuilder("O6", "2015061305030411", "4");
    std::size_t next = 0;

    void entry(int f, int s, int u, const char *odds)
    {
        o6.set("trifectaOdds.horse[0]", f, next).set("trifectaOdds.horse[1]", s, next);
        o6.set("trifectaOdds.horse[2]", u, next).set("trifectaOdds.oddsText", odds, next);
        ++next;
    }
};

TEST(EstimatedOdds, CombinedOddsOfASmallPool)
{
    Pool pool;
    pool.o6.set("voteTotal", "00000100000");
    pool.entry(1, 2, 3, "0000100");
    pool.entry(2, 1, 3, "0000100");
    // Odds10 of 99999 gives a share of only about 0.0074 percent. It is enough to put horse 3 in
    // the win ranks and horse 4 in the place ranks.
    pool.entry(3, 4, 1, "0099999");
    pool.entry(4, 3, 2, "0000000");   // no votes
    pool.entry(4, 1, 2, "-------");   // cancelled
    pool.entry(4, 2, 1, "       ");
    pool.entry(5, 6, 7, "0000100");   // horses past the runners: shares, never shown
    const records::JV_O6 o6(pool.o6.localLine(), false, true);
    ASSERT_TRUE(o6.Valid);

    auto o1Line = testsupport::RaceKeyedBuilder("O1", "2015061305030411", "4");
    // One builder serves both records: the first is made with key 3 before the key is changed to
    // 2.
    const records::JV_O1 three(o1Line.set("placePayKey", 3).localLine(), false, true);
    const records::JV_O1 two(o1Line.set("placePayKey", 2).localLine(), false, true);

    const CombinedOdds c = ComputeCombinedOdds(o6, &three, 4);
    // Equal shares share a rank; a share so small that its estimate passes 999.9 shows 999.9.
    const std::string win[] = {" 10.7( 1)", " 10.7( 1)", "999.9( 3)", ""};
    // A place share adds up the combinations that hold the horse in any position. Horses 1 and 3
    // are in all three that count, about 14.917 percent; horse 2 misses the tiny one and ranks 3,
    // though its text also rounds to 5.4.
    const std::string place[] = {"  5.4( 1)", "  5.4( 3)", "  5.4( 1)", "999.9( 4)"};
    for (std::size_t h = 0; h < 4; ++h) {
        SCOPED_TRACE(h + 1);
        EXPECT_EQ(c.winText[h], win[h]);
        EXPECT_EQ(c.placeText[h], place[h]);
    }
    EXPECT_EQ(c.winText[4], "");
    // 79.60 / 7.455 = 10.677, with 20.40 percent takeout from the win table's row 100.
    EXPECT_FLOAT_EQ(c.winOdds[0], 10.677397f);

    // Places paid to the first two only: the place share scales by 2/3 before the estimate.
    const CombinedOdds paidTwo = ComputeCombinedOdds(o6, &two, 4);
    // The share of 14.917 percent becomes 9.945, which lifts the estimate from 5.4 to 8.0.
    EXPECT_EQ(paidTwo.placeText[0], "  8.0( 1)");
    EXPECT_EQ(paidTwo.winText[0], win[0]);
    // Without the win/place record the key counts as not 2.
    EXPECT_EQ(ComputeCombinedOdds(o6, nullptr, 4).placeText[0], place[0]);

    // No total, or one that is no number: no shares, nothing shown.
    for (const char *total : {"00000000000", "12345x78901"}) {
        pool.o6.set("voteTotal", total);
        const CombinedOdds none = ComputeCombinedOdds(records::JV_O6(pool.o6.localLine(), false, true), &three, 4);
        EXPECT_EQ(none.winText[0], "");
        EXPECT_EQ(none.placeText[0], "");
    }
}

TEST(EstimatedOdds, EstimateTexts)
{
    // A half rounds up. The text is padded to five characters.
    EXPECT_EQ(EstimateText(1.25f), "  1.3");
    EXPECT_EQ(EstimateText(0.04f), "  0.0");
    EXPECT_EQ(EstimateText(999.9f), "999.9");
    // Past 999.9 the text is cut to five characters, which here loses the point and the decimal.
    EXPECT_EQ(EstimateText(12345.6f), "12345");
}

} // namespace
} // namespace kv::racecard
