// Two data folders open side by side: an import into one folder's lists reads and adds
// to those alone, and leaves the other folder (the program's own lists here, where any
// stray use of them would land) as it was, file for file and entry for entry; a book
// over one folder is exported and shown with that folder's names.
#include <cctype>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/program_lists.h"
#include "book/book_export.h"
#include "book/book_import.h"
#include "book/chimelog_doc.h"
#include "book/peal_details_dlg.h"
#include "book/peal_view.h"
#include "book/use_cases.h"
#include "items/composition.h"
#include "items/person_list.h"
#include "items/register_item_lists.h"
#include "refdb/reference_lists.h"
#include "support/scripted_platform.h"
#include "support/temp_folder.h"
#include "support/test_world.h"

namespace chimelog {
namespace {

struct ShownPeals : CurrentPealWindow {
    void SetPeal(CPeal*) override {}
};

std::map<std::string, std::string> FilesOf(const fw::test::TempFolder& folder) {
    std::map<std::string, std::string> files;
    for (const std::string& name : folder.Names()) files[name] = folder.Read(name);
    return files;
}

std::vector<std::uint64_t> StampsOf(const ReferenceLists& lists) {
    std::vector<std::uint64_t> stamps;
    for (int i = 0; i < kListCount; ++i)
        if (KeyedList* list = lists.Find(static_cast<ListId>(i))) stamps.push_back(list->ChangeStamp());
    return stamps;
}

std::string QuorvinRecord() {
    std::vector<std::string> fields(29);
    fields[0] = "Oxford Diocesan Guild", fields[1] = "Ely", fields[4] = "36525", fields[5] = "24-2-27";
    fields[8] = "5040", fields[9] = "Cambridge", fields[12] = "JohnSmith", fields[13] = "AnnBell";
    std::string out;
    for (std::size_t i = 0; i < fields.size(); ++i) out += (i ? "\xB0" : "") + fields[i];
    return out + '\0';
}

TEST(ImportTwoFolders, AnImportChangesOnlyTheListsItIsGiven) {
    fw::test::ScriptedPlatform platform;
    fw::test::TempFolder ours, other, files;
    RegisterItemLists();
    Xref().Clear();

    // The other folder holds a person of a name the imports carry, so that a lookup
    // in the wrong lists would find it there.
    Lists().Open(other.Path());
    test::Insert(Persons(), test::MakePerson("John", "J", "Smith"));
    Lists().FlushAll();
    const auto otherFiles = FilesOf(other);
    const auto otherStamps = StampsOf(Lists());

    ReferenceLists lists;
    lists.Open(ours.Path());
    ShownPeals shown;
    CChimelogDoc book{Lists()};
    book.m_pPealDoc = &shown;

    struct Kind {
        ImportKind kind;
        const char* name;
        std::string bytes;
    };
    const std::vector<Kind> kinds = {
        {kImportNewSgml, "in.sgm",
         "<k>1997-03-08/2<a>Oxford Diocesan Guild<t>Ely<tc>Cambridgeshire<td>S Mary<tw>24-2-27<n>5040"
         "<m>Cambridge<mc>Surprise<ms>Major<r>John Smith<r>Ann Bell<rt>Revd<rc><c>J Jones<cn>No 1\r\n"
         "<k>1997-03-09/1<t>Ely<tc>Cambridgeshire<td>S Mary<r>Ann Bell<r>John Smith\r\n"},
        {kImportOldSgml, "in.pea",
         "<q>A<p>1996/01/01/2<g>Ely D A<l>Ely, Cambs, S Peter<w>24<r>5040<m>Cambridge<a>Surprise"
         "<s>Major<b>1<n>J Smith (1st peal)*<b>2<n>Ann Bell\r\n"},
        {kImportZelvor, "in.zpf", "01/02/1997 Cambridge Surprise Major\r\n02/02/1997 Stedman Triples\r\n"},
        {kImportQuorvin, "in.plf", QuorvinRecord()},
        {kImportPerformanceXml, "in.xml",
         "<performances><performance><date>1998-03-08</date><association>Ely D A</association>"
         "<place><place-name type=\"place\">Ely</place-name><ring type=\"tower\" tenor=\"24-2-27\"/></place>"
         "<title><changes>5040</changes> <method>Cambridge Surprise Major</method></title>"
         "<composer>J Jones</composer><ringers><ringer bell=\"1\">John Smith</ringer>"
         "<ringer bell=\"2\" conductor=\"true\">Ann Bell</ringer></ringers></performance></performances>\n"},
    };
    std::uint32_t peals = 0;
    for (const Kind& k : kinds) {
        files.Write(k.name, k.bytes);
        const ImportResult result = ImportPeals(book, lists, k.kind, files.File(k.name), files.Path());
        ASSERT_TRUE(result.opened && !result.refused) << k.name;
        EXPECT_GT(result.added + result.replaced, 0u) << k.name;
        peals += result.added;
        EXPECT_EQ(StampsOf(Lists()), otherStamps) << k.name;
    }
    EXPECT_EQ(book.m_nCount, peals);

    // Every name went into our lists: the imported ringers are ours.
    PersonList& persons = Persons(lists);
    const ItemKey john = FindOrCreatePerson(persons, "John Smith", false, nullptr);
    const ItemKey ann = FindOrCreatePerson(persons, "Ann Bell", false, nullptr);
    EXPECT_NE(john, 0u);
    EXPECT_NE(ann, 0u);
    EXPECT_NE(FindOrCreatePerson(persons, "J Jones", false, nullptr), 0u);
    const CPeal* first = book.PealOf(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->m_ringers, (std::vector<ItemKey>{john, ann}));
    for (ListId id : {ListId::Assocs, ListId::Methods, ListId::Saints, ListId::Towers, ListId::Comps})
        EXPECT_NE(lists.Get(id).FirstKey(), 0u) << ListBaseName(id);

    // The other folder: no entry gained, none changed, and its files as they were, also
    // once its lists are flushed.
    EXPECT_EQ(StampsOf(Lists()), otherStamps);
    EXPECT_EQ(Persons().NextKey(Persons().FirstKey(), 1), 0u);
    Lists().FlushAll();
    EXPECT_EQ(FilesOf(other), otherFiles);

    lists.Close();
    Lists().Drop();
}

TEST(ImportTwoFolders, ABookIsExportedAndShownWithItsOwnFoldersNames) {
    fw::test::ScriptedPlatform platform;
    fw::test::TempFolder ours, other, files;
    RegisterItemLists();
    Xref().Clear();

    // The other folder names other entries under the keys the import gives ours, so
    // that a text named from the wrong lists shows them.
    Lists().Open(other.Path());
    test::Insert(Associations(), test::MakeNamed(Associations(), "Otterton Guild", "OG"));
    test::Insert(Towers(), test::MakeTower({.place = "Otterton"}));
    test::Insert(Methods(), test::MakeMethod("Otterton", 4, 8));
    for (const char* surname : {"Otter", "Otterly", "Ottering"})
        test::Insert(Persons(), test::MakePerson("Olive", "O", surname));

    ReferenceLists lists;
    lists.Open(ours.Path());
    ShownPeals shown;
    CChimelogDoc book(lists);
    book.m_pPealDoc = &shown;
    files.Write("in.sgm",
                "<k>1997-03-08/2<a>Oxford Diocesan Guild<t>Ely<td>S Mary<tw>24-2-27<n>5040"
                "<m>Cambridge<mc>Surprise<ms>Major<r>John Smith<r>Ann Bell<rc><c>Jane Jones<cn>No 1\r\n");
    ASSERT_EQ(ImportPeals(book, lists, kImportNewSgml, files.File("in.sgm"), files.Path()).added, 1u);
    const CPeal& peal = *book.PealOf(1);

    // Each text names the tower, the method and the conductor of our lists, and nothing
    // of the other folder's; the tables hold keys alone.
    auto expectOurNames = [](const std::string& text, const std::string& conductor, const std::string& what) {
        std::string folded = text;
        for (char& c : folded) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        EXPECT_NE(folded.find("ely"), std::string::npos) << what << ": " << text;
        EXPECT_NE(folded.find("cambridge"), std::string::npos) << what << ": " << text;
        EXPECT_NE(text.find(conductor), std::string::npos) << what << ": " << text;
        EXPECT_EQ(folded.find("otter"), std::string::npos) << what << ": " << text;
    };
    const std::map<std::uint16_t, std::string> conductors = {{kExportLine, "(AB)"},
                                                             {kExportSgmlShort, "<a>ODG"},
                                                             {kExportRw, "Ann Bell"},
                                                             {kExportQuarterPeal, "Ann Bell"},
                                                             {kExportAscy, "Ann Bell"},
                                                             {kExportGuild, "Ann Bell"},
                                                             {kExportHtml, "Ann Bell"},
                                                             {kExportSgmlMain, "Ann Bell"},
                                                             {kExportPerformanceXml, "Ann Bell"}};
    for (const auto& [code, conductor] : conductors) {
        const std::string name = "out." + std::to_string(code);
        ASSERT_TRUE(ExportBook(book, code, files.File(name)).Ok()) << code;
        expectOurNames(files.Read(name), conductor, "export " + std::to_string(code));
    }
    for (std::uint16_t style : {kStyleRw, kStyleRwq, kStyleSgml, kStyleAscy})
        expectOurNames(PealStyleText(lists, &peal, style), "Ann Bell", "style " + std::to_string(style));
    const PealDetails details = DetailsOf(lists, peal);
    EXPECT_EQ(details.m_strAssociation, "ODG");
    EXPECT_EQ(details.m_strTower, "Ely");
    EXPECT_EQ(details.m_strMethod, "Cambridge Surprise Major");
    EXPECT_EQ(details.m_strConductor, "AB");

    lists.Close();
    Lists().Drop();
}

}  // namespace
}  // namespace chimelog
