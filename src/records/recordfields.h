#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "records/field.h"
#include "records/recordfiles.h"

// The field tables of the record kinds. One table per kind names every field the system reads:
// its place in the local line, its width and what kind of value it holds. The record classes
// parse through these tables, and RecordBuilder writes lines through the same tables, so a line
// built by field name is read back by the class exactly as written.
namespace kv::records {

enum class FieldKind : std::uint8_t {
    Text,   // the bytes as they stand, untrimmed
    Number, // decimal text: leading blanks and a sign allowed, anything else reads 0
    Flag,   // true when the single character is "1"
};

// One entry of a field table. An array field is one entry per run of equally spaced elements:
// element `first + k` (k < count) stands at pos + k * stride. A field that a record holds as a
// table of rows and columns is addressed by its flat index row * columns + column.
struct FieldSpec {
    std::string_view name;
    std::uint32_t pos = 0; // 1-based position in the local line of element `first`
    std::uint32_t width = 0;
    FieldKind kind = FieldKind::Text;
    bool isKey = false; // filled even when the record is built without its full flag
    std::uint32_t count = 1;
    std::uint32_t stride = 0;
    std::uint32_t first = 0;
    void (*store)(void *record, std::string_view text, std::size_t index) = nullptr;

    [[nodiscard]] consteval FieldSpec key() const
    {
        FieldSpec f = *this;
        f.isKey = true;
        return f;
    }
    [[nodiscard]] consteval FieldSpec repeat(std::uint32_t n, std::uint32_t step) const
    {
        FieldSpec f = *this;
        f.count = n;
        f.stride = step;
        return f;
    }
    // The run fills the elements from `index` on (a record whose array is laid out in groups).
    [[nodiscard]] consteval FieldSpec from(std::uint32_t index) const
    {
        FieldSpec f = *this;
        f.first = index;
        return f;
    }
    [[nodiscard]] constexpr bool holds(std::size_t index) const
    {
        return index >= first && index < first + count;
    }
    [[nodiscard]] constexpr std::size_t position(std::size_t index) const
    {
        return pos + (index - first) * stride;
    }
};

// One stretch of the JV-Data record that goes into the sort key of the local line.
struct KeyPart {
    std::uint32_t jvPos; // 1-based position in the JV-Data record
    std::uint32_t width;
};

// How one record kind lies in a local line.
struct RecordLayout {
    std::string_view kind;
    std::size_t keyLength = 0; // characters 3 .. 2 + keyLength (KRS: 1 .. keyLength)
    std::span<const KeyPart> keyParts; // empty for KRS, which has no JV-Data form
    std::span<const FieldSpec> fields;
    // The fields applied with every store known at compile time (FieldsParser), to a line of
    // the layout's length (false for any other); without it ParseFields walks the table.
    bool (*parse)(void *record, std::string_view line, bool full) = nullptr;
    std::size_t lineLength = static_cast<std::size_t>(RecordLengthOf(kind));

