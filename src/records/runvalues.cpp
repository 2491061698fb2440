/*
 * Turns fixed-position texts of race lines into numbers, with sign and blank handling decided per
 * value.
 */
#include "records/runvalues.h"

#include "records/field.h"

namespace kv::records {

int TimeTextToTenths(std::string_view text)
{
    return FieldNumber(FieldView(text, 1, 1)) * 600 + FieldNumber(FieldView(text, 2, 3));
}

int SignedChange(std::string_view text)
{
    const int n = FieldNumber(FieldView(text, 2, 3));
    return text.substr(0, 1) == "-" ? -n : n;
}

std::int16_t ReadTimeDiff(std::string &text)
{
    if (std::string_view(text) == "9999") {
        // This changes the caller's text, so a second call on it returns 0, not 9999.
        text = "    ";
        return 9999;
    }
    const int n = FieldNumber(FieldView(text, 2, 3));
    return static_cast<std::int16_t>(text.substr(0, 1) == "+" ? n : -n);
}

std::uint8_t AgeInRace(int raceYear, std::string_view horseId)
{
    const int birthYear = FieldNumber(FieldView(horseId, 1, 4));
    // Without the zero case, 2005 - 0 would be cut to 213 in the byte.
    return birthYear == 0 ? 0 : static_cast<std::uint8_t>(raceYear - birthYear);
}

} // namespace kv::records
