/*
 * Records the sub-windows it disables in the constructor, so that the destructor enables just
 * those.
 */
#include "platform/gui/othersubwindows.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace kv::gui {

OtherSubWindowsDisabled::OtherSubWindowsDisabled(QWidget &screen)
{
    auto *own = qobject_cast<QMdiSubWindow *>(screen.parentWidget());
    if (own == nullptr || own->mdiArea() == nullptr)
        return;
    for (QMdiSubWindow *sub : own->mdiArea()->subWindowList()) {
        // A window already disabled stays off the list, so a nested object does not enable what an
        // outer one still holds.
        if (sub != own && sub->isEnabled()) {
            sub->setEnabled(false);
            m_disabled.emplace_back(sub);
        }
    }
}

OtherSubWindowsDisabled::~OtherSubWindowsDisabled()
{
    for (const QPointer<QWidget> &w : m_disabled)
        if (w)
            w->setEnabled(true);
}

} // namespace kv::gui
