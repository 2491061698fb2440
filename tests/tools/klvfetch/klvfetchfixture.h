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

// Small JV-Data records and feeds for the downloader's tests, built through the record layouts.
namespace kv::klvfetch::test {

namespace fs = std::filesystem;

// A race: date yyyymmdd, racecourse, race number; data division and creation date; turf 1600 m
// for 3-year-olds and up, ten registered runners, with laps that make a 1:34.0 race.
inline records::RecordBuilder Race(std::string_view raceKey, std::string_view division, std::string_view created)
{
    records::RecordBuilder b("RA");
    b.set("raceKey", raceKey).set("dataDivision", division).set("createdDate", created);
    b.set("specialRaceNumber", 0LL).set("shortName3", text::sj("ＡＢＣ")).set("raceTypeCode", 13LL);
    b.set("condition", 10LL, 4).set("distance", 1600LL).set("trackCode", 17LL).set("turfGoing", 1LL);
    b.set("dirtGoing", 1LL).set("weatherCode", 1LL).set("registeredCount", 10LL).set("starterCount", 10LL);
    const int laps[] = {125, 110, 115, 118, 118, 117, 117, 120};
    for (int i = 0; i < 8; ++i)
        b.set("lapTime", laps[i], static_cast<std::size_t>(i));
    return b;
}

// A runner (name given in UTF-8 where asked) with its place, time m sss and last 3 furlongs.
inline records::RecordBuilder Runner(std::string_view raceKey, std::string_view horseId, int number,
                                     std::string_view division, std::string_view created, int place = 0,
                                     std::string_view time = "0000", int lastThreeF = 0)
{
    records::RecordBuilder b("SE");
    b.set("raceKey", raceKey).set("horseId", horseId).set("horseNumber", number);
    b.set("dataDivision", division).set("createdDate", created).set("horseName", text::sj("ウマ"));
    b.set("jockeyCode", "01001").set("trainerCode", "01002").set("finalPlace", place);
    b.set("arrivalOrder", place).set("timeText", time).set("lastThreeFText", std::to_string(lastThreeF));
    b.set("marginCode", "   ").set("timeDiffText", "+001");
    return b;
}

inline records::RecordBuilder Horse(std::string_view horseId, std::string_view created, std::string_view name)
{
    records::RecordBuilder b("UM");
    b.set("horseId", horseId).set("dataDivision", "1").set("createdDate", created).set("horseName", text::sj(name));
    b.set("sexCode", 1LL).set("ancestorNumber", "1110000001", 0).set("ancestorNumber", "1120000002", 1);
    b.set("breederCode", "00012345").set("ownerCode", "000123");
    return b;
}

inline records::RecordBuilder Breeder(std::string_view number, int sex, std::string_view name, int birthYear)
{
    records::RecordBuilder b("HN");
    b.set("breedingNumber", number).set("dataDivision", "1").set("createdDate", "20240101");
    b.set("sexCode", sex).set("horseName", text::sj(name)).set("birthYear", birthYear);
    return b;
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

    static std::string readFile(const fs::path &file)
    {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    fs::path root, feed, data, product;
};

} // namespace kv::klvfetch::test
