/*
 * Builds a framed window whose filter panel and result list serve several record windows; a
 * derived class supplies the search request and the settings line. A load enters through
 * takeRecord(), which shrinks the window and hides the old list. SB_KensakuClick() then runs the
 * search under the shared Busy flag, pumping events between steps, and grows the window to show
 * the rows. Presses on the list go through pressed(), which sorts on the heading row and otherwise
 * may call OpenLinkOfCell(). Selection, hover and drawing share m_gridTouched, which is false
 * after each load or search, so that the first contact only wakes the list.
 */
#include "horses/ui/finderwindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPainter>
#include <QSpinBox>

#include "shell/screencontext.h"
#include "platform/gui/foundlist.h"
#include "platform/gui/screenframe.h"
#include "platform/gui/hovercell.h"
#include "platform/gui/commandbar.h"
#include "platform/gui/canvas.h"
#include "platform/gui/drawing.h"
#include "platform/gui/borderedgradientpanel.h"
#include "platform/gui/gradientprogressbar.h"
#include "platform/gui/gradientpainter.h"
#include "platform/gui/overridecursor.h"
#include "platform/gui/stringgrid.h"
#include "platform/gui/uitext.h"
#include "platform/text/cp932.h"

namespace kv::horses {

namespace {

using text::sj;

constexpr look::Rgb kPanelGreen{111, 185, 118};
// The list ends exactly at the bottom of the window after a search: 184 + 262 = 446, which is
// kSearchHeight. Change one of the three and the others must follow.
constexpr int kFindTop = 184;
constexpr int kFindWidth = 390;
constexpr int kFindHeight = 262;
constexpr int kSearchHeight = 446;   // the client area below the shown list
constexpr int kProgressHeight = 20;

// The cell holds sex and age together, so the mark is searched for anywhere in the text: "牡3"
// gives blue, "牝4" red. Text with neither mark, an empty cell included, gives dark green.
look::Rgb SexToneColour(const std::string &ageSex)
{
    static const std::string colt = sj("牡"), filly = sj("牝");
    if (ageSex.find(colt) != std::string::npos)
        return {0, 0, 255};
    if (ageSex.find(filly) != std::string::npos)
        return {255, 0, 0};
    return {0, 80, 0};
}

} // namespace

// Both build steps come before setFixedSize(), because resizeEvent() uses m_back and m_progress
// without a test. The settings line is not read here: filterLine() is pure virtual and has no
// override yet, so readFilterLine() is left to the derived class.
FinderWindow::FinderWindow(const shell::ScreenContext &context, const Layout &layout, QWidget *parent)
    : QWidget(parent), m_ctx(context), m_layout(layout)
{
    // The search pumps events, so a close request can arrive while SB_KensakuClick() is still
    // running on this object. The test reads the live Busy flag, not a copy.
    gui::RefuseCloseWhile(*this, [this] { return m_ctx.state.Busy; });
    QFont font(QStringLiteral("ＭＳ Ｐゴシック"));
    font.setPixelSize(12);
    setFont(font);
    m_back = new gui::BorderedGradientPanel(this);
    m_back->SetGradationStartColor({163, 228, 186});
    m_back->SetGradationEndColor(kPanelGreen);
    m_back->SetGradationWakuColor({69, 109, 67});
    m_back->SetABorderSize(3);
    buildFilterPanel();
    buildFinder();
    setFixedSize(layout.clientWidth, layout.initialHeight);
}

void FinderWindow::buildFilterPanel()
{
    m_panel = new QWidget(m_back);
    // A plain child widget paints no background of its own; without this the frame's gradient
    // would show through and the Window colour set below would have no effect.
    m_panel->setAutoFillBackground(true);
    QPalette palette = m_panel->palette();
    palette.setColor(QPalette::Window, gui::ToQColor(kPanelGreen));
    palette.setColor(QPalette::WindowText, Qt::white);
    m_panel->setPalette(palette);
    m_panel->setGeometry(8, 150, m_layout.panelWidth, 28);
    QFont bold = font();
    bold.setBold(true);

    // The signal is connected after setRange(), so nothing reaches filterChanged(), and through it
    // the pure virtual filterLine(), while the window is being constructed.
    auto spin = [&](const char *name, int x) {
        auto *box = new QSpinBox(m_panel);
        box->setObjectName(QString::fromLatin1(name));
        box->setRange(0, kFinderAgeMax);
        box->setGeometry(x, 4, 48, 20);
        connect(box, &QSpinBox::valueChanged, this, [this](int) { filterChanged(); });
        return box;
    };
    m_year1 = spin("SE_Year1", 8);
    auto *label = new QLabel(gui::ToQString(sj("～　　　   歳馬")), m_panel);
    label->setObjectName(QStringLiteral("L_kensaku"));
    // The blanks of the caption leave room for the second age box: a fixed-pitch font keeps it.
    label->setFont(GothicFont(12, true));
    label->move(62, 8);
    // The label starts at x 62 and runs on beneath the second age box, which covers 80 to 128. At
    // the bottom of the stack it can neither hide the box nor take its clicks.
    label->lower();
    m_year2 = spin("SE_Year2", 80);
    auto check = [&](const char *name, const char *caption, int x) {
        auto *box = new QCheckBox(gui::ToQString(sj(caption)), m_panel);
        box->setObjectName(QString::fromLatin1(name));
        box->setFont(bold);
        box->move(x, 6);
        connect(box, &QCheckBox::toggled, this, [this](bool) { filterChanged(); });
        return box;
    };
    m_geneki = check("CB_Geneki", "現役馬", 176);
    m_masshou = check("CB_Masshou", "抹消馬", 248);
    m_sanku = check("CB_Sanku", "産駒", m_layout.sankuLeft);
}

void FinderWindow::buildFinder()
{
    m_find = new gui::StringGrid(m_back);
    m_find->setObjectName(QStringLiteral("SG_Find"));
    m_find->setGeometry(m_layout.findLeft, kFindTop, kFindWidth, kFindHeight);
    m_find->setColCount(kFinderColumns);
    m_find->setRowCount(2);
    m_find->setFixedRows(1);
    m_find->setFixedCols(0);
    m_find->setDefaultRowHeight(19);
    m_find->setRowSelect(true);
    for (int c = 0; c < kFinderColumns; ++c)
        m_find->setColWidth(c, m_layout.widths[static_cast<std::size_t>(c)]);
    m_find->setDrawCell([this](QPainter &p, int col, int row, const QRect &rect, gui::CellState state) {
        drawFindCell(p, col, row, rect, state);
    });
    // The returned value decides whether the selection may move. The first one after a load or
    // search is refused and only sets m_gridTouched; while Busy, selections pass without setting
    // it.
    m_find->setSelectCell([this](int, int) {
        if (selectionPassesGuard() && shell::DataAccessRefused(m_ctx))
            return true;
        if (!m_gridTouched && !m_ctx.state.Busy) {
            m_gridTouched = true;
            m_find->invalidateGrid();
            return false;
        }
        return true;
    });
    connect(m_find, &gui::StringGrid::mousePressed, this,
            [this](Qt::MouseButton b, Qt::KeyboardModifiers, QPoint pos) { pressed(b, pos); });
    // m_rowPressed is false after a press on the heading, so a double click there sorts and does
    // not also open the current row. In GridClickMode the first press has already opened the link.
    // The data-access guard is asked last, only when a link would really open.
    connect(m_find, &gui::StringGrid::cellDoubleClicked, this, [this](int, int) {
        if (m_ctx.state.Busy || !m_rowPressed || m_find->row() == 0 || m_ctx.settings.GridClickMode ||
            shell::DataAccessRefused(m_ctx))
            return;
        OpenLinkOfCell();
    });
    connect(m_find, &gui::StringGrid::mouseMoved, this, [this](Qt::MouseButtons, Qt::KeyboardModifiers, QPoint pos) {
        const auto cell = gui::HoverCell(*m_find, m_ctx.state.Busy || m_ctx.state.DownloadBusy,
                                         m_ctx.settings.GridClickMode, pos, 1, 0);
        if (!cell)
            return;
        // The hover moves the selection as a click would, first-touch rule included.
        if (!m_gridTouched) {
            m_gridTouched = true;
            m_find->invalidateGrid();
            return;
        }
        m_find->setCurrentCell(cell->first, cell->second);
    });
    // Mouse events of the list arrive at its viewport, and a filter sees them before the list
    // does; eventFilter() can therefore mark a second press before pressed() is called for it.
    m_find->viewport()->installEventFilter(this);
    m_find->hide();

    // A child of the window, not of m_back: it occupies a strip below the frame, which
    // resizeEvent() makes room for.
    m_progress = new gui::BorderedGradientPanel(this);
    m_progress->setObjectName(QStringLiteral("GP_Progress"));
    m_progress->SetAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_bar = new gui::GradientProgressBar(m_progress);
    m_bar->setObjectName(QStringLiteral("PB_Bar"));
    m_bar->setGeometry(136, 2, m_layout.progressBarWidth, 16);
    m_progress->hide();
}

FinderFilter FinderWindow::filter() const
{
    FinderFilter f;
    f.youngest = m_year1->value();
    f.oldest = m_year2->value();
    f.deregistered = m_masshou->isChecked();
    f.active = m_geneki->isChecked();
    f.progeny = m_sanku->isChecked();
    return f;
}

// Each control that changes emits its signal, so outside readFilterLine() the settings line is
// rewritten step by step and is complete after the last setter.
void FinderWindow::setFilter(const FinderFilter &f)
{
    m_year1->setValue(f.youngest);
    m_year2->setValue(f.oldest);
    m_masshou->setChecked(f.deregistered);
    m_geneki->setChecked(f.active);
    m_sanku->setChecked(f.progeny);
}

// The flag keeps filterChanged() quiet while the controls are set. Without it, merely opening a
// window would rewrite the stored line, first with a mixture of new and old values.
void FinderWindow::readFilterLine(int youngestDefault)
{
    m_settingFilter = true;
    setFilter(ReadFinderFilter(filterLine(), youngestDefault));
    m_settingFilter = false;
}

void FinderWindow::filterChanged()
{
    if (!m_settingFilter)
        filterLine() = FinderFilterLine(filter());
}

// Reads the box as it is now, not as it was when the search began: events are pumped between
// steps, so the user can untick it in mid-search.
bool FinderWindow::progenyStillWanted() const
{
    return m_sanku->isChecked();
}

QFont FinderWindow::GothicFont(int pixels, bool bold)
{
    return gui::GothicPixelFont(pixels, bold);
}

// No value means that no load is pending and the window keeps what it shows; an empty string means
// that a load is pending but no record came with it. Callers must tell the two apart. The placing
// is done in either case.
std::optional<std::string> FinderWindow::takeRecord(shell::ScreenKind kind)
{
    placeOnce();
    if (!m_ctx.state.TakePending(kind))
        return std::nullopt;
    // Each load starts with the list hidden and the first-touch rule armed.
    setClientHeight(m_layout.initialHeight);
    m_find->hide();
    m_gridTouched = false;
    const auto *handed = m_ctx.state.HandOverAs<shell::handover::Record>();
    return handed ? handed->line : std::string();
}

gui::CommandBar *FinderWindow::addMenuBar(const std::vector<std::string> &captions, int x)
{
    auto *bar = new gui::CommandBar(captions, 80, m_back);
    bar->setObjectName(QStringLiteral("SG_MenuBtn"));
    bar->move(x, 9);
    // Movement over the frame means that the pointer has left the bar. clearMenuHover may be
    // unset, hence the test.
    connect(m_back, &gui::GradientPanel::mouseMoved, this, [this, bar](QPoint) {
        bar->clearHover();
        if (m_ctx.clearMenuHover)
            m_ctx.clearMenuHover();
    });
    return bar;
}

gui::BorderedGradientPanel *FinderWindow::addNamePanel(int width)
{
    auto *panel = new gui::BorderedGradientPanel(m_back);
    panel->setObjectName(QStringLiteral("GP_Name"));
    panel->SetGradationStartColor({255, 222, 136});
    panel->SetGradationEndColor({255, 222, 136});
    panel->setFont(GothicFont(12, true));
    panel->setGeometry(14, 38, width, 20);
    return panel;
}

// The size is fixed, so the height changes only through here. The frame is adjusted afterwards,
// because it takes its size from the new one.
void FinderWindow::setClientHeight(int height)
{
    setFixedSize(m_layout.clientWidth, height);
    if (auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget()))
        frame->adjustSize();
}

