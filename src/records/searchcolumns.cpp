/*
 * Builds the column lists that let a search test fields of RA, SE and UM lines without parsing
 * whole records. Each set() takes positions from the record layout and lists them in the order of
 * its struct's enum, because the enum values serve as column numbers. An enum entry and its field
 * must therefore be added or moved together.
 */
#include "records/searchcolumns.h"

#include "records/recordfields.h"

namespace kv::records {

const ColumnSet &RaceColumns::set()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const ColumnSet columns = [] {
        const RecordLayout &ra = RaLayout();
        const LineField key = LayoutField(ra, "raceKey");
        // The race key begins with the date, so its first eight characters form the Date column.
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

const ColumnSet &HorseColumns::set()
{
    static const ColumnSet columns = [] {
        const RecordLayout &um = UmLayout();
        auto at = [&um](std::string_view name, std::size_t i = 0) { return LayoutField(um, name, i); };
        ColumnSet set{um.length(),
                      {at("horseId"), at("createdDate"), at("deregistered"), at("birthDate"), at("horseMarkCode"),
                       at("sexCode"), at("coatColourCode"), at("ancestorNumber", 0), at("ancestorNumber", 1),
                       at("affiliationCode"), at("trainerCode"), at("breederCode"), at("ownerCode")}};
        // The order of appending matters: thirteen fields precede, so the prizes take columns 13
        // to 18, where Prize starts.
        for (std::size_t i = 0; i < 6; ++i)
            set.fields.push_back(at("prize", i));
        // These follow as columns 19 to 30, starting at FinishCounts.
        for (std::size_t i = 0; i < 12; ++i)
            set.fields.push_back(at("finishCounts", i));
        return set;
    }();
    return columns;
}

} // namespace kv::records
