/*
 * Gives each tool test its own folder of lists and a book, runs the built tool on it as a child
 * process and reads back what it printed and left. SetUp fills the lists through this process and
 * closes them before the book is written, because the child sees only what is on disk. Run, RunIn
 * and RunWith all end in RunInWith, which does the fork. The child's output goes to files in
 * m_capture, apart from m_folder, so Snapshot can compare the folder before and after a run
 * without seeing them.
 */
#include "cli_fixture.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/program_lists.h"
#include "framework/archive.h"
#include "framework/file.h"
#include "items/association.h"
#include "items/county.h"
#include "items/dedication.h"
#include "items/person_list.h"
#include "items/register_item_lists.h"
#include "items/tower.h"
#include "methods/method_list.h"
#include "peals/peal_file.h"
#include "refdb/data_folder_lock.h"
#include "refdb/reference_lists.h"
#include "support/test_world.h"
#include "text/date.h"

namespace chimelog::test {

namespace {

// A file that cannot be opened gives an empty string, as the iterators of a failed stream are at
// their end from the start.
std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

// The item lists are registered before the folder is opened. Towers name their county and
// dedication by key, so each entry must go in under the header's fixed key.
void CliTest::SetUp() {
    std::filesystem::create_directory(m_folder.File("data"));
    RegisterItemLists();
    Lists().Open(m_folder.File("data"));
    Put(Associations(), MakeNamed(Associations(), "Ancient Society of College Youths", "ASCY"), kAscy);
    Put(Associations(), MakeNamed(Associations(), "Oxford Diocesan Guild", "ODG"), kOdg);
    Put(Counties(), MakeNamed(Counties(), "Cambridgeshire", "Cambs"), kCambs);
    Put(Counties(), MakeNamed(Counties(), "Oxfordshire", "Oxon"), kOxon);
    auto mary = std::make_unique<Dedication>();
    mary->ChurchKind = 1 * 4 + 2;
    mary->Name = "Mary";
    Dedications().PutItem(std::move(mary), kStMary);
    Put(Towers(), MakeTower({.place = "Cambridge", .county = kCambs, .dedication = kStMary}), kCambridge);
    Put(Towers(), MakeTower({.place = "Dorchester", .county = kOxon}), kDorchester);
    Put(Towers(), MakeTower({.place = "Burford", .county = kOxon}), kBurford);
    Put(Persons(), MakePerson("John", "J", "Smith"), kJohnSmith);
    Put(Persons(), MakePerson("Mary", "M", "Jones"), kMaryJones);
    Put(Persons(), MakePerson("Peter", "P", "Brown"), kPeterBrown);
    Put(Persons(), MakePerson("Clare", "C", "Green"), kClareGreen);
    Put(Persons(), MakePerson("David", "D", "Black"), kDavidBlack);
    Put(Persons(), MakePerson("Emma", "E", "Gray"), kEmmaGray);
    Put(Methods(), MakeMethod("Cambridge", 4, 8), kCambridgeMajor);
    Put(Methods(), MakeMethod("Plain", 2, 6), kPlainBobMinor);
    Put(Methods(), MakeMethod("Grandsire", 0, 5), kGrandsireDoubles);
    Lists().Close();
    WriteBook("book.cg3", FixturePeals());
}

// GoogleTest calls this even when an ASSERT has ended the test body early, so the lists shared by
// this process are dropped before the next test opens its own.
void CliTest::TearDown() {
    Lists().Drop();
}

// Tests hold literal results drawn from these values, so a change here can alter them. The
// association table expects two peals for each association, with one of the Guild's in hand.
std::vector<CPeal> CliTest::FixturePeals() {
    std::vector<CPeal> peals(4);
    CPeal& a = peals[0];
    a.m_nAssociation = kAscy;
    a.m_nTower = kCambridge;
    a.m_nTenor = 2771;
    a.m_date = MakeDate(1, 1, 1996);
    a.m_nDaySeq = 1;
    a.m_nTime = 178;
    a.m_nChanges = 5056;
    a.m_nMethod = kCambridgeMajor;
    a.m_nConductor = kPeterBrown;
    a.m_ringers = {kClareGreen, kMaryJones, kJohnSmith, kPeterBrown, kDavidBlack, kEmmaGray};
    a.m_texts[Footnote] = {"First peal on the bells."};

    CPeal& b = peals[1];
    b.m_nAssociation = kOdg;
    b.m_nTower = kDorchester;
    b.m_nTenor = 1500;
    b.m_date = MakeDate(15, 3, 1997);
    b.m_nTime = 165;
    b.m_nChanges = 5040;
    b.m_nMethod = kPlainBobMinor;
    b.m_nConductor = kJohnSmith;
    b.m_ringers = {kJohnSmith, kMaryJones, kClareGreen, kDavidBlack, kEmmaGray, kPeterBrown};

    CPeal& c = peals[2];
    // The only peal in hand: it is the 1 in the Hand column of the association table.
    c.m_bHand = 1;
    c.m_nAssociation = kOdg;
    c.m_nTower = kBurford;
    c.m_nTenor = 15;
    c.m_date = MakeDate(4, 7, 1998);
    c.m_nTime = 125;
    c.m_nChanges = 5000;
    c.m_nMethod = kGrandsireDoubles;
    c.m_nConductor = kJohnSmith;
    c.m_ringers = {kJohnSmith, kMaryJones, kPeterBrown};

    CPeal& d = peals[3];
    d.m_nAssociation = kAscy;
    d.m_nTower = kDorchester;
    d.m_nTenor = 1500;
    d.m_date = MakeDate(21, 12, 1999);
    d.m_nDaySeq = 1;
    d.m_nTime = 181;
    d.m_nChanges = 5088;
    d.m_nMethod = kCambridgeMajor;
    d.m_nConductor = kMaryJones;
    d.m_ringers = {kMaryJones, kPeterBrown, kClareGreen, kDavidBlack, kEmmaGray, kJohnSmith};
    // Index 0 becomes number 1, so "--peal 2" means peals[1], and 0 and 5 match nothing.
    for (std::size_t i = 0; i < peals.size(); ++i) peals[i].m_nNumber = static_cast<std::uint32_t>(i + 1);
    return peals;
}

void CliTest::WriteBook(const std::string& name, const std::vector<CPeal>& peals, bool oldLayout) {
    fw::File f(m_folder.File(name), fw::File::modeWrite | fw::File::modeCreate);
    fw::Archive ar(f, fw::Archive::store);
    // Numbered as the program numbers every record it writes.
    std::uint32_t n = 0;
    // Each peal is copied because the numbering below changes it, while the caller's vector is
    // const.
    for (CPeal p : peals) {
        // Only a peal numbered 0 is given its position; n advances for every record. Numbers 0, 7,
        // 0 are written as 1, 7, 3.
        if (p.m_nNumber == 0) p.m_nNumber = n + 1;
        ++n;
        p.Exchange(ar, oldLayout);
    }
    ar.Close();
}

// oldLayout has to be the value the file was written with.
std::vector<CPeal> CliTest::ReadBook(const std::string& name, bool oldLayout) {
    fw::File f(m_folder.File(name), fw::File::modeRead);
    fw::Archive ar(f, fw::Archive::load);
    std::vector<CPeal> peals;
    ReadPealFile(ar, oldLayout, [&](std::unique_ptr<CPeal> p) { peals.push_back(*p); });
    return peals;
}

// Keep the result in a variable: left unnamed, it is destroyed at the end of the statement and the
// lists with it.
std::unique_ptr<ScopedLists> CliTest::OpenLists() {
    return std::make_unique<ScopedLists>(m_folder.File("data"));
}

// "data" is relative and resolves because RunIn starts the tool in m_folder.
ToolRun CliTest::Run(const std::vector<std::string>& args) {
    std::vector<std::string> all = {"--data-dir", "data"};
    all.insert(all.end(), args.begin(), args.end());
    return RunIn(m_folder.Path(), all);
}

ToolRun CliTest::RunIn(const std::string& cwd, const std::vector<std::string>& args) {
    return RunInWith(cwd, args, {});
}

ToolRun CliTest::RunWith(const std::vector<std::string>& args, const std::function<void()>& setUp) {
    std::vector<std::string> all = {"--data-dir", "data"};
    all.insert(all.end(), args.begin(), args.end());
    return RunInWith(m_folder.Path(), all, setUp);
}

// Every run truncates and reuses the same two capture files, so both are read into the result
// before returning.
ToolRun CliTest::RunInWith(const std::string& cwd, const std::vector<std::string>& args,
                           const std::function<void()>& setUp) {
    const std::string outPath = m_capture.File("out"), errPath = m_capture.File("err");
    std::vector<std::string> argv = {CHIMELOG_CLI_PATH};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> cargv;
    // The pointers refer to the strings in argv, which must not change from here on; execv needs
    // the closing null.
    for (std::string& a : argv) cargv.push_back(a.data());
    cargv.push_back(nullptr);

    ToolRun run;
    pid_t pid = ::fork();
    if (pid == 0) {
        // Opened before chdir, so the capture paths do not depend on cwd.
        int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // _exit leaves the child without running the test program's exit handlers or flushing its
        // copied buffers. Status 127 thus means that the tool never started.
        if (out < 0 || err < 0 || ::chdir(cwd.c_str()) != 0) ::_exit(127);
        ::dup2(out, 1);
        ::dup2(err, 2);
        // Runs after the redirection and the change of folder. What it sets stays in the child,
        // and exec keeps the process id it sees.
        if (setUp) setUp();
        ::execv(cargv[0], cargv.data());
        ::_exit(127);
    }
    EXPECT_GT(pid, 0) << "cannot start the tool";
    int status = 0;
    // Waiting first makes the output complete. A tool ended by a signal leaves status at -1, which
    // no test takes for an exit status.
    if (pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status)) run.status = WEXITSTATUS(status);
    run.out = ReadWhole(outPath);
    run.err = ReadWhole(errPath);
    return run;
}

std::vector<std::pair<std::string, std::string>> CliTest::Snapshot() const {
    std::vector<std::pair<std::string, std::string>> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(m_folder.Path()))
        // A writer takes the data folder's lock file before it reads anything: the file
        // a refused command leaves is no change of the user's data.
        if (entry.is_regular_file() && entry.path().filename() != kLockFileName)
            files.emplace_back(entry.path().string(), ReadWhole(entry.path().string()));
    // Directory iteration has no fixed order; sorting lets two snapshots be compared with ==.
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace chimelog::test
