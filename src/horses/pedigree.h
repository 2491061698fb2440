#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/look/rgb.h"

namespace kv::records {
class JV_HN;
class RecordReaders;
} // namespace kv::records

// Five generations of ancestors, each found by its breeding number in the breeding-horse (HN)
// records. Generation g (1-5) has 2^g cells; the parents of cell r of generation g are cells 2r
// (sire) and 2r + 1 (dam) of generation g + 1, so even cells hold sires and odd cells dams.
namespace kv::horses {

inline constexpr int kPedigreeGenerations = 5;

// One ancestor as a text of fixed byte positions (Shift-JIS, 1-based): 1-10 the breeding number
// as its record stores it, 11-14 the birth year ("%4d"), 15 the cross mark (a blank, or "1" when
// the ancestor stands in more than one cell), from 16 the first 20 bytes of the 36-byte name
// field, untrimmed. An empty text: the ancestor was not found.
[[nodiscard]] std::string PedigreeCell(const records::JV_HN &horse);

// The parts of a cell; each is empty (0) for an empty or short cell.
[[nodiscard]] std::string PedigreeBreedingNumber(std::string_view cell);
[[nodiscard]] std::string PedigreeYearText(std::string_view cell);   // positions 11-14 as they stand
[[nodiscard]] bool PedigreeMarked(std::string_view cell);
[[nodiscard]] std::string PedigreeName(std::string_view cell);       // from position 16

struct Pedigree {
    // generations[g - 1][r]: cell r of generation g.
    std::array<std::vector<std::string>, kPedigreeGenerations> generations;
    // The dam's (generation 1, cell 1) whole name field; empty when she was not found.
    std::string damName;
    bool damFound = false;

    [[nodiscard]] const std::string &cell(int generation, int row) const;
};

// Reads the subject's sire and dam and every ancestor above them, generation by generation. A
// number that finds no line, or a line that is no valid HN record, leaves its cell empty and so
// the whole branch above it.
[[nodiscard]] Pedigree BuildPedigree(std::string_view sireNumber, std::string_view damNumber,
                                     const records::RecordReaders &readers);

// Marks the crosses: generation by generation, a cell whose whole text (number, year, name and
// the mark as it stands) equals another cell's of the generations that generation is compared
// with gets its mark; a copy compared only after its partner was marked stays unmarked.
void MarkCrosses(Pedigree &pedigree);

// The "BL" key that re-centres the window on the ancestor of a cell: "HN1" (even row, a sire) or
// "HN2" (odd row, a dam) followed by the cell's breeding number.
[[nodiscard]] std::string RecentreKey(int row, std::string_view cell);

// How one cell is painted; `generation` 1-5, `rowHeight` in pixels.
struct PedigreeCellLook {
    look::Rgb frame;
    look::Rgb fill;
    int fontPoints = 9;
    // The left frame line is painted over in the fill colour (from one pixel below the top to one
    // above the bottom), so that a sire and dam pair read as one bracket.
    bool openLeft = false;
    int textTop = 0;           // first line, from the cell's top; 3 pixels from its left
    std::string name;          // first line (Shift-JIS)
    std::string year;          // second line, 13 pixels below: "(yyyy)" or empty
};
[[nodiscard]] PedigreeCellLook PedigreeCellLookOf(int generation, int row, int rowHeight, std::string_view cell);

} // namespace kv::horses
