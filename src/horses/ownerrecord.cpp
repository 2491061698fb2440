/*
 * Parses one owner or breeder line into a view and makes the texts and the silks picture of its
 * window from it. ReadOwnerRecord comes first: the prize and placing texts work on the fields it
 * stores, the list search on the whole view, and the picture on a silks code such as the one it
 * derives. A view should be used only when its valid flag is set.
 */
#include "horses/ownerrecord.h"

#include <cstdio>

#include "horses/recordtexts.h"
#include "platform/look/gradient.h"
#include "platform/text/cp932.h"
#include "platform/text/fixedtext.h"
#include "records/jv_bn.h"
#include "records/jv_br.h"
#include "records/silks.h"
#include "records/textutil.h"

namespace kv::horses {

namespace {

using text::sj;

// The format must take exactly one int, and the result is cut at 31 characters.
std::string Number(const char *format, int value)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

std::size_t Period(int period)
{
    // Every value but 1 counts as this year, so the index is 0 or 1 whatever the caller passes.
    return period == 1 ? 1 : 0;
}

} // namespace

std::string KanaHintName(std::string_view kana)
{
    const std::size_t blank = kana.find(' ');
    if (blank == std::string_view::npos)
        return std::string(kana);
    std::string joined = records::RemoveSpaces(kana);
    // "ab cd ef" becomes "abcdef" and then "ab cdef". The position was found in the text before
    // its blanks were removed, so it is limited to the new length; insert throws when the position
    // is past the end.
    joined.insert(std::min(blank, joined.size()), 1, ' ');
    return joined;
}

OwnerRecordView ReadOwnerRecord(std::string_view line)
{
    OwnerRecordView v;
    v.isOwner = text::FieldView(line, 1, 2) == "BN";
    if (v.isOwner) {
        records::JV_BN owner(line, true);
        // On a failed parse isOwner is already set, but code, names and fields are still empty.
        if (!owner.Valid)
            return v;
        v.code = owner.ownerCode;
        v.silksHint = records::ShownName(owner.silks);
        // With a blank silks text the code stays empty, which tells the window that there is no
        // picture. The parser is given the field as stored, not the cleaned hint.
        if (!v.silksHint.empty())
            v.silksCode = records::ParseSilks(owner.silks);
        // Only the part common to owners and breeders is kept, so the code and the silks have to
        // be taken out before this record goes out of scope.
        v.fields = owner;
    } else {
        records::JV_BR breeder(line, true);
        if (!breeder.Valid)
            return v;
        v.code = breeder.breederCode;
        v.fields = breeder;
    }
    v.valid = true;
    v.nameText = records::ShownName(v.fields.nameWithCorporation);
    v.caption = sj(v.isOwner ? "馬主：" : "生産者：") + v.nameText;
    v.nameCaption = text::CutToWidth(v.nameText, 46);
    v.nameHint = v.code + ":" + v.nameText + " (" + KanaHintName(v.fields.nameKana) + ")";
    return v;
}

std::string PrizeText(const records::OwnerBreederFields &fields, int period)
{
    const std::size_t p = Period(period);
    const int main = fields.mainPrize[p];
    const int added = fields.addedPrize[p];
    static const std::string man = sj("万円");
    // A main prize of 12345 and an added prize of 678 give "   12345万円 /      678万円 計   13023万円".
    return Number("%8d", main) + man + " / " + Number("%8d", added) + man + " " + sj("計") +
           Number("%8d", main + added) + man;
}

std::string PlacingsText(const records::OwnerBreederFields &fields, int period)
{
    std::string text;
    for (int count : fields.finishes[Period(period)])
        text += (text.empty() ? "" : "/") + Number("%6d", count);
    return text;
}

std::vector<std::string> OwnerListSearch(const OwnerRecordView &view, const FinderFilter &filter)
{
    std::vector<std::string> lines;
    lines.push_back(sj("新規00"));
    lines.push_back(sj("馬齢・性別 ") + AgeText(filter.youngest) + sj("～") + AgeText(filter.oldest) + sj("歳 牡牝ｾﾝ"));
    lines.push_back(sj(view.isOwner ? "馬主No　　 " : "生産者No　 ") + view.code + ":" +
                    records::PadText(true, 30, view.nameText));
    std::string update = sj("更新日　　 9999日以内(現役)");
    if (filter.deregistered)
        update += sj("(抹消)");
    // Only a breeder's search can include foals; for an owner the progeny setting is ignored.
    if (filter.progeny && !view.isOwner)
        update += sj("(産駒)");
    lines.push_back(update);
    return lines;
}

look::SilksPicture OwnerSilksPicture(std::string_view code)
{
    look::SilksPicture picture;
    picture.reset(look::kSilksSize);
    constexpr int n = look::kSilksSize;
    // The ground and frame are painted first because the jacket is drawn over them. A band that
    // would run past the bottom is cut off at the picture's height.
    for (const look::GradientBand &band : look::GradientBands({0, 160, 0}, look::kWhite, n))
        for (int y = band.offset; y < band.offset + band.thickness && y < n; ++y)
            for (int x = 0; x < n; ++x) {
                const bool frame = x == 0 || y == 0 || x == n - 1 || y == n - 1;
                const look::Rgb c = frame ? look::kBlack : band.colour;
                // Three bytes a pixel, blue first, with rows one stride apart: x = 2 in row 1
                // starts at stride + 6.
                std::uint8_t *p = picture.bgr.data() + static_cast<std::size_t>(y * picture.stride + x * 3);
                p[0] = c.b;
                p[1] = c.g;
                p[2] = c.r;
            }
    look::SilksFields fields = look::ReadSilksFields(code);
    if (fields.bodyPattern > 43)
        fields.bodyPattern = 0;
    look::PaintSilks(fields, std::nullopt, picture, 0);
    return picture;
}

} // namespace kv::horses
