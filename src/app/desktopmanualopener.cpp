/*
 * Hands a manual page's file URL to Qt's desktop services and returns their answer.
 */
#include "app/desktopmanualopener.h"

#include <QDesktopServices>
#include <QString>
#include <QUrl>

namespace kv::app {

bool DesktopManualOpener::OpenPage(const std::filesystem::path &file)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(file.string())));
}

} // namespace kv::app
