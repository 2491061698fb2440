/*
 * Turns a newly loaded race into the state the card is shown from. ActivateCard takes the records
 * over from the race cache, derives odds, scratchings, time indices, pace classes, running styles
 * and silks from them, has the prediction run in between, and sets the card's controls and texts.
 * The card refers to the cache's records without owning them, so they must stay alive while the
 * card is in use, and the results for past runs are written into those shared histories. The order
 * of the steps counts, as later ones read what earlier ones stored.
 */
#include "racecard/cardactivation.h"

#include <cmath>
#include <cstdio>

#include "platform/text/cp932.h"
#include "race/currentrace.h"
#include "race/timeindex.h"
#include "racecard/cardprediction.h"
#include "racecard/cardservices.h"
#include "racecard/classbaseline.h"
#include "racecard/runningstyle.h"
#include "racecard/silkimages.h"
#include "records/codetables.h"
#include "records/field.h"
#include "records/jv_krs.h"
#include "records/jv_ra.h"
#include "records/jv_rc.h"
#include "records/racetitle.h"
#include "records/textutil.h"

namespace kv::racecard {

namespace {

using records::DigitToFullWidth;
using records::FieldView;
using records::TextToIntDef;
using records::TrimRight;
using text::sj;

// The format must take exactly these arguments. The short formats used here fit into 32 bytes, and
// snprintf would cut a longer text instead of writing past the buffer.
std::string Format(const char *format, int a, int b)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, format, a, b);
    return buffer;
}

std::string Format(const char *format, int a)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, format, a);
    return buffer;
}

std::string RaceDate(const records::JV_RA &race)
{
    return std::string(FieldView(race.raceKey, 1, 8));
}

std::string PostTime(const records::JV_RA &race)
{
    // A start of 00:00 means that no time is set, and gives an empty text.
    if (race.startHour == 0 && race.startMinute == 0)
        return {};
    return Format("%.2d:%.2d", race.startHour, race.startMinute) + sj("発走");
}

std::string ConditionTexts(const records::JV_RA &race)
{
    return records::RaceTypeText(race.raceTypeCode, true)
        + records::RaceClassText(race.condition[4], race.gradeCode, true, RaceDate(race));
}

// The holder's time of a course record as m.ss.s.
std::string RecordTime(std::string_view time)
{
    // Filling up to four characters keeps substr from throwing on a short or empty time. 1345
    // becomes 1.34.5.
    std::string t(time);
    t.resize(4, ' ');
    return t.substr(0, 1) + "." + t.substr(1, 2) + "." + t.substr(3, 1);
}

std::string ReferenceTime(const records::JV_RC &record, int trackCode)
{
    std::string label;
    switch (record.recordKind) {
    case 1: label = sj("基準ﾀｲﾑ "); break;
    case 2: label = sj("ﾚｺｰﾄﾞﾀｲﾑ "); break;
    case 3: label = sj("参考ﾀｲﾑ "); break;
    case 4: label = sj("備考ﾀｲﾑ "); break;
    default: break;
    }
    // Jump courses, above 50, take the turf going just like codes below 23; only 23 to 50 take the
    // dirt going. A record kind outside 1 to 4 loses its label but still prints the rest.
    const bool turfGoing = trackCode < 23 || trackCode > 50;
    std::string holder = text::CutToWidth(record.holders[0].horseName, 18);
    return label + records::GoingText(turfGoing ? record.turfGoing : record.dirtGoing)
        + RecordTime(record.recordTimeText) + " " + TrimRight(records::FullWidthSpacesToHalf(holder));
}

std::string CoursePart(const records::JV_RA &race)
{
    const std::string surface = records::SurfaceText(race.trackCode);
    const std::string direction = records::CourseDirectionText(race.trackCode, true, true);
    // The old course is shown only if the distance or the surface has changed, not for a new
    // direction alone. A race moved from 1800 m on turf to 1700 m on dirt gives the old surface,
    // 1800, an arrow and the new surface with its direction; RaceBanner adds the new distance.
    if (race.prevDistance != 0 && race.prevTrackCode != 0) {
        const std::string before = records::SurfaceText(race.prevTrackCode);
        if (race.prevDistance != race.distance || before != surface)
            return before + std::to_string(race.prevDistance) + sj("→") + surface + direction;
    }
    return surface + direction;
}

