#pragma once

#include <QWidget>

#include "shell/screenhost.h"
#include "calendar/exportracecontext.h"
#include "calendar/textexport.h"
#include "calendar/weekgrid.h"
#include "calendar/weekraces.h"
#include "calendar/weeksearch.h"
#include "platform/gui/stringgrid.h"
#include "platform/look/gridbutton.h"

class QComboBox;
class QLineEdit;
class QListWidget;

namespace kv::shell {
struct ScreenContext;
}

namespace kv::gui {
class BorderedGradientPanel;
}

namespace kv::calendar {

// This week's races "レース一覧": the week's meeting days, and for the chosen day the races of up to
// three racecourses side by side with each meeting's weather and going and a check column that
// chooses the races of the text exports; the mode box turns the grid into a search of the day's
// runners; the settings panel edits the saved search keywords.
class WeekRacesWindow : public QWidget, public shell::ScreenWindow {
    Q_OBJECT
public:
    WeekRacesWindow(const shell::ScreenContext &context, QWidget *parent = nullptr);

    // Lists the meetings handed over while the window is being opened for them.
    void FormActivate() override;
    // Builds the race list of the chosen day, or repeats the search for it.
    void BX_KaisaiChange();
    // Runs the search of the chosen target, or rebuilds the race list for "レース一覧".
    void BX_KensakuChange();
    // The bars' commands by caption.
    void runCommand(const std::string &caption);
    // Writes the ticked races as the race-card ("ﾃｷｽﾄ表") or the suggested-bets ("ﾃｷｽﾄ目") file.
    void SB_TextClick(TextExportMode mode);
    // What the current cell opens ("DE" or "RA"; a horse in the search list).
    void OpenLinkOfCell(std::string_view kind);

    // The race keys whose "◎" marks are set, course by course (empty in the search list).
    [[nodiscard]] std::vector<std::string> tickedRaceKeys() const;
    [[nodiscard]] bool searchMode() const;

    QComboBox *dayBox() const { return m_days; }
    QComboBox *modeBox() const { return m_mode; }
    QLineEdit *searchEdit() const { return m_search; }
    gui::StringGrid *grid() const { return m_grid; }
    gui::StringGrid *menuBar() const { return m_menuGrid1; }
    const look::GridButtonState &menuBarState() const { return m_menuBar1; }
    QWidget *optionPanel() const;
    QComboBox *optionTargetBox() const { return m_optionTarget; }
    QLineEdit *optionEdit() const { return m_optionEdit; }
    QListWidget *optionList() const { return m_optionList; }
    const std::vector<std::string> &keywordLists() const { return m_kensakuLines; }

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildRaceList();
    void showSearchRows(const std::vector<WeekSearchRow> &rows);
    void setOwnControlsEnabled(bool enabled);
    void drawCell(QPainter &painter, int col, int row, const QRect &rect, gui::CellState state);
    void drawRaceListHeader(QPainter &painter, int col, int row, const QRect &rect);
    bool SG_DenmaSelectCell(int col, int row);
    void SG_DenmaMouseDown(Qt::MouseButton button, QPoint pos);
    void SG_DenmaMouseMove(QPoint pos);
    void SG_DenmaDblClick();
    void SG_DenmaKeyDown();
    void GP_BackMouseMove();
    void SB_OptionClick();
    void BX_OptionChange();
    void E_OptionChange();
    void LB_OptionClick();
    void addKeyword();
    void deleteKeyword();
    [[nodiscard]] WeekCellText cellText() const;

    const shell::ScreenContext &m_context;
    std::vector<std::string> m_kensakuLines;
    std::string m_meetingKeys;
    std::vector<std::string> m_dayItems;
    std::array<bool, 3> m_courseAllChecked{true, true, true};
    bool m_gridTouched = false;
    int m_sortColumn = -1;
    std::array<bool, kSearchColumns> m_sortAscending{};
    int m_keywordWidth = 36;
    bool m_placed = false;
    gui::BorderedGradientPanel *m_back = nullptr;
    gui::StringGrid *m_menuGrid1 = nullptr;
    gui::StringGrid *m_menuGrid2 = nullptr;
    QComboBox *m_days = nullptr;
    QComboBox *m_mode = nullptr;
    QLineEdit *m_search = nullptr;
    std::array<gui::BorderedGradientPanel *, 3> m_going{};
    gui::StringGrid *m_grid = nullptr;
    gui::BorderedGradientPanel *m_option = nullptr;
    QComboBox *m_optionTarget = nullptr;
    QLineEdit *m_optionEdit = nullptr;
    QListWidget *m_optionList = nullptr;
    look::GridButtonState m_menuBar1;
    look::GridButtonState m_menuBar2;
    ExportRaceContext m_exportRace;
};

} // namespace kv::calendar
