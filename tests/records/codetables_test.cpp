/*
 * Pins the functions that turn record codes into display texts and into small arrays of decoded
 * bytes. The texts are compared as CP932 bytes, with sj converting the literals, so padding and
 * width count as well as wording. The decoders are checked by named index or as whole arrays, and
 * unknown codes are tried along with valid ones. The functions are called with plain values, and
 * the tests share no state.
 */
#include "records/codetables.h"

#include <gtest/gtest.h>

#include "platform/text/cp932.h"

using namespace kv::records;
using kv::text::sj;

// A name is two double-byte characters, so columns line up: a one-character name is filled with a
// full-width space, and an unknown code gives two of them.
TEST(CodeTables, RacecourseNamesAreFourBytes)
{
    EXPECT_EQ(RacecourseName("05"), sj("東京"));
    // A code without its leading zero finds the same course as "05".
    EXPECT_EQ(RacecourseName("5"), sj("東京"));
    EXPECT_EQ(RacecourseName("10"), sj("小倉"));
    EXPECT_EQ(RacecourseName("44"), sj("大井"));
    EXPECT_EQ(RacecourseName("A6"), sj("イギ"));
    EXPECT_EQ(RacecourseName("M4"), sj("墺　"));
    EXPECT_EQ(RacecourseName("00"), sj("　　"));
    EXPECT_EQ(RacecourseName("ZZ"), sj("　　"));
    // The way back reads the name at the start of the text, so what follows it does no harm. It
    // does not cover all named courses: code 44 has a name, yet that name gives 0, the same answer
    // as for empty text.
    EXPECT_EQ(RacecourseCode(sj("阪神")), 9);
    EXPECT_EQ(RacecourseCode(sj("札幌　1回")), 1);
    EXPECT_EQ(RacecourseCode(sj("大井")), 0);
    EXPECT_EQ(RacecourseCode(""), 0);
}

// Most of these texts keep a fixed width even for an unknown code, which gives blanks or a
// full-width question mark. The weight rule is different: code 0 gives an empty string.
TEST(CodeTables, ShortCodeTexts)
{
    EXPECT_EQ(CoatColourName(1), sj("栗毛"));
    EXPECT_EQ(CoatColourName(4), sj("黒鹿"));
    EXPECT_EQ(CoatColourName(11), sj("白毛"));
    EXPECT_EQ(CoatColourName(12), sj("　　"));
    EXPECT_EQ(ApprenticeMark(1), sj("☆"));
    EXPECT_EQ(ApprenticeMark(9), sj("◇"));
    EXPECT_EQ(ApprenticeMark(5), sj("　"));
    EXPECT_EQ(GoingText(2), sj("稍"));
    EXPECT_EQ(GoingText(0), sj("？"));
    // Two half-width katakana take two bytes in CP932, as much as the one full-width question mark
    // for an unknown sex.
    EXPECT_EQ(SexText(3), sj("ｾﾝ"));
    EXPECT_EQ(SexText(0), sj("？"));
    EXPECT_EQ(AffiliationText(1), sj("美浦"));
    EXPECT_EQ(AffiliationText(2), sj("栗東"));
    EXPECT_EQ(AffiliationText(3), sj("招待"));
    EXPECT_EQ(WeatherText(4), sj("小雨"));
    EXPECT_EQ(WeatherText(7), sj("？"));
    EXPECT_EQ(WeightRuleText(1), sj("ハンデ"));
    EXPECT_EQ(WeightRuleText(4), sj("定量"));
    EXPECT_EQ(WeightRuleText(0), "");
}

// A margin is three characters: whole lengths first, then a fraction as two digits. "734" is 7 and
// 3/4, and " 12" is a bare 1/2. A letter in the first place stands for a named margin or, with Z,
// for ten lengths.
TEST(CodeTables, MarginText)
{
    EXPECT_EQ(MarginText(" 12"), "1/2");
    EXPECT_EQ(MarginText("1  "), sj("１"));
    EXPECT_EQ(MarginText("112"), sj("１") + "1/2");
    EXPECT_EQ(MarginText("734"), sj("７") + "3/4");
    EXPECT_EQ(MarginText("Z  "), sj("１０"));
    EXPECT_EQ(MarginText("H  "), sj("ハナ"));
    EXPECT_EQ(MarginText("A  "), sj("アタマ"));
    EXPECT_EQ(MarginText("T  "), sj("大差"));
    EXPECT_EQ(MarginText("   "), "");
    EXPECT_EQ(MarginText("X  "), "");
    // 99 is no known fraction, and the whole text is then empty; the leading 1 is not shown alone.
    EXPECT_EQ(MarginText("199"), "");
}

