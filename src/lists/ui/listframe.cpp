/*
 * Supplies what the list windows share: the command bar, result caption, grid, progress strip, and
 * the handling of keys, clicks, sorting and row removal. A derived class calls buildGrid and
 * buildProgress from its own constructor, and grid events then reach it through virtual methods.
 * FormActivate takes a waiting request and passes its lines to runRequest. Row 0 of the grid is
 * the header, and the methods that look up a row return -1 when there is none to act on.
 */
#include "lists/ui/listframe.h"

#include <algorithm>

#include <QAction>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>

#include "platform/gui/buttonbar.h"
#include "platform/gui/canvas.h"
#include "platform/gui/drawing.h"
#include "platform/gui/gradientpanel.h"
#include "platform/gui/gradientprogressbar.h"
#include "platform/gui/hovercell.h"
#include "platform/gui/overridecursor.h"
#include "platform/gui/screenframe.h"
#include "platform/gui/stringgrid.h"
#include "shell/screencontext.h"

namespace kv::lists {

// Creates the strip hidden. Qt's parent links own the widgets, so the returned struct holds plain
// pointers that last as long as the window. Bar and box get their places in LayOutListProgress.
ListProgress BuildListProgress(QWidget &window)
{
    ListProgress p;
    p.panel = new gui::GradientPanel(&window);
    p.panel->setObjectName(QStringLiteral("GP_Progress"));
    p.caption = new QLabel(p.panel);
    p.caption->setGeometry(4, 2, 200, 16);
    p.bar = new gui::GradientProgressBar(p.panel);
    p.bar->setObjectName(QStringLiteral("PB_Bar"));
    p.chushi = new QCheckBox(QStringLiteral("中止"), p.panel);
    p.chushi->setObjectName(QStringLiteral("CB_Chushi"));
    p.panel->hide();
    return p;
}

// Keeps the strip at the window's foot, with the bar stretching between caption and box. At width
// 900 the bar runs from 208 to 804 and the box from 836 to 896; a narrow window still leaves the
// bar 10 pixels.
void LayOutListProgress(const ListProgress &progress, int width, int height)
{
    progress.panel->setGeometry(0, height - kListProgressHeight, width, kListProgressHeight);
    progress.bar->setGeometry(208, 2, std::max(10, width - 304), 16);
    progress.chushi->setGeometry(width - 64, 1, 60, 18);
}

gui::GradientPanel *BuildListResultPanel(gui::GradientPanel &menu, int x)
{
    auto *kekka = new gui::GradientPanel(&menu);
    kekka->setObjectName(QStringLiteral("GP_Kekka"));
    kekka->SetGradationStartColor({255, 255, 255});
    kekka->SetGradationEndColor({230, 240, 230});
    kekka->setGeometry(x, 9, 200, 22);
    kekka->hide();
    return kekka;
}

// isVisible is false while the window itself is hidden, so the grid then gets the full height
// until the next layout.
int ListGridBottom(const ListProgress &progress, int height)
{
    return progress.panel->isVisible() ? height - kListProgressHeight : height;
}

} // namespace kv::lists

namespace kv::lists {

ListWindowFrame::ListWindowFrame(const shell::ScreenContext &context, ListFrameLook look, QWidget *parent)
    : QWidget(parent), m_ctx(context), m_look(std::move(look))
{
    // The flag is read at each attempt to close, so a job that pumps events cannot have its window
    // closed under it.
    gui::RefuseCloseWhile(*this, [this] { return m_ctx.state.Busy; });
    setWindowTitle(m_look.title);
    setAutoFillBackground(true);
    setPalette(QPalette(Qt::white));
    setFont(gui::GothicPixelFont(12));
    setMinimumSize(m_look.minimum);
    resize(900, 600);

    m_menu = new gui::GradientPanel(this);
    m_menu->setObjectName(QStringLiteral("GP_Menu"));
    const int commands = static_cast<int>(m_look.commands.size());
    // The bar's state is sized from the command list, with one '1' in the string for each command.
    m_menuState = {-1, commands, 80, -2, 0, 0, "", std::string(m_look.commands.size(), '1')};
    m_menuBtn1 = new gui::StringGrid(m_menu);
    m_menuBtn1->setObjectName(QStringLiteral("SG_MenuBtn1"));
    gui::SetUpButtonBarGrid(*m_menuBtn1, m_menuState);
    for (int c = 0; c < commands; ++c)
        m_menuBtn1->setCell(c, 0, m_look.commands[static_cast<std::size_t>(c)]);
    // Each button is 80 wide: three commands make a bar of 240 pixels, and the result caption
    // starts at 252.
    m_menuBtn1->setGeometry(4, 9, 80 * commands, 22);
    gui::ConnectButtonBar(*this, *m_menuBtn1, m_menuState,
                          [this](const std::string &caption, int) { runCommand(caption); });

    m_kekka = BuildListResultPanel(*m_menu, 12 + 80 * commands);
    // The pointer over the panel is off the buttons, so -1, -1 tells the bar that no button is
    // under it.
    connect(m_menu, &gui::GradientPanel::mouseMoved, this, [this](QPoint) {
        gui::ButtonBarMouseMove(*m_menuBtn1, -1, -1, m_menuState);
        if (m_ctx.clearMenuHover)
            m_ctx.clearMenuHover();
    });
}

// The handlers call virtual methods when an event arrives, after construction, so the derived
// class's versions run. The grid stays hidden until the derived class has rows to show.
void ListWindowFrame::buildGrid(QWidget &parent, int fixedCols, int columns)
{
    m_grid = new gui::StringGrid(&parent);
    m_grid->setObjectName(QStringLiteral("SG_Kensaku"));
    m_grid->setFixedCols(fixedCols);
    m_grid->setFixedRows(1);
    m_grid->setDefaultRowHeight(18);
    m_grid->setColCount(columns);
    // The header and one blank row: this is the empty list.
    m_grid->setRowCount(2);
    m_grid->setDrawCell([this](QPainter &p, int col, int row, const QRect &rect, gui::CellState state) {
        drawCell(p, col, row, rect, static_cast<unsigned>(state.toInt()));
    });
    connect(m_grid, &gui::StringGrid::mousePressed, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers, QPoint pos) { SG_KensakuMouseDown(button, pos); });
    m_grid->setSelectCell([this](int col, int row) { return SG_KensakuSelectCell(col, row); });
    // Brings the grid's key presses to eventFilter, which picks out Delete.
    m_grid->installEventFilter(this);
    connect(m_grid, &gui::StringGrid::cellDoubleClicked, this, [this](int, int) { SG_KensakuDblClick(); });
    // The current cell follows the pointer only where HoverCell returns a cell; it is given the
    // busy and download states and the click mode to decide.
    connect(m_grid, &gui::StringGrid::mouseMoved, this, [this](Qt::MouseButtons, Qt::KeyboardModifiers, QPoint pos) {
        if (const auto cell = gui::HoverCell(*m_grid, m_ctx.state.Busy || m_ctx.state.DownloadBusy,
                                             m_ctx.settings.GridClickMode, pos, 1, 0))
            m_grid->setCurrentCell(cell->first, cell->second);
    });
    m_grid->hide();
}

