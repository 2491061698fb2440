/*
 * Builds the race card window and keeps its tabs, menus and grids in step with one CardState.
 * FormActivate takes over the current race, applies the controls that go with it and ends in
 * Page_DenmaChange, which also answers tab and combo changes. That method hands this window to the
 * free function of the same name, then shows the stack page for the tab in the outcome. The Build
 * methods fill the pages, and the last card model is kept for printing. One card grid serves both
 * the card page and the odds tab, so it has to be given back when the odds tab is left.
 */
#include "racecard/ui/racecardwindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPainter>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

#include "platform/gui/screenframe.h"
#include "platform/gui/buttonbar.h"
#include "platform/gui/drawing.h"
#include "platform/gui/borderedgradientpanel.h"
#include "platform/gui/gradientprogressbar.h"
#include "platform/gui/gradientpainter.h"
#include "platform/gui/stringgrid.h"
#include "platform/gui/uitext.h"
#include "personal/memofile.h"
#include "platform/text/cp932.h"
#include "racecard/cardactivation.h"
#include "racecard/cardbitmaps.h"
#include "racecard/conditiongrid.h"
#include "racecard/predictionbridge.h"
#include "racecard/ui/oddstab.h"
#include "racecard/ui/cardbars.h"
#include "racecard/ui/carddrawing.h"
#include "racecard/ui/cardprinting.h"
#include "racecard/oddsprint.h"
#include "racecard/ui/pastresultstab.h"
#include "racecard/ui/referencetab.h"
#include "racecard/ui/ticketpanel.h"

