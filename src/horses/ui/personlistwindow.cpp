/*
 * Lists jockeys or trainers with their results in a sortable grid. FormActivate takes the mode
 * from the shared state, and the boxes, the switches and the show command lead to the same
 * ListPeople, which reads the present settings of the controls and rebuilds the grid from nothing.
 * A press on the grid either sorts it or opens a profile through the context's link. Handlers for
 * user input check for refusal first, while FormActivate calls ListPeople directly, which itself
 * stops while Busy is set.
 */
#include "horses/ui/personlistwindow.h"

#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QSpinBox>

#include "shell/screencontext.h"
#include "base/messages.h"
#include "horses/ui/screenparts.h"
#include "platform/gui/canvas.h"
#include "platform/gui/buttonbar.h"
#include "platform/gui/drawing.h"
#include "platform/gui/borderedgradientpanel.h"
#include "platform/gui/overridecursor.h"
#include "platform/gui/stringgrid.h"
#include "platform/gui/uitext.h"
#include "platform/text/cp932.h"
#include "platform/text/fixedtext.h"

namespace kv::horses {

namespace {

using text::sj;

constexpr int kClientWidth = 793;
constexpr look::Rgb kBarStart{163, 228, 186};
constexpr look::Rgb kBarEnd{111, 185, 118};
constexpr look::Rgb kBarFrame{69, 109, 67};

// Fills the box in the given order and selects the first item. ListPeople passes on the item's
// index and not its text, so inserting or moving an item changes what the following ones mean.
QComboBox *Box(QWidget *parent, const char *name, int left, int width, std::initializer_list<const char *> items)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    for (const char *item : items)
        box->addItem(QString::fromUtf8(item));
    box->setGeometry(left, 10, width, 20);
    box->setCurrentIndex(0);
    return box;
}

} // namespace

PersonListWindow::PersonListWindow(const shell::ScreenContext &context, QWidget *parent)
    : PeopleWindow(context, QSize(kClientWidth, 450), parent)
{
    setWindowTitle(QStringLiteral("騎手リスト"));
    // The width is fixed, the height may grow.
    setMinimumHeight(360);
    m_back->SetGradationStartColor(kBarStart);
    m_back->SetGradationEndColor(kBarEnd);
    m_back->SetGradationWakuColor(kBarFrame);
    m_back->SetGradationVector(false);

    m_bar1 = {-1, 2, 56, -2, 0, 0, "", "11"};
    // States holds one character per switch, flat first and jump second; both start on.
    m_bar2 = {1, 2, 56, -2, 1, 1, "11", "11"};
    m_menu1 = new gui::StringGrid(m_back);
    m_menu1->setObjectName(QStringLiteral("SG_MenuBtn1"));
    m_menu2 = new gui::StringGrid(m_back);
    m_menu2->setObjectName(QStringLiteral("SG_MenuBtn2"));
    gui::SetUpButtonBarGrid(*m_menu1, m_bar1);
    gui::SetUpButtonBarGrid(*m_menu2, m_bar2);
    m_menu1->setCell(0, 0, sj("表示"));
    m_menu1->setCell(1, 0, sj("閉じる"));
    m_menu2->setCell(0, 0, sj("平地"));
    m_menu2->setCell(1, 0, sj("障害"));
    m_menu1->setGeometry(4, 9, 112, 22);
    m_menu2->setGeometry(124, 9, 112, 22);
    ConnectCommandBar(*this, *m_menu1, m_bar1, [this](const std::string &caption) { runCommand(caption); });
    // The refusal test is handed over separately here, because a switch has a state of its own
    // that a refused press concerns as well.
    ConnectSwitchBar(
        *this, *m_menu2, m_bar2, [this] { return shell::CommandRefused(m_ctx); },
        [this](const std::string &caption) { runCommand(caption); });
    connect(m_back, &gui::GradientPanel::mouseMoved, this, [this](QPoint) {
        gui::ButtonBarMouseMove(*m_menu1, -1, -1, m_bar1);
        if (m_ctx.clearMenuHover)
            m_ctx.clearMenuHover();
    });

    m_year = Box(m_back, "CB_Year", 240, 113, {"本年成績", "前年成績", "本年＋前年", "累計成績"});
    m_scope = Box(m_back, "CB_Data", 352, 121,
                  {"すべて", "札幌競馬場", "函館競馬場", "福島競馬場", "新潟競馬場", "東京競馬場", "中山競馬場",
                   "中京競馬場", "京都競馬場", "阪神競馬場", "小倉競馬場", "東山京阪", "札函福新中小", "芝1000～1600m",
                   "芝1601～2200m", "芝2201m～", "ダ1000～1600m", "ダ1601～2200m", "ダ2201m～"});
    m_scope->setMaxVisibleItems(20);
    m_affiliation = Box(m_back, "CB_Shozoku", 472, 81, {"すべて", "中央", "美浦", "栗東", "招待"});
    // One handler serves the three boxes, since ListPeople reads them together anyway. activated
    // reports the user's choices, so setting an index in code does not rebuild the list.
    for (QComboBox *box : {m_year, m_scope, m_affiliation})
        connect(box, &QComboBox::activated, this, [this](int) { CB_YearChange(); });

    // The minimum of races for the rates; it takes effect with "表示".
    m_races = new QSpinBox(m_back);
    m_races->setObjectName(QStringLiteral("SE_Races"));
    m_races->setRange(0, 9999);
    m_races->setSingleStep(100);
    m_races->setValue(100);
    m_races->setGeometry(560, 10, 56, 20);
    m_racesLabel = new QLabel(QStringLiteral("ﾚｰｽ以上(率表示)"), m_back);
    m_racesLabel->setObjectName(QStringLiteral("L_Races"));
    m_racesLabel->setFont(gui::GothicPixelFont(13, true));
    m_racesLabel->setStyleSheet(QStringLiteral("color: white; background-color: rgb(111,185,118);"));
    m_racesLabel->setGeometry(620, 12, 121, 16);
    // These controls and the grid stay hidden until a first list has rows; the period box and the
    // bars are there from the start. Once shown, they remain visible even if a later list is
    // empty.
    for (QWidget *w : {static_cast<QWidget *>(m_scope), static_cast<QWidget *>(m_affiliation),
                       static_cast<QWidget *>(m_races), static_cast<QWidget *>(m_racesLabel)})
        w->hide();

    m_grid->setObjectName(QStringLiteral("SG_Jockey"));
    m_grid->setGridLineWidth(0);
    m_grid->setDrawCell([this](QPainter &p, int col, int row, const QRect &rect, gui::CellState state) {
        drawCell(p, col, row, rect, static_cast<unsigned>(state.toInt()));
    });
    connect(m_grid, &gui::StringGrid::mousePressed, this,
            [this](Qt::MouseButton, Qt::KeyboardModifiers, QPoint pos) { SG_JockeyMouseDown(pos); });
}


