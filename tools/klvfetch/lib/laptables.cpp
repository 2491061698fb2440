/*
 * Averages the lap times of finished races into the standard lap tables. addRace filters a race
 * and adds its laps to the sums held per lap file and lap key; files() turns those sums into
 * rounded means and text lines without changing them. WriteLapTables feeds one builder from the
 * stored race files, then writes the files that differ from what is on disk.
 */
#include "klvfetch/lib/laptables.h"

#include <algorithm>

#include "klvfetch/lib/dbfile.h"
#include "klvfetch/lib/timefiles.h"
#include "race/standardlaps.h"
#include "records/field.h"
#include "records/textutil.h"

namespace kv::klvfetch {

void LapTableBuilder::addRace(const records::JV_RA &race)
{
    const int condition = race.condition[4];
    // A course code that is not a number becomes 11, which the range check below turns away.
    const int course = records::TextToIntDef(race.courseCode, 11);
    if (!race.Valid || !IsFinishedRace(race) || race.trackCode > 50 || race.raceTypeCode >= 18 || condition == 0 ||
        course < 1 || course > 10 || race.year < 2000 || race.distance < 100)
        return;
    const int level = records::RaceClassLevel(condition, "", false);
    const int group = race::StandardLapGroup(race.raceTypeCode, condition, race.gradeCode, level);
    if (group < 0)
        return;
    const bool special = race.courseCode == "05" && race.distance == 2400 && group == 10 && race.raceTypeCode == 12 &&
                         race.raceSymbolCode.size() >= 2 && race.raceSymbolCode[1] == '2';
    // One lap per 200 metres, with a shorter one for a remainder: 2400 gives 12 laps, 1150 gives 5
    // + 1 = 6.
    const std::size_t laps = race.distance / 200u + (race.distance % 200 != 0 ? 1u : 0u);
    if (laps > race.lapTime.size())
        return;
    // Laps are gathered here first, so a race dropped for a missing lap leaves no partial sums and
    // creates no key. Hence a stored key has at least one race, and files() can divide by the
    // count.
    std::vector<int> times;
    for (std::size_t i = 0; i < laps; ++i) {
        const int t = records::TextToIntDef(race.lapTime[i], 0);
        if (t <= 0)
            return;
        times.push_back(t);
    }
    const auto file = race::StandardLapFile(m_programFolder, race.courseCode, race.year, race.month);
    LapSums &sums = m_files[file][race::StandardLapKey(race.trackCode, race.distance, group, special)];
    sums.sums.resize(laps, 0);
    for (std::size_t i = 0; i < laps; ++i)
        sums.sums[i] += times[i];
    ++sums.races;
    ++m_races;
}

std::map<std::filesystem::path, std::vector<std::string>> LapTableBuilder::files() const
{
    std::map<std::filesystem::path, std::vector<std::string>> out;
    for (const auto &[file, keys] : m_files) {
        std::vector<std::string> lines(1);
        for (const auto &[key, sums] : keys) {
            lines[0] += key;
            std::string line = key;
            for (long long sum : sums.sums) {
                // Adding half the count rounds to nearest: a sum of 251 over 2 races gives (251 +
                // 1) / 2 = 126. The cap of 999 keeps the field at three digits.
                const long long mean = std::min<long long>((sum + sums.races / 2) / sums.races, 999);
                line += records::IntToZeroPadded(true, 3, mean);
            }
            lines.push_back(std::move(line));
        }
        out.emplace(file, std::move(lines));
    }
    return out;
}


LapTablesResult WriteLapTables(const std::filesystem::path &databaseRoot, const std::filesystem::path &programFolder)
{
    LapTablesResult result;
    LapTableBuilder builder(programFolder);
    for (const auto &name : records::ListFileNames(databaseRoot / "RA" / "RA*.dat"))
        for (const auto &line : LoadStoredFile(databaseRoot / "RA" / name).lines)
            builder.addRace(records::JV_RA(line, true));
    result.racesUsed = builder.racesUsed();
    for (const auto &[file, lines] : builder.files()) {
        switch (WriteIfChanged(file, LoadStoredFile(file), lines)) {
        // The break leaves just the switch, so the remaining files are still tried; with several
        // failures, error names the last one.
        case WriteOutcome::Failed:
            result.ok = false;
            result.error = "cannot write " + file.string();
            break;
        case WriteOutcome::Written:
            result.written.push_back(file);
            break;
        default:
            break;
        }
    }
    return result;
}

} // namespace kv::klvfetch
