/*
 * Runs the search window: a kana page that searches at once and lists what it found, and a
 * detailed page where an editor builds condition lines. On the detailed page a chosen field sets
 * up the editor, each change in the editor rebuilds that field's line, and a clicked line is read
 * back into the editor. sendRequest then saves the lines and hands them over to the screen that
 * openLink opens. Because one handler fills controls that trigger others, m_editorReady,
 * m_fieldChoiceArmed and m_findExistingLine decide which signals count. The kana search pumps
 * events while it runs, so handlers must respect the busy state.
 */
#include "search/ui/searchwindow.h"

#include <algorithm>
#include <filesystem>

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QSpinBox>
#include <QStackedWidget>

#include "shell/screencontext.h"
#include "base/messages.h"
#include "platform/gui/foundlist.h"
#include "platform/gui/hovercell.h"
#include "platform/gui/canvas.h"
#include "platform/gui/commandbar.h"
#include "platform/gui/drawing.h"
#include "platform/gui/borderedgradientpanel.h"
#include "platform/gui/gradientprogressbar.h"
#include "platform/gui/gradientpainter.h"
#include "platform/gui/overridecursor.h"
#include "platform/gui/screenframe.h"
#include "platform/gui/stringgrid.h"
#include "platform/gui/uitext.h"
#include "platform/text/cp932.h"
#include "platform/text/fixedtext.h"
#include "records/textutil.h"
#include "search/kanasearch.h"
#include "search/savedconditions.h"

namespace kv::search {

namespace {

using text::sj;

constexpr int kClientWidth = 544;
constexpr int kClientHeight = 465;
// Added to the window's height while a kana search over horses runs.
constexpr int kProgressHeight = 20;
constexpr int kPageTop = 88;          // the pages below the two rows of tabs
constexpr int kLabelWidth = 10;       // bytes of a condition line's label
constexpr look::Rgb kBackTop{255, 240, 224};
constexpr look::Rgb kBackBottom{224, 200, 176};
constexpr look::Rgb kPanelColour{240, 226, 210};

QString Q(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

QFont Gothic(int pixels, bool bold) { return gui::GothicPixelFont(pixels, bold); }

// LB_Kensaku1's height as laid out.
constexpr int kListHeight = 138;

// Blank runs of a caption in bytes: where the edits of its pair stand.
struct Run {
    int start = 0;
    int length = 0;
};

// Finds the runs of half-width blanks, in byte offsets of the Shift-JIS text. "距離     ～     m"
// gives {4, 5} and {11, 5}, since each full-width character takes two bytes. A full-width blank
// opens no run.
std::vector<Run> BlankRuns(const std::string &caption)
{
    std::vector<Run> runs;
    for (std::size_t i = 0; i < caption.size();) {
        if (text::IsLeadByte(static_cast<unsigned char>(caption[i]))) {
            i += 2;
            continue;
        }
        if (caption[i] != ' ') {
            ++i;
            continue;
        }
        Run run{static_cast<int>(i), 0};
        while (i < caption.size() && caption[i] == ' ') {
            ++run.length;
            ++i;
        }
        runs.push_back(run);
    }
    return runs;
}

} // namespace

// A row of tabs drawn by the window: gradients, centred bold captions, greyed tabs that cannot be
// used. A press chooses a tab.
class KensakuTabStrip : public QWidget {
public:
    KensakuTabStrip(std::vector<QString> captions, int tabWidth, QWidget *parent)
        : QWidget(parent), m_captions(std::move(captions)), m_tabWidth(tabWidth)
    {
        // The eight window tabs at 62 pixels make a strip 496 wide.
        setFixedSize(tabWidth * static_cast<int>(m_captions.size()), 22);
    }

    // A press only reports the tab; the strip does not move by itself. The owner calls setCurrent
    // when it accepts the choice, so a refused press leaves the picture as it was.
    std::function<void(int)> chosen;
    // Affects the drawing alone: a press on a greyed tab still reaches chosen, and the owner must
    // settle where it leads. It may be left empty, and then no tab is grey.
    std::function<bool(int)> greyed;

