#pragma once

#include <QApplication>

#include "platform/gui/fontaliases.h"

namespace kv::testsupport {

// The one QApplication of a Qt test program, made on first use with the font aliases in place.
// For suites that link kv_gui; the platform comes from QT_QPA_PLATFORM (offscreen under ctest).
inline QApplication &TestApplication()
{
    if (auto *app = qobject_cast<QApplication *>(QCoreApplication::instance()))
        return *app;
    kv::gui::InstallFontAliases();
    static int argc = 1;
    static char name[] = "kv_tests";
    static char *argv[] = {name, nullptr};
    static QApplication *app = new QApplication(argc, argv);
    return *app;
}

} // namespace kv::testsupport
