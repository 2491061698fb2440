/*
 * Builds the rows of search condition editors, one list for horses and one for races.
 * ConditionFields picks the list; its rows are composed by chaining setters on a Field, which
 * fills one FieldEditor, and the finished editors are then moved out in the order they were added.
 * Captions, ranges and starting values are fixed here, except for the names fetched from the
 * records tables and the current year. Rows that hold a message code instead of inputs get their
 * wording from FieldMessageText.
 */
#include "search/conditionfields.h"

#include <initializer_list>
#include <utility>

#include "platform/text/cp932.h"
#include "records/codetables.h"
#include "records/textutil.h"

namespace kv::search {

namespace {

using text::sj;

// Builds one table row; every text is given in UTF-8 and kept as Shift-JIS.
class Field {
public:
    // The label is the field's name (the entry without its mark) padded with full-width spaces,
    // unless a fixed label is given.
    explicit Field(const char *entry, const char *label = nullptr)
    {
        m_f.entry = sj(entry);
        // The mark (a space, * or -) is a single byte, so substr(1) removes exactly that even
        // though the name is double-byte text. The entry must therefore never be empty. The labels
        // written out below come to ten Shift-JIS bytes, usually five full-width characters;
        // half-width kana count one byte apiece.
        m_f.label = label != nullptr ? sj(label) : records::PadTextFullWidth(false, 10, m_f.entry.substr(1));
    }

    Field &caption(int i, const char *text)
    {
        m_f.captions[static_cast<std::size_t>(i)] = sj(text);
        return *this;
    }
    // The field's name as the first caption.
    Field &nameCaption()
    {
        m_f.captions[0] = m_f.entry.substr(1);
        return *this;
    }
    // Fills captions from index 0, so a second call overwrites the first. The ticks themselves
    // keep FieldEditor's default until unchecked() clears one.
    Field &checks(std::initializer_list<const char *> captions)
    {
        std::size_t i = 0;
        for (const char *c : captions)
            m_f.checks[i++] = sj(c);
        return *this;
    }
    Field &unchecked(int i)
    {
        m_f.checked[static_cast<std::size_t>(i)] = false;
        return *this;
    }
    Field &edit()
    {
        m_f.edit = true;
        return *this;
    }
    // A multi list with every item selected.
    Field &multi(std::vector<std::string> items)
    {
        m_f.list = ListMode::Multi;
        // The selection is sized before the move below, which leaves items without a dependable
        // size.
        m_f.selected.assign(items.size(), true);
        m_f.items = std::move(items);
        return *this;
    }
    // Converts from UTF-8, whereas the vector overload stores its strings as they come. Lists
    // built at run time must therefore already be Shift-JIS, as with the sj() call for the last
    // racecourse.
    Field &multi(std::initializer_list<const char *> items) { return multi(Sjis(items)); }
    // Exactly one item starts selected; chosen counts from 0 and must lie within items.
    Field &single(std::initializer_list<const char *> items, int chosen)
    {
        m_f.list = ListMode::Single;
        m_f.items = Sjis(items);
        m_f.selected.assign(m_f.items.size(), false);
        m_f.selected[static_cast<std::size_t>(chosen)] = true;
        return *this;
    }
    // Has to follow multi() or single(), which size the selection and would overwrite an earlier
    // change.
    Field &deselect(int item)
    {
        m_f.selected[static_cast<std::size_t>(item)] = false;
        return *this;
    }
    // Switches on pair i with both ends. min, max and step describe the permitted numbers, while
    // from and to are the starting texts, kept as written and not compared with the bounds. That
    // lets a range start narrower than its limits, or as "0000" with its zeros.
    Field &pair(int i, int min, int max, int digits, std::string from, std::string to, int step = 1)
    {
        NumberPair &p = m_f.pairs[static_cast<std::size_t>(i)];
        // NumberPair takes step before digits, the reverse of this method's parameters; both are
        // int, so a swap would compile.
        p = {true, true, min, max, step, digits, std::move(from), std::move(to)};
        return *this;
    }
    // An open-ended pair: the second flag is false and the upper text empty. It always uses slot
    // 0.
    Field &lowerOnly(int min, int max, int digits, std::string from, int step)
    {
        m_f.pairs[0] = {true, false, min, max, step, digits, std::move(from), {}};
        return *this;
    }
    Field &message(FieldMessage m)
    {
        m_f.message = m;
        return *this;
    }
    // Moves the editor out, so a Field can be taken only once.
    FieldEditor take() { return std::move(m_f); }

private:
    static std::vector<std::string> Sjis(std::initializer_list<const char *> items)
    {
        std::vector<std::string> out;
        for (const char *s : items)
            out.push_back(sj(s));
        return out;
    }

