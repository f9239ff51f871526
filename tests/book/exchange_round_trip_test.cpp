/*
 * Checks that peals survive being written as SGML and read back, with the reference lists they
 * name either still open or swapped for empty ones. Five fixture peals go from one book into a
 * temporary file, which the tests feed to an import or straight to the parser, comparing the
 * result with what went in. Peals hold keys into the lists rather than names, so the same peal
 * says something different once other lists are open; texts to compare must be taken before the
 * lists are dropped. Importing the file twice and cutting it short are tested as well.
 */
#include <filesystem>
#include <sstream>

#include <gtest/gtest.h>

#include "app/program_lists.h"
#include "book/book_export.h"
#include "book/book_import.h"
#include "book/chimelog_doc.h"
#include "formats/fixture_book.h"
#include "formats/sgml_export.h"
#include "formats/sgml_import.h"
#include "methods/method_names.h"
#include "refdb/reference_lists.h"
#include "text/date_text.h"

namespace chimelog {
namespace {

class ExchangeRoundTrip : public test::FormatsTest {
protected:
    static std::vector<CPeal> FixturePeals() { return {PealA(), PealB(), PealC(), PealD(), PealE()}; }

    // The fixture's peals exported as SGML (Main) from a book that holds them.
    std::string ExportFixture() {
        CChimelogDoc book{Lists()};
        for (const CPeal& peal : FixturePeals()) book.AddNode(std::make_unique<CPeal>(peal));
        // ExportPeals takes its peals from the book's buffers, so the nodes just added are put
        // into buffer 1 first.
        book.InsertRange(1, book.m_nCount, 1);
        std::string path = m_files.File("fixture.sgm");
        // EXPECT rather than ASSERT, because an ASSERT can't return from a function that gives
        // back a string.
        EXPECT_TRUE(ExportPeals(Lists(), book, kExportSgmlMain, path));
        return path;
    }
    ImportResult Import(CChimelogDoc& book, const std::string& path) {
        // The import log goes into the same temporary folder, where a later test reads it.
        return ImportPeals(book, kImportNewSgml, path, m_files.Path());
    }
    static std::vector<CPeal> Peals(const CChimelogDoc& book) {
        std::vector<CPeal> peals;
        // The peals come in the order of buffer 1, which need not be the order in which they were
        // added.
        for (NodeNumber n : book.BufferNodes(1)) peals.push_back(*book.PealOf(n));
        return peals;
    }
    // Takes one size for each list that is open, in ListId order. Two results can be compared as
    // long as the same lists are open both times, and an entry added to any of them shows up as a
    // difference.
    static std::vector<ItemKey> ListSizes() {
        std::vector<ItemKey> sizes;
        for (int i = 0; i < kListCount; ++i)
            if (KeyedList* list = Lists().Find(static_cast<ListId>(i)))
                sizes.push_back(list->KeyPlaceCount());
        return sizes;
    }
    // Footnotes and Extras are written without their empty lines; nothing else is.
    static CPeal WithoutEmptyNotes(CPeal peal) {
        // Here {"", "a", ""} becomes {"a"}. The other kinds are left alone because their empty
        // strings hold a place: in {"", "Rev"} the text belongs to index 1.
        for (int kind : {Footnote, Extra})
            std::erase(peal.m_texts[static_cast<std::size_t>(kind)], std::string());
        return peal;
    }

