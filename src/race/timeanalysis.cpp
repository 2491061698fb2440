#include "race/timeanalysis.h"

#include <cmath>

#include "race/racepace.h"
#include "race/standardlaps.h"
#include "race/timeindex.h"
#include "records/field.h"
#include "records/jv_krs.h"
#include "records/jv_ra.h"
#include "records/textutil.h"

namespace kv::race {

namespace {

using records::Field;
using records::FieldInt;

} // namespace

TimeAnalysis::TimeAnalysis(const records::Folders &folders, records::RecordCache &cache)
    : m_folders(folders), m_cache(cache)
{
}

int TimeAnalysis::ReadTrackVariant(int year, std::string_view search) const
{
    auto lines = m_cache.lines(m_folders.dataFolder / "Time" / ("T" + std::to_string(year) + ".dat"));
    if (!lines || lines->empty())
        return 0;
    return TrackVariantFromLine(lines->front(), search);
}

float TimeAnalysis::FlatTimeIndex(std::string_view key) const
{
    int year = KeyNumber(key, 1, 4);
    return FlatTimeIndexWith(key, [&](std::string_view search) { return ReadTrackVariant(year, search); });
}

float TimeAnalysis::JumpTimeIndex(std::string_view key) const
{
    int year = KeyNumber(key, 1, 4);
    return JumpTimeIndexWith(key, [&](std::string_view search) { return ReadTrackVariant(year, search); });
}

void TimeAnalysis::SetRunTimeIndex(std::string_view paceRecord, records::JV_KRS &krs) const
{
    krs.timeIndex = -1;
    // A point of an earlier call must not be added again.
    krs.indexCorrection = 0;
    const TimeIndexKey key(krs.raceKey, krs.distance, krs.trackCode, krs.going, krs.timeText,
                           records::FieldView(krs.timeDiffText, 2, 3), krs.arrivalOrder, krs.finalPlace);
    float index = krs.trackCode <= 50 ? FlatTimeIndex(key.view()) : JumpTimeIndex(key.view());
    if (index != -1.0f)
        krs.timeIndex = static_cast<std::int16_t>(std::trunc(index));

    // The fastest finisher of a race run slowly early is worth a point more than its time says;
    // after a merely slowish pace only a newcomer on turf that closed a second faster than the
    // next best earns it.
    bool turf = krs.trackCode < 23;
    int lastThreeF = krs.lastThreeF;
    if (krs.paceClass == -1 || lastThreeF == 0 || lastThreeF >= (turf ? 360 : 380) || krs.timeIndex == -1
        || krs.trackCode == 10 || krs.raceTypeCode >= 13)
        return;
    std::string_view secondText = records::FieldView(paceRecord, 5, 3);
    if (lastThreeF != FieldInt(paceRecord, 2, 3) || records::TrimRight(secondText).empty())
        return;
    int gap = records::TextToIntDef(secondText) - lastThreeF;
    if (krs.paceClass == 8 && (turf || krs.distance >= 1600))
        krs.indexCorrection = gap != 0 ? 1 : 0;
    else if (krs.paceClass >= 5 && turf && krs.condition == 701 && krs.distance <= 1600 && gap >= 10)
        krs.indexCorrection = 1;
    krs.timeIndex = static_cast<std::int16_t>(krs.timeIndex + krs.indexCorrection);
}

std::string TimeAnalysis::ReadRacePace(std::string_view raceKey) const
{
    // Only the ten central racecourses have pace files.
    if (KeyNumber(raceKey, 9, 2, 11) >= 11)
        return {};
    auto lines = m_cache.lines(m_folders.dataFolder / "Time" / ("P" + Field(raceKey, 1, 4) + ".dat"));
    // An empty file is as good as none.
    if (!lines || lines->empty())
        return {};
    return PaceRecordFromPaceLine(lines->front(), raceKey);
}

void TimeAnalysis::ReadStandardLaps(std::string &laps, const records::JV_RA &race) const
{
    int condition = race.condition[4];
    if (race.trackCode > 50 || race.raceTypeCode >= 18 || condition == 0)
        return;
    laps.clear();
    if (records::TextToIntDef(race.courseCode, 11) > 10 || race.year < 2000)
        return;
    int level = records::RaceClassLevel(condition, "", false);
    int group = StandardLapGroup(race.raceTypeCode, condition, race.gradeCode, level);
    if (group < 0)
        return;
    // The Oaks runs over the Derby's distance with its own laps.
    bool special = race.courseCode == "05" && race.distance == 2400 && group == 10 && race.raceTypeCode == 12
                   && Field(race.raceSymbolCode, 2, 1) == "2";
    auto lines = m_cache.lines(StandardLapFile(m_folders.programFolder, race.courseCode, race.year, race.month));
    if (!lines)
        return;
    laps = StandardLapsFromFile(*lines, StandardLapKey(race.trackCode, race.distance, group, special));
}

} // namespace kv::race
