// The crossing between the program's texts (bytes in the Windows-1252 code page, as
// its files hold them) and Qt's strings. Every text that reaches or leaves a widget
// goes through these two.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace chimelog::gui {

QString ToQString(std::string_view bytes);
// Characters the code page lacks become "?".
std::string ToBytes(const QString& text);

}  // namespace chimelog::gui
