/*
 * Turns the figures of a runner's past runs into the short coloured texts and axis limits of the
 * weight and index graphs. No state is kept between calls, and apart from IndexHeadline, which
 * looks up the last run on the card, the functions work from their arguments alone. Japanese
 * literals pass through text::sj to match the CP932 of GraphText.
 */
#include "racecard/graphtexts.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/look/placecolours.h"
#include "platform/text/cp932.h"
#include "platform/text/fixedtext.h"
#include "racecard/cardgrid.h"
#include "racecard/celllook.h"
#include "racecard/racekeydate.h"
#include "records/jv_krs.h"
#include "records/jv_ra.h"
#include "records/textutil.h"

namespace kv::racecard {

namespace {

// Pads with spaces on the left; a number wider than `width` is not cut but makes the text longer.
std::string Right(int n, int width)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%*d", width, n);
    return buffer;
}

} // namespace

WeightAxis WeightAxisOf(int lightest, int heaviest)
{
    WeightAxis a;
    // The uneven limits leave at least 5 kg above the greatest weight and 3 kg below the least:
    // 485 gives 49 but 486 gives 50, and 473 gives 47 but 472 gives 46.
    a.top = heaviest / 10 + (heaviest % 10 >= 6 ? 2 : 1);
    a.bottom = lightest / 10 - (lightest % 10 < 3 ? 1 : 0);
    return a;
}

GraphText RestHeadline(int days)
{
    // Up to 11 days give "連闘", 12 to 88 the weeks, 89 and more the months. 14 days make d 16 and w
    // 2, so "中1週"; 100 days make 107, 3 months and 17 over, and a remainder above 12 adds the
    // half.
    const int d = days + 2;
    const int w = d / 7;
    if (w < 2)
        return {text::sj("連闘"), kRed};
    if (w < 13)
        return {text::sj("中") + text::DigitToFullWidth(w - 1) + text::sj("週"), look::kBlack};
    const int m = (d + 5) / 30;
    const int r = (d + 5) % 30;
    if (r > 12 && m < 13)
        return {text::DigitToFullWidth(m) + text::sj("ヶ月半"), kBlue};
    return {text::DigitToFullWidth(m) + text::sj("ヶ月"), kBlue};
}

GraphText IndexHeadline(const CardState &card, int i)
{
    const int k = LastRunIndex(card, i, 5);
    if (k < 0 || !card.CardRace)
        return {text::sj("初出走"), look::kBlack};
    const records::JV_KRS &run = card.GetPastRace(i, k);
    return RestHeadline(records::DaysBetween(RaceKeyDate(card.CardRace->raceKey), RaceKeyDate(run.raceKey)));
}

std::string PlacedWeightHeadline(int lightest, int heaviest)
{
    if (heaviest == 0)
        return {};
    return text::sj("複勝時") + std::to_string(lightest) + text::sj("～") + std::to_string(heaviest) + text::sj("キロ");
}

GraphText IntervalDaysText(int days)
{
    const int d = std::min(days, 999);
    return {Right(d, 3) + text::sj("日"), d >= 90 ? kRed : look::kBlack};
}

GraphText WeightChangeText(int change)
{
    if (change == 0)
        return {text::sj("± 0"), look::kBlack};
    const int size = std::abs(change);
    if (change < 0)
        return {text::sj("－") + Right(size, 2), size >= 10 ? kBlue : look::kBlack};
    return {text::sj("＋") + Right(size, 2), size >= 10 ? kRed : look::kBlack};
}

GraphText DistanceCode(int trackCode, int distance)
{
    // Padding to four places first keeps the hundreds in the same two characters: 1600 gives "16",
    // 800 gives " 8".
    const std::string hundreds = Right(distance, 4).substr(0, 2);
    if (trackCode < 23)
        return {"T" + hundreds, {0x00, 0x70, 0x00}};
    if (trackCode <= 50)
        return {"D" + hundreds, look::kBlack};
    return {"J" + hundreds, {0x80, 0x00, 0x80}};
}

std::string ClassText(std::string_view gradeCode, int condition)
{
    if (gradeCode == "A")
        return "G1";
    if (gradeCode == "B")
        return "G2";
    if (gradeCode == "C")
        return "G3";
    // Reached only without a grade of A to C, which wins over the condition.
    switch (condition) {
    case 0: return "  ";
    case 701: return text::sj("新");
    case 702: return text::sj("出");
    case 703: return text::sj("未");
    case 999: return "OP";
    default: return Right(condition, 2);
    }
}

look::Rgb FinishSquareColour(int place)
{
    switch (place) {
    case 1: return {0x45, 0x6D, 0x43};
    case 2: return {0xAE, 0x9E, 0x57};
    case 3: return {0x00, 0xAE, 0x47};
    case 4:
    case 5: return {0xCE, 0x00, 0x77};
    default: return {0x80, 0x80, 0x80};
    }
}

std::string FinishLabel(int abnormalCode, int place)
{
    // Codes 1 to 5 replace the finishing place, whatever `place` holds; any other code shows it.
    switch (abnormalCode) {
    case 1: return text::sj("消");
    case 2:
    case 3: return text::sj("除");
    case 4: return text::sj("止");
    case 5: return text::sj("失");
    default: return text::DigitToFullWidth(place);
    }
}

GraphText GraphIndexText(int index, float best)
{
    if (index < 0)
        return {{}, look::kBlack};
    const int shown = std::min(index, 99);
    return {Right(shown, 2), TimeIndexColour(shown, best, {0x00, 0x80, 0x00})};
}

std::string PopularityText(int popularity)
{
    return popularity != 0 ? std::to_string(popularity) + text::sj("人気") : std::string();
}

} // namespace kv::racecard
