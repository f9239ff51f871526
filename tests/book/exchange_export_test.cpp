/*
 * Checks how a peal book is exported: the file name proposed, the format chosen and the text
 * written. The book tests fill buffer 1, export the current buffer to a file in a temporary folder
 * and compare what is read back with text put together from the header, peal and footer functions.
 * They therefore prove that the export agrees with the formatters in order, line ends and choice
 * of peals, while the formatters' own output is mostly taken as given.
 */
#include "book/book_export.h"

#include <gtest/gtest.h>

#include "app/program_lists.h"
#include "book/chimelog_doc.h"
#include "formats/fixture_book.h"
#include "formats/list_line.h"
#include "formats/peal_tables.h"
#include "formats/sgml_export.h"
#include "items/person_list.h"
#include "resources/command_ids.h"

namespace chimelog {
namespace {

// The name is what follows the last slash or backslash, cut at its first dot:
// "/home/ringer/my.book.cg3" gives "my.book.cg3", then "my", then "my.csv". A dot in a folder's
// name does not count, and an empty path gives "export".
TEST(ExchangeExport, ProposedFileName) {
    struct Case {
        const char* path;
        const char* extension;
        const char* name;
    } cases[] = {
        {"", "prn", "export.prn"},
        {"/home/ringer/1997.cg3", "sgm", "1997.sgm"},
        {"C:\\PEALS\\TOWER.CG3", "htm", "TOWER.htm"},
        {"/home/ringer/my.book.cg3", "csv", "my.csv"},
        {"/home/ringer/noext", "csv", "noext.csv"},
        {"/home/my.dir/book", "prn", "book.prn"},
    };
    for (const Case& c : cases) EXPECT_EQ(ProposedExportName(c.path, c.extension), c.name) << c.path;

    fw::FileDialogRequest request = ExportFileRequest("", "htm");
    EXPECT_EQ(request.kind, fw::FileDialogRequest::Kind::Save);
    EXPECT_EQ(request.initialName, "export.htm");
    EXPECT_EQ(request.defaultExt, "*.htm");
    EXPECT_EQ(request.filter, "(*.htm)|*.htm|(*.*)|*.*||");
    EXPECT_EQ(request.flags, fw::FileDialogRequest::hideReadOnly | fw::FileDialogRequest::overwritePrompt);
}

TEST(ExchangeExport, ChoosingAFormatSetsItsExtension) {
    ExportChoice choice;
    EXPECT_EQ(choice.m_nExportFormat, kExportLine);
    EXPECT_EQ(choice.ExportMenuText(), "&Export (prn)");
    struct Step {
        int command;
        std::uint16_t code;
        const char* extension;
    } steps[] = {
        {ID_FORMAT_HTML, kExportHtml, "htm"},
        {ID_FORMAT_QUARTER, kExportQuarterPeal, "htm"},  // the Quarter Peal keeps the one before
        {ID_FORMAT_SGML_MAIN, kExportSgmlMain, "sgm"},
        {ID_FORMAT_EXTRAS_TABLE, kExportExtrasTable, "csv"},
        {ID_FORMAT_QUARTER, kExportQuarterPeal, "csv"},
        {ID_FORMAT_SGML_KEYS, kExportSgmlKeys, "prn"},
    };
    // All steps act on the same choice and their order matters: the quarter peal format is picked
    // once after HTML and once after the extras table, and shows a different extension each time.
    for (const Step& s : steps) {
        const ExportFormat* format = ExportFormatOfCommand(s.command);
        ASSERT_NE(format, nullptr) << s.command;
        choice.Choose(format->code);
        EXPECT_EQ(choice.m_nExportFormat, s.code) << s.command;
        EXPECT_EQ(choice.m_strExportExt, s.extension) << s.command;
    }
    EXPECT_EQ(choice.ExportMenuText(), "&Export (prn)");
    choice.Choose(kExportFormatCount);  // no format: nothing changes
    EXPECT_EQ(choice.m_nExportFormat, kExportSgmlKeys);
    EXPECT_EQ(ExportFormatOfCommand(ID_EXPORT), nullptr);
    // A format's code is also its position in the table, which lets the tests below index
    // ExportFormats() by code.
    for (std::size_t i = 0; i < kExportFormatCount; ++i) EXPECT_EQ(ExportFormats()[i].code, i);
}

class ExchangeExportBook : public test::FormatsTest {
protected:
    // The fixture's peals, in a book whose buffer 1 holds them in peal order.
    void Fill() {
        // Nodes are numbered as they are added, so C is 1, A is 2, E is 3, B is 4 and D is 5. This
        // differs from peal order, so an export in node order would fail.
        for (CPeal peal : {PealC(), PealA(), PealE(), PealB(), PealD()})
            m_book.AddNode(std::make_unique<CPeal>(peal));
        m_book.InsertRange(1, m_book.m_nCount, 1);
    }
    std::string Export(std::uint16_t code) {
        std::string path = m_out.File("out");
        // A gtest ASSERT needs a void function, so a failed export is only recorded here and the
        // read still follows.
        EXPECT_TRUE(ExportPeals(Lists(), m_book, code, path));
        return m_out.Read("out");
    }

