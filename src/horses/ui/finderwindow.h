#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include <QFont>
#include <QWidget>

#include "shell/screenhost.h"
#include "horses/finderfilter.h"
#include "horses/horsefinder.h"
#include "platform/gui/stringgrid.h"

class QCheckBox;
class QLabel;
class QSpinBox;

namespace kv::shell {
struct ScreenContext;
}

namespace kv::gui {
class CommandBar;
class GradientPanel;
class BorderedGradientPanel;
class GradientProgressBar;
} // namespace kv::gui

namespace kv::horses {

// What the owner and breeder window and the breeding-horse window share: the green frame, the
// filter panel under the record with its settings line, and the finder list of horses and foals
// that opens below it, with its progress panel.
class FinderWindow : public QWidget, public shell::ScreenWindow {
    Q_OBJECT

public:
    // The finder list's geometry and column widths differ between the two windows.
    struct Layout {
        int clientWidth = 0;
        int initialHeight = 0;
        int panelWidth = 0;      // the filter panel at (8, 150)
        int sankuLeft = 0;       // x of the 産駒 box in it
        int findLeft = 0;        // the list at (findLeft, 184), 390 x 262
        int progressBarWidth = 0;
        std::array<int, kFinderColumns> widths{};
    };

    FinderWindow(const shell::ScreenContext &context, const Layout &layout, QWidget *parent);

    // 簡易検索: fills the list with the horses and foals of the window's subject.
    void SB_KensakuClick();
    // Opens the current row's horse or foal.
    void OpenLinkOfCell();

    [[nodiscard]] gui::StringGrid &findGrid() const { return *m_find; }
    [[nodiscard]] FinderFilter filter() const;
    void setFilter(const FinderFilter &filter);
    [[nodiscard]] QCheckBox &sankuBox() const { return *m_sanku; }
    [[nodiscard]] bool gridTouched() const { return m_gridTouched; }

protected:
    // The subject of the search; empty key: nothing to search.
    [[nodiscard]] virtual FinderRequest finderRequest() const = 0;
    // Whether the foals are still wanted at the next year of the foal phase.
    [[nodiscard]] virtual bool progenyStillWanted() const;
    // The settings line the panel is kept in.
    [[nodiscard]] virtual std::string &filterLine() = 0;
    // The owner window lets a selection pass, untouched, when the data-access guard refuses.
    [[nodiscard]] virtual bool selectionPassesGuard() const { return false; }

    // The command bar SG_MenuBtn at (x, 9); the mouse over the frame clears its hover and the main
    // window's.
    gui::CommandBar *addMenuBar(const std::vector<std::string> &captions, int x);
    // The name panel GP_Name at (14, 38), 20 high.
    gui::BorderedGradientPanel *addNamePanel(int width);
    // The activation's hand-over: the record line when the kind's flag was set (the window then
    // made ready for a load), else nothing.
    [[nodiscard]] std::optional<std::string> takeRecord(shell::ScreenKind kind);
    // Sets the panel from the settings line (at creation).
    void readFilterLine(int youngestDefault);
    // The client area's height; the MDI frame follows.
    void setClientHeight(int height);
    // The first activation puts the window at the top left of the main window's area.
    void placeOnce();
    void closeWindow();
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

    // "ＭＳ ゴシック" at a pixel size.
    [[nodiscard]] static QFont GothicFont(int pixels, bool bold);
    // A caption panel of the record ("血統", "着回数" ...) and a value panel beside it.
    gui::BorderedGradientPanel *captionPanel(const char *caption, int x, int y, int width);
    gui::BorderedGradientPanel *valuePanel(int x, int y, int width);

    const shell::ScreenContext &m_ctx;
    gui::BorderedGradientPanel *m_back = nullptr;   // GP_Back

private:
    void buildFilterPanel();
    void buildFinder();
    void filterChanged();
    void pressed(Qt::MouseButton button, QPoint pos);
    void drawFindCell(QPainter &p, int col, int row, const QRect &rect, gui::CellState state);

    Layout m_layout;
    QWidget *m_panel = nullptr;                 // P_Umanushi, P_Hanshoku
    QSpinBox *m_year1 = nullptr;                // SE_Year1 with UD_Year1
    QSpinBox *m_year2 = nullptr;
    QCheckBox *m_geneki = nullptr;
    QCheckBox *m_masshou = nullptr;
    QCheckBox *m_sanku = nullptr;
    gui::StringGrid *m_find = nullptr;          // SG_Find
    gui::BorderedGradientPanel *m_progress = nullptr;  // GP_Progress
    gui::GradientProgressBar *m_bar = nullptr;   // PB_Bar
    bool m_settingFilter = false;
    bool m_placed = false;
    bool m_gridTouched = false;
    bool m_rowPressed = false;
    bool m_secondPress = false;   // the press is the second one of a double click
    int m_sortColumn = -1;
    std::array<bool, kFinderColumns> m_ascending{true, true, true, true};
};

} // namespace kv::horses
