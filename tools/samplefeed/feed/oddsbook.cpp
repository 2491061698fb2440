/*
 * Turns the market chances of one race's runners into betting pools, votes, odds and popularity
 * ranks. The constructor does nearly all the work in a fixed sequence: chances, pools, combination
 * probabilities, votes, then ranks. The query methods are const and read those tables, deriving
 * odds from a kind's pool, payback rate and votes. Tables are flat arrays in which a zero means no
 * votes, so scratched horses and unused orderings of a combination come out as zero odds and no
 * rank. Random draws happen only in the constructor, so reordering its steps changes the numbers a
 * seed yields.
 */
#include "samplefeed/feed/oddsbook.h"

#include <algorithm>
#include <numeric>

namespace kv::samplefeed {

namespace {

// Odds in tenths, rounded down: the pool times the payback rate, divided by the votes. With
// 1,000,000 votes in the pool, rate 800 and 200,000 votes on the combination, the result is 40, or
// 4.0 times. Zero votes return 0 before the division, and anything else is held between 10 (the
// stake back) and maxValue.
int Odds10(long long pool, int rateMille, long long votes, int maxValue)
{
    if (votes <= 0)
        return 0;
    long long odds = pool * rateMille / 100 / votes;
    return static_cast<int>(std::clamp<long long>(odds, 10, maxValue));
}

} // namespace

// Part of the pool paid back, in thousandths. Several odds methods and the constructor's win odds
// carry the same rates as literals, so a change here has to be repeated there.
int OddsBook::RateMille(Kind k)
{
    switch (k) {
    case Win: case Place: return 800;
    case Bracket: case Quinella: case Wide: return 775;
    case Exacta: case Trio: return 750;
    default: return 725;
    }
}

OddsBook::OddsBook(const World &world, const Race &race, const std::vector<bool> &out, std::uint64_t seed,
                   double drift)
    : m_n(race.runnerCount), m_out(out)
{
    // The key stays distinct per race while raceNo is below 20 and course * 20 + raceNo below
    // 1000: day 5, course 3, race 11 gives 5071. Drift is not part of it.
    Rng rng = Rng::For(seed, "odds", static_cast<std::uint64_t>(race.day) * 1000 +
                                         static_cast<std::uint64_t>(race.course) * 20 +
                                         static_cast<std::uint64_t>(race.raceNo));
    // Pads a short list with false. Entry i is the i-th runner here but horse i + 1 in out(), so
    // the runners must be stored in number order.
    m_out.resize(static_cast<std::size_t>(m_n), false);
    // Indexed by horse number, 1 to 18; slot 0 stays unused.
    std::vector<double> p(19, 0.0);
    double total = 0;
    m_bracketOf.assign(19, 0);
    for (int i = 0; i < m_n; ++i) {
        const Runner &r = world.runners[static_cast<std::size_t>(race.firstRunner + i)];
        m_bracketOf[static_cast<std::size_t>(r.number)] = r.bracket;
        if (m_out[static_cast<std::size_t>(i)])
            continue;
        ++m_starters;
        double q = r.marketP;
        // An exponential factor keeps the chance positive however large the draw; the sum is
        // brought back to 1 below.
        if (drift > 0)
            q *= FixedExp(rng.normal() * drift);
        p[static_cast<std::size_t>(r.number)] = q;
        total += q;
    }
    // Dividing by the starters' total spreads the share of scratched horses over the rest. With no
    // starters the chances all stay 0.
    for (double &q : p)
        q /= total > 0 ? total : 1;

    // Pools in votes of 100 yen: the share of each kind in the race's sales.
    static const double share[KindCount] = {0.06, 0.08, 0.03, 0.10, 0.08, 0.07, 0.16, 0.42};
    // The shares add up to 1 and must follow the order of Kind. Sales of 1,000,000,000 yen give
    // the win pool about 600,000 votes.
    for (int k = 0; k < KindCount; ++k)
        m_pool[static_cast<std::size_t>(k)] = static_cast<long long>(race.sales * share[k] / 100);
    // Relies on m_starters, so it has to come after the runner loop.
    if (!bracketSold())
        m_pool[Bracket] = 0;

    // Votes follow the chances with a little noise, rounded at random so that the unlikeliest
    // combinations end with none.
    auto votesFor = [&](double q, long long pool) {
        // An expected 12.3 votes becomes 13 about three times in ten and 12 otherwise, which keeps
        // the average. A zero chance gives 0 votes but still uses up its draws.
        double x = q * pool * FixedExp(rng.normal() * 0.08);
        long long v = static_cast<long long>(x);
        if (rng.uniform() < x - static_cast<double>(v))
            ++v;
        return v;
    };
    const int n = m_n;
    m_winVotes.assign(19, 0);
    m_placeVotes.assign(19, 0);
    m_quinella.assign(18 * 18, 0);
    m_wide.assign(18 * 18, 0);
    m_exacta.assign(18 * 18, 0);
    m_trio.assign(18 * 18 * 18, 0);
    m_trifecta.assign(18 * 18 * 18, 0);
    m_bracketVotes.assign(64, 0);
    std::vector<double> top3(19, 0.0), quin(18 * 18, 0.0), wide(18 * 18, 0.0), trio(18 * 18 * 18, 0.0);
    std::vector<double> tri(18 * 18 * 18, 0.0), ex(18 * 18, 0.0);
    // With chances 0.5, 0.2 and 0.1 for a, b and c, a-b is 0.5 * 0.2 / 0.5 = 0.2 and a-b-c is 0.2
    // * 0.1 / 0.3 = 0.067. The 1e-9 floor keeps the divisor positive when the leading horses hold
    // practically the whole chance.
    for (int a = 1; a <= n; ++a) {
        if (p[static_cast<std::size_t>(a)] <= 0)
            continue;
        for (int b = 1; b <= n; ++b) {
            if (b == a || p[static_cast<std::size_t>(b)] <= 0)
                continue;
            double pa = p[static_cast<std::size_t>(a)], pb = p[static_cast<std::size_t>(b)];
            double pab = pa * pb / std::max(1e-9, 1 - pa);
            ex[static_cast<std::size_t>(index2(a, b))] = pab;
            for (int c = 1; c <= n; ++c) {
                if (c == a || c == b || p[static_cast<std::size_t>(c)] <= 0)
                    continue;
                double pabc = pab * p[static_cast<std::size_t>(c)] / std::max(1e-9, 1 - pa - pb);
                tri[static_cast<std::size_t>(index3(a, b, c))] = pabc;
                int s[3] = {a, b, c};
                // Sorting sends all six finishing orders of a trio to one cell.
                std::sort(s, s + 3);
                trio[static_cast<std::size_t>(index3(s[0], s[1], s[2]))] += pabc;
                top3[static_cast<std::size_t>(a)] += pabc;
                top3[static_cast<std::size_t>(b)] += pabc;
                top3[static_cast<std::size_t>(c)] += pabc;
            }
        }
    }
    // A wide pair wins with any third horse, so its chance sums the trios holding both. Each trio
    // contains three pairs, and the division by 3 makes the shares of the pool add up to 1.
    for (int a = 1; a <= n; ++a)
        for (int b = a + 1; b <= n; ++b) {
            quin[static_cast<std::size_t>(index2(a, b))] = ex[static_cast<std::size_t>(index2(a, b))] + ex[static_cast<std::size_t>(index2(b, a))];
            double w = 0;
            for (int c = 1; c <= n; ++c) {
                if (c == a || c == b)
                    continue;
                int s[3] = {a, b, c};
                std::sort(s, s + 3);
                w += trio[static_cast<std::size_t>(index3(s[0], s[1], s[2]))];
            }
            wide[static_cast<std::size_t>(index2(a, b))] = w / 3;
        }

    m_winOdds.assign(19, 0);
    m_winPop.assign(19, 0);
    for (int i = 0; i < n; ++i) {
        const Runner &r = world.runners[static_cast<std::size_t>(race.firstRunner + i)];
        int h = r.number;
        if (m_out[static_cast<std::size_t>(i)])
            continue;
        if (drift > 0) {
            m_winVotes[static_cast<std::size_t>(h)] = votesFor(p[static_cast<std::size_t>(h)], m_pool[Win]);
            m_winOdds[static_cast<std::size_t>(h)] = Odds10(m_pool[Win], 800, m_winVotes[static_cast<std::size_t>(h)], 9999);
        } else {
            // The final win odds are the runner's own, the ones its result shows.
            m_winOdds[static_cast<std::size_t>(h)] = r.winOdds;
            // Odds10 run backwards at rate 800: a pool of 600,000 and odds of 35 give 137,142
            // votes, which lead back to 35.
            m_winVotes[static_cast<std::size_t>(h)] = m_pool[Win] * 8 / std::max(1, r.winOdds);
        }
        // Three horses fill the first three places, so the top3 chances sum to 3 and are scaled to
        // shares.
        m_placeVotes[static_cast<std::size_t>(h)] = votesFor(top3[static_cast<std::size_t>(h)] / 3, m_pool[Place]);
    }
    {
        std::vector<long long> v(m_winOdds.begin(), m_winOdds.end());
        // Ranks wants larger values first, so short odds become large numbers, while horses
        // without odds stay 0 and unranked. Ranking by odds keeps popularity in step with the odds
        // shown.
        for (std::size_t h = 0; h < v.size(); ++h)
            v[h] = m_winOdds[h] > 0 ? 100000000LL - m_winOdds[h] : 0;
        m_winPop = Ranks(v);
    }
    for (int a = 1; a <= n; ++a)
        for (int b = 1; b <= n; ++b) {
            if (a == b)
                continue;
            m_exacta[static_cast<std::size_t>(index2(a, b))] = votesFor(ex[static_cast<std::size_t>(index2(a, b))], m_pool[Exacta]);
            if (a < b) {
                m_quinella[static_cast<std::size_t>(index2(a, b))] = votesFor(quin[static_cast<std::size_t>(index2(a, b))], m_pool[Quinella]);
                m_wide[static_cast<std::size_t>(index2(a, b))] = votesFor(wide[static_cast<std::size_t>(index2(a, b))], m_pool[Wide]);
            }
            for (int c = 1; c <= n; ++c) {
                if (c == a || c == b)
                    continue;
                m_trifecta[static_cast<std::size_t>(index3(a, b, c))] = votesFor(tri[static_cast<std::size_t>(index3(a, b, c))], m_pool[Trifecta]);
                if (a < b && b < c)
                    m_trio[static_cast<std::size_t>(index3(a, b, c))] = votesFor(trio[static_cast<std::size_t>(index3(a, b, c))], m_pool[Trio]);
            }
        }
    // Bracket votes are the quinella votes scaled to the bracket pool, so m_quinella must be
    // filled first. With pools in the ratio 3 to 10, a pair with 1,000 votes adds 300. Two horses
    // of one bracket count for the pair x-x.
    if (bracketSold())
        for (int a = 1; a <= n; ++a)
            for (int b = a + 1; b <= n; ++b) {
                int x = m_bracketOf[static_cast<std::size_t>(a)], y = m_bracketOf[static_cast<std::size_t>(b)];
                if (x > y)
                    std::swap(x, y);
                m_bracketVotes[static_cast<std::size_t>((x - 1) * 8 + (y - 1))] +=
                    m_quinella[static_cast<std::size_t>(index2(a, b))] * m_pool[Bracket] / std::max<long long>(1, m_pool[Quinella]);
            }
    m_placePop = Ranks(m_placeVotes);
    m_bracketPop = Ranks(m_bracketVotes);
    m_quinellaPop = Ranks(m_quinella);
    m_widePop = Ranks(m_wide);
    m_exactaPop = Ranks(m_exacta);
    m_trioPop = Ranks(m_trio);
    m_trifectaPop = Ranks(m_trifecta);
}

// Votes of 0, 50, 80, 50 give ranks 0, 2, 1, 3: equal votes get separate ranks, the lower index
// first, and no votes means rank 0.
std::vector<int> OddsBook::Ranks(const std::vector<long long> &votes)
{
    std::vector<int> order(votes.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return votes[static_cast<std::size_t>(a)] > votes[static_cast<std::size_t>(b)];
    });
    std::vector<int> rank(votes.size(), 0);
    int r = 0;
    for (int i : order)
        if (votes[static_cast<std::size_t>(i)] > 0)
            rank[static_cast<std::size_t>(i)] = ++r;
    return rank;
}

