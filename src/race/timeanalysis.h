#pragma once

#include <string>
#include <string_view>

#include "records/folders.h"
#include "records/recordcache.h"

namespace kv::records {
class JV_KRS;
class JV_RA;
} // namespace kv::records

namespace kv::race {

// The time analysis over the database's time files and the program's lap files: the time index
// of a run with the day's track variant (Time/T<yyyy>.dat under the database root), the stored
// pace record of a race (Time/P<yyyy>.dat) and the standard laps of a race (SysData/Lap<cc>.dat
// in the program folder). Every file is read through the record cache, so a file the downloader
// has just replaced is seen by the next call. Nothing fails: a missing file or entry gives the
// neutral value or "".
class TimeAnalysis {
public:
    TimeAnalysis(const records::Folders &folders, records::RecordCache &cache);

    // The index of a flat or jump run from its 28-character key (see timeindex.h); -1 when it
    // cannot be rated.
    [[nodiscard]] float FlatTimeIndex(std::string_view key) const;
    [[nodiscard]] float JumpTimeIndex(std::string_view key) const;

    // The variant of the day, racecourse and surface named by `search` (surface letter, mmdd,
    // racecourse code) in the year's variant file; 0 when the file or the entry is missing.
    [[nodiscard]] int ReadTrackVariant(int year, std::string_view search) const;

    // Sets the run's timeIndex (-1 when it cannot be rated) and, for a run that ran the race's
    // best last 3 furlongs against the pace, adds the pace correction point and records it in
    // indexCorrection. `paceRecord` is the race's record as ReadRacePace gives it ("" when none);
    // the caller sets the run's paceClass first.
    void SetRunTimeIndex(std::string_view paceRecord, records::JV_KRS &krs) const;

    // The stored 7-character pace record of a race, "" when there is none (racecourses from 11 up
    // are never looked up). Race numbers outside 1-12 give "" or a shorter text.
    [[nodiscard]] std::string ReadRacePace(std::string_view raceKey) const;

    // The standard laps of the race's class group, surface and distance: 3 characters a lap,
    // first lap first, or "". A jump race (track code above 50, race type 18 and up) or a race
    // without a condition code leaves `laps` as it was.
    void ReadStandardLaps(std::string &laps, const records::JV_RA &race) const;

private:
    const records::Folders &m_folders;
    records::RecordCache &m_cache;
};

} // namespace kv::race
