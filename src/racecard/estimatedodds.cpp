/*
 * Turns the trifecta odds of a race into win and place odds for the runners. ComputeCombinedOdds
 * converts the odds of each combination into a percentage of the pool through VoteShareFromOdds,
 * adds it to the horses named there, then works the sums back into odds with the takeouts of the
 * win table. RankTexts comes last, since it needs all the estimates to order them. Both
 * conversions get their takeout from EffectiveTakeout, which reads a direct table built on first
 * use and kept while the program runs.
 */
#include "racecard/estimatedodds.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "records/jv_o1.h"
#include "records/jv_o6.h"
#include "records/textutil.h"

namespace kv::racecard {

namespace {

// One step of a takeout table: `percent` holds from `from` up to just below the next row's `from`.
// Rows must stay in ascending order, because Lookup does a binary search and Direct takes its size
// from the last row.
struct TakeoutRow {
    std::int64_t from;   // lowest odds10 of the row
    float percent;
};

// The takeouts as listed, uneven steps included: one row of the win table covers 30 and 31, and
// the other table has no 25.30 and no 25.23.
constexpr TakeoutRow kWinTable[] = {
    {0, 13.20f}, {13, 13.71f}, {14, 14.36f}, {15, 14.90f}, {16, 15.36f}, {17, 15.77f}, {18, 16.12f},
    {19, 16.42f}, {20, 16.70f}, {21, 17.16f}, {22, 17.36f}, {23, 17.53f}, {24, 17.70f}, {25, 17.85f},
    {26, 17.98f}, {27, 18.11f}, {28, 18.23f}, {29, 18.33f}, {30, 18.44f}, {32, 18.53f}, {33, 18.62f},
    {34, 18.70f}, {35, 18.78f}, {36, 18.85f}, {37, 18.91f}, {38, 18.98f}, {39, 19.04f}, {40, 19.10f},
    {41, 19.15f}, {42, 19.20f}, {43, 19.25f}, {44, 19.30f}, {45, 19.35f}, {46, 19.39f}, {47, 19.43f},
    {48, 19.47f}, {49, 19.51f}, {50, 19.54f}, {51, 19.58f}, {52, 19.61f}, {53, 19.64f}, {54, 19.67f},
    {55, 19.70f}, {56, 19.73f}, {57, 19.76f}, {58, 19.79f}, {59, 19.82f}, {60, 19.84f}, {61, 19.86f},
    {62, 19.89f}, {63, 19.91f}, {64, 19.93f}, {65, 19.95f}, {66, 19.97f}, {67, 19.99f}, {68, 20.01f},
    {69, 20.03f}, {70, 20.04f}, {71, 20.06f}, {72, 20.08f}, {73, 20.09f}, {74, 20.11f}, {75, 20.12f},
    {76, 20.14f}, {77, 20.15f}, {78, 20.17f}, {79, 20.18f}, {80, 20.19f}, {81, 20.21f}, {82, 20.22f},
    {83, 20.23f}, {84, 20.25f}, {85, 20.26f}, {86, 20.27f}, {87, 20.28f}, {88, 20.29f}, {89, 20.30f},
    {90, 20.31f}, {91, 20.32f}, {92, 20.33f}, {93, 20.34f}, {94, 20.35f}, {95, 20.36f}, {96, 20.37f},
    {98, 20.38f}, {99, 20.39f}, {100, 20.40f}, {101, 20.41f}, {102, 20.42f}, {104, 20.43f}, {105, 20.44f},
    {106, 20.45f}, {108, 20.46f}, {109, 20.47f}, {111, 20.48f}, {112, 20.49f}, {114, 20.50f}, {115, 20.51f},
    {117, 20.52f}, {119, 20.53f}, {120, 20.54f}, {122, 20.55f}, {124, 20.56f}, {126, 20.57f}, {128, 20.58f},
    {130, 20.59f}, {132, 20.60f}, {134, 20.61f}, {137, 20.62f}, {139, 20.63f}, {141, 20.64f}, {144, 20.65f},
    {146, 20.66f}, {149, 20.67f}, {152, 20.68f}, {155, 20.69f}, {158, 20.70f}, {161, 20.71f}, {164, 20.72f},
    {168, 20.73f}, {171, 20.74f}, {175, 20.75f}, {179, 20.76f}, {183, 20.77f}, {187, 20.78f}, {192, 20.79f},
    {197, 20.80f}, {201, 20.81f}, {207, 20.82f}, {212, 20.83f}, {218, 20.84f}, {224, 20.85f}, {230, 20.86f},
    {237, 20.87f}, {244, 20.88f}, {252, 20.89f}, {260, 20.90f}, {269, 20.91f}, {278, 20.92f}, {288, 20.93f},
    {299, 20.94f}, {311, 20.95f}, {323, 20.96f}, {337, 20.97f}, {352, 20.98f}, {368, 20.99f}, {386, 21.00f},
    {406, 21.01f}, {427, 21.02f}, {452, 21.03f}, {479, 21.04f}, {510, 21.05f}, {545, 21.06f}, {585, 21.07f},
    {632, 21.08f}, {687, 21.09f}, {752, 21.10f}, {831, 21.11f}, {929, 21.12f}, {1053, 21.13f}, {1214, 21.14f},
    {1434, 21.15f}, {1753, 21.16f}, {2253, 21.17f}, {3154, 21.18f}, {5255, 21.19f}, {14762, 21.20f},
};

// Serves the pool kinds other than 0 and 1, so also the 6 that ComputeCombinedOdds passes. The
// second bound is 12, so 0 to 11 all give 18.20.
constexpr TakeoutRow kOtherTable[] = {
    {0, 18.20f}, {12, 18.44f}, {13, 19.18f}, {14, 19.79f}, {15, 20.30f}, {16, 20.73f}, {17, 21.11f},
    {18, 21.44f}, {19, 21.73f}, {20, 21.98f}, {21, 22.20f}, {22, 22.42f}, {23, 22.61f}, {24, 22.77f},
    {25, 22.92f}, {26, 23.06f}, {27, 23.19f}, {28, 23.31f}, {29, 23.42f}, {30, 23.52f}, {31, 23.61f},
    {32, 23.70f}, {33, 23.78f}, {34, 23.86f}, {35, 23.93f}, {36, 24.00f}, {37, 24.06f}, {38, 24.12f},
    {39, 24.18f}, {40, 24.23f}, {41, 24.28f}, {42, 24.33f}, {43, 24.38f}, {44, 24.42f}, {45, 24.46f},
    {46, 24.50f}, {47, 24.54f}, {48, 24.58f}, {49, 24.61f}, {50, 24.65f}, {51, 24.68f}, {52, 24.71f},
    {53, 24.75f}, {54, 24.78f}, {55, 24.80f}, {56, 24.83f}, {57, 24.86f}, {58, 24.88f}, {59, 24.90f},
    {60, 24.93f}, {61, 24.95f}, {62, 24.97f}, {63, 24.99f}, {64, 25.01f}, {65, 25.03f}, {66, 25.05f},
    {67, 25.07f}, {68, 25.08f}, {69, 25.10f}, {70, 25.12f}, {71, 25.13f}, {72, 25.15f}, {73, 25.16f},
    {74, 25.18f}, {75, 25.19f}, {76, 25.21f}, {77, 25.22f}, {78, 25.24f}, {79, 25.25f}, {80, 25.26f},
    {81, 25.27f}, {82, 25.28f}, {83, 25.29f}, {84, 25.31f}, {85, 25.32f}, {86, 25.33f}, {87, 25.34f},
    {88, 25.35f}, {89, 25.36f}, {90, 25.37f}, {91, 25.38f}, {93, 25.39f}, {94, 25.40f}, {95, 25.41f},
    {96, 25.42f}, {97, 25.43f}, {98, 25.44f}, {100, 25.45f}, {101, 25.46f}, {102, 25.47f}, {104, 25.48f},
    {105, 25.49f}, {107, 25.50f}, {108, 25.51f}, {110, 25.52f}, {111, 25.53f}, {112, 25.54f}, {114, 25.55f},
    {116, 25.56f}, {118, 25.57f}, {120, 25.58f}, {122, 25.59f}, {124, 25.60f}, {126, 25.61f}, {128, 25.62f},
    {130, 25.63f}, {133, 25.64f}, {135, 25.65f}, {137, 25.66f}, {140, 25.67f}, {143, 25.68f}, {145, 25.69f},
    {148, 25.70f}, {151, 25.71f}, {154, 25.72f}, {157, 25.73f}, {161, 25.74f}, {164, 25.75f}, {168, 25.76f},
    {172, 25.77f}, {176, 25.78f}, {180, 25.79f}, {184, 25.80f}, {189, 25.81f}, {194, 25.82f}, {199, 25.83f},
    {204, 25.84f}, {210, 25.85f}, {216, 25.86f}, {222, 25.87f}, {229, 25.88f}, {236, 25.89f}, {244, 25.90f},
    {252, 25.91f}, {261, 25.92f}, {270, 25.93f}, {280, 25.94f}, {291, 25.95f}, {303, 25.96f}, {316, 25.97f},
    {330, 25.98f}, {345, 25.99f}, {362, 26.00f}, {380, 26.01f}, {400, 26.02f}, {423, 26.03f}, {449, 26.04f},
    {478, 26.05f}, {511, 26.06f}, {548, 26.07f}, {592, 26.08f}, {643, 26.09f}, {705, 26.10f}, {779, 26.11f},
    {870, 26.12f}, {986, 26.13f}, {1137, 26.14f}, {1344, 26.15f}, {1642, 26.16f}, {2110, 26.17f},
    {2954, 26.18f}, {4922, 26.19f}, {15762, 26.20f},
};

template <std::size_t N> float Lookup(const TakeoutRow (&table)[N], std::int64_t odds10)
{
    // The last row whose bound is not above odds10; the first row below the second bound.
    const TakeoutRow *end = table + N;
    // Starting at the second row keeps `it - 1` inside the table even for an odds10 below every
    // bound. In the win table 31 stops at the row from 32, and the step back gives the row from
    // 30, 18.44.
    const TakeoutRow *it =
        std::upper_bound(table + 1, end, odds10, [](std::int64_t v, const TakeoutRow &r) { return v < r.from; });
    return (it - 1)->percent;
}

// The 11-digit vote total; 0 when it is not a number.
std::int64_t VoteTotal(const std::string &text)
{
    const std::string t = text::TrimmedAscii(text);
    // Any number of 18 digits fits a 64-bit integer, so the loop below cannot overflow.
    if (t.empty() || t.size() > 18)
        return 0;
    std::int64_t v = 0;
    for (char c : t) {
        if (c < '0' || c > '9')
            return 0;
        v = v * 10 + (c - '0');
    }
    return v;
}

// Rank texts over the slots, ordered by estimate: the selection order of the list, a slot without
// share left out, equal shares sharing a rank.
void RankTexts(const std::array<float, kCombinedHorses> &share, const std::array<float, kCombinedHorses> &odds,
               int count, std::array<std::string, kCombinedHorses> &out)
{
    std::array<int, kCombinedHorses> order{};
    for (int i = 0; i < count; ++i)
        order[static_cast<std::size_t>(i)] = i;
    // Reads the estimate through `order`, so it follows the swaps below while `odds` itself stays
    // in slot order.
    auto value = [&](int pos) { return odds[static_cast<std::size_t>(order[static_cast<std::size_t>(pos)])]; };
    // After pass i the smallest positive estimate left stands at position i. An estimate of 0 or
    // less gives way to whatever follows and so sinks to the end.
    for (int i = 0; i < count; ++i)
        for (int j = i + 1; j < count; ++j)
            if ((value(j) < value(i) && value(j) > 0) || value(i) <= 0)
                std::swap(order[static_cast<std::size_t>(i)], order[static_cast<std::size_t>(j)]);
    std::array<int, kCombinedHorses> rank{};
    for (int pos = 0; pos < count; ++pos) {
        const auto slot = static_cast<std::size_t>(order[static_cast<std::size_t>(pos)]);
        if (share[slot] == 0)
            continue;
        // The position is the rank unless the share equals that of the horse before: a tie for
        // first gives 1, 1, 3. Shares are compared and not odds, so two horses both capped at
        // 999.9 can still rank apart. An equal share is also not 0, so rank[before] has been set
        // by then.
        int r = pos + 1;
        if (pos > 0) {
            const auto before = static_cast<std::size_t>(order[static_cast<std::size_t>(pos - 1)]);
            if (share[before] == share[slot])
                r = rank[before];
        }
        rank[slot] = r;
        out[slot] = EstimateText(odds[slot]) + "(" + records::PadText(true, 2, std::to_string(r)) + ")";
    }
}

} // namespace

namespace {

// Every odds10 up to the last bound of a table, looked up once: the odds page asks for thousands.
template <std::size_t N> const std::vector<float> &Direct(const TakeoutRow (&table)[N])
{
    // The static belongs to the template instance, which N alone selects. The two tables differ in
    // length, so each gets its own vector; tables of equal length would share the one built first.
    static const std::vector<float> direct = [&table] {
        std::vector<float> v(static_cast<std::size_t>(table[N - 1].from) + 1);
        for (std::size_t i = 0; i < v.size(); ++i)
            v[i] = Lookup(table, static_cast<std::int64_t>(i));
        return v;
    }();
    return direct;
}

// Gives what Lookup would for any odds10 without the search: below 0 the first row, past the last
// bound the last row, which has no upper end.
template <std::size_t N> float Takeout(const TakeoutRow (&table)[N], std::int64_t odds10)
{
    const std::vector<float> &direct = Direct(table);
    if (odds10 < 0)
        return table[0].percent;
    return odds10 < static_cast<std::int64_t>(direct.size()) ? direct[static_cast<std::size_t>(odds10)]
                                                              : table[N - 1].percent;
}

} // namespace

float EffectiveTakeout(int poolKind, std::int64_t odds10)
{
    return poolKind == 0 || poolKind == 1 ? Takeout(kWinTable, odds10) : Takeout(kOtherTable, odds10);
}


// With pool kind 6 and odds10 100 the takeout is 25.45, so 74.55 percent is paid out. A total of
// 1,000,000 then puts 74,550 votes on the combination, a share of 7.455. The total cancels out
// except for the roundings.
float VoteShareFromOdds(int poolKind, std::int64_t total, std::int64_t odds10)
{
    // Both values are divisors below. ComputeCombinedOdds skips the negative result just as it
    // skips a share of 0.
    if (odds10 <= 0 || total <= 0)
        return -1.0f;
    const float takeout = EffectiveTakeout(poolKind, odds10);
    const auto r1 = static_cast<float>(100.0L - takeout);
    const auto r2 = static_cast<float>(static_cast<long double>(total * 100) * r1);
    const auto votes = static_cast<float>(static_cast<long double>(r2) / (10.0L * odds10) * 0.01L);
    return static_cast<float>(static_cast<long double>(votes) / total * 100.0L);
}

std::string EstimateText(float odds)
{
    // 12.34 becomes 123.4, then 123.9 with the half added, and is floored to 123. The digits are
    // then split as integers into 12 and 3, so no second rounding can creep in while printing.
    const long double tenths = std::floor(static_cast<long double>(odds) * 10.0L + 0.5L);
    const auto whole = static_cast<long long>(tenths);
    const std::string text = std::to_string(whole / 10) + "." + std::to_string(whole % 10);
    return records::PadText(true, 5, text);
}

CombinedOdds ComputeCombinedOdds(const records::JV_O6 &o6, const records::JV_O1 *o1, int runnerCount)
{
    CombinedOdds c;
    // A slot without an estimate keeps 99999, above the 999.9 cap, so RankTexts puts it behind
    // every real estimate.
    c.winOdds.fill(99999.0f);
    c.placeOdds.fill(99999.0f);
    const int count = std::clamp(runnerCount, 0, kCombinedHorses);
    const std::int64_t total = VoteTotal(o6.voteTotal);
    if (total <= 0)
        return c;
    // Only one combination can be the exact result, so shares may be added: a horse's win share
    // sums the combinations that have it first, its place share those that name it anywhere. Over
    // all horses the place shares therefore add up to three times the win shares.
    for (const records::OData3 &e : o6.trifectaOdds) {
        if (e.odds <= 0)
            continue;
        // The share depends on the odds alone: worked out once for the three places.
        const float s = VoteShareFromOdds(6, total, e.odds);
        if (s <= 0)
            continue;
        for (std::size_t place = 0; place < 3; ++place) {
            const int n = e.horse[place];
            // Horse numbers count from 1 and slots from 0; a number outside 1 to 18 would index
            // past the arrays.
            if (n < 1 || n > kCombinedHorses)
                continue;
            const auto h = static_cast<std::size_t>(n - 1);
            c.placeShare[h] = static_cast<float>(static_cast<long double>(c.placeShare[h]) + s);
            if (place == 0)
                c.winShare[h] = static_cast<float>(static_cast<long double>(c.winShare[h]) + s);
        }
    }
    const bool twoPlaces = o1 && o1->placePayKey == 2;
    // The takeout depends on the odds and the odds on the takeout, so a first guess with 75
    // percent paid out picks the table row. A share of 20 in a total of 1,000,000 is 200,000
    // votes: the guess is 37.5, cut to 37, the takeout 18.91, and the odds come to 0.8109 *
    // 1,000,000 / 200,000, about 4.05.
    const auto base = static_cast<float>(total * 0.75L);
    auto estimate = [&](float s, float &odds) {
        const auto votes = static_cast<float>(total * (static_cast<long double>(s) * 0.01L));
        if (votes <= 0)
            return;
        const auto est = static_cast<float>(static_cast<long double>(base) / votes * 10.0L);
        const float takeout = EffectiveTakeout(0, static_cast<std::int64_t>(est));
        odds = static_cast<float>((100.0L - takeout) * 0.01L * total / votes);
        if (odds > 999.9L)
            odds = 999.9f;
    };
    for (int i = 0; i < count; ++i) {
        const auto h = static_cast<std::size_t>(i);
        if (c.winShare[h] != 0)
            estimate(c.winShare[h], c.winOdds[h]);
        if (c.placeShare[h] != 0) {
            // The sum covers three places, so with two paid only two thirds of it count: 60
            // becomes 40. This has to happen before the estimate, which reads the scaled value.
            if (twoPlaces)
                c.placeShare[h] = static_cast<float>(static_cast<long double>(c.placeShare[h]) * (1.0L / 3.0L) * 2.0L);
            estimate(c.placeShare[h], c.placeOdds[h]);
        }
        // The estimate needs the sum over the places, so the division waits until after it. Each
        // slot is divided alike, which keeps equal shares equal for RankTexts.
        if (c.placeShare[h] > 0)
            c.placeShare[h] = static_cast<float>(static_cast<long double>(c.placeShare[h]) / 3.0L);
    }
    RankTexts(c.winShare, c.winOdds, count, c.winText);
    RankTexts(c.placeShare, c.placeOdds, count, c.placeText);
    return c;
}

} // namespace kv::racecard
