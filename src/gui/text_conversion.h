// The crossing between the program's texts (UTF-8 in NFC) and Qt's strings. Every
// text that reaches or leaves a widget, a window title or the clipboard goes through
// these two; file paths have their own crossing.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace chimelog::gui {

QString ToQString(std::string_view bytes);
// The text in NFC, as the program keeps texts.
std::string ToBytes(const QString& text);

}  // namespace chimelog::gui
