/*
 * Builds the card's starting state, empties it between races and answers two lookups, past runs
 * and bar captions. The constructor sets up the button bars and marks per-runner values with -1;
 * ClearCardData puts the same marks back for what it clears and drops the pointers into the race
 * cache without freeing what they point to. GetPastRace follows those pointers, so after a
 * clearing it answers with the empty run until a race is set again.
 */
#include "racecard/cardstate.h"

#include "platform/text/cp932.h"
#include "race/emptypastrun.h"

namespace kv::racecard {

namespace {

// hot is the selected button, -1 where a bar starts with none. For the bars with captions, enabled
// holds one character per button.
look::GridButtonState Bar(int hot, int count, int width, bool down, bool latched, std::string states, std::string enabled)
{
    look::GridButtonState bar;
    bar.Hot = hot;
    bar.Count = count;
    bar.Width = width;
    bar.Pressed = -2;
    bar.Down = down ? 1 : 0;
    bar.Latched = latched ? 1 : 0;
    bar.States = std::move(states);
    bar.Enabled = std::move(enabled);
    return bar;
}

} // namespace

CardState::CardState(int rateChoice) : m_ownEmptyRun(race::MakeEmptyPastRun())
{
    // Indices 3 and 9 have no named bar and keep the default state.
    Bars[BarMenu1] = Bar(1, 2, 56, true, true, "01", "11");
    Bars[BarMenu2] = Bar(-1, 4, 40, false, false, "", "1111");
    Bars[BarMenu3] = Bar(-1, 6, 46, false, false, "", "111111");
    Bars[BarOdds2] = Bar(0, 2, 70, true, true, "1", "11");
    Bars[BarSankou1] = Bar(-1, 4, 40, false, false, "", "1111");
    Bars[BarSankou2] = Bar(0, 1, 40, true, true, "1", "1");
    Bars[BarKako] = Bar(-1, 2, 70, false, false, "", "11");
    Bars[BarRitu] = Bar(rateChoice, 3, 60, true, true, "", "111");
    Bars[BarBox] = Bar(-1, 4, 55, false, false, "", "1111");
    for (int b : {BarJiku, BarAite, Bar3tan})
        Bars[b] = Bar(-1, 18, 20, false, true, "", "");
    Controls.caption = text::sj("出馬表");
    // The odds snapshot list starts empty and so is hidden; the mask list starts on "全マスク解除".
    for (auto &runs : PastPaceClass)
        runs.fill(-1);
    for (auto &runs : PastRunStyle)
        runs.fill(-1);
    // The arrays start as zeros; these fills give a new card the same -1 marks that a cleared one
    // has.
    WinOdds.fill(-1);
    Popularity.fill(-1);
    BodyWeight.fill(-1);
}

void CardState::ClearCardData()
{
    // Predicted, RunnerCount, Yosou and SuggestedBets are left as they were, so holdsRace, which
    // looks at this pointer, is the test for a race being there.
    CardRace = nullptr;
    Odds.clearRace();
    CardRunners.fill(nullptr);
    CardHorses.fill(nullptr);
    CardHistories.fill(nullptr);
    CardFinishCounts.fill({});
    CardEarnedPrize.fill({});
    CardCourseRecord = nullptr;
    CardOdds1 = nullptr;
    CardOdds2 = nullptr;
    CardOdds3 = nullptr;
    CardOdds4 = nullptr;
    CardOdds5 = nullptr;
    CardOdds6 = nullptr;
    CardPayouts = nullptr;
    for (int i = 0; i < kCardRunners; ++i) {
        for (int j = 0; j < kClearedPastRuns; ++j) {
            PastPaceClass[i][j] = -1;
            PastMasked[i][j] = false;
            PastRunStyle[i][j] = -1;
        }
        WinOdds[i] = -1;
        Popularity[i] = -1;
        PredictionTexts[i].clear();
    }
    // Sized by kWeightRunners and not by kCardRunners, so it is filled outside the loop.
    BodyWeight.fill(-1);
    for (std::string &text : WeightChangeText)
        text.clear();
}

const records::JV_KRS &CardState::GetPastRace(int i, int j) const
{
    // The null test must come before the record's runner count is read. kCardRunners bounds the
    // index again, as CardHistories has no more slots than that.
    if (!CardRace || i < 0 || i >= CardRace->runnerCount || i >= kCardRunners || j < 0)
        return *m_emptyRun;
    const records::HistoryList *list = CardHistories[static_cast<std::size_t>(i)];
    // With two runs in the list, index 2 gives the empty run, and so does a null entry. That lets
    // SimulationRangesOf ask for three runs of each slot without checking.
    if (!list || static_cast<std::size_t>(j) >= list->size() || !(*list)[static_cast<std::size_t>(j)])
        return *m_emptyRun;
    return *(*list)[static_cast<std::size_t>(j)];
}

std::vector<std::string> BarCaptions(int bar)
{
    std::vector<const char *> utf8;
    switch (bar) {
    case BarMenu1: utf8 = {"固定", "マスク"}; break;
    case BarMenu2: utf8 = {"↑前", "↓次", "←別", "→別"}; break;
    // The order is the numbering of Menu3Button, 成績 being 1 and 閉じる 6, so a moved caption no
    // longer matches its constant.
    case BarMenu3: utf8 = {"成績", "Ｑｅｌ", "レース", "コース", "印刷", "閉じる"}; break;
    case BarOdds2: utf8 = {"ｵｯｽﾞﾏｽｸ"}; break;
    case BarSankou1: utf8 = {"自動", "距離", "全", "消去"}; break;
    case BarSankou2: utf8 = {"平均"}; break;
    case BarKako: utf8 = {"ﾘｽﾄ追加", "馬ﾘｽﾄ追加"}; break;
    case BarRitu: utf8 = {"勝率", "連対", "複勝"}; break;
    case BarBox: utf8 = {"決定", "クリア", "総流し", "オッズ"}; break;
    default: break;
    }
    std::vector<std::string> captions;
    // A bar without captions, such as BarJiku, gives an empty list.
    for (const char *c : utf8)
        captions.push_back(text::sj(c));
    return captions;
}

} // namespace kv::racecard
