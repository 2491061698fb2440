/*
 * Turns the values of the condition editor into one line of Shift-JIS text and reads such a line
 * back. BuildConditionLine puts a field's label before what HorseValue or RaceValue makes of the
 * values; ReadConditionLine goes through HorseField or RaceField, which recognise a line by its
 * words and cut the values out by byte position. Both directions must agree to the byte: values
 * start at byte 12, counted from 1, and a width or word changed in a builder needs the same change
 * in its reader. The readers' field numbers are the builders' case numbers and the indexes of the
 * field table.
 */
#include "search/conditionlines.h"

#include <initializer_list>

#include "platform/text/cp932.h"
#include "platform/text/fixedtext.h"
#include "records/textutil.h"

namespace kv::search {

namespace {

using text::sj;

// PutConditionLine compares this many bytes, the label alone, so two lines with different values
// still count as the same field.
constexpr std::size_t kLabelBytes = 10;

// Texts met in the lines, converted once.
struct Words {
    std::string wave = sj("～"), fw = sj("　"), plusMinus = sj("±");
};
const Words &W()
{
    // A local static is built on the first call and shared from then on, so no text is converted
    // before it is needed.
    static const Words words;
    return words;
}

// Numbers enter the line through here at a set byte count. The readers cut at fixed positions, so
// a bound has to fill its width even when the edit holds fewer digits.
std::string R(int width, const std::string &t)
{
    return records::PadText(true, width, t);
}

std::string Z4(const std::string &t)
{
    return records::IntToZeroPadded(true, 4, text::TextToIntDef(t));
}

// m.ss.s from the four digits of z4.
std::string Time(const std::string &t)
{
    // Zero padding puts each digit in its place: "1345" gives 1.34.5 and "584" gives 0.58.4. Both
    // are six bytes, as TimeBack expects.
    const std::string z = Z4(t);
    return z.substr(0, 1) + "." + z.substr(1, 2) + "." + z.substr(3, 1);
}

// A free text with full-width spaces as blanks, trimmed, padded or cut to `width` bytes. A cut
// never splits a double-byte character: the character goes and a blank fills its byte.
std::string TextN(const std::string &t, int width)
{
    return records::PadText(false, width, records::ShownName(t));
}

// The name fields that keep no fixed width: the first 8 bytes, trimmed.
std::string Short8(const std::string &t)
{
    // The cut comes before the trimming, so the eight bytes are counted on the text as it was
    // entered.
    return records::ShownName(text::CutToWidth(t, 8));
}

// Amounts entered in millions (prizes) or hundreds (payouts): "0" stands alone.
std::string Amount(const std::string &t)
{
    // Both forms are six bytes: "500" becomes " 50000", and "0" becomes five blanks and a zero.
    // The upper bound therefore starts at byte 20 either way, and a lone zero shows up as four
    // blank bytes where the readers look for the number.
    return t == "0" ? std::string("     0") : R(4, t) + "00";
}

std::string Weight(const std::string &t)
{
    // The last digit is the tenth: "555" becomes "55.5". The four bytes place the point of the
    // lower bound at byte 14, which the reader leaves out.
    const std::string r = R(3, t);
    return r.substr(0, 2) + "." + r.substr(2, 1);
}

std::string Odds(const std::string &t)
{
    // The last digit is the tenth: "35" is padded to "  35" and becomes "  3.5". A bound takes
    // five bytes, which is why the upper one is read from byte 19.
    const std::string r = R(4, t);
    return r.substr(0, 3) + "." + r.substr(3, 1);
}

std::string Change(const std::string &t)
{
    const int v = text::TextToIntDef(t);
    // Each form is three bytes long: "±0", "+ 4" for 4 and " -4" for -4. The sign for zero is a
    // double-byte character, so SignedBack can tell zero by the first two bytes.
    if (v == 0)
        return W().plusMinus + "0";
    return v < 0 ? R(3, t) : "+" + R(2, t);
}

std::string Margin(const std::string &t)
{
    const int v = text::TextToIntDef(t);
    if (v == 0)
        return W().plusMinus + " 0";
    // The sign is taken off before the padding so that only digits are cut apart: 15 becomes
    // "+1.5" and -5 becomes "05", then "-0.5". Only two digits are used, so the value has to lie
    // between -99 and 99.
    const std::string d = records::IntToZeroPadded(true, 2, v < 0 ? -v : v);
    return (v < 0 ? "-" : "+") + d.substr(0, 1) + "." + d.substr(1, 1);
}

std::string Range(const std::string &from, const std::string &to)
{
    // The wave takes two bytes. A range of two-digit bounds thus has the lower one in bytes 12 and
    // 13 and the upper one in 16 and 17.
    return from + W().wave + to;
}

// Fixed-width slots: the word when its entry or box is on, else `blank`.
std::string Slots(const std::vector<bool> &on, std::initializer_list<const char *> words, const std::string &blank)
{
    std::string out;
    std::size_t i = 0;
    for (const char *w : words) {
        // A word must be as long in bytes as `blank`, because ReadSlots finds an entry by its
        // offset alone. An entry beyond the end of `on` counts as not selected.
        out += i < on.size() && on[i] ? sj(w) : blank;
        ++i;
    }
    return out;
}

std::string Slot(bool on, const char *word, const char *blank)
{
    // The blank text has to be as long as the word, so that whatever follows stays in place when
    // the box is off.
    return sj(on ? word : blank);
}

// Words appended for the checked boxes only.
std::string Marks(const std::array<bool, 3> &checked, std::initializer_list<const char *> words)
{
    std::string out;
    std::size_t i = 0;
    for (const char *w : words) {
        // An unchecked box leaves no gap, so the later words have no fixed position and Boxes
        // searches for them instead. At most three words may be passed, one per box.
        if (checked[i])
            out += sj(w);
        ++i;
    }
    return out;
}

std::string Chosen(const std::vector<bool> &selected, std::initializer_list<const char *> words)
{
    std::size_t i = 0;
    for (const char *w : words) {
        // The first selected entry wins. With none selected the result is empty and the text after
        // it moves forward, so layouts with fixed positions behind it count on a selection.
        if (i < selected.size() && selected[i])
            return sj(w);
        ++i;
    }
    return {};
}

std::string HorseName(const EditorValues &v)
{
    // The name is filled up to bytes 12 to 47, and the selected word follows in brackets, where
    // ReadHorseName finds it by searching.
    return TextN(v.text, 36) + " (" + Chosen(v.selected, {"前方", "後方", "部分", "完全"}) + ")";
}

std::string AgeSex(const EditorValues &v)
{
    return Range(R(2, v.numbers[0]), R(2, v.numbers[1])) + sj("歳 ") + Marks(v.checked, {"牡", "牝", "ｾﾝ"});
}

std::string EastWest(const EditorValues &v)
{
    return Slot(v.checked[0], "関東馬 ", "　　　 ") + Slot(v.checked[1], "関西馬", "　　　") +
           Slot(v.checked[2], "招待馬", "　　　");
}

std::string TwoDigitRange(const EditorValues &v, const char *unit)
{
    return Range(R(2, v.numbers[0]), R(2, v.numbers[1])) + sj(unit);
}

std::string ThreeDigitRange(const EditorValues &v)
{
    // Three bytes a bound put the lower one at bytes 12 to 14 and the upper one at 17 to 19, the
    // positions both readers use for this layout.
    return Range(R(3, v.numbers[0]), R(3, v.numbers[1]));
}

// The case number is the field's place in the horse table. `items` serves only fields 3 and 4,
// whose words come from the table's own list entries.
std::string HorseValue(int field, const EditorValues &v, const std::vector<std::string> &items)
{
    const auto &n = v.numbers;
    switch (field) {
    case 0: return HorseName(v);
    case 1: return AgeSex(v);
    // The first pair holds the months and the second the days. Four bytes of text stand between
    // them, so the days are found at bytes 22 and 26.
    case 2: return Range(R(2, n[0]), R(2, n[1])) + sj("月：") + Range(R(2, n[2]), R(2, n[3])) + sj("日");
    case 3: {
        std::string out;
        // Each entry takes exactly two bytes, its first character or a full-width blank, so
        // ReadSlots can count the entries off.
        for (std::size_t i = 0; i < items.size(); ++i)
            out += i < v.selected.size() && v.selected[i] ? items[i].substr(0, 2) : W().fw;
        return out;
    }
    case 4: {
        std::string out;
        // Selected entries are written one after another without slots, so this field can only be
        // read by searching for the entries' texts.
        for (std::size_t i = 0; i < items.size(); ++i)
            if (i < v.selected.size() && v.selected[i])
                out += items[i].substr(0, 4);
        return out;
    }
    case 5: case 6: case 7: case 8: case 9: case 10: return TextN(v.text, 36);
    case 11: return Short8(v.text);
    case 12: case 15: return TextN(v.text, 20);
    case 13: case 14: return TextN(v.text, 40);
    case 16: return Range(Amount(n[0]), Amount(n[1])) + sj("万円");
    // An empty word keeps the third box's place in the list and adds nothing to the line.
    case 17: return Range(Amount(n[0]), Amount(n[1])) + sj("万円") + Marks(v.checked, {"(平地)", "(障害)", ""});
    case 18: return ThreeDigitRange(v) + sj("戦 ") + Marks(v.checked, {"地", "", ""});
    case 19: return ThreeDigitRange(v) + sj("勝 ") + Marks(v.checked, {"地", "", ""});
    case 20: return R(4, n[0]) + sj("日以内") + Marks(v.checked, {"(現役)", "(抹消)", "(産駒)"});
    case 21: return EastWest(v);
    }
    return {};
}

// The same case numbers mean other fields here than in HorseValue, so a field number is only good
// together with the `race` flag it came with.
std::string RaceValue(int field, const EditorValues &v)
{
    const auto &n = v.numbers;
    const auto &s = v.selected;
    // Five bytes, the length of the slot words used with it. RaceField passes the same text and
    // width to ReadSlots.
    const std::string fw2 = sj("　　 ");
    switch (field) {
    case 0: return TextN(v.text, 40);
    case 1:
        // The years stand first in the line but are the third pair, numbers 4 and 5; the months
        // are the first pair and the days the second.
        return Range(R(4, n[4]), R(4, n[5])) + sj("年：") + Range(R(2, n[0]), R(2, n[1])) + sj("月：") +
               Range(R(2, n[2]), R(2, n[3])) + sj("日") + Marks(v.checked, {"(土)", "(日)", "(他)"});
    case 2: return Range(R(2, n[0]), R(2, n[1])) + sj("時：") + Range(R(2, n[2]), R(2, n[3])) + sj("分");
    case 3:
        // Eleven slots of two bytes fill bytes 12 to 33, so the first range begins at byte 34.
        return Slots(s, {"札", "函", "福", "新", "東", "山", "中", "京", "阪", "小", "他"}, W().fw) +
               Range(R(2, n[0]), R(2, n[1])) + sj("回：") + Range(R(2, n[2]), R(2, n[3])) + sj("日：") +
               Range(R(2, n[4]), R(2, n[5])) + sj("Ｒ");
    case 4:
        // The three surface slots take bytes 24 to 29 and a blank byte 30, so the course slots
        // begin at byte 31. ReadSlots counts from byte 12, and RaceField therefore searches for
        // the course words instead.
        return Range(R(4, n[0]), R(4, n[1])) + sj("ｍ") + Slot(v.checked[0], "芝", "　") +
               Slot(v.checked[1], "ダ", "　") + Slot(v.checked[2], "障", "　") + " " +
               Slots(s, {"右外 ", "右内 ", "左外 ", "左内 "}, fw2);
    case 5:
        // Half-width blanks bring the shorter words up to the slot width of four bytes: " 新 " is
        // as long as "未出".
        return Slots(s, {" 新 ", "未出", " 未 ", " 1勝", " 2勝", " 3勝", " OP ", " G3 ", " G2 ", " G1 ", " 他 "},
                     sj("　　"));
    case 6:
        return Slots(s, {"２歳 ", "３歳 ", "３上 ", "４上 "}, fw2) + Slot(v.checked[0], " サラ", " 　　") +
               Slot(v.checked[1], " 障害", " 　　") + Slot(v.checked[2], " ｱﾗﾌﾞ", " 　　");
    case 7: return Slots(s, {"ﾊﾝﾃﾞ ", "別定 ", "馬齢 ", "定量 "}, fw2);
    case 8:
        return Slots(s, {"牡馬 ", "牝馬 ", "牡ｾﾝ ", "牡牝 ", "混合 ", "(父) ", "(市) ", "(抽) ", "九州 ", "国際 "}, fw2);
    case 9: return TwoDigitRange(v, "頭");
    case 10: return Slots(s, {"良　 ", "稍重 ", "重　 ", "不良 "}, fw2);
    case 11: case 12: case 13: case 14: case 15: case 16: case 17: case 18:
        return Range(Amount(n[0]), Amount(n[1])) + sj("円");
    case 19:
        // The chosen half fills bytes 12 to 15, so the distances are read from bytes 16 and 22 and
        // the times from 30 and 38. These positions hold only when one of the halves is selected.
        return Chosen(s, {"前半", "後半"}) + Range(R(4, n[0]), R(4, n[1])) + sj("Ｆ：") + Range(Time(n[2]), Time(n[3]));
    case 20: return Slots(s, {"HA ", "HB ", "HC ", "MA ", "MB ", "MC ", "SA ", "SB ", "SC "}, "   ");
    case 21: case 43: return ThreeDigitRange(v);
    case 22: return HorseName(v);
    case 23: return AgeSex(v);
    case 24: case 25: return Short8(v.text);
    case 26:
        return Range(Weight(n[0]), Weight(n[1])) + sj("キロ ") + Marks(v.checked, {"ﾄｯﾌﾟﾊﾝﾃﾞ", " 最軽量 ", ""});
    case 27: case 28: return TwoDigitRange(v, "番");
    case 29: return sj(v.checked[0] ? "着用馬" : "未着用馬");
    case 30: return TwoDigitRange(v, "着");
    case 31: return TwoDigitRange(v, "人気");
    case 32: return Range(Odds(n[0]), Odds(n[1])) + sj("倍");
    case 33: return ThreeDigitRange(v) + sj("キロ");
    case 34: return Range(Change(n[0]), Change(n[1])) + sj("キロ");
    case 35: case 36: case 37: case 38: return TwoDigitRange(v, "番手");
    case 39: case 41: return Range(Time(n[0]), Time(n[1]));
    case 40: case 42: return Range(Margin(n[0]), Margin(n[1])) + sj("秒差");
    case 44: return EastWest(v);
    }
    return {};
}

// ---- Reading back --------------------------------------------------------------------------

std::string Trimmed(std::string_view t)
{
    std::size_t a = 0, b = t.size();
    while (a < b && t[a] == ' ')
        ++a;
    while (b > a && t[b - 1] == ' ')
        --b;
    return std::string(t.substr(a, b - a));
}

// The trimmed bytes from..to (1-based, inclusive).
std::string T(const std::string &line, std::size_t from, std::size_t to)
{
    return Trimmed(text::FieldView(line, from, to - from + 1));
}

// Keeps the blanks, unlike T. That matters where a slot is compared with its blank text and where
// pieces on both sides of a point are joined before trimming.
std::string Bytes(const std::string &line, std::size_t from, std::size_t to)
{
    return std::string(text::FieldView(line, from, to - from + 1));
}

bool Has(const std::string &line, const char *word)
{
    // The search covers label and value alike, which is one reason why the order of the tests in
    // HorseField and RaceField matters.
    return text::ContainsText(line, sj(word));
}

bool Begins(const std::string &line, const char *word)
{
    const std::string w = sj(word);
    return line.compare(0, w.size(), w) == 0;
}

// Boxes beyond the end of the list keep the state they had. No more than three words may be
// passed, as `checked` has three places.
void Boxes(const std::string &line, EditorValues &v, std::initializer_list<const char *> words)
{
    std::size_t i = 0;
    for (const char *w : words)
        v.checked[i++] = Has(line, w);
}

// An entry whose slot holds only `blank` goes unselected; the others stay as they are.
void ReadSlots(const std::string &line, EditorValues &v, std::size_t width, const std::string &blank)
{
    // Entry i starts at byte 12 + i * width: with width 5, entry 2 is bytes 22 to 26. Without
    // entries, as in the first run of ReadConditionLine, nothing is compared.
    for (std::size_t i = 0; i < v.selected.size(); ++i)
        if (Bytes(line, 12 + i * width, 11 + (i + 1) * width) == blank)
            v.selected[i] = false;
}

void Choose(EditorValues &v, std::size_t entry)
{
    // Whatever was selected before is cleared, so exactly one entry remains, or none if `entry`
    // lies beyond the list.
    for (std::size_t i = 0; i < v.selected.size(); ++i)
        v.selected[i] = i == entry;
}

void ReadHorseName(const std::string &line, EditorValues &v)
{
    v.text = T(line, 12, 47);
    int i = 0;
    for (const char *w : {"前方", "後方", "部分", "完全"}) {
        // The first word found decides. If none is found, the selection the set-up made stays.
        if (Has(line, w)) {
            Choose(v, static_cast<std::size_t>(i));
            return;
        }
        ++i;
    }
}

void ReadAgeSex(const std::string &line, EditorValues &v)
{
    v.numbers[0] = T(line, 12, 13);
    v.numbers[1] = T(line, 16, 17);
    Boxes(line, v, {"牡", "牝", "ｾﾝ"});
}

// `first` is the place of the lower bound in `numbers`: 0, 2 or 4 for the first, second or third
// pair. The upper bound goes into the place after it.
void ReadPair(const std::string &line, EditorValues &v, std::size_t first, std::size_t a1, std::size_t a2,
              std::size_t b1, std::size_t b2)
{
    v.numbers[first] = T(line, a1, a2);
    v.numbers[first + 1] = T(line, b1, b2);
}

// A change or a margin written with its sign: "±" is 0, "+" drops, "-" stays.
std::string SignedBack(const std::string &line, std::size_t at, bool margin)
{
    // Zero is tested first because its sign fills two bytes, while "+" and "-" fill one and need
    // the single-byte tests below.
    if (Bytes(line, at, at + 1) == W().plusMinus)
        return "0";
    // The third byte of a margin is the decimal point and is left out: "+1.5" gives "15" and
    // "-0.5" gives "-05", which Margin takes as -5 again.
    if (margin) {
        if (Bytes(line, at, at) == "+")
            return Trimmed(Bytes(line, at + 1, at + 1) + Bytes(line, at + 3, at + 3));
        return Trimmed(Bytes(line, at, at + 1) + Bytes(line, at + 3, at + 3));
    }
    if (Bytes(line, at, at) == "+")
        return T(line, at + 1, at + 2);
    // Reading all three bytes also covers a minus sign that does not come first: " -4" is trimmed
    // to "-4".
    return T(line, at, at + 2);
}

std::string TimeBack(const std::string &line, std::size_t at)
{
    // Steps over both points: at byte 12, "1.34.5" is taken from byte 12, bytes 14 and 15, and
    // byte 17, giving "1345".
    return Trimmed(Bytes(line, at, at) + Bytes(line, at + 2, at + 3) + Bytes(line, at + 5, at + 5));
}

// The first test that holds decides the field, and -2 means that none does. It runs twice for a
// line, the first time with an empty `v`, so it must not count on list entries being there.
int HorseField(const std::string &line, EditorValues &v, ReadBackResult &r)
{
    // Only a line that begins with this word is the field of the horse's own name. The ancestors'
    // labels contain the word as well and are told apart further down.
    if (Begins(line, "馬名")) {
        ReadHorseName(line, v);
        return 0;
    }
    if (Begins(line, "馬齢")) {
        ReadAgeSex(line, v);
        return 1;
    }
    if (Begins(line, "生月日")) {
        ReadPair(line, v, 0, 12, 13, 16, 17);
        ReadPair(line, v, 2, 22, 23, 26, 27);
        return 2;
    }
    if (Begins(line, "毛色")) {
        ReadSlots(line, v, 2, W().fw);
        return 3;
    }
    if (Begins(line, "馬記号")) {
        return 4;  // entries are unselected by the caller's items
    }
    if (Has(line, "馬名")) {
        int field = -1;
        int i = 5;
        for (const char *w : {"父馬名", "母馬名", "母父馬名", "母母馬名", "母母父馬名", "母母母馬名"}) {
            // None of these words is the beginning of another, so at most one matches and the loop
            // can run to its end.
            if (Begins(line, w))
                field = i;
            ++i;
        }
        if (field < 0)
            return -2;
        v.text = T(line, 12, 47);
        return field;
    }
    if (Has(line, "調教師名")) {
        r.setUp = false;
        return 11;
    }
    if (Has(line, "産地名") || Has(line, "招待地域名")) {
        v.text = T(line, 12, 35);
        return Has(line, "産地名") ? 12 : 15;
    }
    if (Has(line, "生産者名") || Has(line, "馬主名")) {
        v.text = T(line, 12, 51);
        return Has(line, "生産者名") ? 13 : 14;
    }
    if (Has(line, "賞金")) {
        ReadPair(line, v, 0, 12, 15, 20, 23);
        // A zero bound was written as five blanks and "0", and that digit lies outside the four
        // bytes read. The empty text is therefore turned back into "0".
        for (std::size_t i = 0; i < 2; ++i)
            if (v.numbers[i].empty())
                v.numbers[i] = "0";
        if (Has(line, "本"))
            return 16;
        Boxes(line, v, {"平地", "障害"});
        return 17;
    }
    // A test by position: these two bytes are the third character of the label, so the same
    // character elsewhere in the line does not count.
    if (Bytes(line, 5, 6) == sj("数")) {
        ReadPair(line, v, 0, 12, 14, 17, 19);
        v.checked[0] = Has(line, "地");
        return Has(line, "出走") ? 18 : 19;
    }
    if (Has(line, "更新日")) {
        v.numbers[0] = T(line, 12, 15);
        Boxes(line, v, {"現役", "抹消", "産駒"});
        return 20;
    }
    if (Has(line, "東西")) {
        Boxes(line, v, {"関東馬", "関西馬", "招待馬"});
        return 21;
    }
    return -2;
}

// Returns `first` plus the place of the first word found, which suits fields with consecutive
// numbers: with first = 11 the third word gives 13.
int FirstContained(const std::string &line, std::initializer_list<const char *> words, int first)
{
    int i = first;
    for (const char *w : words) {
        if (Has(line, w))
            return i;
        ++i;
    }
    return -1;
}

int RaceField(const std::string &line, EditorValues &v, ReadBackResult &r)
{
    if (Has(line, "レース名")) {
        v.text = T(line, 12, 51);
        return 0;
    }
    if (Has(line, "日付")) {
        ReadPair(line, v, 4, 12, 15, 18, 21);
        ReadPair(line, v, 0, 26, 27, 30, 31);
        ReadPair(line, v, 2, 36, 37, 40, 41);
        Boxes(line, v, {"(土)", "(日)", "(他)"});
        return 1;
    }
    if (Has(line, "発走時刻")) {
        ReadPair(line, v, 0, 12, 13, 16, 17);
        ReadPair(line, v, 2, 22, 23, 26, 27);
        return 2;
    }
    if (Has(line, "開催")) {
        ReadSlots(line, v, 2, W().fw);
        ReadPair(line, v, 0, 34, 35, 38, 39);
        ReadPair(line, v, 2, 44, 45, 48, 49);
        ReadPair(line, v, 4, 54, 55, 58, 59);
        return 3;
    }
    if (Has(line, "距離")) {
        ReadPair(line, v, 0, 12, 15, 18, 21);
        Boxes(line, v, {"芝", "ダ", "障"});
        std::size_t i = 0;
        for (const char *w : {"右外", "右内", "左外", "左内"})
            if (i < v.selected.size())
                v.selected[i++] = Has(line, w);
        return 4;
    }
    if (Has(line, "賞金条件")) {
        ReadSlots(line, v, 4, sj("　　"));
        return 5;
    }
    // This has to come before the test for a line beginning "馬齢". "馬齢条件" begins the same way and
    // would otherwise be read as the age field of a runner.
    if (const int f = FirstContained(line, {"馬齢条件", "重量条件", "出走条件", "馬場状態"}, 0); f >= 0) {
        ReadSlots(line, v, 5, sj("　　 "));
        if (f == 0)
            Boxes(line, v, {"サラ", "障害", "ｱﾗﾌﾞ"});
        // The first three words are fields 6 to 8; the last is field 10, because field 9 lies
        // between them.
        return f == 3 ? 10 : 6 + f;
    }
    if (Has(line, "頭数")) {
        ReadPair(line, v, 0, 12, 13, 16, 17);
        return 9;
    }
    if (Has(line, "配当")) {
        const int f = FirstContained(line, {"単勝", "複勝", "枠連", "馬連", "ワイド", "馬単", "３連複", "３連単"}, 11);
        if (f < 0)
            return -2;
        // Going through an integer drops the padding, so "  10" comes back as "10".
        v.numbers[0] = std::to_string(text::TextToIntDef(Bytes(line, 12, 15)));
        v.numbers[1] = std::to_string(text::TextToIntDef(Bytes(line, 20, 23)));
        return f;
    }
    if (Has(line, "ﾗｯﾌﾟﾀｲﾑ")) {
        Choose(v, Has(line, "前半") ? 0 : 1);
        ReadPair(line, v, 0, 16, 19, 22, 25);
        v.numbers[2] = TimeBack(line, 30);
        v.numbers[3] = TimeBack(line, 38);
        return 19;
    }
    if (Has(line, "ペース")) {
        ReadSlots(line, v, 3, "   ");
        return 20;
    }
    if (Begins(line, "馬名")) {
        ReadHorseName(line, v);
        return 22;
    }
    if (Begins(line, "馬齢")) {
        ReadAgeSex(line, v);
        return 23;
    }
    if (Has(line, "調教師名") || Has(line, "騎手名")) {
        r.setUp = false;
        r.editorLive = false;
        return Has(line, "騎手名") ? 24 : 25;
    }
    if (Has(line, "負担重量")) {
        // Byte 14 holds the point, so "55.5" in bytes 12 to 15 comes back as "555".
        v.numbers[0] = Trimmed(Bytes(line, 12, 13) + Bytes(line, 15, 15));
        v.numbers[1] = Trimmed(Bytes(line, 18, 19) + T(line, 21, 21));
        Boxes(line, v, {"ﾄｯﾌﾟﾊﾝﾃﾞ", "最軽量"});
        return 26;
    }
    if (const int f = FirstContained(line, {"枠番", "馬番", "着順", "人気"}, 0); f >= 0) {
        ReadPair(line, v, 0, 12, 13, 16, 17);
        // Field 29 lies between the second and the third of these, so the place in the list cannot
        // simply be added to 27.
        return f == 0 ? 27 : f == 1 ? 28 : f == 2 ? 30 : 31;
    }
    if (Has(line, "ブリンカー")) {
        // "着用馬" is also part of "未着用馬", so the test looks for the extra character instead of the
        // common word.
        v.checked[0] = !Has(line, "未");
        return 29;
    }
    if (Has(line, "単勝ｵｯｽﾞ")) {
        v.numbers[0] = Trimmed(Bytes(line, 12, 14) + Bytes(line, 16, 16));
        v.numbers[1] = Trimmed(Bytes(line, 19, 21) + Bytes(line, 23, 23));
        return 32;
    }
    // The full-width blank after the word keeps out "馬体重増減", which has three-byte signed values
    // and its own test below.
    if (Has(line, "馬体重　") || Has(line, "指数")) {
        ReadPair(line, v, 0, 12, 14, 17, 19);
        return Has(line, "馬体重") ? 33 : Has(line, "勝馬") ? 21 : 43;
    }
    if (Has(line, "馬体重増減")) {
        v.numbers[0] = SignedBack(line, 12, false);
        v.numbers[1] = SignedBack(line, 17, false);
        return 34;
    }
    if (Has(line, "コーナー")) {
        const int f = FirstContained(line, {"１", "２", "３", "４"}, 35);
        if (f < 0)
            return -2;
        ReadPair(line, v, 0, 12, 13, 16, 17);
        return f;
    }
    if (Has(line, "走破タイム") || Has(line, "上がり３Ｆ")) {
        v.numbers[0] = TimeBack(line, 12);
        v.numbers[1] = TimeBack(line, 20);
        return Has(line, "走破タイム") ? 39 : 41;
    }
    if (Has(line, "タイム差") || Has(line, "上がり差")) {
        v.numbers[0] = SignedBack(line, 12, true);
        v.numbers[1] = SignedBack(line, 18, true);
        return Has(line, "タイム差") ? 40 : 42;
    }
    if (Has(line, "東西")) {
        Boxes(line, v, {"関東馬", "関西馬", "招待馬"});
        return 44;
    }
    return -2;
}

} // namespace

EditorValues DefaultValues(const FieldEditor &field)
{
    EditorValues v;
    v.selected = field.selected;
    // A box without a caption is hidden and counts as unchecked, whatever `checked` says for it.
    for (std::size_t i = 0; i < 3; ++i)
        v.checked[i] = !field.checks[i].empty() && field.checked[i];
    for (std::size_t i = 0; i < 3; ++i) {
        const NumberPair &p = field.pairs[i];
        // A hidden pair leaves its two texts empty. Pair i belongs to places 2i and 2i + 1, so B
        // fills numbers 2 and 3.
        if (!p.shown)
            continue;
        v.numbers[i * 2] = p.from;
        v.numbers[i * 2 + 1] = p.to;
    }
    return v;
}

std::string BuildConditionLine(bool race, int field, const EditorValues &values)
{
    const int count = race ? kRaceFieldCount : kHorseFieldCount;
    if (field < 0 || field >= count)
        return {};
    // The year matters only for the year pair of the race date. Only the label and the list
    // entries are used here, so 0 will do. The whole table is built anew for each call.
    const FieldEditor f = ConditionFields(race, 0)[static_cast<std::size_t>(field)];
    const std::string value = race ? RaceValue(field, values) : HorseValue(field, values, f.items);
    return f.label + " " + value;
}

int PutConditionLine(std::vector<std::string> &lines, const std::string &line)
{
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Only the first line with the label is replaced; a later one with the same label would
        // stay as it is.
        if (lines[i].compare(0, kLabelBytes, line, 0, kLabelBytes) == 0) {
            lines[i] = line;
            return static_cast<int>(i);
        }
    }
    if (!line.empty())
        lines.push_back(line);
    return -1;
}

