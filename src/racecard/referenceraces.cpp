/*
 * Fills two lists of past races for the card, the reference races (sankou) and the runs by
 * distance (kyori), sorts them and decides the look of their cells. BuildReferenceRaces resets the
 * tab, refills the distance choices and hands over to one of three builders; these pick race keys,
 * read race and runners, and write rows through AddReferenceRace. They share a row counter that
 * starts at 1, because row 0 is the header. CB_KyoriChange works from the choices that
 * BuildReferenceRaces has filled in, so that call has to come first. Cells hold several fields at
 * fixed byte positions, which the look functions read back, so a changed cell format must be
 * changed on both sides.
 */
#include "racecard/referenceraces.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>

#include "platform/look/gridsort.h"
#include "platform/text/cp932.h"
#include "racecard/classbaseline.h"
#include "racecard/racekeydate.h"
#include "records/codetables.h"
#include "records/jv_krs.h"
#include "records/jv_ra.h"
#include "records/jv_se.h"
#include "records/jv_um.h"
#include "records/textutil.h"

namespace kv::racecard {

namespace {

using records::JV_KRS;
using records::JV_RA;
using records::JV_SE;
using records::PadText;
using text::sj;

const std::string &NoShortName()
{
    static const std::string s = sj("　　　");
    return s;
}

// The 3-character short name of a special race; blank (full- or half-width) for any other race.
bool HasShortName(std::string_view name)
{
    return name != NoShortName() && !records::TrimRight(name).empty();
}

// 0 turf (track codes up to 22), 1 dirt (to 49), 2 jump.
int SurfaceOf(int trackCode)
{
    return trackCode <= 22 ? 0 : trackCode <= 49 ? 1 : 2;
}

// The letter is one double-byte character, which puts the distance of a DistanceItemText in bytes
// 3-6. The places that take such an item apart rely on this.
const std::string &SurfaceLetter(int surface)
{
    static const std::string letters[3] = {sj("芝"), sj("ダ"), sj("障")};
    return letters[std::clamp(surface, 0, 2)];
}

// Right-aligned with blanks to a fixed width. SankouCellLook and KyoriCellLook compare places with
// " 1", " 2" and so on, so the padding is part of the cell format.
std::string Num(int value, int width)
{
    return PadText(true, width, std::to_string(value));
}

bool IsGradeABC(std::string_view grade)
{
    return grade == "A" || grade == "B" || grade == "C";
}

// Class text of the race for the lists: the short name and its class, else the age condition
// and the first 4 bytes of the class.
std::string RaceNameWithoutMain(std::string_view shortName3, int raceType, int condition, std::string_view grade,
                                std::string_view raceKey)
{
    const std::string cls = records::RaceClassText(condition, grade, false, raceKey.substr(0, 8));
    if (HasShortName(shortName3))
        return std::string(shortName3) + cls;
    // The type text is padded to six bytes, the width of a three-character short name, so that the
    // class text begins at byte 7 in both forms and GradeColour can read bytes 9-10.
    return PadText(false, 6, records::RaceTypeText(raceType, false)) + text::CutToWidth(cls, 4);
}

void SetUpSankouGrid(CardGridModel &grid, bool byHorse)
{
    static const char *const headers[15] = {"No", "日付", "場", "ﾚｰｽ名", "頭", "距離", "前半", "上り",
                                            "勝ﾀｲﾑ", "着順", " ", " ", "P", "出", "着"};
    static const int widths[15] = {18, 66, 48, 64, 18, 40, 30, 30, 56, 132, 132, 132, 0, 18, 32};
    // Column 14, the chosen horse's own place, exists only in the list by horse. AddReferenceRace
    // writes to it when it is given a horse id, so an id must go with the 15-column grid.
    const std::size_t cols = byHorse ? 15 : 14;
    SetUpListGrid(grid, std::span(headers, cols), std::span(widths, cols));
}

void SetUpKyoriGrid(CardGridModel &grid)
{
    static const char *const headers[kKyoriColumns] = {"日付", "場", "ﾚｰｽ名", "状", "ﾀｲﾑ", "指", "馬名"};
    static const int widths[kKyoriColumns] = {52, 48, 64, 18, 48, 24, 116};
    SetUpListGrid(grid, headers, widths);
}

// Grows the grid to hold `row`.
void EnsureRow(CardGridModel &grid, int row)
{
    // SetUpListGrid leaves one data row, so the first race needs no growth. New rows get colCount
    // empty cells, and rows already written keep their contents.
    if (row < grid.rowCount)
        return;
    grid.rowCount = row + 1;
    grid.cells.resize(static_cast<std::size_t>(grid.rowCount),
                      std::vector<std::string>(static_cast<std::size_t>(grid.colCount)));
}

int NumberOf(std::string_view text)
{
    return text::TextToIntDef(records::TrimRight(text), 0);
}

} // namespace

// Takes at most 28 runners and sorts them by final place, then by horse number. A place of 0 is
// treated as 999 and goes last: places 0, 2, 1 come out as 1, 2, 0. The pointers refer to objects
// held by the list passed in, which must outlive the result.
std::vector<const JV_SE *> RunnersByFinalPlace(const records::RaceHorseList &runners)
{
    std::vector<const JV_SE *> order;
    for (const auto &r : runners)
        if (r && order.size() < 28)
            order.push_back(r.get());
    std::stable_sort(order.begin(), order.end(), [](const JV_SE *a, const JV_SE *b) {
        const int pa = a->finalPlace == 0 ? 999 : a->finalPlace;
        const int pb = b->finalPlace == 0 ? 999 : b->finalPlace;
        if (pa != pb)
            return pa < pb;
        return a->horseNumber < b->horseNumber;
    });
    return order;
}

std::string TimeTextDisplay(std::string_view t)
{
    // The four characters are minutes, two digits of seconds and tenths: "1345" becomes "1.34.5".
    // A shorter text gives an empty string.
    if (t.size() < 4)
        return std::string();
    std::string s;
    s += t[0];
    s += '.';
    s += t.substr(1, 2);
    s += '.';
    s += t[3];
    return s;
}

// Starts a list with a header row and one empty data row, which takes either the first entry or
// the "no data" message. The number of headers sets the columns, so widths must hold at least as
// many values.
void SetUpListGrid(CardGridModel &grid, std::span<const char *const> headers, std::span<const int> widths)
{
    const int cols = static_cast<int>(headers.size());
    grid.reset(cols, 2);
    grid.fixedCols = 0;
    grid.fixedRows = 1;
    grid.defaultRowHeight = 18;
    grid.row0Height = 18;
    grid.topRow = 1;
    grid.leftCol = 0;
    for (int c = 0; c < cols; ++c) {
        grid.colWidths[static_cast<std::size_t>(c)] = widths[static_cast<std::size_t>(c)];
        grid.set(c, 0, sj(headers[static_cast<std::size_t>(c)]));
    }
}

std::string DistanceItemText(int trackCode, int distance)
{
    return SurfaceLetter(SurfaceOf(trackCode)) + Num(distance, 4);
}

std::string KyoriAllItem()
{
    return sj("すべて");
}

std::string KyoriSankouCaption()
{
    return sj("距離");
}

look::Rgb SelectionNumberColour(int number)
{
    static constexpr look::Rgb colours[10] = {
        {0xFF, 0x00, 0x00}, {0x00, 0x00, 0xFF}, {0x00, 0x80, 0x00}, {0x80, 0x00, 0x80}, {0xFF, 0x80, 0x00},
        {0xFF, 0x00, 0xFF}, {0xFF, 0x00, 0x80}, {0x00, 0x00, 0xA0}, {0x00, 0xC0, 0x80}, {0x80, 0x00, 0x00},
    };
    return number >= 1 && number <= 10 ? colours[number - 1] : look::Rgb{0, 0, 0};
}

ReferenceRaceFinder::ReferenceRaceFinder(CardState &card, const records::RecordReaders &readers)
    : m_card(card), m_readers(readers)
{
}

void ReferenceRaceFinder::fillDistanceBoxes(ReferenceTabState &tab) const
{
    // The set drops duplicates; its byte order is replaced below by the grid's text order.
    std::set<std::string> texts;
    for (int i = 0; i < m_card.RunnerCount; ++i)
        for (int k = 0; k < 5; ++k) {
            const JV_KRS &p = m_card.GetPastRace(i, k);
            // Runs without a year or a time are left out here just as in CB_KyoriChange, so the
            // choices come from runs that list can show.
            if (p.year != 0 && p.time != 0)
                texts.insert(DistanceItemText(p.trackCode, p.distance));
        }
    tab.kyoriItems.clear();
    tab.kyoriItems.push_back(KyoriAllItem());
    std::vector<std::string> sorted(texts.begin(), texts.end());
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const std::string &a, const std::string &b) { return look::CompareGridText(a, b) < 0; });
    tab.kyoriItems.insert(tab.kyoriItems.end(), sorted.begin(), sorted.end());

    // The chosen distance is kept by position across a rebuild. A position past the new end falls
    // back to 0, the caption.
    const int remembered = tab.kyoriSankouItems.empty() ? 0 : tab.kyoriSankouIndex;
    tab.kyoriSankouItems = tab.kyoriItems;
    // The same choices, but with a caption in place of "すべて". Index 0 therefore stands for no
    // distance chosen, and buildListed then takes no race in the distance mode.
    tab.kyoriSankouItems[0] = KyoriSankouCaption();
    tab.kyoriSankouIndex =
        remembered >= 0 && remembered < static_cast<int>(tab.kyoriSankouItems.size()) ? remembered : 0;

    // The card's own surface and distance is preselected when a past run has it; otherwise the
    // list starts on "すべて".
    tab.kyoriIndex = 0;
    if (m_card.CardRace) {
        const std::string own = DistanceItemText(m_card.CardRace->trackCode, m_card.CardRace->distance);
        for (std::size_t n = 1; n < tab.kyoriItems.size(); ++n)
            if (tab.kyoriItems[n] == own) {
                tab.kyoriIndex = static_cast<int>(n);
                break;
            }
    }
}

