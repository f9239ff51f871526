// chimelog-sample DIR: writes the sample data set into DIR (made when missing): the
// reference lists and the peal book "sample.cg3", about fifty peals rung at invented
// towers by invented ringers in real methods, between 1988 and 2024. Everything goes
// through the program's own list and peal writers, and the same set comes out on every
// run.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/program_lists.h"
#include "framework/archive.h"
#include "framework/file.h"
#include "items/association.h"
#include "items/composition.h"
#include "items/county.h"
#include "items/dedication.h"
#include "items/person.h"
#include "items/person_list.h"
#include "items/register_item_lists.h"
#include "items/tower.h"
#include "methods/method.h"
#include "methods/method_list.h"
#include "peals/peal.h"
#include "refdb/reference_lists.h"
#include "text/date.h"
#include "text/name_text.h"

namespace chimelog {
namespace {

// A small fixed sequence: the same sample on every machine.
class Sequence {
public:
    // The product wraps modulo 2^64, which is well defined for unsigned numbers. The shift keeps
    // the upper 31 bits, because the low bits of such a generator repeat after short periods. n
    // must not be zero; the result runs from 0 to n - 1. Each call moves the state on, so a call
    // added, removed or moved changes everything drawn after it.
    std::uint32_t Below(std::uint32_t n) {
        m_state = m_state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<std::uint32_t>((m_state >> 33) % n);
    }
    // Uses up one draw whatever the answer. 0 is never true and 100 always is.
    bool Chance(int percent) { return Below(100) < static_cast<std::uint32_t>(percent); }

private:
    // The fixed start is what makes the sample repeat; another value gives another book.
    std::uint64_t m_state = 20240611;
};

// Method classes as the methods list numbers them.
enum : std::uint16_t { kNoClass = 0, kBob = 2, kTrebleBob = 3, kSurprise = 4 };

struct CountyRow {
    const char* name;
    const char* abbrev;
};
// A row's key is its place counted from 1, and the towers name their county by it: 3 is
// Corriedale. New rows belong at the end, or the towers below move to other counties.
constexpr CountyRow kCounties[] = {
    {"Ambershire", "Amb"}, {"Brackenshire", "Brk"}, {"Corriedale", "Cor"}, {"Dunmorland", "Dun"}};

struct TowerRow {
    const char* place;
    int county;      // 1-based
    int dedication;  // 1-based
    int bells;
    int tenor;  // pounds
};
// County and dedication point into the tables by key: Dunstow Magna has 4 and 4, Dunmorland and St
// Michael. The number of bells needs a row in kMethods with that stage or one less, since
// WriteBook draws the method from those.
constexpr TowerRow kTowers[] = {
    {"Ashcombe Parva", 1, 1, 8, 1232},     {"Brindlewick", 1, 2, 6, 784},
    {"Cold Harbury", 2, 3, 10, 1904},      {"Dunstow Magna", 4, 4, 8, 1456},
    {"Elmsworth", 2, 5, 12, 2912},         {"Fernleigh", 3, 1, 6, 672},
    {"Gorsley End", 3, 6, 8, 1120},        {"Hallowmere", 4, 2, 10, 2240},
    {"Kestonbury", 1, 7, 8, 1680},         {"Wrenfold", 2, 8, 6, 560},
    {"Thornacre St Giles", 3, 9, 8, 1344},
};
// Handbell peals are rung in houses and halls: places of their own.
constexpr const char* kHandbellPlaces[] = {"Ashcombe Parva, The Old Rectory", "Elmsworth, 14 Quarry Lane"};

struct DedicationRow {
    std::uint8_t kind;  // the church kind with its prefix: 0 none, 1 "SS", 2 "St"
    const char* name;
};
constexpr DedicationRow kDedications[] = {{2, "Mary"},     {2, "Peter"},        {0, "All Saints"},
                                          {2, "Michael"},  {0, "Holy Trinity"}, {1, "Peter & Paul"},
                                          {2, "Lawrence"}, {2, "Nicholas"},     {2, "Giles"}};

struct AssociationRow {
    const char* name;
    std::uint8_t kind;
};
// WriteBook draws the keys 1 to 3 with a literal 3, so an association added here gets into the
// list but into no peal until that number is changed too.
constexpr AssociationRow kAssociations[] = {{"Ambershire Guild of Church Bell Ringers", kCcAffiliated},
                                            {"Corriedale and Dunmorland Association", kCcAffiliated},
                                            {"Brackenshire Society of Ringers", kNonAffiliated}};

struct MethodRow {
    const char* name;
    std::uint16_t cls;
    int stage;
    int count;  // more than 1: spliced
};
// The place in the table is the key. 7 (Yorkshire on 8) and 8 (Cambridge on 8) are written out as
// numbers in Run and WriteBook, so a row put in before them would give the compositions to other
// methods.
constexpr MethodRow kMethods[] = {
    {"Plain", kBob, 6, 1},
    {"Cambridge", kSurprise, 6, 1},
    {"Grandsire", kNoClass, 7, 1},
    {"Stedman", kNoClass, 7, 1},
    {"Plain", kBob, 8, 1},
    {"Kent", kTrebleBob, 8, 1},
    {"Yorkshire", kSurprise, 8, 1},
    {"Cambridge", kSurprise, 8, 1},
    {"Bristol", kSurprise, 8, 1},
    {"London", kSurprise, 8, 1},
    {"Superlative", kSurprise, 8, 1},
    {"Stedman", kNoClass, 9, 1},
    {"Grandsire", kNoClass, 9, 1},
    {"Cambridge", kSurprise, 10, 1},
    {"Yorkshire", kSurprise, 10, 1},
    {"Stedman", kNoClass, 11, 1},
    {"Cambridge", kSurprise, 12, 1},
    {"", kSurprise, 8, 4},
    {"", kSurprise, 6, 7},
};

struct PersonRow {
    const char* first;
    const char* surname;
    const char* title;
    bool deceased;
};
// The order matters here as well: the first 12 are the regulars of WriteBook's bands, and
// kComposers and the compositions in Run name persons by their place.
constexpr PersonRow kPersons[] = {
    {"Alice", "Thornbury", "", false},      {"Bernard", "Wexcombe", "", false},
    {"Clara", "Penhallow", "", false},      {"David John", "Ashdown", "", false},
    {"Eleanor", "Fairweather", "", false},  {"Frederick", "Galloway", "", true},
    {"Grace", "Hollinshead", "", false},    {"Henry", "Iverson", "Rev", false},
    {"Isobel", "Jessop", "", false},        {"James", "Kettleby", "", false},
    {"Katherine", "Lamplugh", "", false},   {"Laurence", "Merriman", "", false},
    {"Margaret", "Nettleford", "", false},  {"Nicholas", "Oakenshaw", "", false},
    {"Olivia", "Pennington", "", false},    {"Patrick", "Quayle", "", false},
    {"Rosalind", "Ravenscroft", "", false}, {"Samuel", "Stainforth", "", false},
    {"Theresa", "Tolliver", "", false},     {"Victor", "Underwood", "", true},
    {"Winifred", "Vane", "", false},        {"William", "Wolstenholme", "", false},
    {"Agnes", "Yarrow", "", false},         {"Edmund", "Ashdown", "", false},
    {"Hugh", "Brightwell", "", false},      {"Mary Anne", "Coldridge", "", false},
    {"Oliver", "Dunmore", "", false},       {"Ruth", "Everleigh", "", false},
    {"Simon", "Farthing", "", false},       {"Tabitha", "Greenhalgh", "", false},
};
// Keys into kPersons, counted from 1. WriteBook picks among them with a literal 4, which has to
// follow the length of this table.
constexpr int kComposers[] = {4, 12, 20, 25};  // persons who also compose

// Drawn without a look at the peal, so a text may speak of Surprise under a peal of another class.
constexpr const char* kFootnotes[] = {
    "First peal on the bells since their restoration.",
    "Rung to mark the golden wedding of the tower captain.",
    "First peal of Surprise for the ringer of the treble.",
    "Rung half-muffled in memory of a former tower captain.",
    "Birthday compliment to the conductor.",
    "First peal in the method for all the band.",
    "Rung for the patronal festival.",
    "250th peal together for the ringers of the 2nd and 3rd.",
};

// Run puts the reference lists in first and then writes the book, whose peals name towers, methods
// and persons by key alone. The keys used in the book are computed from the same tables, so both
// halves have to agree on their order. The lists must be open before Run is called, as main does.
class SampleWriter {
public:
    void Run(const std::string& bookPath) {
        // Set back to 0 before each list and raised before use, so the first item gets key 1.
        ItemKey key = 0;
        for (const CountyRow& c : kCounties) {
            auto county = std::make_unique<County>();
            county->Name = c.name;
            county->Abbrev = c.abbrev;
            Counties().PutItem(std::move(county), ++key);
        }
        key = 0;
        for (const DedicationRow& d : kDedications) {
            auto dedication = std::make_unique<Dedication>();
            dedication->ChurchKind = d.kind;
            dedication->Name = d.name;
            Dedications().PutItem(std::move(dedication), ++key);
        }
        key = 0;
        for (const AssociationRow& a : kAssociations) {
            auto association = std::make_unique<Association>();
            association->Name = a.name;
            association->Abbrev = CapitalsOnly(a.name);
            association->Kind = a.kind;
            Associations().PutItem(std::move(association), ++key);
        }
        key = 0;
        for (const TowerRow& t : kTowers) {
            auto tower = std::make_unique<Tower>();
            tower->Place = t.place;
            tower->County = static_cast<std::uint8_t>(t.county);
            tower->Dedication = static_cast<ItemKey>(t.dedication);
            tower->Bells = static_cast<std::uint8_t>(t.bells);
            tower->Tenor = static_cast<std::uint16_t>(t.tenor);
            Towers().PutItem(std::move(tower), ++key);
        }
        // The key is not set back here: the handbell places follow the 11 towers as 12 and 13, the
        // keys WriteBook works out for them. Dedication, bells and tenor stay at their defaults.
        for (const char* place : kHandbellPlaces) {
            auto tower = std::make_unique<Tower>();
            tower->Place = place;
            tower->County = 1;
            Towers().PutItem(std::move(tower), ++key);
        }
        key = 0;
        for (const MethodRow& m : kMethods) {
            auto method = std::make_unique<CMethod>();
            method->Name = m.name;
            method->Class = m.cls;
            method->Stage = static_cast<std::uint8_t>(m.stage);
            method->MethodCount = static_cast<std::uint16_t>(m.count);
            // Both tests have to hold. The row with 4 methods on stage 8 is marked as spliced; the
            // one with 7 methods on stage 6 keeps its count but not the mark.
            method->Spliced = m.count > 1 && m.stage > 6;
            Methods().PutItem(std::move(method), ++key);
        }
        key = 0;
        for (const PersonRow& p : kPersons) {
            auto person = std::make_unique<Person>();
            person->FirstNames = p.first;
            person->Surname = p.surname;
            person->Initials = CapitalsOnly(p.first);
            person->Title = p.title;
            person->Deceased = p.deceased;
            Persons().PutItem(std::move(person), ++key);
        }
        // Two compositions of Yorkshire and Cambridge Major.
        const std::pair<ItemKey, ItemKey> compositions[] = {{7, 4}, {8, 12}};
        key = 0;
        // The pairs are method and composer. The composers are repeated in compositionsComposer
        // and the length in WriteBook, so a change here has to be made there too.
        for (auto [method, composer] : compositions) {
            auto comp = std::make_unique<Composition>();
            comp->Method = method;
            comp->Composer = composer;
            comp->Length = 5056;
            // key still holds the previous item's number at this point, so the first composition
            // is "No. 1" and is stored under key 1.
            comp->CompName = "No. " + std::to_string(key + 1);
            Compositions().PutItem(std::move(comp), ++key);
        }
        WriteBook(bookPath);
    }

private:
    // The methods rung on a stage of bells, by key.
    std::vector<ItemKey> MethodsFor(int bells) {
        std::vector<ItemKey> keys;
        for (std::size_t i = 0; i < std::size(kMethods); ++i) {
            int stage = kMethods[i].stage;
            // A method on an odd number of bells is rung with the tenor covering behind it, so 8
            // bells take stages 7 and 8, here the keys 3 to 11 and 18.
            if (stage == bells || stage == bells - 1) keys.push_back(static_cast<ItemKey>(i + 1));
        }
        return keys;
    }

