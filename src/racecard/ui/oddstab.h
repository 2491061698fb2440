#pragma once

#include <functional>

#include <QWidget>

#include "shell/screencontext.h"
#include "racecard/cardstate.h"
#include "racecard/oddsdrawing.h"
#include "racecard/oddspage.h"
#include "racecard/oddsprint.h"
#include "racecard/ticketodds.h"

class QBoxLayout;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QSpinBox;
class QVBoxLayout;

namespace kv::gui {
class StringGrid;
}

namespace kv::racecard {

// The odds tab of the race card: the row of settings, the runner list (the card grid, taken in
// while the tab shows), the odds settings, the matrix, the list by odds and the box panel. The
// texts come from BuildOddsPageModel; this only shows them, paints them and passes clicks on.
class OddsTab : public QWidget, public OddsPrintSource {
    Q_OBJECT
public:
    // rebuild: runs the card's tab handler with the name of the control that changed.
    OddsTab(const shell::ScreenContext &context, CardState &card, gui::StringGrid &runnerList,
            std::function<void(const char *sender)> rebuild, QWidget *parent);

    // Builds the page for the kind chosen (BuildOddsPage); its messages go to `notifier`.
    void build();
    void build(Notifier &notifier);
    // Gives the card grid back to where it stood before the tab took it.
    void releaseRunnerList();
    // Puts the box panel of the ticket commands in the place of P_Box.
    void setBoxPanel(QWidget &panel);
    // The odds of the expanded tickets ("オッズ" of the box panel) in the list.
    void showTicketOdds(const TicketOddsList &list);
    // Applies the activation's stake and its visibility.
    void applyControls(const CardControls &controls);

    // M_BakenchouClick: a win or place ticket on the runner list's current row.
    void bookWinOrPlace();
    // SG_OddsDblClick of the matrix or the list.
    void bookCombination(bool fromList);

    [[nodiscard]] gui::StringGrid &oddsGrid() { return *m_odds; }
    [[nodiscard]] gui::StringGrid &ninkiGrid() { return *m_ninki; }
    [[nodiscard]] QComboBox &jikei() { return *m_jikei; }
    [[nodiscard]] QComboBox &boxType() { return *m_boxType; }
    [[nodiscard]] QWidget &boxPanel() { return *m_box; }
    [[nodiscard]] QLabel &dateLabel() { return *m_date; }
    [[nodiscard]] gui::StringGrid &maskBar() { return *m_maskBar; }   // SG_OddsBtn2
    [[nodiscard]] int kind() const;
    void setKind(int k);
    [[nodiscard]] int stakeUnits() const;
    [[nodiscard]] const OddsPageModel &model() const { return m_model; }

    // Repaints the matrix and the list (the mask or the range changed).
    void repaintGrids();

    // The page as the odds printing rebuilds and reads it.
    [[nodiscard]] int shownKind() const override { return kind(); }
    [[nodiscard]] bool oddsGridShown() const override;
    [[nodiscard]] bool allPrint() const override;
    void setOnScreen(bool onScreen) override;
    bool showKind(int k) override;
    [[nodiscard]] const CardGridModel &runnerList() const override { return m_printRunners; }
    [[nodiscard]] const CardGridModel &oddsGrid() const override { return m_printMatrix; }
    [[nodiscard]] std::string oddsTime() const override { return m_model.dateLabel; }
    [[nodiscard]] OddsSales sales() const override;

    // Run after the box kind changed (BX_BoxTypeChange); by default it only takes the kind's code.
    std::function<void()> boxTypeChanged;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void takeRunnerList();
    void showRunnerList();
    void showMatrix();
    void showList();
    [[nodiscard]] OddsMask mask() const;
    [[nodiscard]] bool refused() const;
    void pick(bool fromList);
    void takeBoxKind();

    const shell::ScreenContext &m_ctx;
    CardState &m_card;
    gui::StringGrid &m_runners;
    std::function<void(const char *)> m_rebuild;
    OddsPageModel m_model;
    CardGridModel m_printRunners;   // the runner list and the matrix as the last build left them
    CardGridModel m_printMatrix;
    QBoxLayout *m_home = nullptr;   // where the card grid stood
    int m_homeIndex = -1;
    int m_homeStretch = 0;

    QWidget *m_left = nullptr;        // P_Odds
    QVBoxLayout *m_leftLayout = nullptr;
    QSpinBox *m_stake = nullptr;      // SE_Baken
    QLabel *m_stakeLabel = nullptr;
    gui::StringGrid *m_maskBar = nullptr;   // SG_OddsBtn2
    QSpinBox *m_lo = nullptr;         // SE_Odds1
    QSpinBox *m_hi = nullptr;         // SE_Odds2
    QCheckBox *m_allPrint = nullptr;  // CB_AllPrint
    QLabel *m_date = nullptr;         // L_OddsDate
    QComboBox *m_jikei = nullptr;     // CB_Jikei
    QButtonGroup *m_kinds = nullptr;  // RG_Odds
    QCheckBox *m_boxCheck = nullptr;  // CB_Box
    QWidget *m_trifecta = nullptr;    // P_3tanjiku
    QComboBox *m_layout = nullptr;    // BX_3tanJiku
    QCheckBox *m_combined = nullptr;  // CB_3tanOdds
    gui::StringGrid *m_odds = nullptr;    // SG_Odds
    gui::StringGrid *m_ninki = nullptr;   // SG_Ninki
    QWidget *m_box = nullptr;         // P_Box
    QWidget *m_boxPanel = nullptr;    // the ticket commands' panel in its place
    QVBoxLayout *m_rightLayout = nullptr;
    QComboBox *m_boxType = nullptr;   // BX_BoxType
};

} // namespace kv::racecard
