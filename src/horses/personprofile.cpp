/*
 * Fills the panel texts and colours of a jockey's or trainer's profile from one master record.
 * JockeyProfile and TrainerProfile pass a fresh PersonProfile through the same helpers for name,
 * affiliation and dates, and the jockey's adds the stable, first ride and first win.
 * FillAffiliation reads trainerLink from the profile, so that flag has to be set before it runs.
 * The search functions at the end build request lines and use no profile.
 */
#include "horses/personprofile.h"

#include "platform/text/cp932.h"
#include "platform/text/fixedtext.h"
#include "records/codetables.h"
#include "records/recordfields.h"
#include "records/textutil.h"

namespace kv::horses {

namespace {

using records::JockeyTrainerFields;
using text::sj;

// The hint is built first and the name is cut from it behind the first colon. Code 01234, name X
// and kana Y give the hint "01234:X (Y)" and the name "X (Y)". The Latin name stands in when there
// is no kana.
void FillName(PersonProfile &p, const JockeyTrainerFields &r, std::string_view code)
{
    std::string kana = records::ShownName(r.personNameKana);
    if (kana.find(' ') != std::string::npos)
        kana = records::RemoveSpaces(kana);
    const std::string label = std::string(code) + ":" + records::ShownName(r.personName);
    p.nameHint = label + " (" + (kana.empty() ? records::TrimRight(r.personNameLatin) : kana) + ")";
    p.name = text::CutToWidth(std::string_view(p.nameHint).substr(p.nameHint.find(':') + 1), 36);
}

void ColourAffiliation(PersonProfile &p)
{
    // The colours follow the text, not the affiliation code, so an invitation area that names one
    // of the two centres takes that centre's colours as well.
    if (p.affiliation.find(sj("美浦")) != std::string::npos) {
        p.affiliationPanel = {255, 224, 208};
        p.affiliationFont = {223, 96, 0};
    } else if (p.affiliation.find(sj("栗東")) != std::string::npos) {
        p.affiliationPanel = {255, 224, 224};
        p.affiliationFont = {128, 0, 128};
    } else {
        p.affiliationPanel = {192, 192, 192};
        p.affiliationFont = look::kBlack;
    }
}

// The invitation area when there is one, else the east/west centre (and a jockey's stable).
void FillAffiliation(PersonProfile &p, const JockeyTrainerFields &r, const records::JV_KS *jockey)
{
    // Full-width blanks are made half-width first, so that a field filled with them counts as
    // empty.
    if (!text::TrimmedAscii(records::FullWidthSpacesToHalf(r.invitedFrom)).empty()) {
        p.affiliation = text::CutToWidth(r.invitedFrom, 18);
    } else {
        p.affiliation = records::AffiliationText(r.affiliationCode);
        if (jockey != nullptr) {
            if (p.trainerLink)
                p.affiliation += sj("・") + records::ShownName(jockey->trainerShortName) + sj("厩舎");
            else
                p.affiliation += sj("・フリー");
        }
    }
    ColourAffiliation(p);
}

void FillDates(PersonProfile &p, const JockeyTrainerFields &r, std::string_view today)
{
    if (!records::ReadsAsZero(r.birthDate)) {
        const int age = AgeOn(r.birthDate, today);
        p.birth = records::FormatDateKey(r.birthDate);
        // The age has two places, so one above 99 is left out, as is a deregistered person's;
        // blanks fill the gap.
        if (age > 99 || r.deregistered)
            p.birth += sj("生         ");
        else
            p.birth += sj("生（") + records::PadText(true, 2, std::to_string(age)) + sj("歳） ");
        // The licence year is added only behind a birth date; without one the whole panel stays
        // empty.
        if (!records::ReadsAsZero(r.licenceDate))
            p.birth += text::Field(r.licenceDate, 1, 4) + sj("年免許交付");
    }
    if (r.deregistered)
        p.update = records::FormatDateKey(r.licenceEndDate) + sj("抹消");
    else
        p.update = records::FormatDateKey(records::IntToZeroPadded(true, 8, r.createdDate)) + sj("更新");
}

// Date, racecourse, race number and horse of a first-ride or first-win entry.
std::string EntryText(const records::JV_HatuData &e)
{
    // In the race key, positions 1-8 are the date, 9-10 the racecourse and 15-16 the race number:
    // 2024050605021011 is 20240506, course 05, race 11.
    return records::FormatDateKey(text::FieldView(e.raceKey, 1, 8)) + sj("　") +
           records::RacecourseName(text::FieldView(e.raceKey, 9, 2)) +
           records::SwapSpacesAndZeros(false, text::FieldView(e.raceKey, 15, 2)) + sj("Ｒ　") +
           records::PadText(false, 18, e.horseName);
}

} // namespace

int AgeOn(std::string_view birthDate, std::string_view today)
{
    int age = text::FieldInt(today, 1, 4) - text::FieldInt(birthDate, 1, 4);
    // Month and day compare as one number: for a birth on 20000615, 20240614 gives 614 < 615 and
    // so 23, and the next day gives 24.
    if (text::FieldInt(today, 5, 4) < text::FieldInt(birthDate, 5, 4))
        --age;
    return age;
}

const records::JV_HatuData *FirstEntry(const std::array<records::JV_HatuData, 2> &entries)
{
    // A slot counts as filled when its key has a year other than 0.
    const bool flat = text::FieldInt(entries[0].raceKey, 1, 4) != 0;
    const bool jump = text::FieldInt(entries[1].raceKey, 1, 4) != 0;
    if (!flat && !jump)
        return nullptr;
    if (!jump)
        return &entries[0];
    if (!flat)
        return &entries[1];
    return text::FieldInt(entries[0].raceKey, 1, 8) < text::FieldInt(entries[1].raceKey, 1, 8) ? &entries[0]
                                                                                                 : &entries[1];
}

PersonProfile JockeyProfile(const records::JV_KS &jockey, std::string_view today)
{
    PersonProfile p;
    p.caption = sj("騎手：") + jockey.personName;
    FillName(p, jockey, jockey.jockeyCode);
    // Must come before FillAffiliation, which would otherwise label every jockey "フリー". A code
    // that is zero or no number means no stable.
    p.trainerLink = text::TextToIntDef(jockey.trainerCode, 0) != 0;
    FillAffiliation(p, jockey, &jockey);
    FillDates(p, jockey, today);
    if (const records::JV_HatuData *ride = FirstEntry(jockey.firstRide)) {
        // With an abnormal code the text for that code replaces the plain finishing place.
        p.firstRide = EntryText(*ride) + sj("　") +
                      (ride->abnormalCode != 0 ? records::AbnormalResultText(ride->finish, ride->abnormalCode, true)
                                               : records::DigitToFullWidth(ride->finish) + sj("着"));
    }
    if (const records::JV_HatuData *win = FirstEntry(jockey.firstWin))
        p.firstWin = EntryText(*win);
    // One flag per bar button, in order; the second, the horse search, is off for jockeys.
    p.barEnabled = "1011";
    return p;
}

PersonProfile TrainerProfile(const records::JV_CH &trainer, std::string_view today)
{
    PersonProfile p;
    p.caption = sj("調教師：") + trainer.personName;
    FillName(p, trainer, trainer.trainerCode);
    FillAffiliation(p, trainer, nullptr);
    FillDates(p, trainer, today);
    p.barEnabled = "1111";
    return p;
}

std::vector<std::string> HorseSearchLines(std::string_view trainerCode)
{
    return {sj("新規00"), sj("調教師名　 ") + std::string(trainerCode)};
}

std::vector<std::string> RaceSearchLines(bool jockey, std::string_view code, int yearItem, int year)
{
    // For year 2024, item 1 gives 2023 to 2023, item 2 gives 2023 to 2024, and any other item 2024
    // to 2024.
    const int from = yearItem == 1 || yearItem == 2 ? year - 1 : year;
    const int to = yearItem == 1 ? year - 1 : year;
    return {sj("新規00"),
            sj("日付、曜日 ") + std::to_string(from) + sj("～") + std::to_string(to) +
                sj("年： 1～12月： 1～31日(土)(日)(他)"),
            (jockey ? sj("騎手名　　 ") : sj("調教師名　 ")) + std::string(code)};
}

} // namespace kv::horses