void FinderWindow::placeOnce()
{
    if (std::exchange(m_placed, true))
        return;
    gui::MakeFixedScreenFrame(*this);
}

// Inside an MDI area the frame has to be closed, not just the widget within it; without a frame
// the window closes itself.
void FinderWindow::closeWindow()
{
    if (auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget()))
        frame->close();
    else
        close();
}

// Qt reports the second press of a double click as MouseButtonDblClick. It is only noted here; the
// event goes on to the list.
bool FinderWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_find->viewport() && event->type() == QEvent::MouseButtonDblClick)
        m_secondPress = true;
    return QWidget::eventFilter(watched, event);
}

// The progress strip takes its 20 pixels only while visible. When a search starts from 446, the
// window grows to 466, the frame keeps 446 and the strip lies at y 446.
void FinderWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int progress = m_progress->isVisible() ? kProgressHeight : 0;
    m_back->setGeometry(0, 0, width(), height() - progress);
    m_progress->setGeometry(0, height() - kProgressHeight, width(), kProgressHeight);
}

gui::BorderedGradientPanel *FinderWindow::captionPanel(const char *caption, int x, int y, int width)
{
    auto *panel = new gui::BorderedGradientPanel(m_back);
    panel->SetGradationStartColor({69, 109, 67});
    panel->SetGradationEndColor(kPanelGreen);
    panel->SetGradationWakuColor({69, 109, 67});
    panel->SetFontColor(look::kWhite);
    panel->setFont(GothicFont(12, true));
    panel->SetCaption(gui::ToQString(sj(caption)));
    panel->setGeometry(x, y, width, 20);
    return panel;
}

