#include "lists/conditiontext.h"

#include <unordered_map>
#include <utility>

#include "platform/text/cp932.h"
#include "records/textutil.h"

namespace kv::lists::conditiontext {

namespace {

// The CP932 form of a label or word, converted on its first use and kept: the foal tests ask for
// them once a line of every file they scan. Found by the text's address (a literal's) and checked
// against the text itself, so a text at a reused address is converted again.
const std::string &Converted(std::string_view word)
{
    thread_local std::unordered_map<const char *, std::pair<std::string, std::string>> words;
    auto it = words.find(word.data());
    if (it == words.end() || it->second.first != word)
        it = words.insert_or_assign(word.data(), std::pair{std::string(word), text::sj(word)}).first;
    return it->second.second;
}

} // namespace

bool Holds(std::string_view line, std::string_view word)
{
    return text::ContainsText(line, Converted(word));
}

bool Starts(std::string_view line, std::string_view word)
{
    const std::string &w = Converted(word);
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
    const int day = text::FieldInt(birthDate, 7, 2);
    return Number(line, 12, 2) <= month && month <= Number(line, 16, 2) && Number(line, 22, 2) <= day
           && day <= Number(line, 26, 2);
}

bool CoatPasses(std::string_view line, int coatCode)
{
    if (coatCode < 1 || coatCode > 11)
        return true;
    static const std::string blank = text::sj("　");
    return text::FieldView(line, static_cast<std::size_t>(2 * coatCode + 10), 2) != blank;
}

bool UpdatedWithin(std::string_view line, long long createdDate, double today)
{
    const double created = records::DateKeyToDateTime(std::to_string(createdDate)).dateTime;
    return records::DaysBetween(today, created) <= Number(line, 12, 4);
}

} // namespace kv::lists::conditiontext