// The order matters: the distance boxes are filled before buildListed reads them, and the grid is
// emptied before the early return, so clearing leaves a header over an empty, disabled list. That
// return leaves the sort flags and `shown` as they were.
void ReferenceRaceFinder::BuildReferenceRaces(ReferenceTabState &tab, int mode, const ReferenceChoice &choice)
{
    tab.sankouEnabled = false;
    tab.LapRaceCount = 0;
    tab.mode = mode;
    fillDistanceBoxes(tab);
    tab.LapSlotUsed.fill(false);
    SetUpSankouGrid(tab.sankou, mode == ReferenceByHorse);
    if (mode == ReferenceClear || !m_card.CardRace)
        return;

    // A flag holds the direction for the next click on its header, 1 for ascending. Date and
    // runner count start descending in the reference list; date, going and time do so in the
    // distance list.
    tab.SankouSortColumn = -1;
    tab.SankouSortAscending.fill(1);
    tab.SankouSortAscending[1] = 0;
    tab.SankouSortAscending[4] = 0;
    tab.KyoriSortColumn = -1;
    tab.KyoriSortAscending.fill(1);
    tab.KyoriSortAscending[0] = 0;
    tab.KyoriSortAscending[3] = 0;
    tab.KyoriSortAscending[4] = 0;

    int row = 1;
    switch (mode) {
    case ReferenceAuto: buildAuto(tab, choice, row); break;
    case ReferenceByHorse: buildByHorse(tab, choice, row); break;
    default: buildListed(tab, mode, row); break;
    }

    CardGridModel &grid = tab.sankou;
    // The builders leave `row` one past the last row written, so 1 means that no race was added.
    if (row == 1) {
        grid.set(2, 1, sj("ﾃﾞｰﾀが"));
        grid.set(3, 1, sj("ありません"));
    } else {
        grid.rowCount = row;
        grid.cells.resize(static_cast<std::size_t>(row));
        tab.sankouEnabled = true;
        // The automatic list is ordered by its number in column 0, with the "99" rows after the
        // numbered ones. The other modes show the latest date first.
        const int column = mode == ReferenceAuto ? 0 : 1;
        const bool ascending = mode == ReferenceAuto;
        SortModelRows(grid, column, ascending);
        tab.SankouSortAscending[static_cast<std::size_t>(column)] = ascending ? 1 : 0;
    }
    tab.shown = true;
}

