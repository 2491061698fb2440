#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/look/gridbutton.h"
#include "prediction/tyosou.h"
#include "racecard/oddsstate.h"
#include "race/currentrace.h"
#include "records/resultstats.h"
#include "records/jv_krs.h"
#include "records/jv_ra.h"
#include "records/jv_se.h"
#include "records/jv_um.h"
#include "records/recordreaders.h"
#include "racecard/silkspicture.h"

// The race card's state: one race at a time, taken over from the main window's race cache. The
// window shows it; every builder of the card reads it.
namespace kv::racecard {

inline constexpr int kCardRunners = race::kMaxCardRunners;   // runner slots
inline constexpr int kPastRuns = 10;                         // past runs kept per runner
inline constexpr int kClearedPastRuns = 5;                   // cleared per race; the rest is rewritten
inline constexpr int kWeightRunners = 28;                    // runners with a body weight
inline constexpr int kPredictedRunners = 18;
inline constexpr int kBetBlockSize = 38;
inline constexpr int kBarCount = 14;
inline constexpr int kTabCount = 9;

// The card's tabs.
enum CardTab : int {
    TabDenma = 0,      // 出馬表
    TabDenmaMini = 1,  // 小出馬表
    TabOdds = 2,
    TabSankou = 3,     // reference races
    TabKako = 4,       // past results of the same race
    TabGaitou = 5,     // results by condition
    TabShisu = 6,      // index graph
    TabTaijyu = 7,     // body-weight graph
    TabMemo = 8,
};

// The button bars (their grids on the window).
enum CardBar : int {
    BarMenu1 = 0,   // 固定 マスク
    BarMenu2 = 1,   // ↑前 ↓次 ←別 →別
    BarMenu3 = 2,   // 成績 Ｑｅｌ レース コース 印刷 閉じる
    BarOdds2 = 4,
    BarSankou1 = 5,
    BarSankou2 = 6,
    BarKako = 7,
    BarRitu = 8,
    BarBox = 10,
    BarJiku = 11,
    BarAite = 12,
    Bar3tan = 13,
};

// 1-based button positions of bar 2 (its Enabled text).
enum Menu3Button : int {
    ButtonSeiseki = 1,
    ButtonQel = 2,
    ButtonRace = 3,
    ButtonCourse = 4,
    ButtonPrint = 5,
    ButtonClose = 6,
};

// One line of the race banner: drawn bold, white outlined in black, font "ＭＳ Ｐゴシック".
struct BannerLine {
    int x = 0;
    int y = 0;
    int size = 0;
    std::string text;   // CP932

    friend bool operator==(const BannerLine &, const BannerLine &) = default;
};

inline constexpr int kBannerWidth = 600;
inline constexpr int kBannerHeight = 72;
inline constexpr look::Rgb kBannerColour{0x45, 0x6D, 0x43};
inline constexpr int kMinTrackWidth = 778;
inline constexpr int kMinTrackHeight = 500;

// What the window's controls show besides the grids; the window copies it into them.
struct CardControls {
    std::string caption;                  // CP932; "出馬表" before the first race
    std::string hint;                     // the race's full name over the grid's header row
    bool jikeiVisible = false;            // odds snapshot box
    std::vector<std::string> jikeiItems;  // "mm/dd hh:mm" and "確定オッズ"
    int jikeiIndex = -1;
    bool kakoVisible = false;             // past-results grid
    bool kaimeViewChecked = true;
    bool raceInfoChecked = true;
    int silksStripWidth = 0;
    int bakenUnits = 0;                   // stake in units of 100 yen
    int shisu = 80;                       // index threshold
    bool boxVisible = false;              // ticket panel
    bool boxEnabled = false;
    bool boxChecked = false;
    std::vector<std::string> sankouHorseItems;
    int sankouHorseIndex = 0;
    int oddsKind = 1;                     // 0 枠連, 1 馬連, 2 ワイド, ...
    int maskIndex = 0;                    // 0 "全マスク解除"
    bool bakenchouEnabled = true;         // betting-book entry of the popup menu
    bool stakeVisible = true;
    bool kaimeEnabled = false;            // the suggested bets may be printed
    std::string kaimeCaption;
    int boxBetKind = -1;
    std::vector<BannerLine> banner;
};

class CardState {
public:
    // rateChoice: the main window's rate choice, the selected button of the rate bar.
    explicit CardState(int rateChoice = 1);

