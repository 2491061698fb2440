/*
 * Edits the memo of one horse: load() reads it from the memo file into the text, tick and date
 * label, and the bar's commands save, delete or reload it. The owner must call setHorse() before
 * load(), as the panel keeps only a pointer; with no horse the page is blank and the commands do
 * nothing. The state label follows the edits: any change of the text or click on the tick sets
 * "変更あり", and load, save and delete set their own state last.
 */
#include "horses/ui/horsememopanel.h"

#include <QCheckBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QSignalBlocker>

#include "shell/screencontext.h"
#include "personal/horsememo.h"
#include "platform/gui/canvas.h"
#include "platform/gui/commandbar.h"
#include "platform/gui/overridecursor.h"
#include "platform/gui/uitext.h"
#include "platform/system/linefile.h"
#include "platform/text/cp932.h"
#include "records/jv_um.h"
#include "records/recordreaders.h"

namespace kv::horses {

namespace {

using text::sj;

// The label fills its own background, since Paint() colours it through the palette's Window role,
// which would otherwise not be drawn.
QLabel *StateLabel(QWidget *parent, const char *name, QRect at)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(at);
    label->setAlignment(Qt::AlignCenter);
    label->setAutoFillBackground(true);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

void Paint(QLabel *label, QColor background)
{
    QPalette p = label->palette();
    p.setColor(QPalette::Window, background);
    p.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(p);
}

} // namespace

HorseMemoPanel::HorseMemoPanel(const shell::ScreenContext &context, QWidget *parent) : QWidget(parent), m_ctx(context)
{
    setObjectName(QStringLiteral("P_Memo"));
    // Without tracking, Qt sends move events only while a button is held, and the bar's hover mark
    // would stay after the pointer has left it.
    setMouseTracking(true);
    m_memoBtn = new gui::CommandBar({sj("更新"), sj("削除"), sj("戻す")}, 40, this);
    m_memoBtn->setObjectName(QStringLiteral("SG_MemoBtn"));
    m_memoBtn->move(14, 14);

    m_check = new QCheckBox(QStringLiteral("チェック"), this);
    m_check->setObjectName(QStringLiteral("CB_Check"));
    m_check->move(152, 0);
    QFont bold = m_check->font();
    bold.setBold(true);
    m_check->setFont(bold);

    m_updated = StateLabel(this, "L_UpDate", {152, 18, 127, 18});
    Paint(m_updated, QColor(69, 109, 67));
    m_state = StateLabel(this, "L_Memo", {280, 18, 63, 18});

    m_memo = new QPlainTextEdit(this);
    m_memo->setObjectName(QStringLiteral("M_Memo"));
    m_memo->setGeometry(8, 40, 338, 150);
    m_memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_memo->setFont(gui::GothicPixelFont(13));
    // The editor's viewport receives its own mouse moves, so the panel's mouseMoveEvent() never
    // sees them; the filter clears the hover mark there.
    m_memo->viewport()->setMouseTracking(true);
    m_memo->viewport()->installEventFilter(this);

    connect(m_memoBtn, &gui::CommandBar::command, this, &HorseMemoPanel::runCommand);
    connect(m_memo, &QPlainTextEdit::textChanged, this, &HorseMemoPanel::M_MemoChange);
    // clicked comes only from the user, not from setChecked(), so load() can set the tick without
    // marking a change.
    connect(m_check, &QCheckBox::clicked, this, &HorseMemoPanel::M_MemoChange);
    showState("変更なし", 69, 109, 67);
}

void HorseMemoPanel::mouseMoveEvent(QMouseEvent *event)
{
    clearHover();
    QWidget::mouseMoveEvent(event);
}

bool HorseMemoPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseMove)
        clearHover();
    return QWidget::eventFilter(watched, event);
}

void HorseMemoPanel::clearHover()
{
    m_memoBtn->clearHover();
}

void HorseMemoPanel::showState(const char *utf8, int r, int g, int b)
{
    m_state->setText(QString::fromUtf8(utf8));
    Paint(m_state, QColor(r, g, b));
}

void HorseMemoPanel::M_MemoChange()
{
    showState("変更あり", 240, 128, 64);
}

// Without a horse an empty text is parsed, which is handled like a horse without a memo.
void HorseMemoPanel::load()
{
    m_memo->clear();
    const personal::HorseMemo memo =
        personal::ParseHorseMemo(m_horse ? m_ctx.readers.ReadMemo("MM", m_horse->horseId) : std::string());
    m_updated->setText(gui::ToQString(memo.dateLabel));
    // A horse without a memo has no tick: the previous horse's must not stay.
    m_check->setChecked(memo.found && memo.checked);
    if (memo.found) {
        QStringList lines;
        for (const std::string &line : memo.lines)
            lines << gui::ToQString(line);
        m_memo->setPlainText(lines.join(QLatin1Char('\n')));
    }
    // Must come last: clear() and setPlainText() above emit textChanged, which has just set
    // "変更あり".
    showState("変更なし", 69, 109, 67);
}

// Captions are compared in the encoding that sj() gives, the one the bar was built with; an
// unknown caption does nothing.
void HorseMemoPanel::runCommand(const std::string &caption)
{
    if (caption == sj("更新"))
        SB_MemoUpClick();
    else if (caption == sj("削除"))
        SB_MemoDeleteClick();
    else if (caption == sj("戻す"))
        revert();
}

void HorseMemoPanel::SB_MemoUpClick()
{
    if (!m_horse || shell::CommandRefused(m_ctx))
        return;
    // The editor's lines as a string list holds them: no empty line after the last break.
    const std::vector<std::string> lines = SplitLines(gui::ToSjis(m_memo->toPlainText()));
    // Read once and used for both the file and the label, so the two agree even when midnight
    // passes during the save.
    const std::string today = m_ctx.clock.todayKey();
    gui::OverrideCursor cursor;
    const personal::HorseMemoWrite written =
        personal::SaveHorseMemo(m_ctx.folders, *m_horse, lines, m_check->isChecked(), today, m_ctx.notifier);
    // Any other outcome leaves the date and the state label alone, so unsaved edits stay marked as
    // changed.
    if (written != personal::HorseMemoWrite::Saved)
        return;
    m_updated->setText(gui::ToQString(personal::MemoDateLabel(today)));
    // Flags the memo screen as due for a load.
    m_ctx.state.SetPending(shell::ScreenKind::Memo);
    showState("更新保存", 173, 69, 67);
}

void HorseMemoPanel::SB_MemoDeleteClick()
{
    if (!m_horse || shell::CommandRefused(m_ctx))
        return;
    if (personal::DeleteHorseMemo(m_ctx.folders, *m_horse, m_ctx.notifier) != personal::HorseMemoWrite::Deleted)
        return;
    // Emptying the text is no edit by the user; with signals blocked, clear() does not run
    // M_MemoChange().
    const QSignalBlocker quiet(m_memo);
    m_memo->clear();
    showState("変更なし", 69, 109, 67);
}

// Edits are lost only after the user confirms. In the horse window the rebuild goes through
// Tab_GraphChange(), which sets the horse again and calls load().
void HorseMemoPanel::revert()
{
    if (!m_horse || shell::CommandRefused(m_ctx))
        return;
    if (!personal::ConfirmMemoRevert(m_ctx.notifier))
        return;
    if (m_rebuild)
        m_rebuild();
    else
        load();
}

} // namespace kv::horses
