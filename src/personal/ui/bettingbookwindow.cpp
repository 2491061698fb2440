/*
 * Shows the betting book as a table by race, day or month, and lets the user add, change and
 * delete entries and fill in payouts. CB_TypeChange is the central refresh: it reads the book
 * files chosen by the year box, fills the table and summary, and sets which commands are enabled.
 * In the race view, selecting a row loads that race's entries into the lower grid, and clicking an
 * entry copies it to the input panel. The editing commands load the book file anew, change it,
 * save it and then refresh the table, so the widgets never serve as the book's master copy. The
 * race key hidden in column 0 ties a table row to its line in the file.
 */
#include "personal/ui/bettingbookwindow.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPainter>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include "shell/screencontext.h"
#include "base/messages.h"
#include "personal/betbook.h"
#include "personal/bettotals.h"
#include "personal/payoutfill.h"
#include "platform/gui/commandbar.h"
#include "personal/ui/windowlook.h"
#include "platform/gui/drawing.h"
#include "platform/gui/borderedgradientpanel.h"
#include "platform/gui/overridecursor.h"
#include "platform/gui/stringgrid.h"
#include "platform/gui/uitext.h"
#include "platform/text/cp932.h"
#include "records/codetables.h"
#include "records/field.h"
#include "records/textutil.h"

