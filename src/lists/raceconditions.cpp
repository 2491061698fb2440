/*
 * Tests races and single runners against lines of selection conditions, fixed-column Shift_JIS
 * text in which a label word decides the test a line gets. RaceLines and RunnerLines look the
 * labels up once, when they are built, and drop lines without a known one; their passes() then
 * demands that each kept line holds. A search over runners can ask screens() and mayPass() first,
 * on the raw record text, and leave passes() for runners that are already parsed. The state shared
 * between calls is the label tables and the record field positions, each built on first use and
 * then only read.
 */
#include "lists/raceconditions.h"

#include <algorithm>
#include <array>
#include <unordered_map>
#include <cstdio>

#include "lists/conditiontext.h"
#include "platform/text/cp932.h"
#include "platform/text/fixedtext.h"
#include "race/pacecorrection.h"
#include "race/racepace.h"
#include "race/timeindex.h"
#include "records/codetables.h"
#include "records/jv_hr.h"
#include "records/jv_ra.h"
#include "records/jv_se.h"
#include "records/linefield.h"
#include "records/racetitle.h"
#include "records/recordfields.h"
#include "records/textutil.h"

namespace kv::lists {

namespace {

using text::sj;

bool Has(std::string_view line, const std::string &word)
{
    return text::ContainsText(line, word);
}

// The words are written here in UTF-8 while the condition lines are Shift_JIS, so a word has to go
// through this conversion before it can be searched for in a line.
const std::string &Word(const char *utf8)
{
    return conditiontext::Sjis(utf8);
}

// Positions count from 1, as in the record layouts. A field that is no number reads 0, which
// callers cannot tell from a written 0.
int Number(std::string_view line, std::size_t pos, std::size_t len)
{
    return text::TextToIntDef(text::FieldView(line, pos, len), 0);
}

// Both ends belong to the range: "08" and "16" admit 8 and 16 runners. An unreadable upper bound
// reads 0 and so refuses every positive value.
bool Within(int value, std::string_view line, std::size_t fromPos, std::size_t toPos, std::size_t len)
{
    return value >= Number(line, fromPos, len) && value <= Number(line, toPos, len);
}

// A 5-byte tick slot of a multiple-choice line; an unticked one is two full-width spaces and a blank.
bool Ticked(std::string_view line, std::size_t pos)
{
    // Five bytes in Shift_JIS, two for each full-width space and one for the blank. The comparison
    // is exact, so a slot filled with five plain blanks would count as ticked.
    static const std::string kEmpty = sj("　　 ");
    return text::FieldView(line, pos, 5) != kEmpty;
}

// Selects the test in MeetsLine. Other has no entry in Labels(), so no line receives it.
enum class Kind {
    Name, Weekday, PostTime, Meeting, Distance, Class, AgeBreed, Weight, Entry, Runners, Going,
    Payout, Lap, WinnerIndex, Pace, Other
};

// One row of the label table. The ticket has a meaning for Kind::Payout alone; the other kinds
// carry the default and never read it.
struct Label {
    std::string word;
    Kind kind;
    records::TicketKind ticket = records::TicketKind::Win;
};

const std::vector<Label> &Labels()
{
    using records::TicketKind;
    // The order of the rows matters, since LabelOf takes the first word found anywhere in a line:
    // a line that holds two of these words gets the test of the upper row. RaceLines keeps indices
    // into this table, which stay valid because it is not changed once built.
    static const std::vector<Label> labels = {
        {sj("レース名"), Kind::Name},
        {sj("曜日"), Kind::Weekday},
        {sj("発走時刻"), Kind::PostTime},
        {sj("開催"), Kind::Meeting},
        {sj("距離"), Kind::Distance},
        {sj("賞金条件"), Kind::Class},
        {sj("馬齢条件"), Kind::AgeBreed},
        {sj("重量条件"), Kind::Weight},
        {sj("出走条件"), Kind::Entry},
        {sj("頭数"), Kind::Runners},
        {sj("馬場状態"), Kind::Going},
        {sj("単勝配当"), Kind::Payout, TicketKind::Win},
        {sj("複勝配当"), Kind::Payout, TicketKind::Place},
        {sj("枠連配当"), Kind::Payout, TicketKind::BracketQuinella},
        {sj("馬連配当"), Kind::Payout, TicketKind::Quinella},
        {sj("ワイド配当"), Kind::Payout, TicketKind::Wide},
        {sj("馬単配当"), Kind::Payout, TicketKind::Exacta},
        {sj("３連複配当"), Kind::Payout, TicketKind::Trio},
        {sj("３連単配当"), Kind::Payout, TicketKind::Trifecta},
        {sj("ﾗｯﾌﾟﾀｲﾑ"), Kind::Lap},
        {sj("勝馬指数"), Kind::WinnerIndex},
        {sj("ペース"), Kind::Pace},
    };
    return labels;
}

// The direction and inner or outer course a distance line must name for a track code. Null means
// that the code asks for no such word, and DistanceLinePasses then leaves the direction untested.
const char *DirectionWord(int trackCode)
{
    switch (trackCode) {
    case 11: case 14: case 15: return "左内";
    case 12: case 13: case 16: return "左外";
    case 17: case 20: case 21: return "右内";
    case 18: case 19: case 22: return "右外";
    case 23: return "左";
    case 24: return "右";
    default: return nullptr;
    }
}

bool MeetsName(std::string_view line, const records::JV_RA &race)
{
    // The name may stand anywhere in the race title. A line whose name field is blank refuses
    // every race rather than admitting all.
    const std::string value = text::TrimmedAscii(text::FieldView(line, 12, 40));
    return !value.empty() && Has(records::RaceTitleText(race, false, false, false), value);
}

bool MeetsWeekday(std::string_view line, const records::JV_RA &race)
{
    // A race without a weekday code passes on any line; codes from 3 up share the word for other
    // days.
    switch (race.weekdayCode) {
    case 0: return true;
    case 1: return Has(line, Word("(土)"));
    case 2: return Has(line, Word("(日)"));
    default: return Has(line, Word("(他)"));
    }
}

bool MeetsDistance(std::string_view line, const records::JV_RA &race)
{
    return DistanceLinePasses(line, race.distance, race.trackCode);
}

bool MeetsClass(std::string_view line, const records::JV_RA &race)
{
    const int c = race.condition[4];
    const std::string &g = race.gradeCode;
    // An implication: a word is demanded only if its class applies to the race, so words for other
    // classes on the line do no harm. Condition 999 with grade "C" needs "G3" alone, with a grade
    // outside the listed letters it needs "OP", and condition 5 with grade "A" needs both " 1勝"
    // and "G1".
    auto need = [&](bool applies, const char *word) { return !applies || Has(line, Word(word)); };
    const bool graded = g == "A" || g == "B" || g == "C" || g == "F" || g == "G" || g == "H";
    // The blanks around " 未 " are part of the word: they keep a line that ticks only "未出" from
    // being taken for it.
    return need(c == 701, " 新 ") && need(c == 702, "未出") && need(c == 703, " 未 ")
           && need(c >= 1 && c <= 7, " 1勝") && need(c >= 8 && c <= 13, " 2勝") && need(c >= 14 && c <= 99, " 3勝")
           && need(g == "A" || g == "F", "G1") && need(g == "B" || g == "G", "G2")
           && need(g == "C" || g == "H", "G3") && need(!graded && c == 999, "OP") && need(c == 0, "他");
}

// The entry restriction by the first character of the race symbol, then the sex restriction by
// the second, for the symbols that carry one.
bool MeetsEntry(std::string_view line, const records::JV_RA &race, bool checkSexWords)
{
    const char k = race.raceSymbolCode.empty() ? ' ' : race.raceSymbolCode[0];
    bool entry = true;
    bool sexTest = false;
    switch (k) {
    case '0':
        // A race with symbol '0' is refused as soon as the line names one of these restrictions;
        // the line must hold none of the five.
        for (const char *w : {"混合", "(父)", "(市)", "(抽)", "国際"})
            entry = entry && !Has(line, Word(w));
        sexTest = true;
        break;
    case 'A': entry = Has(line, Word("混合")); sexTest = true; break;
    case 'B': entry = Has(line, Word("(父)")); break;
    case 'C': entry = Has(line, Word("(市)")); break;
    case 'D': case 'G': case 'H': entry = Has(line, Word("(抽)")); break;
    case 'F': case 'K': case 'L': entry = Has(line, Word("(抽)")) && !Has(line, Word("(市)")); break;
    case 'M': entry = Has(line, Word("九州")); break;
    case 'N': entry = Has(line, Word("国際")); sexTest = true; break;
    default: sexTest = true; break;
    }
    if (!entry)
        return false;
    // Each word tested in the switch below contains one of these three, so a line without them
    // names no sex. Such a line fails under checkSexWords and otherwise passes without looking at
    // the race's own restriction.
    const bool sexWord = Has(line, Word("牡")) || Has(line, Word("牝")) || Has(line, Word("ｾﾝ"));
    if (checkSexWords && !sexWord)
        return false;
    if (!sexTest || !sexWord)
        return true;
    // FieldView counts from 1, so this is the character after the one read into k. Symbols that
    // leave sexTest unset never get here.
    switch (text::TextToIntDef(text::FieldView(race.raceSymbolCode, 2, 1), 0)) {
    case 1: return Has(line, Word("牡馬"));
    case 2: return Has(line, Word("牝馬"));
    case 3: return Has(line, Word("牡ｾﾝ"));
    case 4: return Has(line, Word("牡牝"));
    // The race has no sex restriction known here while the line names a sex: accepted when
    // checkSexWords is set, refused when it is not.
    default: return checkSexWords;
    }
}

bool MeetsGoing(std::string_view line, const records::JV_RA &race)
{
    const int t = race.trackCode;
    // Track code 51 is the turf cross course of jump races: turf going.
    const int g = (t < 23 || t > 50) ? race.turfGoing : race.dirtGoing;
    // Going 1 to 4 has its tick slot at byte 12, 17, 22 or 27 (5 * 1 + 7 = 12). A going outside 1
    // to 4 cannot be tested and lets the race pass.
    return g < 1 || g > 4 || Ticked(line, static_cast<std::size_t>(5 * g + 7));
}

bool MeetsPayout(std::string_view line, const records::JV_HR *payout, records::TicketKind kind)
{
    // Without a payout record the line cannot be judged and counts as met, unlike a record whose
    // slots are all empty, which fails below.
    if (!payout)
        return true;
    // The line shows the amounts in hundreds: their last two digits are fixed at "00".
    const int low = text::TextToIntDef(std::string(text::FieldView(line, 12, 4)) + "00", 0);
    const std::string upperText(text::FieldView(line, 20, 4));
    // For these two tickets "9999" means no upper limit. Taken as a number it would stop at 999900
    // and refuse a payout of 1000000.
    const bool open = (kind == records::TicketKind::Trio || kind == records::TicketKind::Trifecta) && upperText == "9999";
    const int high = text::TextToIntDef(upperText + "00", 0);
    const auto entries = payout->payouts(kind);
    // Only the slots that hold a payout count: an empty slot is no payout of 0 yen.
    return std::any_of(entries.begin(), entries.end(), [&](const records::PayoutEntry &e) {
        return e.amount != 0 && e.amount >= low && (open || e.amount <= high);
    });
}

// m.ss.t of a lap-time line: the minute at `pos`, the seconds two bytes on, the tenth five on.
int LineTime(std::string_view line, std::size_t pos)
{
    // "1.34.5" gives 1 * 600 + 345 = 945 tenths, the unit in which the laps are summed.
    const std::string tenths = std::string(text::FieldView(line, pos + 2, 2)) + std::string(text::FieldView(line, pos + 5, 1));
    return Number(line, pos, 1) * 600 + text::TextToIntDef(tenths, 0);
}

// Sums laps f1 to f2, counted from 1 at the start of the race or at its finish, and compares the
// sum with the two times on the line. Jump races and races without a first lap time fail.
bool MeetsLap(std::string_view line, const records::JV_RA &race)
{
    std::array<int, 25> lap{};
    for (std::size_t i = 0; i < lap.size(); ++i)
        lap[i] = text::TextToIntDef(race.lapTime[i], 0);
    if (lap[0] == 0 || race.trackCode >= 50)
        return false;
    const int f1 = Number(line, 16, 4);
    const int f2 = Number(line, 22, 4);
    int n = 0;
    int sum = 0;
    if (Has(line, Word("前半"))) {
        for (std::size_t i = 0; i < lap.size(); ++i) {
            // n is the number of laps already passed, so f1 = 1 and f2 = 3 add laps 1, 2 and 3.
            // The end is tested after adding, so at least one lap is visited even if f2 reads 0.
            if (n >= f1 - 1)
                sum += lap[i];
            ++n;
            if (n > f2 - 1) {
                // Distances of an odd hundred start with a 100-metre lap: half the next lap
                // makes the furlongs whole.
                if (race.distance % 200 == 100 && i + 1 < lap.size() && lap[i + 1] != 0)
                    sum += lap[i + 1] / 2;
                // At 1700 metres, laps of 70, 110, 115 and 120 with f1 = 1 and f2 = 3 give 295 for
                // the first 500 metres and 60 more for the next 100: 355 tenths over 600 metres.
                // The halving drops an odd tenth.
                break;
            }
        }
    } else {
        for (std::size_t i = lap.size(); i-- > 0;) {
            // The array has 25 slots and shorter races leave the last ones at 0. They must be
            // skipped without counting, or the laps from the finish would start in the empty part:
            // with eight laps, 1 to 3 means the eighth, seventh and sixth.
            if (lap[i] == 0)
                continue;
            if (n >= f1 - 1)
                sum += lap[i];
            ++n;
            if (n > f2 - 1)
                break;
        }
    }
    return sum >= LineTime(line, 30) && sum <= LineTime(line, 38);
}

// The winner: the runner of the smallest arrival order above 0, the last of equals.
const records::JV_SE *WinnerOf(const records::RaceHorseList &runners)
{
    const records::JV_SE *winner = nullptr;
    for (const auto &se : runners)
        if (se && se->arrivalOrder > 0 && (!winner || se->arrivalOrder <= winner->arrivalOrder))
            winner = se.get();
    return winner;
}

bool MeetsWinnerIndex(std::string_view line, const records::JV_RA &race, const records::RaceHorseList &runners,
                      const TimeIndexFunction &timeIndex)
{
    // Stays -1 when there is no winner, the winner's data division is not "7" or no index function
    // was given; a range that starts at 0 or above then refuses the race.
    float index = -1.0f;
    const records::JV_SE *winner = WinnerOf(runners);
    if (winner && winner->dataDivision == "7" && timeIndex) {
        const int going = race.trackCode < 23 || race.trackCode > 50 ? race.turfGoing : race.dirtGoing;
        // The margin goes in as "000", because the winner is behind nobody. MeetsIndex fills the
        // same place with a measured margin.
        const std::string key = race::MakeTimeIndexKey(race.raceKey, race.distance, race.trackCode, going,
                                                       winner->timeText, "000", winner->arrivalOrder,
                                                       winner->finalPlace);
        index = timeIndex(key, race.trackCode >= 50);
        if (race.raceTypeCode < 13) {
            const std::string pace = race::RacePaceText(race, runners);
            // A pace text that does not start with a digit from 0 to 8 gives class -1. The digit
            // test has to come before the subtraction, or any other character would turn into a
            // number.
            const int paceClass = !pace.empty() && pace[0] >= '0' && pace[0] <= '8' ? pace[0] - '0' : -1;
            race::AddPaceCorrection(index,
                                    {winner->lastThreeF, race.trackCode, race.raceTypeCode, race.distance,
                                     race.condition[4], race.courseCode, paceClass},
                                    pace);
        }
    }
    // The index is compared with its fraction: 80.5 is inside 80 to 81 but outside 70 to 80.
    return static_cast<float>(Number(line, 12, 3)) <= index && static_cast<float>(Number(line, 17, 3)) >= index;
}

bool MeetsPace(std::string_view line, const records::JV_RA &race, const records::RaceHorseList &runners)
{
    const std::string pace = race::RacePaceText(race, runners);
    const char c = pace.empty() ? ' ' : pace[0];
    if (c < '0' || c > '8')
        return false;
    // Pace classes 0 to 8 have slots of three bytes from byte 12, so class 4 is at 3 * 4 + 12 =
    // 24. Anything but blanks in the slot counts as a tick.
    return text::FieldView(line, static_cast<std::size_t>(3 * (c - '0') + 12), 3) != "   ";
}

} // namespace

// The range, the surface word and the direction word must all fit. It takes bare numbers instead
// of a race record so that distancePasses can use it too. Words are found anywhere in the line, so
// the plain "左" of track code 23 is also met by a line that holds "左内".
bool DistanceLinePasses(std::string_view line, int distance, int trackCode)
{
    if (!Within(distance, line, 12, 18, 4))
        return false;
    if (!Has(line, records::SurfaceText(trackCode)))
        return false;
    const char *direction = DirectionWord(trackCode);
    return !direction || Has(line, Word(direction));
}

bool AgeLinePasses(std::string_view line, int raceTypeCode)
{
    const int t = raceTypeCode;
    // The fourth slot serves every race type not listed below.
    std::size_t slot = 3;
    if (t == 11 || t == 21)
        slot = 0;
    else if (t == 12 || t == 22)
        slot = 1;
    else if (t == 13 || t == 18 || t == 23)
        slot = 2;
    // The age slots are at bytes 12, 17, 22 and 27. Type 18 needs the third one, at 22, and then
    // the jump race word further down.
    if (!Ticked(line, 12 + 5 * slot))
        return false;
    // The order of these tests matters: 18 and 19 are settled before the test for 21 and above,
    // and the types left between, 15 to 17 and 20, need no breed word.
    if (t <= 14)
        return Has(line, Word("サラ"));
    if (t == 18 || t == 19)
        return Has(line, Word("障害"));
    if (t >= 21)
        return Has(line, Word("ｱﾗﾌﾞ"));
    return true;
}

namespace {

// The label of a line as the race test knows it: the first label word the line holds anywhere.
const Label *LabelOf(std::string_view line)
{
    const auto &labels = Labels();
    const auto label = std::find_if(labels.begin(), labels.end(), [&](const Label &l) { return Has(line, l.word); });
    return label == labels.end() ? nullptr : &*label;
}

bool MeetsLine(std::string_view line, const Label &label, const records::JV_RA &race, const records::JV_HR *payout,
               const records::RaceHorseList &runners, const TimeIndexFunction &timeIndex, const RaceTestRules &rules)
{
    // Two switches apply in turn. A lap line needs both timeLines and raceLines, a trifecta line
    // both timeLines and runnerLines; a line whose switch is off counts as met, so turning a group
    // off can only let more races through.
    const bool timeLine = label.kind == Kind::Lap || label.kind == Kind::WinnerIndex || label.kind == Kind::Pace
                          || (label.kind == Kind::Payout && label.ticket == records::TicketKind::Trifecta);
    if (timeLine && !rules.timeLines)
        return true;
    const bool needsRunners = label.kind == Kind::Payout || label.kind == Kind::WinnerIndex || label.kind == Kind::Pace;
    if (!(needsRunners ? rules.runnerLines : rules.raceLines))
        return true;
    switch (label.kind) {
    case Kind::Name: return MeetsName(line, race);
    case Kind::Weekday: return MeetsWeekday(line, race);
    // Hours 10 to 12 with minutes 00 to 30 admit 11:20 but not 11:40.
    case Kind::PostTime:
        // Hour and minute are separate ranges, not a window of time.
        return Within(race.startHour, line, 12, 16, 2) && Within(race.startMinute, line, 22, 26, 2);
    case Kind::Meeting:
        return Within(race.meetingNumber, line, 34, 38, 2) && Within(race.meetingDay, line, 44, 48, 2)
               && Within(race.raceNumber, line, 54, 58, 2);
    case Kind::Distance: return MeetsDistance(line, race);
    case Kind::Class: return MeetsClass(line, race);
    case Kind::AgeBreed: return AgeLinePasses(line, race.raceTypeCode);
    // Weight rules 1 to 4 use the same slots as the going, bytes 12 to 27 in steps of five;
    // another code passes untested.
    case Kind::Weight:
        return race.weightRuleCode < 1 || race.weightRuleCode > 4
               || Ticked(line, static_cast<std::size_t>(5 * race.weightRuleCode + 7));
    case Kind::Entry: return MeetsEntry(line, race, rules.checkSexWords);
    case Kind::Runners: return Within(race.runnerCount, line, 12, 16, 2);
    case Kind::Going: return MeetsGoing(line, race);
    case Kind::Payout: return MeetsPayout(line, payout, label.ticket);
    case Kind::Lap: return MeetsLap(line, race);
    case Kind::Pace: return MeetsPace(line, race, runners);
    case Kind::WinnerIndex: return MeetsWinnerIndex(line, race, runners, timeIndex);
    case Kind::Other: break;
    }
    return true;
}

} // namespace

RaceLines::RaceLines(const std::vector<std::string> &lines)
{
    // The pointer from LabelOf points into the Labels() table, so subtracting the table's start
    // gives the row number. If no line has a known label the list stays empty and every race
    // passes.
    for (const std::string &line : lines)
        if (const Label *label = LabelOf(line))
            m_lines.push_back({line, static_cast<std::size_t>(label - Labels().data())});
}

RaceLines::~RaceLines() = default;

// All lines must hold; the first that fails settles the answer, so the time index function is not
// asked when an earlier line has already refused the race. `payout` may be null.
bool RaceLines::passes(const records::JV_RA &race, const records::JV_HR *payout, const records::RaceHorseList &runners,
                       const TimeIndexFunction &timeIndex, const RaceTestRules &rules) const
{
    return std::all_of(m_lines.begin(), m_lines.end(), [&](const Line &l) {
        return MeetsLine(l.text, Labels()[l.label], race, payout, runners, timeIndex, rules);
    });
}

bool RaceLines::distancePasses(int distance, int trackCode) const
{
    return std::all_of(m_lines.begin(), m_lines.end(), [&](const Line &l) {
        // Lines of other kinds count as met, so the answer concerns the distance lines alone and
        // needs no race record.
        return Labels()[l.label].kind != Kind::Distance
               || DistanceLinePasses(l.text, distance, trackCode);
    });
}

bool DistanceLinesPass(const std::vector<std::string> &lines, int distance, int trackCode)
{
    return RaceLines(lines).distancePasses(distance, trackCode);
}

// Sorts the lines anew on each call. A loop over many races does better to build one RaceLines and
// call its passes().
bool RaceMeetsConditions(const std::vector<std::string> &lines, const records::JV_RA &race,
                         const records::JV_HR *payout, const records::RaceHorseList &runners,
                         const TimeIndexFunction &timeIndex, const RaceTestRules &rules)
{
    return RaceLines(lines).passes(race, payout, runners, timeIndex, rules);
}

} // namespace kv::lists

