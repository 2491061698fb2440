/*
 * Feeds odds to the prediction service and turns its answer into button states, a bets text and
 * one line of text per runner. RunPrediction does this on a CardState: it fills the Yosou records,
 * calls PredictRace, then reads scores, shares and odds back from the same array. Order matters:
 * scratched runners must be known before the call, and each runner's style text must be set before
 * the two rankings and the body weight are appended to it. ApplyBets runs for a refused race as
 * well as a predicted one, so the bet controls and menu buttons follow the race at hand.
 */
#include "racecard/cardprediction.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <vector>

#include "platform/text/cp932.h"
#include "prediction/runningstyletext.h"
#include "racecard/cardactivation.h"
#include "racecard/cardservices.h"
#include "records/field.h"
#include "records/jv_o1.h"
#include "records/textutil.h"

namespace kv::racecard {

namespace {

using records::DigitToFullWidth;
using records::TextToIntDef;
using text::sj;

// Stands for a runner without a ranking score and sorts behind real scores. Comparing it with ==
// is exact, since the same constant is stored and tested.
constexpr float kNoValue = -99999.0f;

std::string RightAligned(int value, int width)
{
    return records::PadText(true, width, std::to_string(value));
}

// Rebuilds the list from nothing and selects its last entry. With no entry the index stays -1 and
// the list is hidden; nothing here makes it visible again.
void FillSnapshots(CardState &card, CardServices &services)
{
    CardControls &ui = card.Controls;
    ui.jikeiItems.clear();
    ui.jikeiIndex = -1;
    for (const std::string &line : services.ReadTimeSeriesOdds(card.CardRace->raceKey)) {
        records::JV_O1 odds(line, true, false);
        if (!odds.Valid)
            continue;
        const std::string &t = odds.announceTime;   // mmddhhmm
        // "05281530" becomes "05/28 15:30".
        ui.jikeiItems.push_back(records::Field(t, 1, 2) + "/" + records::Field(t, 3, 2) + " "
                                + records::Field(t, 5, 2) + ":" + records::Field(t, 7, 2));
    }
    // The final odds go in after the timed snapshots, so they are the entry selected below.
    if (card.CardOdds1 && card.CardOdds1->dataDivision == "5")
        ui.jikeiItems.push_back(sj("確定オッズ"));
    if (!ui.jikeiItems.empty())
        ui.jikeiIndex = static_cast<int>(ui.jikeiItems.size()) - 1;
    else
        ui.jikeiVisible = false;
}

// Zero covers both an empty first slot and a runner without a number, so callers need a single
// test.
int FirstHorseNumber(const CardState &card)
{
    return card.CardRunners[0] ? card.CardRunners[0]->horseNumber : 0;
}

// CardRace must be set. A division that does not read as a number counts as 0 and so switches both
// buttons off.
void ApplyMenuButtons(CardState &card)
{
    const records::JV_RA &race = *card.CardRace;
    std::string &menu3 = card.Bars[BarMenu3].Enabled;
    const int division = TextToIntDef(race.dataDivision, 0);
    const bool first = FirstHorseNumber(card) != 0;
    if (card.FromSpecialRegistration || division <= 2 || race.dataDivision == "9") {
        records::SetFlagChar(menu3, ButtonSeiseki, false);
        records::SetFlagChar(menu3, ButtonQel, false);
    } else {
        records::SetFlagChar(menu3, ButtonSeiseki, first);
        // With a numbered first runner, division 5 enables ButtonSeiseki but not ButtonQel, which
        // also needs division 6 or 7 and a suitable track code.
        records::SetFlagChar(menu3, ButtonQel,
                             race.trackCode != 10 && race.trackCode < 50 && first
                                 && (race.dataDivision == "6" || race.dataDivision == "7"));
    }
}

// Reads Predicted and SuggestedBets, so both must be settled before the call. The menu buttons are
// set in either case, as they depend on the race and not on the prediction.
void ApplyBets(CardState &card)
{
    std::string &menu3 = card.Bars[BarMenu3].Enabled;
    CardControls &ui = card.Controls;
    if (card.Predicted) {
        const bool first = FirstHorseNumber(card) != 0;
        records::SetFlagChar(menu3, ButtonRace, first);
        card.KaimeText = SuggestedBetsText(card.SuggestedBets);
        ui.kaimeCaption = " " + card.KaimeText;
        ui.kaimeEnabled = !card.KaimeText.empty() && first;
    } else {
        records::SetFlagChar(menu3, ButtonRace, false);
        ui.kaimeEnabled = false;
        ui.kaimeCaption.clear();
        card.KaimeText.clear();
    }
    ApplyMenuButtons(card);
}

bool NoRecord(const CardState &card, int i)
{
    if (card.GetPastRace(i, 0).year != 0)
        return false;
    // A runner whose latest past run is missing still has a record if one of the first six finish
    // counters is above zero.
    const auto &c = card.CardFinishCounts[static_cast<std::size_t>(i)].counters;
    return std::accumulate(c.begin(), c.begin() + 6, 0) == 0;
}

// Appends one ranking's rank, share and mark to each runner's text.
void AppendRanking(CardState &card, int n, int marks, bool second)
{
    std::vector<float> value(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const prediction::TYosou &y = card.Yosou[static_cast<std::size_t>(i)];
        float v = second ? y.secondScore : y.firstScore;
        if (card.Scratched[static_cast<std::size_t>(i)] || NoRecord(card, i))
            v = kNoValue;
        value[static_cast<std::size_t>(i)] = v;
    }
    // Kept as the card always had it: the runners from the second on against the second.
    bool allEqual = true;
    // Needs at least two runners, which RunPrediction's lower limit of 5 ensures. Values of zero
    // or less, kNoValue among them, do not clear the flag. If it stays set, unscratched runners
    // get "？" and nobody gets a mark.
    for (int i = 1; i < n; ++i)
        if (!(value[static_cast<std::size_t>(i)] == value[1] || value[static_cast<std::size_t>(i)] <= 0.0f))
            allEqual = false;

    std::vector<int> order(static_cast<std::size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return value[static_cast<std::size_t>(a)] > value[static_cast<std::size_t>(b)];
    });
    int rank = 0;
    for (int pos = 0; pos < n; ++pos) {
        const int i = order[static_cast<std::size_t>(pos)];
        const auto s = static_cast<std::size_t>(i);
        // Equal values share a rank and the next one skips: 9, 7, 7, 4 rank 1, 2, 2, 4.
        if (pos == 0 || value[s] != value[static_cast<std::size_t>(order[static_cast<std::size_t>(pos - 1)])])
            rank = pos + 1;
        const prediction::TYosou &y = card.Yosou[s];
        std::string &text = card.PredictionTexts[s];
        // The symbols take two bytes in CP932, the same as a rank padded to two, so the share and
        // mark after them keep their byte positions.
        if (card.Scratched[s])
            text += sj("－");
        else if ((y.noUsablePastRun && !(y.secondScore > 0.0f)) || NoRecord(card, i) || value[s] == kNoValue || allEqual)
            text += sj("？");
        else
            text += RightAligned(rank, 2);
        const float share = second ? y.secondShare : y.firstShare;
        // Tenths without a point, cut and not rounded: a share of 23.47 gives "234".
        text += records::PadText(true, 3, std::to_string(static_cast<long long>(std::trunc(share * 10.0f))));
        // The limit is on the rank, not on the number of runners marked: with four marks, ranks 1,
        // 2, 3, 4, 4 can mark five runners.
        const bool marked = !y.noUsablePastRun && rank <= marks && !card.Scratched[s] && !allEqual;
        text += marked ? MarkOfRank(rank, marks) : sj("…");
    }
}

} // namespace

