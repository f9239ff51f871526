// Every reader over damaged copies of a good file: cut at every byte, and with each
// byte changed. A reader must come to an end, and whatever lies wholly before the
// damage must read as it does from the good file; a record that the damage cuts may
// be dropped or kept in part, never more than one of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/program_lists.h"
#include "formats/quorvin_import.h"
#include "formats/sgml_import.h"
#include "formats/zelvor_import.h"
#include "framework/archive.h"
#include "framework/file.h"
#include "items/equivalences.h"
#include "items/steeplex_import.h"
#include "items/steeplex_tower.h"
#include "methods/method_list.h"
#include "peals/peal_file.h"
#include "refdb/reference_lists.h"
#include "support/memory_file.h"
#include "support/scoped_lists.h"
#include "support/temp_folder.h"
#include "text/element_reader.h"

namespace chimelog::robustness {
namespace {

using Records = std::vector<std::string>;

using fw::test::MemoryFile;

std::string PealRecord(CPeal& peal) {
    MemoryFile file;
    fw::Archive ar(file, fw::Archive::store, 256);
    peal.Exchange(ar, false);
    ar.Close();
    return file.bytes;
}

std::string EntryRecord(const ListItem& item) {
    MemoryFile file;
    fw::Archive ar(file, fw::Archive::store, 256);
    item.WriteFields(ar);
    ar.Close();
    return file.bytes;
}

// A reader's input in a file of its own, in a folder where the reference lists are
// opened afresh.
struct Scratch {
    std::string Put(const std::string& name, const std::string& bytes) {
        folder.Write(name, bytes);
        return folder.File(name);
    }
    fw::test::TempFolder folder;
    test::ScopedLists lists{folder.Path()};
};

Records ReadPeals(const std::string& bytes, bool oldLayout) {
    Scratch s;
    fw::File file(s.Put("book.cg3", bytes), fw::File::modeRead);
    fw::Archive ar(file, fw::Archive::load);
    Records out;
    ReadPealFile(ar, oldLayout, [&](std::unique_ptr<CPeal> p) { out.push_back(PealRecord(*p)); });
    return out;
}

using PealReader = std::function<int(fw::Archive&, CPeal&)>;
Records ReadImport(const std::string& bytes, const PealReader& reader) {
    Scratch s;
    fw::File file(s.Put("import", bytes), fw::File::modeRead);
    fw::Archive ar(file, fw::Archive::load);
    Records out;
    for (std::size_t n = 0; n <= bytes.size() + 1; ++n) {
        CPeal peal;
        if (reader(ar, peal) == 0) return out;
        out.push_back(PealRecord(peal));
    }
    ADD_FAILURE() << "the reader does not come to the end of its file";
    return out;
}

Records ReadSgml(const std::string& bytes, int (*parse)(ImportRun&, ElementReader&, std::ostream*, CPeal&)) {
    std::unique_ptr<ElementReader> reader;
    std::unique_ptr<ImportRun> run;
    return ReadImport(bytes, [&](fw::Archive& ar, CPeal& peal) {
        if (!reader) reader = std::make_unique<ElementReader>(ar);
        if (!run) run = std::make_unique<ImportRun>(Lists());
        std::ostringstream log;
        return parse(*run, *reader, &log, peal);
    });
}

Records ReadTenorCheck(const std::string& bytes) {
    std::unique_ptr<ElementReader> reader;
    std::ostringstream log;
    std::size_t before = 0;
    Records out;
    ReadImport(bytes, [&](fw::Archive& ar, CPeal&) {
        if (!reader) reader = std::make_unique<ElementReader>(ar);
        int r = CheckSgmlTenor(Lists(), *reader, &log);
        if (r) out.push_back(log.str().substr(before)), before = log.str().size();
        return r;
    });
    return out;
}

// The entries of the Steeplex tower list after the import of a tower file, by key (the
// fixture's keys rise through the file).
Records ReadSteeplexTowerFile(const std::string& bytes) {
    Scratch s;
    ReadSteeplexTowers(SteeplexTowers(), s.Put("stplx.sxd", bytes));
    Records out;
    for (ItemKey k = 1; k < SteeplexTowers().KeyPlaceCount(); ++k)
        if (ListItem* item = SteeplexTowers().GetItem(k)) out.push_back(EntryRecord(*item));
    return out;
}

Records ReadSteeplexNameFile(const std::string& bytes) {
    Scratch s;
    ReadSteeplexNames(SteeplexNames(Lists(), 0), s.Put("sxs.sxd", bytes));
    Records out;
    for (ItemKey k = 1; SteeplexNames(Lists(), 0).GetItem(k); ++k)
        out.push_back(EntryRecord(*SteeplexNames(Lists(), 0).GetItem(k)));
    return out;
}

Records ReadEquivalenceFile(const std::string& bytes, const char* ext) {
    Scratch s;
    s.Put(std::string("book") + ext, bytes);
    PersonEquivalences eq;
    LoadEquivalences(eq, s.folder.File("book"));
    // The records in file order are not kept, only the targets: list them by From, which
    // the fixture gives in rising order.
    std::map<ItemKey, ItemKey> sorted(eq.Targets.begin(), eq.Targets.end());
    Records out;
    for (auto [from, to] : sorted) out.push_back(std::to_string(from) + ">" + std::to_string(to));
    return out;
}

// The towers recorded, from Steeplex key 1 on, up to the first key with none (the
// fixture records one for every key it holds).
Records ReadXref(const std::string& bytes) {
    Scratch s;
    SteeplexXref xref;
    xref.Load(s.Put("stplx.xrf", bytes));
    Records out;
    for (ItemKey k = 1; xref.Tower(k) != 0; ++k) out.push_back(std::to_string(xref.Tower(k)));
    return out;
}

// The entries, by key, of the methods list opened over the two files given.
Records ReadMethodsFiles(const std::string& dataName, const std::string& data, const std::string& indexName,
                         const std::string& index) {
    Scratch s;
    Lists().Drop();
    s.Put(dataName, data);
    s.Put(indexName, index);
    MethodList list("methods", s.folder.Path() + "/");
    list.Open();
    Records out;
    for (ItemKey k = 1; k < list.KeyPlaceCount(); ++k)
        if (ListItem* item = list.GetItem(k)) out.push_back(EntryRecord(*item));
    return out;
}

// The entries of the methods list, by key, after a list's data file was cut: the index
// stays whole.
Records ReadListData(const std::string& bytes, const std::string& index) {
    return ReadMethodsFiles("methods.da3", bytes, "methods.id3", index);
}

// The methods list converted from the older pair on opening, by key.
Records ReadOlderPair(const std::string& dat, const std::string& idx) {
    return ReadMethodsFiles("methods.dat", dat, "methods.idx", idx);
}

std::string Le16(unsigned v) {
    return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8 & 0xFF)};
}
std::string Le32(unsigned v) {
    return Le16(v & 0xFFFF) + Le16(v >> 16);
}