// Needs a loaded race, which ActivateCard checks first. The pointers are plain ones that the cache
// goes on owning, so replacing a record in the cache leaves the card's pointer dangling.
void TakeOver(CardState &card, race::CurrentRace &cache)
{
    card.CardRace = cache.race.get();
    // A field larger than the card's arrays is cut to kCardRunners. RunnerCount itself is not cut,
    // which is why the loops below test both limits.
    const int count = std::min<int>(card.CardRace->runnerCount, kCardRunners);
    for (int i = 0; i < count; ++i) {
        auto s = static_cast<std::size_t>(i);
        card.CardRunners[s] = cache.runners[s].get();
        card.CardHorses[s] = cache.horses[s].get();
        // A runner without a history gets a null pointer, and the later steps test for it.
        card.CardHistories[s] = cache.histories[s] ? &*cache.histories[s] : nullptr;
        card.CardFinishCounts[s] = cache.finishCounts[s];
        card.CardEarnedPrize[s] = cache.earnedPrize[s];
    }
    card.CardCourseRecord = cache.courseRecord.get();
    card.CardOdds1 = cache.odds1.get();
    card.CardOdds2 = cache.odds2.get();
    card.CardOdds3 = cache.odds3.get();
    card.CardOdds4 = cache.odds4.get();
    card.CardOdds5 = cache.odds5.get();
    card.CardOdds6 = cache.odds6.get();
    card.CardPayouts = cache.payouts.get();
    card.setEmptyRun(cache.emptyRun);
}

int FirstBracket(const CardState &card)
{
    // A missing first runner gives 0, the same as a runner without a bracket.
    return card.CardRunners[0] ? card.CardRunners[0]->bracket : 0;
}

int FirstHorseNumber(const CardState &card)
{
    return card.CardRunners[0] ? card.CardRunners[0]->horseNumber : 0;
}

void TakeRunnerValues(CardState &card)
{
    const records::JV_O1 *o1 = card.CardOdds1;
    for (int i = 0; i < card.RunnerCount && i < kCardRunners; ++i) {
        auto s = static_cast<std::size_t>(i);
        const records::JV_SE *runner = card.CardRunners[s];
        const records::OData1 *entry = o1 && s < o1->winOdds.size() ? &o1->winOdds[s] : nullptr;
        // The runner's own record comes first, and the win odds record steps in only when that has
        // 0. Text that is no number counts as 0, and a negative value from the odds record is
        // raised to 0. Popularity follows the same rule.
        int odds = runner ? TextToIntDef(runner->winOddsText, 0) : 0;
        if (odds == 0 && entry)
            odds = std::max(0, TextToIntDef(entry->oddsText, 0));
        card.WinOdds[s] = odds;
        int popularity = runner ? runner->popularity : 0;
        if (popularity == 0 && entry)
            popularity = std::max<int>(0, entry->popularity);
        card.Popularity[s] = popularity;
        // The weight arrays are shorter or of another size than the runner arrays, so they have a
        // limit of their own.
        if (i < kWeightRunners) {
            card.BodyWeight[s] = runner ? runner->bodyWeight : 0;
            const bool hasRuns = card.CardHistories[s] && !card.CardHistories[s]->empty();
            card.WeightChangeText[s] = runner ? WeightChangeText(runner->weightChangeText, hasRuns) : "";
        }
    }
}

void SetTimeIndices(CardState &card, CardServices &services)
{
    // Scratched must be up to date before this step, because the runs of scratched horses do not
    // count towards the maximum.
    card.MaxTimeIndex = 0.0f;
    const int raceTrack = card.CardRace->trackCode;
    for (int i = 0; i < card.RunnerCount && i < kCardRunners; ++i) {
        records::HistoryList *list = card.CardHistories[static_cast<std::size_t>(i)];
        if (!list)
            continue;
        for (auto &run : *list) {
            if (!run)
                continue;
            // The time difference is a sign and three digits of tenths: the digits go into the key.
            const race::TimeIndexKey key(run->raceKey, run->distance, run->trackCode, run->going, run->timeText,
                                         FieldView(run->timeDiffText, 2, 3), run->arrivalOrder, run->finalPlace);
            // A past run is rated as a jump run only when today's race is a jump race too; every
            // other run goes to the flat index.
            float index = run->trackCode > 50 && raceTrack > 50 ? services.JumpTimeIndex(key.view())
                                                                : services.FlatTimeIndex(key.view());
            // Exactly -1 means that the run cannot be rated, and its stored index is left as it
            // was.
            if (index == -1.0f)
                continue;
            // The fraction is dropped, so 98.9 is stored as 98, and the maximum is taken from
            // these whole values. It is also taken before SetPaceClasses passes the runs to
            // CorrectIndexForPace.
            run->timeIndex = static_cast<std::int16_t>(std::trunc(index));
            if (run->timeIndex > card.MaxTimeIndex && !card.Scratched[static_cast<std::size_t>(i)])
                card.MaxTimeIndex = run->timeIndex;
        }
    }
}

