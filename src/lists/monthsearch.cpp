#include "lists/monthsearch.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <system_error>

#include "lists/racefiles.h"
#include "lists/raceconditions.h"
#include "platform/system/orderedwork.h"
#include "platform/text/cp932.h"
#include "race/racepace.h"
#include "records/codetables.h"
#include "records/jv_hr.h"
#include "records/jv_ra.h"
#include "records/jv_rc.h"
#include "records/linefield.h"
#include "records/recordfields.h"
#include "records/searchcolumns.h"
#include "records/textutil.h"

namespace kv::lists {

namespace {

using text::sj;

bool Has(std::string_view line, const std::string &word)
{
    return text::ContainsText(line, word);
}

} // namespace

RaceRange ReadRaceRange(const std::vector<std::string> &lines, int currentYear)
{
    static const std::string kIndex = sj("指数"), kDate = sj("日付"), kMeeting = sj("開催"), kEastWest = sj("東西"),
                             kBlank = sj("　"), kPayout = sj("配当");
    static const std::vector<std::string> kRunnerWords = [] {
        std::vector<std::string> w;
        for (const char *s : {"馬名", "馬齢・性別", "騎手名", "調教師名", "負担重量", "番", "ブリンカー", "着順", "人気",
                              "単勝ｵｯｽﾞ", "馬体重", "コーナー", "タイム", "上がり"})
            w.push_back(sj(s));
        return w;
    }();
    RaceRange r;
    r.toYear = currentYear;
    for (const std::string &line : lines) {
        if (Has(line, kIndex))
            r.indexWanted = true;
        if (Has(line, kPayout))
            r.payoutsInLines = true;
        if (Has(line, kDate)) {
            text::ReadFieldPair(line, 12, 18, 4, r.fromYear, r.toYear);
            text::ReadFieldPair(line, 26, 30, 2, r.fromMonth, r.toMonth);
            text::ReadFieldPair(line, 36, 40, 2, r.fromDay, r.toDay);
        } else if (Has(line, kMeeting)) {
            for (std::size_t k = 0; k <= 10; ++k) {
                if (text::FieldView(line, 12 + 2 * k, 2) == kBlank)
                    r.courses[k] = false;
                else if (k == 10)
                    r.courses[k] = true;
            }
        } else if (Has(line, kEastWest)) {
            r.affiliations = {Has(line, sj("関東馬")), Has(line, sj("関西馬")), Has(line, sj("招待馬"))};
        } else if (!r.runnerLines) {
            r.runnerLines = text::FieldView(line, 1, 4) == kIndex
                            || std::any_of(kRunnerWords.begin(), kRunnerWords.end(),
                                           [&](const std::string &w) { return Has(line, w); });
        }
    }
    if (r.fromYear > r.toYear)
        std::swap(r.fromYear, r.toYear);
    r.fromYear = std::max(r.fromYear, 1985);
    r.toYear = std::max(r.toYear, 1985);
    return r;
}

std::vector<std::filesystem::path> MonthFiles(const std::filesystem::path &dataFolder, const RaceRange &range)
{
    std::vector<std::filesystem::path> files;
    const int fromYear = std::max(range.fromYear, 1986);
    for (int year = range.toYear; year >= fromYear; --year) {
        for (int month = std::max(range.fromMonth, 1); month <= std::min(range.toMonth, 12); ++month) {
            for (const char *part : {"a", "b"}) {
                if (part[0] == 'b' && !range.courses[10])
                    continue;
                char name[32];
                std::snprintf(name, sizeof name, "RA%04d%02d%s.dat", year, month, part);
                std::filesystem::path path = dataFolder / "RA" / name;
                std::error_code ec;
                if (std::filesystem::is_regular_file(path, ec))
                    files.push_back(std::move(path));
            }
        }
    }
    return files;
}

namespace {

// A race of one month file that met every condition, with what its rows are made of.
// The rows are made where the race was read; the race itself is kept only for onAccept, so
// what a worker parsed is let go on the worker's thread.
struct MonthHit {
    std::size_t line = 0;                        // the race's line in the file
    std::vector<int> accepted;                   // the runners accepted in order, or -1 the race
    std::vector<ResultRow> rows;                 // their rows, when the search writes rows
    std::unique_ptr<records::JV_RA> race;        // for onAccept
    records::RaceHorseList runners;
    std::unique_ptr<records::JV_HR> payout;
};

struct MonthFileHits {
    std::size_t lines = 0; // 0 when the file could not be read
    std::vector<MonthHit> hits;
};

// The races of one month file that meet the conditions: what a worker of the search does, on any
// thread. Everything here reads only the record cache, the lines and the parsers.
MonthFileHits SearchMonthFile(const MonthSearch &search, const std::filesystem::path &path, const RaceLines &raceLines,
                              const RunnerLines &runnerLines, bool payoutsNeeded, bool runnerLoop)
{
    MonthFileHits out;
    const RaceRange &range = search.range;
    const records::RecordCache::FileColumns ra = search.cache.columns(path, records::RaceColumns::set());
    if (!ra.lines)
        return out;
    const records::FieldColumns &columns = *ra.columns;
    out.lines = columns.rows();
    const bool screened = runnerLoop && runnerLines.screens();
    static const records::LineField raceKeyField = records::LayoutField(records::RaLayout(), "raceKey");
    RaceFiles files(search.cache, search.dataFolder);
    for (std::size_t i = 0; i < columns.rows(); ++i) {
        using records::RaceColumns;
        // The race's key, results state and racecourse from its columns, then the lines of
        // the race alone: only a race that passes them has its runners and payouts read.
        const std::string_view division = columns.at(RaceColumns::DataDivision, i);
        if (!columns.present(i) || (division != "7" && division != "A" && division != "B"))
            continue;
        const int day = records::FieldNumber(columns.at(RaceColumns::Date, i).substr(6, 2));
        if (day < range.fromDay || day > range.toDay)
            continue;
        const int course = text::TextToIntDef(columns.at(RaceColumns::Course, i), 0);
        if (course >= 1 && course <= 10 && !range.courses[static_cast<std::size_t>(course - 1)])
            continue;
        // Read as JV_RA reads them.
        const auto distance = static_cast<std::uint16_t>(columns.number(RaceColumns::Distance, i));
        const auto track = static_cast<std::uint8_t>(columns.number(RaceColumns::TrackCode, i));
        if (!raceLines.distancePasses(distance, track))
            continue;
        // A race none of whose runners can pass is left before the race or its runners are parsed;
        // without such runner lines the race is tested first, and only one that passes is looked
        // up in the runner file.
        std::vector<std::string_view> seLines;
        if (screened) {
            seLines = files.runnerLines(raceKeyField.view((*ra.lines)[i]));
            if (std::none_of(seLines.begin(), seLines.end(), [&](std::string_view l) { return runnerLines.mayPass(l); }))
                continue;
        }
        auto race = std::make_unique<records::JV_RA>((*ra.lines)[i], true);
        if (!raceLines.passes(*race, nullptr, {}, search.timeIndex, RaceLinesOnly()))
            continue;
        if (!screened)
            seLines = files.runnerLines(race->raceKey);
        records::RaceHorseList runners = records::RecordReaders::ReadRaceHorsesOf(seLines, false);
        if (!RunnersListable(*race, runners))
            continue;
        std::unique_ptr<records::JV_HR> payout;
        if (payoutsNeeded)
            payout = files.payout(race->raceKey);
        if (!raceLines.passes(*race, payout.get(), runners, search.timeIndex, RunnerLinesOnly()))
            continue;
        MonthHit hit;
        if (!runnerLoop) {
            hit.accepted.push_back(-1);
        } else {
            const RaceReference reference = RaceReferenceOf(runners);
            const std::string pace = race::RacePaceText(*race, runners);
            const RunnerTest test{*race, runners, reference, pace, range.affiliations, search.timeIndex};
            for (std::size_t r = 0; r < runners.size(); ++r) {
                // The runners after a nameless line are not looked at.
                if (records::ShownName(runners[r]->horseName).empty())
                    break;
                if (!runnerLines.passes(test, r))
                    continue;
                if (!search.horseUnit) {
                    // The runner conditions only chose the race.
                    hit.accepted.push_back(-1);
                    break;
                }
                hit.accepted.push_back(static_cast<int>(r));
            }
            if (hit.accepted.empty())
                continue;
        }
        hit.line = i;
        if (search.writeRows && search.onRow) {
            const std::string reference = search.horseUnit ? ReferenceText(runners) : std::string();
            for (const int runner : hit.accepted)
                hit.rows.push_back(FormatResultRow(*race, runner < 0 ? std::string() : reference, runner,
                                                   runner < 0 ? payout.get() : nullptr, runners, search.timeIndex));
        }
        if (search.onAccept) {
            hit.race = std::move(race);
            hit.runners = std::move(runners);
            hit.payout = std::move(payout);
        }
        out.hits.push_back(std::move(hit));
    }
    return out;
}

} // namespace

int RunMonthSearch(const MonthSearch &search)
{
    const std::vector<std::filesystem::path> monthFiles = MonthFiles(search.dataFolder, search.range);
    const RaceRange &range = search.range;
    // An aggregated horse-unit list needs the payouts for the runs' own returns.
    const bool payoutsNeeded = !search.horseUnit || range.payoutsInLines || search.onAccept;
    const bool runnerLoop = search.horseUnit || search.raceInfoOnly;
    const int steps = static_cast<int>(monthFiles.size());
    const RaceLines raceLines(search.lines);
    const RunnerLines runnerLines(search.lines);
    int rows = 0;
    auto limitReached = [&] { return search.writeRows && search.rowsBefore + rows >= kRowLimit; };
    // The months are searched on several cores and handed over here in their order, where the
    // rows are handed on, the progress is told and the row limit is kept just as one pass over
    // the files would: the callbacks see the same calls.
    RunInOrder(
        monthFiles.size(),
        [&](std::size_t f) {
            return SearchMonthFile(search, monthFiles[f], raceLines, runnerLines, payoutsNeeded, runnerLoop);
        },
        [&](std::size_t f, MonthFileHits &&file) {
            const int step = static_cast<int>(f) + 1;
            const int year = text::TextToIntDef(monthFiles[f].filename().string().substr(2, 4), 0);
            if ((search.onStep && !search.onStep(step, steps, year, search.rowsBefore + rows)) || limitReached())
                return false;
            auto hit = file.hits.begin();
            for (std::size_t i = 0; i < file.lines; ++i) {
                if (i % 10 == 0 && search.onStep && !search.onStep(0, steps, year, search.rowsBefore + rows))
                    return false;
                if (limitReached())
                    return false;
                if (hit == file.hits.end() || hit->line != i)
                    continue;
                for (std::size_t a = 0; a < hit->accepted.size(); ++a) {
                    if (limitReached())
                        break;
                    if (a < hit->rows.size())
                        search.onRow(std::move(hit->rows[a]));
                    ++rows;
                    if (search.onAccept)
                        search.onAccept(*hit->race, hit->runners, hit->accepted[a], hit->payout.get());
                }
                ++hit;
            }
            return true;
        });
    return rows;
}

} // namespace kv::lists

