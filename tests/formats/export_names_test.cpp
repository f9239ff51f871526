#include "formats/export_names.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "fixture_book.h"
#include "formats/peal_refs.h"
#include "items/person_list.h"

namespace chimelog {
namespace {

using test::MakePerson;

std::optional<std::string> Owned(std::optional<std::string_view> text) {
    return text ? std::optional<std::string>(*text) : std::nullopt;
}

class ExportNamesTest : public test::FormatsTest {
protected:
    // A person whose display name has the given length: the first names padded, " B".
    void PutNameOfLength(ItemKey key, std::size_t length) {
        Persons().PutItem(MakePerson(std::string(length - 2, 'a'), "A", "B"), key);
        ASSERT_EQ(PersonDisplayText(Lists(), key).size(), length) << key;
    }
};

// A whole book's cache answers every kind and key as a cache made afresh for each
// question does (which formats once and keeps nothing), whatever was asked before, and
// a text it gave stays as given while later answers fill new chunks and blocks.
TEST_F(ExportNamesTest, AnswersAreThoseOfFormattingAfreshAndStayPut) {
    // Names held in the slot and kept beside it, either side of the slot's room.
    PutNameOfLength(60, 29);
    PutNameOfLength(61, 30);
    PutNameOfLength(62, 31);
    PutNameOfLength(63, 200);
    Persons().PutItem(MakePerson("", "", ""), 64);
    Persons().PutItem(MakePerson("Zoë", "Z", "Ångström & <Co>"), 65);
    ASSERT_NE(CreatePlaceholderPerson(Persons(), 66), nullptr);
    Persons().PutItem(MakePerson("Gone", "G", "Away"), 67);
    Persons().DeleteEntry(67);
    Persons().PutItem(MakePerson("Far", "F", "Chunk"), 9000);  // a later chunk of slots
    for (ItemKey key = 100; key < 1800; ++key)                 // more kept texts than one block holds
        Persons().PutItem(MakePerson(std::string(80, 'x'), "X", "Y"), key);

    const std::vector<ItemKey> keys = {test::kJohnSmith,
                                       test::kAlanWhite,
                                       60,
                                       61,
                                       62,
                                       63,
                                       64,
                                       65,
                                       66,
                                       67,
                                       9000,
                                       0,
                                       77,
                                       (ItemKey{1} << 20) + 3,
                                       test::kCambridge,
                                       test::kBurford,
                                       test::kKidlington,
                                       test::kAscy,
                                       test::kCambridgeMajor,
                                       test::kSplicedMajor,
                                       test::kSplicedComp,
                                       test::kArrangedComp};
    // The persons' names straight from the list; the other kinds through a cache that is
    // asked once.
    auto fresh = [](ExportNames::Kind kind, ItemKey key) -> std::optional<std::string> {
        if (kind == ExportNames::kPersonName)
            return PersonEntry(Lists(), key) ? std::optional<std::string>(PersonDisplayText(Lists(), key))
                                             : std::nullopt;
        ExportNames once(Lists());
        return Owned(once.Find(kind, key));
    };

    for (ExportNames::Scale scale : {ExportNames::kOnePeal, ExportNames::kWholeBook}) {
        ExportNames names(Lists(), scale);
        std::vector<std::optional<std::string_view>> first;
        for (int pass = 0; pass < 2; ++pass)
            for (std::size_t k = 0; k < ExportNames::kKindCount; ++k) {
                const auto kind = static_cast<ExportNames::Kind>(k);
                for (ItemKey key : keys) {
                    names.Prefetch(kind, key);
                    const auto text = names.Find(kind, key);
                    const auto expected = fresh(kind, key);
                    EXPECT_EQ(Owned(text), expected) << scale << " " << k << " " << key;
                    if (pass == 0) first.push_back(text);
                }
            }
        // Many more names, into new chunks and blocks, then the first answers again.
        for (ItemKey key = 100; key < 1800; ++key) ASSERT_TRUE(names.Find(ExportNames::kPersonName, key));
        std::size_t i = 0;
        for (std::size_t k = 0; k < ExportNames::kKindCount; ++k)
            for (ItemKey key : keys) {
                const auto expected = fresh(static_cast<ExportNames::Kind>(k), key);
                EXPECT_EQ(Owned(first[i]), expected) << scale << " " << k << " " << key;
                ++i;
            }
    }

    // What the lists hold, so that the comparison above is not of two empty answers.
    ExportNames names(Lists(), ExportNames::kWholeBook);
    EXPECT_EQ(names.Find(ExportNames::kPersonName, test::kAlanWhite), "+Alan White");
    EXPECT_EQ(names.Find(ExportNames::kPersonName, 63)->size(), 200u);
    EXPECT_EQ(names.Find(ExportNames::kPersonName, 61), std::string(28, 'a') + " B");
    EXPECT_EQ(names.Find(ExportNames::kPersonName, 62), std::string(29, 'a') + " B");
    EXPECT_EQ(names.Find(ExportNames::kPersonName, 9000), "Far Chunk");
    EXPECT_EQ(names.Find(ExportNames::kPersonName, 64), " ");
    EXPECT_EQ(names.Find(ExportNames::kPersonName, 77), std::nullopt);
    EXPECT_EQ(names.Find(ExportNames::kPersonName, 0), std::nullopt);
    EXPECT_EQ(names.Find(ExportNames::kTowerName, 77), std::nullopt);
}

}  // namespace
}  // namespace chimelog