gui::BorderedGradientPanel *FinderWindow::valuePanel(int x, int y, int width)
{
    auto *panel = new gui::BorderedGradientPanel(m_back);
    panel->SetGradationStartColor({230, 251, 236});
    panel->SetGradationEndColor({230, 251, 236});
    panel->SetGradationWakuColor({69, 109, 67});
    panel->SetAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    panel->setFont(GothicFont(13, false));
    panel->setGeometry(x, y, width, 20);
    return panel;
}

// The order matters: the progress panel is shown before the window grows and hidden before it gets
// its final height, since resizeEvent() shares out the height by the panel's visibility.
void FinderWindow::SB_KensakuClick()
{
    if (shell::CommandRefused(m_ctx))
        return;
    // Taken before events are pumped, so later changes in the panel do not reach this run, except
    // the foal choice asked through progenyStillWanted().
    const FinderRequest request = finderRequest();
    gui::OverrideCursor hourglass;
    shell::BusyGuard busy(m_ctx.state);
    m_progress->SetCaption(QString());
    m_progress->show();
    setClientHeight(height() + kProgressHeight);
    // Paints at once; an ordinary update would wait for the event loop, which does not run again
    // before the first progress step.
    repaint();

    m_find->setEnabled(false);
    m_find->clearCells();
    m_find->setRowCount(2);
    m_sortColumn = -1;
    // The first press on a heading sorts ascending, on the name column too, although its rows
    // already arrive in that order.
    m_ascending.fill(true);
    for (int c = 0; c < kFinderColumns; ++c)
        m_find->setColWidth(c, m_layout.widths[static_cast<std::size_t>(c)]);
    // Column 0 gets its heading from the result, after the run.
    m_find->setCell(1, 0, sj("性齢"));
    m_find->setCell(2, 0, sj("登録番号"));
    m_find->setCell(3, 0, sj("消"));
    m_rowPressed = true;

    FinderProgress progress;
    progress.start = [this](int years) {
        m_bar->SetMax(years);
        m_bar->Reset(0);
    };
    // The search holds the GUI thread, so this is where the window repaints and input gets
    // through. Without a pump in the context, Qt's own is used.
    progress.step = [this](const std::string &caption) {
        m_progress->SetCaption(gui::ToQString(caption));
        m_bar->StepIt();
        if (m_ctx.pumpEvents)
            m_ctx.pumpEvents();
        else
            QApplication::processEvents();
    };
    progress.progenyWanted = [this] { return progenyStillWanted(); };
    const FinderResult result = RunFinder(request, m_ctx.readers, m_ctx.cache, progress);

    busy.lower();
    m_progress->hide();
    m_find->setCell(0, 0, result.nameHeader);
    // With no rows to show, the list stays disabled and without a sort column.
    if (gui::FillFoundList(*m_find, result.rows)) {
        // The rows come in name order.
        m_sortColumn = 0;
        m_find->setEnabled(true);
    }
    m_find->setCurrentCell(0, 1);
    m_find->setTopRow(1);
    setClientHeight(kSearchHeight);
    m_find->show();
    m_find->invalidateGrid();
    // Cleared last, so that the selection set above does not count as the user's first touch.
    m_gridTouched = false;
}

