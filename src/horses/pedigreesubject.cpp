/*
 * Turns one record line of any of the three kinds into a common subject, and derives from it the
 * keys, links and header texts of the pedigree window. ReadPedigreeSubject comes first, and the
 * link and key functions work on its result alone. The header also needs the built pedigree,
 * because a foal is shown under its dam's name. In the switches the foal is the case that falls
 * out to the last return.
 */
#include "horses/pedigreesubject.h"

#include <cstdio>

#include "horses/pedigree.h"
#include "horses/recordtexts.h"
#include "platform/text/cp932.h"
#include "records/codetables.h"
#include "records/field.h"
#include "records/jv_hn.h"
#include "records/jv_sk.h"
#include "records/jv_um.h"
#include "records/textutil.h"

namespace kv::horses {

namespace {

const std::string &CaptionHead()
{
    static const std::string head = text::sj("血統：");
    return head;
}

} // namespace

PedigreeSubject ReadPedigreeSubject(std::string_view line)
{
    PedigreeSubject s;
    const std::string_view kind = records::FieldView(line, 1, 2);
    if (kind == "UM") {
        records::JV_UM horse(line, true);
        s.kind = PedigreeSubjectKind::Racehorse;
        s.identifier = horse.horseId;
        s.name = records::ShownName(horse.horseName);
        s.latinName = records::ShownName(horse.horseNameLatin);
        // A racehorse's birth year is read from the start of its id, so an id beginning 2019 gives
        // 2019; a breeding horse's record has a field of its own for it.
        s.birthYear = records::FieldInt(horse.horseId, 1, 4);
        s.sexCode = horse.sexCode;
        s.coatColourCode = horse.coatColourCode;
        s.sireNumber = horse.ancestorNumber[0];
        s.damNumber = horse.ancestorNumber[1];
    } else if (kind == "HN") {
        records::JV_HN horse(line, true);
        s.kind = PedigreeSubjectKind::BreedingHorse;
        s.identifier = horse.breedingNumber;
        s.name = records::ShownName(horse.horseName);
        s.latinName = records::ShownName(horse.horseNameLatin);
        s.birthYear = horse.birthYear;
        s.sexCode = horse.sexCode;
        s.coatColourCode = horse.coatColourCode;
        s.sireNumber = horse.sireNumber;
        s.damNumber = horse.damNumber;
        s.racehorseId = horse.horseId;
    } else {
        // Every line that is neither UM nor HN ends up here, an empty one included.
        records::JV_SK foal(line, true);
        s.kind = PedigreeSubjectKind::Foal;
        s.identifier = foal.foalId;
        s.name = foal.foalId;
        s.birthYear = records::FieldInt(foal.foalId, 1, 4);
        s.sexCode = foal.sexCode;
        s.coatColourCode = foal.coatColourCode;
        s.sireNumber = foal.ancestorNumber[0];
        s.damNumber = foal.ancestorNumber[1];
    }
    return s;
}

std::string PedigreeHistoryKey(const PedigreeSubject &subject)
{
    switch (subject.kind) {
    case PedigreeSubjectKind::Racehorse:
        return "UM" + subject.identifier;
    case PedigreeSubjectKind::BreedingHorse:
        // The parentheses are needed: + binds tighter than ?:, so without them a dam's key would
        // be "HN2" with no number.
        return (subject.sexCode == 2 ? "HN2" : "HN1") + subject.identifier;
    case PedigreeSubjectKind::Foal:
        break;
    }
    return "SK" + subject.identifier;
}

PedigreeLink PedigreeNameLink(const PedigreeSubject &subject)
{
    switch (subject.kind) {
    case PedigreeSubjectKind::Racehorse:
        return {"UM", subject.identifier};
    case PedigreeSubjectKind::BreedingHorse:
        // The sex digit belongs to the key here, not to the kind; kind and key joined give the
        // same text as PedigreeHistoryKey.
        return {"HN", (subject.sexCode == 2 ? "2" : "1") + subject.identifier};
    case PedigreeSubjectKind::Foal:
        break;
    }
    return {"SK", subject.identifier};
}

std::optional<PedigreeLink> PedigreeRacehorseLink(const PedigreeSubject &subject)
{
    if (subject.kind == PedigreeSubjectKind::Racehorse)
        return PedigreeLink{"UM", subject.identifier};
    // An id that starts with "0000" reads as 0 and gives no link.
    if (subject.kind == PedigreeSubjectKind::BreedingHorse && records::FieldInt(subject.racehorseId, 1, 4) > 0)
        return PedigreeLink{"UM", subject.racehorseId};
    return std::nullopt;
}

PedigreeHeader PedigreeHeaderOf(const PedigreeSubject &subject, const Pedigree &pedigree, int currentYear)
{
    PedigreeHeader h;
    h.caption = CaptionHead() + subject.name;
    h.name = subject.name;
    h.hint = subject.identifier + ":" + subject.name;
    if (!subject.latinName.empty())
        h.hint += "(" + subject.latinName + ")";
    // A foal has no name yet: it goes by its dam's and its birth year.
    if (subject.kind == PedigreeSubjectKind::Foal && pedigree.damFound) {
        const std::string dam = records::ShownName(pedigree.damName);
        const std::string year = records::Field(subject.identifier, 1, 4);
        h.caption = CaptionHead() + dam + year;
        // Only the dam's name is cut, so the year behind it stays whole however long the name is.
        h.name = text::CutToWidth(dam, 34) + year;
        h.hint = subject.identifier + ":" + dam + year;
    }

    char age[16] = "  ?";
    // Age is the plain difference of calendar years, with no regard to the birthday: 2020 seen
    // from 2024 gives "  4", three characters like the "  ?" it replaces.
    if (subject.birthYear != 0)
        std::snprintf(age, sizeof age, "%3d", currentYear - subject.birthYear);
    h.seirei = records::SexText(subject.sexCode) + age + records::CoatColourName(subject.coatColourCode);
    h.seireiFrame = SexFrameColour(subject.sexCode);
    return h;
}

} // namespace kv::horses