    [[nodiscard]] int current() const { return m_current; }
    void setCurrent(int i)
    {
        m_current = i;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        QFont font = gui::CanvasFont(gui::GothicFamily(), 9, true);
        p.setFont(font);
        const QFontMetrics metrics(font);
        for (int i = 0; i < static_cast<int>(m_captions.size()); ++i) {
            // One pixel narrower than the tab's pitch, which leaves a gap between neighbours.
            const QRect r(i * m_tabWidth, 0, m_tabWidth - 1, height());
            const bool grey = greyed && greyed(i);
            const TabColours c = TabDrawColours(grey, i == m_current);
            gui::FillGradient(p, c.top, r, c.bottom, true, false, look::kBlack, false);
            const QString &caption = m_captions[static_cast<std::size_t>(i)];
            const int x = r.left() + (r.width() - metrics.horizontalAdvance(caption)) / 2;
            if (i == m_current && !grey) {
                gui::DrawOutlinedText(p, caption, 9, look::kWhite, look::kBlack, x, r.top() + 3, true);
            } else {
                gui::DrawPlainText(p, caption, 9, c.shadow, x, r.top() + 3, true);
                gui::DrawPlainText(p, caption, 9, c.text, x - 1, r.top() + 2, true);
            }
        }
    }
    void mousePressEvent(QMouseEvent *event) override
    {
        // With tabs 62 wide, x = 130 falls in tab 2. The range test below is needed for a position
        // past the last caption.
        const int i = static_cast<int>(event->position().x()) / m_tabWidth;
        if (event->button() == Qt::LeftButton && i >= 0 && i < static_cast<int>(m_captions.size()) && chosen)
            chosen(i);
    }

private:
    std::vector<QString> m_captions;
    int m_tabWidth;
    int m_current = 0;
};

SearchWindow::SearchWindow(const shell::ScreenContext &context, QWidget *parent) : QWidget(parent), m_ctx(context)
{
    // A kana search pumps events from inside its own call, so a close let through at that moment
    // could take the window away under the running search.
    gui::RefuseCloseWhile(*this, [this] { return m_ctx.state.Busy; });
    setObjectName(QStringLiteral("KensakuForm"));
    setWindowTitle(Q("検索"));
    setFont(Gothic(12, false));

    m_back = new gui::BorderedGradientPanel(this);
    m_back->setObjectName(QStringLiteral("GP_Back"));
    m_back->SetGradationVector(true);
    m_back->SetGradationStartColor(kBackTop);
    m_back->SetGradationEndColor(kBackBottom);
    m_back->SetGradationWakuColor({160, 120, 96});
    m_back->setGeometry(0, 0, kClientWidth, kClientHeight);

    m_menuBtn1 = new gui::CommandBar({sj("新規検索"), sj("追加検索"), sj("閉じる")}, 80, m_back);
    m_menuBtn1->setObjectName(QStringLiteral("SG_MenuBtn1"));
    m_menuBtn1->move(8, 7);
    // Only 閉じる works until Page_KensakuChange sets the mask for the page shown.
    m_menuBtn1->setEnabledMask("001");
    connect(m_menuBtn1, &gui::CommandBar::command, this, [this](const std::string &c) { menuCommand(c); });

    m_yosou = new QLabel(Q("予想"), m_back);
    m_yosou->setObjectName(QStringLiteral("L_Yosou"));
    m_yosou->move(470, 11);
    m_yosou->hide();
    // A QLabel has no click signal, so eventFilter turns the mouse release into L_YosouClick.
    m_yosou->installEventFilter(this);

    auto *tabTop = new QWidget(m_back);
    tabTop->setObjectName(QStringLiteral("P_TabTop"));
    tabTop->setAutoFillBackground(true);
    QPalette palette = tabTop->palette();
    palette.setColor(QPalette::Window, QColor(96, 64, 48));
    tabTop->setPalette(palette);
    tabTop->setGeometry(3, 34, kClientWidth - 6, 26);

    std::vector<QString> tabCaptions;
    // A tab's position is its enum value, which lets the chosen callback cast the index straight
    // back to KensakuTab.
    for (int i = 0; i < kKensakuTabCount; ++i)
        tabCaptions.push_back(gui::ToQString(TabCaption(static_cast<KensakuTab>(i))));
    m_tabs = new KensakuTabStrip(tabCaptions, 62, m_back);
    m_tabs->setObjectName(QStringLiteral("Tab_Kensaku"));
    m_tabs->move(24, 36);
    m_tabs->chosen = [this](int i) { selectTab(static_cast<KensakuTab>(i)); };

    m_pages = new KensakuTabStrip({gui::ToQString(PageCaption(KensakuPage::Kana)),
                                   gui::ToQString(PageCaption(KensakuPage::Detail))},
                                  256, m_back);
    m_pages->setObjectName(QStringLiteral("Page_Kensaku"));
    m_pages->move(16, 62);
    m_pages->chosen = [this](int i) { selectPage(static_cast<KensakuPage>(i)); };
    m_pages->greyed = [this](int i) { return !PageUsable(m_tab, static_cast<KensakuPage>(i)); };

    m_pageStack = new QStackedWidget(m_back);
    m_pageStack->setGeometry(3, kPageTop, kClientWidth - 6, kClientHeight - kPageTop - 3);
    auto *kanaPage = new QWidget;
    kanaPage->setObjectName(QStringLiteral("PTab_50on"));
    auto *detailPage = new QWidget;
    detailPage->setObjectName(QStringLiteral("PTab_Shousai"));
    // The order of these two must match KensakuPage, because Page_KensakuChange uses the enum's
    // value as the stack index.
    m_pageStack->addWidget(kanaPage);
    m_pageStack->addWidget(detailPage);
    buildKanaPage(kanaPage);
    buildDetailPage(detailPage);

    m_progress = new gui::BorderedGradientPanel(this);
    m_progress->setObjectName(QStringLiteral("GP_Progress"));
    m_progress->SetAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Placed at y 465, just below the normal client area. It comes into view only after
    // runKanaSearch has made the window 20 pixels taller.
    m_progress->setGeometry(0, kClientHeight, kClientWidth, kProgressHeight);
    m_bar = new gui::GradientProgressBar(m_progress);
    m_bar->setObjectName(QStringLiteral("PB_Bar"));
    m_bar->setGeometry(136, 2, kClientWidth - 144, 16);
    m_progress->hide();

    // The mouse over the background lights no button of either bar, nor of the main menu.
    connect(m_back, &gui::GradientPanel::mouseMoved, this, [this](QPoint) {
        m_menuBtn1->clearHover();
        m_menuBtn2->clearHover();
        if (m_ctx.clearMenuHover)
            m_ctx.clearMenuHover();
    });

    setFixedSize(kClientWidth, kClientHeight);
    // Restoring needs the controls of the detailed page, and the tab change that follows may list
    // the restored lines, so both stand after the page builders and in this order.
    restoreConditions();
    Tab_KensakuChange();
}

void SearchWindow::buildKanaPage(QWidget *page)
{
    m_kana = new gui::StringGrid(page);
    m_kana->setObjectName(QStringLiteral("SG_50on"));
    m_kana->setColCount(kKanaColumns);
    // 80 cells in 5 columns give 16 rows. Cell 52 lands in column 2 of row 10, and runKanaSearch
    // and drawKanaCell turn column and row back into the cell number.
    m_kana->setRowCount(kKanaCells / kKanaColumns);
    m_kana->setFixedCols(0);
    m_kana->setFixedRows(0);
    m_kana->setDefaultColWidth(22);
    m_kana->setDefaultRowHeight(22);
    m_kana->setGridLineWidth(0);
    m_kana->setScrollBarsShown(false);
    m_kana->setFrameShape(QFrame::NoFrame);
    m_kana->setBackgroundColor(gui::ToQColor(kPanelColour));
    m_kana->setGeometry(8, 6, 22 * kKanaColumns, 22 * (kKanaCells / kKanaColumns));
    for (int cell = 0; cell < kKanaCells; ++cell)
        m_kana->setCell(cell % kKanaColumns, cell / kKanaColumns, KanaCellText(cell));
    m_kana->setDrawCell([this](QPainter &p, int col, int row, const QRect &rect, gui::CellState) {
        drawKanaCell(p, col, row, rect);
    });
    // While a search is running the current cell stays put, since the lit cell is the current one.
    m_kana->setSelectCell([this](int, int) { return !m_ctx.state.Busy; });
    // The press only lights the cell; the search starts on release and takes the cell that is
    // current by then. m_kanaPressed stays set afterwards, so the last searched cell remains lit
    // until the tab changes.
    connect(m_kana, &gui::StringGrid::mousePressed, this, [this](Qt::MouseButton, Qt::KeyboardModifiers, QPoint) {
        m_kanaPressed = true;
        m_kana->invalidateGrid();
    });
    connect(m_kana, &gui::StringGrid::mouseReleased, this, [this](Qt::MouseButton, Qt::KeyboardModifiers, QPoint) {
        runKanaSearch(m_kana->col(), m_kana->row());
    });

    m_filter = new QLineEdit(page);
    m_filter->setObjectName(QStringLiteral("E_50on"));
    m_filter->setGeometry(130, 8, 130, 22);

    auto spin = [&](const char *name, int x) {
        auto *box = new QSpinBox(page);
        box->setObjectName(QString::fromLatin1(name));
        box->setRange(0, 99);
        box->setGeometry(x, 8, 44, 22);
        return box;
    };
    m_year1 = spin("SE_50Year1", 270);
    auto *label = new QLabel(gui::ToQString(sj("～　　　   歳馬")), page);
    label->setObjectName(QStringLiteral("L_50on"));
    label->setFont(Gothic(12, true));
    label->move(318, 12);
    // The blanks in this caption leave room for the second age box, which overlaps the label at x
    // 336. The label has to lie beneath it, or it would cover the box.
    label->lower();
    m_year2 = spin("SE_50Year2", 336);
    m_retired = new QCheckBox(Q("抹消馬"), page);
    m_retired->setObjectName(QStringLiteral("CB_Masshou50"));
    m_retired->setFont(Gothic(12, true));
    m_retired->move(440, 10);

    m_found = new gui::StringGrid(page);
    m_found->setObjectName(QStringLiteral("SG_F50on"));
    m_found->setGeometry(130, 38, 402, 330);
    m_found->setFixedRows(1);
    m_found->setFixedCols(0);
    m_found->setDefaultRowHeight(19);
    m_found->setRowSelect(true);
    m_found->setDrawCell([this](QPainter &p, int col, int row, const QRect &rect, gui::CellState state) {
        drawFoundCell(p, col, row, rect, state);
    });
    // The first move of the current cell after a search only arms the selection.
    m_found->setSelectCell([this](int, int) {
        if (m_ctx.state.Busy || m_selectAllowed)
            return true;
        m_selectAllowed = true;
        m_found->invalidateGrid();
        return false;
    });
    connect(m_found, &gui::StringGrid::mousePressed, this,
            [this](Qt::MouseButton b, Qt::KeyboardModifiers, QPoint pos) { foundPressed(b, pos); });
    // With GridClickMode on, foundPressed has already opened the record at the first press, so the
    // double click must not open it again.
    connect(m_found, &gui::StringGrid::cellDoubleClicked, this, [this](int, int) {
        if (m_ctx.settings.GridClickMode || shell::CommandRefused(m_ctx))
            return;
        OpenFoundRecord();
    });
    connect(m_found, &gui::StringGrid::mouseMoved, this, [this](Qt::MouseButtons, Qt::KeyboardModifiers, QPoint pos) {
        if (const auto cell = gui::HoverCell(*m_found, m_ctx.state.Busy || m_ctx.state.DownloadBusy,
                                             m_ctx.settings.GridClickMode, pos, 1, 0))
            m_found->selectByUser(cell->first, cell->second);
    });
    m_found->viewport()->installEventFilter(this);
    m_found->hide();

    m_popup = new QMenu(this);
    m_popup->setObjectName(QStringLiteral("PM_50on"));
    m_addHorse = m_popup->addAction(Q("競走馬検索条件に追加(&U)"));
    m_addRace = m_popup->addAction(Q("レース検索条件に追加(&U)"));
    connect(m_addHorse, &QAction::triggered, this, [this] { PMI_UmaClick(); });
    connect(m_addRace, &QAction::triggered, this, [this] { PMI_RaceClick(); });
    // Qt then reports the right click as a signal, and the popup is shown from there. Its two
    // entries act on the grid's current row.
    m_found->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_found, &QWidget::customContextMenuRequested, this,
            [this](QPoint pos) { m_popup->popup(m_found->mapToGlobal(pos)); });
}

void SearchWindow::buildDetailPage(QWidget *page)
{
    m_menuBtn2 = new gui::CommandBar({sj("すべて削除"), sj("一項目削除")}, 80, page);
    m_menuBtn2->setObjectName(QStringLiteral("SG_MenuBtn2"));
    m_menuBtn2->move(8, 6);
    m_menuBtn2->setEnabledMask("11");
    connect(m_menuBtn2, &gui::CommandBar::command, this, [this](const std::string &c) { menuCommand(c); });

    m_shukei = new QComboBox(page);
    m_shukei->setObjectName(QStringLiteral("CB_Shukei"));
    // The item index is the aggregation mode itself, 0 to 2, and it is saved as a digit.
    // Reordering the items would change the meaning of files already written.
    m_shukei->addItems({Q("検索のみ"), Q("集計のみ"), Q("検索・集計")});
    m_shukei->setGeometry(172, 6, 90, 22);
    m_raceOnly = new QCheckBox(Q("レース情報を検索"), page);
    m_raceOnly->setObjectName(QStringLiteral("CB_RaceOnly"));
    m_raceOnly->move(268, 8);
    m_record = new QCheckBox(Q("レコードタイムを検索"), page);
    m_record->setObjectName(QStringLiteral("CB_Record"));
    m_record->move(392, 8);

    m_fields = new QListWidget(page);
    m_fields->setObjectName(QStringLiteral("BX_List"));
    m_fields->setGeometry(8, 36, 156, 332);
    // itemClicked answers the user's clicks only. Code that moves the current row has to call
    // BX_ListClick itself, as chooseField and Page_KensakuChange do.
    connect(m_fields, &QListWidget::itemClicked, this, [this](QListWidgetItem *) { BX_ListClick(); });

    m_editor = new QWidget(page);
    m_editor->setObjectName(QStringLiteral("P_Kensaku"));
    m_editor->setAutoFillBackground(true);
    QPalette palette = m_editor->palette();
    palette.setColor(QPalette::Window, gui::ToQColor(kPanelColour));
    m_editor->setPalette(palette);
    m_editor->setGeometry(170, 36, 362, 150);
    buildEditor(m_editor);

    m_lines = new QListWidget(page);
    m_lines->setObjectName(QStringLiteral("BX_Kensaku"));
    m_lines->setFont(Gothic(12, false));
    m_lines->setGeometry(170, 192, 362, 176);
    connect(m_lines, &QListWidget::itemClicked, this, [this](QListWidgetItem *) { BX_KensakuClick(); });
}

void SearchWindow::buildEditor(QWidget *panel)
{
    const QFont labelFont = Gothic(16, true);
    for (int i = 0; i < 3; ++i) {
        auto *label = new QLabel(panel);
        label->setObjectName(QStringLiteral("L_Kensaku%1").arg(i + 1));
        label->setFont(labelFont);
        m_captions[static_cast<std::size_t>(i)] = label;
        auto *check = new QCheckBox(panel);
        check->setObjectName(QStringLiteral("CB_Kensaku%1").arg(i + 1));
        m_checks[static_cast<std::size_t>(i)] = check;
        // clicked, unlike toggled, is not emitted by setChecked, so filling the editor from code
        // builds no line through the boxes.
        connect(check, &QCheckBox::clicked, this, [this](bool) { LB_Kensaku1Click(); });
    }
    m_text = new QLineEdit(panel);
    m_text->setObjectName(QStringLiteral("E_Kensaku1"));
    // textChanged fires for setText and clear as well as for typing. Code that fills this edit
    // must therefore lower m_editorReady or block the signals, unless it wants a line built.
    connect(m_text, &QLineEdit::textChanged, this, [this](const QString &) { LB_Kensaku1Click(); });
    m_list = new QListWidget(panel);
    m_list->setObjectName(QStringLiteral("LB_Kensaku1"));
    m_list->setGeometry(250, 6, 106, kListHeight);
    connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem *) { LB_Kensaku1Click(); });
    // The six edits form three pairs: pair i has its lower bound at 2i and its upper bound at 2i +
    // 1. numberChanged relies on that layout.
    for (int i = 0; i < 6; ++i) {
        NumberEdit &n = m_numbers[static_cast<std::size_t>(i)];
        n.edit = new QLineEdit(panel);
        n.edit->setObjectName(QStringLiteral("SE_Kensaku%1").arg(i + 1));
        n.edit->setFont(Gothic(12, false));
        n.edit->setTextMargins(0, 0, 0, 0);
        n.edit->setAlignment(Qt::AlignRight);
        n.upDown = new QSpinBox(panel);
        n.upDown->setObjectName(QStringLiteral("UD_Kensaku%1").arg(i + 1));
        // Only the arrows show: the number stands in the edit beside it.
        n.upDown->setFixedWidth(16);
        QLineEdit *edit = n.edit;
        // An arrow click goes through the edit: the new value is written there, and the edit's
        // textChanged then leads to numberChanged. The way back sets the spin box with its signals
        // blocked, so the two do not chase each other.
        connect(n.upDown, &QSpinBox::valueChanged, this, [edit](int value) { edit->setText(QString::number(value)); });
        connect(edit, &QLineEdit::textChanged, this,
                [this, i](const QString &) { numberChanged(static_cast<std::size_t>(i)); });
    }
    hideEditor();
}

