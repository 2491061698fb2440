#include "lists/ui/raceresultlistwindow.h"

#include <algorithm>

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QSplitter>

#include "shell/screencontext.h"
#include "lists/monthsearch.h"
#include "lists/racefiles.h"
#include "lists/resultlook.h"
#include "lists/ui/aggregatetabbar.h"
#include "base/messages.h"
#include "platform/gui/canvas.h"
#include "platform/gui/buttonbar.h"
#include "platform/gui/drawing.h"
#include "platform/gui/gradientpanel.h"
#include "platform/gui/gradientprogressbar.h"
#include "platform/gui/gradientpainter.h"
#include "platform/gui/minichart.h"
#include "platform/gui/othersubwindows.h"
#include "platform/gui/overridecursor.h"
#include "platform/gui/screenframe.h"
#include "platform/gui/stringgrid.h"
#include "platform/gui/uitext.h"
#include "platform/text/cp932.h"
#include "platform/text/fixedtext.h"
#include "race/timeanalysis.h"
#include "records/textutil.h"
#include "records/codetables.h"
#include "records/jv_ra.h"

namespace kv::lists {

namespace {

using text::sj;

constexpr int kLapHeight = 179;

} // namespace

RaceResultListWindow::RaceResultListWindow(const shell::ScreenContext &context, QWidget *parent)
    : ListWindowFrame(context,
                      {QStringLiteral("レース成績リスト"), shell::ScreenKind::RList, {628, 480}, {640, 500},
                       {sj("集計"), sj("閉じる")}},
                      parent)
{
    m_bar2 = {-1, 1, 56, -2, 0, 1, "0", "1"};
    m_menuBtn2 = new gui::StringGrid(m_menu);
    m_menuBtn2->setObjectName(QStringLiteral("SG_MenuBtn2"));
    gui::SetUpButtonBarGrid(*m_menuBtn2, m_bar2);
    m_menuBtn2->setCell(0, 0, sj("ラップ"));
    m_menuBtn2->setGeometry(380, 9, 56, 22);
    gui::ConnectButtonBar(*this, *m_menuBtn2, m_bar2, [this](const std::string &caption, int) { runCommand(caption); });
    m_genten = new QCheckBox(QStringLiteral("スタートを原点"), m_menu);
    m_genten->setObjectName(QStringLiteral("CB_Genten"));
    m_genten->setGeometry(444, 11, 130, 18);

    m_lapTime = new QLabel(this);
    m_lapTime->setObjectName(QStringLiteral("I_LapTime"));
    m_lapTime->hide();

    m_splitter = new QSplitter(Qt::Vertical, this);
    m_splitter->setObjectName(QStringLiteral("SP_Kensaku"));
    m_splitter->setChildrenCollapsible(false);
    buildGrid(*m_splitter, 0, kRaceColumns);
    connect(m_genten, &QCheckBox::toggled, this, [this](bool) { DrawLapPicture(); });
    m_splitter->addWidget(m_grid);

    // The aggregates: the rate bar, the 29 tabs and their table.
    m_shukeiPanel = new QWidget(m_splitter);
    m_shukeiPanel->setObjectName(QStringLiteral("P_Shukei"));
    m_shukeiMenu = new gui::GradientPanel(m_shukeiPanel);
    m_shukeiMenu->setObjectName(QStringLiteral("GP_Shukei"));
    m_rateMode = std::clamp(m_ctx.settings.RateChoice, 0, 2);
    m_rituBtn = BuildRateButtons(*this, *m_shukeiMenu, m_bar1, m_rateMode, 3, [this] {
        if (shell::CommandRefused(m_ctx))
            return;
        m_rateMode = std::clamp(m_bar1.Hot, 0, 2);
        Tab_ShukeiChange("SB_SS");
    });
    std::vector<std::string> tabCaptions(RaceAggregateTabCaptions().begin(), RaceAggregateTabCaptions().end());
    m_tabs = new AggregateTabBar(std::move(tabCaptions), {}, m_shukeiPanel);
    m_tabs->setObjectName(QStringLiteral("Tab_Shukei"));
    connect(m_tabs, &AggregateTabBar::currentChanged, this, [this](int) { Tab_ShukeiChange("Tab_Shukei"); });
    m_shukeiGrid = new gui::StringGrid(m_shukeiPanel);
    m_shukeiGrid->setObjectName(QStringLiteral("SG_Shukei"));
    m_shukeiGrid->setFixedCols(0);
    m_shukeiGrid->setFixedRows(0);
    m_shukeiGrid->setDefaultRowHeight(18);
    m_shukeiGrid->setColCount(2);
    m_shukeiGrid->setRowCount(2);
    m_shukeiGrid->setDrawCell([this](QPainter &p, int col, int row, const QRect &rect, gui::CellState) {
        drawAggregateCell(p, col, row, rect);
    });
    // The table is read only.
    m_shukeiGrid->setSelectCell([](int, int) { return false; });
    m_shukeiGrid->installEventFilter(this);
    m_shukeiPanel->installEventFilter(this);
    m_splitter->addWidget(m_shukeiPanel);
    m_shukeiPanel->hide();
    ResetAggregates(m_aggregates);

    buildProgress();

    m_sortAscending.fill(true);
    layOut();
}

void RaceResultListWindow::layOut()
{
    const int w = width();
    m_menu->setGeometry(0, 0, w, kListMenuHeight);
    int top = kListMenuHeight;
    if (m_lapTime->isVisible()) {
        m_lapTime->setGeometry(0, top, w, kLapHeight);
        top += kLapHeight;
    }
    const int bottom = ListGridBottom(m_progress, height());
    m_splitter->setGeometry(0, top, w, std::max(0, bottom - top));
    LayOutListProgress(m_progress, w, height());
}

void RaceResultListWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layOut();
    if (m_markCount != 0)
        DrawLapPicture();
}