// Scores the past races of the runners that are not scratched and returns one line for each race:
// four digits of score, two digits of count and the race key. A score of 350 from two runs gives
// "035002" and the key. Runs of several runners in the same race add up in one line. The lines are
// sorted ascending, so the best race is last. The card's race must be set before the call.
std::vector<std::string> ReferenceRaceFinder::ScoreCandidates() const
{
    const JV_RA &race = *m_card.CardRace;
    const int L = records::RaceClassLevel(race.condition[4], "", false);
    const int S = SurfaceOf(race.trackCode);
    const int D = race.distance;
    const int T = race.raceTypeCode;
    const int B = ClassIndexBaseline(race);
    const std::string surfaceText = records::SurfaceText(race.trackCode);
    const double raceDate = RaceKeyDate(race.raceKey);
    const bool cardHasShortName = HasShortName(race.shortName3);

    std::vector<std::string> list;
    std::map<std::string, std::size_t> where;   // race key -> line
    for (int r = 0; r < m_card.RunnerCount; ++r) {
        if (m_card.Scratched[static_cast<std::size_t>(r)])
            continue;
        const JV_KRS &p0 = m_card.GetPastRace(r, 0);
        for (int k = 0; k < 5; ++k) {
            const JV_KRS &p = m_card.GetPastRace(r, k);
            // Goes on to the next run instead of stopping, so an empty entry does not hide the
            // ones behind it.
            if (p.year == 0 || p.trackCode > 50)
                continue;
            // The level comes from the condition alone, then grades A, B and C are set to 4
            // whatever the condition says.
            int lp = records::RaceClassLevel(p.condition, "", false);
            if (IsGradeABC(p.gradeCode))
                lp = 4;
            const int sp = SurfaceOf(p.trackCode);
            const int a = p.arrivalOrder;
            const int f = p.finalPlace;
            const int pop = p.popularity;
            const int I = p.timeIndex;
            const int dist = p.distance;
            // Runs 3 and 4 count only when their class is above the card's. For race types 11, 12
            // and 13 upwards, a run below the card's class needs an arrival order under 4, under 3
            // or exactly 1. From run 1 on, a lower class also needs the horse's run 0 to have an
            // arrival order or popularity under 8, and a gap of two levels needs an index of at
            // least B + 10 on the same surface and distance. With L = 3, lp = 1 and k = 1 both
            // conditions apply.
            const bool candidate =
                (k < 3 || L < lp) && (T < 13 || L <= lp || a == 1) && (T != 12 || L <= lp || a < 3) &&
                (T != 11 || L <= lp || a < 4) && (k < 3 || L < lp || (I >= B && a < 4 && sp == S)) &&
                (k == 0 || ((L - lp < 2 || (I >= B + 10 && dist == D && sp == S)) &&
                            (L - lp < 1 || p0.arrivalOrder < 8 || p0.popularity < 8))) &&
                (T < 13 || L - lp < 3);
            if (!candidate)
                continue;

            int score = 0;
            int count = 0;
            // A race already met through another runner continues from its stored score and count,
            // read back from the line's fixed fields.
            auto it = where.find(p.raceKey);
            if (it != where.end()) {
                const std::string &line = list[it->second];
                score = text::TextToIntDef(line.substr(0, 4), 0);
                count = text::TextToIntDef(line.substr(4, 2), 0);
            }
            ++count;

            const bool H = records::SurfaceText(p.trackCode) == surfaceText;
            // The run's base weight, multiplied by the place below. A grade A win as run 0, on the
            // card's surface and distance with popularity under 3, collects every bonus: 25 + 15 +
            // 50 + 50 = 140.
            int d = 0;
            if (IsGradeABC(p.gradeCode)) {
                d = p.gradeCode == "A" ? 25 : p.gradeCode == "B" ? 16 : 13;
                if (H && dist == D && f == 1 && pop < 3)
                    d += 15;
                if (k == 0 && H && f == 1 && pop < 4)
                    d += 50;
                if (H && p.gradeCode == "A" && k == 0 && f >= 1 && f <= 3)
                    d += 50;
            } else if (L != 0) {
                // Levels 1-4 give 6 to 9. This branch depends on the card's level: when that is 0,
                // the condition codes in the next branch decide instead.
                d = lp >= 1 && lp <= 4 ? 5 + lp : 1;
            } else {
                d = p.condition == 701 || p.condition == 702 ? 3 : p.condition == 703 ? 2 : 0;
            }

            long long G = 0;
            // Places 1-10 earn d * 4 * (11 - a): a weight of 9 and second place give 9 * 4 * 9 =
            // 324. An arrival order of 0 or above 10 earns nothing here.
            if (a >= 1 && a <= 10) {
                G += static_cast<long long>(d) * 4 * (11 - a);
                if (H && p.courseCode == race.courseCode)
                    G += 10;
                // Up to 200 longer than the card's distance counts on any surface, up to 200
                // shorter only on the card's. For a card of 1600, a run over 1800 passes either
                // way, one over 1400 needs the same surface.
                if ((H && D - 200 <= dist && dist <= D) || (D <= dist && dist <= D + 200))
                    G += 50;
            }
            if (H)
                G += 50;
            // Points for the index above the baseline, from runs 0 and 1 only; a baseline of 0
            // switches them off. With B = 80, a winning index of 86 on the card's surface gives 6
            // * 30 + 86 = 266 when MaxTimeIndex is 95, but 6 * 80 + 86 = 566 when it is 90,
            // because 86 is then above 85.
            if (B != 0 && k <= 1 && I >= B) {
                if (a == 1) {
                    G += static_cast<long long>(I - B) * (I > m_card.MaxTimeIndex - 5 ? 80 : 30);
                    if (H)
                        G += I;
                } else if (a < 4) {
                    G += static_cast<long long>(I - B) * 20;
                } else if (a <= 5) {
                    G += static_cast<long long>(I - B) * 10;
                } else {
                    G += static_cast<long long>(I - B) * 5;
                }
            }
            // A top-four arrival in a race of the same short name doubles the points and skips the
            // deductions for age below, however long ago it was run.
            if (cardHasShortName && race.shortName3 == p.shortName3 && a >= 1 && a <= 4) {
                G *= 2;
            } else {
                const int N = records::DaysBetween(raceDate, RaceKeyDate(p.raceKey));
                // Age deductions rise in steps, and for runs 0 and 1 they begin after 364 days.
                // From run 2 on, days times k is taken off as well: run 2 from 100 days ago loses
                // 100 and then 100 * 2, so 300 in total.
                if (N > 364 || k > 1) {
                    G -= N >= 366 ? 250 : N >= 271 ? 200 : N >= 181 ? 150 : N >= 91 ? 100 : 0;
                    if (N > 269 && p0.arrivalOrder > 3 && p0.popularity > 5)
                        G -= 250;
                }
                if (N > 89 && k > 1)
                    G -= static_cast<long long>(N) * k;
                // Rewards a win as run 0 within the last 59 days, on the card's surface and under
                // the same condition, with twice its index.
                if (k == 0 && N < 60 && H && p0.arrivalOrder == 1 && p0.condition == race.condition[4])
                    G += 2LL * p0.timeIndex;
                // A run in a higher class counts heavily when it matches surface and distance,
                // lies within a year and had both arrival order and popularity in 1-3: six index
                // points above the baseline add 1200.
                if (L < lp && I >= B && sp == S && dist == D && N < 365 && a >= 1 && a <= 3 && pop >= 1 && pop <= 3)
                    G += static_cast<long long>(I - B) * 200;
                if (N < 180 && p.gradeCode == "A" && race.gradeCode != "A" && a >= 1 && a <= 5)
                    G += 200;
            }
            const JV_SE *runner = m_card.CardRunners[static_cast<std::size_t>(r)];
            // Applies when the past race has weight rule 1 and the card's race another. A rise of
            // 30 or more in the stored weight figure is taken off as it stands: from 540 to 580
            // costs 40 points.
            if (p.weightRuleCode == 1 && race.weightRuleCode != 1 && runner) {
                const int change = NumberOf(runner->weightCarried) - NumberOf(p.weightCarried);
                if (change > 29)
                    G -= change;
            }
            // The clamp keeps the score at four digits, so the fields stay in place and text order
            // equals number order. It works on the running total, so a sum below 0 restarts at 0
            // for the next run of the same race.
            const long long total = std::clamp<long long>(score + G, 0, 9999);
            std::string line = records::IntToZeroPadded(true, 4, total) + records::IntToZeroPadded(true, 2, count) +
                               p.raceKey;
            // `where` holds positions in `list`, which is why lines are replaced in place and
            // sorting waits until the loops are done.
            if (it != where.end())
                list[it->second] = std::move(line);
            else {
                where.emplace(p.raceKey, list.size());
                list.push_back(std::move(line));
            }
        }
    }
    // Equal scores are ordered by count and then by race key, so the race met more often, and
    // after that the later key, is picked first from the end.
    std::stable_sort(list.begin(), list.end());
    return list;
}

