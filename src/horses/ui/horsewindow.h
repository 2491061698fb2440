#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include <QWidget>

#include "shell/screenhost.h"
#include "horses/historygrid.h"
#include "horses/ui/horsememopanel.h"
#include "horses/statspage.h"
#include "platform/gui/stringgrid.h"
#include "platform/look/gridbutton.h"
#include "records/jv_um.h"
#include "records/recordreaders.h"
#include "records/resultstats.h"

class QComboBox;

namespace kv::shell {
struct ScreenContext;
}

namespace kv::gui {
class BorderedGradientPanel;
}

namespace kv::horses {

class StatsTabs;
class HorseWindowCommands;

// The horse record: the profile panels, the race history grid, the statistics tabs with the memo
// page, and the two button bars. Reloaded in place for every horse handed over.
class HorseWindow : public QWidget, public shell::ScreenWindow {
    Q_OBJECT

public:
    HorseWindow(const shell::ScreenContext &context, QWidget *parent = nullptr);
    ~HorseWindow() override;

    // Loads the horse handed over while the horse window's flag is set (and clears it);
    // otherwise nothing. Every path that may have handed a horse over calls it.
    void FormCreate();
    void FormActivate() override;

    // Opens the record of the grid's current cell: the jockey, the first (second) horse of that
    // race in this window, or the race result.
    void OpenGridLink();
    // Rebuilds the page of the current statistics tab.
    void Tab_GraphChange();

    [[nodiscard]] const records::JV_UM *horseRecord() const { return m_horse.get(); }
    [[nodiscard]] const records::HistoryList &runHistory() const { return m_history; }
    [[nodiscard]] const records::ResultStats &stats() const { return m_stats; }
    [[nodiscard]] int sortColumn() const { return m_sortColumn; }
    [[nodiscard]] bool gridTouched() const { return m_gridTouched; }
    [[nodiscard]] gui::StringGrid *historyGrid() const { return m_grid; }
    [[nodiscard]] gui::StringGrid *statsGrid() const { return m_graph; }
    [[nodiscard]] gui::StringGrid *menuBar() const { return m_menuBar; }
    [[nodiscard]] gui::StringGrid *rateBar() const { return m_rateBar; }
    [[nodiscard]] QComboBox *dateList() const { return m_date; }
    [[nodiscard]] StatsTabs *statsTabs() const { return m_tabs; }
    // The memo page inside the statistics tabs (shown by the last tab).
    [[nodiscard]] HorseMemoPanel *memoPage() const { return m_memoPage; }
    [[nodiscard]] HorseWindowCommands *commands() const { return m_commands; }
    [[nodiscard]] look::GridButtonState &menuBarState() { return m_menuBarState; }
    [[nodiscard]] look::GridButtonState &rateBarState() { return m_rateBarState; }

    // The header panels, for reading their texts.
    enum class Panel { Name, Seirei, Kyusha, Update, All, Turf, Dirt, Jump, Kettouf, Kettoum, Kettoumf, Kettoumm,
                       Shoukin, Seisan, Umanushi, Taijyu };
    [[nodiscard]] gui::BorderedGradientPanel *panel(Panel p) const;

    // A header click sorts the grid by the column under x; a click beyond the last column does
    // nothing.
    void sortByHeaderAt(int x);

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void FreeHorseData();
    void ShowHorse();
    void SG_SeisekiDrawCell(QPainter &painter, int col, int row, const QRect &rect, gui::CellState state);
    void SG_SeisekiMouseDown(QPoint pos);
    void SG_SeisekiDblClick();
    bool SG_SeisekiSelectCell();
    void SG_GraphDrawCell(QPainter &painter, int col, int row, const QRect &rect);
    [[nodiscard]] HistoryRow gridRow(int row) const;

    const shell::ScreenContext &m_ctx;
    std::unique_ptr<records::JV_UM> m_horse;
    records::HistoryList m_history;
    std::array<bool, kHistoryColumns> m_sortAscending{};
    int m_sortColumn = -1;
    bool m_gridTouched = false;
    records::ResultStats m_stats;
    StatsPage m_page; // the statistics rows shown and their bar scales
    look::GridButtonState m_menuBarState;
    look::GridButtonState m_rateBarState;
    bool m_placed = false;

    gui::BorderedGradientPanel *m_back = nullptr;
    gui::StringGrid *m_menuBar = nullptr;
    gui::StringGrid *m_rateBar = nullptr;
    QComboBox *m_date = nullptr;
    std::vector<gui::BorderedGradientPanel *> m_panels; // by Panel
    StatsTabs *m_tabs = nullptr;
    gui::StringGrid *m_graph = nullptr;
    HorseMemoPanel *m_memoPage = nullptr;
    HorseWindowCommands *m_commands = nullptr;
    gui::StringGrid *m_grid = nullptr;
};

} // namespace kv::horses
