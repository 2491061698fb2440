#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kv::records {

struct FieldSpec;
struct RecordLayout;

// Writes a record by field name, through the same field tables the record classes parse with:
// the JV-Data record as the data service delivers it (without CR LF) and the local line as the
// database holds it (kind, sort key, then the record from its third character). Every field
// starts blank.
//
// Fields are named as the record classes name them ("raceKey", "condition", "payout.amount",
// "trioOdds.horse[1]"); `index` chooses the element of an array field (a table of rows and
// columns by row * columns + column). Positions are those of the plain local line: a field of
// the key is written into the JV-Data record where the key is cut from, so both forms agree.
//
// A misuse (unknown kind or field, an index outside the array, a number too wide for its field)
// is not written; ok() then turns false and error() tells the first one.
class RecordBuilder {
public:
    // `timeSeries` gives O1 and O2 lines the 24-character key of the time-series files.
    explicit RecordBuilder(std::string_view kind, bool timeSeries = false);

    // A text is cut to the field's width (never through a double-byte character) and padded
    // with blanks.
    RecordBuilder &set(std::string_view field, std::string_view text, std::size_t index = 0);
    // A number is written in decimal with leading zeros to the field's width ("-" first when
    // negative).
    RecordBuilder &set(std::string_view field, long long number, std::size_t index = 0);
    // Raw bytes at a position of the plain local line, for what no field names.
    RecordBuilder &setAt(std::size_t pos, std::string_view bytes);

    [[nodiscard]] std::string localLine() const;
    // Empty for KRS, which exists only as a local line.
    [[nodiscard]] std::string jvData() const;

    [[nodiscard]] bool ok() const { return m_error.empty(); }
    [[nodiscard]] const std::string &error() const { return m_error; }

private:
    const FieldSpec *find(std::string_view field, std::size_t index);
    void write(std::size_t pos, std::string_view bytes);
    std::size_t bufferIndex(std::size_t pos) const;
    void fail(std::string message);

    const RecordLayout *m_layout = nullptr;
    bool m_timeSeries = false;
    std::string m_record; // the JV-Data record; for KRS the local line itself
    std::string m_error;
};

} // namespace kv::records
