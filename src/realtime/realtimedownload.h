#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/system/notifier.h"

namespace kv::jvlink {
class JVLink;
}

// The real-time ("速報") download: fetches the data of race days and races from JV-Link and merges
// it into the real-time tree of the database.
//
// RT/<yyyymmdd>/<kind>.dat holds every line of a kind whose key begins with that date, sorted on
// the key column (case-insensitive, as InsertSortedByKey keeps it), one line a key; a record
// replaces the stored line of its key only when CompareRaceKeys finds it newer. The time-series
// odds files RT/Jikei/<yyyymmdd>/<kind><date><course><race>.dat are never merged: the lines of a
// run replace the file. Every file is saved atomically and only when its lines changed.
namespace kv::realtime {

// The data specs in the order they run, with the name the status lines give them.
struct RealtimeSpec {
    const char *spec;          // "0B12"
    const char *name;          // UTF-8: "速報レース情報"
    bool byRace;               // the key is a race key (else a date)
    bool timeSeries;           // runs only with the time-series setting; filed in time-series mode
};
[[nodiscard]] const std::vector<RealtimeSpec> &RealtimeSpecs();

// What the caller shows the run on. Every member may stay a no-op: the automatic download shows
// only a status panel, the download window a label, a bar and the "中止" box.
class DownloadView {
public:
    virtual ~DownloadView() = default;
    // A status text (CP932) for the label or panel.
    virtual void showStatus(std::string_view text) { (void)text; }
    [[nodiscard]] virtual bool hasBar() const { return false; }
    // Sets the bar's maximum and moves it back to 0.
    virtual void resetBar(int maximum) { (void)maximum; }
    virtual void stepBar() {}
    // The main window's bottom bar, filled when a file of the stream ends and at the end of the run.
    virtual void fillMainBar() {}
    [[nodiscard]] virtual bool hasCancelBox() const { return false; }
    // Enables the cancel box; disabling also unticks it.
    virtual void enableCancelBox(bool enabled) { (void)enabled; }
    [[nodiscard]] virtual bool cancelTicked() { return false; }
    // Lets pending window messages run (the cancel box among them).
    virtual void pumpEvents() {}
    // The hourglass while the run goes on (true), the normal cursor after (false).
    virtual void busyCursor(bool busy) { (void)busy; }
};

// What one run fetches: the dates of LinkRecord (8 characters each; one date when it is shorter
// than 9 characters, none when empty) and the race keys of LinkList.
struct DownloadRequest {
    std::string linkRecord;
    std::vector<std::string> linkList;
    bool timeSeries = false;   // Option.dat line 11: on unless its first character is "*"
};

struct DownloadOutcome {
    int result = 0;            // 0: JV-Link could not be initialised; 1: the run took place
    bool opened = false;       // some JVRTOpen succeeded
    bool cancelled = false;    // the user, an error or an exception ended it
    bool incomplete = false;   // a file was still being fetched and some of its data is missing
    int filesWritten = 0;
};

// The application's busy flags, which the run clears on every way out.
struct DownloadFlags {
    bool &busy;
    bool &downloadBusy;
};

class RealtimeDownloader {
public:
    struct Services {
        jvlink::JVLink &link;
        Notifier &notifier;
        std::filesystem::path realtimeFolder;   // the database's RT folder
        std::string softwareId;                 // what JVInit is given
        // Waits that many milliseconds before a file still being fetched is read again.
        std::function<void(int)> wait;
    };

    explicit RealtimeDownloader(Services services);

    // Runs the download. The caller has set Busy; the run sets DownloadBusy and clears both at its
    // end, also when JV-Link cannot be initialised and after an exception. Every open stream is
    // closed before the next key and on the way out.
    DownloadOutcome DownloadRealtimeData(const DownloadRequest &request, DownloadView &view, DownloadFlags flags);

    // The identifier JVInit gets: the registered software id, "/Kelvaro/Ver" and the version.
    [[nodiscard]] static std::string SoftwareId(std::string_view versionText);

private:
    class Run;
    Services m_s;
};

// The dates of a LinkRecord text, 8 characters each.
[[nodiscard]] std::vector<std::string> LinkRecordDates(std::string_view linkRecord);

} // namespace kv::realtime
