/*
 * Turns a year's races into two fixed-width text lines, one of daily track variants and one of
 * pace records. addRace() files a race under a day-and-course key, writes its pace into a
 * blank-filled block and adds the winner's slowness to a sum for the surface. variantLine() and
 * paceLine() then walk the sorted maps, so entries come out in key order whatever order the races
 * came in.
 */
#include "klvfetch/lib/timefiles.h"

#include <algorithm>
#include <cmath>

#include "race/racepace.h"
#include "race/standardtime.h"
#include "records/field.h"
#include "records/textutil.h"

namespace kv::klvfetch {

namespace {

constexpr std::size_t kPaceLength = 7;
constexpr int kRacesPerMeeting = 12;

int JraCourse(const records::JV_RA &race)
{
    const int course = records::TextToIntDef(race.courseCode, 0);
    return course >= 1 && course <= 10 ? course : 0;
}

} // namespace

bool IsFinishedRace(const records::JV_RA &race)
{
    return race.dataDivision == "5" || race.dataDivision == "6" || race.dataDivision == "7";
}

std::string RacePace(const records::JV_RA &race, const std::vector<records::JV_SE> &runners)
{
    std::vector<const records::JV_SE *> entries;
    entries.reserve(runners.size());
    for (const auto &se : runners)
        entries.push_back(&se);
    return race::RacePaceText(race, entries);
}

int TrackVariant(double meanSlowness, int races)
{
    if (races < kMinVariantRaces)
        return kNoVariant;
    // A mean of 7.6 gives 860 - 760 = 100; a mean of 9 gives -40, which the clamp lifts to 1.
    const long variant = std::lround(860.0 - 100.0 * meanSlowness);
    return static_cast<int>(std::clamp<long>(variant, 1, 9999));
}

void YearTimeFiles::addRace(const records::JV_RA &race, const std::vector<records::JV_SE> &runners)
{
    if (!race.Valid || JraCourse(race) == 0)
        return;
    const std::string day = race.raceKey.substr(4, 4) + race.courseCode;

    // try_emplace leaves a block that is already there untouched. Race 3 goes to offset 14, and a
    // pace text of exactly 7 characters keeps the later races in place.
    auto [meeting, added] = m_meetings.try_emplace(day, std::string(kPaceLength * kRacesPerMeeting, ' '));
    // A race not yet run has no pace: its record stays blank.
    if (IsFinishedRace(race) && race.raceNumber >= 1 && race.raceNumber <= kRacesPerMeeting)
        meeting->second.replace((race.raceNumber - 1u) * kPaceLength, kPaceLength, RacePace(race, runners));

    if (!IsFinishedRace(race) || race.trackCode < 10 || race.trackCode > 50)
        return;
    // The entry is made before the winner is looked for, so a day without a usable winner still
    // gets one, with kNoVariant.
    Slowness &s = m_variants[day + (race.trackCode < 23 ? "T" : "D")];
    const auto winner = std::find_if(runners.begin(), runners.end(),
                                     [](const records::JV_SE &se) { return se.finalPlace == 1 && se.time > 0; });
    const float standard =
        race::StandardTimePer100m(race.year, race.distance, race.trackCode, race.courseCode);
    // The distance check keeps the divisor of the next step at 1 or more.
    if (winner == runners.end() || standard == 0.0f || race.distance < 100)
        return;
    const double perHundred = static_cast<double>(winner->time) / (race.distance / 100);
    s.sum += perHundred - standard;
    ++s.races;
}

std::string YearTimeFiles::variantLine() const
{
    std::string line;
    for (const auto &[key, s] : m_variants) {
        const int variant = TrackVariant(s.races > 0 ? s.sum / s.races : 0.0, s.races);
        // The key "050106T" becomes "T050106" followed by the variant, so the surface letter must
        // be the key's seventh character.
        line += key.substr(6, 1) + key.substr(0, 6) + records::IntToZeroPadded(true, 4, variant);
    }
    return line;
}

std::string YearTimeFiles::paceLine() const
{
    std::string line;
    for (const auto &[day, records] : m_meetings)
        line += "*" + day + records;
    return line;
}

} // namespace kv::klvfetch