// The arguments are the placing, the abnormal code and whether the long form is wanted. Codes 5
// and 7 put the placing in front. In the long form the placing part stays four bytes wide: a
// full-width 3, two plain digits for 12, or two full-width spaces for placing 0.
TEST(CodeTables, AbnormalResultText)
{
    EXPECT_EQ(AbnormalResultText(0, 1, true), sj("出走取消"));
    EXPECT_EQ(AbnormalResultText(0, 3, true), sj("競走除外"));
    EXPECT_EQ(AbnormalResultText(3, 5, true), sj("３着失格"));
    EXPECT_EQ(AbnormalResultText(0, 5, true), sj("　　失格"));
    EXPECT_EQ(AbnormalResultText(12, 7, true), "12" + sj("着降着"));
    EXPECT_EQ(AbnormalResultText(0, 2, false), sj("除外"));
    EXPECT_EQ(AbnormalResultText(4, 7, false), sj("４降"));
    EXPECT_EQ(AbnormalResultText(0, 0, false), " ");
    EXPECT_EQ(AbnormalResultText(0, 0, true), " ");

}

// One track code gives three texts, and an empty one means that the code says nothing on that
// point. Codes 0 and 40 still get a surface but no side or direction.
TEST(CodeTables, TrackTexts)
{
    struct Case {
        int track;
        const char *surface;
        const char *side;
        const char *direction;
    };
    const Case cases[] = {
        {10, "芝", "直", "直"},     {11, "芝", "内", "左"},     {12, "芝", "外", "左外"},
        {13, "芝", "外", "左内→外"}, {17, "芝", "内", "右"},     {18, "芝", "外", "右外"},
        {22, "芝", "外", "右外２周"}, {23, "ダ", "", "左"},       {24, "ダ", "", "右"},
        {26, "ダ", "", "右外"},     {27, "サ", "", "左"},       {29, "ダ", "直", "直"},
        {51, "障", "", "襷"},       {53, "障", "", "左"},       {55, "障", "", "外"},
        {0, "芝", "", ""},          {40, "ダ", "", ""},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(SurfaceText(c.track), sj(c.surface)) << c.track;
        EXPECT_EQ(InnerOuterText(c.track), sj(c.side)) << c.track;
        EXPECT_EQ(CourseDirectionText(c.track, true, true), sj(c.direction)) << c.track;
    }
    // The two flags choose the parts of the direction text: the first the turn, the second the
    // course. Code 13 with both gives the two joined.
    EXPECT_EQ(CourseDirectionText(13, true, false), sj("左"));
    EXPECT_EQ(CourseDirectionText(13, false, true), sj("内→外"));
}

// The flag picks the long form over the short one for the same code, as the pair for 13 shows.
TEST(CodeTables, RaceTypeText)
{
    EXPECT_EQ(RaceTypeText(13, false), sj("３歳上"));
    EXPECT_EQ(RaceTypeText(13, true), sj("３歳以上"));
    EXPECT_EQ(RaceTypeText(19, false), sj("障４上"));
    EXPECT_EQ(RaceTypeText(18, true), sj("障害３歳以上"));
    EXPECT_EQ(RaceTypeText(22, true), sj("アラブ３歳"));
    EXPECT_EQ(RaceTypeText(24, false), sj("ア４上"));
    EXPECT_EQ(RaceTypeText(0, true), "");
}

