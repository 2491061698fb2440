#include "analysis/coursesearch.h"

#include <array>
#include <memory>

#include "records/folders.h"
#include "records/jv_hr.h"
#include "records/jv_ra.h"
#include "records/jv_se.h"
#include "records/recordcache.h"
#include "records/recordfiles.h"
#include "records/sortedlines.h"

namespace kv::analysis {

namespace {

// One record file, loaded again only when the next race lives in another one.
class FileOnce {
public:
    explicit FileOnce(records::RecordCache &cache) : m_cache(cache) {}
    const records::IndexedLines *lines(const std::filesystem::path &path)
    {
        if (path != m_path) {
            m_path = path;
            m_lines = path.empty() ? nullptr : m_cache.lines(path);
        }
        return m_lines && !m_lines->empty() ? m_lines.get() : nullptr;
    }

private:
    records::RecordCache &m_cache;
    std::filesystem::path m_path;
    records::RecordCache::LinesPtr m_lines;
};

bool GoingAllowed(const CourseConditions &c, const records::JV_RA &race)
{
    const int going = race.trackCode > 22 ? race.dirtGoing : race.turfGoing;
    return going >= 1 && going <= 4 && c.goings[static_cast<std::size_t>(going - 1)];
}

bool RaceAllowed(const CourseConditions &c, const records::JV_RA &race)
{
    if (race.trackCode > 49)
        return false;
    if (c.surface == 1 && race.trackCode > 22)
        return false;
    if (c.surface == 2 && race.trackCode < 23)
        return false;
    if (race.distance < c.distanceFrom || race.distance > c.distanceTo)
        return false;
    if (race.runnerCount < c.runnersFrom || race.runnerCount > c.runnersTo)
        return false;
    return GoingAllowed(c, race);
}

} // namespace

CourseSearchResult SearchCourseRaces(const CourseConditions &c, int upperDate, const records::Folders &folders,
                                     records::RecordCache &cache, const TimeIndexFunction &timeIndex,
                                     const CourseSearchProgress &progress)
{
    CourseSearchResult result;
    const SearchPeriod period = CourseSearchPeriod(c, upperDate);
    const std::vector<std::filesystem::path> files = CourseMonthFiles(folders.dataFolder, period);
    if (progress.begin)
        progress.begin(static_cast<int>(files.size()));
    FileOnce runnerFile(cache);
    FileOnce payoutFile(cache);
    for (const std::filesystem::path &file : files) {
        if (progress.step && !progress.step(static_cast<int>(result.races.size()) + 1)) {
            result.cancelled = true;
            break;
        }
        const records::RecordCache::LinesPtr raLines = cache.lines(file);
        if (!raLines)
            continue;
        for (std::string_view line : *raLines) {
            records::JV_RA head(line, false);
            if (!head.Valid)
                continue;
            const int date = text::TextToIntDef(head.raceKey.substr(0, 8));
            if (date < period.from || date > period.to)
                continue;
            if (c.racecourse != 0 && text::TextToIntDef(head.courseCode) != c.racecourse)
                continue;
            if (head.dataDivision != "7")
                continue;
            const records::IndexedLines *seLines = runnerFile.lines(records::DataFilePath(folders.dataFolder, "SE", head.raceKey));
            const records::IndexedLines *hrLines = payoutFile.lines(records::DataFilePath(folders.dataFolder, "HR", head.raceKey));
            if (!seLines)
                continue;
            records::JV_RA race(line, true);
            if (!race.Valid || race.dataDivision <= "2")
                continue;

            std::array<std::unique_ptr<records::JV_SE>, kRunnerSlots> owned;
            RunnerSlots slots{};
            int found = 0;
            for (std::string_view seLine : records::FindRunByKey(*seLines, race.raceKey, 3)) {
                if (found >= kRunnerSlots)
                    break;
                records::JV_SE se(seLine, false);
                if (!se.Valid || se.horseNumber < 1 || se.horseNumber > kRunnerSlots)
                    continue;
                const std::size_t slot = se.horseNumber - 1u;
                owned[slot] = std::make_unique<records::JV_SE>(seLine, true);
                slots[slot] = owned[slot].get();
                ++found;
            }
            if (found != race.runnerCount)
                continue;

            std::unique_ptr<records::JV_HR> hr;
            if (hrLines) {
                const std::vector<std::string_view> run = records::FindRunByKey(*hrLines, race.raceKey, 3);
                if (!run.empty()) {
                    hr = std::make_unique<records::JV_HR>(run.front(), true);
                    if (!hr->Valid)
                        hr.reset();
                }
            }
            if (!RaceAllowed(c, race))
                continue;

            CourseRaceRows rows = BuildCourseRaceRow(race, slots, hr.get(), c.horseSelection, c.horseNumber, timeIndex);
            result.races.push_back(std::move(rows.race));
            for (CourseRunnerRow &r : rows.runners)
                result.runners.push_back(std::move(r));
            AddRaceToTallies(result.tallies, race, slots, hr.get());
        }
    }
    result.courseItems = CourseItems(result.tallies.courses, c.racecourse == 0);
    return result;
}

} // namespace kv::analysis