void PersonListWindow::FormActivate()
{
    // Comes before the flag test, so the window takes its place even when it is activated without
    // a request.
    placeOnce();
    if (!m_ctx.state.TakePending(shell::ScreenKind::KCList))
        return;
    // Mode 1 means jockeys; any other value of OpenMode lists trainers.
    m_listMode = m_ctx.state.OpenMode == 1 ? 1 : 0;
    setWindowTitle(listsJockeys() ? QStringLiteral("騎手リスト") : QStringLiteral("調教師リスト"));
    m_ctx.state.HelpTopicIndex = listsJockeys() ? 0 : 1;
    ListPeople();
}

void PersonListWindow::CB_YearChange()
{
    if (shell::CommandRefused(m_ctx))
        return;
    ListPeople();
}

void PersonListWindow::ListPeople()
{
    if (m_ctx.state.Busy)
        return;
    gui::OverrideCursor hourglass;
    // Events are pumped further down while the grid is half empty. Disabled and without updates,
    // it takes no press and shows no partial list in that time. Both settings must be undone on
    // each way out.
    m_grid->setEnabled(false);
    m_grid->setUpdatesEnabled(false);
    const std::string today = m_ctx.clock.todayKey();

    // Starts at row 1, because row 0 holds the headers.
    for (int r = 1; r < m_grid->rowCount(); ++r)
        for (int c = 0; c < m_grid->colCount(); ++c)
            m_grid->setCell(c, r, "");
    m_sortedColumn = -1;
    // sortByColumn passes a column's flag on and then flips it. After a rebuild the first press
    // therefore sorts column 0 ascending and another column descending, which puts the largest
    // counts on top.
    m_ascending.fill(false);
    m_ascending[0] = true;
    if (m_ctx.pumpEvents)
        m_ctx.pumpEvents();

    LayOutColumns(*m_grid, PersonListHeaders(), PersonListWidths());
    m_grid->setTopRow(1);
    m_grid->setLeftCol(0);

    PersonListOptions options;
    options.yearItem = m_year->currentIndex();
    options.scopeItem = m_scope->currentIndex();
    options.affiliationItem = m_affiliation->currentIndex();
    // Positions count from 1: with States "10" flatOn is true and jumpOn is false.
    options.flatOn = text::FieldView(m_bar2.States, 1, 1) == "1";
    options.jumpOn = text::FieldView(m_bar2.States, 2, 1) == "1";
    options.minimumRaces = m_races->value();
    const std::vector<PersonListRow> rows =
        BuildPersonList(m_ctx.cache, m_ctx.folders.dataFolder, listsJockeys(), options, today);

    if (rows.empty()) {
        // The grid is released before the message appears, as this path leaves without reaching
        // the release at the end.
        m_grid->setEnabled(true);
        m_grid->setUpdatesEnabled(true);
        base::Inform(m_ctx.notifier, NothingListedMessage(listsJockeys()));
        return;
    }
    FillRows(*m_grid, rows);
    // The first data row becomes current, not the header.
    m_grid->setCurrentCell(0, 1);
    for (QWidget *w : {static_cast<QWidget *>(m_grid), static_cast<QWidget *>(m_scope),
                       static_cast<QWidget *>(m_affiliation), static_cast<QWidget *>(m_races),
                       static_cast<QWidget *>(m_racesLabel)})
        w->show();
    m_grid->setEnabled(true);
    m_grid->setUpdatesEnabled(true);
    m_grid->invalidateGrid();
}

