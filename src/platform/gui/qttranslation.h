#pragma once

class QCoreApplication;

namespace kv::gui {

// Loads Qt's own Japanese texts (standard buttons, context menus, file dialogs) from the Qt
// installation. False when the translation is not installed; the texts then stay English.
bool InstallQtJapanese(QCoreApplication &app);

} // namespace kv::gui
