#include "platform/gui/messageboxnotifier.h"

#include <QMessageBox>

#include "platform/gui/uitext.h"

namespace kv::gui {
namespace {

QMessageBox::Icon boxIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Exclamation:
        return QMessageBox::Warning;
    case MessageIcon::Question:
        return QMessageBox::Question;
    case MessageIcon::Information:
        break;
    }
    return QMessageBox::Information;
}

} // namespace

MessageBoxNotifier::MessageBoxNotifier(QWidget *parent) : m_parent(parent) {}

void MessageBoxNotifier::showMessage(std::string_view title, std::string_view text, MessageIcon icon)
{
    QMessageBox box(boxIcon(icon), ToQString(title), ToQString(text), QMessageBox::Ok, m_parent.data());
    box.setWindowModality(Qt::ApplicationModal);
    // With OK the only button, Escape and the close box answer OK as well.
    box.exec();
}

bool MessageBoxNotifier::askYesNo(std::string_view title, std::string_view text)
{
    QMessageBox box(QMessageBox::Question, ToQString(title), ToQString(text), QMessageBox::Yes | QMessageBox::No,
                    m_parent.data());
    box.setWindowModality(Qt::ApplicationModal);
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}

} // namespace kv::gui
