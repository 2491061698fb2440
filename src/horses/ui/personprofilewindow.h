#pragma once

#include <array>
#include <optional>
#include <string>

#include "horses/ui/peoplewindow.h"
#include "platform/look/gridbutton.h"
#include "records/jv_ch.h"
#include "records/jv_ks.h"

class QComboBox;

namespace kv::gui {
class StringGrid;
class BorderedGradientPanel;
} // namespace kv::gui

namespace kv::horses {

// The profile of one jockey or trainer ("騎手：…" / "調教師：…"): name, affiliation, birth date and
// licence, update or retirement, a jockey's first ride and first win, and below them the results
// of the chosen period with the statistics by condition or the recent graded wins. A later link
// shows the next person in the same window.
class PersonProfileWindow : public PeopleWindow {
    Q_OBJECT

public:
    PersonProfileWindow(const shell::ScreenContext &context, QWidget *parent = nullptr);

    // Shows the person handed over while the profile's flag is set; otherwise nothing.
    void FormActivate() override;

    // The period box's change: fills the results again (refused while a data job runs).
    void CB_YearChange();
    // The bar's commands by caption.
    void runCommand(const std::string &caption);
    // A press on the affiliation (jockey's trainer), first-ride or first-win panel.
    void GP_ShozokuClick(QWidget *sender);
    // Opens the graded-win race of the grid's current row.
    void openSelectedRace();

    [[nodiscard]] bool showsJockey() const { return m_isJockey; }
    [[nodiscard]] QComboBox *yearBox() const { return m_year; }
    [[nodiscard]] const look::GridButtonState &menuBar() const { return m_bar; }

private:
    void fillStatistics();
    void drawCell(QPainter &painter, int col, int row, const QRect &rect, unsigned state);
    [[nodiscard]] const records::JockeyTrainerFields *shown() const;
    [[nodiscard]] std::string shownCode() const;

    std::optional<records::JV_KS> m_jockey;  // JockeyRecord
    std::optional<records::JV_CH> m_trainer; // TrainerRecord
    bool m_isJockey = false;
    bool m_trainerLink = false;  // the affiliation panel opens the jockey's trainer
    bool m_gradedShown = false;
    look::GridButtonState m_bar;

    gui::StringGrid *m_menuGrid = nullptr;
    QComboBox *m_year = nullptr;
    gui::BorderedGradientPanel *m_name = nullptr;
    gui::BorderedGradientPanel *m_shozoku = nullptr;
    gui::BorderedGradientPanel *m_nenrei = nullptr;
    gui::BorderedGradientPanel *m_update = nullptr;
    std::array<gui::BorderedGradientPanel *, 5> m_labels{};
    gui::BorderedGradientPanel *m_hirachi = nullptr;
    gui::BorderedGradientPanel *m_shougai = nullptr;
    gui::BorderedGradientPanel *m_shoukin = nullptr;
    gui::BorderedGradientPanel *m_hatukijou = nullptr;
    gui::BorderedGradientPanel *m_hatushouri = nullptr;
};

} // namespace kv::horses
