#include "lists/foalsearch.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "lists/conditiontext.h"
#include "platform/text/cp932.h"
#include "records/codetables.h"
#include "records/jv_br.h"
#include "records/jv_hn.h"
#include "records/jv_sk.h"
#include "records/recordreaders.h"
#include "records/textutil.h"

namespace kv::lists {

namespace {

using namespace conditiontext;
using text::sj;

bool FoalLinePasses(const records::JV_SK &foal, std::string_view line, const HorseSearchRange &range, double today)
{
    if (Holds(line, "性別")) {
        switch (foal.sexCode) {
        case 1: return range.male;
        case 2: return range.female;
        case 3: return range.gelding;
        default: return false;
        }
    }
    if (Holds(line, "生月日"))
        return BirthDayInRange(line, foal.birthDate);
    if (Holds(line, "毛色"))
        return CoatPasses(line, foal.coatColourCode);
    if (Holds(line, "馬記号"))
        return Holds(line, "持込") == (foal.importKind != 0);
    if (Starts(line, "父馬No"))
        return foal.ancestorNumber[0] == text::FieldView(line, 12, 10);
    if (Starts(line, "母馬No"))
        return foal.ancestorNumber[1] == text::FieldView(line, 12, 10);
    if (Holds(line, "産地名"))
        return NameContains(foal.birthPlace, line, 20);
    if (Holds(line, "生産者No"))
        return foal.breederCode == text::FieldView(line, 12, 8);
    if (Holds(line, "更新日"))
        return UpdatedWithin(line, foal.createdDate, today);
    return true;
}

// The pedigree entries a foal row shows in columns 4-7: sire, dam, dam's sire, dam's dam, and
// whether each is looked up among the sires ("1") or the dams ("2").
constexpr std::size_t kAncestorOfColumn[4] = {0, 1, 4, 5};
constexpr char kSireOrDamOfColumn[4] = {'1', '2', '1', '2'};

void InsertOnce(std::vector<std::string> &sorted, std::string key)
{
    const auto at = std::lower_bound(sorted.begin(), sorted.end(), key);
    if (at == sorted.end() || *at != key)
        sorted.insert(at, std::move(key));
}

} // namespace

bool FoalPasses(const records::JV_SK &foal, const std::vector<std::string> &lines, const HorseSearchRange &range,
                double today)
{
    return std::all_of(lines.begin(), lines.end(),
                       [&](const std::string &line) { return FoalLinePasses(foal, line, range, today); });
}

HorseRow FoalRowCells(const records::JV_SK &foal, int currentYear)
{
    HorseRow row;
    char age[8];
    std::snprintf(age, sizeof age, "%2d", currentYear - text::FieldInt(foal.birthDate, 1, 4));
    row[0] = "*";
    row[1] = age + records::SexText(foal.sexCode);
    row[2] = records::FormatDateKey(foal.birthDate);
    row[3] = records::CoatColourName(foal.coatColourCode);
    for (std::size_t c = 0; c < 4; ++c)
        row[4 + c] = "*" + foal.ancestorNumber[kAncestorOfColumn[c]];
    row[9] = "*" + foal.breederCode;
    row[15] = foal.foalId;
    row[16] = records::FormatDateKey(std::to_string(foal.createdDate));
    row[17] = sj("駒");
    return row;
}

void FoalNameQueue::add(const records::JV_SK &foal)
{
    for (std::size_t c = 0; c < 4; ++c)
        InsertOnce(breedingKeys, kSireOrDamOfColumn[c] + foal.ancestorNumber[kAncestorOfColumn[c]]);
    InsertOnce(breederCodes, foal.breederCode);
}

int ResolveFoalNames(std::vector<HorseRow> &rows, const FoalNameQueue &queue, const records::RecordReaders &readers)
{
    int skipped = 0;
    // Every line once: a damaged one counts once however many rows name it.
    std::map<std::string, std::string, std::less<>> breedingNames; // number -> name
    for (const std::string &line : readers.ReadRecordLines("HN", queue.breedingKeys)) {
        const records::JV_HN horse(line, true);
        if (!horse.Valid) {
            ++skipped;
            continue;
        }
        breedingNames.emplace(horse.breedingNumber, horse.horseName);
    }
    std::map<std::string, std::string, std::less<>> breederNames; // code -> name
    for (const std::string &line : readers.ReadRecordLines("BR", queue.breederCodes)) {
        const records::JV_BR breeder(line, true);
        if (!breeder.Valid) {
            ++skipped;
            continue;
        }
        // The name without its corporate form, as the racehorse records give it.
        breederNames.emplace(breeder.breederCode, breeder.name);
    }

    const std::string foalMark = sj("駒");
    for (HorseRow &row : rows) {
        if (row[17] != foalMark)
            continue;
        for (std::size_t c = 4; c <= 7; ++c) {
            std::string &cell = row[c];
            if (cell.empty() || cell[0] != '*')
                continue;
            const std::string number(text::FieldView(cell, 2, 10));
            const auto found = breedingNames.find(number);
            if (found == breedingNames.end()) {
                cell = records::PadText(false, 20, cell) + number;
                continue;
            }
            cell = records::PadText(false, 20, found->second) + number;
            if (c == 5)
                row[0] = text::CutToWidth(records::ShownName(found->second), 16)
                         + std::string(text::FieldView(row[15], 1, 4));
        }
        std::string &breeder = row[9];
        if (!breeder.empty() && breeder[0] == '*') {
            const std::string code(text::FieldView(breeder, 2, 8));
            const auto found = breederNames.find(code);
            breeder = records::PadText(false, 16, found == breederNames.end() ? breeder : found->second) + code;
        }
    }
    return skipped;
}

} // namespace kv::lists