bool RaceResultListWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_shukeiGrid && event->type() == QEvent::Resize)
        fitAggregateColumns();
    if (watched == m_shukeiPanel && event->type() == QEvent::Resize)
        layOutAggregatePanel();
    return ListWindowFrame::eventFilter(watched, event);
}

void RaceResultListWindow::runRequest(std::vector<std::string> lines)
{
    runSearch(ReadRListRequest(std::move(lines)));
}

void RaceResultListWindow::setColumns()
{
    const ResultRow headers = ResultHeaders(m_horseUnit);
    const std::vector<int> widths = ResultColumnWidths(m_horseUnit);
    m_grid->setColCount(static_cast<int>(headers.size()));
    for (std::size_t c = 0; c < headers.size(); ++c) {
        m_grid->setColWidth(static_cast<int>(c), widths[c]);
        m_grid->setCell(static_cast<int>(c), 0, headers[c]);
    }
}

void RaceResultListWindow::runSearch(const RListRequest &request)
{
    const bool wasHorseUnit = m_horseUnit;
    bool newList = request.newList || text::TrimmedAscii(m_grid->cell(1, 1)).empty();
    const bool keyList = request.raceKeys || request.horseRuns;
    // A request of race keys carries no condition lines.
    const RaceRange range = ReadRaceRange(keyList ? std::vector<std::string>() : request.lines,
                                          text::FieldInt(m_ctx.clock.todayKey(), 1, 4));
    m_horseUnit = request.horseRuns || (!keyList && range.runnerLines);
    const bool raceInfoOnly = request.raceInfoOnly && m_horseUnit;
    if (m_horseUnit != wasHorseUnit)
        newList = true;
    // Runner conditions then only choose the races.
    if (raceInfoOnly || request.recordTime)
        m_horseUnit = false;
    // Course records are only listed, never aggregated.
    if (request.recordTime)
        m_ctx.state.AggregationMode = 0;
    const int mode = m_ctx.state.AggregationMode;
    if (request.resetAggregates)
        ResetAggregates(m_aggregates);
    if (newList) {
        m_selectedRow = -1;
        m_markUsed.fill(false);
        m_markCount = 0;
    }

    gui::OverrideCursor hourglass;
    m_linkArmed = true;
    m_selectArmed = false;
    m_markArmed = false;
    m_grid->setEnabled(false);
    m_grid->setUpdatesEnabled(false);
    m_kekka->SetCaption(gui::ToQString(sj("検索中... ")));
    m_kekka->show();
    m_menuBtn2->setVisible(mode != 1 && !m_horseUnit);
    m_genten->setVisible(mode != 1 && !m_horseUnit);
    // Only the aggregates: no rows to aggregate again, and no lap picture.
    m_menuState.Enabled = mode == 1 ? "01" : "11";
    if (mode == 1)
        m_lapTime->hide();
    m_shukeiPanel->hide();
    m_menuBtn1->invalidateGrid();

    std::vector<ResultRow> rows;
    int counted = 0;
    int before = 0;
    {
        gui::OtherSubWindowsDisabled others(*this);
        shell::BusyGuard busy(m_ctx.state);
        m_sortColumn = -1;
        m_sortAscending.fill(true);
        m_progress.chushi->setChecked(false);
        if (newList) {
            m_grid->hide();
            m_grid->setRowCount(2);
            m_grid->clearCells();
        }
        setColumns();
        if (m_horseUnit) {
            m_grid->setFixedCols(1);
            m_sortAscending[16] = false;
            m_sortAscending[19] = false;
        } else {
            m_grid->setFixedCols(0);
            m_sortAscending[10] = false;
        }
        before = newList ? 0 : m_grid->rowCount() - 1;

        m_progress.caption->setText(gui::ToQString(sj(" 検索中...")));
        m_progress.panel->show();
        layOut();
        const race::TimeAnalysis analysis(m_ctx.folders, m_ctx.cache);
        // Every accepted race or run goes to the aggregates when the request aggregates.
        RaceFiles paceFiles(m_ctx.cache, m_ctx.folders.dataFolder);
        AcceptFunction accept;
        if (mode > 0)
            accept = [this, &paceFiles](const records::JV_RA &race, const records::RaceHorseList &runners, int runner,
                                        const records::JV_HR *payout) {
                AddToAggregates(m_aggregates, race, runners, runner, payout, paceFiles.paceClass(race.raceKey),
                                !m_horseUnit);
            };
        KeyListSearch search{m_ctx.readers,
                             [&analysis](std::string_view key, bool jump) {
                                 return jump ? analysis.JumpTimeIndex(key) : analysis.FlatTimeIndex(key);
                             },
                             m_horseUnit,
                             request.horseName,
                             mode != 1,
                             before,
                             [this](int step, int steps) {
                                 if (step == 1) {
                                     m_progress.bar->SetMax(steps);
                                     m_progress.bar->Reset(0);
                                 }
                                 m_progress.bar->StepIt();
                                 if (m_ctx.pumpEvents)
                                     m_ctx.pumpEvents();
                                 return !m_progress.chushi->isChecked();
                             },
                             [&rows](ResultRow row) { rows.push_back(std::move(row)); },
                             accept};
        if (keyList) {
            counted = RunKeyListSearch(search, request.lines);
        } else if (request.recordTime) {
            RecordTimeSearch records{m_ctx.readers, m_ctx.cache, m_ctx.folders.dataFolder, search.timeIndex, range,
                                     request.lines,
                                     [this, before](int course, int rowsSoFar) {
                                         m_progress.caption->setText(gui::ToQString(
                                             " " + records::RacecourseName(std::to_string(course)) + sj(" 検索中...(") +
                                             records::PadText(true, 5, std::to_string(before + rowsSoFar)) + sj("頭)")));
                                         m_progress.bar->StepIt();
                                         if (m_ctx.pumpEvents)
                                             m_ctx.pumpEvents();
                                         return !m_progress.chushi->isChecked();
                                     },
                                     search.onRow};
            m_progress.bar->SetMax(10);
            m_progress.bar->Reset(0);
            counted = RunRecordTimeSearch(records);
        } else {
            MonthSearch month{m_ctx.readers, m_ctx.cache, m_ctx.folders.dataFolder, search.timeIndex, range,
                              request.lines, m_horseUnit, raceInfoOnly, mode != 1, before,
                              [this, mode](int step, int steps, int year, int rowsSoFar) {
                                  if (step > 0) {
                                      if (step == 1) {
                                          m_progress.bar->SetMax(steps);
                                          m_progress.bar->Reset(0);
                                      }
                                      const std::string unit = mode == 1 ? sj("年集計中...(") : sj("年検索中...(");
                                      const std::string tail = mode != 1 && m_horseUnit ? sj("頭)") : sj("Ｒ)");
                                      m_progress.caption->setText(gui::ToQString(
                                          " " + std::to_string(year) + unit +
                                          records::PadText(true, 5, std::to_string(rowsSoFar)) + tail));
                                      m_progress.bar->StepIt();
                                  }
                                  if (m_ctx.pumpEvents)
                                      m_ctx.pumpEvents();
                                  return !m_progress.chushi->isChecked();
                              },
                              search.onRow,
                              accept};
            counted = RunMonthSearch(month);
        }

        putRows(before + 1, rows);
        m_progress.panel->hide();
    }

    // In the aggregate-only mode the races are counted although no row is made.
    const int n = before + counted;
    std::string caption;
    if (mode == 1)
        caption = sj("集計終了（") + std::to_string(counted) + sj("Ｒ）");
    else if (m_horseUnit)
        caption = sj("検索終了（") + std::to_string(n) + sj("頭）");
    else
        caption = sj("検索終了（") + std::to_string(n) + sj("Ｒ）");
    // The row limit cut the list: say so, and how far back it reaches.
    if (mode != 1 && n >= kRowLimit) {
        std::string oldest;
        for (int r = 1; r < m_grid->rowCount(); ++r) {
            const std::string date(text::FieldView(m_grid->cell(m_horseUnit ? 2 : 1, r), 1, 10));
            if (oldest.empty() || date < oldest)
                oldest = date;
        }
        caption += sj("上限") + std::to_string(kRowLimit) + sj("件で打切り（") + oldest + sj("まで）");
    }
    m_kekka->SetCaption(gui::ToQString(caption));
    // A new list has no marks: no curves of races it no longer lists.
    if (newList)
        m_lapTime->clear();

    if (n == 0) {
        m_grid->hide();
        m_lapTime->hide();
        m_grid->setEnabled(true);
        m_grid->setUpdatesEnabled(true);
        layOut();
        base::Inform(m_ctx.notifier, sj("該当するレースはありません。"));
        showSearchWindowAgain();
        return;
    }
    if (mode != 1) {
        m_grid->setTopRow(1);
        m_grid->setLeftCol(m_horseUnit ? 1 : 0);
        // Rows of one horse's runs keep the order of its history.
        if (!request.horseRuns)
            gui::SortGridByColumn(*m_grid, m_horseUnit ? 2 : 1, false);
        m_grid->setCurrentCell(m_horseUnit ? 1 : 0, 1);
        m_grid->show();
        m_lapTime->setVisible(m_bar2.States == "1" && !m_horseUnit);
        DrawLapPicture();
    }
    m_grid->setEnabled(true);
    m_grid->setUpdatesEnabled(true);
    if (mode == 1) {
        m_grid->hide();
        m_shukeiPanel->show();
    } else if (mode == 2) {
        showAggregatePanel();
    }
    layOut();
    m_grid->invalidateGrid();
    if (mode > 0) {
        if (m_horseUnit)
            m_tabs->setCurrentIndex(kOverallTab, false);
        Tab_ShukeiChange("FormActivate");
    }
}

