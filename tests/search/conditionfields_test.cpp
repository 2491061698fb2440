/*
 * Checks the tables of condition editors that ConditionFields builds for a horse search (false) or
 * a race search (true). The clock's year is passed in, so the expected values hold on whatever day
 * the tests run. Fields are picked by index, which makes their order part of what is checked.
 * Texts are compared as CP932 bytes.
 */
#include "search/conditionfields.h"

#include <gtest/gtest.h>

#include "platform/text/cp932.h"

namespace kv::search {
namespace {

using text::sj;

TEST(ConditionFields, EveryFieldHasATenByteLabel)
{
    for (const bool race : {false, true}) {
        const auto fields = ConditionFields(race, 2027);
        ASSERT_EQ(fields.size(), static_cast<std::size_t>(race ? kRaceFieldCount : kHorseFieldCount));
        for (const FieldEditor &f : fields) {
            // Double-byte characters count two and half-width kana one: ﾗｯﾌﾟﾀｲﾑ is seven bytes,
            // and a plain blank and a full-width one bring it to ten.
            EXPECT_EQ(f.label.size(), 10u) << text::Cp932ToUtf8(f.entry);
            // Flags and items run in parallel, so an index into one is valid in the other.
            EXPECT_EQ(f.selected.size(), f.items.size()) << text::Cp932ToUtf8(f.entry);
        }
    }
}

TEST(ConditionFields, RowsThatDifferFromTheRule)
{
    const auto horse = ConditionFields(false, 2027);
    const auto race = ConditionFields(true, 2027);
    struct Case {
        // A reference into the two tables above, which must therefore outlive the cases.
        const FieldEditor &field;
        const char *entry;
        const char *label;
    } cases[] = {
        {horse[0], " 馬名", "馬名　　　"},          {horse[7], " 母父馬名", "母父馬名　"},
        {horse[9], " 母母父馬名", "母母父馬名"},    {horse[21], " 東西", "東西　　　"},
        {race[2], "*発走時刻", "発走時刻　"},       {race[15], "*ワイド配当", "ワイド配当"},
        {race[19], "*ラップタイム", "ﾗｯﾌﾟﾀｲﾑ 　"}, {race[24], "-騎手名", "騎手名　　"},
        {race[35], "-コーナー通過順１", "コーナー１"}, {race[41], "-上がり３Ｆ", "上がり３Ｆ"},
        {race[44], "-東西", "東西　　　"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.field.entry, sj(c.entry));
        EXPECT_EQ(c.field.label, sj(c.label)) << c.entry;
    }

    // 頭数 starts one below its up-downs' minimum.
    EXPECT_EQ(race[9].pairs[0].from, "4");
    EXPECT_EQ(race[9].pairs[0].min, 5);
    // The date's year pair ends at the clock's year.
    EXPECT_EQ(race[1].pairs[2].max, 2027);
    EXPECT_EQ(race[1].pairs[2].to, "2027");
    // Another year passed in moves the upper end with it, so 2027 is not fixed in the table.
    EXPECT_EQ(ConditionFields(true, 2028)[1].pairs[2].to, "2028");
    // 更新日 has its lower edit alone, step 10, and 産駒 unchecked.
    EXPECT_FALSE(horse[20].pairs[0].upperShown);
    EXPECT_EQ(horse[20].pairs[0].step, 10);
    EXPECT_FALSE(horse[20].checked[2]);
    // Every racecourse but 他 starts selected; 馬名 starts on 部分.
    EXPECT_EQ(race[3].items.size(), 11u);
    EXPECT_EQ(race[3].items[0], sj("札幌"));
    EXPECT_FALSE(race[3].selected[10]);
    EXPECT_TRUE(race[3].selected[9]);
    EXPECT_EQ(horse[0].list, ListMode::Single);
    // A single-choice list starts with exactly one flag set, here the third.
    EXPECT_EQ(horse[0].selected, (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(race[6].items[2], sj("３歳以上"));
    EXPECT_EQ(horse[3].items[10], sj("白毛"));
    EXPECT_EQ(race[23].pairs[0].from, "2");
    EXPECT_EQ(race[34].pairs[0].from, "-98");
}

TEST(ConditionFields, FieldsWithoutAControlAnswerWithTheirMessage)
{
    const auto horse = ConditionFields(false, 2027);
    const auto race = ConditionFields(true, 2027);
    EXPECT_EQ(horse[11].message, FieldMessage::TrainerForHorse);
    EXPECT_EQ(race[24].message, FieldMessage::JockeyForRace);
    EXPECT_EQ(race[25].message, FieldMessage::TrainerForRace);
    // The trainer's message differs between the two searches only in the menu entry it names.
    EXPECT_EQ(FieldMessageText(FieldMessage::TrainerForHorse),
              sj("調教師50音検索から、右クリックメニューを開いて\n「競走馬検索条件に追加(U)」を選択してください。"));
    EXPECT_EQ(FieldMessageText(FieldMessage::JockeyForRace),
              sj("騎手50音検索から、右クリックメニューを開いて\n「レース検索条件に追加(U)」を選択してください。"));
    EXPECT_EQ(FieldMessageText(FieldMessage::TrainerForRace),
              sj("調教師50音検索から、右クリックメニューを開いて\n「レース検索条件に追加(U)」を選択してください。"));
    // Fields that have a control carry None, which yields an empty text.
    EXPECT_EQ(FieldMessageText(FieldMessage::None), "");
}

} // namespace
} // namespace kv::search
