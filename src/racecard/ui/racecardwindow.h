#pragma once

#include <array>
#include <memory>

#include <QImage>
#include <QWidget>

#include "shell/screencontext.h"
#include "shell/screenhost.h"
#include "platform/print/pageprinter.h"
#include "race/timeanalysis.h"
#include "racecard/cardcommands.h"
#include "racecard/cardlinks.h"
#include "racecard/cardservices.h"
#include "racecard/cardstate.h"
#include "racecard/cardgrid.h"
#include "racecard/cardtabs.h"
#include "racecard/graphtexts.h"
#include "racecard/pastmasks.h"
#include "racecard/ui/carddrawing.h"

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QLineEdit;
class QMenu;
class QSpinBox;
class QStackedWidget;
class QTabBar;

namespace kv::gui {
class StringGrid;
class BorderedGradientPanel;
class GradientProgressBar;
} // namespace kv::gui

namespace kv::racecard {

class OddsTab;
class TicketPanelWidget;
class CardBars;
class PastResultsTab;
class ReferenceTab;

// The race card "出馬表": one race at a time from the main window's race cache. The state and
// every text are the core's (CardState); the window puts them into its controls and grids.
class RaceCardWindow : public QWidget, public shell::ScreenWindow, private CardTabBuilders {
    Q_OBJECT
public:
    RaceCardWindow(const shell::ScreenContext &context, QWidget *parent = nullptr);
    ~RaceCardWindow() override;

    void FormActivate() override;
    void ClearCardData() override;

    [[nodiscard]] const CardState &card() const { return m_card; }
    // The race banner as drawn for the race (600 x 72).
    [[nodiscard]] const QImage &banner() const { return m_banner; }
    [[nodiscard]] int activeTab() const;
    // Makes the tab active as a click on it does.
    void selectTab(int tab);
    [[nodiscard]] gui::StringGrid &cardGrid() { return *m_grid; }
    [[nodiscard]] QTabBar &tabBar() { return *m_tabs; }
    [[nodiscard]] OddsTab &oddsTab() { return *m_oddsTab; }
    [[nodiscard]] TicketPanelWidget &ticketPanel() { return *m_tickets; }

    // Lets tests and the benchmark give the card an engine.
    void setPredict(PredictFunction predict) { m_services->setPredict(std::move(predict)); }

    // Where "印刷" sends its page: the print dialog unless a PDF file is given.
    void setPrintTarget(print::PrintTarget target) { m_printTarget = std::move(target); }
    // The "印刷" command of the button bar.
    void printCommand();
    // The dispatch table of the button bars: an operation registers its action by command.
    [[nodiscard]] CardCommands &commands() { return m_commands; }
    // The bars on their grids: attach a bar's grid, clear hovers, repaint after a state change.
    [[nodiscard]] ReferenceTab &referenceTab() { return *m_reference; }
    [[nodiscard]] PastResultsTab &pastResultsTab() { return *m_pastResults; }
    [[nodiscard]] CardBars &bars() { return *m_bars; }
    // The memo tab's note box.
    [[nodiscard]] QLineEdit &memoBox() { return *m_memo; }

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void BuildCardGrid(int tab) override;
    void BuildOddsPage() override;
    void BuildReferenceRaces(int mode) override;
    int ReferenceDistanceCount() override;
    void CB_KyoriChange() override;
    void BuildPastResults() override;