// Walks the scored lines from the end, best first. `n` advances even when a race cannot be read,
// so the list may skip a number and hold fewer races than asked for; `row` advances only for races
// written.
void ReferenceRaceFinder::buildAuto(ReferenceTabState &tab, const ReferenceChoice &choice, int &row)
{
    const std::vector<std::string> list = ScoreCandidates();
    const int limit = std::clamp(choice.raceCount, 1, kMaxReferenceRaces);
    int n = 1;
    for (auto it = list.rbegin(); it != list.rend() && n <= limit; ++it, ++n) {
        const std::string key = it->substr(6, 16);
        const JV_RA race(m_readers.ReadRecordLine("RA", key), true);
        if (!race.Valid)
            continue;
        const records::RaceHorseList runners = m_readers.ReadRaceHorses(key, false, false);
        if (runners.empty())
            continue;
        EnsureRow(tab.sankou, row);
        AddReferenceRace(tab.sankou, race, runners, "", row);
        // The number shown in column 0 belongs to lap slot n - 1. Races beyond kLapSlots keep the
        // "99" set by AddReferenceRace.
        if (n <= kLapSlots) {
            tab.sankou.set(0, row, Num(n, 2));
            tab.LapSlotUsed[static_cast<std::size_t>(n - 1)] = true;
            ++tab.LapRaceCount;
        }
        // Replaces the " 1" that AddReferenceRace puts in column 13, so it has to follow that
        // call.
        tab.sankou.set(13, row, Num(text::TextToIntDef(it->substr(4, 2), 0), 2));
        ++row;
    }
}

