/*
 * Produces a benchmark data set for a size and a seed, reusing the kept folder when its stamp file
 * matches and otherwise emptying it and building everything again. Generation, the peer's database
 * and the stamp follow in that order, so a stamp stands only beside a finished set. Both paths end
 * with the program-wide reference lists open over the folder, since the typed texts are drawn from
 * the open persons list.
 */
#include "bench/data_set.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "app/program_lists.h"
#include "bench/peer_db.h"
#include "bench/random.h"
#include "book/peal_buffers.h"
#include "framework/archive.h"
#include "framework/file.h"
#include "items/person_list.h"
#include "items/register_item_lists.h"
#include "refdb/list_files.h"
#include "refdb/reference_lists.h"

namespace chimelog::bench {

namespace {

// Raise when the generator's output changes, so that kept data sets are made again.
constexpr int kGeneratorVersion = 2;
constexpr const char* kStampFileName = "complete";
constexpr std::size_t kTypedTexts = 4096;

std::string StampText(std::uint32_t peals, std::uint64_t seed) {
    std::ostringstream out;
    out << "generator " << kGeneratorVersion << " peals " << peals << " seed " << seed << "\n";
    return out.str();
}

// Binary like the writing of the stamp, because the comparison is byte for byte.
std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// GenerateDataSet leaves the lists closed, so they are opened before the persons are read. The
// peal pointers handed to Create point into book.
void BuildPeer(const DataSet& set) {
    OpenListsOf(set);
    PealBuffers book;
    ReadBook(book, set.Generated.BookPath);
    PeerDb::Create(set.PeerPath, PersonsOfList(), PealsInOrder(book));
}

std::vector<std::string> TypedTexts(std::uint32_t peals, std::uint64_t seed) {
    PersonList& list = Persons();
    Random random(seed * 7919 + peals);
    std::vector<std::string> typed;
    ItemKey places = list.KeyPlaceCount();
    while (typed.size() < kTypedTexts) {
        // Adding 1 keeps key 0 out; places without a person are drawn again, so the list must hold
        // at least one.
        const Person* person = list.GetPerson(1 + random.Below(places - 1));
        if (!person) continue;
        std::string key = InitialsKey(*person);
        if (key.size() > 2 && random.Chance(0.5)) key = key.substr(0, 1) + key.back();
        typed.push_back(std::move(key));
    }
    return typed;
}

}  // namespace

void ReadBook(PealBuffers& book, const std::string& path) {
    fw::File file(path, fw::File::modeRead);
    fw::Archive ar(file, fw::Archive::load);
    book.ReadPeals(ar, false);
}

// The pointers are the book's own, so the book must outlive the result.
std::vector<const CPeal*> PealsInOrder(const PealBuffers& book) {
    std::vector<const CPeal*> peals;
    for (NodeNumber n : book.BufferNodes(1)) peals.push_back(book.PealOf(n));
    return peals;
}

std::vector<Person> PersonsOfList() {
    std::vector<Person> persons;
    PersonList& list = Persons();
    for (ItemKey k = list.FirstKey(); k != 0; k = list.NextKey(k, 1))
        if (const Person* p = list.GetPerson(k)) persons.push_back(*p);
    return persons;
}

void OpenListsOf(const DataSet& set) {
    if (Lists().IsOpen() && Lists().DataDir() == set.Generated.Folder) return;
    RegisterItemLists();
    Lists().Open(set.Generated.Folder);
}

DataSet PrepareDataSet(const std::string& root, std::uint32_t peals, std::uint64_t seed) {
    namespace fs = std::filesystem;
    fs::path folder = fs::path(root) / (std::to_string(peals) + "-seed" + std::to_string(seed));
    fs::path stamp = folder / kStampFileName;
    std::string want = StampText(peals, seed);
    DataSet set;
    set.Peals = peals;
    if (!fs::exists(stamp) || ReadWhole(stamp.string()) != want) {
        // The lists may be open over this very folder, so they are let go before it is deleted.
        Lists().Drop();
        fs::remove_all(folder);
        set.Generated = GenerateDataSet(folder.string(), peals, seed);
        set.PeerPath = set.Generated.Folder + kPeerFileName;
        BuildPeer(set);
        std::ofstream(stamp, std::ios::binary) << want;
    } else {
        set.Generated.Folder = DataDirectoryOf(folder.string());
        set.Generated.BookPath = set.Generated.Folder + kBookFileName;
        set.Generated.SgmlPath = set.Generated.Folder + kSgmlFileName;
        // Nothing of the shape is stored; ShapeFor depends on the size alone and gives the same
        // counts again.
        set.Generated.Shape = ShapeFor(peals);
        set.PeerPath = set.Generated.Folder + kPeerFileName;
    }
    set.BookBytes = fs::file_size(set.Generated.BookPath);
    OpenListsOf(set);
    set.Typed = TypedTexts(peals, seed);
    return set;
}

}  // namespace chimelog::bench
