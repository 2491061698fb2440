#pragma once

#include <array>
#include <optional>
#include <string>

#include <QWidget>

#include "shell/screenhost.h"
#include "horses/pedigree.h"
#include "horses/pedigreehistory.h"
#include "horses/pedigreesubject.h"
#include "platform/look/gridbutton.h"

class QComboBox;

namespace kv::shell {
struct ScreenContext;
}

namespace kv::gui {
class StringGrid;
class BorderedGradientPanel;
} // namespace kv::gui

namespace kv::horses {

// The pedigree window 血統: five generations of ancestors of a racehorse, a breeding horse or a
// foal, with the ancestors that stand more than once marked. A click on an ancestor shows its own
// pedigree; the history list goes back to a subject shown before.
class PedigreeWindow : public QWidget, public shell::ScreenWindow {
    Q_OBJECT
public:
    PedigreeWindow(const shell::ScreenContext &context, QWidget *parent = nullptr);
    ~PedigreeWindow() override;

    // Shows the subject handed over while the pedigree window's flag is set; otherwise nothing.
    void FormActivate() override;

    [[nodiscard]] const std::optional<PedigreeSubject> &subject() const { return m_subject; }
    [[nodiscard]] const PedigreeHistory &history() const { return m_history; }
    // Generation 1-5.
    [[nodiscard]] gui::StringGrid *generationGrid(int generation) const;
    [[nodiscard]] QComboBox *historyBox() const { return m_rireki; }
    [[nodiscard]] gui::BorderedGradientPanel *namePanel() const { return m_name; }
    [[nodiscard]] gui::BorderedGradientPanel *seireiPanel() const { return m_seirei; }

    // The user's actions, as a click would run them.
    void SG_Kettou1Click(int generation, int row);
    void GP_NameClick();
    void CB_RirekiChange(int index);
    void runCommand(const std::string &caption);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void showPedigree(const Pedigree &pedigree);
    void drawCell(int generation, QPainter &painter, int row, const QRect &rect);
    void openLink(const PedigreeLink &link);

    const shell::ScreenContext &m_context;
    std::optional<PedigreeSubject> m_subject;
    PedigreeHistory m_history;
    bool m_placed = false;
    gui::BorderedGradientPanel *m_back = nullptr;
    gui::StringGrid *m_menuGrid = nullptr;
    QComboBox *m_rireki = nullptr;
    gui::BorderedGradientPanel *m_name = nullptr;
    gui::BorderedGradientPanel *m_seirei = nullptr;
    std::array<gui::StringGrid *, kPedigreeGenerations> m_grids{};
    look::GridButtonState m_menuBar;
};

} // namespace kv::horses
