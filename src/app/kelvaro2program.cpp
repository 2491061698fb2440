#include "app/kelvaro2program.h"

#include "base/messages.h"
#include "platform/text/cp932.h"

namespace kv::app {

Kelvaro2Program::Kelvaro2Program(ProgramEnvironment env)
    : m_env(std::move(env)), m_lock("Kelvaro2", m_env.runtimeFolder)
{
}

Kelvaro2Program::~Kelvaro2Program() = default;

bool Kelvaro2Program::start()
{
    m_exitCode = -1;
    Notifier &notifier = m_env.services.notifier;
    switch (m_lock.acquire()) {
    case SingleInstance::Result::Acquired:
        break;
    case SingleInstance::Result::AlreadyRunning:
        base::Warn(notifier, base::msg::AlreadyRunning());
        return false;
    case SingleInstance::Result::Failed:
        // Without its lock a second copy could write the same user files at once.
        base::Warn(notifier, text::sj("起動を確認するためのファイルを作成できませんでした。\n") + m_lock.error());
        return false;
    }
    if (!shell::JVLinkPresent(m_env.jvlink, notifier))
        return false;
    // The main window keeps a component of its own for its version test and the downloads.
    m_jvlink = m_env.jvlink();
    m_window = std::make_unique<MainWindow>(m_env.services, m_env.baseFolder, m_env.programFolder, *m_jvlink);
    // The application's own title, the one the desktop's task list shows beside the caption.
    m_window->setWindowIconText(QStringLiteral("ケルバ２"));
    if (!m_window->FormCreate()) {
        m_window.reset();
        return false;
    }
    m_window->show();
    m_exitCode = 0;
    return true;
}

} // namespace kv::app
