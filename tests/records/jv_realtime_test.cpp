// The real-time change records, the schedule and the special registration, each from a line
// written at its published positions.
#include <string>

#include <gtest/gtest.h>

#include "platform/text/cp932.h"
#include "records/codetables.h"
#include "records/jv_av.h"
#include "records/jv_cc.h"
#include "records/jv_jc.h"
#include "records/jv_tc.h"
#include "records/jv_tk.h"
#include "records/jv_we.h"
#include "records/jv_wh.h"
#include "records/jv_ys.h"
#include "records/recordbuilder.h"

using namespace kv::records;
using kv::text::sj;

namespace {

// Eight digits of date, then two each for course, meeting, day of the meeting and race: 20050612,
// 05, 03, 02, 11. The tests below expect those numbers back, so a change here changes them as
// well.
const std::string kRaceKey = "2005061205030211";

// A JV-Data record of `length` characters: kind, data division and creation date, the race key
// at 12 and the rest blank; `fields` are written at their JV-Data positions.
std::string JvRecord(const char *kind, std::size_t length, char division,
                     std::initializer_list<std::pair<std::size_t, std::string>> fields)
{
    // The length is fixed here and has to stay so. std::string::replace near the end removes what
    // is left but inserts the whole text, so a field that overran the record would lengthen it.
    std::string record(length, ' ');
    record.replace(0, 2, kind);
    record[2] = division;
    record.replace(3, 8, "20050612");
    record.replace(11, 16, kRaceKey);
    // Positions count from 1, string indexes from 0. The fields go in after the header, so a field
    // given a position below 28 would overwrite the header or race key.
    for (const auto &[pos, text] : fields)
        record.replace(pos - 1, text.size(), text);
    return record;
}

// The local line of a JV-Data record: the key cut from the given stretches, then the record from
// its third character.
std::string LocalLine(const std::string &record, std::initializer_list<std::pair<std::size_t, std::size_t>> key)
{
    std::string line = record.substr(0, 2);
    // The stretches are joined in the order given, and the same bytes stay in the record behind
    // them, so a key stands twice in a local line. For AV that makes 2 + 18 + 74 = 94 bytes out of
    // 76.
    for (const auto &[pos, width] : key)
        line += record.substr(pos - 1, width);
    return line + record.substr(2);
}

} // namespace

TEST(JV_AV, ScratchingFromTheRecord)
{
    const std::string record = JvRecord("AV", 76, '1', {{28, "06121030"}, {36, "07"}, {38, sj("テストホース")}, {74, "001"}});
    // The key is cut in two pieces because the announcement time at 28 to 35 lies between the race
    // key and the horse number and is not part of this key.
    const std::string line = LocalLine(record, {{12, 16}, {36, 2}});
    const JV_AV av(line, true);
    ASSERT_TRUE(av.Valid);
    EXPECT_EQ(av.key, kRaceKey + "07");
    EXPECT_EQ(av.raceKey, kRaceKey);
    EXPECT_EQ(av.horseNumber, 7);
    EXPECT_EQ(av.dataDivision, "1");
    EXPECT_EQ(av.createdDate, 20050612u);
    EXPECT_EQ(av.raceNumber, 11);
    EXPECT_EQ(av.announceTime, "06121030");
    // Six full-width characters take 12 bytes in this encoding; the remaining 24 of the 36 are
    // blanks, which the record keeps.
    EXPECT_EQ(av.horseName.substr(0, 12), sj("テストホース"));
    EXPECT_EQ(av.horseName.size(), 36u);
    EXPECT_EQ(av.reasonCode, "001");
    // The way back: the same values set by name must give the JV-Data record byte for byte,
    // without the key in front. It ties the builder's field table to the positions written by hand
    // above.
    EXPECT_EQ(RecordBuilder("AV").set("key", kRaceKey + "07").set("dataDivision", "1")
                  .set("createdDate", 20050612).set("announceTime", "06121030")
                  .set("horseName", sj("テストホース")).set("reasonCode", "001").jvData(),
              record);
}