    fw::test::TempFolder m_files;
};

TEST_F(ExchangeRoundTrip, OverTheSameListsGivesTheSamePealsAndAddsNoEntry) {
    std::string path = ExportFixture();
    // Taken after the export, so that a difference can come from the import alone.
    std::vector<ItemKey> sizes = ListSizes();
    CChimelogDoc book{Lists()};
    ImportResult result = Import(book, path);
    EXPECT_EQ(result.added, 5u);
    EXPECT_EQ(ListSizes(), sizes);

    std::vector<CPeal> peals = Peals(book);
    ASSERT_EQ(peals.size(), 5u);
    std::vector<CPeal> fixture = FixturePeals();
    for (std::size_t i = 0; i < 4; ++i) {
        CPeal expected = WithoutEmptyNotes(fixture[i]);
        // The import numbers the peals from 1 in file order, whatever number they had before, so
        // index 0 expects number 1.
        expected.m_nNumber = static_cast<std::uint32_t>(i + 1);
        EXPECT_EQ(peals[i], expected) << i;
        EXPECT_EQ(SgmlMainText(Lists(), peals[i]), SgmlMainText(Lists(), fixture[i])) << i;
    }
    // The last peal's keys name nothing, so its export names nothing either.
    CPeal e;
    // Number, date, changes and the count of ringers are all that is left. Two ringers with
    // unknown keys come back as two places with key 0, not as an empty list.
    e.m_nNumber = 5;
    e.m_date = fixture[4].m_date;
    e.m_nChanges = fixture[4].m_nChanges;
    e.m_ringers = {0, 0};
    EXPECT_EQ(peals[4], e);
}

TEST_F(ExchangeRoundTrip, IntoEmptyListsGivesTheSameTexts) {
    // What each peal says, through the lists it was exported with.
    auto describe = [](const CPeal& p) {
        // Turns keys into names, because the new lists may give the same person or tower another
        // key. It reads whichever lists are open when it is called.
        std::string s = DateIsoText(p.m_date) + " n" + std::to_string(p.m_nChanges) + " h" +
                        std::to_string(p.m_nTime) + " tw" + std::to_string(p.m_nTenor) +
                        (p.m_bHand ? " hand" : "");
        if (const Tower* t = Towers().GetTower(p.m_nTower)) s += " t:" + t->Place;
        if (const CMethod* m = Methods().GetMethod(p.m_nMethod)) s += " m:" + FullName(*m, true, false);
        auto person = [](ItemKey k) {
            const Person* person = Persons().GetPerson(k);
            return person ? person->FirstNames + " " + person->Surname : std::string("-");
        };
        s += " c:" + person(p.m_nComposer) + " ca:" + person(p.m_nArranger) + " b:" + person(p.m_nConductor);
        for (ItemKey r : p.m_ringers) s += " r:" + person(r);
        if (const Composition* c = Compositions().GetComposition(p.m_nComposition))
            s += " cm:" + c->MethodDetails + "/" + c->CompName;
        // Prefix, Suffix and Bells are left out here, since the import into empty lists can change
        // them; they are checked one by one at the end.
        for (int kind : {Source, Correction, Footnote, Validity, Extra})
            for (const std::string& text : p.m_texts[static_cast<std::size_t>(kind)])
                if (!text.empty()) s += std::string(" ") + kPealTextLetters[kind] + ":" + text;
        return s;
    };
    std::string path = ExportFixture();
    std::vector<std::string> expected;
    // Must run before the lists are dropped below, while the fixture's keys still find their
    // entries.
    for (const CPeal& peal : FixturePeals()) expected.push_back(describe(peal));
    // The last peal's keys named nothing: it comes back with places of no one.
    expected[4] = "2000-01-01 n5040 h0 tw0 c:- ca:- b:- r:- r:-";

    fw::test::TempFolder empty;
    Lists().Drop();
    Xref().Clear();
    // From here on the lists are empty, so every name in the file has to be entered anew.
    Lists().Open(empty.Path());
    CChimelogDoc book{Lists()};
    Import(book, path);
    std::vector<CPeal> peals = Peals(book);
    ASSERT_EQ(peals.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(describe(peals[i]), expected[i]) << i;
    // A first key of 0 means the list is still empty: the import entered no county.
    EXPECT_EQ(Counties().FirstKey(), 0u);
    // With no entry to hold them, the ringers' own title and suffix become the peal's; a
    // suffix of the peal written after the ringer's own takes its place.
    EXPECT_EQ(peals[0].m_texts[Prefix], (std::vector<std::string>{"", "Rev", "Dr"}));
    EXPECT_EQ(peals[0].m_texts[Suffix], (std::vector<std::string>{"", "", "", "1st peal"}));
    EXPECT_EQ(peals[0].m_texts[Bells], PealA().m_texts[Bells]);
    EXPECT_EQ(peals[1].m_texts[Prefix], (std::vector<std::string>{"", "Rev"}));
    EXPECT_EQ(peals[1].m_texts[Suffix], (std::vector<std::string>{"", "", "jnr"}));
}

TEST_F(ExchangeRoundTrip, ImportingAgainReplacesOnlyPealsWithASequenceNumber) {
    std::string path = ExportFixture();
    CChimelogDoc book{Lists()};
    Import(book, path);
    std::vector<ItemKey> sizes = ListSizes();
    ImportResult again = Import(book, path);
    // The first import left numbers 1 to 5. The second finds its first peal again by date and
    // sequence number, and adds the other four.
    EXPECT_EQ(again.replaced, 1u);  // the one peal with a day sequence number
    EXPECT_EQ(again.added, 4u);
    EXPECT_EQ(ListSizes(), sizes);
    EXPECT_EQ(book.m_nCount, 9u);
    std::vector<CPeal> peals = Peals(book);
    std::vector<std::uint32_t> numbers;
    for (const CPeal& p : peals) numbers.push_back(p.m_nNumber);
    // The added peals take the next numbers, 6 to 9, but sit by date: 6 follows 2, which has the
    // same date, 7 follows 3, and so on.
    EXPECT_EQ(numbers, (std::vector<std::uint32_t>{1, 2, 6, 3, 7, 4, 8, 5, 9}));
    // Five lines after two imports: the second import starts the log afresh. A line gives the
    // date, the sequence number if there is one, and the number of the peal stored, so the
    // replaced peal shows its old number 1.
    EXPECT_EQ(m_files.Read(kImportLogName),
              "1996-01-01/2 1\n1997-03-15 6\n1998-07-04 7\n1999-12-21 8\n2000-01-01 9\n");
}

TEST_F(ExchangeRoundTrip, ExportCutShortKeepsThePealsBeforeTheCut) {
    std::string full = m_files.Read(std::filesystem::path(ExportFixture()).filename().string());
    auto parse = [](const std::string& text) {
        std::istringstream in(text);
        ElementReader reader(in);
        ImportRun run(Lists());
        std::vector<std::string> lines;
        // The peal is reset after each turn, so that nothing from one line is carried into the
        // next.
        for (CPeal peal; ParseNewSgmlPeal(run, reader, nullptr, peal); peal = CPeal())
            lines.push_back(SgmlMainText(Lists(), peal));
        return lines;
    };
    std::vector<std::string> all = parse(full);
    ASSERT_EQ(all.size(), 5u);
    for (std::size_t cut = 0; cut < full.size(); cut += 3) {
        std::vector<std::string> lines = parse(full.substr(0, cut));
        // Every peal whose line ended before the cut comes back whole.
        std::size_t whole = 0;
        // A line counts when both bytes of its line end lie before the cut. With "\r\n" at offset
        // 100, a cut at 102 counts it and a cut at 101 does not.
        for (std::size_t end = full.find("\r\n"); end != std::string::npos && end + 2 <= cut;
             end = full.find("\r\n", end + 2))
            ++whole;
        ASSERT_GE(lines.size(), whole) << cut;
        // The piece after the last whole line may give one more peal or none. Its text is not
        // compared, as it depends on where the cut fell.
        ASSERT_LE(lines.size(), whole + 1) << cut;
        for (std::size_t i = 0; i < whole; ++i) EXPECT_EQ(lines[i], all[i]) << cut;
    }
}

}  // namespace
}  // namespace chimelog
