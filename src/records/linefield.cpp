/*
 * Looks up a field's place by name in a layout's table.
 */
#include "records/linefield.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "records/recordfields.h"

namespace kv::records {

LineField LayoutField(const RecordLayout &layout, std::string_view name, std::size_t index)
{
    // The row must also hold the element, so an index out of range aborts like an unknown name.
    for (const FieldSpec &f : layout.fields)
        if (f.name == name && f.holds(index))
            return {static_cast<std::uint32_t>(f.position(index)), f.width};
    std::fprintf(stderr, "no field %s[%zu] in the %s layout\n", std::string(name).c_str(), index,
                 std::string(layout.kind).c_str());
    std::abort();
}

} // namespace kv::records
