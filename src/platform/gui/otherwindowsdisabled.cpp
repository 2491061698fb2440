/*
 * Disables the sibling sub-windows at the start of a scope and, at its end, enables those it
 * recorded.
 */
#include "platform/gui/otherwindowsdisabled.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace kv::gui {

OtherWindowsDisabled::OtherWindowsDisabled(QWidget &window)
{
    // The cast gives null both without a parent and with one that is no sub-window.
    auto *own = qobject_cast<QMdiSubWindow *>(window.parentWidget());
    if (!own || !own->mdiArea())
        return;
    for (QMdiSubWindow *sub : own->mdiArea()->subWindowList()) {
        if (sub != own && sub->isEnabled()) {
            sub->setEnabled(false);
            m_disabled.emplace_back(sub);
        }
    }
}

OtherWindowsDisabled::~OtherWindowsDisabled()
{
    for (const QPointer<QWidget> &w : m_disabled)
        if (w)
            w->setEnabled(true);
}

} // namespace kv::gui
