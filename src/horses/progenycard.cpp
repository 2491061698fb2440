#include "horses/progenycard.h"

#include <array>

#include "platform/text/cp932.h"
#include "records/codetables.h"
#include "records/field.h"
#include "records/jv_br.h"
#include "records/jv_hn.h"
#include "records/jv_sk.h"
#include "records/recordreaders.h"
#include "records/textutil.h"

namespace kv::horses {

namespace {

using text::sj;

// The name of a parent from its breeding-horse record; "" when there is none ("1" sire file,
// "2" dam file).
std::string ParentName(const records::RecordReaders &readers, char file, const std::string &number)
{
    std::string line = readers.ReadRecordLine("HN", std::string(1, file) + number);
    if (line.empty())
        return {};
    records::JV_HN parent(line, true);
    return parent.Valid ? records::ShownName(parent.horseName) : std::string();
}

std::string OriginText(int code)
{
    static const std::array<std::string, 4> kOrigins = {sj("内国"), sj("持込"), sj("輸内"), sj("輸入")};
    return code >= 0 && code < 4 ? kOrigins[static_cast<std::size_t>(code)] : std::string();
}

} // namespace

std::optional<look::Rgb> SexFrameColour(int sexCode)
{
    switch (sexCode) {
    case 1:
        return look::Rgb{0, 0, 255};
    case 2:
        return look::Rgb{255, 0, 0};
    case 3:
        return look::Rgb{0, 128, 0};
    default:
        return std::nullopt;
    }
}

ProgenyCard MakeProgenyCard(const records::JV_SK &foal, const records::RecordReaders &readers, int currentYear)
{
    ProgenyCard card;
    const std::string year(records::FieldView(foal.foalId, 1, 4));
    const int age = records::HorseAge(currentYear, records::TextToIntDef(year, 0));
    card.sexAgeCoat = records::SexText(foal.sexCode) + records::PadText(true, 3, std::to_string(age)) +
                      records::CoatColourName(foal.coatColourCode);

    card.producer = OriginText(foal.importKind) + " " + records::ShownName(text::CutToWidth(foal.birthPlace, 10));
    if (std::string line = readers.ReadRecordLine("BR", foal.breederCode); !line.empty()) {
        records::JV_BR breeder(line, true);
        if (breeder.Valid) {
            std::string name = text::CutToWidth(records::ShownName(breeder.nameWithCorporation), 40);
            card.producer += sj("・") + records::TrimRight(records::LatinToHalfWidthPadded(name, 26));
        }
    }
    card.producer += "(" + records::FormatDateKey(foal.birthDate) + sj("生)");

    const std::string &sireNo = foal.ancestorNumber[0];
    const std::string &damNo = foal.ancestorNumber[1];
    const std::string sire = ParentName(readers, '1', sireNo);
    card.sireLabel = sire.empty() ? sj("父 (") + sireNo + ")" : sj("父 ") + text::CutToWidth(sire, 22);
    const std::string dam = ParentName(readers, '2', damNo);
    card.damLabel = dam.empty() ? sj("母 (") + damNo + ")" : sj("母 ") + text::CutToWidth(dam, 22);
    card.damName = dam.empty() ? damNo : dam;

    card.caption = sj("産駒：") + card.damName + " " + year;
    card.name = text::CutToWidth(card.damName, 34) + " " + year;
    card.hint = foal.foalId + ":" + card.damName + " " + year;
    return card;
}

} // namespace kv::horses