// The options come from the race file alone; those in the horse file are read and dropped. The
// mode can go to the combo box unchecked, because ReadSavedConditions has already limited it to 0
// to 2.
void SearchWindow::restoreConditions()
{
    const auto &user = m_ctx.folders.userFolder;
    m_horseConditions = ReadSavedConditions(user / kHorseConditionFile).lines;
    const SavedConditions race = ReadSavedConditions(user / kRaceConditionFile);
    m_raceConditions = race.lines;
    m_shukei->setCurrentIndex(race.options.aggregationMode);
    m_raceOnly->setChecked(race.options.raceOnly);
    m_record->setChecked(race.options.recordTime);
}

void SearchWindow::FormActivate()
{
    // Builds the frame on the first activation and does nothing on later ones.
    if (std::exchange(m_placed, true))
        return;
    gui::MakeFixedScreenFrame(*this);
}

bool SearchWindow::eventFilter(QObject *watched, QEvent *event)
{
    // The filter sees the double click before the grid does. The flag lets foundPressed tell the
    // second press of a double click from a first one.
    if (watched == m_found->viewport() && event->type() == QEvent::MouseButtonDblClick)
        m_secondPress = true;
    if (watched == m_yosou && event->type() == QEvent::MouseButtonRelease && m_yosou->isEnabled())
        L_YosouClick();
    return QWidget::eventFilter(watched, event);
}

