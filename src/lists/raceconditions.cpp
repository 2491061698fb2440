#include "lists/raceconditions.h"

#include <algorithm>
#include <array>

#include "platform/text/cp932.h"
#include "platform/text/fixedtext.h"
#include "race/pacecorrection.h"
#include "race/racepace.h"
#include "race/timeindex.h"
#include "records/codetables.h"
#include "records/jv_hr.h"
#include "records/jv_ra.h"
#include "records/jv_se.h"
#include "records/racetitle.h"

namespace kv::lists {

namespace {

using text::sj;

bool Has(std::string_view line, const std::string &word)
{
    return text::ContainsText(line, word);
}

int Number(std::string_view line, std::size_t pos, std::size_t len)
{
    return text::TextToIntDef(text::FieldView(line, pos, len), 0);
}

bool Within(int value, std::string_view line, std::size_t fromPos, std::size_t toPos, std::size_t len)
{
    return value >= Number(line, fromPos, len) && value <= Number(line, toPos, len);
}

// A 5-byte tick slot of a multiple-choice line; an unticked one is two full-width spaces and a blank.
bool Ticked(std::string_view line, std::size_t pos)
{
    static const std::string kEmpty = sj("　　 ");
    return text::FieldView(line, pos, 5) != kEmpty;
}

enum class Kind {
    Name, Weekday, PostTime, Meeting, Distance, Class, AgeBreed, Weight, Entry, Runners, Going,
    Payout, Lap, WinnerIndex, Pace, Other
};

struct Label {
    std::string word;
    Kind kind;
    records::TicketKind ticket = records::TicketKind::Win;
};

const std::vector<Label> &Labels()
{
    using records::TicketKind;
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
    const std::string value = text::TrimmedAscii(text::FieldView(line, 12, 40));
    return !value.empty() && Has(records::RaceTitleText(race, false, false, false), value);
}

bool MeetsWeekday(std::string_view line, const records::JV_RA &race)
{
    switch (race.weekdayCode) {
    case 0: return true;
    case 1: return Has(line, sj("(土)"));
    case 2: return Has(line, sj("(日)"));
    default: return Has(line, sj("(他)"));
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
    auto need = [&](bool applies, const char *word) { return !applies || Has(line, sj(word)); };
    const bool graded = g == "A" || g == "B" || g == "C" || g == "F" || g == "G" || g == "H";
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
        for (const char *w : {"混合", "(父)", "(市)", "(抽)", "国際"})
            entry = entry && !Has(line, sj(w));
        sexTest = true;
        break;
    case 'A': entry = Has(line, sj("混合")); sexTest = true; break;
    case 'B': entry = Has(line, sj("(父)")); break;
    case 'C': entry = Has(line, sj("(市)")); break;
    case 'D': case 'G': case 'H': entry = Has(line, sj("(抽)")); break;
    case 'F': case 'K': case 'L': entry = Has(line, sj("(抽)")) && !Has(line, sj("(市)")); break;
    case 'M': entry = Has(line, sj("九州")); break;
    case 'N': entry = Has(line, sj("国際")); sexTest = true; break;
    default: sexTest = true; break;
    }
    if (!entry)
        return false;
    const bool sexWord = Has(line, sj("牡")) || Has(line, sj("牝")) || Has(line, sj("ｾﾝ"));
    if (checkSexWords && !sexWord)
        return false;
    if (!sexTest || !sexWord)
        return true;
    switch (text::TextToIntDef(text::FieldView(race.raceSymbolCode, 2, 1), 0)) {
    case 1: return Has(line, sj("牡馬"));
    case 2: return Has(line, sj("牝馬"));
    case 3: return Has(line, sj("牡ｾﾝ"));
    case 4: return Has(line, sj("牡牝"));
    default: return checkSexWords;
    }
}

bool MeetsGoing(std::string_view line, const records::JV_RA &race)
{
    const int t = race.trackCode;
    // Track code 51 is the turf cross course of jump races: turf going.
    const int g = (t < 23 || t > 50) ? race.turfGoing : race.dirtGoing;
    return g < 1 || g > 4 || Ticked(line, static_cast<std::size_t>(5 * g + 7));
}

bool MeetsPayout(std::string_view line, const records::JV_HR *payout, records::TicketKind kind)
{
    if (!payout)
        return true;
    // The line shows the amounts in hundreds: their last two digits are fixed at "00".
    const int low = text::TextToIntDef(std::string(text::FieldView(line, 12, 4)) + "00", 0);
    const std::string upperText(text::FieldView(line, 20, 4));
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
    const std::string tenths = std::string(text::FieldView(line, pos + 2, 2)) + std::string(text::FieldView(line, pos + 5, 1));
    return Number(line, pos, 1) * 600 + text::TextToIntDef(tenths, 0);
}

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
    if (Has(line, sj("前半"))) {
        for (std::size_t i = 0; i < lap.size(); ++i) {
            if (n >= f1 - 1)
                sum += lap[i];
            ++n;
            if (n > f2 - 1) {
                // Distances of an odd hundred start with a 100-metre lap: half the next lap
                // makes the furlongs whole.
                if (race.distance % 200 == 100 && i + 1 < lap.size() && lap[i + 1] != 0)
                    sum += lap[i + 1] / 2;
                break;
            }
        }
    } else {
        for (std::size_t i = lap.size(); i-- > 0;) {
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
    float index = -1.0f;
    const records::JV_SE *winner = WinnerOf(runners);
    if (winner && winner->dataDivision == "7" && timeIndex) {
        const int going = race.trackCode < 23 || race.trackCode > 50 ? race.turfGoing : race.dirtGoing;
        const std::string key = race::MakeTimeIndexKey(race.raceKey, race.distance, race.trackCode, going,
                                                       winner->timeText, "000", winner->arrivalOrder,
                                                       winner->finalPlace);
        index = timeIndex(key, race.trackCode >= 50);
        if (race.raceTypeCode < 13) {
            const std::string pace = race::RacePaceText(race, runners);
            const int paceClass = !pace.empty() && pace[0] >= '0' && pace[0] <= '8' ? pace[0] - '0' : -1;
            race::AddPaceCorrection(index,
                                    {winner->lastThreeF, race.trackCode, race.raceTypeCode, race.distance,
                                     race.condition[4], race.courseCode, paceClass},
                                    pace);
        }
    }
    return static_cast<float>(Number(line, 12, 3)) <= index && static_cast<float>(Number(line, 17, 3)) >= index;
}

bool MeetsPace(std::string_view line, const records::JV_RA &race, const records::RaceHorseList &runners)
{
    const std::string pace = race::RacePaceText(race, runners);
    const char c = pace.empty() ? ' ' : pace[0];
    if (c < '0' || c > '8')
        return false;
    return text::FieldView(line, static_cast<std::size_t>(3 * (c - '0') + 12), 3) != "   ";
}

} // namespace

bool DistanceLinePasses(std::string_view line, int distance, int trackCode)
{
    if (!Within(distance, line, 12, 18, 4))
        return false;
    if (!Has(line, records::SurfaceText(trackCode)))
        return false;
    const char *direction = DirectionWord(trackCode);
    return !direction || Has(line, sj(direction));
}

bool AgeLinePasses(std::string_view line, int raceTypeCode)
{
    const int t = raceTypeCode;
    std::size_t slot = 3;
    if (t == 11 || t == 21)
        slot = 0;
    else if (t == 12 || t == 22)
        slot = 1;
    else if (t == 13 || t == 18 || t == 23)
        slot = 2;
    if (!Ticked(line, 12 + 5 * slot))
        return false;
    if (t <= 14)
        return Has(line, sj("サラ"));
    if (t == 18 || t == 19)
        return Has(line, sj("障害"));
    if (t >= 21)
        return Has(line, sj("ｱﾗﾌﾞ"));
    return true;
}

bool RaceMeetsConditions(const std::vector<std::string> &lines, const records::JV_RA &race,
                         const records::JV_HR *payout, const records::RaceHorseList &runners,
                         const TimeIndexFunction &timeIndex, const RaceTestRules &rules)
{
    for (const std::string &line : lines) {
        const auto &labels = Labels();
        const auto label = std::find_if(labels.begin(), labels.end(), [&](const Label &l) { return Has(line, l.word); });
        if (label == labels.end())
            continue;
        const bool timeLine = label->kind == Kind::Lap || label->kind == Kind::WinnerIndex || label->kind == Kind::Pace
                              || (label->kind == Kind::Payout && label->ticket == records::TicketKind::Trifecta);
        if (timeLine && !rules.timeLines)
            continue;
        bool pass = true;
        switch (label->kind) {
        case Kind::Name: pass = MeetsName(line, race); break;
        case Kind::Weekday: pass = MeetsWeekday(line, race); break;
        case Kind::PostTime:
            // Hour and minute are separate ranges, not a window of time.
            pass = Within(race.startHour, line, 12, 16, 2) && Within(race.startMinute, line, 22, 26, 2);
            break;
        case Kind::Meeting:
            pass = Within(race.meetingNumber, line, 34, 38, 2) && Within(race.meetingDay, line, 44, 48, 2)
                   && Within(race.raceNumber, line, 54, 58, 2);
            break;
        case Kind::Distance: pass = MeetsDistance(line, race); break;
        case Kind::Class: pass = MeetsClass(line, race); break;
        case Kind::AgeBreed: pass = AgeLinePasses(line, race.raceTypeCode); break;
        case Kind::Weight:
            pass = race.weightRuleCode < 1 || race.weightRuleCode > 4
                   || Ticked(line, static_cast<std::size_t>(5 * race.weightRuleCode + 7));
            break;
        case Kind::Entry: pass = MeetsEntry(line, race, rules.checkSexWords); break;
        case Kind::Runners: pass = Within(race.runnerCount, line, 12, 16, 2); break;
        case Kind::Going: pass = MeetsGoing(line, race); break;
        case Kind::Payout: pass = MeetsPayout(line, payout, label->ticket); break;
        case Kind::Lap: pass = MeetsLap(line, race); break;
        case Kind::Pace: pass = MeetsPace(line, race, runners); break;
        case Kind::WinnerIndex: pass = MeetsWinnerIndex(line, race, runners, timeIndex); break;
        case Kind::Other: break;
        }
        if (!pass)
            return false;
    }
    return true;
}

} // namespace kv::lists
