/*
 * Turns race-record codes into CP932 display texts and into small byte arrays. Many text functions
 * keep their converted strings in function-local statics, built on the first call that reaches
 * them and only read afterwards, and hand the caller a copy. Simple codes index such a table
 * through pick; racecourses go through a map keyed by a normalised code. CourseDirectionText and
 * DecodeTrackCode share the rows of kTracks, while gradedClass and conditionClass feed
 * DecodeRaceClass. Input that matches nothing ends in a fallback text or byte, not in an error.
 */
#include "records/codetables.h"

#include <initializer_list>
#include <unordered_map>
#include <vector>

#include "platform/text/cp932.h"
#include "records/field.h"
#include "records/textutil.h"

namespace kv::records {
namespace {

using text::sj;

// A table of texts, converted to CP932 once.
std::vector<std::string> texts(std::initializer_list<const char *> utf8)
{
    std::vector<std::string> out;
    out.reserve(utf8.size());
    for (const char *s : utf8)
        out.push_back(sj(s));
    return out;
}

// Entry `code` of a table whose entry 0 is the text for every code outside 1..size-1.
const std::string &pick(const std::vector<std::string> &table, int code)
{
    // The signed test comes first, so zero and negative codes never reach the cast to size_t. With
    // a table of four entries, 3 gives the last one and 4 falls back to entry 0, which must
    // therefore exist.
    if (code < 1 || static_cast<std::size_t>(code) >= table.size())
        return table[0];
    return table[static_cast<std::size_t>(code)];
}

// Racecourse codes and short names of the JV-Data racecourse table (the "short form 2" column).
struct Racecourse {
    const char *code;
    const char *name;
};
// Codes are unique here but names are not: "札幌" stands for 01 and 58, "中京" for 07 and 61. A name
// therefore leads back to one code only within a limited range, as in RacecourseCode.
constexpr Racecourse kRacecourses[] = {
    {"01", "札幌"}, {"02", "函館"}, {"03", "福島"}, {"04", "新潟"}, {"05", "東京"},
    {"06", "中山"}, {"07", "中京"}, {"08", "京都"}, {"09", "阪神"}, {"10", "小倉"},
    {"30", "門別"}, {"31", "北見"}, {"32", "岩見"}, {"33", "帯広"}, {"34", "旭川"},
    {"35", "盛岡"}, {"36", "水沢"}, {"37", "上山"}, {"38", "三条"}, {"39", "足利"},
    {"40", "宇都"}, {"41", "高崎"}, {"42", "浦和"}, {"43", "船橋"}, {"44", "大井"},
    {"45", "川崎"}, {"46", "金沢"}, {"47", "笠松"}, {"48", "名古"}, {"49", "紀三"},
    {"50", "園田"}, {"51", "姫路"}, {"52", "益田"}, {"53", "福山"}, {"54", "高知"},
    {"55", "佐賀"}, {"56", "荒尾"}, {"57", "中津"}, {"58", "札幌"}, {"59", "函館"},
    {"60", "新潟"}, {"61", "中京"},
    {"A0", "他外"}, {"A2", "日本"}, {"A4", "アメ"}, {"A6", "イギ"}, {"A8", "フラ"},
    {"B0", "イン"}, {"B2", "アイ"}, {"B4", "ニュ"}, {"B6", "オー"}, {"B8", "カナ"},
    {"C0", "イタ"}, {"C2", "ドイ"}, {"C5", "オマ"}, {"C6", "イラ"}, {"C7", "ア首"},
    {"C8", "シリ"}, {"D0", "スウ"}, {"D2", "ハン"}, {"D4", "ポル"}, {"D6", "ロシ"},
    {"D8", "ウル"}, {"E0", "ペル"}, {"E2", "アル"}, {"E4", "ブラ"}, {"E6", "ベル"},
    {"E8", "トル"}, {"F0", "韓国"}, {"F1", "中国"}, {"F2", "チリ"}, {"F8", "パナ"},
    {"G0", "香港"}, {"G2", "スペ"}, {"H0", "西独"}, {"H2", "南ア"}, {"H4", "スイ"},
    {"H6", "モナ"}, {"H8", "フィ"}, {"I0", "プエ"}, {"I2", "コロ"}, {"I4", "チェ"},
    {"I6", "チェ"}, {"I8", "スロ"}, {"J0", "エク"}, {"J2", "ギリ"}, {"J4", "マレ"},
    {"J6", "メキ"}, {"J8", "モロ"}, {"K0", "パキ"}, {"K2", "ポー"}, {"K4", "パラ"},
    {"K6", "サウ"}, {"K8", "キプ"}, {"L0", "タイ"}, {"L2", "ウク"}, {"L4", "ベネ"},
    {"L6", "ユー"}, {"L8", "デン"}, {"M0", "シン"}, {"M2", "澳門"}, {"M4", "墺"},
    {"M6", "約"}, {"M8", "華"}, {"N0", "東独"}, {"N2", "巴林"},
};

const std::string &fullWidthSpace()
{
    static const std::string s = sj("　");
    return s;
}

// A racecourse code as the table keys it: a number is written with two digits.
std::string racecourseKey(std::string_view code)
{
    // "5", "05" and "005" all become "05". Letter codes such as "A0" and blanks fail to parse,
    // give -1 and are looked up unchanged, as are numbers of 100 and above.
    const int n = TextToIntDef(code, -1);
    if (n >= 0 && n < 100) {
        std::string key = std::to_string(n);
        return n < 10 ? "0" + key : key;
    }
    return std::string(code);
}

// Builds the map on the first call and keeps it until the program ends. Callers get a reference to
// that one map, so lookups cost no further conversion.
const std::unordered_map<std::string, std::string> &racecourseNames()
{
    static const auto names = [] {
        std::unordered_map<std::string, std::string> m;
        for (const Racecourse &r : kRacecourses) {
            std::string name = sj(r.name);
            // Lengths are CP932 bytes, and a full-width space takes two: "墺" grows from 2 to 4
            // bytes, while a two-character name is already 4. RacecourseCode depends on this width
            // when it compares four bytes.
            while (name.size() < 4)
                name += fullWidthSpace();
            m.emplace(r.code, name);
        }
        return m;
    }();
    return names;
}

std::string placeText(int place, const char *noPlaceUtf8)
{
    return place == 0 ? sj(noPlaceUtf8) : DigitToFullWidth(place);
}

// Direction and course part of the flat and jump track codes, by the JV-Data track table.
struct TrackRow {
    int code;
    std::uint8_t surface;
    std::uint8_t direction;
    std::uint8_t course;
    const char *directionText;
    const char *courseText;
};
// The row order doesn't matter, since trackRow searches by code. SurfaceText works from code
// ranges instead of these rows, so a code added here needs its surface checked there as well.
constexpr TrackRow kTracks[] = {
    {10, SurfaceTurf, DirectionStraight, CourseStandard, "直", ""},
    {11, SurfaceTurf, DirectionLeft, CourseStandard, "左", ""},
    {12, SurfaceTurf, DirectionLeft, CourseOuter, "左", "外"},
    {13, SurfaceTurf, DirectionLeft, CourseInnerToOuter, "左", "内→外"},
    {14, SurfaceTurf, DirectionLeft, CourseOuterToInner, "左", "外→内"},
    {15, SurfaceTurf, DirectionLeft, CourseInnerTwice, "左", "内２周"},
    {16, SurfaceTurf, DirectionLeft, CourseOuterTwice, "左", "外２周"},
    {17, SurfaceTurf, DirectionRight, CourseStandard, "右", ""},
    {18, SurfaceTurf, DirectionRight, CourseOuter, "右", "外"},
    {19, SurfaceTurf, DirectionRight, CourseInnerToOuter, "右", "内→外"},
    {20, SurfaceTurf, DirectionRight, CourseOuterToInner, "右", "外→内"},
    {21, SurfaceTurf, DirectionRight, CourseInnerTwice, "右", "内２周"},
    {22, SurfaceTurf, DirectionRight, CourseOuterTwice, "右", "外２周"},
    {23, SurfaceDirt, DirectionLeft, CourseStandard, "左", ""},
    {24, SurfaceDirt, DirectionRight, CourseStandard, "右", ""},
    {25, SurfaceDirt, DirectionLeft, CourseInner, "左", "内"},
    {26, SurfaceDirt, DirectionRight, CourseOuter, "右", "外"},
    {27, SurfaceSand, DirectionLeft, CourseStandard, "左", ""},
    {28, SurfaceSand, DirectionRight, CourseStandard, "右", ""},
    {29, SurfaceDirt, DirectionStraight, CourseStandard, "直", ""},
    {51, SurfaceJump, DirectionNone, CourseTasuki, "", "襷"},
    {52, SurfaceJump, DirectionNone, CourseTurfToDirt, "", ""},
    {53, SurfaceJump, DirectionLeft, CourseStandard, "左", ""},
    {54, SurfaceJump, DirectionNone, CourseStandard, "", ""},
    {55, SurfaceJump, DirectionNone, CourseOuter, "", "外"},
    {56, SurfaceJump, DirectionNone, CourseOuterToInner, "", "外→内"},
    {57, SurfaceJump, DirectionNone, CourseInnerToOuter, "", "内→外"},
    {58, SurfaceJump, DirectionNone, CourseInnerTwice, "", "内２周"},
    {59, SurfaceJump, DirectionNone, CourseOuterTwice, "", "外２周"},
};

// Finds the row by linear search; the pointer refers to constant static data and stays valid. Null
// means a code outside the table, and both callers test for it before reading a field.
const TrackRow *trackRow(int code)
{
    for (const TrackRow &row : kTracks) {
        if (row.code == code)
            return &row;
    }
    return nullptr;
}

// The finish decides: inner-to-outer counts as outer, outer-to-inner does not.
bool endsOnOuterCourse(std::uint8_t course)
{
    return course == CourseOuter || course == CourseInnerToOuter || course == CourseOuterTwice;
}

// Only a code of exactly one character counts as a grade. An empty or longer code gives '\0',
// which matches no case in the switches on the grade and so reads as ungraded.
char gradeLetter(std::string_view gradeCode)
{
    return gradeCode.size() == 1 ? gradeCode[0] : '\0';
}

// Class code of a graded race by its grade letter, or ClassNone.
std::uint8_t gradedClass(char grade)
{
    switch (grade) {
    case 'A': case 'F': return ClassGrade1;
    case 'B': case 'G': return ClassGrade2;
    case 'C': case 'H': return ClassGrade3;
    case 'D': return ClassGradedOther;
    default: return ClassNone;
    }
}

// The grade is tried before the condition code, so grade 'A' with condition 999 gives ClassGrade1,
// not ClassOpen. The test relies on ClassNone being 0. 'L' is no graded letter and has an effect
// only together with 999.
std::uint8_t conditionClass(int conditionCode, char grade)
{
    if (std::uint8_t graded = gradedClass(grade))
        return graded;
    switch (conditionCode) {
    case 701: return ClassNewcomer;
    case 702: return ClassUnraced;
    case 703: return ClassMaiden;
    case 999: return grade == 'L' ? ClassListed : ClassOpen;
    default: break;
    }
    // The three ranges join without gaps from 1 to 100: 7 is still one win, 8 and 13 are two, 14
    // is three. Zero and codes between 101 and 700 end as ClassNone.
    if (conditionCode >= 1 && conditionCode <= 7)
        return ClassOneWin;
    if (conditionCode >= 8 && conditionCode <= 13)
        return ClassTwoWin;
    if (conditionCode >= 14 && conditionCode <= 100)
        return ClassThreeWin;
    return ClassNone;
}

// A missing position and a character that is no digit both read as 0, so short symbol codes need
// no length check by the callers.
int digitAt(std::string_view s, std::size_t i)
{
    return i < s.size() && s[i] >= '0' && s[i] <= '9' ? s[i] - '0' : 0;
}

} // namespace

std::string RacecourseName(std::string_view code)
{
    const auto &names = racecourseNames();
    const auto it = names.find(racecourseKey(code));
    if (it == names.end())
        return fullWidthSpace() + fullWidthSpace();
    return it->second;
}

// Compares only the first four bytes, so longer text starting with "東京" still gives 5. A shorter
// name can't match, because every table name has four bytes. Stopping at 10 keeps the local
// courses that share a name, such as 58, out of the result.
int RacecourseCode(std::string_view name)
{
    const std::string_view head = name.substr(0, 4);
    for (int n = 1; n <= 10; ++n) {
        if (head == RacecourseName(std::to_string(n)))
            return n;
    }
    return 0;
}

std::string CoatColourName(int code)
{
    static const auto t = texts({"　　", "栗毛", "栃栗", "鹿毛", "黒鹿", "青鹿", "青毛", "芦毛", "栗粕",
                                 "鹿粕", "青粕", "白毛"});
    return pick(t, code);
}

std::string ApprenticeMark(int code)
{
    static const auto t = texts({"　", "☆", "△", "▲", "★", "　", "　", "　", "　", "◇"});
    return pick(t, code);
}

std::string MarginText(std::string_view code)
{
    static const auto words = texts({"アタマ", "同着", "ハナ", "クビ", "大差", "１０"});
    // The comparisons below include the trailing blanks, so a letter counts only when nothing
    // follows it: "K" padded to "K  " gives "クビ", whereas "K12" gives an empty text.
    const std::string c = PadText(false, 3, code);
    switch (c[0]) {
    case 'A': return c == "A  " ? words[0] : "";
    case 'D': return c == "D  " ? words[1] : "";
    case 'H': return c == "H  " ? words[2] : "";
    case 'K': return c == "K  " ? words[3] : "";
    case 'T': return c == "T  " ? words[4] : "";
    case 'Z': return c == "Z  " ? words[5] : "";
    default: break;
    }
    std::string out;
    if (c[0] >= '1' && c[0] <= '9')
        out = DigitToFullWidth(c[0] - '0');
    else if (c[0] != ' ')
        return "";
    // The whole number is full-width and the fraction plain ASCII. "212" gives "２" and then "1/2";
    // " 34" has no whole part and gives "3/4". An unknown fraction discards the whole number too,
    // so "213" gives an empty text.
    const std::string_view fraction = std::string_view(c).substr(1, 2);
    if (fraction == "12" || fraction == "14" || fraction == "34") {
        out += fraction[0];
        out += '/';
        out += fraction[1];
    } else if (fraction != "  ") {
        return "";
    }
    return out;
}

std::string AbnormalResultText(int place, int code, bool longForm)
{
    // Each case of this switch returns, so the short forms below are reached only when longForm is
    // false. A place of 0 is replaced by full-width spaces, two in the long form and one in the
    // short.
    if (longForm) {
        switch (code) {
        case 1: return sj("出走取消");
        case 2: return sj("発走除外");
        case 3: return sj("競走除外");
        case 4: return sj("競走中止");
        case 5: return place == 0 ? sj("　　失格") : DigitToFullWidth(place) + sj("着失格");
        case 6: return sj("落馬再騎");
        case 7: return place == 0 ? sj("　　降着") : DigitToFullWidth(place) + sj("着降着");
        default: return " ";
        }
    }
    switch (code) {
    case 1: return sj("取消");
    case 2: case 3: return sj("除外");
    case 4: return sj("中止");
    case 5: return placeText(place, "　") + sj("失");
    case 6: return sj("落再");
    case 7: return placeText(place, "　") + sj("降");
    default: return " ";
    }
}

std::string GoingText(int code)
{
    static const auto t = texts({"？", "良", "稍", "重", "不"});
    return pick(t, code);
}

std::string SexText(int code)
{
    static const auto t = texts({"？", "牡", "牝", "ｾﾝ"});
    return pick(t, code);
}

std::string AffiliationText(int code)
{
    static const auto t = texts({"招待", "美浦", "栗東"});
    return pick(t, code);
}

std::string SurfaceText(int trackCode)
{
    // The order of the tests matters: everything up to 22, including 0 and negative codes, is
    // turf, then 27 and 28 are sand, and above 50 is jump. What is left, such as 23 or 29, is
    // dirt. Unlike DecodeTrackCode, no code is reported as unknown.
    static const auto t = texts({"芝", "サ", "障", "ダ"});
    if (trackCode <= 22)
        return t[0];
    if (trackCode == 27 || trackCode == 28)
        return t[1];
    if (trackCode > 50)
        return t[2];
    return t[3];
}

std::string CourseDirectionText(int trackCode, bool withDirection, bool withCourse)
{
    // An empty result doesn't prove an unknown code: 52 is in the table but has neither a
    // direction nor a course text.
    const TrackRow *row = trackRow(trackCode);
    if (row == nullptr)
        return "";
    std::string out;
    if (withDirection)
        out += sj(row->directionText);
    if (withCourse)
        out += sj(row->courseText);
    return out;
}

std::string RaceTypeText(int raceTypeCode, bool longForm)
{
    static const auto shortForms = texts({"２歳", "３歳", "３歳上", "４歳上"});
    static const auto longForms = texts({"２歳", "３歳", "３歳以上", "４歳以上"});
    const auto &forms = longForm ? longForms : shortForms;
    if (raceTypeCode >= 11 && raceTypeCode <= 14)
        return forms[static_cast<std::size_t>(raceTypeCode - 11)];
    // Long forms are composed from the ordinary ones, so 23 gives "アラブ" + "３歳以上". Short forms have
    // their own table because their wording is abbreviated differently ("ア３上" against "３歳上").
    if (raceTypeCode >= 21 && raceTypeCode <= 24) {
        static const auto shortArab = texts({"ア２歳", "ア３歳", "ア３上", "ア４上"});
        static const std::string arab = sj("アラブ");
        const auto i = static_cast<std::size_t>(raceTypeCode - 21);
        return longForm ? arab + longForms[i] : shortArab[i];
    }
    if (raceTypeCode == 18 || raceTypeCode == 19) {
        static const auto jump = texts({"障３上", "障４上", "障害３歳以上", "障害４歳以上"});
        // The table holds both short texts and then both long ones: 19 in long form is 19 - 18 + 2
        // = 3, "障害４歳以上".
        return jump[static_cast<std::size_t>(raceTypeCode - 18 + (longForm ? 2 : 0))];
    }
    return "";
}

std::string RaceClassText(int conditionCode, std::string_view gradeCode, bool longForm,
                          std::string_view raceDate)
{
    // Converted once: a search makes this cell for every row it lists.
    struct Texts {
        std::string g1 = sj("ＧⅠ"), g2 = sj("ＧⅡ"), g3 = sj("ＧⅢ"), graded = sj("重賞"), jg1 = sj("JGⅠ"),
                    jg2 = sj("JGⅡ"), jg3 = sj("JGⅢ"), listed = sj("ＯＰ(L)"), open = sj("ＯＰ"), debut = sj("新馬"),
                    unraced = sj("未出走"), maiden = sj("未勝利"), winsClass = sj("勝クラス"), wins = sj("勝"),
                    underLong = sj("万下"), under = sj("万");
    };
    static const Texts t;
    const char grade = gradeLetter(gradeCode);
    // A grade settles the text before the condition code is looked at. The short grades are padded
    // on the left to four bytes, the width of "重賞" in CP932. 'L' has no case here and takes effect
    // under 999.
    switch (grade) {
    case 'A': return longForm ? t.g1 : "  G1";
    case 'B': return longForm ? t.g2 : "  G2";
    case 'C': return longForm ? t.g3 : "  G3";
    case 'D': return t.graded;
    case 'F': return longForm ? t.jg1 : " JG1";
    case 'G': return longForm ? t.jg2 : " JG2";
    case 'H': return longForm ? t.jg3 : " JG3";
    default: break;
    }
    switch (conditionCode) {
    case 999:
        if (grade == 'L')
            return longForm ? t.listed : "OP(L)";
        return longForm ? t.open : "OP";
    case 701: return t.debut;
    case 702: return t.unraced;
    case 703: return t.maiden;
    default: break;
    }
    // Keeps the amount below to the prize-money classes; 0 and codes such as 500 give an empty
    // text.
    if (conditionCode < 1 || conditionCode > 100)
        return "";
    // From June 2019 the classes are named by wins; the three class limits keep their codes.
    if (FieldInt(raceDate, 1, 8) >= 20190601) {
        // A null pointer marks a code that keeps its amount even after the change. On 20190601
        // itself code 10 already gives "2" + "勝クラス", while code 7 on that day still becomes
        // "700万下" below.
        const char *wins = conditionCode == 5 ? "1" : conditionCode == 10 ? "2" : conditionCode == 16 ? "3" : nullptr;
        if (wins != nullptr)
            return wins + (longForm ? t.winsClass : t.wins);
    }
    return std::to_string(conditionCode * 100) + (longForm ? t.underLong : t.under);
}

std::string RaceSymbolText(std::string_view code)
{
    static const auto entries = texts({"(混合)", "(父)", "(市)", "(抽)", "[抽]", "(市)(抽)", "(抽) 関西配布馬",
                                       "(抽) 関東配布馬", "[抽] 関西配布馬", "[抽] 関東配布馬",
                                       "(市)(抽) 関西配布馬", "(市)(抽) 関東配布馬", "九州産馬", "(国際)"});
    static const auto sexes = texts({"", "牡", "牝", "牡・ｾﾝ", "牡・牝"});
    static const auto others = texts({"", "(指定)", "若手騎手", "[指定]", "(特指)"});
    std::string entry;
    // The upper bound is the number of entries: 'N' is index 13, the last of 14. A letter after
    // 'N' gives no text here, though DecodeRaceSymbol still numbers it.
    if (!code.empty() && code[0] >= 'A' && code[0] <= 'N')
        entry = entries[static_cast<std::size_t>(code[0] - 'A')];
    const int sexDigit = digitAt(code, 1);
    const int otherDigit = digitAt(code, 2);
    // Digits 5 to 9 have no text and are read as 0, which also keeps the index inside the five
    // entries. The references point into the static tables, so they outlive this call's locals.
    const std::string &sex = sexDigit <= 4 ? sexes[static_cast<std::size_t>(sexDigit)] : sexes[0];
    const std::string &other = otherDigit <= 4 ? others[static_cast<std::size_t>(otherDigit)] : others[0];

    std::string out = entry;
    if (!sex.empty())
        out += (out.empty() ? "" : " ") + sex;
    if (!other.empty()) {
        // Bracketed parts follow a bracketed entry restriction directly: "(混合)(指定)".
        const bool joined = !out.empty() && sex.empty() && (out.back() == ')' || out.back() == ']')
            && (other.front() == '(' || other.front() == '[');
        out += (out.empty() || joined ? "" : " ") + other;
    }
    return out;
}

std::string WeightRuleText(int code)
{
    static const auto t = texts({"", "ハンデ", "別定", "馬齢", "定量"});
    return pick(t, code);
}

TrackInfoBytes DecodeTrackCode(int trackCode)
{
    // Code 19 gives surface 0, direction 0, course 2 and outer 1. Since 0 is a real value for turf
    // and for right-handed, an unknown code uses 9 in those two bytes instead.
    const TrackRow *row = trackRow(trackCode);
    if (row == nullptr)
        return {SurfaceOther, DirectionNone, CourseStandard, 0};
    return {row->surface, row->direction, row->course, static_cast<std::uint8_t>(endsOnOuterCourse(row->course) ? 1 : 0)};
}

ClassInfoBytes DecodeRaceClass(int conditionCode, int raceTypeCode, std::string_view gradeCode,
                               std::string_view courseCode, std::uint8_t surface)
{
    const char grade = gradeLetter(gradeCode);
    // Either sign is enough, so a race of type 18 or 19 counts as a jump race even when its track
    // code was unknown and surface is SurfaceOther.
    const bool jump = surface == SurfaceJump || raceTypeCode == 18 || raceTypeCode == 19;
    const std::uint8_t code = conditionClass(conditionCode, grade);
    // The group comes from comparing class codes as numbers, so ClassCodeValue must stay in
    // ascending order, with every open, listed and graded class from ClassOpen upwards. ClassNone
    // lies below all the ranges and leaves GroupNone.
    std::uint8_t group = GroupNone;
    if (code >= ClassNewcomer && code <= ClassMaiden)
        group = jump ? GroupJumpMaiden : GroupFlatMaiden;
    else if (code >= ClassOneWin && code <= ClassThreeWin)
        group = jump ? GroupJumpWin : GroupFlatWin;
    else if (code >= ClassOpen)
        group = jump ? GroupJumpOpen : GroupFlatOpen;
    const int course = FieldNumber(courseCode);
    // A flat turf race with condition 10, no grade and course "05" gives {2, 21, 0, 0, 1, 10}. The
    // graded byte looks at the grade alone, so a listed race is in the open group with 0 here. The
    // last byte keeps the condition code even when a grade decided the class.
    return {group,
            code,
            static_cast<std::uint8_t>(gradedClass(grade) != ClassNone ? 1 : 0),
            static_cast<std::uint8_t>(jump ? 1 : 0),
            static_cast<std::uint8_t>(course >= 1 && course <= 10 ? 1 : 0),
            static_cast<std::uint8_t>(conditionCode >= 1 && conditionCode <= 100 ? conditionCode : 0)};
}

SymbolInfoBytes DecodeRaceSymbol(std::string_view code)
{
    // 'A' becomes 1 so that 0 can mean no letter.
    const std::uint8_t entry = !code.empty() && code[0] >= 'A' && code[0] <= 'Z'
        ? static_cast<std::uint8_t>(code[0] - 'A' + 1) : 0;
    const auto sex = static_cast<std::uint8_t>(digitAt(code, 1));
    const auto other = static_cast<std::uint8_t>(digitAt(code, 2));
    const bool foreign = !code.empty() && (code[0] == 'A' || code[0] == 'N');
    // "N23" gives {14, 2, 3, 1, 1, 1}. The digits are stored as read, so 5 to 9 pass through,
    // whereas RaceSymbolText shows nothing for them.
    return {entry,
            sex,
            other,
            static_cast<std::uint8_t>(sex == 2 ? 1 : 0),
            static_cast<std::uint8_t>(foreign ? 1 : 0),
            static_cast<std::uint8_t>(other == 1 || other == 3 || other == 4 ? 1 : 0)};
}

} // namespace kv::records