void RaceResultListWindow::showAggregatePanel()
{
    if (!m_shukeiPanel->isHidden())
        return;
    const int lap = m_lapTime->isVisible() ? kLapHeight : 0;
    const int list = std::max(40, height() / 2 - kListMenuHeight - lap - 8);
    m_shukeiPanel->show();
    m_splitter->setSizes({list, std::max(40, m_splitter->height() - list)});
}

void RaceResultListWindow::layOutAggregatePanel()
{
    // The rate bar's strip, the tabs on as many lines as they need, the table below.
    const int w = m_shukeiPanel->width();
    constexpr int kStrip = 28;
    m_shukeiMenu->setGeometry(0, 0, w, kStrip);
    const int tabs = m_tabs->heightForWidth(w);
    m_tabs->setGeometry(0, kStrip, w, tabs);
    m_shukeiGrid->setGeometry(0, kStrip + tabs, w, std::max(0, m_shukeiPanel->height() - kStrip - tabs));
}

void RaceResultListWindow::fitAggregateColumns()
{
    m_shukeiGrid->setColWidth(0, 72);
    m_shukeiGrid->setColWidth(1, std::max(40, m_shukeiGrid->width() - 96));
}

void RaceResultListWindow::selectRate(int rate)
{
    if (shell::CommandRefused(m_ctx) || rate < 0 || rate > 2)
        return;
    m_rateMode = rate;
    m_bar1.Hot = rate;
    m_bar1.Pressed = rate;
    m_rituBtn->invalidateGrid();
    Tab_ShukeiChange("SB_SS");
}

