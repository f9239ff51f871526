/*
 * Turns file paths between Qt strings and the system's bytes, and picks the decoding of a shown
 * text by testing whether it is valid UTF-8.
 */
#include "gui/system_path.h"

#include <QFile>
#include <QStringDecoder>
#include <algorithm>

#include "gui/text_conversion.h"

namespace chimelog::gui {

std::string PathToBytes(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

QString PathToQString(std::string_view path) {
    return QFile::decodeName(QByteArray(path.data(), static_cast<qsizetype>(path.size())));
}

QString TextWithPath(std::string_view text) {
    const bool plain =
        std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (plain) return ToQString(text);
    // The code page's letters seldom form whole multi-byte sequences; a system name does.
    const QByteArray bytes(text.data(), static_cast<qsizetype>(text.size()));
    // Stateless makes a sequence cut off at the end count as an error. The decoder works only once
    // its result becomes a QString, so hasError() has to be asked after that.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    (void)QString(utf8(bytes));
    if (!utf8.hasError()) return PathToQString(text);
    return ToQString(text);
}

}  // namespace chimelog::gui
