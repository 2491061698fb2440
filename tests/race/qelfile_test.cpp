#include "race/qelfile.h"

#include <gtest/gtest.h>

#include "platform/text/cp932.h"

namespace {

using kv::race::QelClassDigit;
using kv::text::sj;

TEST(QelCreatorLine, NamesKelvaroAndItsVersion)
{
    EXPECT_EQ(kv::race::QelCreatorLine("2.33a"), sj("ケルバ　　　　　　　Ver2.33a"));
}

TEST(QelClassDigit, TheDerbyThenTheGrade)
{
    struct Case {
        const char *title;
        const char *grade;
        char digit;
    };
    const Case cases[] = {
        {"第８８回東京優駿(G1)", "A", '0'},  // the Derby before its grade
        {"第８８回東京優駿", "C", '0'},
        {"第８１回桜花賞(G1)", "A", '5'},
        {"第８２回優駿牝馬(G1)", "A", '5'},
        {"第８１回皐月賞(G1)", "A", '5'},
        {"第８２回菊花賞(G1)", "A", '5'},
        {"第７１回安田記念(G1)", "A", '2'},
        {"第６９回毎日王冠(G2)", "B", '3'},
        {"第５８回京成杯(G3)", "C", '4'},
        {"障害オープン", "E", '1'},
        {"３歳以上１勝クラス", " ", '0'},
        {"リステッド", "L", '0'},
        {"", "", '0'},
        {"第８１回桜花賞(G1)", "B", '3'},  // a classic name decides only among grade A races
    };
    for (const Case &c : cases) {
        std::string line = "2021053005020811" + sj(c.title);
        EXPECT_EQ(QelClassDigit(line, c.grade), c.digit) << c.title;
    }
}

TEST(QelClassDigit, IgnoresMatchesAcrossCharacters)
{
    // The bytes of 桜花賞 preceded by a lone lead byte would be the trail byte of that character:
    // a byte search that accepts such a match would call any grade A race a classic.
    std::string line = "\x88" + sj("桜花賞");
    EXPECT_EQ(QelClassDigit(line, "A"), '2');
}

TEST(QelPaths, QelBesideKelvaroAndTheFileInTheExTempFolder)
{
    kv::records::Folders folders;
    folders.programFolder = "/opt/kelvaro";
    folders.exTempFolder = "/home/u/.local/share/Kelvaro/KelvaroEX/Tmp";
    EXPECT_EQ(kv::race::QelProgramPath(folders), std::filesystem::path("/opt/kelvaro/Qel"));
    EXPECT_EQ(kv::race::QelFilePath(folders),
              std::filesystem::path("/home/u/.local/share/Kelvaro/KelvaroEX/Tmp/qel.dat"));
}

} // namespace