// Lists the past races of the card's runners that match the mode, one row for each race, in the
// order they are met; the caller sorts them afterwards.
void ReferenceRaceFinder::buildListed(ReferenceTabState &tab, int mode, int &row)
{
    const JV_RA &card = *m_card.CardRace;
    const std::string cardSurface = records::SurfaceText(card.trackCode);
    std::string item;
    if (mode == ReferenceByDistance && tab.kyoriSankouIndex > 0 &&
        tab.kyoriSankouIndex < static_cast<int>(tab.kyoriSankouItems.size()))
        item = tab.kyoriSankouItems[static_cast<std::size_t>(tab.kyoriSankouIndex)];
    // Bytes 3-6 of an item such as "芝1600" give 1600; -1 stands for no usable item.
    const int itemDistance = item.size() >= 6 ? NumberOf(item.substr(2, 4)) : -1;

    std::map<std::string, int> written;   // race key -> row
    for (int i = 0; i < m_card.RunnerCount; ++i) {
        for (int k = 0; k < 5; ++k) {
            const JV_KRS &p = m_card.GetPastRace(i, k);
            // The first entry without a year ends this runner's history, unlike in
            // ScoreCandidates.
            if (p.year == 0)
                break;
            bool take = false;
            if (mode == ReferenceSameDistance)
                take = records::SurfaceText(p.trackCode) == cardSurface && p.distance == card.distance;
            else if (mode == ReferenceAll)
                take = true;
            else if (!item.empty())
                take = item.substr(0, 2) == SurfaceLetter(SurfaceOf(p.trackCode)) && p.distance == itemDistance;
            if (!take)
                continue;
            // Another runner of the card was in the same race: the count in column 13 goes up from
            // the " 1" of AddReferenceRace, and no second row is written.
            if (auto w = written.find(p.raceKey); w != written.end()) {
                const int count = NumberOf(tab.sankou.at(13, w->second)) + 1;
                tab.sankou.set(13, w->second, Num(count, 2));
                continue;
            }
            const JV_RA race(m_readers.ReadRecordLine("RA", p.raceKey), true);
            if (!race.Valid)
                continue;
            const records::RaceHorseList runners = m_readers.ReadRaceHorses(p.raceKey, false, false);
            if (runners.empty())
                continue;
            // Recorded only after race and runners were read. A race that could not be read is
            // tried again when the next runner has it.
            written.emplace(p.raceKey, row);
            EnsureRow(tab.sankou, row);
            AddReferenceRace(tab.sankou, race, runners, "", row);
            ++row;
        }
    }
}

// Lists the chosen horse's own races and counts its results against the other runners of the card.
// horseIndex is 1-based; 0 or a number beyond the runners adds no row and leaves the horse box
// alone.
void ReferenceRaceFinder::buildByHorse(ReferenceTabState &tab, const ReferenceChoice &choice, int &row)
{
    const int r = choice.horseIndex - 1;
    if (r < 0 || r >= m_card.RunnerCount)
        return;
    const JV_SE *self = m_card.CardRunners[static_cast<std::size_t>(r)];
    const records::JV_UM *horse = m_card.CardHorses[static_cast<std::size_t>(r)];
    // The horse record's id comes first, then the runner's; without either the id stays empty.
    const std::string horseId = horse ? horse->horseId : self ? self->horseId : std::string();
    records::StringList keys;
    if (const records::HistoryList *runs = m_card.CardHistories[static_cast<std::size_t>(r)])
        for (const auto &run : *runs)
            if (run && run->year != 0)
                keys.push_back(run->raceKey);
    // unique removes only neighbours, so the keys have to be sorted first.
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());

    std::set<std::string> cardIds;
    for (int i = 0; i < m_card.RunnerCount; ++i)
        if (const JV_SE *s = m_card.CardRunners[static_cast<std::size_t>(i)])
            cardIds.insert(s->horseId);

    int wins = 0;
    int losses = 0;
    const records::StringList lines = keys.empty() ? records::StringList() : m_readers.ReadRecordLines("RA", keys);
    for (const std::string &line : lines) {
        const JV_RA race(line, true);
        if (!race.Valid)
            continue;
        const records::RaceHorseList runners = m_readers.ReadRaceHorses(race.raceKey, false, false);
        const JV_SE *own = nullptr;
        for (const auto &s : runners)
            if (s && s->horseId == horseId)
                own = s.get();
        // A race whose runner list lacks the horse is left out, since there is no place to compare
        // with.
        if (!own)
            continue;
        EnsureRow(tab.sankou, row);
        AddReferenceRace(tab.sankou, race, runners, horseId, row);
        int met = 0;
        for (const auto &s : runners) {
            if (!s || !cardIds.contains(s->horseId))
                continue;
            // Counted before the checks below, so the figure in column 13 includes the horse
            // itself.
            ++met;
            if (s->horseId == horseId || own->arrivalOrder == 0)
                continue;
            // A rival without an arrival order counts as beaten, and equal places count for
            // neither side. If the horse came third and its rivals were 1st, 5th and 0, that makes
            // two wins and one loss.
            if (s->arrivalOrder == 0 || s->arrivalOrder > own->arrivalOrder)
                ++wins;
            else if (s->arrivalOrder < own->arrivalOrder)
                ++losses;
        }
        tab.sankou.set(13, row, Num(met, 2));
        ++row;
    }

    auto &items = m_card.Controls.sankouHorseItems;
    // The item is rebuilt from the padded name, so choosing the horse again does not append a
    // second record. Item r + 1 belongs to runner r, which matches the 1-based horseIndex.
    if (static_cast<std::size_t>(r + 1) < items.size()) {
        const std::string name = self ? PadText(false, 18, self->horseName) : PadText(false, 18, "");
        items[static_cast<std::size_t>(r + 1)] =
            wins == 0 && losses == 0 ? name + sj("(初対決)")
                                     : name + "(" + Num(wins, 2) + sj("勝") + Num(losses, 2) + sj("敗)");
    }
    m_card.Controls.sankouHorseIndex = choice.horseIndex;
}

