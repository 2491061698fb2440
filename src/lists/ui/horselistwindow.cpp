/*
 * Turns a search request into a grid of one horse per row, and runs the aggregation and the
 * favourites over the rows listed. After runSearch has filled the grid, its text cells are the
 * data: links, aggregation and favourites read them back through rowCells. The three long jobs
 * share the progress strip, hold a BusyGuard and pump events as they go, so that 中止 can be ticked
 * midway. layOut reads the visibility of the strip and of the aggregation panel, so it has to run
 * after either is shown or hidden.
 */
#include "lists/ui/horselistwindow.h"

#include <algorithm>
#include <functional>

#include <QCheckBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include "shell/screencontext.h"
#include "base/messages.h"
#include "lists/horseaggregation.h"
#include "lists/horsefavourites.h"
#include "lists/ui/horseaggregatepanel.h"
#include "platform/gui/buttonbar.h"
#include "platform/gui/canvas.h"
#include "platform/gui/drawing.h"
#include "platform/gui/gradientpainter.h"
#include "platform/gui/gradientpanel.h"
#include "platform/gui/gradientprogressbar.h"
#include "platform/gui/othersubwindows.h"
#include "platform/gui/overridecursor.h"
#include "platform/gui/screenframe.h"
#include "platform/gui/stringgrid.h"
#include "platform/gui/uitext.h"
#include "platform/text/cp932.h"
#include "platform/text/fixedtext.h"
#include "records/jv_um.h"
#include "records/textutil.h"

namespace kv::lists {

namespace {

using text::sj;

constexpr int kSplitterHeight = 4;

// SP_Kensaku: the bar between the list and the aggregation panel; dragging it moves the panel's
// top edge.
class ListSplitter : public QWidget {
public:
    // Hands each vertical step of a drag to the moved callback and does not move itself; the
    // owner's layout places it.
    ListSplitter(QWidget *parent, std::function<void(int)> moved) : QWidget(parent), m_moved(std::move(moved))
    {
        setCursor(Qt::SplitVCursor);
        setAutoFillBackground(true);
        setPalette(QPalette(QColor(111, 185, 118)));
    }

protected:
    // Global coordinates are used because the bar moves under the pointer during the drag, which
    // would shift local ones.
    void mousePressEvent(QMouseEvent *event) override { m_from = event->globalPosition().toPoint().y(); }
    void mouseMoveEvent(QMouseEvent *event) override
    {
        if (!(event->buttons() & Qt::LeftButton))
            return;
        const int y = event->globalPosition().toPoint().y();
        m_moved(y - m_from);
        // Each call reports the distance since the last one, not since the press: a drag from 300
        // to 310 to 325 gives 10, then 15.
        m_from = y;
    }

private:
    std::function<void(int)> m_moved;
    int m_from = 0;
};

// Finds the sex mark anywhere in the text, so the age may stand beside it. Text with neither 牡 nor
// 牝 gets the third colour.
look::Rgb SexColour(std::string_view sexAge)
{
    if (text::ContainsText(sexAge, sj("牡")))
        return look::Rgb::FromColorValue(16711680);
    if (text::ContainsText(sexAge, sj("牝")))
        return look::Rgb::FromColorValue(255);
    return look::Rgb::FromColorValue(20480);
}

} // namespace

HorseListWindow::HorseListWindow(const shell::ScreenContext &context, QWidget *parent)
    : ListWindowFrame(context,
                      {QStringLiteral("競走馬リスト"), shell::ScreenKind::HList, {640, 400}, {640, 400},
                       {sj("集計"), sj("お気に入り"), sj("閉じる")}},
                      parent)
{
    buildGrid(*this, 1, kHorseListColumns);
    for (int c = 0; c < kHorseListColumns; ++c) {
        m_grid->setColWidth(c, HorseListWidths()[static_cast<std::size_t>(c)]);
        m_grid->setCell(c, 0, HorseListHeaders()[static_cast<std::size_t>(c)]);
    }

    // The callback adds each drag step to the wanted list height and lays the window out at once,
    // so list and panel follow the pointer.
    m_splitter = new ListSplitter(this, [this](int dy) {
        // The list keeps at least 68 pixels.
        m_listHeight = std::max(68, m_listHeight + dy);
        layOut();
    });
    m_splitter->setObjectName(QStringLiteral("SP_Kensaku"));
    m_splitter->hide();
    m_shukei = new HorseAggregatePanel(m_ctx, this);
    m_shukei->hide();

    buildProgress();

    // Every column starts ascending; runSearch sets its own starting directions for each search.
    m_sortAscending.fill(true);
    layOut();
}

// Places menu, grid, splitter, panel and progress strip from the current size and from what is
// visible. It can be called at any time once the constructor has built them.
void HorseListWindow::layOut()
{
    const int w = width();
    m_menu->setGeometry(0, 0, w, kListMenuHeight);
    const int bottom = ListGridBottom(m_progress, height());
    // isVisibleTo asks whether the panel would show with this window, so the answer also holds
    // while the window itself is hidden.
    if (m_shukei->isVisibleTo(this)) {
        // The wanted height is capped to leave the panel 40 pixels, but the cap does not fall
        // below 68, so in a very low window the panel shrinks first, down to 0. m_listHeight is
        // left as it is, so the list regains its height when the window grows.
        const int listHeight = std::min(m_listHeight, std::max(68, bottom - kListMenuHeight - kSplitterHeight - 40));
        m_grid->setGeometry(0, kListMenuHeight, w, listHeight);
        m_splitter->setGeometry(0, kListMenuHeight + listHeight, w, kSplitterHeight);
        const int panelTop = kListMenuHeight + listHeight + kSplitterHeight;
        m_shukei->setGeometry(0, panelTop, w, std::max(0, bottom - panelTop));
    } else {
        m_grid->setGeometry(0, kListMenuHeight, w, std::max(0, bottom - kListMenuHeight));
    }
    LayOutListProgress(m_progress, w, height());
}

void HorseListWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layOut();
    // Splitter and panel are shown and hidden together, so the splitter stands for both here. The
    // current tab's table is built again for the new size.
    if (m_splitter->isVisibleTo(this))
        m_shukei->Tab_ShukeiChange();
}

