/*
 * Parses the fields that odds records hold singly, shifting positions for time-series lines, and
 * turns odds texts into numbers.
 */
#include "records/oddsdata.h"

#include "records/field.h"
#include "records/oddsentries.h"
#include "records/recordfields.h"

namespace kv::records {

namespace {

// Where a field of a plain line at `pos` (1-based) starts in the line as given.
std::size_t Offset(std::uint32_t pos, bool timeSeries)
{
    // In a time-series line position 19 starts at offset 18 + 8 = 26, while position 3 stays at
    // offset 2.
    return pos - 1 + (timeSeries && pos >= kTimeSeriesShiftFrom ? kTimeSeriesExtra : 0);
}

} // namespace

// A text of blanks alone, or an empty one, gives def.
int detail::NonDigitNumber(std::string_view text, int def)
{
    for (const char c : text) {
        if (c != ' ')
            return TextToIntDef(text, def);
    }
    return def;
}

std::int32_t ParseOddsValue(std::string_view text)
{
    if (text.starts_with('-'))
        return -2;
    if (text.starts_with('*'))
        return -3;
    return TextToIntDef(text, -1);
}

// head must be the one inside record: the fields are stored through record, and the counts are
// then read from head.
bool ParseOddsLine(void *record, OddsHead &head, std::string_view line, bool timeSeries, bool full,
                   const RecordLayout &layout)
{
    head.Full = full;
    if (line.size() != layout.length() + (timeSeries ? kTimeSeriesExtra : 0))
        return false;
    head.Valid = true;
    for (const FieldSpec &f : layout.fields) {
        if (!full && !f.isKey)
            continue;
        for (std::size_t k = 0; k < f.count; ++k) {
            const auto pos = static_cast<std::uint32_t>(f.pos + k * f.stride);
            f.store(record, line.substr(Offset(pos, timeSeries), f.width), f.first + k);
        }
    }
    // Taken after the loop, which reads plain widths: 16 + 8 = 24 characters from position 3.
    if (timeSeries)
        head.key = Field(line, 3, 16 + kTimeSeriesExtra);
    if (full)
        head.runnerCount = head.registeredCount != 0 ? head.registeredCount : head.starterCount;
    return full;
}

} // namespace kv::records