TEST(JV_JC, JockeyChangeBlocks)
{
    // Two blocks of 43 bytes with the same layout: weight 3, jockey code 5, name 34, apprentice
    // code 1. The new jockey's begins at 74, the previous one's at 74 + 43 = 117, and the last
    // byte is 159.
    const std::string record = JvRecord("JC", 159, '1',
                                        {{28, "06121030"}, {36, "07"}, {38, sj("テストホース")},
                                         {74, "560"}, {77, "05501"}, {82, sj("新騎手")}, {116, "1"},
                                         {117, "570"}, {120, "01126"}, {125, sj("旧騎手")}, {159, "0"}});
    // One stretch is enough here, as race key, announcement time and horse number adjoin: 16 + 8 +
    // 2 = 26 bytes from 12.
    const JV_JC jc(LocalLine(record, {{12, 26}}), true);
    ASSERT_TRUE(jc.Valid);
    EXPECT_EQ(jc.key, kRaceKey + "06121030" + "07");
    EXPECT_EQ(jc.announceTime, "06121030");
    EXPECT_EQ(jc.horseNumber, 7);
    EXPECT_EQ(jc.dataDivision, "1");
    EXPECT_EQ(jc.horseName.substr(0, 12), sj("テストホース"));
    EXPECT_EQ(jc.weightCarried, "560");
    EXPECT_EQ(jc.jockeyCode, "05501");
    EXPECT_EQ(jc.jockeyName.substr(0, 6), sj("新騎手"));
    EXPECT_EQ(jc.jockeyName.size(), 34u);
    EXPECT_EQ(jc.apprenticeCode, 1);
    EXPECT_EQ(jc.prevWeightCarried, "570");
    EXPECT_EQ(jc.prevJockeyCode, "01126");
    EXPECT_EQ(jc.prevJockeyName.substr(0, 6), sj("旧騎手"));
    EXPECT_EQ(jc.prevApprenticeCode, 0);
}

TEST(JV_WH, BodyWeightsOfEighteenRunners)
{
    // The entries start at 36 and take 45 bytes: number 2, name 36, weight 3, signed change 4.
    // Eighteen of them end at 35 + 18 * 45 = 845. Writing the first and the last one shows a wrong
    // stride, which an error in the first entry alone would not.
    const std::string record = JvRecord("WH", 845, '1',
                                        {{28, "06121400"}, {36, "01"}, {38, sj("イチバン")}, {74, "486+004"},
                                         {36 + 17 * 45, "18"}, {74 + 17 * 45, "502-012"}, {74 + 45, "470   0"}});
    const JV_WH wh(LocalLine(record, {{12, 16}}), true);
    ASSERT_TRUE(wh.Valid);
    EXPECT_EQ(wh.raceKey, kRaceKey);
    EXPECT_EQ(wh.announceTime, "06121400");
    EXPECT_EQ(wh.entries[0].horseNumber, 1);
    EXPECT_EQ(wh.entries[0].horseName.substr(0, 8), sj("イチバン"));
    EXPECT_EQ(wh.entries[0].bodyWeight, 486);
    EXPECT_EQ(wh.entries[0].weightChangeText, "+004");
    EXPECT_EQ(wh.entries[0].weightChange, 4);
    // A change written as three blanks and a 0 reads as 0.
    EXPECT_EQ(wh.entries[1].weightChange, 0);
    EXPECT_EQ(wh.entries[17].horseNumber, 18);
    EXPECT_EQ(wh.entries[17].bodyWeight, 502);
    EXPECT_EQ(wh.entries[17].weightChange, -12);
}

TEST(JV_TC_CC, PostTimeAndCourseChanges)
{
    // The new time comes before the old one: 1550, then 1540.
    const JV_TC tc(LocalLine(JvRecord("TC", 43, '1', {{28, "06121000"}, {36, "15501540"}}), {{12, 16}}), true);
    ASSERT_TRUE(tc.Valid);
    EXPECT_EQ(tc.dataDivision, "1");
    EXPECT_EQ(tc.announceTime, "06121000");
    EXPECT_EQ(tc.startHour, 15);
    EXPECT_EQ(tc.startMinute, 50);
    EXPECT_EQ(tc.prevStartHour, 15);
    EXPECT_EQ(tc.prevStartMinute, 40);

    // The 13 digits split as 2300, 23, 1400, 11 and 3: new distance and track, previous distance
    // and track, then the reason.
    const JV_CC cc(LocalLine(JvRecord("CC", 48, '1', {{28, "06120900"}, {36, "2300231400113"}}), {{12, 16}}), true);
    ASSERT_TRUE(cc.Valid);
    EXPECT_EQ(cc.raceKey, kRaceKey);
    EXPECT_EQ(cc.distance, 2300);
    EXPECT_EQ(cc.trackCode, 23);
    EXPECT_EQ(cc.prevDistance, 1400);
    EXPECT_EQ(cc.prevTrackCode, 11);
    EXPECT_EQ(cc.reasonCode, 3);
}

