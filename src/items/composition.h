// Composition: one composition that peals were rung to, and the compositions list,
// whose names and display texts are made relative to the composition context: the
// composer, method, length and arranger of the peal being worked on.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "refdb/keyed_list.h"
#include "refdb/list_item.h"

namespace chimelog {

class ReferenceLists;

struct CompositionContext {
    ItemKey Composer = 0;
    ItemKey Method = 0;
    std::int32_t Length = 0;
    ItemKey Arranger = 0;
};

class Composition : public ListItem {
public:
    // Stored field letters. Stored in list files: never change.
    static constexpr char kLengthField = 'l';
    static constexpr char kMethodField = 'm';
    static constexpr char kComposerField = 'c';
    static constexpr char kArrangerField = 'a';
    static constexpr char kDetailsField = 'i';
    static constexpr char kNameField = 'n';
    static constexpr char kFiguresField = 'd';

    ItemKey Composer = 0;       // persons list; 0 none
    ItemKey Method = 0;         // methods list
    std::int32_t Length = 0;    // changes
    ItemKey Arranger = 0;       // persons list; 0 none
    std::string MethodDetails;  // the methods as written: "Cambridge, Yorkshire, ..."
    std::string CompName;       // "No. 3"
    std::string Figures;

    // Whether composer, method, length and arranger are the context's.
    bool FitsContext() const;
    // The context of the list whose NewItem made the entry (every entry the list reads or
    // makes); an entry made elsewhere has the empty context wherever it is put.
    const CompositionContext& Context() const;

    ItemKey ReadFields(fw::Archive& file) override;
    void WriteFields(fw::Archive& file) const override;
    void WriteCsvRow(std::ostream& out) const override;
    // By composer, method, length and arranger, then the details ignoring case.
    int CompareItems(const ListItem* other) const override;
    // The four numbers against the context's, then the details against the text.
    int CompareName(std::string_view text) const override;
    // For a composition of the context its details and name; for any other "\-",
    // the length, method, composer's and arranger's initials, from the lists of this
    // composition's list.
    std::string DisplayName(bool full) const override;
    // The Composition Details dialog (composition_dialog.cpp); 0 for a composition of no
    // data folder's lists.
    int Edit() override;

private:
    friend class CompositionList;
    const CompositionContext* m_pContext = nullptr;  // the list's, which outlives its entries
    // The lists of the data folder whose compositions list made or holds this entry
    // (KeyedList::Siblings); nullptr for an entry of no list.
    const ReferenceLists* m_pSiblings = nullptr;
};

// The list's names and display texts follow its context: the one who searches it (the
// chooser of a peal's composition, an import) sets the context first.
class CompositionList : public KeyedList {
public:
    using KeyedList::KeyedList;
    // All 0 when the list opens.
    const CompositionContext& Context() const { return m_context; }
    void SetContext(const CompositionContext& context) { m_context = context; }
    // A new entry of the context and of this list's lists.
    std::unique_ptr<ListItem> NewItem() const override;
    std::string CsvHeader() const override;
    Composition* GetComposition(ItemKey key) { return static_cast<Composition*>(GetItem(key)); }

protected:
    void Adopt(ListItem& item) const override;

private:
    CompositionContext m_context;
};

// The list of the given data folder's lists.
CompositionList& Compositions(const ReferenceLists& lists);

// The details of the lists' entry; with brackets, put inside the bracket that ends the
// method's title ("(8m: Cambridge, Yorkshire, ...)"). "???" when the key names none.
std::string CompositionLine(const ReferenceLists& lists, ItemKey key, bool brackets);
// The name; "???" when the key names none.
std::string CompositionName(const ReferenceLists& lists, ItemKey key);
// The first 50 characters of the details; empty when the key names none.
std::string CompositionShortText(const ReferenceLists& lists, ItemKey key);
// "<cm>" details and "<cn>" name, each when not empty.
std::string CompositionSgml(const Composition& composition);
// "5040 Cambridge Surprise Major by John Smith arr. Jane Smith" for the context, named
// from the lists.
std::string ContextTitle(const ReferenceLists& lists, const CompositionContext& context);

// Sets the compositions list's context to the four values and finds the composition of them with these
// details and name exactly (following a redirect), made when there is none.
ItemKey FindOrCreateComposition(CompositionList& list, std::int32_t length, ItemKey method, ItemKey composer,
                                ItemKey arranger, std::string_view name, std::string_view details);

}  // namespace chimelog
