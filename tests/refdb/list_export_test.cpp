// The list outputs N.sgm and N.csv and the list import, over a small kind with a
// field of every width, a text and an array.
#include <filesystem>
#include <optional>

#include <gtest/gtest.h>

#include "framework/platform.h"
#include "framework/standard_messages.h"
#include "refdb/keyed_list.h"
#include "refdb/list_export.h"
#include "refdb/list_import.h"
#include "refdb/tagged_field.h"
#include "support/failing_file.h"
#include "support/recording_platform.h"
#include "support/temp_folder.h"
#include "text/csv_field.h"
#include "text/element_reader.h"

namespace chimelog {
namespace {

// An item with one field of each width, for the exports to pick from. Its numbers and text keep
// their defaults when a record has no such field.
class Entry : public ListItem {
public:
    std::uint8_t Small = 0;
    std::uint16_t Medium = 0;
    std::uint32_t Large = 0;
    std::string Name;
    std::vector<std::uint16_t> Values;

    // Takes the fields in whatever order the record holds them and passes over letters it does not
    // know. The result is 0 when the record has no key field.
    ItemKey ReadFields(fw::Archive& file) override {
        ItemKey key = 0;
        TaggedFieldReader reader(file);
        Field f;
        while (reader.Next(f)) {
            switch (f.Letter) {
                case kKeyFieldLetter:
                    key = f.Long;
                    break;
                case 'b':
                    Small = f.Byte;
                    break;
                case 'm':
                    Medium = f.Short;
                    break;
                case 'l':
                    Large = f.Long;
                    break;
                case 'n':
                    Name = f.Text;
                    break;
                case 'v':
                    // The values are copied out of the field, because f is filled again by the
                    // next call of Next.
                    Values.assign(f.Shorts, f.Shorts + f.Count);
                    break;
                default:
                    break;
            }
        }
        Key = key;
        return key;
    }
    void WriteFields(fw::Archive& file) const override {
        WriteLongField(file, kKeyFieldLetter, Key);
        WriteByteField(file, 'b', Small);
        WriteShortField(file, 'm', Medium);
        WriteLongField(file, 'l', Large);
        WriteTextField(file, 'n', Name);
        // An empty array writes no field, and ReadFields then leaves Values as it was.
        if (!Values.empty()) WriteShortArrayField(file, 'v', Values.data(), Values.size());
        EndRecord(file);
    }
    void WriteCsvRow(std::ostream& out) const override {
        out << Key << ',' << CsvQuotedField(Name) << ',' << Large << "\r\n";
    }
    // Compares byte by byte, so case counts and "0" comes before "Z", which comes before "a".
    // Without another item the result is -1.
    int CompareItems(const ListItem* other) const override {
        return other ? Name.compare(static_cast<const Entry*>(other)->Name) : -1;
    }
    int CompareName(std::string_view text) const override {
        // Reduces the result of compare to -1, 0 or 1. The whole name has to match: "Pet" does not
        // find "Peter".
        int r = std::string_view(Name).compare(text);
        return (r > 0) - (r < 0);
    }
    std::string DisplayName(bool) const override { return Name; }
};

class EntryList : public KeyedList {
public:
    using KeyedList::KeyedList;
    std::unique_ptr<ListItem> NewItem() const override { return std::make_unique<Entry>(); }
    std::string CsvHeader() const override { return "\"No\",\"Name\",\"Large\""; }
    bool CanImport() const override { return Importable; }
    // Keeps each element as "tag=text", so a test can see just what the reader handed over.
    bool ImportSgml(ElementReader& reader) override {
        std::string tag, text;
        while (reader.ReadElement(tag, text)) Imported.push_back(tag + "=" + text);
        return true;
    }

    // Returns the key the list gave. The item passes to the list, so e must not be used after the
    // insert.
    ItemKey Add(const std::string& name, std::uint8_t small = 0, std::uint16_t medium = 0,
                std::uint32_t large = 0, std::vector<std::uint16_t> values = {}) {
        auto e = std::make_unique<Entry>();
        e->Name = name;
        e->Small = small;
        e->Medium = medium;
        e->Large = large;
        e->Values = std::move(values);
        return InsertItem(std::move(e));
    }

    // Lets a test turn importing off for a list that is already open.
    bool Importable = true;
    std::vector<std::string> Imported;
};

class ListExportTest : public ::testing::Test {
protected:
    // The platform is set before the list is opened, so that a message shown while opening is
    // recorded as well.
    void SetUp() override {
        fw::SetPlatform(&m_platform);
        m_list.Open();
    }
    // The platform is a member of this fixture, so the pointer to it must be cleared before the
    // fixture is destroyed.
    void TearDown() override { fw::SetPlatform(nullptr); }

