// The words the user is shown for the file error that a call below the user interface
// throws: what the document, the application or the command-line tool tells.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "framework/file_exception.h"
#include "framework/standard_messages.h"

namespace fw::test {

// fw::FileErrorText of the file error that call throws; empty, and the test failed,
// when it throws none.
template <class Call>
std::string ThrownFileErrorText(Call&& call, bool saving = false) {
    try {
        call();
    } catch (const FileException& e) {
        return FileErrorText(e, saving);
    }
    ADD_FAILURE() << "no file error was thrown";
    return {};
}

}  // namespace fw::test
