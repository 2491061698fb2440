#pragma once

#include <functional>
#include <string_view>
#include <string>
#include <vector>

#include "realtime/realtimedownload.h"

class QWidget;

namespace kv::shell {
struct ScreenContext;
}
namespace kv::gui {
class GradientPanel;
class GradientProgressBar;
} // namespace kv::gui
namespace kv::jvlink {
class JVLink;
}

namespace kv::realtime {

// The main window's real-time commands: the "速報データ" menu command with its download window and
// change report, the silent download at the calendar's opening, and the download the race card's
// opening runs on the bottom progress panel.
class RealtimeCommands {
public:
    struct Services {
        const shell::ScreenContext &context;
        jvlink::JVLink &link;
        std::string versionText;
        QWidget *mainWindow = nullptr;                 // owner of the download window
        gui::GradientPanel *progressPanel = nullptr; // GP_Progress of the main window
        gui::GradientProgressBar *progressBar = nullptr;
        std::function<void()> clearMainHover;
        std::function<void(std::string_view topic)> showManualPage;   // a help topic of the manual
        // After the download window: an open race card is rebuilt, an open calendar refreshed.
        std::function<void()> refreshOpenScreens;
    };

    explicit RealtimeCommands(Services services);

    // "速報データ": the meetings around today and their open races, then the download window and
    // the report; without any, the message that nothing can be fetched. The menu command has asked
    // the data-access guard already; this returns at once while a job runs.
    void MI_SokuhouClick();
    // The download window over these dates and races, then the change report and the refresh.
    void RefreshRealtimeData(const std::string &dates, std::vector<std::string> raceKeys);
    // At the calendar's opening: a silent download of the meeting days whose results are still
    // missing. True when a download ran.
    bool AutoDownloadRealtimeData();
    // The download of the request the link dispatcher handed over (the race card's opening), on
    // the main window's progress panel. 0 when JV-Link could not be initialised.
    int DownloadHandedOver();

private:
    [[nodiscard]] RealtimeDownloader downloader();
    int downloadOnPanel(DownloadRequest request);
    [[nodiscard]] int today() const;

    Services m_s;
};

} // namespace kv::realtime
