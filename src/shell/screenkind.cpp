/*
 * Maps a screen kind to the fixed name of its window; the names are string literals, so a returned
 * view stays valid for the whole run.
 */
#include "shell/screenkind.h"

namespace kv::shell {

std::string_view WindowName(ScreenKind kind)
{
    // There is no default label, so compilers that warn about unhandled enumerators can report a
    // kind added without a name.
    switch (kind) {
    case ScreenKind::Uma: return "UmaForm";
    case ScreenKind::Sanku: return "SankuForm";
    case ScreenKind::Denma: return "DenmaForm";
    case ScreenKind::Seiseki: return "SeisekiForm";
    case ScreenKind::Umanushi: return "UmanushiForm";
    case ScreenKind::Hanshoku: return "HanshokuForm";
    case ScreenKind::KCData: return "KCDataForm";
    case ScreenKind::CData: return "CDataForm";
    case ScreenKind::KData: return "KDataForm";
    case ScreenKind::Kettou: return "KettouForm";
    case ScreenKind::Course: return "CourseForm";
    case ScreenKind::HList: return "HListForm";
    case ScreenKind::RList: return "RListForm";
    case ScreenKind::Yosou: return "YosouForm";
    case ScreenKind::Konshuu: return "KonshuuForm";
    case ScreenKind::Senshuu: return "SenshuuForm";
    case ScreenKind::Nittei: return "NitteiForm";
    case ScreenKind::Kensaku: return "KensakuForm";
    case ScreenKind::KCList: return "KCListForm";
    case ScreenKind::Favorit: return "FavoritForm";
    case ScreenKind::Memo: return "MemoForm";
    case ScreenKind::Baken: return "BakenForm";
    }
    // Reached only by a value that is no enumerator, such as kScreenKindCount cast to the type; it
    // gives an empty name.
    return {};
}

} // namespace kv::shell
