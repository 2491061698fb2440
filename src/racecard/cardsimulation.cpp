/*
 * Turns the card's prediction into the text lines from which Qel replays the race, and starts Qel
 * on them. StartSimulation is the way in: it runs the refusals in a fixed order, has
 * SimulationLines compose the lines and passes them on to be saved and started. SimulationLines
 * relies on SimulationRangesOf, which reads the last three runs and the prediction scores of each
 * slot and bounds the results to 0-99. The card is only read, and ranges, runners and silks codes
 * are matched by slot index, so the slot order must stay the same throughout.
 */
#include "racecard/cardsimulation.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "base/messages.h"
#include "base/version.h"
#include "platform/text/cp932.h"
#include "race/qelfile.h"
#include "records/jv_krs.h"
#include "records/jv_o1.h"
#include "records/jv_ra.h"
#include "records/jv_se.h"
#include "records/silks.h"

namespace kv::racecard {

namespace {

// Bounds the runner count to the 18 slots a prediction covers: a negative count gives an empty
// list, and a larger one cannot index past the 18 silks codes.
int Slots(const CardState &card)
{
    return std::clamp(static_cast<int>(card.RunnerCount), 0, kPredictedRunners);
}

// Exchange sort, highest first; two runners change places only when the first is strictly lower,
// so ties keep the order the exchanges leave them in.
std::vector<int> OrderBy(const CardState &card, float prediction::TYosou::*score)
{
    std::vector<int> order(static_cast<std::size_t>(Slots(card)));
    std::iota(order.begin(), order.end(), 0);
    for (std::size_t i = 0; i < order.size(); ++i) {
        // The order is not stable: with scores 50, 50 and 60 in slots 0 to 2, slot 2 changes
        // places with slot 0 and the result is 2, 1, 0. A library sort could place equal scores
        // differently and so shift the gaps worked out from this order.
        for (std::size_t j = i + 1; j < order.size(); ++j) {
            if (card.Yosou[static_cast<std::size_t>(order[i])].*score
                < card.Yosou[static_cast<std::size_t>(order[j])].*score)
                std::swap(order[i], order[j]);
        }
    }
    return order;
}

struct Band {
    float score;
    int lead;
    int trail;
};

// How far ahead (lead) and behind (trail) of its gap a runner may finish, by its first score.
constexpr Band kBands[] = {
    {100.0f, 28, 0}, {80.0f, 24, 0}, {70.0f, 20, 3}, {60.0f, 14, 8}, {50.0f, 10, 12},
    {40.0f, 8, 16},  {30.0f, 6, 20}, {20.0f, 4, 25}, {10.0f, 2, 30},
};

// The table runs from the highest threshold down and the first one reached wins, so its order
// matters: 75 passes over 100 and 80 and takes the 70 row, lead 20 and trail 3.
Band BandOf(float score)
{
    for (const Band &b : kBands) {
        if (score >= b.score)
            return b;
    }
    return {0.0f, 1, 40};
}

// Bends a corner range toward the running style of the runner's best runs.
void BendToStyle(int &low, int &high, int style)
{
    switch (style) {
    case 0:
        low = std::min(low, 10);
        high = std::min(high, 20);
        break;
    case 1:
        low = std::clamp(low, 10, 20);
        high = std::clamp(high, 20, 30);
        break;
    case 2:
        low = std::clamp(low, 30, 40);
        high = std::clamp(high, 40, 60);
        break;
    case 3:
        low = std::max(low, 40);
        high = std::max(high, 50);
        break;
    default:
        break;
    }
    // The ends are bent separately and may cross, for instance when no run gave a place and the
    // range is still 99 to 0. Style 0 then has 10 and 0, and high becomes 20; style 3 has 99 and
    // 50, and low becomes 40, because 99 plus 10 would leave the scale.
    if (low > high) {
        if (low < 90)
            high = low + 10;
        else
            low = high - 10;
    }
}

// The values go into two digits each. A runner last at a corner gives 100, which two digits
// would cut to 10 and move to the front: both ends stop at 99.
void LimitForWriting(int &low, int &high)
{
    // The width is cut before the ends are bounded, and measured from the low end: 10 to 80
    // becomes 10 to 40.
    if (high > low + 30)
        high = low + 30;
    low = std::clamp(low, 0, 99);
    if (high > 99)
        high = 99;
}

const records::OData1 *OddsEntry(const CardState &card, int slot)
{
    const records::JV_O1 *o1 = card.CardOdds1;
    const auto s = static_cast<std::size_t>(slot);
    return o1 && s < o1->winOdds.size() ? &o1->winOdds[s] : nullptr;
}

} // namespace

std::string SimulationRefusalText(SimulationRefusal refusal)
{
    switch (refusal) {
    case SimulationRefusal::NotPredicted:
        return text::sj("このレースは予想対象外のため、シミュレーションは行えません。");
    case SimulationRefusal::StraightCourse:
        return text::sj("直線コースのレースは、シミュレーションを行えません。");
    case SimulationRefusal::ProgramMissing:
        return race::QelMessageText(race::QelMessage::ProgramMissing);
    case SimulationRefusal::FieldSize:
        return text::sj("出走頭数が19頭以上、または３頭未満のレースは、シミュレーションを行うことができません。");
    case SimulationRefusal::None:
        break;
    }
    return {};
}

std::vector<SimulationRanges> SimulationRangesOf(const CardState &card)
{
    const int slots = Slots(card);
    std::vector<SimulationRanges> out(static_cast<std::size_t>(slots));
    // front() below needs at least one runner.
    if (slots == 0)
        return out;

    // The gap at the finish: 0 for the top runner by the first score; the others step back from
    // it in the order of the second score, by how far their score falls behind the one before.
    const int top = OrderBy(card, &prediction::TYosou::firstScore).front();
    const float topSecond = card.Yosou[static_cast<std::size_t>(top)].secondScore;
    std::vector<int> gap(static_cast<std::size_t>(slots), 0);
    // With second scores of 60 for the top runner and 62, 58.5 and 50 for the others: 62 beats the
    // top, so its gap is 5; 58.5 lies 3.5 behind 62, times 1.5 and cut to 5, which makes 10; 50
    // lies 8 behind the kept 58 and adds 12, which makes 22. A single step adds at most 15.
    int sum = 0;
    int previous = static_cast<int>(topSecond);
    for (int u : OrderBy(card, &prediction::TYosou::secondScore)) {
        // The top runner keeps gap 0 and does not become the previous score, so the next runner is
        // measured from the last one that got a gap.
        if (u == top)
            continue;
        const float second = card.Yosou[static_cast<std::size_t>(u)].secondScore;
        if (sum == 0 && second > topSecond) {
            sum = 5;
        } else {
            const float d = static_cast<float>(previous) - second;
            sum += d < 1.0f ? 5 : std::min(static_cast<int>(d * 1.5f), 15);
        }
        gap[static_cast<std::size_t>(u)] = std::clamp(sum, 0, 100);
        previous = static_cast<int>(second);
    }

    for (int u = 0; u < slots; ++u) {
        const auto s = static_cast<std::size_t>(u);
        const prediction::TYosou &y = card.Yosou[s];
        // Each pair starts inverted, 99 and 0, so that the first place found sets both ends.
        int low1 = 99, high1 = 0, low4 = 99, high4 = 0;
        for (int k = 0; k < 3; ++k) {
            const records::JV_KRS &run = card.GetPastRace(u, k);
            // A run without a field size cannot be scaled: the divisions below would divide by
            // zero.
            if (run.starterCount == 0)
                continue;
            int first = 0;
            for (int c = 0; c < 3 && first == 0; ++c)
                first = run.cornerPosition[static_cast<std::size_t>(c)];
            if (first == 0) {
                // A run without early places leaves the range of its own index wide open.
                if (k == 0)
                    high1 = 99;
                else if (k == 1)
                    high4 = 99;
                continue;
            }
            // Places become per cent of the field, so that runs in fields of different size
            // compare: third of 16 gives 18, last gives 100.
            const int p1 = 100 * first / run.starterCount;
            low1 = std::min(low1, p1);
            high1 = std::max(high1, p1);
            if (run.cornerPosition[3] != 0) {
                const int p4 = 100 * run.cornerPosition[3] / run.starterCount;
                low4 = std::min(low4, p4);
                high4 = std::max(high4, p4);
            }
        }
        // Bending comes before the limits because it also uncrosses a range no run has filled, and
        // it can leave a low end below 0 for the limits to bring back.
        BendToStyle(low1, high1, y.styleClass);
        BendToStyle(low4, high4, y.lateStyleClass);
        LimitForWriting(low1, high1);
        LimitForWriting(low4, high4);
        // Comes last so that neither style nor limits can move it: such a runner is held at
        // mid-field at both corners, while its gap still follows from the scores.
        if (y.noUsablePastRun)
            low1 = high1 = low4 = high4 = 50;
        const Band band = BandOf(y.firstScore);
        const int g = gap[s];
        // The smallest lead is 1, so even a gap of 100 starts at 99 or lower. A gap of 30 with a
        // first score of 72 gives 10 to 33.
        out[s] = {low1, high1, low4, high4, std::max(0, g - band.lead), std::min(99, g + band.trail)};
    }
    return out;
}

std::vector<std::string> SimulationLines(const CardState &card, std::string_view versionText)
{
    const records::JV_RA &race = *card.CardRace;
    std::vector<std::string> lines;
    lines.push_back(race::QelCreatorLine(versionText));
    lines.push_back(race::QelSimulationRaceLine(race, card.RunnerCount));
    const std::vector<SimulationRanges> ranges = SimulationRangesOf(card);
    for (std::size_t s = 0; s < ranges.size(); ++s) {
        // A slot without a runner record gets no line, though its range was worked out.
        const records::JV_SE *runner = card.CardRunners[s];
        if (!runner)
            continue;
        const records::OData1 *entry = OddsEntry(card, static_cast<int>(s));
        // The runner's own record comes first; the O1 odds fill in for popularity and odds
        // separately, each where the record holds none. Without either, the odds text stays empty.
        int popularity = runner->popularity;
        if (popularity <= 0 && entry)
            popularity = std::max<int>(0, entry->popularity);
        std::string_view odds;
        if (runner->winOdds != 0)
            odds = runner->winOddsText;
        else if (entry)
            odds = entry->oddsText;
        const std::string silks =
            card.SilksCodes[s].empty() ? records::ParseSilks(runner->silksText) : card.SilksCodes[s];
        race::QelSimulationRunner line{*runner, card.Scratched[s], ranges[s], popularity, silks, odds};
        lines.push_back(race::QelSimulationRunnerLine(line, race.year));
    }
    return lines;
}

SimulationOutcome StartSimulation(const CardState &card, const records::Folders &folders, Notifier &notifier,
                                  ProcessLauncher &launcher, const std::function<void(bool)> &hourglass)
{
    auto refuse = [&notifier](SimulationRefusal refusal) {
        base::Inform(notifier, SimulationRefusalText(refusal));
        return SimulationOutcome::Refused;
    };
    // Must stay first, as the next test reads the race record.
    if (!card.Predicted || !card.CardRace)
        return refuse(SimulationRefusal::NotPredicted);
    if (card.CardRace->trackCode == 10 || card.CardRace->trackCode == 29)
        return refuse(SimulationRefusal::StraightCourse);
    // The check is given the notifier and does its own telling, so calling refuse here would tell
    // the user twice.
    if (!race::CheckQelProgram(folders, notifier))
        return SimulationOutcome::Refused;
    // Scratched runners do not count: five entries with three scratched leave 2, which is refused.
    int running = 0;
    for (int i = 0; i < card.RunnerCount && i < kCardRunners; ++i)
        running += card.Scratched[static_cast<std::size_t>(i)] ? 0 : 1;
    if (running > 18 || running < 3)
        return refuse(SimulationRefusal::FieldSize);
    // An empty std::function throws when called, hence the test.
    if (hourglass)
        hourglass(true);
    const std::vector<std::string> lines = SimulationLines(card, base::kVersionText);
    const race::QelStart started = race::SaveQelFileAndStart(folders, lines, launcher, notifier);
    // Called before the result is looked at, so that a failed save or start also ends the
    // hourglass.
    if (hourglass)
        hourglass(false);
    switch (started) {
    case race::QelStart::Started: return SimulationOutcome::Started;
    case race::QelStart::SaveFailed: return SimulationOutcome::SaveFailed;
    case race::QelStart::StartFailed: return SimulationOutcome::StartFailed;
    }
    return SimulationOutcome::StartFailed;
}

} // namespace kv::racecard
