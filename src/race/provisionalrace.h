#pragma once

#include "records/recordreaders.h"

namespace kv::records {
class JV_RA;
class JV_TK;
} // namespace kv::records

namespace kv::race {

// Before the draw the database may hold only a race's special registration. These build from it a
// provisional race of data division "T" and its nominated horses as runners, so that the race card
// can still be shown.

// Fills `race` (an empty race record) from the registration.
void RaceFromTK(const records::JV_TK &registration, records::JV_RA &race);

// One runner per nominated horse, in the registration's order, numbered 1, 2, ... Each runner key
// is the race key, the horse id and a three-digit sequence number: 29 characters, one longer than
// the key of a runner line, so the horse number must never be taken from it.
[[nodiscard]] records::RaceHorseList RaceHorsesFromTK(const records::JV_TK &registration);

} // namespace kv::race