// out() also rejects numbers outside the field, so these three return 0 for them instead of
// indexing the tables.
int OddsBook::winOdds(int h) const { return out(h) ? 0 : m_winOdds[static_cast<std::size_t>(h)]; }
int OddsBook::winPopularity(int h) const { return out(h) ? 0 : m_winPop[static_cast<std::size_t>(h)]; }
int OddsBook::placePopularity(int h) const { return out(h) ? 0 : m_placePop[static_cast<std::size_t>(h)]; }

void OddsBook::placeOdds(int h, int &low, int &high) const
{
    low = high = 0;
    if (out(h) || m_placeVotes[static_cast<std::size_t>(h)] <= 0)
        return;
    // The payout depends on which others place with it: the most backed give the least.
    std::vector<long long> others;
    for (int i = 1; i <= m_n; ++i)
        if (i != h && !out(i))
            others.push_back(m_placeVotes[static_cast<std::size_t>(i)]);
    std::sort(others.begin(), others.end(), std::greater<>());
    std::size_t places = m_starters >= 8 ? 3 : 2;
    // In a very small field there may be fewer companions than places; the profit is then split
    // among k + 1 horses.
    std::size_t k = std::min(places - 1, others.size());
    long long most = 0, least = 0;
    for (std::size_t i = 0; i < k; ++i) {
        most += others[i];
        least += others[others.size() - 1 - i];
    }
    // With 8,000 left after the deduction, 1,000 votes on this horse and 3,500 on two others, the
    // profit is 3,500 and the payout 100 + 116 = 216 yen, or 21 in tenths. Without profit the
    // stake comes back.
    auto odds = [&](long long othersVotes) {
        long long mine = m_placeVotes[static_cast<std::size_t>(h)];
        long long profit = m_pool[Place] * 800 / 1000 - mine - othersVotes;
        long long payout = 100 + (profit > 0 ? profit * 100 / (static_cast<long long>(k + 1) * mine) : 0);
        return static_cast<int>(std::clamp<long long>(payout / 10, 10, 9999));
    };
    low = odds(most);
    high = odds(least);
}

