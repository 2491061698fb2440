#include "analysis/coursesearch.h"

#include <algorithm>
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

    // The months are searched on several cores, a few months to a piece so that the calling
    // thread wakes a worker and adds up counts once a piece, not once a month; the races are
    // added in the months' order. A month's races go to the rows and to the counter.
    auto searchMonth = [&](std::size_t i, std::vector<CourseRaceRows> &rows, CourseTallyCounter &counter) {
        const records::RecordCache::FileColumns ra = cache.columns(files[i], records::RaceColumns::set());
        if (!ra.lines)
            return;
        FileOnce runnerFile(cache);
        // A race's runners, read from their lines into the slots of the month's races before
        // (only the found runners' slots are handed on).
        std::array<CourseRunner, kRunnerSlots> runnerRecords;
        FileOnce payoutFile(cache);
        std::string filesDay;
        std::filesystem::path runnerPath, payoutPath;
        const records::FieldColumns &columns = *ra.columns;
        for (std::size_t row = 0; row < columns.rows(); ++row) {
            using records::RaceColumns;
            if (!columns.present(row))
                continue;
            // The racecourse first: most of a month's races are at another.
            if (c.racecourse != 0 && columns.number(RaceColumns::Course, row) != c.racecourse)
                continue;
            const int date = columns.number(RaceColumns::Date, row);
            if (date < period.from || date > period.to)
                continue;
            if (columns.at(RaceColumns::DataDivision, row) != "7" || !RaceAllowed(c, columns, row))
                continue;
            const records::JV_RA race((*ra.lines)[row], true);
            // The races of one day at one racecourse share their files: the paths are made again
            // only for another (a key of other characters has none, as DataFilePath says).
            const bool plainKey = std::all_of(race.raceKey.begin(), race.raceKey.end(), [](char ch) {
                return (ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z');
            });
            if (!plainKey || race.raceKey.compare(0, 10, filesDay) != 0) {
                filesDay = plainKey ? race.raceKey.substr(0, 10) : std::string();
                runnerPath = records::DataFilePath(folders.dataFolder, "SE", race.raceKey);
                payoutPath = records::DataFilePath(folders.dataFolder, "HR", race.raceKey);
            }
            const records::IndexedLines *seLines = runnerFile.lines(runnerPath);
            const records::IndexedLines *hrLines = payoutFile.lines(payoutPath);
            if (!seLines)
                continue;

            static const records::LineField horseNumber = records::LayoutField(records::SeLayout(), "horseNumber");
            const std::size_t seLength = records::SeLayout().length();
            CourseRunnerSlots slots{};
            int runners = 0;
            for (std::string_view seLine : records::FindRunByKey(*seLines, race.raceKey, 3)) {
                if (runners >= kRunnerSlots)
                    break;
                const int number = horseNumber.number(seLine);
                if (seLine.size() != seLength || number < 1 || number > kRunnerSlots)
                    continue;
                const std::size_t slot = static_cast<std::size_t>(number - 1);
                runnerRecords[slot] = CourseRunnerOfLine(seLine);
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
            rows.push_back(BuildCourseRaceRow(race, slots, hr.get(), c.horseSelection, c.horseNumber, timeIndex));
            counter.add(race, slots, hr.get());
        }
    };
    constexpr std::size_t kMonthsAPiece = 4;
    const std::size_t pieces = (files.size() + kMonthsAPiece - 1) / kMonthsAPiece;
    struct Piece {
        std::vector<CourseRaceRows> rows;
        std::vector<std::size_t> monthEnds;   // the rows' count after each month
        CourseTallies tallies;
    };
    auto searchPiece = [&](std::size_t p) {
        Piece piece;
        CourseTallyCounter counter(piece.tallies);
        for (std::size_t i = p * kMonthsAPiece; i < files.size() && i < (p + 1) * kMonthsAPiece; ++i) {
            searchMonth(i, piece.rows, counter);
            piece.monthEnds.push_back(piece.rows.size());
        }
        return piece;
    };
    CourseTallyAdder adder(result.tallies);
    auto take = [&](std::size_t p, Piece &&piece) {
        std::size_t row = 0;
        for (std::size_t k = 0; k < piece.monthEnds.size(); ++k) {
            for (; row < piece.monthEnds[k]; ++row) {
                CourseRaceRows &rows = piece.rows[row];
                result.races.push_back(std::move(rows.race));
                for (CourseRunnerRow &r : rows.runners)
                    result.runners.push_back(std::move(r));
            }
            // The step before each month, as a loop over them would ask it.
            const std::size_t i = p * kMonthsAPiece + k;
            if (i + 1 == files.size() || !progress.step || progress.step(static_cast<int>(result.races.size()) + 1))
                continue;
            result.cancelled = true;
            // Stopped within the piece: the counts are those of its months up to this one, as a
            // loop would have added them; counted again, as they are few.
            if (k + 1 < piece.monthEnds.size()) {
                CourseTallies part;
                CourseTallyCounter counter(part);
                std::vector<CourseRaceRows> unused;
                for (std::size_t j = p * kMonthsAPiece; j <= i; ++j)
                    searchMonth(j, unused, counter);
                adder.add(part);
            } else {
                adder.add(piece.tallies);
            }
            return false;
        }
        adder.add(piece.tallies);
        return true;
    };
    if (!files.empty() && progress.step && !progress.step(1))
        result.cancelled = true;
    else
        (void)RunInOrder(pieces, searchPiece, take);
    result.courseItems = CourseItems(result.tallies.courses, c.racecourse == 0);
    return result;
}

} // namespace kv::analysis
