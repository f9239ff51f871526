/*
 * Converts UTF-8 bytes to Qt strings and back, passing the way back through NfcText because Qt may
 * deliver decomposed letters.
 */
#include "gui/text_conversion.h"

#include "text/unicode_text.h"

namespace chimelog::gui {

QString ToQString(std::string_view bytes) {
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

std::string ToBytes(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    return NfcText(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

}  // namespace chimelog::gui
