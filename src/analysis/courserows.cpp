/*
 * Builds the text cells of the course analysis tables, one row for a race and one for each chosen
 * runner in it, and tells how a cell looks and what it links to. Runner records, or raw lines, are
 * first reduced to CourseRunner values, from which BuildCourseRaceRow fills both kinds of row.
 * Some cells carry a race key, horse id or jockey code behind their visible text. The style
 * functions limit the shown length and the link functions cut the key out again by position, so
 * cell widths, shown lengths and cut positions have to change together.
 */
#include "analysis/courserows.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "analysis/courseconditions.h"
#include "platform/look/bracketcolours.h"
#include "platform/look/placecolours.h"
#include "platform/text/cp932.h"
#include "race/racepace.h"
#include "race/timeindex.h"
#include "records/codetables.h"
#include "records/jv_hr.h"
#include "records/jv_ra.h"
#include "records/jockeynames.h"
#include "records/jv_se.h"
#include "records/linefield.h"
#include "records/recordfields.h"
#include "records/runvalues.h"
#include "records/racetitle.h"
#include "records/textutil.h"

namespace kv::analysis {

namespace {

using look::Rgb;
using records::PadText;
using text::ContainsText;
using text::Field;
using text::sj;

constexpr Rgb kBlue{0, 0, 255};
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kDarkGreen{0, 0x50, 0};
// Only the background of the grade three badge; coloured cell text uses kDarkGreen instead.
constexpr Rgb kGreen{0, 0x80, 0};
constexpr Rgb kPurple{0x80, 0, 0x80};
constexpr Rgb kGrey{0x80, 0x80, 0x80};
constexpr Rgb kMarkedName{0xEF, 0xCF, 0xFF};

// The cells hold CP932 bytes, so the characters searched for in them are converted the same way
// before any comparison.
struct Texts {
    std::string turf = sj("芝");
    std::string dirt = sj("ダ");
    std::string jump = sj("障");
    std::string colt = sj("牡");
    std::string filly = sj("牝");
    std::string gelding = sj("ｾﾝ");
    std::string g1 = sj("Ⅰ");
    std::string g2 = sj("Ⅱ");
    std::string g3 = sj("Ⅲ");
    std::string open = sj("ＯＰ");
    std::string fullBlank = sj("　");
    std::string threeFullBlanks = sj("　　　");
};
const Texts &T()
{
    // Converted once, on the first call, and shared by all later ones.
    static const Texts texts;
    return texts;
}

std::string Printf(const char *format, long long value)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

std::string Padded(int width, long long value)
{
    return PadText(true, width, std::to_string(value));
}

// Jump races do not count as turf here, although RaceGoing reads the turf going for track codes
// over 50.
bool Turf(const records::JV_RA &race)
{
    return race.trackCode < 23;
}

// Track codes 23 to 50 take the dirt going, all others the turf going.
int RaceGoing(const records::JV_RA &race)
{
    return race.trackCode < 23 || race.trackCode > 50 ? race.turfGoing : race.dirtGoing;
}

// "1345" -> "1.34.5"; " " when the runner has no time.
std::string TimeCell(std::string_view timeText)
{
    const std::string t = Field(timeText, 1, 4);
    if (t.size() != 4 || text::TextToIntDef(t) == 0)
        return " ";
    return t.substr(0, 1) + "." + t.substr(1, 2) + "." + t.substr(3, 1);
}

// Tenths as "ss.t" from their three-character form.
std::string TenthsCell(int tenths)
{
    // The three-character width puts the decimal point in a fixed place: 345 gives 34.5, and 95 is
    // padded first and gives 9.5 behind a blank.
    const std::string t = Padded(3, tenths);
    return t.substr(0, 2) + "." + t.substr(2, 1);
}

std::string DistanceCell(const records::JV_RA &race)
{
    std::string s = records::SurfaceText(race.trackCode) + Printf("%4d", race.distance);
    // Inner or outer course and the course division are added for track codes up to 22 only, so
    // other distances end after the metres.
    if (race.trackCode <= 22)
        s += "(" + records::InnerOuterText(race.trackCode) + ")" + race.courseDivision.substr(0, 1);
    return s;
}

std::string MeetingCell(const records::JV_RA &race)
{
    return records::RacecourseName(race.courseCode) + Printf("%2dR", race.raceNumber);
}

std::string ClassCell(const records::JV_RA &race)
{
    return text::CutToWidth(records::RaceClassText(race.condition[4], race.gradeCode, true, race.raceKey.substr(0, 8)), 4);
}

// The margin behind the winner in tenths, at most 99.
int MarginTenths(const CourseRunner &se)
{
    // Skips the first character, which holds the sign, and reads the three digits behind it: +012
    // gives 12. The cap at 99 keeps the margin to two digits for the runner row.
    return std::min(99, text::TextToIntDef(Field(se.timeDiffText, 2, 3)));
}

// Number (2), name (14) and sex (2) take 18 bytes, so the horse id starts at position 19, where
// CourseRaceLink cuts it out. The race table shows the first 16, and the sex text behind them
// still decides the colour.
std::string PlacedHorseCell(const CourseRunner &se)
{
    return (Padded(2, se.horseNumber) + PadText(false, 14, se.horseName) + records::SexText(se.sexCode)).append(se.horseId);
}

std::string PayoutCell(const records::JV_HR &hr, records::TicketKind kind, std::size_t entry, int width, bool dashWhenZero)
{
    // An entry past the end of the payout list counts as amount 0, so a ticket kind with fewer
    // payouts than columns needs no check by the caller.
    const auto payouts = hr.payouts(kind);
    const int amount = entry < payouts.size() ? payouts[entry].amount : 0;
    if (amount == 0 && dashWhenZero)
        return PadText(true, width, "-");
    return Printf(width == 6 ? "%6d" : width == 7 ? "%7d" : width == 8 ? "%8d" : "%9d", amount);
}

std::string IndexKey(const records::JV_RA &race, const CourseRunner &se, bool winnerRow)
{
    // The winner's own row passes a margin of 000 whatever its record says; a runner row passes
    // its margin as three digits, 12 as 012.
    const std::string behind = winnerRow ? std::string("000") : Printf("%.3d", MarginTenths(se));
    return race::MakeTimeIndexKey(race.raceKey, race.distance, race.trackCode, RaceGoing(race), se.timeText, behind,
                                  se.arrivalOrder, se.finalPlace);
}

std::string SelectedName(const std::string &text, int firstChar)
{
    return Field(text, static_cast<std::size_t>(firstChar), 10);
}

Rgb SexColour(std::string_view text, Rgb other)
{
    // Looks for the sex character anywhere in the text, so it works on the age cell as well as on
    // a whole placed-horse cell.
    if (ContainsText(text, T().colt))
        return kBlue;
    if (ContainsText(text, T().filly))
        return kRed;
    if (ContainsText(text, T().gelding))
        return kDarkGreen;
    return other;
}

Rgb SurfaceColour(std::string_view text)
{
    if (ContainsText(text, T().turf))
        return kDarkGreen;
    if (ContainsText(text, T().dirt))
        return kBlue;
    if (ContainsText(text, T().jump))
        return kRed;
    return look::kBlack;
}

Rgb PaceColour(std::string_view text)
{
    if (text.find('H') != std::string_view::npos)
        return kBlue;
    if (text.find('M') != std::string_view::npos)
        return kRed;
    if (text.find('S') != std::string_view::npos)
        return kDarkGreen;
    return look::kBlack;
}

bool FastFurlongs(std::string_view text)
{
    // Only the whole seconds count, so 34.9 is fast and 35.0 is not. Blank cells and cells that do
    // not start with two digits are never fast.
    const std::string head = Field(text, 1, 2);
    if (head.size() < 2 || !text::AllDigits(head))
        return false;
    return text::TextToIntDef(head) <= 34;
}

void ClassBadge(CourseCellStyle &s, std::string_view text)
{
    // Class cells cannot be selected, even when they are blank and get no badge. The grade marks
    // are found anywhere in the text, while the open class has to be the whole text; whatever else
    // is not blank gets the grey badge.
    s.selectable = false;
    if (ContainsText(text, T().g1))
        s.background = kBlue;
    else if (ContainsText(text, T().g2))
        s.background = kRed;
    else if (ContainsText(text, T().g3))
        s.background = kGreen;
    else if (text == T().open)
        s.background = look::kBlack;
    else if (text != T().fullBlank && !text::TrimmedAscii(text).empty())
        s.background = kGrey;
    else
        return;
    s.badge = CellBadge::Class;
    s.bold = true;
    s.text = look::kWhite;
}

bool BlankText(std::string_view text)
{
    return text::TrimmedAscii(text).empty();
}

// The race's pace text as race::RacePaceText makes it from runner records.
std::string PaceText(const records::JV_RA &race, const CourseRunnerSlots &slots)
{
    // Bounds the loop by the slots, since the race's runner count comes from its record. Empty
    // slots are skipped and the runners packed to the front, so the span below covers filled
    // entries only.
    const std::size_t count = std::min<std::size_t>(race.runnerCount, slots.size());
    std::array<race::PaceRunner, kRunnerSlots> runners;
    std::size_t counted = 0;
    for (std::size_t i = 0; i < count; ++i)
        if (const CourseRunner *se = slots[i])
            runners[counted++] = {text::TextToIntDef(se->lastThreeFText), se->firstMarginCode};
    const char paceClass = race::PaceClassOfHalves(race::RaceHalfTimes(race), race.distance, race.trackCode);
    return race::PaceRecord(paceClass, std::span<const race::PaceRunner>(runners.data(), counted));
}

} // namespace

CourseRunner CourseRunnerOf(const records::JV_SE &se)
{
    CourseRunner r;
    r.horseId = se.horseId;
    r.horseName = se.horseName;
    r.dataDivision = se.dataDivision;
    r.jockeyCode = se.jockeyCode;
    r.trainerCode = se.trainerCode;
    r.trainerShortName = se.trainerShortName;
    r.timeText = se.timeText;
    r.timeDiffText = se.timeDiffText;
    r.firstMarginCode = se.marginCode[0];
    r.winOddsText = se.winOddsText;
    r.weightCarried = se.weightCarried;
    r.lastThreeFText = se.lastThreeFText;
    r.jockeyShortName = se.jockeyShortName;
    r.horseNumber = se.horseNumber;
    r.winOdds = se.winOdds;
    r.lastThreeF = se.lastThreeF;
    r.cornerPosition = se.cornerPosition;
    r.bracket = se.bracket;
    r.sexCode = se.sexCode;
    r.age = se.age;
    r.abnormalCode = se.abnormalCode;
    r.arrivalOrder = se.arrivalOrder;
    r.finalPlace = se.finalPlace;
    r.popularity = se.popularity;
    r.runningStyle = se.runningStyle;
    return r;
}

// Reads the same values as CourseRunnerOf straight from a raw runner line, without a full record
// being parsed. Values the line does not hold as such, like the age and the numeric odds, are
// derived here.
CourseRunner CourseRunnerOfLine(std::string_view line)
{
    struct Fields {
        records::LineField horseId, horseName, dataDivision, jockeyCode, trainerCode, trainerShortName, timeText,
            timeDiffText, firstMarginCode, winOddsText, weightCarried, lastThreeFText, jockeyShortName, horseNumber,
            bracket, sexCode, year, abnormalCode, arrivalOrder, finalPlace, popularity, runningStyle;
        std::array<records::LineField, 4> corners;
    };
    // The fields are looked up by name once and then reused for each line.
    static const Fields f = [] {
        const records::RecordLayout &se = records::SeLayout();
        using records::LayoutField;
        // The values are matched to the members of Fields by position alone, so a new field has to
        // be put in the same place in both lists.
        return Fields{LayoutField(se, "horseId"), LayoutField(se, "horseName"), LayoutField(se, "dataDivision"),
                      LayoutField(se, "jockeyCode"), LayoutField(se, "trainerCode"), LayoutField(se, "trainerShortName"),
                      LayoutField(se, "timeText"), LayoutField(se, "timeDiffText"), LayoutField(se, "marginCode", 0),
                      LayoutField(se, "winOddsText"), LayoutField(se, "weightCarried"), LayoutField(se, "lastThreeFText"),
                      LayoutField(se, "jockeyShortName"), LayoutField(se, "horseNumber"), LayoutField(se, "bracket"),
                      LayoutField(se, "sexCode"), LayoutField(se, "year"), LayoutField(se, "abnormalCode"),
                      LayoutField(se, "arrivalOrder"), LayoutField(se, "finalPlace"), LayoutField(se, "popularity"),
                      LayoutField(se, "runningStyle"),
                      {LayoutField(se, "cornerPosition", 0), LayoutField(se, "cornerPosition", 1),
                       LayoutField(se, "cornerPosition", 2), LayoutField(se, "cornerPosition", 3)}};
    }();
    CourseRunner r;
    r.horseId = f.horseId.view(line);
    r.horseName = f.horseName.view(line);
    r.dataDivision = f.dataDivision.view(line);
    r.jockeyCode = f.jockeyCode.view(line);
    r.trainerCode = f.trainerCode.view(line);
    r.trainerShortName = f.trainerShortName.view(line);
    r.timeText = f.timeText.view(line);
    r.timeDiffText = f.timeDiffText.view(line);
    r.firstMarginCode = f.firstMarginCode.view(line);
    r.winOddsText = f.winOddsText.view(line);
    r.weightCarried = f.weightCarried.view(line);
    r.lastThreeFText = f.lastThreeFText.view(line);
    r.jockeyShortName = std::string(f.jockeyShortName.view(line));
    // Needs the jockey code, so it has to stay below the line that reads it.
    records::FixJockeyName(r.jockeyCode, r.jockeyShortName);
    r.horseNumber = static_cast<std::uint16_t>(f.horseNumber.number(line));
    // Kept as text and as a number: the text is laid out in the odds cell, and the number, in
    // tenths, is compared in RunnerChosen.
    r.winOdds = static_cast<std::int16_t>(text::TextToIntDef(r.winOddsText));
    r.lastThreeF = static_cast<std::int16_t>(text::TextToIntDef(r.lastThreeFText));
    for (std::size_t k = 0; k < 4; ++k)
        r.cornerPosition[k] = static_cast<std::uint16_t>(f.corners[k].number(line));
    r.bracket = static_cast<std::uint8_t>(f.bracket.number(line));
    r.sexCode = static_cast<std::uint8_t>(f.sexCode.number(line));
    // The age comes from the year of the race and the horse id, so an id that reads as zero gives
    // age 0 instead of a computed one.
    r.age = records::ReadsAsZero(r.horseId) ? 0 : records::AgeInRace(f.year.number(line), r.horseId);
    r.abnormalCode = static_cast<std::uint8_t>(f.abnormalCode.number(line));
    r.finalPlace = static_cast<std::uint8_t>(f.finalPlace.number(line));
    r.arrivalOrder = static_cast<std::uint8_t>(f.arrivalOrder.number(line));
    // When the line has no arrival order, the final place stands in for it, so selection by
    // arrival and the place cell still have a number.
    if (r.arrivalOrder == 0 && r.finalPlace != 0)
        r.arrivalOrder = r.finalPlace;
    r.popularity = static_cast<std::uint8_t>(f.popularity.number(line));
    r.runningStyle = static_cast<std::uint8_t>(f.runningStyle.number(line));
    return r;
}

// Converts the filled slots and leaves the others null. The pointers in bySlot lead into the
// runners of this same object, so they may be used only while it lives.
CourseRunnersOf::CourseRunnersOf(const RunnerSlots &records)
{
    for (std::size_t i = 0; i < records.size(); ++i)
        if (records[i]) {
            runners[i] = CourseRunnerOf(*records[i]);
            bySlot[i] = &runners[i];
        }
}

const CourseRaceRow &CourseRaceHeader()
{
    // The captions stand in the order in which BuildCourseRaceRow numbers its cells; a moved
    // column also has to move in the widths, the cell styles and the links. The blank captions are
    // the second and third wide payouts.
    static const CourseRaceRow header = [] {
        const char *captions[kRaceColumns] = {"日付", "開催", "レース名", "距離", "条件", "頭", "状", "P",
                                              "ﾀｲﾑ", "指", "前", "後", "１着馬", "２着馬", "３着馬", "単勝",
                                              "枠連", "馬連", "ﾜｲﾄﾞ", " ", " ", "馬単", "３複", "３単"};
        CourseRaceRow row;
        for (int c = 0; c < kRaceColumns; ++c)
            row[static_cast<std::size_t>(c)] = sj(captions[c]);
        return row;
    }();
    return header;
}

const CourseRunnerRow &CourseRunnerHeader()
{
    // Same order as the cells r[0] to r[21] of a runner row, with the same need to move widths,
    // styles and links along.
    static const CourseRunnerRow header = [] {
        const char *captions[kRunnerColumns] = {"馬名", "性齢", "日付", "開催", "ﾚｰｽ名", "条件", "距離", "人",
                                                "着", "頭", "状", "ﾀｲﾑ", "枠", "番", "騎手", "斤量",
                                                "P", "指", "差", "3F", "ｵｯｽﾞ", "通過順"};
        CourseRunnerRow row;
        for (int c = 0; c < kRunnerColumns; ++c)
            row[static_cast<std::size_t>(c)] = sj(captions[c]);
        return row;
    }();
    return header;
}

const std::array<int, kRaceColumns> &CourseRaceWidths()
{
    static const std::array<int, kRaceColumns> widths{78, 52, 94, 84, 36, 22, 22, 22, 52, 28, 34, 34,
                                                      108, 108, 108, 46, 46, 46, 46, 46, 46, 52, 58, 64};
    return widths;
}

const std::array<int, kRunnerColumns> &CourseRunnerWidths()
{
    static const std::array<int, kRunnerColumns> widths{128, 34, 78, 52, 46, 36, 84, 22, 22, 22, 22, 52,
                                                        22, 22, 58, 34, 22, 28, 34, 34, 40, 100};
    return widths;
}

std::string PaceCode(std::string_view paceText)
{
    static const char *codes[9] = {"HA", "HB", "HC", "MA", "MB", "MC", "SA", "SB", "SC"};
    // The first character is the pace class from 0 to 8, three steps for each of H, M and S: 4
    // gives MB. Empty text or another character gives the question mark, which PaceColour leaves
    // black.
    if (!paceText.empty() && paceText[0] >= '0' && paceText[0] <= '8')
        return codes[paceText[0] - '0'];
    return " ?";
}

std::string CourseIndexCell(const records::JV_RA &race, const records::JV_SE &se, std::string_view paceText, float index,
                            bool capGap)
{
    return CourseIndexCell(race, CourseRunnerOf(se), paceText, index, capGap);
}

// Prints the time index, raised for a runner with the best last three furlongs in a race of
// suitable pace. The pace text holds the class in character 1, the best time in 2 to 4 and the
// second best in 5 to 7, both in tenths.
std::string CourseIndexCell(const records::JV_RA &race, const CourseRunner &se, std::string_view paceText, float index,
                            bool capGap)
{
    // Exactly -1 is the mark for no index, as BuildCourseRaceRow passes it; it is tested before
    // any raise could hide it.
    if (index == -1.0f)
        return "  ?";
    // A missing time becomes 999, which fails the limits below, so such a runner never gets a
    // raise.
    const int own = se.lastThreeF != 0 ? se.lastThreeF : 999;
    const bool turf = Turf(race);
    const std::string bestText = Field(paceText, 2, 3);
    const std::string secondText = Field(paceText, 5, 3);
    float grown = 0.0f;
    // Only a runner whose own time equals the best one qualifies, under 36.0 on turf or 38.0
    // otherwise. The default of -1 keeps an unreadable best time from matching, and without a
    // second time there is no gap to measure.
    if (race.raceTypeCode < 13 && own < (turf ? 360 : 380) && race.trackCode != 10 && bestText.size() == 3
        && own == text::TextToIntDef(bestText, -1) && secondText.size() == 3 && !BlankText(secondText)) {
        const int second = text::TextToIntDef(secondText, own);
        // The lead over the second best time in tenths. With both times equal it is 0, nothing is
        // added and the plus sign is left out.
        int g = second - own;
        const int paceClass = paceText.empty() ? -1 : paceText[0] - '0';
        const bool nearCourse = race.courseCode == "04";
        // Worked through with pace text 8335341 and own time 335 on turf: the gap is 6, which adds
        // 12, and a time under 34.0 away from racecourse 04 adds 12 more. An index of 80.6 then
        // becomes 104.6 and prints as +104. With capGap a gap of 14 counts as 10.
        if (paceClass == 8 && (turf || race.distance >= 1600)) {
            if (capGap)
                g = std::min(g, 10);
            grown = 2.0f * static_cast<float>(g);
            if (own < 340 && !nearCourse)
                grown += 2.0f * static_cast<float>(g);
        } else if (paceClass >= 5 && paceClass <= 8 && race.condition[4] == 701 && turf && race.distance <= 1600
                   && g >= 10) {
            // Turf races of class 8 have taken the branch above, so classes 5 to 7 arrive here.
            // Whole division drops an odd tenth: a gap of 13 gives 6, which adds 6, or 18 in all
            // for a time under 34.0 away from racecourse 04.
            const int h = g / 2;
            grown = static_cast<float>(h);
            if (own < 340 && !nearCourse)
                grown += 2.0f * static_cast<float>(h);
        }
    }
    // Padded, never cut: a corrected index can reach three digits.
    const long long value = static_cast<long long>(std::trunc(index + grown));
    // The plus sign takes the place of the first padding blank, so raised and plain indexes of two
    // digits are equally wide.
    if (grown > 0.0f)
        return "+" + Printf("%2lld", value);
    return Printf("%3lld", value);
}

FurlongCells FirstAndLastThreeF(const records::JV_RA &race)
{
    FurlongCells cells;
    std::array<int, 25> laps{};
    for (std::size_t i = 0; i < laps.size(); ++i)
        laps[i] = text::TextToIntDef(race.lapTime[i]);
    // Track codes from 50 up, and races without a first lap, leave both cells empty.
    if (race.trackCode >= 50 || laps[0] == 0)
        return cells;
    int first = laps[0] + laps[1] + laps[2];
    // At such distances, 1700 m for example, the first lap covers 100 m, so three laps make 500 m
    // and half of the fourth fills up the 600. Laps of 70, 110, 115 and 121 give 295 + 60 = 355,
    // shown as 35.5.
    if (race.distance % 200 == 100 && laps[3] != 0)
        first += laps[3] / 2;
    int last = 0;
    int counted = 0;
    // Goes back from the end of the array over the unused zero entries and adds the last three
    // laps that have a time.
    for (int i = 24; i >= 0 && counted < 3; --i) {
        if (laps[static_cast<std::size_t>(i)] != 0) {
            last += laps[static_cast<std::size_t>(i)];
            ++counted;
        }
    }
    cells.first = TenthsCell(first);
    cells.last = TenthsCell(last);
    return cells;
}

std::vector<int> FinishingOrder(const RunnerSlots &slots, int runnerCount)
{
    // The converted runners are a temporary that lasts until the call returns; the result holds
    // slot numbers only, so nothing points into it afterwards.
    return FinishingOrder(CourseRunnersOf(slots).bySlot, runnerCount);
}

// Returns slot indexes, not horse numbers. Final places 2, 1 and 0 in slots 0, 1 and 2 give the
// order 1, 0, 2.
std::vector<int> FinishingOrder(const CourseRunnerSlots &slots, int runnerCount)
{
    std::vector<int> order;
    for (int i = 0; i < std::min(runnerCount, kRunnerSlots); ++i)
        if (slots[static_cast<std::size_t>(i)])
            order.push_back(i);
    std::stable_sort(order.begin(), order.end(), [&slots](int a, int b) {
        const CourseRunner &x = *slots[static_cast<std::size_t>(a)];
        const CourseRunner &y = *slots[static_cast<std::size_t>(b)];
        // Runners without a final place sort behind all placed ones, and equal places, as in a
        // dead heat, go by horse number.
        const int px = x.finalPlace == 0 ? 1000 : x.finalPlace;
        const int py = y.finalPlace == 0 ? 1000 : y.finalPlace;
        if (px != py)
            return px < py;
        return x.horseNumber < y.horseNumber;
    });
    return order;
}

bool RunnerChosen(const records::JV_SE &se, int selection, int number)
{
    return RunnerChosen(CourseRunnerOf(se), selection, number);
}

bool RunnerChosen(const CourseRunner &se, int selection, int number)
{
    switch (static_cast<HorseSelection>(selection)) {
    case HorseSelection::ArrivalOrder: return se.arrivalOrder == number;
    case HorseSelection::Popularity: return se.popularity == number;
    case HorseSelection::Bracket: return se.bracket == number;
    case HorseSelection::HorseNumber: return se.horseNumber == number;
    // The odds are in tenths: 100 stands for 10.0 here, and 50 for 5.0 in the next case. Neither
    // of these two choices looks at number.
    case HorseSelection::LongShotPlaced: return se.winOdds >= 100 && se.arrivalOrder >= 1 && se.arrivalOrder <= 3;
    case HorseSelection::FavouriteBeaten: return se.winOdds < 50 && se.arrivalOrder >= 4;
    }
    // Reached when the selection is none of the listed values; no runner is chosen then.
    return false;
}

CourseRaceRows BuildCourseRaceRow(const records::JV_RA &race, const RunnerSlots &slots, const records::JV_HR *hr,
                                  int selection, int number, const TimeIndexFunction &timeIndex)
{
    return BuildCourseRaceRow(race, CourseRunnersOf(slots).bySlot, hr, selection, number, timeIndex);
}

// Fills the race row first, because the runner rows copy its date, meeting, distance, class,
// count, going and pace. The race row is made even when no runner is chosen, so a caller has to
// look at out.runners to tell.
CourseRaceRows BuildCourseRaceRow(const records::JV_RA &race, const CourseRunnerSlots &slots, const records::JV_HR *hr,
                                  int selection, int number, const TimeIndexFunction &timeIndex)
{
    CourseRaceRows out;
    CourseRaceRow &row = out.race;
    const int count = std::min<int>(race.runnerCount, kRunnerSlots);
    const bool jump = race.trackCode > 49;
    out.paceText = PaceText(race, slots);
    const std::string pace = PaceCode(out.paceText);
    // An empty timeIndex function is allowed: each index is then -1 and prints as a question mark.
    const auto indexOf = [&](const CourseRunner &se, bool winnerRow) {
        return timeIndex ? timeIndex(IndexKey(race, se, winnerRow), jump) : -1.0f;
    };

    // The race key follows the ten characters of the date, so it starts at position 11, where both
    // link functions read it. The styles show only the date.
    row[0] = records::FormatDateKey(race.raceKey.substr(0, 8)) + race.raceKey;
    row[1] = MeetingCell(race);
    row[2] = text::CutToWidth(records::RaceTitleText(race, false, true, true), 14);
    row[3] = DistanceCell(race);
    row[4] = ClassCell(race);
    row[5] = Printf("%2d", count);
    row[6] = records::GoingText(RaceGoing(race));
    row[7] = pace;
    const std::vector<int> order = FinishingOrder(slots, count);
    // Without any filled slot, the time, index and placed-horse cells stay empty strings.
    if (!order.empty()) {
        const CourseRunner &winner = *slots[static_cast<std::size_t>(order[0])];
        row[8] = TimeCell(winner.timeText);
        // Only a winner whose data division is 7 has its index looked up; otherwise the cell shows
        // the question mark.
        const float index = winner.dataDivision == "7" ? indexOf(winner, true) : -1.0f;
        row[9] = CourseIndexCell(race, winner, out.paceText, index, true);
    }
    const FurlongCells furlongs = FirstAndLastThreeF(race);
    row[10] = furlongs.first;
    row[11] = furlongs.last;
    // With fewer than three runners in the order, the remaining placed-horse cells stay empty.
    for (std::size_t i = 0; i < 3 && i < order.size(); ++i)
        row[12 + i] = PlacedHorseCell(*slots[static_cast<std::size_t>(order[i])]);
    using records::TicketKind;
    // A race without a payout record gets blanks in all payout cells. With a record, a zero amount
    // prints as 0 for win and bracket quinella and as a dash for the other kinds.
    if (hr) {
        row[15] = PayoutCell(*hr, TicketKind::Win, 0, 6, false);
        row[16] = PayoutCell(*hr, TicketKind::BracketQuinella, 0, 6, false);
        row[17] = PayoutCell(*hr, TicketKind::Quinella, 0, 6, true);
        for (std::size_t i = 0; i < 3; ++i)
            row[18 + i] = PayoutCell(*hr, TicketKind::Wide, i, 6, true);
        row[21] = PayoutCell(*hr, TicketKind::Exacta, 0, 7, true);
        row[22] = PayoutCell(*hr, TicketKind::Trio, 0, 8, true);
        row[23] = PayoutCell(*hr, TicketKind::Trifecta, 0, 9, true);
    } else {
        for (std::size_t c = 15; c < kRaceColumns; ++c)
            row[c] = " ";
    }

    // A short name of three full-width blanks counts as missing, and the race type text, padded to
    // the same six bytes, takes its place.
    const std::string shortName = race.shortName3 != T().threeFullBlanks
        ? race.shortName3
        : PadText(false, 6, records::RaceTypeText(race.raceTypeCode, false));
    for (int i = 0; i < count; ++i) {
        const CourseRunner *se = slots[static_cast<std::size_t>(i)];
        // Goes through the slots in their own order, not in finishing order, so the runner rows of
        // a race follow the slots.
        if (!se || !RunnerChosen(*se, selection, number))
            continue;
        CourseRunnerRow r;
        r[0] = PadText(false, 20, se->horseName);
        r[1] = Padded(2, se->age) + records::SexText(se->sexCode);
        r[2] = row[0];
        r[3] = row[1];
        r[4] = shortName;
        r[5] = row[4];
        r[6] = row[3];
        r[7] = se->popularity == 0 ? std::string() : Padded(2, se->popularity);
        // Scratched, excluded, stopped and disqualified runners show a mark in place of their
        // arrival order.
        switch (se->abnormalCode) {
        case 1: r[8] = sj("消"); break;
        case 2:
        case 3: r[8] = sj("除"); break;
        case 4: r[8] = sj("止"); break;
        case 5: r[8] = sj("失"); break;
        default: r[8] = Padded(2, se->arrivalOrder);
        }
        r[9] = row[5];
        r[10] = row[6];
        r[11] = TimeCell(se->timeText);
        r[12] = records::DigitToFullWidth(se->bracket);
        r[13] = Padded(2, se->horseNumber);
        r[14] = PadText(false, 8, se->jockeyShortName).append(se->jockeyCode);
        // The weight is in tenths, so 550 becomes 55.0; text shorter than three characters gives a
        // blank cell.
        const std::string weight = Field(se->weightCarried, 1, 3);
        r[15] = weight.size() == 3 ? weight.substr(0, 2) + "." + weight.substr(2, 1) : std::string(" ");
        r[16] = pace;
        // The single blank is what TimeCell returns for a runner without a time. Index, margin and
        // last three furlongs mean nothing then and stay blank.
        if (r[11] == " ") {
            r[17] = r[18] = r[19] = " ";
        } else {
            r[17] = CourseIndexCell(race, *se, out.paceText, indexOf(*se, false), false);
            // Two digits at least, so that the point can be set between them: 5 becomes 05 and
            // prints as +0.5, and the cap in MarginTenths makes 9.9 the largest margin.
            const std::string d = Printf("%.2d", MarginTenths(*se));
            // The winner gets the minus sign by arrival order, even when the margin text has no
            // minus itself.
            const bool ahead = se->timeDiffText.substr(0, 1) == "-" || se->arrivalOrder == 1;
            r[18] = (ahead ? "-" : "+") + d.substr(0, 1) + "." + d.substr(1, 1);
            // A margin code starting with T together with a time under 34.0 prints 59.9 instead,
            // which FastFurlongs does not colour as fast.
            if (se->lastThreeF == 0)
                r[19] = " ";
            else if (se->firstMarginCode.substr(0, 1) == "T" && se->lastThreeF < 340)
                r[19] = "59.9";
            else
                r[19] = TenthsCell(se->lastThreeF);
        }
        // Four digits with the last one as tenths: 0123 gives 12.3, padded to three places before
        // the point. Zero or shorter text leaves the cell blank.
        const std::string odds = Field(se->winOddsText, 1, 4);
        if (text::TextToIntDef(odds) == 0 || odds.size() != 4)
            r[20] = " ";
        else
            r[20] = Padded(3, text::TextToIntDef(odds.substr(0, 3))) + "." + odds.substr(3, 1);
        std::string corners;
        // Once a corner has a position, the separators after it become dashes, while leading empty
        // corners stay blank. Positions 0, 0, 5, 3 print as 5 and 3 joined by a dash, at the right
        // end of the cell.
        bool written = false;
        for (std::size_t k = 0; k < 4; ++k) {
            const int position = se->cornerPosition[k];
            corners += position == 0 ? std::string("   ") : Padded(3, position);
            written = written || position != 0;
            if (k < 3)
                corners += written ? "-" : " ";
        }
        // Four corners of three characters and three separators make 15, and four blanks follow,
        // so the horse id starts at position 20 for CourseRunnerLink. The style shows the first
        // 15.
        r[21] = (corners + "    ").append(se->horseId);
        out.runners.push_back(std::move(r));
    }
    return out;
}

CourseCellStyle CourseRaceCellStyle(const CourseRaceRow &row, int column)
{
    CourseCellStyle s;
    const std::string &text = row[static_cast<std::size_t>(column)];
    // The default for the columns; the cases below may still take the selection away again, as the
    // class badge does.
    s.selectable = !BlankText(text);
    switch (column) {
    case 0: s.shownLength = 10; break;
    case 2:
        // The race title takes its colour from the class cell, since the grade is looked up there
        // and not in the title.
        if (ContainsText(row[4], T().g1))
            s.text = kBlue;
        else if (ContainsText(row[4], T().g2))
            s.text = kRed;
        else if (ContainsText(row[4], T().g3))
            s.text = kDarkGreen;
        break;
    case 3: s.text = SurfaceColour(text); break;
    case 4: ClassBadge(s, text); break;
    case 7: s.text = PaceColour(text); break;
    case 10:
    case 11:
        if (FastFurlongs(text))
            s.text = kPurple;
        break;
    case 12:
    case 13:
    case 14:
        s.text = SexColour(text, look::kBlack);
        // Leaves the sex text and the horse id out of view.
        s.shownLength = 16;
        break;
    default: break;
    }
    return s;
}

CourseCellStyle CourseRunnerCellStyle(const CourseRunnerRow &row, int column, bool marked)
{
    CourseCellStyle s;
    const std::string &text = row[static_cast<std::size_t>(column)];
    s.selectable = !BlankText(text);
    switch (column) {
    case 0:
        s.selectable = false;
        s.background = marked ? kMarkedName : look::kWhite;
        // The name cell has no sex text, so the colour comes from the age cell beside it. Geldings
        // and unknown sexes both end up dark green.
        s.text = SexColour(row[1], kDarkGreen);
        break;
    case 1: s.text = SexColour(text, kDarkGreen); break;
    case 2: s.shownLength = 10; break;
    case 5: ClassBadge(s, text); break;
    case 6: s.text = SurfaceColour(text); break;
    case 7:
    case 8: {
        s.selectable = false;
        // Serves popularity and arrival alike: numbers 1 to 3 get the place colour, while marks,
        // blanks and higher numbers keep the default background.
        const int place = text::TextToIntDef(text);
        if (place >= 1 && place <= 3)
            s.background = look::PlaceColour(place);
        break;
    }
    case 12: {
        // Turns the full-width digit written by BuildCourseRaceRow back into a bracket number; any
        // other text gives 0 and no badge.
        const int bracket = text == sj("１") ? 1 : text == sj("２") ? 2 : text == sj("３") ? 3 : text == sj("４") ? 4
                          : text == sj("５") ? 5 : text == sj("６") ? 6 : text == sj("７") ? 7 : text == sj("８") ? 8 : 0;
        if (bracket != 0) {
            s.badge = CellBadge::Bracket;
            s.background = look::BracketColour(bracket);
            s.selectable = false;
            // Brackets 1 and 5 take black digits, the other six white ones.
            s.text = bracket == 1 || bracket == 5 ? look::kBlack : look::kWhite;
        }
        s.bold = true;
        break;
    }
    case 13: s.bold = true; break;
    case 14: s.shownLength = 8; break;
    case 16: s.text = PaceColour(text); break;
    case 19:
        if (FastFurlongs(text))
            s.text = kPurple;
        break;
    case 21: s.shownLength = 15; break;
    default: break;
    }
    return s;
}

// The placed-horse columns lead to the horse and all other columns to the race. An empty link is
// returned when the cell does not hold a key of full length.
CourseLink CourseRaceLink(const CourseRaceRow &row, int column)
{
    CourseLink link;
    if (column >= 12 && column <= 14) {
        link.key = SelectedName(row[static_cast<std::size_t>(column)], 19);
        if (link.key.size() != 10)
            return {};
        link.kind = "UM";
        // The race date is raised by one as a number, without regard to the calendar: 20240526
        // gives 20240527, and 20240531 gives 20240532.
        link.horseStatsDate = std::to_string(text::TextToIntDef(Field(row[0], 11, 8)) + 1);
        return link;
    }
    // The key is always read from the date cell, whichever column was asked for, so a payout cell
    // leads to its race as well.
    link.key = Field(row[0], 11, 16);
    if (link.key.size() != 16)
        return {};
    link.kind = "RA";
    return link;
}

CourseLink CourseRunnerLink(const CourseRunnerRow &row, int column)
{
    CourseLink link;
    // The horse id stands only behind the corner positions, so links from other columns also read
    // it from column 21.
    const std::string horseId = Field(row[21], 20, 10);
    if (column == 14) {
        // The jockey name is padded to eight bytes, which puts the five-character code at position
        // 9.
        link.key = Field(row[14], 9, 5);
        if (BlankText(link.key))
            return {};
        link.kind = "KS";
    } else if (column == 0 || column == 1) {
        if (horseId.size() != 10)
            return {};
        link.kind = "UM";
        link.key = horseId;
        link.horseStatsDate = Field(row[2], 11, 8);
    } else {
        // Column 2 is a copy of the race row's date cell, so the key sits at position 11 here too.
        link.key = Field(row[2], 11, 16);
        if (link.key.size() != 16)
            return {};
        link.kind = "RA";
        // Names the runner to mark in the race. Unlike the horse link above, this does not check
        // the length of the id, so it can be empty while the race link still holds.
        link.markHorseId = horseId;
    }
    return link;
}

} // namespace kv::analysis
