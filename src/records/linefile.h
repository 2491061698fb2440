#pragma once

#include "platform/system/linefile.h"

// Text files read whole as lines (the helpers live with the system layer, which Qel shares).
namespace kv::records {

using kv::LoadLineFile;
using kv::SaveLineFile;
using kv::SaveResult;
using kv::SplitLines;

} // namespace kv::records
