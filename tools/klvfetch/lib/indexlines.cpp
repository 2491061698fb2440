/*
 * Turns one stored database line into the fixed-width line of its index file. Each public function
 * parses the line into a record, returns an empty string when the record is not valid, and
 * otherwise joins the key and the fitted fields in column order. There are no separators, so a
 * column's position rests on the widths of the pieces before it.
 */
#include "klvfetch/lib/indexlines.h"

#include "platform/text/cp932.h"
#include "records/jv_ch.h"
#include "records/jv_hn.h"
#include "records/jv_ks.h"
#include "records/jv_ra.h"
#include "records/jv_um.h"
#include "records/textutil.h"

namespace kv::klvfetch {

namespace {

std::string Digits(int width, long long value)
{
    return records::IntToZeroPadded(true, width, value);
}

std::string Flag(bool set)
{
    return set ? "1" : "0";
}

std::string PersonLine(const std::string &code, const records::JockeyTrainerFields &p)
{
    return text::FitToWidth(code, 5) + text::FitToWidth(p.personName, 34) + text::FitToWidth(p.personNameKana, 30) +
           Digits(1, p.affiliationCode) + Flag(p.deregistered);
}

// A race without a short name is listed with three full-width blanks, whatever blanks its record
// holds, so that the ordinary races of a year sort and match as one name.
std::string ShortName3OfIndex(const std::string &name)
{
    // Three full-width blanks take six bytes in CP932, the width the name is fitted to, so both
    // results fill columns 21-26.
    static const std::string kNone = text::sj("　　　");
    const std::string half = records::FullWidthSpacesToHalf(name);
    return half.find_first_not_of(' ') == std::string::npos ? kNone : text::FitToWidth(name, 6);
}

} // namespace

std::string RaceIndexLine(std::string_view raLine)
{
    records::JV_RA ra(raLine, true);
    if (!ra.Valid)
        return {};
    return ra.raceKey + Digits(4, ra.specialRaceNumber) + ShortName3OfIndex(ra.shortName3);
}

std::string HorseIndexLine(std::string_view umLine)
{
    records::JV_UM um(umLine, true);
    if (!um.Valid)
        return {};
    // The widths 10 + 18 + 10 + 10 + 35 + 8 + 6 + 1 + 1 make the 99 columns; the 35 blanks keep
    // the breeder code at column 84.
    return um.horseId + text::FitToWidth(um.horseName, 18) + text::FitToWidth(um.ancestorNumber[0], 10) +
           text::FitToWidth(um.ancestorNumber[1], 10) + std::string(35, ' ') + text::FitToWidth(um.breederCode, 8) +
           text::FitToWidth(um.ownerCode, 6) + Flag(um.deregistered) + Digits(1, um.sexCode);
}

std::string BreedingIndexLine(std::string_view hnLine)
{
    records::JV_HN hn(hnLine, true);
    if (!hn.Valid)
        return {};
    // A birth year of zero or less becomes four blanks, so the name still starts at column 15.
    const std::string year = hn.birthYear > 0 ? Digits(4, hn.birthYear) : std::string(4, ' ');
    return hn.breedingNumber + year + text::FitToWidth(hn.horseName, 36);
}

std::string PersonIndexLine(std::string_view kind, std::string_view line)
{
    if (kind == "KS") {
        records::JV_KS ks(line, true);
        return ks.Valid ? PersonLine(ks.jockeyCode, ks) : std::string();
    }
    if (kind == "CH") {
        records::JV_CH ch(line, true);
        return ch.Valid ? PersonLine(ch.trainerCode, ch) : std::string();
    }
    return {};
}

} // namespace kv::klvfetch
