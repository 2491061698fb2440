/*
 * Puts together the display texts for one foal from its parsed record, fetching the breeder and
 * both parents through the readers. The parent names are resolved first, because the labels, the
 * caption, the name panel and the hint are all built from them and from the birth year.
 */
#include "horses/progenycard.h"

#include <array>

#include "horses/recordtexts.h"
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

std::string OriginText(int code)
{
    static const std::array<std::string, 4> kOrigins = {sj("内国"), sj("持込"), sj("輸内"), sj("輸入")};
    // The range test comes before the cast, so a negative code cannot turn into a huge index;
    // codes outside 0-3 give an empty text.
    return code >= 0 && code < 4 ? kOrigins[static_cast<std::size_t>(code)] : std::string();
}

} // namespace

ProgenyCard MakeProgenyCard(const records::JV_SK &foal, const records::RecordReaders &readers, int currentYear)
{
    ProgenyCard card;
    // The first four characters of the foal id are the birth year, used for the age here and as
    // text further down.
    const std::string year(records::FieldView(foal.foalId, 1, 4));
    const int age = records::HorseAge(currentYear, records::TextToIntDef(year, 0));
    card.sexAgeCoat = records::SexText(foal.sexCode) + records::PadText(true, 3, std::to_string(age)) +
                      records::CoatColourName(foal.coatColourCode);

    card.producer = OriginText(foal.importKind) + " " + records::ShownName(text::CutToWidth(foal.birthPlace, 10));
    // A breeder line that is empty or does not parse is skipped; origin, place and birth date are
    // still shown.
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
    const std::string sire = ParentName(readers, true, sireNo);
    card.sireLabel = ParentLabel(true, sire, sireNo);
    const std::string dam = ParentName(readers, false, damNo);
    card.damLabel = ParentLabel(false, dam, damNo);
    // ParentLabel above needs the bare name, since it brackets the number itself when the name is
    // empty. From here on the number stands in.
    card.damName = dam.empty() ? damNo : dam;

    card.caption = sj("産駒：") + card.damName + " " + year;
    card.name = text::CutToWidth(card.damName, 34) + " " + year;
    card.hint = foal.foalId + ":" + card.damName + " " + year;
    return card;
}

} // namespace kv::horses
