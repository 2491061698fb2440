/*
 * Builds race titles as Shift-JIS text through one path shared by two record classes and the
 * calendar. FieldsOf gathers a record's fields, then TitleOf asks IsNamed and hands over to
 * NamedTitle or, for a blank name, to ClassTitle; the calendar entry takes the same test but
 * answers an empty string instead of a class. RaceTitleFields holds views, not copies, so the
 * record behind them must outlive the call that builds the title.
 */
#include "records/racetitle.h"

#include "platform/text/cp932.h"
#include "records/codetables.h"
#include "records/field.h"
#include "records/jv_ra.h"
#include "records/jv_tk.h"
#include "records/textutil.h"

namespace kv::records {
namespace {

// The title words, converted to Shift-JIS once.
struct Words {
    std::string filly = text::sj("(牝)");
    std::string editionBefore = text::sj("第");
    std::string editionAfter = text::sj("回");
    std::string newcomer = text::sj("新馬");
    std::string unraced = text::sj("未出走");
    std::string maiden = text::sj("未勝利");
    std::string open = text::sj("オープン");
    std::string prizeLimit = text::sj("万以下");
    std::string hundredMillion = text::sj("1億円以下");
    std::string winClass = text::sj("勝クラス");
};

// The table is built on the first call, not at program start, and C++ makes that first call safe
// between threads.
const Words &W()
{
    static const Words words;
    return words;
}

// The classes were renamed from prize-money limits to win counts on this date.
constexpr int kWinClassNames = 20190601;

std::string GradeMark(std::string_view grade)
{
    // This test also keeps grade[0] from being read on an empty view.
    if (grade.size() != 1)
        return {};
    switch (grade[0]) {
    case 'A': return "(G1)";
    case 'B': return "(G2)";
    case 'C': return "(G3)";
    case 'F': return "(JG1)";
    case 'G': return "(JG2)";
    case 'H': return "(JG3)";
    case 'L': return "(L)";
    default: return {};
    }
}

std::string NamedTitle(const RaceTitleFields &f, bool withNumber, bool withGrade, bool shortName)
{
    std::string name = TrimRight(FullWidthSpacesToHalf(shortName ? f.shortName10 : f.raceName));
    std::string title;
    // A named race takes the mark from the second character of the symbol code, while ClassTitle
    // goes by the decoded filliesOnly flag.
    if (FieldView(f.raceSymbolCode, 2, 1) == "2")
        title = W().filly;
    const int n = f.gradedRaceCount;
    if (withNumber && n != 0) {
        title += W().editionBefore;
        title += n < 100 ? DigitToFullWidth(n) : PadText(true, 4, std::to_string(n));
        title += W().editionAfter;
    }
    if (withGrade) {
        const std::string mark = GradeMark(f.gradeCode);
        // A mark of up to 4 bytes follows at most 36 bytes of name, a 5-byte mark at most 34.
        const std::size_t room = mark.size() <= 4 ? 36 : 34;
        // Without a mark the name keeps its full length. With one, name and mark stay within 40
        // bytes: 36 + 4 for "(G1)", 34 + 5 for "(JG1)". The prefix in title is not counted.
        if (!mark.empty() && name.size() > room)
            name = text::CutToWidth(name, room);
        name += mark;
    }
    return title + name;
}

std::string ClassTitle(const RaceTitleFields &f)
{
    std::string title = f.filliesOnly ? W().filly : std::string();
    title += RaceTypeText(f.raceTypeCode, true);
    // These four classes return before the date is looked at, so their text is the same on both
    // sides of the renaming.
    switch (f.conditionCode) {
    case 701: return title + W().newcomer;
    case 702: return title + W().unraced;
    case 703: return title + W().maiden;
    case 999: return title + W().open;
    default: break;
    }
    if (TextToIntDef(f.raceDate) < kWinClassNames) {
        // Code 100 is the class up to 100 million yen, named so in the code table. A limit
        // wider than its four places is written whole, never cut.
        if (f.conditionCode == 100)
            return title + W().hundredMillion;
        // The code counts units of 100, joined to a suffix that counts in 10,000 yen: 5 gives
        // "500", padded to four places, and 16 gives "1600".
        const std::string limit = std::to_string(f.conditionCode * 100);
        return title + (limit.size() >= 4 ? limit : PadText(true, 4, limit)) + W().prizeLimit;
    }
    // From 20190601 on, codes 5, 10 and 16 become one, two and three wins; another code gets the
    // class word without a number.
    switch (f.conditionCode) {
    case 5: title += " 1"; break;
    case 10: title += " 2"; break;
    case 16: title += " 3"; break;
    default: break;
    }
    return title + W().winClass;
}

// Full-width spaces are turned to half-width first, so a name made only of them counts as blank.
bool IsNamed(const RaceTitleFields &f) { return !TrimRight(FullWidthSpacesToHalf(f.raceName)).empty(); }

template <class Race> RaceTitleFields FieldsOf(const Race &r)
{
    // The values are matched by position, so their order must follow the declaration of
    // RaceTitleFields. The date is the first 8 characters of the race key.
    return {r.raceName[0],
            r.shortName10,
            r.gradeCode,
            r.raceSymbolCode,
            r.gradedRaceCount,
            r.raceTypeCode,
            r.condition[4],
            r.symbolInfo[SymbolFilliesOnly] != 0,
            FieldView(r.raceKey, 1, 8)};
}

std::string TitleOf(const RaceTitleFields &f, bool withNumber, bool withGrade, bool shortName)
{
    return IsNamed(f) ? NamedTitle(f, withNumber, withGrade, shortName) : ClassTitle(f);
}

} // namespace

std::string RaceTitleText(const JV_RA &race, bool withNumber, bool withGrade, bool shortName)
{
    return TitleOf(FieldsOf(race), withNumber, withGrade, shortName);
}

std::string RaceTitleTextTK(const JV_TK &registration, bool withNumber, bool withGrade,
                            bool shortName)
{
    return TitleOf(FieldsOf(registration), withNumber, withGrade, shortName);
}

std::string RaceTitleTextCalendar(const RaceTitleFields &fields, bool withNumber, bool withGrade,
                                  bool shortName)
{
    return IsNamed(fields) ? NamedTitle(fields, withNumber, withGrade, shortName) : std::string();
}

} // namespace kv::records
