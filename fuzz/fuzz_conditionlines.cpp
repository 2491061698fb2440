// The search's condition lines as they come back from HKensaku.dat and RKensaku.dat: each line
// read back into its tab's editor, and put into a list.

#include <cstddef>
#include <cstdint>

#include "fuzzinput.h"
#include "search/conditionfields.h"
#include "search/conditionlines.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const kv::fuzz::Input in = kv::fuzz::Take(data, size);
    const bool race = (in.choice & 1) != 0;
    static const std::vector<kv::search::FieldEditor> horseFields = kv::search::ConditionFields(false, 2026);
    static const std::vector<kv::search::FieldEditor> raceFields = kv::search::ConditionFields(true, 2026);
    const auto &fields = race ? raceFields : horseFields;
    std::vector<std::string> list;
    for (const std::string &line : in.lines) {
        kv::search::ReadBackResult r = kv::search::ReadConditionLine(race, line, fields);
        if (r.field >= 0 && r.editorLive)
            (void)kv::search::BuildConditionLine(race, r.field, r.values);
        (void)kv::search::PutConditionLine(list, line);
    }
    return 0;
}