void RaceResultListWindow::Tab_ShukeiChange(std::string_view sender)
{
    if (m_ctx.state.Busy || m_shukeiPanel->isHidden())
        return;
    const bool payoutTab = IsPayoutTab(m_tabs->currentIndex());
    if (sender.find("SB_SS") != std::string_view::npos && payoutTab) {
        m_shukeiGrid->invalidateGrid();
        return;
    }
    if (shell::DataAccessRefused(m_ctx))
        return;
    if (m_horseUnit && payoutTab) {
        m_tabs->setCurrentIndex(kOverallTab, false);
        base::Inform(m_ctx.notifier, sj("競走馬単位の集計では、配当の集計結果は表示できません。\n"
                                        "レース単位のリストで、集計を行って下さい。"));
    }
    gui::OverrideCursor hourglass;
    m_shukeiGrid->setEnabled(false);
    m_table = BuildRaceAggregateTable(m_aggregates, m_tabs->currentIndex());
    m_shukeiGrid->clearCells();
    m_shukeiGrid->setRowCount(std::max<int>(2, static_cast<int>(m_table.rows.size())));
    fitAggregateColumns();
    for (std::size_t r = 0; r < m_table.rows.size(); ++r) {
        m_shukeiGrid->setCell(0, static_cast<int>(r), m_table.rows[r].caption);
        m_shukeiGrid->setCell(1, static_cast<int>(r), m_table.rows[r].cell);
    }
    m_shukeiGrid->setTopRow(0);
    m_shukeiGrid->setEnabled(true);
    m_shukeiGrid->invalidateGrid();
}

