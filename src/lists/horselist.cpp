#include "lists/horselist.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <optional>

#include "lists/conditiontext.h"
#include "lists/foalsearch.h"
#include "platform/system/orderedwork.h"
#include "platform/text/cp932.h"
#include "records/codetables.h"
#include "records/linefield.h"
#include "records/recordfields.h"
#include "records/searchcolumns.h"
#include "records/jv_sk.h"
#include "records/jv_um.h"
#include "records/textutil.h"

namespace kv::lists {

namespace {

using namespace conditiontext;
using text::sj;

// A racehorse's fields as the condition tests read them, each of the record class's type: from
// a UM line as it lies in the file (the search tests every line so, and parses only the horses it
// lists), or from a parsed record.
class LineHorse {
public:
    explicit LineHorse(std::string_view line) : m_line(line) {}

    [[nodiscard]] std::string_view horseName() const { return f().horseName.view(m_line); }
    [[nodiscard]] std::uint8_t sexCode() const { return static_cast<std::uint8_t>(f().sexCode.number(m_line)); }
    [[nodiscard]] std::string_view birthDate() const { return f().birthDate.view(m_line); }
    [[nodiscard]] std::uint8_t coatColourCode() const { return static_cast<std::uint8_t>(f().coatColourCode.number(m_line)); }
    [[nodiscard]] std::uint8_t horseMarkCode() const { return static_cast<std::uint8_t>(f().horseMarkCode.number(m_line)); }
    [[nodiscard]] std::string_view ancestorNumber(std::size_t i) const { return f().ancestorNumber[i].view(m_line); }
    [[nodiscard]] std::string_view ancestorName(std::size_t i) const { return f().ancestorName[i].view(m_line); }
    [[nodiscard]] std::string_view trainerCode() const { return f().trainerCode.view(m_line); }
    [[nodiscard]] std::string_view trainerShortName() const { return f().trainerShortName.view(m_line); }
    [[nodiscard]] std::string_view birthPlace() const { return f().birthPlace.view(m_line); }
    [[nodiscard]] std::string_view breederName() const { return f().breederName.view(m_line); }
    [[nodiscard]] std::string_view breederCode() const { return f().breederCode.view(m_line); }
    [[nodiscard]] std::string_view ownerName() const { return f().ownerName.view(m_line); }
    [[nodiscard]] std::string_view ownerCode() const { return f().ownerCode.view(m_line); }
    [[nodiscard]] std::string_view invitedFrom() const { return f().invitedFrom.view(m_line); }
    [[nodiscard]] std::int32_t prize(std::size_t i) const { return f().prize[i].number(m_line); }
    [[nodiscard]] std::int16_t finishCount(std::size_t block, std::size_t i) const
    {
        return static_cast<std::int16_t>(f().finishCounts[block * 6 + i].number(m_line));
    }
    [[nodiscard]] std::int32_t createdDate() const { return f().createdDate.number(m_line); }
    [[nodiscard]] bool deregistered() const { return f().deregistered.flag(m_line); }
    [[nodiscard]] std::uint8_t affiliationCode() const { return static_cast<std::uint8_t>(f().affiliationCode.number(m_line)); }
    [[nodiscard]] std::string_view horseId() const { return f().horseId.view(m_line); }

private:
    struct Fields {
        records::LineField horseId, horseName, sexCode, birthDate, coatColourCode, horseMarkCode, trainerCode,
            trainerShortName, birthPlace, breederName, breederCode, ownerName, ownerCode, invitedFrom, createdDate,
            deregistered, affiliationCode;
        std::array<records::LineField, 14> ancestorNumber, ancestorName;
        std::array<records::LineField, 6> prize;
        std::array<records::LineField, 12> finishCounts;   // the groups "all" and "JRA"
    };
    static const Fields &f()
    {
        static const Fields fields = [] {
            const records::RecordLayout &um = records::UmLayout();
            auto at = [&um](std::string_view name, std::size_t i = 0) { return records::LayoutField(um, name, i); };
            Fields x{at("horseId"), at("horseName"), at("sexCode"), at("birthDate"), at("coatColourCode"),
                     at("horseMarkCode"), at("trainerCode"), at("trainerShortName"), at("birthPlace"), at("breederName"),
                     at("breederCode"),
                     at("ownerName"), at("ownerCode"), at("invitedFrom"), at("createdDate"), at("deregistered"),
                     at("affiliationCode"), {}, {}, {}, {}};
            for (std::size_t i = 0; i < 14; ++i) {
                x.ancestorNumber[i] = at("ancestorNumber", i);
                x.ancestorName[i] = at("ancestorName", i);
            }
            for (std::size_t i = 0; i < 6; ++i)
                x.prize[i] = at("prize", i);
            for (std::size_t i = 0; i < 12; ++i)
                x.finishCounts[i] = at("finishCounts", i);
            return x;
        }();
        return fields;
    }

