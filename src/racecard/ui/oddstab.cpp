/*
 * Runs the odds page of the card: a row of settings, the runner list borrowed from the card, a
 * matrix of odds and a list by popularity. build() gathers the controls into a request, has
 * BuildOddsPageModel make m_model from the card, and writes the model back into controls and
 * grids. Drawing, picks and bookings go by m_model.kind, so they fit the odds last built even if
 * another kind button has been checked since. A change of kind or trifecta layout asks the owner
 * for a rebuild through m_rebuild. Picks, sort column and box kind live in the card's Odds state,
 * which the rest of the card shares.
 */
#include "racecard/ui/oddstab.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QMouseEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "platform/gui/drawing.h"
#include "platform/gui/gradientpainter.h"
#include "platform/gui/stringgrid.h"
#include "platform/gui/uitext.h"
#include "platform/text/cp932.h"
#include "base/messages.h"
#include "racecard/cardbooking.h"
#include "racecard/cardlinklists.h"
#include "records/recordcache.h"
#include "records/recordfiles.h"

namespace kv::racecard {

namespace {

using gui::ToQString;

// For captions written as UTF-8 literals; the grids' and the model's CP932 texts go through
// ToQString instead.
QString U(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

constexpr look::Rgb kPanelColour{111, 185, 118};

// Drops messages and answers every question with no, so a build that uses it cannot stop at a
// dialog.
class SilentNotifier : public Notifier {
public:
    void showMessage(std::string_view, std::string_view, MessageIcon) override {}
    bool askYesNo(std::string_view, std::string_view) override { return false; }
};

// The grid's texts and column widths as the printing reads them.
void CopyGrid(const gui::StringGrid &grid, CardGridModel &model)
{
    model.reset(grid.colCount(), grid.rowCount());
    model.fixedCols = grid.fixedCols();
    model.fixedRows = grid.fixedRows();
    // Only row 0 takes its height from the grid. The others are given as 18, the default row
    // height these grids are set to, so the two numbers must change together.
    model.defaultRowHeight = 18;
    model.row0Height = grid.rowHeight(0);
    model.colWidths.resize(static_cast<std::size_t>(grid.colCount()));
    for (int c = 0; c < grid.colCount(); ++c) {
        model.colWidths[static_cast<std::size_t>(c)] = grid.colWidth(c);
        for (int r = 0; r < grid.rowCount(); ++r)
            if (const std::string &t = grid.cell(c, r); !t.empty())
                model.set(c, r, t);
    }
}
// The top of the spin boxes' range. mask() reports a range box standing at this value with a flag
// of its own.
constexpr int kSpinTop = 32767;

QWidget *Panel(QWidget *parent, look::Rgb colour)
{
    auto *panel = new QWidget(parent);
    // A plain child widget does not paint its palette's window colour unless automatic filling is
    // on. The labels inside inherit the white text from the same palette.
    panel->setAutoFillBackground(true);
    QPalette pal = panel->palette();
    pal.setColor(QPalette::Window, gui::ToQColor(colour));
    pal.setColor(QPalette::WindowText, Qt::white);
    panel->setPalette(pal);
    return panel;
}

QLabel *PanelLabel(const char *utf8, QWidget *parent)
{
    auto *label = new QLabel(U(utf8), parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

QSpinBox *Spin(const char *name, int lo, int step, int start, QWidget *parent)
{
    auto *spin = new QSpinBox(parent);
    spin->setObjectName(U(name));
    // The range goes before the value, because a spin box clamps a new value to its current range.
    // With the default top of 99, a start of 32767 would be cut to 99.
    spin->setRange(lo, kSpinTop);
    spin->setSingleStep(step);
    spin->setValue(start);
    return spin;
}

// The box layout that holds the widget itself, searched through the nested layouts under
// `layout`: the card grid stands in a row inside its page's column.
QBoxLayout *LayoutHolding(QLayout *layout, QWidget *widget)
{
    if (!layout)
        return nullptr;
    // indexOf sees only the layout's direct items, hence the search through the inner layouts
    // below. If the layout found is not a box layout, the cast gives null and the caller is told
    // of no home.
    if (layout->indexOf(widget) >= 0)
        return qobject_cast<QBoxLayout *>(layout);
    // An item that is a widget or a spacer has no layout; the call then gets null and returns at
    // once.
    for (int i = 0; i < layout->count(); ++i)
        if (QBoxLayout *inner = LayoutHolding(layout->itemAt(i)->layout(), widget))
            return inner;
    return nullptr;
}

} // namespace

// The runner list is the card's own grid and is held by reference; it moves into this tab only in
// takeRunnerList(). `rebuild` receives the name of the control that changed.
OddsTab::OddsTab(const shell::ScreenContext &context, CardState &card, gui::StringGrid &runnerList,
                 std::function<void(const char *sender)> rebuild, QWidget *parent)
    : QWidget(parent), m_ctx(context), m_card(card), m_runners(runnerList), m_rebuild(std::move(rebuild))
{
    setObjectName(QStringLiteral("PTab_Odds"));
    QFont font(U("ＭＳ ゴシック"));
    font.setPointSize(9);
    setFont(font);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // The row of settings.
    QWidget *top = Panel(this, kPanelColour);
    top->setObjectName(QStringLiteral("P_OddsTop"));
    top->setFixedHeight(34);
    auto *topRow = new QHBoxLayout(top);
    topRow->setContentsMargins(4, 4, 4, 4);
    m_stakeLabel = PanelLabel("購入金額", top);
    topRow->addWidget(m_stakeLabel);
    m_stake = Spin("SE_Baken", 1, 10, 1, top);
    topRow->addWidget(m_stake);
    // The card's bars shape it and pass its press to the card's command table.
    m_maskBar = new gui::StringGrid(top);
    m_maskBar->setObjectName(QStringLiteral("SG_OddsBtn2"));
    topRow->addWidget(m_maskBar);
    topRow->addWidget(PanelLabel(" 表示範囲", top));
    m_lo = Spin("SE_Odds1", 1, 50, 10, top);
    topRow->addWidget(m_lo);
    topRow->addWidget(PanelLabel("～", top));
    m_hi = Spin("SE_Odds2", 2, 50, kSpinTop, top);
    topRow->addWidget(m_hi);
    m_allPrint = new QCheckBox(U("すべて印刷"), top);
    m_allPrint->setObjectName(QStringLiteral("CB_AllPrint"));
    m_allPrint->setChecked(true);
    topRow->addWidget(m_allPrint);
    topRow->addStretch(1);
    layout->addWidget(top);
    // The range affects how cells look and not which odds they hold, so a repaint is enough and
    // the page is not built again.
    for (QSpinBox *spin : {m_lo, m_hi})
        connect(spin, &QSpinBox::valueChanged, this, [this](int) {
            if (!refused())
                repaintGrids();
        });

    auto *body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    layout->addLayout(body, 1);

    // The runner list and the odds settings.
    m_left = Panel(this, look::kWhite);
    m_left->setObjectName(QStringLiteral("P_Odds"));
    m_left->setFixedWidth(353);
    m_leftLayout = new QVBoxLayout(m_left);
    m_leftLayout->setContentsMargins(0, 0, 0, 0);
    m_leftLayout->setSpacing(0);
    // Holds the runner list's place at the top of the panel. takeRunnerList() expects it right
    // behind the list and deletes it.
    m_leftLayout->addStretch(1);
    QWidget *settings = Panel(m_left, kPanelColour);
    settings->setObjectName(QStringLiteral("P_HyoujiOdds"));
    settings->setFixedHeight(68);
    auto *settingsLayout = new QVBoxLayout(settings);
    settingsLayout->setContentsMargins(4, 2, 4, 2);
    settingsLayout->setSpacing(2);
    auto *dateRow = new QHBoxLayout;
    m_date = new QLabel(settings);
    m_date->setObjectName(QStringLiteral("L_OddsDate"));
    m_date->setCursor(Qt::PointingHandCursor);
    QPalette datePalette = m_date->palette();
    datePalette.setColor(QPalette::WindowText, Qt::yellow);
    m_date->setPalette(datePalette);
    dateRow->addWidget(m_date, 1);
    m_jikei = new QComboBox(settings);
    m_jikei->setObjectName(QStringLiteral("CB_Jikei"));
    m_jikei->setMaxVisibleItems(10);
    dateRow->addWidget(m_jikei);
    m_boxCheck = new QCheckBox(U("流し・BOX"), settings);
    m_boxCheck->setObjectName(QStringLiteral("CB_Box"));
    m_boxCheck->setChecked(true);
    dateRow->addWidget(m_boxCheck);
    settingsLayout->addLayout(dateRow);
    auto *kindBox = new QGroupBox(U("表示オッズ"), settings);
    kindBox->setObjectName(QStringLiteral("RG_Odds"));
    auto *kindRow = new QHBoxLayout(kindBox);
    kindRow->setContentsMargins(2, 0, 2, 0);
    kindRow->setSpacing(0);
    m_kinds = new QButtonGroup(this);
    // The button ids are the odds kinds themselves, which is why kind() can return the checked id.
    for (int k = 0; k < kOddsKindCount; ++k) {
        auto *button = new QRadioButton(ToQString(OddsKindName(k)), kindBox);
        button->setObjectName(QStringLiteral("RG_Odds%1").arg(k));
        m_kinds->addButton(button, k);
        kindRow->addWidget(button);
    }
    settingsLayout->addWidget(kindBox);
    m_leftLayout->addWidget(settings);
    m_trifecta = Panel(m_left, kPanelColour);
    m_trifecta->setObjectName(QStringLiteral("P_3tanjiku"));
    m_trifecta->setFixedHeight(22);
    auto *trifectaRow = new QHBoxLayout(m_trifecta);
    trifectaRow->setContentsMargins(4, 0, 4, 0);
    trifectaRow->addWidget(PanelLabel("　３連単 表示形式", m_trifecta));
    m_layout = new QComboBox(m_trifecta);
    m_layout->setObjectName(QStringLiteral("BX_3tanJiku"));
    // The order matters: the item's index is the trifecta layout handed to the page builder, to
    // the matrix picks and to the bookings.
    for (const char *item : {"１着選択　→２着↓３着", "２着選択　→１着↓３着", "３着選択　→１着↓２着"})
        m_layout->addItem(U(item));
    trifectaRow->addWidget(m_layout);
    m_combined = new QCheckBox(U("合計オッズ"), m_trifecta);
    m_combined->setObjectName(QStringLiteral("CB_3tanOdds"));
    m_combined->setChecked(true);
    trifectaRow->addWidget(m_combined);
    m_trifecta->hide();
    m_leftLayout->addWidget(m_trifecta);
    body->addWidget(m_left);

    // The matrix, the list and the box panel.
    QWidget *right = Panel(this, look::kWhite);
    right->setObjectName(QStringLiteral("P_OddsRight"));
    auto *rightLayout = new QVBoxLayout(right);
    m_rightLayout = rightLayout;
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->setSpacing(0);
    auto *grids = new QHBoxLayout;
    grids->setSpacing(0);
    m_odds = new gui::StringGrid(right);
    m_odds->setObjectName(QStringLiteral("SG_Odds"));
    m_ninki = new gui::StringGrid(right);
    m_ninki->setObjectName(QStringLiteral("SG_Ninki"));
    m_ninki->setFixedWidth(130);
    // Two rows leave one below the fixed header row. Both grids stay hidden until build() finds
    // odds to show.
    for (gui::StringGrid *grid : {m_odds, m_ninki}) {
        grid->setFont(font);
        grid->setDefaultRowHeight(18);
        grid->setColCount(2);
        grid->setRowCount(2);
        grid->setFixedRows(1);
        grid->hide();
    }
    m_odds->setFixedCols(1);
    m_ninki->setFixedCols(0);
    grids->addWidget(m_odds, 1);
    grids->addWidget(m_ninki);
    rightLayout->addLayout(grids, 1);
    m_box = Panel(right, kPanelColour);
    m_box->setObjectName(QStringLiteral("P_Box"));
    m_box->setFixedHeight(90);
    auto *boxRow = new QHBoxLayout(m_box);
    boxRow->setContentsMargins(4, 4, 4, 4);
    m_boxType = new QComboBox(m_box);
    m_boxType->setObjectName(QStringLiteral("BX_BoxType"));
    boxRow->addWidget(m_boxType, 0, Qt::AlignTop);
    boxRow->addStretch(1);
    rightLayout->addWidget(m_box);
    body->addWidget(right, 1);

    m_odds->setDrawCell([this](QPainter &painter, int col, int row, const QRect &rect, gui::CellState state) {
        const std::string &t = m_odds->cell(col, row);
        const int k = m_model.kind;
        int bracket = 0;
        // The row names the runner in column 0, the column does so everywhere else: cell (5, 2)
        // takes the bracket of runner 5, cell (0, 2) that of runner 2. For bracket odds the number
        // is the bracket already. The corner and a number without a runner keep bracket 0.
        const int number = col == 0 ? row : col;
        if (k == OddsBracket)
            bracket = number;
        else if (number >= 1 && number <= kCardRunners && m_card.CardRunners[static_cast<std::size_t>(number - 1)])
            bracket = m_card.CardRunners[static_cast<std::size_t>(number - 1)]->bracket;
        const OddsCellLook l = MatrixCellLook(k, col, row, t, bracket,
                                              state.testFlag(gui::CellStateFlag::Selected), mask());
        painter.fillRect(rect, gui::ToQColor(l.fill));
        QFont f(U("ＭＳ ゴシック"));
        painter.setFont(f);
        const QString q = ToQString(t);
        if (l.outlined)
            gui::DrawOutlinedText(painter, q, 9, l.text, look::kBlack, rect.left() + l.textX, rect.top() + l.textY, l.bold);
        else
            gui::DrawPlainText(painter, q, 9, l.text, rect.left() + l.textX, rect.top() + l.textY, l.bold);
    });
    m_ninki->setDrawCell([this](QPainter &painter, int col, int row, const QRect &rect, gui::CellState state) {
        const std::string &t = m_ninki->cell(col, row);
        const OddsCellLook l = ListCellLook(m_model.kind, col, row, t, m_card.Odds.NinkiSortColumn,
                                            state.testFlag(gui::CellStateFlag::Selected), mask());
        // Header cells use the common grid drawing, which is given the sort column; the rows below
        // are painted here.
        if (l.header) {
            gui::DrawGridCell(*m_ninki, painter, col, row, rect, state, m_card.Odds.NinkiSortColumn, look::kWhite,
                              look::kWhite, false, true, 0);
            return;
        }
        painter.fillRect(rect, gui::ToQColor(l.fill));
        QFont f(U("ＭＳ ゴシック"));
        painter.setFont(f);
        gui::DrawPlainText(painter, ToQString(t), 9, l.text, rect.left() + l.textX, rect.top() + l.textY, false);
    });

    // A label has no clicked signal, so eventFilter() watches its mouse presses.
    m_date->installEventFilter(this);
    // idClicked comes from the user's click and not from setChecked, so setting the kind in code
    // does not start a rebuild.
    connect(m_kinds, &QButtonGroup::idClicked, this, [this](int) { m_rebuild("RG_Odds"); });
    connect(m_layout, &QComboBox::currentIndexChanged, this, [this](int) { m_rebuild("BX_3tanJiku"); });
    connect(m_combined, &QCheckBox::clicked, this, [this](bool on) {
        m_ctx.settings.ShowCombinedOdds = on;
        m_rebuild("CB_3tanOdds");
    });
    connect(m_boxCheck, &QCheckBox::toggled, this, [this](bool on) {
        // Once setBoxPanel() has been called, the check box works on the owner's panel. A disabled
        // panel stays hidden even when the box is checked.
        QWidget *box = m_boxPanel ? m_boxPanel : m_box;
        box->setVisible(on && box->isEnabled());
    });
    // activated reports the user's choice alone; build() fills this combo box and calls
    // takeBoxKind() itself.
    connect(m_boxType, &QComboBox::activated, this, [this](int) {
        if (!refused())
            takeBoxKind();
    });
    // A new current cell marks its horses in the runner list, a double click books the
    // combination.
    connect(m_odds, &gui::StringGrid::currentCellChanged, this, [this](int, int) { pick(false); });
    connect(m_ninki, &gui::StringGrid::currentCellChanged, this, [this](int, int) { pick(true); });
    connect(m_odds, &gui::StringGrid::cellDoubleClicked, this, [this](int, int) { bookCombination(false); });
    connect(m_ninki, &gui::StringGrid::cellDoubleClicked, this, [this](int, int) { bookCombination(true); });

    QSignalBlocker block(m_kinds);
    setKind(OddsQuinella);
    // The box kind starts from the saved setting, so the card holds one before the first build.
    m_card.Odds.CardBoxKind = m_ctx.settings.BoxKind;
}

void OddsTab::setBoxPanel(QWidget &panel)
{
    // The layout hands back the item that held the old box; it is ours to delete.
    delete m_rightLayout->replaceWidget(m_box, &panel);
    // The old box is hidden but stays alive, because its combo box still holds the box kinds that
    // build() fills in and takeBoxKind() reads.
    m_box->hide();
    m_boxPanel = &panel;
}

// Puts ticket odds in place of the popularity list. m_model keeps its own list, and the next build
// that finds a record writes that one back.
void OddsTab::showTicketOdds(const TicketOddsList &list)
{
    gui::StringGrid &g = *m_ninki;
    g.clearCells();
    // One row more than the entries for the header, and at least two: no entries give 2 rows,
    // three entries give 4.
    g.setRowCount(std::max(2, static_cast<int>(list.rows.size()) + 1));
    g.setCell(0, 0, list.corner);
    g.setCell(1, 0, list.countText);
    for (std::size_t r = 0; r < list.rows.size(); ++r) {
        g.setCell(0, static_cast<int>(r) + 1, list.rows[r].combination);
        g.setCell(1, static_cast<int>(r) + 1, list.rows[r].odds);
    }
    g.setTopRow(1);
    m_card.Odds.NinkiSortColumn = 0;
    g.invalidateGrid();
}

bool OddsTab::eventFilter(QObject *watched, QEvent *event)
{
    // L_OddsDate: a click shows the vote totals of the odds shown.
    if (watched == m_date && event->type() == QEvent::MouseButtonPress
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        // While the tab refuses input the press is still swallowed, but no message appears.
        if (!refused()) {
            const std::vector<std::string> totals(m_card.Odds.VoteTotals.begin(), m_card.Odds.VoteTotals.end());
            if (const std::string text = VoteTotalsText(totals); !text.empty())
                base::Inform(m_ctx.notifier, text);
        }
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

int OddsTab::kind() const
{
    return m_kinds->checkedId();
}

void OddsTab::setKind(int k)
{
    // An unknown kind finds no button and leaves the checked one as it is.
    if (QAbstractButton *button = m_kinds->button(k))
        button->setChecked(true);
}

int OddsTab::stakeUnits() const
{
    return m_stake->value();
}

void OddsTab::applyControls(const CardControls &controls)
{
    // Zero or less means no stake to set, and the spin box keeps the user's number.
    if (controls.bakenUnits > 0)
        m_stake->setValue(controls.bakenUnits);
    m_stake->setVisible(controls.stakeVisible);
    m_stakeLabel->setVisible(controls.stakeVisible);
    m_box->setEnabled(controls.boxEnabled);
    // Both panels follow the flag, since build() and the check box ask whichever of the two is in
    // use.
    if (m_boxPanel)
        m_boxPanel->setEnabled(controls.boxEnabled);
    {
        const QSignalBlocker block(m_kinds);
        // This checks the button alone; the grids keep the old kind until the next build.
        setKind(controls.oddsKind);
    }
}

// True while the program is busy or the access check reports a block. A check that was not set
// counts as no block.
bool OddsTab::refused() const
{
    return m_ctx.state.Busy || (m_ctx.dataAccessBlocked && m_ctx.dataAccessBlocked());
}

OddsMask OddsTab::mask() const
{
    OddsMask m;
    // The first character of the bar's States switches the mask; an empty string leaves it off.
    m.on = m_card.Bars[BarOdds2].States.substr(0, 1) == "1";
    m.lo = m_lo->value();
    m.hi = m_hi->value();
    m.upperAtTop = m_hi->value() == kSpinTop;
    // Both ends at the top is a case of its own and implies upperAtTop.
    m.bothAtTop = m.upperAtTop && m_lo->value() == kSpinTop;
    return m;
}

void OddsTab::repaintGrids()
{
    m_odds->invalidateGrid();
    m_ninki->invalidateGrid();
}

void OddsTab::takeRunnerList()
{
    // Stops a second call from storing this panel as the list's home, which would lose the way
    // back.
    if (m_runners.parentWidget() == m_left)
        return;
    if (QWidget *home = m_runners.parentWidget()) {
        // Place and stretch have to be read before insertWidget below, since putting the list into
        // a new layout takes it out of the old one.
        m_home = LayoutHolding(home->layout(), &m_runners);
        m_homeIndex = m_home ? m_home->indexOf(&m_runners) : -1;
        m_homeStretch = m_home && m_homeIndex >= 0 ? m_home->stretch(m_homeIndex) : 0;
    }
    m_leftLayout->insertWidget(0, &m_runners, 1);
    // The stretch that held the place while the list was away.
    if (QLayoutItem *item = m_leftLayout->itemAt(1); item && item->spacerItem())
        delete m_leftLayout->takeAt(1);
}

void OddsTab::releaseRunnerList()
{
    // Without a known home there is nowhere to put the list back, so it stays here.
    if (m_runners.parentWidget() != m_left || !m_home)
        return;
    m_leftLayout->removeWidget(&m_runners);
    // Restores the stretch at index 0, so that the next takeRunnerList() meets the same layout as
    // the first one.
    m_leftLayout->insertStretch(0, 1);
    m_home->insertWidget(m_homeIndex, &m_runners, m_homeStretch);
    m_runners.show();
}

void OddsTab::takeBoxKind()
{
    // The item data is the code that build() stored; with nothing selected it reads as 0.
    const int code = m_boxType->currentData().toInt();
    m_card.Odds.CardBoxKind = code;
    m_ctx.settings.BoxKind = code;
    // The callback runs last, so a listener already finds the new kind in the card and in the
    // settings.
    if (boxTypeChanged)
        boxTypeChanged();
}

void OddsTab::build()
{
    build(m_ctx.notifier);
}

void OddsTab::build(Notifier &notifier)
{
    // Override cursors stack, and this one is taken off by the restore at the end. A return added
    // in between would have to restore it too.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    takeRunnerList();
    OddsPageRequest request;
    request.kind = kind();
    request.useTimeSeriesOdds = m_ctx.settings.UseTimeSeriesOdds;
    // With no time selected the snapshot text keeps its default.
    if (m_jikei->currentIndex() >= 0)
        request.snapshotItem = gui::ToSjis(m_jikei->currentText());
    request.showCombinedOdds = m_ctx.settings.ShowCombinedOdds;
    request.boxPanelChecked = m_boxCheck->isChecked();
    request.boxPanelEnabled = (m_boxPanel ? m_boxPanel : m_box)->isEnabled();
    request.trifectaLayout = std::max(0, m_layout->currentIndex());
    // Row 0 is the header, so the request names row 1 at the lowest.
    request.selectedRow = std::max(1, m_runners.row());
    const std::string raceKey = m_card.CardRace ? m_card.CardRace->raceKey : std::string();
    // The lambda holds its own copy of the race key and reads through the record cache. A missing
    // path or file gives an empty list, so the builder has no null to handle.
    request.timeSeriesLines = [this, raceKey](std::string_view kindName) {
        const auto path = records::RealtimeFilePath(m_ctx.folders.realtimeFolder, kindName, true, raceKey);
        if (path.empty())
            return records::StringList{};
        const auto lines = m_ctx.cache.lines(path);
        return lines ? lines->strings() : records::StringList{};
    };
    m_model = BuildOddsPageModel(m_card, request, notifier);

    {
        const QSignalBlocker kinds(m_kinds);
        // The builder may settle on another kind than the one asked for, so the buttons follow the
        // model.
        setKind(m_model.kind);
        const QSignalBlocker box(m_boxType);
        m_boxType->clear();
        // Each item starts with a two character code, and substr needs at least those two:
        // \"07ABC\" shows ABC and carries 7.
        for (const std::string &item : m_model.boxItems)
            m_boxType->addItem(ToQString(item.substr(2)), text::TextToIntDef(item.substr(0, 2), 0));
        m_boxType->setCurrentIndex(m_model.boxIndex);
        const QSignalBlocker combined(m_combined);
        m_combined->setChecked(m_model.combinedChecked);
    }
    m_date->setText(ToQString(m_model.dateLabel));
    // Called by hand, because setting the index in code does not emit activated.
    takeBoxKind();
    // The tab's own box stays hidden once the owner has supplied a panel.
    m_box->setVisible(m_model.boxPanelVisible && !m_boxPanel);
    m_trifecta->setVisible(m_model.trifectaPanelVisible);
    m_left->setFixedWidth(m_model.oddsPanelWidth);

    showRunnerList();
    const bool onScreen = m_card.Odds.OddsOnScreen;
    // Without a record the matrix and the list keep their old cells, which is why both are
    // disabled and hidden below.
    if (m_model.recordPresent) {
        showMatrix();
        showList();
    }
    m_odds->setEnabled(m_model.recordPresent);
    m_ninki->setEnabled(m_model.recordPresent);
    // Off the screen the grids are filled all the same but not shown, so the copies for printing
    // are up to date.
    m_odds->setVisible(m_model.recordPresent && onScreen);
    m_ninki->setVisible(m_model.recordPresent && onScreen);
    m_runners.setEnabled(true);
    m_runners.setVisible(onScreen);
    QGuiApplication::restoreOverrideCursor();
}

bool OddsTab::oddsGridShown() const
{
    // isHidden tells whether the grid itself was hidden. isVisible would also be false while a
    // parent window is not shown.
    return !m_odds->isHidden();
}

bool OddsTab::allPrint() const
{
    return m_allPrint->isChecked();
}

void OddsTab::setOnScreen(bool onScreen)
{
    // Setting true shows nothing yet; the next build() reads the flag and shows the grids.
    m_card.Odds.OddsOnScreen = onScreen;
    if (!onScreen) {
        m_runners.hide();
        m_odds->hide();
        m_ninki->hide();
    }
}

bool OddsTab::showKind(int k)
{
    // Out of the user's sight: a kind without its record is no message and no other kind.
    SilentNotifier silent;
    setKind(k);
    build(silent);
    // Tells whether the model now holds this very kind with a record. When it is false, the page
    // may stand on another kind.
    return m_model.kind == k && m_model.recordPresent;
}

OddsSales OddsTab::sales() const
{
    const OddsPageState &o = m_card.Odds;
    return {o.BracketQuinellaSold, o.QuinellaSold, o.WideSold, o.ExactaSold};
}

void OddsTab::showRunnerList()
{
    // One caption for each possible column, so runnerColumns must not exceed these eight.
    static const char *const captions[] = {"枠", "馬", "馬名", "単勝", "複勝", "馬体重", "３単１着", "３単合計"};
    gui::StringGrid &g = m_runners;
    // The row is read before the grid is cleared and resized, so that the selection survives a
    // rebuild.
    const int row = g.row();
    g.clearCells();
    g.setColCount(m_model.runnerColumns);
    g.setRowCount(std::max(2, static_cast<int>(m_model.runnerRows.size()) + 1));
    g.setFixedRows(1);
    g.setFixedCols(0);
    g.setDefaultRowHeight(18);
    g.setRowHeight(0, 18);
    for (int c = 0; c < m_model.runnerColumns; ++c) {
        g.setColWidth(c, m_model.runnerColWidths[static_cast<std::size_t>(c)]);
        g.setCell(c, 0, text::sj(captions[c]));
    }
    for (std::size_t r = 0; r < m_model.runnerRows.size(); ++r)
        for (std::size_t c = 0; c < m_model.runnerRows[r].size(); ++c)
            g.setCell(static_cast<int>(c), static_cast<int>(r) + 1, m_model.runnerRows[r][c]);
    g.setLeftCol(0);
    // With more than five columns the cursor goes to the name column, otherwise it keeps its
    // column. The row is raised from the header to 1 if need be.
    g.setCurrentCell(m_model.runnerColumns > 5 ? 2 : g.col(), std::max(1, row));
    // The printing copy is taken after the last cell is written; a copy taken earlier would miss
    // texts.
    CopyGrid(g, m_printRunners);
}

void OddsTab::showMatrix()
{
    gui::StringGrid &g = *m_odds;
    // The grid has at least two rows and columns, while the loop over the cells stops at the
    // model's own size and does not read past it.
    const int size = std::max(2, m_model.matrixSize);
    g.clearCells();
    g.setColCount(size);
    g.setRowCount(size);
    g.setFixedRows(1);
    g.setFixedCols(1);
    g.setColWidth(0, 30);
    for (int c = 1; c < size; ++c)
        g.setColWidth(c, m_model.matrixColWidth);
    for (int r = 0; r < m_model.matrixSize; ++r)
        for (int c = 0; c < m_model.matrixSize; ++c)
            if (const std::string &t = m_model.cell(c, r); !t.empty())
                g.setCell(c, r, t);
    g.setLeftCol(1);
    g.invalidateGrid();
    CopyGrid(g, m_printMatrix);
}

void OddsTab::showList()
{
    gui::StringGrid &g = *m_ninki;
    g.clearCells();
    g.setColCount(2);
    // A header row on top of the entries, with one empty row when the list is empty.
    g.setRowCount(std::max(2, static_cast<int>(m_model.list.size()) + 1));
    g.setFixedRows(1);
    g.setFixedCols(0);
    g.setFixedWidth(m_model.listWidth);
    g.setColWidth(0, m_model.listCol0Width);
    g.setColWidth(1, m_model.listCol1Width);
    g.setCell(0, 0, text::sj("人気"));
    g.setCell(1, 0, m_model.listCountText);
    for (std::size_t r = 0; r < m_model.list.size(); ++r) {
        g.setCell(0, static_cast<int>(r) + 1, m_model.list[r].first);
        g.setCell(1, static_cast<int>(r) + 1, m_model.list[r].second);
    }
    // Scrolls back to the first row under the header, since the grid may still be scrolled down
    // from a longer list.
    g.setTopRow(1);
    g.invalidateGrid();
}

void OddsTab::pick(bool fromList)
{
    const int k = m_model.kind;
    if (fromList)
        m_card.Odds.PickedHorses = PickFromList(k, m_card.RunnerCount, m_ninki->cell(0, m_ninki->row()));
    else
        m_card.Odds.PickedHorses = PickFromMatrix(k, m_card.RunnerCount, m_layout->currentIndex(), m_odds->col(),
                                                  m_odds->row(), m_runners.row(), m_odds->cell(m_odds->col(), m_odds->row()));
    // The picks are marked in the runner list, so that grid needs the repaint.
    m_runners.invalidateGrid();
}

void OddsTab::bookWinOrPlace()
{
    if (m_ctx.state.Busy || m_runners.row() < 1 || !m_card.CardRace)
        return;
    if (m_ctx.dataAccessBlocked && m_ctx.dataAccessBlocked())
        return;
    const int row = m_runners.row();
    // Column 4 holds the place odds. A double click in another column books a win with the odds of
    // column 3.
    const bool place = m_runners.col() == 4;
    // The spin box counts units of 100: 5 units are a stake of 500.
    const long long stake = static_cast<long long>(stakeUnits()) * 100;
    const CardBooking b = WinPlaceBooking(place, row, m_runners.cell(2, row), m_runners.cell(place ? 4 : 3, row), stake);
    // Holds the busy state until the function returns. It has to follow the Busy test above, which
    // would otherwise refuse the booking at once.
    shell::BusyGuard busy(m_ctx.state);
    if (BookFromCard(m_ctx.notifier, m_ctx.folders.userFolder, m_card.CardRace->raceKey, {b.ticket}, stake,
                     b.question)
        == BookingOutcome::Booked)
        m_ctx.state.SetPending(shell::ScreenKind::Baken);
}

void OddsTab::bookCombination(bool fromList)
{
    if (m_ctx.state.Busy || !m_card.CardRace || (m_ctx.dataAccessBlocked && m_ctx.dataAccessBlocked()))
        return;
    // The kind comes from the model, so the numbers are read by the rules under which the cells
    // were filled.
    const int k = m_model.kind;
    std::vector<int> numbers;
    std::string odds;
    if (fromList) {
        const int row = m_ninki->row();
        // Row 0 is the header and holds no combination.
        if (row < 1)
            return;
        numbers = NumbersFromList(k, m_ninki->cell(0, row));
        odds = m_ninki->cell(1, row);
    } else {
        const int col = m_odds->col();
        const int row = m_odds->row();
        // The three horse kinds take one of their numbers from the runner list. If its header is
        // current, row 1 is selected first so that there is a runner to combine.
        if ((k == OddsTrio || k == OddsTrifecta) && m_runners.row() < 1)
            m_runners.setCurrentCell(m_runners.col(), 1);
        numbers = NumbersFromMatrix(k, m_layout->currentIndex(), col, row, m_runners.row());
        odds = m_odds->cell(col, row);
    }
    // A cell that names no combination gives no numbers and ends here without a message.
    if (numbers.empty())
        return;
    const long long stake = static_cast<long long>(stakeUnits()) * 100;
    const std::optional<CardBooking> b = CombinationBooking(k, numbers, odds, stake);
    // No booking for this kind and these numbers also ends quietly, before the busy state is
    // taken.
    if (!b)
        return;
    shell::BusyGuard busy(m_ctx.state);
    if (BookFromCard(m_ctx.notifier, m_ctx.folders.userFolder, m_card.CardRace->raceKey, {b->ticket}, stake,
                     b->question)
        == BookingOutcome::Booked)
        m_ctx.state.SetPending(shell::ScreenKind::Baken);
}

} // namespace kv::racecard
