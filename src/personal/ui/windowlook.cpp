/*
 * Helpers for the windows: a one-time sizing of an MDI frame, a text-measuring function and an
 * information message.
 */
#include "personal/ui/windowlook.h"

#include <QFontMetrics>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QVariant>

#include "platform/gui/uitext.h"
#include "platform/system/notifier.h"

namespace kv::personal {

void FitToHostArea(QWidget &window)
{
    auto *frame = qobject_cast<QMdiSubWindow *>(window.parentWidget());
    // A window outside an MDI area returns before kvFitted is set, so a later call can still fit
    // it.
    if (frame == nullptr || frame->mdiArea() == nullptr || window.property("kvFitted").toBool())
        return;
    window.setProperty("kvFitted", true);
    const QSize area = frame->mdiArea()->viewport()->size();
    // The minimum wins: an area 800 wide with a minimum of 900 gives 900, not 796.
    frame->setGeometry(0, 0, std::max(area.width() - 4, window.minimumWidth()), std::max(area.height() - 4, window.minimumHeight()));
}

TextWidth CharacterAdvances(const QFontMetrics &metrics)
{
    return [&metrics](std::string_view text) {
        int width = 0;
        for (const QChar c : gui::ToQString(text))
            width += metrics.horizontalAdvance(c);
        return width;
    };
}

void InformAs(Notifier &notifier, std::string_view title, std::string_view text)
{
    notifier.showMessage(title, text, MessageIcon::Information);
}

} // namespace kv::personal