ReadBackResult ReadConditionLine(bool race, const std::string &line, const std::vector<FieldEditor> &fields)
{
    ReadBackResult r;
    if (Begins(line, "産駒"))
        return r;
    // The tests decide the field alone; the second run reads the values into the editor as the
    // field's set-up leaves it.
    EditorValues scratch;
    // Takes the flags of the first run, which are thrown away, so a line that belongs to no field
    // returns with `r` still at its defaults.
    ReadBackResult ignored;
    const int field = race ? RaceField(line, scratch, ignored) : HorseField(line, scratch, ignored);
    if (field < 0 || field >= static_cast<int>(fields.size()))
        return r;
    const FieldEditor &f = fields[static_cast<std::size_t>(field)];
    // The second run needs these values as its base: ReadSlots only takes selections away, and
    // Boxes may leave a box untouched.
    r.values = DefaultValues(f);
    (void)(race ? RaceField(line, r.values, r) : HorseField(line, r.values, r));
    // HorseField does not know the entries' texts, so field 4 is finished here by searching the
    // line for each of them. `selected` must have a place for each item.
    if (!race && field == 4)
        for (std::size_t i = 0; i < f.items.size(); ++i)
            if (!text::ContainsText(line, f.items[i]))
                r.values.selected[i] = false;
    r.field = field;
    return r;
}

} // namespace kv::search
