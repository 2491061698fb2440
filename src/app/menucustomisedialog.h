#pragma once

#include <array>

#include <QDialog>

#include "shell/menubuttons.h"

class QCheckBox;

namespace kv::app {

// The menu customisation dialog: one check box per button of the main menu bar.
class MenuCustomiseDialog : public QDialog {
    Q_OBJECT
public:
    explicit MenuCustomiseDialog(const shell::MenuButtonFlags &flags, QWidget *parent = nullptr);

    // The flags as the boxes stand (codes without a button stay off).
    [[nodiscard]] shell::MenuButtonFlags flags() const;
    // The box of a button code; null for a code without a button.
    [[nodiscard]] QCheckBox *box(int code) const { return m_boxes[static_cast<std::size_t>(code)]; }

private:
    std::array<QCheckBox *, shell::kMenuButtonCount> m_boxes{};
};

} // namespace kv::app
