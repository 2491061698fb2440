/*
 * Gives each runner on the card a silks code and paints its jacket into one strip, left to right.
 * A single alternation state runs through the whole loop, so a runner's default code depends on
 * the runners just before it in the same bracket.
 */
#include "racecard/silkimages.h"

#include <algorithm>
#include <cstdio>

#include "platform/look/silkspainter.h"
#include "racecard/celllook.h"
#include "records/jv_se.h"
#include "records/silks.h"

namespace kv::racecard {

namespace {

std::string Two(int n)
{
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%02d", n);
    return buffer;
}

// The card's reading of a code: the diagonal stripes cover the sleeves as well, which then take
// the body's colours and no pattern of their own.
look::SilksFields CardSilksFields(std::string_view code)
{
    look::SilksFields f = look::ReadSilksFields(code);
    if (f.bodyPattern == 22) {
        f.sleevePattern = 0;
        f.sleeve = f.body;
        f.sleevePatternColour = f.bodyPatternColour;
    }
    return f;
}

} // namespace

// Call it once per runner, in card order: each default outside bracket 0 flips a flag in `d`, so a
// repeated call would return the other code.
std::string ChooseSilksCode(const records::JV_SE &runner, SilksDefaults &d)
{
    const int bracket = runner.bracket;
    if (bracket != d.bracket) {
        d.local = false;
        d.normal = false;
    }
    d.bracket = bracket;
    // Runners with their own text leave the flags as they are, so the next one without text still
    // takes the code that was due.
    if (!runner.silksText.empty())
        return records::ParseSilks(runner.silksText);
    if (bracket == 0)
        return "000000000000";
    // Bracket 3 gives "02": its normal codes are 000222000222, then 010222010222, then the first
    // again.
    const std::string gg = Two(bracket - 1);
    const int mark = runner.horseMarkCode;
    std::string code;
    if (mark >= 21 && mark <= 25) {
        // Local horses ([地]) keep their own alternation.
        if (bracket == 1)
            code = d.local ? "100021100001" : "000821000801";
        else
            code = d.local ? "10" + gg + "21" + "10" + gg + "01" : "00" + gg + "21" + "00" + gg + "01";
        d.local = !d.local;
        return code;
    }
    if (bracket == 1)
        code = d.normal ? "001022001022" : "000822000822";
    else if (bracket == 2 && d.normal)
        code = "100122100122";
    else
        code = d.normal ? "01" + gg + "22" + "01" + gg + "22" : "00" + gg + "22" + "00" + gg + "22";
    d.normal = !d.normal;
    return code;
}

void PaintSilks(std::string_view code, bool scratched, SilksPicture &picture, int left)
{
    look::PaintSilks(CardSilksFields(code), scratched ? kScratchedGrey : look::kWhite, picture, left);
}

void BuildSilkImages(CardState &card)
{
    const int n = std::clamp(card.RunnerCount, 0, kCardRunners);
    SilksDefaults defaults;
    // Used for an empty slot, which still takes its square so that later runners keep their x.
    static const records::JV_SE none;
    SilksPicture &picture = card.SilksStrip;
    picture.reset(kSilksSize * n);
    for (int i = 0; i < n; ++i) {
        const std::size_t at = static_cast<std::size_t>(i);
        const records::JV_SE *runner = card.CardRunners[at];
        const std::string code = ChooseSilksCode(runner ? *runner : none, defaults);
        // The whole count is tested, not i: above the limit no code is stored, not even for the
        // first runners.
        if (card.RunnerCount <= kPredictedRunners)
            card.SilksCodes[at] = code;
        PaintSilks(code, card.Scratched[at], picture, kSilksSize * i);
    }
}

} // namespace kv::racecard
