// Person: a ringer, composer, arranger or conductor, and the texts the peal styles
// and exports make of one.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "refdb/list_item.h"

namespace chimelog {

class Person : public ListItem {
public:
    // Stored field letters. Stored in list files: never change.
    static constexpr char kInitialsField = 'i';
    static constexpr char kSurnameField = 's';
    static constexpr char kFirstNamesField = 'f';
    static constexpr char kTitleField = 't';
    static constexpr char kSuffixField = 'a';
    static constexpr char kDeceasedField = 'd';

    std::string Surname = "?";
    std::string Initials;  // the capitals of the first names, kept apart
    std::string FirstNames;
    std::string Title;   // before the name: "Rev", "Dr"
    std::string Suffix;  // after the name, in brackets: "jnr"
    std::uint8_t Deceased = 0;

    ItemKey ReadFields(fw::Archive& file) override;
    void WriteFields(fw::Archive& file) const override;
    void WriteCsvRow(std::ostream& out) const override;
    // By the surname's first byte (with regard to case), then initials, surname,
    // title, suffix and first names ignoring case: J A Sands, J B Smith, K Sands.
    int CompareItems(const ListItem* other) const override;
    // The surname's first letter and the initials against the text read as
    // initials followed by that letter ("JAS"), ignoring case.
    int CompareName(std::string_view text) const override;
    // PersonName; a deceased person has "\-" in front with full set, "+" without.
    std::string DisplayName(bool full) const override;
    void AppendDisplayName(std::string& out, bool full) const override;
    // The Personal Details dialog (person_dialog.cpp).
    int Edit() override;
};

// "Rev John A Smith (jnr)": the title and a space when there is one, the first
// names, a space and the surname, then the suffix in brackets.
std::string PersonName(const Person& person);
// The initials and the surname's first letter: "JAS".
std::string InitialsKey(const Person& person);
// "<r>" first names and surname, then "<rt>" title and "<ra>" suffix when set.
std::string PersonSgml(const Person& person);
// By surname ignoring case, then in list order.
int CompareBySurname(const Person& a, const Person& b);

}  // namespace chimelog
