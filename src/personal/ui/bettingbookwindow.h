#pragma once

#include <string>

#include <QPointer>
#include <QWidget>

#include "personal/unreadablelines.h"
#include "personal/ui/personalwindow.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace kv::gui {
class CommandBar;
class StringGrid;
class GradientPanel;
} // namespace kv::gui

namespace kv::personal {


// The betting book ("馬券帳"): the totals table of the chosen year, racecourse and ticket type per
// race, day or month, the entries of the selected race, and the entry panel that stores, deletes
// and fills in bets. One window; it reloads when its pending flag was set (the menu command and
// every booking set it).
class BettingBookWindow : public PersonalWindow {
    Q_OBJECT

public:
    BettingBookWindow(const shell::ScreenContext &context, QWidget *parent = nullptr);

    void FormActivate() override;

    // Runs a command of either button bar by its caption (Shift-JIS), as a click does.
    void runCommand(const std::string &caption);
    // Rebuilds the totals table from the boxes (after every change of a box).
    void CB_TypeChange();

private:
    [[nodiscard]] std::string yearOfBox() const;   // "2024", or "" for "すべて"
    // Selects the year's item in the year box, adding it in its place when the box lacks it.
    void showYear(const std::string &year);
    // Selects the race's row of the per-race table and lists its entries.
    void selectRace(const std::string &key);
    [[nodiscard]] std::string panelRaceKey() const;
    [[nodiscard]] std::string selectedRaceKey() const;
    void fillPanelFromKey(const std::string &raceKey);
    void CB_BakenChange();
    void SG_BakenSelectCell();
    void SG_BakenDblClick();
    void SG_KaimeClick();
    void SB_ModosiClick();
    void SB_UpdateClick();
    void SB_PointDeleteClick();
    void SB_RaceDeleteClick();
    void inform(const std::string &text) const;
    void clearHovers();

    QComboBox *m_year = nullptr;   // CB_Year
    QComboBox *m_type = nullptr;   // CB_Type
    QComboBox *m_jyou = nullptr;   // BX_Jyou
    QComboBox *m_baken = nullptr;  // BX_Baken
    gui::GradientPanel *m_shushi = nullptr;  // GP_Shushi
    QWidget *m_panel = nullptr;    // P_Baken
    QSpinBox *m_seYear = nullptr, *m_seMon = nullptr, *m_seDay = nullptr, *m_seKai = nullptr, *m_seHi = nullptr,
             *m_seNo = nullptr, *m_me[3] = {nullptr, nullptr, nullptr};
    QLineEdit *m_toushi = nullptr;   // SE_Toushi: hundreds of yen
    QLineEdit *m_modoshi = nullptr;  // SE_Modoshi: tens of yen
    QLabel *m_dash[2] = {nullptr, nullptr};
    QComboBox *m_cbJyou = nullptr;   // CB_Jyou
    QComboBox *m_cbBaken = nullptr;  // CB_Baken
    gui::CommandBar *m_menuBtn = nullptr;   // SG_MenuBtn
    gui::CommandBar *m_bakenBtn = nullptr;  // SG_BakenBtn
    gui::StringGrid *m_kaime = nullptr;  // SG_Kaime
    gui::StringGrid *m_table = nullptr;  // SG_Baken
    bool m_filling = false;
    UnreadableLinesNotice m_unreadable;
};

} // namespace kv::personal
