#include "records/oddsdata.h"

#include <algorithm>

#include "records/field.h"
#include "records/recordfields.h"

namespace kv::records {

namespace {

// A field that is not plain digits: all blanks (the entries of runners a race does not have)
// give `def`, anything else is read by TextToIntDef.
int NonDigitNumber(std::string_view text, int def)
{
    for (const char c : text) {
        if (c != ' ')
            return TextToIntDef(text, def);
    }
    return def;
}

// A fixed-width number as TextToIntDef reads it; plain digits are read here.
inline int FixedNumber(std::string_view text, int def)
{
    int value = 0;
    for (const char c : text) {
        const unsigned digit = static_cast<unsigned char>(c) - unsigned{'0'};
        if (digit > 9)
            return NonDigitNumber(text, def);
        value = value * 10 + static_cast<int>(digit);
    }
    return text.empty() ? def : value;
}

// Walks the back-to-back fields of one entry.
class EntryFields {
public:
    EntryFields(const char *at, const std::array<std::uint32_t, 5> &widths) : m_at(at), m_widths(widths) {}

    template <class T> void number(T &target) { target = static_cast<T>(FixedNumber(next(), 0)); }
    void odds(std::string &text, std::int32_t &value)
    {
        const std::string_view field = next();
        text.clear(); // the entry's string is new: appending to it is the cheapest copy
        text.append(field);
        value = ParseOddsValue(field);
    }

private:
    std::string_view next()
    {
        const std::string_view field(m_at, m_widths[m_field++]);
        m_at += field.size();
        return field;
    }

    const char *m_at;
    const std::array<std::uint32_t, 5> &m_widths;
    std::size_t m_field = 0;
};

// Each entry's fields in the order its struct declares them (the order the field tables check).
void ReadEntry(OData1 &e, EntryFields &f)
{
    f.number(e.horseNumber);
    f.odds(e.oddsText, e.odds);
    f.number(e.popularity);
}

void ReadEntry(OData1w &e, EntryFields &f)
{
    f.number(e.horseNumber);
    f.odds(e.minOddsText, e.minOdds);
    f.odds(e.maxOddsText, e.maxOdds);
    f.number(e.popularity);
}

void ReadEntry(OData2 &e, EntryFields &f)
{
    f.number(e.first);
    f.number(e.second);
    f.odds(e.oddsText, e.odds);
    f.number(e.popularity);
}

void ReadEntry(OData2w &e, EntryFields &f)
{
    f.number(e.first);
    f.number(e.second);
    f.odds(e.minOddsText, e.minOdds);
    f.odds(e.maxOddsText, e.maxOdds);
    f.number(e.popularity);
}

void ReadEntry(OData3 &e, EntryFields &f)
{
    for (std::uint8_t &horse : e.horse)
        f.number(horse);
    f.odds(e.oddsText, e.odds);
    f.number(e.popularity);
}

// Where a field of a plain line at `pos` (1-based) starts in the line as given.
std::size_t Offset(std::uint32_t pos, bool timeSeries)
{
    return pos - 1 + (timeSeries && pos >= kTimeSeriesShiftFrom ? kTimeSeriesExtra : 0);
}

} // namespace

std::int32_t ParseOddsValue(std::string_view text)
{
    if (text.starts_with('-'))
        return -2;
    if (text.starts_with('*'))
        return -3;
    return FixedNumber(text, -1);
}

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
    if (timeSeries)
        head.key = Field(line, 3, 16 + kTimeSeriesExtra);
    if (full)
        head.runnerCount = head.registeredCount != 0 ? head.registeredCount : head.starterCount;
    return full;
}

template <class Entry>
void ParseOddsEntries(std::vector<Entry> &entries, std::string_view line, bool timeSeries,
                      const OddsEntryRun &run)
{
    const char *at = line.data() + Offset(run.pos, timeSeries);
    const std::size_t count = std::min<std::size_t>(entries.size(), run.count);
    for (std::size_t i = 0; i < count; ++i, at += run.stride) {
        Entry &e = entries[i];
        EntryFields fields(at, run.widths);
        ReadEntry(e, fields);
        e.index = static_cast<std::int16_t>(i);
    }
}

template void ParseOddsEntries(std::vector<OData1> &, std::string_view, bool, const OddsEntryRun &);
template void ParseOddsEntries(std::vector<OData1w> &, std::string_view, bool, const OddsEntryRun &);
template void ParseOddsEntries(std::vector<OData2> &, std::string_view, bool, const OddsEntryRun &);
template void ParseOddsEntries(std::vector<OData2w> &, std::string_view, bool, const OddsEntryRun &);
template void ParseOddsEntries(std::vector<OData3> &, std::string_view, bool, const OddsEntryRun &);

} // namespace kv::records
