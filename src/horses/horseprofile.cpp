/*
 * Turns a horse's stored record, its counted results and its run history into the finished strings
 * of the header panels. Nothing is kept between calls, so the functions can be called in whatever
 * order the data arrives: HorseHeader needs the horse record alone, the summary and weight texts
 * need the counted results, and AncestorText may fetch a second record for a missing name.
 * PrizeText takes either the sums stored in the record or sums worked out from the history.
 */
#include "horses/horseprofile.h"

#include "horses/recordtexts.h"
#include "platform/text/cp932.h"
#include "race/prizemoney.h"
#include "records/codetables.h"
#include "records/field.h"
#include "records/jv_hn.h"
#include "records/textutil.h"

namespace kv::horses {

namespace {

using records::PadText;
using text::sj;

// The first four characters of a horse id are the birth year, so "2019104567" gives 2019.
int BirthYearOfId(std::string_view horseId)
{
    return records::TextToIntDef(records::FieldView(horseId, 1, 4));
}

// "yyyy/ m/ d" of a yyyymmdd text, leading zeros of month and day as blanks.
std::string SlashedDate(std::string_view date)
{
    return records::Field(date, 1, 4) + "/" + records::SwapSpacesAndZeros(false, records::Field(date, 5, 2)) + "/"
           + records::SwapSpacesAndZeros(false, records::Field(date, 7, 2));
}

} // namespace

std::string HorseMarkText(int code)
{
    // The code is the index into this table, so the order must stay and the empty entries at 0, 13
    // and 14 must keep their places: 12 is (父)(市)(地) and 15 is (招).
    static const char *const marks[] = {
        "",           "(抽)",       "[抽]",       "(父)",       "(市)",           "(地)",       "(外)",
        "(父)(抽)",   "(父)(市)",   "(父)(地)",   "(市)(地)",   "(外)(地)",       "(父)(市)(地)", "",
        "",           "(招)",       "(招)(外)",   "(招)(父)",   "(招)(市)",       "(招)(父)(市)", "(父)(外)",
        "[地]",       "(外)[地]",   "(父)[地]",   "(市)[地]",   "(父)(市)[地]",   "[外]",       "(父)[外]",
    };
    // The last entry is 27; a larger or negative code gives no marks instead of reading outside
    // the table.
    if (code < 0 || code >= static_cast<int>(std::size(marks)))
        return "";
    return sj(marks[code]);
}

HorseHeaderTexts HorseHeader(const records::JV_UM &horse, int currentYear)
{
    HorseHeaderTexts t;
    const std::string name = records::ShownName(horse.horseName);
    // The marks share the 40 bytes with the name, so a horse with many marks has less room for its
    // name.
    t.name = PadText(false, 40, HorseMarkText(horse.horseMarkCode) + name);
    t.nameHint = horse.horseId + ":" + name;
    const std::string latin = records::ShownName(horse.horseNameLatin);
    if (!latin.empty())
        t.nameHint += "(" + latin + ")";

    // The age counts from the year in the id, not from birthDate, so it can be shown even if the
    // birth date is blank.
    t.seirei = records::SexText(horse.sexCode)
               + records::DigitToFullWidth(records::HorseAge(currentYear, BirthYearOfId(horse.horseId)))
               + records::CoatColourName(horse.coatColourCode);
    t.seireiFrame = SexFrameColour(horse.sexCode);

    const std::string trainer = records::ShownName(horse.trainerShortName);
    const std::string area = records::ShownName(horse.invitedFrom);
    std::string kyusha;
    // Codes up to 2 have a fixed affiliation text. Higher ones are treated as invited horses,
    // which show the place they were invited from, cut to 10 bytes, or 招待 when that is blank.
    if (horse.affiliationCode <= 2)
        kyusha = records::AffiliationText(horse.affiliationCode) + sj("・") + trainer + sj("厩舎");
    else if (area.empty())
        kyusha = sj("招待・") + trainer + sj(" 厩舎");
    else
        kyusha = text::CutToWidth(area, 10) + sj("・") + trainer + sj(" 厩舎");
    t.kyusha = PadText(false, 30, kyusha);

    t.update = records::FormatDateKey(std::to_string(horse.createdDate)) + sj("更新")
               + (horse.deregistered ? sj("(抹消)") : sj("(現役)"));

    // The conversion to half-width letters also pads to 32, and the padding is trimmed again
    // because the bracket with the birth date follows directly. The owner's name below ends its
    // line and keeps its padding.
    const std::string breeder =
        records::TrimRight(records::LatinToHalfWidthPadded(text::CutToWidth(records::ShownName(horse.breederName), 40), 32));
    t.seisan = text::CutToWidth(records::ShownName(horse.birthPlace), 10) + sj("・") + breeder + "(" + SlashedDate(horse.birthDate)
               + sj("生)");
    t.umanushi = records::LatinToHalfWidthPadded(text::CutToWidth(records::ShownName(horse.ownerName), 40), 36);
    return t;
}

std::string SummaryText(std::string_view label, const records::FinishCounts &counts)
{
    const auto &c = counts.counts;
    // Each number has a fixed width so that the four lines of SummaryTexts stand in columns under
    // each other.
    return std::string(label) + PadText(true, 3, std::to_string(counts.total())) + sj("戦 ")
           + PadText(true, 2, std::to_string(c[0])) + "-" + PadText(true, 2, std::to_string(c[1])) + "-"
           + PadText(true, 2, std::to_string(c[2])) + "-" + PadText(true, 3, std::to_string(c[3]));
}

std::array<std::string, 4> SummaryTexts(const records::ResultStats &stats)
{
    // The total line is added up here, place by place, from the surfaces in the stats; firsts are
    // added to firsts, seconds to seconds and so on.
    records::FinishCounts all;
    for (const auto &surface : stats.surface)
        for (std::size_t n = 0; n < all.counts.size(); ++n)
            all.counts[n] += surface.counts[n];
    return {SummaryText(sj("全"), all), SummaryText(sj("芝"), stats.surface[0]), SummaryText(sj("ダ"), stats.surface[1]),
            SummaryText(sj("障"), stats.surface[2])};
}

std::string AncestorText(const records::JV_UM &horse, int k, const records::RecordReaders &readers)
{
    static const char *const labels[] = {"父　 ", "母　 ", "母父 ", "母母 "};
    // Indices into the record's ancestor list: the dam's parents are at 4 and 5, and entries 2 and
    // 3 have no line here. Labels and entries are matched by k, and even k must stay male and odd
    // k female, because the key below is chosen by that parity.
    static const std::size_t entries[] = {0, 1, 4, 5};
    if (k < 0 || k > 3)
        return "";
    const std::size_t entry = entries[k];
    std::string name;
    const std::string own = records::ShownName(horse.ancestorName[entry]);
    // The horse record's own name wins, and the breeding-horse file is read only when it is blank.
    // If that read finds no line or an invalid one, the name stays empty and the label is returned
    // alone.
    if (!own.empty()) {
        name = records::LatinToHalfWidthPadded(own, 28);
    } else {
        // Sires (the sire and the dam's sire) are in the sire file, dams in the dam file.
        const std::string key = std::string(k % 2 == 0 ? "1" : "2") + horse.ancestorNumber[entry];
        const std::string line = readers.ReadRecordLine("HN", key);
        if (!line.empty()) {
            const records::JV_HN hn(line, true);
            if (hn.Valid)
                name = records::LatinToHalfWidthPadded(records::ShownName(hn.horseName), 28);
        }
    }
    return sj(labels[k]) + name;
}

std::string PrizeText(const PrizeInput &input)
{
    // Both sums stay 0 when there is no horse, or when a date is given without a history; the
    // panel then shows zeros, not an empty text.
    int classMoney = 0;
    int prize = 0;
    if (input.horse && input.asOfDate.empty()) {
        const records::JV_UM &h = *input.horse;
        classMoney = h.prize[4] / 100;
        // Dividing by 100 brings the record's sums to units of 10,000 yen. The four parts are
        // added before the division so that the remainder is dropped once: 150 and 150 give 3,
        // where dividing each first would give 2.
        prize = (h.prize[0] + h.prize[1] + h.prize[2] + h.prize[3]) / 100;
        // A record last written before the re-grading of June 2006 of a horse still registered then
        // holds its class earnings from before the halving.
        if (!input.debutWasJump && input.currentYear - BirthYearOfId(h.horseId) >= 4 && h.createdDate < 20060613
            && h.deregisteredDate >= 20060613)
            classMoney /= 2;
    } else if (input.horse && input.history) {
        // The history is evaluated up to asOfDate, and only one side of the result is shown: jump
        // sums for a horse that made its debut over jumps, flat sums for the others.
        race::EarnedPrize block;
        race::ComputeEarnedPrize(*input.history, records::TextToIntDef(records::FieldView(input.horse->birthDate, 1, 4)),
                                 block, input.asOfDate);
        // The block is in 10,000 yen already.
        if (input.debutWasJump) {
            classMoney = block.jumpClassMoney;
            prize = block.jumpPrize + block.jumpAdded;
        } else {
            classMoney = block.flatClassMoney;
            prize = block.flatPrize + block.flatAdded;
        }
    }
    return sj("収得賞金 ") + PadText(true, 6, std::to_string(classMoney)) + sj("万") + sj(" / 本賞金・付加賞金 ")
           + PadText(true, 6, std::to_string(prize)) + sj("万");
}

std::string BodyWeightText(const records::ResultStats &stats)
{
    // A maximum of 0 or a minimum of 999 means that no weight has been counted, and must not be
    // printed as a range.
    if (stats.maxPlacedWeight == 0 || stats.minPlacedWeight == 999)
        return "";
    return std::to_string(stats.minPlacedWeight) + sj(" ～ ") + std::to_string(stats.maxPlacedWeight) + sj("キロ");
}

} // namespace kv::horses