namespace kv::lists {

bool CourseRecordMeetsConditions(const std::vector<std::string> &lines, int distance, int trackCode,
                                 int raceTypeCode)
{
    static const std::string kDistance = sj("距離"), kAgeClass = sj("馬齢条件");
    for (const std::string &line : lines) {
        if (Has(line, kDistance)) {
            if (!DistanceLinePasses(line, distance, trackCode))
                return false;
        } else if (Has(line, kAgeClass)) {
            if (!AgeLinePasses(line, raceTypeCode))
                return false;
        }
    }
    return true;
}

int RunRecordTimeSearch(const RecordTimeSearch &search)
{
    const RaceRange &range = search.range;
    int rows = 0;
    for (int course = 1; course <= 10; ++course) {
        if (!range.courses[static_cast<std::size_t>(course - 1)])
            continue;
        if (search.onStep && !search.onStep(course, rows))
            return rows;
        char name[16];
        std::snprintf(name, sizeof name, "RC%02d.dat", course);
        const records::RecordCache::LinesPtr lines = search.cache.lines(search.dataFolder / "RC" / name);
        if (!lines)
            continue;
        for (std::size_t i = lines->size(); i-- > 0;) {
            const records::JV_RC rc((*lines)[i], true);
            // Identification 2 marks a record of the graded races, which the list never shows.
            if (!rc.Valid || rc.recordDivision != 2 || rc.recordKind == 2)
                continue;
            if (rc.year < range.fromYear || rc.year > range.toYear || rc.month < range.fromMonth
                || rc.month > range.toMonth || rc.day < range.fromDay || rc.day > range.toDay)
                continue;
            if (!CourseRecordMeetsConditions(search.lines, rc.distance, rc.trackCode, rc.raceTypeCode))
                continue;
            const std::string raLine = search.readers.ReadRecordLine("RA", rc.raceKey);
            if (raLine.empty())
                continue;
            const records::JV_RA race(raLine, true);
            if (!race.Valid || (race.dataDivision != "7" && race.dataDivision != "A" && race.dataDivision != "B"))
                continue;
            const records::RaceHorseList runners = search.readers.ReadRaceHorses(race.raceKey, false, false);
            if (!RunnersListable(race, runners))
                continue;
            std::unique_ptr<records::JV_HR> payout;
            const std::string hrLine = search.readers.ReadRecordLine("HR", race.raceKey);
            if (!hrLine.empty()) {
                payout = std::make_unique<records::JV_HR>(hrLine, true);
                if (!payout->Valid)
                    payout.reset();
            }
            if (search.onRow)
                search.onRow(FormatResultRow(race, {}, -1, payout.get(), runners, search.timeIndex));
            ++rows;
        }
    }
    return rows;
}

} // namespace kv::lists
