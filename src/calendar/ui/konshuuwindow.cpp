/*
 * Shows the races of one day in a grid of six-column groups, one group per racecourse, behind a
 * fixed column 0. FormActivate takes the handed-over meeting keys, fills the day box and builds
 * the list; a later change of the day box rebuilds it through BX_KaisaiChange. Both end in
 * buildRaceList, which uses the box's index to look into m_dayItems, so box and vector must be
 * filled together and in the same order. Clicks and drawing find a cell's part in its group by the
 * same arithmetic on col.
 */
#include "calendar/ui/konshuuwindow.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>

#include "app/screencontext.h"
#include "base/messages.h"
#include "calendar/ui/screenframe.h"
#include "platform/gui/buttonbar.h"
#include "platform/gui/drawing.h"
#include "platform/gui/gradationpanelbl.h"
#include "platform/gui/overridecursor.h"
#include "platform/gui/stringgrid.h"
#include "platform/gui/uitext.h"
#include "platform/look/gridcell.h"
#include "platform/text/cp932.h"
#include "records/field.h"

namespace kv::calendar {

namespace {

QString Q(std::string_view sjis)
{
    return gui::ToQString(sjis);
}

} // namespace

KonshuuWindow::KonshuuWindow(const app::ScreenContext &context, QWidget *parent) : QWidget(parent), m_context(context)
{
    setWindowTitle(QStringLiteral("レース一覧"));
    m_kensakuLines = LoadKensakuLines(m_context.folders.userFolder);
    setFixedSize(776, 311);
    m_back = new gui::TGradationPanelBL(this);
    m_back->setGeometry(0, 0, 776, 311);

    // The button count and width agree with the grid geometry below: 5 * 70 = 350 and 2 * 48 = 96.
    // The last string has one character per button.
    m_menuBar1 = {-1, 5, 70, -2, 0, 0, "", "11111"};
    m_menuBar2 = {-1, 2, 48, -2, 0, 0, "", "11"};
    m_menuGrid1 = new gui::StringGrid(m_back);
    m_menuGrid2 = new gui::StringGrid(m_back);
    gui::SetUpButtonBarGrid(*m_menuGrid1, m_menuBar1);
    gui::SetUpButtonBarGrid(*m_menuGrid2, m_menuBar2);
    const char *captions1[] = {"検索", "ﾃｷｽﾄ目", "ﾃｷｽﾄ表", "検索設定", "閉じる"};
    for (int i = 0; i < 5; ++i)
        m_menuGrid1->setCell(i, 0, text::sj(captions1[i]));
    m_menuGrid2->setCell(0, 0, text::sj("追加"));
    m_menuGrid2->setCell(1, 0, text::sj("削除"));
    m_menuGrid1->setGeometry(8, 8, 350, 22);
    m_menuGrid2->setGeometry(676, 36, 96, 22);
    ConnectButtonBar(*this, *m_menuGrid1, m_menuBar1, [this](const std::string &caption, int) { runCommand(caption); });
    ConnectButtonBar(*this, *m_menuGrid2, m_menuBar2, [this](const std::string &caption, int) { runCommand(caption); });

    m_days = new QComboBox(m_back);
    m_days->setGeometry(366, 8, 140, 22);
    m_mode = new QComboBox(m_back);
    m_mode->setGeometry(512, 8, 120, 22);
    m_mode->addItem(QStringLiteral("レース一覧"));
    m_search = new QLineEdit(m_back);
    m_search->setGeometry(638, 8, 130, 22);
    for (int g = 0; g < 3; ++g) {
        m_going[g] = new gui::TGradationPanelBL(m_back);
        // The second and third panels are moved 32 pixels further right: x is 8, 287 and 534, and
        // the last one ends at 775, inside the 776-pixel window.
        m_going[g]->setGeometry(8 + 247 * g + (g ? 32 : 0), 36, 241, 20);
        m_going[g]->hide();
    }
    m_grid = new gui::StringGrid(m_back);
    m_grid->setGeometry(8, 60, 758, 247);
    m_grid->setDefaultRowHeight(18);   // 19 with the grid line
    m_grid->setColCount(1);
    // 13 rows of 19 pixels fill the height of 247 exactly.
    m_grid->setRowCount(13);
    m_grid->setFixedCols(1);
    m_grid->setFixedRows(1);
    m_grid->setDrawCell([this](QPainter &p, int col, int row, const QRect &rect, gui::CellState state) {
        drawCell(p, col, row, rect, state);
    });
    connect(m_grid, &gui::StringGrid::cellDoubleClicked, this, [this](int col, int row) {
        if (m_context.state.Busy || row < 1 || col < 1 || !m_context.openLink)
            return;
        // Goes back to the title column of the clicked group: column 9 gives (8 / 6) * 6 + 1 = 7.
        const int first = ((col - 1) / 6) * 6 + 1;
        const std::string &title = m_grid->cell(first, row);
        // A title cell holds 12 bytes of shown text and then the 16-byte race key, 28 in all. A
        // shorter cell carries no key and opens nothing.
        if (title.size() >= 28)
            m_context.openLink("DE", title.substr(12, 16));
    });
    connect(m_grid, &gui::StringGrid::mousePressed, this, [this](Qt::MouseButton button, Qt::KeyboardModifiers, QPoint pos) {
        int col = -1, row = -1;
        // Check columns are the last of each group: 6, 12 and 18. The title lies five columns to
        // the left, and an empty title means there is no race to mark.
        if (button != Qt::LeftButton || !m_grid->cellAt(pos, &col, &row) || row < 1 || col < 1 || col % 6 != 0)
            return;
        // The check column chooses the races of the text exports.
        if (m_grid->cell(col - 5, row).empty())
            return;
        m_grid->setCell(col, row, m_grid->cell(col, row).empty() ? text::sj("◎") : std::string());
        m_grid->invalidateCell(col, row);
    });
    connect(m_days, &QComboBox::currentIndexChanged, this, [this](int) { BX_KaisaiChange(); });
}

void KonshuuWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_placed) {
        m_placed = true;
        MoveScreenFrame(*this, {0, 0});
    }
}