// Refused while busy, because a running kana search lets clicks through when it pumps events. The
// strip then still shows the old tab, as setCurrent has not been called.
void SearchWindow::selectTab(KensakuTab tab)
{
    if (m_ctx.state.Busy)
        return;
    m_tab = tab;
    m_tabs->setCurrent(static_cast<int>(tab));
    Tab_KensakuChange();
}

void SearchWindow::selectPage(KensakuPage page)
{
    if (m_ctx.state.Busy)
        return;
    m_page = page;
    Page_KensakuChange();
}

// Puts the controls into the state the new tab needs, then lets Page_KensakuChange show the page.
// m_tab must be set before the call, since each enabling rule below reads it.
void SearchWindow::Tab_KensakuChange()
{
    m_kanaPressed = false;
    m_filter->clear();
    m_retired->setEnabled(RetiredBoxEnabled(m_tab));
    m_yosou->setVisible(m_ctx.state.DebugMode);
    const bool ages = AgeRangeEnabled(m_tab);
    m_year1->setEnabled(ages);
    m_year2->setEnabled(ages);
    // The race tab enables the ages but keeps whatever values stand there; person tabs without an
    // age range keep them too.
    if (AgeRangeReset(m_tab)) {
        m_year1->setValue(2);
        m_year2->setValue(99);
    }
    m_addHorse->setEnabled(HorseConditionEntryEnabled(m_tab));
    m_addRace->setEnabled(RaceConditionEntryEnabled(m_tab));
    // For the horse tab this brings back the page it last showed; the others have one page each.
    m_page = PageAfterTabSwitch(m_tab, m_detailRemembered);
    // The rows belong to the tab that was searched before, so they go out of sight until the next
    // search.
    m_found->hide();
    Page_KensakuChange();
    m_pages->update();
}

// Settles the page first, since a press on a greyed page tab arrives here too, then switches the
// controls. The kana page needs only a repaint; the detailed page gets a fresh field list, its
// lines and an editor for the first field.
void SearchWindow::Page_KensakuChange()
{
    m_page = PageAfterPageSwitch(m_tab, m_page);
    m_pages->setCurrent(static_cast<int>(m_page));
    m_pageStack->setCurrentIndex(static_cast<int>(m_page));
    const bool detail = m_page == KensakuPage::Detail;
    // Only the horse tab has a choice of pages. Recording the page of another tab would overwrite
    // what the horse tab is to return to.
    if (m_tab == KensakuTab::Horse)
        m_detailRemembered = detail;
    // 閉じる stays usable on both pages, while the two search commands follow the detailed page,
    // where the lines they send are shown.
    std::string mask = "001";
    records::SetFlagChar(mask, 1, detail);
    records::SetFlagChar(mask, 2, detail);
    m_menuBtn1->setEnabledMask(mask);
    m_yosou->setEnabled(detail);
    m_shukei->setEnabled(detail);
    m_raceOnly->setEnabled(detail);
    m_record->setEnabled(detail);
    if (!detail) {
        // Which cells work depends on the tab, so the grid has to be drawn again even if the page
        // was showing already.
        m_kana->invalidateGrid();
        return;
    }

    const bool race = m_tab == KensakuTab::Race;
    const int year = m_ctx.clock.now().year;
    // Row n of m_fields stands for m_fieldTable[n]. The table depends on the tab and the current
    // year, so it is built anew each time and the list refilled with it.
    m_fieldTable = ConditionFields(race, year);
    m_fields->clear();
    for (const FieldEditor &field : m_fieldTable)
        m_fields->addItem(gui::ToQString(field.entry));
    m_shukei->setVisible(race);
    m_raceOnly->setVisible(race);
    m_record->setVisible(race);
    showLines();
    // All three must be raised before BX_ListClick below: without the first it returns at once,
    // and without the second it would not load a line already present for the first field.
    m_fieldChoiceArmed = true;
    m_findExistingLine = true;
    m_editorReady = true;
    m_fields->setCurrentRow(0);
    BX_ListClick();
}

// Does for code what a click does for the user, because setCurrentRow alone emits no itemClicked.
void SearchWindow::chooseField(int index)
{
    m_fields->setCurrentRow(index);
    BX_ListClick();
}

// Only hides the controls: texts and check marks stay in them. The step is put back to 1, since a
// field may have set another one.
void SearchWindow::hideEditor()
{
    for (QLabel *label : m_captions)
        label->hide();
    for (QCheckBox *check : m_checks)
        check->hide();
    m_text->hide();
    m_list->hide();
    for (NumberEdit &n : m_numbers) {
        n.edit->hide();
        n.upDown->hide();
        n.upDown->setSingleStep(1);
    }
}

