#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "records/oddsdata.h"

// Reading the entry arrays of the odds records: thousands of entries a line (4,896 in a trifecta
// line), so each array is read in one loop whose field widths are known when it is compiled.
namespace kv::records {

namespace detail {

// A field that is not plain digits: all blanks (the entries of runners a race does not have)
// give `def`, anything else reads as TextToIntDef reads it.
[[nodiscard]] int NonDigitNumber(std::string_view text, int def);

// A number of W characters, as TextToIntDef reads it; plain digits are read here.
template <std::size_t W> int FixedNumber(const char *text, int def)
{
    static_assert(W >= 1 && W <= 9, "an int holds nine digits");
    int value = 0;
#pragma GCC unroll 8
    for (std::size_t i = 0; i < W; ++i) {
        const unsigned digit = static_cast<unsigned char>(text[i]) - unsigned{'0'};
        if (digit > 9)
            return NonDigitNumber(std::string_view(text, W), def);
        value = value * 10 + static_cast<int>(digit);
    }
    return value;
}

template <OddsEntryRun Run, std::size_t J, class T> void ReadNumber(const char *entry, T &target)
{
    target = static_cast<T>(FixedNumber<Run.widths[J]>(entry + Run.offset(J), 0));
}

// An odds text and its number, as ParseOddsValue reads it.
template <OddsEntryRun Run, std::size_t J>
void ReadOdds(const char *entry, std::string &text, std::int32_t &value)
{
    constexpr std::size_t width = Run.widths[J];
    const char *field = entry + Run.offset(J);
    text.assign(field, width);
    const bool mark = field[0] == '-' || field[0] == '*'; // withdrawn: ParseOddsValue says which
    value = mark ? ParseOddsValue(std::string_view(field, width)) : FixedNumber<width>(field, -1);
}

// Each entry's fields in the order its struct declares them (the order the field tables check).
template <OddsEntryRun Run> void ReadEntry(const char *at, OData1 &e)
{
    ReadNumber<Run, 0>(at, e.horseNumber);
    ReadOdds<Run, 1>(at, e.oddsText, e.odds);
    ReadNumber<Run, 2>(at, e.popularity);
}

template <OddsEntryRun Run> void ReadEntry(const char *at, OData1w &e)
{
    ReadNumber<Run, 0>(at, e.horseNumber);
    ReadOdds<Run, 1>(at, e.minOddsText, e.minOdds);
    ReadOdds<Run, 2>(at, e.maxOddsText, e.maxOdds);
    ReadNumber<Run, 3>(at, e.popularity);
}

template <OddsEntryRun Run> void ReadEntry(const char *at, OData2 &e)
{
    ReadNumber<Run, 0>(at, e.first);
    ReadNumber<Run, 1>(at, e.second);
    ReadOdds<Run, 2>(at, e.oddsText, e.odds);
    ReadNumber<Run, 3>(at, e.popularity);
}

template <OddsEntryRun Run> void ReadEntry(const char *at, OData2w &e)
{
    ReadNumber<Run, 0>(at, e.first);
    ReadNumber<Run, 1>(at, e.second);
    ReadOdds<Run, 2>(at, e.minOddsText, e.minOdds);
    ReadOdds<Run, 3>(at, e.maxOddsText, e.maxOdds);
    ReadNumber<Run, 4>(at, e.popularity);
}

template <OddsEntryRun Run> void ReadEntry(const char *at, OData3 &e)
{
    ReadNumber<Run, 0>(at, e.horse[0]);
    ReadNumber<Run, 1>(at, e.horse[1]);
    ReadNumber<Run, 2>(at, e.horse[2]);
    ReadOdds<Run, 3>(at, e.oddsText, e.odds);
    ReadNumber<Run, 4>(at, e.popularity);
}

} // namespace detail

// Reads every entry of the array `Run` describes from a line that ParseOddsLine accepted: its
// fields, its odds numbers and its place in the array.
template <OddsEntryRun Run, class Entry>
void ParseOddsEntries(std::vector<Entry> &entries, std::string_view line, bool timeSeries)
{
    static_assert(Run.pos >= kTimeSeriesShiftFrom, "entries stand behind the time-series key");
    const char *at = line.data() + Run.pos - 1 + (timeSeries ? kTimeSeriesExtra : 0);
    const std::size_t count = std::min<std::size_t>(entries.size(), Run.count);
    for (std::size_t i = 0; i < count; ++i, at += Run.stride()) {
        Entry &e = entries[i];
        e.index = static_cast<std::int16_t>(i);
        detail::ReadEntry<Run>(at, e);
    }
}

} // namespace kv::records
