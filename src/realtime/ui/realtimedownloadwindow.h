#pragma once

#include <functional>
#include <string_view>

#include <QDialog>

#include "platform/look/gridbutton.h"
#include "realtime/realtimedownload.h"

class QCheckBox;
class QLabel;

namespace kv::shell {
struct AppState;
}
namespace kv::gui {
class StringGrid;
class GradientPanel;
class BorderedGradientPanel;
class GradientProgressBar;
} // namespace kv::gui
namespace kv::jvlink {
class JVLink;
}

namespace kv::realtime {

// "速報データ ダウンロード": the modal window that runs the real-time download as soon as it shows,
// and lets the user run it again, open JV-Link's settings or the manual. It refuses to close while
// a download runs.
class RealtimeDownloadWindow : public QDialog {
    Q_OBJECT
public:
    struct Services {
        shell::AppState &state;
        RealtimeDownloader &downloader;
        jvlink::JVLink &link;
        Notifier &notifier;
        DownloadRequest request;
        std::function<bool()> dataAccessBlocked;   // true: refused (it said why)
        std::function<void()> clearMainHover;      // the main window's menu bar
        std::function<void(std::string_view topic)> showManualPage;   // a help topic of the manual
    };

    RealtimeDownloadWindow(Services services, QWidget *parent = nullptr);
    ~RealtimeDownloadWindow() override;

    // Runs one download on the window's widgets (the activation and "ダウンロード" do).
    void runDownload();
    // A click on the bar's button with that caption (Shift-JIS); empty does nothing.
    void buttonClicked(const std::string &caption);

    [[nodiscard]] QLabel *statusLabel() const { return m_status; }
    [[nodiscard]] gui::StringGrid *buttons() const { return m_buttons; }
    [[nodiscard]] QCheckBox *cancelBox() const { return m_cancel; }
    [[nodiscard]] gui::GradientProgressBar *bar() const { return m_bar; }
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
    gui::BorderedGradientPanel *m_back;
    gui::StringGrid *m_buttons;
    QLabel *m_status;
    QCheckBox *m_cancel;
    gui::GradientProgressBar *m_bar;
    look::GridButtonState m_barState;
    bool m_activated = false;
    int m_downloads = 0;
};

} // namespace kv::realtime
