/*
 * Turns a breeding horse's record into the texts and keys that screens use. ReadBreedingRecord
 * parses the line and builds the name, profile, origin and parent labels, asking the readers for
 * the parents' names. The key functions and BreedingListSearch work on an already parsed record
 * and read nothing.
 */
#include "horses/breedingrecord.h"

#include <cstdio>

#include "horses/recordtexts.h"
#include "platform/text/cp932.h"
#include "platform/text/fixedtext.h"
#include "records/codetables.h"
#include "records/recordreaders.h"
#include "records/textutil.h"

namespace kv::horses {

using text::sj;

bool IsDam(const records::JV_HN &horse)
{
    return horse.sexCode == 2;
}

std::string RacehorseIdOf(const records::JV_HN &horse)
{
    // The record writes ten zeros for a breeding horse that never raced here; blanks alike.
    const std::string id = records::TrimRight(horse.horseId);
    return id.empty() || id == "0000000000" ? std::string() : id;
}

// Any sex code other than 2 gets the "HN1" prefix. ParentKey uses the same 1 and 2 but without the
// letters, so the two forms can't be exchanged.
std::string PedigreeKey(const records::JV_HN &horse)
{
    return (IsDam(horse) ? "HN2" : "HN1") + horse.breedingNumber;
}

std::string ParentKey(const records::JV_HN &horse, bool sire)
{
    return sire ? "1" + horse.sireNumber : "2" + horse.damNumber;
}

BreedingRecordView ReadBreedingRecord(std::string_view line, const records::RecordReaders &readers, int currentYear)
{
    BreedingRecordView v;
    v.horse = records::JV_HN(line, true);
    // A line that fails to parse returns with `valid` false and the texts unset, so callers must
    // test it first.
    if (!v.horse.Valid)
        return v;
    v.valid = true;
    const records::JV_HN &h = v.horse;
    v.name = records::ShownName(h.horseName);
    v.caption = sj(IsDam(h) ? "繁殖牝馬：" : "種牡馬：") + v.name;
    const std::string latin = records::ShownName(h.horseNameLatin);
    v.nameHint = h.breedingNumber + ":" + v.name + (latin.empty() ? std::string() : "(" + latin + ")");

    char age[16];
    // The age is the plain difference of years: born 2015 and seen in 2024 gives "  9". With birth
    // year 0 the result is discarded for "  ?", which keeps the width of three.
    std::snprintf(age, sizeof age, "%3d", currentYear - h.birthYear);
    v.profileText = records::SexText(h.sexCode) + (h.birthYear > 0 ? std::string(age) : std::string("  ?")) +
                    records::CoatColourName(h.coatColourCode);
    v.profileFrame = SexFrameColour(h.sexCode);

    if (h.birthYear > 0)
        v.originText = std::to_string(h.birthYear) + sj("年");
    const std::string origin = records::ShownName(h.birthPlace);
    // Appends to the year, if there is one: 2010 without a birthplace reads "2010年生". A known
    // place is cut to width 10 and ends in "産" instead.
    v.originText += origin.empty() ? sj("生") : " " + text::CutToWidth(origin, 10) + sj("産");
    if (h.importYear != 0)
        v.originText += "(" + std::to_string(h.importYear) + sj("年輸入)");

    v.sireLabel = ParentLabel(true, ParentName(readers, true, h.sireNumber), h.sireNumber);
    v.damLabel = ParentLabel(false, ParentName(readers, false, h.damNumber), h.damNumber);
    return v;
}

std::vector<std::string> BreedingListSearch(const records::JV_HN &horse, const FinderFilter &filter, int currentYear)
{
    int oldest = filter.oldest;
    // Foals are taken to be born two years after the parent at the earliest, which caps the oldest
    // age: for a parent born in 2015 and the year 2024, 2024 - 2017 = 7, so a filter limit of 10
    // becomes 7 and one of 5 stays.
    if (horse.birthYear > 0)
        oldest = std::min(oldest, currentYear - (horse.birthYear + 2));
    char ages[64];
    std::snprintf(ages, sizeof ages, "%2d", filter.youngest);
    std::string agesLine = sj("馬齢・性別 ") + ages + sj("～");
    std::snprintf(ages, sizeof ages, "%2d", oldest);
    agesLine += ages + sj("歳 牡牝ｾﾝ");
    std::string update = sj("更新日　　 9999日以内(現役)");
    if (filter.deregistered)
        update += sj("(抹消)");
    if (filter.progeny)
        update += sj("(産駒)");
    return {sj("新規00"), agesLine, sj(horse.sexCode == 1 ? "父馬No　　 " : "母馬No　　 ") + horse.breedingNumber, update};
}

} // namespace kv::horses
