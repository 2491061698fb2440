#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/text/fixedtext.h"

// The JV-Data code tables: codes of the records turned into the short Shift-JIS (CP932) texts the
// screens show, and the decoders whose bytes the record classes keep beside the codes
// (TrackInfo, ClassInfo, SymbolInfo). No function here fails: an unknown code gives the text or
// bytes documented for it.
namespace kv::records {

// ---- Code to text --------------------------------------------------------------------------

// Short racecourse name, always 4 bytes (JRA courses 01-10, local courses 30-61, countries A0
// and up; a one-character name is padded with a full-width space). A code that is a number is read
// as one, so "1" and "01" are the same; an unknown code gives "　　".
[[nodiscard]] std::string RacecourseName(std::string_view code);

// Number 1-10 of a JRA racecourse from its two-character name at the start of `name` ("東京" ->
// 5); 0 for any other text.
[[nodiscard]] int RacecourseCode(std::string_view name);

// 4-byte coat colour: 1-11 栗毛 栃栗 鹿毛 黒鹿 青鹿 青毛 芦毛 栗粕 鹿粕 青粕 白毛; others "　　".
[[nodiscard]] std::string CoatColourName(int code);

// Apprentice weight mark, 2 bytes: 1 "☆", 2 "△", 3 "▲", 4 "★", 9 "◇", any other "　".
[[nodiscard]] std::string ApprenticeMark(int code);

// Margin of a 3-character margin code (whole lengths as the first character, the fraction as
// the other two), as the result columns show it: "1/2", "１", "１1/2", "２1/4", "１０" (code Z,
// ten lengths), "ハナ", "アタマ", "クビ", "同着", "大差"; blanks or an unknown code give "".
[[nodiscard]] std::string MarginText(std::string_view code);

// Abnormal result of a run. Long form: 1 "出走取消", 2 "発走除外", 3 "競走除外", 4 "競走中止",
// 5 place + "着失格", 6 "落馬再騎", 7 place + "着降着"; short form: 1 "取消", 2 and 3 "除外",
// 4 "中止", 5 place + "失", 6 "落再", 7 place + "降". The place is DigitToFullWidth of it; without
// a place (0) "　　失格" / "　　降着" and "　失" / "　降". Any other code: " " (one blank).
[[nodiscard]] std::string AbnormalResultText(int place, int code, bool longForm);

// Going: 1 "良", 2 "稍", 3 "重", 4 "不", any other "？".
[[nodiscard]] std::string GoingText(int code);

// Sex: 1 "牡", 2 "牝", 3 "ｾﾝ", any other "？" (always 2 bytes).
[[nodiscard]] std::string SexText(int code);

// East/west affiliation: 1 "美浦", 2 "栗東", any other "招待".
[[nodiscard]] std::string AffiliationText(int code);

// WeatherText and InnerOuterText live with the text layer, which Qel shares.
using text::InnerOuterText;
using text::WeatherText;

// Surface letter of a track code: "芝" up to 22, "サ" for 27 and 28 (sand), "障" above 50, "ダ"
// otherwise.
[[nodiscard]] std::string SurfaceText(int trackCode);

// Direction ("直", "左", "右"; nothing for a jump course that has none) followed by the course
// part ("外", "内", "内→外", "外→内", "内２周", "外２周", "襷"), each only when asked for:
// 18 -> "右外", 11 -> "左", 13 -> "左内→外", 51 -> "襷". An unknown code gives "".
[[nodiscard]] std::string CourseDirectionText(int trackCode, bool withDirection, bool withCourse);

// Age condition of a race type. Short form: 11 "２歳", 12 "３歳", 13 "３歳上", 14 "４歳上",
// 18 "障３上", 19 "障４上", 21-24 "ア２歳" "ア３歳" "ア３上" "ア４上". Long form: 11-14 "２歳",
// "３歳", "３歳以上", "４歳以上", 18 and 19 "障害３歳以上" and "障害４歳以上", 21-24 "アラブ" +
// the text of 11-14. Any other code: "".
[[nodiscard]] std::string RaceTypeText(int raceTypeCode, bool longForm);

// Class of a race. A graded race (grade A, B, C, D, F, G, H) gives its grade: long form "ＧⅠ"
// "ＧⅡ" "ＧⅢ" "重賞" "JGⅠ" "JGⅡ" "JGⅢ", short form "  G1" "  G2" "  G3" "重賞" " JG1" " JG2"
// " JG3". Otherwise by condition code: 999 "ＯＰ" (short "OP"; listed, grade L: "ＯＰ(L)" and
// "OP(L)"), 701 "新馬", 702 "未出走", 703 "未勝利"; a prize-money class 1-100 before 20190601 is
// its amount, c x 100 + "万下" (short: + "万"); from 20190601 the codes 5, 10 and 16 are "1勝クラス",
// "2勝クラス", "3勝クラス" (short "1勝" "2勝" "3勝") and the others stay amounts. Any other code: "".
// raceDate is the race key's yyyymmdd.
[[nodiscard]] std::string RaceClassText(int conditionCode, std::string_view gradeCode, bool longForm,
                                        std::string_view raceDate);

// Text of a 3-character race-symbol code: entry restriction (first character: A "(混合)", B "(父)",
// C "(市)", D "(抽)", E "[抽]", F "(市)(抽)", G-L the lottery horses with their distribution area,
// M "九州産馬", N "(国際)"), sex restriction (second: 1 "牡", 2 "牝", 3 "牡・ｾﾝ", 4 "牡・牝") and
// other condition (third: 1 "(指定)", 2 "若手騎手", 3 "[指定]", 4 "(特指)"), joined by blanks
// ("(混合) 牝 (指定)", "(混合)(指定)"). "000" gives "".
[[nodiscard]] std::string RaceSymbolText(std::string_view code);

// Weight rule: 1 "ハンデ", 2 "別定", 3 "馬齢", 4 "定量", any other "".
[[nodiscard]] std::string WeightRuleText(int code);

// ---- Decoders ------------------------------------------------------------------------------

// DecodeTrackCode: the four bytes of TrackInfo.
using TrackInfoBytes = std::array<std::uint8_t, 4>;
enum TrackInfoIndex : std::size_t {
    TrackSurface = 0,     // surface, below
    TrackDirection = 1,   // direction, below
    TrackCourse = 2,      // course variant, below
    TrackOuter = 3,       // 1 when the race runs (or ends) on the outer course, else 0
};
enum TrackSurfaceValue : std::uint8_t {
    SurfaceTurf = 0,
    SurfaceDirt = 1,
    SurfaceJump = 2,
    SurfaceSand = 3,
    SurfaceOther = 9,    // a code outside the track table
};
enum TrackDirectionValue : std::uint8_t {
    DirectionRight = 0,
    DirectionLeft = 1,
    DirectionStraight = 2,
    DirectionNone = 9,   // jump courses other than 53, and unknown codes
};
enum TrackCourseValue : std::uint8_t {
    CourseStandard = 0,      // no course part
    CourseOuter = 1,         // 外回り
    CourseInnerToOuter = 2,  // 内－外回り
    CourseOuterToInner = 3,  // 外－内回り
    CourseInnerTwice = 4,    // 内２周
    CourseOuterTwice = 5,    // 外２周
    CourseInner = 6,         // 内回り
    CourseTasuki = 7,        // 襷 (jump course crossing the infield)
    CourseTurfToDirt = 8,    // jump course from turf onto dirt
};
[[nodiscard]] TrackInfoBytes DecodeTrackCode(int trackCode);

// DecodeRaceClass: the six bytes of ClassInfo.
using ClassInfoBytes = std::array<std::uint8_t, 6>;
enum ClassInfoIndex : std::size_t {
    ClassGroup = 0,      // class group, below
    ClassCode = 1,       // class code, below; ordered, compare as signed 8-bit values
    ClassGraded = 2,     // 1 for a graded race (grade A, B, C, D, F, G, H)
    ClassJump = 3,       // 1 for a jump race (jump surface or race type 18/19)
    ClassJra = 4,        // 1 when the racecourse code is 01-10
    ClassPrizeMoney = 5, // the prize-money class 1-100 of the condition code, else 0
};
enum ClassGroupValue : std::uint8_t {
    GroupNone = 0,        // no class could be derived (no condition code and no grade)
    GroupFlatMaiden = 1,  // flat newcomer, unraced and maiden races
    GroupFlatWin = 2,     // flat prize-money (win) classes
    GroupFlatOpen = 3,    // flat open, listed and graded races
    GroupJumpMaiden = 4,
    GroupJumpWin = 5,
    GroupJumpOpen = 6,
};
enum ClassCodeValue : std::uint8_t {
    ClassNone = 0,
    ClassNewcomer = 10,   // 701
    ClassUnraced = 11,    // 702
    ClassMaiden = 12,     // 703
    ClassOneWin = 20,     // condition 1-7 (500万下, 1勝クラス)
    ClassTwoWin = 21,     // condition 8-13 (1000万下, 2勝クラス)
    ClassThreeWin = 22,   // condition 14-100 (1600万下, 3勝クラス)
    ClassOpen = 23,       // 999
    ClassListed = 24,     // 999 with grade L
    ClassGradedOther = 25,// grade D: graded without a grade number
    ClassGrade3 = 26,     // grade C or H
    ClassGrade2 = 27,     // grade B or G
    ClassGrade1 = 28,     // grade A or F
};
// conditionCode: the youngest-age condition as read from the line (500-599 included: they give
// no class); surface: TrackInfo[TrackSurface] of the race.
[[nodiscard]] ClassInfoBytes DecodeRaceClass(int conditionCode, int raceTypeCode, std::string_view gradeCode,
                                             std::string_view courseCode, std::uint8_t surface);

// DecodeRaceSymbol: the six bytes of SymbolInfo.
using SymbolInfoBytes = std::array<std::uint8_t, 6>;
enum SymbolInfoIndex : std::size_t {
    SymbolEntry = 0,        // entry restriction: 0 none, 1-26 for a first character A-Z (13 = M,
                            // Kyushu-bred horses only)
    SymbolSex = 1,          // sex restriction: the second character 0-4 (2 = fillies and mares)
    SymbolOther = 2,        // other condition: the third character 0-4 (1, 3, 4 designated kinds)
    SymbolFilliesOnly = 3,  // 1 when the race is for fillies and mares only
    SymbolForeignBred = 4,  // 1 when foreign-bred horses are admitted (A mixed, N international)
    SymbolDesignated = 5,   // 1 for a designated race (third character 1, 3 or 4)
};
[[nodiscard]] SymbolInfoBytes DecodeRaceSymbol(std::string_view code);

} // namespace kv::records
