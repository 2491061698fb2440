#pragma once

#include <string>
#include <string_view>

// Qel's own code tables: shorter than the main program's, since the viewer only names JRA
// racecourses and shows a going in one character. Texts are CP932 bytes.
namespace kv::replay {

// The code read as a number (0 when not one): 1 "札幌" .. 10 "小倉"; any other code "".
[[nodiscard]] std::string RacecourseName(std::string_view code);

// Long form: 1 "出走取消", 2 "発走除外", 3 "競走除外", 4 "競走中止", 5 place + "着失格",
// 6 "落馬再騎", 7 place + "着降着"; short form: 1 "取消", 2 and 3 "除外", 4 "中止", 5 place + "失",
// 6 "落再", 7 place + "降". The place is DigitToFullWidth of it (0-9 full-width, 12 as "12"). Any
// other code " " (one blank).
[[nodiscard]] std::string AbnormalResultText(int place, int code, bool longForm);

// 1 "良", 2 "稍", 3 "重", any other code "不".
[[nodiscard]] std::string GoingText(int code);

} // namespace kv::replay