void RaceResultListWindow::SB_ShukeiClick()
{
    if (shell::CommandRefused(m_ctx))
        return;
    if (!m_shukeiPanel->isHidden() && !base::Confirm(m_ctx.notifier, sj("再集計を行います。")))
        return;
    std::vector<ListedRun> runs;
    for (int r = 1; r < m_grid->rowCount(); ++r)
        runs.push_back(ListedRunOf(m_horseUnit, rowCells(r)));
    {
        gui::OtherSubWindowsDisabled others(*this);
        shell::BusyGuard busy(m_ctx.state);
        gui::OverrideCursor hourglass;
        m_progress.chushi->setChecked(false);
        m_progress.bar->SetMax(m_grid->rowCount());
        m_progress.bar->Reset(0);
        const Reaggregation job{m_ctx.readers, m_ctx.cache, m_ctx.folders.dataFolder, m_horseUnit,
                                [this](int index, int count) {
                                    if (index == 1) {
                                        m_progress.panel->show();
                                        layOut();
                                    }
                                    m_progress.bar->StepIt();
                                    if (index % 5 == 1)
                                        m_progress.caption->setText(gui::ToQString(
                                            " " + records::PadText(true, 5, std::to_string(index)) + "/" +
                                            records::PadText(true, 5, std::to_string(count)) + sj(" 集計中...")));
                                    if (m_ctx.pumpEvents)
                                        m_ctx.pumpEvents();
                                    return !m_progress.chushi->isChecked();
                                }};
        const bool read = Reaggregate(job, runs, m_aggregates);
        m_progress.panel->hide();
        layOut();
        // No listed race could be read: the table stays as it was.
        if (!read)
            return;
    }
    showAggregatePanel();
    layOut();
    if (m_horseUnit)
        m_tabs->setCurrentIndex(kOverallTab, false);
    Tab_ShukeiChange("SB_Shukei");
}