namespace kv::racecard {

namespace {

using gui::ToQString;

QString U(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// The card's owner-drawn tabs: a gradient per tab and its caption centred, outlined when active.
class CardTabBar : public QTabBar {
public:
    explicit CardTabBar(QWidget *parent) : QTabBar(parent) { setDrawBase(false); }

protected:
    // Every tab has the same size whatever its caption, so a longer caption does not widen its
    // tab.
    QSize tabSizeHint(int) const override { return {74, 20}; }
    QSize minimumTabSizeHint(int index) const override { return tabSizeHint(index); }

    // Paints all tabs without calling the base class, so anything QTabBar would draw itself, such
    // as icons or a focus frame, does not appear.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        QFont font(U("ＭＳ ゴシック"));
        font.setPointSize(9);
        font.setBold(true);
        painter.setFont(font);
        const QFontMetrics metrics(font);
        for (int i = 0; i < count(); ++i) {
            const QRect rect = tabRect(i);
            const bool active = i == currentIndex();
            const TabLook look = TabGradient(active);
            gui::FillGradient(painter, look.top, rect, look.bottom, true, false, look.top, true);
            const QString caption = tabText(i);
            const int x = TabCaptionX(rect.left(), rect.width(), metrics.horizontalAdvance(caption));
            if (active) {
                gui::DrawOutlinedText(painter, caption, 9, look::kWhite, look::kBlack, x, rect.top() + 3, true);
            } else {
                // The shade is drawn first and the black caption one pixel up and to the left over
                // it; in the other order the shade would cover the letters.
                gui::DrawPlainText(painter, caption, 9, kInactiveTabShade, x, rect.top() + 3, true);
                gui::DrawPlainText(painter, caption, 9, look::kBlack, x - 1, rect.top() + 2, true);
            }
        }
    }
};

} // namespace

// Creates the widgets once; the race comes later through FormActivate. m_services is given m_time,
// so m_time has to be declared before it in the class, since members are initialised in
// declaration order.
RaceCardWindow::RaceCardWindow(const shell::ScreenContext &context, QWidget *parent)
    : QWidget(parent),
      m_context(context),
      m_time(context.folders, context.cache),
      m_services(std::make_unique<DatabaseCardServices>(m_time, context.folders, context.cache, EnginePrediction())),
      m_card(context.settings.RateChoice),
      m_banner(kBannerWidth, kBannerHeight, QImage::Format_RGB888)
{
    // A job of the main window may still read what the window shows.
    gui::RefuseCloseWhile(*this, [this] { return m_context.state.Busy; });
    setWindowTitle(ToQString(m_card.Controls.caption));
    resize(770, 454);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xA3, 0xE4, 0xBA));
    setPalette(pal);
    QFont font(U("ＭＳ Ｐゴシック"));
    font.setPixelSize(12);
    setFont(font);
    m_banner.fill(gui::ToQColor(kBannerColour));
    // The odds kind is set with Busy raised so that the tab handler builds nothing; the card
    // then starts with Busy lowered, also inside the link that creates it.
    shell::BusyGuard busy(m_context.state);

    // Created before the button grids because each of them is attached to it as soon as it exists.
    m_bars = new CardBars(m_card, m_commands, m_context, this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_back = new gui::BorderedGradientPanel(this);
    m_back->setFixedHeight(40);
    auto *top = new QHBoxLayout(m_back);
    top->setContentsMargins(4, 9, 4, 9);
    m_menuBtn3 = new gui::StringGrid(m_back);
    m_menuBtn3->setObjectName("SG_MenuBtn3");
    m_bars->attach(*m_menuBtn3, BarMenu3);
    top->addWidget(m_menuBtn3);
    m_mask = new QComboBox(m_back);
    m_mask->setObjectName("CB_Mask");
    fillMaskList();
    m_mask->setMaxVisibleItems(20);
    top->addWidget(m_mask);
    m_shisu = new QSpinBox(m_back);
    m_shisu->setObjectName("SE_Shisu");
    m_shisu->setRange(0, 999);
    m_shisu->setSingleStep(5);
    // Set before valueChanged is connected further down, so the starting value does not run the
    // mask handler.
    m_shisu->setValue(80);
    top->addWidget(m_shisu);
    top->addStretch(1);
    m_menuBtn1 = new gui::StringGrid(m_back);
    m_menuBtn1->setObjectName("SG_MenuBtn1");
    m_bars->attach(*m_menuBtn1, BarMenu1);
    top->addWidget(m_menuBtn1);
    m_menuBtn2 = new gui::StringGrid(m_back);
    m_menuBtn2->setObjectName("SG_MenuBtn2");
    m_bars->attach(*m_menuBtn2, BarMenu2);
    top->addWidget(m_menuBtn2);
    layout->addWidget(m_back);

    m_tabs = new CardTabBar(this);
    m_tabs->setObjectName("Page_Denma");
    // The loop counter becomes the tab's index, and that index is compared with TabOdds, TabMemo
    // and the others, so the tabs must be added in the order of those constants.
    for (int t = 0; t < kTabCount; ++t)
        m_tabs->addTab(ToQString(TabCaption(t)));
    layout->addWidget(m_tabs);

    m_bannerLabel = new QLabel(this);
    m_bannerLabel->setObjectName("I_Banner");
    m_bannerLabel->setFixedHeight(kBannerHeight);
    m_bannerLabel->setPixmap(QPixmap::fromImage(m_banner));
    // The banner shows in the big card's header row (the cell drawing copies it there).
    m_bannerLabel->hide();

    m_pages = new QStackedWidget(this);
    auto *cardPage = new QWidget(m_pages);
    auto *cardLayout = new QVBoxLayout(cardPage);
    cardLayout->setContentsMargins(0, 0, 0, 0);
    cardLayout->setSpacing(0);
    m_graphTabs = new CardTabBar(cardPage);
    m_graphTabs->setObjectName("Tab_Graph");
    // The index of these tabs goes to the condition grid as its subTab, so their order matters as
    // well.
    for (int t = 0; t < kGraphTabCount; ++t)
        m_graphTabs->addTab(ToQString(GraphTabCaption(t)));
    m_graphTabs->hide();
    // The rate bar of the results by condition stands at the right of their tabs.
    auto *graphRow = new QHBoxLayout;
    graphRow->setContentsMargins(0, 0, 0, 0);
    graphRow->addWidget(m_graphTabs);
    graphRow->addStretch(1);
    m_rituBtn = new gui::StringGrid(cardPage);
    m_rituBtn->setObjectName(QStringLiteral("SG_RituBtn"));
    m_bars->attach(*m_rituBtn, BarRitu);
    m_rituBtn->hide();
    graphRow->addWidget(m_rituBtn);
    cardLayout->addLayout(graphRow);
    m_grid = new gui::StringGrid(cardPage);
    m_grid->setObjectName("SG_Denma");
    cardLayout->addWidget(setUpCellDrawing(cardPage), 1);
    m_memo = new QLineEdit(cardPage);
    m_memo->setObjectName("E_Memo");
    m_memo->hide();
    cardLayout->addWidget(m_memo);
    // The order of the addWidget calls fixes the page numbers used in Page_DenmaChange: card 0,
    // odds 1, reference 2, past results 3. A page inserted between them shifts the numbers there.
    m_pages->addWidget(cardPage);

    // The odds tab gets the card grid by reference and moves it into its own layout while it
    // shows. Its rebuild callback leads back to Page_DenmaChange with the name of the control that
    // changed.
    m_oddsTab = new OddsTab(m_context, m_card, *m_grid, [this](const char *sender) { Page_DenmaChange(sender); },
                            m_pages);
    // m_jikei, m_odds, m_sankou and m_kako only point at widgets that live in their tabs; this
    // window uses them but does not create them.
    m_jikei = &m_oddsTab->jikei();
    m_jikei->hide();
    m_odds = &m_oddsTab->oddsGrid();
    m_pages->addWidget(m_oddsTab);
    m_tickets = new TicketPanelWidget(m_card, m_context, *m_bars, m_commands, m_oddsTab);
    m_oddsTab->setBoxPanel(*m_tickets);
    // The ticket panel reaches the odds tab through these three functions alone: the kind chosen,
    // the stake units, and the list that receives the odds of expanded tickets.
    m_tickets->setHooks({[this] { return m_oddsTab->kind(); },
                         [this] { return static_cast<long long>(m_oddsTab->stakeUnits()); },
                         [this](const TicketOddsList &list) { m_oddsTab->showTicketOdds(list); }});
    m_reference = new ReferenceTab(m_context, m_card, m_pages);
    m_sankou = &m_reference->sankouGrid();
    m_pages->addWidget(m_reference);
    m_pastResults = new PastResultsTab(m_context, m_card, m_pages);
    m_kako = &m_pastResults->kakoGrid();
    m_pages->addWidget(m_pastResults);
    m_bars->attach(m_reference->choiceBar(), BarSankou1);
    m_bars->attach(m_reference->averageBar(), BarSankou2);
    m_bars->attach(m_pastResults->buttonBar(), BarKako);
    m_bars->attach(m_oddsTab->maskBar(), BarOdds2);
    m_oddsTab->maskBar().setFixedWidth(70);   // one button shown of the bar's two cells
    m_commands.on(CardCommand::OddsMask, [this](const CardClick &) { m_oddsTab->repaintGrids(); });
    m_reference->setOpenCellLink([this](gui::StringGrid &grid) { OpenLinkOfCell(grid); });
    m_sankou->setSelectCell([this](int col, int row) { return SG_DenmaSelectCell(col, row); });
    m_commands.on(CardCommand::Sankou, [this](const CardClick &click) { m_reference->SankouBarClick(click); });
    m_pastResults->setOpenCellLink([this](gui::StringGrid &grid) { OpenLinkOfCell(grid); });
    layout->addWidget(m_pages, 1);
    // Gives both grids a header row and column before the first race is taken.
    for (gui::StringGrid *grid : {m_grid, m_odds})
        showEmptyGrid(*grid);

    m_progress = new gui::BorderedGradientPanel(this);
    m_progress->setObjectName("GP_Progress");
    m_progress->setFixedHeight(20);
    m_bar = new gui::GradientProgressBar(m_progress);
    m_bar->setObjectName("PB_Bar");
    m_bar->move(200, 2);
    m_progress->hide();
    layout->addWidget(m_progress);

    m_popup = new QMenu(this);
    connect(m_popup->addAction(U("騎手成績分析(&K)...")), &QAction::triggered, this, [this] { M_KishuClick(true); });
    connect(m_popup->addAction(U("調教師成績分析(&C)...")), &QAction::triggered, this, [this] { M_KishuClick(false); });
    m_popup->addSeparator();
    connect(m_popup->addAction(U("レース成績リストに追加(&L)")), &QAction::triggered, this, [this] { M_AddSeisekiClick(); });
    connect(m_popup->addAction(U("お気に入り馬に追加(&F)")), &QAction::triggered, this, [this] { M_HListAddClick(); });
    m_popup->addSeparator();
    m_raceInfo = m_popup->addAction(U("レース情報の表示/非表示(I)"));
    m_raceInfo->setCheckable(true);
    m_raceInfo->setChecked(true);
    m_kaimeView = m_popup->addAction(U("推奨買い目の表示/非表示(&B)"));
    m_kaimeView->setCheckable(true);
    m_kaimeView->setChecked(true);
    m_kaimeView->setVisible(false);
    m_separator3 = m_popup->addSeparator();
    m_bakenchou = m_popup->addAction(U("馬券帳に記入(&B)"));
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_grid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { m_popup->popup(m_grid->mapToGlobal(pos)); });
    connect(m_bakenchou, &QAction::triggered, m_oddsTab, &OddsTab::bookWinOrPlace);
    connect(m_raceInfo, &QAction::triggered, this, [this] { MI_RaceInfoClick(); });

    // Connected after the tabs were added: QTabBar reports a current change when its first tab
    // goes in, which would otherwise run the handler on a half-built window.
    connect(m_tabs, &QTabBar::currentChanged, this, [this](int) { Page_DenmaChange("Page_Denma"); });
    connect(m_graphTabs, &QTabBar::currentChanged, this, [this](int) { Page_DenmaChange("Tab_Graph"); });
    connect(m_jikei, &QComboBox::currentIndexChanged, this, [this](int) { Page_DenmaChange("CB_Jikei"); });
    // The activated signal comes only from a user's choice, and also when the current item is
    // chosen again. currentIndexChanged would stay silent for that second choice.
    connect(m_mask, &QComboBox::activated, this, [this](int) { CB_MaskChange("CB_Mask"); });
    connect(m_shisu, &QSpinBox::valueChanged, this, [this](int) { CB_MaskChange("SE_Shisu"); });
    registerCardCommands();
    registerTicketCommands();
    m_commands.on(CardCommand::Print, [this](const CardClick &) { printCommand(); });
}

