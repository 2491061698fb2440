#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/mainsession.h"
#include "shell/screenhost.h"

namespace kv::records {
class RecordCache;
class RecordReaders;
}
namespace kv::race {
struct CurrentRace;
}

namespace kv::shell {

// The real-time download of a race day and its races, handed over as handover::Realtime. It sets DownloadBusy while it runs and clears Busy at its end;
// it reports its own failures. 0 when the JV-Link session could not be opened, else 1.
class RealtimeDownload {
public:
    virtual ~RealtimeDownload() = default;
    virtual int DownloadRealtimeData() = 0;
};

// OpenLink: the one way a screen opens another for a record. It reads the record a link kind and
// key name, hands it over through the shared state, and brings the one window of that kind
// forward (running its activation again) or creates it. For the race card it loads the race cache
// first, with a real-time download of the race when the setting asks for it.
class LinkDispatcher {
public:
    struct Services {
        MainSession &session;
        ScreenHost &screens;
        const records::RecordReaders &readers;
        records::RecordCache &cache;   // the schedule files are read whole through it
        race::CurrentRace &currentRace;
        RealtimeDownload &download;
        // Shows (true) or hides (false) the main window's progress panel; may be empty.
        std::function<void(bool)> progressPanel;
        // Lets the user interface breathe during long loads; may be empty.
        std::function<void()> pumpEvents;
        // Shows the hourglass (true) or the default cursor again (false); may be empty.
        std::function<void(bool)> hourglass = {};
    };

    explicit LinkDispatcher(Services services);

    // Unknown kinds (compared exactly) do nothing. Returns at once while Busy is set or data may
    // not be used. Busy is 0 on every return.
    void OpenLink(std::string_view kind, std::string_view key);

private:
    // How the dispatcher runs an open window's activation besides bringing it forward.
    enum class Activation { BringOnly, Before, After };

    void openWindow(ScreenKind kind, Activation activation, std::optional<HandOver> handOver, bool keepOpenMode);
    void openRecordWindow(std::string_view readKind, std::string_view key, ScreenKind screen,
                          Activation activation);
    void openPedigree(std::string_view key);
    void openRaceResult(std::string_view key);
    void openRaceCard(std::string_view kind, std::string_view key);
    void openMeetings(bool results, std::string_view key);
    void openCourse(std::string_view key);
    void openSearchList(ScreenKind kind, Activation activation, std::string_view key);
    [[nodiscard]] bool recordValid(std::string_view kind, const std::string &line) const;
    void scanSchedule(bool results, int year, std::vector<std::string> &list);

    Services m_s;
    AppState &m_state;
    BusyGuard *m_busy = nullptr;  // the running OpenLink's
};

} // namespace kv::shell
