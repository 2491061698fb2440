#include "analysis/coursesearch.h"

#include <array>
#include <memory>

#include "platform/system/orderedwork.h"
#include "records/folders.h"
#include "records/jv_hr.h"
#include "records/jv_ra.h"
#include "records/jv_se.h"
#include "records/recordcache.h"
#include "records/linefield.h"
#include "records/recordfields.h"
#include "records/recordfiles.h"
#include "records/searchcolumns.h"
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

// The race conditions, tested on the race's columns before its runners and payouts are read.
bool RaceAllowed(const CourseConditions &c, const records::FieldColumns &columns, std::size_t row)
{
    using records::RaceColumns;
    const int track = columns.number(RaceColumns::TrackCode, row);
    if (track > 49)
        return false;
    if (c.surface == 1 && track > 22)
        return false;
    if (c.surface == 2 && track < 23)
        return false;
    const int distance = columns.number(RaceColumns::Distance, row);
    if (distance < c.distanceFrom || distance > c.distanceTo)
        return false;
    const int runners = RaceColumns::RunnerCount(columns, row);
    if (runners < c.runnersFrom || runners > c.runnersTo)
        return false;
    const int going = columns.number(track > 22 ? RaceColumns::DirtGoing : RaceColumns::TurfGoing, row);
    return going >= 1 && going <= 4 && c.goings[static_cast<std::size_t>(going - 1)];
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

    // What a month adds: its races' rows and counts.
    struct Month {
        std::vector<CourseRaceRows> rows;
        CourseTallies tallies;
    };
    // The months are searched on several cores; their races are added in the months' order.
    auto searchMonth = [&](std::size_t i) {
        Month found;
        const records::RecordCache::FileColumns ra = cache.columns(files[i], records::RaceColumns::set());
        if (!ra.lines)
            return found;
        FileOnce runnerFile(cache);
        // A race's runners, parsed into the slots of the month's races before (only the found
        // runners' slots are handed on).
        std::vector<records::JV_SE> runnerRecords(kRunnerSlots);
        FileOnce payoutFile(cache);
        const records::FieldColumns &columns = *ra.columns;
        for (std::size_t row = 0; row < columns.rows(); ++row) {
            using records::RaceColumns;
            if (!columns.present(row))
                continue;
            const int date = text::TextToIntDef(columns.at(RaceColumns::Date, row));
            if (date < period.from || date > period.to)
                continue;
            if (c.racecourse != 0 && text::TextToIntDef(columns.at(RaceColumns::Course, row)) != c.racecourse)
                continue;
            if (columns.at(RaceColumns::DataDivision, row) != "7" || !RaceAllowed(c, columns, row))
                continue;
            const records::JV_RA race((*ra.lines)[row], true);
            const records::IndexedLines *seLines = runnerFile.lines(records::DataFilePath(folders.dataFolder, "SE", race.raceKey));
            const records::IndexedLines *hrLines = payoutFile.lines(records::DataFilePath(folders.dataFolder, "HR", race.raceKey));
            if (!seLines)
                continue;

            static const records::LineField horseNumber = records::LayoutField(records::SeLayout(), "horseNumber");
            const std::size_t seLength = records::SeLayout().length();
            RunnerSlots slots{};
            int runners = 0;
            for (std::string_view seLine : records::FindRunByKey(*seLines, race.raceKey, 3)) {
                if (runners >= kRunnerSlots)
                    break;
                const int number = horseNumber.number(seLine);
                if (seLine.size() != seLength || number < 1 || number > kRunnerSlots)
                    continue;
                const std::size_t slot = static_cast<std::size_t>(number - 1);
                runnerRecords[slot] = records::JV_SE(seLine, true);
                slots[slot] = &runnerRecords[slot];
                ++runners;
            }
            if (runners != race.runnerCount)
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
            found.rows.push_back(BuildCourseRaceRow(race, slots, hr.get(), c.horseSelection, c.horseNumber, timeIndex));
            AddRaceToTallies(found.tallies, race, slots, hr.get());
        }
        return found;
    };
    CourseTallyAdder adder(result.tallies);
    auto take = [&](std::size_t i, Month &&found) {
        for (CourseRaceRows &rows : found.rows) {
            result.races.push_back(std::move(rows.race));
            for (CourseRunnerRow &r : rows.runners)
                result.runners.push_back(std::move(r));
        }
        adder.add(found.tallies);
        // The step before each month, as a loop over them would ask it.
        if (i + 1 == files.size())
            return true;
        if (progress.step && !progress.step(static_cast<int>(result.races.size()) + 1)) {
            result.cancelled = true;
            return false;
        }
        return true;
    };
    if (!files.empty() && progress.step && !progress.step(1))
        result.cancelled = true;
    else
        (void)RunInOrder(files.size(), searchMonth, take);
    result.courseItems = CourseItems(result.tallies.courses, c.racecourse == 0);
    return result;
}

} // namespace kv::analysis