void SetPaceClasses(CardState &card, CardServices &services)
{
    for (int i = 0; i < card.RunnerCount && i < kCardRunners; ++i) {
        records::HistoryList *list = card.CardHistories[static_cast<std::size_t>(i)];
        if (!list)
            continue;
        for (std::size_t j = 0; j < list->size(); ++j) {
            records::JV_KRS *run = (*list)[j].get();
            if (!run)
                continue;
            // An empty run has no pace to look up; -1 marks it as unknown.
            if (run->year == 0) {
                run->paceClass = -1;
                continue;
            }
            std::string pace = services.ReadRacePace(run->raceKey);
            std::string_view first = FieldView(pace, 1, 1);
            // The first character is the class: a text starting with 3 gives 3. An empty text or
            // any other character gives -1.
            run->paceClass = static_cast<std::int16_t>(
                !first.empty() && first[0] >= '0' && first[0] <= '9' ? first[0] - '0' : -1);
            // Every run keeps its class in its own record, but the card's table has room for the
            // first kPastRuns only.
            if (j < kPastRuns)
                card.PastPaceClass[static_cast<std::size_t>(i)][j] = run->paceClass;
            // Comes after SetTimeIndices, so the run already carries its index when it is handed
            // over.
            CorrectIndexForPace(*run, pace);
        }
    }
}

void SetRunningStyles(CardState &card, int pastRunCount)
{
    for (int i = 0; i < card.RunnerCount && i < kCardRunners; ++i)
        for (int j = 0; j < pastRunCount && j < kPastRuns; ++j) {
            // The setting may ask for more runs than the table holds, hence the second limit.
            // Empty runs (year 0) leave their entry untouched.
            const records::JV_KRS &run = card.GetPastRace(i, j);
            if (run.year == 0)
                continue;
            card.PastRunStyle[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] = RunningStyleOfRun(run);
        }
}

} // namespace

std::string WeightChangeText(std::string_view field, bool hasPastRuns)
{
    // The field is a sign followed by three digits: -012 becomes (- 12). 999 stands for no value
    // and gives an empty text, as does a horse without past runs.
    std::string_view digits = FieldView(field, 2, 3);
    if (!hasPastRuns || digits == "999")
        return {};
    // No sign means no change, whatever the digits say.
    std::string_view sign = FieldView(field, 1, 1);
    if (sign.empty() || sign == " ")
        return sj("(± 0)");
    return "(" + std::string(sign) + Format("%3d", TextToIntDef(digits, 0)) + ")";
}

std::string CardKindWord(const records::JV_RA &race, bool fromSpecialRegistration, int firstBracket)
{
    // Division 1 is tested first and wins over a special registration. For the latter, a first
    // bracket of 0 means that the brackets are not drawn yet, so the word for a list of names is
    // chosen.
    if (race.dataDivision == "1")
        return sj("出走馬名表");
    if (fromSpecialRegistration)
        return sj(firstBracket == 0 ? "特別登録馬名表" : "特別登録出馬表");
    return sj("出馬表");
}

std::string CardCaption(const records::JV_RA &race, std::string_view kindWord)
{
    std::string condition;
    // Full-width spaces are turned into plain ones first, so that a name made up of them counts as
    // blank. Such a race shows only its weight rule in the brackets, not the conditions.
    if (!TrimRight(records::FullWidthSpacesToHalf(race.raceName[0])).empty())
        condition = sj("（") + ConditionTexts(race) + "  " + records::WeightRuleText(race.weightRuleCode) + sj("）");
    else
        condition = sj("（") + records::WeightRuleText(race.weightRuleCode) + sj("）");
    return std::string(kindWord) + sj("：") + records::RacecourseName(race.courseCode)
        + Format("%2dR ", race.raceNumber) + records::RaceTitleText(race, true, true, true) + condition + " "
        + records::SurfaceText(race.trackCode) + std::to_string(race.distance) + "m  " + PostTime(race);
}