    std::string_view m_line;
};

class RecordHorse {
public:
    explicit RecordHorse(const records::JV_UM &horse) : m_h(horse) {}

    [[nodiscard]] std::string_view horseName() const { return m_h.horseName; }
    [[nodiscard]] std::uint8_t sexCode() const { return m_h.sexCode; }
    [[nodiscard]] std::string_view birthDate() const { return m_h.birthDate; }
    [[nodiscard]] std::uint8_t coatColourCode() const { return m_h.coatColourCode; }
    [[nodiscard]] std::uint8_t horseMarkCode() const { return m_h.horseMarkCode; }
    [[nodiscard]] std::string_view ancestorNumber(std::size_t i) const { return m_h.ancestorNumber[i]; }
    [[nodiscard]] std::string_view ancestorName(std::size_t i) const { return m_h.ancestorName[i]; }
    [[nodiscard]] std::string_view trainerCode() const { return m_h.trainerCode; }
    [[nodiscard]] std::string_view trainerShortName() const { return m_h.trainerShortName; }
    [[nodiscard]] std::string_view birthPlace() const { return m_h.birthPlace; }
    [[nodiscard]] std::string_view breederName() const { return m_h.breederName; }
    [[nodiscard]] std::string_view breederCode() const { return m_h.breederCode; }
    [[nodiscard]] std::string_view ownerName() const { return m_h.ownerName; }
    [[nodiscard]] std::string_view ownerCode() const { return m_h.ownerCode; }
    [[nodiscard]] std::string_view invitedFrom() const { return m_h.invitedFrom; }
    [[nodiscard]] std::int32_t prize(std::size_t i) const { return m_h.prize[i]; }
    [[nodiscard]] std::int16_t finishCount(std::size_t block, std::size_t i) const { return m_h.finishCounts[block][i]; }
    [[nodiscard]] std::int32_t createdDate() const { return m_h.createdDate; }
    [[nodiscard]] bool deregistered() const { return m_h.deregistered; }
    [[nodiscard]] std::uint8_t affiliationCode() const { return m_h.affiliationCode; }
    [[nodiscard]] std::string_view horseId() const { return m_h.horseId; }

private:
    const records::JV_UM &m_h;
};

// A racehorse of a UM file's column store (row `row`), its codes and counts read there and the
// rest on its line: a search over every horse touches a few bytes of a horse the tests refuse,
// and a repeated search reads the line only for what the store leaves out.
class ColumnHorse {
public:
    using C = records::HorseColumns;
    ColumnHorse(const records::FieldColumns &columns, const records::IndexedLines &lines, std::size_t row)
        : m_c(columns), m_lines(lines), m_row(row)
    {
    }

    [[nodiscard]] LineHorse line() const { return LineHorse(m_lines[m_row]); }
    [[nodiscard]] std::string_view horseName() const { return line().horseName(); }
    [[nodiscard]] std::uint8_t sexCode() const { return code(C::SexCode); }
    [[nodiscard]] std::string_view birthDate() const { return m_c.at(C::BirthDate, m_row); }
    [[nodiscard]] std::uint8_t coatColourCode() const { return code(C::CoatColourCode); }
    [[nodiscard]] std::uint8_t horseMarkCode() const { return code(C::HorseMarkCode); }
    [[nodiscard]] std::string_view ancestorNumber(std::size_t i) const
    {
        return i == 0 ? m_c.at(C::SireNumber, m_row) : i == 1 ? m_c.at(C::DamNumber, m_row) : line().ancestorNumber(i);
    }
    [[nodiscard]] std::string_view ancestorName(std::size_t i) const { return line().ancestorName(i); }
    [[nodiscard]] std::string_view trainerCode() const { return m_c.at(C::TrainerCode, m_row); }
    [[nodiscard]] std::string_view birthPlace() const { return line().birthPlace(); }
    [[nodiscard]] std::string_view breederName() const { return line().breederName(); }
    [[nodiscard]] std::string_view breederCode() const { return m_c.at(C::BreederCode, m_row); }
    [[nodiscard]] std::string_view ownerName() const { return line().ownerName(); }
    [[nodiscard]] std::string_view ownerCode() const { return m_c.at(C::OwnerCode, m_row); }
    [[nodiscard]] std::string_view invitedFrom() const { return line().invitedFrom(); }
    [[nodiscard]] std::int32_t prize(std::size_t i) const { return m_c.number(C::Prize + i, m_row); }
    [[nodiscard]] std::int16_t finishCount(std::size_t block, std::size_t i) const
    {
        return static_cast<std::int16_t>(m_c.number(C::FinishCounts + block * 6 + i, m_row));
    }
    [[nodiscard]] std::int32_t createdDate() const { return m_c.number(C::CreatedDate, m_row); }
    [[nodiscard]] bool deregistered() const { return m_c.at(C::Deregistered, m_row) == "1"; }
    [[nodiscard]] std::uint8_t affiliationCode() const { return code(C::AffiliationCode); }
    [[nodiscard]] std::string_view horseId() const { return m_c.at(C::HorseId, m_row); }

private:
    [[nodiscard]] std::uint8_t code(std::size_t column) const { return static_cast<std::uint8_t>(m_c.number(column, m_row)); }

