/*
 * Recomputes the content of the run history, index and time files from the stored record files,
 * and writes nothing itself. An IndexPlan names a target and its sources, and IndexLines then
 * reads those sources below the database root and returns the sorted lines. ForEachRunOfRace works
 * on lines its caller has already loaded, while TimeFilesOfYear loads the race and runner files
 * itself. Both find the runners of a race through RunnersOf, which needs the SE lines sorted by
 * key.
 */
#include "klvfetch/lib/derivedfiles.h"

#include <algorithm>

#include "klvfetch/lib/databaserecord.h"
#include "klvfetch/lib/dbfile.h"
#include "klvfetch/lib/indexlines.h"
#include "klvfetch/lib/krsline.h"
#include "records/field.h"
#include "records/jv_ra.h"
#include "records/jv_se.h"
#include "records/keycompare.h"
#include "records/recordfiles.h"
#include "records/sortedlines.h"
#include "records/textutil.h"

namespace kv::klvfetch {

namespace fs = std::filesystem;

namespace {

using records::FieldView;

std::string Month(int m)
{
    return records::IntToZeroPadded(true, 2, m);
}

// Index lines begin with their key.
template <std::size_t N> int CompareLeadingKey(std::string_view a, std::string_view b)
{
    // Only the first N bytes count, and a shorter line is compared whole. Lines with the same key
    // are equal here, whatever follows the key.
    return records::CompareKeyText(a.substr(0, std::min(a.size(), N)), b.substr(0, std::min(b.size(), N)));
}

// The runners of a race in a sorted SE file: [first, end).
std::pair<std::size_t, std::size_t> RunnersOf(const std::vector<std::string> &seLines, std::string_view raceKey)
{
    const int first = records::FindFirstByKey(seLines, raceKey, 3);
    // A race without runners gives an empty range, so the callers' loops simply do not run.
    if (first < 0)
        return {0, 0};
    std::size_t end = static_cast<std::size_t>(first);
    // The race key is the 16 characters from position 3. The walk ends at the first runner of
    // another race, so in an unsorted file it would miss runners.
    while (end < seLines.size() && FieldView(seLines[end], 3, 16) == raceKey)
        ++end;
    return {static_cast<std::size_t>(first), end};
}

} // namespace

void ForEachRunOfRace(std::string_view raLine, const std::vector<std::string> &seLines, std::string_view raceKey,
                      const std::function<void(const std::string &key, const std::string &line)> &each)
{
    // A race deleted by its race record (division 0) is no past run of anybody.
    const std::size_t divisionAt = static_cast<std::size_t>(DatabaseKeyLength("RA")) + 3;
    const bool raceStands = !raLine.empty() && FieldView(raLine, divisionAt, 1) != "0";
    const auto [first, end] = RunnersOf(seLines, raceKey);
    for (std::size_t j = first; j < end; ++j) {
        const std::string &seLine = seLines[j];
        // The callback is called for each runner, also when the race was deleted or the runner has
        // no finished run. The empty line then tells the caller that this key has no run to keep.
        const std::string line = raceStands && IsFinishedRun(seLine) ? MakeKRSLine(raLine, seLine) : std::string();
        each(KRSKeyOfRunner(seLine), line);
    }
}

IndexPlan RaceIndexPlan(const std::string &year)
{
    IndexPlan plan{records::IndexFilePath({}, "RA", year).generic_string(), "RA", {}};
    if (year == "0000") {
        plan.sources = {"RA/RA000000a.dat", "RA/RA000000b.dat"};
        return plan;
    }
    // This gives 24 sources in date order, for "2025" from RA/RA202501a.dat to RA/RA202512b.dat.
    // Months without a file may be listed, because loading a missing file yields no lines.
    for (int m = 1; m <= 12; ++m)
        for (const char *half : {"a", "b"})
            plan.sources.push_back("RA/RA" + year + Month(m) + half + ".dat");
    return plan;
}

IndexPlan HorseIndexPlan(const std::string &year)
{
    IndexPlan plan{records::IndexFilePath({}, "UM", year).generic_string(), "UM", {}};
    if (year == "0000") {
        plan.sources = {"UM/UM00000.dat"};
        return plan;
    }
    // The ten files differ in one last digit, from UM/UM20200.dat to UM/UM20209.dat for "2020".
    for (int d = 0; d <= 9; ++d)
        plan.sources.push_back("UM/UM" + year + std::to_string(d) + ".dat");
    return plan;
}

IndexPlan BreedingIndexPlan(const std::string &name)
{
    return {"HN/" + name + ".idx", "HN", {"HN/" + name + ".dat"}};
}

IndexPlan PersonIndexPlan(const fs::path &databaseRoot, const std::string &kind)
{
    IndexPlan plan{records::IndexFilePath({}, kind, "").generic_string(), kind, {}};
    // These sources come from a listing of the folder, so the plan holds only for the files
    // present at this moment.
    for (const auto &name : records::ListFileNames(databaseRoot / kind / (kind + "*.dat")))
        plan.sources.push_back(kind + "/" + name);
    return plan;
}

std::vector<std::string> IndexLines(const fs::path &databaseRoot, const IndexPlan &plan)
{
    // The key starts at position 3 and the data division follows it directly: a key of 16
    // characters puts the division at 19.
    const std::size_t divisionAt = static_cast<std::size_t>(DatabaseKeyLength(plan.kind)) + 3;
    std::vector<std::string> lines;
    for (const auto &source : plan.sources) {
        // The loop's reference to the member keeps the temporary StoredFile alive until the loop
        // ends. An unreadable source adds no lines and raises no error here.
        for (const auto &line : LoadStoredFile(databaseRoot / source).lines) {
            if (FieldView(line, divisionAt, 1) == "0")
                continue;
            // A kind other than these three is treated as a person kind.
            std::string index = plan.kind == "RA"   ? RaceIndexLine(line)
                                : plan.kind == "UM" ? HorseIndexLine(line)
                                : plan.kind == "HN" ? BreedingIndexLine(line)
                                                    : PersonIndexLine(plan.kind, line);
            if (!index.empty())
                lines.push_back(std::move(index));
        }
    }
    const records::LineComparer order = plan.kind == "RA"   ? CompareLeadingKey<16>
                                        : plan.kind == "UM" || plan.kind == "HN" ? CompareLeadingKey<10>
                                                                                  : CompareLeadingKey<5>;
    // The sort is stable, so lines with equal keys stay in the order of plan.sources and of the
    // lines within each source.
    records::StableSortLines(lines, order);
    return lines;
}

YearTimeFiles TimeFilesOfYear(const fs::path &databaseRoot, int year)
{
    YearTimeFiles files;
    std::vector<std::string> groups;
    // Years up to 1985 share one file, whereas 1986 has its own from "198601a" to "198612a".
    if (year > 1985)
        for (int m = 1; m <= 12; ++m)
            groups.push_back(records::IntToZeroPadded(true, 4, year) + Month(m) + "a");
    else
        groups.push_back("000000a");
    for (const auto &group : groups) {
        const auto raLines = LoadStoredFile(databaseRoot / ("RA/RA" + group + ".dat")).lines;
        if (raLines.empty())
            continue;
        const auto seLines = LoadStoredFile(databaseRoot / ("SE/SE" + group + ".dat")).lines;
        for (const auto &raLine : raLines) {
            records::JV_RA race(raLine, true);
            // The year test matters for the shared file: when 1980 is gathered, a race of 1975
            // from the same file is skipped.
            if (!race.Valid || race.year != year)
                continue;
            std::vector<records::JV_SE> runners;
            const auto [first, end] = RunnersOf(seLines, race.raceKey);
            for (std::size_t j = first; j < end; ++j) {
                records::JV_SE se(seLines[j], true);
                if (se.Valid)
                    runners.push_back(std::move(se));
            }
            // The SE file is ordered by its key, so the runners are put in order of horse number
            // before they are added. Equal numbers keep their file order.
            std::stable_sort(runners.begin(), runners.end(), [](const records::JV_SE &a, const records::JV_SE &b) {
                return a.horseNumber < b.horseNumber;
            });
            files.addRace(race, runners);
        }
    }
    return files;
}

std::string VariantFileTarget(int year)
{
    return "Time/T" + records::IntToZeroPadded(true, 4, year) + ".dat";
}

std::string PaceFileTarget(int year)
{
    return "Time/P" + records::IntToZeroPadded(true, 4, year) + ".dat";
}

} // namespace kv::klvfetch