std::string MarkOfRank(int rank, int marks)
{
    static const char *const symbols[] = {"◎", "○", "▲", "△", "△", "×"};
    // The test against 6 keeps the index inside the table even when more marks are asked for.
    if (rank < 1 || rank > marks || rank > 6)
        return sj("…");
    return sj(symbols[rank - 1]);
}

// Pair p lies at 3p and 3p + 1, so pair 2 is read from 6 and 7; the singles lie at 30 to 35. -1
// means an empty slot, and a pair with either half empty is left out.
std::string SuggestedBetsText(const std::array<std::int32_t, kBetBlockSize> &bets)
{
    std::string t;
    for (int k = 0; k < 6; ++k) {
        const int single = bets[static_cast<std::size_t>(30 + k)];
        if (single == -1)
            continue;
        if (k == 0)
            t += sj("単勝 ");
        t += DigitToFullWidth(single) + " ";
    }
    for (int p = 0; p < 6; ++p) {
        const int a = bets[static_cast<std::size_t>(3 * p)];
        const int b = bets[static_cast<std::size_t>(3 * p + 1)];
        if (a == -1 || b == -1)
            continue;
        if (p == 0)
            t += sj("馬連 ");
        t += DigitToFullWidth(a) + sj("－") + DigitToFullWidth(b) + sj("　");
    }
    return t;
}

