/*
 * Checks the text lines that stand for search conditions, in both directions: BuildConditionLine
 * turns an editor's values into a line, and ReadConditionLine finds the field and the values
 * again. A line is a ten-byte label, a blank and then values at fixed positions, so the padding
 * belongs to the format. PutConditionLine keeps a list in which a label occurs once. The tests
 * start from a field's default values and change only what a case is about.
 */
#include "search/conditionlines.h"

#include <gtest/gtest.h>

#include "platform/text/cp932.h"

namespace kv::search {
namespace {

using text::sj;

// The default values of one field, with the year fixed at 2027 because the date line shows it. The
// index is used unchecked, so it must lie within the table of that kind.
EditorValues Values(bool race, int field)
{
    return DefaultValues(ConditionFields(race, 2027)[static_cast<std::size_t>(field)]);
}

TEST(ConditionLines, LinesAtTheirPositions)
{
    struct Case {
        bool race;
        int field;
        // A plain function pointer, so the lambdas in the table cannot capture anything.
        void (*edit)(EditorValues &);
        const char *line;
    } cases[] = {
        {false, 1, [](EditorValues &v) { v.numbers = {"2", "5"}; v.checked = {false, true, false}; },
         "馬齢・性別  2～ 5歳 牝"},
        {false, 1, [](EditorValues &v) { v.checked = {false, false, false}; }, "馬齢・性別  0～99歳 "},
        {false, 3, [](EditorValues &v) { v.selected.assign(11, false); }, "毛色　　　 　　　　　　　　　　　"},
        {false, 3, [](EditorValues &v) { v.selected.assign(11, false); v.selected[2] = true; },
         "毛色　　　 　　鹿　　　　　　　　"},
        {false, 4, [](EditorValues &v) { v.selected.assign(9, false); v.selected[1] = v.selected[8] = true; },
         "馬記号　　 [抽]持込"},
        {false, 16, [](EditorValues &v) { v.numbers = {"0", "12"}; }, "本賞金　　      0～  1200万円"},
        {false, 18, [](EditorValues &) {}, "出走数　　   0～200戦 地"},
        {false, 20, [](EditorValues &v) { v.checked = {true, false, true}; }, "更新日　　 9999日以内(現役)(産駒)"},
        {false, 21, [](EditorValues &v) { v.checked = {false, true, false}; }, "東西　　　 　　　 関西馬　　　"},
        {true, 1, [](EditorValues &v) { v.checked = {true, false, false}; },
         "日付、曜日 1986～2027年： 1～12月： 1～31日(土)"},
        {true, 3, [](EditorValues &v) { v.selected.assign(11, false); v.selected[4] = true; },
         "開催　　　 　　　　東　　　　　　 1～12回： 1～12日： 1～12Ｒ"},
        {true, 4, [](EditorValues &v) { v.checked = {true, false, true}; v.selected = {true, false, false, true}; },
         "距離　　　  800～5000ｍ芝　障 右外 　　 　　 左内 "},
        {true, 10, [](EditorValues &v) { v.selected = {true, false, true, false}; },
         "馬場状態　 良　 　　 重　 　　 "},
        {true, 11, [](EditorValues &v) { v.numbers = {"0", "10"}; }, "単勝配当　      0～  1000円"},
        {true, 19, [](EditorValues &v) { v.selected = {false, true}; v.numbers = {"3", "4", "350", "0375"}; },
         "ﾗｯﾌﾟﾀｲﾑ 　 後半   3～   4Ｆ：0.35.0～0.37.5"},
        {true, 26, [](EditorValues &v) { v.checked = {true, true, false}; }, "負担重量　 48.0～63.0キロ ﾄｯﾌﾟﾊﾝﾃﾞ 最軽量 "},
        {true, 29, [](EditorValues &v) { v.checked = {false, false, false}; }, "ブリンカー 未着用馬"},
        {true, 32, [](EditorValues &) {}, "単勝ｵｯｽﾞ　   1.0～999.9倍"},
        {true, 34, [](EditorValues &v) { v.numbers = {"-5", "5"}; }, "馬体重増減  -5～+ 5キロ"},
        {true, 34, [](EditorValues &v) { v.numbers = {"0", "x"}; }, "馬体重増減 ±0～±0キロ"},
        {true, 40, [](EditorValues &v) { v.numbers = {"-5", "0"}; }, "タイム差　 -0.5～± 0秒差"},
        {true, 40, [](EditorValues &v) { v.numbers = {"5", "12"}; }, "タイム差　 +0.5～+1.2秒差"},
        {true, 39, [](EditorValues &v) { v.numbers = {"1234", "x"}; }, "走破タイム 1.23.4～0.00.0"},
        {true, 20, [](EditorValues &v) { v.selected.assign(9, false); v.selected[4] = true; },
         "ペース　　             MB             "},
    };
    // Choices left out become blanks of the same width: with only flag 4 set, 東 stands after four
    // full-width blanks. Numbers are padded and given their units: 12 becomes 1200万円, 350 is
    // filled up to 0350 and shown as 0.35.0, 1234 as 1.23.4, and -5 as -0.5 seconds. Text that is
    // no number counts as 0.
    for (const Case &c : cases) {
        // Fresh defaults for each case, so one edit cannot reach the next.
        EditorValues v = Values(c.race, c.field);
        c.edit(v);
        EXPECT_EQ(BuildConditionLine(c.race, c.field, v), sj(c.line)) << c.line;
    }
    // Index 22 yields no line at all, not even a label. The values handed in are borrowed from
    // field 0.
    EXPECT_EQ(BuildConditionLine(false, 22, Values(false, 0)), "");
}

TEST(ConditionLines, TextsArePaddedAndCutWhole)
{
    EditorValues v = Values(false, 0);
    v.text = sj("　カイト　");
    // The full-width blanks around the name are trimmed. カイト takes six bytes, and 30 blanks fill
    // the name's column to 36 before the match mode follows.
    EXPECT_EQ(BuildConditionLine(false, 0, v), sj("馬名　　　 カイト") + std::string(30, ' ') + sj(" (部分)"));
    // A cut inside a double-byte character drops the character and keeps the width.
    v.text = "a" + sj("アアアアアアアアアアアアアアアアアア");
    const std::string line = BuildConditionLine(false, 5, v);
    // Label and blank take 11 bytes and the text 36. After the "a", 17 characters fill 34 bytes;
    // the next would have only its first byte inside, so a blank takes that place.
    EXPECT_EQ(line.size(), 47u);
    EXPECT_EQ(line.substr(11), "a" + sj("アアアアアアアアアアアアアアアアア") + " ");
}

TEST(ConditionLines, OneLinePerLabel)
{
    std::vector<std::string> lines;
    EXPECT_EQ(PutConditionLine(lines, sj("頭数　　　  5～18頭")), -1);
    EXPECT_EQ(PutConditionLine(lines, sj("馬場状態　 良　 ")), -1);
    // Only the label is compared. The line with the same label is replaced where it stands and its
    // index returned, while a new label is appended and answered with -1.
    EXPECT_EQ(PutConditionLine(lines, sj("頭数　　　  8～18頭")), 0);
    EXPECT_EQ(lines, (std::vector<std::string>{sj("頭数　　　  8～18頭"), sj("馬場状態　 良　 ")}));
    // An empty line also gives -1 but is not added, so that result alone does not mean the list
    // grew.
    EXPECT_EQ(PutConditionLine(lines, ""), -1);
    EXPECT_EQ(lines.size(), 2u);
}

TEST(ConditionLines, EveryDefaultLineReadsBackToItsField)
{
    for (const bool race : {false, true}) {
        const auto fields = ConditionFields(race, 2027);
        for (int i = 0; i < static_cast<int>(fields.size()); ++i) {
            const std::string line = BuildConditionLine(race, i, DefaultValues(fields[static_cast<std::size_t>(i)]));
            // The label must lead back to the very field that wrote the line, for every field of
            // both tables.
            const ReadBackResult r = ReadConditionLine(race, line, fields);
            EXPECT_EQ(r.field, i) << text::Cp932ToUtf8(line);
            if (r.setUp) {
                // The lines are compared, not the values, because a number may come back in
                // another form: 350 is read back as 0350. Fields that are recognised but not set
                // up have no values to compare.
                EXPECT_EQ(BuildConditionLine(race, i, r.values), line) << text::Cp932ToUtf8(line);
            }
        }
    }
}

TEST(ConditionLines, ReadBackValues)
{
    const auto horse = ConditionFields(false, 2027);
    const auto race = ConditionFields(true, 2027);
    // Picks the table that belongs to the kind of line being read.
    auto read = [&](bool isRace, const char *line) { return ReadConditionLine(isRace, sj(line), isRace ? race : horse); };

    EXPECT_EQ(read(false, "本賞金　　      0～  1200万円").values.numbers[0], "0");
    const ReadBackResult lap = read(true, "ﾗｯﾌﾟﾀｲﾑ 　 後半   3～   4Ｆ：0.35.0～0.37.5");
    EXPECT_EQ(lap.field, 19);
    EXPECT_EQ(lap.values.selected, (std::vector<bool>{false, true}));
    EXPECT_EQ(lap.values.numbers[0], "3");
    // The dots are dropped and all four digits kept, so 0.35.0 is read as 0350.
    EXPECT_EQ(lap.values.numbers[2], "0350");
    EXPECT_EQ(lap.values.numbers[3], "0375");
    // The mark at the end of the line alone decides the check box.
    EXPECT_TRUE(read(false, "出走数　　   0～200戦 地").values.checked[0]);
    EXPECT_FALSE(read(false, "出走数　　   0～200戦 ").values.checked[0]);
    const ReadBackResult change = read(true, "馬体重増減  -5～+ 5キロ");
    EXPECT_EQ(change.values.numbers[0], "-5");
    // The plus sign and the padding blank are dropped, while a minus stays.
    EXPECT_EQ(change.values.numbers[1], "5");
    EXPECT_EQ(read(true, "馬体重増減 ±0～+12キロ").values.numbers[0], "0");
    // Only the dot goes: -0.5 becomes -05 with its zero, whereas +1.2 becomes 12.
    EXPECT_EQ(read(true, "タイム差　 -0.5～+1.2秒差").values.numbers[0], "-05");
    EXPECT_EQ(read(true, "タイム差　 -0.5～+1.2秒差").values.numbers[1], "12");

    // Lines that choose nothing, and lines whose words decide against their label.
    EXPECT_EQ(read(false, "産駒　　　 1").field, -1);
    EXPECT_EQ(read(false, "調教師No　 01234:藤沢").field, -1);
    // The text contains 距離, the label of another field, and must not draw the line there.
    EXPECT_EQ(read(true, "レース名　 距離の王者").field, 0);
    const ReadBackResult jockey = read(true, "騎手名　　 01001:武");
    EXPECT_EQ(jockey.field, 24);
    // Jockey and trainer lines are recognised without being set up. They differ in editorLive,
    // which is false for the jockey and true for the trainer.
    EXPECT_FALSE(jockey.setUp);
    EXPECT_FALSE(jockey.editorLive);
    const ReadBackResult trainer = read(false, "調教師名　 藤沢");
    EXPECT_EQ(trainer.field, 11);
    EXPECT_FALSE(trainer.setUp);
    EXPECT_TRUE(trainer.editorLive);
}

} // namespace
} // namespace kv::search