// The child widgets are deleted by the QWidget base after m_card is already gone, so the tabs that
// hold it by reference must not use it in their destructors.
RaceCardWindow::~RaceCardWindow()
{
    m_card.ClearCardData();
}

// The odds tab is printed through its OddsPrintSource side, which can switch kinds and rebuild.
// The other tabs print the card model of the last BuildCardGrid, so they depend on that model
// being current.
void RaceCardWindow::printCommand()
{
    if (m_tabs->currentIndex() == TabOdds) {
        print::QtPagePrinter printer(PageSetupOf(m_context.settings), m_printTarget);
        const PrintGuard guard{m_context.state.Busy, m_context.dataAccessBlocked};
        PrintOdds(m_card, *m_oddsTab, PrintSettingsOf(m_context.settings), guard, printer, m_context.notifier);
    } else {
        // Both images are passed by address, so they have to stay alive until PrintCardPage
        // returns.
        const QImage silks = SilksImage(m_card.SilksStrip);
        const QImage marks = MarkSprite(Kigou());
        PrintCardPage(m_context, m_card, m_cardModel, m_tabs->currentIndex(), {&marks, &silks}, m_printTarget);
    }
    // "印刷" stays off until the pointer leaves it.
    if (DisablePrintButton(m_card.Bars[BarMenu3]))
        m_bars->repaint(BarMenu3);
}

