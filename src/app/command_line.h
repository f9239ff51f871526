// The program's command line: the path of one peal file to open at start-up.
#pragma once

#include <string>
#include <string_view>

namespace chimelog {

// The path the command line names: a line that starts with a double quote loses its
// first and last characters, the quotes around a path with spaces.
std::string CommandLinePath(std::string_view commandLine);

}  // namespace chimelog