// With condition 999 the grade letter decides the text; with the other conditions here, the
// condition does. The flag picks the long form, and the date matters for the win classes.
TEST(CodeTables, RaceClassText)
{
    EXPECT_EQ(RaceClassText(999, "A", true, "20191222"), sj("ＧⅠ"));
    // The short grade is padded on the left to four bytes, the width of the two full-width
    // characters above.
    EXPECT_EQ(RaceClassText(999, "A", false, "20191222"), "  G1");
    EXPECT_EQ(RaceClassText(999, "H", true, "20191222"), sj("JGⅢ"));
    EXPECT_EQ(RaceClassText(999, "D", true, "20191222"), sj("重賞"));
    EXPECT_EQ(RaceClassText(999, " ", true, "20191222"), sj("ＯＰ"));
    EXPECT_EQ(RaceClassText(999, "L", true, "20191222"), sj("ＯＰ(L)"));
    EXPECT_EQ(RaceClassText(999, "E", false, "20191222"), "OP");
    EXPECT_EQ(RaceClassText(701, " ", true, "20191222"), sj("新馬"));
    EXPECT_EQ(RaceClassText(703, " ", true, "20191222"), sj("未勝利"));
    // The win classes are named by wins from June 2019, by their prize limit before.
    EXPECT_EQ(RaceClassText(10, " ", true, "20190531"), "1000" + sj("万下"));
    // The date limit is inclusive: condition 10 is a prize limit of 1000 on 31 May 2019 and two
    // wins a day later.
    EXPECT_EQ(RaceClassText(10, " ", true, "20190601"), "2" + sj("勝クラス"));
    EXPECT_EQ(RaceClassText(5, " ", false, "20190601"), "1" + sj("勝"));
    EXPECT_EQ(RaceClassText(16, " ", false, "20190531"), "1600" + sj("万"));
    // Condition 9 has no win class to move to, so it keeps its prize name, 9 times 100, after the
    // change too.
    EXPECT_EQ(RaceClassText(9, " ", true, "20200101"), "900" + sj("万下"));
    EXPECT_EQ(RaceClassText(0, " ", true, "20200101"), "");
    EXPECT_EQ(RaceClassText(550, " ", true, "20200101"), "");
}

