#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "lists/horselist.h"

namespace kv::records {
class JV_SK;
class RecordReaders;
} // namespace kv::records

// The foals of the horse list: progeny records (SK) of horses not registered as racehorses, listed
// when a request asks for "(産駒)". A foal row carries numbers where a racehorse row has names
// ("*" + number) until ResolveFoalNames puts the breeding horses' and breeders' names in front.
namespace kv::lists {

// Whether the foal meets every line. Only sex, birth day, coat, carried-in mark, sire and dam
// number, place of birth, breeder number and update date are foal tests; other lines pass.
[[nodiscard]] bool FoalPasses(const records::JV_SK &foal, const std::vector<std::string> &lines,
                              const HorseSearchRange &range, double today);

// The foal tests of a request's lines, each line's test found once for a whole search: a foal is
// tested as its record gives it, or on its SK line as it lies in the file (a line of the record's
// length), before it is parsed, with the fields read as the record reads them.
class FoalTests {
public:
    explicit FoalTests(const std::vector<std::string> &lines);
    [[nodiscard]] bool passes(const records::JV_SK &foal, const HorseSearchRange &range, double today) const;
    [[nodiscard]] bool linePasses(std::string_view skLine, const HorseSearchRange &range, double today) const;

    enum class Kind : unsigned char;

private:
    struct Test {
        Kind kind;
        std::string line;
    };
    std::vector<Test> m_tests;
};

// The row of a foal before its names are resolved: "*" as its name, "*" + number in the four
// ancestor cells and the breeder cell, "駒" in column 17.
[[nodiscard]] HorseRow FoalRowCells(const records::JV_SK &foal, int currentYear);

// The breeding horses and breeders the foal rows name, looked up in bulk after the scan.
struct FoalNameQueue {
    std::vector<std::string> breedingKeys; // "1" or "2" + breeding number, sorted, once each
    std::vector<std::string> breederCodes; // 8 characters, sorted, once each
    void add(const records::JV_SK &foal);
};

// Puts names into the foal rows (rows whose column 17 is "駒" and whose cells still begin with
// "*"): an ancestor cell becomes the breeding horse's name in 20 bytes + its number, the breeder
// cell the breeder's name in 16 bytes + the code; a number without a record keeps "*" + number,
// padded so that the number stands where the links read it (bytes 21-30, 17-24). A found dam
// names the foal: her name (16 bytes at most) + the foal's birth year. Returns the number of
// looked-up lines that were damaged and skipped.
int ResolveFoalNames(std::vector<HorseRow> &rows, const FoalNameQueue &queue, const records::RecordReaders &readers);

} // namespace kv::lists