// Marks the row for drawCell, which paints its first column in another colour. The result is true
// in every case; a refused command or the header row just leaves the mark where it was.
bool HorseListWindow::SG_KensakuSelectCell(int, int row)
{
    if (shell::CommandRefused(m_ctx) || row <= 0)
        return true;
    m_selectedRow = row;
    m_grid->invalidateGrid();
    return true;
}

void HorseListWindow::runRequest(std::vector<std::string> lines)
{
    runSearch(ReadHorseListRequest(std::move(lines)));
}

void HorseListWindow::showCount()
{
    // The header is row 0, so a grid of 31 rows reports 30 horses.
    m_kekka->SetCaption(
        gui::ToQString(sj("検索終了（") + std::to_string(m_grid->rowCount() - 1) + sj("頭）")));
}

// Fills the list from horse records handed over directly or from a search by conditions, replacing
// the old rows or adding to them. Rows are collected in found first and put into the grid
// together, so a stopped run still lists what it had found.
void HorseListWindow::runSearch(const HorseListRequest &request)
{
    const int year = text::FieldInt(m_ctx.clock.todayKey(), 1, 4);
    // With horseLines set the lines are horse records, not conditions, so the range is read from
    // an empty list.
    const HorseSearchRange range = ReadHorseSearchRange(request.horseLines ? std::vector<std::string>() : request.lines, year);
    // A blank cell in the first data row means the grid holds no horses. Such a list is started
    // anew even for an adding request, or the blank row would be counted as a horse.
    const bool newList = request.newList || text::TrimmedAscii(m_grid->cell(1, 1)).empty();

    m_selectedRow = -1;
    m_listClicked = false;
    gui::OverrideCursor busyCursor(gui::OverrideCursor::Kind::ApplicationStart);
    m_grid->setEnabled(false);
    m_grid->setUpdatesEnabled(false);
    m_kekka->SetCaption(gui::ToQString(sj("検索中... ")));
    m_kekka->show();
    m_splitter->hide();
    m_shukei->hide();

    HorseSearchResult found;
    int before = 0;
    {
        gui::OtherSubWindowsDisabled others(*this);
        // Busy stays set for this block because keepGoing pumps events, and the frame refuses to
        // close while it is set. It ends before the result message below.
        shell::BusyGuard busy(m_ctx.state);
        m_sortColumn = -1;
        m_sortAscending.fill(true);
        // These columns sort descending on their first header press. For column 0 that makes the
        // press visible, since the finished search is already sorted ascending by it.
        for (const int c : {0, 11, 12, 13, 14})
            m_sortAscending[static_cast<std::size_t>(c)] = false;
        m_progress.chushi->setChecked(false);
        if (newList) {
            m_grid->hide();
            m_grid->setRowCount(2);
            m_grid->clearCells();
            for (int c = 0; c < kHorseListColumns; ++c)
                m_grid->setCell(c, 0, HorseListHeaders()[static_cast<std::size_t>(c)]);
        }
        // The number of horses kept: with 30 old ones the grid has 31 rows, before is 30 and the
        // new rows start at row 31.
        before = newList ? 0 : m_grid->rowCount() - 1;
        m_progress.panel->show();
        layOut();
        // Events are pumped before the box is read, so a click on 中止 that is waiting takes effect
        // at this call.
        auto keepGoing = [this] {
            if (m_ctx.pumpEvents)
                m_ctx.pumpEvents();
            return !m_progress.chushi->isChecked();
        };
        if (request.horseLines) {
            m_progress.caption->setText(gui::ToQString(sj(" 競走馬表示中...")));
            m_progress.bar->SetMax(static_cast<int>(request.lines.size()));
            m_progress.bar->Reset(0);
            for (const std::string &line : request.lines) {
                // The row limit counts the old rows too, so an added list stops once both together
                // reach kMaxHorseListRows.
                if (!keepGoing() || before + static_cast<int>(found.rows.size()) >= kMaxHorseListRows)
                    break;
                m_progress.bar->StepIt();
                const records::JV_UM horse(line, true);
                // A record that does not parse as valid still moves the bar but adds no row.
                if (horse.Valid)
                    found.rows.push_back(HorseRowCells(horse, year));
            }
        } else {
            HorseSearch search{m_ctx.cache,
                               m_ctx.readers,
                               m_ctx.folders.dataFolder,
                               request.lines,
                               range,
                               year,
                               records::DateKeyToDateTime(m_ctx.clock.todayKey()).dateTime,
                               before,
                               [this, year, keepGoing](const HorseSearchProgress &at) {
                                   if (at.step == 1) {
                                       m_progress.bar->SetMax(at.steps);
                                       m_progress.bar->Reset(0);
                                   }
                                   // While step is 0 the caption is renewed on every fifth row
                                   // count; from step 1 on it is renewed at each call, and the bar
                                   // moves with it.
                                   if (at.step > 0 || at.rowsSoFar % 5 == 0)
                                       m_progress.caption->setText(gui::ToQString(HorseSearchCaption(at, year)));
                                   if (at.step > 0)
                                       m_progress.bar->StepIt();
                                   return keepGoing();
                               }};
            found = RunHorseSearch(search);
        }
        putRows(before + 1, found.rows);
        m_progress.panel->hide();
    }

    m_grid->setEnabled(true);
    m_grid->setUpdatesEnabled(true);
    const int n = before + static_cast<int>(found.rows.size());
    m_kekka->SetCaption(gui::ToQString(HorseSearchDoneCaption(n, found.skippedLines)));
    layOut();
    // Zero means no old rows and none found. An added search without hits leaves n at the old
    // count and goes on to show the old list.
    if (n == 0) {
        m_grid->hide();
        base::Inform(m_ctx.notifier, sj("該当する競走馬はいません。"));
        showSearchWindowAgain();
        return;
    }
    // The list reads by name, an added search's rows among the old ones.
    gui::SortGridByColumn(*m_grid, 0, true);
    m_grid->setTopRow(1);
    m_grid->setLeftCol(1);
    m_grid->setCurrentCell(1, 1);
    m_grid->show();
    m_grid->invalidateGrid();
}