    // The local line length of the kind (RecordLength; the plain form for O1 and O2).
    [[nodiscard]] constexpr std::size_t length() const { return lineLength; }
    [[nodiscard]] bool hasKindPrefix() const { return !keyParts.empty(); }
};

// The layout of a record kind ("RA", "SE", ..., "KRS"), or nullptr for any other text.
[[nodiscard]] const RecordLayout *FindRecordLayout(std::string_view kind);

// The local line of a JV-Data record (without its CR LF) by the layout of its kind: the kind, the
// key cut out of the record by the layout's key parts, then the record from its third character.
// Serves the kinds that only the database holds, which the real-time conversion refuses. Empty
// for a kind without a keyed layout or a record that is not the kind's exact length.
[[nodiscard]] std::string LocalLineByLayout(std::string_view kind, std::string_view record);

// The layouts of the record classes.
[[nodiscard]] const RecordLayout &RaLayout();
[[nodiscard]] const RecordLayout &SeLayout();
[[nodiscard]] const RecordLayout &KrsLayout();
[[nodiscard]] const RecordLayout &RcLayout();
[[nodiscard]] const RecordLayout &HrLayout();
[[nodiscard]] const RecordLayout &O1Layout();
[[nodiscard]] const RecordLayout &O2Layout();
[[nodiscard]] const RecordLayout &O3Layout();
[[nodiscard]] const RecordLayout &O4Layout();
[[nodiscard]] const RecordLayout &O5Layout();
[[nodiscard]] const RecordLayout &O6Layout();
[[nodiscard]] const RecordLayout &UmLayout();
[[nodiscard]] const RecordLayout &SkLayout();
[[nodiscard]] const RecordLayout &HnLayout();
[[nodiscard]] const RecordLayout &BnLayout();
[[nodiscard]] const RecordLayout &BrLayout();
[[nodiscard]] const RecordLayout &KsLayout();
[[nodiscard]] const RecordLayout &ChLayout();
[[nodiscard]] const RecordLayout &AvLayout();
[[nodiscard]] const RecordLayout &JcLayout();
[[nodiscard]] const RecordLayout &WhLayout();
[[nodiscard]] const RecordLayout &TcLayout();
[[nodiscard]] const RecordLayout &CcLayout();
[[nodiscard]] const RecordLayout &WeLayout();
[[nodiscard]] const RecordLayout &YsLayout();
[[nodiscard]] const RecordLayout &TkLayout();

// The fields of the odds kinds that stand one by one (head, sales flags, vote totals); the
// classes read their entry arrays in one loop each (records/oddsentries.h).
[[nodiscard]] const RecordLayout &O1ScalarLayout();
[[nodiscard]] const RecordLayout &O2ScalarLayout();
[[nodiscard]] const RecordLayout &O3ScalarLayout();
[[nodiscard]] const RecordLayout &O4ScalarLayout();
[[nodiscard]] const RecordLayout &O5ScalarLayout();
[[nodiscard]] const RecordLayout &O6ScalarLayout();

// Fills the record from the line through the layout's fields: the key fields always, the others
// only when `full` is set. The caller has checked the line's length.
void ParseFields(void *record, std::string_view line, const RecordLayout &layout, bool full);

// The common start of every record constructor: sets Full, and when the line has the layout's
// length sets Valid and parses it. Returns true when the derived fields are to be completed
// (the line was valid and `full` set).
template <class R>
bool ParseRecord(R &record, std::string_view line, bool full, const RecordLayout &layout)
{
    record.Full = full;
    if (line.size() != layout.length())
        return false;
    record.Valid = true;
    ParseFields(&record, line, layout, full);
    return full;
}

// True when the text does not read as a number other than 0 (blank, not numeric, or zero).
[[nodiscard]] bool ReadsAsZero(std::string_view text);

namespace detail {

template <class T> struct IsSequence : std::false_type {};
template <class T, std::size_t N> struct IsSequence<std::array<T, N>> : std::true_type {};
template <class T> struct IsSequence<std::vector<T>> : std::true_type {};

// Element `index` of an array member (a table of rows and columns by flat index); a plain member
// is its own only element.
template <class T> constexpr auto &Element(T &value, std::size_t index)
{
    if constexpr (IsSequence<T>::value) {
        using Row = typename T::value_type;
        if constexpr (IsSequence<Row>::value) {
            constexpr std::size_t columns = std::tuple_size_v<Row>;
            return value[index / columns][index % columns];
        } else {
            return value[index];
        }
    } else {
        return value;
    }
}

// Inlined into the table's parse with the number reader, which the compiler would otherwise
// keep as a call per field.
template <class T> [[gnu::always_inline]] inline void StoreValue(T &target, std::string_view text)
{
    if constexpr (std::is_same_v<T, std::string>)
        target.assign(text);
    else if constexpr (std::is_same_v<T, bool>)
        target = text == "1";
    else
        target = static_cast<T>(FieldNumber(text));
}

template <class T> consteval FieldKind KindOf()
{
    if constexpr (std::is_same_v<T, std::string>)
        return FieldKind::Text;
    else if constexpr (std::is_same_v<T, bool>)
        return FieldKind::Flag;
    else
        return FieldKind::Number;
}

template <class R, auto M>
[[gnu::always_inline]] inline void StoreMember(void *record, std::string_view text, std::size_t index)
{
    StoreValue(Element(static_cast<R *>(record)->*M, index), text);
}

template <class R, auto A, auto M>
void StoreInElement(void *record, std::string_view text, std::size_t index)
{
    StoreValue(Element(static_cast<R *>(record)->*A, index).*M, text);
}

template <class R, auto A, auto M, std::size_t J>
void StoreInElementAt(void *record, std::string_view text, std::size_t index)
{
    StoreValue((Element(static_cast<R *>(record)->*A, index).*M)[J], text);
}

template <class R, auto M> using MemberType = std::remove_cvref_t<decltype(std::declval<R &>().*M)>;

} // namespace detail

// Field table entries of record class R.
template <class R> struct FieldOf {
    // A member of R (or each element of an array member).
    template <auto M> static consteval FieldSpec at(std::string_view name, std::uint32_t pos,
                                                    std::uint32_t width)
    {
        using Leaf = std::remove_cvref_t<decltype(detail::Element(
            std::declval<detail::MemberType<R, M> &>(), 0))>;
        return {name, pos, width, detail::KindOf<Leaf>(), false, 1, 0, 0,
                &detail::StoreMember<R, M>};
    }
    // Member M of each element of the array member A.
    template <auto A, auto M> static consteval FieldSpec in(std::string_view name,
                                                            std::uint32_t pos, std::uint32_t width)
    {
        using Entry = std::remove_cvref_t<decltype(detail::Element(
            std::declval<detail::MemberType<R, A> &>(), 0))>;
        return {name, pos, width, detail::KindOf<detail::MemberType<Entry, M>>(), false, 1, 0, 0,
                &detail::StoreInElement<R, A, M>};
    }
    // Element J of the array member M of each element of the array member A.
    template <auto A, auto M, std::size_t J>
    static consteval FieldSpec in(std::string_view name, std::uint32_t pos, std::uint32_t width)
    {
        using Entry = std::remove_cvref_t<decltype(detail::Element(
            std::declval<detail::MemberType<R, A> &>(), 0))>;
        using Leaf = typename detail::MemberType<Entry, M>::value_type;
        return {name, pos, width, detail::KindOf<Leaf>(), false, 1, 0, 0,
                &detail::StoreInElementAt<R, A, M, J>};
    }
};

namespace detail {

// One entry of a field table applied to a line of the layout's length, the entry being a
// constant: its store is a direct call the compiler can inline, and its place and width are
// numbers in the code.
template <const auto &Fields, std::size_t Length, std::size_t I>
void StoreField(void *record, const char *line, bool full)
{
    constexpr FieldSpec f = Fields[I];
    static_assert(f.pos >= 1 && f.pos + (f.count - 1) * f.stride + f.width - 1 <= Length,
                  "a field reaches past the end of its line");
    if (!f.isKey && !full)
        return;
    for (std::size_t k = 0; k < f.count; ++k)
        f.store(record, std::string_view(line + f.pos - 1 + k * f.stride, f.width), f.first + k);
}

template <const auto &Fields, std::size_t Length, std::size_t... I>
void StoreFields(void *record, const char *line, bool full, std::index_sequence<I...>)
{
    (StoreField<Fields, Length, I>(record, line, full), ...);
}

} // namespace detail

// What ParseFields does with a table, made for one constant table and line length: every entry
// in table order. A line of another length is read through the table by ParseFields.
template <const auto &Fields, std::size_t Length>
bool FieldsParser(void *record, std::string_view line, bool full)
{
    if (line.size() != Length)
        return false;
    detail::StoreFields<Fields, Length>(record, line.data(), full,
                                        std::make_index_sequence<std::size(Fields)>());
    return true;
}

// Tables built from parts (a shared head and the kind's own fields) are joined into one.
template <std::size_t... N> consteval auto JoinFields(const std::array<FieldSpec, N> &...parts)
{
    std::array<FieldSpec, (N + ...)> all{};
    std::size_t i = 0;
    ((std::copy(parts.begin(), parts.end(), all.begin() + i), i += N), ...);
    return all;
}

} // namespace kv::records
