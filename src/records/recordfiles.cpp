#include "records/recordfiles.h"

#include <string>

#include "records/field.h"

namespace kv::records {
namespace {

// The kinds that have real-time files.
bool hasRealtimeFile(std::string_view kind)
{
    for (std::string_view k : {"RA", "HR", "SE", "O1", "O2", "O3", "O4", "O5", "O6", "WH", "WE", "AV", "JC", "TC",
                               "CC", "WF"}) {
        if (kind == k)
            return true;
    }
    return false;
}

// The width of a kind's key in its lines (HN: the lookup key, "1" or "2" + the breeding number;
// RC: its first 17, "1" + race key); 0 for a kind without files.
std::size_t keyWidth(std::string_view kind, bool timeSeries)
{
    const int realtime = KeyLength(kind, timeSeries);
    if (realtime > 0)
        return static_cast<std::size_t>(realtime);
    struct Width {
        std::string_view kind;
        std::size_t width;
    };
    static constexpr Width widths[] = {{"UM", 10}, {"KRS", 26}, {"SK", 10}, {"HN", 11}, {"BN", 6}, {"BR", 8},
                                       {"KS", 5},  {"CH", 5},   {"YS", 14}, {"TK", 16}, {"RC", 17}};
    for (const Width &w : widths) {
        if (w.kind == kind)
            return w.width;
    }
    return 0;
}

// Keys are digits, and letters in a few codes (overseas racecourses). Anything else in the key, a
// "/", a "..", a NUL, could let it choose a path outside the database, so such a key names no
// file. What follows the key's width is not looked at: callers pass whole lines from the key on.
bool isPathKey(std::string_view kind, bool timeSeries, std::string_view key)
{
    for (const char c : key.substr(0, keyWidth(kind, timeSeries))) {
        const bool digit = c >= '0' && c <= '9';
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        if (!digit && !letter)
            return false;
    }
    return true;
}

std::string keyPart(std::string_view key, std::size_t from, std::size_t to)
{
    return Field(key, from, to - from + 1);
}

int keyYear(std::string_view key)
{
    return FieldInt(key, 1, 4);
}

// Races up to 1985 share one pair of RA and SE files; a month's pair from 1986 on. Racecourses
// 01-10 (JRA) go to "a", local and overseas ones to "b".
std::string raceFileMonth(std::string_view key)
{
    return keyYear(key) > 1985 ? keyPart(key, 1, 6) : "000000";
}

char raceFileHalf(std::string_view key)
{
    return FieldInt(key, 9, 2, 11) < 11 ? 'a' : 'b';
}

// dataFolder / kind / (name + ".dat"), built as one text: every lookup makes such a path, and
// each operator / splits the path into its parts again. A separator goes after the folder unless
// it ends in one (or is empty), as the operator does.
std::filesystem::path dataFile(const std::filesystem::path &dataFolder, std::string_view kind, const std::string &name)
{
    std::string file = dataFolder.native();
    if (!file.empty() && file.back() != '/')
        file += '/';
    file.append(kind).append("/").append(name).append(".dat");
    return std::filesystem::path(std::move(file));
}

} // namespace

int RecordLength(std::string_view kind) { return RecordLengthOf(kind); }

int KeyLength(std::string_view kind, bool timeSeries)
{
    if (kind == "O1" || kind == "O2")
        return timeSeries ? 24 : 16;
    for (std::string_view k : {"RA", "HR", "WH", "TC", "CC", "O3", "O4", "O5", "O6"}) {
        if (kind == k)
            return 16;
    }
    if (kind == "SE")
        return 28;
    if (kind == "WF")
        return 8;
    if (kind == "WE")
        return 23;
    if (kind == "AV")
        return 18;
    if (kind == "JC")
        return 26;
    return -1;
}

bool SameRaceFiles(std::string_view a, std::string_view b)
{
    return raceFileHalf(a) == raceFileHalf(b) && raceFileMonth(a) == raceFileMonth(b);
}

std::filesystem::path DataFilePath(const std::filesystem::path &dataFolder, std::string_view kind,
                                   std::string_view key)
{
    const std::string k(kind);
    if (!isPathKey(kind, false, key))
        return {};
    if (kind == "TK")
        return dataFile(dataFolder, kind, "TK");
    if (kind == "RA" || kind == "SE") {
        // Races up to 1985 share one pair of files; a month file from 1986 on. Racecourses 01-10
        // (JRA) go to "a", local and overseas ones to "b".
        return dataFile(dataFolder, kind, k + raceFileMonth(key) + raceFileHalf(key));
    }
    if (kind == "HR" || kind == "O1" || kind == "O2" || kind == "O3" || kind == "O4")
        return dataFile(dataFolder, kind, k + keyPart(key, 1, 6));
    if (kind == "O5" || kind == "O6")
        return dataFile(dataFolder, kind, k + keyPart(key, 1, 8));
    if (kind == "UM" || kind == "KRS") {
        // Horses born before 1977 share one file; later ones by birth year and the id's 8th digit.
        if (keyYear(key) < 1977)
            return dataFile(dataFolder, kind, k + "00000");
        return dataFile(dataFolder, kind, k + keyPart(key, 1, 4) + keyPart(key, 8, 8));
    }
    if (kind == "KS" || kind == "CH")
        return dataFile(dataFolder, kind, k + keyPart(key, 2, 3));
    if (kind == "BR" || kind == "BN")
        return dataFile(dataFolder, kind, k + keyPart(key, 1, 1));
    if (kind == "HN") {
        // The lookup key is "1" (sire) or "2" (dam) + the breeding number; its last digit splits.
        const std::string file = Field(key, 1, 1) == "1" ? "HN1" : "HN2";
        return dataFile(dataFolder, kind, file + keyPart(key, 11, 11));
    }
    if (kind == "SK") {
        const char half = FieldInt(key, 10, 1) > 4 ? '5' : '0';
        return dataFile(dataFolder, kind, "SK" + keyPart(key, 1, 4) + half);
    }
    if (kind == "RC") {
        // The lookup key is "1" + race key: characters 10-11 are the racecourse.
        return dataFile(dataFolder, kind, "RC" + keyPart(key, 10, 11));
    }
    if (kind == "YS" || kind == "WF")
        return dataFile(dataFolder, kind, k + keyPart(key, 1, 4));
    return {};
}

std::filesystem::path RealtimeFilePath(const std::filesystem::path &realtimeFolder, std::string_view kind,
                                       bool timeSeries, std::string_view key)
{
    const std::string k(kind);
    if (!isPathKey(kind, timeSeries, key))
        return {};
    if (timeSeries) {
        // One file per race: date, racecourse code and race number.
        const std::string date = keyPart(key, 1, 8);
        return realtimeFolder / "Jikei" / date / (k + keyPart(key, 1, 10) + keyPart(key, 15, 16) + ".dat");
    }
    if (!hasRealtimeFile(kind))
        return {};
    return realtimeFolder / keyPart(key, 1, 8) / (k + ".dat");
}

std::filesystem::path IndexFilePath(const std::filesystem::path &dataFolder, std::string_view kind,
                                    std::string_view key)
{
    const std::string k(kind);
    if (!isPathKey(kind, false, key))
        return {};
    const int year = keyYear(key);
    if (kind == "RA" || kind == "SE")
        return dataFolder / k / (k + (year > 1985 ? keyPart(key, 1, 4) : "0000") + ".idx");
    if (kind == "UM")
        return dataFolder / k / (k + (year > 1976 ? keyPart(key, 1, 4) : "0000") + ".idx");
    if (kind == "KS" || kind == "CH")
        return dataFolder / k / (k + ".idx");
    return {};
}

} // namespace kv::records