    // Builds all peals in memory first, because their dates are drawn at random while the book has
    // to be in date order: draw, sort, number, write. The order of the draws is part of the
    // result.
    void WriteBook(const std::string& path) {
        std::vector<std::unique_ptr<CPeal>> peals;
        const int kPeals = 52;
        for (int i = 0; i < kPeals; ++i) {
            auto peal = std::make_unique<CPeal>();
            // Below(37) gives 0 to 36, so the years run from 1988 to 2024.
            const int year = 1988 + static_cast<int>(m_seq.Below(37));
            const DateNumber first = MakeDate(1, 1, year);
            // The span includes both ends, so 1 January and 31 December can both come up. It
            // relies on date numbers of one year following each other day by day.
            peal->m_date = first + static_cast<DateNumber>(m_seq.Below(
                                       static_cast<std::uint32_t>(MakeDate(31, 12, year) - first + 1)));
            // True for i = 5, 18, 31 and 44, so four of the 52 peals are on handbells.
            const bool hand = i % 13 == 5;
            peal->m_bHand = hand;
            int bells;
            if (hand) {
                peal->m_nTower = static_cast<ItemKey>(std::size(kTowers) + 1 + m_seq.Below(2));
                bells = 8;
                peal->m_nTenor = static_cast<std::uint16_t>(13 + m_seq.Below(4));
            } else {
                // t counts from 0 to index the table, the stored key from 1.
                const std::uint32_t t = m_seq.Below(static_cast<std::uint32_t>(std::size(kTowers)));
                peal->m_nTower = t + 1;
                bells = kTowers[t].bells;
                peal->m_nTenor = static_cast<std::uint16_t>(kTowers[t].tenor);
            }
            const std::vector<ItemKey> methods = MethodsFor(bells);
            peal->m_nMethod = methods[m_seq.Below(static_cast<std::uint32_t>(methods.size()))];
            const MethodRow& method = kMethods[peal->m_nMethod - 1];
            // 5040 is 7!, all the changes possible on seven bells. Higher stages get 5000 to 5192
            // in steps of 8.
            peal->m_nChanges =
                method.stage <= 7 ? 5040 : 5000 + static_cast<std::int32_t>(m_seq.Below(25)) * 8;
            // The chance is drawn only when the method matches, so the choice of method also
            // decides which numbers the later draws get. 5056 is the length Run gave both
            // compositions.
            if (peal->m_nMethod == 7 && m_seq.Chance(50)) {
                peal->m_nComposition = 1;
                peal->m_nChanges = 5056;
            } else if (peal->m_nMethod == 8 && m_seq.Chance(50)) {
                peal->m_nComposition = 2;
                peal->m_nChanges = 5056;
            }
            // A peal with a composition must name that composition's composer. Of the others,
            // about 15 in 100 are left without a composer.
            if (peal->m_nComposition)
                peal->m_nComposer = compositionsComposer(peal->m_nComposition);
            else if (!m_seq.Chance(15))
                peal->m_nComposer = static_cast<ItemKey>(kComposers[m_seq.Below(4)]);
            // Grows with the number of bells and the weight of the tenor. For 8 bells and 1232
            // pounds: 150 + 32 + 6 (whole-number division) + 0 to 19, so 188 to 207. Handbell
            // peals get 130 to 159.
            peal->m_nTime = static_cast<std::uint16_t>(hand ? 130 + m_seq.Below(30)
                                                            : 150 + static_cast<unsigned>(bells) * 4 +
                                                                  peal->m_nTenor / 200 + m_seq.Below(20));
            // Ties a tower to two of the three associations: tower 1 gives 2 or 3.
            peal->m_nAssociation = static_cast<std::uint8_t>(1 + (peal->m_nTower + m_seq.Below(2)) % 3);
            // Each band draws on a core of regulars and a few others.
            const int ringers = hand ? bells / 2 : bells;
            // Draws until the band is full, passing over persons already in it, so kPersons must
            // hold at least as many as the largest band: 30 against 12. The second branch covers
            // the whole list, regulars included, so a draw hits one of the first 12 about 76 times
            // in 100.
            while (static_cast<int>(peal->m_ringers.size()) < ringers) {
                ItemKey ringer = m_seq.Chance(60)
                                     ? 1 + m_seq.Below(12)
                                     : 1 + m_seq.Below(static_cast<std::uint32_t>(std::size(kPersons)));
                bool again = false;
                for (ItemKey r : peal->m_ringers) again = again || r == ringer;
                if (!again) peal->m_ringers.push_back(ringer);
            }
            // Taken from the band itself, so the conductor is one of the ringers of the peal.
            peal->m_nConductor =
                peal->m_ringers[m_seq.Below(static_cast<std::uint32_t>(peal->m_ringers.size()))];
            // Each handbell ringer has two bells: the first "1-2", the fourth "7-8".
            if (hand)
                for (std::size_t b = 0; b < peal->m_ringers.size(); ++b)
                    peal->SetTextAt(Bells, b, std::to_string(2 * b + 1) + "-" + std::to_string(2 * b + 2));
            if (m_seq.Chance(45))
                peal->m_texts[Footnote].push_back(
                    kFootnotes[m_seq.Below(static_cast<std::uint32_t>(std::size(kFootnotes)))]);
            // Before 1990 no draw is made at all, because the year is tested first.
            if (year >= 1990 && m_seq.Chance(70))
                peal->m_nRWPage = static_cast<std::uint16_t>(1 + m_seq.Below(1200));
            peals.push_back(std::move(peal));
        }
        // A book the program has saved holds its peals in peal order, numbered so.
        std::stable_sort(peals.begin(), peals.end(),
                         [](const auto& a, const auto& b) { return a->m_date < b->m_date; });
        fw::File file(path, fw::File::modeCreate | fw::File::modeWrite);
        fw::Archive ar(file, fw::Archive::store);
        std::uint32_t number = 0;
        for (auto& peal : peals) {
            // Numbered after the sort, so the numbers rise with the dates from 1 without a gap.
            peal->m_nNumber = ++number;
            peal->Exchange(ar, false);
        }
        // The archive writes into the file, so it is closed first; the other order would take the
        // file away from under it.
        ar.Close();
        file.Close();
    }