// A field of the record encoding, and a whole record.
std::string Text(char letter, const std::string& t) {
    return std::string(1, static_cast<char>(0x60 | (letter & 0x1F))) + t + '\0';
}
std::string Byte(char letter, unsigned v) {
    return {static_cast<char>(letter & 0x1F), static_cast<char>(v)};
}
std::string Word(char letter, unsigned v) {
    return std::string(1, static_cast<char>(0x20 | (letter & 0x1F))) + Le16(v);
}
std::string Key(unsigned k) {
    return Word(0x7F, k);
}

struct Fixture {
    std::string bytes;
    std::vector<std::size_t> ends;  // where each record ends
};

Fixture Join(const std::vector<std::string>& records, const std::string& head = "") {
    Fixture f{head, {}};
    for (const std::string& r : records) {
        f.bytes += r;
        f.ends.push_back(f.bytes.size());
    }
    return f;
}

Fixture PealBook(bool oldLayout) {
    std::vector<std::string> records;
    for (unsigned i = 1; i <= 5; ++i) {
        CPeal peal;
        peal.m_nNumber = i;
        peal.m_date = static_cast<DateNumber>(144271 + i);
        peal.m_nDaySeq = static_cast<std::uint8_t>(i);
        peal.m_nChanges = static_cast<std::int32_t>(5040 + i);
        peal.m_nTower = 300 * i;
        peal.m_ringers = {1, 2, 70000 * (i % 2), 4};
        peal.m_texts[Footnote] = {"Rung for the " + std::to_string(i) + "th time"};
        peal.SetTextAt(Suffix, 2, "1st peal");
        MemoryFile file;
        fw::Archive ar(file, fw::Archive::store, 256);
        peal.Exchange(ar, oldLayout);
        ar.Close();
        records.push_back(file.bytes);
    }
    return Join(records);
}

