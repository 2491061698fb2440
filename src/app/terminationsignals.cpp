/*
 * Passes a termination signal from its handler to the Qt event loop through a socket pair shared
 * in a file-wide array. The constructor makes the pair and its notifier before it installs the
 * handlers, so a handler has an open descriptor to write to.
 */
#include "app/terminationsignals.h"

#include <array>
#include <cerrno>
#include <csignal>

#include <QSocketNotifier>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace kv::app {

namespace {

// The pipe's two ends: the handler writes to [0], the event loop reads [1].
std::array<int, 2> g_pipe{-1, -1};
constexpr std::array<int, 3> kSignals{SIGTERM, SIGHUP, SIGINT};

extern "C" void onTerminationSignal(int)
{
    // write() may change errno, and the interrupted code may be about to read its own value.
    const int saved = errno;
    const char byte = 1;
    (void)!::write(g_pipe[0], &byte, 1);
    errno = saved;
}

} // namespace

TerminationSignals::TerminationSignals(QObject *parent) : QObject(parent)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, g_pipe.data()) != 0)
        return;
    m_notifier = new QSocketNotifier(g_pipe[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationSignals::readPipe);
    struct sigaction action {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int s : kSignals)
        ::sigaction(s, &action, nullptr);
}

TerminationSignals::~TerminationSignals()
{
    // Default actions come back before the descriptors close, so a late signal can't write to a
    // closed one.
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    for (int s : kSignals)
        ::sigaction(s, &action, nullptr);
    for (int &fd : g_pipe) {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
}

void TerminationSignals::readPipe()
{
    char bytes[64];
    // Several signals may have queued bytes; the non-blocking read empties them all, then fails
    // instead of waiting.
    while (::read(g_pipe[1], bytes, sizeof bytes) > 0) {
    }
    m_requested = true;
    emit endRequested();
}

} // namespace kv::app