    // Repeats the composers Run gives its two compositions. Any key other than 1 gives 12, so a
    // third composition needs a case of its own.
    static ItemKey compositionsComposer(ItemKey composition) { return composition == 1 ? 4 : 12; }

    // One sequence serves the whole book, so each peal depends on the draws of all those before
    // it.
    Sequence m_seq;
};

}  // namespace
}  // namespace chimelog

// Returns 2 for a wrong call, 1 when the work fails and 0 when the set is written. The item lists
// are registered before the folder is opened, and the lists are open before the writer runs.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: chimelog-sample DIR\n");
        return 2;
    }
    namespace fs = std::filesystem;
    // Made absolute at the start, so the path printed at the end can be used from another working
    // directory.
    const fs::path folder = fs::absolute(argv[1]);
    try {
        fs::create_directories(folder);
        chimelog::RegisterItemLists();
        chimelog::Lists().Open(folder.string());
        chimelog::SampleWriter writer;
        // Any failure while writing drops the lists where success would close them, then passes
        // the error on to the outer handler, which prints it and returns 1.
        try {
            writer.Run((folder / "sample.cg3").string());
        } catch (...) {
            chimelog::Lists().Drop();
            throw;
        }
        // Reached only after Run has returned. It stands inside the outer try, so an error in
        // closing is reported like any other.
        chimelog::Lists().Close();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "chimelog-sample: %s\n", e.what());
        return 1;
    }
    // The path goes to stdout and messages to stderr, so a script can take the output as the name
    // of the book.
    std::printf("%s\n", (folder / "sample.cg3").string().c_str());
    return 0;
}
