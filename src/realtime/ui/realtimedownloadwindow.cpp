/*
 * Builds the modal download window and runs the real-time download on its widgets. The first show
 * event queues one run; the button bar can start more with the same request, open the JV-Link
 * settings or the manual, or close the window. A run holds the GUI thread, while its View turns
 * the downloader's calls into changes of label, bar, cancel box and cursor and pumps events so
 * that the box can be ticked. The shared Busy flag makes the buttons and closing ineffective until
 * the run ends.
 */
#include "realtime/ui/realtimedownloadwindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QTimer>

#include "shell/appstate.h"
#include "shell/manualtopics.h"
#include "base/messages.h"
#include "platform/gui/buttonbar.h"
#include "platform/gui/canvas.h"
#include "platform/gui/gradientpanel.h"
#include "platform/gui/borderedgradientpanel.h"
#include "platform/gui/gradientprogressbar.h"
#include "platform/gui/stringgrid.h"
#include "platform/gui/uitext.h"
#include "platform/jvlink/jvlink.h"
#include "platform/text/cp932.h"
#include "realtime/jvlinkerrors.h"

namespace kv::realtime {

using text::sj;

namespace {

// The button bar fixes the width: 4 buttons of 110 make 440, and 16 pixels on either side give
// 472. The panels below it use literal positions that keep the same margins.
constexpr int kClientWidth = 472;
constexpr int kClientHeight = 129;
constexpr int kButtonWidth = 110;

// The captions are also the buttons' identity, as buttonClicked compares the clicked text with
// these strings. The index must be 0 to 3; it is not checked.
const std::string &Caption(int i)
{
    static const std::string captions[4] = {sj("ダウンロード"), sj("JV-Link設定"), sj("ヘルプ"), sj("閉じる")};
    return captions[i];
}

} // namespace

// The window's widgets as the download sees them.
class RealtimeDownloadWindow::View : public DownloadView {
public:
    explicit View(RealtimeDownloadWindow &form) : m_form(form) {}
    // busyCursor keeps the count at 0 or 1, so at most one cursor left over from an interrupted
    // run is restored here.
    ~View() override
    {
        while (m_cursors-- > 0)
            QApplication::restoreOverrideCursor();
    }
    void showStatus(std::string_view text) override { m_form.m_status->setText(gui::ToQString(text)); }
    bool hasBar() const override { return true; }
    void resetBar(int maximum) override
    {
        m_form.m_bar->SetMax(maximum);
        m_form.m_bar->Reset(0);
    }
    void stepBar() override { m_form.m_bar->StepIt(); }
    bool hasCancelBox() const override { return true; }
    void enableCancelBox(bool enabled) override
    {
        m_form.m_cancel->setEnabled(enabled);
        // A tick left from a cancelled run would still be there when the next run asks
        // cancelTicked.
        if (!enabled)
            m_form.m_cancel->setChecked(false);
    }
    bool cancelTicked() override { return m_form.m_cancel->isChecked(); }
    // The run occupies the GUI thread, so a click on the cancel box is delivered here. Clicks on
    // the button bar and attempts to close arrive here too and are refused while Busy is set.
    void pumpEvents() override { QCoreApplication::processEvents(); }
    void busyCursor(bool busy) override
    {
        if (busy && m_cursors == 0) {
            QApplication::setOverrideCursor(Qt::BusyCursor);
            ++m_cursors;
        } else if (!busy && m_cursors > 0) {
            QApplication::restoreOverrideCursor();
            --m_cursors;
        }
    }

private:
    RealtimeDownloadWindow &m_form;
    int m_cursors = 0;
};

RealtimeDownloadWindow::RealtimeDownloadWindow(Services services, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_s(std::move(services))
{
    setObjectName(QStringLiteral("DownloadForm"));
    setWindowTitle(QStringLiteral("速報データ ダウンロード"));
    setFixedSize(kClientWidth, kClientHeight);
    setModal(true);

    m_back = new gui::BorderedGradientPanel(this);
    m_back->setObjectName(QStringLiteral("GP_Back"));
    m_back->setGeometry(0, 0, kClientWidth, kClientHeight);
    m_back->SetGradationVector(true);
    m_back->SetGradationStartColor({236, 248, 238});
    m_back->SetGradationEndColor({176, 222, 184});
    connect(m_back, &gui::GradientPanel::mouseMoved, this, [this](QPoint) { clearHover(); });

    m_barState.Count = 4;
    m_barState.Width = kButtonWidth;
    m_barState.Enabled = "1111";
    m_buttons = new gui::StringGrid(m_back);
    m_buttons->setObjectName(QStringLiteral("SG_Buttons"));
    gui::SetUpButtonBarGrid(*m_buttons, m_barState);
    for (int i = 0; i < 4; ++i)
        m_buttons->setCell(i, 0, Caption(i));
    m_buttons->setGeometry(16, 12, 4 * kButtonWidth, 22);
    // Without tracking, Qt reports mouse moves only while a button is held, and the hover
    // highlight would not follow the pointer.
    m_buttons->setMouseTracking(true);
    m_buttons->viewport()->setMouseTracking(true);
    m_buttons->setDrawCell([this](QPainter &p, int col, int row, const QRect &rect, gui::CellState) {
        gui::DrawButtonBarCell(*m_buttons, p, col, row, rect, m_barState, isActiveWindow());
    });
    connect(m_buttons, &gui::StringGrid::mouseMoved, this, [this](Qt::MouseButtons, Qt::KeyboardModifiers, QPoint pos) {
        gui::ButtonBarMouseMove(*m_buttons, pos.x(), pos.y(), m_barState);
    });
    connect(m_buttons, &gui::StringGrid::mousePressed, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers, QPoint) {
                if (button == Qt::LeftButton)
                    gui::ButtonBarMouseDown(*m_buttons, m_barState);
            });
    connect(m_buttons, &gui::StringGrid::mouseReleased, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers, QPoint pos) {
                if (button != Qt::LeftButton || m_s.state.Busy)
                    return;
                buttonClicked(gui::ButtonBarClick(*m_buttons, pos.x(), pos.y(), m_barState));
            });

