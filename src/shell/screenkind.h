#pragma once

#include <cstddef>
#include <string_view>

namespace kv::shell {

// The child windows of the main window. There is at most one of each, found by its window name.
enum class ScreenKind {
    Uma,        // horse
    Sanku,      // progeny card
    Denma,      // race card
    Seiseki,    // race result
    Umanushi,   // owner and breeder
    Hanshoku,   // breeding horse
    KCData,     // jockey or trainer profile
    CData,      // trainer result analysis
    KData,      // jockey result analysis
    Kettou,     // pedigree
    Course,     // course analysis
    HList,      // horse list
    RList,      // race result list
    Yosou,      // prediction check
    Konshuu,    // this week's races
    Senshuu,    // latest results
    Nittei,     // race calendar
    Kensaku,    // search
    KCList,     // jockey and trainer list
    Favorit,    // favourite horses
    Memo,       // memo list
    Baken,      // betting book
};

// How many kinds there are; ScreenKind values run from 0 to kScreenKindCount - 1.
inline constexpr std::size_t kScreenKindCount = static_cast<std::size_t>(ScreenKind::Baken) + 1;

// "UmaForm", "DenmaForm", ...
[[nodiscard]] std::string_view WindowName(ScreenKind kind);

} // namespace kv::shell
