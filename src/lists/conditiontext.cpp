/*
 * Reads single fields out of a condition line and compares them with one field of a horse's
 * record. Words are written in UTF-8 here but the lines are Shift-JIS, so Holds and Starts go
 * through Sjis first. Value and Number trim the field they cut out, and the record tests build on
 * them.
 */
#include "lists/conditiontext.h"

#include <functional>
#include <unordered_map>

#include "platform/text/cp932.h"
#include "records/textutil.h"

namespace kv::lists::conditiontext {

// Each thread keeps its own words, so the test takes no lock.
const std::string &Sjis(std::string_view utf8)
{
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    // The transparent hash and std::equal_to<> let find take the string_view as it is, so a string
    // is built only for a new word. Map entries stay put when the table grows, so a returned
    // reference holds until its thread ends.
    thread_local std::unordered_map<std::string, std::string, Hash, std::equal_to<>> converted;
    auto it = converted.find(utf8);
    if (it == converted.end())
        it = converted.emplace(std::string(utf8), text::sj(utf8)).first;
    return it->second;
}

bool Holds(std::string_view line, std::string_view word)
{
    return text::ContainsText(line, Sjis(word));
}

bool Starts(std::string_view line, std::string_view word)
{
    const std::string &w = Sjis(word);
    return line.substr(0, w.size()) == w;
}

std::string Value(std::string_view line, std::size_t pos, std::size_t len)
{
    return text::TrimmedAscii(text::FieldView(line, pos, len));
}

int Number(std::string_view line, std::size_t pos, std::size_t len)
{
    return text::TextToIntDef(text::TrimmedAscii(text::FieldView(line, pos, len)), 0);
}

std::string Name(std::string_view field)
{
    return text::TrimmedAscii(records::FullWidthSpacesToHalf(field));
}

bool NameContains(std::string_view field, std::string_view line, std::size_t len)
{
    return text::ContainsText(Name(field), Value(line, 12, len));
}

bool BirthDayInRange(std::string_view line, std::string_view birthDate)
{
    const int month = text::FieldInt(birthDate, 5, 2);
    // Day and month are not combined: with months 3 to 5 and days 10 to 20, 25 April fails
    // although it lies between 10 March and 20 May.
    const int day = text::FieldInt(birthDate, 7, 2);
    return Number(line, 12, 2) <= month && month <= Number(line, 16, 2) && Number(line, 22, 2) <= day
           && day <= Number(line, 26, 2);
}

bool CoatPasses(std::string_view line, int coatCode)
{
    if (coatCode < 1 || coatCode > 11)
        return true;
    static const std::string blank = text::sj("　");
    // Code 1 reads bytes 12-13 and code 11 bytes 32-33.
    return text::FieldView(line, static_cast<std::size_t>(2 * coatCode + 10), 2) != blank;
}

bool UpdatedWithin(std::string_view line, long long createdDate, double today)
{
    const double created = records::DateKeyToDateTime(std::to_string(createdDate)).dateTime;
    return records::DaysBetween(today, created) <= Number(line, 12, 4);
}

} // namespace kv::lists::conditiontext
