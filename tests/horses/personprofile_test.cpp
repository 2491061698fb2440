/*
 * Tests the texts, links and colours of a jockey's or trainer's profile. Records are made from a
 * few named fields, by the Jockey helper for KS and directly for CH, and JockeyProfile or
 * TrainerProfile turns them into a PersonProfile for a given day. AgeOn, FirstEntry and the two
 * builders of search requests are also called on their own, which pins down their edge cases
 * without a whole profile around them.
 */
#include "horses/personprofile.h"

#include <gtest/gtest.h>

#include "platform/text/cp932.h"
#include "support/recordlines.h"

namespace {

using namespace kv::horses;
using kv::records::JV_CH;
using kv::records::JV_KS;
using kv::testsupport::LocalLine;
using kv::text::sj;

JV_KS Jockey(std::initializer_list<kv::testsupport::FieldValue> fields)
{
    JV_KS r(LocalLine("KS", fields), true);
    // EXPECT is used because the ASSERT macros return without a value and do not compile in a
    // function that returns a record.
    EXPECT_TRUE(r.Valid);
    return r;
}

TEST(PersonProfile, AgeTurnsOnTheBirthday)
{
    // 2024 - 1960 is 64, but the day before the birthday still counts one year less.
    EXPECT_EQ(AgeOn("19600402", "20240401"), 63);
    EXPECT_EQ(AgeOn("19600402", "20240402"), 64);
    EXPECT_EQ(AgeOn("19800512", "20240511"), 43);
    EXPECT_EQ(AgeOn("19800512", "20240512"), 44);

    const JV_KS j = Jockey({{"jockeyCode", "01001"}, {"birthDate", "19600402"}, {"licenceDate", "19800301"},
                            {"createdDate", 20240105}, {"affiliationCode", 1}});
    const PersonProfile p = JockeyProfile(j, "20240401");
    // Months and days take two columns, so 4 and 2 get a leading blank. The licence year comes
    // from licenceDate.
    EXPECT_EQ(p.birth, sj("1960/ 4/ 2生（63歳） 1980年免許交付"));
    EXPECT_EQ(p.update, sj("2024/ 1/ 5更新"));
    EXPECT_EQ(JockeyProfile(j, "20240402").birth, sj("1960/ 4/ 2生（64歳） 1980年免許交付"));
}

TEST(PersonProfile, FreeJockeyAndStable)
{
    const PersonProfile free = JockeyProfile(
        Jockey({{"jockeyCode", "01001"}, {"affiliationCode", 1}, {"trainerCode", "00000"}}), "20240401");
    // Trainer code 00000 means no stable: フリー takes its place and there is nothing to link to.
    EXPECT_EQ(free.affiliation, sj("美浦・フリー"));
    EXPECT_FALSE(free.trainerLink);
    EXPECT_EQ(free.affiliationPanel, (kv::look::Rgb{255, 224, 208}));
    EXPECT_EQ(free.affiliationFont, (kv::look::Rgb{223, 96, 0}));
    EXPECT_EQ(free.barEnabled, "1011");

    const PersonProfile stable = JockeyProfile(
        Jockey({{"jockeyCode", "01002"}, {"affiliationCode", 2}, {"trainerCode", "01050"},
                {"trainerShortName", sj("藤田　")}}),
        "20240401");
    // The full-width blank after 藤田 has to go before 厩舎 is added.
    EXPECT_EQ(stable.affiliation, sj("栗東・藤田厩舎"));
    EXPECT_TRUE(stable.trainerLink);
    EXPECT_EQ(stable.affiliationFont, (kv::look::Rgb{128, 0, 128}));

    const PersonProfile invited = JockeyProfile(
        Jockey({{"jockeyCode", "05001"}, {"affiliationCode", 1}, {"invitedFrom", sj("香港")}}), "20240401");
    // invitedFrom wins over affiliation code 1: the place replaces 美浦, and the colours become grey
    // and black. The text is filled to 18 bytes, 4 for 香港 and 14 blanks.
    EXPECT_EQ(invited.affiliation, sj("香港") + std::string(14, ' '));
    EXPECT_EQ(invited.affiliationPanel, (kv::look::Rgb{192, 192, 192}));
    EXPECT_EQ(invited.affiliationFont, kv::look::kBlack);
}

TEST(PersonProfile, NameAndHint)
{
    const PersonProfile p = JockeyProfile(Jockey({{"jockeyCode", "01001"}, {"personName", sj("武　豊")},
                                                  {"personNameKana", sj("ﾀｹ ﾕﾀｶ")},
                                                  {"personNameLatin", "Take Yutaka"}}),
                                          "20240401");
    EXPECT_EQ(p.caption, sj("騎手：武　豊") + std::string(34 - 6, ' '));
    EXPECT_EQ(p.nameHint, sj("01001:武  豊 (ﾀｹ ﾕﾀｶ)"));
    EXPECT_EQ(p.name, sj("武  豊 (ﾀｹ ﾕﾀｶ)"));
    // Without a kana name the English one stands in.
    const PersonProfile latin = JockeyProfile(
        Jockey({{"jockeyCode", "05001"}, {"personName", sj("ムーア")}, {"personNameLatin", "Ryan Moore"}}), "20240401");
    EXPECT_EQ(latin.nameHint, sj("05001:ムーア (Ryan Moore)"));
}

TEST(PersonProfile, RetiredTrainer)
{
    JV_CH t(LocalLine("CH", {{"trainerCode", "01050"}, {"deregistered", "1"}, {"birthDate", "19400110"},
                             {"licenceEndDate", "20100228"}, {"licenceDate", "00000000"}, {"affiliationCode", 2}}),
            true);
    ASSERT_TRUE(t.Valid);
    const PersonProfile p = TrainerProfile(t, "20240401");
    // Blanks follow 生 where an age and a licence year could stand: the trainer is deregistered and
    // licenceDate is all zeros.
    EXPECT_EQ(p.birth, sj("1940/ 1/10生         "));
    // A deregistered person shows the licence end with 抹消 where others show the creation date with
    // 更新.
    EXPECT_EQ(p.update, sj("2010/ 2/28抹消"));
    // The affiliation stands alone here; the part after ・ belongs to jockeys.
    EXPECT_EQ(p.affiliation, sj("栗東"));
    EXPECT_FALSE(p.trainerLink);
    EXPECT_EQ(p.barEnabled, "1111");
    EXPECT_TRUE(p.firstRide.empty());
    // No birth date: nothing at all.
    JV_CH unborn(LocalLine("CH", {{"trainerCode", "01051"}, {"birthDate", "00000000"}}), true);
    EXPECT_EQ(TrainerProfile(unborn, "20240401").birth, "");
}

TEST(PersonProfile, FirstRideAndWin)
{
    // Flat and jump first rides on the same day: the jump entry counts.
    const JV_KS j = Jockey({{"jockeyCode", "01001"},
                            {"firstRide.raceKey", "2001030103010203", 0},
                            {"firstRide.horseName", sj("フラットホース"), 0},
                            {"firstRide.finish", 3, 0},
                            {"firstRide.raceKey", "2001030103010111", 1},
                            {"firstRide.horseName", sj("ジャンプホース"), 1},
                            {"firstRide.finish", 0, 1},
                            {"firstRide.abnormalCode", 4, 1},
                            {"firstWin.raceKey", "2001050104020312", 0},
                            {"firstWin.horseName", sj("カチウマ"), 0}});
    const PersonProfile p = JockeyProfile(j, "20240401");
    // The race key starts with the date 20010301, followed by course 03 for 福島, and ends in race
    // number 11. Finish 0 with abnormal code 4 gives 競走中止 instead of a place. The horse's name is
    // filled to 18 bytes.
    EXPECT_EQ(p.firstRide, sj("2001/ 3/ 1　福島11Ｒ　ジャンプホース    　競走中止"));
    EXPECT_EQ(p.firstWin, sj("2001/ 5/ 1　新潟12Ｒ　カチウマ          "));

    std::array<kv::records::JV_HatuData, 2> e{};
    // Neither entry has a race key yet, so there is no first ride to point at.
    EXPECT_EQ(FirstEntry(e), nullptr);
    e[1].raceKey = "2001030103010111";
    // The result points into the array passed in, so it must not be used after that array is gone.
    EXPECT_EQ(FirstEntry(e), &e[1]);
    e[0].raceKey = "2001022803010111";
    // 28 February comes before 1 March, so the flat entry now counts.
    EXPECT_EQ(FirstEntry(e), &e[0]);
    const PersonProfile placed = JockeyProfile(
        Jockey({{"jockeyCode", "01001"}, {"firstRide.raceKey", "2001030103010203", 0}, {"firstRide.finish", 3, 0}}),
        "20240401");
    // ３着 is two full-width characters, hence four bytes.
    EXPECT_EQ(placed.firstRide.substr(placed.firstRide.size() - 4), sj("３着"));
}

TEST(PersonProfile, SearchRequests)
{
    EXPECT_EQ(HorseSearchLines("01050"), (std::vector<std::string>{sj("新規00"), sj("調教師名　 01050")}));
    const std::string tail = sj("年： 1～12月： 1～31日(土)(日)(他)");
    // The third argument picks the years: 0 is the current one, 1 the one before, and 2 runs from
    // 2023 to 2024.
    EXPECT_EQ(RaceSearchLines(true, "01001", 0, 2024),
              (std::vector<std::string>{sj("新規00"), sj("日付、曜日 2024～2024") + tail, sj("騎手名　　 01001")}));
    EXPECT_EQ(RaceSearchLines(false, "01050", 1, 2024)[1], sj("日付、曜日 2023～2023") + tail);
    EXPECT_EQ(RaceSearchLines(false, "01050", 2, 2024)[1], sj("日付、曜日 2023～2024") + tail);
    // The first argument decides whether the code is searched as a jockey or a trainer.
    EXPECT_EQ(RaceSearchLines(false, "01050", 4, 2024)[2], sj("調教師名　 01050"));
}

} // namespace
