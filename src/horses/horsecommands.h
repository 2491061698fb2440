#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kv::records {
class JV_UM;
}

// What the horse record's commands hand on: the race list request, the date of the date list,
// the links of the header panels. Texts are Shift-JIS.
namespace kv::horses {

// The race result list's request for the history rows as the grid shows them (their column 0
// cells, row 1 on): the header "新規成績" (by race) or "新規競走馬" + the horse's name (by
// horse), then the race key (characters 13-28) of every row whose racecourse code (characters
// 21-22) is a number.
[[nodiscard]] std::vector<std::string> HorseRaceListRequest(bool byHorse, std::string_view horseName,
                                                            const std::vector<std::string> &historyCells);

// The date the window is shown as of for an item of the date list: "" for item 0 ("全データ"),
// else yyyymmdd of a "yyyy/ m/ d" item.
[[nodiscard]] std::string DateOfDateItem(int index, std::string_view item);

struct PanelLink {
    std::string kind;
    std::string key;
};

// The link of a header panel by its name ("GP_Name", "GP_Kettouf", ... "GP_Kyusha"); none for
// the panels that open nothing.
[[nodiscard]] std::optional<PanelLink> HeaderPanelLink(std::string_view panel, const records::JV_UM &horse);

} // namespace kv::horses
