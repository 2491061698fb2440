/*
 * Builds the reference-race page and keeps its widgets in step with m_tab, which holds both lists,
 * their sort columns and the distance items. A choice in the bar or a box reaches
 * SB_SankouAutoClick as a control name, which selects a mode. BuildReferenceRaces then lets the
 * finder rewrite m_tab, copies the result to the widgets and has DrawLapGraph repaint the lap
 * image. Header presses sort m_tab first and show the list from it again, so the grids are never
 * the source of the data.
 */
#include "racecard/ui/referencetab.h"

#include <optional>

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QSpinBox>
#include <QVBoxLayout>

#include "platform/gui/hovercell.h"
#include "platform/gui/drawing.h"
#include "platform/gui/minichart.h"
#include "platform/gui/overridecursor.h"
#include "platform/gui/stringgrid.h"
#include "platform/gui/uitext.h"
#include "platform/text/cp932.h"
#include "race/timeanalysis.h"
#include "racecard/lapgraph.h"
#include "records/textutil.h"

namespace kv::racecard {

namespace {

using gui::ToQString;

// Used for both the image and the label that shows it, so the pixmap fits the label's height
// without scaling.
constexpr int kLapHeight = 179;

QWidget *GreenPanel(QWidget *parent, int height)
{
    auto *panel = new QWidget(parent);
    // A plain child widget does not paint its own palette background unless auto-fill is on; the
    // parent's colour would show through.
    panel->setAutoFillBackground(true);
    QPalette pal = panel->palette();
    pal.setColor(QPalette::Window, QColor(0x6F, 0xBA, 0x76));
    panel->setPalette(pal);
    panel->setFixedHeight(height);
    return panel;
}

// The blocker keeps clear, addItem and setCurrentIndex from sending change signals during the
// refill and lifts itself on return. An index of -1 leaves the box with nothing selected.
void SetItems(QComboBox &box, const std::vector<std::string> &items, int index)
{
    const QSignalBlocker block(&box);
    box.clear();
    for (const std::string &item : items)
        box.addItem(ToQString(item));
    box.setCurrentIndex(index);
}

} // namespace

void ShowModelIn(gui::StringGrid &grid, const CardGridModel &model)
{
    // Only cells with text are written below, so texts of the previous model would stay without
    // this.
    grid.clearCells();
    grid.setColCount(std::max(1, model.colCount));
    // Even an empty model gets one column and two rows, so the grid has a row under its header.
    grid.setRowCount(std::max(2, model.rowCount));
    // Fixed rows are held below the model's row count: 1 row gives min(fixedRows, 0) = 0, while 5
    // rows allow up to 4. The columns follow the same rule.
    grid.setFixedRows(std::min(model.fixedRows, std::max(1, model.rowCount) - 1));
    grid.setFixedCols(std::min(model.fixedCols, std::max(0, model.colCount - 1)));
    grid.setDefaultRowHeight(std::max(1, model.defaultRowHeight));
    // The model has to supply a width for each of its colCount columns; the index is not checked
    // here.
    for (int c = 0; c < model.colCount; ++c)
        grid.setColWidth(c, model.colWidths[static_cast<std::size_t>(c)]);
    grid.setRowHeight(0, model.row0Height);
    for (int r = 0; r < model.rowCount; ++r)
        for (int c = 0; c < model.colCount; ++c)
            if (const std::string &cell = model.at(c, r); !cell.empty())
                grid.setCell(c, r, cell);
    // A scroll position past the end of a shorter list is pulled back: with 3 rows, a topRow of 10
    // becomes 2.
    grid.setTopRow(std::min(model.topRow, std::max(0, model.rowCount - 1)));
    grid.setLeftCol(model.leftCol);
}

void FollowMouse(gui::StringGrid &grid, const shell::ScreenContext &context, QPoint pos)
{
    // No value means that no cell is to be chosen, and the current cell then stays where it is.
    if (const auto cell = gui::HoverCell(grid, context.state.Busy || context.state.DownloadBusy,
                                         context.settings.GridClickMode, pos, 1, 0))
        grid.setCurrentCell(cell->first, cell->second);
}

// The context and the card are kept as references, so both must outlive the tab. Widgets come
// first, then draw callbacks and signals, and reset runs last because it fills the boxes, grids
// and label made here.
ReferenceTab::ReferenceTab(const shell::ScreenContext &context, CardState &card, QWidget *parent)
    : QWidget(parent), m_context(context), m_card(card), m_lapImage(600, kLapHeight, QImage::Format_RGB32)
{
    // A new QImage has undefined pixels, so it is filled before anything can show it.
    m_lapImage.fill(Qt::white);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_top = GreenPanel(this, 36);
    m_top->setObjectName(QStringLiteral("P_Sankou"));
    auto *top = new QHBoxLayout(m_top);
    top->setContentsMargins(4, 4, 4, 4);
    auto *label = new QLabel(QString::fromUtf8("取得レース数"), m_top);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    label->setStyleSheet(QStringLiteral("color: white"));
    top->addWidget(label);
    m_raceCount = new QSpinBox(m_top);
    m_raceCount->setObjectName(QStringLiteral("SE_SankouRace"));
    m_raceCount->setRange(1, kMaxReferenceRaces);
    m_raceCount->setValue(10);
    top->addWidget(m_raceCount);
    m_bar1 = new gui::StringGrid(m_top);
    m_bar1->setObjectName(QStringLiteral("SG_SankouBtn1"));
    top->addWidget(m_bar1);
    m_bar2 = new gui::StringGrid(m_top);
    m_bar2->setObjectName(QStringLiteral("SG_SankouBtn2"));
    top->addWidget(m_bar2);
    m_horseBox = new QComboBox(m_top);
    m_horseBox->setObjectName(QStringLiteral("CB_SankouHorse"));
    m_horseBox->setMaxVisibleItems(18);
    m_horseBox->setMinimumWidth(180);
    top->addWidget(m_horseBox);
    m_kyoriSankou = new QComboBox(m_top);
    m_kyoriSankou->setObjectName(QStringLiteral("CB_KyoriSankou"));
    top->addWidget(m_kyoriSankou);
    m_genten = new QCheckBox(QString::fromUtf8("ｽﾀｰﾄを原点"), m_top);
    m_genten->setObjectName(QStringLiteral("CB_Genten"));
    top->addWidget(m_genten);
    top->addStretch(1);
    // The choice bar, the list and the right-hand side stay hidden until BuildReferenceRaces runs
    // in a mode other than ReferenceClear.
    m_top->hide();
    layout->addWidget(m_top);

    auto *body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    auto *left = new QVBoxLayout;
    left->setSpacing(0);
    m_lap = new QLabel(this);
    m_lap->setObjectName(QStringLiteral("I_LapTime"));
    m_lap->setFixedHeight(kLapHeight);
    m_lap->setMinimumWidth(100);
    left->addWidget(m_lap);
    m_sankou = new gui::StringGrid(this);
    m_sankou->setObjectName(QStringLiteral("SG_Sankou"));
    m_sankou->hide();
    left->addWidget(m_sankou, 1);
    body->addLayout(left, 1);

    m_right = new QWidget(this);
    m_right->setObjectName(QStringLiteral("P_SankouTime"));
    m_right->setFixedWidth(392);
    auto *right = new QVBoxLayout(m_right);
    right->setContentsMargins(0, 0, 0, 0);
    right->setSpacing(0);
    m_kyoriBox = new QComboBox(m_right);
    m_kyoriBox->setObjectName(QStringLiteral("CB_Kyori"));
    m_kyoriBox->setFixedWidth(97);
    right->addWidget(m_kyoriBox);
    m_kyori = new gui::StringGrid(m_right);
    m_kyori->setObjectName(QStringLiteral("SG_Kyori"));
    right->addWidget(m_kyori, 1);
    m_right->hide();
    body->addWidget(m_right);
    layout->addLayout(body, 1);

    for (gui::StringGrid *grid : {m_sankou, m_kyori}) {
        QFont font(QString::fromUtf8("ＭＳ ゴシック"));
        font.setPixelSize(12);
        grid->setFont(font);
    }
    m_sankou->setDrawCell([this](QPainter &p, int col, int row, const QRect &rect, gui::CellState state) {
        drawSankouCell(p, col, row, rect, state);
    });
    m_kyori->setDrawCell([this](QPainter &p, int col, int row, const QRect &rect, gui::CellState state) {
        drawKyoriCell(p, col, row, rect, state);
    });

    // clicked and activated follow user action, not setChecked or setCurrentIndex, so refilling
    // the boxes in code does not start another build.
    connect(m_genten, &QCheckBox::clicked, this, [this] { SB_SankouAutoClick("CB_Genten"); });
    connect(m_horseBox, &QComboBox::activated, this, [this](int) { SB_SankouAutoClick("CB_SankouHorse"); });
    connect(m_kyoriSankou, &QComboBox::activated, this, [this](int) { SB_SankouAutoClick("CB_KyoriSankou"); });
    connect(m_kyoriBox, &QComboBox::activated, this, [this](int) { CB_KyoriChange(); });
    connect(m_sankou, &gui::StringGrid::mousePressed, this, [this](Qt::MouseButton button, auto, QPoint pos) {
        if (button != Qt::LeftButton || refused())
            return;
        int col = -1;
        int row = -1;
        if (!m_sankou->cellAt(pos, &col, &row))
            return;
        // Kept for the double click, whose handler opens a race only if the last press fell below
        // the header. Quick repeated presses on the header therefore just sort.
        m_card.SankouRowClicked = row > 0;
        if (row == 0) {
            SortSankouByHeader(m_tab, col);
            showLists();
        }
    });
    connect(m_kyori, &gui::StringGrid::mousePressed, this, [this](Qt::MouseButton button, auto, QPoint pos) {
        if (button != Qt::LeftButton || refused())
            return;
        int col = -1;
        int row = -1;
        if (!m_kyori->cellAt(pos, &col, &row))
            return;
        m_card.KyoriRowClicked = row > 0;
        if (row == 0) {
            SortKyoriByHeader(m_tab, col);
            ShowModelIn(*m_kyori, m_tab.kyori);
        } else if (m_context.settings.GridClickMode) {
            // In this mode a single press opens the row; the double-click handler below tests the
            // same setting so that the row is not opened a second time.
            openLink(*m_kyori);
        }
    });
    connect(m_kyori, &gui::StringGrid::mouseMoved, this,
            [this](auto, auto, QPoint pos) { FollowMouse(*m_kyori, m_context, pos); });
    connect(m_sankou, &gui::StringGrid::cellDoubleClicked, this, [this](int col, int) {
        // Column 0 holds the number cells that selectLapCell toggles for the graph, so a double
        // click there opens nothing.
        if (!refused() && m_card.SankouRowClicked && col != 0)
            openLink(*m_sankou);
    });
    connect(m_kyori, &gui::StringGrid::cellDoubleClicked, this, [this](int, int) {
        if (!refused() && m_card.KyoriRowClicked && !m_context.settings.GridClickMode)
            openLink(*m_kyori);
    });
    reset();
}

// Columns 0 to 3 of the first bar become the words that SB_SankouAutoClick looks for: column 2
// sends "All" and ends in ReferenceAll. A column outside that range does nothing. The second bar
// sends its own name whatever the column, which only redraws the graph.
void ReferenceTab::SankouBarClick(const CardClick &click)
{
    if (click.bar == BarSankou2) {
        SB_SankouAutoClick("SG_SankouBtn2");
        return;
    }
    static const char *const words[] = {"Auto", "Doukyori", "All", "Clear"};
    if (click.column >= 0 && click.column < 4)
        SB_SankouAutoClick(words[click.column]);
}

void ReferenceTab::reset()
{
    // Lists, sort columns and distance items all live in m_tab, so replacing it drops them
    // together; the widgets are then brought in line one by one.
    m_tab = ReferenceTabState{};
    // The runner box lists the new race's runners; the distance boxes fill at the first build.
    SetItems(*m_horseBox, m_card.Controls.sankouHorseItems, m_card.Controls.sankouHorseIndex);
    SetItems(*m_kyoriSankou, {}, -1);
    SetItems(*m_kyoriBox, {}, -1);
    m_top->hide();
    m_sankou->hide();
    m_right->hide();
    m_lapImage.fill(Qt::white);
    // The label holds a pixmap made from the image, not the image itself, so a change to
    // m_lapImage shows only after another setPixmap.
    m_lap->setPixmap(QPixmap::fromImage(m_lapImage));
    ShowModelIn(*m_sankou, CardGridModel{});
    ShowModelIn(*m_kyori, CardGridModel{});
}

// True while a job runs or data access is blocked. A dataAccessBlocked callback that is not set
// counts as not blocked.
bool ReferenceTab::refused() const
{
    return m_context.state.Busy || (m_context.dataAccessBlocked && m_context.dataAccessBlocked());
}

// Matches by substring and case, so full control names and bare words both work: "CB_SankouHorse"
// contains "SankouHorse" and builds by runner, "Clear" matches as it is. The first match decides,
// and a name without a known word is ignored.
void ReferenceTab::SB_SankouAutoClick(const char *sender)
{
    if (refused())
        return;
    const std::string name = sender;
    auto has = [&](const char *word) { return name.find(word) != std::string::npos; };
    if (has("Genten") || has("Heikin") || has("SankouBtn2")) {
        // These controls change how the laps are drawn and not which races are listed, so the list
        // is not rebuilt.
        DrawLapGraph();
    } else if (has("Auto")) {
        BuildReferenceRaces(ReferenceAuto);
    } else if (has("Doukyori")) {
        BuildReferenceRaces(ReferenceSameDistance);
    } else if (has("All")) {
        BuildReferenceRaces(ReferenceAll);
    } else if (has("Clear")) {
        BuildReferenceRaces(ReferenceClear);
    } else if (has("SankouHorse")) {
        // Index 0 counts as no runner chosen, and -1 is an empty box; neither starts a build. The
        // distance box follows the same rule.
        if (m_horseBox->currentIndex() > 0)
            BuildReferenceRaces(ReferenceByHorse);
    } else if (has("KyoriSankou")) {
        if (m_kyoriSankou->currentIndex() > 0)
            BuildReferenceRaces(ReferenceByDistance);
    }
}

// Gathers the choices from the widgets, lets the finder rewrite m_tab, then fills boxes, list and
// graph from the result. The widgets must be read before the boxes are refilled.
void ReferenceTab::BuildReferenceRaces(int mode)
{
    // Optional because clearing goes without the busy cursor; in the other modes it is held until
    // the method returns.
    std::optional<gui::OverrideCursor> cursor;
    if (mode != ReferenceClear)
        cursor.emplace();
    // Takes no input while the finder works; showLists later sets the enabled state from
    // m_tab.sankouEnabled.
    m_sankou->setEnabled(false);
    ReferenceChoice choice;
    choice.raceCount = m_raceCount->value();
    choice.horseIndex = std::max(0, m_horseBox->currentIndex());
    choice.pastRunCount = m_context.settings.PastRunCount;
    // The chosen distance travels to the finder in m_tab and not in choice, so it has to be stored
    // before the call. An empty box reports -1, which becomes 0.
    m_tab.kyoriSankouIndex = std::max(0, m_kyoriSankou->currentIndex());
    ReferenceRaceFinder finder(m_card, m_context.readers);
    finder.BuildReferenceRaces(m_tab, mode, choice);
    SetItems(*m_kyoriBox, m_tab.kyoriItems, m_tab.kyoriIndex);
    SetItems(*m_kyoriSankou, m_tab.kyoriSankouItems, m_tab.kyoriSankouIndex);
    // The index argument is evaluated before SetItems clears the box, so the present runner
    // survives the refill.
    SetItems(*m_horseBox, m_card.Controls.sankouHorseItems,
             mode == ReferenceByHorse ? choice.horseIndex : std::max(0, m_horseBox->currentIndex()));
    showLists();
    // Clearing leaves the visibility alone: a page already open stays open, and one not yet built
    // stays hidden.
    if (mode != ReferenceClear) {
        m_sankou->show();
        m_right->show();
        m_top->show();
    }
    // Comes after the finder because the graph's lines are planned from m_tab.sankou.
    DrawLapGraph();
}

// The leading entry is not counted: 4 items give 3. The size is cast to int before the
// subtraction, since an unsigned 0 - 1 would wrap; with no items the result is 0.
int ReferenceTab::ReferenceDistanceCount() const
{
    return std::max(0, static_cast<int>(m_tab.kyoriItems.size()) - 1);
}

// Refills only the right-hand list; the main list and the graph stay as they are. The index comes
// from the box, so a caller in code has to set the box first.
void ReferenceTab::CB_KyoriChange()
{
    const gui::OverrideCursor cursor;
    m_tab.kyoriIndex = std::max(0, m_kyoriBox->currentIndex());
    ReferenceChoice choice;
    choice.pastRunCount = m_context.settings.PastRunCount;
    ReferenceRaceFinder finder(m_card, m_context.readers);
    finder.CB_KyoriChange(m_tab, choice);
    ShowModelIn(*m_kyori, m_tab.kyori);
    m_kyori->setEnabled(m_tab.kyoriEnabled);
}

void ReferenceTab::showLists()
{
    ShowModelIn(*m_sankou, m_tab.sankou);
    // ShowModelIn leaves the enabled state alone, so it is set here; this also ends the disabling
    // done by BuildReferenceRaces.
    m_sankou->setEnabled(m_tab.sankouEnabled);
    m_sankou->invalidateGrid();
}

void ReferenceTab::selectLapCell(int row)
{
    // Counts the rows that fit whole below the header, at 18 pixels each: a viewport of 200 gives
    // 182 / 18 = 10. With top row 1, rows 1 to 10 pass, while row 11, cut off at the bottom, is
    // ignored.
    const int fullyVisible = std::max(0, (m_sankou->viewport()->height() - 18) / 18);
    if (row - m_sankou->topRow() >= fullyVisible)
        return;
    // The toggle works on m_tab; if it reports a change, just this one cell is copied over, so the
    // list keeps its scroll position.
    if (ToggleLapRace(m_tab, row, m_context.notifier))
        m_sankou->setCell(0, row, m_tab.sankou.at(0, row));
    m_sankou->invalidateGrid();
    DrawLapGraph();
}

void ReferenceTab::DrawLapGraph()
{
    // The image follows the label's width but never falls below 100 pixels. It is reallocated only
    // when the width differs, and since new pixels are undefined, the white fill has to come after
    // that.
    const int width = std::max(100, m_lap->width());
    if (m_lapImage.width() != width)
        m_lapImage = QImage(width, kLapHeight, QImage::Format_RGB32);
    m_lapImage.fill(Qt::white);
    // Without a race there is no distance to draw for; the blank image is still handed over so
    // that an earlier graph disappears.
    if (!m_card.CardRace) {
        m_lap->setPixmap(QPixmap::fromImage(m_lapImage));
        return;
    }
    race::TimeAnalysis time(m_context.folders, m_context.cache);
    std::string standard;
    time.ReadStandardLaps(standard, *m_card.CardRace);
    // substr(0, 1) of an empty States is an empty string and does not throw, so the average then
    // counts as off.
    const bool average = m_card.Bars[BarSankou2].States.substr(0, 1) == "1";
    const LapGraphPlan plan =
        PlanLapGraph(*m_card.CardRace, m_tab.sankou, m_context.readers, standard, average, m_genten->isChecked());
    // With no line to draw, one call with empty laps still paints the background and axes for the
    // card's distance.
    if (plan.lines.empty())
        gui::DrawMiniChart(m_lapImage, m_card.CardRace->distance, {}, "", plan.alignAtFinish, false, look::kBlack,
                           false, true, plan.scale);
    // All lines go onto the same image in the plan's order, and each one says whether its call
    // also paints the background and axes.
    for (const LapGraphLine &line : plan.lines)
        gui::DrawMiniChart(m_lapImage, line.distance, line.laps, "", plan.alignAtFinish, false, line.colour, false,
                           line.backgroundAndAxes, plan.scale);
    m_lap->setPixmap(QPixmap::fromImage(m_lapImage));
}

void ReferenceTab::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The image has the label's width, so a new size needs a new drawing; before a race is set and
    // the tab's state is marked as shown there is nothing to redraw.
    if (m_card.CardRace && m_tab.shown)
        DrawLapGraph();
}

