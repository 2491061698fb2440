#pragma once

#include "records/jv_krs.h"

namespace kv::race {

// The past run screens show where a runner has no such run: key of 26 zeros (horse id of ten,
// race key of sixteen), blank texts, zero numbers, time index and pace class -1 (not known).
[[nodiscard]] records::JV_KRS MakeEmptyPastRun();

} // namespace kv::race