namespace kv::personal {

namespace {

using text::sj;

constexpr int kFirstYear = 1986;
// The order is part of the key format: index plus one is the racecourse code, so the third name,
// 福島, is "03". Reordering the list would attach entries to other racecourses.
const char *const kCourses[] = {"札幌", "函館", "福島", "新潟", "東京", "中山", "中京", "京都", "阪神", "小倉"};

QSpinBox *Spin(QWidget *parent, const char *name, int lo, int hi, int width)
{
    auto *s = new QSpinBox(parent);
    s->setObjectName(QString::fromLatin1(name));
    s->setRange(lo, hi);
    s->setFixedWidth(width);
    return s;
}

QLabel *Label(QWidget *parent, const QString &text)
{
    auto *l = new QLabel(text, parent);
    return l;
}

// Row 0 takes the headers. Both arrays must hold at least cols elements, since the pointers carry
// no length.
void FillGrid(gui::StringGrid &grid, const std::string *headers, const int *widths, int cols)
{
    grid.setColCount(cols);
    for (int c = 0; c < cols; ++c) {
        grid.setColWidth(c, widths[c]);
        grid.setCell(c, 0, headers[c]);
    }
}

look::Rgb ToneColour(BetTone tone)
{
    switch (tone) {
    case BetTone::Plus: return kPlusRow;
    case BetTone::Even: return kEvenRow;
    case BetTone::Minus: return kMinusRow;
    default: return look::kWhite;
    }
}

} // namespace

// Builds the widgets and sets their first values before connecting signals, so that this filling
// starts no handler. The table is not loaded here; FormActivate does that.
BettingBookWindow::BettingBookWindow(const shell::ScreenContext &context, QWidget *parent)
    : PersonalWindow(context, "BakenForm", QStringLiteral("馬券帳"), parent)
{
    setFixedWidth(678);
    setMinimumHeight(510);
    resize(678, 560);

    // Top bar: commands, the four boxes and the summary.
    gui::BorderedGradientPanel *top = nullptr;
    QHBoxLayout *topRow = nullptr;
    QVBoxLayout *root = layoutWithTopBar(top, topRow);
    root->setSpacing(2);
    topRow->setContentsMargins(6, 8, 6, 8);
    // runCommand recognises a command by its caption, so a caption changed here must be changed
    // there too.
    m_menuBtn = new gui::CommandBar({sj("払戻"), sj("閉じる")}, 56, top);
    m_menuBtn->setObjectName(QStringLiteral("SG_MenuBtn"));
    topRow->addWidget(m_menuBtn);
    auto box = [&](const char *name, const QStringList &items) {
        auto *b = new QComboBox(top);
        b->setObjectName(QString::fromLatin1(name));
        b->addItems(items);
        topRow->addWidget(b);
        return b;
    };
    m_year = box("CB_Year", {});
    m_type = box("CB_Type", {QStringLiteral("レース別"), QStringLiteral("日別"), QStringLiteral("月別")});
    // The first item stands for all racecourses, which makes the index of each other item equal to
    // its racecourse code.
    QStringList courses{QStringLiteral("全場")};
    for (const char *c : kCourses)
        courses << QString::fromUtf8(c);
    m_jyou = box("BX_Jyou", courses);
    // With "全種類" in front, a ticket kind k sits at index k + 1 here, while in CB_Baken it sits at
    // index k.
    QStringList kinds{QStringLiteral("全種類")};
    for (int k = 0; k < kBetKindCount; ++k)
        kinds << gui::ToQString(BetKindName(k));
    m_baken = box("BX_Baken", kinds);
    m_shushi = new gui::GradientPanel(top);
    m_shushi->setObjectName(QStringLiteral("GP_Shushi"));
    m_shushi->setMinimumWidth(170);
    topRow->addWidget(m_shushi, 1);

    // The entry panel.
    m_panel = new QWidget(this);
    m_panel->setObjectName(QStringLiteral("P_Baken"));
    auto *pr = new QHBoxLayout(m_panel);
    pr->setContentsMargins(4, 2, 4, 2);
    pr->setSpacing(2);
    const int thisYear = m_ctx.clock.now().year;
    // The maximum is held at 1986 or above, so the range stays valid even if the clock reports an
    // earlier year.
    m_seYear = Spin(m_panel, "SE_Year", kFirstYear, std::max(thisYear, kFirstYear), 58);
    m_seMon = Spin(m_panel, "SE_Mon", 1, 12, 40);
    m_seDay = Spin(m_panel, "SE_Day", 1, 31, 40);
    m_seKai = Spin(m_panel, "SE_Kai", 1, 9, 36);
    m_cbJyou = new QComboBox(m_panel);
    m_cbJyou->setObjectName(QStringLiteral("CB_Jyou"));
    for (const char *c : kCourses)
        m_cbJyou->addItem(QString::fromUtf8(c));
    m_seHi = Spin(m_panel, "SE_Hi", 1, 20, 40);
    m_seNo = Spin(m_panel, "SE_No", 1, 12, 40);
    m_cbBaken = new QComboBox(m_panel);
    m_cbBaken->setObjectName(QStringLiteral("CB_Baken"));
    for (int k = 0; k < kBetKindCount; ++k)
        m_cbBaken->addItem(gui::ToQString(BetKindName(k)));
    for (int i = 0; i < 3; ++i)
        m_me[i] = Spin(m_panel, i == 0 ? "SE_Me1" : i == 1 ? "SE_Me2" : "SE_Me3", 1, 18, 40);
    m_dash[0] = Label(m_panel, QStringLiteral("－"));
    m_dash[1] = Label(m_panel, QStringLiteral("－"));
    m_toushi = new QLineEdit(m_panel);
    m_toushi->setObjectName(QStringLiteral("SE_Toushi"));
    // The stake is typed in hundreds of yen, as the "00円" label after it shows: 12 means 1200 yen.
    m_toushi->setValidator(new QIntValidator(0, 99999, m_toushi));
    m_toushi->setMaxLength(5);
    m_toushi->setFixedWidth(50);
    m_modoshi = new QLineEdit(m_panel);
    m_modoshi->setObjectName(QStringLiteral("SE_Modoshi"));
    // The payout is typed in tens of yen. Six digits give at most 9999990, which still fits the
    // book's 7-character payout field.
    m_modoshi->setValidator(new QIntValidator(0, 999999, m_modoshi));
    m_modoshi->setMaxLength(6);
    m_modoshi->setFixedWidth(58);
    pr->addWidget(m_seYear);
    pr->addWidget(Label(m_panel, QStringLiteral("年")));
    pr->addWidget(m_seMon);
    pr->addWidget(Label(m_panel, QStringLiteral("月")));
    pr->addWidget(m_seDay);
    pr->addWidget(Label(m_panel, QStringLiteral("日")));
    pr->addWidget(m_seKai);
    pr->addWidget(Label(m_panel, QStringLiteral("回")));
    pr->addWidget(m_cbJyou);
    pr->addWidget(m_seHi);
    pr->addWidget(Label(m_panel, QStringLiteral("日")));
    pr->addWidget(m_seNo);
    pr->addWidget(Label(m_panel, QStringLiteral("R")));
    auto *pr2w = new QWidget(this);
    auto *pr2 = new QHBoxLayout(pr2w);
    pr2->setContentsMargins(4, 0, 4, 2);
    pr2->setSpacing(2);
    // The ticket widgets were created under m_panel; adding them to this layout moves them to
    // pr2w, the second row of the panel.
    pr2->addWidget(m_cbBaken);
    pr2->addWidget(m_me[0]);
    pr2->addWidget(m_dash[0]);
    pr2->addWidget(m_me[1]);
    pr2->addWidget(m_dash[1]);
    pr2->addWidget(m_me[2]);
    pr2->addWidget(m_toushi);
    pr2->addWidget(Label(pr2w, QStringLiteral("00円 払戻")));
    pr2->addWidget(m_modoshi);
    pr2->addWidget(Label(pr2w, QStringLiteral("0円")));
    m_bakenBtn = new gui::CommandBar({sj("更新"), sj("点削除"), sj("Ｒ削除")}, 50, pr2w);
    m_bakenBtn->setObjectName(QStringLiteral("SG_BakenBtn"));
    pr2->addWidget(m_bakenBtn);
    pr2->addStretch(1);
    auto *panelBox = new QVBoxLayout();
    panelBox->setSpacing(0);
    panelBox->addWidget(m_panel);
    panelBox->addWidget(pr2w);
    auto *panelHolder = new QWidget(this);
    panelHolder->setObjectName(QStringLiteral("P_BakenHolder"));
    panelHolder->setLayout(panelBox);
    pr->addStretch(1);
    root->addWidget(panelHolder);
    // From here on m_panel means the holder of both rows, so that showing or hiding it in
    // CB_TypeChange affects the whole input area.
    m_panel = panelHolder;

    m_kaime = new gui::StringGrid(this);
    m_kaime->setObjectName(QStringLiteral("SG_Kaime"));
    m_kaime->setFixedHeight(110);
    m_kaime->setFixedCols(0);
    m_kaime->setDefaultRowHeight(18);
    m_kaime->setRowSelect(true);
    FillGrid(*m_kaime, BetEntryHeaders().data(), BetEntryWidths().data(), kBetEntryColumns);
    // One row below the header is kept even when there are no entries.
    m_kaime->setRowCount(2);
    root->addWidget(m_kaime);

    m_table = new gui::StringGrid(this);
    m_table->setObjectName(QStringLiteral("SG_Baken"));
    m_table->setFixedCols(0);
    m_table->setDefaultRowHeight(18);
    m_table->setRowSelect(true);
    root->addWidget(m_table, 1);

    // Drawing: balances in blue and red, rows in the balance's colour, hidden keys not drawn.
    m_table->setDrawCell([this](QPainter &p, int col, int row, const QRect &rect, gui::CellState state) {
        // The first character of a cell picks its text colour, "+" blue and "-" red. The header
        // row is excluded.
        const std::string &text = m_table->cell(col, row);
        look::Rgb font = look::kBlack;
        if (row > 0 && !text.empty() && text[0] == '+')
            font = kBlue;
        else if (row > 0 && !text.empty() && text[0] == '-')
            font = kRed;
        // The background depends on column 6 whichever column is being drawn, so the whole row has
        // one colour.
        const look::Rgb back = row > 0 ? ToneColour(BetRowTone(m_table->cell(6, row))) : look::kWhite;
        gui::DrawGridCell(*m_table, p, col, row, rect, state, -1, back, font, true, false, col == 0 ? 10 : -1);
    });
    m_kaime->setDrawCell([this](QPainter &p, int col, int row, const QRect &rect, gui::CellState state) {
        look::Rgb back = look::kWhite;
        if (row > 0 && !m_kaime->cell(0, row).empty()) {
            // An entry whose payout is zero or unreadable gets the losing colour, which includes a
            // ticket still waiting for its result.
            auto paid = FieldAmount(records::FieldView(m_kaime->cell(3, row), 1, 7));
            back = paid && *paid != 0 ? kPlusRow : kMinusRow;
        }
        gui::DrawGridCell(*m_kaime, p, col, row, rect, state, -1, back, look::kBlack, true, false, col == 2 ? 8 : -1);
    });

    // FormCreate: the year box holds "すべて", the years that have a book, and this year.
    m_year->addItem(QStringLiteral("すべて"));
    // Past years are listed only if their book file exists. This year is added after the loop
    // without that test, so the box has at least "すべて" and one year, and the last item is this
    // year.
    for (int y = kFirstYear; y < thisYear; ++y) {
        std::error_code ec;
        if (std::filesystem::exists(BetBookPath(m_ctx.folders.userFolder, std::to_string(y)), ec))
            m_year->addItem(QString::number(y) + QStringLiteral("年"));
    }
    m_year->addItem(QString::number(thisYear) + QStringLiteral("年"));
    m_year->setCurrentIndex(m_year->count() - 1);
    m_seYear->setValue(thisYear);
    m_seMon->setValue(m_ctx.clock.now().month);
    m_seDay->setValue(m_ctx.clock.now().day);
    // The signal is not connected yet, so the number boxes are fitted to the first ticket kind by
    // hand.
    CB_BakenChange();

    connect(m_menuBtn, &gui::CommandBar::command, this, &BettingBookWindow::runCommand);
    connect(m_bakenBtn, &gui::CommandBar::command, this, &BettingBookWindow::runCommand);
    // These four boxes share one handler because a change in one of them calls for a full reload;
    // m_filling holds that reload back.
    for (QComboBox *b : {m_year, m_type, m_jyou, m_baken})
        connect(b, &QComboBox::currentIndexChanged, this, [this] {
            if (!m_filling)
                CB_TypeChange();
        });
    connect(m_cbBaken, &QComboBox::currentIndexChanged, this, [this] { CB_BakenChange(); });
    connect(m_table, &gui::StringGrid::currentCellChanged, this, [this] { SG_BakenSelectCell(); });
    connect(m_table, &gui::StringGrid::cellDoubleClicked, this, [this] { SG_BakenDblClick(); });
    // Mouse release is used instead of a cell change, so clicking the entry already selected
    // copies it to the panel again.
    connect(m_kaime, &gui::StringGrid::mouseReleased, this, [this](Qt::MouseButton b, Qt::KeyboardModifiers, QPoint) {
        if (b == Qt::LeftButton)
            SG_KaimeClick();
    });
    connect(top, &gui::GradientPanel::mouseMoved, this, [this] { clearHovers(); });
}

void BettingBookWindow::clearHovers()
{
    m_menuBtn->clearHover();
    m_bakenBtn->clearHover();
}

void BettingBookWindow::inform(const std::string &text) const
{
    InformAs(m_ctx.notifier, sj("馬券帳"), text);
}

// Without a pending request for this screen, an activation changes nothing, and what the user has
// typed stays. With one, the table is reloaded and the panel takes over the race key, if there is
// one.
void BettingBookWindow::FormActivate()
{
    if (!m_ctx.state.TakePending(shell::ScreenKind::Baken))
        return;
    CB_TypeChange();
    if (!m_ctx.state.BakenRaceKey.empty())
        fillPanelFromKey(m_ctx.state.BakenRaceKey);
}

// Splits a 16-character race key into the panel's boxes and resets the ticket to a win bet.
// "2024050605020611" gives 2024, month 5, day 6, racecourse index 4, meeting 2, day 6 and race 11.
// panelRaceKey does the reverse.
void BettingBookWindow::fillPanelFromKey(const std::string &key)
{
    m_seYear->setValue(records::FieldInt(key, 1, 4));
    m_seMon->setValue(records::FieldInt(key, 5, 2));
    m_seDay->setValue(records::FieldInt(key, 7, 2));
    // Codes run from 1 and box indexes from 0. A code outside 1-10 ends up at the nearest
    // racecourse.
    m_cbJyou->setCurrentIndex(std::clamp(records::FieldInt(key, 9, 2) - 1, 0, 9));
    m_seKai->setValue(records::FieldInt(key, 11, 2));
    m_seHi->setValue(records::FieldInt(key, 13, 2));
    m_seNo->setValue(records::FieldInt(key, 15, 2));
    m_cbBaken->setCurrentIndex(kWin);
    // Called directly because the box sends no signal when the win kind was already chosen. It
    // must come before the numbers are set, as it also sets their limits.
    CB_BakenChange();
    for (int i = 0; i < 3; ++i)
        m_me[i]->setValue(i + 1);
}

// Returns the four digits of an item such as "2024年", or an empty text when "すべて" or nothing is
// selected.
std::string BettingBookWindow::yearOfBox() const
{
    if (m_year->currentIndex() <= 0)
        return {};
    return gui::ToSjis(m_year->currentText()).substr(0, 4);
}

// Fits the number boxes to the ticket kind. It also clears stake and payout, so a caller that
// wants to fill those must do so afterwards.
void BettingBookWindow::CB_BakenChange()
{
    const int kind = m_cbBaken->currentIndex();
    const int numbers = BetKindNumbers(kind);
    m_me[1]->setVisible(numbers >= 2);
    m_dash[0]->setVisible(numbers >= 2);
    m_me[2]->setVisible(numbers >= 3);
    m_dash[1]->setVisible(numbers >= 3);
    // Brackets run 1-8 only.
    for (QSpinBox *m : m_me)
        m->setMaximum(kind == kBracketQuinella ? 8 : 18);
    m_toushi->clear();
    m_modoshi->clear();
}

// Reloads everything shown from the book files. The cursor returns to the first row, so a caller
// that wants another race selected must select it afterwards.
void BettingBookWindow::CB_TypeChange()
{
    const auto kind = static_cast<BetTableKind>(std::max(m_type->currentIndex(), 0));
    const bool perRace = kind == BetTableKind::PerRace;
    const bool single = m_year->currentIndex() > 0;
    m_panel->setVisible(perRace);
    m_kaime->setVisible(perRace);
    // Each character of a mask switches one command of the bar, in order. With "すべて" the payout
    // fill-in is off, since it works on one book file.
    m_menuBtn->setEnabledMask(single ? "11" : "01");
    // With "すべて" only the deletion of a race stays enabled; it finds its file by the year in the
    // race key.
    m_bakenBtn->setEnabledMask(single ? "111" : "001");

    gui::OverrideCursor hourglass;
    m_table->setEnabled(false);
    std::vector<std::filesystem::path> files;
    if (single) {
        files.push_back(BetBookPath(m_ctx.folders.userFolder, yearOfBox()));
    } else {
        // Item 0 is "すべて", so the years begin at index 1.
        for (int i = 1; i < m_year->count(); ++i)
            files.push_back(BetBookPath(m_ctx.folders.userFolder, gui::ToSjis(m_year->itemText(i)).substr(0, 4)));
    }
    // The racecourse filter applies to the race view only; the other views pass 0, the index of
    // "全場".
    BetTable table = BuildBetTableFromFiles(files, {kind, perRace ? m_jyou->currentIndex() : 0, m_baken->currentIndex()});
    m_table->clearCells();
    FillGrid(*m_table, BetTableHeaders(kind).data(), BetTableWidths().data(), kBetTableColumns);
    // Adds the header row to the count and keeps at least one row below it, so that cell (0, 1)
    // selected further down exists.
    m_table->setRowCount(std::max<int>(static_cast<int>(table.rows.size()) + 1, 2));
    for (std::size_t r = 0; r < table.rows.size(); ++r)
        for (int c = 0; c < kBetTableColumns; ++c)
            m_table->setCell(c, static_cast<int>(r) + 1, table.rows[r][static_cast<std::size_t>(c)]);
    m_shushi->SetCaption(gui::ToQString(table.summary));
    m_table->setEnabled(true);
    m_table->setCurrentCell(0, 1);
    // Called directly so that the entry grid is refreshed even if the current cell was already (0,
    // 1).
    if (perRace)
        SG_BakenSelectCell();
    if (m_unreadable.due(table.unreadable))
        InformAs(m_ctx.notifier, sj("馬券帳"), UnreadableLinesMessage("Blst*.dat", table.unreadable));
}

// Gives the key hidden in the selected row, or an empty text for the header row, for the day and
// month views, and for a row whose key is not of full length. Callers take an empty key as nothing
// selected.
std::string BettingBookWindow::selectedRaceKey() const
{
    const int row = m_table->row();
    if (row < 1 || m_type->currentIndex() != 0)
        return {};
    std::string key = RaceKeyOfRowCell(m_table->cell(0, row));
    return key.size() == kRaceKeyLength ? key : std::string();
}

void BettingBookWindow::SG_BakenSelectCell()
{
    if (m_type->currentIndex() != 0 || m_ctx.state.Busy)
        return;
    // The grid is emptied first, so the early returns below leave no entries of the race selected
    // before.
    m_kaime->clearCells();
    FillGrid(*m_kaime, BetEntryHeaders().data(), BetEntryWidths().data(), kBetEntryColumns);
    m_kaime->setRowCount(2);
    const std::string key = selectedRaceKey();
    if (key.empty())
        return;
    // The file follows from the year in the key, not from the year box, so this also works while
    // "すべて" is shown.
    BetBookLoad book = LoadBetBook(BetBookPath(m_ctx.folders.userFolder, RaceKeyYear(key)));
    SortBetBook(book.lines);
    int i = FindRaceLine(book.lines, key);
    if (i < 0)
        return;
    std::vector<BetEntryRow> rows = BetEntryRows(book.lines[static_cast<std::size_t>(i)]);
    m_kaime->setRowCount(std::max<int>(static_cast<int>(rows.size()) + 1, 2));
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (int c = 0; c < kBetEntryColumns; ++c)
            m_kaime->setCell(c, static_cast<int>(r) + 1, rows[r][static_cast<std::size_t>(c)]);
}

void BettingBookWindow::SG_BakenDblClick()
{
    if (refused())
        return;
    const std::string key = selectedRaceKey();
    if (key.empty() || !m_ctx.openLink)
        return;
    // Clears any value left in handOver before the race screen opens.
    m_ctx.state.handOver = std::monostate{};
    m_ctx.openLink("RA", key);
}

void BettingBookWindow::SG_KaimeClick()
{
    if (refused())
        return;
    const int er = m_kaime->row();
    const std::string key = selectedRaceKey();
    if (er < 1 || key.empty() || m_kaime->cell(0, er).empty())
        return;
    const std::string y = yearOfBox();
    m_seYear->setValue(y.empty() ? m_ctx.clock.now().year : records::FieldInt(y, 1, 4));
    fillPanelFromKey(key);
    m_seYear->setValue(y.empty() ? m_ctx.clock.now().year : records::FieldInt(y, 1, 4));
    int kind = -1;
    // The grid holds the kind as text, so its index is found by comparing names. An unknown name
    // ends the copy before ticket and amounts are set.
    for (int k = 0; k < kBetKindCount; ++k)
        if (BetKindName(k) == m_kaime->cell(0, er))
            kind = k;
    if (kind < 0)
        return;
    m_cbBaken->setCurrentIndex(kind);
    // Sets the limits and clears the amounts, so the numbers, stake and payout have to be written
    // after it.
    CB_BakenChange();
    const std::string &combo = m_kaime->cell(1, er);
    // The numbers are two characters wide and start at positions 1, 5 and 9 of the cell.
    for (int i = 0; i < BetKindNumbers(kind); ++i)
        m_me[i]->setValue(records::FieldInt(combo, static_cast<std::size_t>(1 + 4 * i), 2));
    const std::string &stake = m_kaime->cell(2, er);
    // A stake containing "?" becomes 0, which SB_UpdateClick refuses, so the user has to enter an
    // amount before saving.
    m_toushi->setText(stake.find('?') != std::string::npos ? QStringLiteral("0")
                                                           : QString::number(records::FieldInt(stake, 1, 5)));
    const std::string &paid = m_kaime->cell(3, er);
    // Reading six of the seven characters drops the last digit, giving tens of yen: "  12300"
    // becomes 1230. A payout containing "?" leaves the box empty, which is stored as no payout.
    m_modoshi->setText(paid.find('?') != std::string::npos ? QString() : QString::number(records::FieldInt(paid, 1, 6)));
}

// Joins the boxes into the 16-character key. Each part after the year is padded to two digits,
// since readers of the key take its parts by position.
std::string BettingBookWindow::panelRaceKey() const
{
    auto two = [](int v) { return records::IntToZeroPadded(true, 2, v); };
    return std::to_string(m_seYear->value()) + two(m_seMon->value()) + two(m_seDay->value()) +
           two(m_cbJyou->currentIndex() + 1) + two(m_seKai->value()) + two(m_seHi->value()) + two(m_seNo->value());
}

// Both command bars end here. The captions are compared as CP932 bytes, hence sj() on each
// literal.
void BettingBookWindow::runCommand(const std::string &caption)
{
    if (refused())
        return;
    if (caption == sj("払戻"))
        SB_ModosiClick();
    else if (caption == sj("閉じる"))
        closeWindow();
    else if (caption == sj("更新"))
        SB_UpdateClick();
    else if (caption == sj("点削除"))
        SB_PointDeleteClick();
    else if (caption == sj("Ｒ削除"))
        SB_RaceDeleteClick();
}

void BettingBookWindow::SB_ModosiClick()
{
    const std::filesystem::path path = BetBookPath(m_ctx.folders.userFolder, yearOfBox());
    if (path.empty())
        return;
    PayoutFillResult r;
    {
        gui::OverrideCursor hourglass;
        r = FillInPayouts(path, m_ctx.readers);
    }
    // A year without a book file has nothing to fill in, so no message is shown.
    if (r.fileMissing)
        return;
    if (!r.ok) {
        inform(base::msg::SaveFailed());
        return;
    }
    CB_TypeChange();
    if (!r.fill.capped.empty())
        inform(CappedPayoutMessage(r.fill.capped));
}

// Checks the input before touching the file, then stores the entry and moves the view to it. A
// refused input or a failed load or save leaves the table as it was.
void BettingBookWindow::SB_UpdateClick()
{
    const int kind = m_cbBaken->currentIndex();
    const int a = m_me[0]->value(), b = m_me[1]->value(), c = m_me[2]->value();
    if (!ValidCombination(kind, a, b, c)) {
        inform(sj("買い目が正しく入力されていません。"));
        return;
    }
    // An empty box converts to 0 and is refused here too.
    const int stake = m_toushi->text().toInt();
    if (stake <= 0) {
        inform(sj("購入金額を入力してください。"));
        return;
    }
    gui::OverrideCursor hourglass;
    const std::string key = panelRaceKey();
    // The race's own year names the file, so that a race never lands in another year's book.
    const std::filesystem::path path = BetBookPath(m_ctx.folders.userFolder, RaceKeyYear(key));
    BetBookLoad book = LoadBetBook(path);
    // Stopping here keeps a book that could not be read from being overwritten by one holding just
    // the new entry.
    if (!book.ok) {
        inform(base::msg::SaveFailed());
        return;
    }
    SortBetBook(book.lines);
    // An empty box becomes -1, meaning no payout yet, whereas a typed 0 is a payout of zero.
    // Otherwise tens of yen become yen: 1230 gives 12300.
    const long long payout = m_modoshi->text().isEmpty() ? -1 : m_modoshi->text().toLongLong() * 10;
    StoreBetEntry(book.lines, key, MakeBetEntry(stake * 100LL, kind, EncodeCombination(kind, a, b, c), payout, "    "));
    if (!SaveBetBook(path, book.lines).ok) {
        inform(base::msg::SaveFailed());
        return;
    }
    // The entry went to the book of its race's year: the table shows that year, and the race.
    showYear(RaceKeyYear(key));
    // The order matters: showYear changes the box without reloading, this call reloads once, and
    // selectRace follows because the reload puts the cursor on the first row.
    CB_TypeChange();
    selectRace(key);
}

// Switches the year box to the given year, adding it if needed. Signals are blocked, so the caller
// must call CB_TypeChange for the table to follow.
void BettingBookWindow::showYear(const std::string &year)
{
    if (year.empty() || yearOfBox() == year)
        return;
    const QString item = QString::fromStdString(year) + QStringLiteral("年");
    int at = m_year->findText(item);
    if (at < 0) {
        // The years stand in ascending order after "すべて".
        at = 1;
        // Years of four digits sort the same as text and as numbers. With 2018 and 2021 listed,
        // 2019 is inserted at index 2.
        while (at < m_year->count() && gui::ToSjis(m_year->itemText(at)).substr(0, 4) < year)
            ++at;
        const QSignalBlocker block(m_year);
        m_year->insertItem(at, item);
    }
    const QSignalBlocker block(m_year);
    m_year->setCurrentIndex(at);
}

// Finds the race by the hidden keys. When the filters leave it out of the table, the selection
// stays where it was.
void BettingBookWindow::selectRace(const std::string &key)
{
    if (m_type->currentIndex() != 0)
        return;
    for (int row = 1; row < m_table->rowCount(); ++row) {
        if (SameBetRace(RaceKeyOfRowCell(m_table->cell(0, row)), key)) {
            m_table->setCurrentCell(0, row);
            SG_BakenSelectCell();
            return;
        }
    }
}

void BettingBookWindow::SB_PointDeleteClick()
{
    const int er = m_kaime->row();
    const std::string key = selectedRaceKey();
    if (er < 1 || key.empty())
        return;
    // The entry is identified by the text kept in its stake cell, not by its row number, so the
    // deletion does not depend on the grid's order matching the file.
    const std::string entry = EntryOfStakeCell(m_kaime->cell(2, er));
    if (entry.empty())
        return;
    gui::OverrideCursor hourglass;
    const std::filesystem::path path = BetBookPath(m_ctx.folders.userFolder, RaceKeyYear(key));
    BetBookLoad book = LoadBetBook(path);
    SortBetBook(book.lines);
    // If the book cannot be read or the entry is no longer in it, nothing is written and the view
    // stays as it is.
    if (!book.ok || !DeleteBetEntry(book.lines, key, entry))
        return;
    if (!SaveBetBook(path, book.lines).ok) {
        inform(base::msg::SaveFailed());
        return;
    }
    CB_TypeChange();
}

void BettingBookWindow::SB_RaceDeleteClick()
{
    const std::string key = selectedRaceKey();
    if (key.empty())
        return;
    const std::string race = records::FormatDateKey(key) + " " + records::RacecourseName(records::FieldView(key, 9, 2)) +
                             std::to_string(records::FieldInt(key, 15, 2)) + "R";
    // The question names date, racecourse and race number, and is asked before the book is loaded,
    // so a refusal leaves the file untouched.
    if (!base::Confirm(m_ctx.notifier, race + sj(" の記録をすべて削除します。よろしいですか？")))
        return;
    const std::filesystem::path path = BetBookPath(m_ctx.folders.userFolder, RaceKeyYear(key));
    BetBookLoad book = LoadBetBook(path);
    SortBetBook(book.lines);
    // A failed load and a race that is not found give the same message, and neither writes to the
    // file.
    if (!book.ok || !DeleteBetRace(book.lines, key)) {
        inform(sj("このレースの記録が見つかりません。"));
        return;
    }
    if (!SaveBetBook(path, book.lines).ok) {
        inform(base::msg::SaveFailed());
        return;
    }
    CB_TypeChange();
}

} // namespace kv::personal