    auto *label = new gui::GradientPanel(m_back);
    label->setObjectName(QStringLiteral("GP_Label1"));
    label->SetCaption(QStringLiteral("進行状況"));
    label->setGeometry(16, 46, 84, 24);
    auto *info = new gui::GradientPanel(m_back);
    info->setObjectName(QStringLiteral("GP_Info1"));
    info->SetGradationStartColor({255, 255, 255});
    info->SetGradationEndColor({255, 255, 255});
    info->setGeometry(104, 46, 352, 24);
    m_status = new QLabel(info);
    m_status->setObjectName(QStringLiteral("L_Label1"));
    m_status->setGeometry(6, 0, 344, 24);
    m_status->setFont(gui::CanvasFont(gui::GothicFamily(), 9, false));

    auto *progress = new gui::GradientPanel(m_back);
    progress->setObjectName(QStringLiteral("GP_Progress"));
    progress->setGeometry(16, 80, 440, 34);
    m_cancel = new QCheckBox(QStringLiteral("中止"), progress);
    m_cancel->setObjectName(QStringLiteral("CB_Chushi"));
    m_cancel->setGeometry(8, 7, 60, 20);
    m_cancel->setEnabled(false);
    m_bar = new gui::GradientProgressBar(progress);
    m_bar->setObjectName(QStringLiteral("PB_Bar"));
    m_bar->setGeometry(76, 8, 354, 18);
}

RealtimeDownloadWindow::~RealtimeDownloadWindow() = default;

void RealtimeDownloadWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A window can be shown again after being hidden; only the first time starts a download by
    // itself.
    if (m_activated)
        return;
    m_activated = true;
    // The first download runs once the window is on the screen.
    QTimer::singleShot(0, this, [this] {
        m_buttons->invalidateGrid();
        runDownload();
    });
}

// Does not ask dataAccessBlocked; buttonClicked does so before it calls this. The view is
// destroyed before the guard, so a leftover cursor is restored first.
void RealtimeDownloadWindow::runDownload()
{
    shell::BusyGuard busy(m_s.state);
    View view(*this);
    ++m_downloads;
    (void)m_s.downloader.DownloadRealtimeData(m_s.request, view, {m_s.state.Busy, m_s.state.DownloadBusy});
}

void RealtimeDownloadWindow::buttonClicked(const std::string &caption)
{
    if (caption.empty() || m_s.state.Busy)
        return;
    if (caption == Caption(0)) {
        if (m_s.dataAccessBlocked && m_s.dataAccessBlocked())
            return;
        runDownload();
        // The run has ended by now and the pointer may have left the button meanwhile, so the
        // highlight is dropped.
        clearHover();
    } else if (caption == Caption(1)) {
        openJVLinkSettings();
    } else if (caption == Caption(2)) {
        if (m_s.showManualPage)
            m_s.showManualPage(shell::manual::kRealtimeDownload);
    } else if (caption == Caption(3)) {
        close();
    }
}

void RealtimeDownloadWindow::openJVLinkSettings()
{
    // Busy is tested first, so the guard, which shows its own message, is not called during a run.
    // A guard that is not set blocks nothing.
    if (m_s.state.Busy || (m_s.dataAccessBlocked && m_s.dataAccessBlocked()))
        return;
    if (int result = m_s.link.JVSetUIProperties(); result != 0) {
        ReportJVLinkError(m_s.notifier, JVLinkOperation::SetUIProperties, result);
        m_status->setText(QStringLiteral("設定エラー:") + QString::number(result));
    }
}

void RealtimeDownloadWindow::clearHover()
{
    // The position -1, -1 lies outside the cells, so no button stays highlighted.
    gui::ButtonBarMouseMove(*m_buttons, -1, -1, m_barState);
    if (m_s.clearMainHover)
        m_s.clearMainHover();
}

// QDialog's close event calls reject and ignores the close when the window is still visible
// afterwards, so returning early keeps the window open.
void RealtimeDownloadWindow::reject()
{
    // Escape, the title bar's close and "閉じる" all come here.
    if (m_s.state.Busy) {
        base::Inform(m_s.notifier, sj("データ処理作業中です。\n終了する場合は、中止ボタンをクリックしてください。"));
        return;
    }
    QDialog::reject();
}

} // namespace kv::realtime