    FieldEditor m_f;
};

// The horse-name and the age-and-sex editors serve both tabs.
Field HorseName(const char *entry)
{
    // The setters return an lvalue reference, so std::move is needed to move the row out of the
    // temporary instead of copying it. The temporary lives until the result is built; the
    // push_back calls below rely on the same thing. Choice 2 preselects 部分, the partial match.
    return std::move(Field(entry, "馬名　　　").caption(0, "馬名").edit().single({"前方", "後方", "部分", "完全"}, 2));
}

// min is the lower bound and from its starting text, so the two should agree: horses pass 0 and
// "0", races 2 and "2".
Field AgeSex(const char *entry, int min, const char *from)
{
    return std::move(Field(entry, "馬齢・性別")
                         .caption(0, "馬齢      ～     歳")
                         .pair(0, min, 99, 2, from, "99")
                         .checks({"牡馬", "牝馬", "ｾﾝ馬"}));
}

Field EastWest(const char *entry)
{
    return std::move(Field(entry).checks({"関東馬", "関西馬", "招待馬"}));
}

Field NameField(const char *entry)
{
    return std::move(Field(entry).nameCaption().edit());
}

// Starts at 0 to 100 although the bound is 150, and moves in steps of 5.
Field IndexField(const char *entry, const char *label)
{
    return std::move(Field(entry, label).caption(0, "      ～      ").pair(0, 0, 150, 3, "0", "100", 5));
}

std::vector<FieldEditor> HorseFields()
{
    std::vector<std::string> coats;
    // Item i holds the name for coat code i + 1, so the position in the list identifies the code.
    for (int code = 1; code <= 11; ++code)
        coats.push_back(records::CoatColourName(code));

    std::vector<Field> f;
    f.push_back(HorseName(" 馬名"));
    f.push_back(AgeSex(" 馬齢、性別", 0, "0"));
    f.push_back(std::move(Field(" 生月日", "生月日　　")
                              .caption(0, "     ～     月")
                              .pair(0, 1, 12, 2, "1", "12")
                              .caption(1, "     ～     日")
                              .pair(1, 1, 31, 2, "1", "31")));
    f.push_back(std::move(Field(" 毛色", "毛色　　　").multi(coats)));
    f.push_back(std::move(Field(" 馬記号", "馬記号　　")
                              .multi({"(抽)", "[抽]", "(父)", "(市)", "(地)", "[地]", "(外)", "[外]", "持込"})));
    // No label is passed, so the constructor derives it from the name: " 父馬名" yields 父馬名 plus
    // padding, and the same name without padding becomes the caption.
    for (const char *name : {" 父馬名", " 母馬名", " 母父馬名", " 母母馬名", " 母母父馬名", " 母母母馬名"})
        f.push_back(NameField(name));
    // This row has no inputs of its own; the message sends the user to the trainer search instead.
    f.push_back(std::move(Field(" 調教師名", "調教師名　").message(FieldMessage::TrainerForHorse)));
    for (const char *name : {" 産地名", " 生産者名", " 馬主名", " 招待地域名"})
        f.push_back(NameField(name));
    // The second caption is just the unit, millions, for pair 0. Caption and pair indexes need not
    // match, and no second pair is switched on here.
    f.push_back(std::move(Field(" 本賞金", "本賞金　　")
                              .caption(0, "本賞金          ～")
                              .caption(1, "百万")
                              .pair(0, 0, 9999, 4, "0", "9999")));
    f.push_back(std::move(Field(" 収得賞金", "収得賞金　")
                              .caption(0, "収得賞金        ～")
                              .caption(1, "百万")
                              .checks({"平地", "障害"})
                              .pair(0, 0, 9999, 4, "0", "9999")));
    f.push_back(std::move(Field(" 出走数", "出走数　　")
                              .caption(0, "出走       ～      ")
                              .pair(0, 0, 200, 3, "0", "200")
                              .checks({"地方海外含む"})));
    f.push_back(std::move(Field(" 勝利数", "勝利数　　")
                              .caption(0, "勝利       ～      ")
                              .pair(0, 0, 200, 3, "0", "200")
                              .checks({"地方海外含む"})));
    // Reads as "updated within N days", hence the single edit, starting at 9999 and moving by 10.
    // Index 2 clears the tick of 産駒, the last of the three boxes.
    f.push_back(std::move(Field(" 更新日、現・消・駒", "更新日　　")
                              .caption(0, "更新        日以内")
                              .lowerOnly(0, 9999, 4, "9999", 10)
                              .checks({"現役", "抹消", "産駒"})
                              .unchecked(2)));
    f.push_back(EastWest(" 東西"));

    // The editors leave in insertion order; f holds only moved-from rows afterwards.
    std::vector<FieldEditor> out;
    for (Field &field : f)
        out.push_back(field.take());
    return out;
}

// currentYear is both the upper bound and the starting upper text of the year range, so it should
// not be below 1986, the fixed lower end.
std::vector<FieldEditor> RaceFields(int currentYear)
{
    std::vector<std::string> courses;
    // Codes 1 to 10 become items 0 to 9, passed as plain decimal text without a leading zero. The
    // extra entry 他 (other) then lands at index 10, which the racecourse row deselects by number;
    // adding a course means changing that number too.
    for (int code = 1; code <= 10; ++code)
        courses.push_back(records::RacecourseName(std::to_string(code)));
    courses.push_back(sj("他"));
    std::vector<std::string> ages;
    // Item i stands for race type code 11 + i, giving four age conditions.
    for (int code = 11; code <= 14; ++code)
        ages.push_back(records::RaceTypeText(code, true));
    std::vector<std::string> weights;
    for (int code = 1; code <= 4; ++code)
        weights.push_back(records::WeightRuleText(code));
    const std::string year = std::to_string(currentYear);

    std::vector<Field> f;
    f.push_back(std::move(Field(" レース名", "レース名　").caption(0, "レース名").edit()));
    // Three pairs share this row in the order month, day, year; each caption index matches its
    // pair here.
    f.push_back(std::move(Field(" 日付、曜日", "日付、曜日")
                              .caption(0, "     ～     月")
                              .pair(0, 1, 12, 2, "1", "12")
                              .caption(1, "     ～     日")
                              .pair(1, 1, 31, 2, "1", "31")
                              .caption(2, "      ～       年")
                              .pair(2, 1986, currentYear, 4, "1986", year)
                              .checks({"土曜日", "日曜日", "月～金曜日"})));
    // Minutes move by 5 and stop at 55, the last such step before the next hour.
    f.push_back(std::move(Field("*発走時刻", "発走時刻　")
                              .caption(0, "     ～     時")
                              .pair(0, 9, 16, 2, "9", "16")
                              .caption(1, "     ～     分")
                              .pair(1, 0, 55, 2, "0", "55", 5)));
    // All ten named courses start selected and only 他 does not. The three number ranges allow up
    // to 99 but start at 1 to 12.
    f.push_back(std::move(Field(" 競馬場、回日、Ｒ", "開催　　　")
                              .multi(courses)
                              .deselect(10)
                              .caption(0, "     ～     回")
                              .pair(0, 1, 99, 2, "1", "12")
                              .caption(1, "     ～     日")
                              .pair(1, 1, 99, 2, "1", "12")
                              .caption(2, "     ～     Ｒ")
                              .pair(2, 1, 99, 4, "1", "12")));
    f.push_back(std::move(Field(" 距離、トラック", "距離　　　")
                              .checks({"芝", "ダート", "障害"})
                              .caption(0, "      ～       ｍ")
                              .pair(0, 800, 5000, 4, "800", "5000", 100)
                              .multi({"右外", "右内", "左外", "左内"})));
    f.push_back(std::move(Field(" 賞金条件", "賞金条件　")
                              .multi({"新馬", "未出走", "未勝利", "1勝(500万)", "2勝(1000万)", "3勝(1600万)", "オープン",
                                      "ＧⅢ", "ＧⅡ", "ＧⅠ", "その他"})));
    f.push_back(std::move(Field(" 馬齢条件", "馬齢条件　").multi(ages).checks({"サラ", "障害", "ｱﾗﾌﾞ"})));
    f.push_back(std::move(Field(" 重量条件", "重量条件　").multi(weights)));
    f.push_back(std::move(Field(" 出走条件", "出走条件　")
                              .multi({"牡馬", "牝馬", "牡・セン馬", "牡・牝馬", "(混合)", "父内国産馬", "市場取引馬",
                                      "抽選馬", "九州産馬", "(国際)"})));
    // The lower edit starts one below its up-down's minimum.
    f.push_back(std::move(Field(" 頭数", "頭数　　　").caption(0, "     ～     頭").pair(0, 5, 28, 2, "4", "28")));
    f.push_back(std::move(Field(" 馬場状態", "馬場状態　").multi({"良", "稍重", "重", "不良"})));
    // Labels come from the names, as none is given. By the caption the amounts are in hundreds of
    // yen, so 1 to 9999 covers 100 to 999,900 yen.
    for (const char *name : {"*単勝配当", "*複勝配当", "*枠連配当", "*馬連配当", "*ワイド配当", "*馬単配当",
                             "*３連複配当", "*３連単配当"})
        f.push_back(std::move(Field(name).caption(0, "      ～       百円").pair(0, 1, 9999, 4, "1", "9999")));
    // Pair 0 is the distance in furlongs, counted from the first or second half as the single list
    // says, with 前半 chosen at the start. Pair 1 is the time range, whose lower text keeps four
    // zeros although its bound is plain 0.
    f.push_back(std::move(Field("*ラップタイム", "ﾗｯﾌﾟﾀｲﾑ 　")
                              .caption(0, "      ～       Ｆ")
                              .pair(0, 1, 25, 2, "1", "25")
                              .single({"前半", "後半"}, 0)
                              .caption(1, "      ～       ")
                              .pair(1, 0, 9999, 4, "0000", "9999")));
    f.push_back(std::move(Field("*ペース", "ペース　　")
                              .multi({"ハイ　Ａ", "ハイ　Ｂ", "ハイ　Ｃ", "平均　Ａ", "平均　Ｂ", "平均　Ｃ", "スローＡ",
                                      "スローＢ", "スローＣ"})));
    f.push_back(IndexField("-勝馬指数", "勝馬指数　"));
    f.push_back(HorseName("-馬名"));
    f.push_back(AgeSex("-馬齢、性別", 2, "2"));
    f.push_back(std::move(Field("-騎手名").message(FieldMessage::JockeyForRace)));
    f.push_back(std::move(Field("-調教師名").message(FieldMessage::TrainerForRace)));
    // The starting upper value of 630 is below the bound of 700, so the heaviest weights are left
    // out until the user raises it.
    f.push_back(std::move(Field("-負担重量", "負担重量　")
                              .caption(0, "      ～      キロ")
                              .pair(0, 480, 700, 3, "480", "630", 10)
                              .checks({"ﾄｯﾌﾟﾊﾝﾃﾞ", "最軽量"})));
    f.push_back(std::move(Field("-枠番").caption(0, "     ～     枠").pair(0, 1, 8, 2, "1", "8")));
    f.push_back(std::move(Field("-馬番").caption(0, "     ～     番").pair(0, 1, 28, 2, "1", "28")));
    f.push_back(std::move(Field("-ブリンカー", "ブリンカー").checks({"ブリンカー"})));
    f.push_back(std::move(Field("-着順", "着順　　　").caption(0, "     ～     着").pair(0, 1, 28, 2, "1", "28")));
    f.push_back(std::move(Field("-人気", "人気　　　").caption(0, "     ～     人気").pair(0, 1, 28, 2, "1", "28")));
    f.push_back(std::move(Field("-単勝オッズ", "単勝ｵｯｽﾞ　")
                              .caption(0, "      ～       倍")
                              .pair(0, 10, 9999, 4, "10", "9999", 5)));
    f.push_back(std::move(Field("-馬体重", "馬体重　　")
                              .caption(0, "      ～      キロ")
                              .pair(0, 300, 700, 3, "300", "700", 10)));
    // A signed range: from -98, 49 steps of 2 reach 0 and another 49 reach 98, so no change is
    // always selectable.
    f.push_back(std::move(Field("-馬体重増減", "馬体重増減")
                              .caption(0, "      ～      キロ")
                              .pair(0, -98, 98, 3, "-98", "98", 2)));
    // The digits are full-width, making for example the entry -コーナー通過順１ with the label コーナー１. A
    // short label is given because the name alone is eight full-width characters, sixteen bytes.
    // The c_str() pointers are only needed during the constructor, which converts them into
    // strings of its own.
    for (const char *n : {"１", "２", "３", "４"}) {
        const std::string entry = std::string("-コーナー通過順") + n;
        const std::string label = std::string("コーナー") + n;
        f.push_back(std::move(Field(entry.c_str(), label.c_str()).caption(0, "     ～     番手").pair(0, 0, 28, 2, "0", "28")));
    }
    f.push_back(std::move(Field("-走破タイム", "走破タイム")
                              .caption(0, "      ～       ")
                              .pair(0, 0, 9999, 4, "0000", "9999")));
    f.push_back(std::move(Field("-タイム差", "タイム差　")
                              .caption(0, "      ～      秒差")
                              .pair(0, -98, 98, 2, "-98", "98", 2)));
    f.push_back(std::move(Field("-上がり３Ｆ", "上がり３Ｆ")
                              .caption(0, "      ～       ")
                              .pair(0, 300, 499, 3, "300", "499")));
    // The bounds are uneven, -50 to 20; steps of 2 from the lower end pass through 0 and meet the
    // upper one after 35.
    f.push_back(std::move(Field("-上がり差", "上がり差　")
                              .caption(0, "      ～      秒差")
                              .pair(0, -50, 20, 2, "-50", "20", 2)));
    f.push_back(IndexField("-指数", "指数　　　"));
    f.push_back(EastWest("-東西"));

    std::vector<FieldEditor> out;
    for (Field &field : f)
        out.push_back(field.take());
    return out;
}

} // namespace

// Builds a fresh list on each call; currentYear matters only when race is true.
std::vector<FieldEditor> ConditionFields(bool race, int currentYear)
{
    return race ? RaceFields(currentYear) : HorseFields();
}

// Returns Shift-JIS text of two lines split by a newline, or an empty string for None.
std::string FieldMessageText(FieldMessage message)
{
    switch (message) {
    case FieldMessage::None:
        return {};
    case FieldMessage::TrainerForHorse:
        return sj("調教師50音検索から、右クリックメニューを開いて\n「競走馬検索条件に追加(U)」を選択してください。");
    case FieldMessage::JockeyForRace:
        return sj("騎手50音検索から、右クリックメニューを開いて\n「レース検索条件に追加(U)」を選択してください。");
    // The lookup is the same as for TrainerForHorse, but the menu item named adds to the race
    // conditions, which is why the two tabs need separate codes.
    case FieldMessage::TrainerForRace:
        return sj("調教師50音検索から、右クリックメニューを開いて\n「レース検索条件に追加(U)」を選択してください。");
    }
    // Reached only by a value that matches no case. With no default label, a compiler can warn
    // when a new FieldMessage is left out of the switch.
    return {};
}

} // namespace kv::search