// Records of tagged texts: each ends where the next one's first tag begins.
Fixture Tagged(const std::vector<std::string>& records) {
    Fixture f = Join(records);
    return f;
}

struct Case {
    const char* reader;
    Fixture fixture;
    std::function<Records(const std::string&)> read;
    // Bytes after a record's end that still end it: the next record's first tag, or the
    // line break after a line. A change there may change the record before.
    std::size_t ending = 0;
    // Every record keeps a place when cut (a list's index names every key).
    bool keysStay = false;
    // A changed byte may move a later record into an earlier one's place (the Steeplex
    // import puts each record under the key it holds; the last record of a key wins).
    bool changesMayReplace = false;
};

std::vector<Case> Cases() {
    std::vector<Case> cases;
    cases.push_back({"peal file", PealBook(false), [](const std::string& b) { return ReadPeals(b, false); }});
    cases.push_back(
        {"peal file, old layout", PealBook(true), [](const std::string& b) { return ReadPeals(b, true); }});
    cases.push_back(
        {"new SGML",
         Tagged({"<k>1997-03-08/2<a>Oxford Diocesan Guild<t>Ely<tc>Cambridgeshire<tw>24-2-27<n>5040"
                 "<m>Cambridge<mc>Surprise<ms>Major<r>John Smith<rb>1-2<r>Ann Bell<rc><f>Rung for "
                 "a\r\nwedding\r\n",
                 "<k>1997-03-09/1<i>h<tw>15<t>Home<r>Ann Bell<ra>first<c>J Jones<cn>No 1<s>RW 1234\r\n",
                 "<k>1997-03-10<m><mn>8<mc>Spliced Surprise<ms>Major<v>void<x>extra\r\n"}),
         [](const std::string& b) { return ReadSgml(b, ParseNewSgmlPeal); }, 3});
    cases.push_back(
        {"old SGML",
         Tagged({"<q>A<p>1996/01/01/2@8123<g>Oxford Diocesan Guild<l>Ely<w>24<r>5040<m>Cambridge<a>Surprise"
                 "<s>Major<b>1<n>J Smith (1st peal)*<b>2<n>Ann Bell<f>footnote\r\n",
                 "<q>W false<p>1996/02/03@77<i>h<w>15<l>Home<b>1-2<n>Ann Bell<x>RW123\r\n",
                 "<q>A<p>1996/02/04<t>3h 5m<m>Stedman<s>Triples\r\n"}),
         [](const std::string& b) { return ReadSgml(b, ParseOldSgmlPeal); }, 3});
    cases.push_back({"SGML tenor check",
                     Tagged({"<p>1996/01/01/2@8123<w>19<w>20\r\n", "<p>1996/01/02<w>9\r\n",
                             "<p>1996/02/02@9000<w>3\r\n"}),
                     ReadTenorCheck, 3});
    cases.push_back({"Zelvor",
                     Join({"@0100 Ely, Cambs\r\n01/02/1997 Cambridge Surprise Major",
                           "\r\n02/02/1997 Grandsire Triples \"WITHDRAWN\"",
                           "\r\n\r\n03/02/1997 Stedman Caters \"First peal\""}),
                     [](const std::string& b) {
                         std::unique_ptr<ImportRun> run;
                         return ReadImport(b, [&run](fw::Archive& ar, CPeal& p) {
                             if (!run) run = std::make_unique<ImportRun>(Lists());
                             return ReadZelvorPeal(*run, ar, nullptr, p);
                         });
                     },
                     1});
    {
        auto record = [](std::vector<std::string> fields) {
            std::string out;
            for (std::size_t i = 0; i < fields.size(); ++i) out += (i ? "\xB0" : "") + fields[i];
            return out + '\0';
        };
        std::vector<std::string> a(29), b(29);
        a[0] = "Oxford Diocesan Guild", a[1] = "Ely", a[4] = "36525", a[5] = "24-2-27", a[8] = "5040",
        a[9] = "Cambridge";
        a[12] = "JohnSmith", a[13] = "AnnBell", a[24] = "2", a[25] = "J Jones";
        b[4] = "100", b[5] = "15", b[12] = "AnnBell", b[26] = "First peal";
        cases.push_back({"Quorvin", Join({record(a), record(b), record(a)}), [](const std::string& bytes) {
                             std::unique_ptr<ImportRun> run;
                             return ReadImport(bytes, [&run](fw::Archive& ar, CPeal& p) {
                                 if (!run) run = std::make_unique<ImportRun>(Lists());
                                 return ReadQuorvinPeal(*run, ar, nullptr, p);
                             });
                         }});
    }
    cases.push_back({"Steeplex towers",
                     Join({Key(8123) + Text('l', "Little Snoring") + Byte('b', 6) + Word('t', 1120) + '\0',
                           Key(8124) + Text('l', "Great Snoring") + Byte('c', 2) + '\0',
                           Key(9000) + Text('l', "Far Away") + Word('e', 5950) + '\0'}),
                     ReadSteeplexTowerFile, 0, false, true});
    cases.push_back(
        {"Steeplex names", Join({"ST MARY", "\r\nST JOHN", "\r\n S ANDREW "}), ReadSteeplexNameFile, 1});
    cases.push_back({"equivalences", Join({Le32(10) + Le32(20), Le32(11) + Le32(20), Le32(70000) + Le32(30)}),
                     [](const std::string& b) { return ReadEquivalenceFile(b, ".eq3"); }});
    cases.push_back({"older equivalences", Join({Le16(1) + Le16(2), Le16(3) + Le16(2), Le16(4) + Le16(9)}),
                     [](const std::string& b) { return ReadEquivalenceFile(b, ".eqv"); }});
    cases.push_back(
        {"cross-reference", Join({Le16(40), Le16(9), Le16(7), Le16(65535)}, Le16(5) + Le16(0)), ReadXref});
    {
        std::vector<std::string> records = {
            Key(1) + Byte('p', 4) + Byte('s', 8) + Text('m', "Cambridge") + '\0',
            Key(2) + Byte('s', 8) + Text('m', "(12m)") + '\0',
            Key(3) + Byte('p', 2) + Byte('s', 6) + Text('m', "Plain") + Word('f', 40000) + '\0',
        };
        Fixture data = Join(records, std::string(3, '\0'));
        std::string index = Le32(0) + Le32(0) + Le32(2) + Le32(3) + Le32(3) + Le32(1);
        const ItemKey links[4][5] = {{}, {2, 0, 0, 0, 2}, {0, 1, 3, 1, 3}, {2, 0, 0, 2, 0}};
        for (int k = 1; k <= 3; ++k) {
            index += Le32(static_cast<unsigned>(k == 1 ? 3 : data.ends[static_cast<std::size_t>(k - 2)]));
            for (ItemKey l : links[k]) index += Le32(l);
        }
        cases.push_back({"list data file", data,
                         [index](const std::string& b) { return ReadListData(b, index); }, 0, true});
        // The index cut or changed instead: entry k ends at 24 * (k + 1).
        Fixture byIndex{index, {48, 72, 96}};
        cases.push_back({"list index file", byIndex,
                         [data](const std::string& b) { return ReadListData(data.bytes, b); }});

        // The older pair: records of a bare 16-bit key and fields, 14-byte index entries.
        std::vector<std::string> old = {
            Le16(1) + Byte('p', 4) + Byte('s', 8) + Text('m', "Cambridge") + '\0',
            Le16(2) + Byte('s', 8) + Text('m', "Yorkshire") + Word('f', 40000) + '\0',
            Le16(3) + Byte('p', 2) + Byte('s', 6) + Text('m', "Plain") + '\0',
        };
        Fixture dat = Join(old, std::string(2, '\0'));
        std::string idx = Le32(0) + Le16(0) + Le16(2) + Le16(3) + Le16(3) + Le16(1);
        for (int k = 1; k <= 3; ++k) {
            idx += Le32(static_cast<unsigned>(k == 1 ? 2 : dat.ends[static_cast<std::size_t>(k - 2)]));
            for (ItemKey l : links[k]) idx += Le16(l);
        }
        cases.push_back(
            {"older pair", dat, [idx](const std::string& b) { return ReadOlderPair(b, idx); }, 0, true});
    }
    return cases;
}

