#pragma once

#include <QApplication>

namespace kv::testsupport {

// The one QApplication of a UI test executable, made on first use.
inline QApplication &TestApp()
{
    static int argc = 1;
    static char name[] = "kv_app_ui_tests";
    static char *argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    return app;
}

} // namespace kv::testsupport