void KonshuuWindow::closeEvent(QCloseEvent *event)
{
    // Refusing the close must come first, or the search lines would be saved for a window that
    // stays open.
    if (m_context.state.Busy) {
        event->ignore();
        return;
    }
    // A failed save is reported, but the window closes all the same.
    if (!SaveKensakuLines(m_context.folders.userFolder, m_kensakuLines))
        base::Inform(m_context.notifier, KensakuSaveFailedMessage());
    event->accept();
}

void KonshuuWindow::FormActivate()
{
    auto &state = m_context.state;
    // TakePending is asked only while a window is being opened; an activation at any other time
    // returns before that call and keeps the list.
    if (!state.WindowOpening || !state.TakePending(app::ScreenKind::Konshuu))
        return;
    // The keys are joined into one string without a separator. With no handover it stays empty.
    m_meetingKeys.clear();
    if (const auto *meetings = state.HandOverAs<app::handover::Meetings>())
        for (const auto &k : meetings->keys)
            m_meetingKeys += k;
    MeetingDays days = MeetingDayItems(m_meetingKeys, m_context.clock.todayKey());
    m_dayItems = days.items;
    {
        // Clearing, filling and selecting would each fire currentIndexChanged and start
        // BX_KaisaiChange on a half-filled box. The block ends the blocking before the list is
        // built.
        QSignalBlocker block(m_days);
        m_days->clear();
        for (const auto &item : days.items)
            m_days->addItem(Q(item));
        if (days.chosen >= 0)
            m_days->setCurrentIndex(days.chosen);
    }
    m_mode->setCurrentIndex(0);
    // The opener is still busy with this window: the list is built whatever Busy says.
    buildRaceList();
    // With a single day there is nothing to choose.
    m_days->setEnabled(days.items.size() != 1);
    m_search->setFocus();
}

void KonshuuWindow::BX_KaisaiChange()
{
    // These checks belong to a change made by the user; FormActivate skips them by calling
    // buildRaceList directly.
    if (m_context.state.Busy || m_days->count() == 0 || app::DataAccessRefused(m_context))
        return;
    buildRaceList();
}

void KonshuuWindow::buildRaceList()
{
    if (m_days->count() == 0)
        return;
    const int index = m_days->currentIndex();
    // The index is checked against the vector it will read, not against the box. -1 means that no
    // day is selected.
    if (index < 0 || index >= static_cast<int>(m_dayItems.size()))
        return;
    gui::OverrideCursor busy;
    WeekRaceList list = BuildWeekRaceList(m_context.folders, m_context.cache, m_meetingKeys,
                                          DateOfDayItem(m_dayItems[static_cast<std::size_t>(index)]));
    m_groupHasRaces = list.groupHasRaces;
    // Painting is held back until the cells, widths and panels belong to the same day; the repaint
    // at the end shows them together.
    m_grid->setUpdatesEnabled(false);
    m_grid->clearCells();
    m_grid->setColCount(static_cast<int>(list.columnWidths.size()));
    m_grid->setRowCount(13);
    for (std::size_t c = 0; c < list.columnWidths.size(); ++c)
        m_grid->setColWidth(static_cast<int>(c), list.columnWidths[c]);
    for (std::size_t r = 0; r < list.cells.size(); ++r)
        for (std::size_t c = 0; c < list.cells[r].size(); ++c)
            m_grid->setCell(static_cast<int>(c), static_cast<int>(r), list.cells[r][c]);
    for (int g = 0; g < 3; ++g) {
        m_going[g]->SetCaption(Q(list.weatherTexts[g]));
        // A group without weather text hides its panel, which also removes the one left from the
        // day shown before.
        m_going[g]->setVisible(!list.weatherTexts[g].empty());
    }
    m_menuBar1.Enabled = "11111";
    // A cursor in the first race row returns to the first title; one further down keeps its place.
    if (m_grid->row() == 1)
        m_grid->setCurrentCell(1, 1);
    m_grid->setUpdatesEnabled(true);
    m_grid->invalidateGrid();
}

void KonshuuWindow::drawCell(QPainter &p, int col, int row, const QRect &rect, gui::CellState state)
{
    const std::string &text = m_grid->cell(col, row);
    look::Rgb background = look::kWhite;
    look::Rgb font = look::kBlack;
    int length = -1;
    if (row > 0 && col > 0) {
        // Position in the group, 0 to 5: column 7 gives 0, the title of the second group, and
        // column 12 gives 5, its check mark.
        const int within = (col - 1) % 6;
        if (within == 0)
            length = 12;   // the race key follows the title
        if (within == 4 && text == text::sj("中止"))
            font = {255, 0, 0};
        if (within == 5)
            font = {255, 0, 0};
    }
    // The length stays -1 except for titles, where 12 keeps the key out of sight.
    gui::DrawGridCell(*m_grid, p, col, row, rect, state, -1, background, font, true, false, length);
}

void KonshuuWindow::runCommand(const std::string &caption)
{
    // Commands are recognised by their caption in Shift-JIS, so a caption changed in the
    // constructor must be changed here too.
    if (caption == text::sj("閉じる"))
        CloseScreen(*this);
}

} // namespace kv::calendar
