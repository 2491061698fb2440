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

    void showMessage(std::string_view title, std::string_view text, MessageIcon icon) override;
    [[nodiscard]] bool askYesNo(std::string_view title, std::string_view text) override;

private:
    QPointer<QWidget> m_parent;
};

} // namespace kv::gui
