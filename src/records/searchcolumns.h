#pragma once

#include <cstddef>
#include <cstdint>

#include "records/fieldcolumns.h"

// The column sets the searches share, one per record kind they scan: the fields their conditions
// test before a record is parsed, so that the searches over one file keep one column store of it.
// Values read as the record classes read them (numbers through FieldNumber).
namespace kv::records {

// RA lines: a race by its key, results state and course.
struct RaceColumns {
    enum : std::size_t {
        Date,            // yyyymmdd of the race key
        Course,          // racecourse code, 2 characters
        DataDivision,
        TrackCode,
        Distance,
        RegisteredCount,
        StarterCount,
        TurfGoing,
        DirtGoing,
    };
    [[nodiscard]] static const ColumnSet &set();
    // As JV_RA counts its runners: the registered ones, or the starters when none are registered.
    [[nodiscard]] static int RunnerCount(const FieldColumns &columns, std::size_t row);
};

// SE lines of the monthly runner files: a run by its race day, its horse and its people.
struct RunnerColumns {
    enum : std::size_t {
        Date,            // yyyymmdd of the race key
        DataDivision,
        HorseId,
        TrainerCode,
        JockeyCode,
    };
    [[nodiscard]] static const ColumnSet &set();
};

// UM lines: the fields of the horse list's tests that are codes and counts, and the horse's id;
// the names stay on the line.
struct HorseColumns {
    enum : std::size_t {
        HorseId,
        CreatedDate,
        Deregistered,
        BirthDate,
        HorseMarkCode,
        SexCode,
        CoatColourCode,
        SireNumber,
        DamNumber,
        AffiliationCode,
        TrainerCode,
        BreederCode,
        OwnerCode,
        Prize,           // six of them from here
        FinishCounts = Prize + 6, // the groups "all" and "JRA", six counts each
    };
    [[nodiscard]] static const ColumnSet &set();
};

} // namespace kv::records
