#pragma once

#include <array>
#include <string>
#include <vector>

#include <QWidget>

#include "shell/screenhost.h"
#include "platform/gui/stringgrid.h"
#include "search/conditionfields.h"
#include "search/conditionlines.h"
#include "search/kensakutabs.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QSpinBox;
class QStackedWidget;

namespace kv::shell {
struct ScreenContext;
}

namespace kv::gui {
class CommandBar;
class BorderedGradientPanel;
class GradientProgressBar;
} // namespace kv::gui

namespace kv::search {

class KensakuTabStrip;

// The search window ("検索"): eight tabs of record kinds, the kana-initial name search on one page
// and the detailed search, which edits the horse or race conditions, on the other.
class SearchWindow : public QWidget, public shell::ScreenWindow {
    Q_OBJECT

public:
    SearchWindow(const shell::ScreenContext &context, QWidget *parent = nullptr);

    void FormActivate() override;

    // The tab and page switches as the user makes them.
    void selectTab(KensakuTab tab);
    void selectPage(KensakuPage page);
    [[nodiscard]] KensakuTab tab() const { return m_tab; }
    [[nodiscard]] KensakuPage page() const { return m_page; }

    // Chooses a field of the field list as a click on it would.
    void chooseField(int index);

    // The line build from the editor's controls, and the read-back of BX_Kensaku's selected line.
    void LB_Kensaku1Click();
    void BX_KensakuClick();
    // Selects a line of BX_Kensaku and reads it back, as a click on it does.
    void clickLine(int row);
    // The commands of both button bars by caption (Shift-JIS).
    void menuCommand(const std::string &caption);
    [[nodiscard]] const std::string &editedLine() const { return m_editedLine; }
    // The label 予想, shown only in the debug mode: the race conditions to the prediction check.
    void L_YosouClick();

    // The kana search of cell (col, row) of the kana grid, as releasing the mouse there runs it.
    void runKanaSearch(int col, int row);
    // Opens the found list's current row.
    void OpenFoundRecord();
    // The popup entries of the found list.
    void PMI_UmaClick();
    void PMI_RaceClick();

    [[nodiscard]] const std::vector<std::string> &horseConditions() const { return m_horseConditions; }
    [[nodiscard]] const std::vector<std::string> &raceConditions() const { return m_raceConditions; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct NumberEdit {
        QLineEdit *edit = nullptr;   // SE_Kensaku<n>
        QSpinBox *upDown = nullptr;  // UD_Kensaku<n>
    };

    void buildKanaPage(QWidget *page);
    void buildDetailPage(QWidget *page);
    void buildEditor(QWidget *panel);
    void restoreConditions();
    void Tab_KensakuChange();
    void Page_KensakuChange();
    void BX_ListClick();
    void hideEditor();
    void setUpEditor(const FieldEditor &field);
    void placeRow(int row, QLabel *label, NumberEdit *lower, NumberEdit *upper, QWidget *after);
    void numberChanged(std::size_t index);
    [[nodiscard]] EditorValues editorValues() const;
    void applyValues(const EditorValues &values);
    void showLines();
    void sendRequest(const char *word, bool prediction = false);
    void deleteAllLines();
    void deleteLine();
    void drawKanaCell(QPainter &p, int col, int row, const QRect &rect);
    void drawFoundCell(QPainter &p, int col, int row, const QRect &rect, gui::CellState state);
    void foundPressed(Qt::MouseButton button, QPoint pos);
    [[nodiscard]] std::vector<std::string> &tabConditions();
    void addFoundRowTo(std::vector<std::string> &conditions, const std::string &label);

    const shell::ScreenContext &m_ctx;
    gui::BorderedGradientPanel *m_back = nullptr;     // GP_Back
    gui::CommandBar *m_menuBtn1 = nullptr;        // SG_MenuBtn1
    QLabel *m_yosou = nullptr;                    // L_Yosou
    KensakuTabStrip *m_tabs = nullptr;            // Tab_Kensaku
    KensakuTabStrip *m_pages = nullptr;           // Page_Kensaku's tabs
    QStackedWidget *m_pageStack = nullptr;

    // The kana page.
    gui::StringGrid *m_kana = nullptr;            // SG_50on
    QLineEdit *m_filter = nullptr;                // E_50on
    QSpinBox *m_year1 = nullptr;                  // SE_50Year1 with UD_50Year1
    QSpinBox *m_year2 = nullptr;
    QCheckBox *m_retired = nullptr;               // CB_Masshou50
    gui::StringGrid *m_found = nullptr;           // SG_F50on
    QMenu *m_popup = nullptr;                     // PM_50on
    QAction *m_addHorse = nullptr;
    QAction *m_addRace = nullptr;
    gui::BorderedGradientPanel *m_progress = nullptr;  // GP_Progress
    gui::GradientProgressBar *m_bar = nullptr;   // PB_Bar

    // The detailed page.
    gui::CommandBar *m_menuBtn2 = nullptr;        // SG_MenuBtn2
    QCheckBox *m_raceOnly = nullptr;              // CB_RaceOnly
    QCheckBox *m_record = nullptr;                // CB_Record
    QComboBox *m_shukei = nullptr;                // CB_Shukei
    QListWidget *m_lines = nullptr;               // BX_Kensaku
    QListWidget *m_fields = nullptr;              // BX_List
    QWidget *m_editor = nullptr;                  // P_Kensaku
    std::array<QLabel *, 3> m_captions{};         // L_Kensaku1..3
    std::array<QCheckBox *, 3> m_checks{};        // CB_Kensaku1..3
    QLineEdit *m_text = nullptr;                  // E_Kensaku1
    QListWidget *m_list = nullptr;                // LB_Kensaku1
    std::array<NumberEdit, 6> m_numbers{};

    std::vector<std::string> m_horseConditions;   // HorseConditions
    std::vector<std::string> m_raceConditions;    // RaceConditions
    std::vector<FieldEditor> m_fieldTable;        // the current tab's fields
    std::string m_editedLine;                     // EditedLine
    KensakuTab m_tab = KensakuTab::Horse;
    KensakuPage m_page = KensakuPage::Kana;
    bool m_detailRemembered = false;              // DetailPageRemembered
    bool m_kanaPressed = false;                   // KanaPressed
    bool m_fieldChoiceArmed = false;              // FieldChoiceArmed
    bool m_findExistingLine = false;              // FindExistingLine
    bool m_editorReady = false;                   // EditorReady
    bool m_placed = false;

    // The found list.
    KensakuTab m_foundTab = KensakuTab::Horse;    // the tab whose rows it shows
    int m_sortColumn = -1;
    std::array<bool, 4> m_ascending{true, true, true, true};
    bool m_openAllowed = false;
    bool m_selectAllowed = false;
    bool m_secondPress = false;
};

} // namespace kv::search