    const records::FieldColumns &m_c;
    const records::IndexedLines &m_lines;
    std::size_t m_row;
};

// One condition line read once for a whole search: which test it is (the first label the line
// holds, in the order below) and its values, with every label and word converted once.
struct HorseTest {
    enum class Kind {
        Name, Sex, BirthDay, Coat, Mark, SireNumber, DamNumber, AncestorName, Trainer, BirthPlace, BreederName,
        BreederNumber, OwnerName, OwnerNumber, InvitedFrom, MainPrize, EarnedPrize, Starts, Wins, Updated, None
    };
    enum class NameMode { Front, Back, Part, Whole };

    Kind kind = Kind::None;
    std::string line;
    std::string value;            // names: the trimmed value; numbers: the code
    std::size_t index = 0;        // ancestor; prize of the earned amount (4 flat, 5 jump, 0 none); count block
    NameMode nameMode = NameMode::Whole;
    int from = 0;
    int to = 0;
    bool carriedIn = false;       // 馬記号 "持込"
    std::array<bool, 28> marked{}; // 馬記号: the mark codes whose marks the line holds
    bool deregisteredWanted = false;  // 更新日 "消"
    bool activeWanted = false;        // 更新日 "現"
};

// The marks of each horse-mark code up to 27.
const std::array<std::vector<const char *>, 28> &MarksOfCodes()
{
    static const std::array<std::vector<const char *>, 28> marks = {{
        {},
        {"(抽)"},
        {"[抽]"},
        {"(父)"},
        {"(市)"},
        {"(地)"},
        {"(外)"},
        {"(父)", "(抽)"},
        {"(父)", "(市)"},
        {"(父)", "(地)"},
        {"(市)", "(地)"},
        {"(外)", "(地)"},
        {"(父)", "(市)", "(地)"},
        {},
        {},
        {},
        {"(外)"},
        {"(父)"},
        {"(市)"},
        {"(父)", "(市)"},
        {"(父)", "(外)"},
        {"[地]"},
        {"[地]", "(外)"},
        {"[地]", "(父)"},
        {"[地]", "(市)"},
        {"[地]", "(父)", "(市)"},
        {"[外]"},
        {"(父)", "[外]"},
    }};
    return marks;
}

HorseTest ReadHorseTest(const std::string &line)
{
    using Kind = HorseTest::Kind;
    HorseTest t;
    t.line = line;
    auto name = [&](Kind kind, std::size_t len, std::size_t index = 0) {
        t.kind = kind;
        t.value = Value(line, 12, len);
        t.index = index;
    };
    auto code = [&](Kind kind, std::size_t len) {
        t.kind = kind;
        t.value = std::string(text::FieldView(line, 12, len));
    };
    if (Starts(line, "馬名")) {
        t.kind = Kind::Name;
        t.value = Value(line, 12, 36);
        t.nameMode = Holds(line, "前方")   ? HorseTest::NameMode::Front
                     : Holds(line, "後方") ? HorseTest::NameMode::Back
                     : Holds(line, "部分") ? HorseTest::NameMode::Part
                                           : HorseTest::NameMode::Whole;
    } else if (Holds(line, "性別")) {
        t.kind = Kind::Sex;
    } else if (Holds(line, "生月日")) {
        t.kind = Kind::BirthDay;
    } else if (Holds(line, "毛色")) {
        t.kind = Kind::Coat;
    } else if (Holds(line, "馬記号")) {
        t.kind = Kind::Mark;
        t.carriedIn = Holds(line, "持込");
        const auto &marks = MarksOfCodes();
        for (std::size_t k = 0; k < marks.size(); ++k)
            t.marked[k] = std::any_of(marks[k].begin(), marks[k].end(), [&line](const char *m) { return Holds(line, m); });
    } else if (Starts(line, "父馬No")) {
        code(Kind::SireNumber, 10);
    } else if (Starts(line, "母馬No")) {
        code(Kind::DamNumber, 10);
    } else if (Starts(line, "父馬名")) {
        name(Kind::AncestorName, 36, 0);
    } else if (Starts(line, "母馬名")) {
        name(Kind::AncestorName, 36, 1);
    } else if (Starts(line, "母父馬名")) {
        name(Kind::AncestorName, 36, 4);
    } else if (Starts(line, "母母馬名")) {
        name(Kind::AncestorName, 36, 5);
    } else if (Holds(line, "母母父馬名")) {
        name(Kind::AncestorName, 36, 12);
    } else if (Holds(line, "母母母馬名")) {
        name(Kind::AncestorName, 36, 13);
    } else if (Holds(line, "調教師")) {
        code(Kind::Trainer, 5);
    } else if (Holds(line, "産地名")) {
        name(Kind::BirthPlace, 20);
    } else if (Holds(line, "生産者名")) {
        name(Kind::BreederName, 40);
    } else if (Holds(line, "生産者No")) {
        code(Kind::BreederNumber, 8);
    } else if (Holds(line, "馬主名")) {
        name(Kind::OwnerName, 40);
    } else if (Holds(line, "馬主No")) {
        code(Kind::OwnerNumber, 6);
    } else if (Holds(line, "招待地域名")) {
        name(Kind::InvitedFrom, 20);
    } else if (Holds(line, "本賞金")) {
        t.kind = Kind::MainPrize;
    } else if (Holds(line, "収得賞金")) {
        t.kind = Kind::EarnedPrize;
        t.index = Holds(line, "平地") ? 4 : Holds(line, "障害") ? 5 : 0;
    } else {
        t.index = Holds(line, "地") ? 0 : 1;
        if (Holds(line, "出走数") || Holds(line, "勝利数")) {
            t.kind = Holds(line, "出走数") ? Kind::Starts : Kind::Wins;
            t.from = Number(line, 12, 3);
            t.to = Number(line, 17, 3);
        } else if (Holds(line, "更新日")) {
            t.kind = Kind::Updated;
            t.deregisteredWanted = Holds(line, "消");
            t.activeWanted = Holds(line, "現");
        }
    }
    return t;
}

std::vector<HorseTest> ReadHorseTests(const std::vector<std::string> &lines)
{
    std::vector<HorseTest> tests;
    tests.reserve(lines.size());
    for (const std::string &line : lines)
        tests.push_back(ReadHorseTest(line));
    return tests;
}

bool NameMatches(const std::string &name, const HorseTest &t)
{
    // The typed name came through Unicode: a character sent with its second code still matches.
    const std::size_t p = text::TextPosition(name, t.value);
    switch (t.nameMode) {
    case HorseTest::NameMode::Front: return p == 1;
    case HorseTest::NameMode::Back: return p > 1 && p + t.value.size() - 1 == name.size();
    case HorseTest::NameMode::Part: return p != 0;
    case HorseTest::NameMode::Whole: break;
    }
    return !t.value.empty() && text::SameText(t.value, name);
}

// Every name test needs the text in the name. Without blanks in it, the raw field holds it wherever
// the name does (only full-width blanks change, to blanks), so a field without it is refused before
// the name is made.
bool NameCannotHold(std::string_view field, const HorseTest &t)
{
    // A character with two codes may match without the bytes occurring: no quick answer then.
    return t.value.find(' ') == std::string::npos && field.find(t.value) == std::string_view::npos
           && !text::HasTwinCodes(field) && !text::HasTwinCodes(t.value);
}

bool NameHolds(std::string_view field, const HorseTest &t)
{
    return !NameCannotHold(field, t) && text::ContainsText(Name(field), t.value);
}

bool AmountInRange(long long amount, std::string_view line)
{
    if (amount > 0)
        amount /= 10;
    const long long lower = static_cast<long long>(Number(line, 12, 4)) * 1000;
    const long long upper = static_cast<long long>(Number(line, 20, 4)) * 1000;
    return lower <= amount && amount <= upper;
}

template <class Horse> bool MarkPasses(const Horse &horse, const HorseTest &t)
{
    const int k = horse.horseMarkCode();
    if (t.carriedIn && k != 6 && k != 11 && k != 16 && k != 20 && k != 22) {
        const std::string sire = Name(horse.ancestorName(0));
        if (!sire.empty() && !text::IsLeadByte(static_cast<unsigned char>(sire[0])))
            return true;
    }
    if (k == 13 || k == 14 || k == 15 || k > 27)
        return true;
    return t.marked[static_cast<std::size_t>(k)];
}

template <class Horse> int StartCount(const Horse &horse, std::size_t block)
{
    int n = 0;
    for (std::size_t i = 0; i < 6; ++i)
        n += horse.finishCount(block, i);
    return n;
}

template <class Horse> bool TestPasses(const Horse &horse, const HorseTest &t, const HorseSearchRange &range, double today)
{
    using Kind = HorseTest::Kind;
    switch (t.kind) {
    case Kind::Name: return !NameCannotHold(horse.horseName(), t) && NameMatches(Name(horse.horseName()), t);
    case Kind::Sex:
        switch (horse.sexCode()) {
        case 1: return range.male;
        case 2: return range.female;
        case 3: return range.gelding;
        default: return false;
        }
    case Kind::BirthDay: return BirthDayInRange(t.line, horse.birthDate());
    case Kind::Coat: return CoatPasses(t.line, horse.coatColourCode());
    case Kind::Mark: return MarkPasses(horse, t);
    case Kind::SireNumber: return horse.ancestorNumber(0) == t.value;
    case Kind::DamNumber: return horse.ancestorNumber(1) == t.value;
    case Kind::AncestorName: return NameHolds(horse.ancestorName(t.index), t);
    case Kind::Trainer: return horse.trainerCode() == t.value;
    case Kind::BirthPlace: return NameHolds(horse.birthPlace(), t);
    case Kind::BreederName: return NameHolds(horse.breederName(), t);
    case Kind::BreederNumber: return horse.breederCode() == t.value;
    case Kind::OwnerName: return NameHolds(horse.ownerName(), t);
    case Kind::OwnerNumber: return horse.ownerCode() == t.value;
    case Kind::InvitedFrom: return NameHolds(horse.invitedFrom(), t);
    case Kind::MainPrize: return AmountInRange(static_cast<long long>(horse.prize(0)) + horse.prize(1), t.line);
    case Kind::EarnedPrize: return AmountInRange(t.index == 0 ? 0 : horse.prize(t.index), t.line);
    case Kind::Starts: {
        const int n = StartCount(horse, t.index);
        return t.from <= n && n <= t.to;
    }
    case Kind::Wins: {
        const int n = horse.finishCount(t.index, 0);
        return t.from <= n && n <= t.to;
    }
    case Kind::Updated:
        if (!UpdatedWithin(t.line, horse.createdDate(), today))
            return false;
        return horse.deregistered() ? t.deregisteredWanted : t.activeWanted;
    case Kind::None: break;
    }
    return true;
}

template <class Horse>
bool PassesAll(const Horse &horse, const std::vector<HorseTest> &tests, const HorseSearchRange &range, double today)
{
    return std::all_of(tests.begin(), tests.end(),
                       [&](const HorseTest &t) { return TestPasses(horse, t, range, today); });
}

template <class Horse> bool AffiliationTicked(const Horse &horse, const HorseSearchRange &range)
{
    switch (horse.affiliationCode()) {
    case 1: return range.east;
    case 2: return range.west;
    default: return range.invited;
    }
}

} // namespace

HorseListRequest ReadHorseListRequest(std::vector<std::string> lines)
{
    HorseListRequest request;
    const std::string header = lines.empty() ? std::string() : lines.front();
    request.newList = text::ContainsText(header, sj("新規"));
    request.horseLines = text::FieldView(header, 5, 2) == sj("馬");
    if (!lines.empty())
        lines.erase(lines.begin());
    request.lines = std::move(lines);
    return request;
}

HorseSearchRange ReadHorseSearchRange(const std::vector<std::string> &lines, int currentYear)
{
    HorseSearchRange range;
    range.to = currentYear;
    for (const std::string &line : lines) {
        if (Holds(line, "馬齢・性別")) {
            const int a1 = Number(line, 12, 2);
            const int a2 = Number(line, 16, 2);
            range.from = currentYear - std::max(a1, a2);
            range.to = currentYear - std::min(a1, a2);
            range.male = Holds(line, "牡");
            range.female = Holds(line, "牝");
            range.gelding = Holds(line, "ｾﾝ");
        } else if (Holds(line, "東西")) {
            range.east = Holds(line, "関東馬");
            range.west = Holds(line, "関西馬");
            range.invited = Holds(line, "招待馬");
        } else if (Holds(line, "(産駒)")) {
            range.progeny = true;
        }
    }
    range.from = std::max(range.from, 1971);
    range.to = std::max(range.to, 1971);
    return range;
}

bool PassesAffiliation(const records::JV_UM &horse, const HorseSearchRange &range)
{
    return AffiliationTicked(RecordHorse(horse), range);
}

bool HorsePasses(const records::JV_UM &horse, const std::vector<std::string> &lines, const HorseSearchRange &range,
                 double today)
{
    return PassesAll(RecordHorse(horse), ReadHorseTests(lines), range, today);
}

namespace {

// Two amounts in fields of six.
std::string TwoAmounts(int a, int b)
{
    std::string out;
    records::AppendNumber(out, a, 6);
    records::AppendNumber(out, b, 6);
    return out;
}

int Hundredth(int amount)
{
    return amount > 0 ? amount / 100 : amount;
}

template <class Horse> std::string Ancestor(const Horse &horse, std::size_t i)
{
    return records::LatinToHalfWidthPadded(horse.ancestorName(i), 20).append(horse.ancestorNumber(i));
}

// The row of a racehorse, from its line or its record: the same fields of the same bytes.
template <class Horse> HorseRow RowCells(const Horse &horse, int currentYear)
{
    static const std::string dot = sj("・"), deregistered = sj("消");
    HorseRow row;
    row[0] = text::CutToWidth(horse.horseName(), 20);
    row[1] = records::NumberText(currentYear - text::FieldInt(horse.birthDate(), 1, 4), 2) + records::SexText(horse.sexCode());
    row[2] = records::FormatDateKey(horse.birthDate());
    row[3] = records::CoatColourName(horse.coatColourCode());
    row[4] = Ancestor(horse, 0);
    row[5] = Ancestor(horse, 1);
    row[6] = Ancestor(horse, 4);
    row[7] = Ancestor(horse, 5);
    row[8] = (records::AffiliationText(horse.affiliationCode()) + dot + text::FitToWidth(horse.trainerShortName(), 8))
                 .append(horse.trainerCode());
    row[9] = records::PadText(false, 16, records::FullWidthSpacesToHalf(horse.breederName())).append(horse.breederCode());
    row[10] = records::PadText(false, 16, records::RemoveSpaces(horse.ownerName())).append(horse.ownerCode());
    row[11] = records::NumberText(StartCount(horse, 0), 3);
    row[12] = records::NumberText(horse.finishCount(0, 0), 3);
    row[13] = TwoAmounts(Hundredth(horse.prize(0)), Hundredth(horse.prize(1)));
    row[14] = TwoAmounts(Hundredth(horse.prize(4)), Hundredth(horse.prize(5)));
    row[15] = horse.horseId();
    row[16] = records::FormatDateKey(std::to_string(horse.createdDate()));
    row[17] = horse.deregistered() ? deregistered : " ";
    return row;
}

} // namespace

HorseRow HorseRowCells(const records::JV_UM &horse, int currentYear)
{
    return RowCells(RecordHorse(horse), currentYear);
}

const HorseRow &HorseListHeaders()
{
    static const HorseRow headers = {sj("馬名"),   sj("性齢"),     sj("生年月日"), sj("毛色"),   sj("父馬名"),
                                     sj("母馬名"), sj("母父馬名"), sj("母母馬名"), sj("調教師名"), sj("生産者名"),
                                     sj("馬主名"), sj("戦"),       sj("勝"),       sj("本賞金"), sj("収得金"),
                                     sj("登録番号"), sj("更新日"), sj("消")};
    return headers;
}

const std::array<int, kHorseListColumns> &HorseListWidths()
{
    static const std::array<int, kHorseListColumns> widths = {128, 30, 64, 30, 128, 128, 128, 128, 96,
                                                              104, 104, 22, 22, 42, 42, 66, 64, 16};
    return widths;
}

int HorseListCutLength(int col)
{
    switch (col) {
    case 4:
    case 5:
    case 6:
    case 7: return 20;
    case 8: return 14;
    case 9:
    case 10: return 16;
    default: return -1;
    }
}

HorseLink HorseCellLink(const HorseRow &cells, int col)
{
    auto at = [&cells](int c, std::size_t pos, std::size_t len) {
        return std::string(text::FieldView(cells[static_cast<std::size_t>(c)], pos, len));
    };
    switch (col) {
    case 4:
    case 6: return {"HN", "1" + at(col, 21, 10)};
    case 5:
    case 7: return {"HN", "2" + at(col, 21, 10)};
    case 8: return {"CH", at(8, 15, 5)};
    case 9: return {"BR", at(9, 17, 8)};
    case 10: return {"BN", at(10, 17, 6)};
    default: return {cells[17] == sj("駒") ? "SK" : "UM", cells[15]};
    }
}

std::vector<std::filesystem::path> HorseFiles(const std::filesystem::path &dataFolder, int year)
{
    std::vector<std::filesystem::path> files;
    if (year <= 1976) {
        files.push_back(dataFolder / "UM" / "UM00000.dat");
        return files;
    }
    for (int d = 0; d <= 9; ++d)
        files.push_back(dataFolder / "UM" / ("UM" + std::to_string(year) + std::to_string(d) + ".dat"));
    return files;
}

std::string HorseSearchCaption(const HorseSearchProgress &progress, int currentYear)
{
    return " " + records::PadText(true, 2, std::to_string(currentYear - progress.year))
           + sj(progress.foals ? "歳 　産駒検索中...(" : "歳 競走馬検索中...(")
           + records::PadText(true, 5, std::to_string(progress.rowsSoFar)) + sj("頭)");
}

std::string HorseSearchDoneCaption(int rows, int skippedLines)
{
    std::string caption = sj("検索終了（") + std::to_string(rows) + sj("頭）");
    if (skippedLines > 0)
        caption += sj("　壊れた行 ") + std::to_string(skippedLines) + sj("行を除外");
    return caption;
}

namespace {

std::vector<std::filesystem::path> FoalFiles(const std::filesystem::path &dataFolder, int year)
{
    const std::string y = std::to_string(year);
    return {dataFolder / "SK" / ("SK" + y + "0.dat"), dataFolder / "SK" / ("SK" + y + "5.dat")};
}

// One birth year of a scan; without files a year whose file was read already (before 1977).
struct ScanYear {
    int year = 0;
    int step = 0;
    bool files = true;
};

std::vector<ScanYear> ScanPlan(const HorseSearch &search, bool foals)
{
    std::vector<ScanYear> years;
    bool oldFileDone = false;
    int step = 0;
    for (int y = search.range.to; y >= search.range.from; --y) {
        ScanYear &year = years.emplace_back(ScanYear{y, ++step, true});
        // Racehorses born before 1977 share one file: read it once.
        if (!foals && y <= 1976) {
            year.files = !oldFileDone;
            oldFileDone = true;
        }
    }
    return years;
}

// What the lines of one file add to a search, in the file's order: the rows and, for each row,
// the damaged lines before it, so that a search stopped at the list's cap counts those it passed.
template <class Extra> struct FilePart {
    std::vector<HorseRow> rows;
    std::vector<int> damagedBefore;
    int damaged = 0;
    Extra extra;
};

// Runs `work` over the files of every birth year, newest first, a year on each of several
// threads, then `finishYear` over the year's parts on the same thread, and hands each file's part
// to `take` in scan order with the progress calls and the stop checks between them, as a loop
// over the files on one thread would make them; `take` is told how many of the part's rows were
// kept before the list's cap. False when the search was stopped.
template <class Part, class Files, class Work, class FinishYear, class Take>
bool ScanYears(const HorseSearch &search, bool foals, HorseSearchResult &result, Files files, Work work,
               FinishYear finishYear, Take take)
{
    const int steps = search.range.to - search.range.from + 1;
    const std::vector<ScanYear> years = ScanPlan(search, foals);
    auto rowsSoFar = [&] { return search.before + static_cast<int>(result.rows.size()); };
    auto goOn = [&](int s, int year) {
        return rowsSoFar() < kMaxHorseListRows && search.progress({foals, s, steps, year, rowsSoFar()});
    };
    // The rows each year's files found so far: once the years up to a file's found as many as
    // the list has room for, the scan stops before that file, so it is left unread.
    const int roomAtStart = kMaxHorseListRows - rowsSoFar();
    std::vector<std::atomic<int>> found(years.size());
    auto filled = [&](std::size_t i) {
        int n = 0;
        for (std::size_t j = 0; j <= i && n < roomAtStart; ++j)
            n += found[j].load(std::memory_order_relaxed);
        return n >= roomAtStart;
    };
    return RunInOrder(
        years.size(),
        [&](std::size_t i) {
            const std::vector<std::filesystem::path> paths =
                years[i].files ? files(search.dataFolder, years[i].year) : std::vector<std::filesystem::path>();
            std::vector<Part> parts(paths.size());
            for (std::size_t f = 0; f < parts.size() && !filled(i); ++f) {
                // A file that is missing or cannot be read leaves its part empty.
                std::error_code ec;
                if (std::filesystem::is_regular_file(paths[f], ec))
                    work(paths[f], parts[f]);
                found[i].fetch_add(static_cast<int>(parts[f].rows.size()), std::memory_order_relaxed);
            }
            finishYear(parts);
            return parts;
        },
        [&](std::size_t i, std::vector<Part> &&parts) {
            const ScanYear &year = years[i];
            if (!goOn(year.step, year.year))
                return false;
            for (Part &part : parts) {
                if (!goOn(0, year.year))
                    return false;
                const std::size_t room = static_cast<std::size_t>(kMaxHorseListRows - rowsSoFar());
                const std::size_t kept = std::min(room, part.rows.size());
                for (std::size_t k = 0; k < kept; ++k)
                    result.rows.push_back(std::move(part.rows[k]));
                take(part, kept);
                // At the cap the scan stops at the line after the last row kept.
                if (kept < part.rows.size() || (kept > 0 && kept == room)) {
                    result.skippedLines += part.damagedBefore[kept - 1];
                    return false;
                }
                result.skippedLines += part.damaged;
            }
            return true;
        },
        search.threads);
}

// The ids of racehorses, as numbers where they are all digits (every id the data holds) and as
// texts where not, for the foal pass's lookups: sorted a birth year at a time, on the thread that
// read the year, and looked up in each year's run.
class HorseIds {
public:
    void add(std::string_view id)
    {
        if (std::optional<std::uint64_t> n = AsNumber(id))
            m_numbers.push_back(*n);
        else
            m_others.emplace_back(id);
    }
    // Takes the ids of the parts' files into the first part's, sorted.
    template <class Part> static void JoinYear(std::vector<Part> &parts)
    {
        if (parts.empty())
            return;
        HorseIds &year = parts.front().extra;
        for (std::size_t f = 1; f < parts.size(); ++f)
            year.append(std::move(parts[f].extra));
        std::sort(year.m_numbers.begin(), year.m_numbers.end());
    }
    // Keeps a year's sorted ids beside the others.
    void addYear(HorseIds &&year)
    {
        if (!year.m_numbers.empty())
            m_numberRuns.push_back(std::move(year.m_numbers));
        for (std::string &id : year.m_others)
            m_others.push_back(std::move(id));
    }
    void sortOthers() { std::sort(m_others.begin(), m_others.end()); }
    [[nodiscard]] bool holds(std::string_view id) const
    {
        if (std::optional<std::uint64_t> n = AsNumber(id))
            return std::any_of(m_numberRuns.begin(), m_numberRuns.end(), [&](const std::vector<std::uint64_t> &run) {
                return std::binary_search(run.begin(), run.end(), *n);
            });
        return std::binary_search(m_others.begin(), m_others.end(), id);
    }

private:
    void append(HorseIds &&more)
    {
        m_numbers.insert(m_numbers.end(), more.m_numbers.begin(), more.m_numbers.end());
        for (std::string &id : more.m_others)
            m_others.push_back(std::move(id));
    }
    // All ids of a kind have one width, so two of digits only are equal when their numbers are.
    static std::optional<std::uint64_t> AsNumber(std::string_view id)
    {
        if (id.empty() || id.size() > 18)
            return std::nullopt;
        std::uint64_t n = 0;
        for (const char c : id) {
            if (c < '0' || c > '9')
                return std::nullopt;
            n = n * 10 + static_cast<std::uint64_t>(c - '0');
        }
        return n;
    }

