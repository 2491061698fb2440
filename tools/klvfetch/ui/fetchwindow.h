#pragma once

#include <string>
#include <vector>

#include <QDialog>

#include "klvfetch/lib/databasebuilder.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace kv::gui {
class GradientProgressBar;
}

namespace kv::klvfetch {

// The downloader's own small window when Kelvaro2 starts it: the phase, a progress bar and the
// counts while it works, a cancel button while the feed is read (nothing is written until then),
// and at the end the summary with any refusals or the error, and a close button.
class FetchWindow : public QDialog {
    Q_OBJECT
public:
    explicit FetchWindow(QWidget *parent = nullptr);

    // One step of the work; the caller pumps events afterwards.
    void showProgress(const BuildProgress &progress);
    // The end: `status` is the program's exit status, `summary` its summary lines and `errors`
    // what it reported as failures (UTF-8 lines).
    void showFinished(int status, const std::vector<std::string> &summary, const std::vector<std::string> &errors);

    [[nodiscard]] bool cancelRequested() const { return m_cancelRequested; }
    [[nodiscard]] bool finished() const { return m_finished; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    void requestCancel();

    QLabel *m_phase = nullptr;
    gui::GradientProgressBar *m_bar = nullptr;
    QLabel *m_counts = nullptr;
    QPlainTextEdit *m_summary = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_close = nullptr;
    bool m_cancelRequested = false;
    bool m_finished = false;
};

} // namespace kv::klvfetch
