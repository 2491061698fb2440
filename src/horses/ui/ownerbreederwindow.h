#pragma once

#include <string>

#include "horses/ownerrecord.h"
#include "horses/ui/finderwindow.h"

class QLabel;

namespace kv::gui {
class CommandBar;
}

namespace kv::horses {

// The owner or breeder record ("馬主：" / "生産者："): name, prize money and placing counts of
// this year or the career, the owner's silks, and the finder of their horses.
class OwnerBreederWindow : public FinderWindow {
    Q_OBJECT

public:
    OwnerBreederWindow(const shell::ScreenContext &context, QWidget *parent = nullptr);

    void FormActivate() override;
    // Shows the statistics of the period chosen in the period bar.
    void SB_HonnenClick();
    // A command of either bar by its caption.
    void runCommand(const std::string &caption);

    [[nodiscard]] const OwnerRecordView &record() const { return m_record; }
    [[nodiscard]] QLabel &silksImage() const { return *m_fuku; }
    [[nodiscard]] gui::CommandBar &periodBar() const { return *m_rituBtn; }
    [[nodiscard]] QString prizeCaption() const;
    [[nodiscard]] QString placingsCaption() const;

protected:
    [[nodiscard]] FinderRequest finderRequest() const override;
    [[nodiscard]] bool progenyStillWanted() const override;
    [[nodiscard]] std::string &filterLine() override;
    [[nodiscard]] bool selectionPassesGuard() const override { return true; }

private:
    void listSearch();

    gui::CommandBar *m_menuBtn = nullptr;   // SG_MenuBtn
    gui::CommandBar *m_rituBtn = nullptr;   // SG_RituBtn
    gui::BorderedGradientPanel *m_name = nullptr;     // GP_Name
    QLabel *m_fuku = nullptr;                     // I_Fuku
    gui::BorderedGradientPanel *m_shoukin = nullptr;  // GP_Shoukin
    gui::BorderedGradientPanel *m_chaku = nullptr;    // GP_Chaku
    OwnerRecordView m_record;
    int m_shownPeriod = 0;   // 0 this year, 1 career
};

} // namespace kv::horses
