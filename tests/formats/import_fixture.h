// The fixture of the import tests: every reference list open over a fresh folder,
// the scripted platform, and a one-line description of a peal with its names
// looked up, so that a table of cases can say what a reader made of a text.
#pragma once

#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/archive.h"
#include "framework/file.h"
#include "peals/peal.h"
#include "support/scoped_lists.h"
#include "support/scripted_platform.h"
#include "support/temp_folder.h"

namespace chimelog::import_test {

class ImportTest : public ::testing::Test {
public:
    // "1997-03-08/2 hand rw:980123 a:... t:... tw:2771 h:178 n:5040 m:... c:... ca:...
    // cm:details/name b:... r:John Smith,-,... s[..|..] ..."; only what is set.
    static std::string Describe(const CPeal& peal);

protected:
    void SetUp() override;
    void TearDown() override;

    // A file in the test's folder holding the bytes, opened for reading.
    struct OpenFile {
        fw::File file;
        std::unique_ptr<fw::Archive> archive;
    };
    std::unique_ptr<OpenFile> Open(const std::string& name, const std::string& bytes);

    fw::test::ScriptedPlatform m_platform;
    fw::test::TempFolder m_folder;
    // Opened in SetUp, after the state the readers keep between peals is reset.
    std::optional<test::ScopedLists> m_lists;
};

// The peals a reader gives for a text, read until it returns 0 (at most limit).
template <class Reader>
std::vector<CPeal> ReadAll(Reader read, std::ostream* log, std::size_t limit = 1000) {
    std::vector<CPeal> peals;
    for (;;) {
        CPeal peal;
        if (!read(log, peal) || peals.size() >= limit) break;
        peals.push_back(std::move(peal));
    }
    return peals;
}

}  // namespace chimelog::import_test
