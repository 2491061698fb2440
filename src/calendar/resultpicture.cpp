/*
 * Lays out the race header and the payout list of the result window as texts, positions and
 * colours, without drawing anything. The header function joins the race record's codes into
 * finished lines and scales the track variant to a bar width. The payout functions walk one table
 * of ticket kinds, so its order is the order on the picture. Entries with amount 0 count as unused
 * and take up no space.
 */
#include "calendar/resultpicture.h"

#include <cstdio>

#include "platform/text/cp932.h"
#include "records/codetables.h"
#include "records/jv_hr.h"
#include "records/jv_ra.h"
#include "records/racetitle.h"
#include "records/textutil.h"

namespace kv::calendar {

namespace {

using records::TicketKind;

// One ticket kind: how many payout entries are looked at, its three colours, how many numbers a
// combination has, and the x position at which the combination starts.
struct SectionSpec {
    TicketKind kind;
    const char *title;
    int entries;
    std::uint32_t band, top, bottom;
    int horses;      // 1, 2 or 3 numbers
    int comboX;
};

constexpr SectionSpec kSections[] = {
    {TicketKind::Win, "単勝", 3, 11534336, 16756671, 4128768, 1, 1},
    {TicketKind::Place, "複勝", 5, 232, 10457087, 95, 1, 1},
    {TicketKind::BracketQuinella, "枠連", 3, 38912, 9420687, 16128, 2, 1},
    {TicketKind::Quinella, "馬連", 3, 12583104, 14653663, 4128831, 2, 2},
    {TicketKind::Wide, "ワイド", 7, 15245312, 16764928, 5181184, 2, 2},
    {TicketKind::Exacta, "馬単", 6, 59631, 15794175, 20575, 2, 2},
    {TicketKind::Trio, "３連複", 3, 16736272, 16765040, 5177344, 3, 2},
    {TicketKind::Trifecta, "３連単", 6, 4169983, 8384511, 12415, 3, 2},
};

// Caps the entries at the table's limit for the kind, and accepts fewer. The result is a view that
// owns nothing, so the payout record has to outlive it.
std::span<const records::PayoutEntry> Entries(const records::JV_HR &hr, const SectionSpec &spec)
{
    auto all = hr.payouts(spec.kind);
    return all.first(std::min<std::size_t>(all.size(), static_cast<std::size_t>(spec.entries)));
}

// Counts the entries with an amount wherever they stand, so an unused entry in the middle does not
// end the count.
int PaidEntries(std::span<const records::PayoutEntry> entries)
{
    int n = 0;
    for (const auto &e : entries)
        n += e.amount != 0 ? 1 : 0;
    return n;
}

// The amount is right-aligned and followed by the popularity rank when there is one: 1230 with
// rank 5 gives "   1230(  5)". Trifecta text is two characters wider, 14 instead of 12, which is
// why PayoutPicture starts it further left.
std::string Amount(const records::PayoutEntry &e, bool trifecta)
{
    std::string s = records::PadText(true, trifecta ? 8 : 7, std::to_string(e.amount));
    if (e.popularity != 0) {
        char buf[16];
        std::snprintf(buf, sizeof buf, trifecta ? "(%4d)" : "(%3d)", e.popularity);
        s += buf;
    }
    return s;
}

} // namespace

std::string PayoutCombinationText(const records::PayoutEntry &e, int horses)
{
    char buf[32];
    if (horses == 1)
        std::snprintf(buf, sizeof buf, "%2d", e.combination[0]);
    else if (horses == 2)
        std::snprintf(buf, sizeof buf, "%2d-%2d", e.combination[0], e.combination[1]);
    else
        std::snprintf(buf, sizeof buf, "%2d-%2d-%2d", e.combination[0], e.combination[1], e.combination[2]);
    return buf;
}

ResultHeaderTexts ResultHeaderPicture(const records::JV_RA &race, int trackVariant)
{
    ResultHeaderTexts h;
    std::string s = std::to_string(race.year) + text::sj("年") + records::DigitToFullWidth(race.month) + text::sj("月")
        + records::DigitToFullWidth(race.day) + text::sj("日 ");
    std::string course;
    // The course counts as changed only when both previous values are known and the distance or
    // the surface text differs. A different track code with the same surface text shows no arrow.
    const bool changed = race.prevDistance != 0 && race.prevTrackCode != 0
        && (race.prevDistance != race.distance
            || records::SurfaceText(race.prevTrackCode) != records::SurfaceText(race.trackCode));
    if (changed)
        course = records::SurfaceText(race.prevTrackCode) + std::to_string(race.prevDistance) + text::sj("→")
            + records::SurfaceText(race.trackCode) + records::CourseDirectionText(race.trackCode, true, true);
    else
        course = records::SurfaceText(race.trackCode) + records::CourseDirectionText(race.trackCode, true, true);
    if (race.courseDivision != "  " && !race.courseDivision.empty())
        course += records::TrimRight(race.courseDivision) + " ";
    s += course + std::to_string(race.distance) + "m ";
    if (race.weatherCode != 0) {
        // Track codes 23 to 50 take the dirt going, the others the turf going. Without a weather
        // code neither weather nor going is written.
        const int going = race.trackCode < 23 || race.trackCode > 50 ? race.turfGoing : race.dirtGoing;
        s += records::WeatherText(race.weatherCode) + text::sj("・") + records::GoingText(going);
    }
    s += text::sj("（") + records::RaceTypeText(race.raceTypeCode, false)
        + records::RaceClassText(race.condition[4], race.gradeCode, true, race.raceKey.substr(0, 8)) + "  "
        + records::RaceSymbolText(race.raceSymbolCode) + " " + records::WeightRuleText(race.weightRuleCode)
        + text::sj("）");
    h.conditions = s;
    h.course = records::RacecourseName(race.courseCode);
    const std::string title = records::RaceTitleText(race, true, true, true);
    h.title = race.raceNumber == 0 ? title : records::DigitToFullWidth(race.raceNumber) + text::sj("Ｒ") + title;
    // A variant of 0 means none and leaves the bar at -1. Otherwise 500 to 1000 maps to 0 to 50
    // with the fraction cut off: 758 gives 25.
    if (trackVariant != 0) {
        if (trackVariant <= 500)
            h.variantBar = 0;
        else if (trackVariant >= 1000)
            h.variantBar = 50;
        else
            h.variantBar = std::min(50, static_cast<int>((trackVariant - 500) * 0.1));
    }
    return h;
}

std::vector<PayoutSection> PayoutPicture(const records::JV_HR &hr)
{
    std::vector<PayoutSection> sections;
    int top = 0;
    for (const auto &spec : kSections) {
        auto entries = Entries(hr, spec);
        // Win and place keep their title band even with nothing paid, 16 pixels high. The other
        // kinds hang on their first entry alone.
        const bool always = spec.kind == TicketKind::Win || spec.kind == TicketKind::Place;
        if (!always && (entries.empty() || entries[0].amount == 0))
            continue;
        // Three-number combinations need two text rows per entry, since the amount goes 16 pixels
        // below the numbers instead of beside them.
        const int step = spec.horses == 3 ? 32 : 16;
        PayoutSection s;
        s.title = text::sj(spec.title);
        s.top = top;
        s.band = look::Rgb::FromColorValue(spec.band);
        s.topLine = look::Rgb::FromColorValue(spec.top);
        s.bottomLine = look::Rgb::FromColorValue(spec.bottom);
        s.texts.push_back({2, top + 3, s.title});
        // Counts drawn entries, not table positions, so skipping an unused entry leaves no gap.
        int i = 0;
        for (const auto &e : entries) {
            if (e.amount == 0)
                continue;
            const int y = top + 18 + step * i;
            s.texts.push_back({spec.comboX, y, PayoutCombinationText(e, spec.horses)});
            if (spec.horses == 3)
                s.texts.push_back({spec.kind == TicketKind::Trifecta ? 22 : 38, y + 16,
                                   Amount(e, spec.kind == TicketKind::Trifecta)});
            else
                s.texts.push_back({38, y, Amount(e, false)});
            ++i;
        }
        // The title band takes 16 and each drawn entry one step: a trio with two entries is 16 +
        // 64 = 80 high, and the next section starts right below it.
        s.height = 16 + step * i;
        top += s.height;
        sections.push_back(std::move(s));
    }
    return sections;
}

int PayoutPictureHeight(const records::JV_HR &hr)
{
    int height = 0;
    for (const auto &spec : kSections) {
        const int paid = PaidEntries(Entries(hr, spec));
        if (paid == 0)
            continue;
        // The band height and the steps repeat those of PayoutPicture and have to change together
        // with them. Two quinella entries add 48, and so does one trifecta entry.
        const int step = spec.horses == 3 ? 32 : 16;
        height += 16 + step * paid;
    }
    return height;
}

} // namespace kv::calendar
