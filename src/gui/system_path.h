// Paths between the program and the system. A path is handed to the file layer as the
// system names the file (QFile::encodeName) and shown as the system reads that name
// (QFile::decodeName), never through the conversion of the program's own texts, whose
// code page cannot name every file.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace chimelog::gui {

std::string PathToBytes(const QString& path);
QString PathToQString(std::string_view path);
// A text the program shows that may name a file (a window title, a message, a recent
// file): one that reads whole as the system's encoding of names is shown so, any other
// as one of the program's texts.
QString TextWithPath(std::string_view text);

}  // namespace chimelog::gui
