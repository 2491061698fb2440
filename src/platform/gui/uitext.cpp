#include "platform/gui/uitext.h"

#include "platform/text/cp932.h"

namespace kv::gui {

QString ToQString(std::string_view sjis)
{
    std::string utf8 = text::Cp932ToUtf8(sjis);
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string ToSjis(const QString &text)
{
    QByteArray utf8 = text.toUtf8();
    return text::Utf8ToCp932(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

} // namespace kv::gui