TEST(JV_WE, WeatherAndGoingBeforeAndAfter)
{
    // Built by hand because the key is that of a meeting day, 14 digits without a race number,
    // while JvRecord writes 16.
    std::string record(40, ' ');
    record.replace(0, 11, "WE120050612");
    // After the meeting day and the time come the kind of change and two groups of three codes in
    // the order weather, turf, dirt: 124 is the state now, 123 the one before.
    record.replace(11, 29, "20050612050302" "06121130" "3" "124" "123");
    // 14 + 8 + 1 = 23 bytes: the kind of change belongs to the key too.
    const JV_WE we(LocalLine(record, {{12, 23}}), true);
    ASSERT_TRUE(we.Valid);
    EXPECT_EQ(we.key, "20050612050302061211303");
    EXPECT_EQ(we.year, 2005);
    EXPECT_EQ(we.month, 6);
    EXPECT_EQ(we.day, 12);
    EXPECT_EQ(we.courseCode, "05");
    EXPECT_EQ(we.meetingNumber, 3);
    EXPECT_EQ(we.meetingDay, 2);
    EXPECT_EQ(we.announceTime, "06121130");
    EXPECT_EQ(we.changeKind, 3);
    EXPECT_EQ(we.dataDivision, "1");
    EXPECT_EQ(we.createdDate, 20050612u);
    EXPECT_EQ(we.weatherCode, 1);
    EXPECT_EQ(we.turfGoing, 2);
    EXPECT_EQ(we.dirtGoing, 4);
    EXPECT_EQ(we.prevWeatherCode, 1);
    EXPECT_EQ(we.prevTurfGoing, 2);
    EXPECT_EQ(we.prevDirtGoing, 3);
}

TEST(JV_YS, MeetingDayWithItsGradedRaces)
{
    RecordBuilder b("YS");
    // setAt counts in the local line, where the 14-byte key follows the kind at 3. The division is
    // then at 17, the date at 18 and the weekday at 40, 14 places later than in the JV-Data
    // record.
    b.setAt(3, "20050612050302" "2" "20050101").setAt(40, "2");
    const std::size_t first = 41;
    b.setAt(first, "0102").setAt(first + 4, sj("東京優駿")).setAt(first + 64, sj("東京優駿"));
    b.setAt(first + 84, sj("ダービー")).setAt(first + 96, sj("ダビ"));
    // Runs together seven fields: 072, A, 13, A21, 3, 2400 and 11. They end the block of 102 + 16
    // = 118 bytes.
    b.setAt(first + 102, "072A13A213240011");
    // The third block, touched at its first and last field only, checks the stride of 118.
    b.setAt(first + 2 * 118, "0123").setAt(first + 2 * 118 + 116, "23");
    ASSERT_TRUE(b.ok()) << b.error();
    const JV_YS ys(b.localLine(), true);
    ASSERT_TRUE(ys.Valid);
    EXPECT_EQ(ys.key, "20050612050302");
    EXPECT_EQ(ys.date, 20050612u);
    EXPECT_EQ(ys.courseCode, "05");
    EXPECT_EQ(ys.meetingDay, 2);
    EXPECT_EQ(ys.dataDivision, "2");
    EXPECT_EQ(ys.createdDate, 20050101u);
    EXPECT_EQ(ys.weekdayCode, 2);
    const YSGradedRace &g = ys.gradedRaces[0];
    EXPECT_EQ(g.specialRaceNumber, 102);
    EXPECT_EQ(g.raceName.substr(0, 8), sj("東京優駿"));
    EXPECT_EQ(g.shortName10.substr(0, 8), sj("東京優駿"));
    EXPECT_EQ(g.shortName6.substr(0, 8), sj("ダービー"));
    EXPECT_EQ(g.shortName3, sj("ダビ") + "  ");
    EXPECT_EQ(g.gradedRaceCount, 72);
    EXPECT_EQ(g.gradeCode, "A");
    EXPECT_EQ(g.raceTypeCode, 13);
    EXPECT_EQ(g.raceSymbolCode, "A21");
    EXPECT_EQ(g.weightRuleCode, 3);
    EXPECT_EQ(g.distance, 2400);
    EXPECT_EQ(g.trackCode, 11);
    EXPECT_EQ(ys.gradedRaces[2].specialRaceNumber, 123);
    EXPECT_EQ(ys.gradedRaces[2].trackCode, 23);
}

