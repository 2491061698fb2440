/*
 * Lists memos in a grid, either those of horses within a range of ages or those of races within a
 * range of years. Both views share the grid and the two spin boxes, and m_view decides how the
 * numbers are read and which headers, widths and files are used. Everything that changes the list
 * ends in LoadMemoList, which corrects the range, refills the grid and enables it only when there
 * are memos. Delete and double click rely on that enabled state and on the full cell texts, since
 * column 0 carries a key that is not drawn.
 */
#include "personal/ui/memolistwindow.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPainter>
#include <QSpinBox>
#include <QVBoxLayout>

#include "shell/screencontext.h"
#include "base/messages.h"
#include "platform/gui/commandbar.h"
#include "personal/memofile.h"
#include "personal/ui/windowlook.h"
#include "platform/gui/drawing.h"
#include "platform/gui/borderedgradientpanel.h"
#include "platform/gui/overridecursor.h"
#include "platform/gui/stringgrid.h"
#include "platform/gui/uitext.h"
#include "platform/text/cp932.h"

namespace kv::personal {

namespace {

using text::sj;

// Used for measuring the memo texts in LoadMemoList.
QFont GridFont()
{
    QFont f(gui::ToQString(sj("ＭＳ ゴシック")));
    f.setPixelSize(12);
    return f;
}

} // namespace

// Builds the bar and the grid without loading anything. The spin boxes are not connected to a
// reload, so a changed range takes effect with the next LoadMemoList, for example through 再表示.
MemoListWindow::MemoListWindow(const shell::ScreenContext &context, QWidget *parent)
    : PersonalWindow(context, "MemoForm", QStringLiteral("メモ一覧"), parent)
{
    setMinimumSize(640, 400);
    resize(648, 492);

    gui::BorderedGradientPanel *top = nullptr;
    QHBoxLayout *row = nullptr;
    QVBoxLayout *root = layoutWithTopBar(top, row);
    m_menuBtn = new gui::CommandBar({sj("削除"), sj("再表示"), sj("閉じる")}, 80, top);
    m_menuBtn->setObjectName(QStringLiteral("SG_MenuBtn"));
    m_viewBtn = new gui::CommandBar({sj("競走馬"), sj("レース")}, 60, top);
    m_viewBtn->setObjectName(QStringLiteral("SG_ViewBtn"));
    // Button 0 is the horse view, matching the initial value of m_view.
    m_viewBtn->setLatched(0);
    m_year1 = new QSpinBox(top);
    m_year1->setObjectName(QStringLiteral("SE_Year1"));
    m_year2 = new QSpinBox(top);
    m_year2->setObjectName(QStringLiteral("SE_Year2"));
    for (QSpinBox *s : {m_year1, m_year2}) {
        s->setRange(-1, 99);
        // -1 counts as an empty edit, so the first load fills in the bounds of the range.
        s->setValue(-1);
    }
    m_label = new QLabel(top);
    m_label->setObjectName(QStringLiteral("Label1"));
    m_label->setStyleSheet(QStringLiteral("color: white; font-weight: bold;"));
    row->addWidget(m_menuBtn);
    row->addSpacing(12);
    row->addWidget(m_viewBtn);
    row->addSpacing(12);
    row->addWidget(m_year1);
    row->addWidget(new QLabel(QStringLiteral("～"), top));
    row->addWidget(m_year2);
    row->addWidget(m_label);
    row->addStretch(1);

    m_grid = new gui::StringGrid(this);
    m_grid->setObjectName(QStringLiteral("SG_Memo"));
    m_grid->setColCount(kMemoColumns);
    m_grid->setDefaultRowHeight(18);
    m_grid->setGridLines(true, false);
    m_grid->setRowSelect(true);
    m_grid->setRowCount(2);
    m_grid->setDrawCell([this](QPainter &p, int col, int r, const QRect &rect, gui::CellState state) {
        const std::string &text = m_grid->cell(col, r);
        look::Rgb colour = look::kBlack;
        // The sex colour applies to the horse view's column 1 and only where the character opens
        // the text; the same column of the race view stays black.
        if (r > 0 && m_view == MemoView::Horses && col == 1)
            colour = text.find(sj("牡")) == 0 ? kBlue : text.find(sj("牝")) == 0 ? kRed : look::kBlack;
        // Column 0 keeps the hidden key beyond the shown date or name.
        const int shown = col == 0 && r > 0 ? (m_view == MemoView::Races ? 10 : 18) : -1;
        // The limit affects the drawing only: 10 bytes for races and 18 for horses in column 0, -1
        // for the header and the other columns. The cell keeps its full text for rowCells.
        gui::DrawGridCell(*m_grid, p, col, r, rect, state, -1, look::kWhite, colour, true, false, shown);
    });
    root->addWidget(m_grid, 1);

    connect(m_menuBtn, &gui::CommandBar::command, this, &MemoListWindow::runCommand);
    connect(m_viewBtn, &gui::CommandBar::command, this, [this](const std::string &caption) {
        if (refused())
            return;
        // Pressing the button of the view already shown also resets the range and reloads.
        selectView(caption == sj("レース") ? MemoView::Races : MemoView::Horses);
    });
    connect(top, &gui::GradientPanel::mouseMoved, this, [this] {
        m_menuBtn->clearHover();
    });
    connect(m_grid, &gui::StringGrid::cellDoubleClicked, this, &MemoListWindow::SG_MemoDblClick);
}

// Without a pending flag the list stays as it is, and only the window is fitted to its host area.
void MemoListWindow::FormActivate()
{
    FitToHostArea(*this);
    if (m_ctx.state.TakePending(shell::ScreenKind::Memo))
        LoadMemoList();
}

// The view has to change before the load, which reads m_view for everything it does.
void MemoListWindow::selectView(MemoView view)
{
    m_view = view;
    m_viewBtn->setLatched(view == MemoView::Races ? 1 : 0);
    // The edits start over at the new view's range.
    m_year1->setValue(-1);
    // -1 lies within the spin box range of both views, so it is never clamped. Without the reset,
    // a year such as 2024 would be passed on as an age.
    m_year2->setValue(-1);
    LoadMemoList();
}

// Reloads the current view from the memo files for the range in the spin boxes, which are
// rewritten with the range actually used.
void MemoListWindow::LoadMemoList()
{
    gui::OverrideCursor hourglass;
    m_loading = true;
    const bool races = m_view == MemoView::Races;
    const int thisYear = m_ctx.clock.now().year;
    m_label->setText(races ? QStringLiteral("年") : QStringLiteral("歳"));
    // -1 stands for an empty edit; an empty or out-of-range edit is reset to the range's bound.
    auto value = [](const QSpinBox *s) { return s->value() >= 0 ? std::optional<int>(s->value()) : std::nullopt; };
    // The edits are read before their limits change below, because setRange clamps the value: 2024
    // would become 99 on the way to the horse view.
    const MemoRange range = ResetMemoRange(m_view, value(m_year1), value(m_year2), thisYear);
    for (QSpinBox *s : {m_year1, m_year2}) {
        s->setRange(-1, races ? 9999 : 99);
        s->setFixedWidth(races ? 60 : 44);
    }
    // Must follow setRange. With the upper limit still at 99, a first year of 2020 would be stored
    // as 99.
    m_year1->setValue(range.first);
    m_year2->setValue(range.last);

    // Stays disabled when no memo is found, which keeps delete and double click away from the row
    // that holds only the "no memo" text.
    m_grid->setEnabled(false);
    m_grid->clearCells();
    // No fixed column: the grid would draw it as a header, and the four columns fit the window.
    m_grid->setFixedCols(0);
    const std::array<std::string, kMemoColumns> headers = MemoHeaders(m_view);
    // The widths are worked out from the viewport's current width, so they are computed anew with
    // each load.
    const std::array<int, kMemoColumns> widths = MemoWidths(m_view, m_grid->viewport()->width());
    for (int c = 0; c < kMemoColumns; ++c) {
        m_grid->setColWidth(c, widths[static_cast<std::size_t>(c)]);
        m_grid->setCell(c, 0, headers[static_cast<std::size_t>(c)]);
    }
    const QFontMetrics metrics(GridFont());
    std::size_t unreadable = 0;
    std::vector<MemoRow> rows = LoadMemoRows(m_ctx.folders.memoFolder, m_view, range, thisYear,
                                             m_grid->viewport()->width() - 240, CharacterAdvances(metrics), &unreadable);
    if (rows.empty()) {
        // Header plus one row, whose column 3 carries the message instead of a memo.
        m_grid->setRowCount(2);
        m_grid->setCell(3, 1, NoMemoText());
    } else {
        m_grid->setRowCount(static_cast<int>(rows.size()) + 1);
        for (std::size_t r = 0; r < rows.size(); ++r)
            for (int c = 0; c < kMemoColumns; ++c)
                m_grid->setCell(c, static_cast<int>(r) + 1, rows[r][static_cast<std::size_t>(c)]);
        m_grid->setEnabled(true);
        // Puts the cursor on the first memo, so after a reload a delete applies to row 1 until
        // another row is chosen.
        m_grid->setCurrentCell(0, 1);
        m_grid->setLeftCol(0);
    }
    m_loading = false;
    // Said over the list it is about, once the rows are there.
    if (m_unreadable[races ? 1 : 0].due(unreadable))
        base::Inform(m_ctx.notifier, UnreadableLinesMessage(races ? "RM*.dat" : "MM*.dat", unreadable));
}

// Copies the stored texts, not the shortened ones on screen, so the hidden key in column 0 reaches
// the delete and link functions.
MemoRow MemoListWindow::rowCells(int row) const
{
    MemoRow cells;
    for (int c = 0; c < kMemoColumns; ++c)
        cells[static_cast<std::size_t>(c)] = m_grid->cell(c, row);
    return cells;
}

// Compares with the Shift-JIS captions given to m_menuBtn in the constructor; the two lists of
// texts must stay equal.
void MemoListWindow::runCommand(const std::string &caption)
{
    if (refused())
        return;
    if (caption == sj("削除"))
        SB_DeleteClick();
    else if (caption == sj("再表示"))
        LoadMemoList();
    else if (caption == sj("閉じる"))
        closeWindow();
}

// Does not test refused() itself; runCommand does that before calling it.
void MemoListWindow::SB_DeleteClick()
{
    const int row = m_grid->row();
    if (row < 1 || !m_grid->isEnabled())
        return;
    std::filesystem::path kept;
    const bool deleted = DeleteMemoOfRow(m_ctx.folders.memoFolder, m_view, rowCells(row), &kept);
    // A path in kept is reported whether or not the deletion worked, so two messages can follow
    // each other.
    if (!kept.empty())
        base::Inform(m_ctx.notifier, DamagedMemoFileKeptMessage(kept));
    if (!deleted) {
        base::Inform(m_ctx.notifier, base::msg::SaveFailed());
        return;
    }
    // Reads the files again instead of removing the row. View and range are kept, as both are
    // still held by the window.
    LoadMemoList();
}

// The column does not matter. The header, the disabled empty list and a memo without a link key
// open nothing.
void MemoListWindow::SG_MemoDblClick(int, int row)
{
    if (refused() || row < 1 || !m_grid->isEnabled() || !m_ctx.openLink)
        return;
    const MemoLink link = MemoDoubleClick(m_view, rowCells(row), m_ctx.clock.todayKey());
    if (!link.key.empty())
        m_ctx.openLink(link.kind, link.key);
}

} // namespace kv::personal
