/*
 * Provides the frame that the list windows build on: a guarded close, a shared command check and
 * the top bar.
 */
#include "personal/ui/personalwindow.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QMdiSubWindow>
#include <QVBoxLayout>

#include "shell/screencontext.h"
#include "personal/ui/windowlook.h"
#include "platform/gui/screenframe.h"
#include "platform/gui/borderedgradientpanel.h"

namespace kv::personal {

// Keeps a reference to the context, which must therefore outlive the window.
PersonalWindow::PersonalWindow(const shell::ScreenContext &context, const char *objectName, const QString &title,
                               QWidget *parent)
    : QWidget(parent), m_ctx(context)
{
    gui::RefuseCloseWhile(*this, [this] { return m_ctx.state.Busy; });
    setObjectName(QString::fromLatin1(objectName));
    setWindowTitle(title);
    // Closing destroys the object, so nothing may touch the window after an accepted close.
    setAttribute(Qt::WA_DeleteOnClose);
}

bool PersonalWindow::refused() const
{
    return shell::CommandRefused(m_ctx);
}

void PersonalWindow::closeWindow()
{
    // Closing the frame closes this widget too, so the refusal while busy still applies.
    if (qobject_cast<QMdiSubWindow *>(parentWidget()) != nullptr)
        parentWidget()->close();
    else
        close();
}

QVBoxLayout *PersonalWindow::layoutWithTopBar(gui::BorderedGradientPanel *&panel, QHBoxLayout *&bar)
{
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    panel = new gui::BorderedGradientPanel(this);
    panel->setObjectName(QStringLiteral("GP_Back"));
    panel->setFixedHeight(40);
    bar = new QHBoxLayout(panel);
    // Margins of 9 above and below leave 22 of the 40 pixels for the buttons.
    bar->setContentsMargins(8, 9, 8, 9);
    root->addWidget(panel);
    return root;
}

} // namespace kv::personal