// Leaves a blank grid with one header row and one header column. The row count is the runners plus
// the header but never under 2, so a row remains below the header: 16 runners give 17 rows, none
// give 2.
void RaceCardWindow::showEmptyGrid(gui::StringGrid &grid)
{
    grid.clearCells();
    grid.setColCount(2);
    grid.setRowCount(std::max(2, m_card.RunnerCount + 1));
    grid.setFixedRows(1);
    grid.setFixedCols(1);
}

int RaceCardWindow::activeTab() const
{
    return m_tabs->currentIndex();
}

// A change of index emits currentChanged and so builds the page through Page_DenmaChange. Choosing
// the tab that is already current emits nothing and builds nothing.
void RaceCardWindow::selectTab(int tab)
{
    m_tabs->setCurrentIndex(tab);
}

// Takes the current race into the card when the window is activated. If ActivateCard declines,
// only the visibility of the CB_Jikei combo is refreshed and the pages stay as they were.
void RaceCardWindow::FormActivate()
{
    bool newRace = m_context.state.TakePending(shell::ScreenKind::Denma);
    const shell::OptionSettings &o = m_context.settings;
    CardSettings settings{o.UseTimeSeriesOdds, o.KaimeViewChecked, o.RaceInfoChecked,
                          o.BetAmount,         o.ShowBoxPanel,     o.PastRunCount};
    const bool took =
        ActivateCard(m_card, m_context.currentRace, settings, *m_services, newRace, m_context.state.BakenRaceKey);
    m_jikei->setVisible(m_card.Controls.jikeiVisible);
    if (!took)
        return;
    // Both tabs drop what they show of the previous race; the past results are searched again only
    // when they are next built.
    m_reference->reset();
    m_pastResults->reset();
    applyControls();
    drawBanner();
    takeRacePictures();
    // GridReady stays down while the mask handler runs, because the grid still holds the cells of
    // the previous build. It goes up again before Page_DenmaChange starts the new one.
    m_card.GridReady = false;
    {
        const QSignalBlocker block(m_mask);
        m_mask->setCurrentIndex(0);
    }
    CB_MaskChange("FormActivate");
    m_card.GridReady = true;
    Page_DenmaChange("FormActivate");
}