std::string RaceFullName(const records::JV_RA &race)
{
    auto part = [](const std::string &name) { return TrimRight(records::FullWidthSpacesToHalf(name)); };
    std::string name;
    // Part 1 goes in front of the main name and part 2 behind it in brackets. Blank parts leave
    // neither a space nor empty brackets.
    if (std::string sub = part(race.raceName[1]); !sub.empty())
        name = sub + " ";
    name += part(race.raceName[0]);
    if (std::string bracket = part(race.raceName[2]); !bracket.empty())
        name += "(" + bracket + ")";
    return name;
}

std::string PaceCodeText(int code)
{
    static const char *const codes[] = {"HA", "HB", "HC", "MA", "MB", "MC", "SA", "SB", "SC"};
    // -1 is the unknown pace. Codes 0 to 8 run through three letters with three grades each, so 4
    // is MB; any other code gives an empty text.
    if (code == -1)
        return sj("？");
    if (code >= 0 && code <= 8)
        return codes[code];
    return {};
}

std::vector<BannerLine> RaceBanner(const records::JV_RA &race, const records::JV_RC *courseRecord,
                                   bool fromSpecialRegistration, std::string_view kaimeText, int paceCode)
{
    std::string date = std::to_string(race.year) + sj("年") + DigitToFullWidth(race.month) + sj("月")
        + DigitToFullWidth(race.day) + sj("日 ");
    // A special registration shows no start time, only the opening bracket that the conditions
    // below close.
    if (fromSpecialRegistration) {
        date += sj("（");
    } else {
        // The earlier start is put before an arrow if it differs, as in 15:30→15:40. An earlier
        // start of 00:00 means there was none.
        const bool changed = race.prevStartHour != race.startHour || race.prevStartMinute != race.startMinute;
        if (changed && (race.prevStartHour != 0 || race.prevStartMinute != 0))
            date += Format("%.2d:%.2d", race.prevStartHour, race.prevStartMinute) + sj("→");
        date += Format("%.2d:%.2d", race.startHour, race.startMinute) + sj("発走（");
    }
    date += ConditionTexts(race) + "  " + records::RaceSymbolText(race.raceSymbolCode) + " "
        + records::WeightRuleText(race.weightRuleCode) + sj("）");

    std::string course = CoursePart(race);
    if (race.courseDivision != "  " && !race.courseDivision.empty())
        course += TrimRight(race.courseDivision) + " ";
    course += std::to_string(race.distance) + "m ";
    if (courseRecord)
        course += ReferenceTime(*courseRecord, race.trackCode);
    course += sj(" 予想ペース ") + PaceCodeText(paceCode);

    std::vector<BannerLine> lines{
        {4, 4, 10, date},
        {4, 18, 14, records::RacecourseName(race.courseCode)},
        {44, 16, 18, DigitToFullWidth(race.raceNumber) + sj("Ｒ") + records::RaceTitleText(race, true, true, true)},
        {4, 40, 10, course},
    };
    // The line of suggested bets appears from data division 2 on. A division that is not a number,
    // such as T, counts as 0 and gets no such line.
    if (TextToIntDef(race.dataDivision, 0) >= 2)
        lines.push_back({4, 56, 11, sj("推奨馬券 ") + (kaimeText.empty() ? sj("なし") : std::string(kaimeText))});
    return lines;
}

int DefaultOddsKind(int selected, int year, int runnerCount)
{
    // Only kinds 0 to 2 in a field of eight or fewer are ever changed. From 2005 on, 0 becomes 1
    // while 1 and 2 stay; in earlier years all three become 0.
    if (selected > 2 || runnerCount >= 9)
        return selected;
    if (year >= 2005)
        return selected == 0 ? 1 : selected;
    return 0;
}

