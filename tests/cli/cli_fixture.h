// The command-line tool's tests run the built tool as a child process in a fresh
// folder: the folder is its current directory and "data" in it the data directory,
// filled by the core's own writers with a few entries of every kind, and the book
// "book.cg3" of four peals that name them.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "peals/peal.h"
#include "refdb/item_key.h"
#include "support/scoped_lists.h"
#include "support/scripted_platform.h"
#include "support/temp_folder.h"

namespace chimelog::test {

// Keys of the fixture's entries.
enum : ItemKey {
    kAscy = 1,  // Ancient Society of College Youths
    kOdg = 2,   // Oxford Diocesan Guild
    kCambs = 1,
    kOxon = 2,
    kStMary = 1,
    kCambridge = 1,   // in Cambs, S Mary
    kDorchester = 2,  // in Oxon
    kBurford = 3,     // in Oxon
    kJohnSmith = 1,
    kMaryJones = 2,
    kPeterBrown = 3,
    kClareGreen = 4,
    kDavidBlack = 5,
    kEmmaGray = 6,
    kCambridgeMajor = 1,
    kPlainBobMinor = 2,
    kGrandsireDoubles = 3,
};

struct ToolRun {
    int status = -1;
    std::string out;
    std::string err;
};

class CliTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs the tool in the folder with "--data-dir data" before the arguments.
    ToolRun Run(const std::vector<std::string>& args);
    // Runs the tool with exactly these arguments, in the given current directory.
    ToolRun RunIn(const std::string& cwd, const std::vector<std::string>& args);
    // As Run, with setUp done in the tool's process just before it starts (a resource
    // limit, a signal's disposition, the environment).
    ToolRun RunWith(const std::vector<std::string>& args, const std::function<void()>& setUp);

    // The four peals of book.cg3, numbered 1 to 4 in file order.
    static std::vector<CPeal> FixturePeals();
    // Writes peals with the peal record's own writer.
    void WriteBook(const std::string& name, const std::vector<CPeal>& peals, bool oldLayout = false);
    // The peals of a peal file, in file order.
    std::vector<CPeal> ReadBook(const std::string& name, bool oldLayout = false);

    // The reference lists of the data directory, open in this process for as long as
    // the returned object lives (to compute what the core gives, or to look at what
    // the tool left). Closed without a flush.
    std::unique_ptr<ScopedLists> OpenLists();

    // Path of a name in the folder, and in the data directory.
    std::string File(const std::string& name) const { return m_folder.File(name); }
    std::string DataFile(const std::string& name) const { return m_folder.File("data/" + name); }
    std::string Read(const std::string& name) const { return m_folder.Read(name); }
    void Write(const std::string& name, const std::string& bytes) const { m_folder.Write(name, bytes); }
    // Every file under the folder with its bytes, to show that a run changed nothing (the
    // data folder's lock file left out).
    std::vector<std::pair<std::string, std::string>> Snapshot() const;

    ToolRun RunInWith(const std::string& cwd, const std::vector<std::string>& args,
                      const std::function<void()>& setUp);

    fw::test::ScriptedPlatform m_platform;
    fw::test::TempFolder m_folder;
    fw::test::TempFolder m_capture;  // the tool's standard output and error
};

}  // namespace chimelog::test
