/*
 * Builds an ancestor table from breeding-horse records, marks ancestors that occur more than once,
 * and works out how a cell is drawn and where it leads. BuildPedigree fills the table from the
 * parents outwards; MarkCrosses then writes into the finished cells, and PedigreeCellLookOf turns
 * the mark into a fill colour. A cell is a single string read by fixed positions, so its writer
 * and its readers must agree on the layout. Throughout, even rows are sires and odd rows dams.
 */
#include "horses/pedigree.h"

#include <cstdio>
#include <vector>

#include "platform/text/cp932.h"
#include "records/field.h"
#include "records/jv_hn.h"
#include "records/recordreaders.h"
#include "records/textutil.h"

namespace kv::horses {

namespace {

// This is the blank that PedigreeCell writes after the year, so setting a mark replaces it and
// does not shift the name.
constexpr std::size_t kMarkPos = 15;   // 1-based
constexpr std::size_t kNameBytes = 20;

} // namespace

std::string PedigreeCell(const records::JV_HN &horse)
{
    char year[16];
    // With a ten-character number the year takes positions 11 to 14, the mark 15, and the name
    // starts at 16. An unrecorded year of 0 is written as "   0", which keeps these positions.
    std::snprintf(year, sizeof year, "%4d ", static_cast<int>(horse.birthYear));
    return horse.breedingNumber + year + text::CutToWidth(horse.horseName, kNameBytes);
}

std::string PedigreeBreedingNumber(std::string_view cell) { return records::Field(cell, 1, 10); }
std::string PedigreeYearText(std::string_view cell) { return records::Field(cell, 11, 4); }
bool PedigreeMarked(std::string_view cell) { return records::FieldView(cell, kMarkPos, 1) == "1"; }
std::string PedigreeName(std::string_view cell) { return records::Field(cell, 16, std::string_view::npos); }

const std::string &Pedigree::cell(int generation, int row) const
{
    // Generations count from 1 and rows from 0. Out-of-range requests share this one empty string,
    // so a reference can be returned in every case.
    static const std::string none;
    if (generation < 1 || generation > kPedigreeGenerations)
        return none;
    const auto &cells = generations[static_cast<std::size_t>(generation - 1)];
    if (row < 0 || static_cast<std::size_t>(row) >= cells.size())
        return none;
    return cells[static_cast<std::size_t>(row)];
}

Pedigree BuildPedigree(std::string_view sireNumber, std::string_view damNumber, const records::RecordReaders &readers)
{
    Pedigree p;
    // The generations get 2, 4, 8, 16 and 32 cells, all sized before the look-ups start writing
    // into the next generation.
    for (int g = 0; g < kPedigreeGenerations; ++g)
        p.generations[static_cast<std::size_t>(g)].assign(std::size_t{2} << g, std::string());
    // Until its own look-up, a cell holds the breeding number its child's record gave.
    p.generations[0][0] = records::Field(sireNumber, 1, 10);
    p.generations[0][1] = records::Field(damNumber, 1, 10);

    for (int g = 0; g < kPedigreeGenerations; ++g) {
        auto &cells = p.generations[static_cast<std::size_t>(g)];
        for (std::size_t r = 0; r < cells.size(); ++r) {
            // The number is copied out before the cell is cleared, since the cell is both the
            // input of the look-up and the place for its result.
            const std::string number = records::Field(cells[r], 1, 10);
            cells[r].clear();
            records::JV_HN horse;
            // A blank number asks for nothing: its key could only find a stray line.
            if (!records::TrimRight(number).empty()) {
                const std::string line = readers.ReadRecordLine("HN", (r % 2 == 0 ? "1" : "2") + number);
                if (!line.empty())
                    horse = records::JV_HN(line, true);
            }
            if (horse.Valid)
                cells[r] = PedigreeCell(horse);
            // The dam's name is kept in full here, because her cell holds only its first 20 bytes.
            if (g == 0 && r == 1 && horse.Valid) {
                p.damFound = true;
                p.damName = horse.horseName;
            }
            if (g + 1 < kPedigreeGenerations) {
                auto &parents = p.generations[static_cast<std::size_t>(g + 1)];
                // The horse in row 3 passes its parents' numbers to rows 6 and 7, which keeps
                // sires even. A horse that was not found passes on blanks, so its whole branch
                // stays empty without further reads.
                parents[2 * r] = horse.Valid ? horse.sireNumber : std::string();
                parents[2 * r + 1] = horse.Valid ? horse.damNumber : std::string();
            }
        }
    }
    return p;
}

void MarkCrosses(Pedigree &pedigree)
{
    auto &grids = pedigree.generations;
    // Old marks are blanked first because they take part in the comparison; marking the same
    // pedigree twice therefore gives the same result.
    for (auto &cells : grids)
        for (std::string &c : cells)
            if (c.size() >= kMarkPos)
                c[kMarkPos - 1] = ' ';
    // Five passes, one per generation, each over the generations its table names. A cell is
    // compared as it stands at that moment, mark included: once a copy is marked, a copy that
    // comes later no longer matches it, so an ancestor in generations 3, 4 and 5 is marked in 3
    // and 4 but not in 5, and the fourth and fifth passes never look back at earlier generations.
    static const std::vector<int> compared[kPedigreeGenerations] = {
        {1, 2, 3, 4}, {0, 1, 2, 3, 4}, {0, 1, 2, 3, 4}, {3, 4}, {4}};
    for (std::size_t g = 0; g < grids.size(); ++g) {
        for (std::size_t t = 0; t < grids[g].size(); ++t) {
            std::string &cell = grids[g][t];
            // Unknown ancestors are all equal empty strings and must not count as crosses.
            if (cell.empty())
                continue;
            // The table counts generations from 0, so {3, 4} in the fourth pass stands for
            // generations 4 and 5.
            for (const int other : compared[g]) {
                const auto &cells = grids[static_cast<std::size_t>(other)];
                for (std::size_t r = 0; r < cells.size(); ++r) {
                    // Without this a cell would match itself and be marked even if the ancestor
                    // occurs once.
                    if (static_cast<std::size_t>(other) == g && r == t)
                        continue;
                    if (cells[r] == cell && cell.size() >= kMarkPos)
                        cell[kMarkPos - 1] = '1';
                }
            }
        }
    }
}

std::string RecentreKey(int row, std::string_view cell)
{
    // The digit after HN follows the row's parity just as in BuildPedigree, so the key finds the
    // record the cell was made from.
    return (row % 2 == 0 ? "HN1" : "HN2") + PedigreeBreedingNumber(cell);
}

PedigreeCellLook PedigreeCellLookOf(int generation, int row, int rowHeight, std::string_view cell)
{
    PedigreeCellLook look;
    const bool marked = PedigreeMarked(cell);
    // The frame colour tells sire from dam, and a mark deepens only the fill.
    if (row % 2 == 0) {
        look.frame = {63, 79, 255};
        look.fill = marked ? look::Rgb{216, 216, 255} : look::Rgb{248, 255, 255};
    } else {
        look.frame = {255, 79, 63};
        look.fill = marked ? look::Rgb{255, 200, 200} : look::Rgb{255, 248, 255};
    }
    look.fontPoints = generation == 5 ? 8 : 9;
    // Rows 0 and 1 are the parents of one horse and rows 2 and 3 of the next, so this picks the
    // outer two of each four. The first generation has no child cell to its left.
    look.openLeft = generation > 1 && (row % 4 == 0 || row % 4 == 3);
    // A height of 40 gives 8. A height of 24 gives 0, which is raised to 4 and, in generation 5,
    // lowered to 0 again.
    look.textTop = rowHeight / 2 - 12;
    if (look.textTop <= 0)
        look.textTop = 4;
    if (generation == 5)
        look.textTop -= 4;
    look.name = PedigreeName(cell);
    const std::string year = PedigreeYearText(cell);
    // The year needs a row higher than 24 and is left out when it is 0 or the cell is empty.
    if (rowHeight > 24 && records::TextToIntDef(year) != 0)
        look.year = "(" + year + ")";
    return look;
}

} // namespace kv::horses