void RunPrediction(CardState &card, const race::CurrentRace &cache, const CardSettings &settings,
                   CardServices &services)
{
    if (settings.UseTimeSeriesOdds)
        FillSnapshots(card, services);

    const records::JV_RA &race = *card.CardRace;
    const int n = card.RunnerCount;
    if (n > kPredictedRunners || n < 5) {
        // No bets stand for a race that is not predicted, not even the last race's.
        card.Predicted = false;
        card.SuggestedBets.fill(-1);
        ApplyBets(card);
        return;
    }

    const int division = TextToIntDef(race.dataDivision, 0);
    for (int i = 0; i < n; ++i) {
        const auto s = static_cast<std::size_t>(i);
        prediction::TYosou &y = card.Yosou[s];
        // Starts from an empty record, so no score or odds of the race before remain.
        y = prediction::TYosou{};
        const records::JV_SE *runner = card.CardRunners[s];
        // From division 5 on the odds come from the runner's own record, before that from the odds
        // table by slot.
        if (division >= 5) {
            y.winOdds10 = runner ? TextToIntDef(runner->winOddsText, 0) : 0;
            y.popularity = runner ? runner->popularity : 0;
        } else if (card.CardOdds1 && s < card.CardOdds1->winOdds.size()) {
            const records::OData1 &entry = card.CardOdds1->winOdds[s];
            const int odds = TextToIntDef(entry.oddsText, 0);
            if (odds != 0) {
                y.winOdds10 = odds;
                // Text that reads as 0 but holds "-" or "*" marks the runner as scratched; plain
                // zeros leave it running without odds.
                y.popularity = entry.popularity;
            } else if (entry.oddsText.find_first_of("-*") != std::string::npos) {
                card.Scratched[s] = true;
            }
        }
    }

    int running = 0;
    for (int i = 0; i < n; ++i) {
        const auto s = static_cast<std::size_t>(i);
        card.PredictionTexts[s] = sj("　");
        card.Yosou[s].excluded = card.Scratched[s];
        if (!card.Scratched[s])
            ++running;
    }
    // Nine runners left in the race get six marks, eight get four.
    const int marks = running > 8 ? 6 : 4;

    PredictionInput input{cache, n, card.FromSpecialRegistration};
    // Emptied before the call, so a slot the service does not write reads as no bet.
    card.SuggestedBets.fill(-1);
    card.Predicted = services.PredictRace(input, card.Yosou, card.SuggestedBets);

    ApplyBets(card);

    for (int i = 0; i < n; ++i) {
        const auto s = static_cast<std::size_t>(i);
        // Copied after the call, because PredictRace may change the records it is given.
        card.WinOdds[s] = card.Yosou[s].winOdds10;
        card.Popularity[s] = card.Yosou[s].popularity;
        card.PredictionTexts[s] = prediction::RunningStyleText(card.Yosou[s], card.GetPastRace(i, 0));
    }
    AppendRanking(card, n, marks, false);
    AppendRanking(card, n, marks, true);
    for (int i = 0; i < n && i < kWeightRunners; ++i) {
        const auto s = static_cast<std::size_t>(i);
        const int weight = card.BodyWeight[s];
        // Weights 0 and 999 print nothing, not even the change text.
        if (weight != 0 && weight != 999)
            card.PredictionTexts[s] += RightAligned(weight, 4) + card.WeightChangeText[s];
    }
}

} // namespace kv::racecard