bool SamePrefix(const Records& got, const Records& whole, std::size_t n) {
    return got.size() >= n && std::equal(whole.begin(), whole.begin() + static_cast<long>(n), got.begin());
}

// The key field that a written record begins with.
ItemKey KeyOf(const std::string& record) {
    auto b = [&](std::size_t i) { return i < record.size() ? static_cast<unsigned char>(record[i]) : 0u; };
    switch (b(0) >> 5) {
        case 0:
            return b(1);
        case 1:
            return b(1) | b(2) << 8;
        case 2:
            return b(1) | b(2) << 8 | b(3) << 16 | b(4) << 24;
        default:
            return 0;
    }
}

// The number of records that lie wholly before a position, with their endings.
std::size_t WholeBefore(const Fixture& f, std::size_t at, std::size_t ending = 0) {
    std::size_t n = 0;
    while (n < f.ends.size() && f.ends[n] + ending <= at) ++n;
    return n;
}

class DamagedInputs : public ::testing::TestWithParam<std::size_t> {
protected:
    const Case& TheCase() {
        static const std::vector<Case> cases = Cases();
        return cases.at(GetParam());
    }
};

TEST_P(DamagedInputs, ACutFileReadsEveryWholeRecordBeforeTheCut) {
    const Case& c = TheCase();
    const std::string& bytes = c.fixture.bytes;
    const Records whole = c.read(bytes);
    ASSERT_EQ(whole.size(), c.fixture.ends.size());
    for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
        Records got = c.read(bytes.substr(0, cut));
        std::size_t n = WholeBefore(c.fixture, cut);
        EXPECT_TRUE(SamePrefix(got, whole, n)) << "cut at " << cut << ": " << got.size() << " records";
        if (c.keysStay)
            EXPECT_EQ(got.size(), whole.size()) << "cut at " << cut;
        else
            EXPECT_LE(got.size(), n + 1) << "cut at " << cut;
    }
}

