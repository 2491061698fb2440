/*
 * Checks the race card and suggested bets texts at two levels. The first tests fill a context or
 * single race records by hand and compare the produced lines byte for byte. The later ones write
 * fixture files through ExportDay, run the export over race keys and look at the lines, the saved
 * files and the context left behind. Builders make record lines, the records are parsed from those
 * lines, and the text functions append to a vector owned by the test. Text is compared in CP932,
 * where a full-width character takes two bytes, so column widths are byte counts.
 */
#include "calendar/textexport.h"

#include <filesystem>
#include <functional>
#include <map>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "calendar/exportracecontext.h"
#include "calendar/racecardtext.h"
#include "calendar/suggestedbetstext.h"
#include "platform/text/cp932.h"
#include "race/timeanalysis.h"
#include "records/jv_krs.h"
#include "records/jv_ra.h"
#include "records/jv_se.h"
#include "records/recordcache.h"
#include "records/recordreaders.h"
#include "support/fixturetree.h"
#include "support/racelines.h"

namespace {

using namespace kv::calendar;
using kv::records::JV_KRS;
using kv::records::JV_RA;
using kv::records::JV_SE;
using kv::testsupport::FixtureTree;
using kv::testsupport::HorseBuilder;
using kv::testsupport::RaceBuilder;
using kv::testsupport::RaceKeyedBuilder;
using kv::testsupport::RunBuilder;
using kv::testsupport::RunnerBuilder;
using kv::text::sj;

// Adding 100 keeps the number at three digits, so the id stays ten characters long: n = 1 gives
// "2021100101" and n = 12 gives "2021100112".
std::string HorseId(int n)
{
    return "2021100" + std::to_string(100 + n);
}

// Sets the announced runner count but adds no runner lines; a caller that needs runners must add
// them under the same key. Callers may set fields again on the returned builder, as the bets test
// does with title and grade.
kv::records::RecordBuilder TitledRace(const std::string &key, const char *division, int runners)
{
    auto b = RaceBuilder(key, division);
    b.set("raceName", sj("毎日王冠")).set("shortName10", sj("毎日王冠")).set("gradeCode", "B")
        .set("gradedRaceCount", 75).set("raceTypeCode", 13).set("condition", 999, 4).set("trackCode", 11)
        .set("distance", 1800).set("startHour", 15).set("startMinute", 45).set("registeredCount", runners)
        .set("meetingNumber", 4).set("meetingDay", 2).set("weekdayCode", 2);
    // A rejected field is reported here with the builder's own error, which is easier to trace
    // than a text mismatch further on.
    EXPECT_TRUE(b.ok()) << b.error();
    return b;
}

// Values follow from n so that each line of a card can be told apart: runner 3 gets bracket 2,
// name and jockey ending in 3, and odds text "23".
kv::records::RecordBuilder Runner(const std::string &raceKey, int n, const char *division)
{
    auto b = RunnerBuilder(raceKey, HorseId(n), n, division);
    // Two runners share a bracket: 1 and 2 give 1, 3 and 4 give 2. Weight "570" is printed as
    // 57.0, and the apprentice code of runner 2 is what puts ▲ before its weight in the expected
    // cards.
    b.set("bracket", (n + 1) / 2).set("horseName", sj("テストホース") + std::to_string(n))
        .set("jockeyShortName", sj("騎手") + std::to_string(n)).set("weightCarried", "570").set("apprenticeCode", n == 2 ? 3 : 0)
        .set("winOddsText", std::to_string(20 + n)).set("popularity", n);
    EXPECT_TRUE(b.ok()) << b.error();
    return b;
}

// A context as the command leaves it: a race of `count` runners, each with one past run but the
// ones listed in `withoutRuns`.
void FillContext(ExportRaceContext &context, int count, std::initializer_list<int> withoutRuns = {})
{
    // The meeting number, day and race number in this key have to agree with the fields set by
    // TitledRace, because the expected heading is written for Tokyo race 11.
    const std::string key = "2024101305040211";
    context.ExportRace = std::make_unique<JV_RA>(TitledRace(key, "2", count).localLine(), true);
    for (int i = 0; i < count; ++i) {
        context.ExportRunners[i] = std::make_unique<JV_SE>(Runner(key, i + 1, "2").localLine(), true);
        // The history is created even for a runner without runs, so it is present but empty.
        // Indexes in withoutRuns count from 0 while horse numbers count from 1: {11} leaves runner
        // 12 without a run.
        context.ExportHistories[i].emplace();
        if (std::find(withoutRuns.begin(), withoutRuns.end(), i) != withoutRuns.end())
            continue;
        // The run must carry the same horse id as the runner record built above. Position 5 goes
        // into the fourth corner entry (index 3), from which the card takes the running style when
        // the prediction has none.
        auto run = RunBuilder(HorseId(i + 1), "2024090805030411", 3);
        run.set("cornerPosition", 5, 3);
        context.ExportHistories[i]->push_back(std::make_unique<JV_KRS>(run.localLine(), true));
    }
}

// With the prediction flag false a line stops after the carried weight. The block is appended
// twice to the same vector to show that earlier lines stay and that blocks are parted by one empty
// line.
TEST(RaceCardText, AnUnpredictedRaceEndsItsRunnerLinesAtTheWeight)
{
    ExportRaceContext context;
    FillContext(context, 2);
    std::vector<std::string> out;
    AppendRaceCardBlock(context, false, out);
    AppendRaceCardBlock(context, false, out);
    const std::string dashes(79, '-');
    const std::vector<std::string> block{
        sj("2024年10月13日 15:45発走 ３歳以上ＧⅡ"),
        sj("東京11Ｒ 第75回毎日王冠(G2) 芝左1800m"),
        dashes,
        sj("１ １ テストホース1      騎手1   　57.0"),
        sj("１ ２ テストホース2      騎手2   ▲57.0"),
        dashes,
    };
    std::vector<std::string> expected = block;
    // The separator belongs to the second block: nothing comes before the first one, and nothing
    // follows the last dashes.
    expected.emplace_back();
    expected.insert(expected.end(), block.begin(), block.end());
    EXPECT_EQ(out, expected);
    // The 39 bytes are 6 for bracket and number with their spaces, 19 for the padded name, 8 for
    // the padded jockey, 2 for the apprentice mark and 4 for the weight.
    EXPECT_EQ(out[3].size(), 39u);
}

// Covers ranking with a tie, a scratched runner and a runner without a usable run in one field.
// The first scores rank 60, 60, 55, 50, 45, 40 as 1, 1, 3, 4, 5, 6, so two runners get ◎, nobody
// gets ○, and the next one gets ▲.
TEST(RaceCardText, MarksRanksSharesAndTheExcludedRunner)
{
    ExportRaceContext context;
    FillContext(context, 12, {11});
    // Runners 2 and 3 tie on the best first score; runner 5 is scratched; runner 12 has no run.
    const float first[] = {50, 60, 60, 55, 99, 40, 30, 20, 10, 5, 45, 70};
    // These scores rise with the horse number, so the ranks run backwards from runner 11 to runner
    // 1. This differs from the first ranking, so a mix-up of the two columns would show.
    const float second[] = {1, 2, 3, 4, 99, 6, 7, 8, 9, 10, 11, 0};
    for (int i = 0; i < 12; ++i) {
        auto &y = context.ExportPredictions[i];
        y.firstScore = first[i];
        y.secondScore = second[i];
        // Shares are already percentages: 23.5 is printed as 23.5%, without scaling by 100.
        y.firstShare = 23.5f;
        y.secondShare = 5.0f;
        y.styleClass = i < 4 ? i : -1;
    }
    // Runner 5 has the highest score of all, 99, yet must take no rank; its cells show the
    // scratching instead of a share. If it were ranked, all others would move down one place.
    context.ExportPredictions[4].excluded = true;
    // Runner 12 scores 70, above the best ranked runner, but is shown with ？ for its rank. It
    // keeps its share and still counts as running, which is why the field is eleven and not ten.
    context.ExportPredictions[11].noUsablePastRun = true;
    // Picks are horse numbers, not indexes. In the expected bets line a one-digit number is
    // full-width and a two-digit number half-width, so both take two bytes.
    context.ExportBets.winPick = 12;
    context.ExportBets.pairs[0] = {3, 12, -1};
    context.ExportBets.pairs[1] = {5, 12, -1};
    std::vector<std::string> out;
    AppendRaceCardBlock(context, true, out);

    // Eleven runners run: six marked places. Styles 0-3 come from the prediction, the others
    // from the latest run's fourth corner (5: 先), "？" without a run.
    const std::vector<std::string> expected{
        sj("2024年10月13日 15:45発走 ３歳以上ＧⅡ"),
        sj("東京11Ｒ 第75回毎日王冠(G2) 芝左1800m"),
        sj("単勝 12　馬連 ３－12　５－12"),
        std::string(79, '-'),
        sj("１ １ テストホース1      騎手1   　57.0 逃 △[23.5%( 4)] …[ 5.0%(10)]"),
        sj("１ ２ テストホース2      騎手2   ▲57.0 先 ◎[23.5%( 1)] …[ 5.0%( 9)]"),
        sj("２ ３ テストホース3      騎手3   　57.0 差 ◎[23.5%( 1)] …[ 5.0%( 8)]"),
        sj("２ ４ テストホース4      騎手4   　57.0 追 ▲[23.5%( 3)] …[ 5.0%( 7)]"),
        sj("３ ５ テストホース5      騎手5   　57.0 先 …[ 取消(－)] …[ 取消(－)]"),
        sj("３ ６ テストホース6      騎手6   　57.0 先 ×[23.5%( 6)] ×[ 5.0%( 6)]"),
        sj("４ ７ テストホース7      騎手7   　57.0 先 …[23.5%( 7)] △[ 5.0%( 5)]"),
        sj("４ ８ テストホース8      騎手8   　57.0 先 …[23.5%( 8)] △[ 5.0%( 4)]"),
        sj("５ ９ テストホース9      騎手9   　57.0 先 …[23.5%( 9)] ▲[ 5.0%( 3)]"),
        sj("５ 10 テストホース10     騎手10  　57.0 先 …[23.5%(10)] ○[ 5.0%( 2)]"),
        sj("６ 11 テストホース11     騎手11  　57.0 先 △[23.5%( 5)] ◎[ 5.0%( 1)]"),
        sj("６ 12 テストホース12     騎手12  　57.0 ？ …[23.5%(？)] …[ 5.0%(？)]"),
        std::string(79, '-'),
    };
    EXPECT_EQ(out, expected);
    // After the 39 bytes up to the weight come 3 for the style and two cells of 14, each a space,
    // a mark and eleven bytes of brackets: 39 + 3 + 28 = 70.
    for (std::size_t i = 4; i < 16; ++i)
        EXPECT_EQ(out[i].size(), 70u) << i;
}

// The tail of each runner line: its mark and rank of the first score.
std::vector<std::string> FirstMarks(const std::vector<std::string> &block)
{
    // The cut is made on the CP932 bytes, before conversion: offset 42 is just past the style, and
    // 14 bytes cover the first score's cell. After conversion to UTF-8 these offsets would no
    // longer fit.
    std::vector<std::string> marks;
    // Skips two heading lines and the upper dashes, and stops before the closing dashes. A bets
    // line would shift the runners by one, so this suits blocks without bets.
    for (std::size_t i = 3; i + 1 < block.size(); ++i)
        marks.push_back(kv::text::Cp932ToUtf8(block[i].substr(42, 14)));
    return marks;
}

// The number of marks depends on the runners still running, not on the announced count: nine are
// announced, one is excluded, and the remaining eight get four marks, against six for the field of
// eleven above.
TEST(RaceCardText, EightRunnersRunningGetFourMarksAndAnEvenFieldNone)
{
    ExportRaceContext context;
    FillContext(context, 9);
    // Scores fall from 90 to 10 in steps of ten, so rank and horse number agree for the eight that
    // run.
    for (int i = 0; i < 9; ++i)
        context.ExportPredictions[i].firstScore = static_cast<float>(90 - 10 * i);
    context.ExportPredictions[8].excluded = true;
    std::vector<std::string> out;
    AppendRaceCardBlock(context, true, out);
    EXPECT_EQ(FirstMarks(out), (std::vector<std::string>{
                                   " ◎[  .0%( 1)]", " ○[  .0%( 2)]", " ▲[  .0%( 3)]", " △[  .0%( 4)]",
                                   " …[  .0%( 5)]", " …[  .0%( 6)]", " …[  .0%( 7)]", " …[  .0%( 8)]",
                                   " …[ 取消(－)]"}));
    // Two headings, two lines of dashes and nine runners; the excluded runner keeps its line.
    EXPECT_EQ(out.size(), 13u);   // no bets line without a bet

    // Every runner from the third on equal to the second (or not above 0): no ranks, no marks,
    // whatever the first runner has.
    ExportRaceContext even;
    FillContext(even, 6);
    even.ExportPredictions[0].firstScore = 80;
    for (int i = 1; i < 6; ++i)
        even.ExportPredictions[i].firstScore = i % 2 ? 50.0f : -3.0f;
    // The vector must be emptied first, as the card is appended and FirstMarks expects its block
    // to begin at index 0.
    out.clear();
    AppendRaceCardBlock(even, true, out);
    for (const std::string &tail : FirstMarks(out))
        EXPECT_EQ(tail, " …[  .0%(？)]");
}

// An empty suggestion gives an empty text, and a win bet alone gives no trailing space or pair
// label. The unfilled second pair does not end the list: 4-7 after it is still printed.
TEST(RaceCardText, BetsTextTakesTheWinBetAndTheFilledPairs)
{
    kv::prediction::BetSuggestion bets;
    EXPECT_EQ(RaceCardBetsText(bets), "");
    bets.pairs[0] = {2, 7, -1};
    bets.pairs[1] = {7, -1, -1};   // half a pair is none
    bets.pairs[2] = {4, 7, -1};
    EXPECT_EQ(RaceCardBetsText(bets), sj("馬連 ２－７　４－７"));
    bets = {};
    bets.winPick = 3;
    EXPECT_EQ(RaceCardBetsText(bets), sj("単勝 ３"));
}

// One writer is used for all five races because it remembers the meeting whose header it wrote
// last. The two races without output must not trigger a header; it comes with race 3, race 4
// shares it, and the change to Kyoto brings an empty line and a new one.
TEST(SuggestedBetsText, OneHeaderPerMeetingAndSeventySixByteLines)
{
    // Unnamed editions and grades but for the long title, which comes to 29 bytes.
    auto race = [](const std::string &key, int number, const char *title, bool graded = false) {
        auto b = TitledRace(key, "2", 16);
        b.set("raceName", sj(title)).set("shortName10", sj(title)).set("gradeCode", graded ? "B" : " ")
            .set("gradedRaceCount", graded ? 75 : 0);
        JV_RA r(b.localLine(), true);
        // Ties the key to the number passed by the caller, so that a mistyped key fails here and
        // not in the long comparison.
        EXPECT_EQ(r.raceNumber, number);
        return r;
    };
    kv::prediction::BetSuggestion none, winOnly, pairsOnly, full;
    winOnly.winPick = 7;
    pairsOnly.pairs[0] = {1, 12, -1};
    full.winPick = 12;
    // Fills all six pair places, 1-12 to 6-12. At six bytes each they take 36 bytes, the width
    // that the other race lines pad with spaces.
    for (std::size_t p = 0; p < 6; ++p)
        full.pairs[p] = {static_cast<int>(p + 1), 12, -1};

    SuggestedBetsWriter writer;
    std::vector<std::string> out;
    writer.append(race("2024101305040201", 1, "新馬戦"), none, true, out);          // no bet
    writer.append(race("2024101305040202", 2, "未勝利戦"), full, false, out);       // not predicted
    writer.append(race("2024101305040203", 3, "長い名前の特別競走名", true), winOnly, true, out);
    writer.append(race("2024101305040204", 4, "秋の特別"), pairsOnly, true, out);
    writer.append(race("2024101308040211", 11, "京都大賞典"), full, true, out);
    const std::string dashes(76, '-');
    const std::vector<std::string> expected{
        dashes,
        sj("東京 2024年  4回  2日目 10月 13日(日) [9999] ケルバ Ver2.33a"),
        dashes,
        " 3R   7 " + std::string(36, ' ') + sj(" | 第75回長い名前の特別競走名(G "),
        " 4R     " + sj(" 1-12 ") + std::string(30, ' ') + sj(" | 秋の特別") + std::string(21, ' '),
        "",
        dashes,
        sj("京都 2024年  4回  2日目 10月 13日(日) [9999] ケルバ Ver2.33a"),
        dashes,
        sj("11R  12  1-12  2-12  3-12  4-12  5-12  6-12  | 京都大賞典") + std::string(19, ' '),
    };
    EXPECT_EQ(out, expected);
    // Indexes 3, 4 and 9 are the race lines. Each has 8 bytes for race and win pick, 36 for pairs,
    // 3 for the bar and 29 for the title: 秋の特別 is 8 bytes and gets 21 spaces.
    for (std::size_t i : {3u, 4u, 9u})
        EXPECT_EQ(out[i].size(), 76u) << i;
}

// The date is the same in all cases while the printed day changes, so the day comes from the
// record's code and is not worked out from the date. Codes on either side of 1 to 8 give ？.
TEST(SuggestedBetsText, WeekdayCodesGiveTheirDayAndOthersAQuestionMark)
{
    const struct {
        int code;
        const char *day;
    } cases[] = {{1, "土"}, {2, "日"}, {3, "祝"}, {4, "月"}, {5, "火"}, {6, "水"}, {7, "木"}, {8, "金"}, {0, "？"}, {9, "？"}};
    for (const auto &c : cases) {
        auto b = TitledRace("2024010605010111", "2", 16);
        b.set("weekdayCode", c.code).set("meetingNumber", 1).set("meetingDay", 1);
        const std::string header = MeetingHeader(JV_RA(b.localLine(), true));
        EXPECT_EQ(header, sj("東京 2024年  1回  1日目  1月  6日(") + sj(c.day) + sj(") [9999] ケルバ Ver2.33a")) << c.code;
    }
}

// Each block is six columns wide: the meeting name in row 0 of its first column, race texts below
// it, ticks in its last column. So block 1 starts at column 7 and has its ticks in column 12. Race
// 2 of Kyoto has no tick and is left out.
TEST(TextExportGrid, TickedRacesOfTheUsedBlocksInGridOrder)
{
    // Block 0 empty (no eastern meeting), blocks 1 and 2 in use; rows 1-3.
    std::map<std::pair<int, int>, std::string> cells;
    // The key stands behind twelve characters of cell text, and the expected result holds the bare
    // key.
    auto title = [](const char *key) { return std::string(12, ' ') + key; };
    cells[{7, 0}] = sj("４回京都２日");
    cells[{13, 0}] = sj("３回新潟４日");
    cells[{7, 1}] = title("2024101308040201");
    cells[{7, 2}] = title("2024101308040202");
    cells[{7, 3}] = title("2024101308040203");
    cells[{12, 1}] = sj("◎");
    cells[{12, 3}] = sj("◎");
    cells[{13, 2}] = title("2024101304030402");
    cells[{18, 2}] = sj("◎");
    cells[{1, 1}] = title("2024101305040201");   // under an empty header: not a block in use
    cells[{6, 1}] = sj("◎");
    // A cell that was never filled reads as an empty string, which is also how an unticked race
    // and a missing meeting look.
    auto cell = [&](int col, int row) {
        auto it = cells.find({col, row});
        return it == cells.end() ? std::string() : it->second;
    };
    EXPECT_EQ(ChosenRaceKeys(cell, 19, 4),
              (std::vector<std::string>{"2024101308040201", "2024101308040203", "2024101304030402"}));
    // With 13 columns the last one is column 12, so the Niigata block starting at column 13 is out
    // of reach although its race is ticked.
    EXPECT_EQ(ChosenRaceKeys(cell, 13, 4), (std::vector<std::string>{"2024101308040201", "2024101308040203"}));
}

// A day of this week: Tokyo 1R (card stage, runners only in the real-time file), Tokyo 11R (card
// stage, scratchings and real-time odds), Kyoto 11R (final) and Kyoto 12R (19 runners).
struct ExportDay {
    // Declaration order matters here: the readers are built from the tree's folders and the cache,
    // so both must be declared before them.
    FixtureTree tree;
    kv::records::RecordCache cache;
    kv::records::RecordReaders readers{tree.folders(), cache};
    ExportRaceContext context;
    std::vector<std::pair<int, std::string>> progress;
    int pumps = 0;