void RaceResultListWindow::drawAggregateCell(QPainter &painter, int col, int row, const QRect &rect)
{
    painter.setFont(gui::GothicPixelFont(12));
    const std::size_t r = static_cast<std::size_t>(row);
    const RaceAggregateRow *line = r < m_table.rows.size() ? &m_table.rows[r] : nullptr;
    const bool blank = !line || text::TrimmedAscii(line->caption).empty();
    if (blank) {
        painter.fillRect(rect, QColor(155, 212, 255));
        return;
    }
    if (col == 0) {
        painter.fillRect(rect, QColor(80, 80, 80));
        gui::DrawPlainText(painter, gui::ToQString(line->caption), 9, look::kWhite, rect.left() + 2, rect.top() + 3,
                           false);
        return;
    }
    painter.fillRect(rect, QColor(255, 248, 232));
    const bool payoff = IsPayoutTab(m_tabs->currentIndex());
    const bool distance = m_tabs->currentIndex() == kDistanceTab;
    const double scale = m_table.maxTotal > 0 ? static_cast<double>(rect.width() - 6) / m_table.maxTotal : 0.0;
    if (line->total > 0) {
        const int right = std::min(static_cast<int>(line->total * scale + rect.left() + 3), rect.right() - 3);
        painter.setPen(QColor(255, 128, 64));
        painter.setBrush(QColor(255, 255, 0));
        painter.drawRect(QRect(QPoint(rect.left() + 2, rect.top() + 1), QPoint(right, rect.bottom() - 1)));
        painter.setBrush(Qt::NoBrush);
    }
    const int textLeft = rect.left() + (distance ? 112 : 164);
    if (payoff) {
        gui::DrawPlainText(painter, gui::ToQString(text::FieldView(line->cell, 10, 35)), 9, look::kBlack, textLeft,
                           rect.top() + 3, false);
        return;
    }
    const RateBar rate = RateBarOf(line->counts, m_rateMode);
    if (rate.hits > 0) {
        const auto [top, bottom] = RateBarColours(rate.wholePercent, m_horseUnit);
        const int right = static_cast<int>(rate.hits * scale + rect.left() + 2);
        gui::FillGradient(painter, top, QRect(QPoint(rect.left() + 3, rect.top() + 2), QPoint(right, rect.bottom() - 2)),
                          bottom, true, false, look::kBlack, false);
    }
    gui::DrawPlainText(painter, gui::ToQString(rate.percent + "%"), 9, {128, 0, 128}, rect.left() + 4, rect.top() + 3,
                       false);
    gui::DrawPlainText(painter, gui::ToQString(text::FieldView(line->cell, 1, kCountsTextWidth)), 9, look::kBlack,
                       textLeft, rect.top() + 3, false);
    gui::DrawPlainText(painter, gui::ToQString(line->cell.size() > kCountsTextWidth ? line->cell.substr(kCountsTextWidth) : ""),
                       9, look::kBlack, rect.left() + 420, rect.top() + 3, false);
}

ResultRow RaceResultListWindow::rowCells(int row) const
{
    ResultRow cells;
    for (int c = 0; c < m_grid->colCount(); ++c)
        cells.push_back(m_grid->cell(c, row));
    return cells;
}

void RaceResultListWindow::SG_KensakuMouseDown(Qt::MouseButton button, QPoint pos)
{
    m_nameColumnPressed = false;
    if (shell::CommandRefused(m_ctx))
        return;
    int col = -1;
    int row = -1;
    const bool onCell = m_grid->cellAt(pos, &col, &row);
    if (onCell && row == 0) {
        m_linkArmed = false;
        sortByColumn(col);
        return;
    }
    if (!onCell)
        return;
    m_linkArmed = true;
    if (button == Qt::LeftButton && m_horseUnit && col == 0) {
        m_nameColumnPressed = true;
        m_selectedRow = row;
        m_grid->invalidateGrid();
    }
    if (m_ctx.settings.GridClickMode)
        OpenLinkOfCell();
}