// Brackets run from 1 to 8 with a <= b; the reverse order reads a cell that is never filled.
int OddsBook::bracketOdds(int a, int b) const
{
    if (!bracketSold())
        return 0;
    return Odds10(m_pool[Bracket], 775, m_bracketVotes[static_cast<std::size_t>((a - 1) * 8 + (b - 1))], 99999);
}

int OddsBook::bracketPopularity(int a, int b) const
{
    return bracketSold() ? m_bracketPop[static_cast<std::size_t>((a - 1) * 8 + (b - 1))] : 0;
}

// Any kind but Exacta reads the quinella votes, so Wide must go through wideOdds.
int OddsBook::pairOdds(Kind k, int a, int b) const
{
    const auto &v = k == Exacta ? m_exacta : m_quinella;
    return Odds10(m_pool[k], RateMille(k), v[static_cast<std::size_t>(index2(a, b))], 999999);
}

int OddsBook::pairPopularity(Kind k, int a, int b) const
{
    const auto &v = k == Exacta ? m_exactaPop : m_quinellaPop;
    return v[static_cast<std::size_t>(index2(a, b))];
}

// Expects a < b. Each possible third horse c makes a-b, a-c and b-c the winning pairs, and the
// profit is split three ways; the extremes over c are the range.
void OddsBook::wideOdds(int a, int b, int &low, int &high) const
{
    low = high = 0;
    long long mine = m_wide[static_cast<std::size_t>(index2(a, b))];
    if (mine <= 0)
        return;
    int best = 0, worst = 99999;
    for (int c = 1; c <= m_n; ++c) {
        if (c == a || c == b || out(c))
            continue;
        long long ac = m_wide[static_cast<std::size_t>(a < c ? index2(a, c) : index2(c, a))];
        long long bc = m_wide[static_cast<std::size_t>(b < c ? index2(b, c) : index2(c, b))];
        long long profit = m_pool[Wide] * 775 / 1000 - mine - ac - bc;
        long long payout = 100 + (profit > 0 ? profit * 100 / (3 * mine) : 0);
        int odds = static_cast<int>(std::clamp<long long>(payout / 10, 10, 99999));
        best = std::max(best, odds);
        worst = std::min(worst, odds);
    }
    // No other starter could come third, so both stay 0.
    if (best == 0)
        return;
    low = worst;
    high = best;
}