    fw::test::TempFolder m_out;
    CChimelogDoc m_book{Lists()};
};

TEST_F(ExchangeExportBook, EmptyBufferGivesTheHeaderOrNothing) {
    for (std::uint16_t code = 0; code < kExportFormatCount; ++code)
        EXPECT_EQ(Export(code), ExportHeader(code) + ExportFooter(code)) << code;
    EXPECT_EQ(ExportHeader(kExportLine), "");
    EXPECT_EQ(ExportHeader(kExportRingerTable), kRingerTableHeader);
}

TEST_F(ExchangeExportBook, PealsInPealOrderEachWithItsLineEnd) {
    Fill();
    // Numbers 2, 4, 1, 5, 3 in peal order: A (1996), B, C, D, E.
    const CPeal order[] = {PealA(), PealB(), PealC(), PealD(), PealE()};
    // The fixture's peals are fresh copies, so each gets by hand the record number its node
    // received in Fill.
    const std::uint32_t numbers[] = {2, 4, 1, 5, 3};
    std::string main;
    std::string lines;
    std::string rows = kPealTableHeader;
    for (std::size_t i = 0; i < 5; ++i) {
        CPeal peal = order[i];
        peal.m_nNumber = numbers[i];
        main += SgmlMainText(Lists(), peal) + "\r\n";
        lines += ListLineText(Lists(), peal, true) + "\r\n";
        rows += PealTableRow(peal);
    }
    EXPECT_EQ(Export(kExportSgmlMain), main);
    EXPECT_EQ(Export(kExportLine), lines);
    EXPECT_EQ(Export(kExportPealTable), rows);

    // Another buffer's peals are not written.
    m_book.m_current[1] = 1;
    // Node 1 is PealC. As buffer 1's current peal it moves to buffer 2, which leaves one peal to
    // export once buffer 2 is made current.
    ASSERT_TRUE(m_book.TransferPeal());
    m_book.m_nBuffer = 2;
    CPeal c = PealC();
    c.m_nNumber = 1;
    EXPECT_EQ(Export(kExportSgmlMain), SgmlMainText(Lists(), c) + "\r\n");
}

// An export looks each name up once and writes it for every peal that names it: the
// file must hold exactly what each peal's text gives when formatted on its own.
TEST_F(ExchangeExportBook, EveryFormatWritesWhatEachPealGivesAlone) {
    Fill();
    // Names beyond ASCII and with characters HTML escapes, a long name, a placeholder
    // and empty fields, shared by two peals so that the second takes them from the cache.
    Persons().PutItem(
        test::MakePerson("Zoë Ångström-O'Brien", "ZÅ", "Łukasiewicz & <Sons>", "Révd", std::string(60, 'x')),
        50);
    ASSERT_NE(CreatePlaceholderPerson(Persons(), 51), nullptr);
    Persons().PutItem(test::MakePerson("", "", ""), 52);
    CPeal edges = PealA();
    edges.m_nNumber = 20;
    // Key 50 stands twice among the ringers and again as conductor, so names repeat within a peal
    // as well as across the two; 0 names nobody.
    edges.m_ringers = {50, 51, 52, 0, test::kJohnSmith, 50};
    edges.m_nConductor = 50;
    edges.m_nComposer = 51;
    edges.m_nArranger = 52;
    edges.m_texts[Footnote] = {"Für Élodie <3 & more", ""};
    edges.SetTextAt(Prefix, 0, "Müller");
    edges.SetTextAt(Suffix, 5, "");
    CPeal second = edges;
    second.m_nTower = test::kKidlington;
    second.m_nComposition = test::kArrangedComp;
    for (const CPeal& peal : {edges, second}) m_book.AddNode(std::make_unique<CPeal>(peal));
    // With the five peals of Fill the count is now 7, so the range is nodes 6 and 7.
    m_book.InsertRange(m_book.m_nCount - 1, m_book.m_nCount, 1);

    for (std::uint16_t code = 0; code < kExportFormatCount; ++code) {
        std::string expected = ExportHeader(code);
        for (NodeNumber node : m_book.BufferNodes(m_book.m_nBuffer))
            expected += ExportPealText(Lists(), code, *m_book.PealOf(node));
        expected += ExportFooter(code);
        EXPECT_EQ(Export(code), expected) << ExportFormats()[code].menuText;
    }
    // Ł is U+0141, written as its decimal code 321, while the markup characters become named
    // entities.
    EXPECT_NE(Export(kExportHtml).find("&#321;ukasiewicz &amp; &lt;Sons&gt;"), std::string::npos);

    // Names are looked up afresh by the next export.
    Persons().GetPerson(test::kJohnSmith)->Surname = "Smythe";
    // The surname was changed in place, so names remembered from an earlier export would still
    // give John Smith.
    EXPECT_NE(Export(kExportRw).find("John Smythe"), std::string::npos);
}

TEST_F(ExchangeExportBook, FileThatCannotBeWrittenLeavesNothing) {
    Fill();
    EXPECT_FALSE(ExportPeals(Lists(), m_book, kExportLine, m_out.File("no-such-folder/out.prn")));
    EXPECT_TRUE(m_out.Names().empty());
}

}  // namespace
}  // namespace chimelog
