#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/text/cp932.h"
#include "records/recordbuilder.h"
#include "support/recordlines.h"

// Small JV-Data records and feeds for the downloader's tests, built through the record layouts.
namespace kv::klvfetch::test {

namespace fs = std::filesystem;

// A race: date yyyymmdd, racecourse, race number; data division and creation date; turf 1600 m
// for 3-year-olds and up, ten registered runners, with laps that make a 1:34.0 race.
inline records::RecordBuilder Race(std::string_view raceKey, std::string_view division, std::string_view created)
{
    records::RecordBuilder b = testsupport::Build(
        "RA", {{"raceKey", std::string(raceKey)}, {"dataDivision", std::string(division)},
               {"createdDate", std::string(created)}, {"specialRaceNumber", 0}, {"shortName3", text::sj("ＡＢＣ")},
               {"raceTypeCode", 13}, {"condition", 10, 4}, {"distance", 1600}, {"trackCode", 17},
               {"turfGoing", 1}, {"dirtGoing", 1}, {"weatherCode", 1}, {"registeredCount", 10},
               {"starterCount", 10}});
    const int laps[] = {125, 110, 115, 118, 118, 117, 117, 120};
    for (int i = 0; i < 8; ++i)
        b.set("lapTime", laps[i], static_cast<std::size_t>(i));
    return b;
}

// A runner with its place, time m sss and last 3 furlongs.
inline records::RecordBuilder Runner(std::string_view raceKey, std::string_view horseId, int number,
                                     std::string_view division, std::string_view created, int place = 0,
                                     std::string_view time = "0000", int lastThreeF = 0)
{
    return testsupport::Build(
        "SE", {{"raceKey", std::string(raceKey)}, {"horseId", std::string(horseId)}, {"horseNumber", number},
               {"dataDivision", std::string(division)}, {"createdDate", std::string(created)},
               {"horseName", text::sj("ウマ")}, {"jockeyCode", "01001"}, {"trainerCode", "01002"},
               {"finalPlace", place}, {"arrivalOrder", place}, {"timeText", std::string(time)},
               {"lastThreeFText", std::to_string(lastThreeF)}, {"timeDiffText", "+001"}});
}

// A racehorse (name in UTF-8) by a sire and a dam.
inline records::RecordBuilder Horse(std::string_view horseId, std::string_view created, std::string_view name)
{
    return testsupport::Build(
        "UM", {{"horseId", std::string(horseId)}, {"dataDivision", "1"}, {"createdDate", std::string(created)},
               {"horseName", text::sj(name)}, {"sexCode", 1}, {"ancestorNumber", "1110000001", 0},
               {"ancestorNumber", "1120000002", 1}, {"breederCode", "00012345"}, {"ownerCode", "000123"}});
}

// A breeding horse (name in UTF-8): sex 1 a sire, 2 a dam.
inline records::RecordBuilder Breeder(std::string_view number, int sex, std::string_view name, int birthYear)
{
    return testsupport::Build("HN", {{"breedingNumber", std::string(number)}, {"dataDivision", "1"},
                                     {"createdDate", "20240101"}, {"sexCode", sex}, {"horseName", text::sj(name)},
                                     {"birthYear", birthYear}});
}

inline std::string ReadWholeFile(const fs::path &file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A temporary folder per test with a feed and a data folder in it.
class TempTree : public ::testing::Test {
protected:
    void SetUp() override
    {
        root = fs::temp_directory_path() /
               ("kv_klvfetch_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name() + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        feed = root / "feed";
        data = root / "data";
        product = root / "product";
        fs::create_directories(feed);
    }
    void TearDown() override { fs::remove_all(root); }

    // One stored file of the feed: its records, each ended by CR LF.
    void writeFeedFile(std::string_view spec, std::string_view name, const std::vector<std::string> &records)
    {
        const fs::path file = feed / "stored" / std::string(spec) / std::string(name);
        fs::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary);
        for (const auto &r : records)
            out << r << "\r\n";
    }

    static std::string readFile(const fs::path &file) { return ReadWholeFile(file); }

    fs::path root, feed, data, product;
};

} // namespace kv::klvfetch::test