void RaceResultListWindow::openLinkOfRow(int row)
{
    const ResultLink link = ResultCellLink(m_horseUnit, rowCells(row), m_grid->col(), m_nameColumnPressed);
    if (link.kind.empty() || text::TrimmedAscii(link.key).empty())
        return;
    auto &state = m_ctx.state;
    if (link.kind == "UM") {
        state.SelectRaceDate.clear();
    } else if (link.kind == "RA") {
        if (!m_linkArmed)
            return;
        if (m_horseUnit) {
            const std::string id(text::FieldView(m_grid->cell(26, row), 20, 10));
            state.SelectHorseId = id;
            state.SelectHorsePending = true;
            state.MarkedHorseIds = "*" + id;
        } else {
            state.SelectHorseId.clear();
            state.MarkedHorseIds.clear();
            state.SelectHorsePending = false;
        }
    }
    m_ctx.openLink(link.kind, link.key);
}

void RaceResultListWindow::sortByColumn(int col)
{
    if (col < 0 || col >= m_grid->colCount() || col >= kHorseColumns)
        return;
    sortBy(col, m_sortAscending[static_cast<std::size_t>(col)]);
}

void RaceResultListWindow::runCommand(const std::string &caption)
{
    if (shell::CommandRefused(m_ctx))
        return;
    if (caption == sj("閉じる")) {
        gui::CloseScreen(*this);
    } else if (caption == sj("集計")) {
        SB_ShukeiClick();
    } else if (caption == sj("ラップ")) {
        m_lapTime->setVisible(m_bar2.States == "1");
        layOut();
        DrawLapPicture();
    }
}

bool RaceResultListWindow::SG_KensakuSelectCell(int col, int row)
{
    if (shell::CommandRefused(m_ctx) || row <= 0)
        return true;
    if (!m_horseUnit && col == 0) {
        const std::string cell = m_grid->cell(0, row);
        if (cell == "99") {
            if (m_markCount >= 5) {
                base::Inform(m_ctx.notifier, sj("ラップタイムの表示は、５レースまでです。"));
            } else if (text::ContainsText(m_grid->cell(4, row), sj("障"))) {
                base::Inform(m_ctx.notifier, sj("障害レースのラップタイムデータはありません。"));
            } else if (m_markArmed) {
                // The lowest free mark number.
                const auto free = std::find(m_markUsed.begin(), m_markUsed.end(), false);
                if (free != m_markUsed.end()) {
                    *free = true;
                    ++m_markCount;
                    m_grid->setCell(0, row, records::PadText(true, 2, std::to_string(free - m_markUsed.begin() + 1)));
                }
            }
            m_markArmed = true;
        } else {
            const int mark = text::TextToIntDef(cell, 0);
            if (mark >= 1 && mark <= 5 && m_markUsed[static_cast<std::size_t>(mark - 1)]) {
                m_markUsed[static_cast<std::size_t>(mark - 1)] = false;
                --m_markCount;
            }
            m_grid->setCell(0, row, "99");
        }
        m_grid->invalidateCell(0, row);
        DrawLapPicture();
    } else if (m_horseUnit) {
        m_selectedRow = row;
        m_grid->invalidateGrid();
    }
    if (!m_selectArmed) {
        m_selectArmed = true;
        return false;
    }
    return true;
}

void RaceResultListWindow::deleteRow(int row)
{
    bool freed = false;
    if (!m_horseUnit) {
        const int mark = text::TextToIntDef(m_grid->cell(0, row), 0);
        if (mark >= 1 && mark <= 5 && m_markUsed[static_cast<std::size_t>(mark - 1)]) {
            m_markUsed[static_cast<std::size_t>(mark - 1)] = false;
            --m_markCount;
            freed = true;
        }
    }
    removeRow(row);
    if (freed)
        DrawLapPicture();
    const std::string n = std::to_string(m_grid->rowCount() - 1);
    m_kekka->SetCaption(gui::ToQString(sj("検索終了（") + n + (m_horseUnit ? sj("頭）") : sj("Ｒ）"))));
}

