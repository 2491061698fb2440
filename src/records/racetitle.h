#pragma once

#include <string>
#include <string_view>

namespace kv::records {

class JV_RA;
class JV_TK;

// The fields a race title is built from.
struct RaceTitleFields {
    std::string_view raceName;       // 60 bytes
    std::string_view shortName10;    // 20 bytes
    std::string_view gradeCode;      // 1 character
    std::string_view raceSymbolCode; // 3 characters
    int gradedRaceCount = 0;         // edition of a graded race, 0 none
    int raceTypeCode = 0;
    int conditionCode = 0; // of the youngest age
    bool filliesOnly = false; // the decoded race symbol restricts the race to fillies and mares
    std::string_view raceDate; // yyyymmdd
};

// The title of a race wherever a screen shows or writes it. A named race gives the name (the
// 10-character short name when `shortName` is set), with "第n回" in front when `withNumber` is
// set and the race has an edition, "(牝)" in front of that for a fillies' race, and the grade
// mark behind when `withGrade` is set (the name cut to 36 bytes before a mark of up to 4 bytes,
// to 34 before "(JG1)" and the like). An
// unnamed race gives its class text: "(牝)", the age condition and the class.
[[nodiscard]] std::string RaceTitleText(const JV_RA &race, bool withNumber, bool withGrade,
                                        bool shortName);
[[nodiscard]] std::string RaceTitleTextTK(const JV_TK &registration, bool withNumber,
                                          bool withGrade, bool shortName);
// The same for the race calendar's own fields; an unnamed race gives "".
[[nodiscard]] std::string RaceTitleTextCalendar(const RaceTitleFields &fields, bool withNumber,
                                                bool withGrade, bool shortName);

} // namespace kv::records