void RaceCardWindow::ClearCardData()
{
    m_card.ClearCardData();
}

// Copies the card's CardControls into the widgets. Changes to the combos are kept from their
// handlers, since FormActivate runs the mask and page handlers itself afterwards.
void RaceCardWindow::applyControls()
{
    const CardControls &c = m_card.Controls;
    setWindowTitle(ToQString(c.caption));
    m_grid->setToolTip(ToQString(c.hint));
    if (!c.kakoVisible)
        m_pastResults->reset();
    m_kaimeView->setChecked(c.kaimeViewChecked);
    m_raceInfo->setChecked(c.raceInfoChecked);
    // The spin box is not blocked, so a new value here passes through valueChanged to
    // CB_MaskChange with the sender SE_Shisu.
    if (c.shisu != m_shisu->value())
        m_shisu->setValue(c.shisu);
    {
        // Without the blocker, refilling a list and choosing index 2 could run the page handler
        // three times: at clear(), at the first item added and at setCurrentIndex.
        const QSignalBlocker block(m_jikei);
        m_jikei->clear();
        for (const std::string &item : c.jikeiItems)
            m_jikei->addItem(ToQString(item));
        m_jikei->setCurrentIndex(c.jikeiIndex);
    }
    m_jikei->setVisible(c.jikeiVisible);
    {
        const QSignalBlocker block(m_mask);
        m_mask->setCurrentIndex(c.maskIndex);
    }
    m_bakenchou->setEnabled(c.bakenchouEnabled);
    m_oddsTab->applyControls(c);
    // The bar starts at x 200, so 228 leaves 28 pixels free at its right: a window 770 wide gives
    // a bar of 542 that ends at 742. The lower bound of 0 keeps a very narrow window from asking
    // for a negative width.
    m_bar->setFixedWidth(std::max(0, width() - 228));
    for (gui::StringGrid *bar : {m_menuBtn1, m_menuBtn2, m_menuBtn3})
        bar->invalidateGrid();
}

void RaceCardWindow::drawBanner()
{
    // The fill removes the previous race's lines, as the same image is used again for each race.
    m_banner.fill(gui::ToQColor(kBannerColour));
    QPainter painter(&m_banner);
    painter.setFont(QFont(U("ＭＳ Ｐゴシック")));
    for (const BannerLine &line : m_card.Controls.banner)
        gui::DrawOutlinedText(painter, ToQString(line.text), line.size, look::kWhite, look::kBlack, line.x, line.y,
                              true);
    // The painter is ended before the image is read for the label, so that the drawing on it is
    // complete.
    painter.end();
    m_bannerLabel->setPixmap(QPixmap::fromImage(m_banner));
}