bool ActivateCard(CardState &card, race::CurrentRace &cache, const CardSettings &settings, CardServices &services,
                  bool &newRaceLoaded, std::string &bakenRaceKey)
{
    CardControls &ui = card.Controls;
    ui.jikeiVisible = settings.UseTimeSeriesOdds;
    // Without a newly loaded race the card stays as it is, apart from the control set just above.
    // The flag is used up below, so a second call does nothing until another race is loaded.
    if (!newRaceLoaded || !cache.race)
        return false;
    newRaceLoaded = false;
    // Clearing has to come before TakeOver, or it would wipe the pointers just taken.
    card.ClearCardData();
    TakeOver(card, cache);
    const records::JV_RA &race = *card.CardRace;

    ui.kakoVisible = false;
    card.SankouRowClicked = card.KyoriRowClicked = card.NinkiRowClicked = true;
    card.GridReady = true;
    card.SelectionHighlight = false;
    card.ReferenceTabBuilt = false;
    card.StatsBuilt = false;
    ui.boxBetKind = -1;
    ui.kaimeViewChecked = settings.KaimeViewChecked;
    ui.raceInfoChecked = settings.RaceInfoChecked;

    card.FromSpecialRegistration = race.dataDivision == "T";
    const bool special = card.FromSpecialRegistration;
    card.RunnerCount = race.runnerCount;
    bakenRaceKey = race.raceKey;
    ui.silksStripWidth = 64 * card.RunnerCount;
    card.Bars[BarMenu2].Enabled = special ? "0000" : "1111";
    card.Scratched.fill(false);
    for (auto &masked : card.PastMasked)
        masked.fill(false);
    records::SetFlagChar(card.Bars[BarSankou1].Enabled, 1, race.trackCode < 51);
    // Whole units of 100; a remainder is dropped, so 250 gives 2.
    ui.bakenUnits = settings.BetAmount / 100;
    card.KaimeText.clear();

    TakeRunnerValues(card);

    std::string &menu3 = card.Bars[BarMenu3].Enabled;
    ui.caption = sj("出馬表");
    const std::string kind = CardKindWord(race, special, FirstBracket(card));
    if (special) {
        // A special registration switches these buttons off, and the race button as well while the
        // first runner has no horse number.
        records::SetFlagChar(menu3, ButtonSeiseki, false);
        records::SetFlagChar(menu3, ButtonQel, false);
        if (FirstHorseNumber(card) == 0)
            records::SetFlagChar(menu3, ButtonRace, false);
    }
    // The panel shows only if the setting asks for it, while ui.boxEnabled depends on the kind of
    // card alone.
    ui.boxVisible = !special && settings.ShowBoxPanel && race.dataDivision != "1";
    ui.boxEnabled = !special && race.dataDivision != "1";
    ui.boxChecked = settings.ShowBoxPanel;
    records::SetFlagChar(menu3, ButtonCourse, race.trackCode < 50);
    ui.caption = CardCaption(race, kind);
    ui.hint = RaceFullName(race);

    // Scratchings are read from data division 5 on, for abnormal codes 1 to 3. This must come
    // before SetTimeIndices, which leaves scratched horses out of the best index.
    if (TextToIntDef(race.dataDivision, 0) >= 5)
        for (int i = 0; i < card.RunnerCount && i < kCardRunners; ++i)
            if (const records::JV_SE *r = card.CardRunners[static_cast<std::size_t>(i)];
                r && r->abnormalCode >= 1 && r->abnormalCode <= 3)
                card.Scratched[static_cast<std::size_t>(i)] = true;

    // The steps that use the services stand between beginActivation and endActivation; a new one
    // that needs them belongs in here too.
    services.beginActivation();
    SetTimeIndices(card, services);
    SetPaceClasses(card, services);

    // A baseline of 0 means that there is none for this race, and the control keeps its earlier
    // value.
    if (int baseline = ClassIndexBaseline(race); baseline != 0)
        ui.shisu = baseline;

    RunPrediction(card, cache, settings, services);
    services.endActivation();
    SetRunningStyles(card, settings.PastRunCount);
    BuildSilkImages(card);

    // Built after RunPrediction, because it reads the suggested bets and their text as they stand
    // then.
    ui.banner = RaceBanner(race, card.CardCourseRecord, special, card.KaimeText, card.SuggestedBets[37]);

    ui.sankouHorseItems.clear();
    // The heading is item 0, so runner i is item i + 1. A missing runner adds an empty item to
    // keep that count.
    ui.sankouHorseItems.push_back(sj("出走馬"));
    for (int i = 0; i < card.RunnerCount && i < kCardRunners; ++i) {
        const records::JV_SE *r = card.CardRunners[static_cast<std::size_t>(i)];
        ui.sankouHorseItems.push_back(r ? text::CutToWidth(r->horseName, 18) : std::string());
    }
    ui.sankouHorseIndex = 0;

    // The kind chosen for the previous card is kept where the new race allows it.
    ui.oddsKind = DefaultOddsKind(ui.oddsKind, race.year, card.RunnerCount);

    card.GridReady = false;
    ui.maskIndex = 0;
    card.GridReady = true;

    ui.bakenchouEnabled = !special;
    ui.stakeVisible = !special;
    return true;
}

} // namespace kv::racecard
