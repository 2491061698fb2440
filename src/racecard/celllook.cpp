/*
 * Turns the content of race card cells into colours, mark tiles, bar figures and captions. The
 * functions are independent: they take the values they need, keep no card state and leave the
 * painting to their caller. Japanese literals pass through text::sj before they meet cell text,
 * because the two are compared byte by byte in CP932. The graded choices are ladders of early
 * returns, so a test relies on those above it having failed, and reordering them changes the
 * result.
 */
#include "racecard/celllook.h"

#include <algorithm>

#include "platform/look/placecolours.h"
#include "platform/text/cp932.h"
#include "platform/text/fixedtext.h"

namespace kv::racecard {

namespace {

// substr stops at the end of a short text, so a text shorter than the prefix, an empty one
// included, compares unequal and gives false.
bool Begins(std::string_view text, std::string_view utf8)
{
    const std::string sjis = text::sj(utf8);
    return text.substr(0, sjis.size()) == sjis;
}

} // namespace

bool BracketDigitPlain(int bracket)
{
    return bracket == 1 || bracket == 5;
}

look::Rgb RunningStyleColour(std::string_view style)
{
    // The converted literals are static, so the conversion runs once. Two bytes are one CP932
    // kanji, so the first character decides and the text after it is ignored.
    static const std::string nige = text::sj("逃"), senko = text::sj("先"), sashi = text::sj("差"),
                             oikomi = text::sj("追");
    const std::string_view head = style.substr(0, 2);
    if (head == nige)
        return kBlue;
    if (head == senko)
        return kRed;
    if (head == sashi)
        return kGreen;
    if (head == oikomi)
        return kPurple;
    return kGrey;
}

look::Rgb SmallCardPlaceColour(std::string_view place)
{
    // The whole text is compared, not its beginning: a place with padding or a second character
    // matches none of the five and turns grey.
    static const std::string one = text::sj("１"), two = text::sj("２"), three = text::sj("３"),
                             four = text::sj("４"), five = text::sj("５");
    if (place == one)
        return {0, 112, 224};
    if (place == two)
        return {174, 158, 87};
    if (place == three)
        return {0, 174, 71};
    if (place == four || place == five)
        return {206, 0, 119};
    return kGrey;
}

int IndexOfText(std::string_view text)
{
    return text::TextToIntDef(text, 0);
}

// With best 80, an index from 75 up is blue, 70 to 74 red, 60 to 69 takes `third`, and 59 or less
// is black. An index above best is blue too, as there is no upper limit.
look::Rgb TimeIndexColour(int index, float best, look::Rgb third)
{
    const float v = static_cast<float>(index);
    if (v >= best - 5.0f)
        return kBlue;
    if (v >= best - 10.0f)
        return kRed;
    if (v >= best - 20.0f)
        return third;
    return look::kBlack;
}

look::Rgb WinOddsColour(int odds10)
{
    if (odds10 < 50)
        return kBlue;
    if (odds10 < 100)
        return kGreen;
    if (odds10 < 300)
        return kRed;
    return look::kBlack;
}

look::Rgb OddsTabColour(int col, std::string_view text)
{
    // At most three bytes are read. Text that gives no number becomes 0 and so takes the first
    // step, blue, in columns 3, 6 and 7.
    const int n = text::TextToIntDef(text.substr(0, 3), 0);
    if (col == 3 || col == 6) {
        if (n <= 4)
            return kBlue;
        if (n <= 9)
            return kRed;
        if (n <= 29)
            return kGreen;
        return look::kBlack;
    }
    // From 5 up no step matches, and the cell drops to the black below.
    if (col == 7) {
        if (n <= 1)
            return kBlue;
        if (n == 2)
            return kRed;
        if (n <= 4)
            return kGreen;
    }
    return look::kBlack;
}

// Rank 1 gives v = 14 and the shade (14, 195, 112). From rank 14 on v stays at 1, which gives (1,
// 13, 8); without that floor the masks would wrap zero and negative parts to unrelated values.
look::Rgb RankShade(int rank)
{
    const int v = std::max(1, 15 - rank);
    return {static_cast<std::uint8_t>(v & 0xFF), static_cast<std::uint8_t>((14 * v - 1) & 0xFF),
            static_cast<std::uint8_t>((8 * v) & 0xFF)};
}

// Code 12 is in the lists of sire, local and market, so it yields tiles 7, 5, 3: table order, not
// number order. A code found in no list yields an empty vector.
std::vector<int> MarkTilesOf(int markCode)
{
    auto in = [markCode](std::initializer_list<int> codes) {
        return std::find(codes.begin(), codes.end(), markCode) != codes.end();
    };
    // (招) first, then the others in this order while room is left for three.
    const std::pair<int, bool> order[] = {
        {MarkInvited, markCode >= 15 && markCode <= 19},
        {MarkSire, in({3, 7, 8, 9, 12, 17, 19, 20, 23, 25, 27})},
        {MarkForeign, in({6, 11, 16, 20, 22})},
        {MarkForeignBracket, in({26, 27})},
        {MarkLocal, in({5, 9, 10, 11, 12})},
        {MarkLocalBracket, markCode >= 21 && markCode <= 25},
        {MarkMarket, in({4, 8, 10, 12, 18, 19, 24, 25})},
        {MarkLottery, in({1, 7})},
        {MarkLotteryBracket, markCode == 2},
    };
    std::vector<int> tiles;
    for (const auto &[tile, shown] : order)
        if (shown && tiles.size() < 3)
            tiles.push_back(tile);
    return tiles;
}

// A scratched runner outranks a masked run, and both hide the place colour.
look::Rgb PastRunBackground(bool scratched, bool masked, int finalPlace)
{
    if (scratched)
        return kScratchedGrey;
    if (masked)
        return kMaskedGrey;
    return look::PlaceColour(finalPlace);
}

bool PastPlaceShown(int abnormalCode)
{
    return abnormalCode < 1 || abnormalCode > 4;
}

look::Rgb PastPlaceColour(int abnormalCode)
{
    return abnormalCode == 5 || abnormalCode == 7 ? kPurple : look::Rgb{221, 72, 0};
}

bool LongRest(std::string_view daysText, bool lastColumn)
{
    return !lastColumn && text::TextToIntDef(daysText, 0) > 89;
}

look::Rgb PaceClassColour(std::string_view pace)
{
    // An empty text is treated as a blank, since pace[0] must not be read on an empty view; it
    // ends up grey.
    switch (pace.empty() ? ' ' : pace[0]) {
    case 'H': return kBlue;
    case 'M': return kRed;
    case 'S': return kGreen;
    default: return kGrey;
    }
}

bool FastLastThreeF(std::string_view last3, int distance, bool jump)
{
    if (jump)
        return false;
    // Only the whole seconds count: "34.5" gives 34, which is fast at 2000 m, where the limit is
    // 35, but not at 1600 m, where it is 34.
    const std::string_view whole = last3.substr(0, std::min<std::size_t>(2, last3.size()));
    // Without this test a blank time would be read as 0 seconds and pass as fast.
    if (whole.find_first_not_of(' ') == std::string_view::npos)
        return false;
    const int seconds = text::TextToIntDef(whole, 0);
    return seconds < (distance >= 2000 ? 35 : 34);
}

look::Rgb DaysColour(int days)
{
    return days < 90 ? kBlue : kRed;
}

look::Rgb SurfaceColour(char surface)
{
    if (surface == 'T')
        return kDarkGreen;
    if (surface == 'D')
        return look::kBlack;
    return kPurple;
}

look::Rgb IntervalColour(std::string_view interval)
{
    if (interval == text::sj(" 連　闘 "))
        return kRed;
    if (interval.find(text::sj("ヶ月")) != std::string_view::npos)
        return kBlue;
    return look::kBlack;
}

// For "  2-  1-  0-  5" and rateChoice 1 the runs are 8, the hits 2 + 1 = 3 and the percentage 37,
// as the division drops the remainder. The byte positions match what ConditionCountsText writes,
// so the two must change together.
ConditionBar ConditionBarOf(std::string_view counts, int rateChoice)
{
    int n[4];
    for (std::size_t p = 0; p < 4; ++p)
        n[p] = text::TextToIntDef(text::FieldView(counts, 1 + 4 * p, 3), 0);
    ConditionBar bar;
    bar.runs = n[0] + n[1] + n[2] + n[3];
    // A choice outside 0 to 2 is pulled to the nearest end, so the fourth count never becomes a
    // hit.
    const int upTo = std::clamp(rateChoice, 0, 2);
    for (int p = 0; p <= upTo; ++p)
        bar.hits += n[p];
    bar.percent = bar.runs > 0 ? bar.hits * 100 / bar.runs : 0;
    return bar;
}

std::pair<look::Rgb, look::Rgb> ConditionBarGradient(int percent)
{
    if (percent < 50)
        return {{144, 207, 176}, {208, 255, 224}};
    if (percent < 75)
        return {{207, 144, 176}, {255, 208, 224}};
    return {{144, 176, 207}, {208, 224, 255}};
}

// Unlike in RunningStyleColour, a text with none of the four beginnings is black, not grey.
look::Rgb MemoTextColour(std::string_view memo)
{
    if (Begins(memo, "逃"))
        return kBlue;
    if (Begins(memo, "先"))
        return kRed;
    if (Begins(memo, "差"))
        return kGreen;
    if (Begins(memo, "追"))
        return kPurple;
    return look::kBlack;
}

std::string HeaderCaption(int tab, int col, std::string_view headerText)
{
    static const char *const common[] = {"枠", "馬", "馬名"};
    if (col >= 0 && col <= 2)
        return text::sj(common[col]);
    switch (tab) {
    case 1: {
        static const char *const small[] = {"性齢", "予想", "騎手", "調教師", "前走"};
        if (col <= 7)
            return text::sj(small[col - 3]);
        // Column 8 gives 8 - 6 = 2, the second run back, and the number grows by one per column.
        return text::DigitToFullWidth(col - 6) + text::sj("走前");
    }
    case 2: {
        static const char *const odds[] = {"単勝", "複勝", "馬体重", "３単１着", "３単合計"};
        return col <= 7 ? text::sj(odds[col - 3]) : std::string();
    }
    case 5: {
        static const char *const condition[] = {"条件", "成績", "ﾃﾞｰﾀ"};
        return col <= 5 ? text::sj(condition[col - 3]) : std::string();
    }
    case 7: return col == 3 ? text::sj("馬体重") : std::string();
    case 8: return std::string(headerText);
    default: return {};
    }
}

} // namespace kv::racecard