    // The order matters: m_list takes its path from m_folder, and members are destroyed in
    // reverse, so the list goes before its folder.
    fw::test::TempFolder m_folder;
    fw::test::RecordingPlatform m_platform;
    EntryList m_list{"test", m_folder.Path() + "/"};
};

TEST_F(ListExportTest, AnEmptyListGivesNoLinesAndTheHeader) {
    WriteListSgml(m_list);
    WriteListCsv(m_list);
    EXPECT_TRUE(std::filesystem::exists(m_folder.File("test.sgm")));
    EXPECT_EQ(m_folder.Read("test.sgm"), "");
    // The header line ends in a bare line feed, while the rows end in CR LF.
    EXPECT_EQ(m_folder.Read("test.csv"), "\"No\",\"Name\",\"Large\"\n");
    EXPECT_TRUE(m_platform.Messages.empty());
}

TEST_F(ListExportTest, EveryNumberAndTextThatIsSetInKeyOrder) {
    m_list.Add("Peter", 14);
    m_list.Add("Andrew", 0, 300, 70000, {1, 2});
    m_list.Add("", 200, 0, 5);
    m_list.Add("Say \"hi\", <b>", 0, 0, 0);
    WriteListSgml(m_list);
    WriteListCsv(m_list);
    // Numbers that are 0 and empty texts are left out: key 1 has no <m> or <l>, key 3 no <n>.
    // Quotes inside a text stay single here, where the CSV doubles them.
    EXPECT_EQ(m_folder.Read("test.sgm"),
              "<k>1<b>14<n>\"Peter\"\r\n"
              "<k>2<m>300<l>70000<n>\"Andrew\"\r\n"  // the array is left out
              "<k>3<b>200<l>5\r\n"
              "<k>4<n>\"Say \"hi\", <b>\"\r\n");
    EXPECT_EQ(m_folder.Read("test.csv"),
              "\"No\",\"Name\",\"Large\"\n"
              "1,\"Peter\",0\r\n"
              "2,\"Andrew\",70000\r\n"
              "3,\"\",5\r\n"
              "4,\"Say \"\"hi\"\", <b>\",0\r\n");
    EXPECT_FALSE(m_list.IsModified());  // flushed first
}

TEST_F(ListExportTest, FreedKeysAreSkippedAndAGivenAgainKeyKeepsItsPlace) {
    for (const char* name : {"a", "b", "c", "d", "e"}) m_list.Add(name);
    m_list.DeleteEntry(2);
    m_list.DeleteEntry(5);
    WriteListCsv(m_list);
    EXPECT_EQ(m_folder.Read("test.csv"),
              "\"No\",\"Name\",\"Large\"\n1,\"a\",0\r\n3,\"c\",0\r\n4,\"d\",0\r\n");
    // Deleting 5 set the hint to 4, so 5 is given again, and then 6 although 2 is still free. By
    // name "0" would come first, but the output goes by key.
    EXPECT_EQ(m_list.Add("Z"), 5u);
    EXPECT_EQ(m_list.Add("0"), 6u);
    WriteListSgml(m_list);
    EXPECT_EQ(m_folder.Read("test.sgm"),
              "<k>1<n>\"a\"\r\n<k>3<n>\"c\"\r\n<k>4<n>\"d\"\r\n<k>5<n>\"Z\"\r\n<k>6<n>\"0\"\r\n");
    EXPECT_EQ(StoredKeys(m_list), (std::vector<ItemKey>{1, 3, 4, 5, 6}));
}

TEST_F(ListExportTest, ARecordCutShortEndsTheOutputWithTheEndOfFileError) {
    m_list.Add("first");
    m_list.Add("second record");
    m_list.FlushList();
    // Cut the data file inside the last record's text.
    std::string data = m_folder.Read("test.da3");
    // The record ends with the text's zero byte and the record's own, so five bytes fewer also
    // take the "ord" of "record". The list was flushed before, so the export has nothing of its
    // own to write back.
    m_folder.Write("test.da3", data.substr(0, data.size() - 5));
    EXPECT_THROW(WriteListSgml(m_list), fw::EndOfFileException);
    // The records read before the damaged one stay in the output.
    EXPECT_EQ(m_folder.Read("test.sgm"), "<k>1<n>\"first\"\r\n");
}

// Thrown with the path and what failed, shown by nobody here: the words are the ones
// the user interface shows.
TEST_F(ListExportTest, FilesThatCannotBeOpenedOrCreatedAreThrownWithTheirPath) {
    // Gives back nothing when no error is thrown, so the ASSERT_TRUE calls below can tell a
    // missing error from a wrong one.
    auto errorOf = [](auto write) -> std::optional<fw::FileException> {
        try {
            write();
        } catch (const fw::FileException& e) {
            return e;
        }
        return std::nullopt;
    };
    m_list.Add("a");
    m_list.FlushList();
    // A folder of the output's name makes creating the file fail.
    std::filesystem::create_directory(m_folder.File("test.csv"));
    std::optional<fw::FileException> created = errorOf([&] { WriteListCsv(m_list); });
    ASSERT_TRUE(created);
    EXPECT_EQ(created->GetPath(), m_folder.File("test.csv"));
    EXPECT_EQ(created->GetAction(), fw::FileException::Action::Create);
    EXPECT_EQ(fw::FileErrorText(*created, false), m_folder.File("test.csv") + " Cannot be Created");

    std::filesystem::remove(m_folder.File("test.da3"));
    std::optional<fw::FileException> read = errorOf([&] { WriteListSgml(m_list); });
    ASSERT_TRUE(read);
    EXPECT_EQ(read->GetCause(), fw::FileException::Cause::FileNotFound);
    EXPECT_EQ(fw::FileErrorText(*read, true), m_folder.File("test.da3") + " Not Found");
    // The missing data file must be noticed before the output is created, or an empty test.sgm
    // would be left behind.
    EXPECT_FALSE(std::filesystem::exists(m_folder.File("test.sgm")));
    EXPECT_TRUE(m_platform.Messages.empty());
}

// A write that fails part way leaves the output of the last run as it was.
TEST_F(ListExportTest, AWriteThatFailsLeavesTheOldOutput) {
    using Writer = void (*)(KeyedList&, fw::AtomicFile&);
    // Each writer also has a form without a file. The type of the member picks the one that takes
    // an AtomicFile.
    const struct {
        const char* name;
        Writer write;
    } outputs[] = {
        {"test.sgm", &WriteListSgml},
        {"test.csv", &WriteListCsv},
    };
    // Enough entries that the output is still being written when the failure comes.
    for (int i = 0; i < 200; ++i) m_list.Add("entry number " + std::to_string(i), 1, 2, 3);
    for (const auto& output : outputs) {
        m_folder.Write(output.name, "the last run's output\r\n");
        try {
            // Declared inside the try block, so it is destroyed before the old output is read back
            // below.
            fw::test::FailingWrites<fw::AtomicFile> failing(100);
            output.write(m_list, failing);
            FAIL() << output.name << ": the write should have failed";
        } catch (const fw::FileException& e) {
            EXPECT_EQ(e.GetCause(), fw::FileException::Cause::DiskFull);
            EXPECT_EQ(e.GetPath(), m_folder.File(output.name));
        }
        EXPECT_EQ(m_folder.Read(output.name), "the last run's output\r\n");
    }
    // The list's own pair and the two outputs, with no half-written file beside them.
    EXPECT_EQ(m_folder.Names(), (std::vector<std::string>{"test.csv", "test.da3", "test.id3", "test.sgm"}));
    EXPECT_TRUE(m_platform.Messages.empty());
}

TEST_F(ListExportTest, ImportHandsTheChosenFileToTheList) {
    m_folder.Write("dates.sgm", "<n>1<mn>Cambridge<f>1/1/1900\r\n");
    ImportListSgml(m_list);  // cancelled
    // A cancelled choice still counts as a request, and its filter and names are recorded.
    ASSERT_EQ(m_platform.Requests.size(), 1u);
    EXPECT_EQ(m_platform.Requests[0].filter, "SGML Files (*.sgm)|*.sgm||");
    EXPECT_EQ(m_platform.Requests[0].defaultExt, "*.sgm");
    EXPECT_EQ(m_platform.Requests[0].initialName, "data.sgm");
    EXPECT_TRUE(m_list.Imported.empty());

    m_platform.ChosenFile = m_folder.File("dates.sgm");
    ImportListSgml(m_list);
    // An element's text runs to the next tag, and the line end is not part of the last one.
    EXPECT_EQ(m_list.Imported, (std::vector<std::string>{"n=1", "mn=Cambridge", "f=1/1/1900"}));

    // A file that cannot be opened is passed by without a message.
    m_platform.ChosenFile = m_folder.File("missing.sgm");
    ImportListSgml(m_list);
    EXPECT_EQ(m_list.Imported.size(), 3u);
    EXPECT_TRUE(m_platform.Messages.empty());

    // A list that cannot import asks for nothing.
    m_list.Importable = false;
    ImportListSgml(m_list);
    // The three requests are the cancelled one, the one with dates.sgm and the one with the
    // missing file.
    EXPECT_EQ(m_platform.Requests.size(), 3u);
}

}  // namespace
}  // namespace chimelog
