#pragma once

#include <QString>
#include <QWidget>

#include "shell/screenhost.h"

class QHBoxLayout;
class QVBoxLayout;

namespace kv::shell {
struct ScreenContext;
}

namespace kv::gui {
class BorderedGradientPanel;
}

namespace kv::personal {

// What the personal-records windows share: the context, the close refused while a data job
// runs, the commands' refusal, and the gradient bar on top that holds their buttons.
class PersonalWindow : public QWidget, public shell::ScreenWindow {
    Q_OBJECT

public:
    PersonalWindow(const shell::ScreenContext &context, const char *objectName, const QString &title, QWidget *parent);

protected:
    [[nodiscard]] bool refused() const;
    // Closes the window's MDI frame (or the window outside one).
    void closeWindow();
    // The window's layout with the 40-pixel gradient bar on top; `bar` gets the bar's row.
    QVBoxLayout *layoutWithTopBar(gui::BorderedGradientPanel *&panel, QHBoxLayout *&bar);

    const shell::ScreenContext &m_ctx;
};

} // namespace kv::personal
