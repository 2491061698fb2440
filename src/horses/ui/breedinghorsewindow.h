#pragma once

#include <string>

#include "horses/breedingrecord.h"
#include "horses/ui/finderwindow.h"

class QLabel;

namespace kv::gui {
class CommandBar;
}

namespace kv::horses {

// The breeding-horse record ("種牡馬：" / "繁殖牝馬："): name, sex, age and coat colour, origin,
// its sire and dam (each opens in the same window), and the finder of its offspring.
class BreedingHorseWindow : public FinderWindow {
    Q_OBJECT

public:
    BreedingHorseWindow(const shell::ScreenContext &context, QWidget *parent = nullptr);

    void FormActivate() override;
    void runCommand(const std::string &caption);
    // The name: the racehorse record of the breeding horse, when it has one.
    void GP_NameClick();
    // A parent label: that parent in this window.
    void L_KettoufClick(bool sire);
    // ﾘｽﾄ検索: the horse list of the offspring.
    void SB_SankuClick();

    [[nodiscard]] const BreedingRecordView &record() const { return m_record; }
    [[nodiscard]] QString sireCaption() const;
    [[nodiscard]] QString damCaption() const;
    [[nodiscard]] QString profileCaption() const;
    [[nodiscard]] QString originCaption() const;

protected:
    [[nodiscard]] FinderRequest finderRequest() const override;
    [[nodiscard]] std::string &filterLine() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    gui::CommandBar *m_menuBtn = nullptr;          // SG_MenuBtn
    gui::BorderedGradientPanel *m_name = nullptr;      // GP_Name
    gui::BorderedGradientPanel *m_seirei = nullptr;    // GP_Seirei
    gui::BorderedGradientPanel *m_sanchi = nullptr;    // GP_Sanchi
    QLabel *m_sire = nullptr;                      // L_Kettouf
    QLabel *m_dam = nullptr;                       // L_Kettoum
    BreedingRecordView m_record;
};

} // namespace kv::horses