// Sets up the editor for the chosen field. If the field already has a line, clickLine leads to
// BX_KensakuClick, which lowers m_findExistingLine and calls back here to set up the editor before
// it fills in the line's values. The lowered flag ends the round trip; with it raised the two
// would call each other without end.
void SearchWindow::BX_ListClick()
{
    if (m_ctx.state.Busy || !m_fieldChoiceArmed || shell::DataAccessRefused(m_ctx))
        return;
    m_editedLine.clear();
    hideEditor();
    // Setting up the controls fires their change signals, and with the flag down these build no
    // line. It has to be raised again on each way out, or the editor would stay dead.
    m_editorReady = false;
    const int index = m_fields->currentRow();
    // currentRow is -1 when no field is selected.
    if (index < 0 || index >= static_cast<int>(m_fieldTable.size())) {
        m_editorReady = true;
        return;
    }
    const FieldEditor &field = m_fieldTable[static_cast<std::size_t>(index)];
    setUpEditor(field);
    if (field.message != FieldMessage::None)
        base::Inform(m_ctx.notifier, FieldMessageText(field.message));
    m_editorReady = true;

    if (m_findExistingLine) {
        const auto &lines = tabConditions();
        for (std::size_t i = 0; i < lines.size(); ++i) {
            // Compares the first ten bytes, so a field's label has to be exactly kLabelWidth bytes
            // long, padding included; a shorter or longer one would match no full line.
            if (lines[i].compare(0, kLabelWidth, field.label) == 0) {
                clickLine(static_cast<int>(i));
                return;
            }
        }
        // Emptying a name the user typed builds the new field's line from its defaults.
        m_text->clear();
        return;
    }
    // A read-back builds no line.
    const QSignalBlocker block(m_text);
    m_text->clear();
}

// Lays out the controls a field asks for. Up to three captions with their number pairs go on rows
// 30 pixels apart, the free text joins the last row, the check boxes follow below and the list
// stands at the right. It expects hideEditor to have run, since it hides nothing a former field
// left, and m_editorReady to be down.
void SearchWindow::setUpEditor(const FieldEditor &field)
{
    const QFontMetrics metrics(m_captions[0]->font());
    // The runs are counted in bytes, and in this fixed-pitch font one byte is one half-width
    // column: a full-width character takes two of each. A single blank's width thus turns a byte
    // offset into pixels.
    const int halfWidth = metrics.horizontalAdvance(QLatin1Char(' '));
    int row = -1;
    int rowEnd = 8;
    for (std::size_t i = 0; i < 3; ++i) {
        const std::string &caption = field.captions[i];
        const NumberPair &pair = field.pairs[i];
        QLabel *label = m_captions[i];
        if (!caption.empty()) {
            label->setText(gui::ToQString(caption));
            label->adjustSize();
        }
        NumberEdit &lower = m_numbers[i * 2];
        NumberEdit &upper = m_numbers[i * 2 + 1];
        if (pair.shown) {
            for (NumberEdit *n : {&lower, &upper}) {
                if (n == &upper && !pair.upperShown)
                    continue;
                // The range comes before the value, because QSpinBox limits a value to the range
                // it has at that moment.
                n->upDown->setRange(pair.min, pair.max);
                n->upDown->setSingleStep(pair.step);
                // A negative minimum needs room for the minus sign: three digits then allow four
                // characters.
                n->edit->setMaxLength(pair.digits + (pair.min < 0 ? 1 : 0));
                const std::string &start = n == &lower ? pair.from : pair.to;
                {
                    // Without the blocker valueChanged would write the parsed number into the
                    // edit. The edit gets the start text as it is, just below.
                    const QSignalBlocker block(n->upDown);
                    n->upDown->setValue(text::TextToIntDef(start));
                }
                n->edit->setText(gui::ToQString(start));
            }
        }
        if (caption.empty() && !pair.shown)
            continue;
        // A caption without numbers shares the row above only if there is one; as the first item
        // it opens a row of its own.
        if (!pair.shown && i > 0 && row >= 0) {
            // A unit caption ("百万") follows the row before it.
            label->move(rowEnd + 4, 8 + row * 30 + 3);
            label->show();
            continue;
        }
        ++row;
        const int y = 8 + row * 30;
        const int x = 8;
        label->move(x, y + 3);
        label->setVisible(!caption.empty());
        rowEnd = caption.empty() ? x : x + label->width();
        if (!pair.shown)
            continue;
        // The edits stand in the blank runs of their caption: the first run takes the lower bound,
        // the second the upper.
        const std::vector<Run> runs = BlankRuns(caption);
        auto place = [&](NumberEdit &n, std::size_t run) {
            int left = rowEnd + 4;
            int width = 12 + pair.digits * 8;
            // A run at byte 4 of 5 blanks, with blanks 8 pixels wide and 4 digits, gives left 8 +
            // 32 = 40 and width max(40 - 16, 8 + 24) = 32. The 16 taken off are for the arrows.
            // Without a run the edit follows what is already on the row, 12 + 32 = 44 wide.
            if (run < runs.size()) {
                left = x + runs[run].start * halfWidth;
                width = std::max(runs[run].length * halfWidth - 16, 8 + pair.digits * 6);
            }
            n.edit->setGeometry(left, y, width, 22);
            n.upDown->setGeometry(left + width, y, 16, 22);
            n.edit->show();
            n.upDown->show();
            // The upper edit, the free text and a unit caption may follow on this row, so the end
            // moves past the arrows just placed.
            rowEnd = std::max(rowEnd, left + width + 16);
        };
        place(lower, 0);
        if (pair.upperShown)
            place(upper, 1);
    }
    if (field.edit) {
        // With no row above, the edit stands at the top left, 8 to 236, which keeps it clear of
        // the list at x 250.
        const int y = 8 + std::max(row, 0) * 30;
        const int left = row >= 0 ? rowEnd + 8 : 8;
        m_text->setGeometry(left, y, std::max(236 - left, 120), 22);
        m_text->show();
    }
    int checkX = 8;
    // One row below the last one used: after rows 0 and 1 the boxes stand at y 68.
    const int checkY = 8 + (row + 1) * 30;
    for (std::size_t i = 0; i < 3; ++i) {
        if (field.checks[i].empty())
            continue;
        QCheckBox *check = m_checks[i];
        check->setText(gui::ToQString(field.checks[i]));
        check->setChecked(field.checked[i]);
        check->adjustSize();
        check->move(checkX, checkY);
        check->show();
        checkX += check->width() + 8;
    }
    if (field.list != ListMode::None) {
        m_list->clear();
        // Set before the entries are selected, because a single-selection list would keep just one
        // of several.
        m_list->setSelectionMode(field.list == ListMode::Multi ? QAbstractItemView::MultiSelection
                                                               : QAbstractItemView::SingleSelection);
        // selected must have an entry for each item, as it is read by the same index. setSelected
        // emits no itemClicked, so no line is built here.
        for (std::size_t i = 0; i < field.items.size(); ++i) {
            m_list->addItem(gui::ToQString(field.items[i]));
            m_list->item(static_cast<int>(i))->setSelected(field.selected[i]);
        }
        // The list grows into the panel's margins to show all its entries where they fit there
        // (賞金条件 has eleven, one more than 138 pixels hold in this font).
        const int needed = m_list->count() * m_list->sizeHintForRow(0) + 2 * m_list->frameWidth();
        const int top = needed > kListHeight ? 2 : 6;
        // std::clamp needs its lower bound not above the upper one. In the panel of 150 pixels the
        // margin of 6 leaves exactly 138, the list's own height, and the margin of 2 leaves 146. A
        // lower panel or a wider margin would break that.
        m_list->setGeometry(250, top, 106, std::clamp(needed, kListHeight, m_editor->height() - 2 * top));
        m_list->show();
    }
}

