#pragma once

#include <array>
#include <string>

#include "horses/personlist.h"
#include "horses/ui/peoplewindow.h"
#include "platform/look/gridbutton.h"

class QComboBox;
class QLabel;
class QSpinBox;

namespace kv::gui {
class StringGrid;
class BorderedGradientPanel;
} // namespace kv::gui

namespace kv::horses {

// The jockey list ("騎手リスト") or the trainer list ("調教師リスト"): every person of the master
// files with finishing counts and rates for a period, a scope and an affiliation, sorted by wins;
// a header press sorts by that column, a row press opens the person's profile.
class PersonListWindow : public PeopleWindow {
    Q_OBJECT

public:
    PersonListWindow(const shell::ScreenContext &context, QWidget *parent = nullptr);

    // Takes the mode of the menu command while the list's flag is set and builds the list.
    void FormActivate() override;

    // Builds the list in the current mode (nothing while a data job runs).
    void ListPeople();
    // A change of the period, scope or affiliation box.
    void CB_YearChange();
    // The bars' commands by caption.
    void runCommand(const std::string &caption);
    // A press on the header sorts by the column, a press on a data row opens its profile.
    void SG_JockeyMouseDown(QPoint pos);
    void sortByColumn(int col);

    [[nodiscard]] bool listsJockeys() const { return m_listMode == 1; }
    [[nodiscard]] QComboBox *yearBox() const { return m_year; }
    [[nodiscard]] QComboBox *scopeBox() const { return m_scope; }
    [[nodiscard]] QComboBox *affiliationBox() const { return m_affiliation; }
    [[nodiscard]] QSpinBox *racesEdit() const { return m_races; }
    [[nodiscard]] look::GridButtonState &switchBar() { return m_bar2; }
    [[nodiscard]] int sortedColumn() const { return m_sortedColumn; }

private:
    void drawCell(QPainter &painter, int col, int row, const QRect &rect, unsigned state);

    int m_listMode = 1; // ListMode: 1 jockeys, 0 trainers
    int m_sortedColumn = -1;
    std::array<bool, kListColumns> m_ascending{};
    look::GridButtonState m_bar1;
    look::GridButtonState m_bar2;

    gui::StringGrid *m_menu1 = nullptr;
    gui::StringGrid *m_menu2 = nullptr;
    QComboBox *m_year = nullptr;
    QComboBox *m_scope = nullptr;
    QComboBox *m_affiliation = nullptr;
    QSpinBox *m_races = nullptr;
    QLabel *m_racesLabel = nullptr;
};

} // namespace kv::horses
