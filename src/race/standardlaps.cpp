/*
 * Finds the standard laps of a race in three steps: StandardLapGroup sorts the race into a class
 * group, StandardLapKey packs that group with surface, distance and layout into a key, and the key
 * is looked up in the lines of the file that StandardLapFile names. A group of -1 means there is
 * no key to build, so callers need to test for it first.
 */
#include "race/standardlaps.h"

#include "records/textutil.h"

namespace kv::race {

namespace {

bool IsOneOf(std::string_view grade, std::string_view letters)
{
    return grade.size() == 1 && letters.find(grade[0]) != std::string_view::npos;
}

char LayoutDigit(int trackCode)
{
    switch (trackCode) {
    case 10:
    case 29:
        return '2';
    case 12:
    case 13:
    case 16:
    case 18:
    case 19:
    case 22:
        return '1';
    default:
        return '0';
    }
}

} // namespace

int StandardLapGroup(int raceTypeCode, int condition, std::string_view gradeCode, int level)
{
    // The order of the tests decides. A graded race of level 4 gets group 4 because the grade is
    // tested before the level, while level 1 wins over a grade.
    if (raceTypeCode == 11) {
        if (condition == 701) return 0;
        if (condition == 703) return 1;
        if (level == 1) return 2;
        if (IsOneOf(gradeCode, "ABC")) return 4;
        if (level == 4) return 3;
        return -1;
    }
    if (raceTypeCode == 12) {
        if (condition == 701 || condition == 702) return 5;
        if (condition == 703) return 6;
        if (level == 1) return 7;
        if (IsOneOf(gradeCode, "BC")) return 9;
        if (IsOneOf(gradeCode, "A")) return 10;
        if (level >= 2 && level <= 4) return 8;
        return -1;
    }
    if (raceTypeCode >= 13 && raceTypeCode <= 17) {
        if (level == 1) return 11;
        if (level == 2) return 12;
        if (level == 3) return 13;
        if (IsOneOf(gradeCode, "C")) return 15;
        if (IsOneOf(gradeCode, "B")) return 16;
        if (IsOneOf(gradeCode, "A")) return 17;
        if (level == 4) return 14;
    }
    return -1;
}

std::string StandardLapKey(int trackCode, int distance, int group, bool special)
{
    // Track code 11, 1600 m, group 14 and not special give "T16001400*". The reader below relies
    // on this length of 10.
    std::string key(1, trackCode < 23 ? 'T' : 'D');
    key += records::IntToZeroPadded(true, 4, distance);
    key += records::IntToZeroPadded(true, 2, group);
    key += LayoutDigit(trackCode);
    key += special ? '1' : '0';
    key += '*';
    return key;
}

std::filesystem::path StandardLapFile(const std::filesystem::path &programFolder, std::string_view courseCode,
                                      int year, int month)
{
    std::string name;
    // A "09" race of November 2006 still reads Lap09.dat; one of December 2006 reads Lap19.dat.
    if (courseCode == "09" && (year >= 2007 || (year >= 2006 && month >= 12)))
        name = "Lap19.dat";
    else if (courseCode == "07" && year >= 2012)
        name = "Lap17.dat";
    else
        name = "Lap" + std::string(courseCode) + ".dat";
    return programFolder / "SysData" / name;
}

namespace {

// One body for both line containers, which need only empty, size and indexing.
template <class Lines>
std::string lapsFromLines(const Lines &lines, std::string_view key)
{
    if (lines.empty())
        return {};
    int n = records::IndexOfKey(lines[0], key);
    if (n < 0 || static_cast<std::size_t>(n) + 1 >= lines.size())
        return {};
    // The index position counts from 0, so entry 0 has its data in lines[1], the second line of
    // the file.
    const std::string_view data = lines[static_cast<std::size_t>(n) + 1];
    if (data.find(key) == std::string_view::npos)
        return {};
    // Skips the 10-character key; a line holding nothing more gives an empty result.
    return data.size() > 10 ? std::string(data.substr(10)) : std::string();
}

} // namespace

std::string StandardLapsFromLines(const std::vector<std::string> &lines, std::string_view key)
{
    return lapsFromLines(lines, key);
}

std::string StandardLapsFromFile(const records::IndexedLines &lines, std::string_view key)
{
    return lapsFromLines(lines, key);
}

} // namespace kv::race