// The detailed page exists on the horse and race tabs only, so there the second list is the horse
// tab's. Callers get the member itself, and their changes stay.
std::vector<std::string> &SearchWindow::tabConditions()
{
    return m_tab == KensakuTab::Race ? m_raceConditions : m_horseConditions;
}

// Runs on each change of a number's text, by hand or by code. It brings the arrows into step, puts
// the pair in order and rebuilds the line; while m_editorReady is down it stops after the first of
// these.
void SearchWindow::numberChanged(std::size_t index)
{
    NumberEdit &n = m_numbers[index];
    bool ok = false;
    const int typed = n.edit->text().toInt(&ok);
    // An empty edit or a lone minus sign is no number, and the spin box then keeps its last value.
    if (ok) {
        // The up-down follows its edit; it keeps to its own range.
        const QSignalBlocker block(n.upDown);
        n.upDown->setValue(typed);
    }
    if (!m_editorReady)
        return;
    // Keep the pair in order: a lower bound pushes the upper one up, an upper bound the lower one
    // down, unless it is still below the range while the user types it.
    NumberEdit &from = m_numbers[index & ~std::size_t{1}];
    NumberEdit &to = m_numbers[index | 1];
    // With 5 to 8 standing, a lower bound of 9 pushes the upper one to 9. With a minimum of 2, a
    // typed upper "1" leaves the lower bound alone, as it may be the start of "12". Signals are
    // not blocked here, so the partner's edit takes the new value too.
    if (to.upDown->value() < from.upDown->value()) {
        if (index % 2 == 0)
            to.upDown->setValue(from.upDown->value());
        else if (text::TextToIntDef(gui::ToSjis(to.edit->text())) >= from.upDown->minimum())
            from.upDown->setValue(to.upDown->value());
    }
    LB_Kensaku1Click();
}

// Reads the hidden controls as well, and these may still hold values of an earlier field. selected
// has as many entries as the list has items.
EditorValues SearchWindow::editorValues() const
{
    EditorValues v;
    v.text = gui::ToSjis(m_text->text());
    for (int i = 0; i < m_list->count(); ++i)
        v.selected.push_back(m_list->item(i)->isSelected());
    for (std::size_t i = 0; i < 3; ++i)
        v.checked[i] = m_checks[i]->isChecked();
    for (std::size_t i = 0; i < 6; ++i)
        v.numbers[i] = gui::ToSjis(m_numbers[i].edit->text());
    return v;
}

// The caller must have lowered m_editorReady, because setText fires the change signals.
// numberChanged still runs far enough to bring the spin boxes into step with their edits, but
// builds no line from half-filled values.
void SearchWindow::applyValues(const EditorValues &v)
{
    m_text->setText(gui::ToQString(v.text));
    for (int i = 0; i < m_list->count() && i < static_cast<int>(v.selected.size()); ++i)
        m_list->item(i)->setSelected(v.selected[static_cast<std::size_t>(i)]);
    for (std::size_t i = 0; i < 3; ++i)
        m_checks[i]->setChecked(v.checked[i]);
    for (std::size_t i = 0; i < 6; ++i)
        m_numbers[i].edit->setText(gui::ToQString(v.numbers[i]));
}

// Row n of the list box is entry n of tabConditions(). LB_Kensaku1Click, deleteLine and
// BX_KensakuClick use one index for both, so the two must change together.
void SearchWindow::showLines()
{
    m_lines->clear();
    for (const std::string &line : tabConditions())
        m_lines->addItem(gui::ToQString(line));
}

// The end point of each change in the editor, whichever control it came from. It builds the whole
// line anew from the current field and all values, and stores it in the tab's conditions at once;
// no separate confirmation follows.
void SearchWindow::LB_Kensaku1Click()
{
    if (m_ctx.state.Busy || !m_editorReady || shell::DataAccessRefused(m_ctx))
        return;
    m_editedLine = BuildConditionLine(m_tab == KensakuTab::Race, m_fields->currentRow(), editorValues());
    std::vector<std::string> &lines = tabConditions();
    const int replaced = PutConditionLine(lines, m_editedLine);
    // A row of zero or more was replaced in place. Otherwise the line is shown only if the
    // conditions really grew, as they may also have been left as they were.
    if (replaced >= 0) {
        m_lines->item(replaced)->setText(gui::ToQString(m_editedLine));
        m_lines->setCurrentRow(replaced);
    } else if (static_cast<int>(lines.size()) > m_lines->count()) {
        m_lines->addItem(gui::ToQString(m_editedLine));
    }
}

void SearchWindow::clickLine(int row)
{
    m_lines->setCurrentRow(row);
    BX_KensakuClick();
}

// Reads a line back into the editor by choosing its field, setting up the controls and then
// filling in the line's values. A line that matches no field leaves the editor untouched.
void SearchWindow::BX_KensakuClick()
{
    if (shell::CommandRefused(m_ctx))
        return;
    const int row = m_lines->currentRow();
    const auto &lines = tabConditions();
    if (row < 0 || row >= static_cast<int>(lines.size()))
        return;
    const std::string line = lines[static_cast<std::size_t>(row)];
    // Four bytes are two full-width characters. Lines that begin so are not read back, and the
    // editor keeps its present field.
    if (line.compare(0, 4, sj("産駒")) == 0)
        return;
    // Keeps BX_ListClick from looking for the field's line, which would lead straight back here.
    m_findExistingLine = false;
    const ReadBackResult r = ReadConditionLine(m_tab == KensakuTab::Race, line, m_fieldTable);
    if (r.field >= 0) {
        if (r.setUp) {
            m_fields->setCurrentRow(r.field);
            BX_ListClick();
            m_fieldChoiceArmed = false;
            // BX_ListClick raises the flag on its way out, so it must be lowered again before the
            // values go in. Otherwise the first value set would rebuild the line while the
            // remaining controls still held defaults.
            m_editorReady = false;
            applyValues(r.values);
            m_fieldChoiceArmed = true;
            m_editorReady = true;
        } else {
            // The popup's people lines: chosen, but no editor and no hint.
            const QSignalBlocker block(m_fields);
            m_fields->setCurrentRow(r.field);
            m_editorReady = r.editorLive;
        }
    }
    m_findExistingLine = true;
    m_editedLine = line;
}

// Serves both command bars and tells the commands apart by their Shift-JIS captions. A caption
// changed where a bar is built has to be changed here as well, or its command does nothing.
void SearchWindow::menuCommand(const std::string &caption)
{
    if (shell::CommandRefused(m_ctx))
        return;
    if (caption == sj("閉じる"))
        gui::CloseScreen(*this);
    else if (caption == sj("新規検索"))
        sendRequest("新規");
    else if (caption == sj("追加検索"))
        sendRequest("追加");
    else if (caption == sj("すべて削除"))
        deleteAllLines();
    else if (caption == sj("一項目削除"))
        deleteLine();
}