TEST_P(DamagedInputs, AChangedByteLeavesTheRecordsBeforeIt) {
    const Case& c = TheCase();
    const std::string& bytes = c.fixture.bytes;
    const Records whole = c.read(bytes);
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        std::size_t n = WholeBefore(c.fixture, at, c.ending);
        for (char value : {'\0', '\xFF', '<', '\x1F', static_cast<char>(bytes[at] ^ 0x20)}) {
            if (value == bytes[at]) continue;
            std::string damaged = bytes;
            damaged[at] = value;
            Records got = c.read(damaged);
            if (c.changesMayReplace) {
                for (std::size_t i = 0; i < n; ++i)
                    EXPECT_TRUE(
                        std::find(got.begin(), got.end(), whole[i]) != got.end() ||
                        std::any_of(got.begin(), got.end(),
                                    [&](const std::string& r) { return KeyOf(r) == KeyOf(whole[i]); }))
                        << "byte " << at << " made " << int(static_cast<unsigned char>(value)) << ": record "
                        << i << " lost";
                continue;
            }
            EXPECT_TRUE(SamePrefix(got, whole, n))
                << "byte " << at << " made " << int(static_cast<unsigned char>(value)) << ": " << got.size()
                << " records";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryReader, DamagedInputs, ::testing::Range<std::size_t>(0, Cases().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                             std::string name = Cases()[info.param].reader;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

}  // namespace
}  // namespace chimelog::robustness
