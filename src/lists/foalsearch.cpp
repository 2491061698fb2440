/*
 * Picks foals by a request's condition lines and builds their table rows in two stages. FoalTests
 * sorts the lines into tests once, then applies them to a parsed record or to the raw SK line
 * through two small readers with the same interface, so that both take the same decisions.
 * FoalRowCells fills a row with numbers behind a "*", and FoalNameQueue gathers those numbers.
 * ResolveFoalNames runs last, because it needs the complete queue: it reads the named records in
 * bulk and rewrites the cells.
 */
#include "lists/foalsearch.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>

#include "lists/conditiontext.h"
#include "platform/system/orderedwork.h"
#include "platform/text/cp932.h"
#include "records/codetables.h"
#include "records/jv_br.h"
#include "records/jv_hn.h"
#include "records/jv_sk.h"
#include "records/linefield.h"
#include "records/recordfields.h"
#include "records/recordreaders.h"
#include "records/textutil.h"

namespace kv::lists {

namespace {

using namespace conditiontext;
using text::sj;

// A foal's fields as the tests read them, each of the record's type: from the parsed record, or
// from its SK line as it lies in the file.
class RecordFoal {
public:
    explicit RecordFoal(const records::JV_SK &foal) : m_f(foal) {}
    [[nodiscard]] std::uint8_t sexCode() const { return m_f.sexCode; }
    [[nodiscard]] std::string_view birthDate() const { return m_f.birthDate; }
    [[nodiscard]] std::uint8_t coatColourCode() const { return m_f.coatColourCode; }
    [[nodiscard]] std::uint8_t importKind() const { return m_f.importKind; }
    [[nodiscard]] std::string_view ancestorNumber(std::size_t i) const { return m_f.ancestorNumber[i]; }
    [[nodiscard]] std::string_view birthPlace() const { return m_f.birthPlace; }
    [[nodiscard]] std::string_view breederCode() const { return m_f.breederCode; }
    [[nodiscard]] std::int32_t createdDate() const { return m_f.createdDate; }

private:
    // Held by reference: the record must outlive this reader, which passes() builds for one call
    // only.
    const records::JV_SK &m_f;
};

class LineFoal {
public:
    explicit LineFoal(std::string_view line) : m_line(line) {}
    [[nodiscard]] std::uint8_t sexCode() const { return static_cast<std::uint8_t>(f().sexCode.number(m_line)); }
    [[nodiscard]] std::string_view birthDate() const { return f().birthDate.view(m_line); }
    [[nodiscard]] std::uint8_t coatColourCode() const { return static_cast<std::uint8_t>(f().coatColourCode.number(m_line)); }
    [[nodiscard]] std::uint8_t importKind() const { return static_cast<std::uint8_t>(f().importKind.number(m_line)); }
    [[nodiscard]] std::string_view ancestorNumber(std::size_t i) const { return f().ancestorNumber[i].view(m_line); }
    [[nodiscard]] std::string_view birthPlace() const { return f().birthPlace.view(m_line); }
    [[nodiscard]] std::string_view breederCode() const { return f().breederCode.view(m_line); }
    [[nodiscard]] std::int32_t createdDate() const { return f().createdDate.number(m_line); }

private:
    struct Fields {
        records::LineField sexCode, birthDate, coatColourCode, importKind, birthPlace, breederCode, createdDate;
        std::array<records::LineField, 2> ancestorNumber;   // sire and dam
    };
    static const Fields &f()
    {
        // The fields are looked up by name in the SK layout once, on first use, and shared by all
        // LineFoal objects. Testing a line then costs no name lookups.
        static const Fields fields = [] {
            const records::RecordLayout &sk = records::SkLayout();
            auto at = [&sk](std::string_view name, std::size_t i = 0) { return records::LayoutField(sk, name, i); };
            return Fields{at("sexCode"),   at("birthDate"),   at("coatColourCode"), at("importKind"),
                          at("birthPlace"), at("breederCode"), at("createdDate"),
                          {at("ancestorNumber", 0), at("ancestorNumber", 1)}};
        }();
        return fields;
    }

