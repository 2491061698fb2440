/*
 * Shows a run's progress and result in a dialog that refuses to close while the work goes on. The
 * caller feeds showProgress() during the run and calls showFinished() at the end. Cancelling just
 * sets a flag for the caller to poll, and the state of the cancel button tells whether a stop may
 * still be asked for. m_finished is the gate that closeEvent() and reject() test before letting
 * the dialog go.
 */
#include "klvfetch/ui/fetchwindow.h"

#include <QCloseEvent>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "klvfetch/lib/fetchtext.h"
#include "klvfetch/lib/klvfetchcommand.h"
#include "platform/gui/gradientprogressbar.h"

namespace kv::klvfetch {

namespace {

QString Utf8(const std::string &text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

} // namespace

FetchWindow::FetchWindow(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FetchWindow"));
    setWindowTitle(QStringLiteral("KlvFetch - データダウンローダー"));
    // The widgets get this window as parent and are deleted with it; the button row's layout gets
    // its owner at addLayout().
    auto *layout = new QVBoxLayout(this);

    m_phase = new QLabel(Utf8(PhaseCaption("")), this);
    m_phase->setObjectName(QStringLiteral("L_Phase"));
    layout->addWidget(m_phase);

    m_bar = new gui::GradientProgressBar(this);
    m_bar->setObjectName(QStringLiteral("PB_Bar"));
    m_bar->setFixedHeight(20);
    m_bar->setMinimumWidth(420);
    layout->addWidget(m_bar);

    m_counts = new QLabel(this);
    m_counts->setObjectName(QStringLiteral("L_Counts"));
    layout->addWidget(m_counts);

    m_summary = new QPlainTextEdit(this);
    m_summary->setObjectName(QStringLiteral("M_Summary"));
    m_summary->setReadOnly(true);
    m_summary->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_summary->setMinimumHeight(220);
    m_summary->hide();
    layout->addWidget(m_summary, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_cancel = new QPushButton(QStringLiteral("中止"), this);
    m_cancel->setObjectName(QStringLiteral("B_Cancel"));
    m_close = new QPushButton(QStringLiteral("閉じる"), this);
    m_close->setObjectName(QStringLiteral("B_Close"));
    m_close->setEnabled(false);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_close);
    layout->addLayout(buttons);

    connect(m_cancel, &QPushButton::clicked, this, &FetchWindow::requestCancel);
    // accept() does not test m_finished, so the disabled state of m_close is what holds it back
    // during the run.
    connect(m_close, &QPushButton::clicked, this, &QDialog::accept);
}

void FetchWindow::showProgress(const BuildProgress &progress)
{
    m_phase->setText(Utf8(PhaseCaption(progress.phase)));
    m_counts->setText(Utf8(ProgressCounts(progress)));
    // The amount of the feed is not known while it is read: the bar fills once a file.
    const bool reading = progress.phase.rfind("reading", 0) == 0;
    if (progress.total > 0) {
        // The counts are wider than int; the cap at 1 << 30 makes both fit before the cast.
        m_bar->SetMax(static_cast<int>(std::min<long long>(progress.total, 1 << 30)));
        m_bar->SetPosition(static_cast<int>(std::min<long long>(progress.done, 1 << 30)));
    } else {
        m_bar->SetMax(100);
        // Without a total the bar cycles while reading: 250000 done gives 250 % 100 = 50, and it
        // starts again after each 100000.
        m_bar->SetPosition(reading ? static_cast<int>(progress.done / 1000 % 100) : 0);
    }
    // Nothing is written while the feed is read; once writing began the run must end whole.
    m_cancel->setEnabled(reading && !m_cancelRequested);
}

void FetchWindow::showFinished(int status, const std::vector<std::string> &summary,
                               const std::vector<std::string> &errors)
{
    // From here on closeEvent() and reject() let the window close.
    m_finished = true;
    m_phase->setText(Utf8(FinishedHeadline(status, m_cancelRequested)));
    m_counts->clear();
    // With another status the bar stays where the run stopped.
    if (status == 0 || status == kExitRefused) {
        m_bar->SetMax(1);
        m_bar->SetPosition(1);
    }
    QString text;
    for (const auto &line : errors)
        text += Utf8(line) + QLatin1Char('\n');
    if (!errors.empty() && !summary.empty())
        text += QLatin1Char('\n');
    for (const auto &line : summary)
        text += Utf8(line) + QLatin1Char('\n');
    m_summary->setPlainText(text);
    m_summary->setVisible(!text.isEmpty());
    m_cancel->setEnabled(false);
    m_close->setEnabled(true);
    m_close->setDefault(true);
    m_close->setFocus();
    adjustSize();
}

void FetchWindow::requestCancel()
{
    m_cancelRequested = true;
    m_cancel->setEnabled(false);
    m_phase->setText(Utf8(PhaseCaption("cancelling")));
}

void FetchWindow::closeEvent(QCloseEvent *event)
{
    // While the work runs the window's close asks to stop it, as the cancel button does.
    if (!m_finished) {
        // A disabled button means the run is past reading or a stop was already asked for; the
        // close is then dropped without effect.
        if (m_cancel->isEnabled())
            requestCancel();
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void FetchWindow::reject()
{
    // Escape reaches a QDialog through reject() and not closeEvent(), so the same guard is needed
    // here. QDialog::closeEvent() itself calls reject(), by which time m_finished is true.
    if (!m_finished) {
        if (m_cancel->isEnabled())
            requestCancel();
        return;
    }
    QDialog::reject();
}

} // namespace kv::klvfetch