    static constexpr const char *kTokyo1 = "2024101305040201";
    static constexpr const char *kTokyo11 = "2024101305040211";
    static constexpr const char *kKyoto11 = "2024101308040211";
    static constexpr const char *kKyoto12 = "2024101308040212";

    // Puts a whole race into the tree: race line, runners, horse records and past runs. With
    // realtimeRunners set, the runners go to the real-time file alone, while the race line, horses
    // and runs still go to the database.
    void addRace(const std::string &key, const char *division, int runners, bool realtimeRunners = false,
                 const char *title = "毎日王冠")
    {
        auto ra = TitledRace(key, division, runners);
        ra.set("raceName", sj(title)).set("shortName10", sj(title));
        tree.add(ra.localLine());
        if (realtimeRunners) {
            // The real-time race line of the same key loses to the database's.
            ra.set("raceName", sj("別名")).set("shortName10", sj("別名"));
            tree.addRealtime(ra.localLine());
        }
        for (int n = 1; n <= runners; ++n) {
            // The id joins the place and race digits of the key with the horse number, so horses
            // of different races do not clash. Runner 1 of Kyoto 11R becomes "2021081101", an id
            // that a later test writes out by hand.
            const std::string horse = "2021" + key.substr(8, 2) + key.substr(14, 2) + (n < 10 ? "0" : "") + std::to_string(n);
            auto se = RunnerBuilder(key, horse, n, division);
            // The odds are 30 + 7n here, so runner 1 has "0037". The real-time odds set in the
            // constructor use 20 + n, so a test can tell from the value which source was read.
            se.set("bracket", (n + 1) / 2).set("horseName", sj("テストホース") + std::to_string(n))
                .set("jockeyShortName", sj("騎手") + std::to_string(n)).set("weightCarried", "560")
                .set("winOddsText", "00" + std::to_string(30 + 7 * n)).set("popularity", n).set("sexCode", 1);
            if (realtimeRunners)
                tree.addRealtime(se.localLine());
            else
                tree.add(se.localLine());
            auto um = HorseBuilder(horse);
            um.set("horseName", sj("テストホース") + std::to_string(n)).set("sexCode", 1);
            tree.add(um.localLine());
            // Two runs before the day and the race itself, which is no past run of it.
            for (const char *past : {"2024090805030411", "2024061605020811", "20241013050402" "11"}) {
                // The finishing value cycles through 2, 3, 4, 5, 1 as n grows, so the runners do
                // not all have the same past.
                auto run = RunBuilder(horse, past, (n % 5) + 1);
                run.set("trackCode", 11).set("distance", 1800).set("raceTypeCode", 13).set("condition", 999)
                    .set("going", 1).set("timeText", "1462").set("lastThreeFText", std::to_string(330 + n))
                    .set("cornerPosition", n, 3).set("runnerCount", 16).set("popularity", n)
                    .set("weightCarried", "560").set("jockeyCode", "0" + std::to_string(1000 + n));
                tree.add(run.localLine());
            }
        }
    }

