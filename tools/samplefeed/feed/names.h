#pragma once

#include <string>
#include <unordered_set>

#include "samplefeed/feed/rng.h"

// Names for the synthetic world. Everything returned here is CP932, ready for the records.
namespace kv::samplefeed {

struct HorseName {
    std::string name;    // full-width katakana, at most 9 characters
    std::string kana;    // the same in half-width kana
    std::string latin;   // "Gold Ship"
};

struct PersonName {
    std::string full;    // surname, full-width blank, given name
    std::string surname;
    std::string given;
    std::string kana;    // half-width kana: "ｻﾄｳ ｹﾝｲﾁ"
    std::string latin;   // "Kenichi Sato"
    bool female = false;
};

struct CompanyName {
    std::string withCorporation;   // "（株）ブライトレーシング"
    std::string name;              // "ブライトレーシング"
    std::string kana;
    std::string latin;
    std::string crown;             // katakana prefix the owner gives its horses (UTF-8), or empty
    std::string crownLatin;
};

struct RaceTitle {
    std::string name;      // full title
    std::string short10;   // at most 10 full-width characters
    std::string short6;
    std::string short3;
};

class NameMaker {
public:
    // A new horse name not used before; crown is an owner's prefix (UTF-8 katakana) or empty.
    HorseName horse(Rng &rng, const std::string &crown = {}, const std::string &crownLatin = {});
    PersonName person(Rng &rng, bool female = false);
    CompanyName owner(Rng &rng, bool company);
    CompanyName breeder(Rng &rng);
    // A racing-silks description such as "青，白星散，袖黄縦縞".
    std::string silks(Rng &rng);
    // A special race's title of a given kind: 0 ordinary special ("特別"), 1 stakes, 2 graded,
    // named after the season of its month (1-12) or a place near its racecourse.
    RaceTitle raceTitle(Rng &rng, int kind, bool jump, int month, int course);
    // Place of birth of a Japanese-bred horse, and the prefecture of a breeder.
    std::string birthPlace(Rng &rng);
    std::string prefecture(Rng &rng);

private:
    std::unordered_set<std::string> m_used;
};

// Full-width katakana (UTF-8) to half-width kana (UTF-8).
std::string HalfWidthKana(const std::string &utf8);

} // namespace kv::samplefeed