void RaceResultListWindow::DrawLapPicture()
{
    if (!m_lapTime->isVisible() || m_horseUnit)
        return;
    struct Taken {
        records::JV_RA race;
        int mark;
    };
    std::vector<Taken> taken;
    bool anyMarked = false;
    for (int r = 1; r < m_grid->rowCount() && taken.size() < 5; ++r) {
        const std::string &mark = m_grid->cell(0, r);
        const std::string key = RaceKeyOfDateCell(m_grid->cell(1, r));
        if (mark == "99" || text::TextToIntDef(text::FieldView(key, 1, 4), 0) == 0)
            continue;
        anyMarked = true;
        const std::string line = m_ctx.readers.ReadRecordLine("RA", key);
        if (line.empty())
            continue;
        records::JV_RA race(line, true);
        // A race whose results are not final keeps its mark but is not drawn.
        if (race.Valid && race.dataDivision == "7")
            taken.push_back({std::move(race), text::TextToIntDef(mark, 0)});
    }
    const QSize size(std::max(1, m_lapTime->width()), kLapHeight);
    m_lapImage = QImage(size, QImage::Format_RGB32);
    // With no race marked (a new search clears every mark) the picture is cleared too.
    if (taken.empty() || !anyMarked) {
        QPainter p(&m_lapImage);
        gui::FillGradient(p, look::kWhite, m_lapImage.rect(), {0xEF, 0xFF, 0xEF}, true, false, look::kBlack, false);
    } else {
        int longest = 0;
        for (const Taken &t : taken)
            longest = std::max<int>(longest, t.race.distance);
        const int scale = longest / 100;
        bool frame = true;
        for (const Taken &t : taken) {
            std::vector<int> laps;
            for (const std::string &lap : t.race.lapTime)
                laps.push_back(text::TextToIntDef(lap, 0));
            if (laps.empty() || laps[0] == 0 || t.race.trackCode >= 51)
                continue;
            gui::DrawMiniChart(m_lapImage, t.race.distance, laps, {}, !m_genten->isChecked(), false, MarkColour(t.mark),
                               false, frame, scale);
            frame = false;
        }
    }
    m_lapTime->setPixmap(QPixmap::fromImage(m_lapImage));
}

void RaceResultListWindow::drawCell(QPainter &painter, int col, int row, const QRect &rect, unsigned stateBits)
{
    const gui::CellState state = gui::CellState::fromInt(static_cast<int>(stateBits));
    const std::string &header = m_grid->cell(col, 0);
    if (row == 0) {
        gui::DrawGridCell(*m_grid, painter, col, row, rect, state, m_sortColumn, look::kWhite, look::kBlack, false,
                          false, -1);
        return;
    }
    const std::string &text = m_grid->cell(col, row);
    const ResultCellLook k = ResultCellLookOf(
        m_horseUnit, col,
        {text, header, m_grid->cell(m_horseUnit ? 6 : 5, row), m_horseUnit ? std::string_view(m_grid->cell(1, row)) : ""},
        row == m_selectedRow, m_selectArmed);
    const int cut = ResultCutLength(m_horseUnit, col, header);
    if (k.nameCell) {
        painter.fillRect(rect, gui::ToQColor(k.background));
        gui::DrawPlainText(painter, gui::ToQString(text), 9, k.text, rect.left() + 3, rect.top() + 4, false);
        return;
    }
    if (k.filled) {
        painter.fillRect(rect.adjusted(0, 1, 0, 0), gui::ToQColor(k.background));
        const QString shown = gui::ToQString(cut < 0 ? std::string_view(text) : text::CutToWidth(text, cut));
        if (k.plainText)
            gui::DrawPlainText(painter, shown, 9, look::kBlack, rect.left() + 3, rect.top() + 4, true);
        else
            gui::DrawOutlinedText(painter, shown, 9, look::kWhite, look::kBlack, rect.left() + 3, rect.top() + 4, true);
        return;
    }
    gui::DrawGridCell(*m_grid, painter, col, row, rect, state, m_sortColumn, k.background, k.text, k.highlight, k.bold,
                      cut);
}

} // namespace kv::lists