bool ReferenceRaceFinder::cardHasName(std::string_view name) const
{
    for (int i = 0; i < m_card.RunnerCount; ++i)
        if (const JV_SE *s = m_card.CardRunners[static_cast<std::size_t>(i)]; s && text::SameText(s->horseName, name))
            return true;
    return false;
}

// Writes one race into a row that must already exist, so the builders call EnsureRow first. Column
// 0 gets "99" for a race without a number and column 13 a starting value; the builders overwrite
// these afterwards where they know better.
void ReferenceRaceFinder::AddReferenceRace(CardGridModel &grid, const JV_RA &race, const records::RaceHorseList &runners,
                                           std::string_view horseId, int row) const
{
    const std::vector<const JV_SE *> order = RunnersByFinalPlace(runners);
    grid.set(0, row, "99");
    char date[32];
    // Blank padding keeps the date at ten characters, as in "2024/ 3/ 9", so that text order
    // follows the calendar.
    std::snprintf(date, sizeof date, "%4d/%2d/%2d", race.year, race.month, race.day);
    grid.set(1, row, date);
    grid.set(2, row, records::RacecourseName(race.courseCode) + Num(race.raceNumber, 2) + "R");

    std::string name;
    if (HasShortName(race.shortName3)) {
        name = race.shortName3 + records::RaceClassText(race.condition[4], race.gradeCode, false,
                                                        std::string_view(race.raceKey).substr(0, 8));
    } else {
        // Full-width blanks become half-width before trimming, so a name made up of blanks counts
        // as empty and the type and class text is used instead.
        std::string main = records::TrimRight(records::FullWidthSpacesToHalf(race.raceName[0]));
        if (!main.empty())
            name = text::CutToWidth(main, 10);
        else
            name = RaceNameWithoutMain(race.shortName3, race.raceTypeCode, race.condition[4], race.gradeCode,
                                       race.raceKey);
    }
    grid.set(3, row, name);
    // The race key follows the count from byte 5, which ties the row to its race after sorting.
    grid.set(4, row, Num(race.runnerCount, 2) + "  " + race.raceKey);
    grid.set(5, row, DistanceItemText(race.trackCode, race.distance));

    std::vector<int> laps;
    for (const std::string &lap : race.lapTime)
        laps.push_back(text::TextToIntDef(lap, 0));
    if (!laps.empty() && laps[0] != 0 && race.trackCode < 50) {
        int first = laps[0] + laps[1] + laps[2];
        // At distances such as 1700 the first lap covers only 100 m, so half of the fourth lap
        // completes the first 600 m. Laps of 70, 110, 115 and 124 tenths give 295 + 62 = 357,
        // shown as "35.7".
        if (race.distance % 200 == 100)
            first += laps[3] / 2;
        int last = 0;
        int taken = 0;
        // Unused laps at the end are 0, so the closing time is the sum of the last three laps that
        // are not 0.
        for (auto it = laps.rbegin(); it != laps.rend() && taken < 3; ++it)
            if (*it != 0) {
                last += *it;
                ++taken;
            }
        auto show = [](int tenths) {
            // Three places keep the point in a fixed column: 357 becomes "35.7" and 98 becomes "
            // 9.8".
            const std::string t = Num(tenths, 3);
            return t.substr(0, 2) + "." + t.substr(2, 1);
        };
        grid.set(6, row, show(first));
        grid.set(7, row, show(last));
    } else {
        grid.set(6, row, "   ?");
        grid.set(7, row, "   ?");
    }

    std::string winner = "     ?";
    // The first in final order supplies the winning time; a time of 0 leaves the question mark.
    if (!order.empty() && NumberOf(order.front()->timeText) != 0)
        winner = TimeTextDisplay(order.front()->timeText);
    const int going = race.trackCode < 23 || race.trackCode > 50 ? race.turfGoing : race.dirtGoing;
    grid.set(8, row, winner + records::GoingText(going));

    // A single blank marks an unused cell; SankouCellLook tests for exactly this text and makes
    // such cells unselectable.
    for (int c = 9; c <= 12; ++c)
        grid.set(c, row, " ");
    int column = 9;
    // The first three horses of this card, in finishing order, fill columns 9-11. A cell starts
    // with two bytes for the place or a mark, then the name in bytes 3-20, which SankouCellLook
    // compares with the chosen name. Cells with a place also carry the horse id from byte 23.
    for (const JV_SE *s : order) {
        if (column > 11)
            break;
        if (!cardHasName(s->horseName))
            continue;
        const std::string name18 = PadText(false, 18, s->horseName);
        std::string cell;
        if (s->abnormalCode == 1)
            cell = sj("消") + name18;
        else if (s->abnormalCode == 2 || s->abnormalCode == 3)
            cell = sj("除") + name18;
        else if (s->abnormalCode == 4)
            cell = sj("止") + name18;
        else
            cell = Num(s->finalPlace, 2) + PadText(false, 20, name18) + s->horseId;
        grid.set(column++, row, cell);
    }

    if (horseId.empty()) {
        // The starting count: the race was found through one runner. buildListed adds to it,
        // buildAuto replaces it.
        grid.set(13, row, " 1");
    } else {
        for (const JV_SE *s : order)
            if (s->horseId == horseId) {
                grid.set(14, row, s->finalPlace != 0 ? Num(s->finalPlace, 2) + sj("着") : std::string());
                break;
            }
    }
}

