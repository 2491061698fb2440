/*
 * Shows the lines of the favourites file in a grid and keeps file and grid in step. Activation
 * with a pending flag loads the list, and the first such activation rewrites the file from the
 * records beforehand. A reload refills the whole grid, while a delete changes the file first and
 * then takes the one row out of the grid, so a sorted order survives it. The grid is also the
 * store for later steps: delete and double click read the row's cells back, including the id
 * hidden in the name cell. Mouse, keyboard and button bar lead to the same few methods, and
 * drawCell colours what they leave behind.
 */
#include "personal/ui/favouriteswindow.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QVBoxLayout>

#include "shell/screencontext.h"
#include "base/messages.h"
#include "personal/favourites.h"
#include "platform/gui/commandbar.h"
#include "personal/ui/windowlook.h"
#include "platform/gui/drawing.h"
#include "platform/gui/borderedgradientpanel.h"
#include "platform/gui/gradientpainter.h"
#include "platform/gui/othersubwindows.h"
#include "platform/gui/overridecursor.h"
#include "platform/gui/stringgrid.h"
#include "platform/gui/uitext.h"
#include "platform/text/cp932.h"

namespace kv::personal {

namespace {

using text::sj;

// Any tone other than Colt and Filly gets dark green.
look::Rgb SexColour(SexTone tone)
{
    return tone == SexTone::Colt ? kBlue : tone == SexTone::Filly ? kRed : kDarkGreen;
}

} // namespace

// Builds the bar and an empty grid and wires the signals; no file is read here. The rows come with
// FormActivate.
FavouritesWindow::FavouritesWindow(const shell::ScreenContext &context, QWidget *parent)
    : PersonalWindow(context, "FavoritForm", QStringLiteral("お気に入り馬"), parent)
{
    setMinimumSize(640, 400);
    resize(1000, 600);

    gui::BorderedGradientPanel *top = nullptr;
    QHBoxLayout *topRow = nullptr;
    // Fills in top and topRow, so it has to run before the button bar is created with top as its
    // parent.
    QVBoxLayout *root = layoutWithTopBar(top, topRow);
    m_menuBtn = new gui::CommandBar({sj("再表示"), sj("削除"), sj("閉じる")}, 60, top);
    m_menuBtn->setObjectName(QStringLiteral("SG_MenuBtn"));
    topRow->addWidget(m_menuBtn);
    topRow->addStretch(1);

    m_grid = new gui::StringGrid(this);
    m_grid->setObjectName(QStringLiteral("SG_HList"));
    m_grid->setFixedCols(0);
    m_grid->setDefaultRowHeight(18);
    m_grid->setGridLines(true, false);
    m_grid->setColCount(kFavouriteColumns);
    for (int c = 0; c < kFavouriteColumns; ++c) {
        m_grid->setColWidth(c, FavouriteWidths()[static_cast<std::size_t>(c)]);
        m_grid->setCell(c, 0, FavouriteHeaders()[static_cast<std::size_t>(c)]);
    }
    m_grid->setRowCount(2);
    // Sends the grid's key presses through eventFilter, which handles Delete and Insert.
    m_grid->installEventFilter(this);
    // The state travels as plain bits because the header only forward-declares the grid's class;
    // drawCell turns them back into a CellState.
    m_grid->setDrawCell([this](QPainter &p, int col, int row, const QRect &rect, gui::CellState state) {
        drawCell(p, col, row, rect, static_cast<unsigned>(state.toInt()));
    });
    root->addWidget(m_grid, 1);

    connect(m_menuBtn, &gui::CommandBar::command, this, &FavouritesWindow::runCommand);
    connect(top, &gui::GradientPanel::mouseMoved, this, [this] { m_menuBtn->clearHover(); });
    connect(m_grid, &gui::StringGrid::mousePressed, this, [this](Qt::MouseButton b, Qt::KeyboardModifiers, QPoint pos) {
        if (shell::CommandRefused(m_ctx))
            return;
        m_pressed = true;
        int col = -1, row = -1;
        m_grid->cellAt(pos, &col, &row);
        // A header press sorts and disarms, so a double click that begins on the header opens no
        // link. A left press elsewhere arms it again.
        if (row == 0) {
            m_armed = false;
            if (col >= 0)
                sortByColumn(col);
            return;
        }
        if (b == Qt::LeftButton) {
            m_armed = true;
            if (col == 0 && row > 0)
                mark(row);
        }
    });
    // Dragging with the left button down over the name column moves the mark along with the
    // pointer.
    connect(m_grid, &gui::StringGrid::mouseMoved, this, [this](Qt::MouseButtons b, Qt::KeyboardModifiers, QPoint pos) {
        int col = -1, row = -1;
        if ((b & Qt::LeftButton) && m_grid->cellAt(pos, &col, &row) && row > 0 && col == 0 && !m_ctx.state.Busy)
            mark(row);
    });
    // Moves the mark when the current cell changes without a press on the name column, as with the
    // arrow keys.
    connect(m_grid, &gui::StringGrid::currentCellChanged, this, [this](int, int row) {
        if (row > 0)
            mark(row);
    });
    connect(m_grid, &gui::StringGrid::cellDoubleClicked, this, &FavouritesWindow::SG_HListDblClick);
}

// Without a pending flag the window is only fitted to its host area, and the rows, their order and
// the mark stay as they were.
void FavouritesWindow::FormActivate()
{
    FitToHostArea(*this);
    if (!m_ctx.state.TakePending(shell::ScreenKind::Favorit))
        return;
    // The first opening rebuilds every line from the records; later ones only reload.
    if (!m_created) {
        // Set before the rebuild and whatever its result, so a failed first rebuild is not
        // repeated by the next activation; the Insert key can start another.
        m_created = true;
        (void)rebuild();
    }
    SB_ReloadClick();
}

// Rewrites the file only. The grid still shows the old lines afterwards, so both callers follow
// with SB_ReloadClick.
int FavouritesWindow::rebuild()
{
    gui::OverrideCursor hourglass;
    shell::BusyGuard busy(m_ctx.state);
    FavouritesRefresh r;
    {
        // The other windows wait while the file is rewritten.
        gui::OtherSubWindowsDisabled others(*this);
        r = RefreshFavouritesFile(m_ctx.readers, m_ctx.cache, m_ctx.clock.todayKey());
    }
    // The inner block has ended here, so the other windows are enabled again before a message
    // appears.
    if (!r.ok) {
        base::Inform(m_ctx.notifier, base::msg::SaveFailed());
        return 0;
    }
    return r.notRebuilt;
}

// Replaces the grid's whole content with the file's lines, which also undoes any sorting of the
// rows.
void FavouritesWindow::SB_ReloadClick()
{
    FavouritesLoad list = LoadFavourites(m_ctx.folders.userFolder);
    // A failed load is reported but does not end the reload: the grid is refilled from whatever
    // lines came back.
    if (!list.ok)
        base::Inform(m_ctx.notifier, FavouritesUnreadableMessage());
    std::size_t unreadable = 0;
    std::vector<FavouriteRow> rows = FavouriteRows(list.lines, m_ctx.clock.todayKey(), &unreadable);
    m_grid->clearCells();
    for (int c = 0; c < kFavouriteColumns; ++c)
        m_grid->setCell(c, 0, FavouriteHeaders()[static_cast<std::size_t>(c)]);
    // One header row plus the horses, but at least two rows: 5 horses give 6 rows, none gives 2.
    // The blank row 1 of an empty list is what updateCaption recognises.
    m_grid->setRowCount(std::max<int>(static_cast<int>(rows.size()) + 1, 2));
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (int c = 0; c < kFavouriteColumns; ++c)
            m_grid->setCell(c, static_cast<int>(r) + 1, rows[r][static_cast<std::size_t>(c)]);
    // Seven-digit prizes and long names need more than the layout's widths in this font. The
    // name cell hides the id after its 18 bytes; the update column draws itself, wide enough.
    gui::WidenColumnsToText(*m_grid, [this](int col, int row) {
        const std::string &text = m_grid->cell(col, row);
        if (col == 9)
            return QString();
        return gui::ToQString(col == 0 ? text.substr(0, std::min<std::size_t>(18, text.size())) : text);
    });
    // The old mark was a row number of the previous list, so it goes back to the first horse.
    m_marked = 1;
    // Deleting the last horse hides the grid; this brings it back.
    m_grid->setVisible(true);
    updateCaption();
    if (m_unreadable.due(unreadable))
        base::Inform(m_ctx.notifier, UnreadableLinesMessage("List.dat", unreadable));
}

// Counts from the grid, so it must run after the rows are in place. An empty name cell in row 1
// means no horses; otherwise 6 rows give a count of 5.
void FavouritesWindow::updateCaption()
{
    const bool empty = m_grid->cell(0, 1).empty();
    setWindowTitle(gui::ToQString(FavouritesCaption(empty ? 0 : static_cast<std::size_t>(m_grid->rowCount() - 1))));
}

// Repaints only the name cells of the old and the new row, because drawCell uses the mark in
// column 0 alone.
void FavouritesWindow::mark(int row)
{
    const int old = m_marked;
    m_marked = row;
    m_grid->invalidateCell(0, old);
    m_grid->invalidateCell(0, row);
}

// The captions are compared with the Shift-JIS texts given to the button bar in the constructor,
// so a caption changed there must be changed here as well.
void FavouritesWindow::runCommand(const std::string &caption)
{
    if (refused())
        return;
    if (caption == sj("再表示"))
        SB_ReloadClick();
    else if (caption == sj("削除"))
        SB_DeleteClick();
    else if (caption == sj("閉じる"))
        closeWindow();
}

// Removes the current row's horse from the file and then from the grid, without a reload. It does
// not test refused() itself; runCommand and eventFilter do so before calling it.
void FavouritesWindow::SB_DeleteClick()
{
    const int row = m_grid->row();
    if (row < 1)
        return;
    FavouriteRow cells;
    for (int c = 0; c < kFavouriteColumns; ++c)
        cells[static_cast<std::size_t>(c)] = m_grid->cell(c, row);
    gui::OverrideCursor hourglass;
    std::string error;
    // The file comes first: if the removal fails, the grid has not been touched and still matches
    // it.
    FavouriteRemove r = RemoveFavourite(m_ctx.folders.userFolder, FavouriteRowId(cells), &error);
    if (r != FavouriteRemove::Removed && r != FavouriteRemove::FileDeleted) {
        base::Inform(m_ctx.notifier, FavouriteRemoveMessage(r, error));
        return;
    }
    // Fewer than three rows means that the deleted horse was the only one. The two rows stay but
    // are emptied and hidden, and the blank row 1 makes the caption count zero.
    if (m_grid->rowCount() < 3) {
        m_grid->clearCells();
        for (int c = 0; c < kFavouriteColumns; ++c)
            m_grid->setCell(c, 0, FavouriteHeaders()[static_cast<std::size_t>(c)]);
        m_grid->setVisible(false);
    } else {
        // Builds the new order from zero-based data rows with the deleted one last, so that
        // shortening the grid by one cuts it off. With horses in rows 1 to 4 and row 2 deleted,
        // the order is 0, 2, 3, 1 and the row count goes from 5 to 4.
        std::vector<std::size_t> order;
        for (int r2 = 1; r2 < m_grid->rowCount(); ++r2)
            if (r2 != row)
                order.push_back(static_cast<std::size_t>(r2 - 1));
        order.push_back(static_cast<std::size_t>(row - 1));
        m_grid->reorderRows(1, order);
        m_grid->setRowCount(m_grid->rowCount() - 1);
    }
    updateCaption();
}

void FavouritesWindow::sortByColumn(int col)
{
    // The column indexes m_ascending below, so one outside the grid has to stop here.
    if (col < 0 || col >= kFavouriteColumns)
        return;
    m_sortColumn = col;
    gui::SortGridByColumn(*m_grid, col, m_ascending[static_cast<std::size_t>(col)]);
    // Each column keeps its own direction, which flips after every sort; sorting by another column
    // in between does not reset it.
    m_ascending[static_cast<std::size_t>(col)] = !m_ascending[static_cast<std::size_t>(col)];
    m_grid->invalidateGrid();
}

void FavouritesWindow::SG_HListDblClick(int col, int row)
{
    // Needs a left press on a data row beforehand (m_armed), a data row and a link handler.
    if (!m_armed || refused() || row < 1 || !m_ctx.openLink)
        return;
    FavouriteRow cells;
    for (int c = 0; c < kFavouriteColumns; ++c)
        cells[static_cast<std::size_t>(c)] = m_grid->cell(c, row);
    const FavouriteLink link = FavouriteDoubleClick(cells, col);
    // The shared state is set before openLink, so the screen it opens can find it there. For a
    // race link that marks the horse, the id goes in twice, plain for the selection and with a
    // leading asterisk for the marking.
    if (link.kind == "RA" && link.markHorse) {
        const std::string id = FavouriteRowId(cells);
        m_ctx.state.SelectHorseId = id;
        m_ctx.state.SelectHorsePending = true;
        m_ctx.state.MarkHorses = true;
        m_ctx.state.MarkedHorseIds = "*" + id;
    } else if (link.kind == "UM") {
        m_ctx.state.SelectRaceDate.clear();
    }
    m_ctx.openLink(link.kind, link.key);
}

bool FavouritesWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Other keys return false and go on to the grid, so its own key handling keeps working.
        if (key->key() != Qt::Key_Delete && key->key() != Qt::Key_Insert)
            return false;
        // Returning true swallows the key even when nothing is done. Two rows mean one horse at
        // most, so both keys need at least two horses in the list; the delete button has no such
        // limit.
        if (refused() || m_grid->rowCount() <= 2 || m_grid->row() < 1)
            return true;
        if (key->key() == Qt::Key_Delete) {
            SB_DeleteClick();
            return true;
        }
        if (!base::Confirm(m_ctx.notifier, sj("お気に入り馬データを再構築します。")))
            return true;
        const int count = rebuild();
        SB_ReloadClick();
        if (m_ctx.settings.ShowDoneMessage())
            base::Inform(m_ctx.notifier, count <= 0 ? sj("再構築が完了しました。")
                                                    : sj("再構築が完了しました。\n") + std::to_string(count) +
                                                          sj("頭の競走馬データが存在しません。"));
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Row 0 and the plain columns go through the shared DrawGridCell. Columns 0 and 9 are painted
// here, because they show only part of their text or add a mark to it.
void FavouritesWindow::drawCell(QPainter &p, int col, int row, const QRect &rect, unsigned stateBits)
{
    const gui::CellState state = gui::CellState::fromInt(static_cast<int>(stateBits));
    const std::string &text = m_grid->cell(col, row);
    if (row == 0) {
        gui::DrawGridCell(*m_grid, p, col, row, rect, state, m_sortColumn, look::kWhite, look::kBlack, false, false, -1);
        return;
    }
    // Only column 1 is filled in for the sex test; the other cells of this row stay empty.
    FavouriteRow cells;
    cells[1] = m_grid->cell(1, row);
    const look::Rgb sex = SexColour(FavouriteSexTone(cells));
    QFont font(gui::ToQString(sj("ＭＳ ゴシック")));
    font.setPixelSize(12);
    if (col == 0) {
        // The mark wins over the grey of a row whose column 9 contains 抹消, so such a row turns
        // grey only when the mark leaves it.
        look::Rgb back = row == m_marked ? kMarkedRow
                         : m_grid->cell(9, row).find(sj("抹消")) != std::string::npos ? kLightGrey
                                                                                       : look::kWhite;
        p.fillRect(rect, gui::ToQColor(back));
        p.setFont(font);
        p.setPen(gui::ToQColor(sex));
        // Cuts off the id behind the name. Eighteen bytes are nine full-width characters in
        // Shift-JIS.
        p.drawText(rect.adjusted(3, 4, 0, 0), Qt::AlignLeft | Qt::AlignTop, gui::ToQString(text.substr(0, std::min<std::size_t>(18, text.size()))));
        return;
    }
    if (col == 9) {
        const int place = FavouritePlaceTone(text);
        // Selection hides the colour of the place; places other than 1 to 3 stay white.
        look::Rgb back = (state & gui::CellStateFlag::Selected) ? kPaleViolet
                         : place == 1                         ? kPlusRow
                         : place == 2                         ? kEvenRow
                         : place == 3                         ? kMinusRow
                                                              : look::kWhite;
        p.fillRect(rect, gui::ToQColor(back));
        p.setFont(font);
        p.setPen(Qt::black);
        // Starts 23 pixels in, leaving the left edge free for the star or disc drawn below.
        p.drawText(rect.adjusted(23, 4, 0, 0), Qt::AlignLeft | Qt::AlignTop, gui::ToQString(FavouriteUpdateText(text)));
        const char mark = FavouriteAgeMark(text);
        // '0' gives a blue star and '1' a red disc; any other value draws no mark.
        if (mark == '0' || mark == '1') {
            QFont bold = font;
            bold.setBold(true);
            p.setFont(bold);
            p.setPen(mark == '0' ? QColor(0, 0, 255) : QColor(255, 0, 0));
            p.drawText(rect.adjusted(4, 4, 0, 0), Qt::AlignLeft | Qt::AlignTop, mark == '0' ? QStringLiteral("★") : QStringLiteral("●"));
        }
        return;
    }
    look::Rgb colour = look::kBlack;
    if (col == 2)
        colour = text.find(sj("美浦・")) != std::string::npos ? kOrange
                 : text.find(sj("栗東・")) != std::string::npos ? kPurple
                                                                 : look::kBlack;
    else if (col == 1)
        colour = sex;
    gui::DrawGridCell(*m_grid, p, col, row, rect, state, m_sortColumn, look::kWhite, colour, false, false, -1);
}

} // namespace kv::personal
