#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include <gtest/gtest.h>

#include "records/recordbuilder.h"

namespace kv::testsupport {

// One field of a line to build: its name as the record classes name it, a text or a number, and
// the element of an array field.
struct FieldValue {
    FieldValue(std::string_view field, std::string text, std::size_t at = 0)
        : name(field), value(std::move(text)), index(at) {}
    FieldValue(std::string_view field, const char *text, std::size_t at = 0)
        : name(field), value(std::string(text)), index(at) {}
    FieldValue(std::string_view field, long long number, std::size_t at = 0)
        : name(field), value(number), index(at) {}
    FieldValue(std::string_view field, int number, std::size_t at = 0)
        : name(field), value(static_cast<long long>(number)), index(at) {}

    std::string_view name;
    std::variant<std::string, long long> value;
    std::size_t index;
};

inline records::RecordBuilder Build(std::string_view kind, std::initializer_list<FieldValue> fields,
                                    bool timeSeries = false)
{
    records::RecordBuilder b(kind, timeSeries);
    for (const FieldValue &f : fields)
        std::visit([&](const auto &v) { b.set(f.name, v, f.index); }, f.value);
    if (!b.ok())
        ADD_FAILURE() << "building a " << kind << " line: " << b.error();
    return b;
}

// The local line of a record kind with the given fields and every other field blank; a misuse of
// a field fails the running test.
inline std::string LocalLine(std::string_view kind, std::initializer_list<FieldValue> fields,
                             bool timeSeries = false)
{
    return Build(kind, fields, timeSeries).localLine();
}

// The JV-Data record (without CR LF) of the same.
inline std::string JvDataRecord(std::string_view kind, std::initializer_list<FieldValue> fields,
                                bool timeSeries = false)
{
    return Build(kind, fields, timeSeries).jvData();
}

} // namespace kv::testsupport
