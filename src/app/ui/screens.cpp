#include "app/ui/screens.h"

#include "app/ui/mdiscreenhost.h"

// The windows of each subsystem: its includes go into its own slot.

// analysis/ui
#include "analysis/ui/cdatawindow.h"
#include "analysis/ui/coursewindow.h"
#include "analysis/ui/kdatawindow.h"

// calendar/ui
#include "calendar/ui/konshuuwindow.h"
#include "calendar/ui/nitteiwindow.h"
#include "calendar/ui/seisekiwindow.h"
#include "calendar/ui/senshuuwindow.h"

// horses/ui
#include "horses/ui/hanshokuwindow.h"
#include "horses/ui/kcdatawindow.h"
#include "horses/ui/kclistwindow.h"
#include "horses/ui/kettouwindow.h"
#include "horses/ui/sankuwindow.h"
#include "horses/ui/umanushiwindow.h"
#include "horses/ui/umawindow.h"

// lists/ui
#include "lists/ui/hlistwindow.h"
#include "lists/ui/rlistwindow.h"

// personal/ui
#include "personal/ui/bakenwindow.h"
#include "personal/ui/favoritwindow.h"
#include "personal/ui/memowindow.h"

// racecard/ui
#include "racecard/ui/denmawindow.h"

// search/ui
#include "search/ui/kensakuwindow.h"

namespace kv::app {

// One line per screen kind: host.registerScreen<Window>(ScreenKind::X, context), where Window is
// a QWidget and a ScreenWindow made as `Window(const ScreenContext &, QWidget *parent)`. A kind
// without a line opens nothing.
void RegisterScreens(MdiScreenHost &host, const ScreenContext &context)
{
    (void)host;
    (void)context;

    // Uma: horse
    host.registerScreen<horses::UmaWindow>(ScreenKind::Uma, context);

    // Sanku: progeny card
    host.registerScreen<horses::SankuWindow>(ScreenKind::Sanku, context);

    // Denma: race card
    host.registerScreen<racecard::DenmaWindow>(ScreenKind::Denma, context);

    host.registerScreen<calendar::SeisekiWindow>(ScreenKind::Seiseki, context);

    // Umanushi: owner and breeder
    host.registerScreen<horses::UmanushiWindow>(ScreenKind::Umanushi, context);

    // Hanshoku: breeding horse
    host.registerScreen<horses::HanshokuWindow>(ScreenKind::Hanshoku, context);

    // KCData: jockey or trainer profile
    host.registerScreen<horses::KCDataWindow>(ScreenKind::KCData, context);

    // CData: trainer result analysis
    host.registerScreen<analysis::CDataWindow>(ScreenKind::CData, context);

    // KData: jockey result analysis
    host.registerScreen<analysis::KDataWindow>(ScreenKind::KData, context);

    // Kettou: pedigree
    host.registerScreen<horses::KettouWindow>(ScreenKind::Kettou, context);

    // Course: course analysis
    host.registerScreen<analysis::CourseWindow>(ScreenKind::Course, context);

    // HList: horse list
    host.registerScreen<lists::HListWindow>(ScreenKind::HList, context);

    // RList: race result list
    host.registerScreen<lists::RListWindow>(ScreenKind::RList, context);

    // Yosou: prediction check

    host.registerScreen<calendar::KonshuuWindow>(ScreenKind::Konshuu, context);

    // Senshuu: latest results
    host.registerScreen<calendar::SenshuuWindow>(ScreenKind::Senshuu, context);

    host.registerScreen<calendar::NitteiWindow>(ScreenKind::Nittei, context);

    // Kensaku: search
    host.registerScreen<search::KensakuWindow>(ScreenKind::Kensaku, context);

    // KCList: jockey and trainer list
    host.registerScreen<horses::KCListWindow>(ScreenKind::KCList, context);

    // Favorit: favourite horses
    host.registerScreen<personal::FavoritWindow>(ScreenKind::Favorit, context);

    // Memo: memo list
    host.registerScreen<personal::MemoWindow>(ScreenKind::Memo, context);

    // Baken: betting book
    host.registerScreen<personal::BakenWindow>(ScreenKind::Baken, context);
}

} // namespace kv::app