    ExportDay()
    {
        addRace(kTokyo1, "2", 5, true, "新馬");
        addRace(kTokyo11, "2", 6);
        addRace(kKyoto11, "7", 5, false, "京都大賞典");
        addRace(kKyoto12, "7", 19, false, "大原特別");
        // Horses 3 and 4 of Tokyo 11R are withdrawn through real-time records; their runner
        // records in the database know nothing of it.
        for (auto [number, division] : {std::pair{3, "1"}, std::pair{4, "2"}}) {
            kv::records::RecordBuilder av("AV");
            av.set("raceKey", kTokyo11).set("horseNumber", number).set("dataDivision", division)
                .set("createdDate", 20241013);
            EXPECT_TRUE(av.ok()) << av.error();
            tree.addRealtime(av.localLine());
        }
        auto o1 = RaceKeyedBuilder("O1", kTokyo11, "1");
        // Entries are indexed from 0 while horse numbers start at 1. Runner 6 gets dashes in place
        // of odds, the third way in this race to drop out.
        for (int n = 1; n <= 6; ++n)
            o1.set("winOdds.horseNumber", n, n - 1).set("winOdds.oddsText", n == 6 ? "----" : "00" + std::to_string(20 + n), n - 1)
                .set("winOdds.popularity", n, n - 1);
        EXPECT_TRUE(o1.ok()) << o1.error();
        tree.addRealtime(o1.localLine());
        // Records are collected first and written together. A test that adds a line later has to
        // call write again.
        tree.write();
    }

