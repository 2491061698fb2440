#pragma once

#include <array>

#include <QDialog>

#include "app/menubuttons.h"

class QCheckBox;

namespace kv::app {

// The menu customisation dialog: one check box per button of the main menu bar.
class MenuCustomiseDialog : public QDialog {
    Q_OBJECT
public:
    explicit MenuCustomiseDialog(const MenuButtonFlags &flags, QWidget *parent = nullptr);

    // The flags as the boxes stand (codes without a button stay off).
    [[nodiscard]] MenuButtonFlags flags() const;
    // The box of a button code; null for a code without a button.
    [[nodiscard]] QCheckBox *box(int code) const { return m_boxes[static_cast<std::size_t>(code)]; }

private:
    std::array<QCheckBox *, kMenuButtonCount> m_boxes{};
};

} // namespace kv::app