// Each of the three characters adds its own part, and 0 adds none. "A24" gives the mixed mark,
// then mares, then special designated. Two bracketed parts join directly; a space stands wherever
// one neighbour has no brackets.
TEST(CodeTables, RaceSymbolTextFollowsTheCodeTable)
{
    struct Case {
        const char *code;
        const char *text;
    };
    const Case cases[] = {
        {"000", ""},
        {"001", "(指定)"},
        {"002", "若手騎手"},
        {"020", "牝"},
        {"021", "牝 (指定)"},
        {"023", "牝 [指定]"},   // 3 designated, 4 special designated, as in the other rows
        {"024", "牝 (特指)"},
        {"A00", "(混合)"},
        {"A01", "(混合)(指定)"},
        {"A02", "(混合) 若手騎手"},
        {"A24", "(混合) 牝 (特指)"},
        {"B03", "(父)[指定]"},
        {"F04", "(市)(抽)(特指)"},
        {"G01", "(抽) 関西配布馬 (指定)"},
        {"M00", "九州産馬"},
        {"M04", "九州産馬 (特指)"},
        {"N30", "(国際) 牡・ｾﾝ"},
        {"N44", "(国際) 牡・牝 (特指)"},
        {"", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(RaceSymbolText(c.code), sj(c.text)) << c.code;
}

// The four bytes are compared as a whole where all of them matter and by index where one does. An
// unknown code gives SurfaceOther here, unlike SurfaceText, which still names a surface for code
// 0.
TEST(CodeTables, DecodeTrackCode)
{
    EXPECT_EQ(DecodeTrackCode(10), (TrackInfoBytes{SurfaceTurf, DirectionStraight, CourseStandard, 0}));
    EXPECT_EQ(DecodeTrackCode(18), (TrackInfoBytes{SurfaceTurf, DirectionRight, CourseOuter, 1}));
    EXPECT_EQ(DecodeTrackCode(13), (TrackInfoBytes{SurfaceTurf, DirectionLeft, CourseInnerToOuter, 1}));
    // Codes 13 and 14 differ in the order of the two courses and also in the last byte.
    EXPECT_EQ(DecodeTrackCode(14), (TrackInfoBytes{SurfaceTurf, DirectionLeft, CourseOuterToInner, 0}));
    EXPECT_EQ(DecodeTrackCode(24), (TrackInfoBytes{SurfaceDirt, DirectionRight, CourseStandard, 0}));
    EXPECT_EQ(DecodeTrackCode(29), (TrackInfoBytes{SurfaceDirt, DirectionStraight, CourseStandard, 0}));
    EXPECT_EQ(DecodeTrackCode(28), (TrackInfoBytes{SurfaceSand, DirectionRight, CourseStandard, 0}));
    EXPECT_EQ(DecodeTrackCode(54), (TrackInfoBytes{SurfaceJump, DirectionNone, CourseStandard, 0}));
    EXPECT_EQ(DecodeTrackCode(53)[TrackDirection], DirectionLeft);
    EXPECT_EQ(DecodeTrackCode(0), (TrackInfoBytes{SurfaceOther, DirectionNone, CourseStandard, 0}));
    EXPECT_EQ(DecodeTrackCode(30)[TrackSurface], SurfaceOther);
}

// Group, code and graded flag come from condition, race type and grade together, with the surface
// passed in by the caller. Condition 10 with grade E stays a two-win class, so the grade does not
// override a win condition.
TEST(CodeTables, DecodeRaceClass)
{
    struct Case {
        int condition;
        int raceType;
        const char *grade;
        std::uint8_t surface;
        std::uint8_t group;
        std::uint8_t code;
        std::uint8_t graded;
    };
    const Case cases[] = {
        {701, 11, " ", SurfaceTurf, GroupFlatMaiden, ClassNewcomer, 0},
        {703, 18, " ", SurfaceJump, GroupJumpMaiden, ClassMaiden, 0},
        {5, 13, " ", SurfaceDirt, GroupFlatWin, ClassOneWin, 0},
        {10, 13, "E", SurfaceTurf, GroupFlatWin, ClassTwoWin, 0},
        {16, 14, " ", SurfaceTurf, GroupFlatWin, ClassThreeWin, 0},
        {999, 13, " ", SurfaceTurf, GroupFlatOpen, ClassOpen, 0},
        {999, 12, "L", SurfaceTurf, GroupFlatOpen, ClassListed, 0},
        {999, 13, "D", SurfaceTurf, GroupFlatOpen, ClassGradedOther, 1},
        {999, 13, "C", SurfaceDirt, GroupFlatOpen, ClassGrade3, 1},
        {999, 12, "A", SurfaceTurf, GroupFlatOpen, ClassGrade1, 1},
        {999, 19, "F", SurfaceJump, GroupJumpOpen, ClassGrade1, 1},
        {999, 18, " ", SurfaceTurf, GroupJumpOpen, ClassOpen, 0},   // race type 18 is a jump race
        {0, 13, "B", SurfaceTurf, GroupFlatOpen, ClassGrade2, 1},   // overseas: grade, no condition
        {0, 13, " ", SurfaceTurf, GroupNone, ClassNone, 0},
        {550, 11, " ", SurfaceTurf, GroupNone, ClassNone, 0},
    };
    for (const Case &c : cases) {
        const ClassInfoBytes info = DecodeRaceClass(c.condition, c.raceType, c.grade, "05", c.surface);
        EXPECT_EQ(info[ClassGroup], c.group) << c.condition << c.grade;
        EXPECT_EQ(info[ClassCode], c.code) << c.condition << c.grade;
        EXPECT_EQ(info[ClassGraded], c.graded) << c.condition << c.grade;
    }
    // Classes order by their codes: a G1 ranks above a listed race, a listed race above open.
    EXPECT_GT(ClassGrade1, ClassGrade2);
    EXPECT_GT(ClassListed, ClassOpen);
    EXPECT_GT(ClassOpen, ClassThreeWin);

    // The racecourse decides the JRA flag: 44 clears it and 10 sets it, with all other arguments
    // equal. The prize byte takes the condition number as it is, here 12.
    const ClassInfoBytes local = DecodeRaceClass(12, 13, " ", "44", SurfaceDirt);
    EXPECT_EQ(local[ClassJra], 0);
    EXPECT_EQ(local[ClassPrizeMoney], 12);
    EXPECT_EQ(DecodeRaceClass(12, 13, " ", "10", SurfaceDirt)[ClassJra], 1);
    EXPECT_EQ(DecodeRaceClass(999, 19, " ", "06", SurfaceJump)[ClassJump], 1);
}

// The first three bytes follow the three characters, a letter becoming its place in the alphabet:
// A is 1, M is 13, N is 14. Thus "N44" starts 14, 4, 4. Empty text decodes like "000".
TEST(CodeTables, DecodeRaceSymbol)
{
    EXPECT_EQ(DecodeRaceSymbol("000"), (SymbolInfoBytes{0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(DecodeRaceSymbol("A21"), (SymbolInfoBytes{1, 2, 1, 1, 1, 1}));
    EXPECT_EQ(DecodeRaceSymbol("M00")[SymbolEntry], 13);   // Kyushu-bred horses only
    EXPECT_EQ(DecodeRaceSymbol("N44"), (SymbolInfoBytes{14, 4, 4, 0, 1, 1}));
    EXPECT_EQ(DecodeRaceSymbol("002")[SymbolDesignated], 0);
    EXPECT_EQ(DecodeRaceSymbol(""), (SymbolInfoBytes{0, 0, 0, 0, 0, 0}));
}
