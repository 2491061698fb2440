/*
 * Turns what the horse record shows, its grid cells, date items and panel names, into the keys
 * that other windows are asked for. The functions share no state. The first two read fixed
 * character positions, so the cell and item texts must keep their layout.
 */
#include "horses/horsecommands.h"

#include "platform/text/cp932.h"
#include "platform/text/fixedtext.h"
#include "records/field.h"
#include "records/jv_um.h"
#include "records/textutil.h"

namespace kv::horses {

using records::FieldView;

std::vector<std::string> HorseRaceListRequest(bool byHorse, std::string_view horseName,
                                              const std::vector<std::string> &historyCells)
{
    std::vector<std::string> lines;
    lines.push_back(byHorse ? text::sj("新規競走馬") + std::string(horseName) : text::sj("新規成績"));
    for (const std::string &cell : historyCells) {
        // The race key begins at character 13, so its ninth and tenth characters, the racecourse
        // code, stand at 21 and 22.
        const std::string_view course = FieldView(cell, 21, 2);
        // The empty-history row has no key; overseas races carry no numeric racecourse.
        if (course.size() == 2 && text::AllDigits(course))
            lines.emplace_back(FieldView(cell, 13, 16));
    }
    return lines;
}

std::string DateOfDateItem(int index, std::string_view item)
{
    if (index <= 0)
        return {};
    // The slashes are skipped and blanks become zeros: "2023/ 5/ 7" gives "20230507".
    return std::string(FieldView(item, 1, 4)) + text::SwapSpacesAndZeros(true, FieldView(item, 6, 2)) +
           text::SwapSpacesAndZeros(true, FieldView(item, 9, 2));
}

std::optional<PanelLink> HeaderPanelLink(std::string_view panel, const records::JV_UM &horse)
{
    const auto &n = horse.ancestorNumber;
    if (panel == "GP_Name")
        return PanelLink{"BL", "UM" + horse.horseId};
    // The leading "1" or "2" tells sire from dam in an HN key, so it must agree with the ancestor
    // picked from the array.
    if (panel == "GP_Kettouf")
        return PanelLink{"HN", "1" + n[0]};
    if (panel == "GP_Kettoum")
        return PanelLink{"HN", "2" + n[1]};
    // The grandparents follow the parents: the dam's sire and dam stand at 4 and 5.
    if (panel == "GP_Kettoumf")
        return PanelLink{"HN", "1" + n[4]};
    if (panel == "GP_Kettoumm")
        return PanelLink{"HN", "2" + n[5]};
    if (panel == "GP_Seisan")
        return PanelLink{"BR", horse.breederCode};
    if (panel == "GP_Umanushi")
        return PanelLink{"BN", horse.ownerCode};
    if (panel == "GP_Kyusha")
        return PanelLink{"CH", horse.trainerCode};
    return std::nullopt;
}

} // namespace kv::horses