void ReferenceTab::drawSankouCell(QPainter &painter, int col, int row, const QRect &rect, gui::CellState cellState)
{
    if (row == 0) {
        gui::DrawGridCell(*m_sankou, painter, col, row, rect, cellState, m_tab.SankouSortColumn, look::kWhite,
                          look::kBlack, false, false, -1);
        return;
    }
    // The runner's name is cut to a width of 18 in its CP932 form and then trimmed of padding.
    // Index 0 or an empty box gives an empty name, so no runner is singled out.
    const QString chosen = m_horseBox->currentIndex() > 0
                               ? ToQString(text::CutToWidth(gui::ToSjis(m_horseBox->currentText()), 18)).trimmed()
                               : QString();
    const ReferenceCellLook look =
        SankouCellLook(m_card, m_tab.sankou, col, row, chosen.isEmpty() ? std::string() : gui::ToSjis(chosen));
    // Number cells bypass DrawGridCell. The fill starts one pixel lower, which leaves the cell's
    // topmost pixel line unpainted, and the number is drawn as outlined text on top.
    if (look.numberBox) {
        painter.fillRect(rect.adjusted(0, 1, 0, 0), QColor(look.background.r, look.background.g, look.background.b));
        QFont font(QString::fromUtf8("ＭＳ ゴシック"));
        painter.setFont(font);
        gui::DrawOutlinedText(painter, ToQString(m_sankou->cell(col, row)), 9, look::kWhite, look::kBlack,
                              rect.left() + 3, rect.top() + 4, true);
        return;
    }
    gui::DrawGridCell(*m_sankou, painter, col, row, rect, cellState, m_tab.SankouSortColumn, look.background, look.font,
                      look.selectable, look.bold, look.textLength);
}

// Works like drawSankouCell, but no runner is singled out and no number boxes are drawn, so every
// cell goes through DrawGridCell.
void ReferenceTab::drawKyoriCell(QPainter &painter, int col, int row, const QRect &rect, gui::CellState cellState)
{
    if (row == 0) {
        gui::DrawGridCell(*m_kyori, painter, col, row, rect, cellState, m_tab.KyoriSortColumn, look::kWhite,
                          look::kBlack, false, false, -1);
        return;
    }
    const ReferenceCellLook look = KyoriCellLook(m_card, m_tab.kyori, col, row);
    gui::DrawGridCell(*m_kyori, painter, col, row, rect, cellState, m_tab.KyoriSortColumn, look.background, look.font,
                      look.selectable, look.bold, look.textLength);
}

// Row 0 is the header and opens nothing, and without a callback the call has no effect. The
// callback receives the grid and no cell, so it has to take the position from the grid.
void ReferenceTab::openLink(gui::StringGrid &grid)
{
    if (m_openCellLink && grid.row() > 0)
        m_openCellLink(grid);
}

} // namespace kv::racecard
