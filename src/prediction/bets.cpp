#include "prediction/bets.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace kv::prediction {

namespace {

constexpr float kNoOdds = 999.9f;

// Turns the scores of one kind into percent shares of the field; about 100 in all, at least 1 each.
void Shares(std::span<TYosou> yosou, float TYosou::*score, float TYosou::*share, int counted)
{
    double total = 0.0;
    for (TYosou &y : yosou) {
        if (y.*score > 0) {
            y.*share = y.*score;
            total += y.*share;
        }
    }
    if (!(total > 0))
        return;
    for (TYosou &y : yosou) {
        if (y.*score > 0)
            y.*share = static_cast<float>(y.*share / total * (100 - counted) + 0.00001);
        else
            y.*share = 0.0f;
        y.*share += 1.0f;
        if (y.*share < 1.0f)
            y.*share = 1.0f;
    }
}

} // namespace

bool SuggestBets(const RaceConditions &race, std::span<TYosou> yosou, std::span<const int> rating,
                 std::span<const int> jockeyTier, int blockingRunners, BetSuggestion &bets)
{
    const int n = static_cast<int>(yosou.size());

    // Fair odds: the field's rating pool, less a fifth for the take, over each runner's rating.
    // Every rating joins the pool, a negative one too; a pool of 0 leaves every runner at 0. A
    // runner whose quotient is not a positive number (no positive rating, or a pool that the
    // negative ratings took to 0 or below) gets no fair odds: 999.9, which also keeps it out of
    // the bets.
    long long pool = 0;
    for (int u = 0; u < n; ++u) {
        if (!yosou[u].excluded)
            pool += rating[u];
    }
    std::array<bool, kMaxPredictedRunners> noOdds{};
    if (pool != 0) {
        pool = static_cast<long long>(std::trunc(static_cast<double>(pool) - static_cast<double>(pool) * 0.2));
        for (int u = 0; u < n; ++u) {
            float odds = kNoOdds;
            if (pool != 0 && !yosou[u].excluded && rating[u] > 0)
                odds = static_cast<float>(static_cast<double>(pool) / rating[u]);
            if (!(odds > 0)) {
                odds = kNoOdds;
                noOdds[static_cast<std::size_t>(u)] = true;
            }
            yosou[u].fairOdds = std::min(odds, kNoOdds);
        }
    }

    for (TYosou &y : yosou) {
        if (y.noUsablePastRun)
            y.firstScore = y.secondScore = 0.0f;
    }

    std::array<int, kMaxPredictedRunners> byFirst{};
    std::array<int, kMaxPredictedRunners> bySecond{};
    std::array<int, kMaxPredictedRunners> byOdds{};
    for (int i = 0; i < kMaxPredictedRunners; ++i)
        byFirst[i] = bySecond[i] = byOdds[i] = i;
    for (int i = 0; i + 1 < n; ++i) {
        for (int j = i + 1; j < n; ++j) {
            if (yosou[byFirst[i]].firstScore < yosou[byFirst[j]].firstScore)
                std::swap(byFirst[i], byFirst[j]);
            if (yosou[bySecond[i]].secondScore < yosou[bySecond[j]].secondScore)
                std::swap(bySecond[i], bySecond[j]);
            if (yosou[byOdds[i]].fairOdds > yosou[byOdds[j]].fairOdds)
                std::swap(byOdds[i], byOdds[j]);
        }
    }
    const int top = byFirst[0];
    const float topScore = yosou[top].firstScore;

    int counted = 0;
    for (const TYosou &y : yosou)
        counted += y.excluded ? 0 : 1;
    Shares(yosou, &TYosou::firstScore, &TYosou::firstShare, counted);
    Shares(yosou, &TYosou::secondScore, &TYosou::secondShare, counted);

    const bool newcomers = race.conditionCode == 701 || race.conditionCode == 702;
    if (!(topScore >= 10) || blockingRunners >= 1 || newcomers) {
        if (!(topScore >= 10) || newcomers) {
            for (TYosou &y : yosou)
                y.noUsablePastRun = true;
        }
        for (TYosou &y : yosou) {
            if (y.noUsablePastRun)
                y.firstScore = y.secondScore = y.firstShare = y.secondShare = 0.0f;
        }
        return false;
    }

    // The win pick.
    const int candidate = top + 1;
    int pick = -1;
    const int type = race.raceType;
    if (race.raceClass != 0) {
        if (type == 11 || (type == 12 && race.raceGrade != "A" && race.raceMonth < 8)) {
            if (race.runnerCount < 17 || race.raceGradeClass > 4)
                pick = candidate;
            const bool beforeSeptember10 = race.raceMonth < 9 || (race.raceMonth == 9 && race.raceDay < 10);
            if (topScore < 70 && type == 11 && race.raceGradeClass > 4 && beforeSeptember10)
                pick = -1;
        } else if (type == 11 || type == 12) {
            pick = candidate;
        } else if (type >= 13) {
            switch (race.raceClass) {
            case 1:
                if (topScore >= 60)
                    pick = candidate;
                break;
            case 2:
                if (race.runnerCount <= 16)
                    pick = candidate;
                break;
            case 3:
            case 4: pick = candidate; break;
            default: break;
            }
        }
    } else {
        if (topScore >= 35 && race.runnerCount <= 16)
            pick = candidate;
        if (jockeyTier[top] == 4 && topScore < 40)
            pick = -1;
    }
    if (pick != -1 && noOdds[static_cast<std::size_t>(top)])
        pick = -1;
    bets.winPick = pick;
    bets.winPickCopy = pick;
    if (pick == -1)
        return true;

    // Quinella pairs with the pick, by second score.
    int pairs = 0;
    const auto addPair = [&](int a, int b) {
        bets.pairs[pairs].first = std::min(a, b);
        bets.pairs[pairs].second = std::max(a, b);
        ++pairs;
    };
    for (int pos = 0; pos < n && pairs < 6; ++pos) {
        const int p = bySecond[pos];
        const float second = yosou[p].secondScore;
        if (race.raceGradeClass > 4 && ((type == 11 && second < 10) || (type > 11 && second < 30)))
            break;
        if (yosou[p].fairOdds >= 300 || p + 1 == pick || (type >= 13 && race.raceClass == 1 && second < 30))
            continue;
        addPair(p + 1, pick);
    }
    // Class 1 fills up with pairs among the runners in places 2 to 4 by first score; only a
    // scratched runner (and one without fair odds) is left out.
    if (race.raceClass == 1 && pairs < 6) {
        std::array<int, 3> next{};
        int usable = 0;
        for (int pos = 2; pos <= 4 && pos < n; ++pos) {
            if (!yosou[byFirst[pos]].excluded && !noOdds[static_cast<std::size_t>(byFirst[pos])])
                next[usable++] = byFirst[pos];
        }
        for (int a = 0; a < usable && pairs < 6; ++a)
            for (int b = a + 1; b < usable && pairs < 6; ++b)
                addPair(next[a] + 1, next[b] + 1);
    }
    return true;
}

} // namespace kv::prediction
