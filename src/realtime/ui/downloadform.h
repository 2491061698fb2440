#pragma once

#include <functional>

#include <QDialog>

#include "platform/look/gridbutton.h"
#include "realtime/realtimedownload.h"

class QCheckBox;
class QLabel;

namespace kv::app {
struct AppState;
}
namespace kv::gui {
class StringGrid;
class TGradationPanel;
class TGradationPanelBL;
class TGradationProgressBar;
} // namespace kv::gui
namespace kv::jvlink {
class JVLink;
}

namespace kv::realtime {

// "速報データ ダウンロード": the modal window that runs the real-time download as soon as it shows,
// and lets the user run it again, open JV-Link's settings or the manual. It refuses to close while
// a download runs.
class DownloadForm : public QDialog {
    Q_OBJECT
public:
    struct Services {
        app::AppState &state;
        RealtimeDownloader &downloader;
        jvlink::JVLink &link;
        Notifier &notifier;
        DownloadRequest request;
        std::function<bool()> dataAccessBlocked;   // true: refused (it said why)
        std::function<void()> clearMainHover;      // the main window's menu bar
        std::function<void()> showManual;          // the manual's page on the download
    };

    DownloadForm(Services services, QWidget *parent = nullptr);
    ~DownloadForm() override;

    // Runs one download on the window's widgets (the activation and "ダウンロード" do).
    void runDownload();
    // A click on the bar's button with that caption (Shift-JIS); empty does nothing.
    void buttonClicked(const std::string &caption);

    [[nodiscard]] QLabel *statusLabel() const { return m_status; }
    [[nodiscard]] gui::StringGrid *buttons() const { return m_buttons; }
    [[nodiscard]] QCheckBox *cancelBox() const { return m_cancel; }
    [[nodiscard]] gui::TGradationProgressBar *bar() const { return m_bar; }
    [[nodiscard]] int downloads() const { return m_downloads; }

    // Escape, the title bar's close and "閉じる": refused while a download runs.
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    class View;
    void openJVLinkSettings();
    void clearHover();

    Services m_s;
    gui::TGradationPanelBL *m_back;
    gui::StringGrid *m_buttons;
    QLabel *m_status;
    QCheckBox *m_cancel;
    gui::TGradationProgressBar *m_bar;
    look::TGridBtn m_barState;
    bool m_activated = false;
    int m_downloads = 0;
};

} // namespace kv::realtime
