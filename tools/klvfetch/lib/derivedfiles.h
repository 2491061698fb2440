#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "klvfetch/lib/timefiles.h"

// The files the downloader derives from the records it stored: the run histories, the index
// files and the time files. The downloader writes them and the database check recomputes them
// through the same functions.
namespace kv::klvfetch {

// The runs of one race from its RA line (empty when the database has none) and the SE lines of
// a file sorted by key: for each runner of the race its KRS key and its KRS line, or an empty
// line when the runner has no run to keep (no race line, no result).
void ForEachRunOfRace(std::string_view raLine, const std::vector<std::string> &seLines, std::string_view raceKey,
                      const std::function<void(const std::string &key, const std::string &line)> &each);

// An index file and the record files it is made from, relative to the database root.
struct IndexPlan {
    std::string target;
    std::string kind;                  // of the records: "RA", "UM", "HN", "KS", "CH"
    std::vector<std::string> sources;
};

// RA/RA<yyyy>.idx from the race files of the year ("0000": the files up to 1985).
[[nodiscard]] IndexPlan RaceIndexPlan(const std::string &year);
// UM/UM<yyyy>.idx from the ten horse files of the birth year ("0000": up to 1976).
[[nodiscard]] IndexPlan HorseIndexPlan(const std::string &year);
// HN/HN1<d>.idx or HN/HN2<d>.idx beside its record file; name is "HN1<d>" or "HN2<d>".
[[nodiscard]] IndexPlan BreedingIndexPlan(const std::string &name);
// KS/KS.idx or CH/CH.idx from every KS*.dat or CH*.dat file there is.
[[nodiscard]] IndexPlan PersonIndexPlan(const std::filesystem::path &databaseRoot, const std::string &kind);

// The lines of an index file as its records give them, sorted by their key. Records of data
// division "0" (deleted by the service) are left out.
[[nodiscard]] std::vector<std::string> IndexLines(const std::filesystem::path &databaseRoot, const IndexPlan &plan);

// One year's races (from the JRA half of the race files) gathered for its time files.
[[nodiscard]] YearTimeFiles TimeFilesOfYear(const std::filesystem::path &databaseRoot, int year);

// Time/T<yyyy>.dat and Time/P<yyyy>.dat.
[[nodiscard]] std::string VariantFileTarget(int year);
[[nodiscard]] std::string PaceFileTarget(int year);

} // namespace kv::klvfetch
