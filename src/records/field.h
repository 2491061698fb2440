#pragma once

#include "platform/text/fixedtext.h"

// Reading fixed-width fields out of a local line (the helpers live with the text layer, which Qel
// shares).
namespace kv::records {

using text::Field;
using text::FieldInt;
using text::FieldView;
using text::TextToIntDef;

} // namespace kv::records