// Rebuilds the list of runs for the distance chosen in the box. The grid is reset first, so a
// missing race or an index out of range leaves an empty, disabled list. Runs are taken up to
// choice.pastRunCount for each runner.
void ReferenceRaceFinder::CB_KyoriChange(ReferenceTabState &tab, const ReferenceChoice &choice) const
{
    SetUpKyoriGrid(tab.kyori);
    tab.kyoriEnabled = false;
    tab.KyoriSortColumn = -1;
    tab.KyoriSortAscending.fill(1);
    tab.KyoriSortAscending[0] = 0;
    tab.KyoriSortAscending[3] = 0;
    tab.KyoriSortAscending[4] = 0;
    if (!m_card.CardRace || tab.kyoriIndex < 0 || tab.kyoriIndex >= static_cast<int>(tab.kyoriItems.size()))
        return;
    const std::string &item = tab.kyoriItems[static_cast<std::size_t>(tab.kyoriIndex)];
    const bool all = item == KyoriAllItem();
    const std::string letter = item.substr(0, 2);
    // For "すべて" the letter matches neither turf nor dirt and surface ends up as 2; this has no
    // effect, because `all` bypasses the filter.
    const int surface = letter == SurfaceLetter(0) ? 0 : letter == SurfaceLetter(1) ? 1 : 2;
    const int distance = item.size() >= 6 ? NumberOf(item.substr(2, 4)) : -1;
    const double raceDate = RaceKeyDate(m_card.CardRace->raceKey);

    int row = 1;
    for (int i = 0; i < m_card.RunnerCount; ++i) {
        const JV_SE *runner = m_card.CardRunners[static_cast<std::size_t>(i)];
        const records::JV_UM *horse = m_card.CardHorses[static_cast<std::size_t>(i)];
        for (int k = 0; k < choice.pastRunCount; ++k) {
            const JV_KRS &p = m_card.GetPastRace(i, k);
            if (p.year == 0 || p.time == 0)
                continue;
            if (!all && (p.distance != distance || SurfaceOf(p.trackCode) != surface))
                continue;
            EnsureRow(tab.kyori, row);
            char date[32];
            std::snprintf(date, sizeof date, "%4d%2d%2d", p.year, p.month, p.day);
            std::string c0 = date;
            // The date takes eight bytes, so the dash of a run 366 days old or more lands in byte
            // 10, where KyoriCellLook looks for it: "2023 4 9 -".
            if (records::DaysBetween(raceDate, RaceKeyDate(p.raceKey)) >= 366)
                c0 += " -";
            tab.kyori.set(0, row, c0);
            // The sex code, 0 without a horse record, and the horse id follow the visible course
            // and race number.
            tab.kyori.set(1, row, records::RacecourseName(p.courseCode) + Num(p.raceNumber, 2) + "R  " +
                                      std::to_string(horse ? horse->sexCode : 0) + p.horseId);
            tab.kyori.set(2, row, RaceNameWithoutMain(p.shortName3, p.raceTypeCode, p.condition, p.gradeCode, p.raceKey));
            tab.kyori.set(3, row, records::GoingText(p.going) + p.raceKey);
            tab.kyori.set(4, row, TimeTextDisplay(p.timeText));
            // A negative index means none; the question mark is what KyoriCellLook searches for.
            tab.kyori.set(5, row, p.timeIndex >= 0 ? Num(p.timeIndex, 3) : std::string("  ?"));
            // Padding the name to 24 bytes puts the place in bytes 25-26, from which KyoriCellLook
            // picks the row's background.
            tab.kyori.set(6, row, PadText(false, 24, runner ? runner->horseName : std::string()) + Num(p.arrivalOrder, 2));
            ++row;
        }
    }
    if (row > 1) {
        tab.kyori.rowCount = row;
        tab.kyori.cells.resize(static_cast<std::size_t>(row));
        tab.kyoriEnabled = true;
        tab.KyoriSortColumn = 5;
        // The highest time index comes first.
        SortModelRows(tab.kyori, 5, false);
    }
}

// Sorts the data rows by one column's text and leaves the header in row 0. A column outside the
// grid or fewer than two data rows changes nothing.
void SortModelRows(CardGridModel &grid, int column, bool ascending)
{
    if (column < 0 || column >= grid.colCount || grid.rowCount < 3)
        return;
    std::vector<std::string> texts;
    for (int r = 1; r < grid.rowCount; ++r)
        texts.push_back(grid.at(column, r));
    const std::vector<std::size_t> order = look::SortGridByColumn(texts, ascending);
    // texts[i] belongs to grid row i + 1. The rows are moved out in sorted order before any is put
    // back, since writing in place would overwrite rows still needed. An order of 2, 0, 1 puts row
    // 3 first, then rows 1 and 2.
    std::vector<std::vector<std::string>> rows;
    rows.reserve(order.size());
    for (std::size_t i : order)
        rows.push_back(std::move(grid.cells[i + 1]));
    for (std::size_t i = 0; i < rows.size(); ++i)
        grid.cells[i + 1] = std::move(rows[i]);
}

// Sorts by the clicked column in the direction its flag holds and then turns the flag, so repeated
// clicks alternate. The other columns keep their own flags. The grid has 14 or 15 columns
// depending on the mode, hence the check against colCount as well.
void SortSankouByHeader(ReferenceTabState &tab, int column)
{
    if (column < 0 || column >= static_cast<int>(tab.SankouSortAscending.size()) || column >= tab.sankou.colCount)
        return;
    auto &flag = tab.SankouSortAscending[static_cast<std::size_t>(column)];
    tab.SankouSortColumn = column;
    SortModelRows(tab.sankou, column, flag != 0);
    flag = flag != 0 ? 0 : 1;
}

