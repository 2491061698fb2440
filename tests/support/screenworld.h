#pragma once

#include <string>
#include <utility>
#include <vector>

#include "shell/optionsettings.h"
#include "shell/screencontext.h"
#include "platform/system/clock.h"
#include "race/currentrace.h"
#include "records/recordcache.h"
#include "records/recordreaders.h"
#include "support/fixturetree.h"
#include "support/qtapplication.h"
#include "support/recordinglauncher.h"
#include "support/recordingnotifier.h"

namespace kv::testsupport {

// What a calendar window is given: a fixture tree, the application state, recorded messages and
// starts, a fixed clock, and the links the window opens (kind, key) in order.
struct ScreenWorld {
    using Link = std::pair<std::string, std::string>;

    explicit ScreenWorld(const LocalDateTime &now) : clock(now) { TestApplication(); }

    FixtureTree tree;
    kv::shell::AppState state;
    RecordingNotifier notifier;
    kv::shell::OptionSettings settings;
    kv::FixedClock clock;
    RecordingLauncher launcher;
    kv::records::RecordCache cache;
    kv::records::RecordReaders readers{tree.folders(), cache};
    kv::race::CurrentRace currentRace;
    std::vector<Link> links;
    kv::shell::ScreenContext context{state, notifier, tree.folders(), settings, clock, launcher, readers, cache, currentRace,
                                   [this](std::string_view kind, std::string_view key) {
                                       links.emplace_back(std::string(kind), std::string(key));
                                   },
                                   {}, {}, {}, {}, {}};
};

} // namespace kv::testsupport
