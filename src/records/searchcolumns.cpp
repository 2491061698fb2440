#include "records/searchcolumns.h"

#include "records/recordfields.h"

namespace kv::records {

const ColumnSet &RaceColumns::set()
{
    static const ColumnSet columns = [] {
        const RecordLayout &ra = RaLayout();
        const LineField key = LayoutField(ra, "raceKey");
        return ColumnSet{ra.length(),
                         {{key.pos, 8}, LayoutField(ra, "courseCode"), LayoutField(ra, "dataDivision"),
                          LayoutField(ra, "trackCode"), LayoutField(ra, "distance"), LayoutField(ra, "registeredCount"),
                          LayoutField(ra, "starterCount"), LayoutField(ra, "turfGoing"), LayoutField(ra, "dirtGoing")}};
    }();
    return columns;
}

int RaceColumns::RunnerCount(const FieldColumns &columns, std::size_t row)
{
    const int registered = columns.number(RegisteredCount, row);
    return registered != 0 ? registered : columns.number(StarterCount, row);
}

const ColumnSet &RunnerColumns::set()
{
    static const ColumnSet columns = [] {
        const RecordLayout &se = SeLayout();
        const LineField key = LayoutField(se, "raceKey");
        return ColumnSet{se.length(),
                         {{key.pos, 8}, LayoutField(se, "dataDivision"), LayoutField(se, "horseId"),
                          LayoutField(se, "trainerCode"), LayoutField(se, "jockeyCode")}};
    }();
    return columns;
}

} // namespace kv::records
