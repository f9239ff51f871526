// The persons' search by typed initials: its answers against the plain walk over every
// entry the text abbreviates (the way the search was first written), over a list with
// ties, accents, case, placeholders and deleted entries, before and after a full save
// and with marked entries; and the entries a search compares after a full save.
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "app/program_lists.h"
#include "item_lists_fixture.h"
#include "items/person_list.h"
#include "refdb/list_files.h"
#include "support/test_world.h"
#include "text/unicode_text.h"

namespace chimelog::test {
namespace {

// The search as first written: the descent to the first entry at or after the text, then
// a walk over the entries that match it as an abbreviation for the first marked one.
// Reads the marks without clearing them.
ItemKey WalkingFindText(PersonList& list, std::string_view text) {
    ItemKey at = list.Root(), last = 0;
    int r = -1;
    for (ItemKey steps = 0; at != 0 && at < list.KeyPlaceCount() && steps < list.KeyPlaceCount(); ++steps) {
        last = at;
        r = list.CompareEntry(at, text, true);
        at = r < 0 ? list.GetEntry(at).Right : list.GetEntry(at).Left;
    }
    ItemKey e = r < 0 ? list.NextKey(last, 1) : last;
    if (e >= list.KeyPlaceCount()) return 0;
    ItemKey x = e;
    for (ItemKey steps = 0; steps < list.KeyPlaceCount(); ++steps) {
        if (list.CompareEntry(x, text, false) != 0) break;
        if (list.GetEntry(x).Mark != 0) return x;
        x = list.NextKey(x, 1);
        if (x == e) break;
    }
    return e;
}

class CountingPersonList : public PersonList {
public:
    using PersonList::PersonList;
    int CompareEntry(ItemKey key, std::string_view text, bool ordering) override {
        ++Compared;
        return PersonList::CompareEntry(key, text, ordering);
    }
    long Compared = 0;
};

class PersonFindTextTest : public ItemListsTest {
protected:
    static ItemKey Add(const std::string& first, const std::string& surname, const std::string& initials,
                       const std::string& title = "") {
        return test::Insert(Persons(), test::MakePerson(first, initials, surname, title));
    }

    // Many persons that "JS" abbreviates (ties among them), and the edges around them.
    void AddPersons() {
        const char* surnames[] = {"Smith", "Sands", "Smyth", "smith", "Shaw"};
        const char* initials[] = {"J", "JA", "JAB", "JB", "Ja", "JZ", "K", "JS"};
        int n = 0;
        for (const char* s : surnames)
            for (const char* i : initials)
                for (const char* title : {"", "Rev"}) Add("Name" + std::to_string(n++), s, i, title);
        for (auto [first, surname, letters] : {std::tuple{"Émile", "Émond", "É"},
                                               {"Emil", "Ebert", "E"},
                                               {"Örjan", "Öhlin", "Ö"},
                                               {"Olaf", "Oakes", "O"},
                                               {"Anne", "Ørsted", "A"},
                                               {"John", "de Vere", "J"},
                                               {"Jean", "Zola", "J"},
                                               {"Alice", "Able", "A"}})
            Add(first, surname, letters);
        Add("", "Nameless", "");
        CreatePlaceholderPerson(Persons(), 400);
        CreatePlaceholderPerson(Persons(), 401);
        for (ItemKey k : {ItemKey{3}, ItemKey{17}, ItemKey{40}, ItemKey{41}}) Persons().DeleteEntry(k);
    }

    static std::vector<std::string> Texts() {
        std::vector<std::string> texts = {"",    "J",    "S",      "s",  "Z",  "JS",  "js",   "JAS",
                                          "jaS", "JZS",  "JZZ",    "KS", "KZ", "JAB", "JABS", "ÉÉ",
                                          "EÉ",  "ÉE",   "Ö",      "OÖ", "ÖO", "AØ",  "Jd",   "JV",
                                          "QQ",  "ZZZZ", "AAAAAA", "N",  "#",  "#4",  "JSS",  "JAZS"};
        // Every person's own typed forms: all the initials, the first, with the surname's letter.
        for (ItemKey k = Persons().FirstKey(); k != 0; k = Persons().NextKey(k, 1)) {
            const Person& p = *Persons().GetPerson(k);
            if (p.Surname.empty()) continue;
            const std::string letter(FirstCharacter(p.Surname));
            texts.push_back(p.Initials + letter);
            if (!p.Initials.empty()) texts.push_back(p.Initials.substr(0, 1) + letter);
        }
        return texts;
    }

    void ExpectAnswersOfTheWalk(const char* state) {
        SCOPED_TRACE(state);
        for (const std::string& text : Texts()) {
            SCOPED_TRACE("text \"" + text + "\"");
            const ItemKey expected = WalkingFindText(Persons(), text);
            const std::uint16_t mark = expected != 0 ? Persons().GetEntry(expected).Mark : 0;
            // The marked entry found among those the text abbreviates gives its mark up.
            const bool givesUp = mark != 0 && Persons().CompareEntry(expected, text, false) == 0;
            EXPECT_EQ(Persons().FindText(text, 0), expected);
            if (expected != 0) {
                EXPECT_EQ(Persons().GetEntry(expected).Mark, givesUp ? 0 : mark);
            }
        }
    }
};

TEST_F(PersonFindTextTest, AnswersAreThoseOfTheWalkOverTheAbbreviatedEntries) {
    AddPersons();
    ExpectAnswersOfTheWalk("after single inserts");
    Persons().SaveList();
    ExpectAnswersOfTheWalk("after a full save");

    // Marks: set twice, cleared twice, and on entries in the middle, at the end and
    // outside of the runs the texts abbreviate.
    std::vector<ItemKey> keys = KeysInOrder(Persons());
    for (std::size_t i = 0; i < keys.size(); i += 7) Persons().SetMark(keys[i], 1);
    Persons().SetMark(keys[7], 2);
    Persons().SetMark(keys[14], 0);
    Persons().SetMark(keys[14], 0);
    ExpectAnswersOfTheWalk("with marks");
    ExpectAnswersOfTheWalk("with the marks found given up");
    for (ItemKey k : keys) Persons().SetMark(k, 0);
    Persons().SetMark(keys[30], 1);
    ExpectAnswersOfTheWalk("with one mark left");
    for (std::size_t i = 0; i < keys.size(); i += 3) Persons().SetMark(keys[i], 1);
    ExpectAnswersOfTheWalk("with many marks");
}

TEST_F(PersonFindTextTest, AfterAFullSaveASearchComparesAtMostTwiceTheTreesDepth) {
    AddPersons();
    Persons().SaveList();
    CountingPersonList list(ListBaseName(ListId::Persons), DataDirectoryOf(m_folder.Path()));
    list.SetReadOnly(true);
    list.Open();
    const double bound = 2 * std::log2(static_cast<double>(KeysInOrder(list).size())) + 8;
    for (const std::string& text : Texts()) {
        list.Compared = 0;
        list.FindText(text, 0);
        EXPECT_LE(static_cast<double>(list.Compared), bound) << "text \"" << text << "\"";
    }
    // Marked entries that the text does not abbreviate cost a comparison each.
    for (ItemKey k = list.FirstKey(); k != 0; k = list.NextKey(k, 1))
        if (list.GetPerson(k)->Initials == "A") list.SetMark(k, 1);
    for (const char* text : {"JS", "JAS", "S"}) {
        list.Compared = 0;
        list.FindText(text, 0);
        EXPECT_LE(static_cast<double>(list.Compared), bound + 2) << "text \"" << text << "\" with marks";
    }
}

}  // namespace
}  // namespace chimelog::test
