#include "lists/ui/predictioncheckwindow.h"

#include <algorithm>

#include <QCheckBox>
#include <QLabel>
#include <QPainter>

#include "lists/predictioncheck.h"
#include "platform/gui/borderedgradientpanel.h"
#include "platform/gui/canvas.h"
#include "platform/gui/drawing.h"
#include "platform/gui/gradientprogressbar.h"
#include "platform/gui/othersubwindows.h"
#include "platform/gui/overridecursor.h"
#include "platform/gui/screenframe.h"
#include "platform/gui/stringgrid.h"
#include "platform/gui/uitext.h"
#include "platform/text/cp932.h"
#include "platform/text/fixedtext.h"
#include "records/textutil.h"
#include "shell/screencontext.h"

namespace kv::lists {

namespace {

using text::sj;

constexpr int kMenuHeight = 40;
constexpr int kProgressHeight = 20;
constexpr int kRowHeight = 18;

} // namespace

PredictionCheckWindow::PredictionCheckWindow(const shell::ScreenContext &context, QWidget *parent)
    : QWidget(parent), m_ctx(context)
{
    setObjectName(QStringLiteral("YosouForm"));
    setWindowTitle(QStringLiteral("予想検証"));
    setAutoFillBackground(true);
    setPalette(QPalette(Qt::white));
    setFont(gui::GothicPixelFont(12));
    setMinimumSize(628, 480);
    resize(636, 485);

    m_menu = new gui::BorderedGradientPanel(this);
    m_menu->setObjectName(QStringLiteral("GP_Menu"));

    m_grids = new QWidget(this);
    m_grids->setObjectName(QStringLiteral("P_Grids"));
    m_grid = new gui::StringGrid(m_grids);
    m_grid->setObjectName(QStringLiteral("SG_Yosou"));
    m_grid->setFont(QFont(gui::GothicFamily()));
    m_grid->setDefaultRowHeight(kRowHeight);
    m_grid->setGridLines(true, false);
    m_grid->setDrawCell([this](QPainter &p, int col, int row, const QRect &rect, gui::CellState state) {
        SG_YosouDrawCell(p, col, row, rect, state);
    });
    m_grid->hide();

    m_progress = new gui::BorderedGradientPanel(this);
    m_progress->setObjectName(QStringLiteral("GP_Progress"));
    m_progress->setFont(gui::GothicPixelFont(12, true));
    m_progressCaption = new QLabel(m_progress);
    m_progressCaption->setObjectName(QStringLiteral("L_Progress"));
    m_progressCaption->setGeometry(4, 2, 180, 16);
    m_bar = new gui::GradientProgressBar(m_progress);
    m_bar->setObjectName(QStringLiteral("PB_Bar"));
    m_chushi = new QCheckBox(QStringLiteral("中止"), m_progress);
    m_chushi->setObjectName(QStringLiteral("CB_Chushi"));
    m_progress->hide();
    layOut();
    gui::RefuseCloseWhile(*this, [this] { return m_ctx.state.Busy; });
}

void PredictionCheckWindow::placeOnce()
{
    if (m_placed)
        return;
    m_placed = true;
    // The check takes the main window's whole client area.
    gui::PlaceOverClientArea(*this, {636, 485});
}

void PredictionCheckWindow::layOut()
{
    const int w = width();
    m_menu->setGeometry(0, 0, w, kMenuHeight);
    const int bottom = m_progress->isVisible() ? height() - kProgressHeight : height();
    m_grids->setGeometry(0, kMenuHeight, w, std::max(0, bottom - kMenuHeight));
    m_grid->setGeometry(0, 0, m_grids->width(), m_grids->height());
    m_progress->setGeometry(0, height() - kProgressHeight, w, kProgressHeight);
    m_bar->setGeometry(184, 2, std::max(10, w - 304), 16);
    m_chushi->setGeometry(w - 64, 1, 60, 18);
}

void PredictionCheckWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layOut();
}

QString PredictionCheckWindow::progressCaption() const
{
    return m_progressCaption->text();
}

void PredictionCheckWindow::FormActivate()
{
    placeOnce();
    if (!m_ctx.state.TakePending(shell::ScreenKind::Yosou))
        return;
    shell::handover::Key request = m_ctx.state.TakeHandOver<shell::handover::Key>();
    // The request's header line: its words and digits say nothing to the check.
    if (!request.lines.empty())
        request.lines.erase(request.lines.begin());
    runCheck(std::move(request.lines));
}

