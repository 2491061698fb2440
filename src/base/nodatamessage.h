#pragma once

#include <string>

#include "platform/system/notifier.h"

namespace kv::base {

// "<name of the kind>データが見つかりません。" (Shift-JIS): kinds 0 and 1 race, 2 horse,
// 3 jockey, 4 trainer, 5 breeder, 6 owner, 7 breeding horse, 8 progeny, 9 hill training; any
// other kind gives the sentence alone.
[[nodiscard]] std::string NoDataMessageText(int kind);

// Tells the user that no data of the kind was found (information icon, titled "ケルバ").
void ShowNoDataMessage(Notifier &notifier, int kind);

} // namespace kv::base
