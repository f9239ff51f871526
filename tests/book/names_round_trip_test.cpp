// Names in several scripts through every import kind, the lists' and the book's files,
// every export format and the SGML import again: the same texts come back, and the files
// hold only the bytes their readers take.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "app/program_lists.h"
#include "book/book_export.h"
#include "book/book_import.h"
#include "book/chimelog_doc.h"
#include "formats/fixture_book.h"
#include "refdb/reference_lists.h"
#include "text/stored_form.h"

namespace chimelog {
namespace {

// Each row goes through every test; `inCodePage` only picks the rows that the Windows-1252 source
// may use. The last two rows differ in their ampersand: one surname holds the literal text
// "&#38;", the other a bare "&", and both must come back as they stand, neither decoded nor
// escaped once too often.
struct Name {
    const char* first;
    const char* surname;
    bool inCodePage;  // Windows-1252 can write it
};
constexpr Name kNames[] = {
    {"Zo\u00eb", "Bront\u00eb", true},
    {"J\u00fcrgen", "M\u00fcller", true},
    {"Se\u00e1n", "\u00d3Briain", true},
    {"\u00c6r\u00f8", "S\u00f8rensen", true},
    {"\u0141ukasz", "\u0106wik", false},
    {"\u0393\u03b9\u03ce\u03c1\u03b3\u03bf\u03c2", "\u03a0\u03b1\u03c0\u03b1\u03c2", false},
    {"\u0418\u0432\u0430\u043d", "\u041f\u0435\u0442\u0440\u043e\u0432", false},
    {"Tom", "Smith&#38;Jones", true},
    {"Ann", "Smith&Jones", true},
};
// Holds characters outside the code page, a bare "&" and a literal "&#38;" in one text, so the
// code page source can't carry it and uses a shorter footnote instead.
constexpr const char* kFootnote = "Rung for Zo\u00eb & \u0141ukasz, \u0418\u0432\u0430\u043d &#38; all";

std::string Full(const Name& n) {
    return std::string(n.first) + " " + n.surname;
}

// Binary mode keeps line ends and high bytes as they are in the file. A file that can't be opened
// gives an empty string, so searches for an expected text then fail.
std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The cast matters where char is signed: a byte such as 0xC3 would be negative there and never
// compare as 0x80 or more.
bool OnlyAscii(const std::string& bytes) {
    return std::none_of(bytes.begin(), bytes.end(),
                        [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

// The search goes on after the inserted text, so a replacement that contains `from`, such as "&"
// by "&amp;", is not replaced again. `from` must not be empty: it would match at each position and
// the loop would not end.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

class NamesRoundTrip : public test::FormatsTest {
protected:
    // The ringers' names and the footnotes of every peal of the main list.
    static std::vector<std::string> Texts(const CChimelogDoc& book) {
        std::vector<std::string> texts;
        for (NodeNumber n : book.BufferNodes(1)) {
            const CPeal& peal = *book.PealOf(n);
            for (ItemKey r : peal.m_ringers) {
                // A key with no person gives "-", so a lost person shows up as a difference in the
                // comparison instead of a null dereference.
                const Person* p = Persons().GetPerson(r);
                texts.push_back(p ? p->FirstNames + " " + p->Surname : "-");
            }
            for (const std::string& f : peal.m_texts[Footnote]) texts.push_back(f);
        }
        return texts;
    }
    // Same order as Texts gives for the single peal of the SGML source: ringers as in kNames, then
    // the footnote. That makes 10 texts in full, or 7 with the code page names only.
    static std::vector<std::string> Expected(bool codePageOnly) {
        std::vector<std::string> texts;
        for (const Name& n : kNames)
            if (!codePageOnly || n.inCodePage) texts.push_back(Full(n));
        texts.push_back(codePageOnly ? "Rung for Zo\u00eb & all" : kFootnote);
        return texts;
    }
    std::string Import(CChimelogDoc& book, ImportKind kind, const std::string& name,
                       const std::string& bytes) {
        m_files.Write(name, bytes);
        ImportPeals(book, kind, m_files.File(name), m_files.Path());
        return m_files.File(name);
    }
    // The folder is copied before Close, so that Open doesn't depend on what closed lists still
    // hold.
    static void ReopenLists() {
        const std::string folder = Lists().DataDir();
        Lists().Close();
        Xref().Clear();
        Lists().Open(folder);
    }
    // Joins each two-byte UTF-8 sequence into one byte: U+00EB is C3 AB, and (C3 & 03) << 6 gives
    // C0, which with AB & 3F = 2B makes EB. A character above U+00FF would silently give a wrong
    // byte, U+0141 becoming 41, so pass only texts built with `codePageOnly`.
    static std::string Windows1252(const std::string& utf8) {
        std::string out;
        for (std::size_t i = 0; i < utf8.size(); ++i) {
            auto c = static_cast<unsigned char>(utf8[i]);
            if (c < 0x80) {
                out += static_cast<char>(c);
            } else {  // the Latin-1 range only, as the test's names hold
                out += static_cast<char>(((c & 0x03) << 6) | (static_cast<unsigned char>(utf8[++i]) & 0x3F));
            }
        }
        return out;
    }
    // An SGML file with the names as characters: an "&" that would begin a reference is
    // written as one, as the export writes it.
    static std::string SgmlText(bool codePageOnly) {
        std::string s = "<k>1996-01-01<n>5040";
        for (const Name& n : kNames)
            if (!codePageOnly || n.inCodePage) s += "<r>" + Full(n);
        return s + "<f>" + (codePageOnly ? std::string("Rung for Zo\u00eb & all") : kFootnote) + "\r\n";
    }
    // "Smith&#38;Jones" is written as "Smith&#38;#38;Jones", which decodes once to the wanted
    // text. "Smith&Jones" stays unchanged, since its "&" is not followed by "#".
    static std::string SgmlFile(bool codePageOnly) {
        return Replaced(SgmlText(codePageOnly), "&#", "&#38;#");
    }

    fw::test::TempFolder m_files;
};

TEST_F(NamesRoundTrip, SgmlInUtf8InTheCodePageAndInReferencesGivesTheSameTexts) {
    struct Source {
        const char* name;
        std::string bytes;
        bool codePageOnly;
    };
    // The second source encodes SgmlText and not SgmlFile: EncodeStoredText has to write the
    // literal "&#" as a reference itself, and doing it beforehand too would escape it twice.
    const Source sources[] = {
        {"utf8.sgm", SgmlFile(false), false},
        {"references.sgm", EncodeStoredText(SgmlText(false)), false},
        {"codepage.sgm", Windows1252(SgmlFile(true)), true},
    };
    for (const Source& s : sources) {
        // A new book for each source, so that no peal of the source before can satisfy the
        // comparison.
        CChimelogDoc book{Lists()};
        Import(book, kImportNewSgml, s.name, s.bytes);
        EXPECT_EQ(Texts(book), Expected(s.codePageOnly)) << s.name;
    }
}

TEST_F(NamesRoundTrip, SavedReopenedExportedAndImportedAgain) {
    const std::string bookPath = m_files.File("names.cg3");
    {
        CChimelogDoc book{Lists()};
        Import(book, kImportNewSgml, "in.sgm", SgmlFile(false));
        ASSERT_EQ(Texts(book), Expected(false));
        ASSERT_TRUE(book.OnSaveDocument(bookPath));
    }
    // The first book is gone by now, and the names compared below must come through the reopened
    // lists, not from what the import left in memory.
    ReopenLists();
    CChimelogDoc book{Lists()};
    ASSERT_TRUE(book.OnOpenDocument(bookPath));
    EXPECT_EQ(Texts(book), Expected(false));
    // The book's and the persons list's texts hold only the bytes their readers take.
    EXPECT_NE(ReadWhole(bookPath).find(EncodeStoredText(kFootnote)), std::string::npos);
    const std::string persons = ReadWhole(Persons().DataPath());
    for (const Name& n : kNames)
        EXPECT_NE(persons.find(EncodeStoredText(n.surname)), std::string::npos) << n.surname;
    // The encoded texts being there doesn't rule out a raw copy beside them, so the UTF-8 form of
    // one letter is searched for as well.
    for (const std::string& file : {bookPath, Persons().DataPath()})
        EXPECT_EQ(ReadWhole(file).find("\u00eb"), std::string::npos) << file;

    for (const ExportFormat& format : ExportFormats()) {
        const std::string path = m_files.File("out" + std::to_string(format.code));
        ASSERT_TRUE(ExportPeals(Lists(), book, format.code, path)) << format.code;
        const std::string out = ReadWhole(path);
        // The SGML kinds and HTML carry references; the others are UTF-8 and whole.
        const bool sgml = format.code == kExportSgmlMain || format.code == kExportSgmlShort ||
                          format.code == kExportSgmlKeys;
        if (sgml || format.code == kExportHtml) {
            EXPECT_TRUE(OnlyAscii(out)) << format.code;
        }
        // Only some formats have texts to look for; for the rest the list stays empty and a
        // successful export, with the ASCII check where it applies, is the whole test.
        std::vector<std::string> expected;
        for (const Name& n : kNames) {
            if (format.code == kExportSgmlMain) expected.push_back(EncodeStoredText(n.surname));
            // The ampersands are replaced first and the references made after; the other way
            // round, the "&" of each new reference would become "&amp;" too.
            if (format.code == kExportHtml)
                expected.push_back(AsciiWithReferences(Replaced(n.surname, "&", "&amp;")));
            if (format.code == kExportRw) expected.push_back(n.surname);
        }
        if (format.code == kExportSgmlMain) expected.push_back(EncodeStoredText(kFootnote));
        if (format.code == kExportExtrasTable || format.code == kExportRw) expected.push_back(kFootnote);
        for (const std::string& text : expected)
            EXPECT_NE(out.find(text), std::string::npos) << format.code << " " << text;
    }

    // The SGML export read into empty lists names the same people.
    fw::test::TempFolder empty;
    Lists().Drop();
    Xref().Clear();
    // Opening an empty folder makes the import create its persons anew, so the names compared
    // below can only come from the exported file.
    Lists().Open(empty.Path());
    CChimelogDoc again{Lists()};
    ImportPeals(again, kImportNewSgml, m_files.File("out" + std::to_string(kExportSgmlMain)), m_files.Path());
    EXPECT_EQ(Texts(again), Expected(false));
}

}  // namespace
}  // namespace chimelog
