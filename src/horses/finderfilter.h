#pragma once

#include <string>
#include <string_view>

namespace kv::horses {

// The filter panel of the owner and breeder window and of the breeding-horse window: the range
// of ages and which horses count. Each window keeps it as one settings line of seven characters:
// 1-2 the youngest age, 3-4 the oldest (each right-aligned), then "1" or "0" for 抹消馬, 現役馬
// and 産駒.
struct FinderFilter {
    int youngest = 0;
    int oldest = 99;
    bool deregistered = false;  // 抹消馬
    bool active = false;        // 現役馬
    bool progeny = false;       // 産駒: foals without a racehorse record
};

// The ages run 0-99 as the panel's up-downs do.
inline constexpr int kFinderAgeMax = 99;

// The panel of a settings line: an age that is not a number gives `youngestDefault` (the owner
// window 2, the breeding-horse window 0) or 99; a box is checked only by "1".
[[nodiscard]] FinderFilter ReadFinderFilter(std::string_view line, int youngestDefault);

// The full seven-character line of the panel.
[[nodiscard]] std::string FinderFilterLine(const FinderFilter &filter);

// An age right-aligned in two characters, as the settings line and the search lines write it.
[[nodiscard]] std::string AgeText(int age);

} // namespace kv::horses
