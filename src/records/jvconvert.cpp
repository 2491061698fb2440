#include "records/jvconvert.h"

#include <array>

namespace kv::records {
namespace {

// Key columns of a record: 1-based JV-Data positions, first to last, in key order.
struct Columns {
    std::size_t from;
    std::size_t to;
};

struct Conversion {
    std::string_view kind;
    std::size_t length;
    std::array<Columns, 3> key;          // unused parts are {0, 0}
    Columns timeSeriesKey;               // {0, 0}: the same key
    bool finalAsRealtime;                // division "7" stored as "6"
};

const Conversion kConversions[] = {
    {"RA", 1270, {{{12, 27}}}, {}, true},
    // Race key, horse id, horse number: the runners of a race stand in horse-id order.
    {"SE", 553, {{{12, 27}, {31, 40}, {29, 30}}}, {}, true},
    {"HR", 717, {{{12, 27}}}, {}, false},
    {"O1", 960, {{{12, 27}}}, {12, 35}, false},
    {"O2", 2040, {{{12, 27}}}, {12, 35}, false},
    {"O3", 2652, {{{12, 27}}}, {}, false},
    {"O4", 4029, {{{12, 27}}}, {}, false},
    {"O5", 12291, {{{12, 27}}}, {}, false},
    {"O6", 83283, {{{12, 27}}}, {}, false},
    {"WF", 7213, {{{12, 19}}}, {}, false},
    {"WH", 845, {{{12, 27}}}, {}, false},
    {"WE", 40, {{{12, 34}}}, {}, false},
    {"AV", 76, {{{12, 27}, {36, 37}}}, {}, false},
    {"JC", 159, {{{12, 37}}}, {}, false},
    {"TC", 43, {{{12, 27}}}, {}, false},
    {"CC", 48, {{{12, 27}}}, {}, false},
};

} // namespace

std::string JVDataToLocalLine(std::string_view kind, std::string_view record, bool timeSeries)
{
    for (const Conversion &c : kConversions) {
        if (c.kind != kind)
            continue;
        if (record.size() != c.length)
            return {};
        std::array<Columns, 3> key = c.key;
        if (timeSeries && c.timeSeriesKey.from != 0)
            key = {c.timeSeriesKey};
        std::string line(record.substr(0, 2));
        for (const Columns &col : key) {
            if (col.from != 0)
                line.append(record.substr(col.from - 1, col.to - col.from + 1));
        }
        char division = record[2];
        if (c.finalAsRealtime && division == '7')
            division = '6';
        line += division;
        line.append(record.substr(3));
        return line;
    }
    return {};
}

} // namespace kv::records
