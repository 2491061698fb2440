/*
 * Files each checked race under numbered categories, counts its tickets, hits and payouts per
 * category and bet row, and formats the tallies as grid cells. CheckCategoriesOf picks at most one
 * category from each of six groups; score then sends the bets through scoreSingles and
 * scoreCombinations, which add to category 0 for all races, to the race's own categories and to
 * the category of the ticket's rank. The category numbers are the shared key: the functions that
 * compute them, FixedLabels and the grid row arithmetic have to stay in step.
 */
#include "lists/checktallies.h"

#include <vector>

#include "platform/text/cp932.h"
#include "platform/text/fixedtext.h"
#include "records/codetables.h"
#include "records/jv_hr.h"
#include "records/jv_ra.h"
#include "records/textutil.h"

namespace kv::lists {

namespace {

using records::TicketKind;
using text::sj;

enum Group { ClassGroup, CourseGroup, AgeDistanceGroup, WeightGroup, HeadsGroup, GoingGroup };

// Gives 1 to 20, the positions of the class names in FixedLabels, or -1 where a type has no
// category for the level. Read with those labels, types 11, 12 and 13 are two-year-olds,
// three-year-olds and three and up, and any other type is taken as four and up. For example, type
// 13 at level 2 gives 9 + 2 = 11, ３上 900万.
int ClassCategory(int type, int level, bool gradeOne)
{
    // Tested ahead of the switch because grade one races for older horses share one category;
    // otherwise they would fall into 14 or 20.
    if (level == 5 && gradeOne && type != 11 && type != 12)
        return 15;   // ３４上ＧⅠ
    switch (type) {
    case 11:
        return level == 0 ? 1 : level == 1 ? 2 : level == 4 ? 3 : level == 5 ? 4 : -1;
    case 12:
        if (level == 5)
            return gradeOne ? 9 : 8;
        return level == 0 ? 5 : level == 1 ? 6 : level == 2 || level == 4 ? 7 : -1;
    case 13:
        return level >= 1 && level <= 4 ? 9 + level : level == 5 ? 14 : -1;
    default:
        return level >= 1 && level <= 4 ? 15 + level : level == 5 ? 20 : -1;
    }
}

// Turf (track code up to 22): 0 up to 1400 m, 1 to 2000 m, 2 beyond; dirt: 3 up to 1400 m, 4 beyond.
int DistanceBand(int trackCode, int distance)
{
    if (trackCode <= 22)
        return distance <= 1400 ? 0 : distance <= 2000 ? 1 : 2;
    return distance <= 1400 ? 3 : 4;
}

int AgeDistanceCategory(int type, int band)
{
    switch (type) {
    // Two- and three-year-olds have one turf category for both longer bands, so bands 1 and 2 meet
    // at 32 or 36, and the dirt bands 3 and 4 follow at 33 and 34, or 37 and 38. The older types
    // keep all five bands apart.
    case 11: return band == 0 ? 31 : band <= 2 ? 32 : 30 + band;
    case 12: return band == 0 ? 35 : band <= 2 ? 36 : 34 + band;
    case 13: return 39 + band;
    default: return 44 + band;
    }
}

int HeadsCategory(int runners)
{
    if (runners <= 8)
        return 53;
    if (runners >= 17)
        return 58;
    // Field sizes share a category in pairs: 11 and 12 runners both give 54 + 1 = 55.
    return 54 + (runners - 9) / 2;
}

const std::vector<std::string> &FixedLabels()
{
    static const std::vector<std::string> labels = [] {
        std::vector<std::string> l(kCheckCategories);
        const char *const named[] = {
            "全レース　", "２歳未勝利", "２歳 500万", "２歳ＯＰ　", "２歳重賞　", "３歳未勝利", "３歳 500万",
            "３歳ＯＰ　", "３歳GⅡGⅢ", "３歳ＧⅠ　", "３上 500万", "３上 900万", "３上1600万", "３上ＯＰ　",
            "３上GⅡGⅢ", "３４上ＧⅠ", "４上 500万", "４上 900万", "４上1600万", "４上ＯＰ　", "４上GⅡGⅢ"};
        for (int c = 0; c <= 20; ++c)
            l[static_cast<std::size_t>(c)] = sj(named[c]);
        // The offsets here undo those in CheckCategoriesOf: course 5 is category 25 there, and c -
        // 20 = 5 here. Padding to ten bytes matches the width of the written labels, so the bet
        // name that CheckRowLabel appends starts in the same column.
        for (int c = 21; c <= 30; ++c)
            l[static_cast<std::size_t>(c)] = records::PadText(false, 10, records::RacecourseName(std::to_string(c - 20)));
        const char *const distances[] = {
            "２歳芝短　", "２歳芝中　", "２歳ダ短　", "２歳ダ中　", "３歳芝短　", "３歳芝中長", "３歳ダ短　",
            "３歳ダ中　", "３上芝短　", "３上芝中　", "３上芝長　", "３上ダ短　", "３上ダ中長", "４上芝短　",
            "４上芝中　", "４上芝長　", "４上ダ短　", "４上ダ中長"};
        for (int c = 31; c <= 48; ++c)
            l[static_cast<std::size_t>(c)] = sj(distances[c - 31]);
        for (int c = 49; c <= 52; ++c)
            l[static_cast<std::size_t>(c)] = records::PadText(false, 10, records::WeightRuleText(c - 48));
        const char *const rest[] = {"８頭以下　", "９～10頭　", "11～12頭　", "13～14頭　", "15～16頭　",
                                    "17頭以上　", "芝良　　　", "芝稍重　　", "芝重　　　", "芝不良　　",
                                    "ダ良　　　", "ダ稍重　　", "ダ重　　　", "ダ不良　　"};
        for (int c = 53; c <= 66; ++c)
            l[static_cast<std::size_t>(c)] = sj(rest[c - 53]);
        for (int c = kFirstTicketCategory; c < kCheckCategories; ++c)
            l[static_cast<std::size_t>(c)] = text::DigitToFullWidth(c - kFirstTicketCategory + 1) + sj("点目　　");
        return l;
    }();
    return labels;
}

const std::array<std::string, kCheckBetRows> &BetRowTexts()
{
    static const std::array<std::string, kCheckBetRows> texts{sj("単勝"), sj("複勝"), sj("馬連"),
                                                              sj("ﾜｲﾄﾞ"), sj("馬単"), sj("３連")};
    return texts;
}

// A count right-aligned in `width`; a larger number (years of stakes pass 9 digits) is shown whole,
// never cut.
std::string Right(int width, std::int64_t value)
{
    std::string digits = std::to_string(value);
    return digits.size() >= static_cast<std::size_t>(width) ? digits : records::PadText(true, width, digits);
}

bool Matches(const records::PayoutEntry &entry, int first, int second, int third)
{
    // An entry with amount 0 never matches. Horses are compared place by place, so the caller must
    // pass them in the entry's order; a negative third leaves the third place out of the
    // comparison.
    return entry.amount != 0 && entry.combination[0] == first && entry.combination[1] == second
           && (third < 0 || entry.combination[2] == third);
}

} // namespace

CheckConditionCategories CheckCategoriesOf(const records::JV_RA &race)
{
    // -1 means no category in that group; the scorers skip negative numbers.
    CheckConditionCategories c{-1, -1, -1, -1, -1, -1};
    const int type = race.raceTypeCode;
    const int level = records::RaceClassLevel(race.condition[4], race.gradeCode, true);
    c[ClassGroup] = ClassCategory(type, level, race.gradeCode == "A");
    const int course = text::TextToIntDef(race.courseCode, 0);
    if (course >= 1 && course <= 10)
        c[CourseGroup] = 20 + course;
    c[AgeDistanceGroup] = AgeDistanceCategory(type, DistanceBand(race.trackCode, race.distance));
    if (race.weightRuleCode >= 1 && race.weightRuleCode <= 4)
        c[WeightGroup] = 48 + race.weightRuleCode;
    c[HeadsGroup] = HeadsCategory(race.runnerCount);
    // Uses the same split as DistanceBand, track codes up to 22 being turf. Going 1 to 4 lands on
    // 59 to 62 for turf and 63 to 66 for dirt; another value leaves the group at -1.
    if (race.trackCode < 23) {
        if (race.turfGoing >= 1 && race.turfGoing <= 4)
            c[GoingGroup] = 58 + race.turfGoing;
    } else if (race.dirtGoing >= 1 && race.dirtGoing <= 4) {
        c[GoingGroup] = 62 + race.dirtGoing;
    }
    return c;
}

std::string CheckCategoryLabel(int category)
{
    return category >= 0 && category < kCheckCategories ? FixedLabels()[static_cast<std::size_t>(category)]
                                                        : std::string();
}

std::string CheckRowLabel(int gridRow)
{
    // Row 0 has no label, so the division counts from row 1: with the six bet rows, row 8 gives 7
    // / 6 = 1 and 7 % 6 = 1, the 複勝 row of ２歳未勝利.
    if (gridRow < 1 || gridRow >= kCheckRows)
        return {};
    return CheckCategoryLabel((gridRow - 1) / kCheckBetRows)
           + BetRowTexts()[static_cast<std::size_t>((gridRow - 1) % kCheckBetRows)];
}

// 単勝 and 複勝: one ticket per single the engine set. A dead heat pays two entries, and a single
// on either horse hits once, with its own entry's amount.
void CheckTallies::scoreSingles(const CheckedRace &race, int betRow)
{
    // Without payouts the span is empty, so the tickets still count and simply miss;
    // scoreCombinations leaves such a race out altogether.
    const auto entries = race.payouts ? race.payouts->payouts(betRow == 0 ? TicketKind::Win : TicketKind::Place)
                                      : std::span<const records::PayoutEntry>();
    CheckTally &all = at(0, betRow);
    bool hitRace = false;
    for (int k = 0; k < 6; ++k) {
        // The scorers read `bets` as six triples in slots 0 to 17, six singles in 30 to 35 and the
        // pick in 36; -1 marks an empty slot.
        const int single = race.bets[static_cast<std::size_t>(30 + k)];
        if (single == -1)
            continue;
        const int rank = kFirstTicketCategory + k;
        // Reaches the race's categories and the rank's, but not category 0, which is updated by
        // hand beside each call.
        auto eachSet = [&](auto &&add) {
            for (int c : race.categories)
                if (c >= 0)
                    add(at(c, betRow));
            add(at(rank, betRow));
        };
        ++all.tickets;
        // score lets a race in only when the first single is set, so testing k == 0 counts it
        // exactly once in category 0.
        if (k == 0)
            ++all.races;
        eachSet([](CheckTally &t) {
            ++t.tickets;
            ++t.races;
        });
        // Horse numbers start at 1. A number beyond the known places counts as unplaced instead of
        // reading past the end.
        const int place = single >= 1 && static_cast<std::size_t>(single) <= race.finalPlaces.size()
                              ? race.finalPlaces[static_cast<std::size_t>(single - 1)]
                              : 0;
        if (betRow == 0 && (place == 1 || place == 2)) {
            ++all.topTwo;
            eachSet([](CheckTally &t) { ++t.topTwo; });
        }
        // Every place entry that holds a payout counts: a dead heat for third pays four.
        for (const records::PayoutEntry &entry : entries) {
            if (!Matches(entry, single, 0, -1))
                continue;
            ++all.hitTickets;
            all.returned += entry.amount;
            eachSet([&](CheckTally &t) {
                ++t.hitTickets;
                t.returned += entry.amount;
            });
            if (!hitRace) {
                hitRace = true;
                ++all.hitRaces;
                for (int c : race.categories)
                    if (c >= 0)
                        ++at(c, betRow).hitRaces;
            }
            ++at(rank, betRow).hitRaces;
        }
    }
}

// 馬連, ﾜｲﾄﾞ, 馬単 and ３連: one ticket per pair (or triple) the row can form; a race counts once
// in a row, at its first ticket, and hits once, at its first hit.
void CheckTallies::scoreCombinations(const CheckedRace &race, int betRow)
{
    if (!race.payouts)
        return;
    const records::JV_HR &hr = *race.payouts;
    std::span<const records::PayoutEntry> entries;
    switch (betRow) {
    case 2:
        // Before the quinella was sold a field of eight or fewer has one horse per bracket.
        if (hr.payouts(TicketKind::Quinella)[0].amount != 0)
            entries = hr.payouts(TicketKind::Quinella);
        else if (race.runnerCount <= 8)
            entries = hr.payouts(TicketKind::BracketQuinella);
        break;
    case 3: entries = hr.payouts(TicketKind::Wide); break;
    case 4: entries = hr.payouts(TicketKind::Exacta); break;
    default: entries = hr.payouts(TicketKind::Trio); break;
    }
    // With no payout for the bet type, the race adds neither tickets nor races to this row.
    if (entries.empty() || entries[0].amount == 0)
        return;
    const int pick = race.bets[36];
    CheckTally &all = at(0, betRow);
    bool counted = false;
    bool hitRace = false;
    for (int k = 0; k < 6; ++k) {
        // Triple k stands at 3k to 3k + 2; the pair bets use its first two horses and the last row
        // all three.
        int a = race.bets[static_cast<std::size_t>(3 * k)];
        int b = race.bets[static_cast<std::size_t>(3 * k + 1)];
        const int c = race.bets[static_cast<std::size_t>(3 * k + 2)];
        if (a == -1 || b == -1)
            continue;
        if (betRow == 4) {
            // The exacta stands on the pick: pick first, whichever place it has in the pair.
            if (pick == -1 || (a != pick && b != pick))
                continue;
            // Matches compares in order, so with pick 7 the pair 3-7 must be turned into 7-3 to
            // meet an exacta paid on 7-3.
            if (b == pick)
                std::swap(a, b);
        }
        if (betRow == 5 && c == -1)
            continue;
        const int third = betRow == 5 ? c : -1;
        const int rank = kFirstTicketCategory + k;
        ++all.tickets;
        for (int cat : race.categories)
            if (cat >= 0)
                ++at(cat, betRow).tickets;
        ++at(rank, betRow).tickets;
        if (!counted) {
            counted = true;
            ++all.races;
            for (int cat : race.categories)
                if (cat >= 0)
                    ++at(cat, betRow).races;
        }
        ++at(rank, betRow).races;
        for (const records::PayoutEntry &entry : entries) {
            if (!Matches(entry, a, b, third))
                continue;
            ++all.hitTickets;
            all.returned += entry.amount;
            for (int cat : race.categories) {
                if (cat >= 0) {
                    ++at(cat, betRow).hitTickets;
                    at(cat, betRow).returned += entry.amount;
                }
            }
            ++at(rank, betRow).hitTickets;
            at(rank, betRow).returned += entry.amount;
            if (!hitRace) {
                hitRace = true;
                ++all.hitRaces;
                for (int cat : race.categories)
                    if (cat >= 0)
                        ++at(cat, betRow).hitRaces;
                ++at(rank, betRow).hitRaces;
            }
        }
    }
}

void CheckTallies::score(const CheckedRace &race)
{
    // The singles need a prediction; the combinations are scored without asking for one, as their
    // empty slots are skipped one by one.
    if (race.predicted && race.bets[30] != -1) {
        scoreSingles(race, 0);
        scoreSingles(race, 1);
    }
    for (int row = 2; row < kCheckBetRows; ++row)
        scoreCombinations(race, row);
}

const std::array<std::string, kCheckColumns> &CheckHeaderCells()
{
    static const std::array<std::string, kCheckColumns> cells{
        sj("条件・種類　　"), sj("的中Ｒ"),   sj("合計Ｒ"),   sj("的中Ｒ率　"),
        sj("的中点"),         sj("合計点"),   sj("的中点率(連対率)       "),
        sj("回収額　 "),      sj("投資額 "), sj("回収率")};
    return cells;
}

const std::array<int, kCheckColumns> &CheckColumnWidths()
{
    static const std::array<int, kCheckColumns> widths{128, 48, 48, 64, 48, 48, 144, 64, 64, 64};
    return widths;
}

std::array<std::string, kCheckColumns> CheckTallyCells(const CheckTally &t, int betRow)
{
    std::array<std::string, kCheckColumns> cells;
    cells[1] = Right(6, t.hitRaces);
    cells[2] = Right(6, t.races);
    cells[3] = records::PercentText64(t.hitRaces, t.races) + "%";
    cells[4] = Right(6, t.hitTickets);
    cells[5] = Right(6, t.tickets);
    cells[6] = records::PercentText64(t.hitTickets, t.tickets) + "%";
    if (betRow == 0)
        cells[6] += "(" + Right(5, t.topTwo) + " " + records::PercentText64(t.topTwo, t.tickets) + "%)";
    cells[7] = Right(9, t.returned);
    cells[8] = Right(9, t.stake());
    cells[9] = records::PercentText64(t.returned, t.stake()) + "%";
    return cells;
}

CheckRateColour RecoveryRateColour(std::string_view cell)
{
    // Only the first three characters are read, so what follows them cannot change the colour: 100
    // is blue, 80 green, 79 black and 50 red. Text that is not a number counts as 0 and is red.
    const int rate = text::TextToIntDef(text::TrimmedAscii(text::FieldView(cell, 1, 3)), 0);
    if (rate >= 100)
        return CheckRateColour::Blue;
    if (rate >= 80)
        return CheckRateColour::Green;
    if (rate <= 50)
        return CheckRateColour::Red;
    return CheckRateColour::Black;
}

bool CheckRowWithoutRaces(std::string_view racesCell)
{
    return text::TextToIntDef(text::TrimmedAscii(racesCell), 0) == 0;
}

look::Rgb CheckRateRgb(CheckRateColour colour)
{
    switch (colour) {
    case CheckRateColour::Blue: return {0, 0, 255};
    case CheckRateColour::Green: return {0, 128, 0};
    case CheckRateColour::Red: return {255, 0, 0};
    case CheckRateColour::Black: break;
    }
    return {0, 0, 0};
}

CheckLabelGradient CheckLabelGradientOf(int gridRow)
{
    // The rows of one category share a gradient and the next category gets the other: with six bet
    // rows, rows 1 to 6 are blue and rows 7 to 12 red.
    const int category = (gridRow - 1) / kCheckBetRows;
    if (category % 2 == 0)
        return {{32, 96, 191}, {143, 175, 255}};
    return {{191, 32, 96}, {255, 143, 175}};
}

} // namespace kv::lists
