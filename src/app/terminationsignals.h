#pragma once

#include <QObject>

class QSocketNotifier;

namespace kv::app {

// Turns SIGTERM, SIGHUP and SIGINT into a signal of the event loop: the handler itself only
// writes a byte to a pipe (nothing else is safe inside it), and the loop then asks the program to
// end as a normal quit ends, the settings saved. Handlers are installed for the life of the one
// object; a signal that came before anyone listened is kept in `requested()`.
class TerminationSignals : public QObject {
    Q_OBJECT

public:
    explicit TerminationSignals(QObject *parent = nullptr);
    ~TerminationSignals() override;
    TerminationSignals(const TerminationSignals &) = delete;
    TerminationSignals &operator=(const TerminationSignals &) = delete;

    // Whether an end was asked for since the start.
    [[nodiscard]] bool requested() const { return m_requested; }

signals:
    void endRequested();

private:
    void readPipe();

    QSocketNotifier *m_notifier = nullptr;
    bool m_requested = false;
};

} // namespace kv::app
