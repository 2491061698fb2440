/*
 * Parses the filter panel's settings line into a FinderFilter and writes one back, both by the
 * same fixed character positions, so a change to one side must be made to the other.
 */
#include "horses/finderfilter.h"

#include <algorithm>

#include "platform/text/fixedtext.h"
#include "records/textutil.h"

namespace kv::horses {

FinderFilter ReadFinderFilter(std::string_view line, int youngestDefault)
{
    FinderFilter f;
    // The clamp is applied to the default as well, so the age ends within 0-99 whatever is passed.
    f.youngest = std::clamp(text::TextToIntDef(text::FieldView(line, 1, 2), youngestDefault), 0, kFinderAgeMax);
    f.oldest = std::clamp(text::TextToIntDef(text::FieldView(line, 3, 2), kFinderAgeMax), 0, kFinderAgeMax);
    f.deregistered = text::FieldView(line, 5, 1) == "1";
    f.active = text::FieldView(line, 6, 1) == "1";
    f.progeny = text::FieldView(line, 7, 1) == "1";
    return f;
}

std::string AgeText(int age)
{
    return records::PadText(true, 2, std::to_string(age));
}

std::string FinderFilterLine(const FinderFilter &f)
{
    auto flag = [](bool on) { return on ? "1" : "0"; };
    // Ages 2 and 12 with the first and last boxes checked give " 212101".
    return AgeText(f.youngest) + AgeText(f.oldest) + flag(f.deregistered) + flag(f.active) + flag(f.progeny);
}

} // namespace kv::horses