// Runs the tab logic for the control named by sender and then follows its outcome. When nothing
// was built it returns at once, leaving the page, menu entries and focus untouched.
void RaceCardWindow::Page_DenmaChange(const char *sender)
{
    CardTabContext context{m_context.state.Busy, m_context.state.HelpTopicIndex, {}, m_context.notifier};
    CardTabOutcome out = racecard::Page_DenmaChange(m_card, m_tabs->currentIndex(), sender, context, *this);
    if (!out.built)
        return;
    {
        // The outcome may name another tab than the one clicked. Setting it unblocked would emit
        // currentChanged and enter this method a second time.
        const QSignalBlocker block(m_tabs);
        m_tabs->setCurrentIndex(out.tab);
        m_tabs->update();
    }
    m_card.ActiveTab = out.tab;
    m_separator3->setVisible(out.bakenchouVisible);
    m_bakenchou->setVisible(out.bakenchouVisible);
    m_grid->setScrollBarsShown(true);
    if (out.resetLeftColumn)
        m_grid->setLeftCol(0);
    m_graphTabs->setVisible(out.tab == TabGaitou);
    m_rituBtn->setVisible(out.tab == TabGaitou);
    // The card grid goes back to the card page before the stack is switched; otherwise that page
    // would show without its grid.
    if (out.tab != TabOdds)
        m_oddsTab->releaseRunnerList();
    if (out.tab == TabMemo) {
        // Filling the box is a change too: it rewrites the same note, or writes nothing.
        m_memo->setText(ToQString(personal::DecodeMemoText(m_card.RaceMemo)));
    }
    m_memo->setVisible(out.tab == TabMemo);
    // The tabs not named here share page 0, where the same grid is filled differently for each of
    // them.
    switch (out.tab) {
    case TabOdds: m_pages->setCurrentIndex(1); break;
    case TabSankou: m_pages->setCurrentIndex(2); break;
    case TabKako: m_pages->setCurrentIndex(3); break;
    default: m_pages->setCurrentIndex(0); break;
    }
    m_grid->show();
    // Focus is moved only to a widget that is really on screen, so this check has to follow the
    // page switch.
    if (out.focus == CardTabOutcome::Focus::Jikei && m_jikei->isVisible())
        m_jikei->setFocus();
    else if (out.focus == CardTabOutcome::Focus::CardGrid && m_grid->isVisible())
        m_grid->setFocus();
}

// Rewrites all the item texts, because each one shows whether its mask is on. The chosen item is
// kept; on the first call the empty combo reports -1, which becomes 0.
void RaceCardWindow::fillMaskList()
{
    const QSignalBlocker block(m_mask);
    const int current = std::max(0, m_mask->currentIndex());
    m_mask->clear();
    for (int item = 0; item < kMaskItemCount; ++item)
        m_mask->addItem(ToQString(MaskItemText(item, m_masks.on[static_cast<std::size_t>(item)])));
    m_mask->setCurrentIndex(current);
}

// Applies a mask or SE_Shisu change to the card. The list is refilled afterwards because the
// handler is given m_masks, from which the item texts are made.
void RaceCardWindow::CB_MaskChange(const char *sender)
{
    MaskChangeOutcome out = racecard::CB_MaskChange(m_card, m_masks, m_mask->currentIndex(), sender,
                                                    m_shisu->value(), m_context.settings.PastRunCount,
                                                    m_context.state.Busy, false);
    if (!out.handled)
        return;
    fillMaskList();
    if (out.repaint)
        m_grid->invalidateGrid();
    // Only these two tabs show the runners in the card grid by themselves, so on the others the
    // focus stays where the user left it.
    const int tab = m_tabs->currentIndex();
    if (out.focusGrid && m_grid->isVisible() && (tab == TabDenma || tab == TabDenmaMini))
        m_grid->setFocus();
}

void RaceCardWindow::showModel(const CardGridModel &model)
{
    ShowModelIn(*m_grid, model);
    m_builtRow0Height = model.row0Height;
}

