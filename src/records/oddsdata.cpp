#include "records/oddsdata.h"

#include "records/field.h"
#include "records/recordfields.h"

namespace kv::records {

namespace {
constexpr std::size_t kTimeSeriesExtra = 8; // the announce time inside a time-series key
}

std::int32_t ParseOddsValue(std::string_view text)
{
    if (text.starts_with('-'))
        return -2;
    if (text.starts_with('*'))
        return -3;
    return TextToIntDef(text, -1);
}

bool ParseOddsLine(void *record, OddsHead &head, std::string_view line, bool timeSeries, bool full,
                   const RecordLayout &layout)
{
    head.Full = full;
    if (!timeSeries) {
        if (line.size() != layout.length())
            return false;
        head.Valid = true;
        ParseFields(record, line, layout, full);
    } else {
        if (line.size() != layout.length() + kTimeSeriesExtra)
            return false;
        head.Valid = true;
        std::string plain;
        plain.reserve(layout.length());
        plain.append(line.substr(0, 18)).append(line.substr(18 + kTimeSeriesExtra));
        ParseFields(record, plain, layout, full);
        head.key = Field(line, 3, 16 + kTimeSeriesExtra);
    }
    if (full)
        head.runnerCount = head.registeredCount != 0 ? head.registeredCount : head.starterCount;
    return full;
}

} // namespace kv::records