    bool SankouRowClicked = false;
    bool KyoriRowClicked = false;
    bool NinkiRowClicked = false;
    bool SelectionHighlight = false;
    bool FromSpecialRegistration = false;
    std::array<bool, kCardRunners> Scratched{};
    std::int32_t RunnerCount = 0;
    std::array<std::string, kPredictedRunners> SilksCodes;
    SilksPicture SilksStrip;   // 64 x 64 a runner, side by side (silkimages.h)
    std::array<std::array<std::int32_t, kPastRuns>, kCardRunners> PastPaceClass{};
    std::array<std::array<bool, kPastRuns>, kCardRunners> PastMasked{};
    std::array<std::array<std::int32_t, kPastRuns>, kCardRunners> PastRunStyle{};
    std::array<std::int32_t, kWeightRunners> BodyWeight{};
    std::array<std::string, kWeightRunners> WeightChangeText;
    float MaxTimeIndex = 0.0f;
    std::array<std::int32_t, kCardRunners> WinOdds{};
    std::array<std::int32_t, kCardRunners> Popularity{};
    std::array<std::string, kCardRunners> PredictionTexts;
    bool Predicted = false;
    bool GridReady = false;
    bool ReferenceTabBuilt = false;
    std::string KaimeText;
    std::int32_t PastColumnCount = 0;   // past-run columns the big and small card show

    // Results by condition, built once per race at the first visit of tab 5 or 7.
    bool StatsBuilt = false;
    std::array<records::ResultStats, kCardRunners> CardResultStats{};
    std::int32_t MaxStatsCount = 0;     // the most counted runs in a row of tab 5
    std::int32_t BestStatsTime = 5999;  // the best band time (tenths) on the distance sub-tab
    std::array<std::string, kCardRunners> RunnerMemoTexts;   // horse memos without their head
    std::array<bool, kCardRunners> RunnerMemoChecked{};
    std::string RaceMemo;
    std::array<look::GridButtonState, kBarCount> Bars;

    // References into the main window's race cache; never freed or replaced here.
    const records::JV_RA *CardRace = nullptr;
    std::array<const records::JV_SE *, kCardRunners> CardRunners{};
    std::array<const records::JV_UM *, kCardRunners> CardHorses{};
    std::array<records::HistoryList *, kCardRunners> CardHistories{};
    const records::JV_RC *CardCourseRecord = nullptr;
    const records::JV_O1 *CardOdds1 = nullptr;
    const records::JV_O2 *CardOdds2 = nullptr;
    const records::JV_O3 *CardOdds3 = nullptr;
    const records::JV_O4 *CardOdds4 = nullptr;
    const records::JV_O5 *CardOdds5 = nullptr;
    const records::JV_O6 *CardOdds6 = nullptr;
    const records::JV_HR *CardPayouts = nullptr;
    std::array<race::RunnerFinishCounts, kCardRunners> CardFinishCounts{};
    std::array<race::EarnedPrize, kCardRunners> CardEarnedPrize{};

    prediction::TYosouArray Yosou{};
    // Ten quinella triples (the third number -1), six win singles, a copy of the first single,
    // the pace code 0-8 (-1: a runner without style class). -1 where no bet stands.
    std::array<std::int32_t, kBetBlockSize> SuggestedBets{};

    CardControls Controls;
    int ActiveTab = TabDenma;
    OddsPageState Odds;   // the odds tab's totals, sale flags, picks and box kind

    // Forgets the race: every reference into the cache, the copied blocks, the per-runner texts.
    // Past indices 5 to 9 of the pace classes and styles keep what they held.
    void ClearCardData();

    // Past run j of runner i, newest first; the cache's empty past run (year 0) for any index
    // outside the race's runners or the runner's list. Never fails.
    [[nodiscard]] const records::JV_KRS &GetPastRace(int i, int j) const;

    // The empty past run the card answers with; the cache's when it has one.
    void setEmptyRun(const records::JV_KRS *run) { m_emptyRun = run ? run : &m_ownEmptyRun; }

    [[nodiscard]] bool holdsRace() const { return CardRace != nullptr; }

    // The bracket of the first runner slot: 0 while the brackets are not drawn yet, or without runners.
    [[nodiscard]] int firstBracket() const { return CardRunners[0] ? CardRunners[0]->bracket : 0; }

    // The runner of a grid row (row 1 is runner 0), -1 for the header row or a row past the
    // runners: handlers of the current row do nothing then.
    [[nodiscard]] int RunnerOfRow(int row) const { return row >= 1 && row <= RunnerCount ? row - 1 : -1; }

private:
    records::JV_KRS m_ownEmptyRun;
    const records::JV_KRS *m_emptyRun = &m_ownEmptyRun;
};

// The captions of the bars as their grids hold them (CP932), by bar.
[[nodiscard]] std::vector<std::string> BarCaptions(int bar);

} // namespace kv::racecard