// Copies the row's cells into a HorseRow; later changes to the grid do not reach the copy.
HorseRow HorseListWindow::rowCells(int row) const
{
    HorseRow cells;
    for (int c = 0; c < kHorseListColumns; ++c)
        cells[static_cast<std::size_t>(c)] = m_grid->cell(c, row);
    return cells;
}

// Any button sorts on the header row, while data rows react to the left button alone.
void HorseListWindow::SG_KensakuMouseDown(Qt::MouseButton button, QPoint pos)
{
    if (shell::CommandRefused(m_ctx))
        return;
    int col = -1;
    int row = -1;
    if (!m_grid->cellAt(pos, &col, &row))
        return;
    // From the first press on a cell until the next search, drawCell may highlight cells.
    m_listClicked = true;
    if (row == 0) {
        sortByColumn(col);
        return;
    }
    if (button != Qt::LeftButton)
        return;
    if (col == 0) {
        m_selectedRow = row;
        // Column 0 is the fixed column, so the current cell goes to column 1. A link opened below
        // is therefore the one of column 1.
        m_grid->setCurrentCell(1, row);
        m_grid->invalidateGrid();
    }
    // In this mode a single press opens the link; otherwise the frame's double-click handler does.
    if (m_ctx.settings.GridClickMode)
        OpenLinkOfCell();
}

