#pragma once

#include "shell/manualpage.h"

namespace kv::app {

// Opens a manual page in the desktop's browser through Qt's desktop services, by the file's URL:
// no command line is built from the page's name.
class DesktopManualOpener : public shell::ManualOpener {
public:
    [[nodiscard]] bool OpenPage(const std::filesystem::path &file) override;
};

} // namespace kv::app