    // A view into the caller's line. The text fields returned are views into it too, so the line's
    // storage must stay alive and unchanged while they are used.
    std::string_view m_line;
};

} // namespace

// None stands for a line without a foal test. The constructor drops such lines, so it is never
// stored in m_tests.
enum class FoalTests::Kind : unsigned char { Sex, BirthDay, Coat, Mark, Sire, Dam, BirthPlace, Breeder, Updated, None };

namespace {

// The test of a line: the first label it holds, in this order.
FoalTests::Kind KindOf(std::string_view line)
{
    using Kind = FoalTests::Kind;
    if (Holds(line, "性別"))
        return Kind::Sex;
    if (Holds(line, "生月日"))
        return Kind::BirthDay;
    if (Holds(line, "毛色"))
        return Kind::Coat;
    if (Holds(line, "馬記号"))
        return Kind::Mark;
    // The sire and dam labels must open the line; the same words further along do not count. The
    // other labels are accepted anywhere in the line.
    if (Starts(line, "父馬No"))
        return Kind::Sire;
    if (Starts(line, "母馬No"))
        return Kind::Dam;
    if (Holds(line, "産地名"))
        return Kind::BirthPlace;
    if (Holds(line, "生産者No"))
        return Kind::Breeder;
    if (Holds(line, "更新日"))
        return Kind::Updated;
    return Kind::None;
}

// Written once for RecordFoal and LineFoal; a test added here needs its field in both readers.
template <class Foal>
bool TestPasses(const Foal &foal, FoalTests::Kind kind, std::string_view line, const HorseSearchRange &range, double today)
{
    using Kind = FoalTests::Kind;
    switch (kind) {
    case Kind::Sex:
        // The range's sex flags matter only when the request has a sex line. With one, a foal
        // whose code is not 1, 2 or 3 fails whatever the flags say.
        switch (foal.sexCode()) {
        case 1: return range.male;
        case 2: return range.female;
        case 3: return range.gelding;
        default: return false;
        }
    case Kind::BirthDay: return BirthDayInRange(line, foal.birthDate());
    case Kind::Coat: return CoatPasses(line, foal.coatColourCode());
    // Works both ways: a line with 持込 keeps only foals whose import kind is not 0, and a mark line
    // without it keeps only those whose kind is 0.
    case Kind::Mark: return Holds(line, "持込") == (foal.importKind() != 0);
    // The numbers and the breeder code are compared byte for byte and untrimmed, so the line must
    // carry them at full width from byte 12.
    case Kind::Sire: return foal.ancestorNumber(0) == text::FieldView(line, 12, 10);
    case Kind::Dam: return foal.ancestorNumber(1) == text::FieldView(line, 12, 10);
    case Kind::BirthPlace: return NameContains(foal.birthPlace(), line, 20);
    case Kind::Breeder: return foal.breederCode() == text::FieldView(line, 12, 8);
    case Kind::Updated: return UpdatedWithin(line, foal.createdDate(), today);
    case Kind::None: break;
    }
    return true;
}

// The pedigree entries a foal row shows in columns 4-7: sire, dam, dam's sire, dam's dam, and
// whether each is looked up among the sires ("1") or the dams ("2").
constexpr std::size_t kAncestorOfColumn[4] = {0, 1, 4, 5};
// Read with the same index as kAncestorOfColumn. The digit goes in front of the breeding number to
// form the lookup key, so dam 0000012345 is queued as 20000012345.
constexpr char kSireOrDamOfColumn[4] = {'1', '2', '1', '2'};

void InsertOnce(std::vector<std::string> &sorted, std::string key)
{
    // lower_bound gives the first entry not below the key, which is either the key itself or the
    // place where it belongs. The vector thus stays sorted and free of duplicates, provided that
    // nothing else appends to it.
    const auto at = std::lower_bound(sorted.begin(), sorted.end(), key);
    if (at == sorted.end() || *at != key)
        sorted.insert(at, std::move(key));
}

} // namespace

bool FoalPasses(const records::JV_SK &foal, const std::vector<std::string> &lines, const HorseSearchRange &range,
                double today)
{
    // Sorts the lines afresh on each call, which suits a single foal. To test many foals against
    // the same lines, build one FoalTests and keep it.
    return FoalTests(lines).passes(foal, range, today);
}

FoalTests::FoalTests(const std::vector<std::string> &lines)
{
    // The line is copied into its test, so the request's lines may go away afterwards. A line
    // without a known label adds no test and so cannot reject a foal.
    for (const std::string &line : lines) {
        const Kind kind = KindOf(line);
        if (kind != Kind::None)
            m_tests.push_back({kind, line});
    }
}

bool FoalTests::passes(const records::JV_SK &foal, const HorseSearchRange &range, double today) const
{
    const RecordFoal f(foal);
    // The tests are joined by "and", and the first failure ends the check. With no tests at all
    // every foal passes.
    return std::all_of(m_tests.begin(), m_tests.end(),
                       [&](const Test &t) { return TestPasses(f, t.kind, t.line, range, today); });
}

bool FoalTests::linePasses(std::string_view skLine, const HorseSearchRange &range, double today) const
{
    const LineFoal f(skLine);
    return std::all_of(m_tests.begin(), m_tests.end(),
                       [&](const Test &t) { return TestPasses(f, t.kind, t.line, range, today); });
}

HorseRow FoalRowCells(const records::JV_SK &foal, int currentYear)
{
    HorseRow row;
    row[0] = "*";
    // The age is the plain difference of the years, whatever the month: a foal born in 2021 shows
    // 3 throughout 2024.
    row[1] = records::NumberText(currentYear - text::FieldInt(foal.birthDate, 1, 4), 2) + records::SexText(foal.sexCode);
    row[2] = records::FormatDateKey(foal.birthDate);
    row[3] = records::CoatColourName(foal.coatColourCode);
    // Columns 4-7 take pedigree entries 0, 1, 4 and 5. ResolveFoalNames reads the number back from
    // byte 2 of the cell, so the "*" has to be exactly one byte.
    for (std::size_t c = 0; c < 4; ++c)
        row[4 + c] = "*" + foal.ancestorNumber[kAncestorOfColumn[c]];
    row[9] = "*" + foal.breederCode;
    row[15] = foal.foalId;
    row[16] = records::FormatDateKey(std::to_string(foal.createdDate));
    static const std::string foalMark = sj("駒");
    row[17] = foalMark;
    return row;
}

void FoalNameQueue::add(const records::JV_SK &foal)
{
    // Uses the same four entries as FoalRowCells, so each number shown in a row is also looked up.
    // A sire shared by many foals is queued once.
    for (std::size_t c = 0; c < 4; ++c)
        InsertOnce(breedingKeys, kSireOrDamOfColumn[c] + foal.ancestorNumber[kAncestorOfColumn[c]]);
    InsertOnce(breederCodes, foal.breederCode);
}

int ResolveFoalNames(std::vector<HorseRow> &rows, const FoalNameQueue &queue, const records::RecordReaders &readers)
{
    int skipped = 0;
    // Every line once: a damaged one counts once however many rows name it. The keys are looked
    // up a run of them at a time on several threads; the names are kept in the keys' order, so
    // the first line of a number names it, as in one pass.
    std::map<std::string, std::string, std::less<>> breedingNames; // number -> name
    std::map<std::string, std::string, std::less<>> breederNames;  // code -> name
    struct Found {
        std::vector<std::pair<std::string, std::string>> names;
        int damaged = 0;
    };
    constexpr std::size_t kKeysAnItem = 128;
    // Rounded up, so a last short run gets its own item: 300 keys make 3 items of 128, 128 and 44
    // keys, and an empty queue makes none.
    const std::size_t hnItems = (queue.breedingKeys.size() + kKeysAnItem - 1) / kKeysAnItem;
    const std::size_t brItems = (queue.breederCodes.size() + kKeysAnItem - 1) / kKeysAnItem;
    auto keysOf = [&](const std::vector<std::string> &keys, std::size_t item) {
        const std::size_t from = item * kKeysAnItem;
        return std::vector<std::string>(keys.begin() + static_cast<std::ptrdiff_t>(from),
                                        keys.begin() + static_cast<std::ptrdiff_t>(std::min(keys.size(), from + kKeysAnItem)));
    };
    (void)RunInOrder(
        hnItems + brItems,
        [&](std::size_t item) {
            // Each item collects into its own Found and only reads the queue. The shared maps and
            // the skipped count are touched in the second function alone, which receives the
            // results in item order.
            Found found;
            if (item < hnItems) {
                for (const std::string &line : readers.ReadRecordLines("HN", keysOf(queue.breedingKeys, item))) {
                    const records::JV_HN horse(line, true);
                    if (horse.Valid)
                        found.names.emplace_back(horse.breedingNumber, horse.horseName);
                    else
                        ++found.damaged;
                }
            } else {
                // Breeder items are numbered after the breeding ones, so the offset is taken off
                // first: with 3 breeding items, item 3 reads the first run of breeder codes.
                for (const std::string &line : readers.ReadRecordLines("BR", keysOf(queue.breederCodes, item - hnItems))) {
                    // The name without its corporate form, as the racehorse records give it.
                    const records::JV_BR breeder(line, true);
                    if (breeder.Valid)
                        found.names.emplace_back(breeder.breederCode, breeder.name);
                    else
                        ++found.damaged;
                }
            }
            return found;
        },
        [&](std::size_t item, Found &&found) {
            auto &names = item < hnItems ? breedingNames : breederNames;
            // emplace leaves an existing entry alone, so a later line with the same number does
            // not replace the name. The map's key is the number from the record, without the
            // leading 1 or 2 of the lookup key.
            for (auto &[key, name] : found.names)
                names.emplace(std::move(key), std::move(name));
            skipped += found.damaged;
            return true;
        });

    const std::string foalMark = sj("駒");
    for (HorseRow &row : rows) {
        // Racehorse rows in the same list are passed over. The mark must be the same text that
        // FoalRowCells writes, or no row would get its names.
        if (row[17] != foalMark)
            continue;
        for (std::size_t c = 4; c <= 7; ++c) {
            std::string &cell = row[c];
            if (cell.empty() || cell[0] != '*')
                continue;
            const std::string number(text::FieldView(cell, 2, 10));
            const auto found = breedingNames.find(number);
            if (found == breedingNames.end()) {
                // The cell still holds "*" and ten digits, 11 bytes. Nine blanks bring it to 20,
                // and the number is then repeated at bytes 21-30, where it also stands behind a
                // found name.
                cell = records::PadText(false, 20, cell) + number;
                continue;
            }
            cell = records::PadText(false, 20, found->second) + number;
            // Column 5 is the dam. The year comes from the first four bytes of the foal's number
            // in column 15, so that cell must be filled before this runs. If no record of the dam
            // is found, the foal's name stays "*".
            if (c == 5)
                row[0] = text::CutToWidth(records::ShownName(found->second), 16)
                         + std::string(text::FieldView(row[15], 1, 4));
        }
        std::string &breeder = row[9];
        if (!breeder.empty() && breeder[0] == '*') {
            const std::string code(text::FieldView(breeder, 2, 8));
            const auto found = breederNames.find(code);
            // Same scheme with a narrower name: an unknown breeder's "*" and 8-byte code are
            // padded from 9 to 16 bytes, and the code follows at bytes 17-24.
            breeder = records::PadText(false, 16, found == breederNames.end() ? breeder : found->second) + code;
        }
    }
    // Counts only lines that were read but not valid; a number for which no line came back is not
    // included.
    return skipped;
}

} // namespace kv::lists