// The current column chooses which link of the row is opened. A cell whose link has a blank key
// opens nothing.
void HorseListWindow::openLinkOfRow(int row)
{
    const HorseLink link = HorseCellLink(rowCells(row), m_grid->col());
    if (text::TrimmedAscii(link.key).empty())
        return;
    // The selected race date is cleared before openLink, so a horse is not opened with the date of
    // an earlier choice.
    if (link.kind == "UM" || link.kind == "SK")
        m_ctx.state.SelectRaceDate.clear();
    m_ctx.openLink(link.kind, link.key);
}

void HorseListWindow::sortByColumn(int col)
{
    if (col < 0 || col >= kHorseListColumns)
        return;
    // The direction goes in by reference and sortBy flips it, so the next press on the same column
    // sorts the other way.
    sortBy(col, m_sortAscending[static_cast<std::size_t>(col)]);
}

void HorseListWindow::deleteRow(int row)
{
    removeRow(row);
    showCount();
}

// Commands are told apart by their captions, which must match the texts given to the frame in the
// constructor.
void HorseListWindow::runCommand(const std::string &caption)
{
    if (shell::CommandRefused(m_ctx))
        return;
    if (caption == sj("集計"))
        SB_ShukeiClick();
    else if (caption == sj("お気に入り"))
        SB_HListAddClick();
    else if (caption == sj("閉じる"))
        gui::CloseScreen(*this);
}

// Asks first only when a result is already showing. The horses are copied out of the grid before
// the run, so events pumped meanwhile do not touch the input.
void HorseListWindow::SB_ShukeiClick()
{
    if (shell::CommandRefused(m_ctx))
        return;
    if (m_shukei->isVisibleTo(this) && !base::Confirm(m_ctx.notifier, sj("再集計を行います。")))
        return;
    std::vector<ListedHorse> horses;
    for (int r = 1; r < m_grid->rowCount(); ++r)
        horses.push_back(ListedHorseOf(rowCells(r)));
    HorseAggregation aggregation;
    {
        gui::OtherSubWindowsDisabled others(*this);
        shell::BusyGuard busy(m_ctx.state);
        gui::OverrideCursor hourglass;
        m_progress.chushi->setChecked(false);
        m_progress.bar->SetMax(static_cast<int>(horses.size()));
        m_progress.bar->Reset(0);
        m_progress.panel->show();
        layOut();
        const int count = static_cast<int>(horses.size());
        aggregation = AggregateHorseList(horses, m_ctx.readers, [this, count](int n, const ListedHorse &horse) {
            m_progress.bar->StepIt();
            // Renews the caption at n = 1, 6, 11 and so on, while the bar moves for each horse.
            if (n % 5 == 1)
                m_progress.caption->setText(gui::ToQString(AggregationCaption(n, count, horse.name)));
            if (m_ctx.pumpEvents)
                m_ctx.pumpEvents();
            return !m_progress.chushi->isChecked();
        });
        m_progress.panel->hide();
    }
    // The list takes the upper half, the panel the rest.
    m_listHeight = std::max(68, height() / 2 - kListMenuHeight - 8);
    // Both are shown before layOut, which gives the panel room only when it counts as visible. The
    // table is then built in a panel that has its final size. In a window 600 high, the list asks
    // for 292 pixels less the menu height.
    m_splitter->show();
    m_shukei->show();
    layOut();
    m_shukei->showAggregation(std::move(aggregation));
}

