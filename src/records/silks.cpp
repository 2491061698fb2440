#include "records/silks.h"

#include <algorithm>
#include <array>
#include <vector>

#include "platform/text/cp932.h"

namespace kv::records {
namespace {

struct Entry {
    const char *name;  // UTF-8 in the source
    const char *index;
};

// The tables are tried in this order; the first name that begins the text wins.
constexpr std::array<Entry, 44> kColourNames{{
    {"白", "00"}, {"黒", "01"}, {"漆黒", "01"}, {"赤茶", "02"}, {"青", "03"}, {"黄褐色", "33"},
    {"緑", "05"}, {"橙", "06"}, {"桃", "07"}, {"水色", "08"}, {"紫", "09"}, {"バイオレット", "09"},
    {"薄紫", "10"}, {"鼠", "11"}, {"茶", "12"}, {"海老", "13"}, {"金色", "14"}, {"金", "14"},
    {"濃紺", "15"}, {"深緑", "16"}, {"スカイブルー", "17"}, {"黄緑", "18"}, {"クリーム色", "19"},
    {"こげ茶", "20"}, {"紅", "21"}, {"群青", "22"}, {"紺", "23"}, {"薄緑", "24"}, {"赤紫", "25"},
    {"エメラルド", "26"}, {"チェリー", "27"}, {"薔薇色", "27"}, {"ロイヤルブルー", "28"},
    {"ブライトスカイブルー", "28"}, {"薄青", "29"}, {"深紅", "30"}, {"薄黄", "31"}, {"瑠璃色", "32"},
    {"黄", "04"}, {"朱色", "34"}, {"銀色", "35"}, {"銀", "35"}, {"ベージュ", "36"}, {"赤", "02"},
}};

constexpr std::array<Entry, 49> kBodyPatterns{{
    {"一本輪", "01"}, {"一文字", "01"}, {"二本輪", "02"}, {"三本輪", "03"}, {"山形一本輪", "04"},
    {"山形一文字", "04"}, {"山形二本輪", "05"}, {"山形三本輪", "06"}, {"襷", "07"}, {"十字襷", "08"},
    {"縦縞", "09"}, {"玉霰", "10"}, {"星散", "11"}, {"銭形散", "12"}, {"紋章散", "12"}, {"蛇目散", "13"},
    {"井桁絣", "14"}, {"鋸歯形", "15"}, {"菱山形", "16"}, {"元禄", "17"}, {"格子", "18"},
    {"ダイヤモンドフレーム", "32"}, {"うろこ", "20"}, {"四ツ割", "21"}, {"斜縞", "22"}, {"肩章", "23"},
    {"下", "24"}, {"ヨーク", "25"}, {"スポット", "26"}, {"ディスク", "27"}, {"丸", "27"},
    {"ブロックフレーム", "30"}, {"ブロック", "28"}, {"星", "29"}, {"センターストライプ", "31"},
    {"ダイヤモンド", "19"}, {"Ｖ", "33"}, {"シェブロン一本輪", "33"}, {"ロレーヌ十字", "34"},
    {"シェブロン三本輪", "35"}, {"右", "36"}, {"左", "36"}, {"シーム", "37"}, {"玉襷", "38"},
    {"星並", "39"}, {"四ツ割菱", "40"}, {"輪鼓", "41"}, {"Ｗ", "42"}, {"ダイヤ", "43"},
}};

// The sleeve picture set is smaller; "紋章散" stands twice and "銭型散" is spelled with 型.
constexpr std::array<Entry, 27> kSleevePatterns{{
    {"一本輪", "01"}, {"一文字", "01"}, {"二本輪", "02"}, {"三本輪", "03"}, {"山形一本輪", "04"},
    {"山形一文字", "04"}, {"山形二本輪", "05"}, {"山形三本輪", "06"}, {"縦縞", "07"}, {"玉霰", "08"},
    {"ディスク", "08"}, {"星散", "09"}, {"銭型散", "10"}, {"紋章散", "10"}, {"蛇目散", "11"},
    {"井桁絣", "12"}, {"菱山形", "13"}, {"元禄", "14"}, {"格子", "15"}, {"ダイヤモンド", "16"},
    {"ダイヤ", "16"}, {"うろこ", "17"}, {"シェブロン一本輪", "04"}, {"シェブロン二本輪", "05"},
    {"シェブロン三本輪", "06"}, {"ストライプ", "07"}, {"紋章散", "10"},
}};

struct SjisEntry {
    std::string name;
    std::string index;
};

template <std::size_t N>
std::vector<SjisEntry> toSjis(const std::array<Entry, N> &table)
{
    std::vector<SjisEntry> out;
    out.reserve(N);
    for (const Entry &e : table)
        out.push_back({text::sj(e.name), e.index});
    return out;
}

const std::vector<SjisEntry> &colourTable()
{
    static const std::vector<SjisEntry> table = toSjis(kColourNames);
    return table;
}

const std::vector<SjisEntry> &bodyTable()
{
    static const std::vector<SjisEntry> table = toSjis(kBodyPatterns);
    return table;
}

const std::vector<SjisEntry> &sleeveTable()
{
    static const std::vector<SjisEntry> table = toSjis(kSleevePatterns);
    return table;
}

std::string lookUp(std::string &text, const std::vector<SjisEntry> &table)
{
    for (const SjisEntry &e : table) {
        // Most names differ from the text in the first byte: compare that before the rest.
        if (!text.empty() && text[0] == e.name[0] && text.starts_with(e.name)) {
            text.erase(0, e.name.size());
            return e.index;
        }
    }
    return "00";
}

// Byte index of `needle` in `s` at a character boundary, npos when absent. Trail bytes of
// double-byte characters overlap the lead bytes of others, so a plain byte search could match
// across two characters.
std::size_t findChar(std::string_view s, std::string_view needle, std::size_t from = 0)
{
    // Most words are absent: without the word's first byte anywhere there is nothing to walk for.
    if (!needle.empty() && s.find(needle[0], from) == std::string_view::npos)
        return std::string::npos;
    std::size_t i = 0;
    while (i < s.size() && s.size() - i >= needle.size()) {
        if (i >= from && (needle.empty() || s[i] == needle[0]) && s.substr(i, needle.size()) == needle)
            return i;
        i += text::IsLeadByte(static_cast<unsigned char>(s[i])) ? 2 : 1;
    }
    return std::string::npos;
}

bool contains(std::string_view s, std::string_view needle) { return findChar(s, needle) != std::string::npos; }

void replaceAll(std::string &s, std::string_view from, std::string_view to)
{
    std::size_t at = findChar(s, from);
    while (at != std::string::npos) {
        s.replace(at, from.size(), to);
        at = findChar(s, from, at + to.size());
    }
}

void eraseFront(std::string &s, std::size_t bytes) { s.erase(0, std::min(bytes, s.size())); }

// Removes `prefix` from the start of s; true when it was there.
bool takePrefix(std::string &s, std::string_view prefix)
{
    if (!s.starts_with(prefix))
        return false;
    s.erase(0, prefix.size());
    return true;
}

struct Words {
    std::string comma = text::sj("，");
    std::string ideographicComma = text::sj("、");
    std::string dot = text::sj("・");
    std::string sleeve = text::sj("袖");
    std::string lower = text::sj("下");
    std::string frame = text::sj("枠");
    std::string ground = text::sj("地");
    std::string cuff = text::sj("袖口");
    std::string epaulette = text::sj("肩章");
    std::string sawtooth = text::sj("鋸歯形");
    std::string threeColours = text::sj("三色");
    std::vector<std::string> dropped{text::sj("襟"), text::sj("蝶ネクタイ"), text::sj("蹄鉄"), text::sj("背"),
                                     text::sj("ＡＰ")};
};

const Words &words()
{
    static const Words w;
    return w;
}

// Collars, bow ties, horseshoes, backs and "AP" marks have no picture: such a segment drops out,
// and so do cuffs and epaulettes on the sleeves unless they name several colours.
void cleanSegment(std::string &s, int number)
{
    const Words &w = words();
    bool drop = std::any_of(w.dropped.begin(), w.dropped.end(), [&](const std::string &d) { return contains(s, d); });
    if (!drop && number >= 3 && !contains(s, w.dot) && (contains(s, w.cuff) || contains(s, w.epaulette)))
        drop = true;
    if (drop) {
        s.clear();
        return;
    }
    std::size_t at = findChar(s, w.frame);
    if (at != std::string::npos)
        s.erase(0, at + w.frame.size());
    at = findChar(s, w.ground);
    if (at != std::string::npos)
        s.erase(at, w.ground.size());
}

// Colour and body pattern of a pattern segment; "下" (lower half) is pattern 24. The segment is
// left as it was.
std::string bodyPatternOf(const std::string &segment)
{
    std::string s = segment;
    if (takePrefix(s, words().lower))
        return SilksColourIndex(s) + "24";
    std::string colour = SilksColourIndex(s);
    return colour + SilksPatternIndex(s, true);
}

// Sleeve colour from a sleeve segment: a leading "袖" means the body colour; otherwise the colour
// comes first and the "袖" after it is dropped.
std::string sleeveColourOf(std::string &segment, const std::string &bodyColour)
{
    if (takePrefix(segment, words().sleeve))
        return bodyColour;
    std::string colour = SilksColourIndex(segment);
    eraseFront(segment, 2);
    return colour;
}

std::string sleevePatternOf(std::string &segment)
{
    std::string colour = SilksColourIndex(segment);
    return colour + SilksPatternIndex(segment, false);
}

} // namespace

std::string SilksColourIndex(std::string &text) { return lookUp(text, colourTable()); }

std::string SilksPatternIndex(std::string &text, bool body) { return lookUp(text, body ? bodyTable() : sleeveTable()); }

std::string ParseSilks(std::string_view input)
{
    const Words &w = words();
    std::string work(input);
    replaceAll(work, w.ideographicComma, w.comma);
    // 白・赤 without any comma reads as body colour and pattern.
    if (contains(work, w.dot) && !contains(work, w.comma)) {
        std::size_t at = findChar(work, w.dot);
        work.replace(at, w.dot.size(), w.comma);
    }

    std::array<std::string, 4> seg;
    std::string rest = work;
    for (std::string &s : seg) {
        std::size_t at = findChar(rest, w.comma);
        if (at == std::string::npos) {
            s = rest;
            break;
        }
        s = rest.substr(0, at);
        rest.erase(0, at + w.comma.size());
    }
    const std::string remainder = rest;

    for (int n = 0; n < 4; ++n)
        cleanSegment(seg[static_cast<std::size_t>(n)], n + 1);
    for (int n = 3; n >= 1; --n) {
        auto i = static_cast<std::size_t>(n);
        if (!seg[i].empty() && seg[i - 1].empty())
            seg[i - 1] = seg[i];
    }
    std::string &s1 = seg[0];
    std::string &s2 = seg[1];
    std::string &s3 = seg[2];
    if (s1.empty())
        return {};

    std::string suffix;
    std::size_t dots = 0;
    for (std::size_t at = findChar(s1, w.dot); at != std::string::npos; at = findChar(s1, w.dot, at + w.dot.size()))
        ++dots;
    if (dots >= 2) {
        std::string copy = s1;
        suffix = w.threeColours;
        for (int i = 0; i < 3; ++i) {
            suffix += SilksColourIndex(copy);
            eraseFront(copy, 2);
        }
    }

    const std::string body = SilksColourIndex(s1);
    std::string code = body;
    std::string *sleeve = contains(s2, w.sleeve) ? &s2 : contains(s3, w.sleeve) ? &s3 : nullptr;

    if (sleeve == nullptr) {
        if (takePrefix(s2, w.lower)) {
            code += SilksColourIndex(s2) + "24000000";
        } else {
            // The sleeves repeat the body pattern as far as the sleeve table knows it.
            std::string pattern = s2;
            code += SilksColourIndex(pattern);
            code += SilksPatternIndex(pattern, true);
            std::string again = s2;
            code += body;
            code += SilksColourIndex(again);
            code += SilksPatternIndex(again, false);
        }
    } else if (sleeve == &s2) {
        code += s3.empty() ? std::string("0000") : bodyPatternOf(s3);
        code += sleeveColourOf(s2, body);
        code += s3.empty() || contains(remainder, w.sawtooth) ? sleevePatternOf(s2) : sleevePatternOf(s3);
    } else {
        code += bodyPatternOf(s2);
        code += sleeveColourOf(s3, body);
        code += sleevePatternOf(s3);
    }
    return code + suffix;
}

} // namespace kv::records
