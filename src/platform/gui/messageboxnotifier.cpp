#include "platform/gui/messageboxnotifier.h"

#include <algorithm>

#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>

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

// Qt wraps a message at about half the screen's width, anywhere inside a Japanese word. The
// messages carry their own line breaks: give the text room for its longest line, as far as the
// screen allows.
void fitLines(QMessageBox &box)
{
    auto *label = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    if (label == nullptr)
        return;
    const QFontMetrics metrics(label->font());
    int widest = 0;
    for (const QString &line : box.text().split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    if (const QScreen *screen = box.screen())
        widest = std::min(widest, screen->availableGeometry().width() * 3 / 5);
    // A pixel to spare, or rounding wraps the last character.
    label->setMinimumWidth(widest + 2);
}

} // namespace

MessageBoxNotifier::MessageBoxNotifier(QWidget *parent) : m_parent(parent) {}

void MessageBoxNotifier::showMessage(std::string_view title, std::string_view text, MessageIcon icon)
{
    QMessageBox box(boxIcon(icon), ToQString(title), ToQString(text), QMessageBox::Ok, m_parent.data());
    box.setWindowModality(Qt::ApplicationModal);
    fitLines(box);
    // With OK the only button, Escape and the close box answer OK as well.
    box.exec();
}

bool MessageBoxNotifier::askYesNo(std::string_view title, std::string_view text)
{
    QMessageBox box(QMessageBox::Question, ToQString(title), ToQString(text), QMessageBox::Yes | QMessageBox::No,
                    m_parent.data());
    box.setWindowModality(Qt::ApplicationModal);
    box.setDefaultButton(QMessageBox::Yes);
    fitLines(box);
    return box.exec() == QMessageBox::Yes;
}

} // namespace kv::gui