// Copies all rows after the confirmation, then adds them under the progress strip. The callback's
// false, once 中止 is ticked, asks the run to stop.
void HorseListWindow::SB_HListAddClick()
{
    if (shell::CommandRefused(m_ctx))
        return;
    if (!base::Confirm(m_ctx.notifier, sj("リストの全馬をお気に入り馬に追加します。")))
        return;
    std::vector<HorseRow> rows;
    for (int r = 1; r < m_grid->rowCount(); ++r)
        rows.push_back(rowCells(r));
    // Declared outside the block because the message and the pending mark come after the guards
    // have ended.
    FavouritesAddCounts counts;
    {
        gui::OverrideCursor hourglass;
        shell::BusyGuard busy(m_ctx.state);
        gui::OtherSubWindowsDisabled others(*this);
        m_progress.chushi->setChecked(false);
        m_progress.bar->SetMax(static_cast<int>(rows.size()));
        m_progress.bar->Reset(0);
        m_progress.panel->show();
        layOut();
        counts = AddListToFavourites(rows, m_ctx.readers, m_ctx.notifier, false,
                                     [this](const std::string &caption) {
                                         m_progress.bar->StepIt();
                                         m_progress.caption->setText(gui::ToQString(caption));
                                         if (m_ctx.pumpEvents)
                                             m_ctx.pumpEvents();
                                         return !m_progress.chushi->isChecked();
                                     });
        m_progress.panel->hide();
        layOut();
    }
    // The counts once the list is free again, when the settings ask for done messages.
    if (counts.saved && m_ctx.settings.ShowDoneMessage())
        base::Inform(m_ctx.notifier, FavouritesAddMessage(counts));
    // The favourites window reads the file again when it is next shown.
    if (counts.added > 0 && counts.saved)
        m_ctx.state.SetPending(shell::ScreenKind::Favorit);
}

// Column 0 of the data rows is painted here in full; all other cells go through DrawGridCell with
// a text colour chosen here.
void HorseListWindow::drawCell(QPainter &painter, int col, int row, const QRect &rect, unsigned stateBits)
{
    const gui::CellState state = gui::CellState::fromInt(static_cast<int>(stateBits));
    const std::string &text = m_grid->cell(col, row);
    if (row > 0 && col == 0) {
        painter.fillRect(rect, row == m_selectedRow ? gui::ToQColor(look::Rgb::FromColorValue(16764911)) : QColor(Qt::white));
        // The name takes its colour from the sex and age text in column 1 of the same row.
        gui::DrawPlainText(painter, gui::ToQString(text), 9, SexColour(m_grid->cell(1, row)), rect.left() + 3,
                           rect.top() + 4, false);
        return;
    }
    look::Rgb colour = look::kBlack;
    bool highlight = false;
    if (row > 0) {
        // A cell holding a single space counts as empty and is not highlighted.
        highlight = text != " " && m_listClicked;
        // The column is recognised by its header text, not its number, so these colours follow a
        // column that is moved.
        const std::string &header = m_grid->cell(col, 0);
        if (text::ContainsText(header, sj("調教師名"))) {
            if (text::ContainsText(text, sj("美浦・")))
                colour = look::Rgb::FromColorValue(24799);
            else if (text::ContainsText(text, sj("栗東・")))
                colour = look::Rgb::FromColorValue(8388736);
        } else if (text::ContainsText(header, sj("性齢"))) {
            colour = SexColour(text);
        }
    }
    gui::DrawGridCell(*m_grid, painter, col, row, rect, state, m_sortColumn, look::kWhite, colour, highlight, false,
                      HorseListCutLength(col));
}

} // namespace kv::lists