int OddsBook::widePopularity(int a, int b) const { return m_widePop[static_cast<std::size_t>(index2(a, b))]; }

// Only ascending a < b < c has votes.
int OddsBook::trioOdds(int a, int b, int c) const
{
    return Odds10(m_pool[Trio], 750, m_trio[static_cast<std::size_t>(index3(a, b, c))], 999999);
}

int OddsBook::trioPopularity(int a, int b, int c) const { return m_trioPop[static_cast<std::size_t>(index3(a, b, c))]; }

int OddsBook::trifectaOdds(int a, int b, int c) const
{
    return Odds10(m_pool[Trifecta], 725, m_trifecta[static_cast<std::size_t>(index3(a, b, c))], 9999999);
}

int OddsBook::trifectaPopularity(int a, int b, int c) const
{
    return m_trifectaPop[static_cast<std::size_t>(index3(a, b, c))];
}

// There are no range checks: pair kinds need b and triples c as well, since a left-out 0 points to
// a wrong cell.
long long OddsBook::votes(Kind k, int a, int b, int c) const
{
    switch (k) {
    case Win: return m_winVotes[static_cast<std::size_t>(a)];
    case Place: return m_placeVotes[static_cast<std::size_t>(a)];
    case Bracket: return m_bracketVotes[static_cast<std::size_t>((a - 1) * 8 + (b - 1))];
    case Quinella: return m_quinella[static_cast<std::size_t>(index2(a, b))];
    case Wide: return m_wide[static_cast<std::size_t>(index2(a, b))];
    case Exacta: return m_exacta[static_cast<std::size_t>(index2(a, b))];
    case Trio: return m_trio[static_cast<std::size_t>(index3(a, b, c))];
    default: return m_trifecta[static_cast<std::size_t>(index3(a, b, c))];
    }
}

// A pool of 10,000 at rate 800 with votes 1,000 and 3,000 leaves a profit of 4,000, half for each:
// 300 yen, and 166 cut to 160. Results keep the order of the votes, and an empty list gives an
// empty result.
std::vector<long long> OddsBook::Shares(long long pool, int rateMille, const std::vector<long long> &votes)
{
    // Each winning combination gets back its stake and an equal part of what is left over.
    long long stakes = 0;
    // An unbacked winner counts as one vote, which also keeps the later division off zero.
    for (long long v : votes)
        stakes += std::max<long long>(v, 1);
    long long profit = pool * rateMille / 1000 - stakes;
    std::vector<long long> yen;
    for (long long v : votes) {
        long long mine = std::max<long long>(v, 1);
        long long pay = 100 + (profit > 0 ? profit * 100 / (static_cast<long long>(votes.size()) * mine) : 0);
        yen.push_back(std::max<long long>(100, pay / 10 * 10));
    }
    return yen;
}

} // namespace kv::samplefeed