    void Page_DenmaChange(const char *sender);
    void applyControls();
    void drawBanner();
    // Navigation, links, the popup, the race memo and the simulation (denmanavigation.cpp).
    void registerCardCommands();
    void registerTicketCommands();
    void SB_LeftClick();
    void SB_SeisekiClick();
    void SB_SimClick();
    void openLink(const CardLink &link);
    void OpenLinkOfCell(gui::StringGrid &grid);
    void SG_DenmaMouseDown(Qt::MouseButton button, QPoint pos);
    void SG_DenmaDblClick();
    void SG_DenmaClick();
    void GP_BackMouseMove(QObject *sender, QPoint pos);
    void M_KishuClick(bool jockey);
    void M_AddSeisekiClick();
    void M_HListAddClick();
    void MI_RaceInfoClick();
    void E_MemoChange();
    [[nodiscard]] bool commandRefused() const;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Mouse movement over the panel counts as movement over the card's background: the bars lose
    // their hover.
    void trackBackground(QWidget *panel);
    void showEmptyGrid(gui::StringGrid &grid);
    void showModel(const CardGridModel &model);
    // One step of the progress line under the tabs (the bar's maximum is set at step 1).
    void stepProgress(int step, int count, const std::string &caption);
    void fillMaskList();
    void CB_MaskChange(const char *sender);

    // Cell drawing, silks and graphs (racecardwindowcells.cpp).
    [[nodiscard]] CardDrawing cardDrawing() const;
    // Makes the card grid draw its cells and the graph beside it (on the page of the grid).
    QWidget *setUpCellDrawing(QWidget *page);
    void takeRacePictures();
    void afterGridBuilt(int tab);
    // The grid's width follows its layout again (the graph tabs fix it).
    void releaseGridWidth();
    bool SG_DenmaSelectCell(int col, int row);
    void drawGraph(int tab, int runner);

    const shell::ScreenContext &m_context;
    race::TimeAnalysis m_time;
    std::unique_ptr<DatabaseCardServices> m_services;
    CardState m_card;
    QImage m_banner;
    QImage m_marks;    // the mark symbols, black on transparent
    QImage m_silks;    // the silks strip of the race
    GraphRows m_graphRows;
    QWidget *m_graph = nullptr;   // I_Taijyu: the index and weight graphs
    QPlainTextEdit *m_runnerMemo = nullptr;   // M_Memo: the selected runner's memo on tab 8
    MaskList m_masks;
    CardGridModel m_cardModel;   // the card grid as last built, which the print reads
    print::PrintTarget m_printTarget;
    bool m_placed = false;
    CardCommands m_commands;
    CardBars *m_bars = nullptr;
    QPoint m_mouseDown;          // the last press on the card grid
    int m_builtRow0Height = 0;   // the header row's height as the shown tab built it

    gui::BorderedGradientPanel *m_back = nullptr;
    gui::StringGrid *m_menuBtn3 = nullptr;
    gui::StringGrid *m_menuBtn1 = nullptr;
    gui::StringGrid *m_menuBtn2 = nullptr;
    QComboBox *m_mask = nullptr;
    QSpinBox *m_shisu = nullptr;
    QLabel *m_bannerLabel = nullptr;
    QTabBar *m_tabs = nullptr;
    QTabBar *m_graphTabs = nullptr;
    QComboBox *m_jikei = nullptr;
    QStackedWidget *m_pages = nullptr;
    gui::StringGrid *m_grid = nullptr;        // SG_Denma: tabs 0, 1 and 5 to 8
    OddsTab *m_oddsTab = nullptr;             // tab 2
    gui::StringGrid *m_odds = nullptr;        // SG_Odds
    TicketPanelWidget *m_tickets = nullptr;   // P_Box
    gui::StringGrid *m_sankou = nullptr;      // SG_Sankou
    gui::StringGrid *m_kako = nullptr;        // SG_Kako
    ReferenceTab *m_reference = nullptr;      // tab 3
    PastResultsTab *m_pastResults = nullptr;  // tab 4
    gui::BorderedGradientPanel *m_progress = nullptr;
    gui::GradientProgressBar *m_bar = nullptr;
    QMenu *m_popup = nullptr;
    QAction *m_kaimeView = nullptr;
    QAction *m_raceInfo = nullptr;
    QAction *m_bakenchou = nullptr;
    QAction *m_separator3 = nullptr;
    QLineEdit *m_memo = nullptr;   // E_Memo
    gui::StringGrid *m_rituBtn = nullptr;   // the rate bar of the results by condition
};

} // namespace kv::racecard
