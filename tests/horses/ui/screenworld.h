#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>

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

namespace kv::horses {

using Link = std::pair<std::string, std::string>;

// A screen's context over a fixture database: recorded messages and links, a clock on 6 May 2026.
// A "UM" link hands the horse's line over, as the dispatcher does; like it, no link opens while the
// data-access guard refuses.
struct ScreenWorld {
    testsupport::FixtureTree tree;
    shell::AppState state;
    testsupport::RecordingNotifier notifier;
    shell::OptionSettings settings;
    FixedClock clock{{2026, 5, 6, 12, 0, 0}};
    testsupport::RecordingLauncher launcher;
    records::RecordCache cache;
    records::RecordReaders readers{tree.folders(), cache};
    race::CurrentRace currentRace;
    std::vector<Link> links;
    shell::ScreenContext context{state, notifier, tree.folders(), settings, clock, launcher, readers, cache, currentRace,
                               [this](std::string_view kind, std::string_view key) {
                                   if (shell::DataAccessRefused(context))
                                       return;
                                   links.emplace_back(std::string(kind), std::string(key));
                                   if (kind == "UM")
                                       handOver(shell::ScreenKind::Uma, readers.ReadRecordLine("UM", key));
                               },
                               {}, {}, {}, {}, {}};

    ScreenWorld()
    {
        testsupport::TestApplication();
        std::filesystem::create_directories(tree.folders().userFolder);
    }

    void handOver(shell::ScreenKind kind, std::string line)
    {
        state.handOver = shell::handover::Record{std::move(line)};
        state.SetPending(kind);
    }
};

template <class T>
T *Child(QWidget &w, const char *name)
{
    return w.findChild<T *>(QString::fromLatin1(name));
}

// A left click's release on the widget.
inline void Click(QWidget *w)
{
    QMouseEvent up(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::NoButton,
                   Qt::NoModifier);
    QCoreApplication::sendEvent(w, &up);
}

} // namespace kv::horses