// Fills the shared grid for one tab: the two runner cards by one builder, all other tabs by the
// condition grid. A model is built first and shown afterwards, so the grid keeps its old cells
// while the work runs.
void RaceCardWindow::BuildCardGrid(int tab)
{
    if (!m_card.holdsRace()) {
        // The stored model is emptied along with the grid, so that printing does not bring back
        // the race shown before.
        showEmptyGrid(*m_grid);
        m_cardModel = {};
        return;
    }
    CardGridModel model;
    if (tab == TabDenma || tab == TabDenmaMini) {
        racecard::BuildCardGrid(m_card, tab == TabDenma, {m_context.settings.PastRunCount, m_raceInfo->isChecked()},
                                model);
    } else {
        ConditionGridOptions options;
        options.subTab = m_graphTabs->currentIndex();
        // The width is taken from the page stack, not from the grid, whose own width may differ
        // from the space available.
        options.gridWidth = m_pages->width();
        options.readMemo = [this](std::string_view kind, std::string_view key) {
            return m_context.readers.ReadMemo(kind, key);
        };
        const QFontMetrics metrics(m_grid->font());
        // The font metrics are captured by value, so the function does not depend on the local
        // variable above.
        options.textWidth = [metrics](std::string_view text) { return metrics.horizontalAdvance(ToQString(text)); };
        options.progress = [this](int step, int count, const std::string &caption) {
            stepProgress(step, count, caption);
        };
        BuildConditionGrid(m_card, tab, options, model);
        // stepProgress shows the panel at step 1 but does not hide it, so each caller has to do
        // that after its build.
        m_progress->hide();
    }
    // The model is moved into m_cardModel last, since the grid is filled from it first. Until
    // then, and so during afterGridBuilt, m_cardModel still holds the previous build.
    showModel(model);
    afterGridBuilt(tab);
    m_cardModel = std::move(model);
}

void RaceCardWindow::BuildOddsPage()
{
    // The runner list takes the width of the odds tab, not that of the graph tabs' grid.
    releaseGridWidth();
    // This must run first: the panel's visibility and box types below are read from the model that
    // build() leaves behind.
    m_oddsTab->build();
    // The odds page chose the box kind by its rules and stored its code; the panel takes it up.
    m_tickets->setVisible(m_oddsTab->model().boxPanelVisible);
    m_tickets->setEnabled(m_card.Controls.boxEnabled);
    m_tickets->BuildBoxTypes(m_oddsTab->model().kind);
}

// Advances the progress bar by one step per call. Only step 1 sets the scale, clears the bar and
// shows the panel: with a count of 5, the first call sets the maximum to 5 and five calls fill it.
// A build that starts at another step would keep the old scale.
void RaceCardWindow::stepProgress(int step, int count, const std::string &caption)
{
    m_progress->SetCaption(ToQString(caption));
    if (step == 1) {
        m_bar->SetMax(count);
        m_bar->Reset(0);
        m_progress->show();
    }
    m_bar->StepIt();
    // pumpEvents may be unset. When it is set it runs with the build still on the stack, so
    // whatever it sets off has to cope with a page that is only partly built.
    if (m_context.pumpEvents)
        m_context.pumpEvents();
}

void RaceCardWindow::BuildReferenceRaces(int mode)
{
    m_reference->BuildReferenceRaces(mode);
}

int RaceCardWindow::ReferenceDistanceCount()
{
    return m_reference->ReferenceDistanceCount();
}

void RaceCardWindow::CB_KyoriChange()
{
    m_reference->CB_KyoriChange();
}

void RaceCardWindow::BuildPastResults()
{
    m_pastResults->BuildPastResults(
        [this](int step, int count, const std::string &caption) { stepProgress(step, count, caption); });
    m_progress->hide();
    // isVisibleTo asks whether the grid would show if its tab did. isVisible would be false here
    // on a first visit, because Page_DenmaChange switches the stack only after the build. With no
    // races found the grid is hidden and this becomes false.
    m_card.Controls.kakoVisible = m_kako->isVisibleTo(m_pastResults);
}

// Fits the MDI frame to the area on the first show only, so a size the user chose later survives
// hiding and showing. Outside an MDI frame the cast gives null and the size from the constructor
// stays.
void RaceCardWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_placed)
        return;
    m_placed = true;
    if (auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget())) {
        frame->setMinimumSize(kMinTrackWidth, kMinTrackHeight);
        // Four pixels are left free in each direction, unless that would go below the minimum: a
        // viewport 1200 wide gives 1196.
        if (QMdiArea *area = frame->mdiArea())
            frame->setGeometry(0, 0, std::max(kMinTrackWidth, area->viewport()->width() - 4),
                               std::max(kMinTrackHeight, area->viewport()->height() - 4));
    }
}

// Uses the same width rule as applyControls. The resize in the constructor comes before m_bar
// exists, but Qt holds back the resize event of a widget that is not yet shown, so the pointer is
// set by the time this runs.
void RaceCardWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_bar->setFixedWidth(std::max(0, width() - 228));
}

} // namespace kv::racecard