void ListWindowFrame::buildProgress()
{
    m_progress = BuildListProgress(*this);
}

// Runs on activation and may be called repeatedly. The window is placed once, so a later move by
// the user is kept, and the handover is taken only when a request for this kind of screen is
// pending.
void ListWindowFrame::FormActivate()
{
    if (!m_placed) {
        m_placed = true;
        // The list takes the main window's whole client area below its menu panel.
        gui::PlaceOverClientArea(*this, m_look.placedMinimum);
    }
    if (!m_ctx.state.TakePending(m_look.kind))
        return;
    shell::handover::Key handOver = m_ctx.state.TakeHandOver<shell::handover::Key>();
    runRequest(std::move(handOver.lines));
}

bool ListWindowFrame::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_grid && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
        SG_KensakuKeyDown(Qt::Key_Delete);
        // Delete stops here even when no row was removed, so the grid does not act on it as well.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

QString ListWindowFrame::resultCaption() const
{
    return m_kekka->Caption();
}

void ListWindowFrame::SG_KensakuDblClick()
{
    if (shell::CommandRefused(m_ctx))
        return;
    // The counterpart of the single press: only one of the two opens links in a given mode, so a
    // double click does not open a link twice.
    if (!m_ctx.settings.GridClickMode)
        OpenLinkOfCell();
}

// The derived deleteRow does the removal, after the row has been checked here.
void ListWindowFrame::SG_KensakuKeyDown(int key)
{
    if (key != Qt::Key_Delete || shell::CommandRefused(m_ctx))
        return;
    const int row = rowToDelete();
    if (row < 0)
        return;
    gui::OverrideCursor hourglass;
    deleteRow(row);
    m_grid->invalidateGrid();
}

void ListWindowFrame::OpenLinkOfCell()
{
    const int row = currentDataRow();
    // openLink is tested here, so an openLinkOfRow reached this way can call it directly.
    if (row < 0 || !m_ctx.openLink)
        return;
    openLinkOfRow(row);
}

int ListWindowFrame::currentDataRow() const
{
    const int row = m_grid->row();
    return row > 0 && row < m_grid->rowCount() ? row : -1;
}

// The last remaining data row cannot be deleted: header and one row make a count of 2 and give -1,
// while a count of 3 allows it.
int ListWindowFrame::rowToDelete() const
{
    return m_grid->rowCount() <= 2 ? -1 : currentDataRow();
}

// Moves the rows below up by one and cuts off the last. With rows 1 to 3, removing 2 copies row 3
// into it and leaves two. The row must be a data row, as rowToDelete returns it.
void ListWindowFrame::removeRow(int row)
{
    for (int r = row; r + 1 < m_grid->rowCount(); ++r)
        for (int c = 0; c < m_grid->colCount(); ++c)
            m_grid->setCell(c, r, m_grid->cell(c, r + 1));
    m_grid->setRowCount(m_grid->rowCount() - 1);
}

// Sorts in the direction passed in, then flips the caller's flag for the next press. The column is
// remembered for drawing.
void ListWindowFrame::sortBy(int col, bool &ascending)
{
    m_sortColumn = col;
    gui::SortGridByColumn(*m_grid, col, ascending);
    ascending = !ascending;
    m_grid->invalidateGrid();
}

void ListWindowFrame::setGridRows(int count)
{
    m_grid->setRowCount(count);
}

void ListWindowFrame::setGridCell(int col, int row, const std::string &text)
{
    m_grid->setCell(col, row, text);
}

void ListWindowFrame::showSearchWindowAgain()
{
    // window() would stop at an MDI frame that is a window of its own.
    QWidget *top = this;
    while (top->parentWidget() != nullptr)
        top = top->parentWidget();
    // The action is found by object name anywhere below the top widget, and nothing happens
    // without it. The queued call triggers it from the event loop, after the caller has returned.
    if (QAction *search = top->findChild<QAction *>(QStringLiteral("MI_Kensaku")))
        QMetaObject::invokeMethod(search, &QAction::trigger, Qt::QueuedConnection);
}

} // namespace kv::lists
