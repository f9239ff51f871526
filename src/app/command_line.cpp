/*
 * Strips the quotes by position, leaving an unquoted line as it is.
 */
#include "app/command_line.h"

namespace chimelog {

std::string CommandLinePath(std::string_view commandLine) {
    if (commandLine.empty() || commandLine.front() != '"') return std::string(commandLine);
    // For a lone quote, size() - 2 would wrap below zero.
    if (commandLine.size() < 2) return {};
    return std::string(commandLine.substr(1, commandLine.size() - 2));
}

}  // namespace chimelog
