#pragma once

#include <optional>
#include <string>

#include <QWidget>

#include "shell/screenhost.h"
#include "records/jv_sk.h"

class QLabel;

namespace kv::shell {
struct ScreenContext;
}
namespace kv::gui {
class CommandBar;
class GradientPanel;
class BorderedGradientPanel;
} // namespace kv::gui

namespace kv::horses {

// The progeny record ("産駒：<dam> <year>"): one foal of the progeny master with its sex, age and
// coat colour, its parents and its producer; it registers the foal as a favourite and opens its
// pedigree, its parents and its breeder.
class ProgenyWindow : public QWidget, public shell::ScreenWindow {
    Q_OBJECT

public:
    ProgenyWindow(const shell::ScreenContext &context, QWidget *parent = nullptr);

    // Shows the foal handed over; does nothing unless the progeny window's flag is set.
    void FormActivate() override;

    // The bar's commands by caption: "お気に入り", "血統", "閉じる".
    void runCommand(const std::string &caption);
    void SB_FavoritClick();
    // A click on the sire's (true) or the dam's label.
    void GP_KettouClick(bool sire);
    void GP_SeisanClick();

    [[nodiscard]] const records::JV_SK *progenyRecord() const { return m_record ? &*m_record : nullptr; }

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    const shell::ScreenContext &m_ctx;
    std::optional<records::JV_SK> m_record;  // ProgenyRecord
    gui::BorderedGradientPanel *m_back = nullptr;
    gui::CommandBar *m_menuBtn = nullptr;
    gui::BorderedGradientPanel *m_name = nullptr;
    gui::BorderedGradientPanel *m_seirei = nullptr;
    QLabel *m_sire = nullptr;
    QLabel *m_dam = nullptr;
    gui::GradientPanel *m_seisan = nullptr;
    bool m_placed = false;
};

} // namespace kv::horses
