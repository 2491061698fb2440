#include "app/screens.h"

#include "app/mdiscreenhost.h"

// The windows of each subsystem: its includes go into its own slot.

// analysis/ui
#include "analysis/ui/traineranalysiswindow.h"
#include "analysis/ui/courseanalysiswindow.h"
#include "analysis/ui/jockeyanalysiswindow.h"

// calendar/ui
#include "calendar/ui/weekraceswindow.h"
#include "calendar/ui/calendarwindow.h"
#include "calendar/ui/raceresultwindow.h"
#include "calendar/ui/dayresultswindow.h"

// horses/ui
#include "horses/ui/breedinghorsewindow.h"
#include "horses/ui/personprofilewindow.h"
#include "horses/ui/personlistwindow.h"
#include "horses/ui/pedigreewindow.h"
#include "horses/ui/progenywindow.h"
#include "horses/ui/ownerbreederwindow.h"
#include "horses/ui/horsewindow.h"

// lists/ui
#include "lists/ui/horselistwindow.h"
#include "lists/ui/predictioncheckwindow.h"
#include "lists/ui/raceresultlistwindow.h"

// personal/ui
#include "personal/ui/bettingbookwindow.h"
#include "personal/ui/favouriteswindow.h"
#include "personal/ui/memolistwindow.h"

// racecard/ui
#include "racecard/ui/racecardwindow.h"

// search/ui
#include "search/ui/searchwindow.h"

namespace kv::app {

// One line per screen kind: host.registerScreen<Window>(shell::ScreenKind::X, context), where Window is
// a QWidget and a shell::ScreenWindow made as `Window(const shell::ScreenContext &, QWidget *parent)`. A kind
// without a line opens nothing.
void RegisterScreens(MdiScreenHost &host, const shell::ScreenContext &context)
{
    (void)host;
    (void)context;

    // Uma: horse
    host.registerScreen<horses::HorseWindow>(shell::ScreenKind::Uma, context);

    // Sanku: progeny card
    host.registerScreen<horses::ProgenyWindow>(shell::ScreenKind::Sanku, context);

    // Denma: race card
    host.registerScreen<racecard::RaceCardWindow>(shell::ScreenKind::Denma, context);

    host.registerScreen<calendar::RaceResultWindow>(shell::ScreenKind::Seiseki, context);

    // Umanushi: owner and breeder
    host.registerScreen<horses::OwnerBreederWindow>(shell::ScreenKind::Umanushi, context);

    // Hanshoku: breeding horse
    host.registerScreen<horses::BreedingHorseWindow>(shell::ScreenKind::Hanshoku, context);

    // KCData: jockey or trainer profile
    host.registerScreen<horses::PersonProfileWindow>(shell::ScreenKind::KCData, context);

    // CData: trainer result analysis
    host.registerScreen<analysis::TrainerAnalysisWindow>(shell::ScreenKind::CData, context);

    // KData: jockey result analysis
    host.registerScreen<analysis::JockeyAnalysisWindow>(shell::ScreenKind::KData, context);

    // Kettou: pedigree
    host.registerScreen<horses::PedigreeWindow>(shell::ScreenKind::Kettou, context);

    // Course: course analysis
    host.registerScreen<analysis::CourseAnalysisWindow>(shell::ScreenKind::Course, context);

    // HList: horse list
    host.registerScreen<lists::HorseListWindow>(shell::ScreenKind::HList, context);

    // RList: race result list
    host.registerScreen<lists::RaceResultListWindow>(shell::ScreenKind::RList, context);

    // Yosou: prediction check
    host.registerScreen<lists::PredictionCheckWindow>(shell::ScreenKind::Yosou, context);

    host.registerScreen<calendar::WeekRacesWindow>(shell::ScreenKind::Konshuu, context);

    // Senshuu: latest results
    host.registerScreen<calendar::DayResultsWindow>(shell::ScreenKind::Senshuu, context);

    host.registerScreen<calendar::CalendarWindow>(shell::ScreenKind::Nittei, context);

    // Kensaku: search
    host.registerScreen<search::SearchWindow>(shell::ScreenKind::Kensaku, context);

    // KCList: jockey and trainer list
    host.registerScreen<horses::PersonListWindow>(shell::ScreenKind::KCList, context);

    // Favorit: favourite horses
    host.registerScreen<personal::FavouritesWindow>(shell::ScreenKind::Favorit, context);

    // Memo: memo list
    host.registerScreen<personal::MemoListWindow>(shell::ScreenKind::Memo, context);

    // Baken: betting book
    host.registerScreen<personal::BettingBookWindow>(shell::ScreenKind::Baken, context);
}

} // namespace kv::app