    std::vector<std::uint64_t> m_numbers;                 // while a year is read
    std::vector<std::vector<std::uint64_t>> m_numberRuns; // a year each, sorted
    std::vector<std::string> m_others;
};

} // namespace

HorseSearchResult RunHorseSearch(const HorseSearch &search)
{
    HorseSearchResult result;
    // Every valid racehorse of the scanned years, whatever its affiliation: a foal that has one
    // is not listed again as a foal.
    HorseIds racehorseIds;
    const bool progeny = search.range.progeny;
    // The lines are read once; each horse is tested on its line and parsed only when listed.
    const std::vector<HorseTest> tests = ReadHorseTests(search.lines);
    using UmPart = FilePart<HorseIds>;
    const bool finished = ScanYears<UmPart>(
        search, false, result, HorseFiles,
        [&](const std::filesystem::path &path, UmPart &part) {
            // A line of another length than the record's is damaged: absent from the store.
            const records::RecordCache::FileColumns file = search.cache.columns(path, records::HorseColumns::set());
            if (!file.lines)
                return;
            const records::FieldColumns &columns = *file.columns;
            for (std::size_t row = 0; row < columns.rows(); ++row) {
                if (!columns.present(row)) {
                    ++part.damaged;
                    continue;
                }
                const ColumnHorse horse(columns, *file.lines, row);
                if (progeny)
                    part.extra.add(horse.horseId());
                if (!AffiliationTicked(horse, search.range) || !PassesAll(horse, tests, search.range, search.today))
                    continue;
                part.rows.push_back(RowCells(horse.line(), search.currentYear));
                part.damagedBefore.push_back(part.damaged);
            }
        },
        [](std::vector<UmPart> &parts) { HorseIds::JoinYear(parts); },
        [&](UmPart &part, std::size_t) { racehorseIds.addYear(std::move(part.extra)); });
    if (!progeny || !finished)
        return result;

    racehorseIds.sortOthers();
    FoalNameQueue names;
    // A foal is tested on its line and parsed only when listed: a leading sire's search parses
    // only that sire's foals. A line of the record's length always parses.
    const FoalTests foalTests(search.lines);
    const records::LineField foalId = records::LayoutField(records::SkLayout(), "foalId");
    const std::size_t skLength = records::SkLayout().length();
    using SkPart = FilePart<std::vector<records::JV_SK>>;
    (void)ScanYears<SkPart>(
        search, true, result, FoalFiles,
        [&](const std::filesystem::path &path, SkPart &part) {
            const records::RecordCache::LinesPtr lines = search.cache.lines(path);
            if (!lines)
                return;
            lines->forEachLine([&](std::size_t, std::string_view line) {
                if (line.size() == skLength
                    && (!foalTests.linePasses(line, search.range, search.today) || racehorseIds.holds(foalId.view(line))))
                    return;
                records::JV_SK foal(line, true);
                if (!foal.Valid) {
                    ++part.damaged;
                    return;
                }
                part.rows.push_back(FoalRowCells(foal, search.currentYear));
                part.damagedBefore.push_back(part.damaged);
                part.extra.push_back(std::move(foal));
            });
        },
        [](std::vector<SkPart> &) {},
        [&](SkPart &part, std::size_t kept) {
            for (std::size_t k = 0; k < kept; ++k)
                names.add(part.extra[k]);
        });
    // Also after a stop: a foal row without its names would open nothing.
    result.skippedLines += ResolveFoalNames(result.rows, names, search.readers);
    return result;
}

} // namespace kv::lists
