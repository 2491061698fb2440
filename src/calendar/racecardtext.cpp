/*
 * Turns one race of an export context into the text lines of its race card and appends them to the
 * caller's list. AppendRaceCardBlock drives the rest: heading lines first, then the bets line,
 * then the runner lines between two rules. For a predicted race it has both sets of score blocks
 * built before the first runner line, because a rank needs the scores of the whole field. Slot i
 * stands for the same runner in the runners, predictions and histories.
 */
#include "calendar/racecardtext.h"

#include <cmath>

#include "calendar/exportracecontext.h"
#include "platform/text/cp932.h"
#include "prediction/runningstyletext.h"
#include "records/codetables.h"
#include "records/field.h"
#include "records/racetitle.h"
#include "records/textutil.h"

namespace kv::calendar {

namespace {

using records::DigitToFullWidth;
using records::Field;
using records::PadText;
using text::sj;

// Stands in for the score of a runner that is excluded or has no past runs. It lies far below
// zero, so such a runner ranks behind real scores and the test for differing scores passes over
// it.
constexpr float kNoValue = -99999.0f;

std::string Separator()
{
    return std::string(79, '-');
}

std::string DateLine(const records::JV_RA &race)
{
    // The year and the date given to the class text come from the race key, while month and day
    // come from the record's own fields.
    const std::string date = Field(race.raceKey, 1, 8);
    return Field(race.raceKey, 1, 4) + sj("年") + DigitToFullWidth(race.month) + sj("月") + DigitToFullWidth(race.day)
        + sj("日 ") + records::IntToZeroPadded(true, 2, race.startHour) + ":"
        + records::IntToZeroPadded(true, 2, race.startMinute) + sj("発走 ")
        + records::RaceTypeText(race.raceTypeCode, true)
        + records::RaceClassText(race.condition[4], race.gradeCode, true, date);
}

std::string TitleLine(const records::JV_RA &race)
{
    return records::RacecourseName(race.courseCode) + DigitToFullWidth(race.raceNumber) + sj("Ｒ ")
        + records::RaceTitleText(race, true, true, true) + " " + records::SurfaceText(race.trackCode)
        + records::CourseDirectionText(race.trackCode, true, true) + std::to_string(race.distance) + "m";
}

// The runner's part up to the weight carried: 39 bytes.
std::string RunnerHead(const records::JV_SE &runner)
{
    // The weight is stored in tenths without a point: "575" is written as "57.5".
    return DigitToFullWidth(runner.bracket) + " " + DigitToFullWidth(runner.horseNumber) + " "
        + PadText(false, 18, runner.horseName) + " " + PadText(false, 8, runner.jockeyShortName)
        + records::ApprenticeMark(runner.apprenticeCode) + Field(runner.weightCarried, 1, 2) + "."
        + Field(runner.weightCarried, 3, 1);
}

// One score's blocks for the runners 0 .. n - 1.
std::vector<std::string> ScoreBlocks(const ExportRaceContext &context, int n, int markedPlaces, bool second)
{
    const auto &yosou = context.ExportPredictions;
    auto noRuns = [&](int i) {
        const auto &history = context.ExportHistories[static_cast<std::size_t>(i)];
        return !history || history->empty();
    };
    std::vector<float> value(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const prediction::TYosou &y = yosou[static_cast<std::size_t>(i)];
        value[static_cast<std::size_t>(i)] = y.excluded || noRuns(i) ? kNoValue : second ? y.secondScore : y.firstScore;
    }
    // The first runner is never looked at: the field is measured against the second.
    bool allEqual = true;
    // With fewer than three runners the loop does not run, so value[1] is not read and allEqual
    // stays true: ranks then show as "？" and no mark is given.
    for (int i = 2; i < n; ++i)
        if (value[static_cast<std::size_t>(i)] != value[1] && value[static_cast<std::size_t>(i)] > 0.0f)
            allEqual = false;

    // Indexed by rank from 0, so markedPlaces must not exceed the six entries; ranks 3 and 4 share
    // one mark.
    static const char *const marks[] = {"◎", "○", "▲", "△", "△", "×"};
    std::vector<std::string> blocks(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const auto s = static_cast<std::size_t>(i);
        const prediction::TYosou &y = yosou[s];
        if (y.excluded) {
            blocks[s] = sj(" …[ 取消(－)]");
            continue;
        }
        // Rank is the number of strictly higher scores, so equal scores share a place: 60, 55, 55,
        // 40 give 1, 2, 2, 4.
        int rank = 0;
        for (int k = 0; k < n; ++k)
            if (value[static_cast<std::size_t>(k)] > value[s])
                ++rank;
        std::string rankText;
        if ((y.noUsablePastRun && y.secondScore <= 0.0f) || noRuns(i) || allEqual)
            rankText = sj("？");
        else
            rankText = PadText(true, 2, std::to_string(rank + 1));
        // The share is cut to tenths, not rounded, and split as text: 12.38 becomes 123 and then
        // "12.3". The padding to three characters is what lets both substr calls work on a small
        // share.
        const float share = second ? y.secondShare : y.firstShare;
        const std::string shareText
            = PadText(true, 3, std::to_string(static_cast<long long>(std::trunc(10.0f * share))));
        // Tied runners get the same mark, so more runners than markedPlaces can carry one.
        const bool marked = !y.noUsablePastRun && !allEqual && rank < markedPlaces;
        const std::string mark = marked ? sj(marks[rank]) : sj("…");
        blocks[s] = " " + mark + "[" + shareText.substr(0, 2) + "." + shareText.substr(2, 1) + "%(" + rankText + ")]";
    }
    return blocks;
}

} // namespace

std::string RaceCardBetsText(const prediction::BetSuggestion &bets)
{
    const std::string blank = sj("　");
    std::string text;
    if (bets.winPick != -1)
        text += sj("単勝 ") + DigitToFullWidth(bets.winPick) + blank;
    for (std::size_t p = 0; p < 6; ++p) {
        const auto &pair = bets.pairs[p];
        if (pair.first == -1 || pair.second == -1)
            continue;
        if (p == 0)
            text += sj("馬連 ");
        text += DigitToFullWidth(pair.first) + sj("－") + DigitToFullWidth(pair.second) + blank;
    }
    // Parts end with a blank, so the last one is taken off here. The whole two-byte character is
    // compared and removed, and a text without bets stays "", which makes AppendRaceCardBlock
    // leave the line out.
    if (text.size() >= blank.size() && text.compare(text.size() - blank.size(), blank.size(), blank) == 0)
        text.resize(text.size() - blank.size());
    return text;
}

void AppendRaceCardBlock(const ExportRaceContext &context, bool predicted, std::vector<std::string> &out)
{
    if (!context.ExportRace)
        return;
    const records::JV_RA &race = *context.ExportRace;
    // The prediction's records cover 18 runners; the export never hands over a larger field.
    const int n = std::min(context.RunnerCount(), prediction::kMaxPredictedRunners);
    // The blank line goes in front of a block, not after it, so the file neither starts nor ends
    // with one.
    if (!out.empty())
        out.emplace_back();
    out.push_back(DateLine(race));
    out.push_back(TitleLine(race));
    if (predicted)
        if (std::string bets = RaceCardBetsText(context.ExportBets); !bets.empty())
            out.push_back(std::move(bets));
    out.push_back(Separator());

    std::vector<std::string> first, second;
    if (predicted) {
        // Only runners still in the race count towards the number of marks: eight give four marked
        // places, nine give six.
        int running = 0;
        for (int i = 0; i < n; ++i)
            if (!context.ExportPredictions[static_cast<std::size_t>(i)].excluded)
                ++running;
        const int markedPlaces = running > 8 ? 6 : 4;
        first = ScoreBlocks(context, n, markedPlaces, false);
        second = ScoreBlocks(context, n, markedPlaces, true);
    }
    for (int i = 0; i < n; ++i) {
        const auto s = static_cast<std::size_t>(i);
        const records::JV_SE *runner = context.ExportRunners[s].get();
        // A slot without a runner record gets no line, but it still took part in the ranking
        // above.
        if (!runner)
            continue;
        std::string line = RunnerHead(*runner);
        if (predicted)
            line += " " + prediction::RunningStyleText(context.ExportPredictions[s], context.ExportHistoryRecord(i, 0)) + first[s]
                + second[s];
        out.push_back(std::move(line));
    }
    out.push_back(Separator());
}

} // namespace kv::calendar
