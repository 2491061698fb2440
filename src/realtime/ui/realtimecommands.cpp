/*
 * Starts real-time downloads for the main window, from the menu, silently, or from a handed-over
 * request. The menu path chooses the races, leaves dates and race keys in the shared AppState,
 * runs the modal window, then builds the change report, refreshes the open screens and shows the
 * messages. The other two paths run the downloader directly, with a PanelView that puts the status
 * on the bottom panel. The paths share the Busy and DownloadBusy flags, which the run clears when
 * it ends.
 */
#include "realtime/ui/realtimecommands.h"

#include <chrono>
#include <thread>

#include <QApplication>
#include <QCoreApplication>

#include "shell/appstate.h"
#include "shell/screencontext.h"
#include "base/messages.h"
#include "platform/gui/gradientpanel.h"
#include "platform/gui/gradientprogressbar.h"
#include "platform/gui/uitext.h"
#include "platform/text/cp932.h"
#include "realtime/changereport.h"
#include "realtime/realtimechoice.h"
#include "realtime/ui/realtimedownloadwindow.h"
#include "records/recordcache.h"

namespace kv::realtime {

using text::sj;

namespace {

// The bottom panel of the main window as the download sees it: its caption shows the status.
class PanelView : public DownloadView {
public:
    PanelView(gui::GradientPanel *panel, gui::GradientProgressBar *bar) : m_panel(panel), m_bar(bar) {}
    // A run that ends without busyCursor(false) would leave its override cursor on the whole
    // application, so the view takes it back here.
    ~PanelView() override
    {
        if (m_cursor)
            QApplication::restoreOverrideCursor();
    }
    void showStatus(std::string_view text) override
    {
        if (m_panel)
            m_panel->SetCaption(gui::ToQString(text));
    }
    void fillMainBar() override
    {
        if (m_bar)
            m_bar->Reset(m_bar->Max());
    }
    // Input handled here can reach the main window in the middle of a run; the Busy test in
    // MI_SokuhouClick keeps it from starting a second one.
    void pumpEvents() override { QCoreApplication::processEvents(); }
    void busyCursor(bool busy) override
    {
        // Qt stacks override cursors, so a repeated call with the same value must not push or pop
        // again.
        if (busy != m_cursor) {
            if (busy)
                QApplication::setOverrideCursor(Qt::BusyCursor);
            else
                QApplication::restoreOverrideCursor();
            m_cursor = busy;
        }
    }

private:
    gui::GradientPanel *m_panel;
    gui::GradientProgressBar *m_bar;
    bool m_cursor = false;
};

void Sleep(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

} // namespace

RealtimeCommands::RealtimeCommands(Services services) : m_s(std::move(services)) {}

RealtimeDownloader RealtimeCommands::downloader()
{
    return RealtimeDownloader({m_s.link, m_s.context.notifier, m_s.context.folders.realtimeFolder,
                               RealtimeDownloader::SoftwareId(m_s.versionText), Sleep});
}

int RealtimeCommands::today() const
{
    LocalDateTime now = m_s.context.clock.now();
    // Packs the date into one yyyymmdd number: 7 March 2024 gives 20240000 + 300 + 7 = 20240307.
    return now.year * 10000 + now.month * 100 + now.day;
}

// Leaves setting Busy to the caller, as the downloader expects. The flags go in by reference, so
// the run clears them in the application state itself.
int RealtimeCommands::downloadOnPanel(DownloadRequest request)
{
    PanelView view(m_s.progressPanel, m_s.progressBar);
    RealtimeDownloader d = downloader();
    shell::AppState &state = m_s.context.state;
    return d.DownloadRealtimeData(request, view, {state.Busy, state.DownloadBusy}).result;
}

int RealtimeCommands::DownloadHandedOver()
{
    DownloadRequest request;
    // The pointer is null when something other than a real-time request was handed over; the
    // request then has neither dates nor races.
    if (const auto *handed = m_s.context.state.HandOverAs<shell::handover::Realtime>()) {
        request.linkRecord = handed->dates;
        request.linkList = handed->raceKeys;
    }
    request.timeSeries = m_s.context.settings.UseTimeSeriesOdds;
    return downloadOnPanel(std::move(request));
}

void RealtimeCommands::MI_SokuhouClick()
{
    shell::AppState &state = m_s.context.state;
    if (state.Busy)
        return;
    RealtimeChoice choice;
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        LocalDateTime now = m_s.context.clock.now();
        choice = ChooseRealtimeRaces(m_s.context.folders, m_s.context.cache, today(), now.hour);
        QApplication::restoreOverrideCursor();
    }
    if (!choice.scheduleFound)
        return;
    if (!choice.needed) {
        base::Inform(m_s.context.notifier, sj("速報データをダウンロード可能なレースはありません。"));
        return;
    }
    RefreshRealtimeData(choice.dates, std::move(choice.linkList));
}

void RealtimeCommands::RefreshRealtimeData(const std::string &dates, std::vector<std::string> raceKeys)
{
    shell::AppState &state = m_s.context.state;
    // The race keys must be copied here first, because the next line moves them into the
    // hand-over.
    DownloadRequest request{dates, raceKeys, m_s.context.settings.UseTimeSeriesOdds};
    state.handOver = shell::handover::Realtime{dates, std::move(raceKeys)};
    state.DownloadBusy = true;
    {
        RealtimeDownloader d = downloader();
        RealtimeDownloadWindow form({state, d, m_s.link, m_s.context.notifier, std::move(request), m_s.context.dataAccessBlocked,
                           m_s.clearMainHover, m_s.showManualPage},
                          m_s.mainWindow);
        // Returns only once the window is closed, so the report below covers whatever all the runs
        // made in it have stored.
        form.exec();
    }
    state.DownloadBusy = false;

    const auto &flags = m_s.context.settings.MessageFlags;
    ChangeReport report = BuildChangeReport(m_s.context.folders.realtimeFolder, m_s.context.cache, dates, today(),
                                            {flags[2], flags[3], flags[5]});
    if (m_s.refreshOpenScreens)
        m_s.refreshOpenScreens();
    if (!report.first.empty()) {
        base::Inform(m_s.context.notifier, ChangeReportHeading(report.first));
        if (!report.second.empty())
            base::Inform(m_s.context.notifier, report.second);
    }
}

bool RealtimeCommands::AutoDownloadRealtimeData()
{
    std::string dates = ChooseAutoDownloadDates(m_s.context.folders, m_s.context.cache, today());
    if (dates.empty())
        return false;
    shell::AppState &state = m_s.context.state;
    state.handOver = shell::handover::Realtime{dates, {}};
    if (m_s.context.showProgress)
        m_s.context.showProgress(true);
    state.DownloadBusy = true;
    {
        shell::BusyGuard busy(state);
        (void)downloadOnPanel({dates, {}, m_s.context.settings.UseTimeSeriesOdds});
    }
    state.DownloadBusy = false;
    if (m_s.context.showProgress)
        m_s.context.showProgress(false);
    // True also when JV-Link could not be initialised, since the run's result is dropped above.
    return true;
}

} // namespace kv::realtime
