#pragma once

#include <filesystem>
#include <memory>

#include "shell/jvlinkcheck.h"
#include "shell/mainsession.h"
#include "app/mainwindow.h"
#include "platform/system/singleinstance.h"

namespace kv::app {

// Everything the program's start needs from outside; main() passes the real ones, tests fakes.
struct ProgramEnvironment {
    shell::MainSession::Services services;
    std::filesystem::path baseFolder;     // the product folder
    std::filesystem::path programFolder;  // where Kelvaro2 and KlvFetch lie
    std::filesystem::path runtimeFolder;  // where the single-instance lock lies
    shell::JVLinkFactory jvlink;
};

// The entry point's steps: the single-instance lock, the JV-Link tests and the main window's
// creation. The lock is held as long as this object lives.
class Kelvaro2Program {
public:
    explicit Kelvaro2Program(ProgramEnvironment env);
    ~Kelvaro2Program();

    // Up to the shown main window. False after its message when the program has to end; the
    // exit code is then -1.
    [[nodiscard]] bool start();
    [[nodiscard]] int exitCode() const { return m_exitCode; }
    [[nodiscard]] MainWindow *window() const { return m_window.get(); }

private:
    ProgramEnvironment m_env;
    SingleInstance m_lock;
    std::unique_ptr<jvlink::JVLink> m_jvlink;
    std::unique_ptr<MainWindow> m_window;
    int m_exitCode = 0;
};

} // namespace kv::app
