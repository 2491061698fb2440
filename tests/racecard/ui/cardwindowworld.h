#pragma once

#include <string>

#include <QMdiArea>

#include "shell/mainsession.h"
#include "shell/screencontext.h"
#include "shell/linkdispatcher.h"
#include "app/mdiscreenhost.h"
#include "race/currentrace.h"
#include "racecard/ui/racecardwindow.h"
#include "records/recordcache.h"
#include "records/recordreaders.h"
#include "support/fixturetree.h"
#include "support/qtapplication.h"
#include "support/racelines.h"
#include "support/sessionworld.h"

namespace kv::racecard::test {

struct NoDownload : shell::RealtimeDownload {
    int DownloadRealtimeData() override { return 1; }
};

// The application exists before the first widget of the world.
struct WithApplication {
    WithApplication() { testsupport::TestApplication(); }
};

// A main session over a fixture database with the race card registered in an MDI area; "DE"
// through the dispatcher opens the card.
class CardWindowWorld : private WithApplication, protected testsupport::SessionWorld {
protected:
    explicit CardWindowWorld(const std::string &tag)
        : SessionWorld(tag), session(services(), base, root / "bin"), readers(tree.folders(), cache),
          context{session.State(), notifier, tree.folders(), session.Settings(), clock, launcher, readers, cache,
                  currentRace, {}, {}, {}, {}, {}, {}},
          host(&area), dispatcher({session, host, readers, cache, currentRace, download, {}, {}, {}})
    {
        currentRace.emptyRun = &session.EmptyPastRun();
        host.registerScreen<RaceCardWindow>(shell::ScreenKind::Denma, context);
        area.resize(1200, 800);
        area.show();
        session.Settings().AutoRealtime = false;
    }

    RaceCardWindow *card() { return dynamic_cast<RaceCardWindow *>(host.FindScreen(shell::ScreenKind::Denma)); }

    // The id of the fixtures' i-th horse, and its runner line in race `key`, two runners a bracket.
    static std::string HorseId(int i) { return "20161" + std::to_string(10000 + i * 7); }
    static records::RecordBuilder Runner(const std::string &key, int i, const char *division)
    {
        return testsupport::RunnerBuilder(key, HorseId(i), i, division).set("bracket", (i + 1) / 2);
    }

    testsupport::FixtureTree tree;
    shell::MainSession session;
    records::RecordCache cache;
    records::RecordReaders readers;
    race::CurrentRace currentRace;
    shell::ScreenContext context;
    QMdiArea area;
    app::MdiScreenHost host;
    NoDownload download;
    shell::LinkDispatcher dispatcher;
};

} // namespace kv::racecard::test