namespace kv::lists {

namespace {

// Selects the test in MeetsRunnerLine. RunnerLines stores it as an int and casts it back.
enum class RunnerKind {
    Name, AgeSex, Trainer, Jockey, Weight, Bracket, HorseNumber, Place, Popularity, Blinkers, Odds, BodyWeight,
    WeightChange, Corner, Time, ThreeF, TimeDiff, ThreeFDiff, Index, EastWest
};

struct RunnerLabel {
    std::string word;
    RunnerKind kind;
    bool labelOnly = false; // the word must be the line's label (its first bytes), not anywhere
};

const std::vector<RunnerLabel> &RunnerLabels()
{
    // As with the race labels, the first row that matches wins, so a word contained in another
    // label's line needs either a later place or the labelOnly mark.
    static const std::vector<RunnerLabel> labels = {
        {sj("馬名"), RunnerKind::Name, true},
        {sj("性別"), RunnerKind::AgeSex},
        {sj("調教師名"), RunnerKind::Trainer},
        {sj("騎手名"), RunnerKind::Jockey},
        {sj("負担重量"), RunnerKind::Weight},
        {sj("枠番"), RunnerKind::Bracket},
        {sj("馬番"), RunnerKind::HorseNumber},
        {sj("着順"), RunnerKind::Place},
        {sj("人気"), RunnerKind::Popularity},
        {sj("ブリンカー"), RunnerKind::Blinkers},
        {sj("単勝ｵｯｽﾞ"), RunnerKind::Odds},
        {sj("馬体重　　"), RunnerKind::BodyWeight, true},
        {sj("増減"), RunnerKind::WeightChange},
        {sj("コーナー"), RunnerKind::Corner},
        {sj("走破タイム"), RunnerKind::Time},
        {sj("上がり３Ｆ"), RunnerKind::ThreeF},
        {sj("タイム差"), RunnerKind::TimeDiff},
        {sj("上がり差"), RunnerKind::ThreeFDiff},
        // "勝馬指数" holds the word too; it is the winner's test and left to the race conditions.
        {sj("指数"), RunnerKind::Index, true},
        {sj("東西"), RunnerKind::EastWest},
    };
    return labels;
}

// A number written with its tenth after a dot: the digits at pos (len bytes), then the byte at
// tenthPos.
int TenthsAt(std::string_view line, std::size_t pos, std::size_t len, std::size_t tenthPos)
{
    return text::TextToIntDef(std::string(text::FieldView(line, pos, len)) + std::string(text::FieldView(line, tenthPos, 1)), 0);
}

// m.ss.s at pos: minute, seconds two bytes on, the tenth five on, in tenths.
int TimeAt(std::string_view line, std::size_t pos)
{
    return Number(line, pos, 1) * 600 + TenthsAt(line, pos + 2, 2, pos + 5);
}

// A signed margin "+d.d", "-d.d" or "± 0" at pos, in tenths.
int MarginAt(std::string_view line, std::size_t pos)
{
    const int tenths = TenthsAt(line, pos + 1, 1, pos + 3);
    const std::string_view sign = text::FieldView(line, pos, 1);
    // Any other first byte gives 0 whatever digits follow; the first of the two bytes of "±" is
    // such a byte.
    return sign == "+" ? tenths : sign == "-" ? -tenths : 0;
}

// A weight change bound of 3 bytes at pos: "+ 5", "+12", " -5", "-12" or "±0" (0).
int ChangeAt(std::string_view line, std::size_t pos)
{
    std::string value;
    for (char c : text::FieldView(line, pos, 3))
        if (c != ' ')
            value += c;
    // "±" takes two bytes in Shift_JIS and neither is a plain sign, so "±0" ends here with 0, as a
    // blank field does.
    if (value.empty() || (value[0] != '+' && value[0] != '-'))
        return 0;
    const int n = text::TextToIntDef(value.substr(1), 0);
    return value[0] == '-' ? -n : n;
}

bool FarBehind(const records::JV_SE &se)
{
    return !se.marginCode[0].empty() && se.marginCode[0][0] == 'T';
}

// Returns the runner at index i, or runner 0 when i is out of range or its slot is empty. Runner 0
// must therefore exist. In a race with a single runner each reference is that runner itself, and
// its differences come out as 0.
const records::JV_SE &At(const RunnerTest &t, std::size_t i)
{
    return *t.runners[i < t.runners.size() && t.runners[i] ? i : 0];
}

bool MeetsHorseName(std::string_view line, const records::JV_SE &se)
{
    const std::string key = text::TrimmedAscii(text::FullWidthSpacesToHalf(text::FieldView(line, 12, 36)));
    const std::string name = records::ShownName(se.horseName);
    // The position counts from 1, and 0 means that the key does not occur.
    const std::size_t p = text::TextPosition(name, key);
    if (Has(line, Word("前方")))
        return p == 1;
    // For a name of 10 bytes and a key of 4, a first match at 7 passes, as 7 + 4 - 1 = 10.
    if (Has(line, Word("後方")))
        // The first occurrence must end the name, so the whole name is no suffix of itself.
        return p > 1 && p + key.size() - 1 == name.size();
    if (Has(line, Word("部分")))
        return p != 0;
    return text::SameText(key, name);
}

bool MeetsAgeSex(std::string_view line, const RunnerTest &t, const records::JV_SE &se)
{
    // The first four digits of the horse id are the year of birth: an id starting with 2019 in a
    // race of 2023 gives age 4. Without that year or a sex code the runner fails.
    const int born = text::FieldInt(se.horseId, 1, 4);
    if (born == 0 || se.sexCode == 0)
        return false;
    const int age = t.race.year - born;
    if (Number(line, 12, 2) > age || Number(line, 16, 2) < age)
        return false;
    switch (se.sexCode) {
    case 1: return Has(line, Word("牡"));
    case 2: return Has(line, Word("牝"));
    case 3: return Has(line, Word("ｾﾝ"));
    default: return true;
    }
}

bool MeetsWeight(std::string_view line, const RunnerTest &t, const records::JV_SE &se)
{
    const int weight = text::TextToIntDef(se.weightCarried, 0);
    // The bounds are in tenths, as the carried weight is: "56.5" at byte 12 joins "56" and the "5"
    // at byte 15 to 565.
    if (weight < TenthsAt(line, 12, 2, 15) || weight > TenthsAt(line, 18, 2, 21))
        return false;
    // The words for top and lightest weight are tested under weight rule 1 alone; under the others
    // the range decides.
    if (t.race.weightRuleCode != 1)
        return true;
    const bool top = Has(line, Word("ﾄｯﾌﾟﾊﾝﾃﾞ"));
    const bool lightest = Has(line, Word("最軽量"));
    // Both words together admit the top-weighted and the lightest runners alike.
    if (!top && !lightest)
        return true;
    return (top && weight == t.reference.topWeight) || (lightest && weight == t.reference.lightestWeight);
}


bool MeetsCorner(std::string_view line, const records::JV_SE &se)
{
    // A runner without a position at the fourth corner fails, whichever corner the line asks for.
    if (se.cornerPosition[3] == 0)
        return false;
    std::size_t corner = 0;
    // These digits are full-width, so the plain digits of the range cannot be mistaken for the
    // corner. A line without one of them is tested on the first corner.
    const char *const digits[] = {"１", "２", "３", "４"};
    for (std::size_t k = 0; k < 4; ++k) {
        if (Has(line, Word(digits[k]))) {
            corner = k;
            break;
        }
    }
    return Within(se.cornerPosition[corner], line, 12, 16, 2);
}

bool MeetsThreeF(std::string_view line, const RunnerTest &t, const records::JV_SE &se)
{
    if (t.race.trackCode >= 50)
        return false;
    // In tenths, like the bounds. For a runner beaten by a distance a stored 125 becomes 725,
    // which a line writes as 1.12.5.
    int value = se.lastThreeF;
    // A runner beaten by a distance has no real last 3 furlongs: its time stands a minute back.
    if (FarBehind(se) && value < 340)
        value += 600;
    // The floor of 20 refuses an unrecorded value of 0 even if the line's range starts at 0.00.0.
    return value >= 20 && value >= TimeAt(line, 12) && value <= TimeAt(line, 20);
}

// The runner's time against the runner-up's for the winner, against the winner's for the others.
int TimeBehind(const RunnerTest &t, const records::JV_SE &se)
{
    // The winner's difference is thus zero or negative: with times of 945 and 948 the winner gets
    // -3, a margin of -0.3, and the runner-up +3.
    return se.arrivalOrder == 1 ? se.time - At(t, t.reference.runnerUp).time : se.time - At(t, t.reference.winner).time;
}

bool MeetsThreeFDiff(std::string_view line, const RunnerTest &t, const records::JV_SE &se)
{
    if (se.lastThreeF == 0 || t.race.trackCode >= 50)
        return false;
    const int best = At(t, t.reference.bestThreeF).lastThreeF;
    // The fastest runner is measured against the second fastest, or its difference would always be
    // 0. With 340 as the best and 343 as the second, the best gets -3 and a runner of 350 gets
    // +10.
    int diff = se.lastThreeF - (se.lastThreeF == best ? At(t, t.reference.secondThreeF).lastThreeF : best);
    if (FarBehind(se) && se.lastThreeF < 340)
        diff -= 600;
    return diff >= MarginAt(line, 12) && diff <= MarginAt(line, 18);
}

bool MeetsIndex(std::string_view line, const RunnerTest &t, const records::JV_SE &se)
{
    float index = -1.0f;
    if (se.dataDivision == "7" && t.timeIndex) {
        const auto tenthsOf = [](const records::JV_SE &o) {
            return text::FieldInt(o.timeText, 1, 1) * 600 + text::FieldInt(o.timeText, 2, 3);
        };
        const int tenths = tenthsOf(se);
        // The winner's margin is its lead over the runner-up, another runner's the time lost to
        // the winner, so both are normally positive, unlike the result of TimeBehind.
        const int margin = se.arrivalOrder == 1 ? tenthsOf(At(t, t.reference.runnerUp)) - tenths
                                                : tenths - tenthsOf(At(t, t.reference.winner));
        char behind[8];
        // The key takes the margin as three digits, 3 becoming "003". The clamp keeps it at that
        // width and turns a negative margin, such as an unreadable time gives, into 0.
        std::snprintf(behind, sizeof behind, "%.3d", std::clamp(margin, 0, 999));
        const int going = t.race.trackCode < 23 || t.race.trackCode > 50 ? t.race.turfGoing : t.race.dirtGoing;
        const std::string key = race::MakeTimeIndexKey(t.race.raceKey, t.race.distance, t.race.trackCode, going,
                                                       se.timeText, behind, se.arrivalOrder, se.finalPlace);
        index = t.timeIndex(key, t.race.trackCode >= 50);
        const int paceClass = !t.pace.empty() && t.pace[0] >= '0' && t.pace[0] <= '8' ? t.pace[0] - '0' : -1;
        race::AddPaceCorrection(index,
                                {text::TextToIntDef(se.lastThreeFText, 999), t.race.trackCode, t.race.raceTypeCode,
                                 t.race.distance, t.race.condition[4], t.race.courseCode, paceClass},
                                t.pace);
    }
    return static_cast<float>(Number(line, 12, 3)) <= index && static_cast<float>(Number(line, 17, 3)) >= index;
}

bool MeetsEastWest(const RunnerTest &t, const records::JV_SE &se)
{
    // The ticks for this test come from the RunnerTest, not from the line. Affiliation codes other
    // than 1 and 2 share the third flag.
    const std::size_t slot = se.affiliationCode == 1 ? 0 : se.affiliationCode == 2 ? 1 : 2;
    return t.affiliations[slot];
}

// The runner's own numbers the tests of 枠番, 馬番, 着順, 人気, 馬体重 and 増減 read, as JV_SE holds
// them: a search reads them straight from a runner's line to pass over a race none of whose
// runners can pass, before any runner is parsed.
struct OwnNumbers {
    int bracket = 0;
    int horseNumber = 0;
    int finalPlace = 0;
    int popularity = 0;
    int bodyWeight = 0;
    // A view into the record or line the numbers were taken from, which must outlive this struct.
    std::string_view weightChangeText;
};

OwnNumbers OwnNumbersOf(const records::JV_SE &se)
{
    return {se.bracket, se.horseNumber, se.finalPlace, se.popularity, se.bodyWeight, se.weightChangeText};
}

// Reads just these six fields from the record text. The values must equal those of the parsed
// record, or mayPass could refuse a runner that passes() would accept.
OwnNumbers OwnNumbersOf(std::string_view seLine)
{
    struct Fields {
        records::LineField bracket, horseNumber, finalPlace, popularity, bodyWeight, weightChangeText;
    };
    // The fields are looked up by name once and kept, since this runs for each runner line a
    // search looks at.
    static const Fields f = [] {
        const records::RecordLayout &se = records::SeLayout();
        return Fields{records::LayoutField(se, "bracket"),    records::LayoutField(se, "horseNumber"),
                      records::LayoutField(se, "finalPlace"), records::LayoutField(se, "popularity"),
                      records::LayoutField(se, "bodyWeight"), records::LayoutField(se, "weightChangeText")};
    }();
    // Narrowed to JV_SE's member types, as its parse stores them.
    return {static_cast<std::uint8_t>(f.bracket.number(seLine)), static_cast<std::uint16_t>(f.horseNumber.number(seLine)),
            static_cast<std::uint8_t>(f.finalPlace.number(seLine)), static_cast<std::uint8_t>(f.popularity.number(seLine)),
            static_cast<std::int16_t>(f.bodyWeight.number(seLine)), f.weightChangeText.view(seLine)};
}

// This list, OwnRangeOf and MeetsOwnNumbers must name the same kinds. A kind added here but not
// there would make screens() promise a test that mayPass does not carry out.
bool IsOwnNumberKind(RunnerKind kind)
{
    switch (kind) {
    case RunnerKind::Bracket:
    case RunnerKind::HorseNumber:
    case RunnerKind::Place:
    case RunnerKind::Popularity:
    case RunnerKind::BodyWeight:
    case RunnerKind::WeightChange: return true;
    default: return false;
    }
}

// The range a line of one of those kinds allows, read once for a search.
std::pair<int, int> OwnRangeOf(std::string_view line, RunnerKind kind)
{
    switch (kind) {
    case RunnerKind::Bracket:
    case RunnerKind::HorseNumber:
    case RunnerKind::Place:
    case RunnerKind::Popularity: return {Number(line, 12, 2), Number(line, 16, 2)};
    case RunnerKind::BodyWeight: return {Number(line, 12, 3), Number(line, 17, 3)};
    case RunnerKind::WeightChange: return {ChangeAt(line, 12), ChangeAt(line, 17)};
    // The other kinds read their bounds from the line when they are tested and ignore this pair.
    default: return {0, 0};
    }
}

// A line of one of those kinds, by its range.
bool MeetsOwnNumbers(RunnerKind kind, std::pair<int, int> range, const OwnNumbers &n)
{
    auto within = [&](int value) { return value >= range.first && value <= range.second; };
    switch (kind) {
    case RunnerKind::Bracket: return within(n.bracket);
    case RunnerKind::HorseNumber: return within(n.horseNumber);
    case RunnerKind::Place: return within(n.finalPlace);
    case RunnerKind::Popularity: return within(n.popularity);
    // A body weight of 999 is refused even by a range that reaches 999, and it rules out the
    // weight change as well.
    case RunnerKind::BodyWeight: return n.bodyWeight != 999 && within(n.bodyWeight);
    case RunnerKind::WeightChange: {
        if (n.bodyWeight == 999)
            return false;
        const std::string_view digits = text::FieldView(n.weightChangeText, 2, 3);
        if (digits == "999")
            return false;
        const int change = text::TextToIntDef(digits, 0);
        const std::string_view sign = text::FieldView(n.weightChangeText, 1, 1);
        // "+012" gives 12 and "-004" gives -4; without a sign the change counts as 0 whatever the
        // digits say.
        return within(sign == "+" ? change : sign == "-" ? -change : 0);
    }
    // mayPass depends on this: a line that these numbers cannot decide must not refuse the runner.
    default: return true;
    }
}

bool MeetsRunnerLine(std::string_view line, RunnerKind kind, std::pair<int, int> ownRange, const RunnerTest &t,
                     const records::JV_SE &se)
{
    switch (kind) {
    case RunnerKind::Name: return MeetsHorseName(line, se);
    case RunnerKind::AgeSex: return MeetsAgeSex(line, t, se);
    // Trainer and jockey are compared by the five-byte code the line carries at byte 12, not by
    // name.
    case RunnerKind::Trainer: return se.trainerCode == text::FieldView(line, 12, 5);
    case RunnerKind::Jockey: return se.jockeyCode == text::FieldView(line, 12, 5);
    case RunnerKind::Weight: return MeetsWeight(line, t, se);
    // A line with "未" admits runners without blinkers, a line without it admits those that wear
    // them.
    case RunnerKind::Blinkers: return se.blinkers != Has(line, Word("未"));
    case RunnerKind::Odds: {
        // "----" (not registered) reads 0.
        const int odds = text::TextToIntDef(se.winOddsText, 0);
        return odds >= TenthsAt(line, 12, 3, 16) && odds <= TenthsAt(line, 19, 3, 23);
    }
    case RunnerKind::Corner: return MeetsCorner(line, se);
    // A time of 0 means none was recorded and fails even if the range starts at 0.
    case RunnerKind::Time: return se.time != 0 && se.time >= TimeAt(line, 12) && se.time <= TimeAt(line, 20);
    case RunnerKind::ThreeF: return MeetsThreeF(line, t, se);
    case RunnerKind::TimeDiff: {
        if (se.time == 0)
            return false;
        const int diff = TimeBehind(t, se);
        return diff >= MarginAt(line, 12) && diff <= MarginAt(line, 18);
    }
    case RunnerKind::ThreeFDiff: return MeetsThreeFDiff(line, t, se);
    case RunnerKind::Index: return MeetsIndex(line, t, se);
    case RunnerKind::EastWest: return MeetsEastWest(t, se);
    default: return MeetsOwnNumbers(kind, ownRange, OwnNumbersOf(se)); // 枠番 .. 増減
    }
}

} // namespace

RunnerLines::RunnerLines(const std::vector<std::string> &lines)
{
    const auto &labels = RunnerLabels();
    // The range of an own-number line is worked out here, once, so that a search over many runners
    // does not read the same digits again each time. Lines without a known label are dropped.
    for (const std::string &line : lines) {
        const auto label = std::find_if(labels.begin(), labels.end(), [&](const RunnerLabel &l) {
            return l.labelOnly ? text::FieldView(line, 1, l.word.size()) == l.word : Has(line, l.word);
        });
        if (label != labels.end())
            m_lines.push_back({line, static_cast<int>(label->kind), OwnRangeOf(line, label->kind)});
    }
}

// An index beyond the runners or an empty slot fails even if there are no lines; a runner that is
// present passes an empty list.
bool RunnerLines::passes(const RunnerTest &test, std::size_t r) const
{
    if (r >= test.runners.size() || !test.runners[r])
        return false;
    const records::JV_SE &se = *test.runners[r];
    return std::all_of(m_lines.begin(), m_lines.end(), [&](const Line &line) {
        return MeetsRunnerLine(line.text, static_cast<RunnerKind>(line.kind), line.ownRange, test, se);
    });
}

// Tells whether mayPass can refuse anything. If no line is of an own-number kind, mayPass answers
// true for every runner and a caller can spare the call.
bool RunnerLines::screens() const
{
    return std::any_of(m_lines.begin(), m_lines.end(),
                       [](const Line &line) { return IsOwnNumberKind(static_cast<RunnerKind>(line.kind)); });
}

// False is final, as the runner would fail passes() on the same number. True only means that the
// full test is still needed, because age, time, index and the like are not looked at here.
bool RunnerLines::mayPass(std::string_view seLine) const
{
    const OwnNumbers numbers = OwnNumbersOf(seLine);
    return std::all_of(m_lines.begin(), m_lines.end(), [&](const Line &line) {
        return MeetsOwnNumbers(static_cast<RunnerKind>(line.kind), line.ownRange, numbers);
    });
}

// Sorts the lines for this one call; for several runners build a RunnerLines once and reuse it.
bool RunnerMeetsConditions(const std::vector<std::string> &lines, const RunnerTest &test, std::size_t r)
{
    return RunnerLines(lines).passes(test, r);
}

} // namespace kv::lists