void PredictionCheckWindow::setUpGrid()
{
    m_grid->clearCells();
    m_grid->setColCount(kCheckColumns);
    m_grid->setRowCount(kCheckRows);
    m_grid->setFixedCols(1);
    m_grid->setFixedRows(1);
    m_grid->setLeftCol(1);
    m_grid->setTopRow(1);
    const auto &headers = CheckHeaderCells();
    const auto &widths = CheckColumnWidths();
    for (int c = 0; c < kCheckColumns; ++c) {
        m_grid->setColWidth(c, widths[static_cast<std::size_t>(c)]);
        m_grid->setCell(c, 0, headers[static_cast<std::size_t>(c)]);
    }
    for (int row = 1; row < kCheckRows; ++row)
        m_grid->setCell(0, row, CheckRowLabel(row));
}

void PredictionCheckWindow::writeCategory(int category)
{
    for (int r = 0; r < kCheckBetRows; ++r) {
        const auto cells = CheckTallyCells(m_tallies.tally(category, r), r);
        const int row = category * kCheckBetRows + r + 1;
        for (int c = 1; c < kCheckColumns; ++c)
            m_grid->setCell(c, row, cells[static_cast<std::size_t>(c)]);
    }
}

void PredictionCheckWindow::refreshVisible()
{
    // The rows that fit below the header, wherever the grid is scrolled to.
    const int visible = std::max(0, m_grid->height() / kRowHeight - 1);
    writeCategory(0);
    for (int c = 1; c < kCheckCategories && c * kCheckBetRows + 1 <= visible; ++c)
        writeCategory(c);
    m_grid->invalidateGrid();
}

void PredictionCheckWindow::runCheck(std::vector<std::string> lines)
{
    m_tallies.clear();
    {
        gui::OverrideCursor hourglass;
        gui::OtherSubWindowsDisabled others(*this);
        shell::BusyGuard busy(m_ctx.state);

        const int currentYear = text::FieldInt(m_ctx.clock.todayKey(), 1, 4);
        const RaceRange range = ReadCheckRange(lines, currentYear);
        m_chushi->setChecked(false);
        m_grid->show();
        setUpGrid();
        m_progressCaption->clear();
        m_bar->Reset(0);
        m_progress->show();
        layOut();

        PredictionCheck check{m_ctx.readers,
                              m_ctx.cache,
                              m_ctx.folders.dataFolder,
                              range,
                              std::move(lines),
                              m_predict,
                              [this](int step, int steps, int year, int races) {
                                  if (step > 0) {
                                      if (step == 1) {
                                          m_bar->SetMax(steps);
                                          m_bar->Reset(0);
                                      }
                                      m_progressCaption->setText(gui::ToQString(
                                          " " + std::to_string(year) + sj("年検証中...(")
                                          + records::PadText(true, 5, std::to_string(races)) + sj("Ｒ)")));
                                      m_bar->StepIt();
                                  }
                                  if (m_ctx.pumpEvents)
                                      m_ctx.pumpEvents();
                                  return !m_chushi->isChecked();
                              },
                              m_ctx.pumpEvents,
                              // The run fills the window's own tallies, which the refresh reads.
                              [this](const CheckTallies &) { refreshVisible(); }};
        RunPredictionCheck(check, m_tallies);
        m_bar->SetPosition(m_bar->Max());
    }
    for (int c = 0; c < kCheckCategories; ++c)
        writeCategory(c);
    m_grid->invalidateGrid();
    m_progress->hide();
    layOut();
}

void PredictionCheckWindow::SG_YosouDrawCell(QPainter &painter, int col, int row, const QRect &rect,
                                             gui::CellState cellState)
{
    if (row == 0) {
        gui::DrawGridCell(*m_grid, painter, col, row, rect, cellState, -1, {255, 255, 255}, {0, 0, 0}, false, true, -1);
        return;
    }
    if (col == 0) {
        const CheckLabelGradient g = CheckLabelGradientOf(row);
        gui::FillGradient(painter, g.from, rect, g.to, true, false, {255, 255, 255}, false);
        gui::DrawRaisedEdges(painter, rect);
        const QString label = gui::ToQString(m_grid->cell(0, row));
        gui::DrawPlainText(painter, label, 9, {0, 0, 0}, rect.left() + 3, rect.top() + 5, true);
        gui::DrawPlainText(painter, label, 9, {255, 255, 255}, rect.left() + 2, rect.top() + 4, true);
        return;
    }
    const bool withoutRaces = CheckRowWithoutRaces(m_grid->cell(2, row));
    look::Rgb font{0, 0, 0};
    if (col == 9 && !withoutRaces)
        font = CheckRateRgb(RecoveryRateColour(m_grid->cell(9, row)));
    gui::DrawGridCell(*m_grid, painter, col, row, rect.adjusted(0, 1, 0, 0), cellState, -1,
                      withoutRaces ? kCheckSilver : look::Rgb{255, 255, 255}, font, !withoutRaces, false, -1);
}

} // namespace kv::lists
