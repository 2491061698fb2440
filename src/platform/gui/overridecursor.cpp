/*
 * Pushes a wait or busy cursor on Qt's override stack and pops the top one at its end.
 */
#include "platform/gui/overridecursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace kv::gui {

OverrideCursor::OverrideCursor(Kind kind)
{
    QGuiApplication::setOverrideCursor(QCursor(kind == Kind::Hourglass ? Qt::WaitCursor : Qt::BusyCursor));
}

OverrideCursor::~OverrideCursor() { QGuiApplication::restoreOverrideCursor(); }

} // namespace kv::gui