    // The callbacks capture this object, so the returned services must not outlive it. They record
    // each progress step and count the pump calls for the tests to check.
    TextExportServices services()
    {
        return {tree.folders(), cache, readers,
                [this](int position, const std::string &caption) { progress.emplace_back(position, caption); },
                [this] { ++pumps; }};
    }

    // Each run works on the same context member, so afterwards a test can inspect what the last
    // exported race left in it.
    TextExportResult run(TextExportMode mode, const std::vector<std::string> &keys)
    {
        return RunTextExport(mode, keys, context, services());
    }
};

std::string FileBytes(const std::filesystem::path &path)
{
    // Binary mode keeps the carriage returns, which the tests compare as well.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(TextExport, WritesTheTickedRacesInGridOrderIntoANewFolder)
{
    ExportDay day;
    // Grid order: Tokyo's block, then Kyoto's; a race of the next day is left out.
    const std::vector<std::string> keys{ExportDay::kTokyo1, ExportDay::kTokyo11, "2024101405040201",
                                        ExportDay::kKyoto11, ExportDay::kKyoto12};
    for (TextExportMode mode : {TextExportMode::RaceCard, TextExportMode::SuggestedBets}) {
        // Both modes share one day object, so the steps of the first run must be dropped before
        // the second is checked.
        day.progress.clear();
        TextExportResult result = day.run(mode, keys);
        EXPECT_EQ(result.date, "20241013");
        // Positions count the races worked on and not the ticked keys: Kyoto 11R is fourth in the
        // list but third here, and Kyoto 12R with its 19 runners gets no step.
        EXPECT_EQ(day.progress, (std::vector<std::pair<int, std::string>>{
                                    {1, sj("東京 1R 作成中... ")}, {2, sj("東京11R 作成中... ")}, {3, sj("京都11R 作成中... ")}}));
        // The folder does not exist yet: it is made with its parents.
        const std::filesystem::path folder = day.tree.folders().textFolder / "export" / "week";
        TextExportSaved saved = SaveTextExport(folder, mode, result);
        ASSERT_TRUE(saved.ok) << saved.message;
        const std::string name = TextExportFileName(mode, result.date);
        // The expected files carry the same names as the exported ones, in a folder given by the
        // build. A wanted change of the text means renewing them.
        const std::filesystem::path golden = std::filesystem::path(KV_CALENDAR_GOLDEN_DIR) / name;
        EXPECT_EQ(FileBytes(folder / name), FileBytes(golden)) << name;
    }
}

TEST(TextExport, TakesScratchingsAndOddsByTheRaceStage)
{
    ExportDay day;
    ASSERT_FALSE(day.run(TextExportMode::RaceCard, {ExportDay::kTokyo11}).lines.empty());
    // This is a reference into the context, so after the second run below it shows the Kyoto race
    // without being fetched again.
    const auto &y = day.context.ExportPredictions;
    // Card stage: the real-time odds; "1" scratches (code 1), "2" excludes (code 3), and odds of
    // dashes take the runner out as well.
    EXPECT_EQ(y[0].winOdds10, 21);
    EXPECT_EQ(y[0].popularity, 1);
    EXPECT_EQ(day.context.ExportRunners[2]->abnormalCode, 1);
    EXPECT_EQ(day.context.ExportRunners[3]->abnormalCode, 3);
    // Horses 3 and 4 are out through their withdrawal records and horse 6 through its dashes.
    const bool excluded[] = {false, false, true, true, false, true};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(y[i].excluded, excluded[i]) << i;

    // Final results: odds and popularity of the runner records.
    ASSERT_FALSE(day.run(TextExportMode::RaceCard, {ExportDay::kKyoto11}).lines.empty());
    // 30 + 7 * 1 = 37, the value of the runner record.
    EXPECT_EQ(y[0].winOdds10, 37);
    EXPECT_EQ(y[1].popularity, 2);
    // Index 5 was excluded in the Tokyo run. Kyoto has five runners, so this checks that nothing
    // of the earlier race stays behind.
    EXPECT_FALSE(y[5].excluded);
}

// Each horse has three runs in the files, and the one dated on the race day must be dropped. The
// rest are read newest first, and an index past the runs or runners gives a record with year 0.
TEST(TextExport, ContextHoldsThePastRunsBeforeTheRaceDay)
{
    ExportDay day;
    ASSERT_FALSE(day.run(TextExportMode::RaceCard, {ExportDay::kKyoto11}).lines.empty());
    const ExportRaceContext &c = day.context;
    ASSERT_EQ(c.RunnerCount(), 5);
    ASSERT_TRUE(c.ExportHistories[0]);
    EXPECT_EQ(c.ExportHistories[0]->size(), 2u);   // the race itself is no past run
    EXPECT_EQ(c.ExportHistoryRecord(0, 0).raceKey, "2024090805030411");
    EXPECT_EQ(c.ExportHistoryRecord(0, 1).raceKey, "2024061605020811");
    EXPECT_EQ(c.ExportHistoryRecord(0, 2).year, 0);
    EXPECT_EQ(c.ExportHistoryRecord(5, 0).year, 0);   // past the runner count
    EXPECT_EQ(day.pumps, 1 + 5);                      // the progress step and each runner
}

TEST(TextExport, LeavesOutWhatCannotBeExported)
{
    struct Case {
        const char *what;
        std::function<void(ExportDay &)> damage;
    };
    // Each case spoils one thing in a race that otherwise exports, and the whole race must vanish,
    // not just the runner concerned: a run one character too long, a runner whose horse has no
    // record, and a race line with division "9".
    const Case cases[] = {
        {"a past run of the wrong length",
         [](ExportDay &d) {
             auto run = RunBuilder("2021081101", "2024050505020811", 1);
             d.tree.add(run.localLine() + "0");
         }},
        {"a missing horse record",
         [](ExportDay &d) { d.tree.add(RunnerBuilder(ExportDay::kKyoto11, "2021059999", 3, "7").localLine()); }},
        {"a race line that cannot be shown as a card",
         [](ExportDay &d) { d.tree.add(TitledRace(ExportDay::kKyoto11, "9", 5).localLine()); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ExportDay day;
        c.damage(day);
        day.tree.write();
        // ExportDay has already written its files once, so after the second write the cache is
        // emptied to make the run read the changed ones.
        day.cache.clear();
        EXPECT_TRUE(day.run(TextExportMode::RaceCard, {ExportDay::kKyoto11}).lines.empty());
    }

    // Without a database line of the day nothing is loaded, real-time files or not.
    ExportDay day;
    EXPECT_TRUE(day.run(TextExportMode::RaceCard, {"2024101405040201"}).lines.empty());
    // Tokyo 1R exports from ExportDay although its runners are real-time, because its race line is
    // in the database. Here that line is real-time too, and the result is empty.
    FixtureTree realtimeOnly;
    auto ra = TitledRace(ExportDay::kTokyo1, "2", 5);
    realtimeOnly.addRealtime(ra.localLine());
    for (int n = 1; n <= 5; ++n)
        realtimeOnly.addRealtime(Runner(ExportDay::kTokyo1, n, "2").localLine());
    realtimeOnly.write();
    kv::records::RecordCache cache;
    kv::records::RecordReaders readers(realtimeOnly.folders(), cache);
    ExportRaceContext context;
    EXPECT_TRUE(RunTextExport(TextExportMode::SuggestedBets, {ExportDay::kTokyo1}, context,
                              {realtimeOnly.folders(), cache, readers, {}, {}})
                    .lines.empty());
}

// Works on hand-made lines, as saving needs just a date and the text. Each line ends with CR LF,
// the last one included.
TEST(TextExport, SavingReplacesTheFileAndReportsWhatItDid)
{
    FixtureTree tree;
    const std::filesystem::path folder = tree.folders().textFolder;
    TextExportResult result{"20241013", {"a", "b"}};
    // The old file has more lines than the new text, so leftovers would show if it were not cut.
    FixtureTree::WriteLines(folder / "DE20241013.txt", {"old", "lines", "here"});
    const TextExportSaved card = SaveTextExport(folder, TextExportMode::RaceCard, result);
    EXPECT_EQ(FileBytes(folder / "DE20241013.txt"), "a\r\nb\r\n");
    const TextExportSaved bets = SaveTextExport(folder, TextExportMode::SuggestedBets, result);
    EXPECT_TRUE(card.ok && bets.ok);

    // A file where the folder should be: nothing is written and the user is told.
    FixtureTree::WriteLines(folder / "blocked", {"x"});
    // A folder cannot be created below a regular file, so the save fails before there is anything
    // to write to. The file in the way must keep its content.
    const TextExportSaved blocked = SaveTextExport(folder / "blocked" / "sub", TextExportMode::RaceCard, result);
    EXPECT_FALSE(blocked.ok);
    EXPECT_EQ(FileBytes(folder / "blocked"), "x\r\n");

    // The texts must match exactly, including the spelling of the file name, which differs between
    // success and failure. Of the failure message just the first line is compared.
    const struct {
        std::string text;
        const char *expected;
    } messages[] = {
        {card.message, "出馬表テキストファイル（ De20241013.txt ）を作成しました。"},
        {bets.message, "買い目テキストファイル（ Me20241013.txt ）を作成しました。"},
        {blocked.message.substr(0, blocked.message.find('\n')), "出馬表テキストファイル（ DE20241013.txt ）を作成できませんでした。"},
        {NoRaceChosenMessage(), "作成するレースを選択してください。"},
        {NoExportRaceMessage(), "予想対象のレースがありません。"},
    };
    for (const auto &m : messages)
        EXPECT_EQ(m.text, sj(m.expected));
}

} // namespace
