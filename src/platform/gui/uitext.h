#pragma once

#include <string>
#include <string_view>

#include <QString>

// The one place where the UI turns Shift-JIS texts of the core into QString and back.
namespace kv::gui {

[[nodiscard]] QString ToQString(std::string_view sjis);

// A character with no Shift-JIS form becomes "?".
[[nodiscard]] std::string ToSjis(const QString &text);

} // namespace kv::gui
