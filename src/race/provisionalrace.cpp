/*
 * Turns a special registration into the records a race card reads: one race and one runner per
 * nominee. RaceFromTK copies what the registration knows and resets the fields it cannot fill,
 * while RaceHorsesFromTK creates the runners with blanks or zeros for draw, jockey, owner and
 * result. Both take the race key and date from the same registration and mark their records "T",
 * so race and runners fit together. Neither changes the registration.
 */
#include "race/provisionalrace.h"

#include <algorithm>
#include <cstdio>

#include "platform/text/cp932.h"
#include "records/field.h"
#include "records/horsemarks.h"
#include "records/jv_ra.h"
#include "records/jv_se.h"
#include "records/jv_tk.h"

namespace kv::race {

namespace {

// A horse id counts as a number when it is digits after optional leading blanks and not zero.
// (Ten digits do not fit a 32-bit number.)
bool IsNonZeroNumber(std::string_view id)
{
    // Leading blanks are skipped, but an id of blanks alone has no number; a blank or letter after
    // the first digit fails the loop below.
    std::size_t i = id.find_first_not_of(' ');
    if (i == std::string_view::npos)
        return false;
    bool nonZero = false;
    for (; i < id.size(); ++i) {
        if (id[i] < '0' || id[i] > '9')
            return false;
        nonZero = nonZero || id[i] != '0';
    }
    return nonZero;
}

} // namespace

void RaceFromTK(const records::JV_TK &tk, records::JV_RA &race)
{
    // A provisional race is a complete record: whoever tests the valid flag may show it.
    race.Valid = true;
    race.Full = true;
    race.raceKey = tk.raceKey;
    race.year = tk.year;
    race.month = tk.month;
    race.day = tk.day;
    race.raceDate = tk.raceDate;
    race.courseCode = tk.courseCode;
    race.meetingNumber = tk.meetingNumber;
    race.meetingDay = tk.meetingDay;
    race.raceNumber = tk.raceNumber;
    race.weekdayCode = tk.weekdayCode;
    race.specialRaceNumber = tk.specialRaceNumber;
    race.createdDate = tk.createdDate;
    race.dataDivision = "T";

    race.raceName = tk.raceName;
    race.shortName10 = tk.shortName10;
    race.shortName6 = tk.shortName6;
    race.shortName3 = tk.shortName3;
    race.raceNameKind = tk.raceNameKind;
    race.gradedRaceCount = tk.gradedRaceCount;
    race.gradeCode = tk.gradeCode;
    race.raceTypeCode = tk.raceTypeCode;
    race.raceSymbolCode = tk.raceSymbolCode;
    race.weightRuleCode = tk.weightRuleCode;
    race.condition = tk.condition;
    race.distance = tk.distance;
    race.trackCode = tk.trackCode;
    race.courseDivision = tk.courseDivision;

    // There is no earlier state of the race, so the fields for a value before a change are
    // emptied.
    race.prevGradeCode = " ";
    race.prevCourseDivision.clear();
    race.prevDistance = 0;
    race.prevTrackCode = 0;

    race.registeredCount = tk.nomineeCount;
    // The target is unsigned: a count of -1 would become 65535 without the lower limit of 0.
    race.runnerCount = static_cast<std::uint16_t>(std::max<int>(tk.nomineeCount, 0));
    race.starterCount = 0;
    race.finisherCount = 0;
    race.weatherCode = 0;
    race.going = 0;
    race.turfGoing = 0;
    race.dirtGoing = 0;

    race.prize.fill(0);
    race.addedPrize.fill(0);
    race.startHour = 0;
    race.startMinute = 0;
    race.prevStartHour = 0;
    race.prevStartMinute = 0;

    // Unrun times are three zeros, not empty, so code that joins the laps still finds three
    // characters each.
    race.lapTime.fill("000");
    race.furlongTime.fill("000");
    race.cornerPassing.fill(std::string());

    race.trackInfo = tk.trackInfo;
    race.classInfo = tk.classInfo;
    race.symbolInfo = tk.symbolInfo;
}

records::RaceHorseList RaceHorsesFromTK(const records::JV_TK &tk)
{
    // Converted once and shared by all calls; it fills both jockey names.
    static const std::string kBlankShortName = text::sj("　　　　");
    // Limits a count above the size of the nominee array, which would read past its end, and turns
    // a negative one into no runners.
    const int count = std::clamp<int>(tk.nomineeCount, 0, static_cast<int>(tk.nominees.size()));
    records::RaceHorseList runners;
    runners.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const records::TKNominee &nominee = tk.nominees[static_cast<std::size_t>(i)];
        auto se = std::make_unique<records::JV_SE>();
        se->Valid = true;
        se->Full = true;
        se->dataDivision = "T";
        char sequence[8];
        // The remainder keeps the number at three digits, on which the length of the key rests: i
        // = 0 gives 001, i = 41 gives 042.
        std::snprintf(sequence, sizeof sequence, "%.3d", (i + 1) % 1000);
        se->key = tk.raceKey + nominee.horseId + sequence;
        se->raceKey = tk.raceKey;
        se->year = static_cast<std::int16_t>(tk.year);
        se->month = tk.month;
        se->day = tk.day;
        se->courseCode = tk.courseCode;
        se->meetingNumber = tk.meetingNumber;
        se->meetingDay = tk.meetingDay;
        se->raceNumber = tk.raceNumber;
        se->createdDate = tk.createdDate;

        se->horseNumber = static_cast<std::uint16_t>(i + 1);
        se->bracket = 0;
        se->horseId = nominee.horseId;
        se->horseName = nominee.horseName;
        se->horseMarkCode = nominee.horseMarkCode;
        records::SetHorseMarkFlags(*se, nominee.horseMarkCode);
        se->sexCode = nominee.sexCode;
        se->affiliationCode = nominee.affiliationCode;
        se->trainerCode = nominee.trainerCode;
        se->trainerShortName = nominee.trainerShortName;
        se->weightCarried = nominee.weightCarried;
        // The first four digits of the horse id are taken as the birth year: an id starting 2018
        // in a race of 2021 gives age 3. Without a usable id the age keeps its default, as the
        // race year minus zero would not fit the eight bits.
        if (IsNonZeroNumber(nominee.horseId))
            se->age = static_cast<std::uint8_t>(
                tk.year - records::TextToIntDef(std::string_view(nominee.horseId).substr(0, 4)));

        se->ownerCode = "000000";
        se->jockeyCode = "00000";
        se->prevJockeyCode = "00000";
        se->jockeyShortName = kBlankShortName;
        se->prevJockeyShortName = kBlankShortName;

        // Nothing of a result yet: blank times and codes, no opponent, no weight before a change.
        se->timeText = "    ";
        se->timeDiffText = "    ";
        se->winOddsText = "    ";
        se->weightChangeText = "    ";
        se->marginCode.fill("   ");
        se->lastThreeFText = "   ";
        se->lastFourFText = "   ";
        se->firstHorseId = "0000000000";
        se->prevWeightCarried = "000";
        runners.push_back(std::move(se));
    }
    return runners;
}

} // namespace kv::race
