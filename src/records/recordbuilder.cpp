/*
 * Fills one fixed-width record buffer from named fields and gives it out in two forms. The setters
 * look a field up with find, and write sends each byte through bufferIndex, which turns a position
 * of the plain local line into one of the buffer. For kinds with a prefix the buffer is the
 * JV-Data record without a separate key; localLine cuts the key out of it when asked. Errors are
 * gathered in m_error and do not stop a chain of calls.
 */
#include "records/recordbuilder.h"

#include <utility>

#include "platform/text/cp932.h"
#include "records/recordfields.h"

namespace kv::records {

namespace {
// The announce time behind the race key of a time-series odds line: JV-Data positions 28-35.
constexpr KeyPart kTimeSeriesKey{12, 24};
} // namespace

RecordBuilder::RecordBuilder(std::string_view kind, bool timeSeries)
    : m_layout(FindRecordLayout(kind)), m_timeSeries(timeSeries && (kind == "O1" || kind == "O2"))
{
    // With no layout the buffer stays empty, and later calls write nothing and keep this first
    // error.
    if (m_layout == nullptr) {
        fail("unknown record kind " + std::string(kind));
        return;
    }
    if (m_layout->hasKindPrefix()) {
        // The local line repeats the key in front of the record, so the buffer is shorter than the
        // line by the key's length.
        m_record.assign(m_layout->length() - m_layout->keyLength, ' ');
        m_record.replace(0, 2, kind);
    } else {
        m_record.assign(m_layout->length(), ' ');
    }
}

RecordBuilder &RecordBuilder::set(std::string_view field, std::string_view text, std::size_t index)
{
    if (const FieldSpec *f = find(field, index))
        write(f->position(index), text::FitToWidth(text, f->width));
    return *this;
}

RecordBuilder &RecordBuilder::set(std::string_view field, long long number, std::size_t index)
{
    const FieldSpec *f = find(field, index);
    if (f == nullptr)
        return *this;
    std::string digits = std::to_string(number < 0 ? -number : number);
    // The minus sign takes one place: -5 in a field of width 4 leaves room for 3 digits and
    // becomes "-005".
    const std::size_t room = f->width - (number < 0 ? 1 : 0);
    if (digits.size() > room) {
        fail("number " + std::to_string(number) + " does not fit " + std::string(field));
        return *this;
    }
    digits.insert(0, room - digits.size(), '0');
    if (number < 0)
        digits.insert(0, 1, '-');
    write(f->position(index), digits);
    return *this;
}

RecordBuilder &RecordBuilder::setAt(std::size_t pos, std::string_view bytes)
{
    // The last byte written is pos + size - 1, and it must still lie in the line, since write does
    // no range check of its own.
    if (m_layout != nullptr && (pos < 1 || pos + bytes.size() - 1 > m_layout->length()))
        fail("position " + std::to_string(pos) + " is outside the line");
    else
        write(pos, bytes);
    return *this;
}

std::string RecordBuilder::localLine() const
{
    if (m_layout == nullptr)
        return {};
    if (!m_layout->hasKindPrefix())
        return m_record;
    std::string line = m_record.substr(0, 2);
    if (m_timeSeries) {
        // The 24 bytes from position 12 run to 35 and so take in the announce time. Only the
        // output changes: set and setAt go on counting positions with the plain key.
        line.append(m_record, kTimeSeriesKey.jvPos - 1, kTimeSeriesKey.width);
    } else {
        for (const KeyPart &part : m_layout->keyParts)
            line.append(m_record, part.jvPos - 1, part.width);
    }
    // The kind's two characters are already in the line, so the record follows from its third.
    line.append(m_record, 2);
    return line;
}

std::string RecordBuilder::jvData() const
{
    return m_layout != nullptr && m_layout->hasKindPrefix() ? m_record : std::string();
}

const FieldSpec *RecordBuilder::find(std::string_view field, std::size_t index)
{
    if (m_layout == nullptr)
        return nullptr;
    bool named = false;
    for (const FieldSpec &f : m_layout->fields) {
        if (f.name != field)
            continue;
        if (f.holds(index))
            return &f;
        // The search goes on after a wrong index, because a later table row of the same name may
        // hold it; the flag only chooses the message.
        named = true;
    }
    fail(named ? "index " + std::to_string(index) + " is outside " + std::string(field)
               : "no field " + std::string(field) + " in " + std::string(m_layout->kind));
    return nullptr;
}

void RecordBuilder::write(std::size_t pos, std::string_view bytes)
{
    if (m_layout == nullptr)
        return;
    // Bytes are placed one by one because neighbours in the key may come from parts that lie apart
    // in the record.
    for (std::size_t i = 0; i < bytes.size(); ++i)
        m_record[bufferIndex(pos + i)] = bytes[i];
}

// Where a position of the plain local line lies in the record.
std::size_t RecordBuilder::bufferIndex(std::size_t pos) const
{
    if (!m_layout->hasKindPrefix())
        return pos - 1;
    const std::size_t keyLength = m_layout->keyLength;
    if (pos < 3)
        return pos - 1;
    // Behind the key only its length is taken off: with a 16-character key, position 19 gives
    // index 2, the record's third character.
    if (pos > 2 + keyLength)
        return pos - keyLength - 1;
    std::size_t offset = pos - 3; // within the key
    // Walks the parts in line order, taking off each width passed, until the offset falls inside
    // one.
    for (const KeyPart &part : m_layout->keyParts) {
        if (offset < part.width)
            return part.jvPos - 1 + offset;
        offset -= part.width;
    }
    return pos - 1; // not reached: the parts cover the key
}

void RecordBuilder::fail(std::string message)
{
    // Later errors are dropped, so error() names the first misuse.
    if (m_error.empty())
        m_error = std::move(message);
}

} // namespace kv::records
