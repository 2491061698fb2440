#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "race/timeanalysis.h"
#include "racecard/cardservices.h"
#include "records/recordcache.h"
#include "support/tempfolder.h"

namespace {

// One pace-file meeting block: "*" + mmdd + racecourse, then twelve records of the given text.
std::string PaceBlock(const std::string &record)
{
    std::string block = "*010506";
    for (int r = 0; r < 12; ++r)
        block += record;
    return block;
}

void WritePaceFile(const std::filesystem::path &path, const std::string &line)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << line << "\r\n";
}

// The held time files and their index live from one card to the next; a file rewritten between
// two cards must be read again.
TEST(DatabaseCardServices, HeldTimeFilesFollowTheFileFromCardToCard)
{
    kv::testsupport::TempFolder temp("kv_cardservices");
    kv::records::Folders folders;
    folders.dataFolder = temp.path();
    const auto paceFile = temp / "Time" / "P2020.dat";
    WritePaceFile(paceFile, PaceBlock("1331341"));

    kv::records::RecordCache cache;
    kv::race::TimeAnalysis time(folders, cache);
    kv::racecard::DatabaseCardServices services(time, folders, cache);
    const std::string key = "2020010506010103";

    services.beginActivation();
    EXPECT_EQ(services.ReadRacePace(key), "1331341");
    EXPECT_EQ(services.ReadRacePace("2020010606010103"), "");
    services.endActivation();

    WritePaceFile(paceFile, PaceBlock("2345356"));
    services.beginActivation();
    EXPECT_EQ(services.ReadRacePace(key), "2345356");
    services.endActivation();

    std::filesystem::remove(paceFile);
    services.beginActivation();
    EXPECT_EQ(services.ReadRacePace(key), "");
    services.endActivation();

    // A database built anew elsewhere: the held file names follow the root.
    kv::testsupport::TempFolder moved("kv_cardservices_moved");
    WritePaceFile(moved / "Time" / "P2020.dat", PaceBlock("4350351"));
    folders.dataFolder = moved.path();
    services.beginActivation();
    EXPECT_EQ(services.ReadRacePace(key), "4350351");
    services.endActivation();
}

} // namespace