// The link is derived from the text of the row, not from its index, so it stays right after a
// sort. The heading row, an unset openLink and a row that yields no key open nothing.
void FinderWindow::OpenLinkOfCell()
{
    const int row = m_find->row();
    if (row < 1 || row >= m_find->rowCount() || !m_ctx.openLink)
        return;
    FinderRow cells;
    for (int c = 0; c < kFinderColumns; ++c)
        cells[static_cast<std::size_t>(c)] = m_find->cell(c, row);
    const FinderLink link = FinderRowLink(cells);
    if (link.key.empty())
        return;
    // The horse window preselects a date from SelectRaceDate; a date left by an earlier screen
    // must not carry over to this horse.
    if (link.kind == "UM")
        m_ctx.state.SelectRaceDate.clear();
    m_ctx.openLink(link.kind, link.key);
}

// The double-click mark is taken before any return. If a refused press left it set, the next
// single press would pass for a second one and open nothing in GridClickMode.
void FinderWindow::pressed(Qt::MouseButton, QPoint pos)
{
    // A double click opens by its first press alone.
    const bool secondPress = std::exchange(m_secondPress, false);
    if (shell::CommandRefused(m_ctx))
        return;
    int col = -1, row = -1;
    m_find->cellAt(pos, &col, &row);
    if (row != 0) {
        m_rowPressed = true;
        if (m_ctx.settings.GridClickMode && !secondPress)
            OpenLinkOfCell();
        return;
    }
    m_rowPressed = false;
    if (col < 0)
        return;
    m_sortColumn = col;
    // Sorts in the stored direction, then flips it: after a search the first press on a heading
    // sorts ascending and the second descending.
    gui::SortGridByColumn(*m_find, col, m_ascending[static_cast<std::size_t>(col)]);
    m_ascending[static_cast<std::size_t>(col)] = !m_ascending[static_cast<std::size_t>(col)];
    m_find->invalidateGrid();
}

// The name and the sex-and-age column take the tone of the sex in column 1; the heading row and
// the columns from 2 on stay black.
void FinderWindow::drawFindCell(QPainter &p, int col, int row, const QRect &rect, gui::CellState state)
{
    const look::Rgb colour = row == 0 || col >= 2 ? look::kBlack : SexToneColour(m_find->cell(1, row));
    gui::DrawGridCell(*m_find, p, col, row, rect, state, m_sortColumn, look::kWhite, colour, m_gridTouched, false, -1);
}

} // namespace kv::horses
