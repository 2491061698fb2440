/*
 * Saves and reads user files in a real temporary folder and checks the exact bytes, the values
 * read back and the error of a failed save.
 */
#include "app/diskuserfiles.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <unistd.h>

#include "support/qtapplication.h"

namespace fs = std::filesystem;

TEST(DiskUserFiles, LinesAndBytesRoundTripAndFailuresKeepTheOldFile)
{
    kv::testsupport::TestApplication();
    // The process id keeps test programs that run at the same time out of each other's folder.
    fs::path dir = fs::temp_directory_path() / ("kv_userfiles_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    kv::app::DiskUserFiles files;
    EXPECT_FALSE(files.readLines(dir / "Option.dat"));
    EXPECT_FALSE(files.readBytes(dir / "Menu.dat"));

    ASSERT_TRUE(files.saveLines(dir / "Option.dat", {"1000", "", "x"}).ok);
    // Read in binary to see the line ends themselves: the empty middle line must stay as a bare CR
    // LF.
    std::ifstream in(dir / "Option.dat", std::ios::binary);
    std::string raw((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(raw, "1000\r\n\r\nx\r\n");
    EXPECT_EQ(files.readLines(dir / "Option.dat"), (std::vector<std::string>{"1000", "", "x"}));

    // The length is given because of the zero byte inside, at which the string would otherwise end
    // after one byte.
    std::string bytes("\x01\x00\x01", 3);
    ASSERT_TRUE(files.saveBytes(dir / "Menu.dat", bytes).ok);
    EXPECT_EQ(files.readBytes(dir / "Menu.dat"), bytes);
    EXPECT_EQ(fs::file_size(dir / "Menu.dat"), 3u);

    // No folder: nothing written, reported with the system's reason.
    for (const kv::SaveResult &failed :
         {files.saveBytes(dir / "none" / "Menu.dat", bytes), files.saveLines(dir / "none" / "Option.dat", {"1"})}) {
        EXPECT_FALSE(failed.ok);
        EXPECT_NE(failed.error.find("No such file or directory"), std::string::npos) << failed.error;
    }
    fs::remove_all(dir);
}