// Saves the conditions, leaves the request in the shared state and opens the screen that takes it.
// The request's lines come from the list box, in the order shown.
void SearchWindow::sendRequest(const char *word, bool prediction)
{
    if (m_lines->count() == 0) {
        base::Inform(m_ctx.notifier, sj("検索項目を入力してください。"));
        return;
    }
    // The prediction check takes the race conditions, whichever tab is shown.
    const bool race = prediction || m_tab == KensakuTab::Race;
    const SearchOptions options{m_shukei->currentIndex(), m_raceOnly->isChecked(), m_record->isChecked()};
    shell::handover::Key request;
    // The first line is the word and the digits: "新規210" for mode 2, race information on and
    // record time off.
    request.lines.push_back(RequestHeader(sj(word), options));
    for (int i = 0; i < m_lines->count(); ++i)
        request.lines.push_back(gui::ToSjis(m_lines->item(i)->text()));
    m_ctx.state.AggregationMode = options.aggregationMode;
    const auto path = m_ctx.folders.userFolder / (race ? kRaceConditionFile : kHorseConditionFile);
    // A failed save is reported but does not stop the search, because the request carries its own
    // lines.
    if (!SaveConditions(path, options, race ? m_raceConditions : m_horseConditions).ok)
        base::Inform(m_ctx.notifier, base::msg::SaveFailed());
    // Has to be in place before openLink, which is called with an empty key.
    m_ctx.state.handOver = std::move(request);
    if (m_ctx.openLink)
        m_ctx.openLink(prediction ? "YS" : race ? "RL" : "HL", "");
}

void SearchWindow::L_YosouClick()
{
    if (!shell::CommandRefused(m_ctx))
        sendRequest("新規", true);
}

// Clears the shown tab's conditions and removes their file at once, so they do not return when the
// window is next built. The error_code form of remove throws nothing, and a file that does not
// exist is fine.
void SearchWindow::deleteAllLines()
{
    tabConditions().clear();
    m_lines->clear();
    std::error_code ec;
    std::filesystem::remove(
        m_ctx.folders.userFolder / (m_tab == KensakuTab::Race ? kRaceConditionFile : kHorseConditionFile), ec);
}

// Changes the list in memory only; the file keeps the line until the next request saves the
// conditions.
void SearchWindow::deleteLine()
{
    const int row = m_lines->currentRow();
    auto &lines = tabConditions();
    if (row < 0 || row >= static_cast<int>(lines.size()))
        return;
    lines.erase(lines.begin() + row);
    showLines();
    m_editedLine.clear();
    if (lines.empty())
        return;
    // Moves on to the line that slid into the gap, or to the new last one: deleting row 2 of three
    // lines selects row 1.
    clickLine(std::min(row, static_cast<int>(lines.size()) - 1));
}

// ---- The kana search -------------------------------------------------------------------------

void SearchWindow::runKanaSearch(int col, int row)
{
    // Row 10, column 0 is cell 50, the first letter cell, which works on three tabs only.
    const int cell = row * kKanaColumns + col;
    if (shell::CommandRefused(m_ctx) || !KanaCellWorks(m_tab, cell))
        return;
    gui::OverrideCursor hourglass;
    // Stays raised while the search pumps events, so clicks that arrive meanwhile are refused. It
    // is lowered by hand before the results are filled in.
    shell::BusyGuard busy(m_ctx.state);
    const bool horses = m_tab == KensakuTab::Horse || m_tab == KensakuTab::Sire || m_tab == KensakuTab::Broodmare;
    if (horses) {
        m_progress->SetCaption(QString());
        // The size is fixed, so it must be set anew to make room for the progress panel, and the
        // surrounding MDI frame must follow. Both are undone after the search.
        setFixedSize(kClientWidth, kClientHeight + kProgressHeight);
        if (auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget()))
            frame->adjustSize();
        m_progress->show();
    }

    // Enabled again only when rows were found. OpenFoundRecord and addFoundRowTo take a disabled
    // grid as a list without results.
    m_found->setEnabled(false);
    m_found->clearCells();
    m_found->setRowCount(2);
    m_sortColumn = -1;
    m_ascending.fill(true);
    m_openAllowed = true;
    // Links, popup entries and colours go by the tab that was searched, not by the one shown at
    // the moment.
    m_foundTab = m_tab;
    const std::vector<FoundColumn> columns = FoundColumns(m_tab);
    m_found->setColCount(static_cast<int>(columns.size()));
    for (std::size_t c = 0; c < columns.size(); ++c) {
        m_found->setColWidth(static_cast<int>(c), columns[c].width);
        m_found->setCell(static_cast<int>(c), 0, columns[c].header);
    }

    KanaSearchRequest request;
    request.tab = m_tab;
    request.cell = cell;
    request.filter = gui::ToSjis(m_filter->text());
    request.youngest = m_year1->value();
    request.oldest = m_year2->value();
    request.retired = m_retired->isChecked();
    request.currentYear = m_ctx.clock.now().year;
    KanaSearchProgress progress;
    progress.start = [this](int steps) {
        // A search with no steps still gets a maximum of 1, so the bar is never given an empty
        // range.
        m_bar->SetMax(std::max(steps, 1));
        m_bar->Reset(0);
    };
    progress.step = [this](const std::string &caption) {
        m_progress->SetCaption(gui::ToQString(caption));
        m_bar->StepIt();
        // Lets the window repaint during the search, but user input is handled here as well. This
        // is why the handlers test the busy state.
        if (m_ctx.pumpEvents)
            m_ctx.pumpEvents();
    };
    const std::vector<FoundRow> rows = RunKanaSearch(request, m_ctx.folders.dataFolder, m_ctx.cache, progress);

    busy.lower();
    if (horses) {
        m_progress->hide();
        setFixedSize(kClientWidth, kClientHeight);
        if (auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget()))
            frame->adjustSize();
    }
    // The count is known only now, so column 0's header is replaced after the search.
    m_found->setCell(0, 0, FoundNameHeader(m_tab, rows.size()));
    if (gui::FillFoundList(*m_found, rows)) {
        m_found->setCurrentCell(0, 1);
        m_found->setTopRow(1);
        // Stable sorts: by name, and within one name by the second column.
        gui::SortGridByColumn(*m_found, 1, true);
        gui::SortGridByColumn(*m_found, 0, true);
        m_sortColumn = 0;
        m_found->setEnabled(true);
    }
    m_found->show();
    m_found->invalidateGrid();
    // Set last, so that no cell move made while filling can leave the selection armed.
    m_selectAllowed = false;
}