TEST(JV_TK, RegistrationStandsOnePlaceBeforeTheRaceRecordFromTheRaceTypeOn)
{
    RecordBuilder b("TK");
    b.set("raceKey", kRaceKey).set("dataDivision", "1").set("createdDate", 20050601);
    // Local positions again, 16 beyond JV-Data. The three race names are 60 bytes apart, so 169 is
    // the third, raceName[2].
    b.setAt(44, "2" "0102").setAt(49, sj("東京優駿")).setAt(169, sj("日本ダービー"));
    b.setAt(229, "TOKYO YUSHUN").setAt(589, sj("東京優駿")).setAt(609, sj("ダービー")).setAt(621, sj("ダビ"));
    // The last 15 digits are five condition codes of three digits; 555 is the fifth, condition[4].
    b.setAt(627, "1" "072" "A" "13" "A21" "3" "000000000000555");
    b.setAt(653, "2400" "11" "C " "20050606" "003");
    // Nominees are counted from 0 and take 70 bytes from 672 on, so number 299 starts at 21602.
    const auto nominee = [&b](std::size_t n, const std::string &entry) { b.setAt(672 + 70 * n, entry); };
    nominee(0, "001" "2002104567" + std::string(36, 'N') + "10" "1" "2" "01001" "TRAINER1" "570" "0");
    nominee(299, "300" "2002100300");
    ASSERT_TRUE(b.ok()) << b.error();
    const JV_TK tk(b.localLine(), true);
    ASSERT_TRUE(tk.Valid);
    EXPECT_EQ(tk.raceKey, kRaceKey);
    // Comes from the race key, not from the creation date 20050601.
    EXPECT_EQ(tk.raceDate, 20050612u);
    EXPECT_EQ(tk.year, 2005);
    EXPECT_EQ(tk.courseCode, "05");
    EXPECT_EQ(tk.raceNumber, 11);
    EXPECT_EQ(tk.weekdayCode, 2);
    EXPECT_EQ(tk.specialRaceNumber, 102);
    EXPECT_EQ(tk.raceName[0].substr(0, 8), sj("東京優駿"));
    EXPECT_EQ(tk.raceName[2].substr(0, 12), sj("日本ダービー"));
    EXPECT_EQ(tk.raceNameLatin[0], "TOKYO YUSHUN" + std::string(108, ' '));
    EXPECT_EQ(tk.shortName10.substr(0, 8), sj("東京優駿"));
    EXPECT_EQ(tk.shortName6.substr(0, 8), sj("ダービー"));
    EXPECT_EQ(tk.shortName3, sj("ダビ") + "  ");
    EXPECT_EQ(tk.raceNameKind, 1);
    EXPECT_EQ(tk.gradedRaceCount, 72);
    EXPECT_EQ(tk.gradeCode, "A");
    EXPECT_EQ(tk.raceTypeCode, 13);
    EXPECT_EQ(tk.raceSymbolCode, "A21");
    EXPECT_EQ(tk.weightRuleCode, 3);
    EXPECT_EQ(tk.condition[3], 0);
    EXPECT_EQ(tk.condition[4], 0); // 555 is held as 0, as in the race record
    EXPECT_EQ(tk.distance, 2400);
    EXPECT_EQ(tk.trackCode, 11);
    EXPECT_EQ(tk.courseDivision, "C ");
    EXPECT_EQ(tk.handicapDate, "20050606");
    EXPECT_EQ(tk.nomineeCount, 3);
    EXPECT_EQ(tk.trackInfo, DecodeTrackCode(11));
    // Expected from the written code 555, although condition[4] above reads 0.
    EXPECT_EQ(tk.classInfo, DecodeRaceClass(555, 13, "A", "05", SurfaceTurf));
    EXPECT_EQ(tk.symbolInfo[SymbolFilliesOnly], 1);

    // The size does not follow nomineeCount, which is 3 here: there are 300 places, and the last
    // one is read although the count does not reach it.
    ASSERT_EQ(tk.nominees.size(), 300u);
    const TKNominee &n = tk.nominees[0];
    EXPECT_EQ(n.sequence, 1);
    EXPECT_EQ(n.horseId, "2002104567");
    EXPECT_EQ(n.horseName, std::string(36, 'N'));
    EXPECT_EQ(n.horseMarkCode, 10);
    EXPECT_EQ(n.sexCode, 1);
    EXPECT_EQ(n.affiliationCode, 2);
    EXPECT_EQ(n.trainerCode, "01001");
    EXPECT_EQ(n.trainerShortName, "TRAINER1");
    EXPECT_EQ(n.weightCarried, "570");
    EXPECT_EQ(n.exchangeFlag, 0);
    EXPECT_EQ(tk.nominees[299].sequence, 300);
    EXPECT_EQ(tk.nominees[299].horseId, "2002100300");
}