void PersonListWindow::runCommand(const std::string &caption)
{
    if (shell::CommandRefused(m_ctx))
        return;
    if (caption == sj("閉じる")) {
        closeWindow();
        return;
    }
    // The caption only decides whether to rebuild. Which races count is read from the switch
    // states in ListPeople, so both switches and the show command end in the same call.
    if (caption != sj("表示") && caption != sj("平地") && caption != sj("障害"))
        return;
    // Both switches off turns both on again.
    if (m_bar2.States == "00") {
        // If only flat was on and it is switched off, "00" would leave no kind of race to list;
        // "11" lists both. The states are changed in code here, so the bar has to be repainted as
        // well.
        m_bar2.States = "11";
        m_bar2.Hot = 0;
        m_bar2.Down = 1;
        m_menu2->invalidateGrid();
    }
    ListPeople();
}

void PersonListWindow::SG_JockeyMouseDown(QPoint pos)
{
    if (shell::CommandRefused(m_ctx))
        return;
    int col = -1;
    int row = -1;
    // A press beside the cells hits no row and is ignored.
    if (!m_grid->cellAt(pos, &col, &row))
        return;
    if (row == 0) {
        sortByColumn(col);
        return;
    }
    // The row under the pointer only tells header from data; the code is taken from the grid's
    // current row. A blank row has a blank code and opens nothing.
    const std::string code = CodeOfRow(m_grid->cell(0, m_grid->row()));
    if (text::TrimmedAscii(code).empty() || !m_ctx.openLink)
        return;
    m_ctx.openLink(listsJockeys() ? "KS" : "CH", code);
}

void PersonListWindow::sortByColumn(int col)
{
    // Besides refusing a bad column, the range check guards the index into m_ascending.
    if (col < 0 || col >= kListColumns)
        return;
    m_sortedColumn = col;
    const auto c = static_cast<std::size_t>(col);
    gui::SortGridByColumn(*m_grid, col, m_ascending[c]);
    // The next press on the same column sorts the other way: column 0 gets true, then false, then
    // true again.
    m_ascending[c] = !m_ascending[c];
    m_grid->invalidateGrid();
}

void PersonListWindow::drawCell(QPainter &painter, int col, int row, const QRect &rect, unsigned stateBits)
{
    const gui::CellState state = gui::CellState::fromInt(static_cast<int>(stateBits));
    const std::string &text = m_grid->cell(col, row);
    // A data row with a blank first cell holds no person and is not drawn as selectable.
    const bool selectable = row > 0 && !text::TrimmedAscii(m_grid->cell(0, row)).empty();
    // The colour depends on the column's header text as well as on the value, so a changed header
    // can change the colours below it.
    const look::Rgb colour = row == 0 ? look::kBlack : PersonListCellColour(m_grid->cell(col, 0), text);
    // Column 0 is displayed up to a limit of 8, because its cell also carries the code that
    // CodeOfRow reads; -1 sets no limit.
    gui::DrawGridCell(*m_grid, painter, col, row, rect, state, m_sortedColumn, look::kWhite, colour, selectable, false,
                      col == 0 ? 8 : -1);
}

} // namespace kv::horses