void SearchWindow::foundPressed(Qt::MouseButton button, QPoint pos)
{
    // A double click opens by its first press alone.
    const bool secondPress = std::exchange(m_secondPress, false);
    if (shell::CommandRefused(m_ctx))
        return;
    int col = -1, row = -1;
    m_found->cellAt(pos, &col, &row);
    if (row == 0) {
        // A double click on the header also reaches OpenFoundRecord, and this keeps it from
        // opening the current row.
        m_openAllowed = false;
        if (col < 0 || col >= static_cast<int>(m_ascending.size()))
            return;
        m_sortColumn = col;
        // Sorts in the column's stored direction and then flips it. A new search resets all
        // directions, so the first press sorts ascending and the second descending.
        gui::SortGridByColumn(*m_found, col, m_ascending[static_cast<std::size_t>(col)]);
        m_ascending[static_cast<std::size_t>(col)] = !m_ascending[static_cast<std::size_t>(col)];
        m_found->invalidateGrid();
        return;
    }
    if (button != Qt::LeftButton || row < 0)
        return;
    m_openAllowed = true;
    if (m_ctx.settings.GridClickMode && !secondPress)
        OpenFoundRecord();
}

void SearchWindow::OpenFoundRecord()
{
    const int row = m_found->row();
    if (!m_openAllowed || row < 1 || row >= m_found->rowCount() || !m_found->isEnabled() || !m_ctx.openLink)
        return;
    // The last column holds the record's code or number, which the kind for the searched tab turns
    // into a link.
    const FoundLink link = FoundRowLink(m_foundTab, m_found->cell(m_found->colCount() - 1, row));
    if (link.kind.empty() || link.key.empty())
        return;
    if (link.kind == "UM") {
        // Emptied before the horse is opened, so that no race date or jockey from an earlier link
        // goes along.
        m_ctx.state.SelectRaceDate.clear();
        m_ctx.state.LinkJockeyCode.clear();
    }
    m_ctx.openLink(link.kind, link.key);
}

// Keeps one line per label: a second sire replaces the first. The list box is not touched, as it
// is refilled when the detailed page is next shown, and the file is written with the next request.
void SearchWindow::addFoundRowTo(std::vector<std::string> &conditions, const std::string &label)
{
    const int row = m_found->row();
    // Only a row of found records: the list without results has none.
    if (m_found->isHidden() || !m_found->isEnabled() || row < 1 || row >= m_found->rowCount())
        return;
    const std::string line = label + m_found->cell(m_found->colCount() - 1, row) + ":" + m_found->cell(0, row);
    for (std::string &existing : conditions) {
        if (existing.compare(0, label.size(), label) == 0) {
            existing = line;
            return;
        }
    }
    conditions.push_back(line);
}

void SearchWindow::PMI_UmaClick()
{
    if (shell::CommandRefused(m_ctx))
        return;
    const char *label = nullptr;
    switch (m_foundTab) {
    case KensakuTab::Trainer: label = "調教師No　 "; break;
    case KensakuTab::Breeder: label = "生産者No　 "; break;
    case KensakuTab::Owner: label = "馬主No　　 "; break;
    case KensakuTab::Sire: label = "父馬No　　 "; break;
    case KensakuTab::Broodmare: label = "母馬No　　 "; break;
    default: return;
    }
    addFoundRowTo(m_horseConditions, sj(label));
}

void SearchWindow::PMI_RaceClick()
{
    if (shell::CommandRefused(m_ctx))
        return;
    const char *label = nullptr;
    // The tabs with a label are those RaceConditionEntryEnabled allows, less the horse tab, whose
    // rows add nothing here.
    switch (m_foundTab) {
    case KensakuTab::Jockey: label = "騎手名　　 "; break;
    case KensakuTab::Trainer: label = "調教師名　 "; break;
    case KensakuTab::Owner: label = "馬主名　　 "; break;
    default: return;
    }
    addFoundRowTo(m_raceConditions, sj(label));
}

void SearchWindow::drawKanaCell(QPainter &p, int col, int row, const QRect &rect)
{
    const int cell = row * kKanaColumns + col;
    if (KanaCellBlank(cell)) {
        p.fillRect(rect, gui::ToQColor(kPanelColour));
        return;
    }
    const bool works = KanaCellWorks(m_tab, cell);
    // m_kanaPressed keeps the grid's initial current cell from looking pressed before the user has
    // touched it.
    const bool lit = m_kanaPressed && col == m_kana->col() && row == m_kana->row();
    const QColor background = !works ? QColor(0x50, 0x60, 0x50) : lit ? QColor(0xFF, 0x70, 0x30) : QColor(0x20, 0x80, 0x40);
    p.fillRect(rect, background);
    // A lit cell swaps its light and dark edges, which makes the raised button look pushed in.
    const QColor light = lit ? Qt::black : Qt::white;
    const QColor dark = !works ? QColor(0x80, 0x80, 0x80) : lit ? Qt::white : Qt::black;
    const int l = rect.left(), t = rect.top(), r = rect.right(), b = rect.bottom();
    // The lines run one pixel further than the rectangle's right and bottom, so that the corner
    // pixels are drawn too.
    gui::CanvasLine(p, l, t, r + 1, t, light);
    gui::CanvasLine(p, l, t, l, b + 1, light);
    gui::CanvasLine(p, l, b, r + 1, b, dark);
    gui::CanvasLine(p, r, t, r, b + 1, dark);
    p.setFont(gui::CanvasFont(gui::GothicFamily(), 11, true));
    const QString character = gui::ToQString(KanaCellText(cell));
    gui::DrawPlainText(p, character, 11, look::kBlack, l + 4, t + 5, true);
    gui::DrawPlainText(p, character, 11, works ? look::kWhite : look::Rgb{0xC0, 0xC0, 0xC0}, l + 3, t + 4, true);
}

void SearchWindow::drawFoundCell(QPainter &p, int col, int row, const QRect &rect, gui::CellState state)
{
    look::Rgb colour = look::kBlack;
    if (row > 0) {
        const std::string &second = m_found->cell(1, row);
        const bool horses = m_foundTab == KensakuTab::Horse || m_foundTab == KensakuTab::Sire ||
                            m_foundTab == KensakuTab::Broodmare;
        // The second column's text gives the sex: blue for 牡, red for 牝 and dark green for ｾﾝ.
        // Name and second column share the colour; other columns stay black.
        if (horses && col <= 1) {
            if (second.find(sj("牡")) != std::string::npos)
                colour = {0, 0, 255};
            else if (second.find(sj("牝")) != std::string::npos)
                colour = {255, 0, 0};
            else if (second.find(sj("ｾﾝ")) != std::string::npos)
                colour = {0, 0x50, 0};
        } else if ((m_foundTab == KensakuTab::Jockey || m_foundTab == KensakuTab::Trainer) && col == 1) {
            // Here only the second column is coloured, and a text that is neither of the two
            // places turns grey.
            colour = second == sj("美浦") ? look::Rgb{0xDF, 0x60, 0} : second == sj("栗東") ? look::Rgb{0x80, 0, 0x80}
                                                                                        : look::Rgb{0x40, 0x40, 0x40};
        }
    }
    gui::DrawGridCell(*m_found, p, col, row, rect, state, m_sortColumn,
                      look::kWhite, colour, m_selectAllowed, false, -1);
}

} // namespace kv::search
