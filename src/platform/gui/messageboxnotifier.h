#pragma once

#include <QPointer>
#include <QWidget>

#include "platform/system/notifier.h"

namespace kv::gui {

// Shows the core's messages and questions in modal message boxes over `parent` (may be null).
// A message stays until it is answered with OK; a question has Yes and No.
class MessageBoxNotifier : public Notifier {
public:
    explicit MessageBoxNotifier(QWidget *parent = nullptr);

    // The window the boxes stand over from now on: centred on it and kept above it, so a question
    // is never left behind the window that asked it. A box without one is centred on the screen.
    void setParent(QWidget *parent) { m_parent = parent; }

    void showMessage(std::string_view title, std::string_view text, MessageIcon icon) override;
    [[nodiscard]] bool askYesNo(std::string_view title, std::string_view text) override;

private:
    QPointer<QWidget> m_parent;
};

} // namespace kv::gui
