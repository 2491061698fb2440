/*
 * Shows the profile of one jockey or trainer, with captions above and a grid of statistics or
 * graded wins below. FormActivate parses the record handed over, stores it, fills the captions and
 * calls fillStatistics, which the period box calls again on each change. m_isJockey decides which
 * of the two stored records is in force, and shown and shownCode hide that choice from the other
 * methods. Clicks and commands leave their details in the shared state first and then open a link,
 * so that order has to be kept.
 */
#include "horses/ui/personprofilewindow.h"

#include <QComboBox>
#include <QPainter>

#include "shell/screencontext.h"
#include "horses/personprofile.h"
#include "horses/personstats.h"
#include "horses/ui/screenparts.h"
#include "platform/gui/canvas.h"
#include "platform/gui/buttonbar.h"
#include "platform/gui/drawing.h"
#include "platform/gui/borderedgradientpanel.h"
#include "platform/gui/overridecursor.h"
#include "platform/gui/stringgrid.h"
#include "platform/gui/uitext.h"
#include "platform/look/gridcell.h"
#include "platform/text/cp932.h"
#include "platform/text/fixedtext.h"

namespace kv::horses {

namespace {

using text::sj;

constexpr int kClientWidth = 558;
constexpr int kRowHeight = 20;
// The last row's top, its height and a margin of 4: 180 + 20 + 4 = 204 for a jockey.
constexpr int kJockeyBackHeight = 180 + kRowHeight + 4; // below the first-win row
// 130 + 20 + 4 = 154. The rows for the first ride and first win start at 158 and 180, so a
// trainer's shorter panel cuts them off without their being hidden one by one.
constexpr int kTrainerBackHeight = 130 + kRowHeight + 4; // below the prize row

QFont PanelFont() { return gui::GothicPixelFont(12, true); }

// Builds one row cell of the top panel; `value` tells a white value field from a caption.
gui::BorderedGradientPanel *Panel(QWidget *parent, const char *name, int x, int y, int width, bool value)
{
    auto *panel = new gui::BorderedGradientPanel(parent);
    panel->setObjectName(QString::fromLatin1(name));
    panel->setGeometry(x, y, width, kRowHeight);
    panel->setFont(PanelFont());
    if (value) {
        // The values stand on white, left-aligned; the captions keep the bar's gradient.
        panel->SetGradationStartColor(look::kWhite);
        panel->SetGradationEndColor(look::kWhite);
        panel->SetAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    return panel;
}

} // namespace

PersonProfileWindow::PersonProfileWindow(const shell::ScreenContext &context, QWidget *parent)
    : PeopleWindow(context, QSize(kClientWidth, 440), parent)
{
    // The width is fixed, the height may change within limits.
    setMinimumHeight(276);
    setMaximumHeight(612);
    // Starts at the taller form; FormActivate sets the height that fits the record.
    m_back->setFixedHeight(kJockeyBackHeight);

    m_bar = {-1, 4, 80, -2, 0, 0, "", "1111"};
    m_menuGrid = new gui::StringGrid(m_back);
    m_menuGrid->setObjectName(QStringLiteral("SG_MenuBtn"));
    gui::SetUpButtonBarGrid(*m_menuGrid, m_bar);
    const char *captions[] = {"成績分析", "競走馬検索", "レース検索", "閉じる"};
    for (int i = 0; i < 4; ++i)
        m_menuGrid->setCell(i, 0, sj(captions[i]));
    m_menuGrid->setGeometry(8, 9, 320, 22);
    ConnectCommandBar(*this, *m_menuGrid, m_bar, [this](const std::string &caption) { runCommand(caption); });

    m_year = new QComboBox(m_back);
    m_year->setObjectName(QStringLiteral("CB_Year"));
    for (const char *item : {"本年成績", "前年成績", "本年＋前年", "累計成績", "重賞勝利情報"})
        m_year->addItem(QString::fromUtf8(item));
    m_year->setMaxVisibleItems(20);
    m_year->setGeometry(408, 10, 137, 20);
    // No item is selected yet. FormActivate takes this as the sign of the first record and selects
    // item 0; later records keep the period the user has chosen.
    m_year->setCurrentIndex(-1);
    connect(m_year, &QComboBox::activated, this, [this](int) { CB_YearChange(); });

    m_name = Panel(m_back, "GP_Name", 8, 36, 257, true);
    m_shozoku = Panel(m_back, "GP_Shozoku", 272, 36, 129, true);
    m_shozoku->SetAlignment(Qt::AlignCenter);
    m_nenrei = Panel(m_back, "GP_Nenrei", 8, 60, 257, true);
    m_update = Panel(m_back, "GP_Update", 272, 60, 129, true);
    m_update->SetAlignment(Qt::AlignCenter);
    const char *labels[] = {"平地成績", "障害成績", "賞金", "初騎乗", "初勝利"};
    const int tops[] = {86, 108, 130, 158, 180};
    // labels and tops are read by the same index, so both need an entry for each element of
    // m_labels.
    for (std::size_t i = 0; i < m_labels.size(); ++i) {
        const std::string name = "GP_Label" + std::to_string(i + 1);
        m_labels[i] = Panel(m_back, name.c_str(), 8, tops[i], 97, false);
        m_labels[i]->SetCaption(QString::fromUtf8(labels[i]));
    }
    m_hirachi = Panel(m_back, "GP_Hirachi", 104, 86, 446, true);
    m_shougai = Panel(m_back, "GP_Shougai", 104, 108, 446, true);
    m_shoukin = Panel(m_back, "GP_Shoukin", 104, 130, 446, true);
    m_hatukijou = Panel(m_back, "GP_Hatukijou", 104, 158, 446, true);
    m_hatushouri = Panel(m_back, "GP_Hatushouri", 104, 180, 446, true);
    m_hatukijou->setCursor(Qt::PointingHandCursor);
    m_hatushouri->setCursor(Qt::PointingHandCursor);
    // The panels share one handler, and the captured pointer tells it which of them was clicked.
    for (gui::BorderedGradientPanel *panel : {m_shozoku, m_hatukijou, m_hatushouri})
        connect(panel, &gui::GradientPanel::clicked, this, [this, panel] { GP_ShozokuClick(panel); });
    connect(m_back, &gui::GradientPanel::mouseMoved, this, [this](QPoint) {
        gui::ButtonBarMouseMove(*m_menuGrid, -1, -1, m_bar);
        if (m_ctx.clearMenuHover)
            m_ctx.clearMenuHover();
    });

    m_grid->setObjectName(QStringLiteral("SG_JCData"));
    m_grid->setDrawCell([this](QPainter &p, int col, int row, const QRect &rect, gui::CellState state) {
        drawCell(p, col, row, rect, static_cast<unsigned>(state.toInt()));
    });
    connect(m_grid, &gui::StringGrid::mousePressed, this, [this](Qt::MouseButton, Qt::KeyboardModifiers, QPoint) {
        // GridClickMode decides between the two connections: a single press opens the race when it
        // is set, a double click when it is not. One action thus never opens it twice.
        if (m_ctx.settings.GridClickMode && m_grid->rowCount() > 1)
            openSelectedRace();
    });
    connect(m_grid, &gui::StringGrid::cellDoubleClicked, this, [this](int, int) {
        if (!m_ctx.settings.GridClickMode)
            openSelectedRace();
    });
}


// Null until a record of the current kind has been read. The pointer leads into the stored record
// and must not be kept across the next FormActivate.
const records::JockeyTrainerFields *PersonProfileWindow::shown() const
{
    if (m_isJockey)
        return m_jockey ? &*m_jockey : nullptr;
    return m_trainer ? &*m_trainer : nullptr;
}

// An empty code means that no person is shown; runCommand relies on this.
std::string PersonProfileWindow::shownCode() const
{
    if (m_isJockey)
        return m_jockey ? m_jockey->jockeyCode : std::string();
    return m_trainer ? m_trainer->trainerCode : std::string();
}

void PersonProfileWindow::FormActivate()
{
    placeOnce();
    if (!m_ctx.state.TakePending(shell::ScreenKind::KCData))
        return;
    const auto *handed = m_ctx.state.HandOverAs<shell::handover::Record>();
    if (handed == nullptr)
        return;
    gui::OverrideCursor hourglass;
    const std::string today = m_ctx.clock.todayKey();
    PersonProfile p;
    // The first two characters name the record type. "KS" is read as a jockey, anything else is
    // tried as a trainer.
    if (text::FieldView(handed->line, 1, 2) == "KS") {
        records::JV_KS jockey(handed->line, true);
        // An invalid record leaves before any member changes, so the person shown before stays
        // complete.
        if (!jockey.Valid)
            return;
        m_isJockey = true;
        m_jockey = std::move(jockey);
        // Built from the stored record, since the local one has just been moved from.
        p = JockeyProfile(*m_jockey, today);
        m_back->setFixedHeight(kJockeyBackHeight);
    } else {
        records::JV_CH trainer(handed->line, true);
        if (!trainer.Valid)
            return;
        m_isJockey = false;
        m_trainer = std::move(trainer);
        p = TrainerProfile(*m_trainer, today);
        m_back->setFixedHeight(kTrainerBackHeight);
    }
    // The panel's height may have changed without a resize of the window, so the grid has to be
    // fitted below it by hand.
    layoutGrid();
    setWindowTitle(gui::ToQString(p.caption));
    m_name->SetCaption(gui::ToQString(p.name));
    m_name->setToolTip(gui::ToQString(p.nameHint));
    m_shozoku->SetCaption(gui::ToQString(p.affiliation));
    m_shozoku->SetGradationStartColor(p.affiliationPanel);
    m_shozoku->SetGradationEndColor(p.affiliationPanel);
    m_shozoku->SetFontColor(p.affiliationFont);
    // Remembered for GP_ShozokuClick, so that the hand cursor and the click agree on whether there
    // is a trainer to open.
    m_trainerLink = p.trainerLink;
    m_shozoku->setCursor(p.trainerLink ? Qt::PointingHandCursor : Qt::ArrowCursor);
    m_nenrei->SetCaption(gui::ToQString(p.birth));
    m_update->SetCaption(gui::ToQString(p.update));
    m_hatukijou->SetCaption(gui::ToQString(p.firstRide));
    m_hatushouri->SetCaption(gui::ToQString(p.firstWin));
    // The buttons allowed differ with the person; the bar shows the change only after a repaint.
    m_bar.Enabled = p.barEnabled;
    m_menuGrid->invalidateGrid();
    if (m_year->currentIndex() < 0)
        m_year->setCurrentIndex(0);
    // The dispatcher still holds Busy while it opens the window, so the statistics are filled
    // here directly rather than through the box's guarded change.
    fillStatistics();
}

void PersonProfileWindow::CB_YearChange()
{
    if (shell::CommandRefused(m_ctx))
        return;
    fillStatistics();
}

void PersonProfileWindow::fillStatistics()
{
    const records::JockeyTrainerFields *record = shown();
    if (record == nullptr)
        return;
    gui::OverrideCursor hourglass;
    m_grid->setEnabled(false);
    m_grid->setUpdatesEnabled(false);
    // Without a selected item the index is -1, which counts as item 0 here.
    const int item = std::max(0, m_year->currentIndex());
    const int year = text::FieldInt(m_ctx.clock.todayKey(), 1, 4);
    const PeriodSet periods = ResolvePeriods(*record, PeriodOfYearItem(item), year, true);
    // The riding qualification exists for jockeys only; a trainer passes no value.
    const StatsPanels texts = StatsPanelTexts(
        *record, periods, m_isJockey ? std::optional<int>(m_jockey->ridingQualification) : std::nullopt);
    m_hirachi->SetCaption(gui::ToQString(texts.flat));
    m_shougai->SetCaption(gui::ToQString(texts.jump));
    m_shoukin->SetCaption(gui::ToQString(texts.prize));

    m_grid->clearCells();
    // The old rows are gone before events are pumped. The grid is disabled with its updates off
    // until it is filled again.
    m_grid->setRowCount(2);
    if (m_ctx.pumpEvents)
        m_ctx.pumpEvents();
    // Set before the grid is filled, because both the column measuring below and drawCell use it
    // to decide how much of column 0 to show.
    m_gradedShown = item == kGradedWinsItem;
    if (m_gradedShown)
        FillGrid(*m_grid, GradedHeaders(), GradedWidths(), GradedWinRows(*record));
    else
        FillGrid(*m_grid, StatsHeaders(), StatsWidths(), StatisticsRows(*record, periods));
    // The race key after a graded win's date stays hidden.
    gui::WidenColumnsToText(*m_grid, [this](int col, int row) {
        // Measures the text as drawCell shows it, with the same limit of 10 in column 0. Without
        // the limit the column would be widened for the hidden key as well.
        return gui::ToQString(look::CellDisplayText(m_grid->cell(col, row), m_gradedShown && col == 0 ? 10 : -1));
    });
    // Needs the final column widths, so it follows the measuring.
    widenToGrid();
    m_grid->setEnabled(true);
    m_grid->setUpdatesEnabled(true);
    // The base class keeps the grid hidden until this first filling.
    m_grid->setVisible(true);
    m_grid->invalidateGrid();
}

void PersonProfileWindow::drawCell(QPainter &painter, int col, int row, const QRect &rect, unsigned stateBits)
{
    const gui::CellState state = gui::CellState::fromInt(static_cast<int>(stateBits));
    const std::string &text = m_grid->cell(col, row);
    const bool selectable = row > 0 && !text::TrimmedAscii(m_grid->cell(0, row)).empty();
    const look::Rgb colour = row == 0 ? look::kBlack : StatsCellColour(m_grid->cell(col, 0), text);
    // The -1 stands for the sorted column: this grid is not sorted by its headers.
    gui::DrawGridCell(*m_grid, painter, col, row, rect, state, -1, look::kWhite, colour, selectable, false,
                      m_gradedShown && col == 0 ? 10 : -1);
}

void PersonProfileWindow::openSelectedRace()
{
    if (shell::CommandRefused(m_ctx) || !m_ctx.openLink)
        return;
    // The key comes from the first cell of the current row, behind the date that is displayed.
    const std::string key = RaceKeyOfRow(m_grid->cell(0, m_grid->row()));
    // Only the graded wins carry a race.
    if (text::TrimmedAscii(key).empty())
        return;
    // No single horse belongs to a graded win opened from here, so selections and marks left by an
    // earlier link are cleared before this one opens.
    m_ctx.state.SelectHorseId.clear();
    m_ctx.state.SelectHorsePending = false;
    m_ctx.state.MarkedHorseIds.clear();
    m_ctx.state.MarkHorses = true;
    m_ctx.openLink("RA", key);
}

void PersonProfileWindow::GP_ShozokuClick(QWidget *sender)
{
    // A trainer has neither a trainer to open nor first rides, so clicks do nothing.
    if (!m_isJockey || !m_jockey || !m_ctx.openLink)
        return;
    if (sender == m_shozoku) {
        if (m_trainerLink)
            m_ctx.openLink("CH", m_jockey->trainerCode);
        // Returns even without a trainer link; this panel has no race to look up.
        return;
    }
    const records::JV_HatuData *entry = nullptr;
    if (sender == m_hatukijou)
        entry = FirstEntry(m_jockey->firstRide);
    else if (sender == m_hatushouri)
        entry = FirstEntry(m_jockey->firstWin);
    // A jockey without a first ride or first win on record has no entry, and the click ends here.
    if (entry == nullptr)
        return;
    m_ctx.state.SelectHorseId.clear();
    m_ctx.state.SelectHorsePending = false;
    // Unlike openSelectedRace, this marks the horse that was ridden: an id of 123 is stored as
    // "*123".
    m_ctx.state.MarkedHorseIds = "*" + entry->horseId;
    m_ctx.state.MarkHorses = true;
    m_ctx.openLink("RA", entry->raceKey);
}

void PersonProfileWindow::runCommand(const std::string &caption)
{
    if (shell::CommandRefused(m_ctx))
        return;
    const std::string code = shownCode();
    // Stands before the test for a code, so the window can be closed while it shows no person.
    if (caption == sj("閉じる")) {
        closeWindow();
        return;
    }
    if (code.empty() || !m_ctx.openLink)
        return;
    if (caption == sj("成績分析")) {
        // Set before the link, so that the analysis it opens finds today as its reference date.
        m_ctx.state.ReferenceDate = m_ctx.clock.todayKey();
        m_ctx.openLink(m_isJockey ? "KSData" : "CHData", code);
    } else if (caption == sj("競走馬検索")) {
        // The horse search is built from a trainer's code, so it ends here for a jockey.
        if (m_isJockey)
            return;
        // The conditions travel in the shared hand-over, which is why the link itself has an empty
        // key.
        m_ctx.state.handOver = shell::handover::Key{"", HorseSearchLines(code)};
        m_ctx.state.AggregationMode = 0;
        m_ctx.openLink("HL", "");
    } else if (caption == sj("レース検索")) {
        const int year = text::FieldInt(m_ctx.clock.todayKey(), 1, 4);
        // The race search takes the period chosen in the box along with the year, so it follows
        // the statistics on display.
        m_ctx.state.handOver = shell::handover::Key{"", RaceSearchLines(m_isJockey, code, m_year->currentIndex(), year)};
        m_ctx.state.AggregationMode = 0;
        m_ctx.openLink("RL", "");
    }
}

} // namespace kv::horses