void SortKyoriByHeader(ReferenceTabState &tab, int column)
{
    if (column < 0 || column >= kKyoriColumns || column >= tab.kyori.colCount)
        return;
    auto &flag = tab.KyoriSortAscending[static_cast<std::size_t>(column)];
    tab.KyoriSortColumn = column;
    SortModelRows(tab.kyori, column, flag != 0);
    flag = flag != 0 ? 0 : 1;
}

namespace {

look::Rgb SurfaceColour(std::string_view text, look::Rgb otherwise)
{
    static const std::string turf = sj("芝"), dirt = sj("ダ"), jump = sj("障");
    if (text.find(turf) != std::string_view::npos)
        return {0x00, 0x70, 0x00};
    if (text.find(dirt) != std::string_view::npos)
        return {0x00, 0x00, 0xFF};
    if (text.find(jump) != std::string_view::npos)
        return {0xFF, 0x00, 0x00};
    return otherwise;
}

look::Rgb GradeColour(std::string_view text)
{
    // Bytes 9-10 are the third and fourth bytes of the class text when a six-byte name or type
    // stands before it. Shorter texts get the default grey.
    const std::string_view g = text.size() >= 10 ? text.substr(8, 2) : std::string_view();
    if (g == "G1")
        return {0x00, 0x00, 0xFF};
    if (g == "G2")
        return {0xFF, 0x00, 0x00};
    if (g == "G3")
        return {0x00, 0x70, 0x00};
    return {0x33, 0x33, 0x33};
}

} // namespace

// Derives colours and selectability from the cell texts alone, reading the fields that
// AddReferenceRace wrote. With a chosen name, that horse's cells are highlighted and the colours
// for places 1-3 are not used.
ReferenceCellLook SankouCellLook(const CardState &card, const CardGridModel &grid, int col, int row,
                                 std::string_view chosenName)
{
    ReferenceCellLook look;
    const std::string &cell = grid.at(col, row);
    if (col == 0) {
        const int n = NumberOf(cell);
        if (n >= 1 && n <= 10 && cell != "99") {
            look.numberBox = true;
            look.background = SelectionNumberColour(n);
            look.font = {0xFF, 0xFF, 0xFF};
        } else {
            look.bold = true;
        }
        look.selectable = false;
        return look;
    }
    // Columns 5, 8 and 12 take their colour from the surface letter in column 5 of the same row,
    // as does the test for the card's own distance.
    const std::string &distanceCell = grid.at(5, row);
    if (col == 3)
        look.font = GradeColour(cell);
    else if (col == 5 || col == 8 || col == 12)
        look.font = SurfaceColour(distanceCell, look.font);
    else if ((col >= 9 && col <= 11) || col == 14) {
        if (chosenName.empty()) {
            const std::string_view place = std::string_view(cell).substr(0, std::min<std::size_t>(2, cell.size()));
            if (place == " 1")
                look.font = {0x00, 0x00, 0xFF};
            else if (place == " 2")
                look.font = {0xFF, 0x00, 0x00};
            else if (place == " 3")
                look.font = {0x00, 0x70, 0x00};
        } else if (cell.size() > 2 &&
                   text::SameText(records::TrimRight(std::string_view(cell).substr(
                                      2, std::min<std::size_t>(18, cell.size() - 2))),
                                  chosenName)) {
            look.font = {0xFF, 0x00, 0xFF};
        }
    }
    // Rows with the card's surface and distance get a tinted background; column 0 has already
    // returned by then.
    if (card.CardRace && distanceCell == DistanceItemText(card.CardRace->trackCode, card.CardRace->distance))
        look.background = {0xFF, 0xFF, 0xD8};
    look.selectable = cell != " " && card.SelectionHighlight;
    look.textLength = col >= 1 && col <= 3 ? 22 : -1;
    return look;
}

ReferenceCellLook KyoriCellLook(const CardState &card, const CardGridModel &grid, int col, int row)
{
    ReferenceCellLook look;
    const std::string &cell = grid.at(col, row);
    if (col == 2) {
        look.font = GradeColour(cell);
    } else if (col == 5) {
        // "  ?": a run without an index stays black.
        const float index = static_cast<float>(NumberOf(cell));
        // The bands follow the card's best index: with 95, an index from 90 is blue, from 85 red
        // and from 80 green.
        const float m = card.MaxTimeIndex;
        if (cell.find('?') != std::string::npos)
            look.font = {0, 0, 0};
        else if (index >= m - 5)
            look.font = {0x00, 0x00, 0xFF};
        else if (index >= m - 10)
            look.font = {0xFF, 0x00, 0x00};
        else if (index >= m - 15)
            look.font = {0x00, 0x80, 0x00};
    }
    const std::string &date = grid.at(0, row);
    const std::string &name = grid.at(6, row);
    const std::string_view place =
        name.size() >= 26 ? std::string_view(name).substr(24, 2) : std::string_view();
    // The mark for an old run is tested first, so a win from more than a year ago is shown grey
    // and not in the winner's tint.
    if (date.size() >= 10 && date[9] == '-')
        look.background = {0xC0, 0xC0, 0xC0};
    else if (place == " 1")
        look.background = {0xD8, 0xF8, 0xFF};
    else if (place == " 2")
        look.background = {0xFF, 0xFF, 0xD8};
    else if (place == " 3")
        look.background = {0xD8, 0xFF, 0xD8};
    else if (place == " 4" || place == " 5")
        look.background = {0xFF, 0xE8, 0xE8};
    look.selectable = records::TrimRight(cell) != "";
    // Limits the text to the course and race number in column 1 and to the going in column 3; the
    // ids and keys behind them stay in the cell.
    look.textLength = col == 1 ? 7 : col == 3 ? 2 : -1;
    return look;
}

} // namespace kv::racecard
